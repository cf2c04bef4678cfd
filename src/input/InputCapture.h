#pragma once
// Global key and mouse-button capture for recordings: one interface, a backend chosen at run time
// (X11 with XInput2, or evdev where /dev/input can be read). Events reach the sink on the thread
// that started the capture (the UI thread), which must run a Qt event loop.

#include "macros/RecordTarget.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zv::input {

// Why a capture cannot run.
enum class CaptureProblem {
    NoProblem,
    NoDisplay,        // no X11 display and no readable input device
    NoXInput,         // the X11 display lacks XInput 2.2 and no input device can be read
    WaylandNoDevices, // a Wayland session whose input devices the user cannot read
    KeyboardHeld,     // another program holds the keyboard grab
};

class CaptureSink {
public:
    virtual ~CaptureSink() = default;
    virtual void CapturedKey(const zv::macros::CapturedKey& key) = 0;
    virtual void CapturedMouse(const zv::macros::CapturedMouse& mouse) = 0;
};

class InputCapture {
public:
    virtual ~InputCapture() = default;
    virtual const char* Name() const = 0;
    // Starts delivering to `sink` and takes the keyboard from other programs (the lock keys still
    // toggle). Nothing runs when a problem is returned.
    virtual CaptureProblem Start(CaptureSink* sink) = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
};

// Where the pointer is, for backends whose events carry no position (evdev); screen coordinates.
using PointerPosition = std::function<std::pair<int, int>()>;

struct CaptureEnvironment {
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string sessionType;    // XDG_SESSION_TYPE
    std::string inputDir = "/dev/input";
    PointerPosition pointer;
    static CaptureEnvironment FromProcess();
};

struct CaptureChoice {
    std::unique_ptr<InputCapture> capture;
    CaptureProblem problem = CaptureProblem::NoProblem;
};

// X11 outside Wayland sessions, else evdev; nothing usable gives the reason.
CaptureChoice ChooseCapture(const CaptureEnvironment& env);

} // namespace zv::input
