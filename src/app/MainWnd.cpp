#include "app/MainWnd.h"

#include "app/AppService.h"
#include "app/LanguageList.h"
#include "common/AppPaths.h"
#include "ui/Controls.h"
#include "ui/Log.h"
#include "ui/Resource.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>

namespace zv::app {

using namespace zv::ui;

namespace {

constexpr char kNoDeviceNotice[] = "No_device_Link";
constexpr char kNoDeviceButton[] = "nodevice_ok_btn";
constexpr char kDeviceTabs[] = "device_select_layout";
constexpr char kLightStatus[] = "control_light_status";
constexpr char kLightOnText[] = "light_control_on_text";   // "控制灯光"
constexpr char kLightOffText[] = "light_control_off_text"; // "不控制灯光"

void debugOut(const QString& text) {
    DebugWrite(zv::log::Channel::App, text);
}

} // namespace

CMainWnd::CMainWnd(AppService* service) : m_service(service) {
    AddDefaultRoutes();
    if (m_service) {
        // Coming to the front is answered even while the machine is marked asleep: a resume
        // that never arrived must not leave a second start with nothing to show.
        connect(m_service, &AppService::bringToFrontRequested, this, [this] { BringForward(); });
        connect(m_service, &AppService::lightControlRequested, this,
                [this](bool on) { SetLightControl(on, false); });
        connect(m_service, &AppService::relayRequested, this, [this](uint wParam, qlonglong lParam) {
            if (m_secondary[0] && !m_secondary[0]->IsClosed())
                m_secondary[0]->PostMessage(wm::Relay, wParam, static_cast<LPARAM>(lParam));
        });
    }
    // Suspend and resume come from logind when the machine has one.
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(onPrepareForSleep(bool)));
}

CMainWnd::~CMainWnd() {
    ShutDownThreads();
}

void CMainWnd::AddMessageHandler(UINT msg, MessageHandler handler) {
    // Every feature with a timer sees WM_TIMER: those handlers run one after the other.
    if (auto it = m_messages.constFind(msg); msg == WM_TIMER && it != m_messages.constEnd()) {
        handler = [first = *it, next = std::move(handler)](WPARAM w, LPARAM l) {
            first(w, l);
            return next(w, l);
        };
    }
    m_messages.insert(msg, std::move(handler));
}

void CMainWnd::AddElementCreator(const QString& elementName, ElementCreator create) {
    m_elements.insert(elementName.toLower(), std::move(create));
}

QWidget* CMainWnd::CreateControl(const QString& className) {
    if (auto it = m_elements.constFind(className.toLower()); it != m_elements.constEnd()) return (*it)(*this);
    return nullptr;
}

void CMainWnd::InitWindow() {
    debugOut(QStringLiteral("InitWindow"));
    for (const char* name : {"closebtn", "maxbtn", "restorebtn", "minbtn", "skinbtn", "gamemodebtn",
                             "cloudbtn", "smarteyesbtn", "setbtn"})
        m_titleButtons.insert(QString::fromLatin1(name), FindControl(QString::fromLatin1(name)));
    setWindowIcon(QIcon(CResourceManager::Instance().GetResourceFile(QStringLiteral("common/logo.png"))));
    m_tray.Create(this, QStringLiteral("common/logo.png"), QStringLiteral("Talvorn Software"));
    UpdateNoDeviceNotice();

    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, &CMainWnd::onDisplayChanged);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &CMainWnd::onDisplayChanged);
        onDisplayChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &CMainWnd::onDisplayChanged);
}

// ---- Routing ---------------------------------------------------------------------------------

