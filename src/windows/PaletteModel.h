#pragma once
// The colour chooser's state without any window: twenty preset colours, twenty collected slots,
// the current colour and the seven-colour choice, and the palette file that keeps the presets and
// the collected colours between runs ("color_option_info.config").

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::windows {

inline constexpr int kPaletteSlots = 20;
inline constexpr char kPaletteFileName[] = "color_option_info.config";

// Eight upper-case hexadecimal digits, alpha first.
std::string colourToText(std::uint32_t argb);
// Base-16; text that is not a 32-bit hexadecimal number reads as 0.
std::uint32_t textToColour(std::string_view text);

// What a palette file holds; entries the file lacks stay empty.
struct PaletteDocument {
    std::vector<std::optional<std::uint32_t>> presets; // "palletDialogcoloroption"
    std::optional<int> presetIndex;
    struct Collected {
        std::optional<std::uint32_t> colour;
        std::string userData;
    };
    std::vector<Collected> collected; // "palletDialogcollectcoloroption"
    std::optional<int> collectIndex;
};

// nullopt when the file is missing, too large or not a palette document.
std::optional<PaletteDocument> readPaletteDocument(const std::filesystem::path& file);

class PaletteModel {
public:
    struct Slot {
        std::uint32_t colour = 0xFFFFFFFF;
        bool filled = false; // user data "1"
    };

    // `skinPresets`: the preset colours the skin defines (they stay where the file has none).
    PaletteModel(std::array<std::uint32_t, kPaletteSlots> skinPresets, std::uint32_t initialColour,
                 bool sevenColourAllowed);

    // Reads the user's palette file; when it is missing or broken, copies the factory one over it.
    // `userFile` and `factoryFile` are full paths.
    void load(const std::filesystem::path& userFile, const std::filesystem::path& factoryFile);

    // User actions.
    void choosePreset(int n);
    void chooseCollected(int n);
    void wheelChanged(std::uint32_t argb);
    void editsChanged(std::string_view red, std::string_view green, std::string_view blue);
    void setSevenColour(bool on);

    std::uint32_t currentColour() const { return current_; }
    bool sevenColour() const { return sevenColour_; }
    bool sevenColourAllowed() const { return sevenAllowed_; }
    int presetIndex() const { return presetIndex_; }
    int collectIndex() const { return collectIndex_; }
    const std::array<std::uint32_t, kPaletteSlots>& presets() const { return presets_; }
    const std::array<Slot, kPaletteSlots>& collected() const { return collected_; }

    // Writes the whole state to the palette file loaded by `load` (nothing before `load`).
    bool save() const;
    PaletteDocument document() const;

private:
    void updateCollectSlot();
    static bool validIndex(int n) { return n >= 0 && n < kPaletteSlots; }

    std::array<std::uint32_t, kPaletteSlots> presets_;
    std::array<Slot, kPaletteSlots> collected_{};
    int presetIndex_ = 4;
    int collectIndex_ = 0;
    std::uint32_t current_;
    bool sevenAllowed_;
    bool sevenColour_ = false;
    std::filesystem::path file_;
};

bool writePaletteDocument(const std::filesystem::path& file, const PaletteDocument& doc);

} // namespace zv::windows
