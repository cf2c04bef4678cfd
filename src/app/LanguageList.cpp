/*
 * Reads the language list from the default-data JSON document and keeps the chosen language id in
 * the settings INI file under "LANGUAGE". languageIndexOfId maps a saved id back to a list
 * position, and languageFontFamily picks the font for a switch between two positions.
 */
#include "app/LanguageList.h"

#include "common/AppPaths.h"
#include "common/DebugLog.h"
#include "profiles/JsonFile.h"

#include <QSettings>

#include <filesystem>

namespace zv::app {

QVector<LanguageEntry> readLanguageList() {
    const Json::Value root = zv::json::ReadJson(zv::paths::defaultDataDir() / "Language.config");
    const Json::Value* list = zv::json::get::member(root, "Language");
    QVector<LanguageEntry> out;
    // A missing "Language" member or one that is not an array gives an empty list.
    if (!list || !list->isArray()) return out;
    for (const Json::Value& e : *list) {
        LanguageEntry entry;
        if (e.isObject()) {
            using namespace zv::json::get;
            entry.id = static_cast<int>(intOf(e, "Language_ID"));
            entry.name = QString::fromStdString(stringOf(e, "Language_name"));
            entry.file = QString::fromStdString(stringOf(e, "Language_file"));
            entry.text = QString::fromStdString(stringOf(e, "Language_text"));
        }
        out.push_back(entry);
    }
    return out;
}

int languageIndexOfId(const QVector<LanguageEntry>& list, int id) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].id == id) return i;
    return -1;
}

int savedLanguageId() {
    const QSettings settings(QString::fromStdString(zv::paths::settingsFile().string()),
                             QSettings::IniFormat);
    bool ok = false;
    // toInt's ok flag tells a missing or non-numeric value apart from a saved 0; both of the first
    // two come back as -1.
    const int id = settings.value(QStringLiteral("LANGUAGE")).toInt(&ok);
    return ok ? id : -1;
}

void saveLanguageId(int id) {
    const std::filesystem::path file = zv::paths::settingsFile();
    QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
    // Writing rewrites the whole file from what could be read: keep a damaged one aside first.
    if (settings.status() == QSettings::FormatError) {
        // A path is logged only when it is non-empty; the new value is set whether or not a copy
        // was kept.
        if (const auto copy = zv::json::KeepBrokenCopy(file); !copy.empty())
            zv::log::write(zv::log::Channel::App, "unreadable settings kept as " + copy.string());
    }
    settings.setValue(QStringLiteral("LANGUAGE"), id);
}

// Indexes 15, 0 and 2 each get their own family. Leaving any of them, or coming from -1, goes back
// to "Verdana Unicode MS". For example, 0→5 gives Verdana and 5→7 gives an empty string.
QString languageFontFamily(int previous, int next) {
    if (next == 15) return QStringLiteral("Noto Sans Thai");
    if (next == 0) return QStringLiteral("汉仪菱心体简");
    if (next == 2) return QStringLiteral("Noto Sans CJK TC Regular");
    if (previous == 15 || previous == 0 || previous == 2 || previous == -1)
        return QStringLiteral("Verdana Unicode MS");
    return {};
}

} // namespace zv::app
