#pragma once
// The music window: names and colour levels of the four music styles. Modal to the main window;
// it edits a copy of the record, which the caller takes back after "okbtn".

#include "audio/AudioStyles.h"
#include "ui/Window.h"

namespace zv::audio {

class MusicWnd : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    MusicWnd() = default;

    QString GetSkinFile() override { return QStringLiteral("music"); }
    QString GetWindowClassName() const override { return QStringLiteral("MusicWnd"); }
    void Notify(zv::ui::TNotifyUI& msg) override;
    zv::ui::LRESULT HandleMessage(zv::ui::UINT uMsg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam,
                                  bool& bHandled) override;

    // Before the first layout.
    void SetStyles(const AudioStyles& styles) { m_styles = styles; }
    // After it closed.
    const AudioStyles& Styles() const { return m_styles; }
    // "windowinit": slider ranges, the chosen style's option and levels, the four names.
    void InitControls();
    // Values other than 48, 72, 96, 120, 144, 168, 192 become 96.
    void SetDpi(int dpi);

private:
    void showLevels(int style);
    // The number beside a slider ("<slider>_value") follows the slider.
    void showValue(QWidget* slider);
    void levelChanged(int colour, int value);
    void nameEdited(int style, QWidget* field);
    int chosenStyle() const; // the style whose option is selected, 0 when none

    AudioStyles m_styles;
};

// The spectrum bar "AudioRecord": 500 fixed values (0..255 in the first 256) drawn as black bars
// one pixel wide, every second pixel, on white.
class CAudioRecordUI : public QWidget {
    Q_OBJECT
public:
    explicit CAudioRecordUI(QWidget* parent = nullptr);
    const std::array<int, 500>& Values() const { return m_values; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<int, 500> m_values{};
};

} // namespace zv::audio
