#pragma once
// Capture on an X11 display: XInput2 raw key and button events of the master devices on the root
// window, read on the UI thread through the display's socket; the keyboard is grabbed while the
// capture runs, so other clients receive no keys (the server still toggles the lock keys).

#include "input/InputCapture.h"

#include <memory>
#include <string>

namespace zv::input {

class X11Capture : public InputCapture {
public:
    // Null when the display cannot be opened (NoDisplay) or lacks XInput 2.2 (NoXInput).
    static std::unique_ptr<X11Capture> Open(const std::string& display, CaptureProblem& problem);
    ~X11Capture() override;

    const char* Name() const override { return "x11"; }
    CaptureProblem Start(CaptureSink* sink) override;
    void Stop() override;
    bool Running() const override;

private:
    struct Impl;
    explicit X11Capture(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace zv::input
