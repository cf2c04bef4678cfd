/*
 * A singleton resource manager that resolves skin-relative paths, loads and zooms the application
 * style sheet, and looks up language texts. A language file is read either as an XML .ts table
 * into a hash or as a compiled .qm into a QTranslator held in the process-wide QmTables; loading
 * one form into a slot clears the other form of that slot. GetText searches the current hash, then
 * the current translator, then lazily loads the fallback and searches its hash and translator, and
 * finally returns the key. Changing the skin folder or the fallback file discards the fallback, so
 * it is reread on the next lookup.
 */
#include "ui/Resource.h"

#include "common/AppPaths.h"
#include "ui/Log.h"
#include "ui/UiInternal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>

namespace zv::ui {

namespace {

// A compiled .qm cannot be listed, so it is kept for lookups next to the .ts table.
struct QmTables {
    // The current language's compiled translator; null while the current language came from a .ts
    // file.
    std::unique_ptr<QTranslator> current;
    std::unique_ptr<QTranslator> fallback;
};
QmTables& Qm() {
    static QmTables t;
    return t;
}

QString QmLookup(const QTranslator* t, const QString& key) {
    if (!t) return {};
    // Looks up with an empty context; an empty result means this translator has no text for the
    // key.
    return t->translate(nullptr, key.toUtf8().constData());
}

// Loads either form into a table or a translator; false when unreadable.
bool LoadInto(const QString& path, QHash<QString, QString>& table, std::unique_ptr<QTranslator>& qm) {
    // A .qm replaces the translator and empties the table, while a .ts replaces the table and
    // drops the translator; on failure neither is touched, so the previous texts stay.
    if (path.endsWith(QLatin1String(".qm"), Qt::CaseInsensitive)) {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(path)) return false;
        table.clear();
        qm = std::move(t);
        return true;
    }
    QHash<QString, QString> texts;
    if (!CResourceManager::ReadLanguageFile(path, texts)) return false;
    table = std::move(texts);
    qm.reset();
    return true;
}

} // namespace

// The fallback is named in the program's form; LanguageFilePath maps it to lang/lan_en.qm or
// lang/lan_en.ts.
CResourceManager::CResourceManager() : m_fallbackFile(QStringLiteral("lan_en.xml")) {}

CResourceManager& CResourceManager::Instance() {
    static CResourceManager manager;
    return manager;
}

void CResourceManager::SetResourcePath(const QString& path) {
    m_path = path;
    m_fallback.clear();
    Qm().fallback.reset();
    m_fallbackLoaded = false; // the English file of the new folder is read on first need
}

QString CResourceManager::GetResourcePath() const {
    // An empty stored path means the default skin folder.
    if (!m_path.isEmpty()) return m_path;
    return QString::fromStdString(zv::paths::skinDir().string());
}

QString CResourceManager::GetResourceFile(const QString& relative) const {
    QString rel = relative.trimmed();
    // An image written with attributes, "file='power/powered.png'": the file is what counts.
    static const QRegularExpression fileAttr(QStringLiteral("^file\\s*=\\s*(['\"])(.*?)\\1"));
    // Keeps only the quoted value: "file='a/b.png' corner='4'" gives "a/b.png".
    if (const QRegularExpressionMatch m = fileAttr.match(rel); m.hasMatch()) rel = m.captured(2);
    // Empty and absolute paths are returned unchanged; any other path has backslashes turned into
    // slashes and is joined to the skin folder.
    if (rel.isEmpty() || QDir::isAbsolutePath(rel)) return rel;
    rel.replace('\\', '/');
    return QDir(GetResourcePath()).filePath(rel);
}

bool CResourceManager::LoadStyleSheet(const QString& fileName) {
    QFile f(GetResourceFile(fileName));
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString sheet = QString::fromUtf8(f.readAll());
    // url(...) in the sheet is relative to the skin folder, not to the working directory.
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*["']?([^"')]+)["']?\s*\))"));
    QString out;
    qsizetype last = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        out += sheet.mid(last, m.capturedStart() - last);
        const QString target = m.captured(1).trimmed();
        // Qt resource paths starting with ':' and absolute paths are kept as they are; every url
        // is written back in double quotes.
        const bool keep = target.startsWith(':') || QDir::isAbsolutePath(target);
        out += QStringLiteral("url(\"%1\")").arg(keep ? target : GetResourceFile(target));
        last = m.capturedEnd();
    }
    out += sheet.mid(last);
    // Under a style sheet Qt stops handing a container's font to the controls inside it, so a
    // window's zoom or language font would stop at the controls that set their own: keep the
    // ordinary inheritance.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
    // The rewritten sheet is stored, so ZoomedStyleSheet works from the already-resolved url
    // paths.
    m_styleSheet = out;
    qApp->setStyleSheet(out);
    return true;
}

