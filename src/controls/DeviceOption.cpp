/*
 * Implements the device tab item. It picks an icon set and a name key for each connection type and
 * forwards selection, synchro and visibility to named child controls that it looks up lazily. It
 * also runs the device's periodic work on one-shot timers: Notify kills the timer that fired and
 * hands the id to OnTimer, and each handler re-arms only what it still needs. On a wireless
 * command channel, the connection and link-watch checks call IsLinkUp on a worker thread, and the
 * answer comes back to the UI thread through a queued call to AfterLinkQuery. A shared alive flag,
 * which StopAll replaces, lets a query still out after a stop drop its result.
 */
#include "controls/DeviceOption.h"

#include "common/DebugLog.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Window.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMetaObject>

namespace zv::controls {

using namespace zv::ui;

namespace {

constexpr UINT kMsgShowDeviceTab = 3331;

// Builds a DeviceOptionIcons aggregate by literal concatenation, in field order: the stem "kb"
// gives "common/device_ico/kb_device_normal.png", then the selected, synchro normal and synchro
// selected paths, and last the name key as given.
#define ZV_ICONS(stem, name)                                                                                 \
    {                                                                                                        \
        "common/device_ico/" stem "_device_normal.png", "common/device_ico/" stem "_device_selected.png",    \
            "common/device_ico/" stem "_device_synchro_normal.png",                                          \
            "common/device_ico/" stem "_device_synchro_selected.png", name                                   \
    }

const DeviceOptionIcons kKeyboard = ZV_ICONS("kb", "kb_device_name_text");
const DeviceOptionIcons kMouse = ZV_ICONS("ms", "ms_device_name_text");
const DeviceOptionIcons kHardPad = ZV_ICONS("hard_mp", "hard_mp_device_name_text");
const DeviceOptionIcons kSoftPad = ZV_ICONS("soft_mp", "soft_mp_device_name_text");
const DeviceOptionIcons kHeadset = ZV_ICONS("hd", "hd_device_name_text");
const DeviceOptionIcons kHub = ZV_ICONS("hub", "hub_device_name_text");
const DeviceOptionIcons kUnknown = ZV_ICONS("unknow", "unknow_device_name_text");
#undef ZV_ICONS

// The clock starts on the first call, so every due time and paint time is in milliseconds since
// first use, not wall time; C++ initialises the function-local static once, even when several
// threads call it.
qint64 steadyNow() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void debugOut(const char* text) {
    zv::log::write(zv::log::Channel::Devices, text);
}

} // namespace

// Type 1 keyboard, 2 mouse, 3 pad (variant 0 hard, 1 soft, any other variant nullptr), 4 and 7
// headset, 5 hub; every other value, 0 and 6 included, gets the unknown set, so nullptr comes only
// from type 3.
const DeviceOptionIcons* DeviceOptionIconsFor(int connectionType, int variant) {
    switch (connectionType) {
    case 1: return &kKeyboard;
    case 2: return &kMouse;
    case 3: return variant == 0 ? &kHardPad : variant == 1 ? &kSoftPad : nullptr;
    case 4:
    case 7: return &kHeadset;
    case 5: return &kHub;
    default: return &kUnknown;
    }
}

// Starts with the unknown images so an item never given SetType still has paths; m_nameKey stays
// empty, so SetNameText shows the plain kind name until a type is set.
CDeviceOptionUI::CDeviceOptionUI(QWidget* parent) : QWidget(parent) {
    m_normal = QString::fromLatin1(kUnknown.normal);
    m_selected = QString::fromLatin1(kUnknown.selected);
    m_synchroNormal = QString::fromLatin1(kUnknown.synchroNormal);
    m_synchroSelected = QString::fromLatin1(kUnknown.synchroSelected);
}

CDeviceOptionUI::~CDeviceOptionUI() {
    StopAll();
}

// Finds the child once and caches it in a QPointer; if the child is destroyed the pointer goes
// null and the next call searches again, and a missing child returns null, which every caller
// checks.
QWidget* CDeviceOptionUI::sub(const char* name, QPointer<QWidget>& cache) {
    if (!cache) cache = FindSubControlByName(this, QString::fromLatin1(name));
    return cache;
}

void CDeviceOptionUI::SetType(int connectionType, int variant) {
    m_type = connectionType;
    m_variant = variant;
    const DeviceOptionIcons* icons = DeviceOptionIconsFor(connectionType, variant);
    if (!icons) return; // a pad of an unknown variant keeps what it has
    m_normal = QString::fromLatin1(icons->normal);
    m_selected = QString::fromLatin1(icons->selected);
    m_synchroNormal = QString::fromLatin1(icons->synchroNormal);
    m_synchroSelected = QString::fromLatin1(icons->synchroSelected);
    m_nameKey = QString::fromLatin1(icons->nameText);
    if (QWidget* option = sub("device_select", m_selectOption)) {
        SetBkImage(option, m_normal);
        SetSelectedImage(option, m_selected);
    }
    if (QWidget* synchro = sub("synchro_device_select", m_synchroOption)) {
        SetBkImage(synchro, m_synchroNormal);
        SetSelectedImage(synchro, m_synchroSelected);
    }
    // Re-applies the stored kind name so the label switches to the new type's name key when the
    // language has it.
    SetNameText(m_kindName);
}

void CDeviceOptionUI::BindTabLayout(const QString& tabLayoutName, int index) {
    m_tabLayout = tabLayoutName;
    m_pageIndex = index;
    if (QWidget* option = sub("device_select", m_selectOption))
        zv::ui::BindTabLayout(option, tabLayoutName, index);
}

void CDeviceOptionUI::SetGroup(const QString& group) {
    if (QWidget* option = sub("device_select", m_selectOption)) zv::ui::SetGroup(option, group);
}

void CDeviceOptionUI::SetPowerLayout(const QString& name, int index) {
    m_powerLayout = name;
    m_powerIndex = index;
}

void CDeviceOptionUI::SetNameText(const QString& kindName) {
    m_kindName = kindName;
    QWidget* label = sub("device_select_name", m_nameLabel);
    if (!label) return;
    // The type's name text where the language has it, else the kind name as it is.
    if (!m_nameKey.isEmpty() && CResourceManager::Instance().HasText(m_nameKey))
        SetText(label, m_nameKey);
    else if (!kindName.isEmpty())
        SetPlainText(label, kindName);
}

void CDeviceOptionUI::SetItemVisible(bool visible) {
    m_visible = visible;
    SetVisible(this, visible);
}

void CDeviceOptionUI::SetSelected(bool selected, bool notify) {
    if (QWidget* option = sub("device_select", m_selectOption)) zv::ui::SetSelected(option, selected, notify);
}

bool CDeviceOptionUI::IsSelected() {
    QWidget* option = sub("device_select", m_selectOption);
    return option && zv::ui::IsSelected(option);
}

void CDeviceOptionUI::SetSynchro(bool selected) {
    if (QWidget* synchro = sub("synchro_device_select", m_synchroOption))
        zv::ui::SetSelected(synchro, selected, false);
}

bool CDeviceOptionUI::IsSynchro() {
    QWidget* synchro = sub("synchro_device_select", m_synchroOption);
    return synchro && zv::ui::IsSelected(synchro);
}

void CDeviceOptionUI::SetSynchroVisible(bool visible) {
    if (QWidget* synchro = sub("synchro_device_select", m_synchroOption)) SetVisible(synchro, visible);
}

void CDeviceOptionUI::LinkDevice(IDeviceOptionTarget* device, QWidget* powerPanel) {
    m_device = device;
    m_powerPanel = powerPanel;
}

// With a shared tick the light timer is not a real timer: it only records the due time on
// steadyNow's clock and signals the shared timer to look again; every other id, or an unshared
// item, gets a real one-shot timer.
void CDeviceOptionUI::Arm(UINT id, int ms) {
    if (id == kTimerLight && m_sharedTick) {
        m_lightDue = steadyNow() + ms;
        Q_EMIT lightTickArmed();
        return;
    }
    zv::ui::SetTimer(this, id, ms);
}

void CDeviceOptionUI::Disarm(UINT id) {
    // Clears both forms of the light timer, since the item may have switched between shared and
    // unshared.
    if (id == kTimerLight) m_lightDue = -1;
    zv::ui::KillTimer(this, id);
}

// Order matters: the old flag goes false before the join so a finished query's queued callback
// drops its result; a fresh flag afterwards keeps later queries from being dropped, and because
// the destructor calls this, destruction waits for a running IsLinkUp to return.
void CDeviceOptionUI::StopAll() {
    zv::ui::KillTimer(this);
    m_lightDue = -1;
    m_alive->store(false);
    JoinQuery();
    m_alive = std::make_shared<std::atomic<bool>>(true);
}

void CDeviceOptionUI::JoinQuery() {
    if (m_query.joinable()) m_query.join();
    m_querying = false;
}

void CDeviceOptionUI::Notify(TNotifyUI& msg) {
    if (msg.pSender != this || msg.sType != QLatin1String(msgtype::timer)) return;
    const auto id = static_cast<UINT>(msg.wParam);
    zv::ui::KillTimer(this, id); // one-shot: every timer is re-armed explicitly
    OnTimer(id);
}

// Without a linked device nothing is sent; otherwise the main window gets the device's kind index
// and the show flag.
void CDeviceOptionUI::ShowTab(bool show) {
    if (m_device)
        zv::ui::SendMessage(m_device->MainWindowHandle(), kMsgShowDeviceTab, m_device->KindIndex(), show);
}

qint64 CDeviceOptionUI::SteadyMs() {
    return steadyNow();
}

void CDeviceOptionUI::RunLightTick() {
    m_lightDue = -1;
    OnTimer(kTimerLight);
}

// Does nothing before LinkDevice. Ticks run every 5 ms wired, so with the 250 ms paint interval
// the panel repaints about once per 50 ticks; m_lastPanelPaint starts at -250, so the first tick
// always paints.
void CDeviceOptionUI::OnTimer(UINT id) {
    IDeviceOptionTarget* d = m_device;
    if (!d) return;
    switch (id) {
    case kTimerLight:
        d->SendLightState();
        // Nothing on the panel moves with the light frames: a few repaints a second keep it fresh
        // without painting at the 5 ms of the frames.
        if (m_powerPanel && IsSelected() && d->WindowActive()) {
            const qint64 now = steadyNow();
            if (now - m_lastPanelPaint >= kPanelPaintIntervalMs) {
                m_lastPanelPaint = now;
                m_powerPanel->update();
            }
        }
        // The light loop ends once the command channel closes; a later connection check starts it
        // again.
        if (d->CommandChannelOpen()) Arm(kTimerLight, d->CommandChannelWireless() ? 500 : 5);
        break;
    case kTimerConnected:
        // A wired or closed channel skips the worker and is handled as if the link answered up.
        if (d->CommandChannelOpen() && d->CommandChannelWireless()) {
            QueryLinkAsync(kTimerConnected);
        } else {
            AfterLinkQuery(kTimerConnected, true);
        }
        break;
    case kTimerSync: d->SyncFromDevice(); break;
    case kTimerPeriodic3: d->PeriodicOperation3(); break;
    case kTimerPeriodic4: d->PeriodicOperation4(); break;
    case kTimerStatus:
        d->PollStatus();
        // Polling a device that is gone only costs time: the next connection re-arms it.
        if (d->HasPowerStatus() && d->CommandChannelOpen()) Arm(kTimerStatus, 5000);
        break;
    case kTimerLinkWatch:
        // A closed channel ends the watch without re-arming, and a wired channel only logs and
        // ends it.
        if (!d->CommandChannelOpen()) break;
        if (d->CommandChannelWireless())
            QueryLinkAsync(kTimerLinkWatch);
        else
            debugOut("2.4gcesvdfherhue  12312423");
        break;
    default: break;
    }
}

void CDeviceOptionUI::QueryLinkAsync(UINT id) {
    // Re-arming instead of starting a second thread keeps one query at a time; JoinQuery before
    // the assignment matters because assigning to a joinable std::thread calls std::terminate.
    if (m_querying) {
        // The previous question is still out (a receiver slow to answer): ask again later.
        Arm(id, 3000);
        return;
    }
    JoinQuery();
    m_querying = true;
    IDeviceOptionTarget* d = m_device;
    QPointer<CDeviceOptionUI> self(this);
    auto alive = m_alive;
    // The worker holds its own copy of the alive flag, so the flag outlives the item; the result
    // is dropped when StopAll or destruction cleared the flag, or when the QPointer has gone null.
    m_query = std::thread([d, self, alive, id] {
        const bool up = d->IsLinkUp();
        if (!alive->load()) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, alive, id, up] {
                if (!self || !alive->load()) return;
                self->JoinQuery();
                self->AfterLinkQuery(id, up);
            },
            Qt::QueuedConnection);
    });
}

