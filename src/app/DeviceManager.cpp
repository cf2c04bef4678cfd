/*
 * Keeps one page, tab item and power panel per device kind in the main window, and drives them
 * from interface arrivals and removals. The discovery thread reports slots through InterfaceFound
 * and InterfaceLost, which post to the UI thread and wait for the result. OnInterfaceFound and
 * OnInterfaceLost then create pages on first arrival, open or close command and notification
 * interfaces, switch between cable and receiver, and show or hide tabs. Start runs once the window
 * is initialised, and Shutdown runs before the threads stop. A shared alive flag keeps queued work
 * away from a manager that is going away, and a single timer serves the light ticks of every tab
 * item.
 */
#include "app/DeviceManager.h"

#include "app/MacroHandlers.h"
#include "app/MainWnd.h"
#include "app/ProfileHandlers.h"
#include "app/ShootHandlers.h"
#include "common/DebugLog.h"
#include "controls/DeviceOption.h"
#include "controls/MpDevicePower.h"
#include "devices/ZentroviUSBDevice.h"
#include "ui/Builder.h"
#include "ui/Controls.h"

#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zv::app {

using zv::controls::CDeviceOptionUI;
using zv::devices::CZentroviUSBDevice;
using namespace zv::hid;
using namespace zv::ui;

namespace {

// This is the layout of the power panel built for every page; the path separators are kept as
// written.
constexpr char kPowerPanelXml[] = "XML\\CustomControlXML\\MpDevicePower.xml";
constexpr char kPages[] = "device_switch";
constexpr char kTabStrip[] = "device_select_layout";
constexpr char kPowerSwitch[] = "device_power_switch";
// The loop sleeps after each failed query, so 26 failures add 1.3 s of gaps on top of each query's
// own wait.
constexpr int kLinkTries = 26;
constexpr int kLinkTryGapMs = 50;

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::App, text);
}

// openCommand opens these receiver types as interface 2 and all other types as interface 1.
bool isReceiver(int type) {
    return type == kConnMouseReceiver || type == kConnKeyboardReceiver;
}

bool isWiredWithPartner(int type) {
    return type == kConnKeyboardWired || type == kConnMouseWired;
}

// Returns the log text for an arrival (added) or a removal. Any type that is neither keyboard nor
// mouse falls to the default wording.
const char* kindWord(int type, bool added) {
    switch (type) {
    case kConnKeyboardWired:
    case kConnKeyboardReceiver: return added ? "添加一个键盘设备" : "删除一个键盘设备";
    case kConnMouseWired:
    case kConnMouseReceiver: return added ? "添加一个鼠标设备" : "删除一个鼠标设备";
    default: return added ? "添加一个鼠标垫设备" : "删除一个鼠标垫设备";
    }
}

} // namespace

