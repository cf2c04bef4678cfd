/*
 * Gives each window a small integer handle kept in a process-wide registry, so code on any thread
 * can reach the window by that handle. The constructor registers the window, and Unregister
 * removes it when the window closes or is destroyed. Every message reaches HandleMessage through
 * DispatchMessage. On the window's own thread that call is direct; from other threads the message
 * travels as a MessageEvent through event(), and a blocking sender waits on a SyncCall. A window's
 * life runs Create (build the skin, zoom, InitWindow), then the first show (windowinit), then
 * close (WM_CLOSE, FinishClose, WM_DESTROY), then OnFinalMessage queued on the application object.
 */
#include "ui/Window.h"

#include "ui/Controls.h"
#include "ui/UiInternal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

namespace zv::ui {

namespace {

// A synchronous send waiting for its result on another thread.
struct SyncCall {
    // done makes the first completion the only one that counts; result is read only once done is
    // true.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    LRESULT result = 0;
    void Complete(LRESULT r) {
        {
            std::lock_guard lock(m);
            // Later completions are ignored. When event() completes a call with r, the
            // MessageEvent destructor's Complete(0) returns here, so r stays the answer.
            if (done) return;
            done = true;
            result = r;
        }
        cv.notify_all();
    }
    bool IsDone() {
        std::lock_guard lock(m);
        return done;
    }
};

// Registered once at static initialisation, so event() can tell posted window messages from Qt's
// own events.
const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class MessageEvent : public QEvent {
public:
    MessageEvent(UINT m, WPARAM w, LPARAM l, std::shared_ptr<SyncCall> c)
        : QEvent(kMessageEvent), msg(m), wParam(w), lParam(l), call(std::move(c)) {}
    // A message dropped with its window still releases its sender.
    ~MessageEvent() override {
        // Runs whether the event was dispatched or discarded with its receiver. Complete is
        // idempotent, so a dispatched call keeps its result.
        if (call) call->Complete(0);
    }
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<SyncCall> call;
};

// pending records, for each handle, the sends waiting on it, so that closing the window can wake
// them.
struct Registry {
    std::mutex mutex;
    std::unordered_map<HWND, WindowImplBase*> windows;
    // Weak references: the waiting sender and the queued event own the call, and a finished call
    // simply expires here.
    std::unordered_multimap<HWND, std::weak_ptr<SyncCall>> pending;
    // Handles start at 0x1000 and only increase: the first window gets 0x1000, the next 0x1001.
    HWND next = 0x1000;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// Removes a window from the registry and releases every thread waiting on a send to it.
void Unregister(HWND hwnd) {
    // Calls are completed after the registry lock is released, because the woken senders then take
    // that lock to remove their own entries.
    std::vector<std::shared_ptr<SyncCall>> release;
    {
        std::lock_guard lock(Reg().mutex);
        Reg().windows.erase(hwnd);
        auto range = Reg().pending.equal_range(hwnd);
        for (auto it = range.first; it != range.second; ++it)
            if (auto c = it->second.lock()) release.push_back(std::move(c));
        // Erases every entry for the handle, expired ones included.
        Reg().pending.erase(hwnd);
    }
    for (auto& c : release) c->Complete(0);
}

} // namespace

WindowImplBase::WindowImplBase() {
    // Closing never deletes the window through Qt; its deletion is left to OnFinalMessage or its
    // owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    std::lock_guard lock(Reg().mutex);
    // The handle is assigned under the registry lock, so windows constructed on different threads
    // get distinct numbers.
    m_hwnd = Reg().next++;
    Reg().windows.emplace(m_hwnd, this);
}

WindowImplBase::~WindowImplBase() {
    // Covers windows destroyed without closing; after FinishClose the erase finds nothing and no
    // call is pending.
    Unregister(m_hwnd);
    // A window destroyed during ShowModal ends the loop with its close result, or with IDCANCEL if
    // it never closed.
    if (m_modalLoop) m_modalLoop->exit(m_closed ? m_result : IDCANCEL);
}

QWidget* WindowImplBase::CreateControl(const QString&) {
    return nullptr;
}
void WindowImplBase::Notify(TNotifyUI&) {}

LRESULT WindowImplBase::HandleMessage(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    return 0;
}

HWND WindowImplBase::Create(QWidget* parent, const QString& title, int x, int y, int cx, int cy) {
    // Qt::Window keeps the window top-level while it is owned by the parent.
    if (parent) setParent(parent, windowFlags() | Qt::Window);
    setWindowFlag(Qt::FramelessWindowHint, true); // the skins draw their own title bars
    setWindowTitle(title);
    setObjectName(GetWindowClassName());
    // The window gets a zero-margin, zero-spacing vertical layout unless it already has one.
    if (!layout()) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    CDialogBuilder builder;
    m_root = builder.Create(GetSkinFile(), this, this);
    // When the skin fails, InitWindow is not called and the handle is not returned.
    if (!m_root) return 0;
    // An override needs both cx and cy positive. A skin root of 400x300 at 144 DPI is resized to
    // 600x450.
    m_skinSize = (cx > 0 && cy > 0) ? QSize(cx, cy) : builder.LastRootSize();
    // At 96 DPI the factor would be 1, so zooming is skipped.
    if (m_dpi != 96) detail::ApplyZoom(this, m_dpi / 96.0);
    resize(Scale(m_skinSize.width()), Scale(m_skinSize.height()));
    // x and y both 0 leave the position to the window system.
    if (x || y) move(x, y);
    InitWindow();
    return m_hwnd;
}

void WindowImplBase::ShowWindow(bool show, bool takeFocus) {
    if (!show) {
        hide();
        return;
    }
    this->show();
    if (takeFocus) {
        raise();
        activateWindow();
    }
}

void WindowImplBase::CenterWindow() {
    QRect area;
    // The window is centred on a visible owner's top-level frame, otherwise on the available area
    // of its current or primary screen. An empty area leaves it in place.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        area = owner->window()->frameGeometry();
    else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isEmpty()) return;
    QRect r = frameGeometry();
    r.moveCenter(area.center());
    move(r.topLeft());
}

int WindowImplBase::ShowModal() {
    // An already closed window returns its stored result without showing again.
    if (m_closed) return m_result;
    setWindowModality(Qt::ApplicationModal);
    ShowWindow(true, true);
    QEventLoop loop;
    m_modalLoop = &loop;
    // The destructor can end the loop, and after that the member must not be touched.
    QPointer<WindowImplBase> self(this);
    const int result = loop.exec(QEventLoop::DialogExec); // Close and the destructor exit with the result
    if (self) m_modalLoop = nullptr;
    return result;
}

void WindowImplBase::Close(int result) {
    // Only the first close counts; a second call keeps the first result.
    if (m_closed) return;
    FinishClose(result);
}

void WindowImplBase::FinishClose(int result) {
    m_closed = true;
    m_result = result;
    Unregister(m_hwnd); // threads waiting on sends go free before WM_DESTROY joins them
    for (QTimer* t : std::as_const(m_timers)) t->stop();
    // Deleting the timers guarantees no WM_TIMER after WM_DESTROY, and m_closed makes SetTimer
    // refuse new ones.
    qDeleteAll(m_timers);
    m_timers.clear();
    hide();
    DispatchMessage(WM_DESTROY, 0, 0);
    if (m_modalLoop) m_modalLoop->exit(result);
    // From the application object, so that OnFinalMessage may delete this window.
    QPointer<WindowImplBase> self(this);
    // Because the call is queued on qApp, OnFinalMessage runs after the current handler has
    // returned, so deleting the window there leaves no live caller frame.
    QMetaObject::invokeMethod(
        qApp,
        [self] {
            if (self) self->OnFinalMessage();
        },
        Qt::QueuedConnection);
}

QWidget* WindowImplBase::FindControl(const QString& name) const {
    // Before Create has built a root, the search starts at the window itself.
    return zv::ui::FindSubControlByName(m_root ? m_root : const_cast<WindowImplBase*>(this), name);
}

QWidget* WindowImplBase::FindSubControlByName(QWidget* parent, const QString& name) const {
    return zv::ui::FindSubControlByName(parent, name);
}

void WindowImplBase::AddNotifier(INotifyUI* notifier) {
    // A null notifier or one already listed is ignored.
    if (notifier && std::find(m_notifiers.begin(), m_notifiers.end(), notifier) == m_notifiers.end())
        m_notifiers.push_back(notifier);
}

void WindowImplBase::RemoveNotifier(INotifyUI* notifier) {
    // Every occurrence is removed; an absent notifier changes nothing.
    m_notifiers.erase(std::remove(m_notifiers.begin(), m_notifiers.end(), notifier), m_notifiers.end());
}

void WindowImplBase::SendNotify(QWidget* sender, const QString& type, WPARAM wParam, LPARAM lParam,
                                bool async) {
    // Without a sender, the window itself stands as the sender.
    zv::ui::SendNotify(sender ? sender : this, type, wParam, lParam, async);
}

void WindowImplBase::DeliverNotify(TNotifyUI& msg) {
    const auto notifiers = m_notifiers; // a notifier may remove itself
    for (INotifyUI* n : notifiers) n->Notify(msg);
    // The window's own Notify runs last, after every extra notifier.
    Notify(msg);
}

LRESULT WindowImplBase::DispatchMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    // The handled flag is discarded; only the returned value reaches callers.
    return HandleMessage(uMsg, wParam, lParam, handled);
}