// wireless is read again here because the channel may have changed while the query was out.
void CDeviceOptionUI::AfterLinkQuery(UINT id, bool up) {
    IDeviceOptionTarget* d = m_device;
    if (!d) return;
    const bool wireless = d->CommandChannelOpen() && d->CommandChannelWireless();
    if (id == kTimerConnected) {
        if (wireless && !up) {
            // A wireless link that is down counts a retry that wraps at 20 (19 becomes 0), hides
            // the tab if it is shown and asks again in 3 s.
            m_retry = (m_retry + 1) % kRetryWrap;
            if (m_visible) ShowTab(false);
            Arm(kTimerConnected, 3000);
            return;
        }
        // After a successful connection the light starts at 5 ms, status polling at 50 ms when the
        // device has it, and the link watch at 2 s for wireless channels only.
        if (wireless) ShowTab(true);
        d->LoadFromDevice();
        m_retry = 0;
        Arm(kTimerLight, 5);
        if (d->HasPowerStatus() && d->CommandChannelOpen()) Arm(kTimerStatus, 50);
        if (wireless) Arm(kTimerLinkWatch, 2000);
        return;
    }
    // link watch
    if (!d->CommandChannelOpen()) return;
    if (!wireless) {
        debugOut("2.4gcesvdfherhue  12312423");
        return;
    }
    // Acts only when the link state differs from m_visible, which in this file only SetItemVisible
    // changes, then keeps watching every 3 s.
    if (up && !m_visible) {
        ShowTab(true);
        if (d->HasPowerStatus()) d->PollStatus();
        debugOut("2.4gcesvdfherhue  12312423 123342341");
    } else if (!up && m_visible) {
        ShowTab(false);
        debugOut("2.4gcesvdfherhue");
    }
    Arm(kTimerLinkWatch, 3000);
}

} // namespace zv::controls
