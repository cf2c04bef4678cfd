// The key-assignment panel on controls put together in code the way its skin names them.
#include "profiles/KeySetControl.h"

#include "app/QtTestApp.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zv::keys::Code;
using zv::profiles::CKeySetControlUI;
namespace ui = zv::ui;

// Adds a named combo box whose items show their own index and appends it to the parent's layout,
// so the parent must already have a layout.
QComboBox* combo(QWidget* p, const char* name, int items) {
    auto* c = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < items; ++i) ui::AddPlainItem(c, QString::number(i));
    p->layout()->addWidget(c);
    return c;
}
// Names any widget and adds it to the parent's layout, which makes the parent its owner.
QWidget* widget(QWidget* w, QWidget* p, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    p->layout()->addWidget(w);
    return w;
}

// Builds in code one control for each name the panel looks up, with the item counts its tables
// need, then lets the panel find them.
class KeySetPanel : public ::testing::Test {
protected:
    // One application object serves the whole suite and exists before any widget is made.
    static void SetUpTestSuite() { zvtest::qtApp(); }
    void SetUp() override {
        // Every control goes into one box under the panel's outer layout, so all of them are
        // descendants the panel can find by object name.
        auto* outer = new QVBoxLayout(&panel);
        auto* box = new QWidget(&panel);
        box->setLayout(new QVBoxLayout);
        outer->addWidget(box);
        widget(new QWidget, box, "keyset_layout");
        auto* functions = combo(box, "keyset_function_combo", 0);
        // Item 0 has no data and items 1 to 11 carry their own number as data, matching the
        // function numbers of the code helpers.
        ui::AddPlainItem(functions, QStringLiteral("factory"));
        for (int f = 1; f <= 11; ++f) ui::AddPlainItem(functions, QString::number(f), QString::number(f));
        for (const char* b :
             {"key_butt_keydefalut", "key_butt_keysave", "key_butt_keycancel", "key_butt_prosave"})
            widget(new QWidget, box, b);
        auto* pages =
            static_cast<QStackedWidget*>(widget(new QStackedWidget, box, "function_switch_tablayout"));
        // One page per function item, 0 to 11, so the page index can follow the function index.
        for (int i = 0; i < 12; ++i) pages->addWidget(new QWidget);
        combo(box, "keyset_mousekey_combo", 5);
        combo(box, "keyset_mouseswing_combo", 2);
        combo(box, "keyset_mousewheel_combo", 2);
        combo(box, "keyset_mousedpi_combo", 3);
        // 18 media items and 11 shortcut items match the sizes of MediaTable and ShortcutTable;
        // the macro list starts empty, and its names come from SetMacroNames below.
        combo(box, "keyset_media_combo", 18);
        combo(box, "keyset_system_combo", 3);
        combo(box, "keyset_macro_combo", 0);
        combo(box, "keyset_macro_over_combo", 5);
        combo(box, "keyset_gunkey_combo", 4);
        combo(box, "keyset_combokey_combo", 11);
        for (const char* e :
             {"keyset_mouseswing_num_edit", "keyset_mouseswing_delay_edit", "keyset_mouseswing_speed_edit",
              "keyset_mousewheel_num_edit", "keyset_mousewheel_delay_edit", "keyset_mousewheel_speed_edit",
              "keyset_mousefire_interval_edit", "keyset_mousefire_num_edit", "keyset_keyboard_text_edit",
              "keyset_macro_cycle_edit"})
            widget(new QLineEdit, box, e);
        widget(new QWidget, box, "keyset_macro_cycle_layout");
        // Five radio buttons named key_ComBox_check_0 to 4; widget() gives them an empty name
        // first, and the real name is set after. Auto-exclusive is off, so checking one does not
        // uncheck the others.
        for (int n = 0; n < 5; ++n) {
            auto* r = new QRadioButton;
            r->setAutoExclusive(false);
            widget(r, box, "");
            r->setObjectName(QStringLiteral("key_ComBox_check_%1").arg(n));
        }
        // FindControls runs only after every control exists, since it looks them up by name; two
        // macro names make macro numbers 0 and 1 valid and 2 past the list.
        panel.FindControls();
        panel.SetMacroNames({QStringLiteral("jump"), QStringLiteral("reload")});
    }
    // Same as the helper in the code tests, but the factory code defaults to {0x10, 0x04, 0},
    // stored as 0x100400.
    KeyAssignment key(Code current, Code factory = {0x10, 0x04, 0}) {
        KeyAssignment k;
        zv::keys::setCurrent(k, current);
        k.defaultKind = factory.kind;
        k.defaultParam1 = factory.p1;
        k.defaultParam2 = factory.p2;
        return k;
    }
    // The built assignment as one integer, for comparing with toStored values.
    std::int32_t built() { return panel.BuildAssignment().code(); }
    QString text(const char* name) { return ui::GetText(panel.Control(name)); }
    int selected(const char* name) { return ui::GetCurSel(panel.Control(name)); }