void CMainWnd::AddDefaultRoutes() {
    using namespace msgtype;
    auto& r = m_router;
    r.add(windowinit, "root", [this](const TNotifyUI&, int) { OnWindowInit(); });
    r.addFallback(windowinit, [this](const TNotifyUI&, int) { OnWindowInit(); });
    r.add(windowsize, "root", [this](const TNotifyUI&, int) {
        if (m_dpiMarked) {
            m_dpiMarked = false;
            ApplyWindowDpi();
        }
    });
    r.add(click, "closebtn", [this](const TNotifyUI&, int) { HideToTray(); });
    r.add(click, "minbtn", [this](const TNotifyUI&, int) { showMinimized(); });
    r.add(click, "maxbtn", [this](const TNotifyUI&, int) { showMaximized(); });
    r.add(click, "restorebtn", [this](const TNotifyUI&, int) { showNormal(); });
    r.add(click, kNoDeviceButton, [this](const TNotifyUI&, int) {
        // The button says which of the two it does (UpdateNoDeviceNotice); a tray that came or
        // went since is asked again here. The program keeps looking for devices either way.
        UpdateNoDeviceButton();
        if (TrayShown()) {
            CloseSecondaryWindows();
            hide();
            SetStatusPollingPaused(true);
        } else {
            showMinimized();
        }
    });
    r.add(click, kLightStatus, [this](const TNotifyUI&, int) { SetLightControl(!m_lightControl, true); });
    r.add(click, "device_select_prev", [this](const TNotifyUI&, int) { StepDeviceTab(-1); });
    r.add(click, "device_select_next", [this](const TNotifyUI&, int) { StepDeviceTab(1); });
    for (const char* slider : {"R_light_slider", "G_light_slider", "B_light_slider"}) {
        r.add(valuechanged, slider, [this, slider](const TNotifyUI& msg, int) {
            const QString channel = QString::fromLatin1(slider).left(1);
            if (QWidget* label = FindControl(channel + QStringLiteral("_light_label")))
                SetPlainText(label, channel + QStringLiteral(" %1").arg(GetValue(msg.pSender)));
        });
    }
}

void CMainWnd::Notify(TNotifyUI& msg) {
    const QString name = msg.SenderName();
    if (msg.sType != QLatin1String(msgtype::timer)) debugOut(msg.sType + QLatin1Char(' ') + name);
    m_router.dispatch(msg.sType.toStdString(), name.toStdString(), msg);
    if (msg.sType != QLatin1String(msgtype::click_wpremove) &&
        msg.sType != QLatin1String(msgtype::click_wpedit))
        WindowImplBase::Notify(msg);
}

// ---- Window initialisation -------------------------------------------------------------------

void CMainWnd::OnWindowInit() {
    if (m_screenSize.isValid()) return; // once
    if (m_service) m_service->announceLightControl(true);
    LoadSavedLanguage();
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        m_screenSize = s->geometry().size();
    SetTimer(kTimerApplyDpi, 100);
    Q_EMIT windowInitialised();
}

