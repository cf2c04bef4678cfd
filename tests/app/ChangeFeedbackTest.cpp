// What the user is told after a change on a device page, and the profile panel's honest states,
// on the simulated mouse in this process: the notice after each kind of change, a new profile that
// becomes the current one on the page and in the mouse, and the name field confirmed by Enter.
#include "app/ControlRegistry.h"
#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/LightHandlers.h"
#include "app/MainWnd.h"
#include "app/QtTestApp.h"
#include "devices/ZentroviUSBDevice.h"
#include "hid/HidBackend.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"
#include "ui/Controls.h"
#include "windows/MsgWnd.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

using zv::app::CMainWnd;
using zv::app::DeviceManager;
using zv::sim::Area;
using zv::sim::Kind;
using zv::sim::Link;
using namespace zv::ui;

class ChangeFeedback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    void SetUp() override {
        char tmpl[] = "/tmp/zv-feedback-XXXXXX";
        dir = ::mkdtemp(tmpl);
        // Each test starts from the factory profiles.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
        sim = std::make_unique<zv::sim::Simulator>(dir / "sim.sock");
        zv::hid::UseDevsim((dir / "sim.sock").string());
        zv::app::addElementCreators(wnd);
        devices = new DeviceManager(wnd);
        new zv::app::LightHandlers(wnd);
        mouse = sim->plug(Kind::Mouse, Link::Wired);
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return devices->FirstPassNotices() == 1; }));
        wnd.ApplyLanguage(1, false); // English
        // The mouse has been read and its page shows the profile.
        ASSERT_TRUE(zvtest::waitFor([&] { return GetText(control("DPI_edit_1")) == QLatin1String("800"); }));
        ASSERT_TRUE(
            zvtest::waitFor([&] { return control("DPI_slider_1") && control("DPI_slider_1")->isEnabled(); }));
        // Questions in the message box are answered yes, as the user would.
        QObject::connect(&answer, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<zv::windows::CMsgWnd*>(w); box && box->isVisible())
                    if (auto* yes = box->FindControl<QAbstractButton>(QStringLiteral("confirm_btn")))
                        yes->click();
        });
        answer.start(50);
    }
    void TearDown() override {
        answer.stop();
        if (!wnd.IsClosed()) wnd.Close(IDOK);
        sim.reset();
        zv::hid::SetDefaultBackend(nullptr);
        std::filesystem::remove_all(dir);
    }
    QWidget* control(const char* name) const {
        QWidget* page = devices->PageOfKind(QStringLiteral("mouse"));
        return page ? FindSubControlByName(page, QString::fromLatin1(name)) : nullptr;
    }
    void click(const char* name) {
        auto* b = qobject_cast<QAbstractButton*>(control(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    QString notice() const {
        auto* label = wnd.findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
        return label ? label->text() : QString();
    }
    std::uint8_t stage2X() const { return sim->read(mouse, Area::Memory, 25, 1).at(0); }
    QString listFile() const {
        QFile f(QString::fromStdString((dir / "data/Talvorn Software/mouse/ProfileList.ini").string()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::filesystem::path dir;
    std::unique_ptr<zv::sim::Simulator> sim;
    CMainWnd wnd;
    DeviceManager* devices = nullptr;
    int mouse = -1;
    QTimer answer;
};

// One notice for each kind of change, saying what became of it.
TEST_F(ChangeFeedback, EachKindOfChangeIsConfirmedOnce) {
    const struct {
        const char* change;
        std::function<void()> act;
        const char* said;
    } cases[] = {
        {"DPI stage", [this] { SetValue(control("DPI_slider_1"), 49, true); },
         "Mouse: saved and written to the device"},
        {"report rate", [this] { click("polling_rate_option_2"); }, "Mouse: saved and written to the device"},
        {"lighting", [this] { SelectItem(control("light_combo_modeSelect"), 3, true); },
         "Mouse: saved and written to the device"},
        {"pointer speed (kept in the profile only)",
         [this] { SetValue(control("pointer_speed_slider"), 3, true); }, "Mouse: saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        if (auto* label = wnd.findChild<QLabel*>(QStringLiteral("notice"))) label->clear();
        c.act();
        // A device write is said to be done once the mouse took it.
        EXPECT_TRUE(zvtest::waitFor([&] { return notice() == QString::fromUtf8(c.said); }))
            << notice().toStdString();
    }
}

// A write the mouse refuses is told as a failure and never as written.
TEST_F(ChangeFeedback, ARefusedWriteIsNeverSaidToBeWritten) {
    sim->addFault(mouse, {zv::sim::Fault::StatusFE, -1, {}, zv::sim::cmd::WriteMemory});
    QStringList seen;
    auto* label = wnd.findChild<QLabel*>(QStringLiteral("notice"));
    if (label) label->clear();
    SetValue(control("DPI_slider_1"), 49, true);
    ASSERT_TRUE(zvtest::waitFor([&] {
        if (!notice().isEmpty() && !seen.contains(notice())) seen << notice();
        return notice().contains(QLatin1String("Mouse")) && !notice().contains(QLatin1String("written to"));
    })) << seen.join(QLatin1String(" | ")).toStdString();
    auto* devicePage =
        qobject_cast<zv::devices::CZentroviUSBDevice*>(devices->PageOfKind(QStringLiteral("mouse")));
    ASSERT_NE(devicePage, nullptr);
    ASSERT_TRUE(zvtest::waitFor([&] { return !devicePage->WritesPending(); }));
    QCoreApplication::processEvents();
    if (!notice().isEmpty() && !seen.contains(notice())) seen << notice();
    for (const QString& text : seen)
        EXPECT_FALSE(text.contains(QLatin1String("written to"))) << text.toStdString();
    sim->clearFaults(mouse);
}

// "New" makes the new profile the current one: the combo, the list file, the page and the mouse
// agree, and the notice says so.
TEST_F(ChangeFeedback, NewProfileIsSelectedLoadedAndWrittenToTheMouse) {
    // The first profile differs from the factory in stage 2.
    SetValue(control("DPI_slider_1"), 49, true);
    ASSERT_TRUE(zvtest::waitFor([&] { return stage2X() == 49; }));

    click("profile_fun_spread_btn");
    click("device_add_btn");
    ASSERT_TRUE(zvtest::waitFor([&] { return GetCount(control("device_profile_combo")) == 2; }));
    EXPECT_EQ(GetCurSel(control("device_profile_combo")), 1);
    EXPECT_EQ(GetText(control("device_profile_name_edit")), QStringLiteral("profile2"));
    EXPECT_TRUE(listFile().contains(QRegularExpression(QStringLiteral("\"profileselect\"\\s*:\\s*1"))));
    EXPECT_EQ(GetText(control("DPI_edit_1")), QStringLiteral("800")) << "the page shows the new profile";
    EXPECT_TRUE(zvtest::waitFor([&] { return stage2X() == 15; })) << "the mouse holds the new profile";
    EXPECT_EQ(notice(), QStringLiteral("Mouse: new profile “profile2” created and in use"));
}

// Enter confirms the profile name as leaving the field does.
TEST_F(ChangeFeedback, ProfileNameIsTakenByEnterAndByLeavingTheField) {
    const std::pair<const char*, std::function<void(QLineEdit*)>> ways[] = {
        {"Enter", [](QLineEdit* e) { Q_EMIT e->returnPressed(); }},
        {"leaving the field",
         [](QLineEdit* e) {
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(e, &out);
         }},
    };
    int n = 0;
    for (const auto& [way, confirm] : ways) {
        SCOPED_TRACE(way);
        const QString name = QStringLiteral("Game %1").arg(++n);
        auto* edit = qobject_cast<QLineEdit*>(control("device_profile_name_edit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        confirm(edit);
        EXPECT_EQ(GetItemText(control("device_profile_combo"), 0), name);
        EXPECT_TRUE(listFile().contains(name));
        EXPECT_EQ(notice(), QStringLiteral("Profile renamed to “%1”").arg(name));
    }
    // A refused name (only spaces) is answered in the box; the field shows the kept name again, so
    // leaving it does not ask a second time.
    auto* edit = qobject_cast<QLineEdit*>(control("device_profile_name_edit"));
    edit->setText(QStringLiteral("   "));
    Q_EMIT edit->returnPressed();
    EXPECT_EQ(GetItemText(control("device_profile_combo"), 0), QStringLiteral("Game 2"));
    EXPECT_EQ(edit->text(), QStringLiteral("Game 2"));
}

} // namespace
