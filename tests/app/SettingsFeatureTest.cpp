// The main window's side of the settings window and the skin pop-up: one settings window at a
// time with the rows of the connected devices, the update tab on message 3093, the language
// choice coming back as 3089, and the background skin.
#include "app/SettingsFeature.h"
#include "app/ControlRegistry.h"
#include "app/MainWnd.h"
#include "app/QtTestApp.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QStackedWidget>

#include <filesystem>
#include <unistd.h>

using namespace zv::ui;
using namespace zv::windows;
using zv::app::CMainWnd;
using zv::app::SettingsFeature;

namespace {

// Builds a shown main window with a SettingsFeature whose device source always yields one device.
// The update server variable is unset, so no test setup points updates at a server.
class SettingsFeatureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        const auto home =
            std::filesystem::temp_directory_path() / ("zv-setfeature-" + std::to_string(::getpid()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        qunsetenv("ZENTROVI_UPDATE_SERVER");
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    void SetUp() override {
        feature = new SettingsFeature(wnd);
        feature->SetDeviceSource([] {
            return QVector<ConnectedDevice>{{1, 9, 0x5088, 0x0103}}; // keyboard through its receiver
        });
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        // Waits for a valid screen size before any test clicks the window.
        ASSERT_TRUE(zvtest::waitFor([&] { return wnd.ScreenSize().isValid(); }));
    }
    void TearDown() override {
        if (!wnd.IsClosed()) {
            // Secondary windows are closed before the main window.
            wnd.CloseSecondaryWindows();
            wnd.Close(IDOK);
        }
    }
    void click(const char* name) {
        qobject_cast<QAbstractButton*>(wnd.FindControl(QString::fromLatin1(name)))->click();
    }

    CMainWnd wnd;
    SettingsFeature* feature = nullptr;
};

TEST_F(SettingsFeatureTest, OneSettingsWindowWithTheConnectedDevicesAndTheProgram) {
    click("setbtn");
    // Settings() gives the open settings window, or null when none is open.
    CSetWnd* first = feature->Settings();
    ASSERT_NE(first, nullptr);
    click("setbtn");
    EXPECT_EQ(feature->Settings(), first) << "opening again while it is open makes no second one";
    // One device entry yields two rows. Row 0 shows its version, 0x0103 written as "V0103", and
    // row 1 shows the "Zentrovi (AP)" name.
    ASSERT_EQ(first->ItemCount(), 2);
    EXPECT_EQ(GetText(FindSubControlByName(first->Item(0), QStringLiteral("update_cur_ver"))),
              QStringLiteral("V0103"));
    EXPECT_EQ(GetText(FindSubControlByName(first->Item(1), QStringLiteral("update_name"))),
              QStringLiteral("Zentrovi (AP)"));
    EXPECT_EQ(first->FindControl<QStackedWidget>(QStringLiteral("set_tab"))->currentIndex(), 0);
    // The message switches the open window's tab stack from page 0 to page 1.
    wnd.SendMessage(zv::app::wm::OpenUpdateTab);
    EXPECT_EQ(first->FindControl<QStackedWidget>(QStringLiteral("set_tab"))->currentIndex(), 1);

    // The choice in the list reaches the main window, which shows it.
    const int before = wnd.LanguageIndex();
    // Picks an index that surely differs from the current one, so the check proves a change.
    const int other = before == 0 ? 1 : 0;
    SelectItem(first->FindControl(QStringLiteral("Language_combox_info")), other, true);
    EXPECT_EQ(wnd.LanguageIndex(), other);

    // The close button of the main window takes its secondary windows along.
    click("closebtn");
    // The window goes away only as events run, so the check waits for Settings() to turn null.
    EXPECT_TRUE(zvtest::waitFor([&] { return feature->Settings() == nullptr; }));
}

TEST_F(SettingsFeatureTest, TheBackgroundFollowsTheSkinChoice) {
    QWidget* body = wnd.FindControl(QStringLiteral("body"));
    ASSERT_NE(body, nullptr);
    // A broadcast with false and a picture sets the picture. One with true and a colour clears the
    // picture and sets the colour. A later picture also drops the colour property.
    SkinObserver::Instance().Broadcast({false, 0, QStringLiteral("skin/bg2.png")});
    EXPECT_EQ(GetBkImage(body), QStringLiteral("skin/bg2.png"));
    SkinObserver::Instance().Broadcast({true, 0xFF231234, {}});
    EXPECT_TRUE(GetBkImage(body).isEmpty());
    EXPECT_EQ(GetBkColor(body), 0xFF231234u);
    SkinObserver::Instance().Broadcast({false, 0, QStringLiteral("common/background.png")});
    EXPECT_EQ(GetBkImage(body), QStringLiteral("common/background.png"));
    EXPECT_FALSE(body->property("bkcolor").isValid()) << "the colour gives way to the picture";
}

} // namespace
