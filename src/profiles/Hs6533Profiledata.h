#pragma once
// The headset's sections: voice effect and microphone settings, equaliser presets and the user's
// named custom equalisers.

#include "profiles/BasicProfiledata.h"

#include <string>

class CHs6533Profiledata : public CBasicProfiledata {
public:
    static constexpr int kBandCount = 10;
    static constexpr int kCustomPreset = 13; // the preset that means "the selected custom equaliser"
    static constexpr int kMaxCustomEq = 255;

    HeadsetSettings GetHeadsetSettings();
    void SetHeadsetSettings(const HeadsetSettings& settings);

    // The row of "EQHzValueInfo" that preset `preset` uses: 1 for 0 and above 13, -1 for 13 (none).
    static int EqRow(int preset);

    // The ten bands of a preset (empty for preset 13). A missing row is added to the document as zeros.
    std::vector<int> GetEqBands(int preset);
    // Refused (false, nothing written) for preset 13 and for fewer than ten values; extra values are ignored.
    bool SetEqBands(int preset, const std::vector<int>& values);

    std::vector<std::string> GetCustomEqNames();
    void SetCustomEqNames(const std::vector<std::string>& names);
    // The same on "CustomEQHzValueInfo", row = custom number (0..kMaxCustomEq, else empty / refused).
    std::vector<int> GetCustomEqBands(int custom);
    bool SetCustomEqBands(int custom, const std::vector<int>& values);
    // Removes the band row of a deleted custom equaliser; later rows move up one place.
    bool RemoveCustomEqBands(int custom);

private:
    std::vector<int> readBands(const char* key, Json::ArrayIndex row);
    bool writeBands(const char* key, Json::ArrayIndex row, const std::vector<int>& values);

    HeadsetSettings m_settings{};
};
