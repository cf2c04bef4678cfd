// The settings window (language list, update tab), the skin pop-up and the about box as a user
// drives them, off screen, with the update server of the tests on 127.0.0.1.
#include "app/ControlRegistry.h"
#include "app/QtTestApp.h"
#include "profiles/JsonFile.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "windows/AboutWnd.h"
#include "windows/MsgWnd.h"
#include "windows/SetWnd.h"
#include "windows/SkinFrame.h"
#include "windows/UpdateTestServer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextDocument>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zv::ui;
using namespace zv::windows;

namespace {

// A window that records the private messages sent to it (the main window's part).
class Recorder : public CMsgWnd {
public:
    // Takes only messages 3089 and 3094, recording each with its wParam. Every other message goes
    // on to CMsgWnd so the window still behaves. 3089 is what the language list sends on a pick,
    // and also what the tests send to make a window redo its texts.
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override {
        if (uMsg == 3089 || uMsg == 3094) {
            received.push_back({uMsg, wParam});
            bHandled = true;
            return 0;
        }
        return CMsgWnd::HandleMessage(uMsg, wParam, lParam, bHandled);
    }
    std::vector<std::pair<UINT, WPARAM>> received;
};

class SettingsWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once for the whole suite. The session bus address is set to a disabled one before
        // the application object exists. Control classes are registered and English text is
        // loaded, so the keys and texts compared below come from lan_en.xml. Proxy variables are
        // cleared so that nothing from the environment stands between the client and the local
        // test server.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        zvtest::qtApp();
        zv::app::registerControlClasses();
        CResourceManager::Instance().LoadLanguage(QStringLiteral("lan_en.xml"));
        CResourceManager::Instance().ReloadText();
        for (const char* v :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            unsetenv(v);
    }
    void SetUp() override {
        // Each test gets its own home, used as both the XDG data home and the XDG config home, so
        // files such as the last-check file land there and are removed at teardown. The server
        // variable is cleared so only SetServerBase picks the server.
        home = fs::temp_directory_path() / ("zv-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.string()));
        qunsetenv("ZENTROVI_UPDATE_SERVER");
        // The owner must exist first because every settings window is built on its handle.
        ASSERT_TRUE(owner.Create(nullptr, QStringLiteral("owner")));
    }
    void TearDown() override {
        // The owner is closed before its directory is removed.
        owner.Close(0);
        fs::remove_all(home);
    }

    static QVector<UpdateProduct> rows() {
        // Two connected devices and application version 103 give three rows: mouse, keyboard, then
        // the application last, as the name checks below show.
        return PrepareUpdateRows({{0, 2, 0x7c1f, 0x0105}, {1, 1, 0x505b, 0x0110}}, 103);
    }
    // A settings window on the test server (or none), shown, its check finished.
    std::unique_ptr<CSetWnd> openChecked(const QString& base, int language = 1,
                                         QStringList languages = {"简体中文", "English", "繁體中文"}) {
        // Showing the window starts the check. The function waits up to 30 seconds for the overall
        // status to leave Checking and for no check to be running. EXPECT is used because gtest's
        // ASSERT cannot be used in a function that returns a value. An empty base means no server
        // at all.
        auto w = std::make_unique<CSetWnd>(owner.GetHWND(), language, languages, rows());
        EXPECT_TRUE(w->Create(nullptr, QStringLiteral("SetWnd")));
        w->SetServerBase(base);
        w->ShowWindow();
        EXPECT_TRUE(zvtest::waitFor(
            [&] { return w->OverallStatus() != overall_status::Checking && !w->CheckRunning(); }, 30000));
        return w;
    }
    static QWidget* sub(CSetWnd& w, int item, const char* name) {
        // Finds a named control inside row item of the update list.
        return FindSubControlByName(w.Item(item), QString::fromLatin1(name));
    }

    fs::path home;
    Recorder owner;
};

TEST_F(SettingsWindows, LanguageListShowsTheCurrentChoiceAndTellsTheMainWindow) {
    // Index 1 selects the second of the three entries. 7 lies past the end and -1 before the
    // start, and both leave nothing selected.
    for (int index : {1, 7, -1}) {
        SCOPED_TRACE(index);
        auto w = openChecked(QString(), index);
        auto* list = w->FindControl<QComboBox>(QStringLiteral("Language_combox_info"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentIndex(), index == 1 ? 1 : -1)
            << "an index the list does not have selects nothing";
        w->Close(0);
    }
    auto w = openChecked(QString());
    owner.received.clear();
    // Selecting entry 0 with true as the third argument must reach the owner as exactly one 3089
    // carrying wParam 0.
    SelectItem(w->FindControl(QStringLiteral("Language_combox_info")), 0, true);
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0], (std::pair<UINT, WPARAM>{3089, 0}));
    w->Close(0);
}

