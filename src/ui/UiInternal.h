#pragma once
// Pieces shared by the layer's own sources; not for use outside src/ui.

#include "ui/UiTypes.h"

#include <QString>
#include <QWidget>

namespace zv::ui::detail {

// Dynamic property names the layer keeps on controls.
inline constexpr const char* kBound = "zv_bound";
inline constexpr const char* kTextKey = "zv_textKey";
inline constexpr const char* kTextArgs = "zv_textArgs";
inline constexpr const char* kTipKey = "zv_tipKey";
inline constexpr const char* kPlaceholderKey = "zv_placeholderKey";
inline constexpr const char* kTabKeys = "zv_tabKeys";
inline constexpr const char* kSkinClass = "zv_class"; // class name written in the skin
inline constexpr int kItemKeyRole = Qt::UserRole + 100;
inline constexpr int kItemUserDataRole = Qt::UserRole + 101;
inline constexpr int kItemTipKeyRole = Qt::UserRole + 102;

// Zooms the fixed sizes, margins, fonts and free positions of a tree (bases recorded once).
void ApplyZoom(QWidget* root, double zoom);
// Re-resolves every text key under root (root included).
void ResolveTexts(QWidget* root);
// Re-resolves the keys of one control.
void ResolveControlTexts(QWidget* w);
// Rebuilds the per-control style sheet from its look properties.
void ApplyLook(QWidget* w);
// Delivers a notification at once (UI thread).
void DeliverNotify(TNotifyUI& msg);
// Texts of tray icons follow language changes.
void ReloadTrayTexts();

} // namespace zv::ui::detail
