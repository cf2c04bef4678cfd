/*
 * Checks the resource side of the UI library: how skin names map to .ui files, how image attribute
 * strings resolve to files, how language tables load and switch with English fallback, reading and
 * compiling id-based Linguist files, skin menus, the colour wheel, offscreen screenshots, the
 * logging bridge, tray clicks and phrase-wise line breaking. CResourceManager is a shared
 * singleton, so tests that change its language or resource path load English again or put the
 * saved path back before they end. MakeWindow builds the sample window without showing it.
 */
#include "UiTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace zv::ui;
using namespace zv::ui::test;

namespace {

// EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void; a
// failed Create is recorded but the window is still returned.
std::unique_ptr<SampleWnd> MakeWindow() {
    auto w = std::make_unique<SampleWnd>();
    EXPECT_NE(w->Create(nullptr, "Talvorn Software"), 0u);
    return w;
}

// Backslashes become slashes, .xml becomes .ui, a bare name gets .ui appended and case is matched
// against the files on disk. Any name that climbs out with .. gives an empty path, even one like
// "..\skin\menu.xml" that would lead back into the same folder.
TEST(SkinPathTest, MapsProgramNamesToUiFiles) {
    const QString skin = CResourceManager::Instance().GetResourcePath();
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"XML\\Sub\\Panel.xml", "XML/Sub/Panel.ui"},
        {"xml\\sub\\PANEL.XML", "XML/Sub/Panel.ui"}, // case matched loosely
        {"XML_SAMPLE", "XML_SAMPLE.ui"},
        {"menu.xml", "menu.ui"},
        {"missing.xml", nullptr},
        {"..\\ui\\skin\\menu.xml", nullptr}, // never outside the skin folder
        {"..\\skin\\menu.xml", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // The result is cleaned before comparing, so only the location it names must match, not
        // its separators.
        const QString path = SkinFilePath(c.name);
        if (c.file)
            EXPECT_EQ(QDir::cleanPath(path), QDir(skin).filePath(c.file)) << c.name;
        else
            EXPECT_TRUE(path.isEmpty()) << c.name;
    }
    // A skin that does not resolve makes the builder return nullptr and leave a message in
    // LastError.
    CDialogBuilder b;
    EXPECT_EQ(b.Create("missing.xml"), nullptr);
    EXPECT_FALSE(b.LastError().isEmpty());
}

