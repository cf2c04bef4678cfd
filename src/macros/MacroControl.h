#pragma once
// The macro panel: the device's macros in "macro_name_list", the events of the selected one in
// "macro_action_list", and the panel side of a recording. The rows' logic is MacroEditor; the
// documents are MacroFolder; this class copies between them and the controls of the page skin.

#include "macros/MacroEditor.h"
#include "macros/MacroFolder.h"
#include "macros/RecordTarget.h"
#include "ui/UiTypes.h"

#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace zv::macros {

class CMacroControlUI : public QWidget, public IMacroRecordTarget, public RowSink, public zv::ui::INotifyUI {
    Q_OBJECT
public:
    static constexpr zv::ui::UINT kScrollTimer = 4101;
    static constexpr int kScrollDelayMs = 50;

    explicit CMacroControlUI(QWidget* parent = nullptr);

    // What the main window gives the panel: the device's macro sync and the message box.
    struct Hooks {
        std::function<void()> sync;
        std::function<void(const char* textKey)> tell;
    };
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // ---- Documents ----
    void FindControls();
    void SetMacroFolder(const std::filesystem::path& folder);
    void LoadMacroList();
    QStringList GetMacroNames() const;
    int SelectedMacro() const;
    void LoadMacro(const std::filesystem::path& document);
    // Writes the selected macro's rows; true when written. Shows "message_text_17" at 250 rows.
    bool SaveMacro();
    QString AddMacro();
    QString AddMacroFromFile(const std::filesystem::path& file);
    int DeleteMacro();
    // The text and index of a rename ("IsEmpty" for a blank name, -1 when nothing changed).
    struct RenameOutcome {
        QString text;
        int index = -1;
        MacroFolder::RenameResult result = MacroFolder::RenameResult::NoMacro;
    };
    RenameOutcome RenameMacro();
    bool ExportMacro(const std::filesystem::path& destination);
    // The new macro's name, or empty with `error` set (MacroFolder::ImportError).
    QString ImportMacro(const std::filesystem::path& source, int* error = nullptr);

    // ---- Editing ----
    void ShowSelectedMacro();
    void MoveEvent(MacroEditor::Where where);
    void DeleteEvent();
    void DeleteAllEvents();
    void InsertMouseEvent(std::uint32_t message, int parameter);
    // The user's selection in the action list and the delay fields as typed.
    void OnActionSelected(int index);
    void PullDelays();
    void SelectActionRow(QWidget* row);

    // ---- Recording ----
    void SetRecordingRequests(RecordingRequests requests) override { m_requests = std::move(requests); }
    const RecordingRequests& Requests() const { return m_requests; }
    void BeginRecording(int mode) override;
    void EndRecording() override;
    void RecordKey(int flag, const CapturedKey& key) override;
    void RecordMouse(int flag, const CapturedMouse& mouse) override;
    void SaveAndSync() override;
    void SetRecordingUi(bool idle);
    // The start button's mode: 2 when "macro_check_time" is selected, else 1.
    int StartMode() const;
    // Asks the main window to record (nothing when it gave no requests).
    void RequestStart(int mode, int flag);
    void RequestStop();

    MacroEditor& Editor() { return m_editor; }
    MacroFolder& Folder() { return m_folder; }
    QWidget* Control(const char* name) const;
    QListWidget* ActionList() const { return m_actions; }
    QListWidget* NameList() const { return m_names; }

    // RowSink
    void RowInserted(int index) override;
    void RowRemoved(int index) override;
    void RowChanged(int index) override;
    void RowsCleared() override;
    void SelectionChanged(int index) override;

    void Notify(zv::ui::TNotifyUI& msg) override;

private:
    QWidget* buildRow();
    void showRow(QWidget* widget, const ActionRow& row);
    void scroll(const ScrollRequest& s);
    void enableEditing(bool on);
    void addNameItem(const MacroInfo& m);
    bool onStopButton(int x, int y) const;
    void tell(const char* key);

    MacroEditor m_editor;
    MacroFolder m_folder;
    Hooks m_hooks;
    RecordingRequests m_requests;
    QPointer<QListWidget> m_names;
    QPointer<QListWidget> m_actions;
};

} // namespace zv::macros
