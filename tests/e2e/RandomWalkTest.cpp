// The whole main window on the simulator with all four devices, driven as a user would through
// --automation: directed runs over the device tabs, their arrows and the function tabs, and a
// seeded random walk of a few hundred actions (tabs, arrows, profiles, lighting, DPI, devices
// plugged, unplugged and moved between cable and receiver) that looks at the window after every
// step. ZENTROVI_WALK_SEED runs the walk with another seed, ZENTROVI_WALK_STEPS for longer.
#include "AutomationClient.h"
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>

namespace {

using zv::sim::Kind;
using zv::sim::Link;
using namespace zvtest::e2e;

// Every action and snapshot in this file goes to this window unless another window name is passed.
const QString kMain = QStringLiteral("MainWnd");

// Every key of the language files: shown as it is, a text was never resolved.
QSet<QString> languageKeys() {
    QSet<QString> keys;
    for (const char* file : {"lan_en.ts", "lan_cn.ts"}) {
        QFile f(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin/lang/") + QString::fromLatin1(file));
        // A language file that cannot be opened is skipped, so the key set can be short or empty;
        // the check for %d and %s still works without it.
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Static, so it is compiled only once; group 1 is the id attribute of each message
        // element.
        static const QRegularExpression id(QStringLiteral("<message id=\"([^\"]+)\""));
        const QString text = QString::fromUtf8(f.readAll());
        // globalMatch goes through every match in the file, so both files add their ids to one set
        // and a key found in both is kept once.
        for (auto it = id.globalMatch(text); it.hasNext();) keys.insert(it.next().captured(1));
    }
    return keys;
}

// One line of ShownControls.
struct Shown {
    // The first three tab-separated columns of a line, and everything after them as text.
    QString address, cls, flags, text;
    QString kind() const {
        // For "keyboard/device_select" the kind is "keyboard" and the leaf is "device_select"; for
        // "device_select_next", which has no slash, the kind is empty and the leaf is the whole
        // address.
        return address.contains(QLatin1Char('/')) ? address.section(QLatin1Char('/'), 0, 0) : QString();
    }
    QString leaf() const { return address.section(QLatin1Char('/'), -1); }
    // Flags are letters: 's' marks a selected control and 'd' a disabled one, so a control is
    // enabled when it has no 'd'.
    bool selected() const { return flags.contains(QLatin1Char('s')); }
    bool enabled() const { return !flags.contains(QLatin1Char('d')); }
};

std::vector<Shown> parse(const QStringList& lines) {
    std::vector<Shown> out;
    for (const QString& l : lines) {
        const QStringList f = l.split(QLatin1Char('\t'));
        // A line with fewer than four fields is dropped; a tab inside the text comes back as a
        // space.
        if (f.size() >= 4) out.push_back({f[0], f[1], f[2], f.mid(3).join(QLatin1Char(' '))});
    }
    return out;
}

// The root of each kind's page (the page itself is addressed by its own name).
const QHash<QString, QString>& pageRoots() {
    // The keys are page addresses without a slash, and the values are the same kind names the tab
    // addresses start with.
    static const QHash<QString, QString> roots = {
        {QStringLiteral("mouse_device_page"), QStringLiteral("mouse")},
        {QStringLiteral("keyboard_device_page"), QStringLiteral("keyboard")},
        {QStringLiteral("mousepad_device_page"), QStringLiteral("MousePad")},
        {QStringLiteral("hs6533_device_page"), QStringLiteral("HD")}};
    return roots;
}

// Controls of a tab item: every visible tab shows them, whichever is selected.
bool isTabItemControl(const QString& leaf) {
    // Each kind's tab item shows these controls under its own prefix even while another kind is
    // selected, so brokenInvariant lets them through.
    return leaf == QLatin1String("device_select") || leaf == QLatin1String("synchro_device_select") ||
           leaf == QLatin1String("device_select_name");
}

// The panels a function tab can show, and the one each tab shows on a kind's page.
const QSet<QString>& panels() {
    // Only a leaf in this set counts as a panel, so another control whose name ends like a panel's
    // is not counted.
    static const QSet<QString> names = {
        QStringLiteral("LightControlItem"),           QStringLiteral("KeySetControlItem"),
        QStringLiteral("MacroControlItem"),           QStringLiteral("mouse_system_layout"),
        QStringLiteral("keyboard_system_layout"),     QStringLiteral("mouse_cursor_layout"),
        QStringLiteral("keyboard_cursor_layout"),     QStringLiteral("Voice6533ControlItem"),
        QStringLiteral("MagicControlItem"),           QStringLiteral("ShootControlItem"),
        QStringLiteral("hs6533_function_page_1"),     QStringLiteral("hs6533_function_page_2"),
        QStringLiteral("hs6533_function_page_3"),     QStringLiteral("mousepad_function_page_1"),
        QStringLiteral("mousepad_function_page_2"),   QStringLiteral("mousepad_function_page_3"),
        QStringLiteral("device_key_function_page_1"), QStringLiteral("device_key_function_page_2")};
    return names;
}

QString panelOf(const QString& kind, const QString& tab) {
    // The system and magic tabs depend on whether the kind is a mouse; the cursor tab maps to the
    // mouse layout for every kind.
    const bool mouse = kind == QLatin1String("mouse");
    if (tab == QLatin1String("deng_Op_tab")) return QStringLiteral("LightControlItem");
    if (tab == QLatin1String("key_Op_tab")) return QStringLiteral("KeySetControlItem");
    if (tab == QLatin1String("macro_Op_tab")) return QStringLiteral("MacroControlItem");
    if (tab == QLatin1String("system_Op_tab"))
        return mouse ? QStringLiteral("mouse_system_layout") : QStringLiteral("keyboard_system_layout");
    if (tab == QLatin1String("cursor_Op_tab")) return QStringLiteral("mouse_cursor_layout");
    if (tab == QLatin1String("6533_voice_Op_tab")) return QStringLiteral("Voice6533ControlItem");
    if (tab == QLatin1String("magic_Op_tab"))
        return mouse ? QStringLiteral("ShootControlItem") : QStringLiteral("MagicControlItem");
    // brokenInvariant reports a selected tab that maps to nothing.
    return {}; // a tab with nothing to show
}

// What must hold whatever was clicked: "" when it does, else what is wrong.
QString brokenInvariant(const std::vector<Shown>& shown, const QSet<QString>& keys) {
    // The first pass collects the kinds that have a tab, the kinds whose tab is selected, and the
    // kinds whose page is shown.
    QStringList tabs, selectedTabs, pages;
    for (const Shown& s : shown) {
        // Only a device_select with a kind prefix counts as a tab; a top-level one is not a tab.
        if (s.leaf() == QLatin1String("device_select") && !s.kind().isEmpty()) {
            tabs << s.kind();
            if (s.selected()) selectedTabs << s.kind();
        }
        if (pageRoots().contains(s.address)) pages << pageRoots().value(s.address);
    }
    for (const Shown& s : shown) {
        // The raw-text check comes before every other check and holds even when no device is
        // shown.
        static const QRegularExpression format(QStringLiteral("%[ds]"));
        // The text is trimmed first, so a key with spaces around it still counts as raw; any %d or
        // %s counts as an unfilled format.
        if (keys.contains(s.text.trimmed()) || s.text.contains(format))
            return QStringLiteral("\"%1\" shows the raw text \"%2\"").arg(s.address, s.text);
    }
    // With no tab, no kind-prefixed control and no page may be shown.
    if (tabs.isEmpty()) {
        for (const Shown& s : shown)
            if (!s.kind().isEmpty() || pageRoots().contains(s.address))
                return QStringLiteral("no device tab, but %1 is shown").arg(s.address);
        return {};
    }
    // Exactly one tab must be selected: none or two both fail.
    if (selectedTabs.size() != 1)
        return QStringLiteral("tabs %1 shown, selected: [%2]").arg(tabs.join(','), selectedTabs.join(','));
    const QString kind = selectedTabs.front();
    // The pages must be exactly the selected kind's; with keyboard selected, [mouse,keyboard]
    // fails and so does [].
    if (pages != QStringList{kind})
        return QStringLiteral("tab %1 selected, pages shown: [%2]").arg(kind, pages.join(','));
    QStringList functionTabs, shownPanels;
    for (const Shown& s : shown) {
        // Any other kind's control fails unless it belongs to that kind's tab item.
        if (!s.kind().isEmpty() && s.kind() != kind && !isTabItemControl(s.leaf()))
            return QStringLiteral("tab %1 selected, but %2 is shown").arg(kind, s.address);
        if (s.kind() != kind) continue;
        // Function tabs and panels are counted only under the selected kind's prefix.
        if (s.leaf().endsWith(QLatin1String("_Op_tab")) && s.selected()) functionTabs << s.leaf();
        if (panels().contains(s.leaf())) shownPanels << s.leaf();
    }
    if (functionTabs.size() != 1)
        return QStringLiteral("%1: function tabs selected: [%2]").arg(kind, functionTabs.join(','));
    const QString expected = panelOf(kind, functionTabs.front());
    if (expected.isEmpty())
        return QStringLiteral("%1: %2 has nothing to show").arg(kind, functionTabs.front());
    // The panel must be the only one shown, so a leftover panel from the last tab also fails.
    if (shownPanels != QStringList{expected})
        return QStringLiteral("%1: %2 selected, panels shown: [%3]")
            .arg(kind, functionTabs.front(), shownPanels.join(','));
    return {};
}

// The members are built in their listed order, so home exists before sim takes its socket path
// from it. The client connects only in SetUp, once the private bus is up.
class Walk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
        client = std::make_unique<AutomationClient>(bus.address());
        ASSERT_TRUE(client->connected());
    }
    void TearDown() override {
        // The program is asked to end with SIGTERM first; killing it is the fallback, and the test
        // also fails then.
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000)) {
                ADD_FAILURE() << "the program did not end on SIGTERM";
                program.kill();
                program.waitForFinished(5000);
            }
        }
    }
    void start() {
        // The program gets the private bus, the temporary home and the simulator's socket, so
        // devices must be plugged into sim before or after this call, not into another simulator.
        ASSERT_TRUE(startProgram(program, bus.address(), home.path(),
                                 QString::fromStdString(sim.socketPath().string())));
        // The program counts as started only once it lists the main window on the bus.
        ASSERT_TRUE(eventually([&] { return client->windows().contains(kMain); })) << "not on the bus";
    }
    std::vector<Shown> shown(const QString& window = kMain) { return parse(client->shown(window)); }
    // Returns whether the action was accepted; a refusal gives false, and callers wrap it in an
    // assertion.
    bool act(const QString& control, const char* action = "click", const QString& argument = {}) {
        return client->act(kMain, control, QString::fromLatin1(action), argument);
    }
    QString selectedTab() {
        // Only the first selected device_select counts. A selected one without a kind prefix
        // returns an empty kind.
        for (const Shown& s : shown())
            if (s.leaf() == QLatin1String("device_select") && s.selected()) return s.kind();
        return {};
    }
    bool isShown(const QString& address) {
        for (const Shown& s : shown())
            if (s.address == address) return true;
        return false;
    }
    // Waits until the kinds' tabs are all shown.
    bool tabsShown(const QStringList& kinds) {
        return eventually([&] {
            QStringList tabs;
            for (const Shown& s : shown())
                if (s.leaf() == QLatin1String("device_select")) tabs << s.kind();
            for (const QString& k : kinds)
                if (!tabs.contains(k)) return false;
            return true;
        });
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
    std::unique_ptr<AutomationClient> client;
};

