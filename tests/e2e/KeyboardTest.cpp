// The keyboard's page in the program with --automation, on a simulated keyboard by cable: the
// typing settings land in the keyboard's profile record, a key pressed on the keyboard lights the
// reactive mode's key on the page, and a custom colour painted on the page lands in the keyboard's
// colour page.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

using zv::sim::Area;
using zv::sim::Kind;
using zv::sim::Link;

using namespace zvtest::e2e;

// Asks the automation interface for a control's property and unwraps the one-element tuple it
// prints: "('true',)" has 9 characters, so mid(2, 4) gives "true". Any other output becomes
// "<error: …>" with the error text, which never equals an expected value, so a polling check keeps
// waiting instead of passing.
QString property(const QString& control, const char* name) {
    const Result r =
        automation(QStringLiteral("GetProperty"),
                   {quoted(QStringLiteral("MainWnd")), quoted(control), quoted(QString::fromLatin1(name))});
    QString v = r.out;
    if (v.startsWith(QLatin1String("('")) && v.endsWith(QLatin1String("',)"))) return v.mid(2, v.size() - 5);
    return QStringLiteral("<error: ") + r.err.trimmed() + QLatin1Char('>');
}

// Returns the whole Result, not a bool, so each caller checks exitCode itself and can report it.
Result act(const QString& control, const char* action, const QString& argument = {}) {
    return automation(QStringLiteral("Act"), {quoted(QStringLiteral("MainWnd")), quoted(control),
                                              quoted(QString::fromLatin1(action)), quoted(argument)});
}

// True only once the device listing holds this exact line: the keyboard's tab shown and its link
// wired.
bool keyboardShown() {
    const Result r = automation(QStringLiteral("ListDevices"));
    return r.out.contains(QLatin1String("keyboard tab=shown connection=wired"));
}

class Keyboard : public ::testing::Test {
protected:
    // The bus and temporary home are checked and the simulated keyboard is plugged before the
    // program starts. The program gets its own data and config folders and the simulator socket
    // only through --devsim, with ZENTROVI_DEVSIM taken out of the inherited environment.
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
        kb = sim.plug(Kind::Keyboard, Link::Wired);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
        env.remove(QStringLiteral("ZENTROVI_DEVSIM"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ZENTROVI_EXE),
                      {QStringLiteral("--automation"), QStringLiteral("--devsim"),
                       QString::fromStdString(sim.socketPath().string())});
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(eventually(keyboardShown, 30000)) << "the keyboard's tab did not show";
        // The page has read the keyboard once its lighting panel shows the mode it holds (the wave).
        ASSERT_TRUE(eventually([] {
            return property(QStringLiteral("keyboard/light_combo_modeSelect"), "selecteditem") == "1";
        }));
    }
    // Ends the program with SIGTERM; if it is still running after 10 s, the test fails and the
    // process is killed.
    void TearDown() override {
        if (program.state() == QProcess::NotRunning) return;
        program.terminate();
        if (!program.waitForFinished(10000)) {
            ADD_FAILURE() << "the program did not end on SIGTERM";
            program.kill();
            program.waitForFinished(5000);
        }
    }
    // Reads one byte of the simulated keyboard's memory area; at(0) throws if the read comes back
    // empty.
    std::uint8_t recordByte(int byte) {
        return sim.read(kb, Area::Memory, static_cast<std::size_t>(byte), 1).at(0);
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
    int kb = 0;
};

// The settings are clicked in order. The last case sets byte 20 back to 0, so the checks after the
// loop show that clearing it left bytes 21 and 22 at 1.
TEST_F(Keyboard, TypingSettingsChangeTheirBytesOfTheProfileRecord) {
    ASSERT_EQ(act(QStringLiteral("keyboard/system_Op_tab"), "click").exitCode, 0);
    struct Case {
        const char* control;
        int byte, value;
    };
    for (const Case& c :
         {Case{"keyboard/6flag_option", 20, 1}, Case{"keyboard/winlockflag_option", 21, 1},
          Case{"keyboard/polling_rate_option_1", 22, 1}, Case{"keyboard/6flag_option", 20, 0}}) {
        SCOPED_TRACE(c.control);
        ASSERT_EQ(act(QString::fromLatin1(c.control), "click").exitCode, 0);
        // Each write reaches the simulated keyboard some time after the click, so the byte is
        // polled.
        EXPECT_TRUE(eventually([&] { return recordByte(c.byte) == c.value; }));
        // Byte 1 holds the lighting mode; 1 is the wave that SetUp waited for.
        EXPECT_EQ(recordByte(1), 1); // the wave stays
    }
    EXPECT_EQ(recordByte(21), 1);
    EXPECT_EQ(recordByte(22), 1);
}

