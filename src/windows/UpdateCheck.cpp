/*
 * Builds the list of products the update check asks about, gives each row its version from the
 * connected devices or the application, and formats each row's key, request body and version
 * texts. One row's trip is RequestBody into CheckRow, whose reply ParseUpdateReply compares with
 * the row's version. CompleteResult then fills empty results and names them, and
 * OverallStatusAfterCheck folds all results into the tab's status. Device rows (kind non-zero)
 * read and print versions in hexadecimal, the application row in decimal. The server base, the
 * download folder and the stored date of the last check are located here as well.
 */
#include "windows/UpdateCheck.h"

#include "common/AppPaths.h"
#include "profiles/JsonFile.h"
#include "ui/Resource.h"
#include "windows/HttpClient.h"

#include <QDir>
#include <QSettings>

#include <json/json.h>

#include <string_view>

namespace zv::windows {

// The lambda never sets `variant`, so every row keeps its default of 1, and all rows share the one
// vendor string it captures by reference.
QVector<UpdateProduct> UpdateProductTable() {
    const QString vendor = QStringLiteral("MORVA");
    const auto product = [&](int kind, const char* model, const char* type, const char* display,
                             int deviceKind, const char* nameKey) {
        UpdateProduct p;
        p.kind = kind;
        p.vendor = vendor;
        p.model = QString::fromLatin1(model);
        p.typeName = QString::fromLatin1(type);
        p.displayName = QString::fromLatin1(display);
        p.deviceKind = deviceKind;
        p.nameKey = QString::fromLatin1(nameKey);
        return p;
    };
    return {
        product(1, "RD52P31C", "MS", "MS", 0, "ms_device_name_text"),
        product(2, "RD52P44E", "KB", "KB", 1, "kb_device_name_text"),
        product(3, "RD52P58F_1", "KX7", "KX7", 2, "hard_mp_device_name_text"),
        product(4, "HS6533", "HS", "HS", 3, "hd_device_name_text"),
        product(0, "ALL", "Talvorn Software", "AP", -1, "update_app_name_text"),
    };
}

// Rows are copied out of the table, so the table is untouched. A device row takes the firmware of
// the last matching device with a positive version, masked to 16 bits (0x10203 gives 0x0203).
QVector<UpdateProduct> PrepareUpdateRows(const QVector<ConnectedDevice>& devices, int appVersion) {
    QVector<UpdateProduct> rows;
    for (UpdateProduct row : UpdateProductTable()) {
        if (row.deviceKind < 0) {
            row.version = appVersion;
            row.versionText = ApplicationVersionText(QStringLiteral(ZENTROVI_VERSION));
        } else {
            for (const ConnectedDevice& d : devices)
                if (d.kindIndex == row.deviceKind && d.firmwareVersion > 0)
                    row.version = d.firmwareVersion & 0xFFFF;
        }
        // A row still at 0 (no device of its kind connected, or an `appVersion` of 0) is not asked
        // about at all.
        if (row.version != 0) rows.push_back(row);
    }
    return rows;
}

// "1.0.3" gives "103" and then 103. Any non-digit left after the dots, an empty text, or a result
// of 0 or less gives 0.
int ApplicationVersionNumber(const QString& displayVersion) {
    QString digits = displayVersion;
    digits.remove(QLatin1Char('.'));
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    return ok && n > 0 ? n : 0;
}

QString ApplicationVersionText(const QString& displayVersion) {
    return QStringLiteral("V") + displayVersion;
}

// The two-string arg fills %3 and %4 in one call. A keyboard row with version set gives
// "<vendor>_2_RD52P44E_KB_1".
QString ApplicationKey(const UpdateProduct& row) {
    if (row.version == 0) return QStringLiteral("NULL");
    return QStringLiteral("%1_%2_%3_%4_%5")
        .arg(row.vendor)
        .arg(row.kind)
        .arg(row.model, row.typeName)
        .arg(row.variant);
}

QString RowTitle(const UpdateProduct& row) {
    // The application row always shows "AP", whatever its display name.
    const QString code = row.model == QLatin1String("ALL") ? QStringLiteral("AP") : row.displayName;
    if (row.nameKey.isEmpty()) return code;
    return QStringLiteral("%1 (%2)").arg(zv::ui::CResourceManager::Instance().GetText(row.nameKey), code);
}

QString CurrentVersionText(const UpdateProduct& row) {
    // Zero-padded to four hexadecimal digits, in lower case: 0x203 gives "V0203" and 0x1a2b gives
    // "V1a2b".
    if (row.kind != 0) return QStringLiteral("V%1").arg(row.version, 4, 16, QLatin1Char('0'));
    return row.versionText;
}

// The version is not padded here: a keyboard row at 0x0203 sends
// "app_key=<vendor>_2_RD52P44E_KB_1&version=203".
std::string RequestBody(const UpdateProduct& row) {
    const QString text = QStringLiteral("app_key=") + ApplicationKey(row) + QStringLiteral("&version=") +
                         QString::number(row.version, row.kind != 0 ? 16 : 10);
    std::string body = text.toUtf8().toStdString();
    body.push_back('\0'); // announced and sent with its terminator
    return body;
}

QString ItemStatusTextKey(int status) {
    switch (status) {
    case update_status::Less: return QStringLiteral("LessUpdateText");
    case update_status::Need:
    case update_status::NeedAgain: return QStringLiteral("NeedUpdateText");
    case update_status::DownloadWait: return QStringLiteral("DownloadWaitText");
    case update_status::Downloading: return QStringLiteral("DownloadIngText");
    case update_status::DownloadOk: return QStringLiteral("DownloadOkText");
    case update_status::Updating: return QStringLiteral("UpdateIngText");
    case update_status::UpToDate: return QStringLiteral("UpdateOkText");
    case update_status::Failed: return QStringLiteral("UpdateFailText");
    default: return {};
    }
}

QString OverallStatusTextKey(int status) {
    switch (status) {
    case overall_status::Checking: return QStringLiteral("GetUpdateInfoText");
    case overall_status::HaveUpdate: return QStringLiteral("HaveUpdateInfoText");
    case overall_status::NoInfo: return QStringLiteral("NoUpdateInfoText");
    case overall_status::Updating: return QStringLiteral("ISUpdateINGText");
    case overall_status::UpToDate: return QStringLiteral("UpdateIsLastText");
    default: return {};
    }
}

bool ItemStatusBusy(int status) {
    // Busy covers 3 to 6: waiting, downloading, downloaded and updating.
    return status >= update_status::DownloadWait && status <= update_status::Updating;
}

namespace {

// Leading digits of the base; anything else stops the number (nothing read gives 0).
long long parseNumber(const std::string& text, int base) {
    long long n = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) break;
        n = n * base + d;
        // Once the value passes the int range it is capped at 0x7FFFFFFF and the remaining digits
        // are ignored, so the result always fits an int. In base 16, "1A2b" gives 6699, while
        // "v12" gives 0 because 'v' stops the loop at once.
        if (n > 0x7FFFFFFF) return 0x7FFFFFFF;
    }
    return n;
}

} // namespace