DeviceManager::DeviceManager(CMainWnd& wnd, std::shared_ptr<HidBackend> backend)
    : QObject(&wnd), m_wnd(wnd), m_backend(std::move(backend)) {
    setObjectName(QStringLiteral("DeviceManager"));
    // WPARAM carries the slot or kind index. For kMsgShowDeviceTab, a non-zero LPARAM means show
    // and zero means hide.
    m_wnd.AddMessageHandler(kMsgInterfaceFound, [this](WPARAM w, LPARAM) -> LRESULT {
        OnInterfaceFound(static_cast<int>(w));
        return 0;
    });
    m_wnd.AddMessageHandler(kMsgInterfaceLost, [this](WPARAM w, LPARAM) -> LRESULT {
        OnInterfaceLost(static_cast<int>(w));
        return 0;
    });
    m_wnd.AddMessageHandler(kMsgShowDeviceTab, [this](WPARAM w, LPARAM l) -> LRESULT {
        OnShowTab(static_cast<int>(w), l != 0);
        return 0;
    });
    // The tab the user selected shows its page (bound) and its power panel.
    m_wnd.Routes().add(msgtype::selectchanged, "device_select", [this](const TNotifyUI& msg, int) {
        // A zero wParam is ignored. The sender is then walked up to its enclosing tab item,
        // because the notice may come from a child widget.
        if (msg.wParam == 0) return;
        for (QWidget* w = msg.pSender; w; w = w->parentWidget())
            if (auto* item = qobject_cast<CDeviceOptionUI*>(w)) {
                selectItem(item);
                return;
            }
    });
    // The timer is single-shot and restarted by scheduleLightTicks for the earliest due tick, so
    // one timer serves all tab items.
    m_lightTimer = new QTimer(this);
    m_lightTimer->setSingleShot(true);
    m_lightTimer->setTimerType(Qt::PreciseTimer);
    connect(m_lightTimer, &QTimer::timeout, this, &DeviceManager::runLightTicks);
    connect(&m_wnd, &CMainWnd::windowInitialised, this, &DeviceManager::Start);
    connect(&m_wnd, &CMainWnd::threadsStopping, this, &DeviceManager::Shutdown);
    // These handlers push window state to every existing device. Pages created later take the same
    // values in CreatePage.
    connect(&m_wnd, &CMainWnd::activeChanged, this, [this](bool active) {
        for (const Entry& e : m_entries)
            if (e.device) e.device->SetWindowActive(active);
    });
    connect(&m_wnd, &CMainWnd::statusPollingPausedChanged, this, [this](bool paused) {
        // Only devices with a status block are paused or resumed.
        for (const Entry& e : m_entries)
            if (e.device && e.device->HasPowerStatus()) e.device->SetStatusPaused(paused);
    });
    connect(&m_wnd, &CMainWnd::lightControlChanged, this, [this](bool on) {
        for (const Entry& e : m_entries)
            if (e.device) e.device->SetLightControl(on ? 1 : 0);
    });
}

DeviceManager::~DeviceManager() {
    Shutdown();
}

// True once Shutdown has begun, or once the discovery thread's stop event or the discovery object
// asks to stop. sendToUi polls this to give up waiting.
bool DeviceManager::stopping() const {
    if (m_shutDown.load()) return true;
    StopEvent* ev = m_discoveryStop.load();
    return (ev && ev->isSet()) || (m_discovery && m_discovery->StopRequested());
}

void DeviceManager::Start() {
    // A second call does nothing.
    if (m_started) return;
    m_started = true;
    // The mouse and the keyboard have their pages from the start; the others on first arrival.
    for (int kind = 0; kind < 2; ++kind) {
        const DeviceKindRow& k = DeviceKindTable()[static_cast<std::size_t>(kind)];
        const int row = FindCatalogueRow(k.vendorId, k.productId, k.connectionType, kRoleCommand);
        if (row >= 0) CreatePage(row);
    }
    // Runs before discovery starts, so that with no tab visible the first page and power panel are
    // selected and the no-device notice is updated.
    afterTabChange();
    m_discovery = std::make_unique<Discovery>(m_slots, *this, m_backend);
    // The slot thread publishes its stop event for stopping() and starts discovery. It then waits
    // in hour-long steps until told to stop, and stops discovery on the same thread.
    m_wnd.Threads().start(ThreadSlots::kDiscoverySlot, [this](StopEvent& stop) {
        m_discoveryStop = &stop;
        m_discovery->Start();
        while (!stop.wait(std::chrono::hours(1))) {
        }
        m_discovery->Stop();
    });
}

