#pragma once
// The update check: which products are asked about, the request and its reply, the comparison,
// the statuses and their texts, and "updatetime.config". No window here: the settings window
// shows what the check finds.

#include <QDate>
#include <QString>
#include <QVector>

#include <filesystem>
#include <functional>
#include <string>

namespace zv::windows {

class HttpClient;

struct UpdateProduct {
    int kind = 0;    // non-zero: a device whose firmware version is hexadecimal; 0: the application
    int variant = 1; // second number of the table row
    int version = 0; // filled at run time; 0: not present, not asked about
    QString vendor;
    QString model; // "ALL" for the application row
    QString typeName;
    QString displayName;
    QString versionText; // fixed text shown for the application row
    // The device kind index (0 mouse, 1 keyboard, 2 mouse pad, 3 headset) whose firmware the row
    // stands for; -1 for the application.
    int deviceKind = -1;
    // Language key of what the row stands for ("Keyboard"), shown beside the short display name.
    QString nameKey;
};

// The update table: one row per device product, the application last.
QVector<UpdateProduct> UpdateProductTable();

// A connected device as the main window knows it.
struct ConnectedDevice {
    int kindIndex = -1;     // 0 mouse, 1 keyboard, 2 mouse pad, 3 headset
    int connectionType = 0; // 1, 9, 2, 6, 3, 7
    int productId = 0;
    int firmwareVersion = 0; // 16 bits, as the device reports it
};

// The rows handed to the settings window: each device row gets the firmware version of the
// connected device of its kind, the application row `appVersion`; rows left at version 0 are
// dropped.
QVector<UpdateProduct> PrepareUpdateRows(const QVector<ConnectedDevice>& devices, int appVersion);

// "1.0.3" -> 103: the dots removed, the rest read as a decimal number; 0 when that fails.
int ApplicationVersionNumber(const QString& displayVersion);
// "V" and the program's version ("V0.1.0").
QString ApplicationVersionText(const QString& displayVersion);

// vendor_kind_model_type_variant, or "NULL" for a row without a version.
QString ApplicationKey(const UpdateProduct& row);
// The row's name in the list: what it stands for in the language shown, its short code beside it
// ("Keyboard (KB)").
QString RowTitle(const UpdateProduct& row);
// "V%04x" for device rows, the row's version text for the application.
QString CurrentVersionText(const UpdateProduct& row);
// "app_key=...&version=..." in UTF-8 with its terminating NUL byte, as the server expects it.
std::string RequestBody(const UpdateProduct& row);

// Statuses of an update item and of the tab.
namespace update_status {
inline constexpr int Less = 0, Need = 1, NeedAgain = 2, DownloadWait = 3, Downloading = 4, DownloadOk = 5,
                     Updating = 6, UpToDate = 7, Failed = 8;
}
namespace overall_status {
inline constexpr int Checking = 0, HaveUpdate = 1, NoInfo = 2, Updating = 3, UpToDate = 4;
}
QString ItemStatusTextKey(int status);    // "NeedUpdateText", ...
QString OverallStatusTextKey(int status); // "GetUpdateInfoText", ...
// An item at this status is being downloaded or installed: its window must stay open.
bool ItemStatusBusy(int status);

struct UpdateResult {
    int status = 0;
    int deviceId = 0;
    QString name;
    QString currentVersionText;
    QString serverVersionName;
    QString serverVersionText;
    QString path;
    QString localFile;
    bool failed = false; // no request could be sent or the server did not answer usably
};

// The reply of the server for a row: status 1 when the server's version is newer, else 7. A
// reply that is not a JSON object gives an empty result (no name).
UpdateResult ParseUpdateReply(const UpdateProduct& row, const std::string& reply);
// Fills an empty result as "up to date" with the row's texts, names it after the row and sets
// the local file name (what the check does with every result before it is shown).
void CompleteResult(const UpdateProduct& row, UpdateResult& result);

// The tab's status after every row: 1 when any item can be updated, 2 when every row failed,
// else 4.
int OverallStatusAfterCheck(const QVector<UpdateResult>& results);

// The server's API base: ZENTROVI_UPDATE_SERVER when set, else the settings file's
// "UPDATE_SERVER"; empty when none is configured.
QString UpdateServerBase();
// The folder downloads would go to ("UpdateData" in the temporary folder).
QString UpdateDataFolder();

// "updatetime.config": the date of the last check as "%d-%d-%d".
std::filesystem::path UpdateTimeFile();
QString UpdateDateText(const QDate& date);
// The stored date text; when the file is missing or holds none, today's is written and returned.
QString ReadOrInitUpdateTime(const QDate& today = QDate::currentDate());
bool WriteUpdateTime(const QDate& today = QDate::currentDate());

// One row asked of the server through `client` (apiBase empty: the row fails as without a link).
UpdateResult CheckRow(HttpClient& client, const QString& apiBase, const UpdateProduct& row);

} // namespace zv::windows
