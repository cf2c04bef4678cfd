#pragma once
// The four named music styles and their document "AudioFile.json": a user copy in the user data
// folder and a factory copy in "DefaultData".

#include <json/json.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zv::audio {

inline constexpr int kStyleCount = 4;

struct AudioStyles {
    std::uint8_t selected = 0;                                     // 0-3; other values select no style
    std::array<std::string, kStyleCount> name{};                   // UTF-8
    std::array<std::array<std::uint8_t, 3>, kStyleCount> levels{}; // red, green, blue, each 0-9

    bool operator==(const AudioStyles&) const = default;
};

// The default name of style i (0-3): "第一组" ... "第四组".
const char* DefaultStyleName(int style);

// The record from a "AudioLightInfo" object (a new record when it is not an object). Integers keep
// their low byte, as the 8-bit fields do.
AudioStyles StylesFromJson(const Json::Value& info);
// The 15 keys of "AudioLightInfo".
Json::Value StylesToJson(const AudioStyles& styles);

// The style document and its files, as the main window keeps them.
class AudioStyleStore {
public:
    AudioStyleStore(std::filesystem::path userCopy, std::filesystem::path factoryCopy)
        : m_user(std::move(userCopy)), m_factory(std::move(factoryCopy)) {}

    // Start-up: the user copy's "Device"; when that is missing or unreadable the factory copy
    // replaces the user copy (a broken user copy is kept beside it as "<name>.broken").
    AudioStyles Load();
    // Builds the record from the style document and keeps it.
    AudioStyles LoadAudioStyles();
    // Keeps the record and replaces "AudioLightInfo" in the style document.
    void SaveAudioStyles(const AudioStyles& styles);
    // Writes the style document into the user copy as its "Device"; other members stay.
    bool WriteAudioFile();
    // The factory copy replaces the user copy whole.
    AudioStyles ResetAudioStyles();

    const AudioStyles& Styles() const { return m_styles; }
    const Json::Value& Document() const { return m_document; }
    const std::filesystem::path& UserCopy() const { return m_user; }

private:
    void copyFactory();

    std::filesystem::path m_user, m_factory;
    Json::Value m_document; // "Device" of the user copy
    AudioStyles m_styles;
};

} // namespace zv::audio