void DeviceManager::Shutdown() {
    // The exchange lets only the first call proceed, so the call from the destructor after an
    // earlier one does nothing.
    if (m_shutDown.exchange(true)) return;
    // Queued lambdas hold a copy of this flag. Once it is false they skip their work, however late
    // they run.
    m_alive->store(false);
    // The discovery thread is joined by its slot's thread, which the window stops next; here it
    // is only told, so that a hand-over waiting for this thread gives up.
    if (m_discovery) m_discovery->RequestStop();
    // Closing the channels cancels whatever exchange a link query waits in; then nothing blocks.
    for (const Entry& e : m_entries)
        if (e.device) {
            e.device->Channel().CloseInterfaces();
            e.device->NotificationChannel().CloseInterfaces();
        }
    // These threads are joined only after the channels are closed and alive is false. Both end
    // each link-wait loop at its next query or check.
    for (std::thread& t : m_linkWaits)
        if (t.joinable()) t.join();
    m_linkWaits.clear();
    // The tab items' timers stop before their devices shut down.
    for (const Entry& e : m_entries) {
        if (e.item) e.item->StopAll();
        if (e.device) e.device->Shutdown();
    }
}

// ---- Discovery thread -> UI thread ---------------------------------------------------------------

void DeviceManager::sendToUi(UINT msg, int slot) {
    // Handshake between the queued call on the UI thread and this waiting thread. It is shared so
    // that it outlives this call if the wait gives up first.
    struct Done {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    auto alive = m_alive;
    QMetaObject::invokeMethod(
        this,
        [this, msg, slot, done, alive] {
            // Once alive is false the message is skipped, but done is still set so the waiter
            // returns.
            if (alive->load()) m_wnd.SendMessage(msg, static_cast<WPARAM>(slot), 0);
            std::lock_guard lock(done->m);
            done->done = true;
            done->cv.notify_all();
        },
        Qt::QueuedConnection);
    // Synchronous as a sent message is, except that a stop does not wait for the window.
    std::unique_lock lock(done->m);
    while (!done->done && !stopping()) done->cv.wait_for(lock, std::chrono::milliseconds(20));
}

void DeviceManager::InterfaceFound(int slot) {
    sendToUi(kMsgInterfaceFound, slot);
}

void DeviceManager::InterfaceLost(int slot) {
    sendToUi(kMsgInterfaceLost, slot);
}

// Unlike the two calls above, this one posts without waiting. Each notice counts one finished pass
// and raises the window.
void DeviceManager::FirstPassDone() {
    auto alive = m_alive;
    QMetaObject::invokeMethod(
        this,
        [this, alive] {
            if (!alive->load()) return;
            ++m_firstPassNotices;
            m_wnd.BringForward();
        },
        Qt::QueuedConnection);
}

// ---- Pages ---------------------------------------------------------------------------------------

DeviceManager::Entry* DeviceManager::entryForIdentity(int identityRow) {
    // A negative identity row matches nothing, and entries without a device are skipped.
    if (identityRow < 0) return nullptr;
    for (Entry& e : m_entries)
        if (e.device && e.identityRow == identityRow) return &e;
    return nullptr;
}

DeviceManager::Entry* DeviceManager::entryForKind(int kindIndex) {
    for (Entry& e : m_entries)
        if (e.device && e.device->KindIndex() == kindIndex) return &e;
    return nullptr;
}

const DeviceManager::Entry* DeviceManager::entryForKind(int kindIndex) const {
    // Shares the non-const search; no entry is changed through it.
    return const_cast<DeviceManager*>(this)->entryForKind(kindIndex);
}

CZentroviUSBDevice* DeviceManager::Device(int kindIndex) const {
    const Entry* e = entryForKind(kindIndex);
    // Null when no page of that kind was built.
    return e ? e->device.data() : nullptr;
}

CDeviceOptionUI* DeviceManager::TabItem(int kindIndex) const {
    const Entry* e = entryForKind(kindIndex);
    return e ? e->item.data() : nullptr;
}

// Builds the power panel, tab item and page for catalogue row `row` and records them. Returns 1 on
// success, or 0 when the row has no kind or any part could not be built or found. Each tree is
// built only if the one before it was, and every built tree is deleted on failure, so nothing
// half-made stays in the window.
int DeviceManager::CreatePage(int row) {
    const int kindRow = KindRowForCatalogueRow(row);
    if (kindRow < 0) return 0;
    const DeviceKindRow& k = DeviceKindTable()[static_cast<std::size_t>(kindRow)];
    const DevicePageRow& p = DevicePageTable()[static_cast<std::size_t>(kindRow)];
    QWidget* power = CDialogBuilder().Create(QString::fromLatin1(kPowerPanelXml), &m_wnd);
    QWidget* itemTree = power ? CDialogBuilder().Create(QString::fromLatin1(k.tabItemXml), &m_wnd) : nullptr;
    QWidget* pageTree = itemTree ? CDialogBuilder().Create(QString::fromLatin1(p.pageXml), &m_wnd) : nullptr;
    auto* item = qobject_cast<CDeviceOptionUI*>(itemTree);
    auto* device = qobject_cast<CZentroviUSBDevice*>(pageTree);
    QWidget* pages = m_wnd.FindControl(QString::fromLatin1(kPages));
    QWidget* strip = m_wnd.FindControl(QString::fromLatin1(kTabStrip));
    QWidget* powerSwitch = m_wnd.FindControl(QString::fromLatin1(k.powerLayout));
    if (!item || !device || !pages || !strip || !powerSwitch) {
        debugOut("device page could not be built");
        delete power;
        delete itemTree;
        delete pageTree;
        return 0;
    }
    // The panel's index in the power switch layout is kept for the tab item below.
    const int powerIndex = AddControl(powerSwitch, power);
    if (auto* panel = qobject_cast<zv::controls::CMpDevicePowerUI*>(power)) {
        panel->SetKind(k.connectionType, 0);
        // A device without a status block shows no charge it cannot know.
        panel->ShowPowerLayout(p.hasPowerStatus != 0);
    }
    m_powerPanels.emplace_back(power);

    device->SetPageXmlName(QString::fromLatin1(p.pageXml));
    device->SetMainWindowHandle(m_wnd.GetHWND());
    device->SetKeyCount(p.keyCount);
    device->SetLedCount(p.ledCount);
    device->SetKindIndex(kindRow);
    device->SetHasPowerStatus(p.hasPowerStatus != 0);
    // Only kind row 0 gets a logo LED index.
    if (kindRow == 0) device->SetLogoLedIndex(p.logoLedIndex);
    device->SetKindName(QString::fromLatin1(k.kindName));
    device->SetPowerPanel(power);
    device->SetInterfaceRecord(InterfaceCatalogue()[static_cast<std::size_t>(row)]);
    device->SetDataIndex(k.dataIndex);
    device->SetLightFileName(QString::fromLatin1(p.lightFileName));
    device->SetWindowActive(m_wnd.Active()); // the preview cells follow the window
    // The pause applies only to kinds with a status block, as in the constructor's handler.
    device->SetStatusPaused(m_wnd.StatusPollingPaused() && p.hasPowerStatus);
    device->SetLightControl(m_wnd.LightControl() ? 1 : 0);
    // The page is fully configured before BuildPage, and the profile, shoot and macro panels
    // attach after it.
    device->BuildPage();
    attachProfilePanel(*device);
    attachShootPanel(*device);
    attachMacroPanel(m_wnd, *device);

    // pageIndex is the page's position in the page switch, and the tab item binds to it.
    const int pageIndex = AddControl(pages, device);
    m_lists[static_cast<std::size_t>(kindRow)].emplace_back(device);

    AddControl(strip, item);
    item->SetSharedLightTick(true);
    connect(item, &CDeviceOptionUI::lightTickArmed, this, &DeviceManager::scheduleLightTicks);
    item->SetSynchroVisible(false);
    item->SetGroup(QString::fromLatin1(k.tabLayout));
    item->BindTabLayout(QString::fromLatin1(kPages), pageIndex);
    // The headset has no status block at all: no power box either, not even an empty frame.
    const bool powerBox = k.connectionType != kConnHeadset;
    item->SetPowerLayout(QString::fromLatin1(k.powerLayout), powerBox ? powerIndex : -1);
    item->SetType(k.connectionType, k.iconVariant);
    // Tabs start hidden; ShowTab reveals them later.
    item->SetItemVisible(false);
    item->SetNameText(QString::fromLatin1(k.kindName));
    item->LinkDevice(device, power);
    device->SetTabItem(item);

    Entry e;
    e.device = device;
    e.item = item;
    e.power = power;
    // Entries are matched by identity row, so every interface sharing that row reaches this one
    // page.
    e.identityRow = IdentityRow(row);
    m_entries.push_back(e);
    return 1;
}

// ---- Arrival and removal -----------------------------------------------------------------------

void DeviceManager::openCommand(Entry& e, const InterfaceRecord& slot) {
    CZentroviUSBDevice& d = *e.device;
    // An already open command channel is left as is, so a repeated arrival changes nothing.
    if (d.CommandChannelOpen()) return;
    const bool receiver = isReceiver(slot.connectionType);
    if (d.Channel().OpenInterface(receiver ? 2 : 1, slot.path)) {
        // For a receiver with a partner, the stored record is the partner's catalogue row rather
        // than the receiver's own.
        d.SetInterfaceRecord(receiver && slot.hasPartner ? InterfaceCatalogue()[slot.partner] : slot);
        d.WakeLightEffects();
        // A notification interface found before its command interface opens now.
        openFoundNotifications(e);
    } else {
        debugOut("command interface could not be opened");
    }
}

void DeviceManager::openFoundNotifications(Entry& e) {
    // Scans every slot for found notification interfaces with this entry's identity, and opens
    // each one whose reader side is not running yet.
    for (int s = 0; s < kCatalogueSize; ++s) {
        const InterfaceRecord rec = m_slots.Slot(s);
        if (rec.found && rec.role == kRoleNotification && IdentityRow(s) == e.identityRow) {
            const bool receiverSide = isReceiver(rec.connectionType);
            if (!e.device->ReaderRunning(receiverSide)) e.device->OpenNotification(rec);
        }
    }
}

void DeviceManager::OnInterfaceFound(int slot) {
    if (m_shutDown.load()) return;
    const InterfaceRecord rec = m_slots.Slot(slot);
    // The slot may have been freed between the post and this call.
    if (!rec.found) return; // gone again before we got to it
    debugOut(kindWord(rec.connectionType, true));
    const int identity = IdentityRow(slot);
    // The first arrival of any interface of an identity creates the page from that identity's
    // command row, looked up by vendor, product and connection type.
    if (!entryForIdentity(identity)) {
        const int commandRow =
            FindCatalogueRow(rec.vendorId, rec.productId, rec.connectionType, kRoleCommand);
        if (commandRow >= 0) CreatePage(commandRow);
    }
    Entry* e = entryForIdentity(identity);
    if (!e) return;
    if (rec.role == kRoleCommand) {
        // A found partner means the device's other connection is already present.
        const bool partnerPresent = rec.hasPartner && m_slots.IsFound(rec.partner);
        if (!partnerPresent) {
            openCommand(*e, rec);
            // Only non-receiver tabs are shown here, and a tab is selected when no other tab is
            // visible.
            if (!isReceiver(rec.connectionType)) ShowTab(e->device->KindIndex(), VisibleTabs() == 0);
            e->item->Arm(CDeviceOptionUI::kTimerConnected, 500);
        } else if (isWiredWithPartner(rec.connectionType)) {
            switchConnection(*e, slot, rec.partner, true); // the cable wins
        }
    } else if (e->device->CommandChannelOpen()) {
        e->device->OpenNotification(rec);
    }
    m_wnd.BringForward();
}

void DeviceManager::OnInterfaceLost(int slot) {
    if (m_shutDown.load()) return;
    const InterfaceRecord rec = m_slots.Slot(slot); // already free: the catalogue values remain
    debugOut(kindWord(rec.connectionType, false));
    Entry* e = entryForIdentity(IdentityRow(slot));
    if (!e) return;
    if (rec.role == kRoleCommand) {
        const bool partnerPresent = rec.hasPartner && m_slots.IsFound(rec.partner);
        // Without a partner the device is gone: its timers stop, the channels close and the tab
        // hides.
        if (!partnerPresent) {
            if (rec.connectionType == kConnMouseWired || rec.connectionType == kConnMouseReceiver)
                debugOut("鼠标设备丢失");
            else if (rec.connectionType == kConnKeyboardWired || rec.connectionType == kConnKeyboardReceiver)
                debugOut("键盘设备丢失");
            e->item->StopAll();
            e->device->Channel().CloseInterfaces();
            e->device->WakeLightEffects();
            e->device->CloseNotifications();
            HideTab(e->device->KindIndex());
        } else if (isWiredWithPartner(rec.connectionType)) {
            switchConnection(*e, slot, rec.partner, false);
        }
    } else {
        e->device->CloseNotification(rec);
    }
}

void DeviceManager::switchConnection(Entry& e, int wiredSlot, int receiverSlot, bool toWired) {
    CZentroviUSBDevice& d = *e.device;
    CommandChannel& ch = d.Channel();
    // The direction is the event's (cable found or lost), not the channel's: after a switch that
    // failed the channel's mode is still the old one.
    const InterfaceRecord target = m_slots.Slot(toWired ? wiredSlot : receiverSlot);
    // The interface left behind is closed first, which also cancels an exchange still waiting on
    // it, so taking the transport lock never waits out a time limit.
    ch.open = 0;
    (toWired ? ch.receiver : ch.wired).Close();
    bool ok = false;
    {
        std::lock_guard lock(ch.transportLock);
        HidDevice& dev = toWired ? ch.wired : ch.receiver;
        dev.Close();
        // The target must still be found. If it is missing or fails to open, open stays 0 and the
        // tab hides.
        ok = target.found && dev.Open(target.path, true, true, true, false);
        if (ok) ch.open = 1;
    }
    if (!ok) {
        debugOut("connection switch failed");
        HideTab(d.KindIndex());
        return;
    }
    d.WakeLightEffects();
    if (toWired) {
        // Mode 1 is the cable and mode 2 the receiver. The cable path shows the tab at once and
        // polls status, while the receiver path waits for the link first.
        ch.SetConnectionMode(1);
        d.SetInterfaceRecord(InterfaceCatalogue()[static_cast<std::size_t>(wiredSlot)]);
        e.item->Arm(CDeviceOptionUI::kTimerConnected, 500);
        m_wnd.SendMessage(kMsgShowDeviceTab, static_cast<WPARAM>(d.KindIndex()), 1);
        if (d.HasPowerStatus()) d.PollStatus();
    } else {
        ch.SetConnectionMode(2);
        d.SetInterfaceRecord(InterfaceCatalogue()[static_cast<std::size_t>(wiredSlot)]);
        waitForLink(e);
    }
    openFoundNotifications(e);
}

// Asks the receiver for the link up to 26 times 50 ms apart, off the UI thread (a receiver may
// take its full time limit to answer), then polls the status and starts the link watch.
void DeviceManager::waitForLink(Entry& e) {
    // Without a status block there is no link query, and the link watch starts at once.
    if (!e.device->HasPowerStatus()) {
        e.item->Arm(CDeviceOptionUI::kTimerLinkWatch, 2000);
        return;
    }
    // The QPointers let the queued UI call detect a page or tab item deleted in the meantime. The
    // raw pointer d is what the worker thread uses.
    QPointer<CZentroviUSBDevice> device = e.device;
    QPointer<CDeviceOptionUI> item = e.item;
    auto alive = m_alive;
    CZentroviUSBDevice* d = e.device;
    // Threads that are no longer joinable are removed before a new one is added.
    m_linkWaits.erase(
        std::remove_if(m_linkWaits.begin(), m_linkWaits.end(), [](std::thread& t) { return !t.joinable(); }),
        m_linkWaits.end());
    m_linkWaits.emplace_back([d, device, item, alive, this] {
        // Stops at the first successful query, after 26 failures, or once alive turns false.
        for (int i = 0; i < kLinkTries && alive->load(); ++i) {
            if (d->Channel().QueryLink()) break;
            debugOut("获取2.4G模式失败");
            std::this_thread::sleep_for(std::chrono::milliseconds(kLinkTryGapMs));
        }
        debugOut("获取2");
        QMetaObject::invokeMethod(
            this,
            [device, item, alive] {
                // Runs on the UI thread, and is skipped if shutdown has begun or the page or tab
                // item is gone.
                if (!alive->load() || !device || !item) return;
                if (device->CommandChannelOpen()) device->PollStatus();
                item->Arm(CDeviceOptionUI::kTimerLinkWatch, 2000);
            },
            Qt::QueuedConnection);
    });
}

// ---- Tabs ----------------------------------------------------------------------------------------

int DeviceManager::VisibleTabs() const {
    int n = 0;
    for (const Entry& e : m_entries) n += e.item && e.item->IsItemVisible() ? 1 : 0;
    return n;
}

void DeviceManager::selectItem(CDeviceOptionUI* item) {
    item->SetSelected(true, false);
    if (QWidget* pages = m_wnd.FindControl(QString::fromLatin1(kPages)))
        SelectItem(pages, item->BoundPageIndex(), false);
    if (QWidget* power = m_wnd.FindControl(item->PowerLayoutName())) {
        SetVisible(power, item->PowerLayoutIndex() >= 0);
        if (item->PowerLayoutIndex() >= 0) SelectItem(power, item->PowerLayoutIndex(), false);
    }
}

void DeviceManager::ShowTab(int kindIndex, bool select) {
    Entry* e = entryForKind(kindIndex);
    if (!e || !e->item) return;
    e->item->SetItemVisible(true);
    if (select) selectItem(e->item);
    afterTabChange();
}

void DeviceManager::HideTab(int kindIndex) {
    Entry* e = entryForKind(kindIndex);
    if (!e || !e->item) return;
    // Only hiding a tab that is shown and selected closes the secondary windows. The selection
    // then moves to the first other visible tab in entry order.
    const bool wasShownAndSelected = e->item->IsItemVisible() && e->item->IsSelected();
    if (wasShownAndSelected) m_wnd.CloseSecondaryWindows();
    e->item->SetItemVisible(false);
    if (wasShownAndSelected) {
        e->item->SetSelected(false, false);
        for (const Entry& other : m_entries)
            if (other.item && other.item->IsItemVisible()) {
                selectItem(other.item);
                break;
            }
    }
    afterTabChange();
}

void DeviceManager::afterTabChange() {
    int visible = 0, synchro = 0;
    for (const Entry& e : m_entries) {
        if (!e.item || !e.item->IsItemVisible()) continue;
        ++visible;
        synchro += e.item->IsSynchro() ? 1 : 0;
    }
    // With no tab visible, index 0 of both the power switch and the page switch is selected.
    if (visible == 0) {
        if (QWidget* power = m_wnd.FindControl(QString::fromLatin1(kPowerSwitch)))
            SelectItem(power, 0, false);
        if (QWidget* pages = m_wnd.FindControl(QString::fromLatin1(kPages))) SelectItem(pages, 0, false);
    }
    m_wnd.UpdateNoDeviceNotice();
    // With at most one visible tab, every device's sync flag is cleared, and light effects are
    // woken on the devices that had it set.
    if (visible <= 1)
        for (const Entry& e : m_entries)
            if (e.device && e.device->Channel().syncFlag.exchange(0)) e.device->WakeLightEffects();
    // Synchro needs at least two visible tabs marked; with one or none, every tab's mark is
    // cleared.
    if (synchro <= 1)
        for (const Entry& e : m_entries)
            if (e.item) e.item->SetSynchro(false);
    Q_EMIT visibleTabsChanged(visible);
}

void DeviceManager::OnShowTab(int kindIndex, bool show) {
    if (!show) {
        HideTab(kindIndex);
        debugOut("2.4gcesvdfherhue 1");
        return;
    }
    Entry* e = entryForKind(kindIndex);
    // A show request for a tab that is already visible does nothing, so the selection does not
    // move.
    if (e && e->item && !e->item->IsItemVisible()) ShowTab(kindIndex, VisibleTabs() == 0);
}

// ---- The shared light tick ----------------------------------------------------------------------

void DeviceManager::scheduleLightTicks() {
    // Finds the earliest due time among the tab items. If none is due (-1 throughout), the timer
    // stops.
    qint64 next = -1;
    for (const Entry& e : m_entries) {
        const qint64 due = e.item ? e.item->LightTickDue() : -1;
        if (due >= 0 && (next < 0 || due < next)) next = due;
    }
    if (next < 0) {
        m_lightTimer->stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, next - CDeviceOptionUI::SteadyMs());
    // The timer restarts only if it is idle or would fire later than needed. For example, with a
    // tick due in 30 ms and 80 ms remaining, it restarts at 30 ms; with 10 ms remaining, it is
    // left alone.
    if (!m_lightTimer->isActive() || m_lightTimer->remainingTime() > wait)
        m_lightTimer->start(static_cast<int>(wait));
}

void DeviceManager::runLightTicks() {
    const qint64 now = CDeviceOptionUI::SteadyMs();
    for (const Entry& e : m_entries)
        if (e.item && e.item->LightTickDue() >= 0 && e.item->LightTickDue() <= now) e.item->RunLightTick();
    scheduleLightTicks();
}

// ---- Automation ----------------------------------------------------------------------------------

QStringList DeviceManager::DeviceLines() const {
    QStringList lines;
    for (const Entry& e : m_entries) {
        if (!e.device || !e.item) continue;
        CommandChannel& ch = e.device->Channel();
        // The connection reads "none" when the channel is not open; otherwise the wireless flag
        // chooses between "receiver" and "wired".
        const QString connection = !ch.open.load()      ? QStringLiteral("none")
                                   : ch.wireless.load() ? QStringLiteral("receiver")
                                                        : QStringLiteral("wired");
        lines << QStringLiteral("%1 tab=%2 connection=%3 chunk=%4")
                     .arg(e.device->KindName(),
                          e.item->IsItemVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          connection)
                     .arg(ch.chunkSize.load());
    }
    return lines;
}

QStringList DeviceManager::KindNames() const {
    QStringList names;
    for (const Entry& e : m_entries)
        if (e.device) names << e.device->KindName();
    return names;
}

QWidget* DeviceManager::PageOfKind(const QString& kindName) const {
    // Kind names compare case-insensitively. The first matching entry wins, and the result is null
    // when none matches.
    for (const Entry& e : m_entries)
        if (e.device && e.device->KindName().compare(kindName, Qt::CaseInsensitive) == 0) return e.device;
    return nullptr;
}

QWidget* DeviceManager::PowerPanelOfKind(const QString& kindName) const {
    for (const Entry& e : m_entries)
        if (e.device && e.device->KindName().compare(kindName, Qt::CaseInsensitive) == 0) return e.power;
    return nullptr;
}

QWidget* DeviceManager::TabItemOfKind(const QString& kindName) const {
    for (const Entry& e : m_entries)
        if (e.device && e.device->KindName().compare(kindName, Qt::CaseInsensitive) == 0) return e.item;
    return nullptr;
}

} // namespace zv::app
