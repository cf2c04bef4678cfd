#pragma once
// Macro recording on the main window: the recorder's hook (input capture), starting and stopping
// a recording for the current device's macro panel with the window's editing state, handing each
// captured event to that panel while the machine is awake, and the key capture of the
// key-assignment panel (message 1054, started while "keyset_keyboard_text_edit" has the focus).

#include "input/DeviceHook.h"
#include "macros/RecordTarget.h"
#include "ui/UiTypes.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

namespace zv::devices {
class CZentroviUSBDevice;
}

namespace zv::app {

class CMainWnd;
class DeviceManager;

class MacroRecorder : public QObject, public zv::input::HookTarget {
    Q_OBJECT
public:
    using TargetOf = std::function<zv::macros::IMacroRecordTarget*(zv::devices::CZentroviUSBDevice*)>;
    using Tell = std::function<void(const QString& textKey)>;

    // A child of the window (object name "MacroRecorder"); `factory` picks the capture backend
    // (default: the one this session allows).
    explicit MacroRecorder(CMainWnd& wnd, zv::input::CDeviceHook::Factory factory = {});
    ~MacroRecorder() override;

    // The current device's panel begins, the hook starts with the flag, the device selector and the
    // profile panel are disabled. A capture that cannot run is said in a message box and nothing
    // is recorded. Started while running: the hook starts again, the rows made so far stay.
    void StartRecording(int mode, int flag);
    // Ends a running recording: the panel ends, the hook stops, the editing state ends, the
    // macro is saved and sent to the device. Without a recording nothing happens.
    void StopRecording();
    bool Recording() const { return m_recording; }
    zv::input::CDeviceHook& Hook() { return m_hook; }

    // Every mouse and keyboard page's macro panel gets its start and stop requests (once).
    void GiveRequests();
    // The language key of the message box for a capture that cannot run.
    static QString ProblemTextKey(zv::input::CaptureProblem problem);

    // Tests: where a device's macro panel is found, and how a message is shown.
    void SetTargetOf(TargetOf targetOf) { m_targetOf = std::move(targetOf); }
    void SetTell(Tell tell) { m_tell = std::move(tell); }

    // ---- HookTarget ----
    void HookKey(int flag, const zv::macros::CapturedKey& key) override;
    void HookMouse(int flag, const zv::macros::CapturedMouse& mouse) override;

private:
    DeviceManager* devices() const;
    zv::devices::CZentroviUSBDevice* currentDevice() const;
    zv::macros::IMacroRecordTarget* targetOf(zv::devices::CZentroviUSBDevice* device) const;
    void setEditing(bool on);
    void endRecording(bool save);
    void onTabsChanged();
    void tellProblem();
    zv::ui::LRESULT onHookControl(zv::ui::WPARAM wParam);

    CMainWnd& m_wnd;
    zv::input::CDeviceHook m_hook;
    TargetOf m_targetOf;
    Tell m_tell;
    bool m_recording = false;
    QPointer<zv::devices::CZentroviUSBDevice> m_device; // the recording's device
    QSet<zv::macros::IMacroRecordTarget*> m_given;
    QPointer<QWidget> m_refusedEdit; // key capture refused here; not retried until focus moves on
};

} // namespace zv::app
