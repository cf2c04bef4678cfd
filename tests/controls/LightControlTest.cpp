// The lighting panel on the shipped page skins: the layout of each kind and mode, colour
// fields, presets and the music-light record.
#include "ControlsTestSupport.h"

#include "controls/LightControl.h"
#include "ui/ColorPalette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using zv::controls::CLightControlUI;
using zv::controls::ParseColourField;
using namespace zv::ui;

namespace {

// Builder callback that hands element names to zvtest::CreateElement, as the device skin tests do.
class Elements : public IDialogBuilderCallback {
public:
    QWidget* CreateControl(const QString& cls) override { return zvtest::CreateElement(cls); }
};

// root owns the built tree; panel points into that tree and is null when the build or the lookup
// fails. c() searches the whole tree by name and yields nullptr when nothing matches.
struct Page {
    std::unique_ptr<QWidget> root;
    CLightControlUI* panel = nullptr;
    QWidget* c(const char* name) const { return FindSubControlByName(root.get(), QString::fromLatin1(name)); }
};

// The panel kind is set before the mode list. Modes are named mode_0 upwards and all are visible
// except index 19, so only lists of 20 or more modes hold a hidden entry. On any failure the
// returned Page has a null panel, which callers assert on.
Page build(const char* skin, int kind, int modes) {
    Elements elements;
    CDialogBuilder builder;
    Page p;
    p.root.reset(builder.Create(QString::fromLatin1(skin), &elements));
    EXPECT_TRUE(p.root) << builder.LastError().toStdString();
    if (!p.root) return p;
    p.panel = p.root->findChild<CLightControlUI*>();
    EXPECT_NE(p.panel, nullptr) << skin;
    if (!p.panel) return p;
    p.panel->SetPanelKind(kind);
    QStringList names;
    std::vector<int> visible;
    // The comma operator runs both steps once per iteration.
    for (int i = 0; i < modes; ++i) names << QStringLiteral("mode_%1").arg(i), visible.push_back(i != 19);
    p.panel->SetModeList(names, visible, 4, 4);
    return p;
}

// Compared by pointer further down, so only the loop element taken from this very constant counts
// as the keyboard.
const char* kKeyboard = "XML\\DeviceXml\\keyboarddevice.xml";
const char* kMouse = "XML\\DeviceXml\\mousedevice.xml";

} // namespace

TEST(LightPanel, EveryPageHoldsThePanelsControls) {
    const char* common[] = {"light_combo_modeSelect",
                            "deng_light_slider",
                            "deng_speed_slider",
                            "deng_edit_R",
                            "deng_edit_G",
                            "deng_edit_B",
                            "deng_Color_Pallet",
                            "deng_colordp_btn",
                            "color_option_0",
                            "deng_7color_check",
                            "deng_FXL_check",
                            "deng_FXR_check",
                            "deng_same_mode",
                            "lighteffect_layout",
                            "deng_color_layout",
                            "colorpallet_layout",
                            "deng_light_layout",
                            "deng_speed_layout",
                            "deng_fx_layout"};
    const char* keyboardOnly[] = {"lightcustom_layout",
                                  "light_combo_custommodeSelect",
                                  "light_combo_ZZCCmodeSelectLayout",
                                  "light_combo_ZZCCmodeSelect",
                                  "light_color_layout",
                                  "deng_rgb_layout",
                                  "light_color_tablayout",
                                  "light_combo_AudiomodeSelectLayout",
                                  "light_combo_audiomodeSelect",
                                  "light_audiocolor_layout",
                                  "audiocolorpallet_layout",
                                  "deng_audioedit_R",
                                  "deng_audioColor_Pallet",
                                  "deng_audiocolordp_btn",
                                  "deng_7audiocolor_check",
                                  "audio_BkColor_check",
                                  "audio_FgColor_check",
                                  "audiocolor_option_0"};
    for (const char* skin :
         {kKeyboard, kMouse, "XML\\DeviceXml\\mousepaddevice.xml", "XML\\DeviceXml\\hs6533device.xml"}) {
        Page p = build(skin, 2, 10);
        ASSERT_TRUE(p.panel) << skin;
        for (const char* n : common) EXPECT_NE(p.c(n), nullptr) << skin << " " << n;
        if (skin == kKeyboard) {
            for (const char* n : keyboardOnly) EXPECT_NE(p.c(n), nullptr) << n;
        }
        // Preset 0 must hold a colour, while an index far past the presets yields 0.
        EXPECT_NE(p.panel->GetPresetColour(0), 0u);
        EXPECT_EQ(p.panel->GetPresetColour(99), 0u);
    }
}

