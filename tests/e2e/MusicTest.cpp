// The program on the simulator with a keyboard by cable and a user-mode PulseAudio whose null sink
// plays noise bursts: spectra reach the main window and the keyboard's music-mode frames follow
// the sound. The host colour and spectra of other programs arrive over the bus, checked. Skips
// when no PulseAudio can start on the machine.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "audio/PulseServer.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

namespace {

using zv::sim::Kind;
using zv::sim::Link;
using namespace zvtest::e2e;

// Splits the ListDevices answer at single quotes, so each quoted entry becomes its own piece, and
// returns the first piece that starts with the kind and a space, such as a "keyboard tab=shown"
// entry; an empty string when no device of that kind is listed.
QString device(const QString& kind) {
    for (const QString& line : automation(QStringLiteral("ListDevices")).out.split(QLatin1Char('\'')))
        if (line.startsWith(kind + QLatin1Char(' '))) return line;
    return {};
}

// Returns the whole Result rather than a flag, so callers check exitCode themselves; the window is
// always MainWnd here.
Result act(const QString& control, const char* action, const QString& argument = {}) {
    return automation(QStringLiteral("Act"), {quoted(QStringLiteral("MainWnd")), quoted(control),
                                              quoted(QString::fromLatin1(action)), quoted(argument)});
}

// A number of the music status ("spectra=N keyboard=M capture=on output=zv_a").
long long status(const char* key) {
    // MusicStatus answers with one line of key=number pairs that this helper picks apart.
    const QString s = automation(QStringLiteral("MusicStatus")).out;
    // The key is not anchored, and a missing key or a failed call gives -1. With "spectra=250
    // keyboard=40", status("keyboard") returns 40.
    const auto m = QRegularExpression(QString::fromLatin1(key) + QStringLiteral("=(\\d+)")).match(s);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Calls a method of the program's interface through gdbus on the session bus. The arguments are
// gdbus text values, so an array is written as "[0, 200, 0, 0, 0, 0]". A refused call leaves the
// bus error name in err, which the tests search for InvalidArgs.
Result service(const QString& method, const QStringList& args) {
    return run(QStringLiteral("gdbus"),
               QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                           QStringLiteral("com.talvorn.Zentrovi"), QStringLiteral("--object-path"),
                           QStringLiteral("/com/talvorn/Zentrovi"), QStringLiteral("--method"),
                           QStringLiteral("com.talvorn.Zentrovi.") + method} +
                   args);
}

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
        // The PulseAudio server keeps its files under the temporary home, so it is made only after
        // home has been checked.
        pulse = std::make_unique<zvtest::PulseServer>(home.filePath(QStringLiteral("pulse")).toStdString());
        // Skipping from SetUp ends the test before its body, so machines without PulseAudio do not
        // fail.
        if (!pulse->ok()) GTEST_SKIP() << "a user-mode PulseAudio could not start on this machine";
    }
    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
        // Points the program at the test's own PulseAudio, so capture and output use its null sink
        // instead of the machine's sound server.
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString(pulse->address()));
        // An inherited ZENTROVI_DEVSIM is dropped, so the simulator socket reaches the program
        // only through the --devsim argument.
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
        // The audio server is taken down only after the program, its client, has ended or been
        // killed.
        pulse.reset();
    }
    // The distinct frames the keyboard streams during `ms`.
    std::set<std::vector<std::uint8_t>> framesDuring(int keyboard, int ms) {
        // Samples the latest frame about every 10 ms. Identical frames collapse in the set, so a
        // steady lighting yields a size of 1.
        std::set<std::vector<std::uint8_t>> seen;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            seen.insert(sim.lightFrames(keyboard).last);
            QThread::msleep(10);
        }
        return seen;
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    std::unique_ptr<zvtest::PulseServer> pulse;
    // Members are built in declaration order, so home exists before the simulator takes its socket
    // path from it.
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
};

