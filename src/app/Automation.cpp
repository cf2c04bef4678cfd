/*
 * Serves the automation bus interface: it finds top-level windows by class or object name,
 * resolves control addresses of the form "kind/name" through the device pages that DeviceManager
 * owns, and reads, lists or acts on the controls it finds. Errors go through fail, which answers
 * with an InvalidArgs error only when the call came over D-Bus; a direct C++ caller just gets an
 * empty or null result. Act checks everything before it sends its reply early and only then runs
 * the action. Lists follow findChildren order.
 */
#include "app/Automation.h"

#include "app/DeviceManager.h"
#include "app/FileChoice.h"
#include "app/MusicHandlers.h"
#include "controls/DeviceKeyButton.h"
#include "ui/Controls.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <array>
#include <functional>

namespace zv::app {

namespace {

// A window-framework window answers with its class name and any other widget with its object name.
QString windowName(QWidget* w) {
    if (auto* base = qobject_cast<zv::ui::WindowImplBase*>(w)) return base->GetWindowClassName();
    return w->objectName();
}

// The value becomes eight zero-padded upper-case hex digits, so 0x80 gives "00000080".
QString colourText(std::uint32_t argb) {
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

Automation::Automation(QObject* parent) : QObject(parent) {}

bool Automation::registerObject() {
    // ExportScriptableSlots puts only the Q_SCRIPTABLE slots on the bus.
    return QDBusConnection::sessionBus().registerObject(kAutomationPath, kAutomationInterface, this,
                                                        QDBusConnection::ExportScriptableSlots);
}

QWidget* Automation::findWindow(const QString& name) {
    // An empty name matches nothing, not the first untitled window.
    if (name.isEmpty()) return nullptr;
    QWidget* hidden = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Closed framework windows are skipped even while their widgets still exist.
        if (auto* base = qobject_cast<zv::ui::WindowImplBase*>(w); base && base->IsClosed()) continue;
        // A name may match either the class name or the object name.
        if (windowName(w) != name && w->objectName() != name) continue;
        if (w->isVisible()) return w; // a shown window wins over a hidden one of the same class
        // Only the first hidden match is kept, and it is returned only when no visible match turns
        // up.
        hidden = hidden ? hidden : w;
    }
    return hidden;
}

void Automation::fail(const QString& message) {
    // Outside a bus call there is no message to answer, so the error is dropped.
    if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, message);
}

namespace {

// The page, power panel and tab item of a device kind: the roots its controls are addressed in.
std::array<QWidget*, 3> rootsOf(const DeviceManager* devices, const QString& kind) {
    // Any of the three roots may be null; callers check each one.
    return {devices->PageOfKind(kind), devices->PowerPanelOfKind(kind), devices->TabItemOfKind(kind)};
}

// The kind whose page, power panel or tab item holds a control (not the root itself), or "".
QString kindOf(const DeviceManager* devices, QWidget* c) {
    // Without a DeviceManager no control belongs to a kind.
    if (!devices) return {};
    for (const QString& kind : devices->KindNames())
        for (QWidget* root : rootsOf(devices, kind))
            if (root && root != c && root->isAncestorOf(c)) return kind;
    return {};
}

} // namespace

QWidget* Automation::control(const QString& window, const QString& name) {
    QWidget* w = findWindow(window);
    if (!w) {
        fail(QStringLiteral("no window \"%1\"").arg(window));
        return nullptr;
    }
    // A plain name searches the whole window only.
    std::array<QWidget*, 3> roots{w, nullptr, nullptr};
    QString leaf = name;
    // "mouse/DPI_slider_1": the control of that name on the mouse's page (or its power panel, or
    // its tab item: "mouse/device_select").
    if (const int slash = name.indexOf(QLatin1Char('/')); slash > 0) {
        const auto* devices = w->findChild<DeviceManager*>();
        // A window without a DeviceManager gives three null roots, which the check below turns
        // into an error.
        roots = devices ? rootsOf(devices, name.left(slash)) : std::array<QWidget*, 3>{};
        leaf = name.mid(slash + 1);
        // Only the page must exist; a missing power panel or tab item is simply not searched.
        if (!roots[0]) {
            fail(QStringLiteral("no device page \"%1\" in \"%2\"").arg(name.left(slash), window));
            return nullptr;
        }
    }
    QWidget* c = nullptr;
    for (QWidget* root : roots)
        if (!c && root && !leaf.isEmpty()) c = zv::ui::FindSubControlByName(root, leaf);
    if (!c) fail(QStringLiteral("no control \"%1\" in \"%2\"").arg(name, window));
    return c;
}

QStringList Automation::ListWindows() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only open framework windows are listed, although findWindow also accepts other top-level
        // widgets by object name.
        if (auto* base = qobject_cast<zv::ui::WindowImplBase*>(w); base && !base->IsClosed())
            names << windowName(w);
    }
    return names;
}

