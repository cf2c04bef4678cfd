/*
 * Registers each custom control class with the UI control factory under its class name, so that
 * layouts built later can create that control from the name alone. A registration is skipped when
 * the factory already knows the name. The function can therefore run more than once without
 * registering any class twice.
 */
#include "app/ControlRegistry.h"

#include "audio/MusicWnd.h"
#include "controls/DeviceKeyButton.h"
#include "controls/DeviceOption.h"
#include "controls/LightControl.h"
#include "controls/MpDevicePower.h"
#include "controls/RedioMacroButton.h"
#include "controls/SelectPanel.h"
#include "devices/DeviceKinds.h"
#include "devices/HeadsetPanels.h"
#include "macros/MacroControl.h"
#include "macros/ShootControl.h"
#include "profiles/DeviceProfileUI.h"
#include "profiles/KeySetControl.h"
#include "ui/Builder.h"
#include "ui/ColorPalette.h"

namespace zv::app {

namespace {

// Registers T under the Latin-1 name only if the factory has no entry for it yet. A second call
// with the same name leaves the first registration in place.
template <class T> void registerOnce(const char* name) {
    const QString n = QString::fromLatin1(name);
    if (!zv::ui::ControlFactory::Instance().IsRegistered(n)) zv::ui::RegisterControl<T>(n);
}

} // namespace

void registerControlClasses() {
    // The colour palette goes through the same check that registerOnce makes, written out inline.
    auto& factory = zv::ui::ControlFactory::Instance();
    if (!factory.IsRegistered(QStringLiteral("CColorPaletteUI")))
        zv::ui::RegisterControl<zv::ui::CColorPaletteUI>(QStringLiteral("CColorPaletteUI"));
    // The order of these calls does not matter. Each name is checked on its own, and a later call
    // never replaces an earlier registration.
    registerOnce<zv::controls::CSelectPanelUI>("CSelectPanelUI");
    registerOnce<zv::controls::CDeviceKeyButtonUI>("CDeviceKeyButtonUI");
    registerOnce<zv::controls::CMpDevicePowerUI>("CMpDevicePowerUI");
    registerOnce<zv::controls::CDeviceOptionUI>("CDeviceOptionUI");
    registerOnce<zv::controls::CRedioMacroButtonUI>("CRedioMacroButtonUI");
    registerOnce<zv::devices::CZentroviUSBDevice>("CZentroviUSBDevice");
    registerOnce<zv::devices::CZentroviMousePadDevice>("CZentroviMousePadDevice");
    registerOnce<zv::devices::CZentroviHS6533Device>("CZentroviHS6533Device");
    registerOnce<zv::devices::CVoice6533ControlUI>("CVoice6533ControlUI");
    registerOnce<zv::devices::CMagicControlUI>("CMagicControlUI");
    registerOnce<zv::controls::CLightControlUI>("CLightControlUI");
    registerOnce<zv::profiles::CKeySetControlUI>("CKeySetControlUI");
    registerOnce<zv::profiles::CDeviceProfileUI>("CDeviceProfileUI");
    registerOnce<zv::macros::CShootControlUI>("CShootControlUI");
    registerOnce<zv::macros::CMacroControlUI>("CMacroControlUI");
    registerOnce<zv::audio::CAudioRecordUI>("CAudioRecordUI");
    // Device pages, panels and further custom controls register here as they are built.
}

} // namespace zv::app
