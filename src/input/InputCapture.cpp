#include "input/InputCapture.h"

#include "input/EvdevCapture.h"
#include "input/X11Capture.h"

#include <cstdlib>

namespace zv::input {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

CaptureEnvironment CaptureEnvironment::FromProcess() {
    CaptureEnvironment e;
    e.display = env("DISPLAY");
    e.waylandDisplay = env("WAYLAND_DISPLAY");
    e.sessionType = env("XDG_SESSION_TYPE");
    return e;
}

CaptureChoice ChooseCapture(const CaptureEnvironment& e) {
    CaptureChoice choice;
    // Under Wayland the X11 server only sees its own clients' input: the devices are read instead.
    const bool wayland = e.sessionType == "wayland" || !e.waylandDisplay.empty();
    CaptureProblem x11Problem = CaptureProblem::NoDisplay;
    if (!wayland) {
        if (auto x11 = X11Capture::Open(e.display, x11Problem)) {
            choice.capture = std::move(x11);
            return choice;
        }
    }
    if (auto evdev = EvdevCapture::Open(e.inputDir, e.pointer)) {
        choice.capture = std::move(evdev);
        return choice;
    }
    choice.problem = wayland ? CaptureProblem::WaylandNoDevices : x11Problem;
    return choice;
}

} // namespace zv::input
