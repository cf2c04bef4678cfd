#pragma once
// The automation interface, present only when the program runs with --automation: end-to-end
// tests and accessibility tools list a window's controls, read their properties, act on them as
// a user would, and save screenshots, with nothing but a D-Bus client.

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QWidget;

namespace zv::app {

inline constexpr char kAutomationPath[] = "/com/talvorn/Zentrovi/Automation";
inline constexpr char kAutomationInterface[] = "com.talvorn.Zentrovi.Automation";

class Automation : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.talvorn.Zentrovi.Automation")

public:
    explicit Automation(QObject* parent = nullptr);
    bool registerObject();

    // The window a name stands for: a window class name ("MainWnd", "MsgWnd") or object name.
    static QWidget* findWindow(const QString& name);

public Q_SLOTS:
    // Window class names of the open windows.
    Q_SCRIPTABLE QStringList ListWindows();
    // Names of the named controls of a window, in tree order; a control on a device page is listed
    // as "kind/name" ("mouse/DPI_slider_1"), which every call taking a control name accepts (a
    // plain name finds the first control of that name).
    Q_SCRIPTABLE QStringList ListControls(const QString& window);
    // Every device page: "<kind> tab=shown|hidden connection=none|wired|receiver chunk=<bytes>".
    Q_SCRIPTABLE QStringList ListDevices();
    // How often discovery has announced the end of its first pass (the registered message).
    Q_SCRIPTABLE int FirstPassNotices();
    // Music lighting: "spectra=N keyboard=M capture=on|off output=NAME".
    Q_SCRIPTABLE QString MusicStatus();
    // "text", "visible", "enabled", "selected", "value", "minvalue", "maxvalue", "selecteditem",
    // "bkcolor" (AARRGGBB), "class", "textkey" of one control, and "shown", "minimized" of its
    // window.
    Q_SCRIPTABLE QVariantMap GetProperties(const QString& window, const QString& control);
    Q_SCRIPTABLE QString GetProperty(const QString& window, const QString& control, const QString& property);
    // Acts on a control: "click"; "select" with an item index; "slide" with a value; "type" with a
    // text (the field then loses the focus, as when the user leaves it); "focus" (as a click into it).
    Q_SCRIPTABLE void Act(const QString& window, const QString& control, const QString& action,
                          const QString& argument);
    // What the user sees of a window: one line per shown control (shown itself and in a shown
    // window, named or with a text), in tree order: "address<TAB>class<TAB>flags<TAB>text", the
    // address as ListControls gives it (a device's tab item is "kind/..." as well), flags "s" when
    // selected and "d" when disabled, the text as shown (tabs and line breaks as spaces).
    Q_SCRIPTABLE QStringList ShownControls(const QString& window);
    // Saves a PNG of the window to an absolute path whose folder exists.
    Q_SCRIPTABLE void Screenshot(const QString& window, const QString& path);
    // Answers for the next open and save file choices, in order, each given in place of the
    // dialog: an absolute path, or "" for a cancelled dialog; an empty list drops those queued.
    // More than kMaxQueuedFileChoices waiting is refused. Returns how many are queued.
    Q_SCRIPTABLE int ChooseFiles(const QStringList& paths);

private:
    QWidget* control(const QString& window, const QString& name);
    void fail(const QString& message);
};

} // namespace zv::app
