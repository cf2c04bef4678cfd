// The controls of the device pages: key and LED buttons, the rubber-band select panel and the
// power panel, on the shipped skins.
#include "ControlsTestSupport.h"

#include "controls/DeviceKeyButton.h"
#include "controls/MpDevicePower.h"
#include "controls/SelectPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using zv::controls::CDeviceKeyButtonUI;
using zv::controls::CMpDevicePowerUI;
using zv::controls::CSelectPanelUI;
using zvtest::SkinWnd;

namespace {

// ---- Key and LED buttons --------------------------------------------------------------------

TEST(DeviceKeyButton, ChangedFlagFollowsWhatIsShown) {
    CDeviceKeyButtonUI b;
    b.resize(30, 30);
    // Painting records what is shown; IsChanged compares the requested colour and brightness with
    // that last painted state.
    b.grab(); // paints: white at full brightness is shown
    EXPECT_FALSE(b.IsChanged());

    // Asking for exactly what was last painted does not raise the flag.
    b.SetLedColour(255, 255, 255, 255); // what it shows already
    EXPECT_FALSE(b.IsChanged());
    b.SetLedColour(255, 0, 0, 255);
    EXPECT_TRUE(b.IsChanged());
    b.SetLedColour(255, 0, 0, 128); // brightness alone is a change too
    EXPECT_TRUE(b.IsChanged());
    // Painting again catches up with the request and clears the flag.
    b.grab();
    EXPECT_FALSE(b.IsChanged());
    // Each channel is scaled by brightness: 255 * 128 = 32640, and 32640 >> 8 = 127.
    EXPECT_EQ(b.ShownColour(), QColor(127, 0, 0)); // 255 * 128 >> 8

    const QImage shown = b.grab().toImage();
    b.SetLedColour(0, 0, 255, 255);
    EXPECT_NE(b.grab().toImage(), shown) << "a new colour must show";
}

TEST(DeviceKeyButton, ColourValueAndTint) {
    CDeviceKeyButtonUI b;
    // One value red + blue * 256 + green * 65536, the brightness apart.
    b.SetLedColourValue(0x10 + 0x30 * 256 + 0x20 * 65536, 200);
    EXPECT_EQ(b.LedRed(), 0x10);
    EXPECT_EQ(b.LedGreen(), 0x20);
    EXPECT_EQ(b.LedBlue(), 0x30);
    EXPECT_EQ(b.LedBrightness(), 200);
    b.SetLedColour(200, 100, 255, 0);
    // Brightness 0 multiplies every channel to zero, whatever the colour.
    EXPECT_EQ(b.ShownColour(), QColor(0, 0, 0));
    b.SetLedColour(200, 100, 255, 255);
    // Even full brightness shifts by 8, so 255 becomes 65025 >> 8 = 254, 200 becomes 51000 >> 8 =
    // 199 and 100 becomes 25500 >> 8 = 99.
    EXPECT_EQ(b.ShownColour(), QColor(199, 99, 254));
}

TEST(DeviceKeyButton, IndexesFromNameAndUserData) {
    const struct {
        const char* name;
        const char* userdata;
        int key, led;
    } cases[] = {
        {"key_0", "", 0, -1},           {"key_169", "light_169", 169, 169},
        {"key_", "", -1, -1},           {"key_x1", "light_", -1, -1},
        {"light_7", "", -1, 7},         {"light_0_3", "light_3", -1, 3},
        {"key_-2", "light_-2", -1, -1}, {"mouse_logo", "", -1, -1},
    };
    // Each case uses a fresh button so the name and user data of one cannot carry into the next; a
    // missing number, non-digits or a minus sign give -1.
    for (const auto& c : cases) {
        CDeviceKeyButtonUI b;
        b.setObjectName(QString::fromLatin1(c.name));
        zv::ui::SetUserData(&b, QString::fromLatin1(c.userdata));
        EXPECT_EQ(b.KeyIndex(), c.key) << c.name;
        EXPECT_EQ(b.LedIndex(), c.led) << c.name << " / " << c.userdata;
    }
}

// ---- Rubber-band selection ------------------------------------------------------------------

void Send(QWidget* target, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods = {}) {
    // Press and move report the left button held and the release reports none, matching the button
    // state Qt reports after a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // Positions are in the target's own coordinates, with the global position derived from them.
    QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), Qt::LeftButton, held, mods);
    // sendEvent delivers at once, so each step's effect can be checked straight after the call.
    QApplication::sendEvent(target, &e);
}

