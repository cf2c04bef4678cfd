// The mouse page of the program (--automation, on a bus of its own) against the simulated mouse:
// the DPI stages and the report rate land in the mouse's memory by cable and through the receiver,
// a profile switched on the mouse shows on the page, a profile switched on the page lands in the
// mouse, a profile exported, deleted and imported returns with a new UUID, and the desktop's own
// mouse settings are started or missed with a word.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using zv::sim::Area;
using zv::sim::Kind;
using zv::sim::Link;
namespace cmd = zv::sim::cmd;
using namespace zvtest::e2e;

QString property(const QString& control, const char* name,
                 const QString& window = QStringLiteral("MainWnd")) {
    const Result r = automation(QStringLiteral("GetProperty"),
                                {quoted(window), quoted(control), quoted(QString::fromLatin1(name))});
    QString v = r.out;
    if (v.startsWith(QLatin1String("('")) && v.endsWith(QLatin1String("',)"))) return v.mid(2, v.size() - 5);
    return QStringLiteral("<error: ") + r.err.trimmed() + QLatin1Char('>');
}

bool act(const QString& control, const char* action, const QString& argument = {},
         const QString& window = QStringLiteral("MainWnd")) {
    return automation(QStringLiteral("Act"), {quoted(window), quoted(control),
                                              quoted(QString::fromLatin1(action)), quoted(argument)})
               .exitCode == 0;
}

// The factory profile's record as the page writes it, bytes 0-59, worked out from the factory
// document: wave (code 0) at brightness 4, speed 2, direction and colour cycle on, red; report
// rate 3; stage 1 current; five stages of 7, 15, 31, 52, 68 slider units in red, green, blue,
// yellow and magenta.
std::vector<std::uint8_t> factoryRecordHead() {
    std::vector<std::uint8_t> r = {0, 0, 4, 2, 1, 1, 255, 0, 0, 0, 0, 3, 1, 0};
    const int x[] = {7, 15, 31, 52, 68};
    const std::uint8_t colour[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}};
    for (int i = 0; i < 5; ++i) {
        const auto v = static_cast<std::uint8_t>(x[i]);
        r.insert(r.end(), {1, 0, v, 0, v, 0, colour[i][0], colour[i][1], colour[i][2]});
    }
    r.push_back(1); // byte 59
    return r;
}

class MousePage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
    }
    void start(const QString& path = {}, const QString& desktop = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
        if (!path.isNull()) env.insert(QStringLiteral("PATH"), path);
        if (!desktop.isNull()) env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        env.remove(QStringLiteral("ZENTROVI_DEVSIM"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ZENTROVI_EXE),
                      {QStringLiteral("--automation"), QStringLiteral("--devsim"),
                       QString::fromStdString(sim.socketPath().string())});
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(eventually([] {
            return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("MainWnd"));
        })) << "the program did not come up on the bus";
    }
    // The mouse is read and its page shows the profile.
    void waitForMouse() {
        ASSERT_TRUE(eventually([] { return property(QStringLiteral("mouse/DPI_edit_1"), "text") == "800"; }))
            << property(QStringLiteral("mouse/DPI_edit_1"), "text").toStdString();
    }
    void stop() {
        if (program.state() == QProcess::NotRunning) return;
        program.terminate();
        if (!program.waitForFinished(10000)) {
            ADD_FAILURE() << "the program did not end on SIGTERM";
            program.kill();
            program.waitForFinished(5000);
        } else {
            EXPECT_EQ(program.exitCode(), 0);
        }
    }
    void TearDown() override { stop(); }

    std::vector<std::uint8_t> memory(int dev, int address, int length) const {
        return sim.read(dev, Area::Memory, static_cast<std::size_t>(address),
                        static_cast<std::size_t>(length));
    }
    // The mouse's profile document whose "profilename" is `name`.
    QJsonObject profileDocument(const QString& name) const {
        QDirIterator it(home.filePath(QStringLiteral("data/Talvorn Software/mouse")),
                        {QStringLiteral("*.Json")});
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
            if (doc.value(QStringLiteral("profilename")).toString() == name) return doc;
        }
        return {};
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
};

