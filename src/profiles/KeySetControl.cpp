/*
 * Shows one key's assignment in the panel's controls and builds the assignment back from them,
 * using the code rules in zv::keys. FindControls looks up every named control once and stores it
 * in m_controls, at the index of its name in kNames. Until then every lookup yields null, and each
 * helper then does nothing. showCode, BuildAssignment and CaptureKey all share m_edited, the
 * edited current half of the code. Each of them reads the controls into a PanelState, passes it
 * through a zv::keys function, and writes back only the parts that function set. m_key holds the
 * loaded key, whose factory half is the fallback for builds and captures.
 */
#include "profiles/KeySetControl.h"

#include "ui/Controls.h"
#include "ui/Resource.h"

#include <QEvent>

#include <span>
#include <utility>

namespace zv::profiles {

namespace ui = zv::ui;
using zv::keys::Code;
using zv::keys::PanelState;

namespace {
// Index i of this list is the slot of m_controls that holds the control of that name, so its
// length must match the array's 28 slots.
constexpr std::array<const char*, 28> kNames{"keyset_layout",
                                             "keyset_function_combo",
                                             "key_butt_keydefalut",
                                             "key_butt_keysave",
                                             "key_butt_keycancel",
                                             "key_butt_prosave",
                                             "function_switch_tablayout",
                                             "keyset_mousekey_combo",
                                             "keyset_mouseswing_combo",
                                             "keyset_mouseswing_num_edit",
                                             "keyset_mouseswing_delay_edit",
                                             "keyset_mouseswing_speed_edit",
                                             "keyset_mousewheel_combo",
                                             "keyset_mousewheel_num_edit",
                                             "keyset_mousewheel_delay_edit",
                                             "keyset_mousewheel_speed_edit",
                                             "keyset_mousedpi_combo",
                                             "keyset_mousefire_interval_edit",
                                             "keyset_mousefire_num_edit",
                                             "keyset_keyboard_text_edit",
                                             "keyset_media_combo",
                                             "keyset_system_combo",
                                             "keyset_macro_combo",
                                             "keyset_macro_over_combo",
                                             "keyset_macro_cycle_layout",
                                             "keyset_macro_cycle_edit",
                                             "keyset_gunkey_combo",
                                             "keyset_combokey_combo"};

// A missing control reads as empty text, and sel reads it as -1, which PanelState treats as no
// selection.
std::string text(QWidget* w) {
    return w ? ui::GetText(w).toStdString() : std::string();
}
void setText(QWidget* w, const std::string& s) {
    if (w) ui::SetPlainText(w, QString::fromStdString(s));
}
// An edit shows its text as given: the key's name in the current language.
void showKeyText(QWidget* e, const QString& key) {
    ui::SetPlainText(e, ui::CResourceManager::Instance().GetText(key));
}
int sel(QWidget* w) {
    return w ? ui::GetCurSel(w) : -1;
}
void select(QWidget* w, int i) {
    if (w) ui::SelectItem(w, i, false);
}
} // namespace

// The skin gives the panel its layout.
CKeySetControlUI::CKeySetControlUI(QWidget* parent) : QWidget(parent) {}

// Linear search by name. A name not in kNames, or one the skin lacks, gives nullptr.
QWidget* CKeySetControlUI::Control(const char* name) const {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (std::string_view(kNames[i]) == name) return m_controls[i];
    return nullptr;
}

void CKeySetControlUI::FindControls() {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        m_controls[i] = ui::FindSubControlByName(this, QString::fromLatin1(kNames[i]));
    // The hint stands in for the key's settings exactly while they are hidden, whoever hides them.
    m_hint = ui::FindSubControlByName(this, QStringLiteral("keyset_hint"));
    // The filter lets showHint follow every show and hide of the layout. Removing it before
    // installing leaves a single filter when FindControls runs again.
    if (QWidget* layout = Control("keyset_layout")) {
        layout->removeEventFilter(this);
        layout->installEventFilter(this);
    }
    // No show or hide event has come yet, so the hint is set once from the layout's present
    // visibility.
    showHint();
    // Box n is "key_ComBox_check_n", so its index is the modifier number that
    // PanelState::modifierBox uses.
    for (int n = 0; n < 5; ++n)
        m_boxes[n] = ui::FindSubControlByName(this, ui::IndexedName(QStringLiteral("key_ComBox_check_"), n));
    // Lists the skin leaves empty take the built-in tables' names, in table order.
    const std::pair<const char*, std::span<const zv::keys::TableEntry>> lists[] = {
        {"keyset_mousekey_combo", zv::keys::MouseButtonTable()},
        {"keyset_mousedpi_combo", zv::keys::DpiTable()},
        {"keyset_media_combo", zv::keys::MediaTable()},
        {"keyset_system_combo", zv::keys::SystemTable()},
        {"keyset_combokey_combo", zv::keys::ShortcutTable()}};
    // A list the skin already filled keeps its own items. The others get one item per table entry
    // in table order, so a list index is the table index the code rules use.
    for (const auto& [name, table] : lists) {
        QWidget* combo = Control(name);
        if (!combo || ui::GetCount(combo) > 0) continue;
        for (const auto& e : table) ui::AddItem(combo, QString::fromLatin1(e.name));
    }
}

// Macro names are added as plain text, not translated. The item count becomes macroCount for the
// code rules, and the selection is cleared.
void CKeySetControlUI::SetMacroNames(const QStringList& names) {
    QWidget* combo = Control("keyset_macro_combo");
    if (!combo) return;
    ui::RemoveAllItems(combo);
    for (const QString& n : names) ui::AddPlainItem(combo, n);
    select(combo, -1);
}

// Items are matched by their function number, not their position. Any flag other than 1 shows
// items 4 and 10 again.
void CKeySetControlUI::SetDeviceFlag(int flag) {
    QWidget* combo = Control("keyset_function_combo");
    if (!combo) return;
    for (int i = 0; i < ui::GetCount(combo); ++i) {
        const int fn = ui::GetItemUserData(combo, i).toInt();
        if (fn == 4 || fn == 10) ui::SetItemVisible(combo, i, flag != 1);
    }
}

int CKeySetControlUI::macroCount() const {
    return Control("keyset_macro_combo") ? ui::GetCount(Control("keyset_macro_combo")) : 0;
}

// With no selection, or an item whose user data has no number, this gives 0.
int CKeySetControlUI::SelectedFunction() const {
    QWidget* combo = Control("keyset_function_combo");
    const int i = sel(combo);
    return i < 0 ? 0 : ui::GetItemUserData(combo, i).toInt();
}

// Selects exactly box `box` and clears the rest, so -1 or any number outside 0-4 clears all five.
void CKeySetControlUI::SetModifierBox(int box) {
    for (int n = 0; n < 5; ++n)
        if (m_boxes[n]) ui::SetSelected(m_boxes[n], n == box, false);
}

// The lowest selected box wins; with none selected, or none found, the result is -1.
int CKeySetControlUI::GetModifierBox() const {
    for (int n = 0; n < 5; ++n)
        if (m_boxes[n] && ui::IsSelected(m_boxes[n])) return n;
    return -1;
}

PanelState CKeySetControlUI::readState() const {
    PanelState s;
    s.function = SelectedFunction();
    s.mouseButton = sel(Control("keyset_mousekey_combo"));
    s.swingDirection = sel(Control("keyset_mouseswing_combo"));
    s.swingAmount = text(Control("keyset_mouseswing_num_edit"));
    s.swingDelay = text(Control("keyset_mouseswing_delay_edit"));
    s.swingSpeed = text(Control("keyset_mouseswing_speed_edit"));
    s.wheelDirection = sel(Control("keyset_mousewheel_combo"));
    s.wheelAmount = text(Control("keyset_mousewheel_num_edit"));
    s.wheelDelay = text(Control("keyset_mousewheel_delay_edit"));
    s.wheelSpeed = text(Control("keyset_mousewheel_speed_edit"));
    s.dpi = sel(Control("keyset_mousedpi_combo"));
    s.fireInterval = text(Control("keyset_mousefire_interval_edit"));
    s.fireCount = text(Control("keyset_mousefire_num_edit"));
    // keyText is the stored language key, not the edit's translated text. An empty edit means no
    // key.
    s.keyText =
        text(Control("keyset_keyboard_text_edit")).empty() ? std::string() : m_keyTextKey.toStdString();
    s.capturedUsage = m_capturedUsage;
    s.modifierBox = GetModifierBox();
    s.media = sel(Control("keyset_media_combo"));
    s.system = sel(Control("keyset_system_combo"));
    s.macro = sel(Control("keyset_macro_combo"));
    s.macroMode = sel(Control("keyset_macro_over_combo"));
    s.repeatCount = text(Control("keyset_macro_cycle_edit"));
    s.gun = sel(Control("keyset_gunkey_combo"));
    s.shortcut = sel(Control("keyset_combokey_combo"));
    return s;
}

void CKeySetControlUI::showCode(Code code) {
    // Set before ShowCode because ShowCode may reset it, for a keyboard code with an unknown key.
    m_edited = code;
    // Starting from the controls' values keeps whatever ShowCode does not set. The modifier is
    // forced to none so that a keyboard code without one does not keep the previous box.
    PanelState s = readState();
    s.modifierBox = -1;
    zv::keys::ShowCode(s, m_edited, macroCount());
    // Only the shown function's page is written. For example, a macro code (function 9) selects
    // the macro and its mode and leaves the other pages as they were.
    switch (s.function) {
    case 1: select(Control("keyset_mousekey_combo"), s.mouseButton); break;
    case 2:
        setText(Control("keyset_mouseswing_delay_edit"), s.swingDelay);
        setText(Control("keyset_mouseswing_speed_edit"), s.swingSpeed);
        setText(Control("keyset_mouseswing_num_edit"), s.swingAmount);
        select(Control("keyset_mouseswing_combo"), s.swingDirection);
        break;
    case 3:
        setText(Control("keyset_mousewheel_delay_edit"), s.wheelDelay);
        setText(Control("keyset_mousewheel_speed_edit"), s.wheelSpeed);
        setText(Control("keyset_mousewheel_num_edit"), s.wheelAmount);
        select(Control("keyset_mousewheel_combo"), s.wheelDirection);
        break;
    case 4: select(Control("keyset_mousedpi_combo"), s.dpi); break;
    case 5:
        setText(Control("keyset_mousefire_interval_edit"), s.fireInterval);
        setText(Control("keyset_mousefire_num_edit"), s.fireCount);
        break;
    case 6:
        SetModifierBox(s.modifierBox);
        m_keyTextKey = QString::fromStdString(s.keyText);
        m_capturedUsage = s.capturedUsage;
        if (QWidget* e = Control("keyset_keyboard_text_edit")) showKeyText(e, m_keyTextKey);
        break;
    case 7: select(Control("keyset_media_combo"), s.media); break;
    case 8: select(Control("keyset_system_combo"), s.system); break;
    case 9:
        select(Control("keyset_macro_combo"), s.macro);
        select(Control("keyset_macro_over_combo"), s.macroMode);
        // Only the repeat kind carries a count, so for other macro codes the edit keeps its text.
        if (code.kind == zv::keys::kKindMacroRepeat)
            setText(Control("keyset_macro_cycle_edit"), s.repeatCount);
        if (QWidget* l = Control("keyset_macro_cycle_layout")) ui::SetVisible(l, s.cycleVisible);
        break;
    case 10: select(Control("keyset_gunkey_combo"), s.gun); break;
    case 11: select(Control("keyset_combokey_combo"), s.shortcut); break;
    default: break;
    }
    QWidget* combo = Control("keyset_function_combo");
    int item = -1;
    // A function of -1 skips the search and leaves item at -1.
    for (int i = 0; combo && i < ui::GetCount(combo) && s.function >= 0; ++i)
        if (ui::GetItemUserData(combo, i).toInt() == s.function) { // no number reads as 0: the factory item
            item = i;
            break;
        }
    // Hiding the layout also shows the hint, through the event filter.
    if (QWidget* l = Control("keyset_layout")) ui::SetVisible(l, item >= 0);
    if (item >= 0) {
        select(combo, item);
        // The tab layout's page index is the function number.
        select(Control("function_switch_tablayout"), s.function);
        return;
    }
    // No function shows this code: the factory item, so that a build gives the factory code and
    // not the code of the function shown before.
    for (int i = 0; combo && i < ui::GetCount(combo); ++i)
        if (ui::GetItemUserData(combo, i).toInt() == 0) {
            select(combo, i);
            break;
        }
}

// ShowToParent and HideToParent come whenever the layout itself is shown or hidden, whatever code
// does it. The event is always passed on.
bool CKeySetControlUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Control("keyset_layout") &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        showHint();
    return QWidget::eventFilter(watched, event);
}