    CKeySetControlUI panel;
};

TEST_F(KeySetPanel, ShowsEveryFunctionAndBuildsTheSameCodeBack) {
    // Covers functions 1 to 11; plain keys, a modifier with a key and a shortcut all use kind
    // 0x20.
    for (Code c :
         {Code{0x10, 0x10, 0}, Code{0x11, 0x35, 0x83}, Code{0x12, 0x21, 0xFD}, Code{0x13, 3, 0},
          Code{0x14, 120, 2}, Code{0x20, 0x01, 0x04}, Code{0x20, 0, 0x28}, Code{0x20, 0x10, 0x16},
          Code{0x30, 0xE2, 0}, Code{0x40, 0x02, 0}, Code{0x70, 1, 2}, Code{0x71, 1, 9}, Code{0x72, 3, 0}}) {
        SCOPED_TRACE(zv::keys::toStored(c));
        // Hidden first, so the check below shows that LoadKey makes the settings visible.
        ui::SetVisible(panel.Control("keyset_layout"), false);
        panel.LoadKey(key(c));
        EXPECT_TRUE(ui::IsVisible(panel.Control("keyset_layout"))); // a key with a function shows it
        // The stacked page follows the chosen function.
        EXPECT_EQ(ui::GetCurSel(panel.Control("function_switch_tablayout")), panel.SelectedFunction());
        EXPECT_EQ(built(), zv::keys::toStored(c));
    }
}

TEST_F(KeySetPanel, PanelStateOfTheNotableCodes) {
    // Wheel down by 3: amount "3" and the second item of the two-item direction list.
    panel.LoadKey(key({0x12, 0x21, 0xFD}));
    EXPECT_EQ(text("keyset_mousewheel_num_edit"), QStringLiteral("3"));
    EXPECT_EQ(selected("keyset_mousewheel_combo"), 1);
    panel.LoadKey(key({0x11, 0x00, 0x83}));
    EXPECT_EQ(text("keyset_mouseswing_num_edit"), QStringLiteral("3"));
    EXPECT_EQ(selected("keyset_mouseswing_combo"), 1);
    panel.LoadKey(key({0x20, 0x01, 0x04}));
    EXPECT_EQ(panel.GetModifierBox(), 1);
    EXPECT_EQ(built(), 2097412);
    // Macro 2 while only two macros exist: nothing selected, the code stays.
    panel.LoadKey(key({0x71, 0x02, 0x05}));
    EXPECT_EQ(selected("keyset_macro_combo"), -1);
    EXPECT_EQ(built(), 0x710205);
    // An all-zero code chooses the factory item, function 0, and building with it gives the key's
    // factory code rather than zeros.
    panel.LoadKey(key({0x00, 0x00, 0x00}));
    EXPECT_EQ(panel.SelectedFunction(), 0);
    EXPECT_EQ(built(), 0x100400); // the factory item builds the factory code
    // ShowFactory shows the key's factory code itself, kind 0x10 here, so function 1 is selected.
    panel.ShowFactory();
    EXPECT_EQ(panel.SelectedFunction(), 1);
}

TEST_F(KeySetPanel, CaptureFillsTheKeyAndItsModifier) {
    panel.LoadKey(key({0x20, 0, 0x04}));
    // Right Alt is scan 0x38 with the extended flag; it selects box 3 and clears the key text,
    // since no key came with it.
    ASSERT_TRUE(panel.CaptureKey(0x38, true)); // right Alt
    EXPECT_EQ(panel.GetModifierBox(), 3);
    EXPECT_EQ(text("keyset_keyboard_text_edit"), QString());
    ASSERT_TRUE(panel.CaptureKey(0x1E, false)); // A with the captured right Alt
    // 0x40 is the right-side Alt bit in p1 and 0x04 the usage of A: 0x204004.
    EXPECT_EQ(built(), 0x204004);
    EXPECT_FALSE(panel.CaptureKey(0x6C, false));
    // Choosing the keyboard-key function starts empty.
    panel.OnFunctionSelected();
    EXPECT_EQ(panel.GetModifierBox(), -1);
    EXPECT_EQ(built(), 0x200000);
}

