// The main window off screen: routing, light control, hiding without a tray, shutdown.
#include "app/MainWnd.h"
#include "app/ControlRegistry.h"
#include "app/ElementCreators.h"
#include "app/LanguageList.h"
#include "app/QtTestApp.h"
#include "common/AppPaths.h"
#include "controls/RedioMacroButton.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSystemTrayIcon>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zv::ui;
using zv::app::CMainWnd;
using zv::app::StopEvent;

namespace {

// Each test gets a freshly created and shown window and waits until it reports a valid screen
// size. TearDown closes the window unless the test already did.
class MainWnd : public ::testing::Test {
protected:
    // Before the Qt application exists, the session bus is disabled and data and config homes move
    // to a per-process temporary directory, so saved settings do not leak between runs or into a
    // user's home.
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        const auto home =
            std::filesystem::temp_directory_path() / ("zv-mainwnd-" + std::to_string(::getpid()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    void SetUp() override {
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return wnd.ScreenSize().isValid(); })) << "windowinit";
    }
    void TearDown() override {
        if (!wnd.IsClosed()) wnd.Close(IDOK);
    }
    // Clicks a button found by object name and fails the test at once if no such button exists.
    void click(const char* name) {
        auto* b = wnd.FindControl<QAbstractButton>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }

    CMainWnd wnd;
};

} // namespace

TEST_F(MainWnd, IndexedControlRoutesToItsPrefixHandlerWithTheIndex) {
    int got = -1;
    QWidget* sender = nullptr;
    // A route keyed by event and name prefix: the handler gets the number after the prefix, so
    // "DPI_slider_3" gives 3, and the message's sender.
    wnd.Routes().add("valuechanged", "DPI_slider_", [&](const TNotifyUI& msg, int index) {
        got = index;
        sender = msg.pSender;
    });
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("DPI_slider_3"));
    slider->setRange(0, 100);
    wnd.GetRoot()->layout()->addWidget(slider);
    // The slider is added after the window was built, so it is bound here to reach the window's
    // notifications.
    BindControls(slider);
    SetValue(slider, 40, true);
    // The route may run after SetValue returns, so the test waits for it rather than checking at
    // once.
    ASSERT_TRUE(zvtest::waitFor([&] { return got >= 0; }, 2000));
    EXPECT_EQ(got, 3);
    EXPECT_EQ(sender, slider);
}

