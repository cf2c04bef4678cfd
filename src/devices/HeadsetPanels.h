#pragma once
// The headset page's audio panels: the equaliser with the microphone and monitoring controls
// (CVoice6533ControlUI) and the voice effect (CMagicControlUI). They are containers for their
// named controls; the headset device drives them.

#include <QWidget>

namespace zv::devices {

class CVoice6533ControlUI : public QWidget {
    Q_OBJECT
public:
    explicit CVoice6533ControlUI(QWidget* parent = nullptr) : QWidget(parent) {}
};

class CMagicControlUI : public QWidget {
    Q_OBJECT
public:
    explicit CMagicControlUI(QWidget* parent = nullptr) : QWidget(parent) {}
};

} // namespace zv::devices
