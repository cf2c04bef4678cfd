#pragma once
// The main window's side of device discovery: the slot list, the device pages and their tab items
// and power panels, arrival and removal of every interface, the switch between cable and receiver,
// showing and hiding the device tabs, and the discovery thread in the main window's thread slot 0.
// A child of the main window (object name "DeviceManager"); everything runs on the UI thread
// except the discovery callbacks, which hand their work to it and wait.

#include "hid/Catalogue.h"
#include "hid/Discovery.h"
#include "ui/UiTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace zv::controls {
class CDeviceOptionUI;
}
namespace zv::devices {
class CZentroviUSBDevice;
}

namespace zv::app {

class CMainWnd;
class StopEvent;

class DeviceManager : public QObject, public zv::hid::DiscoveryReceiver {
    Q_OBJECT
public:
    // Registers the device messages, routes and element names on the window; the work starts with
    // the window's initialisation. `backend` null: the default HID backend.
    explicit DeviceManager(CMainWnd& wnd, std::shared_ptr<zv::hid::HidBackend> backend = nullptr);
    ~DeviceManager() override;

    // Fills the slot list, creates the mouse and keyboard pages and starts discovery.
    void Start();
    // Closes every device and stops discovery and the link waits (idempotent).
    void Shutdown();

    // ---- Message handlers (UI thread) ----
    void OnInterfaceFound(int slot);
    void OnInterfaceLost(int slot);
    void OnShowTab(int kindIndex, bool show);

    // Page creation for a catalogue row; 1 on success, 0 when no kind row matches or a skin fails.
    int CreatePage(int catalogueRow);
    // Tabs by kind index.
    void ShowTab(int kindIndex, bool select);
    void HideTab(int kindIndex);
    int VisibleTabs() const;

    zv::devices::CZentroviUSBDevice* Device(int kindIndex) const;
    zv::controls::CDeviceOptionUI* TabItem(int kindIndex) const;
    // Every device page: "<kind> tab=shown|hidden connection=none|wired|receiver chunk=N".
    QStringList DeviceLines() const;
    // The kind names of the device pages in tab order ("mouse", "keyboard", ...).
    QStringList KindNames() const;
    // The page of a kind name, or nullptr.
    QWidget* PageOfKind(const QString& kindName) const;
    // The power panel of a kind name, or nullptr.
    QWidget* PowerPanelOfKind(const QString& kindName) const;
    // The tab item of a kind name, or nullptr.
    QWidget* TabItemOfKind(const QString& kindName) const;
    int FirstPassNotices() const { return m_firstPassNotices; }
    const zv::hid::SlotList& Slots() const { return m_slots; }

Q_SIGNALS:
    // The set of visible device tabs changed (UI thread).
    void visibleTabsChanged(int visible);

public:
    // ---- DiscoveryReceiver (discovery thread) ----
    void InterfaceFound(int slot) override;
    void InterfaceLost(int slot) override;
    void FirstPassDone() override;

private:
    struct Entry {
        QPointer<zv::devices::CZentroviUSBDevice> device;
        QPointer<zv::controls::CDeviceOptionUI> item;
        QPointer<QWidget> power;
        int identityRow = -1; // the wired command row that names the device
    };
    Entry* entryForIdentity(int identityRow);
    Entry* entryForKind(int kindIndex);
    const Entry* entryForKind(int kindIndex) const;
    void openCommand(Entry& e, const zv::hid::InterfaceRecord& slot);
    void openFoundNotifications(Entry& e);
    void switchConnection(Entry& e, int wiredSlot, int receiverSlot, bool toWired);
    void waitForLink(Entry& e);
    void afterTabChange();
    void selectItem(zv::controls::CDeviceOptionUI* item);
    void sendToUi(zv::ui::UINT msg, int slot);
    bool stopping() const;
    void scheduleLightTicks();
    void runLightTicks();

    CMainWnd& m_wnd;
    std::shared_ptr<zv::hid::HidBackend> m_backend;
    zv::hid::SlotList m_slots;
    std::unique_ptr<zv::hid::Discovery> m_discovery;
    std::vector<Entry> m_entries; // creation order = tab order
    std::array<std::vector<QPointer<zv::devices::CZentroviUSBDevice>>, zv::hid::kKindCount> m_lists;
    std::vector<QPointer<QWidget>> m_powerPanels;
    std::atomic<StopEvent*> m_discoveryStop{nullptr};
    std::atomic<bool> m_shutDown{false};
    bool m_started = false;
    int m_firstPassNotices = 0;
    std::vector<std::thread> m_linkWaits;
    // One timer runs the 5 ms light tick of every device.
    QTimer* m_lightTimer = nullptr;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace zv::app