TEST(LightPanel, KeyboardLayoutFollowsTheMode) {
    Page p = build(kKeyboard, 1, 31);
    ASSERT_TRUE(p.panel);
    // Several devices are needed for the same-mode button to be shown at all.
    p.panel->SetSeveralDevices(true);
    // mode, M C P B S F enabled, speed visible, zzcc shown, custom shown, audio shown, tab, same
    struct Row {
        // enabled lists the letters of the layouts below that must be enabled; every unlisted one
        // must be disabled.
        int mode;
        const char* enabled; // letters of M C P B S F that are enabled
        bool speedShown, zzcc, custom, audio;
        int tab;
        bool same;
        const char* dir1;
    } rows[] = {
        {1, "MCPBSF", true, false, false, false, 0, false, "light_set_right_to_left_text"},
        {3, "MCPBSF", true, false, false, false, 0, false, "light_set_clockwise_text"},
        {4, "BS", true, false, false, false, 0, true, "light_set_right_to_left_text"},
        {5, "MCPBS", true, false, false, false, 0, true, "light_set_right_to_left_text"},
        {6, "MCPB", true, false, false, false, 0, true, "light_set_right_to_left_text"},
        {7, "MCPBS", true, false, false, false, 0, false, "light_set_right_to_left_text"},
        {12, "BSF", true, false, false, false, 0, false, "light_set_down_to_up_text"},
        {17, "B", false, true, false, false, 0, false, "light_set_right_to_left_text"},
        {18, "BF", true, false, false, false, 0, false, "light_set_outside_to_inside_text"},
        {20, "CPB", false, false, true, false, 0, false, "light_set_right_to_left_text"},
        {21, "MCPBSF", true, false, false, false, 0, false, "light_set_up_to_down_text"},
        {23, "MCPBS", true, false, false, false, 0, true, "light_set_right_to_left_text"},
        {28, "", true, false, false, false, 0, true, "light_set_right_to_left_text"},
        {29, "MCPBF", false, false, false, true, 1, false, "light_set_right_to_left_text"},
        {30, "B", true, false, false, false, 0, false, "light_set_right_to_left_text"},
        {19, "", true, false, false, false, 0, false, "light_set_right_to_left_text"},
        {1, "MCPBSF", true, false, false, false, 0, false, "light_set_right_to_left_text"}, // back from 17/29
    };
    const std::pair<char, const char*> letters[] = {{'M', "deng_7color_check"},  {'C', "deng_color_layout"},
                                                    {'P', "colorpallet_layout"}, {'B', "deng_light_layout"},
                                                    {'S', "deng_speed_layout"},  {'F', "deng_fx_layout"}};
    // Rows run in order on one panel; the last returns to mode 1 after 17 and 29 to check that
    // their extra layouts are hidden again.
    for (const Row& r : rows) {
        p.panel->SelectMode(r.mode);
        EXPECT_EQ(p.panel->GetSelectedMode(), r.mode);
        for (auto [letter, name] : letters)
            EXPECT_EQ(IsEnabled(p.c(name)), std::strchr(r.enabled, letter) != nullptr)
                << r.mode << " " << name;
        EXPECT_EQ(IsVisible(p.c("deng_speed_layout")), r.speedShown) << r.mode;
        EXPECT_EQ(IsVisible(p.c("light_combo_ZZCCmodeSelectLayout")), r.zzcc) << r.mode;
        EXPECT_EQ(IsVisible(p.c("lightcustom_layout")), r.custom) << r.mode;
        EXPECT_EQ(IsVisible(p.c("light_combo_AudiomodeSelectLayout")), r.audio) << r.mode;
        EXPECT_EQ(GetCurSel(p.c("light_color_tablayout")), r.tab) << r.mode;
        EXPECT_EQ(IsVisible(p.c("deng_same_mode")), r.same) << r.mode;
        EXPECT_EQ(GetTextKey(p.c("deng_FXL_check")), QLatin1String(r.dir1)) << r.mode;
    }
    // light_color_layout and deng_rgb_layout
    p.panel->SelectMode(4);
    // Mode 4 disables the colour layout; mode 12 enables it but keeps the RGB fields disabled.
    EXPECT_FALSE(IsEnabled(p.c("light_color_layout")));
    p.panel->SelectMode(12);
    EXPECT_TRUE(IsEnabled(p.c("light_color_layout")));
    EXPECT_FALSE(IsEnabled(p.c("deng_rgb_layout")));
    // one device tab: the same-mode button never shows
    p.panel->SetSeveralDevices(false);
    p.panel->SelectMode(5);
    EXPECT_FALSE(IsVisible(p.c("deng_same_mode")));
}