// Both a bare relative path and a file='…' or file="…" attribute resolve against the skin folder.
// Backslashes are turned into slashes, other attributes such as corner are ignored, an absolute
// path is kept as it is, and empty gives empty.
TEST(ResourceFileTest, ImagesWrittenWithAttributesNameTheirFile) {
    const QDir skin(CResourceManager::Instance().GetResourcePath());
    const struct {
        const char* image;
        QString file;
    } cases[] = {
        {"power/powered.png", skin.filePath("power/powered.png")},
        {"file='power/powered.png'", skin.filePath("power/powered.png")},
        {"file=\"common\\base1.png\" corner='2,2,2,2'", skin.filePath("common/base1.png")},
        {"file='/tmp/own.png'", "/tmp/own.png"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CResourceManager::Instance().GetResourceFile(c.image), c.file) << c.image;
}

// Four kinds of text are set before the switch: a key set at run time, which is resolved again; a
// plain text; Qt's own setText, which stays as it is; and a format with arguments, which is
// formatted again in the new language.
TEST(LanguageTest, SwitchReresolvesEveryKeyWithEnglishFallback) {
    CResourceManager& res = CResourceManager::Instance();
    ASSERT_TRUE(res.LoadLanguage("lan_en.xml"));
    auto wnd = MakeWindow();
    auto text = [&](const char* name) { return GetText(wnd->FindControl(name)); };
    auto* combo = wnd->FindControl<QComboBox>("mode_combo");
    SetText(wnd->FindControl("page0_label"), "enable_text");   // a key set at run time
    SetPlainText(wnd->FindControl("page1_label"), "ok_text");  // a plain text that looks like a key
    wnd->FindControl<QLabel>("unknown_label")->setText("R 5"); // Qt's own setter: a plain text
    auto* formatted = new QLabel(wnd->FindControl("page_0"));
    formatted->setObjectName("formatted_label");
    BindControls(formatted);
    // The arguments are kept with the control: after the switch the same "2" and "5" fill the
    // German format.
    SetFormattedText(formatted, "stage_text", {"2", "5"}); // a language text as a format
    EXPECT_EQ(text("formatted_label"), "Stage 2 of 5");
    EXPECT_EQ(text("title_label"), "Sample window");
    EXPECT_EQ(combo->itemText(1), "Mode B");

    // Only the language name is set here; the texts themselves change once LoadLanguage and
    // ReloadText have run.
    res.SetLanguage("Deutsch");
    ASSERT_TRUE(res.LoadLanguage("lan_de.xml"));
    // Notes are cleared just before ReloadText, so the Significant() check below sees only what
    // the reload itself sent.
    wnd->notes.clear();
    res.ReloadText();
    const struct {
        const char* control;
        const char* shown;
    } cases[] = {
        {"title_label", "Beispielfenster"},
        {"missing_label", "Only in English"}, // not in this language: English
        {"unknown_label", "R 5"},
        {"color_option_1", "Blau"},
        {"panel_label", "Tafel"}, // a sub-tree built by the callback
        {"page0_label", "Aktiv"},
        {"page1_label", "ok_text"},
        {"ok_btn", "OK"},
        {"formatted_label", "Stufe 2 von 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.control), c.shown) << c.control;
    EXPECT_EQ(combo->itemText(1), "Modus B");
    EXPECT_EQ(wnd->FindControl<QListWidget>("panel_list")->item(0)->text(), "Modus A");
    EXPECT_EQ(wnd->FindControl<QLineEdit>("name_edit")->placeholderText(), "Profilname");
    EXPECT_EQ(wnd->FindControl("missing_label")->toolTip(), "OK");
    EXPECT_TRUE(wnd->Significant().empty()); // reloading texts is no user change
    EXPECT_EQ(res.GetLanguage(), "Deutsch");
    EXPECT_EQ(res.GetText("no_such_key"), "no_such_key"); // in no language: the key

    // A broken or missing file keeps the texts that are loaded.
    EXPECT_FALSE(res.LoadLanguage("lan_xx.xml"));
    EXPECT_EQ(res.GetText("sample_title"), "Beispielfenster");
    // English is loaded and applied again so later tests on the singleton start from English
    // texts.
    ASSERT_TRUE(res.LoadLanguage("lan_en.xml"));
    res.ReloadText();
    EXPECT_EQ(text("title_label"), "Sample window");
}

// The file has three entries: "a" has a translation whose &amp; must come back as "&", "b" is an
// unfinished empty translation and falls back to its source, and "c" has neither and is left out
// of the table.
TEST(LanguageTest, ReadsIdBasedLinguistFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ts");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        R"(<?xml version="1.0" encoding="utf-8"?><!DOCTYPE TS><TS version="2.1" language="fr"><context><name></name>
<message id="a"><source>Alpha</source><translation>Alpha FR &amp; co</translation></message>
<message id="b"><source>Beta</source><translation type="unfinished"></translation></message>
<message id="c"><source></source><translation></translation></message>
</context></TS>)");
    f.close();
    QHash<QString, QString> t;
    ASSERT_TRUE(CResourceManager::ReadLanguageFile(path, t));
    EXPECT_EQ(t.value("a"), "Alpha FR & co");
    EXPECT_EQ(t.value("b"), "Beta"); // untranslated: the source text
    EXPECT_FALSE(t.contains("c"));
    // Not a language file at all.
    QFile g(dir.filePath("bad.ts"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("<html><body>nope");
    g.close();
    // A file that is not a TS file makes the read fail without clearing the table passed in: "a"
    // from the earlier read is still there.
    EXPECT_FALSE(CResourceManager::ReadLanguageFile(dir.filePath("bad.ts"), t));
    EXPECT_EQ(t.value("a"), "Alpha FR & co");
}

TEST(MenuTest, SkinMenuReportsChosenItem) {
    ASSERT_TRUE(CResourceManager::Instance().LoadLanguage("lan_en.xml"));
    auto wnd = MakeWindow();
    // The item texts come from the English table loaded above. Choose reaches the owner's
    // HandleMessage as WM_MENUCLICK, where SampleWnd copies the item name into lastMenuItem.
    CMenuWnd* menu = CMenuWnd::CreateMenu(wnd.get(), "menu.xml", QPoint(20, 20));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->Menu()->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"Open", "-", "Exit"}));
    ASSERT_TRUE(menu->Choose("exit"));
    EXPECT_EQ(wnd->lastMenuItem, "exit");
    EXPECT_EQ(CMenuWnd::CreateMenu(wnd.get(), "nomenu.xml", QPoint()), nullptr);
}

TEST(ColorPaletteTest, SelectColorRoundTripsAndUserPickNotifies) {
    auto wnd = MakeWindow();
    auto* pal = wnd->FindControl<CColorPaletteUI>("palette");
    ASSERT_NE(pal, nullptr);
    for (std::uint32_t c :
         {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u, 0xFF000000u, 0xFFFFFFFFu, 0xFF123456u}) {
        // Each channel may come back one step off and alpha always reads back as 0xFF, so the
        // check is per channel with a tolerance of 1.
        pal->SetSelectColor(c);
        const std::uint32_t got = pal->GetSelectColor();
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c >> shift) & 0xFF), 1)
                << std::hex << c;
        EXPECT_EQ(got >> 24, 0xFFu);
    }
    wnd->ShowWindow();
    ASSERT_TRUE(WaitFor([&] { return pal->isVisible() && pal->width() > 0; }));
    pal->SetSelectColor(0xFF000000u);
    wnd->notes.clear();
    // The rightmost point of the wheel is pure red at full saturation.
    const int margin = 4;
    const int bar = 14;
    // The wheel is taken as the largest circle that fits the width minus both margins and the
    // height minus margins, bar and an 8-pixel gap. For a 200×180 control: avail 150, d = min(192,
    // 150) = 150, so the click goes to (173, 79), 2 pixels inside the wheel's right edge at its
    // vertical centre.
    const double avail = pal->height() - margin - bar - 8 - margin;
    const double d = std::min<double>(pal->width() - 2 * margin, avail);
    const QPoint right(static_cast<int>((pal->width() + d) / 2.0) - 2,
                       static_cast<int>(margin + avail / 2.0));
    QTest::mouseClick(pal, Qt::LeftButton, {}, right);
    const auto notes = wnd->Significant();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front().type, "colorchanged");
    EXPECT_EQ(notes.front().sender, "palette");
    const auto c = static_cast<std::uint32_t>(notes.front().wParam);
    EXPECT_EQ(c, pal->GetSelectColor());
    EXPECT_GE((c >> 16) & 0xFF, 0xF0u);
    EXPECT_LE((c >> 8) & 0xFF, 0x20u);
    EXPECT_LE(c & 0xFF, 0x20u);
}