LRESULT WindowImplBase::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return zv::ui::SendMessage(m_hwnd, uMsg, wParam, lParam);
}

void WindowImplBase::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    zv::ui::PostMessage(m_hwnd, uMsg, wParam, lParam);
}

bool WindowImplBase::SetTimer(UINT id, int elapseMs) {
    if (m_closed) return false;
    // operator[] inserts an empty slot for a new id, so a repeated id restarts its existing timer
    // with the new interval.
    QTimer*& t = m_timers[id];
    if (!t) {
        t = new QTimer(this);
        // QTimer repeats, so WM_TIMER arrives every interval until KillTimer.
        connect(t, &QTimer::timeout, this, [this, id] { DispatchMessage(WM_TIMER, id, 0); });
    }
    // A negative interval becomes 0, and the timer then fires whenever the event loop is idle.
    t->start(elapseMs < 0 ? 0 : elapseMs);
    return true;
}

void WindowImplBase::KillTimer(UINT id) {
    if (QTimer* t = m_timers.take(id)) {
        t->stop();
        // deleteLater, because KillTimer may run from inside that timer's own timeout, through
        // HandleMessage.
        t->deleteLater();
    }
}

// SetDPI(100) stores 96 and returns false. The zoom is redone only if the stored DPI actually
// changed.
bool WindowImplBase::SetDPI(int dpi) {
    bool ok = true;
    switch (dpi) {
    case 48:
    case 72:
    case 96:
    case 120:
    case 144:
    case 168:
    case 192: break;
    default: dpi = 96; ok = false;
    }
    const bool changed = dpi != m_dpi;
    m_dpi = dpi;
    if (changed) ResetDPIAssets();
    return ok;
}

