// The shipped device skins hold the controls, names and classes that the device logic looks up.
#include "ControlsTestSupport.h"

#include "controls/DeviceKeyButton.h"
#include "controls/MpDevicePower.h"
#include "controls/SelectPanel.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QProgressBar>
#include <QSet>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <memory>

using zv::controls::CDeviceKeyButtonUI;
using zv::controls::CSelectPanelUI;
using zv::ui::CDialogBuilder;
using zv::ui::FindSubControlByName;
using zv::ui::GetClass;

namespace {

// Builder callback that hands every element name to zvtest::CreateElement, so these skins resolve
// names exactly as SkinWnd does.
class Elements : public zv::ui::IDialogBuilderCallback {
public:
    QWidget* CreateControl(const QString& cls) override { return zvtest::CreateElement(cls); }
};

// The caller owns the returned tree. A failed build records the builder's last error as a
// non-fatal failure and returns an empty pointer, so each caller still stops with ASSERT_TRUE.
std::unique_ptr<QWidget> Build(const char* skin) {
    Elements elements;
    CDialogBuilder builder;
    std::unique_ptr<QWidget> root(builder.Create(QString::fromLatin1(skin), &elements));
    EXPECT_TRUE(root) << skin << ": " << builder.LastError().toStdString();
    return root;
}

// keys and leds are counts: the page must carry exactly the indices 0 to keys-1 and 0 to leds-1,
// each of them once.
struct PageCase {
    const char* skin;
    const char* rootClass;
    const char* panel;
    int keys;
    int leds;
    QStringList items; // the panels' places the logic finds by name
};

class DevicePageSkin : public ::testing::TestWithParam<PageCase> {};

TEST_P(DevicePageSkin, HoldsItsSelectPanelButtonsAndFunctionLayouts) {
    const PageCase& c = GetParam();
    auto root = Build(c.skin);
    ASSERT_TRUE(root);
    EXPECT_EQ(GetClass(root.get()), QLatin1String(c.rootClass));

    // The first select panel of the page is the one the device takes its buttons from.
    auto* panel = root->findChild<CSelectPanelUI*>();
    // Only one select panel may exist (checked below), so this first match is unambiguous.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QLatin1String(c.panel));
    EXPECT_EQ(GetClass(panel), "SelectPanel");
    EXPECT_EQ(root->findChildren<CSelectPanelUI*>().size(), 1);

    QSet<int> keys, leds;
    const QRect area = panel->rect();
    QList<CDeviceKeyButtonUI*> shown;
    for (CDeviceKeyButtonUI* b : panel->Buttons()) {
        EXPECT_EQ(GetClass(b), "DeviceKeyButton") << b->objectName().toStdString();
        // A negative key index marks a button that is not a key; every index from zero up must be
        // unique.
        if (const int k = b->KeyIndex(); k >= 0) {
            EXPECT_FALSE(keys.contains(k)) << "key twice: " << k;
            keys << k;
        }
        // LED buttons are known by their user data (the keyboard's keys are their LEDs too).
        if (const int l = b->LedIndex(); l >= 0 && !zv::ui::GetUserData(b).isEmpty()) {
            EXPECT_FALSE(leds.contains(l)) << "LED twice: " << l;
            leds << l;
        }
        // Hidden buttons still count for the indices above but are left out of the geometry
        // checks.
        if (!b->isHidden()) shown << b;
    }
    // For the mouse page, for example, keys must be exactly {0..10} and leds {0..14}; a gap or an
    // extra index fails the comparison.
    QSet<int> wantKeys, wantLeds;
    for (int i = 0; i < c.keys; ++i) wantKeys << i;
    for (int i = 0; i < c.leds; ++i) wantLeds << i;
    EXPECT_EQ(keys, wantKeys);
    EXPECT_EQ(leds, wantLeds);

    // What the user sees lies on the drawing, one button beside the other.
    for (int i = 0; i < shown.size(); ++i) {
        const QRect r = shown[i]->geometry();
        EXPECT_TRUE(area.contains(r) && !r.isEmpty()) << shown[i]->objectName().toStdString();
        for (int j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(r.intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " covers " << shown[j]->objectName().toStdString();
    }

    auto* functions = FindSubControlByName<QStackedWidget>(root.get(), "device_function_switch");
    auto* keyPages = FindSubControlByName<QStackedWidget>(root.get(), "device_key_function_switch");
    ASSERT_NE(functions, nullptr);
    ASSERT_NE(keyPages, nullptr);
    // The function switch must have four pages and the key switch three, and the first function
    // page must hold both the key switch and the select panel.
    EXPECT_EQ(functions->count(), 4);
    EXPECT_EQ(keyPages->count(), 3);
    EXPECT_TRUE(functions->widget(0)->isAncestorOf(keyPages));
    EXPECT_TRUE(functions->widget(0)->isAncestorOf(panel));
    // These names may lie anywhere under the root; each must be present.
    for (const QString& item : c.items)
        EXPECT_NE(FindSubControlByName(root.get(), item), nullptr) << item.toStdString();
}

// The keyboard expects 170 keys and 170 LEDs because its key buttons also carry user data; the
// mouse pad and HS6533 pages have LEDs only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DevicePageSkin,
    ::testing::Values(
        PageCase{"XML\\DeviceXml\\mousedevice.xml",
                 "ZentroviMouseDevice",
                 "mouse_device_key_light",
                 11,
                 15,
                 {"DeviceProfileItem", "LightControlItem", "MacroControlItem", "KeySetControlItem",
                  "ShootControlItem", "mouse_device_seting_layout"}},
        PageCase{"XML\\DeviceXml\\keyboarddevice.xml",
                 "ZentroviKeyboardDevice",
                 "keyboard_device_key_light",
                 170,
                 170,
                 {"DeviceProfileItem", "LightControlItem", "MacroControlItem", "KeySetControlItem"}},
        PageCase{"XML\\DeviceXml\\mousepaddevice.xml",
                 "ZentroviMousePadDevice",
                 "mousepad_device_key_light",
                 0,
                 15,
                 {"DeviceProfileItem", "LightControlItem"}},
        PageCase{"XML\\DeviceXml\\hs6533device.xml",
                 "ZentroviHS6533Device",
                 "hs6533_device_key_light",
                 0,
                 13,
                 {"DeviceProfileItem", "LightControlItem", "MagicControlItem", "Voice6533ControlItem"}}),
    [](const ::testing::TestParamInfo<PageCase>& param) {
        // The test name is the file name without its extension: "XML\\DeviceXml\\mousedevice.xml"
        // keeps its last backslash section "mousedevice.xml", then its part before the first dot,
        // "mousedevice".
        const QString skin = QString::fromLatin1(param.param.skin);
        return skin.section('\\', -1).section('.', 0, 0).toStdString();
    });

TEST(MouseSkin, LedControlsCarryTheirIndexTwiceAndTheLogoIsMarked) {
    auto root = Build("XML\\DeviceXml\\mousedevice.xml");
    ASSERT_TRUE(root);
    auto* layout = FindSubControlByName(root.get(), "mouse_device_seting_layout");
    ASSERT_NE(layout, nullptr);
    // The panel is looked up inside the settings layout, not from the root.
    auto* panel = layout->findChild<CSelectPanelUI*>();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 15; ++i) {
        // LED i is named light_0_i and must carry the user data light_i, so the index appears both
        // in its name and in its data.
        auto* led = FindSubControlByName<CDeviceKeyButtonUI>(panel, QStringLiteral("light_0_%1").arg(i));
        ASSERT_NE(led, nullptr) << i;
        EXPECT_EQ(zv::ui::GetUserData(led), QStringLiteral("light_%1").arg(i));
    }
    int logos = 0;
    // Each comparison adds 1 or 0, so exactly one button may have the tooltip key "logo".
    for (CDeviceKeyButtonUI* b : panel->Buttons()) logos += b->ToolTipKey() == "logo";
    EXPECT_EQ(logos, 1);
}

TEST(KeyboardSkin, KeysSitWhereTheirFactoryCodesPutThem) {
    auto root = Build("XML\\DeviceXml\\keyboarddevice.xml");
    ASSERT_TRUE(root);
    // Keys are named key_N after their position; a missing name makes key() return nullptr, which
    // the loop asserts against before reading text.
    const auto key = [&](int pos) {
        return FindSubControlByName<CDeviceKeyButtonUI>(root.get(), QStringLiteral("key_%1").arg(pos));
    };
    const struct {
        int pos;
        const char* legend;
    } legends[] = {{0, "Esc"},    {1, "F1"},   {12, "F12"},   {21, "`"},     {22, "1"},   {34, "Back"},
                   {42, "Tab"},   {43, "Q"},   {55, "\\"},    {63, "Caps"},  {64, "A"},   {75, "Enter"},
                   {84, "Shift"}, {85, "Z"},   {95, "Shift"}, {105, "Ctrl"}, {110, "FN"}, {112, "Ctrl"},
                   {16, "GM"},    {120, "M1"}, {124, "M5"}};
    for (const auto& l : legends) {
        ASSERT_NE(key(l.pos), nullptr) << l.pos;
        EXPECT_EQ(key(l.pos)->text(), QString::fromUtf8(l.legend)) << l.pos;
        EXPECT_FALSE(key(l.pos)->isHidden()) << l.pos;
    }
    // Rows run left to right and top to bottom as on the board.
    const auto at = [&](int pos) { return key(pos)->geometry(); };
    EXPECT_LT(at(43).x(), at(44).x());              // Q before W
    EXPECT_LT(at(22).y(), at(43).y());              // 1 above Q
    EXPECT_LT(at(43).y(), at(64).y());              // Q above A
    EXPECT_LT(at(64).y(), at(85).y());              // A above Z
    // The space bar must be more than five times as wide as the A key.
    EXPECT_GT(at(108).width(), 5 * at(64).width()); // the space bar
    EXPECT_LT(at(96).y(), at(114).y());             // arrow up above arrow down
    // Positions without a key on the board stay for the logic but are not shown.
    for (int pos : {104, 126, 169}) {
        ASSERT_NE(key(pos), nullptr) << pos;
        EXPECT_TRUE(key(pos)->isHidden()) << pos;
    }
}

TEST(SmallSkins, TabItemAndPowerPanelHoldTheirParts) {
    // The tab item's skin must build with CDeviceOptionUI as its root class and hold both select
    // buttons as checkable buttons.
    auto option = Build("XML\\CustomControlXML\\DeviceOption.xml");
    ASSERT_TRUE(option);
    EXPECT_EQ(GetClass(option.get()), "CDeviceOptionUI");
    for (const char* name : {"synchro_device_select", "device_select"}) {
        auto* b = FindSubControlByName<QAbstractButton>(option.get(), name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->isCheckable()) << name;
    }
    EXPECT_NE(FindSubControlByName(option.get(), "device_select_name"), nullptr);

    auto power = Build(zv::controls::CMpDevicePowerUI::kSkin);
    ASSERT_TRUE(power);
    // The power skin's root must itself be a CMpDevicePowerUI, not merely contain one.
    EXPECT_NE(qobject_cast<zv::controls::CMpDevicePowerUI*>(power.get()), nullptr);
    for (const char* name : {"device_power_value", "device_wuxian_logo", "device_Power_progress",
                             "device_power_status", "device_phone_type", "device_power_Layout"})
        EXPECT_NE(FindSubControlByName(power.get(), name), nullptr) << name;
    // The progress entry must also be a QProgressBar, not just any widget with that name.
    EXPECT_NE(FindSubControlByName<QProgressBar>(power.get(), "device_Power_progress"), nullptr);
}

} // namespace

