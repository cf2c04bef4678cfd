/*
 * Keeps one device kind's named profiles: a list file whose "profilelist" entries pair a name with
 * an identifier, plus one profile document per identifier in the user folder. The combo box
 * mirrors that list by position, and every item index is also a list index. Each operation
 * re-reads the list with readList, edits it, writes it back with writeList, and only then updates
 * the combo. New documents are written before the list entry that names them, and appendProfile
 * deletes the document again when the list cannot be written. Control lookups are cached on first
 * success, and SetProfileFolders must run before any operation that touches files.
 */
#include "profiles/DeviceProfileUI.h"

#include "common/DebugLog.h"
#include "profiles/JsonFile.h"
#include "profiles/ProfilePaths.h"
#include "ui/Controls.h"

#include <chrono>
#include <system_error>

namespace zv::profiles {

namespace fs = std::filesystem;
using namespace zv::json;

namespace {

// Row height in pixels given to the combo each time LoadProfileList rebuilds it.
constexpr int kItemHeight = 30;
// Tab numbers are 1-based: tab(n) looks up kTabNames[n - 1], so tab 5 is "cursor_Op_tab" and tab 8
// is "Virtual7.1_Op_tab".
constexpr const char* kTabNames[CDeviceProfileUI::kFunctionTabs] = {
    "deng_Op_tab",   "key_Op_tab",        "macro_Op_tab", "system_Op_tab",
    "cursor_Op_tab", "6533_voice_Op_tab", "magic_Op_tab", "Virtual7.1_Op_tab"};

void debugOut(const std::string& text) {
    zv::log::write(zv::log::Channel::Profiles, text);
}

// Case-insensitive membership test shared by the three naming helpers, so "Profile1" counts as
// taken when "profile1" is listed.
bool takenIgnoringCase(const QString& name, const QStringList& used) {
    for (const QString& u : used)
        if (u.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Builds a fresh list entry with its link fields set to 0 and an empty string; the key names are
// written exactly as spelled here.
Json::Value makeEntry(const QString& name, const std::string& uuid) {
    Json::Value e(Json::objectValue);
    e["profilename"] = name.toStdString();
    e["profileUUID"] = uuid;
    e["profileislink"] = 0;
    e["profilelinkmame"] = "";
    return e;
}

// Names a document after its profile; the rest is the document as it was.
void stamp(Json::Value& doc, const QString& name, const std::string& uuid) {
    // Turns a non-object into an object so the member assignments below are valid; the document's
    // other keys stay as they were.
    asObject(doc);
    doc["profilename"] = name.toStdString();
    doc["profileUUID"] = uuid;
}

} // namespace

CDeviceProfileUI::CDeviceProfileUI(QWidget* parent) : QWidget(parent) {
    // The panel draws the background its style gives it.
    setAttribute(Qt::WA_StyledBackground, true);
}

// Nothing is checked here: with an empty user folder, documentPath returns empty paths and
// writeList refuses to write.
void CDeviceProfileUI::SetProfileFolders(const fs::path& userFolder, const fs::path& factoryDocument) {
    m_userFolder = userFolder;
    m_factoryDocument = factoryDocument;
}

// ---- controls ------------------------------------------------------------------------------------

QWidget* CDeviceProfileUI::combo() const {
    // The lookup result is cached in a mutable member, but a null result is not, so a missing
    // control is searched for again on the next call.
    if (!m_combo)
        m_combo = zv::ui::FindSubControlByName(const_cast<CDeviceProfileUI*>(this), "device_profile_combo");
    return m_combo;
}

QWidget* CDeviceProfileUI::nameEdit() const {
    if (!m_nameEdit)
        m_nameEdit =
            zv::ui::FindSubControlByName(const_cast<CDeviceProfileUI*>(this), "device_profile_name_edit");
    return m_nameEdit;
}

QWidget* CDeviceProfileUI::menuLayout() const {
    if (!m_menu)
        m_menu = zv::ui::FindSubControlByName(const_cast<CDeviceProfileUI*>(this), "profile_menu_layout");
    return m_menu;
}

// Out-of-range tab numbers give nullptr, and callers treat that the same as a tab that was not
// found.
QWidget* CDeviceProfileUI::tab(int n) const {
    if (n < 1 || n > kFunctionTabs) return nullptr;
    // A reference into the cache, so assigning the found widget below also stores it for later
    // calls.
    QWidget*& t = m_tabs[n - 1];
    if (!t)
        t = zv::ui::FindSubControlByName(const_cast<CDeviceProfileUI*>(this),
                                         QString::fromLatin1(kTabNames[n - 1]));
    return t;
}

QStringList CDeviceProfileUI::itemTexts() const {
    QStringList out;
    if (QWidget* c = combo())
        for (int i = 0, n = zv::ui::GetCount(c); i < n; ++i) out << zv::ui::GetItemText(c, i);
    return out;
}

void CDeviceProfileUI::addItem(const QString& name) {
    QWidget* c = combo();
    if (!c) return;
    // The tooltip is set only when the combo reports a valid index for the new item.
    const int i = zv::ui::AddPlainItem(c, name);
    if (i >= 0) zv::ui::SetItemToolTip(c, i, name);
}

int CDeviceProfileUI::GetSelectedProfile() const {
    QWidget* c = combo();
    // With no combo, -1 means no selection, and every operation that needs a selection refuses it.
    return c ? zv::ui::GetCurSel(c) : -1;
}

int CDeviceProfileUI::GetComboCount() const {
    QWidget* c = combo();
    return c ? zv::ui::GetCount(c) : 0;
}

QString CDeviceProfileUI::GetNameEditText() const {
    QWidget* e = nameEdit();
    return e ? zv::ui::GetText(e) : QString();
}

void CDeviceProfileUI::SetNameEditText(const QString& text) {
    if (QWidget* e = nameEdit()) zv::ui::SetPlainText(e, text);
}

void CDeviceProfileUI::ShowProfileMenu(bool show) {
    if (QWidget* m = menuLayout()) zv::ui::SetVisible(m, show);
}

bool CDeviceProfileUI::IsProfileMenuShown() const {
    QWidget* m = menuLayout();
    return m && zv::ui::IsVisible(m);
}

// If any of the eight tabs is missing, nothing changes; otherwise only tab n ends up selected, and
// an n outside 1..8 deselects them all.
void CDeviceProfileUI::SelectFunctionTab(int n) {
    for (int i = 1; i <= kFunctionTabs; ++i)
        if (!tab(i)) return;
    for (int i = 1; i <= kFunctionTabs; ++i) zv::ui::SetSelected(tab(i), i == n, false);
}

// Only hides tabs (and, for the headset, shows two), so calling it again has no further effect;
// the mouse kind and unknown kinds keep every tab as it is.
void CDeviceProfileUI::hideTabsByKind() {
    auto hide = [this](int n) {
        if (QWidget* t = tab(n)) zv::ui::SetVisible(t, false);
    };
    switch (m_kind) {
    case kKindKeyboard: hide(5); break;
    case kKindMousePad:
    case kKindHeadset:
        // Mouse pads and headsets lose the key, macro, system and cursor tabs (2 to 5); tabs 1 and
        // 8 are not touched here.
        for (int n : {5, 3, 4, 2}) hide(n);
        // The headset's audio offers no surround setting to change: its "Virtual7.1_Op_tab"
        // would open an empty panel, so it stays hidden.
        if (m_kind == kKindHeadset)
            for (int n : {6, 7})
                if (QWidget* t = tab(n)) zv::ui::SetVisible(t, true);
        break;
    default: break;
    }
}

// ---- files ---------------------------------------------------------------------------------------

fs::path CDeviceProfileUI::documentPath(const std::string& uuid) const {
    // An identifier names a file in the user folder only (a hand-edited list may say otherwise).
    if (uuid.empty() || uuid.find('/') != std::string::npos || uuid.find('\\') != std::string::npos ||
        uuid.find("..") != std::string::npos || uuid.find('\0') != std::string::npos || m_userFolder.empty())
        return {};
    // For example, identifier "abc" maps to <userFolder>/abc.Json.
    return m_userFolder / (uuid + ".Json");
}

// Returns an empty path for a negative index, for a list without a "profilelist" array, or when
// the index has no entry; it reads m_list, not the file.
fs::path CDeviceProfileUI::GetProfileDocumentPath(int index) const {
    if (index < 0) return {};
    const Json::Value* list = get::member(m_list, "profilelist");
    const Json::Value* e =
        list && list->isArray() ? get::element(*list, static_cast<Json::ArrayIndex>(index)) : nullptr;
    return e ? documentPath(get::stringOf(*e, "profileUUID")) : fs::path();
}

// Normalises whatever is on disk: a non-object root becomes an object, "profilelist" becomes an
// array, and each entry becomes an object, so callers can index entries without type checks.
Json::Value CDeviceProfileUI::readList() const {
    Json::Value list = ReadJson(ListPath());
    asObject(list);
    Json::Value& entries = asArray(list["profilelist"]);
    for (Json::ArrayIndex i = 0; i < entries.size(); ++i) asObject(entries[i]);
    return list;
}

// The folder is created first and any error from that is ignored; a failed write is logged and
// reported as false.
bool CDeviceProfileUI::writeList(const Json::Value& list) const {
    if (m_userFolder.empty()) return false;
    std::error_code ec;
    fs::create_directories(m_userFolder, ec);
    if (!WriteJson(ListPath(), list)) {
        debugOut("profile list not written: " + ListPath().string());
        return false;
    }
    return true;
}

// Counts entries in the file on disk, not in m_list or the combo, so it can differ from
// GetComboCount.
int CDeviceProfileUI::GetProfileCount() const {
    const Json::Value list = ReadJson(ListPath());
    const Json::Value* entries = get::member(list, "profilelist");
    return entries && entries->isArray() ? static_cast<int>(entries->size()) : 0;
}

// Duplicate checks run against m_list, so callers refresh it with readList first (appendProfile
// does this).
std::string CDeviceProfileUI::freshUuid() const {
    // Two profiles made within one millisecond would share a document: take the next free one.
    auto when = std::chrono::system_clock::now();
    // Tries up to 1000 timestamps one millisecond apart, skipping any that give an invalid path,
    // match an existing document, or are already listed.
    for (int i = 0; i < 1000; ++i, when += std::chrono::milliseconds(1)) {
        const std::string uuid = MakeTimeStamp(when);
        std::error_code ec;
        const fs::path p = documentPath(uuid);
        if (p.empty() || fs::exists(p, ec)) continue;
        bool listed = false;
        if (const Json::Value* e = get::member(m_list, "profilelist"); e && e->isArray())
            for (const Json::Value& v : *e) listed = listed || get::stringOf(v, "profileUUID") == uuid;
        if (!listed) return uuid;
    }
    // When all 1000 are rejected, for example because the user folder is empty, the next timestamp
    // is returned without any check.
    return MakeTimeStamp(when);
}

// A missing or unreadable factory document gives an empty object, so profiles made from it hold
// only their name and identifier.
Json::Value CDeviceProfileUI::factoryDocument() const {
    Json::Value doc = ReadJson(m_factoryDocument);
    asObject(doc);
    return doc;
}

// ---- operations ----------------------------------------------------------------------------------

void CDeviceProfileUI::LoadProfileList() {
    // Creating the folder and clearing leftovers from earlier writes comes before the list is
    // read.
    std::error_code ec;
    if (!m_userFolder.empty()) {
        fs::create_directories(m_userFolder, ec);
        RemoveWriteLeftovers(m_userFolder);
    }
    m_list = ReadJson(ListPath());
    const Json::Value* entries = get::member(m_list, "profilelist");
    if (!entries || !entries->isArray() || entries->empty()) {
        // Nothing usable: a fresh list with one profile. An unreadable list is kept aside first.
        if (const fs::path copy = KeepBrokenCopy(ListPath()); !copy.empty())
            debugOut("unreadable profile list kept as " + copy.string());
        m_list = Json::Value(Json::objectValue);
        const std::string uuid = freshUuid();
        Json::Value doc = factoryDocument();
        stamp(doc, QStringLiteral("profile1"), uuid);
        const fs::path path = documentPath(uuid);
        // A failed document write is not checked here, and the list below is written anyway.
        if (!path.empty()) WriteJson(path, doc);
        m_list["profilelist"] = Json::Value(Json::arrayValue);
        m_list["profilelist"][0] = makeEntry(QStringLiteral("profile1"), uuid);
        m_list["profileselect"] = 0;
        writeList(m_list);
    }
    // Entries that are not objects keep their place (the combo follows the list) but read empty.
    Json::Value& list = asArray(m_list["profilelist"]);
    if (QWidget* c = combo()) {
        zv::ui::RemoveAllItems(c);
        zv::ui::SetItemHeight(c, kItemHeight);
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
        addItem(fromUtf8(get::stringOf(list[i], "profilename")));
    // A "profileselect" outside the list falls back to 0; for example, 5 with three entries
    // selects entry 0.
    long long sel = get::intOf(m_list, "profileselect");
    if (sel < 0 || sel >= static_cast<long long>(list.size())) sel = 0;
    // Passing notify as false selects without notifying; SelectProfile also writes the list back.
    SelectProfile(static_cast<int>(sel), false);
    // Runs after the combo is filled, so every load applies the kind's tab visibility again.
    hideTabsByKind();
}

// The combo count, not the list size, decides the range: an out-of-range index becomes 0, and
// nothing happens when the combo is empty.
void CDeviceProfileUI::SelectProfile(int index, bool notify) {
    QWidget* c = combo();
    const int count = GetComboCount();
    if (count == 0) return;
    if (index < 0 || index >= count) index = 0;
    if (c) zv::ui::SelectItem(c, index, notify);
    SetNameEditText(c ? zv::ui::GetItemText(c, index) : QString());
    m_list = readList();
    Json::Value& entries = m_list["profilelist"];
    m_list["profileselect"] = index;
    // When the list is shorter than the combo, the selection is still stored, but m_currentUuid
    // keeps its earlier value.
    if (static_cast<Json::ArrayIndex>(index) < entries.size())
        m_currentUuid = fromUtf8(get::stringOf(entries[index], "profileUUID"));
    writeList(m_list);
}

bool CDeviceProfileUI::appendProfile(const QString& name, Json::Value doc, bool selectNew) {
    // Refreshed before freshUuid, which checks identifiers against m_list.
    m_list = readList();
    const std::string uuid = freshUuid();
    const fs::path path = documentPath(uuid);
    stamp(doc, name, uuid);
    // The document is written before the list entry, so the list never names a file that was not
    // written.
    if (path.empty() || !WriteJson(path, doc)) return false;
    Json::Value list = m_list;
    Json::Value& entries = list["profilelist"];
    // The combo and the list stay the same length: the entry goes where the item goes.
    entries[static_cast<Json::ArrayIndex>(GetComboCount())] = makeEntry(name, uuid);
    for (Json::ArrayIndex i = 0; i < entries.size(); ++i) asObject(entries[i]);
    // The new entry's index is the combo count before addItem increases it.
    if (selectNew) list["profileselect"] = GetComboCount();
    if (!writeList(list)) {
        std::error_code ec;
        // Undoes the document write so that a failed append leaves no unlisted file behind.
        fs::remove(path, ec);
        return false;
    }
    // m_list and the combo change only after both writes succeed.
    m_list = list;
    addItem(name);
    return true;
}

QString CDeviceProfileUI::NextNewName(const QStringList& used) {
    // Returns the lowest free number; for example, with {"Profile1", "profile3"} in use it returns
    // "profile2".
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("profile%1").arg(n);
        if (!takenIgnoringCase(name, used)) return name;
    }
}

QString CDeviceProfileUI::CopyName(const QString& source, const QStringList& used) {
    QString name = source + QStringLiteral(" copy");
    while (takenIgnoringCase(name, used)) name += QStringLiteral(" copy");
    return name;
}

QString CDeviceProfileUI::ImportName(const QString& baseName, const QStringList& used) {
    QString name = baseName;
    // Suffixes accumulate: base "x" with {"x", "x(1)"} in use becomes "x(1)", which is taken, and
    // then "x(1)(2)", which is returned.
    for (int n = 1; takenIgnoringCase(name, used); ++n) name += QStringLiteral("(%1)").arg(n);
    return name;
}

bool CDeviceProfileUI::NewProfile() {
    // The limit counts every combo item, including copies and imports, so copies alone can block
    // the add button.
    if (GetComboCount() >= kMaxAddedProfiles) return false;
    const QString name = NextNewName(itemTexts());
    // The new profile is current at the next start; the shown one stays until the user picks it.
    return appendProfile(name, factoryDocument(), true);
}

bool CDeviceProfileUI::DeleteProfile() {
    const int s = GetSelectedProfile();
    // Refusing below two items means delete never leaves the list empty.
    if (s < 0 || GetComboCount() < 2) return false;
    m_list = readList();
    Json::Value& entries = m_list["profilelist"];
    Json::Value removed;
    // If the selection lies past the list's end, nothing is removed; the empty identifier then
    // removes no file, but the combo item is still removed.
    if (static_cast<Json::ArrayIndex>(s) < entries.size())
        entries.removeIndex(static_cast<Json::ArrayIndex>(s), &removed);
    // The selection moves to the previous entry; deleting entry 0 keeps 0. m_currentUuid is not
    // changed here.
    m_list["profileselect"] = s > 0 ? s - 1 : 0;
    if (!writeList(m_list)) return false;
    // Only after the list no longer names it; another entry naming the same file keeps it.
    const std::string uuid = get::stringOf(removed, "profileUUID");
    bool shared = false;
    for (const Json::Value& e : entries) shared = shared || get::stringOf(e, "profileUUID") == uuid;
    if (const fs::path path = documentPath(uuid); !path.empty() && !shared) {
        std::error_code ec;
        fs::remove(path, ec);
    }
    // The combo item is removed only after the list write succeeds, so a failed write leaves list
    // and combo matching.
    if (QWidget* c = combo()) zv::ui::RemoveItemAt(c, s, true);
    return true;
}

bool CDeviceProfileUI::CopyProfile() {
    const int s = GetSelectedProfile();
    if (s < 0) return false;
    m_list = readList();
    const Json::Value& entries = m_list["profilelist"];
    if (static_cast<Json::ArrayIndex>(s) >= entries.size()) return false;
    // The identifier comes from the re-read file, and the copy's name comes from the combo text at
    // the same index.
    const fs::path source = documentPath(get::stringOf(entries[s], "profileUUID"));
    Json::Value doc = source.empty() ? Json::Value() : ReadJson(source);
    // A source whose document is gone copies the factory profile rather than nothing.
    if (!doc.isObject()) doc = factoryDocument();
    // The copy is appended but not selected, and appendProfile gives it a new identifier and
    // stamps its name into it.
    return appendProfile(CopyName(zv::ui::GetItemText(combo(), s), itemTexts()), doc, false);
}

int CDeviceProfileUI::RenameProfile(const QString& name) {
    // A whitespace-only name is refused, and no selection reports RenameBlank as well; an accepted
    // name is stored untrimmed.
    if (name.trimmed().isEmpty()) return RenameBlank;
    const int s = GetSelectedProfile();
    if (s < 0) return RenameBlank;
    const QStringList items = itemTexts();
    // The item being renamed is skipped, so changing only the case of its own name is allowed.
    for (int i = 0; i < items.size(); ++i)
        if (i != s && items[i].compare(name, Qt::CaseInsensitive) == 0) return RenameDuplicate;
    QWidget* c = combo();
    // The combo changes before the list is read; RenameDone is returned even when the entry is
    // missing or a write fails.
    zv::ui::SetPlainItemText(c, s, name);
    zv::ui::SetItemToolTip(c, s, name);
    SetNameEditText(name);
    m_list = readList();
    Json::Value& entries = m_list["profilelist"];
    if (static_cast<Json::ArrayIndex>(s) < entries.size()) {
        entries[s]["profilename"] = name.toStdString();
        writeList(m_list);
        if (const fs::path path = documentPath(get::stringOf(entries[s], "profileUUID")); !path.empty()) {
            Json::Value doc = ReadJson(path);
            // The document's own name changes only when it reads as an object; the other keys are
            // written back unchanged.
            if (doc.isObject()) {
                doc["profilename"] = name.toStdString();
                WriteJson(path, doc);
            }
        }
    }
    return RenameDone;
}

bool CDeviceProfileUI::IsImportable(const fs::path& file) {
    const Json::Value doc = ReadJson(file);
    return doc.isObject() && get::member(doc, "profilename") && get::member(doc, "profileUUID");
}

CDeviceProfileUI::ImportResult CDeviceProfileUI::ImportProfile(const fs::path& file, int dpiHighest) {
    ImportResult result;
    Json::Value doc = ReadJson(file);
    // The same check as IsImportable; it is repeated because the document is read again here.
    if (!doc.isObject() || !get::member(doc, "profilename") || !get::member(doc, "profileUUID")) {
        result.outcome = ImportResult::NotProfile;
        return result;
    }
    // Brings every setting into the range of this kind and of dpiHighest; the count of changed
    // settings and the offending field are reported even when the import is refused.
    const BoundResult bounded = BoundProfileDocument(doc, {m_kind, dpiHighest});
    result.clamped = bounded.clamped;
    result.field = bounded.field;
    if (bounded.outcome != BoundResult::Accepted) {
        result.outcome =
            bounded.outcome == BoundResult::NotNumber ? ImportResult::NotNumber : ImportResult::NotProfile;
        return result;
    }
    // The new name comes from the file's stem, so "Gaming.json" becomes "Gaming", with a suffix
    // when that name is taken.
    const QString base = QString::fromStdString(file.stem().string());
    // The file's own name and identifier are replaced by stamp inside appendProfile; the import is
    // not selected.
    if (!appendProfile(ImportName(base, itemTexts()), std::move(doc), false))
        result.outcome = ImportResult::NotWritten;
    return result;
}

bool CDeviceProfileUI::ExportProfile(const fs::path& file) const {
    const int s = GetSelectedProfile();
    if (s < 0 || file.empty()) return false;
    const Json::Value list = readList();
    const Json::Value& entries = list["profilelist"];
    if (static_cast<Json::ArrayIndex>(s) >= entries.size()) return false;
    const fs::path source = documentPath(get::stringOf(entries[s], "profileUUID"));
    // An invalid identifier, a missing document or an unreadable one all give null and refuse the
    // export; otherwise the stored document is copied unchanged.
    const Json::Value doc = source.empty() ? Json::Value() : ReadJson(source);
    if (doc.isNull()) return false;
    return WriteJson(file, doc);
}

bool CDeviceProfileUI::ResetProfile() {
    const int s = GetSelectedProfile();
    if (s < 0) return false;
    m_list = readList();
    const Json::Value& entries = m_list["profilelist"];
    if (static_cast<Json::ArrayIndex>(s) >= entries.size()) return false;
    const std::string uuid = get::stringOf(entries[s], "profileUUID");
    const fs::path path = documentPath(uuid);
    if (path.empty()) return false;
    Json::Value doc = factoryDocument();
    // The factory document keeps the entry's current name and identifier, so the list and combo
    // need no change.
    stamp(doc, fromUtf8(get::stringOf(entries[s], "profilename")), uuid);
    if (m_kind == kKindHeadset) {
        // The user's named equaliser settings are not factory settings: they survive a reset.
        const Json::Value current = ReadJson(path);
        const Json::Value* cd = get::member(current, "Device");
        const Json::Value* c0 = cd && cd->isArray() ? get::element(*cd, 0) : nullptr;
        if (c0 && c0->isObject()) {
            // Creates the "Device" array and its first object when the factory document lacks
            // them, then copies the kept keys into it.
            Json::Value& d0 = asObject(asArray(doc["Device"])[0]);
            for (const char* key : {"CustomEQNameInfo", "CustomEQHzValueInfo"})
                if (const Json::Value* v = get::member(*c0, key)) d0[key] = *v;
        }
    }
    return WriteJson(path, doc);
}

} // namespace zv::profiles
