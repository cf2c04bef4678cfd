/*
 * Open and save file choices take their answer from a process-wide first-in, first-out queue when
 * it holds one, and show a Qt file dialog only when it is empty. The queue is a function-local
 * static shared by both choosers and by the queueing functions, so answers are used up one per
 * choice in the order they were queued.
 */
#include "app/FileChoice.h"

#include <QFileDialog>
#include <QFileInfo>

#include <deque>

namespace zv::app {

namespace {

// Only the UI thread chooses files and the automation interface runs there too.
std::deque<QString>& queued() {
    // Built on first use and kept for the life of the process.
    static std::deque<QString> answers;
    return answers;
}

bool takeQueued(QString& path) {
    if (queued().empty()) return false;
    path = queued().front();
    queued().pop_front();
    return true;
}

} // namespace

QString chooseOpenFile(QWidget* parent, const QString& filter) {
    QString path;
    // A queued "" comes back unchanged, which callers see as a cancelled dialog.
    if (takeQueued(path)) return path;
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString chooseSaveFile(QWidget* parent, const QString& filter, const QString& defaultSuffix) {
    QString path;
    if (!takeQueued(path)) {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(filter);
        if (!defaultSuffix.isEmpty()) dialog.setDefaultSuffix(defaultSuffix);
        // A rejected dialog, or one that returns no file, gives "" and skips the suffix step
        // below.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        path = dialog.selectedFiles().constFirst();
    }
    // A dialog of the desktop may hand the name back as typed.
    if (!path.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultSuffix;
    // Queued answers pass through the same suffix step: a queued "out" with suffix "csv" returns
    // "out.csv", while a queued "" stays "".
    return path;
}

bool queueFileChoices(const QStringList& paths) {
    // After the clear the size check sees 0 queued and 0 asked, so an empty list always returns
    // true.
    if (paths.isEmpty()) queued().clear();
    // Example: with 60 waiting and 5 paths given, 5 > 64 − 60 = 4, so the call returns false and
    // none of the 5 are queued.
    if (paths.size() > kMaxQueuedFileChoices - queuedFileChoices()) return false;
    for (const QString& p : paths) queued().push_back(p);
    return true;
}

int queuedFileChoices() {
    return static_cast<int>(queued().size());
}

} // namespace zv::app
