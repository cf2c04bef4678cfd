#pragma once
// The device tab item of the main window's tab strip ("DeviceOption"): the device's icon and
// name, the option that shows its page, the synchro option, and the timers that drive the
// device's periodic work once it is connected (light tick, connection, sync request, status
// poll, link watch).

#include "ui/UiTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>

namespace zv::controls {

// What the tab item drives on its device; the device base implements it. Everything is called
// on the UI thread except IsLinkUp, which the item asks on a worker thread (a receiver that never
// answers must not hold the window for the exchange's time limits).
class IDeviceOptionTarget {
public:
    virtual void SendLightState() = 0;
    virtual void LoadFromDevice() = 0;
    virtual void SyncFromDevice() = 0;
    virtual void PeriodicOperation3() = 0;
    virtual void PeriodicOperation4() = 0;
    virtual void PollStatus() = 0;
    virtual bool IsLinkUp() = 0; // any thread
    virtual bool HasPowerStatus() const = 0;
    virtual bool CommandChannelOpen() const = 0;
    virtual bool CommandChannelWireless() const = 0;
    virtual bool WindowActive() const = 0;
    virtual int KindIndex() const = 0;
    virtual zv::ui::HWND MainWindowHandle() const = 0;

protected:
    ~IDeviceOptionTarget() = default;
};

// The images and the name text key of one connection type (normal, selected, synchro normal,
// synchro selected). Type 3 with a variant other than 0 or 1 has none (nullptr).
struct DeviceOptionIcons {
    const char* normal;
    const char* selected;
    const char* synchroNormal;
    const char* synchroSelected;
    const char* nameText;
};
const DeviceOptionIcons* DeviceOptionIconsFor(int connectionType, int variant);

class CDeviceOptionUI : public QWidget, public zv::ui::INotifyUI {
    Q_OBJECT
public:
    static constexpr zv::ui::UINT kTimerLight = 1000;
    static constexpr zv::ui::UINT kTimerConnected = 1001;
    static constexpr zv::ui::UINT kTimerSync = 1002;
    static constexpr zv::ui::UINT kTimerPeriodic3 = 1003;
    static constexpr zv::ui::UINT kTimerPeriodic4 = 1004;
    static constexpr zv::ui::UINT kTimerStatus = 1005;
    static constexpr zv::ui::UINT kTimerLinkWatch = 1007;
    static constexpr int kRetryWrap = 20;

    explicit CDeviceOptionUI(QWidget* parent = nullptr);
    ~CDeviceOptionUI() override;

    QString GetClass() const { return QStringLiteral("DeviceOption"); }

    void SetType(int connectionType, int variant);
    int GetType() const { return m_type; }
    int GetVariant() const { return m_variant; }
    QString NormalImage() const { return m_normal; }
    QString SelectedImage() const { return m_selected; }
    QString SynchroNormalImage() const { return m_synchroNormal; }
    QString SynchroSelectedImage() const { return m_synchroSelected; }

    // The "device_select" option shows page `index` of the tab layout `tabLayoutName`.
    void BindTabLayout(const QString& tabLayoutName, int index);
    int BoundPageIndex() const { return m_pageIndex; }
    QString BoundTabLayout() const { return m_tabLayout; }
    void SetGroup(const QString& group);
    void SetPowerLayout(const QString& name, int index);
    QString PowerLayoutName() const { return m_powerLayout; }
    int PowerLayoutIndex() const { return m_powerIndex; }
    void SetNameText(const QString& kindName);
    QString NameText() const { return m_kindName; }
    // The language key of the device's name ("ms_device_name_text", ...).
    QString NameKey() const { return m_nameKey; }

    void SetItemVisible(bool visible);
    bool IsItemVisible() const { return m_visible; }
    void SetSelected(bool selected, bool notify = false);
    bool IsSelected();
    void SetSynchro(bool selected);
    bool IsSynchro();
    void SetSynchroVisible(bool visible);

    void LinkDevice(IDeviceOptionTarget* device, QWidget* powerPanel);
    IDeviceOptionTarget* Device() const { return m_device; }
    QWidget* PowerPanel() const { return m_powerPanel; }
    int RetryCount() const { return m_retry; }

    // The light tick (timer 1000) of several items may be run by one shared timer: the item then
    // only records when its next tick is due.
    void SetSharedLightTick(bool shared) { m_sharedTick = shared; }
    // Due time of the next light tick (ms of a steady clock), or -1 when none is armed.
    qint64 LightTickDue() const { return m_lightDue; }
    // Runs the light tick now (the shared timer calls it when it is due).
    void RunLightTick();
    // The clock of LightTickDue.
    static qint64 SteadyMs();

    // Arms timer `id` once after `ms` (the item's timers are one-shot and re-armed explicitly).
    void Arm(zv::ui::UINT id, int ms);
    void Disarm(zv::ui::UINT id);
    // Stops every timer and a running link query (the device is going away).
    void StopAll();

    void Notify(zv::ui::TNotifyUI& msg) override;

Q_SIGNALS:
    void lightTickArmed(); // the shared light timer should look again

private:
    QWidget* sub(const char* name, QPointer<QWidget>& cache);
    void OnTimer(zv::ui::UINT id);
    void AfterLinkQuery(zv::ui::UINT id, bool up);
    void QueryLinkAsync(zv::ui::UINT id);
    void ShowTab(bool show);
    void JoinQuery();

    IDeviceOptionTarget* m_device = nullptr;
    QPointer<QWidget> m_powerPanel;
    QPointer<QWidget> m_synchroOption, m_selectOption, m_nameLabel;
    int m_type = 0;
    int m_variant = 0;
    QString m_synchroSelected, m_synchroNormal, m_selected, m_normal;
    QString m_powerLayout;
    bool m_visible = true;
    int m_powerIndex = -1;
    int m_retry = 0;
    QString m_tabLayout;
    int m_pageIndex = -1;
    QString m_kindName;
    QString m_nameKey;
    bool m_sharedTick = false;
    qint64 m_lightDue = -1;
    static constexpr qint64 kPanelPaintIntervalMs = 250;
    qint64 m_lastPanelPaint = -kPanelPaintIntervalMs;
    std::thread m_query;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    bool m_querying = false;
};

} // namespace zv::controls
