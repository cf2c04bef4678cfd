#pragma once
// Operations on controls by name and by kind. A control is any QWidget of a window's tree; the
// functions look at its Qt class (button, option, combo, slider, edit, list, tab layout, ...) and
// do what the kind supports, quietly doing nothing where it does not apply.
//
// "notify" parameters: true sends the notification a user's change would send, false changes the
// control silently (signals are blocked for the change).

#include "ui/UiTypes.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <utility>

class QListWidget;

namespace zv::ui {

// ---- Lookup -----------------------------------------------------------------------------------

// The first control named `name` in the tree under `root` (root itself included), or nullptr.
QWidget* FindSubControlByName(QWidget* root, const QString& name);
template <class T> T* FindSubControlByName(QWidget* root, const QString& name) {
    return qobject_cast<T*>(FindSubControlByName(root, name));
}

// "DPI_slider_3" gives {"DPI_slider_", 3}; a name without a trailing number gives {name, -1}.
struct IndexName {
    QString prefix;
    int index = -1;
};
IndexName SplitIndexName(const QString& name);
// "DPI_slider_" + 3 -> "DPI_slider_3".
inline QString IndexedName(const QString& prefix, int index) {
    return prefix + QString::number(index);
}

// ---- Notifications ----------------------------------------------------------------------------

// Delivers a notification from `sender` on the UI thread: first to the sender itself when it is
// an INotifyUI, then to the notifiers and the Notify of the window holding it. async posts it to
// the event loop instead of delivering at once. Safe to call from any thread (then always async).
void SendNotify(QWidget* sender, const QString& type, WPARAM wParam = 0, LPARAM lParam = 0,
                bool async = false);

// Hooks the controls of a tree (signals and events -> notifications, option groups, bound tab
// layouts, edit modes, text keys). The builder does this for every tree it builds; call it for
// controls made in code and added to a window afterwards. Binding twice is harmless.
void BindControls(QWidget* root);

// ---- Control timers ---------------------------------------------------------------------------

// Starts (or restarts) timer `id` on a control; every `elapseMs` it sends a "timer" notification
// of that control with wParam = id, until KillTimer. Callable from any thread.
bool SetTimer(QWidget* control, UINT id, int elapseMs);
void KillTimer(QWidget* control, UINT id);
void KillTimer(QWidget* control); // all of its timers

// ---- Common properties ------------------------------------------------------------------------

// Text: a language key or a plain text. SetText stores the key and shows its text in the current
// language (the key itself when no language has it); the text follows language changes.
// SetPlainText shows the text as it is (names typed by the user, numbers).
void SetText(QWidget* control, const QString& keyOrText);
void SetPlainText(QWidget* control, const QString& text);
QString GetText(QWidget* control);    // what is shown (an edit's content)
QString GetTextKey(QWidget* control); // the key given to SetText, empty for plain texts
void SetToolTip(QWidget* control, const QString& keyOrText);

void SetUserData(QWidget* control, const QString& data);
QString GetUserData(QWidget* control);
void SetTag(QWidget* control, std::uintptr_t tag);
std::uintptr_t GetTag(QWidget* control);

// The control's own visibility flag (true even while its window is hidden).
void SetVisible(QWidget* control, bool visible);
bool IsVisible(QWidget* control);
void SetEnabled(QWidget* control, bool enabled);
bool IsEnabled(QWidget* control);

// Sizes and positions are in skin units (96 DPI) and follow the window's DPI.
void SetPos(QWidget* control, const QRect& rect);
QRect GetPos(QWidget* control);
void SetFixedWidth(QWidget* control, int width);
void SetFixedHeight(QWidget* control, int height);
int GetFixedWidth(QWidget* control);
int GetFixedHeight(QWidget* control);

// Colours are 0xAARRGGBB; images are paths relative to the skin folder (or absolute).
void SetBkColor(QWidget* control, std::uint32_t argb);
std::uint32_t GetBkColor(QWidget* control);
void SetBkImage(QWidget* control, const QString& image);
QString GetBkImage(QWidget* control);
void SetForeImage(QWidget* control, const QString& image);
QString GetForeImage(QWidget* control);
void SetBorderSize(QWidget* control, int size);
void SetBorderColor(QWidget* control, std::uint32_t argb);
void SetTextColor(QWidget* control, std::uint32_t argb);
std::uint32_t GetTextColor(QWidget* control);

// ---- Options, check boxes, buttons ------------------------------------------------------------

// Checkable buttons (QRadioButton, QCheckBox, checkable QPushButton/QToolButton). Selecting a
// member of an option group clears the others; with notify each changed member sends
// "selectchanged", without notify none does.
void SetSelected(QWidget* option, bool selected, bool notify = true);
bool IsSelected(QWidget* option);
QString GetGroup(QWidget* option);
void SetGroup(QWidget* option, const QString& group);

// A button or option bound to a tab layout selects page `index` of the tab layout named `layout`
// (in the same window) when clicked or selected.
void BindTabLayout(QWidget* button, const QString& layoutName, int index);

// ---- Item controls: combos, lists, tab layouts ------------------------------------------------

// Combo box, list (QListWidget) or tab layout (QStackedWidget, QTabWidget): selects item `index`
// (-1 clears a combo or list). With notify a combo or list sends "itemselect" (wParam = new
// index, lParam = old index).
bool SelectItem(QWidget* control, int index, bool notify = true);
int GetCurSel(QWidget* control);
int GetCount(QWidget* control);

// Items of combos and lists: label elements hold a text (key or plain text, as SetText),
// container elements hold a control tree. Return the new item's index.
int AddItem(QWidget* control, const QString& keyOrText, const QString& userData = {});
int AddPlainItem(QWidget* control, const QString& text, const QString& userData = {});
int AddContainerItem(QListWidget* list, QWidget* element); // the list takes ownership
bool RemoveItemAt(QWidget* control, int index);
void RemoveAllItems(QWidget* control);
QString GetItemText(QWidget* control, int index);
QString GetItemUserData(QWidget* control, int index);
QWidget* GetItemControl(QListWidget* list, int index); // a container element's tree

// ---- Sliders and progress bars ----------------------------------------------------------------

// Sliders notify "valuechanged" with notify; progress bars never notify.
void SetValue(QWidget* control, int value, bool notify = true);
int GetValue(QWidget* control);
void SetMinValue(QWidget* control, int value);
void SetMaxValue(QWidget* control, int value);
int GetMinValue(QWidget* control);
int GetMaxValue(QWidget* control);
// Thumb images of a slider: normal, under the mouse, pressed (skin paths; empty = unchanged).
void SetThumbImages(QWidget* slider, const QString& normal, const QString& hot = {},
                    const QString& pushed = {});

// ---- Edits ------------------------------------------------------------------------------------

// Number-only: only digits (and '-' when the minimum is below 0) can be typed. Limits: when the
// edit loses focus its number is brought into [min, max] before "killfocus" is sent.
void SetNumberOnly(QWidget* edit, bool numberOnly);
bool IsNumberOnly(QWidget* edit);
void SetEditLimits(QWidget* edit, int minValue, int maxValue);
void SetMaxChar(QWidget* edit, int maxChars);
int GetMaxChar(QWidget* edit);

} // namespace zv::ui
