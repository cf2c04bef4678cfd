#pragma once
// The key-assignment panel: shows one key's assignment in its controls (found by name once) and
// builds the assignment back from them. The code rules live in KeyCodes.h; this class only
// copies between those rules' panel state and the controls.

#include "profiles/KeyCodes.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <span>
#include <string>

namespace zv::profiles {

// The name of a code as the user reads it: its parts in the current language joined with "+" (a
// macro by its own name); empty when the code has no name.
QString KeyNameText(zv::keys::Code code, std::span<const std::string> macroNames);

class CKeySetControlUI : public QWidget {
    Q_OBJECT
public:
    explicit CKeySetControlUI(QWidget* parent = nullptr);

    void FindControls();
    void SetMacroNames(const QStringList& names);
    // 1: a device without DPI steps and guns (function items 4 and 10 hidden).
    void SetDeviceFlag(int flag);
    void LoadKey(const KeyAssignment& key);
    void ShowFactory();
    void ShowCurrent();
    void SetEditedCode(zv::keys::Code code);
    KeyAssignment BuildAssignment();
    void SetModifierBox(int box);
    int GetModifierBox() const;
    // A key the capture reported: updates the panel; false when the key is not one the panel takes.
    bool CaptureKey(std::uint8_t scan, bool extended);
    // The function number of the selected "keyset_function_combo" item (0 without one).
    int SelectedFunction() const;
    // Function item selected: its page, and for the keyboard-key function an empty key.
    void OnFunctionSelected();
    // "keyset_macro_over_combo" selected: the repeat count shows with item 4.
    void OnMacroModeSelected();

    QWidget* Control(const char* name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHint();

    zv::keys::PanelState readState() const;
    void showCode(zv::keys::Code code);
    int macroCount() const;

    std::array<QWidget*, 28> m_controls{};
    std::array<QWidget*, 5> m_boxes{};
    KeyAssignment m_key{};
    zv::keys::Code m_edited{};
    QString m_keyTextKey; // language key behind "keyset_keyboard_text_edit"
    int m_capturedUsage = 0;
    QWidget* m_hint = nullptr; // says what to do while no key is chosen
};

} // namespace zv::profiles
