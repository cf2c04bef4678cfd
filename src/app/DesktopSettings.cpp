/*
 * Picks which desktop settings program to start for the mouse or the keyboard page. A fixed table
 * of known tools is reordered so that the tools of the desktops named in XDG_CURRENT_DESKTOP come
 * first. Each candidate is then looked up in the PATH directories in that order, and the first one
 * found is started detached.
 */
#include "app/DesktopSettings.h"

#include "common/DebugLog.h"

#include <QProcess>
#include <QStandardPaths>

namespace zv::app {

namespace {

// Desktop names are matched case-insensitively against the XDG_CURRENT_DESKTOP entries, and all of
// these share one tool.
const QStringList kGnome{QStringLiteral("GNOME"), QStringLiteral("Unity"), QStringLiteral("Budgie"),
                         QStringLiteral("Pantheon"), QStringLiteral("ubuntu")};
const QStringList kKde{QStringLiteral("KDE")};

DesktopTool tool(const char* program, QStringList arguments, QStringList desktops) {
    return DesktopTool{QString::fromLatin1(program), std::move(arguments), std::move(desktops)};
}

// Any index other than the mouse one yields the keyboard variants. DesktopSettingsCandidates
// rejects other indices before calling this.
std::vector<DesktopTool> allTools(int index) {
    const bool mouse = index == kDesktopMouseSettings;
    const QString page = mouse ? QStringLiteral("mouse") : QStringLiteral("keyboard");
    const QString kcm = mouse ? QStringLiteral("kcm_mouse") : QStringLiteral("kcm_keyboard");
    return {
        tool("gnome-control-center", {page}, kGnome),
        tool("systemsettings", {kcm}, kKde),
        tool("kcmshell6", {kcm}, kKde),
        tool("kcmshell5", {kcm}, kKde),
        tool(mouse ? "xfce4-mouse-settings" : "xfce4-keyboard-settings", {}, {QStringLiteral("XFCE")}),
        tool(mouse ? "mate-mouse-properties" : "mate-keyboard-properties", {}, {QStringLiteral("MATE")}),
        tool("cinnamon-settings", {page}, {QStringLiteral("X-Cinnamon"), QStringLiteral("Cinnamon")}),
        tool("lxqt-config-input", {}, {QStringLiteral("LXQt")}),
        tool("lxinput", {}, {QStringLiteral("LXDE")}),
    };
}

} // namespace

std::vector<DesktopTool> DesktopSettingsCandidates(int index, const QString& currentDesktop) {
    if (index != kDesktopMouseSettings && index != kDesktopKeyboardSettings) return {};
    std::vector<DesktopTool> tools = allTools(index);
    std::vector<DesktopTool> ordered;
    std::vector<bool> taken(tools.size(), false);
    // Desktops are taken in the order the variable lists them. For "ubuntu:GNOME", the first tool
    // is the one matched through "ubuntu". A tool already claimed by an earlier desktop is not
    // added again.
    for (const QString& desktop : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (std::size_t i = 0; i < tools.size(); ++i) {
            if (taken[i] || !tools[i].desktops.contains(desktop.trimmed(), Qt::CaseInsensitive)) continue;
            ordered.push_back(tools[i]);
            taken[i] = true;
        }
    }
    // Tools that match no listed desktop follow in table order. An empty or unknown desktop value
    // therefore tries every tool in table order.
    for (std::size_t i = 0; i < tools.size(); ++i)
        if (!taken[i]) ordered.push_back(tools[i]);
    return ordered;
}

std::optional<DesktopTool> FindDesktopSettingsTool(int index, const QString& pathVariable,
                                                   const QString& currentDesktop) {
    const QStringList dirs = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (dirs.isEmpty()) return std::nullopt; // no PATH: nothing is looked up anywhere else
    // t is a copy, so writing the absolute path into it leaves the candidate list unchanged.
    for (DesktopTool t : DesktopSettingsCandidates(index, currentDesktop)) {
        const QString found = QStandardPaths::findExecutable(t.program, dirs);
        if (found.isEmpty()) continue;
        t.program = found;
        return t;
    }
    return std::nullopt;
}

bool OpenDesktopSettings(int index) {
    const auto t = FindDesktopSettingsTool(index, qEnvironmentVariable("PATH"),
                                           qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (!t) {
        zv::log::write(zv::log::Channel::App, "no desktop settings tool found");
        return false;
    }
    zv::log::write(zv::log::Channel::App, "desktop settings: " + t->program.toStdString());
    // The result is also false when the process could not be started, after the tool has already
    // been logged.
    return QProcess::startDetached(t->program, t->arguments);
}

} // namespace zv::app
