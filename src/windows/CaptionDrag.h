#pragma once
// The skins draw their own title bars on frameless windows: pressing the left button on a title
// bar's empty space moves the window, as a system title bar would.

class QWidget;

namespace zv::windows {

// `caption` is the title-bar control of `window` (its child buttons keep their clicks).
void MakeCaptionDraggable(QWidget* window, QWidget* caption);

} // namespace zv::windows