QStringList Automation::ListControls(const QString& window) {
    QWidget* w = findWindow(window);
    if (!w) {
        fail(QStringLiteral("no window \"%1\"").arg(window));
        return {};
    }
    // Controls on a device page are listed by their address "kind/name", every page having
    // controls of the same names.
    const auto* devices = w->findChild<DeviceManager*>();
    QStringList names;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        QString n = c->objectName();
        // Unnamed widgets and Qt's internal "qt_" children are left out.
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_"))) continue;
        if (const QString kind = kindOf(devices, c); !kind.isEmpty()) n = kind + QLatin1Char('/') + n;
        // Every device page has controls of the same names, so an address repeats; each one is
        // listed once, at its first place.
        if (!names.contains(n)) names << n;
    }
    return names;
}

QStringList Automation::ListDevices() {
    QWidget* w = findWindow(QStringLiteral("MainWnd"));
    const auto* devices = w ? w->findChild<DeviceManager*>() : nullptr;
    // Without the main window or its DeviceManager the answer is an empty list, not an error.
    return devices ? devices->DeviceLines() : QStringList{};
}

int Automation::FirstPassNotices() {
    QWidget* w = findWindow(QStringLiteral("MainWnd"));
    const auto* devices = w ? w->findChild<DeviceManager*>() : nullptr;
    // A missing window also gives 0, the same as no notice yet.
    return devices ? devices->FirstPassNotices() : 0;
}

QString Automation::MusicStatus() {
    QWidget* w = findWindow(QStringLiteral("MainWnd"));
    const auto* music = w ? w->findChild<MusicFeature*>() : nullptr;
    // An empty text means the main window or its MusicFeature was not found.
    return music ? music->Status() : QString();
}

QVariantMap Automation::GetProperties(const QString& window, const QString& name) {
    QWidget* c = control(window, name);
    // control has already sent the error reply.
    if (!c) return {};
    QVariantMap p;
    p[QStringLiteral("class")] = QString::fromLatin1(c->metaObject()->className());
    p[QStringLiteral("text")] = zv::ui::GetText(c);
    p[QStringLiteral("visible")] = zv::ui::IsVisible(c);
    p[QStringLiteral("enabled")] = zv::ui::IsEnabled(c);
    p[QStringLiteral("selected")] = zv::ui::IsSelected(c);
    p[QStringLiteral("value")] = zv::ui::GetValue(c);
    p[QStringLiteral("minvalue")] = zv::ui::GetMinValue(c);
    p[QStringLiteral("maxvalue")] = zv::ui::GetMaxValue(c);
    p[QStringLiteral("selecteditem")] = zv::ui::GetCurSel(c);
    p[QStringLiteral("count")] = zv::ui::GetCount(c);
    // The colour is returned as text, so the map's bkcolor matches GetProperty's string.
    p[QStringLiteral("bkcolor")] = colourText(zv::ui::GetBkColor(c));
    p[QStringLiteral("textkey")] = zv::ui::GetTextKey(c);
    p[QStringLiteral("bkimage")] = zv::ui::GetBkImage(c);
    // A key or LED button of a device drawing: the colour its preview shows, and its tool tip.
    if (auto* key = qobject_cast<zv::controls::CDeviceKeyButtonUI*>(c)) {
        p[QStringLiteral("ledcolour")] = colourText(key->ShownColour().rgba());
        p[QStringLiteral("tooltip")] = key->toolTip();
    }
    // The state of the window that holds the control: shown at all, and minimised.
    p[QStringLiteral("shown")] = c->window()->isVisible();
    p[QStringLiteral("minimized")] = c->window()->isMinimized();
    return p;
}