void WindowImplBase::ResetDPIAssets() {
    detail::ApplyZoom(this, m_dpi / 96.0);
    // The resize happens only once Create has recorded a skin size.
    if (m_skinSize.isValid() && !m_skinSize.isEmpty())
        resize(Scale(m_skinSize.width()), Scale(m_skinSize.height()));
}

void WindowImplBase::SetDefaultFont(const QFont& font) {
    // The stored base-size properties are cleared before the new font is set and the tree zoomed
    // again.
    setProperty("zv_baseFontPx", QVariant());
    setProperty("zv_baseFontPt", QVariant());
    setFont(font);
    detail::ApplyZoom(this, m_dpi / 96.0);
}

int WindowImplBase::Scale(int skinPixels) const {
    // Rounds half up: 13 skin pixels become 16 at 120 DPI (16.25) and 20 at 144 DPI (19.5).
    return static_cast<int>(skinPixels * m_dpi / 96.0 + 0.5);
}

void WindowImplBase::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    bool handled = false;
    // A handler that sets bHandled refuses the close.
    HandleMessage(WM_CLOSE, 0, 0, handled);
    if (handled) {
        event->ignore();
        return;
    }
    event->accept();
    // The handler may have called Close itself; in that case its result stands and FinishClose is
    // skipped.
    if (!m_closed) FinishClose(IDCLOSE);
}

void WindowImplBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // windowinit is sent once, and never for a show that does not reach the screen.
    if (!m_initSent && !testAttribute(Qt::WA_DontShowOnScreen)) {
        m_initSent = true;
        // Monitor changes arrive as WM_DISPLAYCHANGE (wParam: screen depth, lParam: width | height << 16).
        if (QWindow* handle = windowHandle()) {
            WatchScreen(handle->screen(), false);
            // Moving to another screen re-targets the watch and reports at once.
            connect(handle, &QWindow::screenChanged, this, [this](QScreen* s) { WatchScreen(s, true); });
        }
        zv::ui::SendNotify(m_root ? m_root : this, msgtype::windowinit, 0, 0, true);
    }
}

void WindowImplBase::WatchScreen(QScreen* s, bool report) {
    // Only the current screen's geometry changes are reported.
    disconnect(m_screenConnection);
    if (!s) return;
    auto tell = [this, s] {
        if (!m_closed)
            DispatchMessage(WM_DISPLAYCHANGE, static_cast<WPARAM>(s->depth()),
                            s->geometry().width() | (s->geometry().height() << 16));
    };
    m_screenConnection = connect(s, &QScreen::geometryChanged, this, tell);
    if (report) tell();
}

void WindowImplBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // windowsize is sent only between windowinit and close, with the width in wParam and the
    // height in lParam.
    if (m_initSent && !m_closed)
        zv::ui::SendNotify(m_root ? m_root : this, msgtype::windowsize, static_cast<WPARAM>(width()),
                           height());
}

void WindowImplBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !m_closed)
        DispatchMessage(WM_ACTIVATE, isActiveWindow() ? 1 : 0, 0);
}

