// The recoil panel end to end: the program with --automation on a bus of its own and a simulated
// mouse behind its receiver; a bullet edited in the panel and saved lands in the mouse's recoil area.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using zv::sim::Kind;
using zv::sim::Link;
using namespace zvtest::e2e;

// An action on a control of the main window; false while the program refuses it (hidden, ...).
bool act(const QString& control, const char* action, const QString& argument = QString()) {
    // Used inside eventually for steps the program refuses until the control can take them.
    return automation(QStringLiteral("Act"), {quoted(QStringLiteral("MainWnd")), quoted(control),
                                              quoted(QString::fromLatin1(action)), quoted(argument)})
               .exitCode == 0;
}

QString property(const QString& control, const char* name) {
    const Result r =
        automation(QStringLiteral("GetProperty"),
                   {quoted(QStringLiteral("MainWnd")), quoted(control), quoted(QString::fromLatin1(name))});
    // Unlike the helper in ShellTest, the raw gdbus reply is returned, so expected values carry
    // their "('...',)" wrapping.
    return r.out;
}

// SetUp only checks the bus and the directory; start() is separate so a test can plug simulated
// devices before the program comes up and finds them.
class Shoot : public ::testing::Test {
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
        // An inherited ZENTROVI_DEVSIM is not passed on, so only the --devsim argument names the
        // simulator.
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
        if (program.state() == QProcess::NotRunning) return;
        // terminate sends SIGTERM; an instance that has not ended within 10 s is reported as a
        // failure and then killed.
        program.terminate();
        if (!program.waitForFinished(10000)) {
            ADD_FAILURE() << "the program did not end on SIGTERM";
            program.kill();
            program.waitForFinished(5000);
        }
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    // sim is built from home's path, so home must stay declared before it: members are constructed
    // in declaration order.
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
};

TEST_F(Shoot, AnEditedBulletLandsInTheRecoilArea) {
    // Plugged before start(), so the mouse is there when the program comes up; the returned number
    // addresses it in sim.read.
    const int mouse = sim.plug(Kind::Mouse, Link::Receiver);
    start();
    ASSERT_TRUE(eventually([] {
        return automation(QStringLiteral("ListDevices")).out.contains(QLatin1String("mouse tab=shown"));
    }));
    // The mouse's recoil tab (function tab 7) shows the panel.
    EXPECT_EQ(property(QStringLiteral("mouse/magic_Op_tab"), "textkey"),
              QStringLiteral("('profile_tab_shoot',)"));
    // Retried because the click is refused until the tab can take it.
    ASSERT_TRUE(eventually([] { return act(QStringLiteral("mouse/magic_Op_tab"), "click"); }));
    ASSERT_TRUE(eventually([] { return act(QStringLiteral("mouse/bullet_op_2"), "click"); }));
    EXPECT_EQ(property(QStringLiteral("mouse/bullet_select_index"), "text"), QStringLiteral("('3',)"));

    // Bullet 3: 4 to the left, 7 downwards, 95 ms.
    ASSERT_EQ(property(QStringLiteral("mouse/bullet_x_check"), "selected"), QStringLiteral("('false',)"));
    ASSERT_TRUE(act(QStringLiteral("mouse/bullet_x_check"), "click"));
    EXPECT_EQ(property(QStringLiteral("mouse/bullet_x_check"), "textkey"),
              QStringLiteral("('mouse_move_to_left_text',)"));
    ASSERT_TRUE(act(QStringLiteral("mouse/bullet_x_eidt"), "type", QStringLiteral("4")));
    ASSERT_TRUE(act(QStringLiteral("mouse/bullet_y_eidt"), "type", QStringLiteral("7")));
    ASSERT_TRUE(act(QStringLiteral("mouse/bullet_delay_eidt"), "type", QStringLiteral("95")));

    // The gun's document holds the bullet at once.
    const QString doc = home.filePath(QStringLiteral("data/Talvorn Software/mouse/ShootData_0.Shoot"));
    // The file may be missing or still partly written while polled: a failed open returns false,
    // and content that does not parse gives an empty Events array, so both cases are retried.
    ASSERT_TRUE(eventually([&] {
        QFile f(doc);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QJsonArray events =
            QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("Events")).toArray();
        return events.size() == 180 && events[15].toObject().value(QLatin1String("Delay")).toInt() == 95;
    }));

    ASSERT_TRUE(act(QStringLiteral("mouse/shootdate_save_btn"), "click"));
    // Gun 0's block starts at 24; bullet 3's horizontal move is its event 14, the vertical one 15.
    const std::vector<std::uint8_t> want{0x05, 0x00, 0x84, 0x04, 95, 0x00, 0x05, 0x07};
    ASSERT_TRUE(eventually([&] {
        // The offset is 24 + 4 + 4 * 14 = 84, and 8 bytes are read, that is events 14 and 15 at 4
        // bytes each.
        return sim.read(mouse, zv::sim::Area::Recoil, 24 + 4 + 4 * 14, 8) == want;
    })) << "the bullet did not reach the mouse";
    const auto header = sim.read(mouse, zv::sim::Area::Recoil, 0, 24);
    EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.begin() + 6),
              (std::vector<std::uint8_t>{0xAA, 0x55, 0x68, 0x0B, 0x04, 0x00}));
    // Byte 16 of the header holds the block start of 24 used above.
    EXPECT_EQ(header[16], 24);
    // Bytes 22 and 23 form a little-endian 16-bit value, e.g. 0x94 | 0x08 << 8 = 148 + 2048 =
    // 2196.
    EXPECT_EQ(header[22] | (header[23] << 8), 2196);
}

} // namespace
