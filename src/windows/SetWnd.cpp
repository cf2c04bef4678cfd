/*
 * Runs the settings window's language list and update tab. The constructor keeps the rows;
 * InitWindow builds one list item per row in the Checking state, and the window-init notification
 * starts a worker thread that asks the server about each row in turn. The worker hands every
 * result to the UI thread through queued calls to ApplyResult, then FinishCheck, which sets each
 * row's status, check box and colour and the overall status text and icon. Ticking rows shows the
 * update button, which only shows hints. ReportProgress and ReportCompleted take a downloader's
 * reports, and StopCheck must end the thread before the window goes.
 */
#include "windows/SetWnd.h"

#include "ui/Controls.h"
#include "ui/Log.h"
#include "ui/Resource.h"

#include <QListWidget>
#include <QMetaObject>

namespace zv::windows {

using namespace zv::ui;

namespace {

constexpr char kUpdateList[] = "device_update_list_info";
constexpr char kLanguageList[] = "Language_combox_info";
constexpr char kUpdateButton[] = "update_fw_and_ap";
constexpr char kUpdatePages[] = "get_update_tab_layout";
constexpr char kItemSkin[] = "XML\\CustomControlXML\\device_Update_list_item.xml";

// Every message from this window goes to the application log channel.
void debugOut(const QString& text) {
    DebugWrite(zv::log::Channel::App, text);
}

} // namespace

// The server base starts as UpdateServerBase() and can be replaced by SetServerBase until the
// check starts, because StartCheck copies it.
CSetWnd::CSetWnd(HWND owner, int languageIndex, QStringList languages, QVector<UpdateProduct> rows)
    : m_owner(owner), m_languageIndex(languageIndex), m_languages(std::move(languages)),
      m_rows(std::move(rows)), m_serverBase(UpdateServerBase()) {}

CSetWnd::~CSetWnd() {
    StopCheck();
}

// Builds the window but does not ask the server; the check starts on the window-init notification
// in Notify. The update button stays hidden and disabled until a finished check or a ticked box
// calls for it.
void CSetWnd::InitWindow() {
    FillLanguageList();
    m_lastCheck = ReadOrInitUpdateTime();
    if (QWidget* version = FindControl(QStringLiteral("set_version_label")))
        SetPlainText(version, ApplicationVersionText(QStringLiteral(ZENTROVI_VERSION)));
    if (QWidget* button = FindControl(QString::fromLatin1(kUpdateButton))) {
        SetVisible(button, false);
        SetEnabled(button, false);
    }
    AddItems();
    SetOverallStatus(overall_status::Checking);
}

void CSetWnd::FillLanguageList() {
    QWidget* list = FindControl(QString::fromLatin1(kLanguageList));
    if (!list) return;
    RemoveAllItems(list);
    const QStringList& languages = m_languages;
    for (const QString& text : languages) AddPlainItem(list, text);
    // An index the list does not have selects nothing.
    SelectItem(list, m_languageIndex >= 0 && m_languageIndex < languages.size() ? m_languageIndex : -1,
               false);
}

void CSetWnd::ShowUpdateTab() {
    if (QWidget* option = FindControl(QStringLiteral("set_update_opt"))) SetSelected(option, true, true);
    if (QWidget* tab = FindControl(QStringLiteral("set_tab"))) SelectItem(tab, 1, false);
}

void CSetWnd::ShowLanguageTab() {
    if (QWidget* option = FindControl(QStringLiteral("set_language_opt"))) SetSelected(option, true, true);
    if (QWidget* tab = FindControl(QStringLiteral("set_tab"))) SelectItem(tab, 0, false);
}

// A failed SetDPI is only logged: the assets and row heights are still refreshed for whatever DPI
// is now in force.
void CSetWnd::SetDpi(int dpi) {
    if (!SetDPI(dpi)) debugOut(QStringLiteral("SET_WND DPI SET ERROR"));
    ResetDPIAssets();
    RefreshItemSizes();
}

// The list's rows take the size of their (zoomed) items.
void CSetWnd::RefreshItemSizes() {
    // Each row's hint is the item's own size hint clamped to its minimum and maximum. After
    // ApplyResult fixes an item at 50 pixels high, a hint of 300x40 becomes 300x50.
    auto* list = FindControl<QListWidget>(QString::fromLatin1(kUpdateList));
    if (!list) return;
    for (int i = 0; i < list->count(); ++i)
        if (QWidget* element = list->itemWidget(list->item(i)))
            list->item(i)->setSizeHint(
                element->sizeHint().expandedTo(element->minimumSize()).boundedTo(element->maximumSize()));
}

// ---- Update list -------------------------------------------------------------------------------

void CSetWnd::AddItems() {
    auto* list = FindControl<QListWidget>(QString::fromLatin1(kUpdateList));
    if (!list) return;
    for (const UpdateProduct& row : m_rows) {
        // The item keeps a guarded pointer to its control. If the item skin cannot be built the
        // row still gets an entry with a null control, so indexes into m_items keep matching
        // m_rows and later results.
        ItemState item;
        item.row = row;
        item.control = CDialogBuilder().Create(QString::fromLatin1(kItemSkin), this);
        if (item.control) {
            AddContainerItem(list, item.control);
            SetPlainText(FindSubControlByName(item.control, QStringLiteral("update_name")), RowTitle(row));
            SetPlainText(FindSubControlByName(item.control, QStringLiteral("update_cur_ver")),
                         CurrentVersionText(row));
            SetPlainText(FindSubControlByName(item.control, QStringLiteral("update_new_ver")), QString());
            SetPlainText(FindSubControlByName(item.control, QStringLiteral("update_new_name")), QString());
            SetVisible(FindSubControlByName(item.control, QStringLiteral("update_progress_value")), false);
            // Rows without a check box keep its room, so the columns stay under their headings.
            if (QWidget* check = FindSubControlByName(item.control, QStringLiteral("check_name_select"))) {
                QSizePolicy policy = check->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                check->setSizePolicy(policy);
            }
        }
        m_items.push_back(item);
        // The default status is already UpToDate, and SetItemStatus returns early when the status
        // does not change. Setting -1 first makes sure the label, colour and check box of a new
        // row are painted.
        m_items.back().status = -1;
        SetItemStatus(static_cast<int>(m_items.size()) - 1, update_status::UpToDate);
    }
    ResetDPIAssets();
}

// -1 for an index outside the list, never a real status.
int CSetWnd::ItemStatus(int i) const {
    return i >= 0 && i < ItemCount() ? m_items[static_cast<std::size_t>(i)].status : -1;
}

QWidget* CSetWnd::Item(int i) const {
    return i >= 0 && i < ItemCount() ? m_items[static_cast<std::size_t>(i)].control.data() : nullptr;
}

// Out-of-range indexes and repeated statuses are ignored. The stored status changes even when the
// control is gone, so AnyItemBusy and FinishCheck still see it.
void CSetWnd::SetItemStatus(int index, int status) {
    if (index < 0 || index >= ItemCount()) return;
    ItemState& item = m_items[static_cast<std::size_t>(index)];
    if (item.status == status) return;
    item.status = status;
    QWidget* c = item.control;
    if (!c) return;
    QWidget* label = FindSubControlByName(c, QStringLiteral("update_status_label"));
    SetText(label, ItemStatusTextKey(status));
    QWidget* check = FindSubControlByName(c, QStringLiteral("check_name_select"));
    // The check box is offered only for Need, NeedAgain and Failed. A row that drops to Less is
    // also unticked, so it cannot stay ticked while hidden.
    const bool checkShown = status == update_status::Need || status == update_status::NeedAgain ||
                            status == update_status::Failed;
    SetVisible(check, checkShown);
    if (status == update_status::Less) SetSelected(check, false, false);
    // Status colours: grey for nothing to do, the accent for what can be updated, white for done.
    std::uint32_t colour = 0xFFE7EAF0;
    // Statuses matched by none of these branches, such as Downloading, keep the default colour.
    if (status == update_status::Less)
        colour = 0xFF666666;
    else if (checkShown)
        colour = 0xFF0099FF;
    else if (status == update_status::UpToDate)
        colour = 0xFFFFFFFF;
    SetTextColor(label, colour);
    SetVisible(FindSubControlByName(c, QStringLiteral("update_progress_value")),
               status == update_status::Downloading || status == update_status::Updating);
}

// The fixed 50-pixel height is set before RefreshItemSizes so the list row takes that height. The
// update path goes into the control's user data, and the box is unticked because a new result
// overrides an earlier choice.
void CSetWnd::ApplyResult(int index, const UpdateResult& result) {
    if (index < 0 || index >= ItemCount()) return;
    ItemState& item = m_items[static_cast<std::size_t>(index)];
    item.result = result;
    if (QWidget* c = item.control) {
        SetFixedHeight(c, 50);
        SetPlainText(FindSubControlByName(c, QStringLiteral("update_name")), RowTitle(item.row));
        SetPlainText(FindSubControlByName(c, QStringLiteral("update_new_ver")), result.serverVersionText);
        SetPlainText(FindSubControlByName(c, QStringLiteral("update_new_name")), result.serverVersionName);
        SetUserData(c, result.path);
        RefreshItemSizes();
        SetSelected(FindSubControlByName(c, QStringLiteral("check_name_select")), false, false);
    }
    SetItemStatus(index, result.status);
    // Must come after SetItemStatus, which would otherwise write the normal UpToDate text over the
    // unreachable text.
    ShowUnreachable(index);
}

// A row the server could not be asked about is not "up to date": it says so.
void CSetWnd::ShowUnreachable(int index) {
    // No bounds check: its only caller, ApplyResult, has already checked the index.
    const ItemState& item = m_items[static_cast<std::size_t>(index)];
    if (!item.control || !item.result.failed || item.status != update_status::UpToDate) return;
    QWidget* label = FindSubControlByName(item.control, QStringLiteral("update_status_label"));
    SetText(label, QStringLiteral("UpdateNoLinkText"));
    SetTextColor(label, 0xFF666666);
}

void CSetWnd::FinishCheck() {
    QVector<UpdateResult> results;
    bool any = false;
    // Every row's check box is shown again unless the row is UpToDate or Less. This re-shows boxes
    // that SetItemStatus hid. OverallStatusAfterCheck gets the results of all rows, in row order.
    for (int i = 0; i < ItemCount(); ++i) {
        const ItemState& item = m_items[static_cast<std::size_t>(i)];
        results.push_back(item.result);
        if (item.status != update_status::UpToDate && item.status != update_status::Less) {
            SetVisible(FindSubControlByName(item.control, QStringLiteral("check_name_select")), true);
            any = true;
        }
    }
    if (any) {
        if (QWidget* button = FindControl(QString::fromLatin1(kUpdateButton))) {
            SetVisible(button, true);
            SetEnabled(button, true);
        }
    }
    SetOverallStatus(OverallStatusAfterCheck(results));
    // Emitted after the status text and icon are set, so a listener sees the window already in its
    // final state.
    Q_EMIT checkFinished(m_overall);
}

void CSetWnd::SetOverallStatus(int status) {
    m_overall = status;
    QWidget* text = FindControl(QStringLiteral("Update_Status_text"));
    // Only UpToDate is composed here, from the translated text plus the last-check date. It also
    // sends ClearUpdateNotice to the owner. Every other status hands its text key to SetText.
    if (status == overall_status::UpToDate) {
        // The date of the last check follows the text, in the language shown.
        SetPlainText(text, CResourceManager::Instance().GetText(OverallStatusTextKey(status)) +
                               QLatin1Char(' ') + m_lastCheck);
        if (m_owner) zv::ui::SendMessage(m_owner, setwnd_msg::ClearUpdateNotice);
    } else {
        SetText(text, OverallStatusTextKey(status));
    }
    // Checking and Updating show the busy ring in place of the icon. Otherwise HaveUpdate and
    // NoInfo have their own icons and every other status uses the OK icon.
    const bool busy = status == overall_status::Checking || status == overall_status::Updating;
    SetVisible(FindControl(QStringLiteral("update_status_ring")), busy);
    QWidget* image = FindControl(QStringLiteral("update_status_image"));
    SetVisible(image, !busy);
    SetBkImage(image, status == overall_status::HaveUpdate ? QStringLiteral("common/icons/update_new.svg")
                      : status == overall_status::NoInfo   ? QStringLiteral("common/icons/update_none.svg")
                                                           : QStringLiteral("common/icons/update_ok.svg"));
}

// The button is visible and enabled exactly when at least one row's box is ticked. It hides again
// when the last tick is removed.
void CSetWnd::UpdateActionButton() {
    bool ticked = false;
    for (const ItemState& item : m_items)
        ticked |= item.control &&
                  IsSelected(FindSubControlByName(item.control, QStringLiteral("check_name_select")));
    if (QWidget* button = FindControl(QString::fromLatin1(kUpdateButton))) {
        SetVisible(button, ticked);
        SetEnabled(button, ticked);
    }
}

// What can be done about the ticked products: the program comes from the package manager;
// firmware is named with where the maker offers it.
void CSetWnd::ShowUpdateHints() {
    auto& res = CResourceManager::Instance();
    QStringList lines;
    for (const ItemState& item : m_items) {
        if (!item.control ||
            !IsSelected(FindSubControlByName(item.control, QStringLiteral("check_name_select"))))
            continue;
        // The readable version name wins and the version text is only the fallback. Kind 0 is the
        // program; any other kind is firmware and gets its title, plus the download path when the
        // result has one. Entries are separated by a blank line.
        const QString version = item.result.serverVersionName.isEmpty() ? item.result.serverVersionText
                                                                        : item.result.serverVersionName;
        if (item.row.kind == 0) {
            lines << res.GetText(QStringLiteral("update_hint_app")).arg(version);
        } else {
            QString line =
                res.GetText(QStringLiteral("update_hint_firmware")).arg(RowTitle(item.row), version);
            if (!item.result.path.isEmpty())
                line += QLatin1Char('\n') + res.GetText(QStringLiteral("update_hint_download")) +
                        QLatin1Char(' ') + item.result.path;
            lines << line;
        }
    }
    SetPlainText(FindControl(QStringLiteral("update_hint_text")), lines.join(QStringLiteral("\n\n")));
}

// Busy means whatever ItemStatusBusy says about a row's status. The close buttons and WM_CLOSE are
// refused while it is true.
bool CSetWnd::AnyItemBusy() const {
    for (const ItemState& item : m_items)
        if (ItemStatusBusy(item.status)) return true;
    return false;
}

// Only the label text changes; the label is shown only while the row is Downloading or Updating. A
// percent of 42 gives "42%".
void CSetWnd::ReportProgress(int item, int percent) {
    if (item < 0 || item >= ItemCount()) return;
    if (QWidget* c = m_items[static_cast<std::size_t>(item)].control)
        SetPlainText(FindSubControlByName(c, QStringLiteral("update_progress_value")),
                     QStringLiteral("%1%2").arg(percent).arg(QStringLiteral("%")));
}

void CSetWnd::ReportCompleted(int item) {
    if (item < 0 || item >= ItemCount()) return;
    ItemState& s = m_items[static_cast<std::size_t>(item)];
    // The server version becomes the current one and the new-version text is cleared, so the row
    // reads like a freshly checked up-to-date product.
    s.result.currentVersionText = s.result.serverVersionText;
    s.result.serverVersionText.clear();
    if (s.control) {
        SetPlainText(FindSubControlByName(s.control, QStringLiteral("update_cur_ver")),
                     s.result.currentVersionText);
        SetPlainText(FindSubControlByName(s.control, QStringLiteral("update_new_ver")), QString());
        SetSelected(FindSubControlByName(s.control, QStringLiteral("check_name_select")), false, false);
    }
    SetItemStatus(item, update_status::UpToDate);
    // Sends setwnd_msg::ItemUpdated through WindowImplBase::SendMessage.
    WindowImplBase::SendMessage(setwnd_msg::ItemUpdated, 0, 0);
    bool allDone = true;
    // While any other row is still ticked and not up to date, the overall status is left alone;
    // this row was unticked above, so it does not block. Once the last ticked row completes, boxes
    // come back for the rows still needing work. The status becomes UpToDate only when every row
    // is.
    for (const ItemState& other : m_items) {
        if (other.control &&
            IsSelected(FindSubControlByName(other.control, QStringLiteral("check_name_select"))) &&
            other.status != update_status::UpToDate)
            return;
        allDone &= other.status == update_status::UpToDate;
    }
    for (const ItemState& other : m_items)
        if (other.status != update_status::UpToDate)
            SetVisible(FindSubControlByName(other.control, QStringLiteral("check_name_select")), true);
    SetOverallStatus(allDone ? overall_status::UpToDate : overall_status::HaveUpdate);
}

void CSetWnd::ShowResults(const QVector<UpdateResult>& results) {
    // Marking the check as started keeps the later window-init notification from launching a real
    // check over these results. Extra results beyond the rows, or rows beyond the results, are
    // left as they are.
    m_checkStarted = true;
    for (int i = 0; i < results.size() && i < ItemCount(); ++i) ApplyResult(i, results[i]);
    FinishCheck();
}

// ---- The check thread ----------------------------------------------------------------------------

void CSetWnd::StartCheck() {
    // A check runs at most once per window. StopCheck does not clear this flag, so a stopped check
    // is not restarted.
    if (m_checkStarted) return;
    m_checkStarted = true;
    m_stop.store(false);
    m_client.ResetCancel();
    m_checkRunning.store(true);
    SetOverallStatus(overall_status::Checking);
    // The rows and server base are copied for the thread, so the UI thread can change members
    // without racing it. The worker still uses this window's m_stop and m_client; that is only
    // sound because StopCheck joins before the window is destroyed.
    const QVector<UpdateProduct> rows = m_rows;
    const QString base = m_serverBase;
    QPointer<CSetWnd> self(this);
    m_check = std::thread([this, self, rows, base] {
        // The stop flag is read before and after each request, so a cancelled request's result is
        // never applied. The update time is written after every answered row.
        for (int i = 0; i < rows.size() && !m_stop.load(); ++i) {
            UpdateResult result = CheckRow(m_client, base, rows[i]);
            if (m_stop.load()) break;
            CompleteResult(rows[i], result);
            WriteUpdateTime();
            // The list belongs to the UI thread: the result travels there.
            QMetaObject::invokeMethod(
                this,
                [self, i, result] {
                    if (self) self->ApplyResult(i, result);
                },
                Qt::QueuedConnection);
        }
        // The closing call clears CheckRunning on the UI thread, after the queued ApplyResult
        // calls before it. FinishCheck runs only for an unstopped check, and the guarded pointer
        // skips both if the window is gone.
        const bool stopped = m_stop.load();
        QMetaObject::invokeMethod(
            this,
            [self, stopped] {
                if (!self) return;
                self->m_checkRunning.store(false);
                if (!stopped) self->FinishCheck();
            },
            Qt::QueuedConnection);
    });
}

// Cancelling the client lets a request in flight return, so the join does not wait out a time-out.
// Repeat calls are harmless because join runs only while the thread is joinable.
void CSetWnd::StopCheck() {
    m_stop.store(true);
    m_client.Cancel();
    if (m_check.joinable()) m_check.join();
    m_checkRunning.store(false);
}

// ---- Notifications and messages -------------------------------------------------------------------

void CSetWnd::Notify(TNotifyUI& msg) {
    const QString name = msg.SenderName();
    if (msg.sType == QLatin1String(msgtype::windowinit)) {
        StartCheck();
        return;
    }
    if (msg.sType == QLatin1String(msgtype::itemselect) && name == QLatin1String(kLanguageList)) {
        // The list reports the new index in wParam; negative values, meaning no selection, are
        // ignored. The owner gets the index as wParam of LanguageChanged.
        const int index = static_cast<int>(msg.wParam);
        if (index < 0) return;
        m_languageIndex = index;
        if (m_owner) zv::ui::SendMessage(m_owner, setwnd_msg::LanguageChanged, static_cast<WPARAM>(index));
        return;
    }
    if (msg.sType == QLatin1String(msgtype::selectchanged) && name == QLatin1String("check_name_select")) {
        UpdateActionButton();
        return;
    }
    if (msg.sType != QLatin1String(msgtype::click)) return;
    if (name == QLatin1String("closebtn") || name == QLatin1String("laterbtn")) {
        // A click on close or later is ignored while any row is busy. Otherwise the check is
        // stopped before closing, so the thread never outlives the window.
        if (AnyItemBusy()) return;
        StopCheck();
        Close(IDCANCEL);
    } else if (name == QLatin1String("minbtn")) {
        showMinimized();
    } else if (name == QLatin1String("maxbtn")) {
        showMaximized();
    } else if (name == QLatin1String("restorebtn")) {
        showNormal();
    } else if (name == QLatin1String("set_in_update_wnd_btn")) {
        SetVisible(FindControl(QStringLiteral("update_tishi_layout")), false);
        // Hiding that layout frees room, and the window takes a fixed size scaled for the current
        // DPI.
        resize(Scale(630), Scale(500));
    } else if (name == QLatin1String(kUpdateButton)) {
        ShowUpdateHints();
        // Page 1 of the update pages shows the hints just written; update_OK_btn goes back to page
        // 0.
        SelectItem(FindControl(QString::fromLatin1(kUpdatePages)), 1, false);
    } else if (name == QLatin1String("update_OK_btn")) {
        // Nothing is downloaded here: the hints were read, the list comes back as it was.
        SelectItem(FindControl(QString::fromLatin1(kUpdatePages)), 0, false);
    } else if (name == QLatin1String("menubtn")) {
        Q_EMIT aboutRequested();
    }
}

LRESULT CSetWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    switch (uMsg) {
    case setwnd_msg::LanguageChanged:
        bHandled = true;
        // Keys follow by themselves; the status with its date and the rows' names are composed here.
        if (m_overall == overall_status::UpToDate) SetOverallStatus(m_overall);
        for (const ItemState& item : m_items)
            SetPlainText(FindSubControlByName(item.control, QStringLiteral("update_name")),
                         RowTitle(item.row));
        // The hints are rebuilt only if they were already shown, so an empty hint area stays
        // empty.
        if (QWidget* hints = FindControl(QStringLiteral("update_hint_text"));
            hints && !GetText(hints).isEmpty())
            ShowUpdateHints();
        update();
        return 0;
    case WM_DPICHANGED:
        bHandled = true;
        // The low word of wParam carries the new horizontal DPI.
        SetDpi(static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_CLOSE:
        bHandled = true;
        // The window system's close (Alt+F4) ends the program, unless an update is running.
        if (AnyItemBusy()) return 0;
        StopCheck();
        Q_EMIT quitRequested();
        Close(IDCLOSE);
        return 0;
    // Stops the check but leaves bHandled false, so the base class still handles the destruction.
    case WM_DESTROY: StopCheck(); break;
    // Answered here so the message goes no further when it reaches this window.
    case setwnd_msg::ClearUpdateNotice: bHandled = true; return 0;
    default: break;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam, bHandled);
}

void CSetWnd::OnFinalMessage() {
    // Only windows marked by DeleteOnFinal delete themselves, and deleteLater puts that off until
    // control returns to the event loop.
    if (m_deleteOnFinal) deleteLater();
}

} // namespace zv::windows
