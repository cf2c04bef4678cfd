#pragma once
// The base light effects shared by every device kind, each one animation step over every entry of
// the LED light state: position = Counter, colour index = Counter2, blink phase = BlinkOn, time
// of the last toggle = BlinkTime.

#include "devices/lighting/LightingState.h"

namespace zv::lighting {

void EffectBreathing(RenderContext& ctx);
void EffectFourColourBreathing(RenderContext& ctx);
void EffectStatic(RenderContext& ctx);
void EffectColourCycle(RenderContext& ctx);
void EffectBlink(RenderContext& ctx);
void EffectFourColourBlink(RenderContext& ctx);
void EffectOff(RenderContext& ctx);

} // namespace zv::lighting
