// The update check's rules: which rows are asked about, keys and bodies, the reply and the
// comparison per kind, the statuses and "updatetime.config".
#include "windows/UpdateCheck.h"
#include "profiles/JsonFile.h"
#include "windows/HttpClient.h"
#include "windows/UpdateTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace zv::windows;

namespace {

// Looks a row up in UpdateProductTable by display name. An unknown name fails the test but still
// returns an empty row, so the caller carries on.
UpdateProduct row(const char* display) {
    for (const UpdateProduct& r : UpdateProductTable())
        if (r.displayName == QLatin1String(display)) return r;
    ADD_FAILURE() << display;
    return {};
}

// Copies a row with a new version. Rows of kind 0 also get a dotted version text.
UpdateProduct with(UpdateProduct r, int version) {
    r.version = version;
    if (r.kind == 0) r.versionText = QStringLiteral("V1.0.3");
    return r;
}

TEST(UpdateCheck, KeysBodiesAndVersionTexts) {
    // Device rows send their version as lowercase hex without padding (0x0102 as 102, 0x00ab as
    // ab) but show V plus four digits. The AP row sends decimal 103 and shows its version text.
    // The MS row at version 0 gets the key NULL.
    const struct {
        UpdateProduct row;
        const char* key;
        const char* body;
        const char* shown;
    } cases[] = {
        {with(row("MS"), 0x0102), "MORVA_1_RD52P31C_MS_1", "app_key=MORVA_1_RD52P31C_MS_1&version=102",
         "V0102"},
        {with(row("KB"), 0x0110), "MORVA_2_RD52P44E_KB_1", "app_key=MORVA_2_RD52P44E_KB_1&version=110",
         "V0110"},
        {with(row("KX7"), 0x00ab), "MORVA_3_RD52P58F_1_KX7_1", "app_key=MORVA_3_RD52P58F_1_KX7_1&version=ab",
         "V00ab"},
        {with(row("AP"), 103), "MORVA_0_ALL_Talvorn Software_1",
         "app_key=MORVA_0_ALL_Talvorn Software_1&version=103", "V1.0.3"},
        {with(row("MS"), 0), "NULL", "app_key=NULL&version=0", "V0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ApplicationKey(c.row).toStdString(), c.key);
        EXPECT_EQ(RequestBody(c.row), std::string(c.body) + '\0') << "sent with its terminating NUL";
        EXPECT_EQ(CurrentVersionText(c.row).toStdString(), c.shown);
    }
    // 1.0.3 gives 103 and 0.1.0 gives 10, as if the digits were read as one decimal number. Empty
    // text or a part that is not a number gives 0.
    EXPECT_EQ(ApplicationVersionNumber(QStringLiteral("1.0.3")), 103);
    EXPECT_EQ(ApplicationVersionNumber(QStringLiteral("0.1.0")), 10);
    EXPECT_EQ(ApplicationVersionNumber(QStringLiteral("")), 0);
    EXPECT_EQ(ApplicationVersionNumber(QStringLiteral("1.x")), 0);
}

TEST(UpdateCheck, RowsAreTheConnectedDevicesAndTheApplication) {
    // The fourth number of each device becomes the row's version. A device reporting 0 gets no
    // row, and the application row is appended last with the given version.
    const QVector<ConnectedDevice> devices = {
        {1, 1, 0x505b, 0x0110}, // keyboard by cable
        {3, 7, 0x1630, 0x0100}, // headset
        {2, 3, 0x1004, 0},      // a pad that reported no version is not asked about
    };
    const QVector<UpdateProduct> rows = PrepareUpdateRows(devices, 103);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].displayName, QStringLiteral("KB"));
    EXPECT_EQ(rows[0].version, 0x0110);
    EXPECT_EQ(rows[1].displayName, QStringLiteral("HS"));
    EXPECT_EQ(rows[2].displayName, QStringLiteral("AP")) << "the application comes last";
    EXPECT_EQ(rows[2].version, 103);
    // An empty list with application version 0 yields nothing, so even the application row needs a
    // non-zero version.
    EXPECT_EQ(PrepareUpdateRows({}, 0).size(), 0) << "nothing without a version";
}

