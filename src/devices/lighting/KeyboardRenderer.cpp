/*
 * Renders the keyboard lighting modes one frame at a time. renderKeyboard maps a mode number to a
 * routine that updates the per-key level, hue and phase arrays and the counters in LightingState,
 * then paints keys through RenderContext. keyboardOnKey feeds presses and releases into that state
 * for the reactive, ripple and splash modes, and initKeyboardMode and resetKeyboardState prepare
 * it. Ripples live in four bit-planes per column, one bit per row: rippleSpread turns set bits
 * into full-level keys and rippleShift moves the bits. Music mode takes the spectrum bands once
 * per frame and draws one of seven styles.
 */
#include "devices/lighting/KeyboardRenderer.h"

#include "devices/lighting/BaseEffects.h"

namespace zv::lighting {

namespace {

// Bits shifted past row 6 are masked off, so a ripple leaves the keyboard instead of wrapping.
constexpr std::uint8_t kPlaneMask = 0x7F; // rows 0..6

// Off-grid coordinates give kEmpty, so neighbour arithmetic such as column minus one needs no
// bounds check at the call site.
std::uint8_t keyAt(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return kEmpty;
    return kKeyboardMatrix[column][row];
}

// Bounded by ctx.size() as well, so a device with fewer LEDs simply skips the higher positions.
bool valid(const RenderContext& ctx, int k) {
    return k >= 0 && k < ctx.size() && k < kKeyPositions;
}

// In multicolour mode each key shows its own stored hue through the wheel; otherwise every key
// shows the single configured colour.
Rgb keyColour(const RenderContext& ctx, int k) {
    return ctx.fx.multiColor ? wheel(ctx.st.hue[k]) : ctx.colour();
}

// Every key: colour C at B x Level >> 8.
void paintLevels(RenderContext& ctx) {
    const std::uint8_t b = ctx.B();
    for (int k = 0; k < ctx.size() && k < kKeyPositions; ++k)
        ctx.paint(k, keyColour(ctx, k), scale(b, ctx.st.level[k]));
}

// The mode number is passed through as the Decay variant, so each mode can fade at its own rate.
void decayAll(RenderContext& ctx, int variant) {
    for (int k = 0; k < ctx.size() && k < kKeyPositions; ++k)
        ctx.st.level[k] = Decay(ctx.st.level[k], variant);
}

// Hues throughout are 0..191, the wheel's period.
void light(RenderContext& ctx, int k) {
    if (!valid(ctx, k)) return;
    ctx.st.level[k] = 255;
    ctx.st.hue[k] = static_cast<std::uint8_t>(ctx.random() % 192);
}

bool planesEmpty(const LightingState& st) {
    for (const auto& plane : st.rippleRows)
        for (std::uint8_t v : plane)
            if (v) return false;
    return true;
}

// Which rows of column c hold a ripple bit in any of the four planes.
std::uint8_t columnBits(const LightingState& st, int c) {
    return static_cast<std::uint8_t>(st.rippleRows[0][c] | st.rippleRows[1][c] | st.rippleRows[2][c] |
                                     st.rippleRows[3][c]);
}

// The bits go into all four planes, so one seed grows in all four diagonal directions.
void setColumnBits(LightingState& st, int c, std::uint8_t bits) {
    for (auto& plane : st.rippleRows) plane[c] |= bits;
}

// ---- modes ----

void columnWave(RenderContext& ctx, bool pulse) {
    LightingState& st = ctx.st;
    const bool multi = ctx.fx.multiColor != 0;
    // Single-colour waves index the 96-entry brightness curves; multicolour waves index the
    // 192-step wheel.
    st.counter = Step(ctx.fx.fx, multi ? 192 : 96, st.counter, 1);
    for (int c = 0; c < kColumns; ++c) {
        Rgb col = ctx.colour();
        std::uint8_t b = ctx.B();
        // Worked example for a multicolour wave with counter 10 at column 3: (10+1+21)%192 gives
        // hue 32. Pulse steps only 2 hues per column.
        if (multi)
            col = wheel(pulse ? (st.counter + 2 * c) % 192 : (st.counter + 1 + 7 * c) % 192);
        else if (pulse)
            b = scale(ctx.B(), kPulseCurve[(st.counter + c) % 96]);
        else
            b = scale(ctx.B(), kWaveCurve[(st.counter + 1 + 7 * c) % 96]);
        for (int r = 0; r < kRows; ++r)
            if (valid(ctx, keyAt(c, r))) ctx.paint(keyAt(c, r), col, b);
    }
}

void sweep(RenderContext& ctx) {
    LightingState& st = ctx.st;
    const bool multi = ctx.fx.multiColor != 0;
    st.counter = Step(ctx.fx.fx, multi ? 192 : 96, st.counter, 1);
    int n = 0;
    // n counts every real list entry, even ones this device lacks, so each key keeps a fixed
    // offset: the fifth listed key (n=4) is 20 steps behind.
    for (int i = 0; i < 126; ++i) {
        const int k = kKeyList[i];
        if (k == kNoKey) continue;
        if (valid(ctx, k)) {
            if (multi)
                ctx.paint(k, wheel((st.counter + 5 * n) % 192), ctx.B());
            else
                ctx.paint(k, ctx.colour(), scale(ctx.B(), kWaveCurve[(st.counter + 5 * n) % 96]));
        }
        ++n;
    }
}

void columnBreathing(RenderContext& ctx) {
    LightingState& st = ctx.st;
    // Ignores speed; advances one step per frame through 0..127.
    st.counter = static_cast<std::uint8_t>(st.counter + 1 > 127 ? 0 : st.counter + 1);
    const std::uint8_t b = scale(kBreathCurve[st.counter], ctx.B());
    for (int c = 0; c < kColumns; ++c) {
        const Rgb col = ctx.fx.multiColor ? wheel(7 * c) : ctx.colour();
        for (int r = 0; r < kRows; ++r)
            if (valid(ctx, keyAt(c, r))) ctx.paint(keyAt(c, r), col, b);
    }
}

// Radial rows: a position counts only when it is on the key list.
template <typename F> void forRadialRow(const RenderContext& ctx, int r, F&& f) {
    for (std::uint8_t k : kRadialMatrix[r])
        if (k < kKeyPositions && inKeyList()[k] && k < ctx.size()) f(k);
}

void staticKeys(RenderContext& ctx) {
    if (!ctx.fx.multiColor) {
        ctx.paintAll(ctx.colour(), ctx.B());
        return;
    }
    // Row hues go 138 for r=0 down to 6 for r=11.
    for (int r = 0; r < 12; ++r) {
        int n = 150 - 12 * (r + 1);
        if (n > 191) n = 150;
        forRadialRow(ctx, r, [&](int k) { ctx.paint(k, wheel(n), ctx.B()); });
    }
}

// keyState 1 (held) brightens 15 per frame up to 255, keyState 2 (released) dims 5 per frame down
// to 0, and any other state leaves the level alone.
void reactive(RenderContext& ctx) {
    LightingState& st = ctx.st;
    for (int k = 0; k < ctx.size() && k < kKeyPositions; ++k) {
        if (st.keyState[k] == 1)
            st.level[k] = static_cast<std::uint8_t>(st.level[k] + 15 > 255 ? 255 : st.level[k] + 15);
        else if (st.keyState[k] == 2)
            st.level[k] = static_cast<std::uint8_t>(st.level[k] < 5 ? 0 : st.level[k] - 5);
    }
    paintLevels(ctx);
}

// Spread runs before shift so this frame's bits light their keys before moving on; decay then
// fades the trail. Hues of all positions drift through Step with bound 192 and step 7.
void ripple(RenderContext& ctx, int mode) {
    rippleSpread(ctx);
    rippleShift(ctx.st);
    decayAll(ctx, mode);
    for (int k = 0; k < kKeyPositions; ++k) ctx.st.hue[k] = Step(1, 192, ctx.st.hue[k], 7);
    paintLevels(ctx);
}

// Only planes 1 (toward higher columns) and 3 (toward lower columns) are kept, moved sideways
// without any row change. The edge column takes a zero so bits fall off, and planes 0 and 2 are
// cleared so a press seeds only a horizontal line.
void horizontalRipple(RenderContext& ctx, int mode) {
    LightingState& st = ctx.st;
    rippleSpread(ctx);
    auto& right = st.rippleRows[1];
    auto& left = st.rippleRows[3];
    for (int c = kColumns - 1; c > 0; --c) right[c] = right[c - 1];
    right[0] = 0;
    for (int c = 0; c < kColumns - 1; ++c) left[c] = left[c + 1];
    left[kColumns - 1] = 0;
    st.rippleRows[0].fill(0);
    st.rippleRows[2].fill(0);
    decayAll(ctx, mode);
    paintLevels(ctx);
}

// Six random list keys per frame relight at full level with a random hue; decay then fades them.
void twinkle(RenderContext& ctx, int mode) {
    for (int i = 0; i < 6; ++i) {
        const int k = kKeyList[kRandomKeyList[ctx.random() % kRandomKeyList.size()]];
        if (valid(ctx, k)) {
            ctx.st.hue[k] = static_cast<std::uint8_t>(ctx.random() % 192);
            ctx.st.level[k] = 255;
        }
    }
    decayAll(ctx, mode);
    paintLevels(ctx);
}

// Every hue advances by one, wrapping at 192, so the per-key offsets from initHueRamp persist.
void rainbowFlow(RenderContext& ctx) {
    for (int k = 0; k < ctx.size() && k < kKeyPositions; ++k) {
        ctx.st.hue[k] = static_cast<std::uint8_t>(ctx.st.hue[k] + 1 >= 192 ? 0 : ctx.st.hue[k] + 1);
        ctx.paint(k, wheel(ctx.st.hue[k]), ctx.B());
    }
}

// Rows are 24 hues apart.
void rowWave(RenderContext& ctx) {
    LightingState& st = ctx.st;
    st.counter = Step(ctx.fx.fx, 192, st.counter, 1);
    for (int r = 0; r < kRows; ++r) {
        const Rgb& col = wheel((st.counter + 1 + 24 * r) % 192);
        for (int c = 0; c < kColumns; ++c)
            if (valid(ctx, keyAt(c, r))) ctx.paint(keyAt(c, r), col, ctx.B());
    }
}

void fountain(RenderContext& ctx, int mode) {
    LightingState& st = ctx.st;
    // Column 9 is reseeded in every plane while its only bit is row 0 or row 6, which keeps a
    // source that initRightEdgeRipple starts at row 6.
    const std::uint8_t v = columnBits(st, 9);
    if (v == 1 || v == 64) setColumnBits(st, 9, v);
    // Spreading and shifting run only every other frame, which halves the ripple speed, but decay
    // runs every frame.
    st.rippleStep ^= 1;
    if (st.rippleStep) {
        rippleSpread(ctx);
        rippleShift(st);
    }
    decayAll(ctx, mode);
    paintLevels(ctx);
}

// A scripted show, with rippleStep as the stage and counter3 as the sub-step. Stage 0 lights 20
// groups, one per frame. Stage 1 lights each pair for two frames (counter3 0..30), then waits for
// key 72 to go dark. Stage 2 seeds a ripple at position 50, stage 3 moves it, and the default
// stage waits for key 118 to fade, then restarts.
void firework(RenderContext& ctx, int mode) {
    LightingState& st = ctx.st;
    // Absent keys read as level 0, so a device without key 72 or 118 advances through the script
    // instead of waiting forever.
    const auto levelOf = [&](int k) { return valid(ctx, k) ? st.level[k] : 0; };
    switch (st.rippleStep) {
    case 0:
        // Guards the group index against a counter3 left over from another mode.
        if (st.counter3 >= kFireworkGroups.size()) st.counter3 = 0;
        for (std::uint8_t k : kFireworkGroups[st.counter3]) light(ctx, k);
        if (++st.counter3 >= 20) {
            st.counter3 = 0;
            st.rippleStep = 1;
        }
        break;
    case 1:
        if (st.counter3 < 31) {
            for (std::uint8_t k : kFireworkPairs[st.counter3 >> 1]) light(ctx, k);
            ++st.counter3;
        } else if (levelOf(72) == 0) {
            st.rippleStep = 2;
        }
        break;
    case 2:
        startRipple(st, 50);
        st.rippleStep = 3;
        break;
    case 3:
        rippleSpread(ctx);
        rippleShift(st);
        // A ripple that left the keyboard without reaching 118 must not stall the script.
        if (levelOf(118) == 255 || planesEmpty(st)) st.rippleStep = 4;
        break;
    default:
        if (levelOf(118) == 0) {
            for (auto& plane : st.rippleRows) plane.fill(0);
            st.rippleStep = 0;
            st.counter3 = 0;
        }
        break;
    }
    decayAll(ctx, mode);
    paintLevels(ctx);
}

// Level is used here as a per-key phase into the pulse curve, advancing 2 per frame. Worked
// example: 190 becomes 192, which wraps to 0 and picks a new random hue.
void rain(RenderContext& ctx) {
    LightingState& st = ctx.st;
    for (int i = 0; i < 126; ++i) {
        const int k = kKeyList[i];
        if (!valid(ctx, k)) continue;
        int p = st.level[k] + 2;
        if (p >= 192) {
            p = 0;
            st.hue[k] = static_cast<std::uint8_t>(ctx.random() % 192);
        }
        st.level[k] = static_cast<std::uint8_t>(p);
        ctx.paint(k, keyColour(ctx, k), scale(ctx.B(), kPulseCurve[p]));
    }
}

void edgeRipple(RenderContext& ctx, int mode) {
    LightingState& st = ctx.st;
    // The left-edge source (column 1, row 0) and the right-edge one (column 22, row 6) are
    // reseeded while they are the only bit in their column.
    if (columnBits(st, 1) == 1) setColumnBits(st, 1, 1);
    if (columnBits(st, 22) == 64) setColumnBits(st, 22, 64);
    rippleSpread(ctx);
    rippleShift(st);
    for (std::uint8_t k : kKeyList)
        if (valid(ctx, k)) {
            st.level[k] = Decay(st.level[k], mode);
            ctx.paint(k, keyColour(ctx, k), scale(ctx.B(), st.level[k]));
        }
}

void fixedHue(RenderContext& ctx) {
    // fx 1, 2 and 3 pick hues 25, 70 and 95; any other fx picks 174.
    const int hue = ctx.fx.fx == 1 ? 25 : ctx.fx.fx == 2 ? 70 : ctx.fx.fx == 3 ? 95 : 174;
    ctx.paintAll(wheel(hue), ctx.B());
}

void radialWave(RenderContext& ctx) {
    LightingState& st = ctx.st;
    st.counter = Step(ctx.fx.fx, 192, st.counter, 1);
    for (int r = 0; r < 12; ++r) {
        const Rgb& col = wheel((st.counter + 7 * (r + 1)) % 192);
        forRadialRow(ctx, r, [&](int k) { ctx.paint(k, col, ctx.B()); });
    }
}

// Keeps each LED's stored colour and replaces only its brightness.
void customColours(RenderContext& ctx) {
    const std::uint8_t b = ctx.B();
    for (int k = 0; k < ctx.size() && k < kKeyPositions; ++k) {
        LedColour c = ctx.led.get(k);
        c.brightness = b;
        ctx.led.set(k, c);
    }
}

// The head runs back and forth over 110 path slots (counter 0..109). A nonzero fx walks
// kSnakeOrder forward and zero walks it reversed.
void snake(RenderContext& ctx, int mode) {
    LightingState& st = ctx.st;
    // Resets a counter above the path length, for example one left over from another mode.
    if (st.counter > 109) st.counter = 0;
    const int idx = ctx.fx.fx ? st.counter : 109 - st.counter;
    const int k = kSnakeOrder[idx];
    if (valid(ctx, k)) st.level[k] = 254;
    // Bounce: at 109 going forward the direction becomes -1, so the next counter is 108; at 0
    // going back it becomes +1.
    if (st.direction >= 0 && st.counter >= 109)
        st.direction = -1;
    else if (st.direction < 0 && st.counter == 0)
        st.direction = 1;
    st.counter = static_cast<std::uint8_t>(st.counter + st.direction);
    decayAll(ctx, mode);
    paintLevels(ctx);
}

// Uses phase, not level, so its stagger comes from initDiagonalPhases. On wrap a key takes a new
// random hue.
void pulses(RenderContext& ctx) {
    LightingState& st = ctx.st;
    for (std::uint8_t k : kKeyList) {
        if (!valid(ctx, k)) continue;
        int p = st.phase[k] + 1;
        if (p >= 192) {
            p = 0;
            st.hue[k] = static_cast<std::uint8_t>(ctx.random() % 192);
        }
        st.phase[k] = static_cast<std::uint8_t>(p);
        ctx.paint(k, keyColour(ctx, k), scale(ctx.B(), kPulseCurve[p]));
    }
}

void ringMode(RenderContext& ctx) {
    LightingState& st = ctx.st;
    // Step with bound 52 moves the ring; the %52 keeps the path index in range whatever Step
    // returns.
    st.counter = Step(ctx.fx.fx, 52, st.counter, 1);
    for (std::uint8_t k : kRingPath[st.counter % 52])
        if (valid(ctx, k)) {
            st.level[k] = 255;
            st.hue[k] = 0;
        }
    const bool multi = ctx.fx.multiColor != 0;
    // Every key fades 5 per frame while its hue climbs 3 per frame, saturating at 255, so in
    // multicolour mode a key's colour tracks the time since the ring passed it.
    for (int k = 0; k < ctx.size() && k < kKeyPositions; ++k) {
        st.level[k] = static_cast<std::uint8_t>(st.level[k] < 5 ? 0 : st.level[k] - 5);
        st.hue[k] = static_cast<std::uint8_t>(st.hue[k] + 3 > 255 ? 255 : st.hue[k] + 3);
        if (multi)
            ctx.paint(k, wheel(st.hue[k]), ctx.B());
        else
            ctx.paint(k, ctx.colour(), scale(ctx.B(), st.level[k]));
    }
}

void hostColour(RenderContext& ctx) {
    const auto channel = [&](int i) {
        // The host channels are atomics read with relaxed loads, then clamped: 300 gives 255 and
        // -4 gives 0.
        const std::int32_t v = ctx.st.hostColour[i].load(std::memory_order_relaxed);
        return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    ctx.paintAll({channel(0), channel(1), channel(2)}, ctx.B());
}

// ---- splash (mode 25) ----

struct Neighbour {
    // Column offset from the pressed key.
    int dc;
    // Row offset from the pressed key.
    int dr;
    // Level added to this neighbour on press, saturating at 255.
    int gain;
    // Level removed from this neighbour on release, floored at 0.
    int loss;
};
constexpr Neighbour kSplash[] = {
    {0, -1, 150, 15}, {0, 1, 150, 15}, {-1, 0, 150, 15}, {1, 0, 150, 15}, // direct
    {-1, -1, 90, 90}, {1, -1, 90, 90}, {-1, 1, 90, 90},  {1, 1, 90, 90},  // diagonal
    {0, -2, 90, 90},  {0, 2, 90, 90},                                     // two rows away
    {-2, 0, 60, 90},  {2, 0, 60, 90},                                     // two columns away
};

// Returns -1 when the key has no matrix place, the offset cell is off-grid or empty, or the cell
// belongs to the same key (a wide key spanning cells). valid() rejects -1.
int splashNeighbour(int key, const Neighbour& n) {
    const MatrixPlace p = matrixPlaces()[key];
    if (p.column == kEmpty) return -1;
    const int k = keyAt(p.column + n.dc, p.row + n.dr);
    return (k == kEmpty || k == key) ? -1 : k;
}

// True if the key is itself held or lies in the splash pattern of any held key. Releasing one key
// uses this so it does not dim light still owed to another.
bool touchedByHeldKey(const LightingState& st, int key) {
    for (int h = 0; h < kKeyPositions; ++h) {
        if (!st.touched[h]) continue;
        if (h == key) return true;
        for (const Neighbour& n : kSplash)
            if (splashNeighbour(h, n) == key) return true;
    }
    return false;
}

// On press, the key goes to full level and each neighbour gains its amount and is marked held, so
// reactive() keeps brightening it. On release, neighbours not covered by another held key lose
// their amount and are marked dimming.
void splashKey(RenderContext& ctx, int key, int event) {
    LightingState& st = ctx.st;
    if (event == 1) {
        st.keyState[key] = 1;
        st.touched[key] = 1;
        st.level[key] = 255;
        for (const Neighbour& n : kSplash) {
            const int k = splashNeighbour(key, n);
            if (!valid(ctx, k)) continue;
            st.level[k] = static_cast<std::uint8_t>(st.level[k] + n.gain > 255 ? 255 : st.level[k] + n.gain);
            st.keyState[k] = 1;
        }
        return;
    }
    // touched is cleared before the checks below, otherwise the key's own release would still
    // count it as held.
    st.touched[key] = 0;
    for (const Neighbour& n : kSplash) {
        const int k = splashNeighbour(key, n);
        if (!valid(ctx, k) || touchedByHeldKey(st, k)) continue;
        st.level[k] = static_cast<std::uint8_t>(st.level[k] < n.loss ? 0 : st.level[k] - n.loss);
        st.keyState[k] = 2;
    }
    if (!touchedByHeldKey(st, key)) st.keyState[key] = 2;
}

// ---- music ----

struct Music {
    // Band values for this frame, taken from the shared spectrum.
    std::int32_t s[kBands];
    // The levels as the previous frame left them: a bar key holds while its far-side neighbour
    // was lit then, whatever order the walk visits them in.
    std::array<std::uint8_t, kKeyPositions> prev;
    // Bar colour when seven-colour mode is off.
    Rgb fg;
    // Colour painted on keys whose level is below 10.
    Rgb bg;
    // Set when sevenColorFlags is nonzero; bars then take hues from the wheel instead of fg.
    bool seven;
    // Brightness sampled once for the frame.
    std::uint8_t B;
};

// The running hue is a byte: past 255 it wraps into the wheel's repeated start.
Rgb lit(const Music& m, int hue) {
    return m.seven ? wheel(hue) : m.fg;
}

// One key of a bar style; `holds` is true when the far-side neighbour keeps it from decaying.
void barKey(RenderContext& ctx, const Music& m, int k, bool inBar, bool holds, const Rgb& litColour) {
    std::uint8_t& lv = ctx.st.level[k];
    if (!holds) lv = Decay(lv, 29);
    if (inBar) {
        lv = 255;
        ctx.paint(k, litColour, scale(m.B, 255));
    } else if (lv >= 10) {
        ctx.paint(k, litColour, scale(m.B, lv));
    } else {
        ctx.paint(k, m.bg, m.B);
    }
}

// The neighbour's level from the previous frame decides the hold; off-grid or absent neighbours
// never hold.
bool holds(const RenderContext& ctx, const Music& m, int column, int row, int threshold) {
    const int k = keyAt(column, row);
    return valid(ctx, k) && m.prev[k] >= threshold;
}

// Divides by 3 whatever the count, and sums in 64 bits then clamps, so large bands cannot overflow
// int. Worked example: bands 300 and 600 give 300.
int groupValue(const Music& m, int first, int count) {
    long long sum = 0;
    for (int i = 0; i < count; ++i) sum += m.s[first + i];
    const long long v = sum / 3;
    return static_cast<int>(v > 0x7FFFFFFF ? 0x7FFFFFFF : (v < -0x7FFFFFFF ? -0x7FFFFFFF : v));
}

// Integer mean over all bands of musicHeight without its flag.
int averageHeight(const Music& m) {
    int sum = 0;
    for (int i = 0; i < kBands; ++i) sum += musicHeight(m.s[i], false);
    return sum / kBands;
}

void styleColumns(RenderContext& ctx, const Music& m) {
    for (int c = 0; c < kColumns; ++c) {
        // Worked example: height 200 gives (300)*6/600 = 3, so rows 3..6 form the bar.
        const int n = (musicHeight(m.s[c], true) + 100) * 6 / 600;
        const Rgb col = lit(m, ctx.st.counter + 10 * (c + 1));
        for (int r = 0; r < kRows; ++r) {
            const int k = keyAt(c, r);
            // A key holds while the key above it was still lit last frame.
            if (valid(ctx, k)) barKey(ctx, m, k, r >= n, r > 0 && holds(ctx, m, c, r - 1, 10), col);
        }
    }
}

void styleCentreBars(RenderContext& ctx, const Music& m) {
    LightingState& st = ctx.st;
    // The left half reads a band that rotates with counter2, moved by Step with bound 25; the
    // right half reads fixed band 2r+1.
    st.counter2 = Step(ctx.fx.fx, 25, st.counter2, 1);
    for (int r = 0; r < kRows; ++r) {
        const int left = (musicHeight(m.s[(st.counter2 + 3 * (r + 1)) % 25], false) + 100) * 12 / 600;
        // Worked example: height 200 gives 300*12/600 = 6, so right-half columns 9..15 are in the
        // bar.
        const int right = (musicHeight(m.s[2 * r + 1], false) + 100) * 12 / 600;
        for (int c = 0; c < kColumns; ++c) {
            const int k = keyAt(c, r);
            if (!valid(ctx, k)) continue;
            const Rgb col = lit(m, st.counter + 7 * (c + 1));
            if (c <= 8) // the left half grows from the centre to the left
                barKey(ctx, m, k, c >= left, holds(ctx, m, c - 1, r, 10), col);
            else
                barKey(ctx, m, k, c <= 21 - right, c < 21 && holds(ctx, m, c + 1, r, 10), col);
        }
    }
}

void styleBeatRipple(RenderContext& ctx, const Music& m) {
    LightingState& st = ctx.st;
    // Moves whatever ripple bits are present; hues drift 9 steps per frame through Step.
    rippleSpread(ctx);
    rippleShift(st);
    for (int k = 0; k < ctx.size() && k < kKeyPositions; ++k) {
        st.level[k] = Decay(st.level[k], 29);
        st.hue[k] = Step(1, 192, st.hue[k], 9);
        if (st.level[k] >= 10)
            ctx.paint(k, lit(m, st.hue[k]), scale(m.B, st.level[k]));
        else
            ctx.paint(k, m.bg, m.B);
    }
}

void styleRadial(RenderContext& ctx, const Music& m) {
    LightingState& st = ctx.st;
    // Worked example: an average of 300 gives limit 10. The counter steps by 10 and rows 0..9
    // light, while rows 10 and 11 fade with Decay variant 0, keeping their stored colour.
    const int limit = averageHeight(m) * 20 / 600;
    st.counter = Step(ctx.fx.fx, 192, st.counter, limit);
    for (int r = 0; r < 12; ++r) {
        if (r < 20 - limit) {
            const Rgb& col = wheel(st.counter + 9 * (r + 1));
            forRadialRow(ctx, r, [&](int k) {
                st.level[k] = 255;
                ctx.paint(k, col, scale(m.B, 255));
            });
        } else {
            forRadialRow(ctx, r, [&](int k) {
                st.level[k] = Decay(st.level[k], 0);
                LedColour c = ctx.led.get(k);
                c.brightness = scale(m.B, st.level[k]);
                ctx.led.set(k, c);
            });
        }
    }
}

void styleJumpingKeys(RenderContext& ctx, const Music& m) {
    LightingState& st = ctx.st;
    // Every 11 frames counter2 is moved by Step with bound 25 and step 0, which shifts the bands
    // the columns read.
    if (++st.counter3 >= 11) {
        st.counter3 = 0;
        st.counter2 = Step(ctx.fx.fx, 25, st.counter2, 0);
    }
    for (int c = 0; c < kColumns; ++c) {
        const int bottom = keyAt(c, kRows - 1);
        // A column may jump again only once its bottom key has faded below 10 or is absent. After
        // a reset every peak is 1 and all levels are 0, so each column jumps on the first frame.
        if (st.peak[c] && !(valid(ctx, bottom) && st.level[bottom] >= 10)) st.peak[c] = 0;
        int jump = -1; // the row that jumps this frame, if any
        if (!st.peak[c]) {
            // Worked example: height 200 gives 3, so row 3 is set to full level this frame.
            jump = (musicHeight(m.s[(st.counter2 + c + 1) % 25], true) + 100) * 6 / 600;
            st.peak[c] = 1;
        }
        for (int r = 0; r < kRows; ++r) {
            const int k = keyAt(c, r);
            if (!valid(ctx, k)) continue;
            // Keys hold while the key above stays at 5 or more, a lower threshold than the other
            // bar styles.
            if (!(r > 0 && holds(ctx, m, c, r - 1, 5))) st.level[k] = Decay(st.level[k], 29);
            if (r == jump) // as every bar key: decayed first, then lit at full level
                st.level[k] = 255;
            if (st.level[k] >= 10)
                ctx.paint(k, m.seven ? wheel(st.hue[k]) : m.fg, scale(m.B, st.level[k]));
            else
                ctx.paint(k, m.bg, m.B);
        }
    }
}

void styleRowBars(RenderContext& ctx, const Music& m) {
    static constexpr int kStart[6] = {0, 2, 5, 8, 12, 17};
    static constexpr int kCount[6] = {2, 3, 3, 4, 5, 7};
    for (int r = 0; r < kRows; ++r) {
        // Rows are matched to band groups in reverse, so row 0 reads the top group, bands 17..23.
        const int g = 5 - r;
        // Worked example: a height of -100 gives n = 23, so every column is in the bar; a height
        // of 500 gives n = 0, so only column 0 is.
        const int n = 23 - (musicHeight(groupValue(m, kStart[g], kCount[g]), false) + 100) * 23 / 600;
        for (int c = 0; c < kColumns; ++c) {
            const int k = keyAt(c, r);
            if (valid(ctx, k))
                barKey(ctx, m, k, c <= n, c < 21 && holds(ctx, m, c + 1, r, 10),
                       lit(m, ctx.st.counter + 3 * (c + 1)));
        }
    }
}

void styleAlternatingRows(RenderContext& ctx, const Music& m) {
    static constexpr int kStart[6] = {0, 2, 4, 7, 11, 16};
    static constexpr int kCount[6] = {2, 2, 3, 4, 5, 5};
    for (int r = 0; r < kRows; ++r) {
        // There is no +100 offset here. Worked example: height 300 gives mm = 11, so even rows
        // light columns 11 and up and odd rows light columns up to 12.
        const int mm = musicHeight(groupValue(m, kStart[r], kCount[r]), false) * 23 / 600;
        int hue = ctx.st.counter;
        const auto key = [&](int c, bool inBar, bool held) {
            const int k = keyAt(c, r);
            if (!valid(ctx, k)) return;
            const Rgb col = lit(m, hue);
            barKey(ctx, m, k, inBar, held, col);
            // In seven-colour mode the hue advances 2 per lit key, wrapped to a byte.
            if (m.seven && (inBar || ctx.st.level[k] >= 10)) hue = (hue + 2) & 0xFF;
        };
        // Even rows grow from the right edge, odd rows from the left; both are walked from the
        // left, so every row's hue runs the same way.
        for (int c = 0; c < kColumns; ++c) {
            if (r % 2 == 0)
                key(c, c >= mm, c > 1 && holds(ctx, m, c - 1, r, 10));
            else
                key(c, c <= 23 - mm, c < 21 && holds(ctx, m, c + 1, r, 10));
        }
    }
}

} // namespace

bool keyboardHasRenderer(int mode) {
    // renderKeyboard has no case 19 either; it falls to the default and paints nothing.
    return mode >= 1 && mode <= 30 && mode != 19;
}

void renderKeyboard(int mode, RenderContext& ctx) {
    switch (mode) {
    case 1: columnWave(ctx, false); break;
    case 2: columnWave(ctx, true); break;
    case 3: sweep(ctx); break;
    case 4: EffectColourCycle(ctx); break;
    case 5: columnBreathing(ctx); break;
    case 6: staticKeys(ctx); break;
    // Modes 7 and 25 draw through the same routine; they differ only in how keyboardOnKey records
    // key events.
    case 7: reactive(ctx); break;
    case 8: ripple(ctx, mode); break;
    case 9: horizontalRipple(ctx, mode); break;
    case 10: twinkle(ctx, mode); break;
    case 11: rainbowFlow(ctx); break;
    case 12: rowWave(ctx); break;
    case 13: fountain(ctx, mode); break;
    case 14: firework(ctx, mode); break;
    case 15: rain(ctx); break;
    case 16: edgeRipple(ctx, mode); break;
    case 17: fixedHue(ctx); break;
    case 18: radialWave(ctx); break;
    case 20: customColours(ctx); break;
    case 21: snake(ctx, mode); break;
    case 22: pulses(ctx); break;
    case 23: EffectBlink(ctx); break;
    case 24: ringMode(ctx); break;
    case 25: reactive(ctx); break;
    case 26: EffectFourColourBreathing(ctx); break;
    case 27: EffectFourColourBlink(ctx); break;
    case 28: EffectOff(ctx); break;
    case 29: renderMusic(ctx); break;
    case 30: hostColour(ctx); break;
    default: break;
    }
}

// Clears the counters, per-key arrays, ripple planes and spectrum. counter2, phase, blinkOn and
// blinkTime are left as they are. direction 1 starts the snake forward, and peak 1 makes the
// jumping-keys style check each bottom key before its first jump.
void resetKeyboardState(LightingState& st) {
    st.counter = 0;
    st.rippleStep = 0;
    st.counter3 = 0;
    st.hue.fill(0);
    st.keyState.fill(0);
    st.level.fill(0);
    st.touched.fill(0);
    st.direction = 1;
    for (auto& plane : st.rippleRows) plane.fill(0);
    for (auto& v : st.spectrum) v.store(0, std::memory_order_relaxed);
    st.peak.fill(1);
}

void initHueRamp(LightingState& st) {
    // Worked example: position 0 gets 33, and position 5 gets 198%192 = 6.
    for (int i = 0; i < kKeyPositions; ++i) st.hue[i] = static_cast<std::uint8_t>(33 * (i + 1) % 192);
}

void initRightEdgeRipple(LightingState& st) {
    // Seeds row 6 of column 9, the value fountain() reseeds.
    setColumnBits(st, 9, 64);
}
void initLeftEdgeRipple(LightingState& st) {
    setColumnBits(st, 1, 1);
}

// Level is set equal to phase because rain() uses level as its phase. Hue steps 7 per diagonal
// column.
void initWavePhases(LightingState& st) {
    for (int c = 0; c < 23; ++c)
        for (int r = 0; r < 7; ++r) {
            const std::uint8_t k = kDiagonalMatrix[c][r];
            if (k >= kKeyPositions) continue;
            const std::uint8_t p = kDiagonalPhases[6 * c + r];
            st.phase[k] = p;
            st.level[k] = p;
            st.hue[k] = static_cast<std::uint8_t>(7 * c);
        }
}

void initDiagonalPhases(LightingState& st) {
    for (int c = 0; c < 23; ++c) {
        int a = 192 - 8 * c;
        for (int r = 0; r < 7; ++r) {
            // Starts each diagonal column at 192-8c and subtracts 35 per row; the double modulo
            // keeps the result non-negative, since % can be negative in C++. Worked example:
            // column 0 gives 157, then 122.
            a = ((a - 35) % 192 + 192) % 192;
            const std::uint8_t k = kDiagonalMatrix[c][r];
            if (k >= kKeyPositions) continue;
            st.phase[k] = static_cast<std::uint8_t>(a);
            st.hue[k] = static_cast<std::uint8_t>(7 * c);
        }
    }
}

void initKeyboardMode(LightingState& st, int mode) {
    switch (mode) {
    case 13: initRightEdgeRipple(st); break;
    case 15: initWavePhases(st); break;
    case 16: initLeftEdgeRipple(st); break;
    case 22: initDiagonalPhases(st); break;
    // Modes without a case here get the hue ramp.
    default: initHueRamp(st); break; // 11, 20 and every other mode
    }
}

void startRipple(LightingState& st, int position) {
    if (position < 0 || position >= kKeyPositions) return;
    const MatrixPlace p = matrixPlaces()[position];
    if (p.column == kEmpty) return;
    // Sets the key's row bit in all four planes of its column; out-of-range positions and keys
    // with no matrix place are ignored.
    setColumnBits(st, p.column, static_cast<std::uint8_t>(1u << p.row));
}

void keyboardOnKey(RenderContext& ctx, int mode, int position, int event) {
    // Event 1 is a press and event 2 a release; anything else is dropped.
    if (!valid(ctx, position) || (event != 1 && event != 2)) return;
    LightingState& st = ctx.st;
    switch (mode) {
    case 7:
        // Mode 7 relights the key at full level with a new random hue on both press and release;
        // the stored event then picks brighten or dim in reactive().
        st.keyState[position] = static_cast<std::uint8_t>(event);
        st.level[position] = 255;
        st.hue[position] = static_cast<std::uint8_t>(ctx.random() % 192);
        break;
    case 8:
    case 9:
        if (event == 1) startRipple(st, position);
        break;
    case 25: splashKey(ctx, position, event); break;
    default: break;
    }
}

// Every key under a set bit goes to full level; in multicolour mode it also takes a new random hue
// each frame it stays covered.
void rippleSpread(RenderContext& ctx) {
    for (int c = 0; c < kColumns; ++c) {
        const std::uint8_t bits = columnBits(ctx.st, c);
        if (!bits) continue;
        for (int r = 0; r < kRows; ++r) {
            if (!(bits & (1u << r))) continue;
            const int k = keyAt(c, r);
            if (!valid(ctx, k)) continue;
            ctx.st.level[k] = 255;
            if (ctx.fx.multiColor) ctx.st.hue[k] = static_cast<std::uint8_t>(ctx.random() % 192);
        }
    }
}

void rippleShift(LightingState& st) {
    // Each plane moves one column sideways and one row up or down; the moved column ORs into its
    // neighbour's shifted content, so a single bit grows the edge of a diamond.
    std::array<std::array<std::uint8_t, kColumns>, 4> old = st.rippleRows;
    for (int c = 0; c < kColumns; ++c) {
        const std::uint8_t leftOf = c > 0 ? 1 : 0;
        const std::uint8_t rightOf = c < kColumns - 1 ? 1 : 0;
        st.rippleRows[0][c] =
            static_cast<std::uint8_t>(((rightOf ? old[0][c + 1] : 0) | (old[0][c] >> 1)) & kPlaneMask);
        st.rippleRows[1][c] =
            static_cast<std::uint8_t>(((leftOf ? old[1][c - 1] : 0) | (old[1][c] >> 1)) & kPlaneMask);
        st.rippleRows[2][c] =
            static_cast<std::uint8_t>(((leftOf ? old[2][c - 1] : 0) | (old[2][c] << 1)) & kPlaneMask);
        st.rippleRows[3][c] =
            static_cast<std::uint8_t>(((rightOf ? old[3][c + 1] : 0) | (old[3][c] << 1)) & kPlaneMask);
    }
}

void renderMusic(RenderContext& ctx) {
    Music m;
    // exchange(0) takes each band and clears it, so a sample is drawn once and a frame with no new
    // data sees zeros.
    for (int i = 0; i < kBands; ++i) m.s[i] = ctx.st.spectrum[i].exchange(0, std::memory_order_relaxed);
    m.fg = {ctx.audio.fgColorR, ctx.audio.fgColorG, ctx.audio.fgColorB};
    m.bg = {ctx.audio.bkColorR, ctx.audio.bkColorG, ctx.audio.bkColorB};
    m.seven = ctx.audio.sevenColorFlags != 0;
    m.B = ctx.B();
    // Snapshot taken before any style changes levels, so hold decisions do not depend on walk
    // order.
    m.prev = ctx.st.level;
    const int style = ctx.audio.audioMode;
    // The radial style steps the counter itself, with a step size set by the music.
    if (style != 3) ctx.st.counter = Step(ctx.fx.fx, 192, ctx.st.counter, 1);
    switch (style) {
    case 0: styleColumns(ctx, m); break;
    case 1: styleCentreBars(ctx, m); break;
    case 2: styleBeatRipple(ctx, m); break;
    case 3: styleRadial(ctx, m); break;
    case 4: styleJumpingKeys(ctx, m); break;
    case 5: styleRowBars(ctx, m); break;
    case 6: styleAlternatingRows(ctx, m); break;
    default: break;
    }
}

} // namespace zv::lighting
