#pragma once
// The modal colour chooser: a colour wheel, twenty presets, twenty collected colours, number
// fields, a preview and, where the caller allows it, the seven-colour (cycling) choice.

#include "ui/Window.h"
#include "windows/PaletteModel.h"

#include <cstdint>
#include <memory>

namespace zv::windows {

class CColorSelectWnd : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    struct Choice {
        int result = 0; // 1 "okbtn", 0 closed or cancelled, 2 "okbtn" without a wheel
        std::uint32_t colour = 0;
        bool sevenColour = false;
    };

    CColorSelectWnd(std::uint32_t initialColour, bool sevenColourAllowed);
    ~CColorSelectWnd() override;

    QString GetSkinFile() override { return QStringLiteral("PalletDialog.xml"); }
    QString GetWindowClassName() const override { return QStringLiteral("ColorSelectWnd"); }
    void InitWindow() override;
    void Notify(zv::ui::TNotifyUI& msg) override;
    zv::ui::LRESULT HandleMessage(zv::ui::UINT uMsg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam,
                                  bool& bHandled) override;

    void SetDpi(int dpi);
    const PaletteModel& Model() const { return *m_model; }
    // The preview's colour, the colour a confirmed choice gives.
    std::uint32_t ChosenColour() const;

    // Builds the chooser over `owner`, runs it modally and returns what the user chose. Only one
    // chooser is open at a time; a second request while one is open returns result 0 at once.
    static Choice Open(QWidget* owner, std::uint32_t initialColour, bool sevenColourAllowed, int dpi = 96);
    static bool IsOpen();

private:
    void Refresh();
    QWidget* Find(const char* name) const;

    std::uint32_t m_initial;
    bool m_sevenAllowed;
    std::unique_ptr<PaletteModel> m_model;
};

} // namespace zv::windows