TEST(LightPanel, StripKindsLayoutFollowsTheMode) {
    struct Row {
        int kind, mode;
        const char* enabled;
        bool same;
    } rows[] = {
        {2, 0, "MCPBSF", false}, {2, 5, "MCPBSF", false}, {2, 1, "BS", true},
        {2, 2, "MCPBS", true},   {2, 6, "MCPBS", false}, // no common type: the button would do nothing
        {2, 3, "CPB", true},     {2, 7, "BS", false},     {2, 9, "", true},
        {2, 10, "", false},      {3, 0, "MCPBSF", false}, {3, 5, "", false},
        {3, 8, "", true},        {7, 4, "MCPBS", true},   {7, 3, "CPB", true},
    };
    const std::pair<char, const char*> letters[] = {{'M', "deng_7color_check"},  {'C', "deng_color_layout"},
                                                    {'P', "colorpallet_layout"}, {'B', "deng_light_layout"},
                                                    {'S', "deng_speed_layout"},  {'F', "deng_fx_layout"}};
    // The mouse skin with eleven modes; each row sets its kind before selecting its mode.
    Page p = build(kMouse, 2, 11);
    ASSERT_TRUE(p.panel);
    p.panel->SetSeveralDevices(true);
    for (const Row& r : rows) {
        p.panel->SetPanelKind(r.kind);
        p.panel->SelectMode(r.mode);
        for (auto [letter, name] : letters)
            EXPECT_EQ(IsEnabled(p.c(name)), std::strchr(r.enabled, letter) != nullptr)
                << r.kind << "/" << r.mode << " " << name;
        EXPECT_EQ(IsVisible(p.c("deng_same_mode")), r.same) << r.kind << "/" << r.mode;
        // other kinds keep the skin's direction texts
        EXPECT_EQ(GetTextKey(p.c("deng_FXL_check")), QStringLiteral("light_set_right_to_left_text"));
    }
}

TEST(LightPanel, ShowsAnEffectAndReadsItBack) {
    Page p = build(kKeyboard, 1, 31);
    ASSERT_TRUE(p.panel);
    LightEffect fx;
    // Mode 19 is hidden in the list built by build(), yet it can still be selected through an
    // effect.
    fx.selectItem = 19; // hidden items can still be shown
    fx.light = 3, fx.speed = 1, fx.fx = 1, fx.multiColor = 1, fx.red = 12, fx.green = 200, fx.blue = 7;
    fx.zzccLedMode = 2;
    p.panel->ShowLightEffect(fx);
    EXPECT_EQ(p.panel->GetSelectedMode(), 19);
    EXPECT_EQ(p.panel->GetBrightness(), 3);
    EXPECT_EQ(p.panel->GetSpeed(), 1);
    EXPECT_EQ(p.panel->GetColourText('G'), QStringLiteral("200"));
    // Red 12, green 200, blue 7 give bytes 0x0C, 0xC8, 0x07, thus 0x0CC807; alpha is masked off
    // here, while the button's colour carries a full alpha of 0xFF.
    EXPECT_EQ(p.panel->GetPaletteColour() & 0xFFFFFFu, 0x0CC807u);
    EXPECT_EQ(GetBkColor(p.c("deng_colordp_btn")), 0xFF0CC807u);
    EXPECT_TRUE(p.panel->GetMultiColour());
    EXPECT_EQ(p.panel->GetZzccMode(), 2);
    EXPECT_TRUE(IsSelected(p.c("deng_FXL_check")));
    EXPECT_FALSE(IsSelected(p.c("deng_FXR_check")));
    // a mode past the list selects nothing new
    p.panel->SelectMode(40);
    EXPECT_EQ(p.panel->GetSelectedMode(), 19);
}

