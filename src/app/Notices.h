#pragma once
// What the main window says after a user's change: that it was saved and written to the device,
// or what became of a profile. The texts are language keys; the line itself is zv::ui::ShowNotice.

#include "ui/Notice.h"

#include <QStringList>

class QWidget;

namespace zv::devices {
class CZentroviUSBDevice;
}

namespace zv::app {

// A change stored in the device's profile and written to the device ("Mouse: saved and written").
void NoticeWritten(zv::devices::CZentroviUSBDevice& device);
// A change stored in the profile only (settings the device does not hold).
void NoticeSaved(zv::devices::CZentroviUSBDevice& device);
// The text of `key` with its "%1", "%2", ... filled from `args`, in the window holding `inWindow`.
void Notice(QWidget* inWindow, const char* key, const QStringList& args = {},
            zv::ui::NoticeKind kind = zv::ui::NoticeKind::Done);

} // namespace zv::app
