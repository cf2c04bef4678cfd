#pragma once
// The profile panel of every device page: the list of named profiles of one device kind
// ("ProfileList.ini" in the kind's user folder), the operations on it, and the function tabs.
// Every operation reads the list file again first: the file, not the panel, is the truth.

#include "profiles/ProfileBounds.h"

#include <QString>
#include <QWidget>

#include <filesystem>

#include <json/json.h>

namespace zv::profiles {

class CDeviceProfileUI : public QWidget {
    Q_OBJECT
public:
    // Profiles the add button makes at most; copy and import are not limited.
    static constexpr int kMaxAddedProfiles = 50;
    static constexpr int kFunctionTabs = 8;
    // Device kinds of the panels.
    static constexpr int kKindKeyboard = 1;
    static constexpr int kKindMouse = 2;
    static constexpr int kKindMousePad = 3;
    static constexpr int kKindHeadset = 7;

    explicit CDeviceProfileUI(QWidget* parent = nullptr);

    void SetDeviceKind(int kind) { m_kind = kind; }
    int DeviceKind() const { return m_kind; }
    void SetProfileFolders(const std::filesystem::path& userFolder,
                           const std::filesystem::path& factoryDocument);
    std::filesystem::path ListPath() const { return m_userFolder / "ProfileList.ini"; }

    void LoadProfileList();
    void SelectProfile(int index, bool notify);
    int GetSelectedProfile() const;
    QString GetCurrentProfileUuid() const { return m_currentUuid; }
    int GetProfileCount() const;
    // Empty when the entry is missing or its identifier would leave the user folder.
    std::filesystem::path GetProfileDocumentPath(int index) const;
    int GetComboCount() const;
    QString GetNameEditText() const;
    void SetNameEditText(const QString& text);
    void ShowProfileMenu(bool show);
    bool IsProfileMenuShown() const;
    void SelectFunctionTab(int n);

    // Each returns whether it changed anything.
    bool NewProfile();
    bool DeleteProfile();
    bool CopyProfile();
    bool ResetProfile();
    enum RenameResult { RenameDuplicate = 0, RenameDone = 1, RenameBlank = 2 };
    int RenameProfile(const QString& name);
    // An import that did not happen says why; every setting of an imported profile is brought
    // into the device's range first (`dpiHighest`: the mouse's highest DPI slider value).
    struct ImportResult {
        enum Outcome { Imported, NotProfile, NotNumber, NotWritten };
        Outcome outcome = Imported;
        std::string field; // NotNumber: the setting that holds no number
        int clamped = 0;   // settings brought into range
        explicit operator bool() const { return outcome == Imported; }
    };
    ImportResult ImportProfile(const std::filesystem::path& file, int dpiHighest = bounds::kDpiUnitsLimit);
    bool ExportProfile(const std::filesystem::path& file) const;

    // A file import takes: a JSON document with a non-null "profilename" and "profileUUID".
    static bool IsImportable(const std::filesystem::path& file);
    // The names the operations give, from the names in use (compared ignoring case).
    static QString NextNewName(const QStringList& used);
    static QString CopyName(const QString& source, const QStringList& used);
    static QString ImportName(const QString& baseName, const QStringList& used);

private:
    QWidget* combo() const;
    QWidget* nameEdit() const;
    QWidget* menuLayout() const;
    QWidget* tab(int n) const;
    QStringList itemTexts() const;
    void addItem(const QString& name);
    // The list file as an object whose "profilelist" is an array of objects.
    Json::Value readList() const;
    bool writeList(const Json::Value& list) const;
    // Appends an entry {name, new identifier} to the list file after `doc` (a profile document)
    // is written under that identifier; neither changes unless both are written.
    bool appendProfile(const QString& name, Json::Value doc, bool selectNew);
    std::filesystem::path documentPath(const std::string& uuid) const;
    std::string freshUuid() const;
    Json::Value factoryDocument() const;
    void hideTabsByKind();

    int m_kind = 0;
    std::filesystem::path m_userFolder;
    std::filesystem::path m_factoryDocument;
    QString m_currentUuid;
    Json::Value m_list;
    mutable QWidget* m_combo = nullptr;
    mutable QWidget* m_nameEdit = nullptr;
    mutable QWidget* m_menu = nullptr;
    mutable QWidget* m_tabs[kFunctionTabs] = {};
};

} // namespace zv::profiles