TEST(ScreenshotTest, RendersHiddenWindowToPng) {
    ASSERT_TRUE(CResourceManager::Instance().LoadLanguage("lan_en.xml"));
    auto wnd = MakeWindow();
    static_cast<CColorPaletteUI*>(wnd->FindControl("palette"))->SetSelectColor(0xFF3A7BD5);
    QTemporaryDir dir;
    const QString out = qEnvironmentVariable("ZENTROVI_UI_SHOT", dir.filePath("shots/sample.png"));
    // The window is never shown. The default path's shots folder does not exist in the new
    // temporary dir, so the save has to create it; an environment variable can send the file
    // somewhere it is kept instead.
    ASSERT_TRUE(SaveScreenshot(wnd.get(), out));
    EXPECT_FALSE(wnd->isVisible());
    EXPECT_TRUE(wnd->notes.empty()); // a screenshot is no "windowinit"
    const QImage img(out);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), wnd->size() * img.devicePixelRatio());
    QSet<QRgb> colours;
    // Every third pixel in each direction is sampled; that is enough to tell a drawn window from a
    // blank one.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 50); // text, controls and the wheel, not a blank page
}

TEST(LogBridgeTest, ChannelsFollowCategoryRules) {
    // Only the Hid channel's category is enabled by the rules; InstallLogBridge has to run after
    // setting them for enabled() to follow them.
    QLoggingCategory::setFilterRules("zentrovi.hid.debug=true");
    InstallLogBridge();
    EXPECT_TRUE(zv::log::enabled(zv::log::Channel::Hid));
    EXPECT_FALSE(zv::log::enabled(zv::log::Channel::Devices));
    // Static because the handler must be a capture-less lambda to convert to QtMessageHandler.
    static QStringList seen;
    seen.clear();
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& m) {
            seen << QString::fromLatin1(ctx.category) + ": " + m;
        });
    zv::log::write(zv::log::Channel::Hid, "0x04 0x01");
    zv::log::write(zv::log::Channel::Devices, "quiet");
    // The earlier handler is put back before any check, so a failing expectation prints through
    // the normal handler.
    qInstallMessageHandler(old);
    EXPECT_EQ(seen, QStringList{"zentrovi.hid: 0x04 0x01"});
    QLoggingCategory::setFilterRules({});
    InstallLogBridge();
    EXPECT_FALSE(zv::log::enabled(zv::log::Channel::Hid));
    zv::log::setSink(nullptr, 0);
}

} // namespace