TEST_F(MainWnd, LightControlButtonTogglesStateTextAndDevices) {
    QWidget* status = wnd.FindControl(QStringLiteral("control_light_status"));
    ASSERT_NE(status, nullptr);
    QSignalSpy changed(&wnd, &CMainWnd::lightControlChanged);
    // Light control starts on. Each click flips it, swaps the status text key and emits
    // lightControlChanged with the new state, false then true.
    EXPECT_TRUE(wnd.LightControl());

    click("control_light_status");
    EXPECT_FALSE(wnd.LightControl());
    EXPECT_EQ(GetTextKey(status), QStringLiteral("light_control_off_text"));
    click("control_light_status");
    EXPECT_TRUE(wnd.LightControl());
    EXPECT_EQ(GetTextKey(status), QStringLiteral("light_control_on_text"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toBool(), false);
    EXPECT_EQ(changed.at(1).at(0).toBool(), true);

    // Zoomed, the switch keeps its zoomed font however often it is toggled (re-polished under
    // the program's style sheet).
    ASSERT_TRUE(CResourceManager::Instance().LoadStyleSheet());
    // At 144 dpi under the style sheet the status font is zoomed. Each toggle re-polishes the
    // widget, and its point size must stay exactly the same.
    wnd.SetDPI(144);
    const qreal zoomed = status->font().pointSizeF();
    for (int i = 0; i < 4; ++i) {
        click("control_light_status");
        EXPECT_EQ(status->font().pointSizeF(), zoomed) << "toggle " << i + 1;
    }
    wnd.SetDPI(96);
    // The style sheet is application-wide, so it is cleared for the tests that follow.
    qApp->setStyleSheet(QString());
}

// Without a tray nothing could bring a hidden window back, and a minimised one would leave no way
// to end the program: closing quits.
TEST_F(MainWnd, ClosingWithoutATrayQuits) {
    // Only meaningful without a tray host, since with one closing hides to the tray instead.
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "a tray host is running";
    // Both the close button and a close from the window system must end the program. Each way uses
    // its own window so the fixture's window stays open.
    const std::pair<const char*, std::function<void(CMainWnd&)>> ways[] = {
        {"close button",
         [](CMainWnd& w) { w.FindControl<QAbstractButton>(QStringLiteral("closebtn"))->click(); }},
        {"the window system's close", [](CMainWnd& w) { w.close(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        CMainWnd other;
        ASSERT_TRUE(other.Create(nullptr, QStringLiteral("Talvorn Software")));
        other.ShowWindow();
        QSignalSpy down(&other, &CMainWnd::shutDown);
        close(other);
        EXPECT_TRUE(other.IsClosed());
        // shutDown fires exactly once per close.
        EXPECT_EQ(down.count(), 1) << "the program ends with its window";
    }
}

// The button under the notice says what it does, and does it; the program keeps looking meanwhile.
TEST_F(MainWnd, NoDeviceButtonWithoutATrayMinimisesAndSaysSo) {
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "a tray host is running";
    ASSERT_TRUE(IsVisible(wnd.FindControl(QStringLiteral("No_device_Link"))));
    QWidget* button = wnd.FindControl(QStringLiteral("nodevice_ok_btn"));
    // Without a tray the button's text key says minimise, and the click must minimise rather than
    // hide or close.
    EXPECT_EQ(GetTextKey(button), QStringLiteral("nodevice_minimize_text"));
    click("nodevice_ok_btn");
    EXPECT_TRUE(wnd.isMinimized()) << "without a tray the window stays in the task bar";
    EXPECT_FALSE(wnd.IsClosed());
}

TEST_F(MainWnd, BringForwardShowsAndRestoresTheWindowFromEveryState) {
    // From hidden, minimised and maximised alike, BringForward must leave the window visible and
    // in its normal state, so a maximised window is restored too.
    const std::pair<const char*, std::function<void()>> states[] = {
        {"hidden", [&] { wnd.hide(); }},
        {"minimised", [&] { wnd.showMinimized(); }},
        {"maximised", [&] { wnd.showMaximized(); }},
    };
    for (const auto& [state, put] : states) {
        SCOPED_TRACE(state);
        put();
        wnd.BringForward();
        EXPECT_TRUE(wnd.isVisible());
        EXPECT_FALSE(wnd.isMinimized());
        EXPECT_FALSE(wnd.isMaximized());
    }
}

TEST_F(MainWnd, NoDeviceNoticeAndSelectedDevice) {
    EXPECT_TRUE(IsVisible(wnd.FindControl(QStringLiteral("No_device_Link"))));
    // Where to go from an empty page: the simulator to try the program, the rule for devices.
    ASSERT_EQ(wnd.ShownDeviceAccess(), zv::app::DeviceAccess::Searching);
    const QString text = GetText(wnd.FindControl(QStringLiteral("no_device_text")));
    EXPECT_TRUE(text.contains(QLatin1String("zentrovi --demo"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("70-zentrovi.rules"))) << text.toStdString();
    EXPECT_EQ(wnd.SelectedDeviceTab(), nullptr);
    EXPECT_FALSE(wnd.ScreenSize().isEmpty());
}

// The notice says what keeps the devices away, and follows the system while it is up.
TEST_F(MainWnd, NoDeviceNoticeTellsAnUnreachableSimulatorUntilItListens) {
    // A socket path in the temporary directory, removed first so nothing listens on it, is given
    // to the window through the simulator environment variable.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zv-mainwnd-" + std::to_string(::getpid()) + ".sock"))
            .string();
    std::filesystem::remove(path);
    qputenv("ZENTROVI_DEVSIM", QByteArray::fromStdString(path));
    wnd.BringForward();
    QWidget* title = wnd.FindControl(QStringLiteral("no_device_title"));
    // An unreachable simulator gets its own title key, and the text names the path it tried.
    EXPECT_EQ(wnd.ShownDeviceAccess(), zv::app::DeviceAccess::SimulatorUnreachable);
    EXPECT_EQ(GetTextKey(title), QStringLiteral("no_device_nosim_title"));
    EXPECT_TRUE(
        GetText(wnd.FindControl(QStringLiteral("no_device_text"))).contains(QString::fromStdString(path)));

    // A sequenced-packet Unix socket listening at that path is enough for the window to see the
    // simulator and go back to searching. The wait allows up to 15000 for the next check.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The size limit of one less than the buffer keeps the zeroed last byte of sun_path, so the
    // path stays terminated.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    EXPECT_TRUE(
        zvtest::waitFor([&] { return wnd.ShownDeviceAccess() == zv::app::DeviceAccess::Searching; }, 15000));
    EXPECT_EQ(GetTextKey(title), QStringLiteral("no_device_title"));
    ::close(fd);
    std::filesystem::remove(path);
    // The variable is removed so later tests do not see a simulator path that no longer exists.
    qunsetenv("ZENTROVI_DEVSIM");
}

TEST_F(MainWnd, ShutdownStopsRunningThreadsWellWithinASecond) {
    // Each thread waits in 500 steps until its stop event is set. Close must set both events and
    // join the threads in under 1000 on the elapsed timer, which a thread that only noticed at the
    // end of a full wait would risk.
    auto waiter = [](StopEvent& stop) {
        while (!stop.wait(std::chrono::milliseconds(500))) {
        }
    };
    ASSERT_TRUE(wnd.Threads().start(zv::app::ThreadSlots::kDiscoverySlot, waiter));
    ASSERT_TRUE(wnd.Threads().start(zv::app::ThreadSlots::kSyncLightingSlot, waiter));
    QSignalSpy down(&wnd, &CMainWnd::shutDown);
    QElapsedTimer t;
    t.start();
    wnd.Close(IDOK);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(down.count(), 1);
    EXPECT_FALSE(wnd.Threads().running(0));
    EXPECT_FALSE(wnd.Threads().running(8));
}

TEST_F(MainWnd, MenuShowBringsTheWindowBackFromMinimised) {
    wnd.showMinimized();
    ASSERT_TRUE(zvtest::waitFor([&] { return wnd.isMinimized(); }));
    MenuCmd cmd;
    cmd.szName = QStringLiteral("show");
    // The menu command travels as a pointer in the message's lparam; "show" must undo the minimise
    // without closing.
    wnd.SendMessage(WM_MENUCLICK, 0, reinterpret_cast<LPARAM>(&cmd));
    EXPECT_TRUE(zvtest::waitFor([&] { return wnd.isVisible() && !wnd.isMinimized(); }));
    EXPECT_FALSE(wnd.IsClosed());
}

TEST_F(MainWnd, MenuExitClosesTheWindow) {
    QSignalSpy down(&wnd, &CMainWnd::shutDown);
    MenuCmd cmd;
    cmd.szName = QStringLiteral("exit");
    // IsClosed is checked right after the send with no wait, so "exit" closes the window before
    // SendMessage returns.
    wnd.SendMessage(WM_MENUCLICK, 0, reinterpret_cast<LPARAM>(&cmd));
    EXPECT_TRUE(wnd.IsClosed());
    EXPECT_EQ(down.count(), 1);
}

TEST_F(MainWnd, LanguageFallsBackToEnglishWithoutATextFile) {
    // Index 15 (Thai) has no text file: English texts are shown, and the choice is saved.
    wnd.ApplyLanguage(15);
    EXPECT_EQ(wnd.LanguageIndex(), 15);
    EXPECT_EQ(CResourceManager::Instance().GetText(QStringLiteral("menu_exit")), QStringLiteral("Exit"));
    wnd.ApplyLanguage(0);
    EXPECT_EQ(CResourceManager::Instance().GetText(QStringLiteral("menu_exit")), QStringLiteral("退出"));
    wnd.ApplyLanguage(1);
    EXPECT_EQ(CResourceManager::Instance().GetText(QStringLiteral("menu_exit")), QStringLiteral("Exit"));
}

TEST_F(MainWnd, SuspendStopsTheLightAndIgnoresMessagesUntilResume) {
    QSignalSpy suspended(&wnd, &CMainWnd::lightOutputSuspended);
    QSignalSpy control(&wnd, &CMainWnd::lightControlChanged);
    // Entering sleep emits lightOutputSuspended(true) and marks the window not awake.
    ASSERT_TRUE(QMetaObject::invokeMethod(&wnd, "onPrepareForSleep", Q_ARG(bool, true)));
    EXPECT_FALSE(wnd.Awake());
    ASSERT_EQ(suspended.count(), 1);
    EXPECT_TRUE(suspended.at(0).at(0).toBool());
    // A tray click while asleep is dropped.
    wnd.showMinimized();
    // A tray left click arrives as WM_LBUTTONUP in lparam; while asleep it must leave the window
    // minimised.
    wnd.SendMessage(WM_TRAYICON, 0, WM_LBUTTONUP);
    EXPECT_TRUE(wnd.isMinimized());

    ASSERT_TRUE(QMetaObject::invokeMethod(&wnd, "onPrepareForSleep", Q_ARG(bool, false)));
    EXPECT_TRUE(wnd.Awake());
    ASSERT_EQ(suspended.count(), 2);
    EXPECT_FALSE(suspended.at(1).at(0).toBool());
    // Across the sleep the devices see light control go off and come back on, while the user's own
    // setting stays on throughout.
    ASSERT_EQ(control.count(), 2) << "suspend switches every device's light control off, resume hands "
                                     "the setting back";
    EXPECT_FALSE(control.at(0).at(0).toBool());
    EXPECT_TRUE(control.at(1).at(0).toBool());
    EXPECT_TRUE(wnd.LightControl()) << "the setting itself survives the sleep";
    // Once awake, the same tray click brings the window up again.
    wnd.SendMessage(WM_TRAYICON, 0, WM_LBUTTONUP);
    EXPECT_FALSE(wnd.isMinimized());
}

TEST_F(MainWnd, WindowDpiSizesTheWindowForItsMonitorAndKeepsItsShownState) {
    const QRect monitor = wnd.screen()->geometry();
    // A monitor wider than 1500 and taller than 960 gets 144 dpi and a 1500 by 960 window; any
    // other gets 96 dpi and 1000 by 640. Both follow the same 1.5 ratio as 144 / 96.
    const bool large = monitor.width() > 1500 && monitor.height() > 960;
    const QSize expected = large ? QSize(1500, 960) : QSize(1000, 640);
    const struct {
        const char* state;
        std::function<void()> put;
        bool shownAfter;
    } cases[] = {
        {"shown", [&] { wnd.showNormal(); }, true},
        {"hidden to the tray", [&] { wnd.hide(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.put();
        // The resize makes sure the expected size can only come from ApplyWindowDpi, and a hidden
        // window must stay hidden through it.
        wnd.resize(700, 500);
        wnd.ApplyWindowDpi();
        EXPECT_EQ(wnd.GetDPI(), large ? 144 : 96);
        EXPECT_EQ(wnd.size(), expected);
        EXPECT_EQ(wnd.isVisible(), c.shownAfter);
    }
}

TEST_F(MainWnd, SavedLanguageIsAppliedAnUnknownOneLeavesNothingSelectedAndOnlyChoicesAreSaved) {
    const auto list = zv::app::readLanguageList();
    ASSERT_GT(list.size(), 2);
    const struct {
        const char* what;
        // A saved id the list knows selects its index (the id in the first case belongs to index
        // 2). An unknown id leaves the index -1 and keeps the saved value. Nothing saved shows a
        // default without saving it.
        int saved; // -1: nothing saved
        int index; // expected index; -2: the default language, shown but not saved
    } cases[] = {
        {"a known choice", 1028, 2},
        {"a choice the list does not know", 999999, -1},
        {"nothing saved", -1, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QSettings settings(QString::fromStdString(zv::paths::settingsFile().string()),
                               QSettings::IniFormat);
            if (c.saved < 0)
                settings.remove(QStringLiteral("LANGUAGE"));
            else
                settings.setValue(QStringLiteral("LANGUAGE"), c.saved);
        }
        CMainWnd w;
        ASSERT_TRUE(w.Create(nullptr, QStringLiteral("Talvorn Software")));
        w.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return w.ScreenSize().isValid(); }));
        if (c.index == -2) {
            ASSERT_GE(w.LanguageIndex(), 0);
            EXPECT_EQ(zv::app::savedLanguageId(), -1) << "only a choice of the user is saved";
            // The user confirms the language shown: now it is the choice.
            const int shown = w.LanguageIndex();
            // Confirming the language already shown turns it into a saved choice, with the list's
            // id for that index.
            w.SendMessage(zv::app::wm::LanguageChanged, static_cast<WPARAM>(shown));
            EXPECT_EQ(w.LanguageIndex(), shown);
            EXPECT_EQ(zv::app::savedLanguageId(), list[shown].id);
            // Another choice is shown and saved.
            const int other = shown == 1 ? 0 : 1;
            w.SendMessage(zv::app::wm::LanguageChanged, static_cast<WPARAM>(other));
            EXPECT_EQ(w.LanguageIndex(), other);
            EXPECT_EQ(zv::app::savedLanguageId(), list[other].id);
        } else {
            EXPECT_EQ(w.LanguageIndex(), c.index);
            EXPECT_EQ(zv::app::savedLanguageId(), c.saved) << "the saved choice is kept";
        }
        // In every case some language's texts are loaded, so looking up the key does not give the
        // key itself back.
        EXPECT_NE(CResourceManager::Instance().GetText(QStringLiteral("menu_exit")),
                  QStringLiteral("menu_exit"));
        // Each case's window is closed before the next case rewrites the settings.
        w.Close(IDOK);
    }
}

// The macro panel's record button class, by its registered class name and by its element name: a
// button that takes the skin's "redioimage".
TEST_F(MainWnd, TheRecordButtonClassCarriesItsImage) {
    using zv::controls::CRedioMacroButtonUI;
    // The factory makes the class from its registered class name; the unique_ptr owns the widget,
    // which has no parent.
    std::unique_ptr<QWidget> made(ControlFactory::Instance().Create(QStringLiteral("CRedioMacroButtonUI")));
    auto* button = qobject_cast<CRedioMacroButtonUI*>(made.get());
    ASSERT_NE(button, nullptr);
    // The skin's "redioimage" property is read back through RedioImage.
    button->setProperty("redioimage", QStringLiteral("record.png"));
    EXPECT_EQ(button->RedioImage(), QStringLiteral("record.png"));
    CMainWnd other;
    zv::app::addElementCreators(other);
    // After the element creators are added, the skin's element name gives a widget of the same
    // class.
    std::unique_ptr<QWidget> element(other.CreateControl(QStringLiteral("redioMacroButton")));
    EXPECT_NE(qobject_cast<CRedioMacroButtonUI*>(element.get()), nullptr);
}
