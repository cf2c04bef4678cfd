// The message box and the colour chooser as a user drives them, off screen.
#include "app/Automation.h"
#include "app/ControlRegistry.h"
#include "app/QtTestApp.h"
#include "ui/ColorPalette.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"
#include "windows/ColorSelectWnd.h"
#include "windows/MsgWnd.h"
#include "windows/PaletteModel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace zv::ui;
using zv::windows::CColorSelectWnd;
using zv::windows::CMsgWnd;

namespace {

// Fixture for the dialog tests: one Qt application, control registration and English language file
// for the whole suite, plus a fresh data directory for each test, so a palette file written by one
// test is never read by another.
class Dialogs : public ::testing::Test {
protected:
    // Runs once before any test in the suite. The session-bus address is put in the environment
    // before the application is created, and the language file is loaded here so that text keys
    // resolve to English strings.
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        zvtest::qtApp();
        zv::app::registerControlClasses();
        CResourceManager::Instance().LoadLanguage(QStringLiteral("lan_en.xml"));
    }
    void SetUp() override {
        // The name joins the process id and the test name, so concurrent runs and different tests
        // each get their own directory; a leftover with the same name is removed before it is
        // recreated.
        home = fs::temp_directory_path() / ("zv-dialogs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
        // XDG_DATA_HOME points at this directory, so the palette document the colour dialog writes
        // lands under paletteFile() and can be seeded or read there.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.string()));
    }
    void TearDown() override { fs::remove_all(home); }

    fs::path paletteFile() const { return home / "Talvorn Software" / zv::windows::kPaletteFileName; }

    // Clicks a control of `w` as soon as the modal loop runs.
    static void clickLater(WindowImplBase* w, const QString& name) {
        // A zero-delay timer fires only once an event loop runs, which here is the modal loop
        // inside ShowModal. Because the lambda returns void, ASSERT_NE leaves only the lambda: a
        // missing control records a failure but clicks nothing.
        QTimer::singleShot(0, w, [w, name] {
            auto* b = qobject_cast<QAbstractButton*>(w->FindControl(name));
            ASSERT_NE(b, nullptr) << name.toStdString();
            b->click();
        });
    }

    fs::path home;
};

} // namespace

// Each case builds a new box. The confirm button returns 1, while cancel and the close button
// return 0. Only Question mode shows the cancel button, so Report has no cancel case.
TEST_F(Dialogs, MessageBoxResultPerButtonAndMode) {
    struct Case {
        int mode;
        const char* button;
        int result;
    };
    const Case cases[] = {
        {CMsgWnd::Question, "confirm_btn", 1}, {CMsgWnd::Question, "cancel_btn", 0},
        {CMsgWnd::Question, "closebtn", 0},    {CMsgWnd::Report, "confirm_btn", 1},
        {CMsgWnd::Report, "closebtn", 0},
    };
    for (const Case& c : cases) {
        CMsgWnd box;
        ASSERT_TRUE(box.Create(nullptr, QStringLiteral("MsgWnd")));
        box.SetText(QStringLiteral("message_text_22"));
        box.SetButtons(c.mode);
        EXPECT_EQ(IsVisible(box.FindControl(QStringLiteral("cancel_btn"))), c.mode == CMsgWnd::Question);
        // The click is queued before ShowModal blocks. ShowModal then returns the result of
        // whichever button closed the box.
        clickLater(&box, QString::fromLatin1(c.button));
        EXPECT_EQ(box.ShowModal(), c.result) << c.mode << " " << c.button;
    }
}

TEST_F(Dialogs, MessageBoxClosedByTheWindowSystemCountsAsNo) {
    CMsgWnd box;
    ASSERT_TRUE(box.Create(nullptr, QStringLiteral("MsgWnd")));
    box.SetButtons(CMsgWnd::Question);
    // close() is called directly rather than through any button, and the expected result is the
    // same 0 as cancel.
    QTimer::singleShot(0, &box, [&box] { box.close(); });
    EXPECT_EQ(box.ShowModal(), 0);
}

// Empty strings leave the key the skin gave each label. A key passed to SetText is shown through
// the language file, and passing false shows the string exactly as given.
TEST_F(Dialogs, MessageBoxEmptyTextsKeepTheSkinsAndKeysAreResolved) {
    CMsgWnd box;
    ASSERT_TRUE(box.Create(nullptr, QStringLiteral("MsgWnd")));
    QWidget* title = box.FindControl(QStringLiteral("MessageTitle"));
    QWidget* text = box.FindControl(QStringLiteral("MessageText"));
    ASSERT_TRUE(title && text);
    const QString skinTitle = GetTextKey(title);
    const QString skinText = GetTextKey(text);
    box.SetTitle(QString());
    box.SetText(QString());
    EXPECT_EQ(GetTextKey(title), skinTitle);
    EXPECT_EQ(GetTextKey(text), skinText);

    box.SetText(QStringLiteral("message_text_5"));
    EXPECT_EQ(GetTextKey(text), QStringLiteral("message_text_5"));
    EXPECT_EQ(GetText(text), CResourceManager::Instance().GetText(QStringLiteral("message_text_5")));
    // Without this check, a key missing from the language file would make the text equal the key,
    // and the comparison above would pass for the wrong reason.
    EXPECT_NE(GetText(text), QStringLiteral("message_text_5")) << "the English file has the key";
    box.SetText(QStringLiteral("Plain <b>words</b>"), false);
    EXPECT_EQ(GetText(text), QStringLiteral("Plain <b>words</b>"));
    box.Close(0);
}

