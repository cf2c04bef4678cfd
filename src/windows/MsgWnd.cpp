/*
 * Runs the message box. Show and TellText build a box, fill in its title, text and buttons, run it
 * modally and let it delete itself after its final message. Notify turns the buttons into the
 * modal result: 1 for confirm, and 0 for cancel or close. HandleMessage gives a close from the
 * window system the same 0.
 */
#include "windows/MsgWnd.h"

#include "ui/Controls.h"

#include "ui/Log.h"

namespace zv::windows {

using namespace zv::ui;

void CMsgWnd::InitWindow() {
    m_pCloseBtn = FindControl(QStringLiteral("closebtn"));
}

void CMsgWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != QLatin1String(msgtype::click)) return;
    const QString name = msg.SenderName();
    if (name == QLatin1String("closebtn") || name == QLatin1String("cancel_btn"))
        Close(0);
    else if (name == QLatin1String("confirm_btn"))
        Close(1);
    else if (name == QLatin1String("minbtn"))
        showMinimized();
    else if (name == QLatin1String("maxbtn"))
        showMaximized();
    else if (name == QLatin1String("restorebtn"))
        showNormal();
}

LRESULT CMsgWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_CLOSE) {
        // Closed by the window system: the same "no" as the close button.
        bHandled = true;
        Close(0);
        return 0;
    }
    if (uMsg == WM_DPICHANGED) {
        SetDpi(static_cast<int>(wParam & 0xFFFF));
        bHandled = true;
        return 0;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam, bHandled);
}

void CMsgWnd::OnFinalMessage() {
    // Only boxes built by Show or TellText delete themselves; any other box stays with whoever
    // created it.
    if (m_deleteOnFinal) deleteLater();
}

void CMsgWnd::SetTitle(const QString& text) {
    if (!text.isEmpty())
        if (QWidget* title = FindControl(QStringLiteral("MessageTitle"))) zv::ui::SetText(title, text);
}

void CMsgWnd::SetText(const QString& text, bool isLanguageKey) {
    if (text.isEmpty()) return;
    QWidget* label = FindControl(QStringLiteral("MessageText"));
    if (!label) return;
    // Language keys and ready-made text go through different setters.
    if (isLanguageKey)
        zv::ui::SetText(label, text);
    else
        zv::ui::SetPlainText(label, text);
}

void CMsgWnd::SetButtons(int mode) {
    // The confirm button is always shown, while cancel appears only for Question.
    if (QWidget* confirm = FindControl(QStringLiteral("confirm_btn"))) SetVisible(confirm, true);
    if (QWidget* cancel = FindControl(QStringLiteral("cancel_btn"))) SetVisible(cancel, mode == Question);
}

void CMsgWnd::SetDpi(int dpi) {
    if (!SetDPI(dpi)) DebugWrite(zv::log::Channel::App, QStringLiteral("MSG_WND DPI SET ERROR"));
    ResetDPIAssets();
}

int CMsgWnd::Show(QWidget* owner, const QString& textKey, int mode, const QString& titleKey, int dpi) {
    auto* box = new CMsgWnd;
    if (!box->Create(owner, QStringLiteral("MsgWnd"))) {
        delete box;
        return 0;
    }
    // Set only after Create succeeds, because a box that fails is deleted right here.
    box->m_deleteOnFinal = true;
    box->SetDpi(dpi);
    box->SetTitle(titleKey);
    box->SetText(textKey, true);
    box->SetButtons(mode);
    box->CenterWindow();
    // Any result other than 1, including a close by the window system, comes back as 0.
    return box->ShowModal() == 1 ? 1 : 0;
}

void CMsgWnd::TellText(QWidget* owner, const QString& text, int dpi) {
    auto* box = new CMsgWnd;
    if (!box->Create(owner, QStringLiteral("MsgWnd"))) {
        delete box;
        return;
    }
    box->m_deleteOnFinal = true;
    box->SetDpi(dpi);
    box->SetText(text, false);
    box->SetButtons(Report);
    box->CenterWindow();
    // The result is not used, since a report has only one answer.
    box->ShowModal();
}

} // namespace zv::windows
