#pragma once
// A short, unobtrusive line at the bottom of a window that says a change was saved or written to
// a device, or why it was not. It fades by itself and never takes the focus.

#include <QString>

class QWidget;

namespace zv::ui {

enum class NoticeKind { Done, Failed };

// Shows `text` (already resolved from its language key) at the bottom centre of the window that
// holds `inWindow`, zoomed with the window. A newer notice replaces the one shown; the same notice
// again only stays longer, so a setting changed step by step gives one notice. The label is the
// window's child "notice" (property "kind": "done" or "failed"), so tests and the automation
// interface can read the text that was last shown.
void ShowNotice(QWidget* inWindow, const QString& text, NoticeKind kind = NoticeKind::Done);

} // namespace zv::ui