// A drag as the window system delivers it: every event goes to the widget that took the press.
void Drag(QWidget* grabber, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
    // One move half way and one at the end give the band an intermediate size before the release
    // fixes it.
    Send(grabber, QEvent::MouseButtonPress, from, mods);
    Send(grabber, QEvent::MouseMove, from + (to - from) / 2, mods);
    Send(grabber, QEvent::MouseMove, to, mods);
    Send(grabber, QEvent::MouseButtonRelease, to, mods);
}

// Keeps the order in which SelectedButtons returns them, and the tests compare these lists in that
// order.
QStringList Names(const QList<CDeviceKeyButtonUI*>& buttons) {
    QStringList names;
    for (auto* b : buttons) names << b->objectName();
    return names;
}

class SelectPanel : public ::testing::Test {
protected:
    void SetUp() override {
        wnd = std::make_unique<SkinWnd>(QStringLiteral("XML\\DeviceXml\\keyboarddevice.xml"));
        // Create gives 0 when the skin cannot be built, which stops the test here.
        ASSERT_NE(wnd->Create(nullptr, QStringLiteral("Talvorn Software")), 0u);
        wnd->ShowWindow();
        panel = wnd->FindControl<CSelectPanelUI>(QStringLiteral("keyboard_device_key_light"));
        ASSERT_NE(panel, nullptr);
        // The panel may become visible only after showing is processed, so the fixture waits for
        // it.
        ASSERT_TRUE(zvtest::WaitFor([&] { return panel->isVisible(); }));
        // Notes sent while the window was created and shown are dropped so each test counts only
        // its own.
        wnd->notes.clear();
    }
    void TearDown() override {
        // A test may close the window itself, so it is closed here only when still open.
        if (wnd && !wnd->IsClosed()) wnd->Close(zv::ui::IDOK);
    }
    CDeviceKeyButtonUI* Key(int pos) const {
        return wnd->FindControl<CDeviceKeyButtonUI>(QStringLiteral("key_%1").arg(pos));
    }
    // A point of the panel's own surface (no button there) left of / above a key.
    QPoint Centre(int pos) const { return Key(pos)->geometry().center(); }
    std::unique_ptr<SkinWnd> wnd;
    CSelectPanelUI* panel = nullptr;
};

TEST_F(SelectPanel, DragOverKeysSelectsTheCoveredOnesAndNotifiesOnce) {
    // From the panel's margin left of Q, across Q W E, down to S: Q W E A S D... are covered.
    const QPoint from(4, Key(43)->geometry().top() + 4);
    const QPoint to = Centre(65);
    // Sent to the panel itself, so the band starts on the surface and not on any key.
    Drag(panel, from, to);
    const QStringList selected = Names(panel->SelectedButtons());
    for (const char* k : {"key_42", "key_43", "key_44", "key_63", "key_64", "key_65", "key_121"})
        EXPECT_TRUE(selected.contains(QLatin1String(k))) << k;
    for (const char* k : {"key_45", "key_66", "key_22", "key_85", "key_104"})
        EXPECT_FALSE(selected.contains(QLatin1String(k))) << k;
    const auto ends = wnd->NotesOf(QStringLiteral("click_select_end"));
    // One drag gives exactly one end notice, whose wParam is the number of keys selected.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].sender, "keyboard_device_key_light");
    EXPECT_EQ(ends[0].wParam, static_cast<zv::ui::WPARAM>(selected.size()));
    // A band must not also report a click.
    EXPECT_TRUE(wnd->NotesOf(QStringLiteral("click")).empty());
    // The panel's list and each key's own selected flag must agree.
    for (auto* b : panel->SelectedButtons()) EXPECT_TRUE(b->IsKeySelected());
}

