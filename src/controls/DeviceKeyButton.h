#pragma once
// A key or LED of a device drawing: a button that shows its LED's colour at its brightness, and
// that a select panel can mark as part of a rubber-band selection.

#include <QPushButton>

#include <cstdint>

namespace zv::controls {

class CDeviceKeyButtonUI : public QPushButton {
    Q_OBJECT
public:
    // Skin look of the button, the dynamic property "shape" in the .ui: "key" (a key cap whose
    // legend and edge light up), "led" (a round light), "zone" (a hot spot over a drawing, lit at
    // the edge), "bar" (a light strip segment), "logo" (the maker's mark, lit). Default "key".
    enum class Shape { Key, Led, Zone, Bar, Logo };

    explicit CDeviceKeyButtonUI(QWidget* parent = nullptr);

    // Stores the LED's colour and brightness; marks the button changed and repaints when that
    // differs from what it shows, so callers may hand it every frame.
    void SetLedColour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t brightness);
    // The colour as one value red + blue * 256 + green * 65536, the brightness apart.
    void SetLedColourValue(std::uint32_t value, std::uint8_t brightness);
    std::uint8_t LedRed() const { return m_r; }
    std::uint8_t LedGreen() const { return m_g; }
    std::uint8_t LedBlue() const { return m_b; }
    std::uint8_t LedBrightness() const { return m_brightness; }
    // The colour as it is shown: each channel * brightness >> 8.
    QColor ShownColour() const;

    // True from a change of colour or brightness until the button has painted it.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // Part of the select panel's current selection.
    void SetKeySelected(bool selected);
    bool IsKeySelected() const { return m_selected; }

    // n of the name "key_n" (-1 otherwise) and of the user data "light_n" (or the name "light_n";
    // -1 otherwise).
    int KeyIndex() const;
    int LedIndex() const;

    Shape GetShape() const;
    // The language key of the tool tip as the skin or SetToolTip gave it ("logo" marks the mouse's
    // logo), else the tool tip text.
    QString ToolTipKey() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint8_t m_r = 255, m_g = 255, m_b = 255, m_brightness = 255;
    bool m_changed = true;
    bool m_selected = false;
};

} // namespace zv::controls
