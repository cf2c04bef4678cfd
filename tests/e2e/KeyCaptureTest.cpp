// The program with --automation on the simulator and a private X server: a key combination
// pressed (injected with XTest by key code) while the key panel's key field has the focus is
// captured through the program's own X11 capture, saved, and lands in the simulated keyboard's
// key table and in the profile document.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "macros/MacroDocuments.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <linux/input-event-codes.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

extern char** environ;

namespace {

using zv::sim::Area;
using zv::sim::Kind;
using zv::sim::Link;
using namespace zvtest::e2e;

QString property(const QString& control, const char* name) {
    const Result r =
        automation(QStringLiteral("GetProperty"),
                   {quoted(QStringLiteral("MainWnd")), quoted(control), quoted(QString::fromLatin1(name))});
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

// A private X server for the whole suite: Xvfb picks a free display number and writes it to the pipe.
pid_t g_server = -1;
std::string g_display;

std::string startPrivateServer() {
    int p[2];
    if (::pipe(p) != 0) return {};
    std::string fd = std::to_string(p[1]);
    char xvfb[] = "Xvfb", displayfd[] = "-displayfd", tcp[] = "-nolisten", none[] = "tcp",
         noreset[] = "-noreset";
    char* argv[] = {xvfb, displayfd, fd.data(), tcp, none, noreset, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, p[0]);
    const int rc = posix_spawnp(&g_server, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(p[1]);
    std::string number;
    char c = 0;
    while (rc == 0 && ::read(p[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(p[0]);
    if (rc != 0 || number.empty()) {
        g_server = -1;
        return {};
    }
    return ":" + number;
}

class KeyCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_display = startPrivateServer(); }
    static void TearDownTestSuite() {
        if (g_server > 0) {
            kill(g_server, SIGTERM);
            waitpid(g_server, nullptr, 0);
            g_server = -1;
        }
    }
    void SetUp() override {
        if (g_display.empty()) GTEST_SKIP() << "Xvfb could not start";
        injector = XOpenDisplay(g_display.c_str());
        ASSERT_NE(injector, nullptr);
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
        keyboard = sim.plug(Kind::Keyboard, Link::Wired);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        // The window stays off screen; the capture opens the X server itself.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(g_display));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("XDG_SESSION_TYPE"));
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
            return property(QStringLiteral("keyboard/key_Op_tab"), "enabled") == QLatin1String("true");
        })) << "the program did not come up on the bus";
        ASSERT_TRUE(eventually([&] { return sim.requests(keyboard) > 0; }));
    }
    void TearDown() override {
        if (injector) XCloseDisplay(injector);
        if (program.state() == QProcess::NotRunning) return;
        program.terminate();
        if (!program.waitForFinished(10000)) {
            ADD_FAILURE() << "the program did not end on SIGTERM";
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // By key code (Linux code + 8), without modifiers of its own.
    void key(int linuxCode, bool down) {
        XTestFakeKeyEvent(injector, static_cast<unsigned>(linuxCode + 8), down, CurrentTime);
        XSync(injector, False);
    }

    QString folder() const { return home.filePath(QStringLiteral("data/Talvorn Software/keyboard")); }
    // The slot of the key table holding a code of `kind`, or -1.
    int slotWith(std::uint8_t kind) const {
        const auto table = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
        for (std::size_t s = 0; s < 126; ++s)
            if (table[3 * s] == kind) return static_cast<int>(s);
        return -1;
    }

    int countOf(std::uint8_t kind) const {
        const auto table = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
        int n = 0;
        for (std::size_t s = 0; s < 126; ++s) n += table[3 * s] == kind;
        return n;
    }
    // Puts macro `macro` on key position `position` through the key panel and saves to the device.
    void assign(int position, int macro) {
        ASSERT_TRUE(act(QStringLiteral("keyboard/key_Op_tab"), "click"));
        ASSERT_TRUE(act(QStringLiteral("keyboard/key_") + QString::number(position), "click"));
        ASSERT_TRUE(act(QStringLiteral("keyboard/keyset_function_combo"), "select", QStringLiteral("9")));
        ASSERT_TRUE(act(QStringLiteral("keyboard/keyset_macro_combo"), "select", QString::number(macro)));
        ASSERT_TRUE(act(QStringLiteral("keyboard/key_butt_prosave"), "click"));
    }
    long long assignment(int position) const {
        const QJsonArray keys = keyList();
        return position < keys.size()
                   ? keys[position].toObject()[QStringLiteral("Assignment")].toVariant().toLongLong()
                   : -1;
    }

    QJsonArray keyList() const {
        const QDir dir(folder());
        for (const QString& name : dir.entryList({QStringLiteral("*.json")})) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
            const QJsonArray keys =
                doc[QStringLiteral("Device")].toArray()[0].toObject()[QStringLiteral("KeyList")].toArray();
            if (!keys.isEmpty()) return keys;
        }
        return {};
    }

    Display* injector = nullptr;
    zvtest::PrivateBus bus;
    QTemporaryDir home;
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
    int keyboard = -1;
};

TEST_F(KeyCapture, CtrlAPressedInTheKeyFieldReachesTheKeyTableAndTheProfile) {
    constexpr int position = 30;
    const auto before = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
    ASSERT_TRUE(act(QStringLiteral("keyboard/key_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("keyboard/key_") + QString::number(position), "click"));
    ASSERT_TRUE(act(QStringLiteral("keyboard/keyset_function_combo"), "select", QStringLiteral("6")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/keyset_keyboard_text_edit"), "focus"));
    // The capture starts when the field has the focus; keys pressed before that reach no one, so
    // the combination is pressed until the field shows the key (it showed the key's own, "9").
    const bool captured = eventually(
        [&] {
            key(KEY_LEFTCTRL, true);
            key(KEY_A, true);
            key(KEY_A, false);
            key(KEY_LEFTCTRL, false);
            // The key and its Ctrl: a press taken between the two keys would show "A" alone.
            return property(QStringLiteral("keyboard/keyset_keyboard_text_edit"), "text") ==
                       QLatin1String("A") &&
                   property(QStringLiteral("keyboard/key_ComBox_check_1"), "selected") ==
                       QLatin1String("true");
        },
        30000);
    ASSERT_TRUE(captured) << "the key field showed no captured key";
    ASSERT_TRUE(act(QStringLiteral("keyboard/key_butt_prosave"), "click"));

    // Exactly one slot changed: the one that held the key's factory code, now Ctrl+A.
    int changed = -1;
    ASSERT_TRUE(sim.waitUntil(
        [&] {
            const auto now = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
            for (std::size_t s = 0; s < 126; ++s)
                if (now[3 * s] == 0x20 && now[3 * s + 1] == 0x01 && now[3 * s + 2] == 0x04) {
                    changed = static_cast<int>(s);
                    return true;
                }
            return false;
        },
        std::chrono::seconds(20)))
        << "Ctrl+A did not reach the key table";
    const auto after = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
    for (std::size_t s = 0; s < 126; ++s) {
        if (static_cast<int>(s) == changed) continue;
        EXPECT_TRUE(std::equal(after.begin() + 3 * s, after.begin() + 3 * s + 3, before.begin() + 3 * s))
            << "slot " << s;
    }
    ASSERT_TRUE(eventually([&] {
        return keyList().size() > position &&
               keyList()[position].toObject()[QStringLiteral("Assignment")].toVariant().toLongLong() ==
                   2097412;
    })) << "the profile document does not hold Ctrl+A";
    const long long factory =
        keyList()[position].toObject()[QStringLiteral("DefaultAssignment")].toVariant().toLongLong();
    EXPECT_EQ(factory,
              (before[3 * changed] << 16) | (before[3 * changed + 1] << 8) | before[3 * changed + 2]);
}

// Keys pressed while the keyboard page's macro panel records become the macro's events; put on a
// key, the macro reaches the keyboard's macro area as its image and the key's slot as macro 0.
TEST_F(KeyCapture, AMacroRecordedFromKeysReachesTheMacroAreaAndTheKeyTable) {
    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_btn_name_add"), "click"));
    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_btn_starredio"), "click"));
    // While recording the device selector is disabled; by then the capture is running.
    ASSERT_TRUE(eventually([] {
        return property(QStringLiteral("device_bar"), "enabled") == QLatin1String("false");
    })) << "the recording did not start";
    key(KEY_LEFTCTRL, true);
    key(KEY_A, true);
    key(KEY_A, false);
    key(KEY_LEFTCTRL, false);
    // Four rows in the action list before the stop.
    ASSERT_TRUE(eventually([] {
        return property(QStringLiteral("keyboard/macro_action_list"), "count") == QLatin1String("4");
    })) << "the keys were not recorded: "
        << property(QStringLiteral("keyboard/macro_action_list"), "count").toStdString();
    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_btn_stopredio"), "click"));
    ASSERT_TRUE(eventually(
        [] { return property(QStringLiteral("device_bar"), "enabled") == QLatin1String("true"); }));

    const auto list =
        zv::macros::ReadMacroInfo(std::filesystem::path(folder().toStdString()) / zv::macros::kMacroListFile);
    ASSERT_EQ(list.size(), 1u);
    const auto document = zv::macros::EventDocumentPath(folder().toStdString(), list[0].guid);
    ASSERT_TRUE(document);
    std::vector<zv::macros::MacroEvent> events;
    ASSERT_TRUE(eventually([&] { return (events = zv::macros::ReadMacroEvents(*document)).size() == 4; }))
        << events.size() << " events";
    // Ctrl down, A down, A up, Ctrl up: pressed events carry 0x80 in their type.
    EXPECT_EQ(events[0].button, events[3].button);
    EXPECT_EQ(events[1].button, events[2].button);
    EXPECT_NE(events[0].button, events[1].button);
    EXPECT_EQ(events[0].type & 0x80, 0x80);
    EXPECT_EQ(events[1].type & 0x80, 0x80);
    EXPECT_EQ(events[2].type & 0x80, 0);
    EXPECT_EQ(events[3].type & 0x80, 0);

    ASSERT_TRUE(act(QStringLiteral("keyboard/key_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("keyboard/key_30"), "click"));
    ASSERT_TRUE(act(QStringLiteral("keyboard/keyset_function_combo"), "select", QStringLiteral("9")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/keyset_macro_combo"), "select", QStringLiteral("0")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/key_butt_prosave"), "click"));

    const auto image = zv::macros::BuildImage({events});
    ASSERT_TRUE(sim.waitUntil([&] { return sim.read(keyboard, Area::Macro, 0, image.size()) == image; },
                              std::chrono::seconds(20)))
        << "the macro image did not arrive";
    ASSERT_TRUE(sim.waitUntil([&] { return slotWith(0x70) >= 0; }, std::chrono::seconds(20)));
    const auto table = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
    EXPECT_EQ(table[3 * static_cast<std::size_t>(slotWith(0x70)) + 1], 0) << "device macro 0";
    // The document follows the key table.
    EXPECT_TRUE(eventually([&] { return assignment(30) >> 8 == 0x7000; })) << assignment(30);
}

// Removing a macro renumbers the keys on the keyboard itself: the key on the removed macro gets its
// factory code back in its slot (which it no longer held), the key on the later macro moves down.
TEST_F(KeyCapture, RemovingAMacroRenumbersTheKeysInTheKeyboard) {
    const auto factory = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_Op_tab"), "click"));
    for (int m = 0; m < 3; ++m) ASSERT_TRUE(act(QStringLiteral("keyboard/macro_btn_name_add"), "click"));
    assign(30, 1);
    assign(31, 2);
    ASSERT_TRUE(sim.waitUntil([&] { return countOf(0x70) == 2; }, std::chrono::seconds(20)));
    // The document follows the key table.
    EXPECT_TRUE(eventually([&] { return assignment(31) >> 8 == 0x7002; })) << assignment(31);
    EXPECT_EQ(assignment(30) >> 8, 0x7001);

    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_Op_tab"), "click"));
    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_name_list"), "select", QStringLiteral("1")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/macro_btn_name_sub"), "click"));
    ASSERT_TRUE(confirm()) << "no question before the removal";
    ASSERT_TRUE(confirm()) << "no question about the key that plays the macro";

    ASSERT_TRUE(eventually([&] { return assignment(31) >> 8 == 0x7001; }));
    // The device: one key on a macro (device macro 0), every other slot as the factory made it.
    ASSERT_TRUE(sim.waitUntil([&] { return countOf(0x70) == 1; }, std::chrono::seconds(20)))
        << countOf(0x70) << " keys on macros in the keyboard";
    const auto table = sim.read(keyboard, Area::KeyTable, 0, 126 * 3);
    int onMacro = -1;
    for (std::size_t s = 0; s < 126; ++s) {
        if (table[3 * s] == 0x70) {
            onMacro = static_cast<int>(s);
            EXPECT_EQ(table[3 * s + 1], 0);
            continue;
        }
        EXPECT_TRUE(std::equal(table.begin() + 3 * s, table.begin() + 3 * s + 3, factory.begin() + 3 * s))
            << "slot " << s;
    }
    ASSERT_GE(onMacro, 0);
    EXPECT_EQ(keyList()[31].toObject()[QStringLiteral("DefaultAssignment")].toVariant().toLongLong(),
              (factory[3 * onMacro] << 16) | (factory[3 * onMacro + 1] << 8) | factory[3 * onMacro + 2]);
}

} // namespace