bool WindowImplBase::event(QEvent* event) {
    if (event->type() == kMessageEvent) {
        auto* m = static_cast<MessageEvent*>(event);
        if (m_closed) return true; // the destructor of the event releases a waiting sender
        const LRESULT r = DispatchMessage(m->msg, m->wParam, m->lParam);
        // Releases a blocking sender with the handler's result; the event's destructor then
        // changes nothing.
        if (m->call) m->call->Complete(r);
        return true;
    }
    if (event->type() == QEvent::Enter && !m_closed) DispatchMessage(WM_MOUSEHOVER, 0, 0);
    if (event->type() == QEvent::Leave && !m_closed) DispatchMessage(WM_MOUSELEAVE, 0, 0);
    // The caption band sees presses before QWidget's own handling.
    if (HandleCaptionDrag(event)) return true;
    return QWidget::event(event);
}

// Dragging the skin's caption band (root property "caption", skin units) moves the window: by the
// window manager where it can, else by following the pointer here. Presses reach the window only
// where no control took them, so the band's buttons keep working.
bool WindowImplBase::HandleCaptionDrag(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        const int caption = m_root ? m_root->property("caption").toInt() : 0;
        // The caption is in skin units: a caption of 30 at 144 DPI makes a 45-pixel band from the
        // top.
        if (me->button() != Qt::LeftButton || caption <= 0 || me->position().y() >= Scale(caption))
            return false;
        if (event->type() == QEvent::MouseButtonDblClick) return true; // fixed skins: no maximise
        // When the window manager accepts the move, no manual tracking is needed.
        if (windowHandle() && windowHandle()->startSystemMove()) return true;
        m_captionDrag = true;
        // The pointer's distance from the frame corner is kept, so the window follows the pointer
        // without jumping.
        m_captionOffset = me->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (!m_captionDrag) return false;
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_captionOffset);
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_captionDrag) return false;
        m_captionDrag = false;
        return true;
    default: return false;
    }
}

// ---- Messages by handle ----

LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int timeoutMs) {
    std::shared_ptr<SyncCall> call;
    {
        std::unique_lock lock(Reg().mutex);
        auto it = Reg().windows.find(hwnd);
        // An unknown or closed handle answers 0 at once.
        if (it == Reg().windows.end()) return 0;
        WindowImplBase* wnd = it->second;
        if (QThread::currentThread() == wnd->thread()) {
            lock.unlock(); // the window cannot go away under its own thread
            return wnd->DispatchMessage(uMsg, wParam, lParam);
        }
        call = std::make_shared<SyncCall>();
        // The call is recorded before posting and under the registry lock, so an Unregister that
        // runs afterwards always finds and releases it.
        Reg().pending.emplace(hwnd, call);
        QCoreApplication::postEvent(wnd, new MessageEvent(uMsg, wParam, lParam, call));
    }
    std::unique_lock wait(call->m);
    if (timeoutMs < 0) {
        // With no timeout the wait ends only by dispatch, by destruction of the event, or by
        // Unregister.
        call->cv.wait(wait, [&] { return call->done; });
    } else if (!call->cv.wait_for(wait, std::chrono::milliseconds(timeoutMs), [&] { return call->done; })) {
        // Marking done under the call's mutex makes any later Complete return early.
        call->done = true; // a late answer is dropped
        call->result = 0;
    }
    const LRESULT result = call->result;
    wait.unlock();
    // The sender removes its own entry; if Unregister already erased it, the loop finds nothing.
    std::lock_guard lock(Reg().mutex);
    auto range = Reg().pending.equal_range(hwnd);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.lock() == call) {
            Reg().pending.erase(it);
            break;
        }
    return result;
}

bool PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(Reg().mutex);
    auto it = Reg().windows.find(hwnd);
    if (it == Reg().windows.end()) return false;
    // Posted messages carry no SyncCall, since nobody waits on them.
    QCoreApplication::postEvent(it->second, new MessageEvent(uMsg, wParam, lParam, nullptr));
    return true;
}

bool IsWindow(HWND hwnd) {
    std::lock_guard lock(Reg().mutex);
    return Reg().windows.count(hwnd) != 0;
}

WindowImplBase* WindowFromHandle(HWND hwnd) {
    std::lock_guard lock(Reg().mutex);
    auto it = Reg().windows.find(hwnd);
    return it == Reg().windows.end() ? nullptr : it->second;
}

WindowImplBase* WindowOf(const QWidget* control) {
    // The control itself counts, then each ancestor; the nearest window wins.
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (auto* wnd = qobject_cast<WindowImplBase*>(const_cast<QWidget*>(w))) return wnd;
    return nullptr;
}

} // namespace zv::ui
