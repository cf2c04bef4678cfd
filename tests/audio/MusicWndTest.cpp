// The music window as a user drives it, off screen: choosing a style, its levels, names that are
// cleared, a selection outside 0-3, and the result of each button.
#include "audio/MusicWnd.h"
#include "app/ControlRegistry.h"
#include "app/MainWnd.h"
#include "app/MusicHandlers.h"
#include "app/QtTestApp.h"
#include "common/AppPaths.h"
#include "profiles/JsonFile.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace zv::ui;
using zv::audio::AudioStyles;
using zv::audio::MusicWnd;

// The Qt application, the control classes and the English texts are set up once for the whole
// suite, and every window in it shares them.
class Music : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        zvtest::qtApp();
        zv::app::registerControlClasses();
        CResourceManager::Instance().LoadLanguage(QStringLiteral("lan_en.xml"));
    }
    static AudioStyles styles(std::uint8_t selected) {
        AudioStyles s;
        s.selected = selected;
        s.name = {"Pulse", "Ocean", "Ember", "Aurora"};
        s.levels = {{{9, 0, 3}, {0, 4, 9}, {9, 4, 0}, {2, 9, 5}}};
        return s;
    }
    // Opens the window with `s` and runs its "windowinit".
    void open(MusicWnd& w, const AudioStyles& s) {
        // Opens the window at 369 x 276 with a title of two spaces.
        ASSERT_TRUE(w.Create(nullptr, QStringLiteral("  "), 0, 0, 369, 276));
        w.SetStyles(s);
        w.ShowWindow();
        // Name fields and tabs are numbered 1 to 4 for styles 0 to 3; the first field showing
        // "Pulse" means "windowinit" has copied `s` into the window.
        ASSERT_TRUE(zvtest::waitFor([&] { return edit(w, 1)->text() == QLatin1String("Pulse"); }));
        EXPECT_EQ(GetMaxValue(slider(w, "r")), 9);
    }
    // Slider names are built from a colour letter, so "r" finds "audio_r_slider".
    static QWidget* slider(MusicWnd& w, const char* c) {
        return w.FindControl(QStringLiteral("audio_%1_slider").arg(QLatin1String(c)));
    }
    static QWidget* tab(MusicWnd& w, int i) {
        return w.FindControl(QStringLiteral("audio_select_tab%1").arg(i));
    }
    static QLineEdit* edit(MusicWnd& w, int i) {
        return w.FindControl<QLineEdit>(QStringLiteral("audio_edit_name%1").arg(i));
    }
    // Queued with a zero delay, the click runs inside the event loop that ShowModal enters, and
    // that click is what ends ShowModal with the button's result.
    static void clickLater(MusicWnd& w, const char* name) {
        QTimer::singleShot(0, &w, [&w, name] {
            qobject_cast<QAbstractButton*>(w.FindControl(QString::fromLatin1(name)))->click();
        });
    }
};

TEST_F(Music, ChoosingAStyleShowsItsLevelsAndTheSlidersChangeIt) {
    MusicWnd w;
    open(w, styles(1));
    // Selection 1 marks tab 2 and shows levels {0, 4, 9}, so the blue slider reads 9.
    EXPECT_TRUE(IsSelected(tab(w, 2)));
    EXPECT_EQ(GetValue(slider(w, "b")), 9);
    EXPECT_EQ(edit(w, 4)->text(), QStringLiteral("Aurora"));

    // Tab 3 selects style 2, whose levels {9, 4, 0} the sliders then show.
    qobject_cast<QAbstractButton*>(tab(w, 3))->click();
    EXPECT_EQ(w.Styles().selected, 2);
    EXPECT_EQ(GetValue(slider(w, "r")), 9);
    EXPECT_EQ(GetValue(slider(w, "g")), 4);
    // The slider writes only into the selected style: levels[2][1] becomes 7 while style 1 keeps
    // its 4.
    qobject_cast<QSlider*>(slider(w, "g"))->setValue(7);
    EXPECT_EQ(w.Styles().levels[2][1], 7);
    EXPECT_EQ(w.Styles().levels[1][1], 4);
    // each slider shows its level as a number beside it, for the style chosen and as it moves
    auto shown = [&](const char* c) {
        QWidget* label = w.FindControl(QStringLiteral("audio_%1_slider_value").arg(QLatin1String(c)));
        return label ? GetText(label) : QStringLiteral("(none)");
    };
    EXPECT_EQ(shown("r"), QStringLiteral("9"));
    EXPECT_EQ(shown("g"), QStringLiteral("7"));
    EXPECT_EQ(shown("b"), QStringLiteral("0"));
    // Holding the slider down stands for a drag, so the label must follow the value before the
    // slider is released.
    qobject_cast<QSlider*>(slider(w, "b"))->setSliderDown(true);
    qobject_cast<QSlider*>(slider(w, "b"))->setValue(5);
    EXPECT_EQ(shown("b"), QStringLiteral("5")) << "while dragged";
    qobject_cast<QSlider*>(slider(w, "b"))->setSliderDown(false);

    // a cleared name becomes the style's default name, in the field and in the record
    edit(w, 2)->setText(QString());
    // The field's text is committed through the "killfocus" notification sent here.
    w.SendNotify(edit(w, 2), QStringLiteral("killfocus"));
    EXPECT_EQ(edit(w, 2)->text(), QStringLiteral("第二组"));
    edit(w, 1)->setText(QStringLiteral("Bass"));
    w.SendNotify(edit(w, 1), QStringLiteral("killfocus"));
    EXPECT_EQ(w.Styles().name[0], "Bass");
    EXPECT_EQ(w.Styles().name[1], "第二组");

    clickLater(w, "okbtn");
    // okbtn ends the modal loop with 1.
    EXPECT_EQ(w.ShowModal(), 1);
}

