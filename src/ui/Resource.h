#pragma once
// The resource manager: the skin folder, the stylesheet and the language texts.
//
// Language files live in <skin>/lang/. A file name given in the program's form ("lan_en.xml")
// selects <skin>/lang/lan_en.qm when present, else <skin>/lang/lan_en.ts (Qt Linguist, id-based:
// <message id="key"><source>..</source><translation>text</translation></message>). A key missing
// from the current language is taken from the English file; missing there too, the key itself is
// shown.

#include <QHash>
#include <QString>

namespace zv::ui {

class CResourceManager {
public:
    static CResourceManager& Instance();

    // The skin folder; defaults to zv::paths::skinDir(). Setting it does not reload anything.
    void SetResourcePath(const QString& path);
    QString GetResourcePath() const;
    // A skin-relative path made absolute ("common/background.png" -> <skin>/common/...);
    // absolute paths pass through.
    QString GetResourceFile(const QString& relative) const;

    // Applies <skin>/style.qss to the application (url(...) paths relative to the skin folder).
    // Returns false when the file is missing.
    bool LoadStyleSheet(const QString& fileName = QStringLiteral("style.qss"));
    // The loaded style sheet with its pixel lengths (borders, padding, radii, indicator sizes)
    // zoomed; empty when none is loaded or the zoom is 1.
    QString ZoomedStyleSheet(double zoom) const;

    // The current language's name ("en", "Chinese", ... whatever the language list calls it).
    void SetLanguage(const QString& name);
    QString GetLanguage() const;
    // Loads a language file (see above) as the current language. false when it cannot be read;
    // the previous texts then stay.
    bool LoadLanguage(const QString& fileName);
    // The English file used for keys the current language lacks; default "lan_en.xml".
    bool SetFallbackLanguage(const QString& fileName);
    // Re-resolves the text keys of every control of every window (and of menus and trays).
    void ReloadText();

    // The text of a key in the current language, else English, else the key.
    QString GetText(const QString& key) const;
    bool HasText(const QString& key) const;

    // The file a language name maps to: <skin>/lang/<base>.qm or .ts, empty when neither exists.
    QString LanguageFilePath(const QString& fileName) const;
    // Reads a language file into a key -> text table; false when unreadable.
    static bool ReadLanguageFile(const QString& path, QHash<QString, QString>& out);

private:
    CResourceManager();
    bool EnsureFallback() const; // the English file is read on first need
    QString m_path;
    QString m_language;
    QString m_styleSheet;
    QString m_fallbackFile;
    QHash<QString, QString> m_texts;
    mutable QHash<QString, QString> m_fallback;
    mutable bool m_fallbackLoaded = false;
};

} // namespace zv::ui