// What one key showed never leaks into the next key's code.
TEST_F(KeySetPanel, ShowingAKeyLeavesNothingOfThePreviousOne) {
    // A modifier alone after a key with a name: no key text, the modifier alone is built.
    panel.LoadKey(key({0x20, 0, 0x04}));
    // Had the key text of A survived, the build would give 0x200204.
    panel.LoadKey(key({0x20, 0x02, 0}));
    EXPECT_EQ(panel.GetModifierBox(), 2);
    EXPECT_EQ(text("keyset_keyboard_text_edit"), QString());
    EXPECT_EQ(built(), 0x200200);
    // Codes no function shows (FN, GM, M1, the mouse's DPI shift and window keys): after a key with
    // a function, the factory item is chosen, so the factory code builds back unchanged.
    for (Code factory : {Code{0xa0, 0x01, 0}, Code{0xa0, 0x1b, 0}, Code{0xd0, 0xa2, 1}, Code{0x16, 0, 0},
                         Code{0x23, 0, 0}}) {
        SCOPED_TRACE(zv::keys::toStored(factory));
        // A mouse key first, so a function page is showing before the key whose factory code no
        // function shows.
        panel.LoadKey(key({0x10, 0x01, 0}));
        panel.LoadKey(key({0x70, 0, 1}, factory));
        panel.ShowFactory();
        EXPECT_EQ(built(), zv::keys::toStored(factory));
    }
}

TEST_F(KeySetPanel, ACapturedRightSideModifierKeepsItsSide) {
    struct Case {
        std::uint8_t scan;
        int box;
        std::int32_t alone, withA;
    } cases[] = {{0x1D, 1, 0x201000, 0x201004},
                 {0x36, 2, 0x202000, 0x202004},
                 {0x38, 3, 0x204000, 0x204004},
                 {0x5C, 4, 0x208000, 0x208004}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The starting usage 0x05 differs from A's 0x04, so the later builds show the capture
        // replaced it.
        panel.LoadKey(key({0x20, 0, 0x05}));
        // Right Shift, 0x36, is the only case captured without the extended flag.
        ASSERT_TRUE(panel.CaptureKey(c.scan, c.scan != 0x36));
        EXPECT_EQ(panel.GetModifierBox(), c.box);
        EXPECT_EQ(built(), c.alone);
        ASSERT_TRUE(panel.CaptureKey(0x1E, false));
        EXPECT_EQ(built(), c.withA);
        // The box chosen again by hand keeps the side; another box takes its left-side bit.
        panel.SetModifierBox(c.box);
        EXPECT_EQ(built(), c.withA);
        // box % 4 + 1 is the next box, wrapping 4 to 1, and its left-side bit is 1 << (box - 1) in
        // p1; for box 4 the next box 1 adds 0x100, giving 0x200104.
        panel.SetModifierBox(c.box % 4 + 1);
        EXPECT_EQ(built(), 0x200004 | (1 << (c.box % 4 + 8)));
    }
}

TEST_F(KeySetPanel, DeviceFlagHidesDpiAndGunAndMacroModeShowsTheCount) {
    // Flag 1 hides function items 4 and 10 (the DPI and gun functions) and leaves item 6, the
    // keyboard keys.
    panel.SetDeviceFlag(1);
    QWidget* functions = panel.Control("keyset_function_combo");
    EXPECT_FALSE(ui::IsItemVisible(functions, 4));
    EXPECT_FALSE(ui::IsItemVisible(functions, 10));
    EXPECT_TRUE(ui::IsItemVisible(functions, 6));
    panel.show();
    // Mode item 4 shows the cycle count row and item 1 hides it; OnMacroModeSelected is called
    // directly after each selection.
    ui::SelectItem(panel.Control("keyset_macro_over_combo"), 4, false);
    panel.OnMacroModeSelected();
    EXPECT_TRUE(ui::IsVisible(panel.Control("keyset_macro_cycle_layout")));
    ui::SelectItem(panel.Control("keyset_macro_over_combo"), 1, false);
    panel.OnMacroModeSelected();
    EXPECT_FALSE(ui::IsVisible(panel.Control("keyset_macro_cycle_layout")));
}

