// The program with --automation on the simulator with a mouse pad or a headset: the pad's lighting
// reaches its record and its light frames, its status shows on the power panel, the headset's LED
// reports carry the chosen colour, and an equaliser preset lands in the headset's profile.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <json/json.h>

#include <fstream>

namespace {

using zv::sim::Kind;
using namespace zvtest::e2e;

// GetProperty prints a one-element tuple such as "('64%',)". The two leading and three trailing
// characters are cut, so a size of 8 gives mid(2, 3) == "64%".
QString property(const QString& control, const char* name) {
    const Result r =
        automation(QStringLiteral("GetProperty"),
                   {quoted(QStringLiteral("MainWnd")), quoted(control), quoted(QString::fromLatin1(name))});
    QString v = r.out;
    if (v.startsWith(QLatin1String("('")) && v.endsWith(QLatin1String("',)"))) return v.mid(2, v.size() - 5);
    // a text with single quotes comes in double ones
    if (v.startsWith(QLatin1String("(\"")) && v.endsWith(QLatin1String("\",)")))
        return v.mid(2, v.size() - 5);
    // Any other answer becomes an error text, so an equality check fails and its message shows the
    // error.
    return QStringLiteral("<error: ") + r.err.trimmed() + QLatin1Char('>');
}

bool act(const QString& control, const char* action, const QString& argument = {}) {
    const Result r =
        automation(QStringLiteral("Act"), {quoted(QStringLiteral("MainWnd")), quoted(control),
                                           quoted(QString::fromLatin1(action)), quoted(argument)});
    // Records a failure naming the control, yet still returns the flag so callers can stop with
    // ASSERT.
    if (r.exitCode != 0) ADD_FAILURE() << control.toStdString() << ": " << r.err.toStdString();
    return r.exitCode == 0;
}

bool tabShown(const QString& kind) {
    const Result r = automation(QStringLiteral("ListDevices"));
    // A plain substring match, so "HD" or "MousePad" must be directly followed by " tab=shown".
    return r.out.contains(kind + QStringLiteral(" tab=shown"));
}

class PadHeadsetE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
    }
    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
        // The simulator socket reaches the program only through --devsim, never through an
        // inherited variable.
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
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000)) {
                ADD_FAILURE() << "the program did not end on SIGTERM";
                program.kill();
                program.waitForFinished(5000);
            } else {
                EXPECT_EQ(program.exitCode(), 0);
            }
        }
    }
    // The "SystemSetStages" of the headset's profile documents (one per profile).
    std::vector<Json::Value> headsetProfiles() {
        std::vector<Json::Value> out;
        // Walks every subfolder under data, because the profile folder's exact name is not fixed
        // here.
        QDirIterator it(home.filePath(QStringLiteral("data")), {QStringLiteral("*.Json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Only documents under an HD folder count as the headset's.
            if (!path.contains(QLatin1String("/HD/"))) continue;
            std::ifstream in(path.toStdString());
            Json::Value doc;
            Json::CharReaderBuilder b;
            std::string errors;
            // Files that fail to parse are skipped. A parsed file without these members yields a
            // null value, whose asInt() is 0.
            if (Json::parseFromStream(b, in, &doc, &errors))
                out.push_back(doc["Device"][0]["SystemSetStages"]);
        }
        return out;
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    // Declared after home, so its socket path comes from an already created temporary folder.
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
};

TEST_F(PadHeadsetE2e, PadLightingReachesItsRecordAndFramesAndItsPhoneShowsOnThePowerPanel) {
    const int pad = sim.plug(Kind::MousePad);
    // The first byte is the charge shown as "64%", and the last byte marks the phone on the
    // charger. It is flipped to 0 below.
    sim.setStatus(pad, {64, 1, 0, 0, 0, 1}); // charging, an iPhone on the charger
    start();
    ASSERT_TRUE(eventually([] { return tabShown(QStringLiteral("MousePad")); }));
    ASSERT_TRUE(
        eventually([] { return property(QStringLiteral("MousePad/deng_light_slider"), "value") == "4"; }));
    ASSERT_TRUE(
        eventually([] { return property(QStringLiteral("MousePad/device_power_value"), "text") == "64%"; }));
    EXPECT_EQ(property(QStringLiteral("MousePad/device_phone_type"), "bkimage"),
              QStringLiteral("file='power/Phone_type_iphone.png'"));
    EXPECT_EQ(property(QStringLiteral("MousePad/device_power_status"), "bkimage"),
              QStringLiteral("file='power/powering.png'"));
    // the phone is taken off: the next poll (every 5 s) shows it
    sim.setStatus(pad, {65, 1, 0, 0, 0, 0});
    // 15 s covers one 5 s poll with room to spare.
    EXPECT_TRUE(eventually(
        [] {
            return property(QStringLiteral("MousePad/device_phone_type"), "bkimage") ==
                   QLatin1String("file='power/Phone_type_no_device.png'");
        },
        15000));

    // the factory wave streams coloured frames; "off" darkens them and goes into the record
    ASSERT_TRUE(sim.waitUntil([&] { return sim.lightFrames(pad).count > 10; }, std::chrono::seconds(20)));
    // Item 8 is "off". Byte 1 of the pad's memory holds the lighting mode, so it should become 8.
    ASSERT_TRUE(act(QStringLiteral("MousePad/light_combo_modeSelect"), "select", QStringLiteral("8")));
    EXPECT_TRUE(sim.waitUntil([&] { return sim.read(pad, zv::sim::Area::Memory, 1, 1)[0] == 8; },
                              std::chrono::seconds(10)));
    EXPECT_TRUE(sim.waitUntil(
        [&] {
            const auto f = sim.lightFrames(pad).last;
            // An empty frame does not count as dark; only a received frame of all zeros does.
            return !f.empty() && std::all_of(f.begin(), f.end(), [](std::uint8_t b) { return b == 0; });
        },
        std::chrono::seconds(10)));
    // static white at full brightness: every LED lit again
    ASSERT_TRUE(act(QStringLiteral("MousePad/light_combo_modeSelect"), "select", QStringLiteral("3")));
    EXPECT_TRUE(sim.waitUntil(
        [&] {
            const auto f = sim.lightFrames(pad).last;
            // 45 bytes are 15 RGB triples, each at 254, which is 255 * 255 = 65025 shifted right
            // by 8.
            return sim.read(pad, zv::sim::Area::Memory, 1, 1)[0] == 3 && f.size() == 45 &&
                   std::all_of(f.begin(), f.end(), [](std::uint8_t b) { return b == 254; });
        },
        std::chrono::seconds(10)));
}

TEST_F(PadHeadsetE2e, HeadsetColourGoesOutOnBothSidesAndAPresetIsStoredInItsProfile) {
    const int hs = sim.plug(Kind::Headset);
    start();
    // The headset's tab is listed as "HD".
    ASSERT_TRUE(eventually([] { return tabShown(QStringLiteral("HD")); }));
    // no status block: no power box
    EXPECT_EQ(property(QStringLiteral("device_power_switch"), "visible"), QStringLiteral("false"));

    // the page shows the headset's profile once it is read
    ASSERT_TRUE(eventually([] { return property(QStringLiteral("HD/deng_light_slider"), "value") == "4"; }));
    ASSERT_TRUE(act(QStringLiteral("HD/light_combo_modeSelect"), "select", QStringLiteral("3"))); // static
    ASSERT_TRUE(act(QStringLiteral("HD/color_option_1"), "click")); // 255, 106, 0
    // full brightness: 255 * 255 >> 8 = 254, limited to 247; 106 -> 105
    EXPECT_TRUE(sim.waitUntil(
        [&] {
            // Every LED on both sides must match. Red 254 is limited to 247, and green 106 * 255 =
            // 27030 shifted right by 8 gives 105.
            const auto leds = sim.headsetLeds(hs);
            for (const auto& side : leds.rgb)
                for (const auto& led : side)
                    if (led != std::array<std::uint8_t, 3>{247, 105, 0}) return false;
            return true;
        },
        std::chrono::seconds(10)))
        << "LED 0: " << int(sim.headsetLeds(hs).rgb[0][0][0]) << "," << int(sim.headsetLeds(hs).rgb[0][0][1]);

    ASSERT_TRUE(act(QStringLiteral("HD/6533_voice_Op_tab"), "click"));
    // The preset options show only once the voice tab has been built.
    ASSERT_TRUE(
        eventually([] { return property(QStringLiteral("HD/6533_eq_option_3"), "visible") == "true"; }));
    ASSERT_TRUE(act(QStringLiteral("HD/6533_eq_option_3"), "click"));
    // Polls every headset profile document, because the preset is stored in whichever profile is
    // current.
    EXPECT_TRUE(eventually([this] {
        for (const Json::Value& s : headsetProfiles())
            if (s["EqType"].asInt() == 3) return true;
        return false;
    }));
    // Preset 3 also moves the first band slider to 10.
    EXPECT_EQ(property(QStringLiteral("HD/6533_eq_hz_slider_0"), "value"), QStringLiteral("10"));
}

} // namespace
