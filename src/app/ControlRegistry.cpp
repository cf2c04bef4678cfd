#include "app/ControlRegistry.h"

#include "controls/DeviceOption.h"
#include "ui/Builder.h"
#include "ui/ColorPalette.h"

namespace zv::app {

void registerControlClasses() {
    auto& factory = zv::ui::ControlFactory::Instance();
    if (!factory.IsRegistered(QStringLiteral("CColorPaletteUI")))
        zv::ui::RegisterControl<zv::ui::CColorPaletteUI>(QStringLiteral("CColorPaletteUI"));
    if (!factory.IsRegistered(QStringLiteral("CDeviceOptionUI")))
        zv::ui::RegisterControl<zv::controls::CDeviceOptionUI>(QStringLiteral("CDeviceOptionUI"));
    // Device pages, panels and custom controls register here as they are built.
}

} // namespace zv::app