// The panel as the mouse and keyboard page skins build it: every control found, the function
// numbers on the list items, the table lists filled in table order.
class PageSkinPanel : public ::testing::TestWithParam<const char*>, public ui::IDialogBuilderCallback {
protected:
    // Skin files are read from the skin folder of the source tree.
    static void SetUpTestSuite() {
        zvtest::qtApp();
        ui::CResourceManager::Instance().SetResourcePath(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin"));
    }
    // The builder asks this callback for each custom class in a skin: the key panel class gets a
    // real panel, a few other custom classes become plain widgets, and any other name gets
    // nullptr.
    QWidget* CreateControl(const QString& cls) override {
        if (cls == QLatin1String("KeySetControl")) return new CKeySetControlUI;
        return cls.startsWith(QLatin1String("Zentrovi")) || cls == QLatin1String("SelectPanel") ||
                       cls == QLatin1String("DeviceKeyButton")
                   ? new QWidget
                   : nullptr;
    }
};

TEST_P(PageSkinPanel, FindsAllItsControls) {
    // The root owns the whole built tree, so the unique_ptr frees the panel too.
    std::unique_ptr<QWidget> root(ui::CDialogBuilder().Create(QString::fromLatin1(GetParam()), this));
    ASSERT_NE(root, nullptr);
    auto* panel = root->findChild<CKeySetControlUI*>();
    ASSERT_NE(panel, nullptr);
    panel->FindControls();
    for (const char* name : {"keyset_layout",
                             "keyset_function_combo",
                             "key_butt_keydefalut",
                             "key_butt_keysave",
                             "key_butt_keycancel",
                             "key_butt_prosave",
                             "function_switch_tablayout",
                             "keyset_mousekey_combo",
                             "keyset_mouseswing_combo",
                             "keyset_mouseswing_num_edit",
                             "keyset_mouseswing_delay_edit",
                             "keyset_mouseswing_speed_edit",
                             "keyset_mousewheel_combo",
                             "keyset_mousewheel_num_edit",
                             "keyset_mousewheel_delay_edit",
                             "keyset_mousewheel_speed_edit",
                             "keyset_mousedpi_combo",
                             "keyset_mousefire_interval_edit",
                             "keyset_mousefire_num_edit",
                             "keyset_keyboard_text_edit",
                             "keyset_media_combo",
                             "keyset_system_combo",
                             "keyset_macro_combo",
                             "keyset_macro_over_combo",
                             "keyset_macro_cycle_layout",
                             "keyset_macro_cycle_edit",
                             "keyset_gunkey_combo",
                             "keyset_combokey_combo"})
        EXPECT_NE(panel->Control(name), nullptr) << name;
    QWidget* functions = panel->Control("keyset_function_combo");
    ASSERT_EQ(ui::GetCount(functions), 12);
    // Each function item carries its own index as data, so item index and function number agree.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ui::GetItemUserData(functions, i).toInt(), i);
    EXPECT_EQ(static_cast<QStackedWidget*>(panel->Control("function_switch_tablayout"))->count(), 12);
    EXPECT_EQ(ui::GetCount(panel->Control("keyset_media_combo")),
              static_cast<int>(zv::keys::MediaTable().size()));
    EXPECT_EQ(ui::GetCount(panel->Control("keyset_macro_over_combo")), 5);
    // Ctrl+A built from the skin's controls.
    ui::SelectItem(functions, 6, false);
    panel->OnFunctionSelected();
    ASSERT_TRUE(panel->CaptureKey(0x1e, false));
    panel->SetModifierBox(1);
    const auto k = panel->BuildAssignment();
    EXPECT_EQ(zv::keys::toStored({k.kind, k.param1, k.param2}), 2097412);
}

TEST_P(PageSkinPanel, SaysWhatToDoWhileNoKeyIsChosen) {
    std::unique_ptr<QWidget> root(ui::CDialogBuilder().Create(QString::fromLatin1(GetParam()), this));
    ASSERT_NE(root, nullptr);
    auto* panel = root->findChild<CKeySetControlUI*>();
    ASSERT_NE(panel, nullptr);
    panel->FindControls();
    QWidget* settings = panel->Control("keyset_layout");
    // The hint is looked up by name under the panel, not through Control.
    QWidget* hint = ui::FindSubControlByName(panel, QStringLiteral("keyset_hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(ui::GetTextKey(hint), QStringLiteral("keyset_hint_text"));
    ui::SetVisible(settings, false); // the page before a key is chosen, and after a reset
    EXPECT_TRUE(ui::IsVisible(hint));
    KeyAssignment k;
    zv::keys::setCurrent(k, {0x10, 0x02, 0}); // the right button
    panel->LoadKey(k);
    EXPECT_TRUE(ui::IsVisible(settings));
    EXPECT_FALSE(ui::IsVisible(hint));
    ui::SetVisible(settings, false);
    EXPECT_TRUE(ui::IsVisible(hint));
}

// Runs each test once with the mouse page skin and once with the keyboard page skin.
INSTANTIATE_TEST_SUITE_P(Pages, PageSkinPanel,
                         ::testing::Values("XML\\DeviceXml\\mousedevice.xml",
                                           "XML\\DeviceXml\\keyboarddevice.xml"));

} // namespace