TEST_F(Music, ASelectionOutsideTheFourStylesSelectsNoneAndTheSlidersChangeStyleZero) {
    MusicWnd w;
    // Selection 7 marks no tab, and the sliders show style 0's levels {9, 0, 3}, so red reads 9.
    open(w, styles(7));
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(IsSelected(tab(w, i))) << i;
    EXPECT_EQ(GetValue(slider(w, "r")), 9);
    qobject_cast<QSlider*>(slider(w, "r"))->setValue(1);
    EXPECT_EQ(w.Styles().levels[0][0], 1);
    EXPECT_EQ(w.Styles().selected, 7) << "kept unless the user picks a style";

    clickLater(w, "closebtn");
    // closebtn ends the modal loop with 0.
    EXPECT_EQ(w.ShowModal(), 0);
}

// The main window's music button: OK writes what the window shows into "AudioFile.json", a cleared
// name as its style's default name; the close button writes nothing.
TEST_F(Music, OkWritesTheMusicFileAndCloseWritesNothing) {
    struct Case {
        const char* button;
        int result;
    } cases[] = {{"closebtn", 0}, {"okbtn", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case points XDG_DATA_HOME at its own empty directory, so the music file read below
        // can only come from this case.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        zv::app::CMainWnd main;
        auto* music = new zv::app::MusicFeature(main);
        ASSERT_TRUE(main.Create(nullptr, QStringLiteral("Talvorn Software")));
        main.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return main.ScreenSize().isValid(); })) << "windowinit";
        // The callback runs inside OpenMusicWindow's modal loop; it first waits until the music
        // window exists and has filled its second name.
        QTimer::singleShot(0, &main, [&] {
            ASSERT_TRUE(zvtest::waitFor(
                [&] { return music->OpenWindow() && !edit(*music->OpenWindow(), 2)->text().isEmpty(); }));
            MusicWnd& w = *music->OpenWindow();
            edit(w, 1)->setText(QStringLiteral("Bass"));
            w.SendNotify(edit(w, 1), QStringLiteral("killfocus"));
            edit(w, 2)->setText(QString());
            w.SendNotify(edit(w, 2), QStringLiteral("killfocus"));
            qobject_cast<QAbstractButton*>(w.FindControl(QString::fromLatin1(c.button)))->click();
        });
        // OpenMusicWindow blocks until the clicked button ends the window, then returns that
        // button's result.
        EXPECT_EQ(music->OpenMusicWindow(), c.result);
        const Json::Value saved = zv::json::ReadJson(zv::paths::userDataDir() / "AudioFile.json");
        // Walks Device, AudioLightInfo and the key, returning an empty string when any step is
        // missing or not a string, as with no file after closebtn.
        const auto name = [&](const char* key) {
            const Json::Value* device = zv::json::get::member(saved, "Device");
            const Json::Value* info = device ? zv::json::get::member(*device, "AudioLightInfo") : nullptr;
            const Json::Value* n = info ? zv::json::get::member(*info, key) : nullptr;
            return n && n->isString() ? n->asString() : std::string();
        };
        EXPECT_EQ(name("nStyleName1") == "Bass", c.result == 1);
        EXPECT_EQ(name("nStyleName2") == "第二组", c.result == 1);
        // Closes the main window before the next case switches to another data directory.
        main.Close(IDOK);
    }
}

} // namespace
