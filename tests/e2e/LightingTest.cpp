// Lighting across devices, end to end: the program with --automation on a bus of its own and on
// the simulator. Synchronised lighting must reach every device as the same frames, and a game
// event must switch the selected device's frames for five seconds and then give them back.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "devices/lighting/RendererTables.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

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

bool act(const QString& control, const char* action, const QString& argument = {}) {
    return automation(QStringLiteral("Act"), {quoted(QStringLiteral("MainWnd")), quoted(control),
                                              quoted(QString::fromLatin1(action)), quoted(argument)})
               .exitCode == 0;
}

// A method of the program's own service, as a game's script would call it.
Result gameEvent(const QString& method, int variant, int mode) {
    return run(QStringLiteral("gdbus"),
               {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                QStringLiteral("com.talvorn.Zentrovi"), QStringLiteral("--object-path"),
                QStringLiteral("/com/talvorn/Zentrovi"), QStringLiteral("--method"),
                QStringLiteral("com.talvorn.Zentrovi.") + method, QString::number(variant),
                QString::number(mode)});
}

struct Colour {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The colour of every LED of a frame, or nothing when the LEDs differ (a frame may mix two
// animation steps) or there is no frame yet.
std::optional<Colour> uniform(const std::vector<std::uint8_t>& frame) {
    if (frame.size() < 3) return std::nullopt;
    for (std::size_t i = 3; i + 2 < frame.size(); i += 3)
        if (frame[i] != frame[0] || frame[i + 1] != frame[1] || frame[i + 2] != frame[2]) return std::nullopt;
    return Colour{frame[0], frame[1], frame[2]};
}

QString frameText(const std::vector<std::uint8_t>& frame) {
    QStringList parts;
    for (std::uint8_t v : frame) parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// The wheel position a full-brightness colour-cycle frame shows, -1 when none or several do.
int wheelPosition(const Colour& c) {
    int found = -1;
    for (int i = 0; i < 192; ++i) {
        const zv::lighting::Rgb& w = zv::lighting::kColourWheel[static_cast<std::size_t>(i)];
        if (Colour{w.r * 255 >> 8, w.g * 255 >> 8, w.b * 255 >> 8} == c) {
            if (found >= 0) return -1;
            found = i;
        }
    }
    return found;
}

class Lighting : public ::testing::Test {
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
    void TearDown() override { stop(); }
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
    // The device's tab is shown, its lighting panel has its presets (the first is red) and the
    // device lights up with its own effect: its settings are loaded, so a change made in the
    // panel now starts from them rather than from an empty record.
    bool ready(const QString& kind, int device) const {
        return eventually([&] {
            const std::vector<std::uint8_t> frame = sim.lightFrames(device).last;
            return automation(QStringLiteral("ListDevices"))
                       .out.contains(kind + QLatin1String(" tab=shown")) &&
                   property(kind + QLatin1String("/color_option_0"), "bkcolor") ==
                       QLatin1String("FFFF0000") &&
                   std::any_of(frame.begin(), frame.end(), [](std::uint8_t v) { return v != 0; });
        });
    }
    std::optional<Colour> shown(int device) const { return uniform(sim.lightFrames(device).last); }
    // Bytes 1-8 of the device's current lighting record: every kind keeps profile 0's at address 0
    // (mode code, brightness, 4 - speed, direction, multi-colour, red, green, blue).
    std::vector<std::uint8_t> record(int device) const { return sim.read(device, Area::Memory, 1, 8); }
    // The "LightInfo" of the kind's profile documents (its tab name is its folder's name).
    std::vector<QJsonObject> lightInfos(const QString& kind) const {
        std::vector<QJsonObject> out;
        QDirIterator it(home.filePath(QStringLiteral("data")), {QStringLiteral("*.Json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1Char('/') + kind + QLatin1Char('/'))) continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
            out.push_back(doc.value(QStringLiteral("Device"))
                              .toArray()
                              .at(0)
                              .toObject()
                              .value(QStringLiteral("LightInfo"))
                              .toObject());
        }
        return out;
    }
    // The page has read its device: the panel shows the factory effect's brightness (4) and its
    // presets, so a change made now starts from the device's settings.
    bool loaded(const QString& kind) const {
        return eventually([&] {
            return automation(QStringLiteral("ListDevices"))
                       .out.contains(kind + QLatin1String(" tab=shown")) &&
                   property(kind + QLatin1String("/color_option_0"), "bkcolor") ==
                       QLatin1String("FFFF0000") &&
                   property(kind + QLatin1String("/deng_light_slider"), "value") == QLatin1String("4");
        });
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
};

TEST_F(Lighting, SynchronisedColourCycleReachesEveryDeviceAsTheSameFrames) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    const int pad = sim.plug(Kind::MousePad, Link::Wired);
    start();
    ASSERT_TRUE(ready(QStringLiteral("mouse"), mouse));
    ASSERT_TRUE(ready(QStringLiteral("MousePad"), pad));
    // Colour cycle, backwards: the devices' own engines would walk the wheel down, the shared
    // animation ignores the direction and walks it up, so what the frames show tells them apart.
    ASSERT_TRUE(act(QStringLiteral("mouse/light_combo_modeSelect"), "select", QStringLiteral("0")));
    ASSERT_TRUE(act(QStringLiteral("mouse/deng_FXR_check"), "click")); // shown with the wave
    ASSERT_TRUE(act(QStringLiteral("mouse/light_combo_modeSelect"), "select", QStringLiteral("1")));
    ASSERT_TRUE(
        eventually([] { return property(QStringLiteral("mouse/deng_same_mode"), "visible") == "true"; }));
    ASSERT_TRUE(act(QStringLiteral("mouse/deng_same_mode"), "click"));
    ASSERT_TRUE(eventually(
        [] { return property(QStringLiteral("MousePad/light_combo_modeSelect"), "selecteditem") == "1"; }));

    // Each device's colours in order, and the moments at which both devices' latest frames show one
    // and the same colour. Every one of them walks the wheel upwards: a device engine that kept
    // painting between the shared steps would show its own colours, walking down.
    std::vector<int> common, ofMouse, ofPad;
    const auto note = [](std::vector<int>& seen, const std::optional<Colour>& c) {
        const int p = c ? wheelPosition(*c) : -1;
        if (p >= 0 && (seen.empty() || seen.back() != p)) seen.push_back(p);
    };
    // The shared thread wakes within a second; until then each device holds its last own frame.
    ASSERT_TRUE(eventually([&] {
        const std::optional<Colour> a = shown(mouse);
        return a && wheelPosition(*a) >= 0 && a == shown(pad);
    }));
    QElapsedTimer t;
    t.start();
    while (common.size() < 12 && t.elapsed() < 60000) {
        const std::optional<Colour> a = shown(mouse);
        const std::optional<Colour> b = shown(pad);
        note(ofMouse, a);
        note(ofPad, b);
        if (a && b && *a == *b) note(common, a);
        QThread::msleep(3);
    }
    ASSERT_GE(common.size(), 12u) << "the devices did not show the same colours";
    for (const std::vector<int>* seen : {&common, &ofMouse, &ofPad})
        for (std::size_t i = 1; i < seen->size(); ++i) {
            const int step = ((*seen)[i] - (*seen)[i - 1] + 192) % 192;
            EXPECT_TRUE(step > 0 && step < 96) << "wheel " << (*seen)[i - 1] << " -> " << (*seen)[i];
        }
}

TEST_F(Lighting, GameKillSwitchesTheSelectedDeviceForFiveSecondsAfterTheLastEvent) {
    const int pad = sim.plug(Kind::MousePad, Link::Wired); // the only tab, so the selected one
    start();
    ASSERT_TRUE(ready(QStringLiteral("MousePad"), pad));
    ASSERT_TRUE(
        act(QStringLiteral("MousePad/light_combo_modeSelect"), "select", QStringLiteral("3"))); // static
    ASSERT_TRUE(act(QStringLiteral("MousePad/color_option_0"), "click"));
    const Colour before{254, 0, 0}; // red at full brightness
    ASSERT_TRUE(eventually([&] { return shown(pad) == before; }))
        << "no static red frame: " << frameText(sim.lightFrames(pad).last).toStdString();

    // A mode the pad does not have is refused and changes nothing.
    const Result bad = gameEvent(QStringLiteral("Game_Kill"), 0, 9);
    EXPECT_TRUE(bad.err.contains(QLatin1String("InvalidArgs"))) << bad.err.toStdString();
    QThread::msleep(300);
    EXPECT_EQ(shown(pad), before);

    // Off (mode 8) at once.
    ASSERT_EQ(gameEvent(QStringLiteral("Game_Kill"), 0, 8).exitCode, 0);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(eventually([&] { return shown(pad) == Colour{}; }, 4000))
        << "the event did not switch the lighting";

    QThread::msleep(2000);
    EXPECT_EQ(shown(pad), Colour{});

    // A second event within the five seconds (variant 1: the mode to go back to stays) runs the
    // colour cycle, and the five seconds count from it.
    ASSERT_EQ(gameEvent(QStringLiteral("Game_Death"), 1, 1).exitCode, 0);
    QElapsedTimer second;
    second.start();
    ASSERT_TRUE(eventually(
        [&] {
            const std::optional<Colour> c = shown(pad);
            return c && !(*c == before) && wheelPosition(*c) >= 0;
        },
        4000))
        << "the second event did not switch the lighting";
    ASSERT_TRUE(eventually([&] { return shown(pad) == before; }, 20000))
        << "the lighting did not come back: " << frameText(sim.lightFrames(pad).last).toStdString();
    EXPECT_GE(second.elapsed(), 4000); // not five seconds after the first event
    EXPECT_LT(t.elapsed(), 20000);
}

// A mode, brightness, speed and typed colour chosen on each kind's page land in that device's
// lighting record and in its profile document. A typed 300 is taken as 255.
TEST_F(Lighting, EffectChosenOnEachKindsPageReachesItsRecordAndProfileDocument) {
    struct Case {
        Kind kind;
        const char* tab;
        int mode; // one that enables brightness, speed and colour on that kind
    };
    for (const Case& c : {Case{Kind::Mouse, "mouse", 4}, Case{Kind::Keyboard, "keyboard", 7},
                          Case{Kind::MousePad, "MousePad", 2}, Case{Kind::Headset, "HD", 0}}) {
        const QString tab = QString::fromLatin1(c.tab);
        SCOPED_TRACE(c.tab);
        // One device at a time: its page is the one shown.
        const int dev = sim.plug(c.kind, Link::Wired);
        start();
        ASSERT_TRUE(loaded(tab));
        const auto control = [&](const char* name) { return tab + QLatin1Char('/') + QLatin1String(name); };
        act(control("deng_Op_tab"), "click"); // the lighting tab, where the page has one
        ASSERT_TRUE(act(control("light_combo_modeSelect"), "select", QString::number(c.mode)));
        ASSERT_TRUE(act(control("deng_light_slider"), "slide", QStringLiteral("2")));
        ASSERT_TRUE(act(control("deng_speed_slider"), "slide", QStringLiteral("1")));
        ASSERT_TRUE(act(control("deng_edit_R"), "type", QStringLiteral("12")));
        ASSERT_TRUE(act(control("deng_edit_G"), "type", QStringLiteral("300")));
        ASSERT_TRUE(act(control("deng_edit_B"), "type", QStringLiteral("34")));

        const auto expected = static_cast<std::uint8_t>(c.mode);
        EXPECT_TRUE(sim.waitUntil(
            [&] {
                const std::vector<std::uint8_t> r = record(dev);
                return r[0] == expected && r[1] == 2 && r[2] == 3 && r[4] == 0 && r[5] == 12 && r[6] == 255 &&
                       r[7] == 34;
            },
            std::chrono::seconds(20)))
            << "record bytes 1-8: " << frameText(record(dev)).toStdString();
        EXPECT_EQ(property(control("deng_edit_G"), "text"), QStringLiteral("255"));
        EXPECT_TRUE(eventually([&] {
            for (const QJsonObject& info : lightInfos(tab))
                if (info.value(QStringLiteral("SelectItem")).toInt() == c.mode &&
                    info.value(QStringLiteral("Light")).toInt() == 2 &&
                    info.value(QStringLiteral("Speed")).toInt() == 1 &&
                    !info.value(QStringLiteral("MultiColor")).toBool() &&
                    info.value(QStringLiteral("Red")).toInt() == 12 &&
                    info.value(QStringLiteral("Green")).toInt() == 255 &&
                    info.value(QStringLiteral("Blue")).toInt() == 34)
                    return true;
            return false;
        })) << "no profile document holds the effect";
        stop();
        sim.unplug(dev);
    }
}

// The same-mode action from the keyboard in breathing: mouse, pad and headset go to their breathing
// mode (2) with the keyboard's colour, brightness and speed, in their records and on their pages,
// and what they light breathes in that colour.
TEST_F(Lighting, SameModeFromTheBreathingKeyboardPutsEveryDeviceInBreathingWithItsColour) {
    const int kb = sim.plug(Kind::Keyboard, Link::Wired);
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    const int pad = sim.plug(Kind::MousePad, Link::Wired);
    const int hs = sim.plug(Kind::Headset, Link::Wired);
    start();
    for (const char* tab : {"keyboard", "mouse", "MousePad", "HD"})
        ASSERT_TRUE(loaded(QString::fromLatin1(tab))) << tab;

    // Pure green, so every frame of the breathing shows red and blue dark whatever its level; a
    // brightness and speed none of the others starts with.
    ASSERT_TRUE(act(QStringLiteral("keyboard/light_combo_modeSelect"), "select", QStringLiteral("5")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/deng_light_slider"), "slide", QStringLiteral("3")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/deng_speed_slider"), "slide", QStringLiteral("3")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/deng_edit_R"), "type", QStringLiteral("0")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/deng_edit_G"), "type", QStringLiteral("200")));
    ASSERT_TRUE(act(QStringLiteral("keyboard/deng_edit_B"), "type", QStringLiteral("0")));
    ASSERT_TRUE(sim.waitUntil(
        [&] {
            const std::vector<std::uint8_t> r = record(kb);
            return r[0] == 5 && r[1] == 3 && r[2] == 1 && r[5] == 0 && r[6] == 200 && r[7] == 0;
        },
        std::chrono::seconds(20)))
        << frameText(record(kb)).toStdString();
    ASSERT_TRUE(eventually([] {
        return property(QStringLiteral("keyboard/deng_same_mode"), "visible") == QLatin1String("true");
    }));
    ASSERT_TRUE(act(QStringLiteral("keyboard/deng_same_mode"), "click"));

    for (const auto& [dev, tab] :
         {std::pair{mouse, "mouse"}, std::pair{pad, "MousePad"}, std::pair{hs, "HD"}}) {
        SCOPED_TRACE(tab);
        EXPECT_TRUE(sim.waitUntil(
            [&] {
                const std::vector<std::uint8_t> r = record(dev);
                return r[0] == 2 && r[1] == 3 && r[2] == 1 && r[4] == 0 && r[5] == 0 && r[6] == 200 &&
                       r[7] == 0;
            },
            std::chrono::seconds(20)))
            << "record bytes 1-8: " << frameText(record(dev)).toStdString();
        EXPECT_TRUE(eventually([&] {
            return property(QString::fromLatin1(tab) + QLatin1String("/light_combo_modeSelect"),
                            "selecteditem") == QLatin1String("2");
        }));
    }

    // What each device lights: green only, at changing levels. Mouse and pad get frames, the
    // headset its LED reports.
    const auto greenOnly = [](const std::vector<std::uint8_t>& rgb) {
        bool lit = false;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            if (rgb[i] != 0 || rgb[i + 2] != 0) return std::optional<int>{};
            lit = lit || rgb[i + 1] != 0;
        }
        return lit && !rgb.empty() ? std::optional<int>{rgb[1]} : std::optional<int>{};
    };
    const auto headset = [&] {
        std::vector<std::uint8_t> rgb;
        for (const auto& side : sim.headsetLeds(hs).rgb)
            for (const auto& led : side) rgb.insert(rgb.end(), led.begin(), led.end());
        return rgb;
    };
    const std::vector<std::pair<const char*, std::function<std::vector<std::uint8_t>()>>> outputs = {
        {"mouse", [&] { return sim.lightFrames(mouse).last; }},
        {"MousePad", [&] { return sim.lightFrames(pad).last; }},
        {"HD", headset}};
    for (const auto& [name, lights] : outputs) {
        SCOPED_TRACE(name);
        std::set<int> levels;
        EXPECT_TRUE(eventually(
            [&] {
                if (const std::optional<int> g = greenOnly(lights())) levels.insert(*g);
                return levels.size() >= 3;
            },
            30000))
            << "last: " << frameText(lights()).toStdString();
    }
}

// A change made the moment the mouse's or the keyboard's tab shows, before their settings are read:
// a change the page takes then must reach the device whole, never as a record of zeros, and one it
// refuses can be made once the page takes changes.
TEST_F(Lighting, AChangeTheMomentATabShowsNeverStoresSettingsNobodyChose) {
    struct Case {
        Kind kind;
        const char* tab;
        const char* functionTab; // where the control is
        const char* control;
        const char* action;
        const char* argument;
        std::size_t address; // the record byte the change writes
        std::uint8_t value;
    };
    for (const Case& c :
         {Case{Kind::Mouse, "mouse", "deng_Op_tab", "light_combo_modeSelect", "select", "3", 1, 3},
          Case{Kind::Mouse, "mouse", "cursor_Op_tab", "DPI_slider_1", "slide", "20", 14 + 9 + 2, 20},
          Case{Kind::Keyboard, "keyboard", "deng_Op_tab", "light_combo_modeSelect", "select", "3", 1, 3}}) {
        const QString tab = QString::fromLatin1(c.tab);
        const QString control = tab + QLatin1Char('/') + QLatin1String(c.control);
        SCOPED_TRACE(control.toStdString());
        const int dev = sim.plug(c.kind, Link::Wired);
        start();
        const auto change = [&] {
            act(tab + QLatin1Char('/') + QLatin1String(c.functionTab), "click");
            return act(control, c.action, QString::fromLatin1(c.argument));
        };
        ASSERT_TRUE(eventually([&] {
            return automation(QStringLiteral("ListDevices")).out.contains(tab + QLatin1String(" tab=shown"));
        }));
        const bool early = change();
        ASSERT_TRUE(eventually([&] { return property(control, "enabled") == QLatin1String("true"); }));
        if (!early) {
            ASSERT_TRUE(change());
        }
        EXPECT_TRUE(eventually([&] { return sim.read(dev, Area::Memory, c.address, 1).at(0) == c.value; }))
            << "early change taken: " << early;
        // Brightness and speed are the factory's (4, 4 - 2) in the device and in the profile.
        const std::vector<std::uint8_t> r = record(dev);
        EXPECT_EQ(r.at(1), 4);
        EXPECT_EQ(r.at(2), 2);
        for (const QJsonObject& info : lightInfos(tab)) {
            EXPECT_EQ(info.value(QStringLiteral("Light")).toInt(), 4);
            EXPECT_EQ(info.value(QStringLiteral("Speed")).toInt(), 2);
        }
        stop();
        sim.unplug(dev);
    }
}

} // namespace
