/*
 * A panel widget that ties the macro list on disk (MacroFolder) and the rows of the selected macro
 * (MacroEditor) to skin controls it looks up by object name. The editor reports each row change
 * back through the RowSink callbacks, which build, fill or remove the matching widget at the same
 * index, so list rows and editor rows stay in step. Delay fields are typed straight into the row
 * widgets, so PullDelays copies them into the editor before any step that moves, deletes, inserts,
 * saves or records. FindControls must run once the skin exists, and every use of the two lists
 * checks them for null.
 */
#include "macros/MacroControl.h"

#include "profiles/JsonFile.h"
#include "ui/Controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <chrono>

namespace zv::macros {

namespace ui = zv::ui;

namespace {

// Used both for the name list's items and for the fixed height of each action row.
constexpr int kRowHeight = 30;
constexpr int kDelayHeight = 25;
constexpr int kActionWidth = 96;
constexpr int kDelayWidth = 84;
// The background of each row's delay field, in the form SetBkColor takes.
constexpr std::uint32_t kDelayBackground = 0xFF444444;

// The controls that only work while a macro with an identifier is shown; enableEditing switches
// all of them together.
constexpr const char* kEditingControls[] = {"macro_action_layout", "mouse_move_layout", "macro_btn_export",
                                            "macro_btn_name_sub", "macro_btn_name_edit"};

// Milliseconds of the steady clock cut to 32 bits, so the value wraps but never jumps when the
// wall clock is changed.
std::uint32_t tickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The styled JSON text of an event, which showRow stores as the row widget's user data.
QString eventText(const Json::Value& event) {
    return QString::fromStdString(Json::StyledWriter().write(event));
}

} // namespace

// From here on the editor reports row changes to this panel and timestamps recorded events with
// tickCount.
CMacroControlUI::CMacroControlUI(QWidget* parent) : QWidget(parent) {
    m_editor.SetSink(this);
    m_editor.SetClock(tickCount);
}

// Finds a sub-control by object name; callers check the result for null because a skin may lack
// any control.
QWidget* CMacroControlUI::Control(const char* name) const {
    return ui::FindSubControlByName(const_cast<CMacroControlUI*>(this), QString::fromLatin1(name));
}

// Without a message hook set, the message is dropped.
void CMacroControlUI::tell(const char* key) {
    if (m_hooks.tell) m_hooks.tell(key);
}

void CMacroControlUI::FindControls() {
    m_names = qobject_cast<QListWidget*>(Control("macro_name_list"));
    m_actions = qobject_cast<QListWidget*>(Control("macro_action_list"));
    // Uses the same height as the action rows, through the ui helper rather than a Qt call.
    if (m_names) ui::SetItemHeight(m_names, kRowHeight);
    if (QWidget* fixed = Control("macro_fixed_time_edit")) {
        ui::SetNumberOnly(fixed, true);
        // Five characters and 0-65535 match the range a packed 16-bit delay can hold.
        ui::SetMaxChar(fixed, 5);
        ui::SetEditLimits(fixed, 0, 65535);
        ui::SetPlainText(fixed, QString::number(m_editor.FixedDelay()));
    }
    for (const char* move :
         {"mouse_x_left_edit", "mouse_x_right_edit", "mouse_y_up_edit", "mouse_y_down_edit"}) {
        if (QWidget* e = Control(move)) {
            ui::SetNumberOnly(e, true);
            ui::SetMaxChar(e, 5);
            // Only an empty field gets 10, so values already typed survive a second FindControls
            // call.
            if (ui::GetText(e).isEmpty()) ui::SetPlainText(e, QStringLiteral("10"));
        }
    }
    // The panel starts idle, with the start button showing, and with editing off until a macro is
    // shown.
    SetRecordingUi(true);
    enableEditing(false);
}

void CMacroControlUI::enableEditing(bool on) {
    for (const char* name : kEditingControls)
        if (QWidget* w = Control(name)) ui::SetEnabled(w, on);
}

// ---- Documents -------------------------------------------------------------------------------

void CMacroControlUI::SetMacroFolder(const std::filesystem::path& folder) {
    m_folder.SetFolder(folder);
}

void CMacroControlUI::addNameItem(const MacroInfo& m) {
    if (m_names) ui::AddPlainItem(m_names, QString::fromStdString(m.name), QString::fromStdString(m.guid));
}

void CMacroControlUI::LoadMacroList() {
    // Rereads the folder and rebuilds the name list from scratch, in the folder's order.
    m_folder.Load();
    if (m_names) ui::RemoveAllItems(m_names);
    for (const MacroInfo& m : m_folder.Macros()) addNameItem(m);
    // The first macro is shown, so that the panel opens on something to edit.
    if (m_names && ui::GetCount(m_names) > 0) ui::SelectItem(m_names, 0, false);
    // Also runs on an empty list, where it clears the editor and turns editing off.
    ShowSelectedMacro();
}

QStringList CMacroControlUI::GetMacroNames() const {
    QStringList out;
    for (const auto& n : m_folder.Names()) out << QString::fromStdString(n);
    return out;
}

// The list's row equals the folder index; -1 from an empty selection passes through, and a row
// past the folder's count also gives -1.
int CMacroControlUI::SelectedMacro() const {
    const int sel = m_names ? ui::GetCurSel(m_names) : -1;
    return sel < m_folder.Count() ? sel : -1;
}

void CMacroControlUI::LoadMacro(const std::filesystem::path& document) {
    // An empty path loads a null JSON value, which leaves the editor with no rows.
    m_editor.Load(document.empty() ? Json::Value() : zv::json::ReadJson(document));
}

bool CMacroControlUI::SaveMacro() {
    const int sel = SelectedMacro();
    // A macro without an identifier has no event document, so nothing is written.
    if (sel < 0 || m_folder.Macros()[static_cast<std::size_t>(sel)].guid.empty()) return false;
    // Typed delays reach the editor first, or the saved rows would carry the old values.
    PullDelays();
    const bool ok = m_folder.SaveEvents(sel, m_editor.SaveEvents());
    // The message appears once the editor holds kMaxEditorEvents rows or more, whatever the save
    // result; the result is still returned.
    if (m_editor.Count() >= kMaxEditorEvents) tell("message_text_17");
    return ok;
}

QString CMacroControlUI::AddMacro() {
    // An empty name means the folder added nothing; the new macro is always the last entry, hence
    // back() and Count() - 1.
    const std::string name = m_folder.Add();
    if (name.empty()) return {};
    addNameItem(m_folder.Macros().back());
    if (m_names) ui::SelectItem(m_names, m_folder.Count() - 1, false);
    ShowSelectedMacro();
    return QString::fromStdString(name);
}

QString CMacroControlUI::AddMacroFromFile(const std::filesystem::path& file) {
    const std::string name = m_folder.AddFromFile(file);
    if (name.empty()) return {};
    addNameItem(m_folder.Macros().back());
    if (m_names) ui::SelectItem(m_names, m_folder.Count() - 1, false);
    ShowSelectedMacro();
    return QString::fromStdString(name);
}

// Returns the index that was deleted, or -1 when nothing was selected or the folder refused.
int CMacroControlUI::DeleteMacro() {
    const int sel = SelectedMacro();
    if (sel < 0 || !m_folder.Delete(sel)) return -1;
    if (m_names) ui::RemoveItemAt(m_names, sel, false);
    // With no macro left, the name field would otherwise keep the deleted name.
    if (m_folder.Count() == 0)
        if (QWidget* edit = Control("macro_edit_macroname")) ui::SetPlainText(edit, QString());
    m_editor.Clear();
    // After a delete the first remaining macro is shown, not the neighbour of the deleted one.
    if (m_names && m_folder.Count() > 0) ui::SelectItem(m_names, 0, false);
    ShowSelectedMacro();
    if (m_folder.Count() == 0) enableEditing(false);
    return sel;
}

// Only Done sets an index; Blank gives the text "IsEmpty", Duplicate shows message_text_5, and
// both keep index -1.
CMacroControlUI::RenameOutcome CMacroControlUI::RenameMacro() {
    RenameOutcome out;
    const int sel = SelectedMacro();
    if (sel < 0) return out;
    QWidget* edit = Control("macro_edit_macroname");
    const QString name = edit ? ui::GetText(edit) : QString();
    out.result = m_folder.Rename(sel, name.toStdString());
    switch (out.result) {
    case MacroFolder::RenameResult::Blank: out.text = QStringLiteral("IsEmpty"); break;
    case MacroFolder::RenameResult::Duplicate: tell("message_text_5"); break;
    case MacroFolder::RenameResult::Done:
        if (m_names) ui::SetPlainItemText(m_names, sel, name);
        out.text = name;
        out.index = sel;
        break;
    default: break;
    }
    return out;
}

bool CMacroControlUI::ExportMacro(const std::filesystem::path& destination) {
    const int sel = SelectedMacro();
    return sel >= 0 && m_folder.Export(sel, destination);
}

QString CMacroControlUI::ImportMacro(const std::filesystem::path& source, int* error) {
    const int index = m_folder.Import(source);
    // Import's negative index is the error code itself; a successful import reports 0.
    if (error) *error = index < 0 ? index : 0;
    if (index < 0) return {};
    addNameItem(m_folder.Macros()[static_cast<std::size_t>(index)]);
    if (m_names) ui::SelectItem(m_names, index, false);
    ShowSelectedMacro();
    return QString::fromStdString(m_folder.Macros()[static_cast<std::size_t>(index)].name);
}

// ---- Editing ---------------------------------------------------------------------------------

void CMacroControlUI::ShowSelectedMacro() {
    // A macro without an identifier returns here, leaving the editor and the controls as they
    // were.
    const int sel = SelectedMacro();
    if (sel < 0) {
        m_editor.Clear();
        enableEditing(false);
        return;
    }
    const MacroInfo& m = m_folder.Macros()[static_cast<std::size_t>(sel)];
    if (m.guid.empty()) return;
    enableEditing(true);
    // Loading the rows fires RowsCleared and RowInserted, which rebuild the action list.
    LoadMacro(m_folder.EventDocument(sel));
    if (QWidget* edit = Control("macro_edit_macroname"))
        ui::SetPlainText(edit, QString::fromStdString(m.name));
}

void CMacroControlUI::MoveEvent(MacroEditor::Where where) {
    // Typed delays go into the editor before the move, so they travel with their rows.
    PullDelays();
    scroll(m_editor.Move(where));
}

void CMacroControlUI::DeleteEvent() {
    PullDelays();
    m_editor.DeleteSelected();
}

void CMacroControlUI::DeleteAllEvents() {
    // No PullDelays here, since every row and its delay field are removed.
    m_editor.DeleteAll();
}

void CMacroControlUI::InsertMouseEvent(std::uint32_t message, int parameter) {
    PullDelays();
    std::string distance;
    // Only message 0x200 reads a distance; parameter 0-3 picks the left, right, up or down field,
    // and any other value leaves the distance empty.
    if (message == 0x200) {
        static constexpr const char* kEdits[] = {"mouse_x_left_edit", "mouse_x_right_edit", "mouse_y_up_edit",
                                                 "mouse_y_down_edit"};
        if (parameter >= 0 && parameter < 4)
            if (QWidget* e = Control(kEdits[parameter])) distance = ui::GetText(e).toStdString();
    }
    scroll(m_editor.InsertMouseEvent(message, parameter, distance));
}

void CMacroControlUI::OnActionSelected(int index) {
    m_editor.NoteSelection(index);
}

void CMacroControlUI::PullDelays() {
    if (!m_actions) return;
    // Row i of the list is taken to be editor row i, which the RowSink callbacks keep true.
    for (int i = 0; i < m_editor.Count(); ++i) {
        QWidget* row = ui::GetItemControl(m_actions, i);
        if (auto* edit = row ? row->findChild<QLineEdit*>(QStringLiteral("macro_delay")) : nullptr)
            m_editor.SetDelayText(i, edit->text().toStdString());
    }
}

void CMacroControlUI::SelectActionRow(QWidget* row) {
    if (!m_actions) return;
    // Maps a clicked row widget back to its index by scanning every row.
    for (int i = 0; i < m_editor.Count(); ++i)
        if (ui::GetItemControl(m_actions, i) == row) m_editor.Select(i);
}

// Turns the editor's scroll request into one scroll of the action list; None does nothing.
void CMacroControlUI::scroll(const ScrollRequest& s) {
    if (!m_actions) return;
    switch (s.kind) {
    case ScrollRequest::ShowRow: ui::EnsureVisible(m_actions, s.row); break;
    case ScrollRequest::Start: ui::ScrollToStart(m_actions); break;
    case ScrollRequest::End: ui::ScrollToEnd(m_actions); break;
    case ScrollRequest::OneLineDown: ui::ScrollLines(m_actions, 1); break;
    case ScrollRequest::None: break;
    }
}

// ---- Rows ------------------------------------------------------------------------------------

QWidget* CMacroControlUI::buildRow() {
    // The labels are created name first, then action, and showRow relies on that child order to
    // tell them apart.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("macro_action"));
    w->setMinimumHeight(kRowHeight);
    w->setMaximumHeight(kRowHeight);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(8);
    auto* name = new QLabel(w);
    auto* action = new QLabel(w);
    action->setMinimumWidth(kActionWidth);
    action->setMaximumWidth(kActionWidth);
    auto* delay = new QLineEdit(w);
    delay->setObjectName(QStringLiteral("macro_delay"));
    delay->setMinimumSize(kDelayWidth, kDelayHeight);
    delay->setMaximumSize(kDelayWidth, kDelayHeight);
    delay->setMaxLength(6);
    delay->setProperty("numberonly", true);
    delay->setProperty("minvalue", 0);
    delay->setProperty("maxvalue", 65535);
    // Only the name label stretches; the action label and the delay field keep fixed widths.
    layout->addWidget(name, 1, Qt::AlignVCenter);
    layout->addWidget(action, 0, Qt::AlignVCenter);
    layout->addWidget(delay, 0, Qt::AlignVCenter);
    ui::SetStyleName(delay, QStringLiteral("macro_label_text_style"));
    ui::SetBkColor(delay, kDelayBackground);
    ui::SetNumberOnly(delay, true);
    ui::SetEditLimits(delay, 0, 65535);
    return w;
}

void CMacroControlUI::showRow(QWidget* w, const ActionRow& row) {
    if (!w) return;
    const auto labels = w->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    auto* delay = w->findChild<QLineEdit*>(QStringLiteral("macro_delay"));
    // A widget missing either label or the delay field is left untouched.
    if (labels.size() < 2 || !delay) return;
    QLabel* name = labels[0];
    QLabel* action = labels[1];
    // An empty key is set as plain text, because SetText treats its argument as a language key.
    if (row.nameKey.empty())
        ui::SetPlainText(name, QString());
    else
        ui::SetText(name, QString::fromStdString(row.nameKey));
    ui::SetStyleName(name, row.keyboard ? QStringLiteral("macro_label_keyboard_style")
                                        : QStringLiteral("macro_label_mouse_style"));
    name->setIndent(row.inset ? 3 : 0);
    // A move row shows the Button() value as a number; an unnamed mouse row shows nothing; any
    // other row shows a down or up text key.
    if (row.IsMove()) {
        ui::SetStyleName(action, QStringLiteral("macro_label_text_style"));
        ui::SetPlainText(action, QString::number(row.Button()));
    } else if (row.IsUnnamedMouse()) {
        ui::SetStyleName(action, QStringLiteral("macro_label_text_style"));
        ui::SetPlainText(action, QString());
    } else if (row.Down()) {
        ui::SetStyleName(action, QStringLiteral("macro_label_down_style"));
        ui::SetText(action, QStringLiteral("macro_action_down_text"));
    } else {
        ui::SetStyleName(action, QStringLiteral("macro_label_up_style"));
        ui::SetText(action, QStringLiteral("macro_action_up_text"));
    }
    // The text is only replaced when it differs, with signals blocked, so refreshing a row does
    // not move the cursor of a field being typed in or fire its change handlers.
    if (delay->text() != QString::fromStdString(row.delayText)) {
        const QSignalBlocker block(delay);
        delay->setText(QString::fromStdString(row.delayText));
    }
    ui::SetUserData(w, eventText(row.event));
}

void CMacroControlUI::RowInserted(int index) {
    if (!m_actions) return;
    // Texts go in once the row is bound, so that they stay language keys.
    QWidget* row = buildRow();
    ui::AddContainerItemAt(m_actions, index, row);
    showRow(row, m_editor.Row(index));
}

void CMacroControlUI::RowRemoved(int index) {
    if (m_actions) ui::RemoveItemAt(m_actions, index, false);
}

void CMacroControlUI::RowChanged(int index) {
    if (m_actions) showRow(ui::GetItemControl(m_actions, index), m_editor.Row(index));
}

void CMacroControlUI::RowsCleared() {
    if (m_actions) ui::RemoveAllItems(m_actions);
}

void CMacroControlUI::SelectionChanged(int index) {
    if (!m_actions) return;
    // A row index selects that row; -1 clears the selection and the current row with the list's
    // signals blocked, so the clearing emits no selection signals.
    if (index >= 0) {
        ui::SelectItem(m_actions, index, false);
        return;
    }
    const QSignalBlocker block(m_actions);
    m_actions->clearSelection();
    m_actions->setCurrentRow(-1);
}

// ---- Recording -------------------------------------------------------------------------------

int CMacroControlUI::StartMode() const {
    QWidget* check = Control("macro_check_time");
    return check && ui::IsSelected(check) ? kRecordConstant : kRecordMeasured;
}

void CMacroControlUI::RequestStart(int mode, int flag) {
    if (m_requests.start) m_requests.start(mode, flag);
}

void CMacroControlUI::RequestStop() {
    if (m_requests.stop) m_requests.stop();
}

void CMacroControlUI::BeginRecording(int mode) {
    PullDelays();
    // In constant mode the fixed-delay field is parsed; when ReadFixedDelay returns a value, the
    // field is rewritten with it and the cursor placed at its end.
    if (mode == kRecordConstant) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control("macro_fixed_time_edit"))) {
            if (const auto taken = m_editor.ReadFixedDelay(edit->text().toStdString())) {
                ui::SetPlainText(edit, QString::number(*taken));
                edit->setCursorPosition(static_cast<int>(edit->text().size()));
            }
        }
    }
    // The editor starts recording only after the delays are pulled and the fixed delay is read.
    m_editor.BeginRecording(mode);
    SetRecordingUi(false);
}

