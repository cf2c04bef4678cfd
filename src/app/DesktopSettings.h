#pragma once
// The desktop's own mouse and keyboard settings: whichever settings tool of the desktops we know
// is installed, the current desktop's first.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zv::app {

inline constexpr int kDesktopMouseSettings = 0;
inline constexpr int kDesktopKeyboardSettings = 1;

struct DesktopTool {
    QString program; // a file name to look up on PATH (absolute once found)
    QStringList arguments;
    QStringList desktops; // XDG_CURRENT_DESKTOP names it belongs to
};

// The tools for `index` (0 mouse, 1 keyboard) in the order they are tried: those of the desktops
// named in `currentDesktop` (XDG_CURRENT_DESKTOP, colon-separated) first, then the others.
std::vector<DesktopTool> DesktopSettingsCandidates(int index, const QString& currentDesktop);

// The first candidate found on `pathVariable` (a PATH value), its program made absolute.
std::optional<DesktopTool> FindDesktopSettingsTool(int index, const QString& pathVariable,
                                                   const QString& currentDesktop);

// Starts the tool of this session, detached; false when none is installed or it did not start.
bool OpenDesktopSettings(int index);

} // namespace zv::app