TEST_F(SettingsWindows, WithoutAServerEveryRowStaysAsItIsAndTheTabSaysSo) {
    auto w = openChecked(QString());
    ASSERT_EQ(w->ItemCount(), 3);
    // With an empty base every row's status code is UpToDate, yet its label shows the no-link key
    // and its tick box stays hidden. The overall status is NoInfo and the update action is hidden.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->ItemStatus(i), update_status::UpToDate);
        EXPECT_EQ(GetTextKey(sub(*w, i, "update_status_label")), QStringLiteral("UpdateNoLinkText"))
            << "not asked is not up to date";
        EXPECT_FALSE(IsVisible(sub(*w, i, "check_name_select")));
    }
    // The mouse row's version 0x0105 is shown as V followed by four hex digits.
    EXPECT_EQ(GetText(sub(*w, 0, "update_cur_ver")), QStringLiteral("V0105"));
    // Each row says which device it is, its short code beside the name.
    const char* const names[] = {"Mouse (MS)", "Keyboard (KB)", "Zentrovi (AP)"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetText(sub(*w, i, "update_name")).toStdString(), names[i]);
    EXPECT_EQ(w->OverallStatus(), overall_status::NoInfo);
    EXPECT_EQ(GetTextKey(w->FindControl(QStringLiteral("Update_Status_text"))),
              QStringLiteral("NoUpdateInfoText"));
    EXPECT_FALSE(IsVisible(w->FindControl(QStringLiteral("update_fw_and_ap"))));
    EXPECT_TRUE(fs::exists(UpdateTimeFile())) << "the last-check file is made at the start";
    w->Close(0);
}

TEST_F(SettingsWindows, ANewerKeyboardFirmwareCanBeChosenAndTellsHowToUpdate) {
    // The server knows only the keyboard key, at version 0111. The keyboard has 0x0110, so only
    // row 1 needs updating and the overall status is HaveUpdate.
    zvtest::UpdateTestServer server({QStringLiteral("MORVA_2_RD52P44E_KB_1=0111")});
    ASSERT_GT(server.port(), 0);
    auto w = openChecked(QStringLiteral("http://127.0.0.1:%1/api/").arg(server.port()));
    ASSERT_EQ(w->ItemCount(), 3);
    EXPECT_EQ(w->ItemStatus(0), update_status::UpToDate);
    EXPECT_EQ(w->ItemStatus(1), update_status::Need);
    EXPECT_EQ(w->ItemStatus(2), update_status::UpToDate);
    EXPECT_EQ(GetTextKey(sub(*w, 1, "update_status_label")), QStringLiteral("NeedUpdateText"));
    EXPECT_EQ(GetText(sub(*w, 1, "update_new_ver")), QStringLiteral("V0111"));
    // An up-to-date row still shows the server's version; only its version name is left out.
    EXPECT_EQ(GetText(sub(*w, 0, "update_new_ver")), QStringLiteral("V105"));
    EXPECT_EQ(GetText(sub(*w, 0, "update_new_name")), QString());
    EXPECT_EQ(GetTextKey(sub(*w, 0, "update_status_label")), QStringLiteral("UpdateOkText"));
    EXPECT_TRUE(IsVisible(sub(*w, 1, "check_name_select")));
    EXPECT_FALSE(IsVisible(sub(*w, 0, "check_name_select")));
    EXPECT_EQ(w->OverallStatus(), overall_status::HaveUpdate);

    QWidget* action = w->FindControl(QStringLiteral("update_fw_and_ap"));
    auto* check = qobject_cast<QAbstractButton*>(sub(*w, 1, "check_name_select"));
    ASSERT_NE(check, nullptr);
    // The action button shows only while some row is ticked. The tick-untick-tick sequence checks
    // both directions before the action is pressed.
    check->click(); // unticked -> ticked
    EXPECT_TRUE(IsVisible(action));
    check->click();
    EXPECT_FALSE(IsVisible(action)) << "withdrawn when nothing is ticked";
    check->click();
    qobject_cast<QAbstractButton*>(action)->click();
    // Pressing the action turns the stacked pages to index 1, whose hint names the ticked KB row.
    // OK goes back to page 0.
    auto* pages = w->FindControl<QStackedWidget>(QStringLiteral("get_update_tab_layout"));
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(GetText(w->FindControl(QStringLiteral("update_hint_text"))).contains(QStringLiteral("KB")));
    qobject_cast<QAbstractButton*>(w->FindControl(QStringLiteral("update_OK_btn")))->click();
    EXPECT_EQ(pages->currentIndex(), 0);
    w->Close(0);
}

