#pragma once
// The mouse's sections: DPI stages, pointer and wheel settings, report rate, correction presets.

#include "profiles/BasicProfiledata.h"

class CMouseProfiledata : public CBasicProfiledata {
public:
    // Takes the stages of "DPIStages" (they replace the list) and the current stage.
    std::vector<DpiStage> GetDpiStages();
    void SetDpiStages(const std::vector<DpiStage>& stages);
    int GetCurrentDpiStage() const { return m_currentDpiStage; }
    void SetCurrentDpiStage(int index);

    MouseSystemSettings GetMouseSystemSettings();
    void SetMouseSystemSettings(std::uint32_t word1, std::uint32_t word2, std::uint32_t word3);
    void SetMouseSystemSettings(const MouseSystemSettings& s) {
        SetMouseSystemSettings(s.word1, s.word2, s.word3);
    }

    std::vector<CorrectEntry> GetCorrectList();

private:
    std::vector<DpiStage> m_dpiStages;
    int m_currentDpiStage = 0;
    MouseSystemSettings m_systemSettings{};
    std::vector<CorrectEntry> m_correctList;
};