QString Automation::GetProperty(const QString& window, const QString& name, const QString& property) {
    const QVariantMap p = GetProperties(window, name);
    // An empty map means the control lookup failed and its error has already been sent, so no
    // second error follows.
    if (p.isEmpty()) return {};
    if (!p.contains(property)) {
        fail(QStringLiteral("unknown property \"%1\"").arg(property));
        return {};
    }
    const QVariant v = p.value(property);
    // Booleans become "true" or "false"; every other value goes through QVariant::toString.
    return v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                         : v.toString();
}

void Automation::Act(const QString& window, const QString& name, const QString& action,
                     const QString& argument) {
    QWidget* c = control(window, name);
    if (!c) return;
    if (!c->isEnabled()) return fail(QStringLiteral("\"%1\" is disabled").arg(name));
    // isVisibleTo looks only within the control's own window, so a control in a hidden window can
    // still pass here.
    if (!c->isVisibleTo(c->window())) return fail(QStringLiteral("\"%1\" is hidden").arg(name));
    // A window behind a modal one takes no clicks from the user either.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != c->window())
        return fail(QStringLiteral("\"%1\" waits for the window \"%2\"").arg(name, windowName(modal)));
    // Everything is checked first; the caller then gets its answer before the action runs, as a
    // user's click returns at once: an action that opens a modal window (a question in the
    // message box) must not hold the reply until that window closes.
    bool ok = true;
    std::function<void()> act;
    if (action == QLatin1String("click")) {
        auto* button = qobject_cast<QAbstractButton*>(c);
        if (!button) return fail(QStringLiteral("\"%1\" is not a button").arg(name));
        // The button is captured by pointer because the lambda runs after the reply is sent.
        act = [button] { button->click(); };
    } else if (action == QLatin1String("select")) {
        const int index = argument.toInt(&ok);
        // A non-number sets ok to false; with 3 items, "3" is refused because only 0 to 2 exist.
        if (!ok || index < 0 || index >= zv::ui::GetCount(c))
            return fail(QStringLiteral("no item %1 in \"%2\"").arg(argument, name));
        act = [c, index] { zv::ui::SelectItem(c, index, true); };
    } else if (action == QLatin1String("slide")) {
        const int value = argument.toInt(&ok);
        // The range is inclusive: a slider from 0 to 100 takes "100" but refuses "101".
        if (!ok || value < zv::ui::GetMinValue(c) || value > zv::ui::GetMaxValue(c))
            return fail(QStringLiteral("value %1 is outside \"%2\"").arg(argument, name));
        act = [c, value] { zv::ui::SetValue(c, value, true); };
    } else if (action == QLatin1String("type")) {
        if (!qobject_cast<QLineEdit*>(c) && !qobject_cast<QTextEdit*>(c) && !qobject_cast<QPlainTextEdit*>(c))
            return fail(QStringLiteral("\"%1\" is not a text field").arg(name));
        // The text is captured by value since it must survive until the action runs.
        act = [c, argument] {
            if (auto* line = qobject_cast<QLineEdit*>(c))
                line->setText(argument);
            else if (auto* text = qobject_cast<QTextEdit*>(c))
                text->setPlainText(argument);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(c))
                plain->setPlainText(argument);
            // Leaving the field is what confirms an edit.
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QApplication::sendEvent(c, &out);
        };
    } else if (action == QLatin1String("focus")) {
        // What a user's click into a field does: the window becomes active, the field takes the focus.
        act = [c] {
            c->window()->activateWindow();
            c->setFocus(Qt::MouseFocusReason);
        };
    } else {
        return fail(QStringLiteral("unknown action \"%1\"").arg(action));
    }
    // setDelayedReply stops Qt from replying again when the slot returns; the reply is sent here
    // by hand, before act, and a direct C++ caller just runs the action.
    if (calledFromDBus()) {
        setDelayedReply(true);
        connection().send(message().createReply());
    }
    act();
}