// Whether a label would lay its text out as markup.
bool ShownAsMarkup(QWidget* w) {
    // Anything that is not a QLabel counts as plain. A label renders markup if its format is
    // RichText, or if it is AutoText and Qt's mightBeRichText heuristic accepts the text.
    auto* l = qobject_cast<QLabel*>(w);
    return l && (l->textFormat() == Qt::RichText ||
                 (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())));
}

TEST_F(SettingsWindows, WhatTheServerSendsIsShownAsPlainText) {
    // The server's version is HTML tags with an image reference to a local file. It must appear
    // verbatim, with V in front, in both the version and version-name labels, and must never be
    // laid out as markup.
    const QString markup = QStringLiteral("0200<img src=\"/usr/share/pixmaps/debian-logo.png\"><b>x</b>");
    zvtest::UpdateTestServer server({QStringLiteral("MORVA_2_RD52P44E_KB_1=") + markup});
    ASSERT_GT(server.port(), 0);
    auto w = openChecked(QStringLiteral("http://127.0.0.1:%1/api/").arg(server.port()));
    ASSERT_EQ(w->ItemStatus(1), update_status::Need);
    const struct {
        const char* name;
        QString text;
    } shown[] = {{"update_new_ver", QStringLiteral("V") + markup},
                 {"update_new_name", QStringLiteral("V") + markup}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetText(sub(*w, 1, c.name)), c.text);
        EXPECT_FALSE(ShownAsMarkup(sub(*w, 1, c.name)));
    }
    // Ticking the row and pressing the action fills the hint text, which must carry the raw tags
    // and also stay plain.
    qobject_cast<QAbstractButton*>(sub(*w, 1, "check_name_select"))->click();
    qobject_cast<QAbstractButton*>(w->FindControl(QStringLiteral("update_fw_and_ap")))->click();
    QWidget* hints = w->FindControl(QStringLiteral("update_hint_text"));
    EXPECT_TRUE(GetText(hints).contains(markup));
    EXPECT_FALSE(ShownAsMarkup(hints));
    w->Close(0);
}

TEST_F(SettingsWindows, EverythingCurrentShowsTheLastCheckDateInTheLanguageShown) {
    // A server with no entries plus a stored last-check date. The stored date is kept rather than
    // replaced by today, and with every row current the status reads the UpdateIsLastText string,
    // a space and that date. The owner must also have received 3094.
    zvtest::UpdateTestServer server;
    ASSERT_GT(server.port(), 0);
    fs::create_directories(home / "Talvorn Software");
    {
        std::ofstream(home / "Talvorn Software" / "updatetime.config")
            << R"({"updatelasttime":{"value":"2024-7-9"}})";
    }
    auto w = openChecked(QStringLiteral("http://127.0.0.1:%1/api/").arg(server.port()));
    EXPECT_EQ(w->OverallStatus(), overall_status::UpToDate);
    QWidget* status = w->FindControl(QStringLiteral("Update_Status_text"));
    EXPECT_EQ(GetText(status).toStdString(),
              (CResourceManager::Instance().GetText(QStringLiteral("UpdateIsLastText")) +
               QStringLiteral(" 2024-7-9"))
                  .toStdString());
    EXPECT_NE(std::find(owner.received.begin(), owner.received.end(), std::pair<UINT, WPARAM>{3094, 0}),
              owner.received.end())
        << "the update notice is cleared";
    // After switching to lan_cn.xml, sending 3089 must make the window redo its texts: both the
    // status and the later button pick up the new strings. English is restored at the end because
    // the resource manager is a single instance shared by every later test.
    auto& res = CResourceManager::Instance();
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    w->SendMessage(3089, 0);
    EXPECT_TRUE(GetText(status).startsWith(res.GetText(QStringLiteral("UpdateIsLastText"))));
    EXPECT_EQ(GetText(w->FindControl(QStringLiteral("laterbtn"))), res.GetText(QStringLiteral("later_text")));
    res.LoadLanguage(QStringLiteral("lan_en.xml"));
    res.ReloadText();
    w->Close(0);
}

