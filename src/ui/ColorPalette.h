#pragma once
// The colour wheel: hue around the circle, saturation from the centre out, a brightness strip
// beneath, and the selected colour. A user's change sends "colorchanged" with wParam = the colour
// (0xAARRGGBB, alpha always 0xFF). Registered with the factory as "CColorPaletteUI".

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace zv::ui {

class CColorPaletteUI : public QWidget {
    Q_OBJECT
public:
    explicit CColorPaletteUI(QWidget* parent = nullptr);

    std::uint32_t GetSelectColor() const;
    // Shows `argb` as the selection; with notify it also sends "colorchanged".
    void SetSelectColor(std::uint32_t argb, bool notify = false);

    // Height of the brightness strip in skin units (default 14).
    void SetBarHeight(int height);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Drag { None, Wheel, Bar };
    QRectF WheelRect() const;
    QRectF BarRect() const;
    void PickAt(QPointF pos, bool notify);
    void RebuildWheel();

    float m_hue = 0.f;        // 0..1
    float m_saturation = 0.f; // 0..1
    float m_value = 1.f;      // 0..1
    int m_barHeight = 14;
    Drag m_drag = Drag::None;
    std::uint32_t m_lastSent = 0;
    QImage m_wheel;
};

} // namespace zv::ui
