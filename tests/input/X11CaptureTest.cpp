// The X11 backend on the test command's X server: keys and clicks injected with XTest by key code
// reach the recorder, its keyboard grab keeps them from another client, and a grab that another
// client holds is refused in words.
#include "input/X11Capture.h"
#include "CaptureTestSupport.h"
#include "input/DeviceHook.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <linux/input-event-codes.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using zv::input::CaptureProblem;
using zv::input::CDeviceHook;

// Another X client: a focused window that counts the key presses it receives.
struct OtherClient {
    Display* dpy = nullptr;
    Window win = 0;
    OtherClient() {
        dpy = XOpenDisplay(nullptr);
        if (!dpy) return;
        win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 50, 50, 0, 0, 0);
        XSelectInput(dpy, win, KeyPressMask | StructureNotifyMask);
        XMapWindow(dpy, win);
        XEvent ev;
        do XWindowEvent(dpy, win, StructureNotifyMask, &ev);
        while (ev.type != MapNotify);
        XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
        XSync(dpy, False);
    }
    ~OtherClient() {
        if (dpy) XCloseDisplay(dpy);
    }
    int keyPresses() {
        XSync(dpy, False);
        int n = 0;
        XEvent ev;
        while (XCheckWindowEvent(dpy, win, KeyPressMask, &ev)) ++n;
        return n;
    }
};

// Records what the hook hands over, with the flag.
struct Target : zv::input::HookTarget {
    zvtest::Recorded events;
    std::vector<int> flags;
    void HookKey(int flag, const zv::macros::CapturedKey& k) override {
        flags.push_back(flag);
        events.CapturedKey(k);
    }
    void HookMouse(int flag, const zv::macros::CapturedMouse& m) override {
        flags.push_back(flag);
        events.CapturedMouse(m);
    }
};

// A private X server: no other test's window takes the injected keys or holds the keyboard.
pid_t g_server = -1;

