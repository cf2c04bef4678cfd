#pragma once
// The lighting panel of a device page: mode list, brightness, speed, direction, colour (palette,
// presets, typed components), multi-colour and, on the keyboard, the custom colour group, the
// secondary mode and the music-light settings. It only shows and reads; the main window turns
// its changes into the device's light effect.

#include "controls/LightLayoutRules.h"
#include "profiles/ProfileRecords.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace zv::controls {

class CLightControlUI : public QWidget {
    Q_OBJECT
public:
    explicit CLightControlUI(QWidget* parent = nullptr);

    void SetPanelKind(int kind) { m_kind = kind; }
    int PanelKind() const { return m_kind; }
    void SetModeList(const QStringList& names, const std::vector<int>& visible, int brightnessMax,
                     int speedMax);
    int ModeCount() const;
    void ShowLightEffect(const LightEffect& fx);
    void SelectMode(int mode);
    void ApplyModeLayout(int mode);
    void SetSeveralDevices(bool several);
    bool SeveralDevices() const { return m_several; }

    int GetSelectedMode() const;
    int GetBrightness() const;
    int GetSpeed() const;
    void SetBrightness(int level);
    void SetSpeed(int level);
    // component: 'R', 'G' or 'B'.
    QString GetColourText(char component) const;
    void SetColourText(char component, const QString& text);
    std::uint32_t GetPaletteColour() const;
    void SelectPaletteColour(std::uint32_t argb);
    std::uint32_t GetPresetColour(int n) const;
    void SetColourPreview(std::uint32_t argb);
    bool GetMultiColour() const;
    void SetMultiColour(bool on);
    void SetDirection(int flag);
    int GetCustomGroup() const;
    void SelectCustomGroup(int index);
    int GetZzccMode() const;
    void SelectZzccMode(int index);

    // Music light (keyboard). False, with the error on the debug output, when a control is missing.
    bool SetAudioLightInfo(const AudioLightEffect& record);
    std::optional<AudioLightEffect> GetAudioLightInfo(bool takeColour);
    std::uint32_t GetLightAudioColor(int n) const;
    std::uint32_t GetAudioPaletteColour() const;
    QString GetAudioColourText(int index) const;
    const AudioLightEffect& KeptAudioLightInfo() const { return m_audio; }

private:
    QWidget* find(const char* name) const;
    void enable(const char* name, bool on);
    void show(const char* name, bool on);

    int m_kind = 2;
    bool m_several = false;
    AudioLightEffect m_audio;
};

// A typed colour component: the decimal text's value clamped to 0-255 (empty or not a number
// gives 0); `shown` is the text the field should show afterwards.
struct ColourField {
    int value = 0;
    QString shown;
};
ColourField ParseColourField(const QString& text);

} // namespace zv::controls