TEST_F(SelectPanel, DragStartedOnAKeyIsNoClickAndAPlainClickSelectsNothing) {
    // A plain click on a key is the key's click; the selection stays.
    Drag(panel, QPoint(4, 4), QPoint(4, 4) + QPoint(1, 1)); // too short for a band: a click on the surface
    wnd->notes.clear();
    CDeviceKeyButtonUI* a = Key(64);
    const QPoint inA = a->rect().center();
    // Pressed and released on the key itself, this reaches the key and is reported as its click.
    Send(a, QEvent::MouseButtonPress, inA);
    Send(a, QEvent::MouseButtonRelease, inA);
    ASSERT_EQ(wnd->NotesOf(QStringLiteral("click")).size(), 1u);
    EXPECT_EQ(wnd->NotesOf(QStringLiteral("click"))[0].sender, "key_64");
    EXPECT_TRUE(wnd->NotesOf(QStringLiteral("click_select_end")).empty());
    // The surface click above left the selection empty, and the key's click does not change it.
    EXPECT_TRUE(panel->SelectedButtons().isEmpty());

    // Dragging from A to D: a band, not a click on A.
    wnd->notes.clear();
    // The key took the press, so the end point is converted from panel coordinates into the key's
    // own, as the window system would deliver it.
    Drag(a, inA, a->mapFrom(panel, Centre(66)));
    EXPECT_TRUE(wnd->NotesOf(QStringLiteral("click")).empty());
    EXPECT_EQ(wnd->NotesOf(QStringLiteral("click_select_end")).size(), 1u);
    EXPECT_EQ(Names(panel->SelectedButtons()), (QStringList{"key_64", "key_65", "key_66"}));
    // The key must not stay drawn as pressed after a drag that began on it.
    EXPECT_FALSE(a->isDown());

    // A band that stays on the key it began on (the wide space bar) is no click either.
    wnd->notes.clear();
    CDeviceKeyButtonUI* space = Key(108);
    // The drag runs from 10 pixels inside the left edge to 10 inside the right, never leaving the
    // space bar.
    Drag(space, QPoint(10, space->height() / 2), QPoint(space->width() - 10, space->height() / 2));
    EXPECT_TRUE(wnd->NotesOf(QStringLiteral("click")).empty());
    EXPECT_EQ(Names(panel->SelectedButtons()), (QStringList{"key_108"}));

    // The key still clicks normally afterwards.
    wnd->notes.clear();
    // The band from the key must not leave the key unable to click.
    Send(a, QEvent::MouseButtonPress, inA);
    Send(a, QEvent::MouseButtonRelease, inA);
    EXPECT_EQ(wnd->NotesOf(QStringLiteral("click")).size(), 1u);
}

