#pragma once
// The program's open and save file choices. Answers queued by the automation interface are taken
// first, one per choice, so that tests can drive imports and exports without a dialog.

#include <QString>
#include <QStringList>

class QWidget;

namespace zv::app {

// A file to read, or "" when the user cancelled.
QString chooseOpenFile(QWidget* parent, const QString& filter);
// A file to write, or "" when the user cancelled; a name without a suffix gets `defaultSuffix`
// (when one is given).
QString chooseSaveFile(QWidget* parent, const QString& filter, const QString& defaultSuffix = {});

// No run of imports and exports needs more answers waiting than this.
inline constexpr int kMaxQueuedFileChoices = 64;

// Answers for the next choices, in order ("" answers as a cancelled dialog); an empty list drops
// the answers still queued. Returns false, queueing nothing, when more than kMaxQueuedFileChoices
// would wait.
bool queueFileChoices(const QStringList& paths);
int queuedFileChoices();

} // namespace zv::app
