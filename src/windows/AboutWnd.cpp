/*
 * Shows the program's version in a small skinned box. Open creates a heap box, builds it, zooms it
 * to the given DPI, centres it and shows it; OnFinalMessage then deletes it. The word before the
 * version comes from the hidden "text_test" control, and message 3089 rebuilds that line.
 */
#include "windows/AboutWnd.h"

#include "ui/Controls.h"

namespace zv::windows {

using namespace zv::ui;

void CAboutWnd::InitWindow() {
    // The probe is hidden and only its text is read.
    if (QWidget* probe = FindControl(QStringLiteral("text_test"))) probe->hide();
    // There is no home page to open: the button is not offered.
    if (QWidget* home = FindControl(QStringLiteral("homepage_btn"))) SetVisible(home, false);
    ShowVersion();
}

// "Version" in the language shown, then the version itself.
void CAboutWnd::ShowVersion() {
    QWidget* probe = FindControl(QStringLiteral("text_test"));
    // Without the probe the prefix is empty and the label starts with a space.
    const QString prefix = probe ? GetText(probe) : QString();
    if (QWidget* label = FindControl(QStringLiteral("software_ver_label")))
        SetPlainText(label, prefix + QLatin1Char(' ') + m_version);
}

CAboutWnd* CAboutWnd::Open(QWidget* owner, const QString& version, int dpi) {
    auto* box = new CAboutWnd(version);
    // Create returns 0 when the skin fails to load; the box is then deleted and nullptr returned.
    if (!box->Create(owner, QStringLiteral("AboutWnd"))) {
        delete box;
        return nullptr;
    }
    // Set only after success, so only boxes that were opened delete themselves.
    box->m_deleteOnFinal = true;
    box->SetDPI(dpi);
    box->ResetDPIAssets();
    box->CenterWindow();
    box->ShowWindow();
    return box;
}

void CAboutWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != QLatin1String(msgtype::click)) return;
    const QString name = msg.SenderName();
    if (name == QLatin1String("closebtn") || name == QLatin1String("about_ok_btn")) Close(IDOK);
    // "homepage_btn": there is no home page to open.
}

LRESULT CAboutWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // Timer 1 fires once: it is killed on its first tick.
    if (uMsg == WM_TIMER && wParam == 1) {
        KillTimer(1);
        bHandled = true;
        return 0;
    }
    if (uMsg == 3089) {
        ShowVersion();
        update();
        bHandled = true;
        return 0;
    }
    if (uMsg == WM_DPICHANGED) {
        // The low 16 bits carry the DPI: wParam 0x00900090 gives 144.
        SetDPI(static_cast<int>(wParam & 0xFFFF));
        ResetDPIAssets();
        bHandled = true;
        return 0;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam, bHandled);
}

void CAboutWnd::OnFinalMessage() {
    if (m_deleteOnFinal) deleteLater();
}

} // namespace zv::windows