void CKeySetControlUI::showHint() {
    // The hint is visible exactly when the key's settings are not.
    if (m_hint) ui::SetVisible(m_hint, !ui::IsVisible(Control("keyset_layout")));
}

void CKeySetControlUI::LoadKey(const KeyAssignment& key) {
    // The copy keeps the factory half and the fields BuildAssignment carries over.
    m_key = key;
    showCode(zv::keys::currentOf(key));
}
void CKeySetControlUI::ShowFactory() {
    showCode(zv::keys::factoryOf(m_key));
}
void CKeySetControlUI::ShowCurrent() {
    showCode(zv::keys::currentOf(m_key));
}
void CKeySetControlUI::SetEditedCode(Code code) {
    m_edited = code;
}

KeyAssignment CKeySetControlUI::BuildAssignment() {
    // The built code is kept in m_edited, so a later build that can take nothing from the controls
    // falls back to it.
    m_edited = zv::keys::BuildCode(readState(), m_edited, zv::keys::factoryOf(m_key), macroCount());
    // Only the current half changes; the factory half and every other field come from the loaded
    // key.
    KeyAssignment k = m_key;
    zv::keys::setCurrent(k, m_edited);
    return k;
}

bool CKeySetControlUI::CaptureKey(std::uint8_t scan, bool extended) {
    PanelState s = readState();
    auto code = zv::keys::CaptureKey(s, m_edited, zv::keys::factoryOf(m_key), macroCount(), scan, extended);
    // When the key is not in the capture table, neither the controls nor m_edited change.
    if (!code) return false;
    SetModifierBox(s.modifierBox);
    m_keyTextKey = QString::fromStdString(s.keyText);
    m_capturedUsage = s.capturedUsage;
    if (QWidget* e = Control("keyset_keyboard_text_edit")) showKeyText(e, m_keyTextKey);
    SetEditedCode(*code);
    return true;
}

