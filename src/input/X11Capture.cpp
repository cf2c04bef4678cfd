#include "input/X11Capture.h"

#include "common/DebugLog.h"
#include "input/KeyMap.h"

#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <array>
#include <cstring>

namespace zv::input {

namespace {

// Xlib ends the process on a protocol error unless a handler says otherwise; the capture's own
// requests may race a vanished window, which is no reason to end.
int ignoreXError(Display*, XErrorEvent* e) {
    zv::log::write(zv::log::Channel::Macros, "X11 capture: X error " + std::to_string(e->error_code));
    return 0;
}

void selectRaw(Display* dpy, bool on) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
    }
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(dpy, DefaultRootWindow(dpy), &mask, 1);
}

} // namespace

struct X11Capture::Impl {
    Display* dpy = nullptr;
    int opcode = 0;
    CaptureSink* sink = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    bool running = false;
    std::array<bool, 256> down{};

    void drain() {
        while (dpy && XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            // While the keyboard is grabbed its keys come to the grab as core events, not raw.
            if (ev.type == KeyPress || ev.type == KeyRelease) {
                if (running && sink) key(ev.type == KeyPress, static_cast<int>(ev.xkey.keycode));
                continue;
            }
            if (ev.type != GenericEvent || ev.xcookie.extension != opcode) continue;
            if (!XGetEventData(dpy, &ev.xcookie)) continue;
            const auto* raw = static_cast<const XIRawEvent*>(ev.xcookie.data);
            const int type = ev.xcookie.evtype;
            if (running && sink) deliver(type, raw->detail);
            XFreeEventData(dpy, &ev.xcookie);
        }
    }

    // X key codes are the kernel's plus 8. A press of a key already down is an auto-repeat; a
    // key seen twice (core and raw) counts once.
    void key(bool press, int keycode) {
        if (keycode < 8 || keycode > 255) return;
        auto& held = down[static_cast<std::size_t>(keycode)];
        if (press == held) return;
        held = press;
        const auto scan = ScanKeyOfLinux(static_cast<std::uint16_t>(keycode - 8));
        if (scan) sink->CapturedKey({press, scan->scanCode, scan->extended});
    }

    void deliver(int type, int detail) {
        if (type == XI_RawKeyPress || type == XI_RawKeyRelease) {
            key(type == XI_RawKeyPress, detail);
            return;
        }
        const auto button = ButtonOfX11(static_cast<unsigned>(detail));
        if (!button) return;
        zv::macros::CapturedMouse m;
        m.message = type == XI_RawButtonPress ? button->down : button->up;
        m.xButton = button->xButton;
        Window root = 0, child = 0;
        int wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &m.x, &m.y, &wx, &wy, &mask);
        sink->CapturedMouse(m);
    }
};

X11Capture::X11Capture(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

std::unique_ptr<X11Capture> X11Capture::Open(const std::string& display, CaptureProblem& problem) {
    problem = CaptureProblem::NoDisplay;
    if (display.empty()) return nullptr;
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return nullptr;
    XSetErrorHandler(&ignoreXError);
    int opcode = 0, event = 0, error = 0;
    int major = 2, minor = 2;
    if (!XQueryExtension(dpy, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(dpy, &major, &minor) != Success || major < 2 || (major == 2 && minor < 2)) {
        XCloseDisplay(dpy);
        problem = CaptureProblem::NoXInput;
        return nullptr;
    }
    // Auto-repeat as presses alone, without a release between them.
    XkbSetDetectableAutoRepeat(dpy, True, nullptr);
    auto impl = std::make_unique<Impl>();
    impl->dpy = dpy;
    impl->opcode = opcode;
    problem = CaptureProblem::NoProblem;
    return std::unique_ptr<X11Capture>(new X11Capture(std::move(impl)));
}

X11Capture::~X11Capture() {
    Stop();
    if (d->dpy) XCloseDisplay(d->dpy);
}

CaptureProblem X11Capture::Start(CaptureSink* sink) {
    Stop();
    Display* dpy = d->dpy;
    const int grab =
        XGrabKeyboard(dpy, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (grab != GrabSuccess) {
        zv::log::write(zv::log::Channel::Macros,
                       "X11 capture: keyboard grab refused " + std::to_string(grab));
        return CaptureProblem::KeyboardHeld;
    }
    selectRaw(dpy, true);
    XSync(dpy, False);
    d->drain(); // nothing from before the start
    d->sink = sink;
    d->down.fill(false);
    d->running = true;
    d->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy), QSocketNotifier::Read);
    QObject::connect(d->notifier.get(), &QSocketNotifier::activated, d->notifier.get(),
                     [this] { d->drain(); });
    return CaptureProblem::NoProblem;
}

void X11Capture::Stop() {
    if (!d->running) return;
    // What happened before the stop still belongs to the recording: the release of the click
    // that stops it is among it, and without that release the next recording's first press
    // would look like a repeat.
    XSync(d->dpy, False);
    d->drain();
    d->running = false;
    d->notifier.reset();
    d->sink = nullptr;
    XUngrabKeyboard(d->dpy, CurrentTime);
    selectRaw(d->dpy, false);
    XSync(d->dpy, False);
    d->drain();
}

bool X11Capture::Running() const {
    return d->running;
}

} // namespace zv::input