namespace {

TEST(SkinImages, EveryImageTheSkinsAndTheControlsNameExists) {
    const QDir skin(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin"));
    QStringList images;
    // The tab item's icons: seven device types in four states.
    for (const char* type : {"kb", "ms", "hard_mp", "soft_mp", "hd", "hub", "unknow"})
        for (const char* state : {"normal", "selected", "synchro_normal", "synchro_selected"})
            images << QStringLiteral("common/device_ico/%1_device_%2.png")
                          .arg(QLatin1String(type), QLatin1String(state));
    // What the power panel shows.
    for (const char* name : {"powered", "powering", "wuxian_powering", "power", "Phone_type_iphone",
                             "Phone_type_samsung", "Phone_type_other", "Phone_type_no_device"})
        images << QStringLiteral("power/%1.png").arg(QLatin1String(name));
    // Every image the device skins name.
    for (const char* file :
         {"XML\\DeviceXml\\mousedevice.xml", "XML\\DeviceXml\\keyboarddevice.xml",
          "XML\\DeviceXml\\mousepaddevice.xml", "XML\\DeviceXml\\hs6533device.xml",
          "XML\\CustomControlXML\\DeviceOption.xml", "XML\\CustomControlXML\\MpDevicePower.xml"}) {
        auto root = Build(file);
        ASSERT_TRUE(root);
        // findChildren leaves out the root itself, so the root is appended to have its own images
        // checked too.
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all << root.get();
        for (QWidget* w : all)
            for (const char* property : {"bkimage", "selectedimage"})
                if (const QString image = w->property(property).toString(); !image.isEmpty()) images << image;
    }
    for (const QString& image : images) {
        // Paths are resolved against the skin folder; QImage is null when the file is absent or
        // cannot be decoded.
        const QImage loaded(skin.filePath(image));
        EXPECT_FALSE(loaded.isNull()) << image.toStdString();
    }
}

} // namespace