TEST_F(Walk, ArrowsGoForthAndBackBetweenMouseAndKeyboard) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    start();
    ASSERT_TRUE(tabsShown({QStringLiteral("mouse")}));
    // The keyboard is plugged after the program is up, so its tab must appear while the window is
    // running.
    const int keyboard = sim.plug(Kind::Keyboard, Link::Wired);
    ASSERT_TRUE(tabsShown({QStringLiteral("mouse"), QStringLiteral("keyboard")}));
    // Read once and passed to every invariant check.
    const QSet<QString> keys = languageKeys();
    ASSERT_EQ(selectedTab().toStdString(), "mouse");
    // With only two tabs, each arrow must land on the other tab wherever the selection is. That
    // covers both ends, and clicking a tab directly must select it too.
    const struct {
        const char* control;
        const char* expected;
    } steps[] = {{"device_select_next", "keyboard"},     {"device_select_prev", "mouse"},
                 {"device_select_prev", "keyboard"},     {"device_select_next", "mouse"},
                 {"keyboard/device_select", "keyboard"}, {"mouse/device_select", "mouse"},
                 {"device_select_next", "keyboard"}};
    for (const auto& step : steps) {
        // A refused click stops the test; the selection and the invariant are read right after it,
        // without waiting.
        ASSERT_TRUE(act(QString::fromLatin1(step.control))) << step.control;
        EXPECT_EQ(selectedTab().toStdString(), step.expected) << step.control;
        EXPECT_EQ(brokenInvariant(shown(), keys).toStdString(), "") << step.control;
    }
    // The selected keyboard goes: the mouse is shown; then no device at all, and nothing of one.
    sim.unplug(keyboard);
    // Unplugging the selected keyboard must move the selection to the mouse, the only device left.
    ASSERT_TRUE(eventually([&] { return selectedTab() == QLatin1String("mouse"); }));
    EXPECT_EQ(brokenInvariant(shown(), keys).toStdString(), "");
    sim.unplug(mouse);
    // With nothing connected the window shows No_device_Link, and the invariant then demands that
    // no device control or page is shown.
    ASSERT_TRUE(eventually([&] { return isShown(QStringLiteral("No_device_Link")); }));
    EXPECT_EQ(brokenInvariant(shown(), keys).toStdString(), "");
}