// Xvfb picks a free display number itself and writes it to the pipe, so parallel runs never
// share a server.
std::string startPrivateServer() {
    int p[2];
    if (::pipe(p) != 0) return {};
    std::string fd = std::to_string(p[1]);
    // -noreset: the server stays up between the tests, when the last client has gone.
    char xvfb[] = "Xvfb", displayfd[] = "-displayfd", tcp[] = "-nolisten", none[] = "tcp",
         noreset[] = "-noreset";
    char* argv[] = {xvfb, displayfd, fd.data(), tcp, none, noreset, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, p[0]);
    const int rc = posix_spawnp(&g_server, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(p[1]);
    std::string number;
    char c = 0;
    while (rc == 0 && ::read(p[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(p[0]);
    if (rc != 0 || number.empty()) {
        g_server = -1;
        return {};
    }
    return ":" + number;
}

class X11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string display = startPrivateServer();
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    }
    static void TearDownTestSuite() {
        if (g_server > 0) {
            kill(g_server, SIGTERM);
            waitpid(g_server, nullptr, 0);
            g_server = -1;
        }
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (Xvfb)";
        zvtest::coreApp();
        injector = XOpenDisplay(nullptr);
        ASSERT_NE(injector, nullptr);
        hook = std::make_unique<CDeviceHook>([] {
            zv::input::CaptureChoice c;
            c.capture = zv::input::X11Capture::Open(std::getenv("DISPLAY"), c.problem);
            return c;
        });
    }
    void TearDown() override {
        hook.reset();
        if (injector) XCloseDisplay(injector);
    }
    // By key code (Linux code + 8), without modifiers of its own.
    void key(int linuxCode, bool down) {
        XTestFakeKeyEvent(injector, static_cast<unsigned>(linuxCode + 8), down, CurrentTime);
        XSync(injector, False);
    }
    void tap(int linuxCode) {
        key(linuxCode, true);
        key(linuxCode, false);
    }
    void click(unsigned button, bool down) {
        XTestFakeButtonEvent(injector, button, down, CurrentTime);
        XSync(injector, False);
    }
    bool capsLocked() {
        XkbStateRec state{};
        XkbGetState(injector, XkbUseCoreKbd, &state);
        return (state.locked_mods & LockMask) != 0;
    }

    Display* injector = nullptr;
    std::unique_ptr<CDeviceHook> hook;
    Target target;
};

TEST_F(X11, RecordsKeysAndClicksInjectedByKeyCode) {
    ASSERT_EQ(hook->Install(4, &target), 1);
    XTestFakeMotionEvent(injector, 0, 300, 200, CurrentTime);
    tap(KEY_A);
    tap(KEY_KPENTER);
    key(KEY_RIGHTCTRL, true);
    key(KEY_RIGHTCTRL, false);
    tap(KEY_VOLUMEUP);                        // not recordable
    for (unsigned b : {1u, 3u, 8u, 9u, 4u}) { // 4: the wheel, not recorded
        click(b, true);
        click(b, false);
    }
    const std::vector<std::string> want{"key 1E down",          "key 1E up",
                                        "key 1C e down",        "key 1C e up",
                                        "key 1D e down",        "key 1D e up",
                                        "mouse 201 x0 300,200", "mouse 202 x0 300,200",
                                        "mouse 204 x0 300,200", "mouse 205 x0 300,200",
                                        "mouse 20B x1 300,200", "mouse 20C x1 300,200",
                                        "mouse 20B x2 300,200", "mouse 20C x2 300,200"};
    ASSERT_TRUE(zvtest::waitUntil([&] { return target.events.lines.size() >= want.size(); }));
    EXPECT_EQ(target.events.lines, want);
    EXPECT_EQ(target.flags, std::vector<int>(want.size(), 4));

    EXPECT_EQ(hook->Uninstall(), 1);
    EXPECT_EQ(hook->Uninstall(), 0); // stopped without a start
    tap(KEY_B);
    QCoreApplication::processEvents();
    EXPECT_EQ(target.events.lines.size(), want.size());
}

TEST_F(X11, StoppingHandsOverWhatHappenedBeforeTheStop) {
    // The click that stops a recording: its release is still queued when the stop comes.
    ASSERT_EQ(hook->Install(4, &target), 1);
    XTestFakeMotionEvent(injector, 0, 10, 20, CurrentTime);
    click(1, true);
    click(1, false);
    tap(KEY_A);
    EXPECT_EQ(hook->Uninstall(), 1);
    EXPECT_EQ(target.events.lines, (std::vector<std::string>{"mouse 201 x0 10,20", "mouse 202 x0 10,20",
                                                             "key 1E down", "key 1E up"}));
    // Nothing after the stop.
    tap(KEY_B);
    QCoreApplication::processEvents();
    EXPECT_EQ(target.events.lines.size(), 4u);
}

TEST_F(X11, TheGrabKeepsKeysFromOtherClientsButCapsLockStillToggles) {
    OtherClient other;
    ASSERT_NE(other.dpy, nullptr);
    tap(KEY_A);
    EXPECT_TRUE(zvtest::waitUntil([&] { return other.keyPresses() == 1; }));

    ASSERT_EQ(hook->Install(1, &target), 1);
    const bool caps = capsLocked();
    tap(KEY_A);
    tap(KEY_CAPSLOCK);
    ASSERT_TRUE(zvtest::waitUntil([&] { return target.events.lines.size() == 4; }));
    EXPECT_EQ(target.events.lines[2], "key 3A down");
    EXPECT_EQ(other.keyPresses(), 0);
    EXPECT_NE(capsLocked(), caps);
    tap(KEY_CAPSLOCK);
    ASSERT_TRUE(zvtest::waitUntil([&] { return target.events.lines.size() == 6; }));

    hook->Uninstall();
    tap(KEY_A);
    EXPECT_TRUE(zvtest::waitUntil([&] { return other.keyPresses() == 1; }));
}

TEST_F(X11, AKeyboardHeldByAnotherClientIsRefusedInWords) {
    OtherClient other;
    ASSERT_NE(other.dpy, nullptr);
    ASSERT_EQ(XGrabKeyboard(other.dpy, other.win, False, GrabModeAsync, GrabModeAsync, CurrentTime),
              GrabSuccess);
    XSync(other.dpy, False);
    EXPECT_EQ(hook->Install(4, &target), 0);
    EXPECT_EQ(hook->LastProblem(), CaptureProblem::KeyboardHeld);
    EXPECT_FALSE(hook->Installed());

    XUngrabKeyboard(other.dpy, CurrentTime);
    XSync(other.dpy, False);
    EXPECT_EQ(hook->Install(4, &target), 1);
    EXPECT_EQ(hook->LastProblem(), CaptureProblem::NoProblem);
}

} // namespace