UpdateResult ParseUpdateReply(const UpdateProduct& row, const std::string& reply) {
    UpdateResult r;
    // The body the server sends may end in the NUL it received; JSON ends before it.
    const Json::Value root = zv::json::ParseJson(std::string_view(reply).substr(0, reply.find('\0')));
    // This default result has an empty name, which CompleteResult later turns into "up to date".
    if (!root.isObject()) return r;
    using namespace zv::json::get;
    r.path = QString::fromStdString(stringOf(root, "path"));
    r.name = QString::fromStdString(stringOf(root, "name"));
    r.serverVersionName = QString::fromStdString(stringOf(root, "version_name"));
    r.deviceId = static_cast<int>(intOf(root, "device_id"));
    const std::string version = stringOf(root, "version");
    const bool hex = row.kind != 0;
    // A missing or unreadable "version" parses as 0, so such a row counts as up to date. A
    // keyboard row at 0x0203 with a server "0204" gives 0x204 and so Need.
    const long long server = parseNumber(version, hex ? 16 : 10);
    // Device rows show the server's raw version text after "V"; the application row shows the
    // server's "version_name" instead.
    r.serverVersionText = hex ? QStringLiteral("V") + QString::fromStdString(version) : r.serverVersionName;
    r.currentVersionText = CurrentVersionText(row);
    r.status = row.version < server ? update_status::Need : update_status::UpToDate;
    return r;
}

