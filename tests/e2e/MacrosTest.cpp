// The program with --automation on the simulator: macros made in the macro panel, put on mouse
// buttons through the key panel, land in the mouse's macro area and key table; removing a macro
// renumbers the keys in the device and in the profile document.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

using zv::sim::Area;
using zv::sim::Kind;
using zv::sim::Link;
using namespace zvtest::e2e;

QString property(const QString& window, const QString& control, const char* name) {
    const Result r = automation(QStringLiteral("GetProperty"),
                                {quoted(window), quoted(control), quoted(QString::fromLatin1(name))});
    QString v = r.out;
    if (v.startsWith(QLatin1String("('")) && v.endsWith(QLatin1String("',)"))) return v.mid(2, v.size() - 5);
    return QStringLiteral("<error: ") + r.err.trimmed() + QLatin1Char('>');
}

bool act(const QString& control, const char* action, const QString& argument = QString(),
         const QString& window = QStringLiteral("MainWnd")) {
    const Result r =
        automation(QStringLiteral("Act"),
                   {quoted(window), quoted(control), quoted(QString::fromLatin1(action)), quoted(argument)});
    EXPECT_EQ(r.exitCode, 0) << control.toStdString() << ": " << r.err.toStdString();
    return r.exitCode == 0;
}

// The program's windows. A call that arrives while a message box is being opened may go
// unanswered; a short time-out lets the next one ask again.
QString windows() {
    return run(QStringLiteral("gdbus"),
               {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout"),
                QStringLiteral("3"), QStringLiteral("--dest"), QStringLiteral("com.talvorn.Zentrovi"),
                QStringLiteral("--object-path"), QStringLiteral("/com/talvorn/Zentrovi/Automation"),
                QStringLiteral("--method"), QStringLiteral("com.talvorn.Zentrovi.Automation.ListWindows")})
        .out;
}

// Answers the message box that is up with its confirm button.
bool confirm() {
    if (!eventually([] { return windows().contains(QLatin1String("MsgWnd")); }, 30000)) return false;
    return act(QStringLiteral("confirm_btn"), "click", QString(), QStringLiteral("MsgWnd"));
}