namespace {

TEST(TrayTest, ClicksReachOwnerAsCallbackMessage) {
    auto wnd = MakeWindow();
    CTrayIcon tray;
    // Offscreen there is no notification area, yet Create still keeps a QSystemTrayIcon, so
    // activations can be emitted by hand.
    tray.Create(wnd.get(), "no_icon.png", "sample_title"); // no notification area offscreen: still kept
    ASSERT_NE(tray.Tray(), nullptr);
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        LPARAM code;
    } cases[] = {{QSystemTrayIcon::Trigger, WM_LBUTTONUP}, {QSystemTrayIcon::Context, WM_RBUTTONUP}};
    for (const auto& c : cases) {
        wnd->messages.clear();
        emit tray.Tray()->activated(c.reason);
        // Each activation arrives as exactly one WM_TRAYICON message whose lParam names the
        // mouse-button release.
        ASSERT_EQ(wnd->messages.size(), 1u);
        EXPECT_EQ(wnd->messages[0].msg, WM_TRAYICON);
        EXPECT_EQ(wnd->messages[0].lParam, c.code);
    }
}

TEST(LanguageTest, CompiledIdBasedFileIsUsedWhenPresent) {
    const QString lrelease = QStringLiteral("/usr/lib/qt6/bin/lrelease");
    // The test is skipped when Qt's lrelease tool is not installed.
    if (!QFileInfo::exists(lrelease)) GTEST_SKIP() << "lrelease not installed";
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("lang");
    for (const char* name : {"lan_en", "lan_de"})
        QFile::copy(QStringLiteral(ZENTROVI_TEST_DATA_DIR "/skin/lang/%1.ts").arg(name),
                    dir.filePath(QStringLiteral("lang/%1.ts").arg(name)));
    QProcess p;
    // Only the German file is compiled; the English one stays a .ts file next to it, and the
    // fallback text below comes from that file.
    p.start(lrelease,
            {"-idbased", "-silent", dir.filePath("lang/lan_de.ts"), "-qm", dir.filePath("lang/lan_de.qm")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    CResourceManager& res = CResourceManager::Instance();
    const QString saved = res.GetResourcePath();
    res.SetResourcePath(dir.path());
    // With a .qm present, the language file chosen for "lan_de.xml" is the compiled one.
    EXPECT_TRUE(res.LanguageFilePath("lan_de.xml").endsWith("lan_de.qm"));
    ASSERT_TRUE(res.LoadLanguage("lan_de.xml"));
    EXPECT_EQ(res.GetText("sample_title"), "Beispielfenster");
    EXPECT_EQ(res.GetText("only_english_text"), "Only in English");
    EXPECT_EQ(res.GetText("no_such_key"), "no_such_key");
    res.SetResourcePath(saved);
    ASSERT_TRUE(res.LoadLanguage("lan_en.xml"));
}

} // namespace

// Word joiners are put between CJK characters so a wrapped line can only break after punctuation
// or at a space. In "丢失。当前" the joiner comes before 。 but not after it. A path gets a joiner after
// each slash, so it is not split on its own characters. Latin text is left as it is.
TEST(WrapTest, WrappedLabelsBreakAfterChinesePhrasesAndKeepPathsWhole) {
    const QString wj(zv::ui::kWordJoiner);
    const struct {
        const char16_t* in;
        QString out;
    } cases[] = {
        {u"设备将自动显示。", QStringLiteral("设") + wj + "备" + wj + "将" + wj + "自" + wj + "动" + wj +
                                  "显" + wj + "示" + wj + "。"},
        // A break stays possible after the phrase's punctuation and at spaces.
        {u"丢失。当前", QStringLiteral("丢") + wj + "失" + wj + "。当" + wj + "前"},
        {u"鼠标、键盘", QStringLiteral("鼠") + wj + "标" + wj + "、键" + wj + "盘"},
        {u"连接 Zentrovi 鼠标", QStringLiteral("连") + wj + "接 Zentrovi 鼠" + wj + "标"},
        {u"in /etc/udev/rules.d now",
         QStringLiteral("in /") + wj + "etc/" + wj + "udev/" + wj + "rules.d now"},
        {u"Plain English text, untouched.", QStringLiteral("Plain English text, untouched.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zv::ui::BreakAtPhrases(QString::fromUtf16(c.in)), c.out)
            << QString::fromUtf16(c.in).toStdString();

    // Only word-wrapped labels get the joiners, and GetText gives the text back as it was set.
    QLabel wrapped, single;
    wrapped.setWordWrap(true);
    const QString text = QStringLiteral("当前配置的修改将会丢失。");
    // SetPlainText adds joiners only to the word-wrapped label; GetText strips them again, so the
    // program reads back what it set.
    zv::ui::SetPlainText(&wrapped, text);
    zv::ui::SetPlainText(&single, text);
    EXPECT_TRUE(wrapped.text().contains(zv::ui::kWordJoiner));
    EXPECT_EQ(single.text(), text);
    EXPECT_EQ(zv::ui::GetText(&wrapped), text);
}
