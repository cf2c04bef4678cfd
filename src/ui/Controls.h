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
// A language text taken as a format: each "%d" or "%s" in it, in order, is replaced by the next of
// `args`; the text follows language changes as SetText's does.
void SetFormattedText(QWidget* control, const QString& key, const QStringList& args);
// Word-wrapped labels show their texts through this: the characters of each Chinese or Japanese
// phrase are joined (U+2060) so lines break after its punctuation or at spaces, never inside a
// word, and a path is not split at its slashes. GetText gives the text without the joiners.
QString BreakAtPhrases(const QString& text);
inline constexpr QChar kWordJoiner{0x2060};
void SetPlainText(QWidget* control, const QString& text);
QString GetText(QWidget* control);    // what is shown (an edit's content)
QString GetTextKey(QWidget* control); // the key given to SetText, empty for plain texts
void SetToolTip(QWidget* control, const QString& keyOrText);
// The key (or plain text) the tool tip was given, whatever language it shows in.
QString GetToolTipKey(QWidget* control);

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
// An option's background image while it is selected (its background image shows otherwise).
void SetSelectedImage(QWidget* option, const QString& image);
// An option's background colour while it is selected (its background colour shows otherwise).
void SetSelectedBkColor(QWidget* option, std::uint32_t argb);
std::uint32_t GetSelectedBkColor(QWidget* option);
QString GetSelectedImage(QWidget* option);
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
// The same at a given position (an index past the end appends); later items move down one.
int AddItemAt(QWidget* control, int index, const QString& keyOrText, const QString& userData = {});
int AddPlainItemAt(QWidget* control, int index, const QString& text, const QString& userData = {});
int AddContainerItemAt(QListWidget* list, int index, QWidget* element);
// Removing the selected item selects another one (the next, else the previous); that change
// sends "itemselect" (new index, removed index) with notify. Removing another item is silent.
bool RemoveItemAt(QWidget* control, int index, bool notify = true);
void RemoveAllItems(QWidget* control); // silent
QString GetItemText(QWidget* control, int index);
QString GetItemUserData(QWidget* control, int index);
QWidget* GetItemControl(QListWidget* list, int index); // a container element's tree
// An item's text (key or plain text) and tool tip (key or text, as SetToolTip); silent.
void SetItemText(QWidget* control, int index, const QString& keyOrText);
void SetPlainItemText(QWidget* control, int index, const QString& text);
void SetItemUserData(QWidget* control, int index, const QString& data);
void SetItemToolTip(QWidget* control, int index, const QString& keyOrText);
QString GetItemToolTip(QWidget* control, int index);
// A hidden item keeps its index and can still be selected by the program; the user can neither
// see nor reach it (a combo's arrow keys pass over it).
void SetItemVisible(QWidget* control, int index, bool visible);
bool IsItemVisible(QWidget* control, int index);
// Height of every label item of a combo's list or a list, in skin units (zoomed with the window);
// 0 leaves the style's height.
void SetItemHeight(QWidget* control, int height);

// Scrolling a list (or any scrolling container): bring item `index` into view, go to either end,
// or move by whole lines (positive: down).
void EnsureVisible(QWidget* list, int index);
void ScrollToStart(QWidget* control);
void ScrollToEnd(QWidget* control);
void ScrollLines(QWidget* control, int lines);

// ---- Containers -------------------------------------------------------------------------------

// The controls a container holds, in layout order (nested layouts included), the pages of a tab
// layout, or the element trees of a list (nullptr for its label items). GetCount counts them too.
QWidget* GetItemAt(QWidget* container, int index);
int GetItemIndex(QWidget* container, QWidget* control);
// Puts a control (or a tree built with CDialogBuilder) into a container's layout, as a page of a
// tab layout, or as a list's container element; binds and zooms it. Returns its index, -1 when
// the container cannot hold it.
int AddControl(QWidget* container, QWidget* control);
int AddControlAt(QWidget* container, int index, QWidget* control);

// The class name the skin gave the control ("DeviceKeyButton" for an element made by the
// creation callback or the factory), else its Qt class name.
QString GetClass(QWidget* control);

// A control without mouse input ignores clicks, wheel and hover for itself and everything inside
// it, including children added later; it still shows as enabled.
void SetMouseEnabled(QWidget* control, bool enabled);
bool IsMouseEnabled(QWidget* control);

// Named styles: a control carrying style name "macro_label_down_style" takes the rules that
// skin/style.qss writes for [skinstyle="macro_label_down_style"]. Empty removes the name.
void SetStyleName(QWidget* control, const QString& styleName);
QString GetStyleName(QWidget* control);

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