QStringList Automation::ShownControls(const QString& window) {
    QWidget* w = findWindow(window);
    if (!w) {
        fail(QStringLiteral("no window \"%1\"").arg(window));
        return {};
    }
    QStringList lines;
    // A hidden window gives an empty list rather than an error.
    if (!w->isVisible()) return lines;
    const auto* devices = w->findChild<DeviceManager*>();
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Child widgets that are windows themselves are left out.
        if (!c->isVisible() || c->isWindow()) continue;
        QString name = c->objectName();
        // Internal "qt_" names count as no name, but such a control is still listed when it shows
        // text.
        if (name.startsWith(QLatin1String("qt_"))) name.clear();
        const bool edit =
            qobject_cast<QLineEdit*>(c) || qobject_cast<QTextEdit*>(c) || qobject_cast<QPlainTextEdit*>(c);
        // Text fields report no text, so an unnamed field is dropped entirely.
        QString text = edit ? QString() : zv::ui::GetText(c);
        if (name.isEmpty() && text.isEmpty()) continue;
        // Unnamed controls keep an empty address even on a device page.
        if (const QString kind = kindOf(devices, c); !kind.isEmpty() && !name.isEmpty())
            name = kind + QLatin1Char('/') + name;
        QString flags;
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable() && b->isChecked())
            flags += QLatin1Char('s');
        if (!c->isEnabled()) flags += QLatin1Char('d');
        // Tabs and line breaks become spaces so that each control stays one line of four
        // tab-separated fields.
        text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << name + QLatin1Char('\t') + QString::fromLatin1(c->metaObject()->className()) +
                     QLatin1Char('\t') + flags + QLatin1Char('\t') + text;
    }
    return lines;
}

void Automation::Screenshot(const QString& window, const QString& path) {
    QWidget* w = findWindow(window);
    if (!w) return fail(QStringLiteral("no window \"%1\"").arg(window));
    const QFileInfo info(path);
    // The path must be absolute, end in .png in any case, and sit in an existing folder.
    if (!info.isAbsolute() || info.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0 ||
        !info.absoluteDir().exists())
        return fail(QStringLiteral("need an absolute .png path in an existing folder"));
    // grab renders the widget's current contents even if it is not on top.
    if (!w->grab().save(path, "PNG")) fail(QStringLiteral("could not write \"%1\"").arg(path));
}

int Automation::ChooseFiles(const QStringList& paths) {
    // A relative path would land wherever the program was started.
    for (const QString& p : paths)
        if (!p.isEmpty() && !QFileInfo(p).isAbsolute()) {
            fail(QStringLiteral("\"%1\" is not an absolute path").arg(p));
            // One relative path rejects the whole list, so the queue count returned is unchanged.
            return queuedFileChoices();
        }
    // queueFileChoices failing means the limit would be passed; the count is returned either way.
    if (!queueFileChoices(paths))
        fail(QStringLiteral("at most %1 answers can wait").arg(kMaxQueuedFileChoices));
    return queuedFileChoices();
}

} // namespace zv::app