TEST_F(SettingsWindows, ClosingDuringACheckStopsItAtOnce) {
    zvtest::UpdateTestServer server;
    ASSERT_GT(server.port(), 0);
    // Here every request hangs, so the check is still running when the close button is pressed.
    // Closing must end it within the click itself, with no waiting before the checks.
    auto w = std::make_unique<CSetWnd>(owner.GetHWND(), 1, QStringList{}, rows());
    ASSERT_TRUE(w->Create(nullptr, QStringLiteral("SetWnd")));
    // Every request waits for an answer that never comes.
    w->SetServerBase(QStringLiteral("http://127.0.0.1:%1/never/").arg(server.port()));
    w->ShowWindow();
    ASSERT_TRUE(zvtest::waitFor([&] { return w->CheckRunning(); }));
    qobject_cast<QAbstractButton*>(w->FindControl(QStringLiteral("closebtn")))->click();
    EXPECT_TRUE(w->IsClosed());
    EXPECT_FALSE(w->CheckRunning());
}

TEST_F(SettingsWindows, TheWindowSystemsCloseEndsTheProgramAndOddDpisBecome96) {
    auto w = openChecked(QString());
    // SetDpi keeps 144 but turns 100 into 96. close(), the path the window system's own close
    // takes, emits quitRequested exactly once and leaves the window closed.
    w->SetDpi(100);
    EXPECT_EQ(w->GetDPI(), 96);
    w->SetDpi(144);
    EXPECT_EQ(w->GetDPI(), 144);
    QSignalSpy quit(w.get(), &CSetWnd::quitRequested);
    w->close(); // Alt+F4
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(w->IsClosed());
}

// A PNG claiming a size, with no picture data in it.
void writePngHeader(const fs::path& file, std::uint32_t width, std::uint32_t height) {
    // Bitwise CRC-32 with the reflected polynomial 0xEDB88320. It starts from all ones and is
    // inverted at the end. 0u - (c & 1u) is all ones when the low bit is set and zero otherwise,
    // so the polynomial is XORed in only in that case.
    auto crc = [](const std::string& p) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : p) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // Four bytes, most significant first, as PNG stores lengths, sizes and checksums.
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // Each chunk is framed as length, type, data and the CRC of type plus data. A reader that
    // checks only the header therefore sees the claimed size without that many pixels existing on
    // disk.
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc(type + data));
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", be(width) + be(height) + std::string("\x08\x06\x00\x00\x00", 5));
    png += chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    png += chunk("IEND", "");
    std::ofstream(file, std::ios::binary) << png;
}