TEST_F(Dialogs, MessageBoxDpiOutsideTheListBecomes96) {
    CMsgWnd box;
    ASSERT_TRUE(box.Create(nullptr, QStringLiteral("MsgWnd")));
    // 144 is kept as a listed value. 100 is not in the list, so it falls back to 96.
    box.SetDpi(144);
    EXPECT_EQ(box.GetDPI(), 144);
    box.SetDpi(100);
    EXPECT_EQ(box.GetDPI(), 96);
    box.Close(0);
}

TEST_F(Dialogs, PaletteTypedColourIsConfirmedAndStored) {
    // The start colour 0xFF112233 has the green byte 0x22, which the green field shows as decimal
    // 34. Passing false hides the seven-colour button and its layout.
    CColorSelectWnd w(0xFF112233, false);
    ASSERT_TRUE(w.Create(nullptr, QStringLiteral("PalletDialog")));
    EXPECT_FALSE(IsVisible(w.FindControl(QStringLiteral("7color")))) << "seven colours not allowed";
    EXPECT_FALSE(IsVisible(w.FindControl(QStringLiteral("7color_layout"))));
    EXPECT_EQ(GetText(w.FindControl(QStringLiteral("color_edit_g"))), QStringLiteral("34"));

    const char* fields[][2] = {{"color_edit_r", "0"}, {"color_edit_g", "160"}, {"color_edit_b", "255"}};
    for (auto& f : fields) {
        auto* edit = w.FindControl<QLineEdit>(QString::fromLatin1(f[0]));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(f[1]));
        // Setting the text alone does not apply a field; the killfocus notification commits it.
        // After red=0, green=160 and blue=255 the colour is 0xFF00A0FF, since 160 is 0xA0 and 255
        // is 0xFF.
        w.SendNotify(edit, QStringLiteral("killfocus"));
    }
    EXPECT_EQ(GetBkColor(w.FindControl(QStringLiteral("color_show_btn"))), 0xFF00A0FFu);
    EXPECT_EQ(w.FindControl<CColorPaletteUI>(QStringLiteral("Pallet"))->GetSelectColor(), 0xFF00A0FFu);
    // The committed colour is expected in the palette file as a quoted, upper-case hex string of
    // eight digits.
    std::ifstream in(paletteFile());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"FF00A0FF\""), std::string::npos);

    // OK returns 1, and ChosenColour is the colour committed through the fields.
    clickLater(&w, QStringLiteral("okbtn"));
    EXPECT_EQ(w.ShowModal(), 1);
    EXPECT_EQ(w.ChosenColour(), 0xFF00A0FFu);
}