TEST_F(SelectPanel, CtrlAddsAClickOnTheSurfaceClearsAndHiddenKeysStayOut) {
    Drag(Key(64), Key(64)->rect().center(), Key(64)->mapFrom(panel, Centre(65)));
    // With Control held the second band adds to the first instead of replacing it.
    Drag(Key(85), Key(85)->rect().center(), Key(85)->mapFrom(panel, Centre(86)), Qt::ControlModifier);
    EXPECT_EQ(Names(panel->SelectedButtons()), (QStringList{"key_64", "key_65", "key_85", "key_86"}));

    // The whole board: every shown key, none of the positions the board does not have.
    Drag(panel, QPoint(0, 0), QPoint(panel->width() - 1, panel->height() - 1));
    int shown = 0;
    for (auto* b : panel->Buttons()) shown += !b->isHidden();
    EXPECT_EQ(panel->SelectedButtons().size(), shown);
    for (auto* b : panel->SelectedButtons()) EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();

    wnd->notes.clear();
    // A press and release on the surface with no band clears the selection and still sends one end
    // notice, with a count of 0.
    Send(panel, QEvent::MouseButtonPress, QPoint(2, 2));
    Send(panel, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_TRUE(panel->SelectedButtons().isEmpty());
    ASSERT_EQ(wnd->NotesOf(QStringLiteral("click_select_end")).size(), 1u);
    EXPECT_EQ(wnd->NotesOf(QStringLiteral("click_select_end"))[0].wParam, 0u);
}

TEST_F(SelectPanel, WithSelectionOffADragSelectsAndSendsNothing) {
    Drag(panel, QPoint(0, 0), Centre(65));
    ASSERT_FALSE(panel->SelectedButtons().isEmpty());
    // Turning selection off also drops what was selected.
    panel->SetSelectionEnabled(false);
    EXPECT_TRUE(panel->SelectedButtons().isEmpty());
    wnd->notes.clear();
    Drag(panel, QPoint(0, 0), Centre(66));
    // Neither a band from the surface nor one begun on a key may select or notify while selection
    // is off.
    Drag(Key(64), Key(64)->rect().center(), Key(64)->mapFrom(panel, Centre(66)));
    EXPECT_TRUE(panel->SelectedButtons().isEmpty());
    EXPECT_TRUE(wnd->NotesOf(QStringLiteral("click_select_end")).empty());
}

// ---- Power panel ----------------------------------------------------------------------------

class PowerPanel : public ::testing::Test {
protected:
    void SetUp() override {
        wnd = std::make_unique<SkinWnd>(QString::fromLatin1(CMpDevicePowerUI::kSkin));
        ASSERT_NE(wnd->Create(nullptr, QStringLiteral("Talvorn Software")), 0u);
        // The skin's root is the power control itself, so the fixture reaches it through GetRoot.
        power = qobject_cast<CMpDevicePowerUI*>(wnd->GetRoot());
        ASSERT_NE(power, nullptr);
        value = wnd->FindControl<QLabel>(QStringLiteral("device_power_value"));
        progress = wnd->FindControl<QProgressBar>(QStringLiteral("device_Power_progress"));
        status = wnd->FindControl(QStringLiteral("device_power_status"));
        logo = wnd->FindControl(QStringLiteral("device_wuxian_logo"));
        phone = wnd->FindControl(QStringLiteral("device_phone_type"));
        // Every part the tests read must exist in the skin, or the test stops here.
        ASSERT_TRUE(value && progress && status && logo && phone);
    }
    void TearDown() override {
        if (wnd && !wnd->IsClosed()) wnd->Close(zv::ui::IDOK);
    }
    std::unique_ptr<SkinWnd> wnd;
    CMpDevicePowerUI* power = nullptr;
    QLabel* value = nullptr;
    QProgressBar* progress = nullptr;
    QWidget *status = nullptr, *logo = nullptr, *phone = nullptr;
};

TEST_F(PowerPanel, DecodesEveryStateLinkAndPhone) {
    const QString kept = QStringLiteral("(kept)");
    const struct {
        int kind;
        std::vector<std::uint8_t> s;
        const char* text;
        int progressValue;
        bool progressShown;
        const char* statusImage; // "(kept)": unchanged
        bool logoShown;
        const char* phoneImage; // empty: untouched
        const char* phoneTip;
    } cases[] = {
        // charge %, state, -, link, -, phone
        {3,
         {57, 1, 0, 0, 0, 2},
         "57%",
         43,
         true,
         "file='power/powering.png'",
         false,
         "file='power/Phone_type_samsung.png'",
         "Phone_type_samsung"},
        {3,
         {57, 1, 0, 1, 0, 2},
         "57%",
         43,
         false,
         "file='power/wuxian_powering.png'",
         false,
         "file='power/Phone_type_samsung.png'",
         "Phone_type_samsung"},
        {3,
         {100, 0, 0, 0, 0, 1},
         "100%",
         0,
         true,
         "file='power/powered.png'",
         false,
         "file='power/Phone_type_iphone.png'",
         "Phone_type_iphone"},
        {3,
         {5, 2, 0, 0, 0, 3},
         "5%",
         95,
         true,
         "file='power/power.png'",
         false,
         "file='power/Phone_type_other.png'",
         "Phone_type_other"},
        {3,
         {40, 3, 0, 0, 0, 9},
         "40%",
         60,
         true,
         "(kept)",
         false,
         "file='power/Phone_type_no_device.png'",
         "Phone_type_no_device"},
        {3,
         {40, 2, 0, 0, 0, 0},
         "40%",
         60,
         true,
         "file='power/power.png'",
         false,
         "file='power/Phone_type_no_device.png'",
         "Phone_type_no_device"},
        // the mouse shows its link, never the phone
        {2, {80, 2, 0, 1, 0, 2}, "80%", 20, true, "file='power/power.png'", true, "", ""},
        {2, {80, 1, 0, 1, 0, 0}, "80%", 20, false, "file='power/wuxian_powering.png'", true, "", ""},
        {2, {80, 0, 0, 0, 0, 0}, "80%", 20, true, "file='power/powered.png'", false, "", ""},
        // the keyboard touches neither
        {1, {0, 2, 0, 1, 0, 1}, "0%", 100, true, "file='power/power.png'", false, "", ""},
        // a level above 100 is shown as full, not as a bar the gauge cannot draw
        {2, {255, 2, 0, 0, 0, 0}, "100%", 0, true, "file='power/power.png'", false, "", ""},
        // short blocks read as zero-padded
        {3,
         {64, 1},
         "64%",
         36,
         true,
         "file='power/powering.png'",
         false,
         "file='power/Phone_type_no_device.png'",
         "Phone_type_no_device"},
    };
    // Progress is 100 minus the level, as 57 gives 43 and 255, read as 100, gives 0; in these
    // cases it is hidden when the state byte is 1 and the link byte is set.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " state " << int(c.s[1]));
        // Each case resets the kind, so what one case shows does not depend on the previous one.
        power->SetKind(c.kind, 0);
        // A known start, so "kept" and "untouched" can be seen.
        zv::ui::SetBkImage(status, kept);
        zv::ui::SetBkImage(phone, kept);
        // For kind 2 the logo starts opposite to the expected result, so a failure to change it
        // shows; other kinds start visible and must leave it so.
        zv::ui::SetVisible(logo, c.kind == 2 ? !c.logoShown : true);
        power->ShowStatus(c.s.data(), int(c.s.size()));
        EXPECT_EQ(value->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(progress->value(), c.progressValue);
        EXPECT_EQ(zv::ui::IsVisible(progress), c.progressShown);
        EXPECT_EQ(zv::ui::GetBkImage(status), QString::fromLatin1(c.statusImage));
        if (c.kind == 2)
            EXPECT_EQ(zv::ui::IsVisible(logo), c.logoShown);
        else
            EXPECT_TRUE(zv::ui::IsVisible(logo)) << "only the mouse panel shows or hides the wireless logo";
        // An empty expected image means the phone must keep the "(kept)" image set above.
        if (*c.phoneImage) {
            EXPECT_EQ(zv::ui::GetBkImage(phone), QString::fromLatin1(c.phoneImage));
            EXPECT_EQ(phone->property("zv_tipKey").toString(), QString::fromLatin1(c.phoneTip));
        } else {
            EXPECT_EQ(zv::ui::GetBkImage(phone), kept);
        }
        // Wireless follows the link byte only when the block reaches it; the two-byte case reads
        // as not wireless.
        EXPECT_EQ(power->IsWireless(), c.s.size() > 3 && c.s[3] != 0);
    }
}

TEST_F(PowerPanel, KindShowsThePhoneOnlyOnThePadAndActivationNotifies) {
    // The second argument is stored and returned by GetKindValue, while the kind alone decides
    // whether the phone shows.
    power->SetKind(CMpDevicePowerUI::kMousePad, 0);
    EXPECT_TRUE(zv::ui::IsVisible(phone));
    power->SetKind(CMpDevicePowerUI::kMouse, 7);
    EXPECT_FALSE(zv::ui::IsVisible(phone));
    EXPECT_EQ(power->GetKindValue(), 7);

    power->ShowPowerLayout(false);
    EXPECT_FALSE(zv::ui::IsVisible(wnd->FindControl(QStringLiteral("device_power_Layout"))));
    power->ShowPowerLayout(true);
    EXPECT_TRUE(zv::ui::IsVisible(wnd->FindControl(QStringLiteral("device_power_Layout"))));

    // The window is shown first so the panel can take mouse input; a press and release then sends
    // one selectchanged from device_power.
    wnd->ShowWindow();
    Send(power, QEvent::MouseButtonPress, QPoint(5, 5));
    Send(power, QEvent::MouseButtonRelease, QPoint(5, 5));
    const auto notes = wnd->NotesOf(QStringLiteral("selectchanged"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].sender, "device_power");
}

TEST(PowerPanelAlone, WithoutItsControlsShowsNothingAndDoesNotFail) {
    // Built with no skin, the control has none of its child controls, and each call must still
    // return without failing.
    CMpDevicePowerUI bare;
    bare.SetKind(CMpDevicePowerUI::kMousePad, 0);
    const std::uint8_t s[6] = {50, 1, 0, 1, 0, 1};
    bare.ShowStatus(s, 6);
    // A null block of length 0 is also accepted.
    bare.ShowStatus(nullptr, 0);
    bare.ShowPowerLayout(false);
    // With no block read through a skin the control reports not wireless, even after a block whose
    // link byte was set.
    EXPECT_FALSE(bare.IsWireless());
}

} // namespace