TEST_F(Music, KeyboardFramesFollowTheSoundInMusicMode) {
    const int keyboard = sim.plug(Kind::Keyboard, Link::Wired);
    start();
    ASSERT_TRUE(
        eventually([] { return device(QStringLiteral("keyboard")).contains(QLatin1String("tab=shown")); }));
    // The mode combo is enabled only once the keyboard has been read; selecting earlier could
    // fail.
    ASSERT_TRUE(eventually([] { return enabled(QStringLiteral("keyboard/light_combo_modeSelect")); }));
    // "capture=on output=zv_a" means the audio path is ready; without it the spectrum counters
    // would not move.
    ASSERT_TRUE(eventually([] {
        return automation(QStringLiteral("MusicStatus"))
            .out.contains(QLatin1String("capture=on output=zv_a"));
    })) << automation(QStringLiteral("MusicStatus")).out.toStdString();

    // music mode (item 29 of the list) with a red foreground: the host streams the frames
    ASSERT_EQ(act(QStringLiteral("keyboard/light_combo_modeSelect"), "select", QStringLiteral("29")).exitCode,
              0);
    // Brightness 4 on the slider, the value the pad and headset pages also read back from their
    // profiles.
    ASSERT_EQ(act(QStringLiteral("keyboard/deng_light_slider"), "slide", QStringLiteral("4")).exitCode, 0);
    ASSERT_TRUE(eventually([&] { return sim.lightFrames(keyboard).count > 0; })) << "no frames in music mode";
    ASSERT_EQ(act(QStringLiteral("keyboard/audio_FgColor_check"), "click").exitCode, 0);
    ASSERT_EQ(act(QStringLiteral("keyboard/audiocolor_option_0"), "click").exitCode, 0);

    // the null sink's monitor delivers silence: the frames settle
    QThread::msleep(1500);
    // One second sampled after 1.5 s of silence. At most two distinct frames are allowed: the
    // settled one and possibly one still changing.
    const auto quiet = framesDuring(keyboard, 1000);
    EXPECT_LE(quiet.size(), 2u);

    // Both counters are read before the noise, so the later checks measure only what the sound
    // caused.
    const long long spectra = status("spectra"), handed = status("keyboard");
    {
        // The player lives only inside this block, so the bursts stop when it closes.
        zvtest::Player noise(pulse->address(), "zv_a", zvtest::Player::NoiseBursts);
        const auto loud = framesDuring(keyboard, 3000);
        EXPECT_FALSE(noise.failed());
        EXPECT_GE(loud.size(), 5u) << "the frames did not follow the sound";
        // some key shows the foreground red
        bool red = false;
        // Frames are RGB triples. The bound i + 2 < size ignores a trailing incomplete triple. A
        // key counts as red when R is over 100 and G and B are both 0.
        for (const auto& f : loud)
            for (std::size_t i = 0; i + 2 < f.size(); i += 3)
                red |= f[i] > 100 && f[i + 1] == 0 && f[i + 2] == 0;
        EXPECT_TRUE(red);
    }
    // During about 3 s of sound, more than 100 new spectra and more than 30 keyboard hand-offs are
    // expected.
    EXPECT_GT(status("spectra"), spectra + 100);
    EXPECT_GT(status("keyboard"), handed + 30);

    // silence again: one spectrum of the drop, then none until the sound comes back
    QThread::msleep(1500);
    // After 1.5 s of silence the count is read again. The next second may add at most one
    // spectrum, the drop to silence.
    const long long afterSound = status("spectra");
    QThread::msleep(1000);
    EXPECT_LE(status("spectra"), afterSound + 1);
}

