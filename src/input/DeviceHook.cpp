#include "input/DeviceHook.h"

#include "common/DebugLog.h"

#include <string>

namespace zv::input {

CDeviceHook::CDeviceHook(Factory factory) : m_factory(std::move(factory)) {
    if (!m_factory) m_factory = [] { return ChooseCapture(CaptureEnvironment::FromProcess()); };
}

CDeviceHook::~CDeviceHook() {
    Uninstall();
}

int CDeviceHook::Install(int flag, HookTarget* target) {
    Uninstall();
    if (!m_capture) {
        CaptureChoice choice = m_factory();
        m_problem = choice.problem;
        m_capture = std::move(choice.capture);
        if (!m_capture) return 0;
        zv::log::write(zv::log::Channel::Macros, std::string("input capture: ") + m_capture->Name());
    }
    m_problem = m_capture->Start(this);
    if (m_problem != CaptureProblem::NoProblem) return 0;
    m_flag = flag;
    m_target = target;
    m_installed = true;
    return 1;
}

int CDeviceHook::Uninstall() {
    if (!m_installed) return 0;
    // The capture hands over what it still holds while stopping: the target still takes it.
    if (m_capture) m_capture->Stop();
    m_installed = false;
    return 1;
}

void CDeviceHook::CapturedKey(const zv::macros::CapturedKey& key) {
    if (m_installed && m_target) m_target->HookKey(m_flag, key);
}

void CDeviceHook::CapturedMouse(const zv::macros::CapturedMouse& mouse) {
    if (m_installed && m_target) m_target->HookMouse(m_flag, mouse);
}

} // namespace zv::input
