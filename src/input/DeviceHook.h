#pragma once
// The recorder's hook: one object on the main window. Install(flag, target) starts the capture
// and hands every key and mouse-button event to the target with that flag; Uninstall ends it.

#include "input/InputCapture.h"

#include <functional>

namespace zv::input {

class HookTarget {
public:
    virtual ~HookTarget() = default;
    virtual void HookKey(int flag, const zv::macros::CapturedKey& key) = 0;
    virtual void HookMouse(int flag, const zv::macros::CapturedMouse& mouse) = 0;
};

class CDeviceHook : private CaptureSink {
public:
    using Factory = std::function<CaptureChoice()>;
    // `factory` picks the backend (default: ChooseCapture on this process's environment); it is
    // asked again while none is usable, so a fix takes effect without a restart.
    explicit CDeviceHook(Factory factory = {});
    ~CDeviceHook() override;
    CDeviceHook(const CDeviceHook&) = delete;
    CDeviceHook& operator=(const CDeviceHook&) = delete;

    // 1 on success; 0 when the capture cannot run (LastProblem says why), the stored flag and
    // target then stay as they were. A running capture is ended first.
    int Install(int flag, HookTarget* target);
    // 1 when a capture was running, else 0.
    int Uninstall();

    bool Installed() const { return m_installed; }
    int Flag() const { return m_flag; }
    CaptureProblem LastProblem() const { return m_problem; }
    // The backend in use, or null before the first successful choice.
    InputCapture* Capture() const { return m_capture.get(); }

private:
    void CapturedKey(const zv::macros::CapturedKey& key) override;
    void CapturedMouse(const zv::macros::CapturedMouse& mouse) override;

    Factory m_factory;
    std::unique_ptr<InputCapture> m_capture;
    HookTarget* m_target = nullptr;
    int m_flag = 0;
    bool m_installed = false;
    CaptureProblem m_problem = CaptureProblem::NoProblem;
};

} // namespace zv::input
