#pragma once
// The power panel of a device in the device strip: charge level, charging state, the wireless
// logo and the phone lying on a charging pad, decoded from the device's 6-byte status block.

#include <QWidget>

#include <cstdint>

namespace zv::controls {

class CMpDevicePowerUI : public QWidget {
    Q_OBJECT
public:
    // Panel kinds (SetKind): which parts of the status the panel shows.
    static constexpr int kKeyboard = 1;
    static constexpr int kMouse = 2;
    static constexpr int kMousePad = 3;
    // The skin it is built from.
    static constexpr const char* kSkin = "XML\\CustomControlXML\\MpDevicePower.xml";

    explicit CMpDevicePowerUI(QWidget* parent = nullptr);

    // Decodes a status block (charge %, charging state, -, link, -, phone type); missing bytes
    // count as 0. Does nothing unless the panel holds its five status controls.
    void ShowStatus(const std::uint8_t* bytes, int length);
    void SetKind(int kind, int value);
    int GetKind() const { return m_kind; }
    int GetKindValue() const { return m_value; }
    // Shows or hides "device_power_Layout".
    void ShowPowerLayout(bool show);
    // The last decoded wireless flag (link byte non-zero).
    bool IsWireless() const { return m_wireless; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FindControls();

    int m_kind = 0;
    int m_value = 0;
    bool m_wireless = false;
    bool m_found = false;
    QWidget* m_valueLabel = nullptr;
    QWidget* m_wirelessLogo = nullptr;
    QWidget* m_progress = nullptr;
    QWidget* m_status = nullptr;
    QWidget* m_phone = nullptr;
    QWidget* m_layout = nullptr;
};

} // namespace zv::controls