TEST_F(Dialogs, PaletteWheelFillsTheChosenEmptySlot) {
    // Passing true allows the seven-colour choice, which is used further down. Slot 3 is the one
    // that gets chosen, and slot 5 stays empty as the reference.
    CColorSelectWnd w(0xFF112233, true);
    ASSERT_TRUE(w.Create(nullptr, QStringLiteral("PalletDialog")));
    QWidget* slot = w.FindControl(QStringLiteral("collect_color_option_3"));
    ASSERT_NE(slot, nullptr);
    // Empty slots, chosen or not, are drawn as free places: no white that reads as a collected
    // colour.
    // the face of a slot, clear of its edge and of the mark in its middle
    auto middle = [](QWidget* c) {
        const QImage image = RenderWidget(c);
        return image.pixelColor(image.width() / 4, image.height() / 4);
    };
    QWidget* other = w.FindControl(QStringLiteral("collect_color_option_5"));
    ASSERT_NE(other, nullptr);
    const QColor empty = middle(other);
    // Lightness runs from 0 to 255, so below 128 means dark. An empty slot is drawn dark even
    // though its background colour value is white.
    EXPECT_LT(empty.lightness(), 128) << empty.name().toStdString();
    qobject_cast<QAbstractButton*>(slot)->click();
    EXPECT_TRUE(IsSelected(slot));
    // Selecting an empty slot does not fill it. It keeps the white background value that marks it
    // as empty.
    EXPECT_EQ(GetBkColor(slot), 0xFFFFFFFFu) << "still empty";
    EXPECT_LT(middle(slot).lightness(), 128) << middle(slot).name().toStdString();

    // Passing true makes the new colour go into the selected slot. The slot may update later, so
    // waitFor polls for up to 2000 ms before the assertions.
    w.FindControl<CColorPaletteUI>(QStringLiteral("Pallet"))->SetSelectColor(0xFF336699, true);
    zvtest::waitFor([&] { return GetBkColor(slot) == 0xFF336699u; }, 2000);
    EXPECT_EQ(GetBkColor(slot), 0xFF336699u);
    EXPECT_NE(middle(slot), empty) << "filled, it no longer looks empty";
    EXPECT_EQ(GetSelectedBkColor(slot), 0xFF336699u) << "selected, it shows its colour too";
    // A filled slot carries user data "1". The file stores the same value at index 3 and records 3
    // as the collect index.
    EXPECT_EQ(GetUserData(slot), QStringLiteral("1"));
    const auto doc = zv::windows::readPaletteDocument(paletteFile());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->collected.at(3).userData, "1");
    EXPECT_EQ(doc->collectIndex, 3);

    // A preset replaces the current colour; the seven-colour choice is dropped by any colour.
    qobject_cast<QAbstractButton*>(w.FindControl(QStringLiteral("7color")))->click();
    EXPECT_TRUE(w.Model().sevenColour());
    // In seven-colour mode the preview shows a background image rather than a plain colour.
    EXPECT_FALSE(GetBkImage(w.FindControl(QStringLiteral("color_show_btn"))).isEmpty());
    qobject_cast<QAbstractButton*>(w.FindControl(QStringLiteral("color_option_0")))->click();
    EXPECT_FALSE(w.Model().sevenColour());
    EXPECT_EQ(w.Model().currentColour(), GetBkColor(w.FindControl(QStringLiteral("color_option_0"))));

    clickLater(&w, QStringLiteral("closebtn"));
    EXPECT_EQ(w.ShowModal(), 0);
}

// The file lists only one preset. Preset 0 takes the colour from the file, while preset 5 keeps
// the skin's value, which is read while the window exists and compared after it is closed.
TEST_F(Dialogs, PaletteShortFileKeepsTheSkinPresets) {
    std::uint32_t skinColour5 = 0;
    {
        // The folders are made first because an ofstream does not create missing directories.
        fs::create_directories(paletteFile().parent_path());
        std::ofstream(paletteFile())
            << R"({"coloroptioninfo":{"palletDialogcoloroption":[{"color":"FF010203"}]}})";
        CColorSelectWnd w(0xFF000000, false);
        ASSERT_TRUE(w.Create(nullptr, QStringLiteral("PalletDialog")));
        EXPECT_EQ(GetBkColor(w.FindControl(QStringLiteral("color_option_0"))), 0xFF010203u);
        skinColour5 = GetBkColor(w.FindControl(QStringLiteral("color_option_5")));
        w.Close(0);
    }
    EXPECT_EQ(skinColour5, 0xFF00FF3Cu) << "the skin's preset stays where the file has none";
}

TEST_F(Dialogs, AutomationTypesIntoAFieldAndLeavesIt) {
    // Automation finds the window by its name and its controls by their names. Typing 160 into
    // green and 255 into blue on a black start gives 0xFF00A0FF. The model holds that colour
    // straight after the two actions, so each "type" action also commits its field.
    CColorSelectWnd w(0xFF000000, false);
    ASSERT_TRUE(w.Create(nullptr, QStringLiteral("PalletDialog")));
    w.ShowWindow();
    zv::app::Automation automation;
    automation.Act(QStringLiteral("ColorSelectWnd"), QStringLiteral("color_edit_g"), QStringLiteral("type"),
                   QStringLiteral("160"));
    automation.Act(QStringLiteral("ColorSelectWnd"), QStringLiteral("color_edit_b"), QStringLiteral("type"),
                   QStringLiteral("255"));
    EXPECT_EQ(w.Model().currentColour(), 0xFF00A0FFu);
    // Properties come back as strings: bkcolor as eight upper-case hex digits, and selected as
    // "true".
    EXPECT_EQ(automation.GetProperty(QStringLiteral("ColorSelectWnd"), QStringLiteral("color_show_btn"),
                                     QStringLiteral("bkcolor")),
              QStringLiteral("FF00A0FF"));
    automation.Act(QStringLiteral("ColorSelectWnd"), QStringLiteral("collect_color_option_2"),
                   QStringLiteral("click"), QString());
    EXPECT_EQ(automation.GetProperty(QStringLiteral("ColorSelectWnd"),
                                     QStringLiteral("collect_color_option_2"), QStringLiteral("selected")),
              QStringLiteral("true"));
    EXPECT_TRUE(automation.ListControls(QStringLiteral("ColorSelectWnd")).contains(QStringLiteral("Pallet")));
    w.Close(0);
}