TEST_F(Walk, EveryFunctionTabShowsItsPanelOnEveryKindsPage) {
    // All four kinds are plugged before the start, so every page is filled from the first
    // snapshot.
    sim.plug(Kind::Mouse, Link::Wired);
    sim.plug(Kind::Keyboard, Link::Wired);
    sim.plug(Kind::MousePad, Link::Wired);
    sim.plug(Kind::Headset, Link::Wired);
    start();
    const QStringList kinds = {QStringLiteral("mouse"), QStringLiteral("keyboard"),
                               QStringLiteral("MousePad"), QStringLiteral("HD")};
    ASSERT_TRUE(tabsShown(kinds));
    const QSet<QString> keys = languageKeys();
    for (const QString& kind : kinds) {
        // Each kind's page is reached through its own tab rather than the arrows.
        ASSERT_TRUE(act(kind + QStringLiteral("/device_select"))) << kind.toStdString();
        // A page takes changes once its device's settings are read.
        ASSERT_TRUE(eventually([&] {
            for (const Shown& s : shown())
                if (s.kind() == kind && s.leaf().endsWith(QLatin1String("_Op_tab")) && !s.enabled())
                    return false;
            return true;
        })) << kind.toStdString();
        QStringList tabs;
        for (const Shown& s : shown())
            if (s.kind() == kind && s.leaf().endsWith(QLatin1String("_Op_tab"))) tabs << s.leaf();
        ASSERT_FALSE(tabs.isEmpty()) << kind.toStdString();
        // Every shown tab after every other, and back to the lighting after each: Macros then
        // Lighting shows the lighting panel.
        for (const QString& a : tabs)
            for (const QString& b : {tabs.front(), a, QStringLiteral("deng_Op_tab")}) {
                // With tabs [deng, key, macro], the round for macro clicks deng, macro, deng, so
                // every tab is entered from the first tab and left for the lighting tab.
                ASSERT_TRUE(act(kind + QLatin1Char('/') + b)) << kind.toStdString() << " " << b.toStdString();
                // The invariant is checked after every single click, not once per round.
                EXPECT_EQ(brokenInvariant(shown(), keys).toStdString(), "")
                    << kind.toStdString() << ": " << a.toStdString() << " then " << b.toStdString();
            }
    }
}