TEST_F(MousePage, DpiSliderAndReportRateLandInTheMouseByCableAndThroughTheReceiver) {
    struct Case {
        Link link;
        std::uint64_t chunks; // the record's 66 bytes in 56- or 24-byte requests
    };
    for (const Case& c : {Case{Link::Wired, 2}, Case{Link::Receiver, 3}}) {
        SCOPED_TRACE(c.link == Link::Wired ? "cable" : "receiver");
        const int mouse = sim.plug(Kind::Mouse, c.link);
        start();
        waitForMouse();
        ASSERT_TRUE(act(QStringLiteral("mouse/cursor_Op_tab"), "click"));
        const auto before = sim.requests(mouse, cmd::WriteMemory);
        ASSERT_TRUE(act(QStringLiteral("mouse/DPI_slider_1"), "slide", QStringLiteral("49")));
        // stage 2 (index 1) at slider 49: 2650 DPI on this sensor, X bytes 49, 0 at 14 + 9 + 2; the
        // whole record written and the configuration closed
        ASSERT_TRUE(sim.waitUntil(
            [&] {
                return memory(mouse, 25, 2) == std::vector<std::uint8_t>{49, 0} &&
                       sim.requests(mouse, cmd::WriteMemory) - before >= c.chunks && !sim.inConfig(mouse);
            },
            std::chrono::seconds(20)));
        EXPECT_EQ(property(QStringLiteral("mouse/DPI_edit_1"), "text"), QStringLiteral("2650"));
        EXPECT_EQ(sim.requests(mouse, cmd::WriteMemory) - before, c.chunks);
        std::vector<std::uint8_t> want = factoryRecordHead();
        want[25] = 49;
        EXPECT_EQ(memory(mouse, 0, 60), want);
        EXPECT_FALSE(sim.inConfig(mouse));

        ASSERT_TRUE(act(QStringLiteral("mouse/polling_rate_option_2"), "click"));
        ASSERT_TRUE(sim.waitUntil(
            [&] { return memory(mouse, 11, 1) == std::vector<std::uint8_t>{2} && !sim.inConfig(mouse); },
            std::chrono::seconds(20)));
        want[11] = 2;
        EXPECT_EQ(memory(mouse, 0, 60), want);
        stop();
        sim.unplug(mouse);
        QDir(home.filePath(QStringLiteral("data"))).removeRecursively(); // the next start from the factory
    }
}

TEST_F(MousePage, ProfileSwitchedOnTheMouseShowsOnThePage) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    start();
    waitForMouse();
    sim.switchProfile(mouse, 3, 2);
    ASSERT_TRUE(eventually([] {
        return property(QStringLiteral("mouse/mouse_onboard_profile"), "text").endsWith("4");
    })) << property(QStringLiteral("mouse/mouse_onboard_profile"), "text").toStdString();
    ASSERT_TRUE(act(QStringLiteral("mouse/cursor_Op_tab"), "click"));
    EXPECT_EQ(property(QStringLiteral("mouse/DPI_select_check_2"), "selected"), QStringLiteral("true"));
    EXPECT_EQ(property(QStringLiteral("mouse/DPI_select_check_1"), "selected"), QStringLiteral("false"));
}

