// Main-window side of macro recording and of the key panel's key capture.
#include "app/RecordingHandlers.h"

#include "app/DeviceManager.h"
#include "app/KeySetHandlers.h"
#include "app/MainWnd.h"
#include "app/ProfileHandlers.h"
#include "common/DebugLog.h"
#include "controls/DeviceOption.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/DeviceProfileUI.h"
#include "ui/Controls.h"
#include "windows/MsgWnd.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace zv::app {

using zv::devices::CZentroviUSBDevice;
using zv::input::CaptureProblem;
using zv::macros::IMacroRecordTarget;

namespace {

constexpr char kKeyEdit[] = "keyset_keyboard_text_edit";
constexpr int kKindsWithMacros = 2; // mouse and keyboard

void debugOut(const std::string& text) {
    zv::log::write(zv::log::Channel::Macros, text);
}

zv::input::CDeviceHook::Factory defaultFactory() {
    return [] {
        auto env = zv::input::CaptureEnvironment::FromProcess();
        env.pointer = [] {
            const QPoint p = QCursor::pos();
            return std::pair{p.x(), p.y()};
        };
        return zv::input::ChooseCapture(env);
    };
}

} // namespace

MacroRecorder::MacroRecorder(CMainWnd& wnd, zv::input::CDeviceHook::Factory factory)
    : QObject(&wnd), m_wnd(wnd), m_hook(factory ? std::move(factory) : defaultFactory()) {
    setObjectName(QStringLiteral("MacroRecorder"));
    m_tell = [this](const QString& key) {
        // Shown after the notification that asked for it has run its course.
        QTimer::singleShot(0, this, [this, key] {
            zv::windows::CMsgWnd::Show(&m_wnd, key, zv::windows::CMsgWnd::Report, {}, m_wnd.GetDPI());
        });
    };
    wnd.AddMessageHandler(wm::HookControl,
                          [this](zv::ui::WPARAM w, zv::ui::LPARAM) { return onHookControl(w); });
    // The key text field captures a key while it has the focus. Followed through the focus
    // itself, so the field's own notifications stay free for the key panel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto isKeyField = [this](QWidget* w) {
            return w && w->objectName() == QLatin1String(kKeyEdit) && w->window() == &m_wnd;
        };
        if (isKeyField(old)) m_wnd.SendMessage(wm::HookControl, 0, 0);
        if (isKeyField(now)) {
            if (now == m_refusedEdit) return;
            m_refusedEdit = nullptr;
            if (m_wnd.SendMessage(wm::HookControl, 1, 0) == 0) m_refusedEdit = now;
        } else if (m_refusedEdit && now && now->window() == &m_wnd) {
            // A refused field may try again once the user has been elsewhere in this window.
            m_refusedEdit = nullptr;
        }
    });
    connect(&wnd, &CMainWnd::windowInitialised, this, [this] {
        GiveRequests();
        if (DeviceManager* d = devices())
            connect(d, &DeviceManager::visibleTabsChanged, this, &MacroRecorder::onTabsChanged);
    });
    // Leaving the program mid-recording gives the keyboard back.
    connect(&wnd, &CMainWnd::shutDown, this, [this] {
        if (m_recording) endRecording(false);
        m_hook.Uninstall();
    });
}

MacroRecorder::~MacroRecorder() = default;

DeviceManager* MacroRecorder::devices() const {
    return m_wnd.findChild<DeviceManager*>();
}

CZentroviUSBDevice* MacroRecorder::currentDevice() const {
    DeviceManager* d = devices();
    QWidget* tab = m_wnd.SelectedDeviceTab();
    if (!d || !tab) return nullptr;
    for (int i = 0; i < 4; ++i)
        if (d->TabItem(i) == tab) return d->Device(i);
    return nullptr;
}

IMacroRecordTarget* MacroRecorder::targetOf(CZentroviUSBDevice* device) const {
    if (!device) return nullptr;
    return m_targetOf ? m_targetOf(device) : device->MacroRecordTarget();
}

void MacroRecorder::GiveRequests() {
    DeviceManager* d = devices();
    if (!d) return;
    QPointer<MacroRecorder> self(this);
    for (int kind = 0; kind < kKindsWithMacros; ++kind) {
        // The key field takes the keyboard while focused: only a click gives it the focus, never
        // the window's first focus or the tab key.
        if (CZentroviUSBDevice* page = d->Device(kind))
            if (QWidget* edit = zv::ui::FindSubControlByName(page, QString::fromLatin1(kKeyEdit)))
                edit->setFocusPolicy(Qt::ClickFocus);
        IMacroRecordTarget* target = targetOf(d->Device(kind));
        if (!target || m_given.contains(target)) continue;
        m_given.insert(target);
        zv::macros::RecordingRequests requests;
        requests.start = [self](int mode, int flag) {
            if (self) self->StartRecording(mode, flag);
        };
        requests.stop = [self] {
            if (self) self->StopRecording();
        };
        target->SetRecordingRequests(std::move(requests));
    }
}

