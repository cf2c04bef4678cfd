#pragma once
// The modes of the devices with an LED strip: the mouse (modes 0-9 with its LED groups) and the
// mouse pad and headset (modes 0-8, which differ only in the strip wave).

#include "devices/lighting/LightingOwner.h"
#include "devices/lighting/LightingState.h"

namespace zv::lighting {

// True when the kind has a renderer for the mode; otherwise the user light effect plays.
bool stripHasRenderer(LightingKind kind, int mode);
// Renders one frame of the mode (callers check stripHasRenderer first).
void renderStrip(LightingKind kind, int mode, RenderContext& ctx);

// Mode-change rule of the strip kinds: reactive state cleared and the ring seeded with entry 0.
void clearReactiveState(LightingState& st);

// The mouse's click notification: every LED flashes with a random hue and fades out.
void mouseClick(RenderContext& ctx);

// Mouse modes 0, 5 and 6.
void MouseWave(RenderContext& ctx);
void MouseRipple(RenderContext& ctx);
void MouseReactiveFade(RenderContext& ctx);
// Pad and headset modes 0, 6 and 7.
void StripWave(RenderContext& ctx, bool headset);
void RunningLight(RenderContext& ctx);
void RunningPairs(RenderContext& ctx);

} // namespace zv::lighting