// ---- The random walk ---------------------------------------------------------------------------

class RandomWalk : public Walk {
protected:
    struct Device {
        // An id of -1 marks a kind that is not plugged now.
        int id = -1;
        Kind kind = Kind::Mouse;
    };

    // Left unseeded here; the test seeds it before the first step, which is what makes a seed
    // rerun the same walk.
    std::mt19937 rng;
    QStringList log;
    // simStep's operator[] adds a missing kind with id -1, so a kind plugAll never plugged starts
    // as unplugged.
    std::map<QString, Device> devices; // by kind name of the program

    // A value from 0 to n-1; n must be at least 1, which is why every caller checks its list for
    // emptiness before pickOf.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <class T> const T& pickOf(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))];
    }

    // These names match the address prefixes and the values of pageRoots.
    static QString kindName(Kind k) {
        switch (k) {
        case Kind::Mouse: return QStringLiteral("mouse");
        case Kind::Keyboard: return QStringLiteral("keyboard");
        case Kind::MousePad: return QStringLiteral("MousePad");
        case Kind::Headset: return QStringLiteral("HD");
        }
        return {};
    }

    void plugAll() {
        // Every kind starts plugged by cable, with its simulator id kept in devices.
        for (Kind k : {Kind::Mouse, Kind::Keyboard, Kind::MousePad, Kind::Headset})
            devices[kindName(k)] = {sim.plug(k, Link::Wired), k};
    }

    // A change on the simulator: a device plugged, unplugged, or moved between cable and receiver.
    void simStep() {
        const std::vector<Kind> all = {Kind::Mouse, Kind::Keyboard, Kind::MousePad, Kind::Headset};
        const Kind k = pickOf(all);
        Device& d = devices[kindName(k)];
        // Only a mouse or a keyboard can use the receiver, so only these two are ever moved
        // between links.
        const bool twoLinks = k == Kind::Mouse || k == Kind::Keyboard;
        if (d.id < 0) {
            // A plug goes by receiver half the time for a mouse or keyboard, and always by cable
            // for the other kinds.
            const Link link = twoLinks && pick(2) ? Link::Receiver : Link::Wired;
            d = {sim.plug(k, link), k};
            log << QStringLiteral("sim: plug %1 by %2")
                       .arg(kindName(k), link == Link::Wired ? "cable" : "receiver");
            return;
        }
        // A mouse pad or headset that is plugged is always unplugged; a mouse or keyboard is
        // unplugged one time in three, and otherwise its links change.
        if (!twoLinks || pick(3) == 0) {
            sim.unplug(d.id);
            d.id = -1;
            log << QStringLiteral("sim: unplug %1").arg(kindName(k));
            return;
        }
        // The links are read back from the simulator rather than tracked here.
        const bool wired = sim.attached(d.id, Link::Wired), receiver = sim.attached(d.id, Link::Receiver);
        // On both links, one of them is pulled out at random; on only one link, the other is put
        // in. A cabled mouse therefore gets the receiver first, and the next move pulls one of the
        // two out.
        if (wired && receiver) {
            const Link out = pick(2) ? Link::Wired : Link::Receiver;
            sim.detach(d.id, out);
            log << QStringLiteral("sim: %1 %2 out")
                       .arg(kindName(k), out == Link::Wired ? "cable" : "receiver");
        } else {
            const Link in = wired ? Link::Receiver : Link::Wired;
            sim.attach(d.id, in);
            log << QStringLiteral("sim: %1 %2 in").arg(kindName(k), in == Link::Wired ? "cable" : "receiver");
        }
    }

    // A user's action on what the window shows now; false when there was nothing to do.
    bool userStep(const std::vector<Shown>& now) {
        // Stays empty when no tab is selected, and then only top-level controls pass shownOnPage.
        QString kind;
        for (const Shown& s : now)
            if (s.leaf() == QLatin1String("device_select") && s.selected()) kind = s.kind();
        // Keeps enabled controls that are either top-level or under the selected kind, so other
        // kinds' pages are never acted on.
        auto shownOnPage = [&](auto pred) {
            std::vector<Shown> out;
            for (const Shown& s : now)
                if (s.enabled() && (s.kind() == kind || s.kind().isEmpty()) && pred(s)) out.push_back(s);
            return out;
        };
        auto leafIs = [](const char* name) {
            return [name](const Shown& s) { return s.leaf() == QLatin1String(name); };
        };
        auto leafStarts = [](const char* prefix) {
            return [prefix](const Shown& s) { return s.leaf().startsWith(QLatin1String(prefix)); };
        };
        enum Action {
            Tab,
            Arrow,
            Function,
            Profile,
            AddProfile,
            Rename,
            LightMode,
            Colour,
            Dpi,
            DrawingKey,
            Count
        };
        // The weights add up to 20, so a function tab is chosen 5 times in 20 and a profile change
        // once in 20.
        static const int weights[Count] = {3, 3, 5, 1, 1, 1, 2, 1, 1, 2};
        // Each draw comes from rng, so the sequence of actions follows from the seed alone.
        std::discrete_distribution<int> which(std::begin(weights), std::end(weights));
        // Always returns true, even when the program refuses: the refusal and its error go into
        // the log, and the step is still spent.
        auto doAct = [&](const QString& control, const char* action, const QString& argument = {}) {
            QString error;
            const bool ok = client->act(kMain, control, QString::fromLatin1(action), argument, &error);
            log << QStringLiteral("%1 %2 %3%4")
                       .arg(QString::fromLatin1(action), control, argument,
                            ok ? QString() : QStringLiteral(" (refused: %1)").arg(error));
            return true;
        };
        switch (which(rng)) {
        case Tab: {
            // Unlike the other actions, every device tab may be clicked here, whatever its kind
            // and even when disabled.
            std::vector<Shown> all;
            for (const Shown& s : now)
                if (s.leaf() == QLatin1String("device_select")) all.push_back(s);
            if (all.empty()) return false;
            return doAct(pickOf(all).address, "click");
        }
        case Arrow: {
            const auto arrows = shownOnPage(leafStarts("device_select_"));
            // Of the device_select_ controls, only the two arrows remain; device_select_name is
            // left out.
            std::vector<Shown> buttons;
            for (const Shown& s : arrows)
                if (s.leaf() == QLatin1String("device_select_prev") ||
                    s.leaf() == QLatin1String("device_select_next"))
                    buttons.push_back(s);
            if (buttons.empty()) return false;
            return doAct(pickOf(buttons).address, "click");
        }
        case Function: {
            std::vector<Shown> fn;
            for (const Shown& s :
                 shownOnPage([](const Shown& s) { return s.leaf().endsWith(QLatin1String("_Op_tab")); }))
                if (s.kind() == kind) fn.push_back(s);
            if (fn.empty()) return false;
            return doAct(pickOf(fn).address, "click");
        }
        case Profile: {
            const auto combo = shownOnPage(leafIs("device_profile_combo"));
            if (combo.empty()) return false;
            // The item count is read from the control; an empty list leaves nothing to select.
            const int count = client->property(kMain, combo.front().address, QStringLiteral("count")).toInt();
            if (count <= 0) return false;
            return doAct(combo.front().address, "select", QString::number(pick(count)));
        }
        case AddProfile: {
            const auto add = shownOnPage(leafIs("device_add_btn"));
            // When there is no add button, the spread button is clicked; when neither is shown,
            // the step is not spent.
            if (!add.empty()) return doAct(add.front().address, "click");
            const auto spread = shownOnPage(leafIs("profile_fun_spread_btn"));
            return !spread.empty() && doAct(spread.front().address, "click");
        }
        case Rename: {
            const auto edit = shownOnPage(leafIs("device_profile_name_edit"));
            const auto save = shownOnPage(leafIs("device_profile_edit_save_btn"));
            if (edit.empty() || save.empty()) return false;
            // The names include a blank one, non-Latin text and one with a space, so the save has
            // to cope with each of them.
            static const std::vector<QString> names = {
                QStringLiteral("walk"), QStringLiteral("Walk"), QStringLiteral("profile1"),
                QStringLiteral("  "),   QStringLiteral("游戏"), QStringLiteral("game copy")};
            // Whether the typing is accepted does not matter; only the click on save decides the
            // step.
            doAct(edit.front().address, "type", pickOf(names));
            return doAct(save.front().address, "click");
        }
        case LightMode: {
            const auto combo = shownOnPage(leafIs("light_combo_modeSelect"));
            if (combo.empty()) return false;
            const int count = client->property(kMain, combo.front().address, QStringLiteral("count")).toInt();
            if (count <= 0) return false;
            return doAct(combo.front().address, "select", QString::number(pick(count)));
        }
        case Colour: {
            const auto colours = shownOnPage(leafStarts("color_option_"));
            if (colours.empty()) return false;
            return doAct(pickOf(colours).address, "click");
        }
        case Dpi: {
            const auto sliders = shownOnPage(leafStarts("DPI_slider_"));
            if (sliders.empty()) return false;
            const QString s = pickOf(sliders).address;
            const int lo = client->property(kMain, s, QStringLiteral("minvalue")).toInt();
            const int hi = client->property(kMain, s, QStringLiteral("maxvalue")).toInt();
            // Both bounds are read from the slider. With 100 and 200, pick(101) gives 0 to 100, so
            // the value lies in 100..200 inclusive.
            if (hi < lo) return false;
            return doAct(s, "slide", QString::number(lo + pick(hi - lo + 1)));
        }
        case DrawingKey: { // a key or button of the device's drawing
            std::vector<Shown> keysShown;
            // Only key_ controls of the selected kind that have the key button class count; other
            // key_ names are skipped.
            for (const Shown& s : shownOnPage(leafStarts("key_")))
                if (s.kind() == kind && s.cls == QLatin1String("zv::controls::CDeviceKeyButtonUI"))
                    keysShown.push_back(s);
            if (keysShown.empty()) return false;
            return doAct(pickOf(keysShown).address, "click");
        }
        default: return false;
        }
    }

    // A question or report of the message box is answered, as the user must before anything else.
    bool answerMessageBox() {
        // While the message box window is listed, it is answered before any other action.
        if (!client->windows().contains(QStringLiteral("MsgWnd"))) return false;
        std::vector<QString> buttons;
        for (const Shown& s : shown(QStringLiteral("MsgWnd")))
            if (s.address == QLatin1String("confirm_btn") || s.address == QLatin1String("cancel_btn"))
                buttons.push_back(s.address);
        if (buttons.empty()) return false;
        // Confirm and cancel are chosen at random, so both paths out of the box are walked.
        const QString b = pickOf(buttons);
        QString error;
        // The answer counts as the step even when it fails, and the error is logged.
        client->act(QStringLiteral("MsgWnd"), b, QStringLiteral("click"), {}, &error);
        log << QStringLiteral("message box: %1%2")
                   .arg(b, error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error));
        return true;
    }

    QString trail(unsigned seed) const {
        // The seed is printed with the whole log, so a failing walk can be rerun with the same
        // seed.
        return QStringLiteral("seed %1 (ZENTROVI_WALK_SEED=%1 reruns it), steps so far:\n  %2")
            .arg(seed)
            .arg(log.join(QStringLiteral("\n  ")));
    }
};