QString MacroRecorder::ProblemTextKey(CaptureProblem problem) {
    switch (problem) {
    case CaptureProblem::NoDisplay: return QStringLiteral("capture_text_nodisplay");
    case CaptureProblem::NoXInput: return QStringLiteral("capture_text_noxinput");
    case CaptureProblem::WaylandNoDevices: return QStringLiteral("capture_text_wayland");
    case CaptureProblem::KeyboardHeld: return QStringLiteral("capture_text_grabbed");
    case CaptureProblem::NoProblem: break;
    }
    return {};
}

void MacroRecorder::tellProblem() {
    const QString key = ProblemTextKey(m_hook.LastProblem());
    debugOut("capture cannot run: " + key.toStdString());
    if (!key.isEmpty() && m_tell) m_tell(key);
}

void MacroRecorder::setEditing(bool on) {
    if (QWidget* bar = m_wnd.FindControl(QStringLiteral("device_bar"))) zv::ui::SetEnabled(bar, !on);
    if (m_device)
        if (QWidget* panel = profilePanelOf(*m_device)) zv::ui::SetEnabled(panel, !on);
}

void MacroRecorder::StartRecording(int mode, int flag) {
    CZentroviUSBDevice* device = m_recording ? m_device.data() : currentDevice();
    IMacroRecordTarget* target = targetOf(device);
    if (!target) return;
    target->BeginRecording(mode);
    // The action menu that asked for this holds the keyboard until its hiding reaches the window
    // system: close it and let that arrive before the capture takes the keyboard.
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    QGuiApplication::sync();
    if (!m_hook.Install(flag, this)) {
        // Said in words instead of a recording that records nothing.
        if (m_recording)
            endRecording(true); // the first run's hook is gone; its rows are kept
        else
            target->EndRecording();
        tellProblem();
        return;
    }
    m_device = device;
    m_recording = true;
    setEditing(true);
}

void MacroRecorder::StopRecording() {
    if (m_recording) endRecording(true);
}

void MacroRecorder::endRecording(bool save) {
    // What the capture still holds (the release of the stop click among it) reaches the
    // recording before it ends.
    m_hook.Uninstall();
    IMacroRecordTarget* target = targetOf(m_device);
    m_recording = false;
    if (target) target->EndRecording();
    setEditing(false);
    m_device = nullptr;
    if (target && save) target->SaveAndSync();
}

void MacroRecorder::onTabsChanged() {
    if (m_recording) {
        // The recording's device was unplugged: what was recorded is kept.
        DeviceManager* d = devices();
        const int kind = m_device ? m_device->KindIndex() : -1;
        zv::controls::CDeviceOptionUI* item = d && kind >= 0 ? d->TabItem(kind) : nullptr;
        if (!item || !item->IsItemVisible()) {
            debugOut("recording ended: the device went away");
            endRecording(true);
        }
    }
    GiveRequests();
}

zv::ui::LRESULT MacroRecorder::onHookControl(zv::ui::WPARAM wParam) {
    if (wParam == 0) {
        // Only the key capture's own hook; a running recording keeps its.
        if (!m_recording && m_hook.Installed() && m_hook.Flag() == zv::macros::kRecordSingleKey)
            m_hook.Uninstall();
        return 1;
    }
    if (wParam != 1 || m_recording) return 0;
    if (m_hook.Install(zv::macros::kRecordSingleKey, this)) return 1;
    tellProblem();
    return 0;
}

void MacroRecorder::HookKey(int flag, const zv::macros::CapturedKey& key) {
    if (!m_wnd.Awake()) return;
    CZentroviUSBDevice* device = m_recording ? m_device.data() : currentDevice();
    if (!device) return;
    if (flag == zv::macros::kRecordSingleKey) {
        if (key.press) CaptureKeyForPanel(*device, static_cast<std::uint8_t>(key.scanCode), key.extended);
        return;
    }
    if (IMacroRecordTarget* target = targetOf(device)) target->RecordKey(flag, key);
}

void MacroRecorder::HookMouse(int flag, const zv::macros::CapturedMouse& mouse) {
    if (!m_wnd.Awake() || flag == zv::macros::kRecordSingleKey) return;
    IMacroRecordTarget* target = targetOf(m_recording ? m_device.data() : currentDevice());
    if (!target) return;
    zv::macros::CapturedMouse m = mouse;
    // The X server counts device pixels, the window logical ones.
    zv::input::InputCapture* capture = m_hook.Capture();
    const qreal ratio = qApp->devicePixelRatio();
    if (capture && std::string_view(capture->Name()) == "x11" && ratio > 0 && ratio != 1.0) {
        m.x = static_cast<int>(std::lround(m.x / ratio));
        m.y = static_cast<int>(std::lround(m.y / ratio));
    }
    target->RecordMouse(flag, m);
}

} // namespace zv::app