QString CResourceManager::ZoomedStyleSheet(double zoom) const {
    // An empty result means no override is needed.
    if (m_styleSheet.isEmpty() || zoom == 1.0) return {};
    static const QRegularExpression declaration(QStringLiteral(R"(([A-Za-z-]+)(\s*:\s*)([^;{}]*))"));
    // Matches each signed or decimal px length, so "1.5px" at zoom 2 becomes "3px"; lengths in
    // other units are left alone.
    static const QRegularExpression length(QStringLiteral(R"((-?\d+(?:\.\d+)?)px\b)"));
    auto zoomValue = [zoom](const QString& value, bool radius) {
        QString out;
        qsizetype last = 0;
        for (auto it = length.globalMatch(value); it.hasNext();) {
            const auto m = it.next();
            out += value.mid(last, m.capturedStart() - last);
            const double v = m.captured(1).toDouble() * zoom;
            // a radius rounded up could pass half the zoomed box, which Qt then draws square
            out += QString::number(static_cast<int>(radius ? std::floor(v) : std::round(v))) +
                   QStringLiteral("px");
            last = m.capturedEnd();
        }
        return out + value.mid(last);
    };
    QString out;
    qsizetype last = 0;
    for (auto it = declaration.globalMatch(m_styleSheet); it.hasNext();) {
        const auto m = it.next();
        // Only the value part (group 3) of a declaration that mentions px is rewritten; names,
        // selectors and everything else are copied unchanged.
        if (!m.captured(3).contains(QLatin1String("px"))) continue;
        out += m_styleSheet.mid(last, m.capturedStart(3) - last);
        // Properties whose names end in "radius", such as border-radius or border-top-left-radius,
        // are floored instead of rounded.
        out += zoomValue(m.captured(3), m.captured(1).endsWith(QLatin1String("radius")));
        last = m.capturedEnd(3);
    }
    return out + m_styleSheet.mid(last);
}

void CResourceManager::SetLanguage(const QString& name) {
    m_language = name;
}
QString CResourceManager::GetLanguage() const {
    return m_language;
}

QString CResourceManager::LanguageFilePath(const QString& fileName) const {
    // Only the base name counts: "lan_en.xml", "lang\lan_en.xml" and "lan_en.ts" all give
    // "lan_en".
    QString base = QFileInfo(QString(fileName).replace('\\', '/')).completeBaseName();
    if (base.isEmpty()) return {};
    const QDir dir(QDir(GetResourcePath()).filePath(QStringLiteral("lang")));
    // When both files exist, .qm wins over .ts.
    for (const char* ext : {".qm", ".ts"}) {
        const QString p = dir.filePath(base + QLatin1String(ext));
        if (QFileInfo::exists(p)) return p;
    }
    return {};
}

bool CResourceManager::ReadLanguageFile(const QString& path, QHash<QString, QString>& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&f);
    QHash<QString, QString> texts;
    QString id, source, translation;
    bool inMessage = false;
    bool sawTs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("TS"))
                sawTs = true;
            else if (name == QLatin1String("message")) {
                inMessage = true;
                // The id attribute is the key; a message without one is keyed by its source text.
                id = xml.attributes().value(QLatin1String("id")).toString();
                source.clear();
                translation.clear();
            } else if (inMessage && name == QLatin1String("source")) {
                // IncludeChildElements keeps the text of nested elements instead of stopping with
                // an error at them.
                source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (inMessage && name == QLatin1String("translation")) {
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            const QString key = id.isEmpty() ? source : id;
            // An empty translation falls back to the source text. A message with no key or no text
            // is dropped, and a later duplicate key overwrites an earlier one.
            const QString text = translation.isEmpty() ? source : translation;
            if (!key.isEmpty() && !text.isEmpty()) texts.insert(key, text);
        }
    }
    // A file that parses but has no TS root is also rejected; out is left untouched on any
    // failure.
    if (xml.hasError() || !sawTs) {
        DebugWrite(zv::log::Channel::Ui,
                   QStringLiteral("language file %1: %2")
                       .arg(path, xml.hasError() ? xml.errorString() : QStringLiteral("no TS element")));
        return false;
    }
    out = std::move(texts);
    return true;
}

bool CResourceManager::LoadLanguage(const QString& fileName) {
    const QString path = LanguageFilePath(fileName);
    // On failure, m_texts and the current translator still hold the previous language.
    if (path.isEmpty() || !LoadInto(path, m_texts, Qm().current)) {
        DebugWrite(zv::log::Channel::Ui, QStringLiteral("language file not loaded: %1").arg(fileName));
        return false;
    }
    return true;
}

bool CResourceManager::SetFallbackLanguage(const QString& fileName) {
    m_fallbackFile = fileName;
    m_fallback.clear();
    Qm().fallback.reset();
    m_fallbackLoaded = false;
    // Loads at once, so the return value tells whether the new file could be read.
    return EnsureFallback();
}

bool CResourceManager::EnsureFallback() const {
    // Marked as loaded before the attempt, so an unreadable fallback is tried only once until the
    // folder or file changes; later calls just report whether anything was loaded.
    if (m_fallbackLoaded) return !m_fallback.isEmpty() || Qm().fallback;
    m_fallbackLoaded = true;
    const QString path = LanguageFilePath(m_fallbackFile);
    return !path.isEmpty() && LoadInto(path, m_fallback, Qm().fallback);
}

void CResourceManager::ReloadText() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->property(detail::kBound).toBool()) detail::ResolveControlTexts(w);
    detail::ReloadTrayTexts();
}

QString CResourceManager::GetText(const QString& key) const {
    // An empty key comes back as it is, without loading the fallback.
    if (key.isEmpty()) return key;
    if (auto it = m_texts.constFind(key); it != m_texts.constEnd()) return *it;
    if (QString t = QmLookup(Qm().current.get(), key); !t.isEmpty()) return t;
    // Reached only when the current language lacks the key, so the fallback file is read here on
    // first need.
    EnsureFallback();
    if (auto it = m_fallback.constFind(key); it != m_fallback.constEnd()) return *it;
    if (QString t = QmLookup(Qm().fallback.get(), key); !t.isEmpty()) return t;
    return key;
}

bool CResourceManager::HasText(const QString& key) const {
    // Loads the fallback first, so a key present only in the fallback counts.
    EnsureFallback();
    return m_texts.contains(key) || m_fallback.contains(key) ||
           !QmLookup(Qm().current.get(), key).isEmpty() || !QmLookup(Qm().fallback.get(), key).isEmpty();
}

} // namespace zv::ui