class Macros : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
        mouse = sim.plug(Kind::Mouse, Link::Wired);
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
        ASSERT_TRUE(eventually([] {
            return property(QStringLiteral("MainWnd"), QStringLiteral("mouse/macro_name_list"), "enabled") ==
                   QLatin1String("true");
        })) << "the program did not come up on the bus";
        ASSERT_TRUE(eventually([&] { return sim.requests(mouse) > 0; }));
    }
    void TearDown() override {
        if (program.state() == QProcess::NotRunning) return;
        program.terminate();
        if (!program.waitForFinished(10000)) {
            ADD_FAILURE() << "the program did not end on SIGTERM";
            program.kill();
            program.waitForFinished(5000);
        }
    }

    QString mouseFolder() const { return home.filePath(QStringLiteral("data/Talvorn Software/mouse")); }
    // Assignment of key `key` in the mouse's profile document (-1 when there is none).
    long long assignment(int key) const {
        for (const QString& name : QDir(mouseFolder()).entryList({QStringLiteral("*.json")})) {
            QFile f(QDir(mouseFolder()).filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
            const QJsonArray keys =
                doc[QStringLiteral("Device")].toArray()[0].toObject()[QStringLiteral("KeyList")].toArray();
            if (key < keys.size())
                return keys[key].toObject()[QStringLiteral("Assignment")].toVariant().toLongLong();
        }
        return -1;
    }
    // The key table slot holding `kind`/`p1` (its index), or -1.
    int slotWith(std::uint8_t kind, std::uint8_t p1) const {
        const auto table = sim.read(mouse, Area::KeyTable, 0, 512);
        for (std::size_t s = 0; s + 2 < table.size(); s += 3)
            if (table[s] == kind && table[s + 1] == p1) return static_cast<int>(s / 3);
        return -1;
    }
    int countOf(std::uint8_t kind) const {
        const auto table = sim.read(mouse, Area::KeyTable, 0, 512);
        int n = 0;
        for (std::size_t s = 0; s + 2 < table.size(); s += 3) n += table[s] == kind;
        return n;
    }

    void addMacroWithMove(int direction) {
        ASSERT_TRUE(act(QStringLiteral("mouse/macro_btn_name_add"), "click"));
        static const char* buttons[] = {
            "mouse/macro_inset_moveleftkey_btn", "mouse/macro_inset_moverightkey_btn",
            "mouse/macro_inset_moveupkey_btn", "mouse/macro_inset_movedownkey_btn"};
        ASSERT_TRUE(act(QString::fromLatin1(buttons[direction]), "click"));
    }
    // Puts macro `macro` on mouse button `key` through the key panel and saves to the device.
    void assign(int key, int macro) {
        ASSERT_TRUE(act(QStringLiteral("mouse/key_Op_tab"), "click"));
        ASSERT_TRUE(act(QStringLiteral("mouse/key_") + QString::number(key), "click"));
        ASSERT_TRUE(act(QStringLiteral("mouse/keyset_function_combo"), "select", QStringLiteral("9")));
        ASSERT_TRUE(act(QStringLiteral("mouse/keyset_macro_combo"), "select", QString::number(macro)));
        ASSERT_TRUE(act(QStringLiteral("mouse/key_butt_prosave"), "click"));
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
    int mouse = -1;
};

TEST_F(Macros, AMacroOnAMouseButtonReachesTheMacroAreaAndTheKeyTable) {
    ASSERT_TRUE(act(QStringLiteral("mouse/macro_Op_tab"), "click"));
    addMacroWithMove(1);
    EXPECT_EQ(property(QStringLiteral("MainWnd"), QStringLiteral("mouse/macro_edit_macroname"), "text"),
              QStringLiteral("macro_1"));
    assign(3, 0);
    // One macro with one event: a move right by 10 after which it waits 50 ms.
    const std::vector<std::uint8_t> image{0xAA, 0x55, 26, 0,  1, 0, 0, 0, 0, 0,  0, 0,    0,
                                          0,    0,    0,  18, 0, 1, 0, 0, 0, 50, 0, 0x04, 10};
    ASSERT_TRUE(sim.waitUntil([&] { return sim.read(mouse, Area::Macro, 0, image.size()) == image; },
                              std::chrono::seconds(10)))
        << "the macro image did not arrive";
    ASSERT_TRUE(sim.waitUntil([&] { return slotWith(0x70, 0) >= 0; }, std::chrono::seconds(10)));
    // The document follows the key table.
    EXPECT_TRUE(eventually([&] { return assignment(3) >> 8 == 0x7000; })) << assignment(3);
}

TEST_F(Macros, RemovingAMacroRenumbersTheKeysInTheDeviceAndTheDocument) {
    ASSERT_TRUE(act(QStringLiteral("mouse/macro_Op_tab"), "click"));
    for (int d = 0; d < 3; ++d) addMacroWithMove(d);
    assign(3, 1);
    assign(4, 2);
    ASSERT_TRUE(sim.waitUntil([&] { return countOf(0x70) == 2; }, std::chrono::seconds(10)));
    // The document follows the key table.
    EXPECT_TRUE(eventually([&] { return assignment(4) >> 8 == 0x7002; })) << assignment(4);
    EXPECT_EQ(assignment(3) >> 8, 0x7001);

    ASSERT_TRUE(act(QStringLiteral("mouse/macro_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("mouse/macro_name_list"), "select", QStringLiteral("1")));
    ASSERT_TRUE(act(QStringLiteral("mouse/macro_btn_name_sub"), "click"));
    ASSERT_TRUE(confirm()) << "no question before the removal";
    ASSERT_TRUE(confirm()) << "no question about the key that plays the macro";

    // The key on macro 1 has its factory code again, the key on macro 2 now plays macro 1.
    ASSERT_TRUE(eventually([&] { return assignment(4) >> 8 == 0x7001; }));
    EXPECT_EQ(assignment(3), 0x101000);
    // The device's macro area holds the former macro 2 alone, as device macro 0: a move up (type 5
    // pressed) by 10.
    ASSERT_TRUE(sim.waitUntil(
        [&] {
            const auto head = sim.read(mouse, Area::Macro, 0, 26);
            return head[4] == 1 && head[24] == 0x85;
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(property(QStringLiteral("MainWnd"), QStringLiteral("mouse/macro_name_list"), "selecteditem"),
              QStringLiteral("0"));
}

} // namespace