void CMacroControlUI::EndRecording() {
    m_editor.EndRecording();
    SetRecordingUi(true);
}

// idle true makes the name tab and action list take the mouse, enables the two edits and shows
// start; false does the reverse and shows stop.
void CMacroControlUI::SetRecordingUi(bool idle) {
    for (const char* name : {"macro_name_tab", "macro_action_list"})
        if (QWidget* w = Control(name)) ui::SetMouseEnabled(w, idle);
    for (const char* name : {"macro_tab_macroaction_edit", "macro_tab_macrodelay_edit"})
        if (QWidget* w = Control(name)) ui::SetEnabled(w, idle);
    if (QWidget* start = Control("macro_btn_starredio")) ui::SetVisible(start, idle);
    if (QWidget* stop = Control("macro_btn_stopredio")) ui::SetVisible(stop, !idle);
}

void CMacroControlUI::RecordKey(int flag, const CapturedKey& key) {
    // When the editor returns true, a scroll timer of kScrollDelayMs is started and handled in
    // Notify.
    if (m_editor.RecordKey(flag, key)) ui::SetTimer(this, kScrollTimer, kScrollDelayMs);
}

bool CMacroControlUI::onStopButton(int x, int y) const {
    QWidget* stop = Control("macro_btn_stopredio");
    if (!stop || !stop->isVisible()) return false;
    // Screen coordinates are tested against the stop button's rectangle mapped to global
    // coordinates; a hidden button never matches.
    return QRect(stop->mapToGlobal(QPoint(0, 0)), stop->size()).contains(x, y);
}

void CMacroControlUI::RecordMouse(int flag, const CapturedMouse& mouse) {
    // The editor gets the stop-button test as a callback and decides what to do with clicks on it.
    if (m_editor.RecordMouse(flag, mouse, [this](int x, int y) { return onStopButton(x, y); }))
        ui::SetTimer(this, kScrollTimer, kScrollDelayMs);
}

void CMacroControlUI::SaveAndSync() {
    // The sync hook runs whatever SaveMacro returned.
    SaveMacro();
    if (m_hooks.sync) m_hooks.sync();
}

void CMacroControlUI::Notify(zv::ui::TNotifyUI& msg) {
    if (msg.sType == QLatin1String(ui::msgtype::timer) && msg.wParam == kScrollTimer) {
        // The timer is killed at its first firing, so each SetTimer call gives at most one scroll,
        // to the editor's selected row.
        ui::KillTimer(this, kScrollTimer);
        if (m_actions && m_editor.Selected() >= 0) ui::EnsureVisible(m_actions, m_editor.Selected());
    }
}

} // namespace zv::macros
