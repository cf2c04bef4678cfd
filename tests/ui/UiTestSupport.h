#pragma once
// A sample window on the sample skin under tests/ui/skin, recording what reaches it.

#include "ui/UiLib.h"

#include <QWidget>
#include <atomic>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

namespace zv::ui::test {

struct Note {
    QString type;
    QString sender;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const Note&) const = default;
};
inline void PrintTo(const Note& n, std::ostream* os) {
    *os << n.type.toStdString() << "(" << n.sender.toStdString() << ", " << n.wParam << ", " << n.lParam
        << ")";
}

struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::thread::id thread;
};

// A program control class, made by the factory; it keeps the notifications it sends itself.
class CSampleBoxUI : public QWidget, public INotifyUI {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void Notify(TNotifyUI& msg) override {
        own.push_back({msg.sType, msg.SenderName(), msg.wParam, msg.lParam});
    }
    std::vector<Note> own;
};

class SampleWnd : public WindowImplBase {
    Q_OBJECT
public:
    QString GetSkinFile() override { return skin; }
    QString GetWindowClassName() const override { return QStringLiteral("SampleWnd"); }
    void InitWindow() override { initSeen = FindControl(QStringLiteral("ok_btn")) != nullptr; }
    QWidget* CreateControl(const QString& cls) override;
    void Notify(TNotifyUI& msg) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage() override { finalMessages++; }

    // Notifications other than pointer, focus-in and window-size noise.
    std::vector<Note> Significant() const;

    QString skin = QStringLiteral("XML_SAMPLE");
    std::vector<Note> notes;
    std::vector<Message> messages;
    QString editTextAtKillFocus;
    QString lastMenuItem;
    bool refuseClose = false;
    bool initSeen = false;
    int finalMessages = 0;
    std::function<void()> onDestroy;
};

// Spins the event loop until pred() or the time is up.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 10000);

} // namespace zv::ui::test
