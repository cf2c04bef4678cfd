#pragma once
// The keyboard's sections: typing settings and the per-key custom colour groups.

#include "profiles/BasicProfiledata.h"

class CKeyboardProfiledata : public CBasicProfiledata {
public:
    KeyboardSystemSettings GetKeyboardSystemSettings();
    void SetKeyboardSystemSettings(std::uint32_t word1, std::uint32_t word2, std::uint32_t word3);
    void SetKeyboardSystemSettings(const KeyboardSystemSettings& s) {
        SetKeyboardSystemSettings(s.word1, s.word2, s.word3);
    }

    // The colours of group `group` for keys 0..count-1. Missing entries are added to the document
    // as zero colours, so a following Save persists a complete group. Groups outside
    // 0..kMaxCustomGroup or counts outside 0..kMaxCustomKeys give an empty list and change nothing.
    std::vector<KeyColor> GetCustomLightColors(int group, int count);
    void SetCustomLightColors(const std::vector<KeyColor>& colors, int group);
    int GetCustomLightGroup();
    void SetCustomLightGroup(int group);

    static constexpr int kMaxCustomGroup = 255;
    static constexpr int kMaxCustomKeys = 1024;

private:
    KeyboardSystemSettings m_systemSettings{};
    std::vector<KeyColor> m_colors;
    int m_customGroup = 0;
};
