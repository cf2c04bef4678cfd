#pragma once
// The window base: a top-level window built from a skin, with the initialisation, notification
// and message hooks of the program's windows.
//
//   class CSetWnd : public zv::ui::WindowImplBase {
//       QString GetSkinFile() override { return "setwnd.xml"; }
//       QString GetWindowClassName() const override { return "SetWnd"; }
//       void InitWindow() override { m_pCloseBtn = FindControl("closebtn"); }
//       void Notify(zv::ui::TNotifyUI& msg) override { if (msg.sType == "click") ... }
//       LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
//   };

#include "ui/Builder.h"
#include "ui/UiTypes.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QEventLoop;
class QScreen;
class QTimer;

namespace zv::ui {

class WindowImplBase : public QWidget, public INotifyUI, public IDialogBuilderCallback {
    Q_OBJECT
public:
    WindowImplBase();
    ~WindowImplBase() override;

    // ---- What a window class says about itself ----
    // Skin name in the program's form: "XML_MAIN", "setwnd.xml", "XML\\Sub\\Panel.xml".
    virtual QString GetSkinFile() = 0;
    virtual QString GetWindowClassName() const = 0;
    // Called once the tree is built, before the window is first shown.
    virtual void InitWindow() {}
    // The creation callback for element names of the skin (see IDialogBuilderCallback).
    QWidget* CreateControl(const QString& className) override;
    // Notifications of the window's controls, on the UI thread. The base handles nothing.
    void Notify(TNotifyUI& msg) override;
    // Window messages: private numbers, WM_TIMER of window timers, WM_CLOSE (set bHandled to
    // refuse the close), WM_DESTROY (once, when the window closes for good), WM_ACTIVATE,
    // WM_MOUSEHOVER / WM_MOUSELEAVE (pointer enters / leaves the window), WM_DISPLAYCHANGE
    // (its monitor changed or was resized), WM_DPICHANGED when sent by the program itself.
    // Unhandled messages leave bHandled false.
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    // Last call after the window has closed, from the event loop: a heap window may `delete this`.
    virtual void OnFinalMessage() {}

    // ---- Life ----
    // Builds the skin into the window and calls InitWindow. The size comes from the skin's root
    // (cx, cy > 0 override it, in skin units). Returns the handle, 0 when the skin did not load.
    HWND Create(QWidget* parent, const QString& title, int x = 0, int y = 0, int cx = 0, int cy = 0);
    void ShowWindow(bool show = true, bool takeFocus = true);
    void CenterWindow();
    // Shows the window modal and runs until Close(result); returns that result.
    int ShowModal();
    // Closes the window with a result (modal: returned by ShowModal): WM_DESTROY, then later
    // OnFinalMessage. Closing by the window system (WM_CLOSE not refused) gives IDCLOSE.
    void Close(int result = IDOK);
    bool IsClosed() const { return m_closed; }
    HWND GetHWND() const { return m_hwnd; }
    // The root control of the skin tree.
    QWidget* GetRoot() const { return m_root; }

    // ---- Controls ----
    QWidget* FindControl(const QString& name) const;
    template <class T> T* FindControl(const QString& name) const {
        return qobject_cast<T*>(FindControl(name));
    }
    // A named control inside a given container.
    QWidget* FindSubControlByName(QWidget* parent, const QString& name) const;
    // Extra receivers of this window's notifications, called before Notify.
    void AddNotifier(INotifyUI* notifier);
    void RemoveNotifier(INotifyUI* notifier);
    // Delivers a notification as if a control of this window had sent it.
    void SendNotify(QWidget* sender, const QString& type, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool async = false);

    // ---- Messages (see also the free functions below, usable from any thread) ----
    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

    // ---- Window timers: arrive as HandleMessage(WM_TIMER, id, 0), repeating until killed ----
    bool SetTimer(UINT id, int elapseMs);
    void KillTimer(UINT id);

    // ---- DPI ----
    // Accepts 48, 72, 96, 120, 144, 168, 192; anything else becomes 96 and false is returned
    // (the window writes its own "... DPI SET ERROR"). The skin's fixed sizes are zoomed by
    // dpi / 96.
    bool SetDPI(int dpi);
    int GetDPI() const { return m_dpi; }
    // Re-applies the zoom to every control (after controls were added or resized in code).
    void ResetDPIAssets();
    // The window's font at 96 DPI (a language may bring its own family); zoomed like the rest.
    void SetDefaultFont(const QFont& font);
    // A size in skin units at the window's DPI.
    int Scale(int skinPixels) const;

    // ---- Internal, used by the layer ----
    void DeliverNotify(TNotifyUI& msg);
    LRESULT DispatchMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FinishClose(int result);
    bool HandleCaptionDrag(QEvent* event);
    void WatchScreen(QScreen* screen, bool report);

    HWND m_hwnd = 0;
    QWidget* m_root = nullptr;
    QSize m_skinSize;
    int m_dpi = 96;
    bool m_closed = false;
    bool m_initSent = false;
    int m_result = 0;
    QEventLoop* m_modalLoop = nullptr;
    std::vector<INotifyUI*> m_notifiers;
    QHash<UINT, QTimer*> m_timers;
    QMetaObject::Connection m_screenConnection;
    bool m_captionDrag = false; // moving by the caption where the window manager cannot
    QPoint m_captionOffset;
};

// ---- Messages by handle, from any thread ----
// Sends synchronously: runs HandleMessage on the UI thread and returns its result. From another
// thread the caller waits; it is released with 0 when the window closes meanwhile, and
// timeoutMs >= 0 limits the wait (0 on time-out).
LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0, int timeoutMs = -1);
// Queues the message; false when there is no such window.
bool PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
bool IsWindow(HWND hwnd);
// The window for a handle (UI thread only), nullptr when gone.
WindowImplBase* WindowFromHandle(HWND hwnd);
// The window that holds a control, nullptr when it is in no window.
WindowImplBase* WindowOf(const QWidget* control);

} // namespace zv::ui