TEST_F(RandomWalk, TheWindowShowsWhatItsTabsSayWhateverTheUserDoes) {
    bool seeded = false;
    // seeded tells an unset or unparsable variable apart from a value of 0.
    const unsigned seed = qEnvironmentVariableIntValue("ZENTROVI_WALK_SEED", &seeded);
    bool stepsGiven = false;
    const int stepsWanted = qEnvironmentVariableIntValue("ZENTROVI_WALK_STEPS", &stepsGiven);
    // Without a variable, the fixed seed makes every run take the same walk.
    const unsigned used = seeded ? seed : 20261213u;
    // A step count that is missing, zero or negative falls back to 300.
    const int steps = stepsGiven && stepsWanted > 0 ? stepsWanted : 300;
    rng.seed(used);
    plugAll();
    start();
    ASSERT_TRUE(tabsShown({QStringLiteral("mouse"), QStringLiteral("keyboard"), QStringLiteral("MousePad"),
                           QStringLiteral("HD")}));
    const QSet<QString> keys = languageKeys();
    // Printed before the walk, so the seed of a crashed run can be found too.
    std::printf("random walk: seed %u, %d steps\n", used, steps);
    for (int step = 0; step < steps; ++step) {
        // A step spent on the message box does nothing else.
        if (!answerMessageBox()) {
            const std::vector<Shown> now = shown();
            // Mostly the user; an action with nothing to act on gives way to another.
            const bool devices = pick(8) == 0;
            bool acted = false;
            for (int tries = 0; !devices && !acted && tries < 4; ++tries) acted = userStep(now);
            if (devices || !acted) simStep();
        }
        // A program that has ended fails the walk with the log so far.
        ASSERT_EQ(program.state(), QProcess::Running) << "the program ended\n" << trail(used).toStdString();
        QString error;
        qint64 ms = 0;
        // The snapshot may take at most 1000 ms; ms is how long it took.
        const QStringList lines = client->shown(kMain, &error, &ms, 1000);
        // Answers slower than 250 ms are marked on the last action in the log, so slow steps show
        // up in the trail.
        if (ms > 250 && !log.isEmpty()) log.back() += QStringLiteral(" [answered after %1 ms]").arg(ms);
        ASSERT_TRUE(error.isEmpty() && ms <= 1000)
            << "the window did not answer within 1 s (" << ms << " ms, " << error.toStdString() << ")\n"
            << trail(used).toStdString();
        // The invariant is checked on the timed snapshot itself, not on a new one.
        const QString broken = brokenInvariant(parse(lines), keys);
        ASSERT_TRUE(broken.isEmpty()) << broken.toStdString() << "\n" << trail(used).toStdString();
    }
}

} // namespace
