#pragma once
// The settings window: the language list and the update tab. At most one exists; the main window
// creates it with its own handle, the current language index and the rows to ask about.

#include "ui/Window.h"
#include "windows/HttpClient.h"
#include "windows/UpdateCheck.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <thread>

class QListWidget;

namespace zv::windows {

// Private messages of the settings window.
namespace setwnd_msg {
inline constexpr zv::ui::UINT LanguageChanged = 3089;
inline constexpr zv::ui::UINT ItemUpdated = 3092;
inline constexpr zv::ui::UINT ClearUpdateNotice = 3094;
} // namespace setwnd_msg

class CSetWnd : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    // `owner` receives 3089 with the chosen language index (and 3094); `languages` are the texts of
    // the language list in index order; `rows` are asked about once, when the window is first shown.
    CSetWnd(zv::ui::HWND owner, int languageIndex, QStringList languages, QVector<UpdateProduct> rows);
    ~CSetWnd() override;

    QString GetSkinFile() override { return QStringLiteral("setwnd.xml"); }
    QString GetWindowClassName() const override { return QStringLiteral("SetWnd"); }
    void InitWindow() override;
    void Notify(zv::ui::TNotifyUI& msg) override;
    zv::ui::LRESULT HandleMessage(zv::ui::UINT uMsg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam,
                                  bool& bHandled) override;
    void OnFinalMessage() override;

    // Values other than 48, 72, 96, 120, 144, 168, 192 become 96.
    void SetDpi(int dpi);
    void ShowUpdateTab();
    void ShowLanguageTab();
    // Heap windows delete themselves when they have closed.
    void DeleteOnFinal() { m_deleteOnFinal = true; }

    // ---- State (tests, automation) ----
    int OverallStatus() const { return m_overall; }
    bool CheckRunning() const { return m_checkRunning.load(); }
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    int ItemStatus(int i) const;
    QWidget* Item(int i) const;
    QString LastCheckDate() const { return m_lastCheck; }
    // Client settings for the check (tests: a certificate authority, short time-outs).
    HttpClient& Client() { return m_client; }
    void SetServerBase(const QString& base) { m_serverBase = base; }

    // Shows results as a finished check would (screenshots); the check itself is not started.
    void ShowResults(const QVector<UpdateResult>& results);

    // Progress (0-100) and completion of the item being updated (what a downloader would report).
    void ReportProgress(int item, int percent);
    void ReportCompleted(int item);

Q_SIGNALS:
    void checkFinished(int overallStatus);
    void aboutRequested(); // "menubtn"
    void quitRequested();  // the window system's close ends the program

private:
    struct ItemState {
        QPointer<QWidget> control;
        UpdateProduct row;
        UpdateResult result;
        int status = update_status::UpToDate;
    };
    void FillLanguageList();
    void RefreshItemSizes();
    void StartCheck();
    void StopCheck();
    void AddItems();
    void ApplyResult(int index, const UpdateResult& result);
    void ShowUnreachable(int index);
    void FinishCheck();
    void SetItemStatus(int index, int status);
    void SetOverallStatus(int status);
    void UpdateActionButton();
    void ShowUpdateHints();
    bool AnyItemBusy() const;

    zv::ui::HWND m_owner = 0;
    int m_languageIndex = -1;
    QStringList m_languages;
    QVector<UpdateProduct> m_rows;
    std::vector<ItemState> m_items;
    QString m_serverBase;
    QString m_lastCheck;
    int m_overall = -1;
    HttpClient m_client;
    std::thread m_check;
    std::atomic<bool> m_checkRunning{false};
    std::atomic<bool> m_stop{false};
    bool m_checkStarted = false;
    bool m_deleteOnFinal = false;
};

} // namespace zv::windows