TEST(LightPanel, TypedColourComponentsAreClamped) {
    struct Case {
        const char* text;
        int value;
        const char* shown;
    } cases[] = {{"300", 255, "255"},  {"", 0, "0"},   {"  ", 0, "0"},  {"12", 12, "12"},
                 {"0255", 255, "255"}, {"-5", 0, "0"}, {"abc", 0, "0"}, {"99999999999999999999", 0, "0"}};
    for (const Case& c : cases) {
        const auto f = ParseColourField(QString::fromLatin1(c.text));
        EXPECT_EQ(f.value, c.value) << c.text;
        EXPECT_EQ(f.shown, QLatin1String(c.shown)) << c.text;
    }
}

TEST(LightPanel, MusicLightRecordRoundTrips) {
    Page p = build(kKeyboard, 1, 31);
    ASSERT_TRUE(p.panel);
    // The three colour fields 40, 50 and 60 are bytes 0x28, 0x32 and 0x3C, which the colour button
    // shows with full alpha as 0xFF28323C.
    AudioLightEffect a{2, 1, 2, 3, 40, 50, 60, 1, 1};
    ASSERT_TRUE(p.panel->SetAudioLightInfo(a));
    EXPECT_EQ(p.panel->GetAudioColourText(0), QStringLiteral("40"));
    // An index past the three colour fields yields empty text.
    EXPECT_EQ(p.panel->GetAudioColourText(3), QString());
    EXPECT_TRUE(IsSelected(p.c("audio_FgColor_check")));
    EXPECT_TRUE(IsEnabled(p.c("deng_7audiocolor_check")));
    EXPECT_EQ(GetBkColor(p.c("deng_audiocolordp_btn")), 0xFF28323Cu);
    // Reading back with true must return the very record that was set.
    auto back = p.panel->GetAudioLightInfo(true);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, a);

    // background shown: the seven-colour check is off limits; effect 3 disables the colours
    AudioLightEffect b{3, 9, 8, 7, 0, 0, 0, 0, 0};
    ASSERT_TRUE(p.panel->SetAudioLightInfo(b));
    EXPECT_TRUE(IsSelected(p.c("audio_BkColor_check")));
    EXPECT_FALSE(IsEnabled(p.c("deng_7audiocolor_check")));
    EXPECT_FALSE(IsEnabled(p.c("light_audiocolor_layout")));
    EXPECT_FALSE(IsEnabled(p.c("audiocolorpallet_layout")));
    EXPECT_EQ(p.panel->GetAudioColourText(2), QStringLiteral("7"));
    // Reading back with false must report colorTypeFlags as 0 while keeping audio mode 3.
    back = p.panel->GetAudioLightInfo(false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colorTypeFlags, 0);
    EXPECT_EQ(back->audioMode, 3);
}

TEST(LightPanel, MissingControlsAreSkippedOrRefused) {
    // Built without a skin, so none of the panel's named controls exist.
    CLightControlUI bare;
    // Without a skin the palette reads opaque black, preset and audio colours read 0 and no mode
    // is selected (-1).
    EXPECT_EQ(bare.GetPaletteColour(), 0xFF000000u);
    EXPECT_EQ(bare.GetPresetColour(0), 0u);
    EXPECT_EQ(bare.GetColourText('R'), QString());
    EXPECT_EQ(bare.GetSelectedMode(), -1);
    bare.ShowLightEffect(LightEffect{});
    // Without its controls the music-light record is refused, and the kept record stays at its
    // default.
    EXPECT_FALSE(bare.SetAudioLightInfo(AudioLightEffect{1, 2, 3, 4, 5, 6, 7, 1, 1}));
    EXPECT_EQ(bare.KeptAudioLightInfo(), AudioLightEffect{}); // unchanged
    EXPECT_FALSE(bare.GetAudioLightInfo(true).has_value());
    EXPECT_EQ(bare.GetLightAudioColor(0), 0u);
}

TEST(LightPanel, AnEmptyModeListOffersNoMode) {
    // what a missing or broken "default_light.json" leaves: nothing can be chosen or shown
    Page p = build(kMouse, 2, 0);
    ASSERT_TRUE(p.panel);
    EXPECT_EQ(p.panel->ModeCount(), 0);
    // Neither selecting a mode directly nor showing an effect can select one, so the selection
    // stays at -1.
    p.panel->SelectMode(2);
    EXPECT_EQ(p.panel->GetSelectedMode(), -1);
    LightEffect fx;
    fx.selectItem = 3;
    p.panel->ShowLightEffect(fx);
    EXPECT_EQ(p.panel->GetSelectedMode(), -1);
}
