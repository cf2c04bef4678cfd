#pragma once
// Qt logging categories for the debug output: "zentrovi.hid", "zentrovi.devices", ... one per
// channel of zv::log, all off unless enabled (QT_LOGGING_RULES="zentrovi.hid.debug=true").

#include "common/DebugLog.h"

#include <QLoggingCategory>

namespace zv::ui {

// The category of a channel ("zentrovi.ui" for Channel::Ui).
const QLoggingCategory& LogCategory(zv::log::Channel channel);

// Installs the zv::log sink that forwards channel X to "zentrovi.X" as debug messages, with the
// enabled channels taken from the categories. Call after QCoreApplication exists and again after
// changing the logging rules at run time.
void InstallLogBridge();

// Writes a text to a channel through zv::log (so both worlds share one switch).
void DebugWrite(zv::log::Channel channel, const QString& text);

} // namespace zv::ui