TEST_F(MousePage, ProfileSwitchedOnThePageLandsInTheMouse) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    start();
    waitForMouse();
    // a second profile, switched to
    ASSERT_TRUE(act(QStringLiteral("mouse/profile_fun_spread_btn"), "click"));
    ASSERT_TRUE(act(QStringLiteral("mouse/device_add_btn"), "click"));
    ASSERT_TRUE(eventually([] { return automation(QStringLiteral("ListWindows")).out.contains("MsgWnd"); }));
    ASSERT_TRUE(act(QStringLiteral("confirm_btn"), "click", {}, QStringLiteral("MsgWnd")));
    // the new profile is listed once the confirmation has run
    ASSERT_TRUE(eventually(
        [] { return act(QStringLiteral("mouse/device_profile_combo"), "select", QStringLiteral("1")); }));
    ASSERT_TRUE(eventually(
        [] { return property(QStringLiteral("mouse/device_profile_name_edit"), "text") == "profile2"; }));
    // its lighting: static (code 3); its stage 2: slider 49
    ASSERT_TRUE(act(QStringLiteral("mouse/deng_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("mouse/light_combo_modeSelect"), "select", QStringLiteral("3")));
    ASSERT_TRUE(sim.waitUntil([&] { return memory(mouse, 1, 1) == std::vector<std::uint8_t>{3}; },
                              std::chrono::seconds(20)));
    ASSERT_TRUE(act(QStringLiteral("mouse/cursor_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("mouse/DPI_slider_1"), "slide", QStringLiteral("49")));
    ASSERT_TRUE(sim.waitUntil([&] { return memory(mouse, 25, 1) == std::vector<std::uint8_t>{49}; },
                              std::chrono::seconds(20)));

    // back to the first: the mouse holds the first profile's settings again
    ASSERT_TRUE(act(QStringLiteral("mouse/device_profile_combo"), "select", QStringLiteral("0")));
    ASSERT_TRUE(
        sim.waitUntil([&] { return memory(mouse, 0, 60) == factoryRecordHead(); }, std::chrono::seconds(20)))
        << "the first profile's record did not come back";
    EXPECT_EQ(property(QStringLiteral("mouse/DPI_edit_1"), "text"), QStringLiteral("800"));
    const QJsonObject second = profileDocument(QStringLiteral("profile2"));
    const QJsonObject p = second.value(QStringLiteral("Device")).toArray().at(0).toObject();
    EXPECT_EQ(p.value(QStringLiteral("LightInfo")).toObject().value(QStringLiteral("SelectItem")).toInt(), 3);
    EXPECT_EQ(p.value(QStringLiteral("DPIStages"))
                  .toObject()
                  .value(QStringLiteral("StageDPIs"))
                  .toArray()
                  .at(1)
                  .toObject()
                  .value(QStringLiteral("StageDPIX"))
                  .toInt(),
              49);
}

// A profile exported, deleted and imported again comes back under a new identity with its settings;
// the file choices are answered through the automation interface in place of the dialogs.
TEST_F(MousePage, ExportedProfileDeletedAndImportedComesBackWithANewUuidAndItsSettings) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    start();
    waitForMouse();
    // a button of the profile menu, the menu opened first when it is folded
    const auto menu = [](const char* button) {
        const QString name = QStringLiteral("mouse/") + QString::fromLatin1(button);
        return act(name, "click") ||
               (act(QStringLiteral("mouse/profile_fun_spread_btn"), "click") && act(name, "click"));
    };
    const auto confirm = [] {
        return eventually([] { return automation(QStringLiteral("ListWindows")).out.contains("MsgWnd"); }) &&
               act(QStringLiteral("confirm_btn"), "click", {}, QStringLiteral("MsgWnd"));
    };
    const auto choose = [](const QString& path) {
        return automation(QStringLiteral("ChooseFiles"), {QStringLiteral("['%1']").arg(path)}).exitCode == 0;
    };
    const auto lightMode = [](const QJsonObject& doc) {
        return doc.value(QStringLiteral("Device"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("LightInfo"))
            .toObject()
            .value(QStringLiteral("SelectItem"))
            .toInt(-1);
    };
    const QString listFile = home.filePath(QStringLiteral("data/Talvorn Software/mouse/ProfileList.ini"));
    const auto listed = [&listFile] {
        QFile f(listFile);
        const QJsonObject list =
            f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
        QStringList names;
        for (const auto& e : list.value(QStringLiteral("profilelist")).toArray())
            names << e.toObject().value(QStringLiteral("profilename")).toString();
        return names;
    };

    // profile2, switched to, lighting static (code 3)
    ASSERT_TRUE(menu("device_add_btn"));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(eventually(
        [] { return act(QStringLiteral("mouse/device_profile_combo"), "select", QStringLiteral("1")); }));
    ASSERT_TRUE(eventually(
        [] { return property(QStringLiteral("mouse/device_profile_name_edit"), "text") == "profile2"; }));
    ASSERT_TRUE(act(QStringLiteral("mouse/deng_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("mouse/light_combo_modeSelect"), "select", QStringLiteral("3")));
    ASSERT_TRUE(sim.waitUntil([&] { return memory(mouse, 1, 1) == std::vector<std::uint8_t>{3}; },
                              std::chrono::seconds(20)));
    ASSERT_TRUE(eventually([&] { return lightMode(profileDocument(QStringLiteral("profile2"))) == 3; }));
    const QString exportedUuid =
        profileDocument(QStringLiteral("profile2")).value(QStringLiteral("profileUUID")).toString();
    ASSERT_FALSE(exportedUuid.isEmpty());

    // a cancelled choice writes nothing; the next one is the export
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString file = out.filePath(QStringLiteral("shared.json"));
    EXPECT_FALSE(choose(QStringLiteral("relative.json"))) << "a relative path is refused";
    ASSERT_TRUE(choose(QString()));
    ASSERT_TRUE(menu("device_export_btn"));
    // the click has run before the next call is taken: the cancelled answer was used up
    ASSERT_EQ(automation(QStringLiteral("ChooseFiles"), {QStringLiteral("['%1']").arg(file)}).out,
              QStringLiteral("(1,)"));
    EXPECT_TRUE(QDir(out.path()).isEmpty(QDir::Files));
    ASSERT_TRUE(menu("device_export_btn"));
    QJsonObject exported;
    ASSERT_TRUE(eventually([&] {
        QFile f(file);
        exported =
            f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
        return !exported.isEmpty();
    }));
    EXPECT_EQ(exported.value(QStringLiteral("profileUUID")).toString(), exportedUuid);
    EXPECT_EQ(lightMode(exported), 3);

    // deleted: gone from the list and from the folder
    ASSERT_TRUE(menu("device_sub_btn"));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(eventually([&] { return !listed().contains(QStringLiteral("profile2")); }))
        << listed().join(',').toStdString();
    // the list is written first, the document removed right after
    EXPECT_TRUE(eventually([&] { return profileDocument(QStringLiteral("profile2")).isEmpty(); }));

    // imported: listed under the file's name, a new UUID, the static lighting
    ASSERT_TRUE(choose(file));
    ASSERT_TRUE(menu("device_import_btn"));
    ASSERT_TRUE(eventually([&] { return listed().contains(QStringLiteral("shared")); }))
        << listed().join(',').toStdString();
    const QJsonObject imported = profileDocument(QStringLiteral("shared"));
    const QString importedUuid = imported.value(QStringLiteral("profileUUID")).toString();
    EXPECT_FALSE(importedUuid.isEmpty());
    EXPECT_NE(importedUuid, exportedUuid);
    EXPECT_EQ(lightMode(imported), 3);
    EXPECT_TRUE(QFile::exists(
        home.filePath(QStringLiteral("data/Talvorn Software/mouse/%1.Json").arg(importedUuid))));
    ASSERT_TRUE(eventually([] {
        return act(QStringLiteral("mouse/device_profile_combo"), "select", QStringLiteral("1")) &&
               property(QStringLiteral("mouse/device_profile_name_edit"), "text") == "shared";
    }));
}

TEST_F(MousePage, DesktopMouseSettingsStartOrAreMissedWithAWord) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString marker = bin.filePath(QStringLiteral("started"));
    const QString tool = bin.filePath(QStringLiteral("xfce4-mouse-settings"));
    {
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(marker).toUtf8());
    }
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    sim.plug(Kind::Mouse, Link::Wired);
    // Only the folder with the tool on PATH: whatever this machine has installed stays out.
    start(bin.path(), QStringLiteral("XFCE"));
    waitForMouse();
    ASSERT_TRUE(act(QStringLiteral("mouse/system_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("mouse/windowdeviceset_0"), "click"));
    EXPECT_TRUE(eventually([&] { return QFile::exists(marker); }))
        << "the desktop's mouse settings did not start";
    EXPECT_FALSE(automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("MsgWnd")));

    QFile::remove(tool);
    ASSERT_TRUE(act(QStringLiteral("mouse/windowdeviceset_0"), "click"));
    ASSERT_TRUE(eventually([] { return automation(QStringLiteral("ListWindows")).out.contains("MsgWnd"); }))
        << "no word that nothing was found";
    EXPECT_EQ(property(QStringLiteral("MessageText"), "textkey", QStringLiteral("MsgWnd")),
              QStringLiteral("desktop_settings_missing_text"));
}

} // namespace