namespace {

// The language shown when none is chosen: the desktop's when the list has it, else English.
int defaultLanguageIndex(const QVector<LanguageEntry>& list) {
    const QLocale locale = QLocale::system();
    const QString want =
        locale.language() == QLocale::Chinese
            ? (locale.script() == QLocale::TraditionalChineseScript ? QStringLiteral("lan_tw.xml")
                                                                    : QStringLiteral("lan_cn.xml"))
            : QStringLiteral("lan_%1.xml").arg(QLocale::languageToCode(locale.language()));
    for (const QString& file : {want, QStringLiteral("lan_en.xml")})
        for (int i = 0; i < list.size(); ++i)
            if (list[i].file.compare(file, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Gives the resource manager the element's language and texts; a language without its own text
// file shows English.
void loadLanguageTexts(const LanguageEntry& e) {
    auto& res = CResourceManager::Instance();
    res.SetLanguage(e.name);
    if (res.LanguageFilePath(e.file).isEmpty() || !res.LoadLanguage(e.file))
        res.LoadLanguage(QStringLiteral("lan_en.xml"));
    res.ReloadText();
}

} // namespace

void CMainWnd::LoadSavedLanguage() {
    const QVector<LanguageEntry> list = readLanguageList();
    const int saved = savedLanguageId();
    const int index = languageIndexOfId(list, saved);
    if (index >= 0) {
        ApplyLanguage(index, false);
        return;
    }
    const int fallback = defaultLanguageIndex(list);
    if (fallback < 0) return;
    if (saved < 0) {
        // Nothing chosen yet: the desktop's language is shown, but only the user's choice is kept.
        ApplyLanguage(fallback, false);
    } else {
        // A saved choice the list does not know stays as it is and nothing is selected; the
        // texts are the default language's meanwhile.
        loadLanguageTexts(list[fallback]);
    }
}

void CMainWnd::ApplyLanguage(int index, bool save) {
    const QVector<LanguageEntry> list = readLanguageList();
    if (index == m_languageIndex) {
        if (save && index >= 0 && index < list.size() && savedLanguageId() != list[index].id)
            saveLanguageId(list[index].id);
        return;
    }
    if (index < 0 || index >= list.size()) return;
    const QString family = languageFontFamily(m_languageIndex, index);
    if (!family.isEmpty()) {
        QFont f = font();
        f.setFamilies({family, QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Noto Sans CJK SC")});
        setFont(f);
    }
    const LanguageEntry& e = list[index];
    loadLanguageTexts(e);
    if (save) saveLanguageId(e.id);
    m_languageIndex = index;
    update();
    for (auto& w : m_secondary)
        if (w && !w->IsClosed()) w->SendMessage(wm::LanguageChanged, 0, 0);
    Q_EMIT languageApplied(index);
}

// ---- Light control, activity, polling ----------------------------------------------------------

void CMainWnd::SetLightControl(bool on, bool announce) {
    m_lightControl = on;
    if (announce && m_service) m_service->announceLightControl(on);
    if (QWidget* status = FindControl(QString::fromLatin1(kLightStatus))) {
        SetText(status, QString::fromLatin1(on ? kLightOnText : kLightOffText));
        status->setProperty("lightoff", !on); // the skin dims the switch while released
        // Re-polishing puts back the font the style sheet first saw (the 100 % size): keep the
        // zoomed one.
        const QFont zoomed = status->font();
        status->style()->unpolish(status);
        status->style()->polish(status);
        status->setFont(zoomed);
    }
    Q_EMIT lightControlChanged(on);
}

void CMainWnd::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    Q_EMIT activeChanged(active);
}

void CMainWnd::enterEvent(QEnterEvent* event) {
    debugOut(QStringLiteral("鼠标移入"));
    SetActive(true);
    WindowImplBase::enterEvent(event);
}

void CMainWnd::leaveEvent(QEvent* event) {
    debugOut(QStringLiteral("鼠标移出"));
    SetActive(false);
    WindowImplBase::leaveEvent(event);
}

void CMainWnd::changeEvent(QEvent* event) {
    WindowImplBase::changeEvent(event);
    // A window put away and given back by the desktop rather than by bring-forward resumes
    // polling too.
    if (event->type() == QEvent::WindowStateChange && m_pollingPaused && isVisible() && !isMinimized())
        SetStatusPollingPaused(false);
}

void CMainWnd::SetStatusPollingPaused(bool paused) {
    m_pollingPaused = paused;
    // Nobody reads the no-device page while the window is away; it is probed again on return.
    if (paused && m_accessProbe) m_accessProbe->stop();
    Q_EMIT statusPollingPausedChanged(paused);
}

void CMainWnd::onPrepareForSleep(bool start) {
    m_awake = !start;
    Q_EMIT lightOutputSuspended(start);
    // Asleep, no device is lit by the program; awake again, each gets the setting back.
    Q_EMIT lightControlChanged(start ? false : m_lightControl);
}

void CMainWnd::onDisplayChanged() {
    debugOut(QStringLiteral("显示器分辨率发生变化"));
    m_dpiMarked = true;
    ApplyWindowDpi();
}

// ---- Devices -----------------------------------------------------------------------------------

int CMainWnd::VisibleDeviceTabs() const {
    QWidget* strip = FindControl(QString::fromLatin1(kDeviceTabs));
    if (!strip) return 0;
    int count = 0;
    for (QWidget* tab : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        count += IsVisible(tab) ? 1 : 0;
    return count;
}

QWidget* CMainWnd::SelectedDeviceTab() const {
    QWidget* strip = FindControl(QString::fromLatin1(kDeviceTabs));
    if (!strip) return nullptr;
    for (QWidget* tab : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!IsVisible(tab)) continue;
        QWidget* option = zv::ui::FindSubControlByName(tab, QStringLiteral("device_select"));
        if (option && IsSelected(option)) return tab;
    }
    return nullptr;
}

void CMainWnd::StepDeviceTab(int step) {
    QWidget* strip = FindControl(QString::fromLatin1(kDeviceTabs));
    if (!strip) return;
    QList<QWidget*> visible;
    for (QWidget* tab : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (IsVisible(tab)) visible << tab;
    if (visible.isEmpty()) return;
    const int at = visible.indexOf(SelectedDeviceTab());
    const int next = at < 0 ? 0 : (at + step + visible.size()) % visible.size();
    if (QWidget* option = zv::ui::FindSubControlByName(visible[next], QStringLiteral("device_select")))
        SetSelected(option, true, true);
}

void CMainWnd::UpdateNoDeviceNotice() {
    const bool none = VisibleDeviceTabs() == 0;
    if (QWidget* notice = FindControl(QString::fromLatin1(kNoDeviceNotice))) SetVisible(notice, none);
    UpdateNoDeviceButton();
    // While the page is up it says why, checked again every few seconds; idle otherwise.
    if (!m_accessProbe) {
        m_accessProbe = new QTimer(this);
        m_accessProbe->setInterval(3000);
        connect(m_accessProbe, &QTimer::timeout, this, [this] { ProbeDeviceAccessNow(); });
        connect(this, &CMainWnd::languageApplied, this,
                [this] { ShowDeviceAccess(m_access, m_accessSocket); });
    }
    if (none) {
        ProbeDeviceAccessNow();
        if (!m_accessProbe->isActive()) m_accessProbe->start();
    } else {
        m_accessProbe->stop();
    }
    // The notice takes the pages' place while there is nothing to show.
    if (QWidget* pages = FindControl(QStringLiteral("device_switch"))) SetVisible(pages, !none);
    if (QWidget* strip = FindControl(QStringLiteral("device_bar"))) SetVisible(strip, !none);
}

void CMainWnd::UpdateNoDeviceButton() {
    if (QWidget* button = FindControl(QString::fromLatin1(kNoDeviceButton)))
        SetText(button, TrayShown() ? QStringLiteral("nodevice_tray_text")
                                    : QStringLiteral("nodevice_minimize_text"));
}

void CMainWnd::ProbeDeviceAccessNow() {
    const DeviceAccessProbe system = SystemDeviceAccessProbe();
    const DeviceAccess access = ProbeDeviceAccess(system);
    // Told on the terminal too, once per change: a wrong --devsim is a start-up mistake.
    if (access != m_access && access == DeviceAccess::SimulatorUnreachable)
        std::fprintf(stderr, "zentrovi: the device simulator does not answer at %s\n",
                     system.devsimSocket.c_str());
    if (access != m_access && access == DeviceAccess::NoAccess)
        std::fprintf(
            stderr,
            "zentrovi: a device is connected but cannot be opened; the udev rule %s in %s grants access\n",
            kUdevRuleFile, UdevRuleFolder(zv::paths::executableDir().string()).c_str());
    ShowDeviceAccess(access, QString::fromStdString(system.devsimSocket));
}

void CMainWnd::ShowDeviceAccess(DeviceAccess access, const QString& socket) {
    m_access = access;
    m_accessSocket = socket;
    auto& res = CResourceManager::Instance();
    QString title, text;
    switch (access) {
    case DeviceAccess::Searching:
        title = QStringLiteral("no_device_title");
        // Where to go from here: the simulator to try the program, the rule for real devices.
        text = res.GetText(QStringLiteral("no_device_text")) + QLatin1Char('\n') +
               res.GetText(QStringLiteral("no_device_help_text"))
                   .arg(QString::fromLatin1(kUdevRuleFile),
                        QString::fromStdString(UdevRuleFolder(zv::paths::executableDir().string())));
        break;
    case DeviceAccess::NoAccess:
        title = QStringLiteral("no_device_noaccess_title");
        text = res.GetText(QStringLiteral("no_device_noaccess_text"))
                   .arg(QString::fromLatin1(kUdevRuleFile),
                        QString::fromStdString(UdevRuleFolder(zv::paths::executableDir().string())));
        break;
    case DeviceAccess::SimulatorUnreachable:
        title = QStringLiteral("no_device_nosim_title");
        text = res.GetText(QStringLiteral("no_device_nosim_text")).arg(socket);
        break;
    }
    if (QWidget* label = FindControl(QStringLiteral("no_device_title"))) SetText(label, title);
    if (QWidget* label = FindControl(QStringLiteral("no_device_text"))) SetPlainText(label, text);
}

// ---- Showing and hiding ------------------------------------------------------------------------

void CMainWnd::SetSecondaryWindow(int slot, WindowImplBase* window) {
    if (slot >= 0 && slot < static_cast<int>(m_secondary.size()))
        m_secondary[static_cast<std::size_t>(slot)] = window;
}

void CMainWnd::CloseSecondaryWindows() {
    for (auto& w : m_secondary) {
        if (w && !w->IsClosed()) w->Close(IDCANCEL);
        w = nullptr;
    }
}

bool CMainWnd::TrayShown() const {
    return QSystemTrayIcon::isSystemTrayAvailable() && m_tray.IsVisible();
}

void CMainWnd::HideToTray() {
    // Without a tray a hidden window could never come back, and a minimised one would leave the
    // close button no way to end the program: it quits then.
    if (!TrayShown()) {
        Quit();
        return;
    }
    CloseSecondaryWindows();
    hide();
    SetStatusPollingPaused(true);
}

void CMainWnd::Quit() {
    CloseSecondaryWindows();
    Close(IDOK);
}

void CMainWnd::BringForward() {
    UpdateNoDeviceNotice();
    SetStatusPollingPaused(false);
    showNormal(); // restored from minimised and maximised alike
    raise();
    activateWindow();
}

void CMainWnd::OnTrayCallback(LPARAM lParam) {
    if (lParam == WM_LBUTTONUP) {
        UpdateNoDeviceNotice();
        if (isVisible() && !isMinimized()) {
            CloseSecondaryWindows();
            hide();
            SetStatusPollingPaused(true);
        } else {
            BringForward();
            update();
        }
    } else if (lParam == WM_RBUTTONUP) {
        SetTimer(kTimerTrayMenu, 10);
    }
}

void CMainWnd::OnMenuCommand(const MenuCmd* cmd) {
    if (!cmd) return;
    if (cmd->szName == QLatin1String("show")) {
        BringForward();
        return;
    }
    if (cmd->szName == QLatin1String("exit")) {
        Quit();
        return;
    }
    if (auto it = m_messages.constFind(WM_MENUCLICK); it != m_messages.constEnd())
        (*it)(0, reinterpret_cast<LPARAM>(cmd));
}

void CMainWnd::ApplyWindowDpi() {
    // A window that was not on screen (hidden or minimised) is put away afterwards: to the tray
    // where there is one. Sizing needs no restore first; the window system keeps the size.
    const bool wasShown = isVisible() && !isMinimized();
    const bool wasMinimized = isVisible() && isMinimized();
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect monitor = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const int dpi = monitor.width() > 1500 && monitor.height() > 960 ? 144 : 96;
    SetDPI(96);
    resize(kWindowWidth, kWindowHeight);
    if (!SetDPI(dpi)) debugOut(QStringLiteral("MAIN_WND DPI SET ERROR")); // stored as 96
    resize(Scale(kWindowWidth), Scale(kWindowHeight));
    CenterWindow();
    if (wasShown) {
        show();
    } else if (!wasMinimized || TrayShown()) {
        hide();
    }
    update();
}

// ---- Messages ----------------------------------------------------------------------------------

LRESULT CMainWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    bHandled = true;
    switch (uMsg) {
    case WM_ACTIVATE:
        SetActive(wParam != 0);
        bHandled = false;
        return 0;
    case WM_DESTROY:
        debugOut(QStringLiteral("退出测试"));
        hide();
        ShutDownThreads();
        m_tray.Delete();
        Q_EMIT shutDown();
        return 0;
    case WM_CLOSE:
        // The window system's close is the close button's: back to the tray where there is one.
        HideToTray();
        return 0;
    default: break;
    }
    if (!m_awake) {
        bHandled = false;
        return 0;
    }
    switch (uMsg) {
    case WM_TRAYICON: OnTrayCallback(lParam); return 0;
    case WM_MENUCLICK: OnMenuCommand(reinterpret_cast<const MenuCmd*>(lParam)); return 0;
    case WM_TIMER:
        KillTimer(static_cast<UINT>(wParam));
        if (wParam == kTimerApplyDpi) {
            ApplyWindowDpi();
            update();
        } else if (wParam == kTimerTrayMenu) {
            CMenuWnd::CreateMenu(this, QStringLiteral("menu.xml"), QCursor::pos());
        }
        if (auto it = m_messages.constFind(WM_TIMER); it != m_messages.constEnd()) (*it)(wParam, lParam);
        return 0;
    case WM_DPICHANGED:
        if (!SetDPI(static_cast<int>(wParam & 0xFFFF))) debugOut(QStringLiteral("MAIN_WND DPI SET ERROR"));
        CenterWindow();
        debugOut(QStringLiteral("界面 DPI 发生变化"));
        return 0;
    case wm::ShowSettingProgress:
        if (QWidget* progress = FindControl(QStringLiteral("setting_progress"))) SetVisible(progress, true);
        return 0;
    case wm::LanguageChanged: ApplyLanguage(static_cast<int>(wParam)); return 0;
    case wm::ClearUpdateNotice:
        if (QWidget* set = m_titleButtons.value(QStringLiteral("setbtn"))) SetForeImage(set, QString());
        break; // the update check may want it too
    default: break;
    }
    if (auto it = m_messages.constFind(uMsg); it != m_messages.constEnd()) return (*it)(wParam, lParam);
    bHandled = false;
    return 0;
}

void CMainWnd::ShutDownThreads() {
    if (m_threadsStopped) return;
    m_threadsStopped = true;
    Q_EMIT threadsStopping();
    m_threads.stopAll(); // writes each slot's outcome itself
}

} // namespace zv::app
