// The desktop's own mouse and keyboard settings: which installed tool is chosen, looked up on an
// injected PATH only.
#include "app/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using zv::app::FindDesktopSettingsTool;

// An executable file `name` in `dir`.
void install(const QTemporaryDir& dir, const char* name, bool executable = true) {
    // Creates the file in the temporary folder under the given name with only a shell header line,
    // so each tool exists as a real, non-empty file.
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // Owner read and write are always set, and owner execute only when `executable` is true, so a
    // non-executable tool differs from the others by that bit alone.
    auto perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) perms |= QFile::ExeOwner;
    QFile::setPermissions(f.fileName(), perms);
}

TEST(DesktopSettings, TheCurrentDesktopsToolComesFirstAndOnlyThePathIsSearched) {
    // Folder a holds the GNOME tool; b holds the XFCE mouse tool, a non-executable XFCE keyboard
    // file and systemsettings; the third folder stays empty.
    QTemporaryDir a, b, empty;
    ASSERT_TRUE(a.isValid() && b.isValid() && empty.isValid());
    install(a, "gnome-control-center");
    install(b, "xfce4-mouse-settings");
    install(b, "xfce4-keyboard-settings", false); // not executable: not a tool
    install(b, "systemsettings");
    // A PATH-style list with a searched before b; no tool name occurs in both folders.
    const QString path = a.path() + QStringLiteral(":") + b.path();
    struct Case {
        int index;
        const char* desktop;
        QString path;
        QString program; // empty: none
        QStringList arguments;
    };
    // Traced from the rows: "ubuntu:GNOME" still picks the GNOME tool, "kde" matches like "KDE",
    // and "Sway" with only b picks systemsettings over xfce4-mouse-settings. An empty folder, a
    // null path and index 2 each find nothing. Index 0 rows get the mouse arguments and index 1
    // rows the keyboard ones.
    const Case cases[] = {
        {0, "XFCE", path, b.filePath(QStringLiteral("xfce4-mouse-settings")), {}},
        {0,
         "ubuntu:GNOME",
         path,
         a.filePath(QStringLiteral("gnome-control-center")),
         {QStringLiteral("mouse")}},
        {1, "KDE", path, b.filePath(QStringLiteral("systemsettings")), {QStringLiteral("kcm_keyboard")}},
        {0, "kde", path, b.filePath(QStringLiteral("systemsettings")), {QStringLiteral("kcm_mouse")}},
        // an unknown or missing desktop: the first tool found in the fixed order
        {1, "", path, a.filePath(QStringLiteral("gnome-control-center")), {QStringLiteral("keyboard")}},
        {0, "Sway", b.path(), b.filePath(QStringLiteral("systemsettings")), {QStringLiteral("kcm_mouse")}},
        {0, "XFCE", empty.path(), {}, {}},
        {0, "XFCE", QString(), {}, {}},
        {2, "XFCE", path, {}, {}},
    };
    for (const Case& c : cases) {
        // The trace names desktop, index and path, so a failing row can be told apart from the
        // others.
        SCOPED_TRACE(std::string(c.desktop) + " " + std::to_string(c.index) + " " + c.path.toStdString());
        const auto tool = FindDesktopSettingsTool(c.index, c.path, QString::fromLatin1(c.desktop));
        // An assertion, so a row that finds no tool ends before `tool` is dereferenced.
        ASSERT_EQ(tool.has_value(), !c.program.isEmpty());
        if (!tool) continue;
        // cleanPath makes the comparison ignore doubled separators and dot segments in the joined
        // paths.
        EXPECT_EQ(QDir::cleanPath(tool->program), QDir::cleanPath(c.program));
        EXPECT_EQ(tool->arguments, c.arguments);
    }
}

} // namespace
