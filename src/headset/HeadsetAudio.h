#pragma once
// The headset's audio side: start-up defaults, reading the microphone, monitoring and voice-effect
// state, and the property writes of the voice panels, over whichever backend the system has (the
// chip's configuration library, the ALSA mixer, or none).

#include "headset/AudioBackend.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zv::headset {

inline constexpr int kBandCount = 10;
inline constexpr int kPresetCount = 12;
inline constexpr int kCustomPreset = 13;

// Bands of presets 1-12 (index 0 is preset 1).
const std::array<std::array<int, kBandCount>, kPresetCount>& EqPresets();

// The state the backend reports; a field it could not read stays empty.
struct AudioState {
    std::optional<bool> micOn;
    std::optional<int> micLevel; // 0-100
    std::optional<bool> monitorOn;
    std::optional<int> monitorLevel; // 0-100
    std::optional<bool> voiceEffectOn;
    std::optional<int> voiceEffectType; // 1-4
};

class HeadsetAudio {
public:
    explicit HeadsetAudio(std::unique_ptr<AudioBackend> backend);

    // The backend for a headset: the library at `library` when it loads and initialises, else the
    // ALSA card with the headset's ids (found below `procAsound`), else none.
    static std::unique_ptr<AudioBackend>
    ChooseBackend(const std::filesystem::path& library, int vendorId, int productId,
                  const std::filesystem::path& procAsound = "/proc/asound");

    // Starts the backend and writes the defaults of the properties that cannot be read. Texts for
    // the message box go to `messages`.
    void Start(std::vector<std::string>& messages);
    AudioState ReadState();

    // Each true when the headset took the value.
    bool EnableEqualiser();
    bool WriteBand(int band, int value); // band 0-9
    bool SetMicrophoneMuted(bool muted);
    bool SetMicrophoneLevel(int level); // 0-100
    bool SetMonitoringMuted(bool muted);
    bool SetMonitoringLevel(int level);
    bool SetVoiceEffect(bool on);
    bool SelectVoiceEffect(int type); // 1-4

    Capabilities Can() const { return m_backend->Can(); }
    const char* BackendName() const { return m_backend->Name(); }
    AudioBackend& Backend() { return *m_backend; }

private:
    bool read(Side side, const char* property, const Extra& extra, std::string& text);
    bool write(Side side, const char* property, PropertyValue value, const Extra& extra = {});
    void readOrDefault(Side side, const char* property, PropertyValue value, const Extra& extra = {});

    std::unique_ptr<AudioBackend> m_backend;
};

// A property's text as an integer or a float (false when it is not one).
bool ParseInt(const std::string& text, int& out);
bool ParseFloat(const std::string& text, double& out);

} // namespace zv::headset
