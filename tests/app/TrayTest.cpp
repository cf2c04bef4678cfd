// "closebtn" and the no-device page's button hide the window to a real tray, the tray's left click
// brings it back, and its "exit" quits. Runs on the test command's X server with a tray host
// started here.
#include "app/ControlRegistry.h"
#include "app/MainWnd.h"
#include "app/QtTestApp.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QProcess>
#include <QSystemTrayIcon>

#include <filesystem>

using namespace zv::ui;

TEST(Tray, CloseButtonHidesToTheTrayAndALeftClickBringsTheWindowBack) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs the test command's X server";
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // the XEmbed tray, not a bus-based one
    const auto home = std::filesystem::temp_directory_path() / ("zv-tray-" + std::to_string(::getpid()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
    zvtest::qtApp();
    zv::app::registerControlClasses();

    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                  QStringLiteral("right"), QStringLiteral("--width"), QStringLiteral("10"),
                  QStringLiteral("--height"), QStringLiteral("32")});
    ASSERT_TRUE(trayer.waitForStarted(5000));
    ASSERT_TRUE(zvtest::waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 15000))
        << "no tray host";

    {
        zv::app::CMainWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return wnd.ScreenSize().isValid() && wnd.Tray().IsVisible(); }));

        // On a 1920 x 1080 screen the window is shown at 150 %.
        EXPECT_TRUE(zvtest::waitFor([&] { return wnd.GetDPI() == 144; }, 5000)) << wnd.GetDPI();

        qobject_cast<QAbstractButton*>(wnd.FindControl(QStringLiteral("closebtn")))->click();
        EXPECT_FALSE(wnd.isVisible()) << "hidden to the tray";
        EXPECT_TRUE(wnd.StatusPollingPaused());

        // The tray icon's own left click, through the tray host.
        QSystemTrayIcon* icon = wnd.Tray().Tray();
        ASSERT_NE(icon, nullptr);
        Q_EMIT icon->activated(QSystemTrayIcon::Trigger);
        EXPECT_TRUE(zvtest::waitFor([&] { return wnd.isVisible() && !wnd.isMinimized(); }, 5000));
        EXPECT_FALSE(wnd.StatusPollingPaused()) << "status polling resumes";

        // A second left click while shown hides it again.
        wnd.SendMessage(WM_TRAYICON, 0, WM_LBUTTONUP);
        EXPECT_FALSE(wnd.isVisible());

        // With no device, the page's button offers the tray and goes there.
        wnd.BringForward();
        ASSERT_TRUE(IsVisible(wnd.FindControl(QStringLiteral("No_device_Link"))));
        QWidget* noDevice = wnd.FindControl(QStringLiteral("nodevice_ok_btn"));
        EXPECT_EQ(GetTextKey(noDevice), QStringLiteral("nodevice_tray_text"));
        qobject_cast<QAbstractButton*>(noDevice)->click();
        EXPECT_FALSE(wnd.isVisible()) << "hidden to the tray";
        EXPECT_FALSE(wnd.IsClosed());

        // The tray menu's "exit" ends the program even though a tray is there to hide to.
        MenuCmd exitCmd;
        exitCmd.szName = QStringLiteral("exit");
        wnd.SendMessage(WM_MENUCLICK, 0, reinterpret_cast<LPARAM>(&exitCmd));
        EXPECT_TRUE(wnd.IsClosed());
    }
    trayer.terminate();
    if (!trayer.waitForFinished(3000)) trayer.kill();
}