void CompleteResult(const UpdateProduct& row, UpdateResult& result) {
    // An empty name marks an unusable or missing reply: everything except the failure flag is
    // reset.
    if (result.name.isEmpty()) {
        const bool failed = result.failed;
        result = UpdateResult{};
        result.failed = failed;
        result.currentVersionText = CurrentVersionText(row);
        result.status = update_status::UpToDate;
    }
    // Whatever name the server sent is replaced by the row's code, and the download file is
    // "<temp>/UpdateData/KB.exe" for the keyboard row.
    result.name = row.model == QLatin1String("ALL") ? QStringLiteral("AP") : row.displayName;
    result.localFile = QDir(UpdateDataFolder()).filePath(result.name + QStringLiteral(".exe"));
    if (result.status == update_status::UpToDate) result.serverVersionName.clear();
}

int OverallStatusAfterCheck(const QVector<UpdateResult>& results) {
    int failures = 0;
    for (const UpdateResult& r : results) {
        // The first result that is neither up to date nor Less decides the tab at once.
        if (r.status != update_status::UpToDate && r.status != update_status::Less)
            return overall_status::HaveUpdate;
        failures += r.failed ? 1 : 0;
    }
    // An empty list also gives NoInfo, since 0 failures equal 0 results.
    return failures == results.size() ? overall_status::NoInfo : overall_status::UpToDate;
}

QString UpdateServerBase() {
    // The environment variable wins over the settings file whenever it is non-empty.
    const QByteArray env = qgetenv("ZENTROVI_UPDATE_SERVER");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    const QSettings settings(QString::fromStdString(zv::paths::settingsFile().string()),
                             QSettings::IniFormat);
    return settings.value(QStringLiteral("UPDATE_SERVER")).toString();
}

QString UpdateDataFolder() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("UpdateData"));
}

std::filesystem::path UpdateTimeFile() {
    return zv::paths::userDataDir() / "updatetime.config";
}

QString UpdateDateText(const QDate& date) {
    // Month and day are not zero-padded, so month 3 and day 5 end in "-3-5".
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString ReadOrInitUpdateTime(const QDate& today) {
    const Json::Value root = zv::json::ReadJson(UpdateTimeFile());
    if (const Json::Value* last = zv::json::get::member(root, "updatelasttime")) {
        const std::string value = zv::json::get::stringOf(*last, "value");
        if (!value.empty()) return QString::fromStdString(value);
    }
    // The write's result is ignored: today's text is returned even when the file could not be
    // written.
    WriteUpdateTime(today);
    return UpdateDateText(today);
}

bool WriteUpdateTime(const QDate& today) {
    Json::Value root(Json::objectValue);
    root["updatelasttime"]["value"] = UpdateDateText(today).toStdString();
    return zv::json::WriteJson(UpdateTimeFile(), root);
}

UpdateResult CheckRow(HttpClient& client, const QString& apiBase, const UpdateProduct& row) {
    std::string reply;
    // No server configured takes the same failure path as a request that got no link, through the
    // shared sentinel reply.
    if (!apiBase.isEmpty()) {
        // No slash is inserted, so "updates" is appended directly to the base as configured.
        const std::string url = (apiBase + QStringLiteral("updates")).toStdString();
        // The request's own return value is not looked at; only the reply text decides success.
        client.Request("POST", url, RequestBody(row), reply);
    } else {
        reply = HttpClient::kNoLinkServer;
    }
    if (reply == HttpClient::kNoLinkServer) {
        UpdateResult failed;
        failed.failed = true;
        return failed;
    }
    return ParseUpdateReply(row, reply);
}

} // namespace zv::windows