TEST_F(Music, HostColourAndSpectraFromOtherProgramsAreChecked) {
    const int keyboard = sim.plug(Kind::Keyboard, Link::Wired);
    start();
    ASSERT_TRUE(
        eventually([] { return device(QStringLiteral("keyboard")).contains(QLatin1String("tab=shown")); }));
    ASSERT_TRUE(eventually([] { return enabled(QStringLiteral("keyboard/light_combo_modeSelect")); }));
    // host-colour mode (item 30): every key shows the colour another program sends
    ASSERT_EQ(act(QStringLiteral("keyboard/light_combo_modeSelect"), "select", QStringLiteral("30")).exitCode,
              0);
    ASSERT_EQ(act(QStringLiteral("keyboard/deng_light_slider"), "slide", QStringLiteral("4")).exitCode, 0);
    // the frames flow once the keyboard is read: its lighting runs from then on
    ASSERT_TRUE(eventually([&] { return sim.lightFrames(keyboard).count > 0; }));
    // Every key lit in channel c (0 red, 1 green, 2 blue) alone; positions without a key stay dark.
    const auto everyKeyIn = [&](std::size_t c) {
        // Any non-zero value in another channel fails at once. More than 60 positions must be lit
        // in channel c, while unused positions may stay dark.
        const auto f = sim.lightFrames(keyboard).last;
        int lit = 0;
        for (std::size_t i = 0; i + 2 < f.size(); i += 3) {
            for (std::size_t other = 0; other < 3; ++other)
                if (other != c && f[i + other] != 0) return false;
            lit += f[i + c] > 0;
        }
        return lit > 60;
    };
    // Six values with 200 in the second place: every key is then expected in green alone (channel
    // 1).
    ASSERT_EQ(service(QStringLiteral("HostColour"), {QStringLiteral("[0, 200, 0, 0, 0, 0]")}).exitCode, 0);
    EXPECT_TRUE(eventually([&] { return everyKeyIn(1); }))
        << "the host colour did not reach the keyboard: " << [&] {
               std::string t;
               for (const std::uint8_t b : sim.lightFrames(keyboard).last) t += std::to_string(b) + " ";
               return t + " frames " + std::to_string(sim.lightFrames(keyboard).count);
           }();

    // Each call is refused with InvalidArgs: only three values, 256 in a byte, and 300 among seven
    // values. The third shows that a longer list is still checked within its first six.
    for (const char* bad : {"[0, 200, 0]", "[256, 0, 0, 0, 0, 0]", "[0, 0, 300, 0, 0, 0, 0]"}) {
        const Result r = service(QStringLiteral("HostColour"), {QString::fromLatin1(bad)});
        EXPECT_TRUE(r.err.contains(QLatin1String("InvalidArgs"))) << bad << ": " << r.err.toStdString();
    }
    // A peer program may send more than six values: the first six are used.
    ASSERT_EQ(
        service(QStringLiteral("HostColour"), {QStringLiteral("[0, 0, 200, 0, 0, 0, 999, -1]")}).exitCode, 0);
    // 200 in the third place turns the keys blue. The 999 and -1 in the seventh and eighth places
    // were accepted, so values past the sixth are not range-checked.
    EXPECT_TRUE(eventually([&] { return everyKeyIn(2); }));
    const long long before = status("spectra");
    QStringList values;
    // A 500-value spectrum: 0 first, then 100 everywhere else.
    for (int i = 0; i < 500; ++i) values << QString::number(i == 0 ? 0 : 100);
    ASSERT_EQ(service(QStringLiteral("Spectrum"),
                      {QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']')})
                  .exitCode,
              0);
    // 9000 at index 7 must be refused, and so must a three-value spectrum, so both range and
    // length are checked.
    values[7] = QStringLiteral("9000");
    EXPECT_TRUE(service(QStringLiteral("Spectrum"),
                        {QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']')})
                    .err.contains(QLatin1String("InvalidArgs")));
    EXPECT_TRUE(service(QStringLiteral("Spectrum"), {QStringLiteral("[1, 2, 3]")})
                    .err.contains(QLatin1String("InvalidArgs")));
    // A longer spectrum is cut to its first 500 values.
    values[7] = QStringLiteral("100");
    // 501 values with 9000 last are accepted, because only the first 500 are kept and checked.
    values << QStringLiteral("9000");
    ASSERT_EQ(service(QStringLiteral("Spectrum"),
                      {QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']')})
                  .exitCode,
              0);
    // At least one of the accepted spectra must have been counted since the count was taken before
    // sending.
    EXPECT_GE(status("spectra"), before + 1);
}

} // namespace
