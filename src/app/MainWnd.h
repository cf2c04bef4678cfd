#pragma once
// The main window: title bar, device tab strip and pages, tray icon, the routing of every
// control notification to its handler, the window messages, timers and the thread slots.

#include "app/DeviceAccessStatus.h"
#include "app/NotifyRouter.h"
#include "app/ThreadSlots.h"
#include "ui/Tray.h"
#include "ui/Window.h"

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <array>
#include <functional>

namespace zv::app {

class AppService;

// Private window messages of the program.
namespace wm {
inline constexpr zv::ui::UINT ShowSettingProgress = 3072;
inline constexpr zv::ui::UINT LanguageChanged = 3089;
inline constexpr zv::ui::UINT InterfaceFound = 3090;
inline constexpr zv::ui::UINT InterfaceLost = 3091;
inline constexpr zv::ui::UINT OpenUpdateTab = 3093;
inline constexpr zv::ui::UINT ClearUpdateNotice = 3094;
inline constexpr zv::ui::UINT ShowDeviceTab = 3331;
inline constexpr zv::ui::UINT HookControl = 1054;
// What another program relays to the settings window, passed on with its parameters unchanged.
inline constexpr zv::ui::UINT Relay = 0xC100;
} // namespace wm

class CMainWnd : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    using Router = NotifyRouter<zv::ui::TNotifyUI>;
    using MessageHandler = std::function<zv::ui::LRESULT(zv::ui::WPARAM, zv::ui::LPARAM)>;
    using ElementCreator = std::function<QWidget*(CMainWnd&)>;

    static constexpr zv::ui::UINT kTimerApplyDpi = 1011;
    static constexpr zv::ui::UINT kTimerTrayMenu = 1032;
    // The window's size at DPI 96; other DPIs zoom it.
    static constexpr int kWindowWidth = 1000;
    static constexpr int kWindowHeight = 640;

    // `service` may be null (no session bus): nothing is announced then.
    explicit CMainWnd(AppService* service = nullptr);
    ~CMainWnd() override;

    QString GetSkinFile() override { return QStringLiteral("XML_MAIN"); }
    QString GetWindowClassName() const override { return QStringLiteral("MainWnd"); }
    void InitWindow() override;
    QWidget* CreateControl(const QString& className) override;
    void Notify(zv::ui::TNotifyUI& msg) override;
    zv::ui::LRESULT HandleMessage(zv::ui::UINT uMsg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam,
                                  bool& bHandled) override;

    // ---- Extension points for the features that live on the main window ----
    Router& Routes() { return m_router; }
    // A private message handled while the program is awake (device arrival, hooks, ...).
    void AddMessageHandler(zv::ui::UINT msg, MessageHandler handler);
    // An element name of the skins resolved by the main window (matched ignoring case).
    void AddElementCreator(const QString& elementName, ElementCreator create);
    ThreadSlots& Threads() { return m_threads; }

    // ---- State offered to the device pages ----
    bool LightControl() const { return m_lightControl; }
    void SetLightControl(bool on, bool announce);
    bool Awake() const { return m_awake; }
    bool Active() const { return m_active; }
    QSize ScreenSize() const { return m_screenSize; }
    int LanguageIndex() const { return m_languageIndex; }
    bool StatusPollingPaused() const { return m_pollingPaused; }
    // The tab item of the selected device: the first tab of "device_select_layout" that is
    // visible and selected; nullptr when there is none.
    QWidget* SelectedDeviceTab() const;
    int VisibleDeviceTabs() const;

    // Shows language index i of the language list; `save` records it as the user's choice (the
    // settings window), a language picked for the user at start-up is not recorded. Choosing the
    // language already shown records it when it was not yet the choice.
    void ApplyLanguage(int index, bool save = true);
    // Up to four secondary windows (the first is the settings window); closed together.
    void SetSecondaryWindow(int slot, zv::ui::WindowImplBase* window);
    void CloseSecondaryWindows();

    // Shows the window, restored, in front, with the no-device notice up to date.
    void BringForward();
    // "closebtn": hide to the tray, or quit when the desktop has no tray to come back from.
    void HideToTray();
    // The tray's "exit": the secondary windows and the main window close, the program ends.
    void Quit();
    // A tray icon is shown that can bring the window back.
    bool TrayShown() const;
    void ApplyWindowDpi();
    zv::ui::CTrayIcon& Tray() { return m_tray; }
    // Shows "No_device_Link" exactly when no device tab is visible.
    void UpdateNoDeviceNotice();
    // The no-device page tells this state (probed every few seconds while the page is up);
    // `socket` is the simulator's, for SimulatorUnreachable.
    void ShowDeviceAccess(DeviceAccess access, const QString& socket = QString());
    DeviceAccess ShownDeviceAccess() const { return m_access; }

Q_SIGNALS:
    void lightControlChanged(bool on);   // SetLightControl on every device
    void lightOutputSuspended(bool off); // suspend (true) and resume (false)
    void activeChanged(bool active);     // every mouse, mouse pad and keyboard
    void statusPollingPausedChanged(bool paused);
    void languageApplied(int index); // device pages refresh their texts
    void shutDown();                 // after the threads are stopped
    void windowInitialised();        // once, at the end of the window's initialisation
    void threadsStopping();          // before the thread slots are stopped (devices close first)

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void onPrepareForSleep(bool start);
    void onDisplayChanged();

private:
    void AddDefaultRoutes();
    void OnWindowInit();
    void OnTrayCallback(zv::ui::LPARAM lParam);
    void OnMenuCommand(const zv::ui::MenuCmd* cmd);
    void ProbeDeviceAccessNow();
    void UpdateNoDeviceButton();
    void SetStatusPollingPaused(bool paused);
    void SetActive(bool active);
    void ShutDownThreads();
    void StepDeviceTab(int step);
    void LoadSavedLanguage();

    AppService* m_service = nullptr;
    Router m_router;
    QHash<zv::ui::UINT, MessageHandler> m_messages;
    QHash<QString, ElementCreator> m_elements; // lower-case element name
    ThreadSlots m_threads;
    zv::ui::CTrayIcon m_tray;
    std::array<QPointer<zv::ui::WindowImplBase>, 4> m_secondary;

    QHash<QString, QWidget*> m_titleButtons;
    bool m_lightControl = true;
    bool m_awake = true;
    bool m_active = false;
    bool m_pollingPaused = false;
    bool m_dpiMarked = false;
    bool m_threadsStopped = false;
    int m_languageIndex = -1;
    int m_savedLanguage = -1;
    QSize m_screenSize;
    DeviceAccess m_access = DeviceAccess::Searching;
    QString m_accessSocket;
    QTimer* m_accessProbe = nullptr;
};

} // namespace zv::app