void CKeySetControlUI::OnFunctionSelected() {
    // The page follows the selection. Choosing the keyboard function starts it with no key, no
    // usage and no modifier box, while m_edited stays as it was.
    const int fn = SelectedFunction();
    select(Control("function_switch_tablayout"), fn);
    if (fn == 6) {
        m_keyTextKey.clear();
        m_capturedUsage = 0;
        if (QWidget* e = Control("keyset_keyboard_text_edit")) ui::SetPlainText(e, {});
        SetModifierBox(-1);
    }
}

void CKeySetControlUI::OnMacroModeSelected() {
    // Macro mode item 4 is the repeat count, so its edit shows only with that item.
    if (QWidget* l = Control("keyset_macro_cycle_layout"))
        ui::SetVisible(l, sel(Control("keyset_macro_over_combo")) == 4);
}

QString KeyNameText(zv::keys::Code code, std::span<const std::string> macroNames) {
    // A code with a modifier and a key gives two parts, each translated and joined as "A+B". A
    // code with no name gives no parts and an empty string.
    const std::vector<std::string> parts = zv::keys::DisplayName(code, macroNames);
    const auto& res = ui::CResourceManager::Instance();
    QStringList shown;
    for (const std::string& part : parts) {
        const QString p = QString::fromStdString(part);
        // The user's own macro names and the fixed text are shown as they are.
        const bool own = zv::keys::isMacroKind(code.kind) || part == zv::keys::kUnknownKindName;
        shown << (own ? p : res.GetText(p));
    }
    return shown.join(QLatin1Char('+'));
}

} // namespace zv::profiles
