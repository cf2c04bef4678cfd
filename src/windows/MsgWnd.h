#pragma once
// The one modal message box: a question (confirm and cancel) or a report (confirm only). Texts
// are language keys unless told otherwise.

#include "ui/Window.h"

class QWidget;

namespace zv::windows {

class CMsgWnd : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    enum Mode { Report = 0, Question = 1 };

    CMsgWnd() = default;

    QString GetSkinFile() override { return QStringLiteral("XML_MSG"); }
    QString GetWindowClassName() const override { return QStringLiteral("MsgWnd"); }
    void InitWindow() override;
    void Notify(zv::ui::TNotifyUI& msg) override;
    zv::ui::LRESULT HandleMessage(zv::ui::UINT uMsg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam,
                                  bool& bHandled) override;
    void OnFinalMessage() override;

    // An empty text keeps what the skin shows.
    void SetTitle(const QString& text);
    void SetText(const QString& text, bool isLanguageKey = true);
    void SetButtons(int mode);
    // Values other than 48, 72, 96, 120, 144, 168, 192 become 96.
    void SetDpi(int dpi);

    // Builds a box owned by `owner`, shows it modally and returns 1 for "confirm_btn", 0 for
    // "cancel_btn" or "closebtn". The box deletes itself. A report's result carries no meaning.
    static int Show(QWidget* owner, const QString& textKey, int mode, const QString& titleKey = {},
                    int dpi = 96);
    static bool Ask(QWidget* owner, const QString& textKey, int dpi = 96) {
        return Show(owner, textKey, Question, {}, dpi) == 1;
    }
    static void Tell(QWidget* owner, const QString& textKey, int dpi = 96) {
        Show(owner, textKey, Report, {}, dpi);
    }
    // A report whose text is already in the user's language (a filled-in format text).
    static void TellText(QWidget* owner, const QString& text, int dpi = 96);

private:
    QWidget* m_pCloseBtn = nullptr;
    bool m_deleteOnFinal = false;
};

} // namespace zv::windows
