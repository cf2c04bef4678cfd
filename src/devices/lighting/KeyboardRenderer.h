#pragma once
// The keyboard's thirty lighting modes, its key hooks and the seven music styles, all drawn into
// the 170 key positions of the LED light state.

#include <cstdint>

#include "devices/lighting/LightingState.h"

namespace zv::lighting {

// Modes 1-18 and 20-30 have a renderer; 0, 19 and anything above 30 play the user light effect.
bool keyboardHasRenderer(int mode);
void renderKeyboard(int mode, RenderContext& ctx);

// Engine reset and the mode initialisers used when a mode is entered.
void resetKeyboardState(LightingState& st);
void initKeyboardMode(LightingState& st, int mode);
void initHueRamp(LightingState& st);
void initRightEdgeRipple(LightingState& st);
void initWavePhases(LightingState& st);
void initLeftEdgeRipple(LightingState& st);
void initDiagonalPhases(LightingState& st);

// Key hook: position 0-169, event 1 pressed / 2 released; modes 7, 8, 9 and 25 act on it.
void keyboardOnKey(RenderContext& ctx, int mode, int position, int event);
// Sets the key's row bit in its column in all four ripple planes.
void startRipple(LightingState& st, int position);

// The ripple planes: light what they hold, then move them one step (a press grows a diamond).
void rippleSpread(RenderContext& ctx);
void rippleShift(LightingState& st);

// Music (mode 29) in the style of AudioMode.
void renderMusic(RenderContext& ctx);
// H(v) of the music styles: 600 at silence, 0 at full scale (2000).
constexpr int musicHeight(std::int32_t v, bool keepNegative) {
    const long long h = 600 - static_cast<long long>(v) * 600 / 2000;
    if (h < 0 && !keepNegative) return 500;
    // Values far outside the scale (negative or huge bands) are held where the bar math stays
    // in range; they light all or nothing either way.
    return h < -100000 ? -100000 : (h > 100000 ? 100000 : static_cast<int>(h));
}

} // namespace zv::lighting