TEST(UpdateCheck, ReplyParsingAndComparisonPerKind) {
    // Status 1 marks a newer offer and 7 an equal, older or unreadable one. Device versions
    // compare as hex, so 010a beats 0109, and the AP row compares as decimal, so 0103 equals 103.
    // Device rows show V plus the server's version string, while the AP row shows version_name as
    // given, or empty text without one. Reply text ends at the first NUL.
    const struct {
        const char* what;
        UpdateProduct row;
        std::string reply;
        int status;
        const char* serverText;
    } cases[] = {
        {"hex: 0103 is newer than 0102", with(row("MS"), 0x0102),
         R"({"name":"MS","version":"0103","version_name":"1.3","path":"p","device_id":3})", 1, "V0103"},
        {"hex: equal", with(row("MS"), 0x0103), R"({"name":"MS","version":"0103","version_name":"1.3"})", 7,
         "V0103"},
        {"hex: older", with(row("KB"), 0x0110), R"({"name":"KB","version":"0109"})", 7, "V0109"},
        {"hex digits above 9", with(row("KB"), 0x0109), R"({"name":"KB","version":"010a"})", 1, "V010a"},
        {"decimal: 104 is newer than 103", with(row("AP"), 103),
         R"({"name":"AP","version":"104","version_name":"V1.0.4"})", 1, "V1.0.4"},
        {"decimal: 0103 read as decimal equals 103", with(row("AP"), 103),
         R"({"name":"AP","version":"0103"})", 7, ""},
        {"a missing version is not newer", with(row("MS"), 0x0102), R"({"name":"MS"})", 7, "V"},
        {"a version that is no number reads 0", with(row("MS"), 0x0102), R"({"name":"MS","version":"new"})",
         7, "Vnew"},
        {"the NUL the server echoes ends the text", with(row("MS"), 0x0102),
         std::string(R"({"name":"MS","version":"0200"})") + '\0' + "junk", 1, "V0200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateResult r = ParseUpdateReply(c.row, c.reply);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.serverVersionText.toStdString(), c.serverText);
    }
    // The reply's name differs from the row's here, yet the id, path and version name still come
    // through.
    const UpdateResult full =
        ParseUpdateReply(with(row("MS"), 0x0102),
                         R"({"name":"x","version":"0103","version_name":"1.3","path":"p","device_id":3})");
    EXPECT_EQ(full.deviceId, 3);
    EXPECT_EQ(full.path, QStringLiteral("p"));
    EXPECT_EQ(full.serverVersionName, QStringLiteral("1.3"));
}

TEST(UpdateCheck, UnusableRepliesShowTheRowAsUpToDate) {
    const UpdateProduct ms = with(row("MS"), 0x0102);
    // Non-object text, an empty reply, a reply without a name, a cut-off reply and one nested 1021
    // arrays deep are all treated as unusable. After CompleteResult each leaves the row UpToDate,
    // with the row's name, its current version text and no version name.
    for (const std::string& reply : {std::string("<html>maintenance</html>"), std::string("[1,2]"),
                                     std::string(), std::string(R"({"version":"0200"})"),
                                     std::string("{\"name\":\"MS\",\"vers"), std::string(1021, '[') + "1"}) {
        SCOPED_TRACE(reply);
        UpdateResult r = ParseUpdateReply(ms, reply);
        CompleteResult(ms, r);
        EXPECT_EQ(r.status, update_status::UpToDate);
        EXPECT_EQ(r.name, QStringLiteral("MS"));
        EXPECT_EQ(r.currentVersionText, QStringLiteral("V0102"));
        EXPECT_TRUE(r.serverVersionName.isEmpty());
    }
    UpdateResult named =
        ParseUpdateReply(ms, R"({"name":"Server name","version":"0200","version_name":"2.0"})");
    // With a usable reply CompleteResult still takes the name from the row, and builds a local
    // file path ending in UpdateData, the name, and .exe.
    CompleteResult(ms, named);
    EXPECT_EQ(named.name, QStringLiteral("MS")) << "the row names the item";
    EXPECT_TRUE(named.localFile.endsWith(QStringLiteral("UpdateData/MS.exe")));
    EXPECT_EQ(named.serverVersionName, QStringLiteral("2.0"));
}

TEST(UpdateCheck, StatusesAndTheirTexts) {
    const struct {
        int status;
        const char* key;
        bool busy;
    } items[] = {{0, "LessUpdateText", false},  {1, "NeedUpdateText", false}, {2, "NeedUpdateText", false},
                 {3, "DownloadWaitText", true}, {4, "DownloadIngText", true}, {5, "DownloadOkText", true},
                 {6, "UpdateIngText", true},    {7, "UpdateOkText", false},   {8, "UpdateFailText", false}};
    for (const auto& i : items) {
        EXPECT_EQ(ItemStatusTextKey(i.status).toStdString(), i.key);
        EXPECT_EQ(ItemStatusBusy(i.status), i.busy) << i.status;
    }
    const char* overall[] = {"GetUpdateInfoText", "HaveUpdateInfoText", "NoUpdateInfoText", "ISUpdateINGText",
                             "UpdateIsLastText"};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(OverallStatusTextKey(s).toStdString(), overall[s]);

    auto result = [](int status, bool failed) {
        UpdateResult r;
        r.status = status;
        r.failed = failed;
        return r;
    };
    const struct {
        const char* what;
        QVector<UpdateResult> results;
        int overall;
    } after[] = {
        {"every row failed", {result(7, true), result(7, true)}, overall_status::NoInfo},
        {"failures and up-to-date rows", {result(7, true), result(7, false)}, overall_status::UpToDate},
        {"one row can be updated", {result(7, true), result(1, false)}, overall_status::HaveUpdate},
        {"all up to date", {result(7, false)}, overall_status::UpToDate},
    };
    for (const auto& a : after) EXPECT_EQ(OverallStatusAfterCheck(a.results), a.overall) << a.what;
}

class UpdateFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // One home per process, set as both the XDG data home and the XDG config home, so
        // UpdateTimeFile and the settings file resolve inside it. Removing it in SetUp gives each
        // test a fresh start.
        home = fs::temp_directory_path() / ("zv-update-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(home); }
    fs::path home;
};

TEST_F(UpdateFiles, TheLastCheckDateIsWrittenWhenMissingAndKeptOtherwise) {
    // Month and day are written without leading zeros. A usable stored date is returned unchanged,
    // while an empty file, a cut-off file, an entry without a value, or an empty value is replaced
    // by the date passed in.
    EXPECT_EQ(UpdateDateText(QDate(2024, 7, 9)), QStringLiteral("2024-7-9"));
    EXPECT_EQ(ReadOrInitUpdateTime(QDate(2024, 7, 9)), QStringLiteral("2024-7-9"));
    const Json::Value doc = zv::json::ReadJson(UpdateTimeFile());
    EXPECT_EQ(doc["updatelasttime"]["value"].asString(), "2024-7-9");
    EXPECT_EQ(ReadOrInitUpdateTime(QDate(2025, 1, 2)), QStringLiteral("2024-7-9")) << "a stored date is kept";
    for (const char* broken : {"", "{", R"({"updatelasttime":{}})", R"({"updatelasttime":{"value":""}})"}) {
        SCOPED_TRACE(broken);
        std::ofstream(UpdateTimeFile()) << broken;
        EXPECT_EQ(ReadOrInitUpdateTime(QDate(2025, 1, 2)), QStringLiteral("2025-1-2"));
    }
}

TEST_F(UpdateFiles, TheServerComesFromTheEnvironmentOrTheSettingsAndWithoutOneEveryRowFails) {
    // With neither the environment variable nor the settings file, the base is empty and CheckRow
    // reports failure. An UPDATE_SERVER entry under [General] sets the base, and the environment
    // variable takes precedence over it.
    unsetenv("ZENTROVI_UPDATE_SERVER");
    EXPECT_TRUE(UpdateServerBase().isEmpty());
    HttpClient client;
    const UpdateResult r = CheckRow(client, QString(), with(row("MS"), 0x0102));
    EXPECT_TRUE(r.failed);
    {
        std::ofstream(home / "Talvorn Software" / "Zentrovi.ini")
            << "[General]\nUPDATE_SERVER=http://127.0.0.1:1/api/\n";
    }
    EXPECT_EQ(UpdateServerBase(), QStringLiteral("http://127.0.0.1:1/api/"));
    setenv("ZENTROVI_UPDATE_SERVER", "http://127.0.0.1:2/api/", 1);
    EXPECT_EQ(UpdateServerBase(), QStringLiteral("http://127.0.0.1:2/api/"));
    unsetenv("ZENTROVI_UPDATE_SERVER");
}

TEST_F(UpdateFiles, ARowIsAskedOfTheServer) {
    // The keyboard key the server knows gives Need with the server's version text. The mouse, not
    // listed, comes back UpToDate. A base where the request fails marks the row failed.
    zvtest::UpdateTestServer server({QStringLiteral("MORVA_2_RD52P44E_KB_1=0111")});
    ASSERT_GT(server.port(), 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1/api/").arg(server.port());
    HttpClient client;
    const UpdateResult kb = CheckRow(client, base, with(row("KB"), 0x0110));
    EXPECT_FALSE(kb.failed);
    EXPECT_EQ(kb.status, update_status::Need);
    EXPECT_EQ(kb.serverVersionText, QStringLiteral("V0111"));
    const UpdateResult ms = CheckRow(client, base, with(row("MS"), 0x0102));
    EXPECT_EQ(ms.status, update_status::UpToDate) << "the server offers what the mouse has";
    const UpdateResult down =
        CheckRow(client, QStringLiteral("http://127.0.0.1:9/api/"), with(row("MS"), 0x0102));
    EXPECT_TRUE(down.failed);
}

} // namespace