TEST_F(Keyboard, AKeyPressedOnTheKeyboardLightsItsKeyInTheReactiveMode) {
    ASSERT_EQ(act(QStringLiteral("keyboard/light_combo_modeSelect"), "select", QStringLiteral("7")).exitCode,
              0);
    // The mode is picked on the page and must reach byte 1 of the record before the key is
    // checked.
    ASSERT_TRUE(eventually([&] { return recordByte(1) == 7; }));
    // Untouched keys stay dark in the reactive mode.
    const QString dark = QStringLiteral("FF000000");
    ASSERT_TRUE(eventually([&] { return property(QStringLiteral("keyboard/key_64"), "ledcolour") == dark; }));
    sim.pressKey(kb, 64); // slot 64 is the A key
    EXPECT_TRUE(eventually([&] { return property(QStringLiteral("keyboard/key_64"), "ledcolour") != dark; }))
        << dark.toStdString();
    sim.releaseKey(kb, 64);
}

// Mode 20 and custom slot 2 are set first (bytes 1 and 25), then the colour is typed in.
TEST_F(Keyboard, ACustomColourPaintedOnThePageLandsInTheColourPage) {
    ASSERT_EQ(act(QStringLiteral("keyboard/light_combo_modeSelect"), "select", QStringLiteral("20")).exitCode,
              0);
    ASSERT_TRUE(eventually([&] { return recordByte(1) == 20; }));
    ASSERT_EQ(
        act(QStringLiteral("keyboard/light_combo_custommodeSelect"), "select", QStringLiteral("2")).exitCode,
        0);
    ASSERT_TRUE(eventually([&] { return recordByte(25) == 2; }));
    ASSERT_EQ(act(QStringLiteral("keyboard/deng_edit_R"), "type", QStringLiteral("12")).exitCode, 0);
    ASSERT_EQ(act(QStringLiteral("keyboard/deng_edit_G"), "type", QStringLiteral("34")).exitCode, 0);
    ASSERT_EQ(act(QStringLiteral("keyboard/deng_edit_B"), "type", QStringLiteral("56")).exitCode, 0);
    // Waiting for the blue value in byte 8 makes sure the colour is stored before the key is
    // painted with it.
    ASSERT_TRUE(eventually([&] { return recordByte(8) == 56; }));
    ASSERT_EQ(act(QStringLiteral("keyboard/key_64"), "click").exitCode, 0);
    const std::vector<std::uint8_t> painted{12, 34, 56};
    // Custom page 2 starts at 2 * 512 = 1024 and each slot takes 3 bytes, so slot 64 starts at
    // 1024 + 192 = 1216.
    EXPECT_TRUE(eventually([&] { return sim.read(kb, Area::Pages, 2 * 512 + 3 * 64, 3) == painted; }));
    // The other keys of the group keep their colours.
    EXPECT_NE(sim.read(kb, Area::Pages, 2 * 512 + 3 * 65, 3), painted);
}

TEST_F(Keyboard, AProfileSwitchedOnTheKeyboardShowsOnThePage) {
    // Profile 2 of the keyboard holds the breathing (code 5) at brightness 2.
    const std::uint8_t record[] = {2, 5, 2, 2};
    // Records are 26 bytes apart, so profile 2's record starts at byte 52. It is written before
    // the switch, so the page finds it when it reads the new profile.
    sim.write(kb, Area::Memory, 2 * 26, record);
    sim.switchProfile(kb, 2);
    EXPECT_TRUE(eventually(
        [] { return property(QStringLiteral("keyboard/light_combo_modeSelect"), "selecteditem") == "5"; }));
    // The brightness is checked once, with no polling, after the mode has already shown on the
    // page.
    EXPECT_EQ(property(QStringLiteral("keyboard/deng_light_slider"), "value"), QStringLiteral("2"));
}

} // namespace