TEST_F(SettingsWindows, APictureOfTheUsersOwnIsCheckedAndKeptAtASensibleSize) {
    // A missing path and plain text are rejected as not an image. A header claiming 40000 by 30000
    // is rejected as too large. A real 5000 by 2500 picture is accepted.
    const fs::path text = home / "notes.png";
    std::ofstream(text) << "not a picture";
    const fs::path huge = home / "huge.png";
    writePngHeader(huge, 40000, 30000);
    const fs::path big = home / "big.png";
    {
        QImage image(5000, 2500, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        ASSERT_TRUE(image.save(QString::fromStdString(big.string())));
    }
    const struct {
        fs::path file;
        const char* error; // empty: accepted
    } cases[] = {
        {home / "missing.png", "skin_custom_not_image"},
        {text, "skin_custom_not_image"},
        {huge, "skin_custom_too_large"},
        {big, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        QString error;
        const QString copy = PrepareCustomBackground(QString::fromStdString(c.file.string()), &error);
        EXPECT_EQ(error.toStdString(), c.error);
        // An error and a returned copy exclude each other: an empty error string means a non-empty
        // path.
        EXPECT_EQ(copy.isEmpty(), *c.error != 0);
        if (!copy.isEmpty()) {
            const QImage kept(copy);
            // 5000 by 2500 shrinks to 3840 by 1920, keeping the 2:1 ratio.
            EXPECT_EQ(kept.size(), QSize(3840, 1920)) << "scaled down, proportions kept";
            EXPECT_TRUE(copy.startsWith(QString::fromStdString(home.string())));
        }
    }
}

TEST_F(SettingsWindows, SkinPopUpBroadcastsItsChoicesAndRecordsPictures) {
    // The spy collects every skinChanged, and each check takes one entry off with takeFirst, so
    // the count proves exactly one broadcast per click. record() rereads the skin record file each
    // time, so it sees what the last click wrote.
    QSignalSpy spy(&SkinObserver::Instance(), &SkinObserver::skinChanged);
    CSkinFrame frame(&owner, nullptr);
    ASSERT_TRUE(frame.Create(nullptr, QStringLiteral("skinframe")));
    auto click = [&](QWidget* w) { qobject_cast<QAbstractButton*>(w)->click(); };
    auto record = [&] { return zv::json::ReadJson(SkinRecordFile())["SKINIMAGE"]; };

    // Reset broadcasts an image change to the common background and records FLAGS 0 with that
    // image.
    click(frame.FindControl(QStringLiteral("skin_reset")));
    ASSERT_EQ(spy.count(), 1);
    auto p = spy.takeFirst()[0].value<SkinChangedParam>();
    EXPECT_FALSE(p.colour);
    EXPECT_EQ(p.bkImage, QStringLiteral("common/background.png"));
    EXPECT_EQ(record()["FLAGS"].asString(), "0") << "written even though no picture was chosen";
    EXPECT_EQ(record()["IMAGE"].asString(), "common/background.png");

    QWidget* preset = frame.FindControl(QStringLiteral("skin_image_btn"));
    click(preset);
    ASSERT_EQ(spy.count(), 1);
    p = spy.takeFirst()[0].value<SkinChangedParam>();
    EXPECT_EQ(p.bkImage, GetBkImage(preset));
    EXPECT_FALSE(p.bkImage.isEmpty());
    EXPECT_EQ(record()["FLAGS"].asString(), "1");
    EXPECT_EQ(QString::fromStdString(record()["IMAGE"].asString()), p.bkImage);

    // The colour tab turns the stacked page to 1 first. A swatch then broadcasts a colour and
    // leaves the record with the previous picture's FLAGS.
    click(frame.FindControl(QStringLiteral("skin_color")));
    EXPECT_EQ(frame.FindControl<QStackedWidget>(QStringLiteral("skin_tab"))->currentIndex(), 1);
    QWidget* swatch = frame.FindControl(QStringLiteral("skin_color_btn"));
    click(swatch);
    ASSERT_EQ(spy.count(), 1);
    p = spy.takeFirst()[0].value<SkinChangedParam>();
    EXPECT_TRUE(p.colour);
    EXPECT_EQ(p.bkColor, GetBkColor(swatch));
    EXPECT_EQ(record()["FLAGS"].asString(), "1") << "a colour is not recorded";

    // Replacing the chooser keeps any dialog from opening; an empty path stands for a cancel.
    // picture is static so the captureless lambda below can use it without a capture.
    CSkinFrame::SetFileChooser([](QWidget*) { return QString(); });
    click(frame.FindControl(QStringLiteral("skin_Custom")));
    EXPECT_EQ(spy.count(), 0) << "a cancelled dialog changes nothing";
    static QString picture;
    picture = QString::fromStdString((home / "mine.png").string());
    QImage(64, 40, QImage::Format_RGB32).save(picture);
    CSkinFrame::SetFileChooser([](QWidget*) { return picture; });
    click(frame.FindControl(QStringLiteral("skin_Custom")));
    ASSERT_EQ(spy.count(), 1);
    p = spy.takeFirst()[0].value<SkinChangedParam>();
    // A chosen picture comes back as a copy named custom_background.png. The chooser is set back
    // to nullptr before the frame closes.
    EXPECT_TRUE(p.bkImage.endsWith(QStringLiteral("custom_background.png")));
    CSkinFrame::SetFileChooser(nullptr);
    frame.Close(0);
}

TEST_F(SettingsWindows, AboutBoxShowsTheVersionInTheLanguageShown) {
    // The version label is software_rev_text, a space, and the version given to the constructor.
    // After lan_cn.xml is loaded and 3089 is sent, it must be rebuilt from the new string and so
    // no longer match the English text.
    CAboutWnd about(QStringLiteral("1.2.3"));
    ASSERT_TRUE(about.Create(nullptr, QStringLiteral("AboutWnd")));
    QWidget* label = about.FindControl(QStringLiteral("software_ver_label"));
    auto& res = CResourceManager::Instance();
    EXPECT_EQ(GetText(label), res.GetText(QStringLiteral("software_rev_text")) + QStringLiteral(" 1.2.3"));
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    about.SendMessage(3089, 0);
    EXPECT_EQ(GetText(label), res.GetText(QStringLiteral("software_rev_text")) + QStringLiteral(" 1.2.3"));
    EXPECT_NE(GetText(label), QStringLiteral("Version 1.2.3"));
    res.LoadLanguage(QStringLiteral("lan_en.xml"));
    res.ReloadText();
    about.Close(0);
}

} // namespace
