#pragma once
// A macro panel's record button: a plain button that also carries the skin's "redioimage" (an
// image name).

#include <QPushButton>
#include <QString>

namespace zv::controls {

class CRedioMacroButtonUI : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString redioimage READ RedioImage WRITE SetRedioImage)
public:
    explicit CRedioMacroButtonUI(QWidget* parent = nullptr) : QPushButton(parent) {}

    QString RedioImage() const { return m_redioImage; }
    void SetRedioImage(const QString& image) { m_redioImage = image; }

private:
    QString m_redioImage;
};

} // namespace zv::controls
