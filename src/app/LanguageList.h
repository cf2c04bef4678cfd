#pragma once
// The language list "Language.config" of the default-data folder and the saved choice. The
// position of an element is its language index.

#include <QString>
#include <QVector>

namespace zv::app {

struct LanguageEntry {
    int id = 0;   // "Language_ID", the value saved as "LANGUAGE"
    QString name; // "Language_name"
    QString file; // "Language_file"
    QString text; // "Language_text"
};

// Empty when the document is missing or broken; elements that are not objects are kept as
// empty entries so that the indexes after them do not shift.
QVector<LanguageEntry> readLanguageList();
// The index of the first element with `id`, -1 when none.
int languageIndexOfId(const QVector<LanguageEntry>& list, int id);

// The saved "LANGUAGE" value, -1 when none is saved.
int savedLanguageId();
void saveLanguageId(int id);

// The font family for a change of language from index `previous` to `next`; empty when the
// font stays as it is.
QString languageFontFamily(int previous, int next);

} // namespace zv::app
