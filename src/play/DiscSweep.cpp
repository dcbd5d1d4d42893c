#include "play/DiscSweep.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "play/LimitRules.h"

namespace varnolt::play {

namespace {

// Distance from v to the interval [lo, hi], 0 inside it.
double gap(double v, double lo, double hi)
{
    return v < lo ? lo - v : (v > hi ? v - hi : 0.0);
}

double nearest(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Entry into the slab lo..hi of one axis: narrows [enter, exit]; false when the segment misses.
bool clipSlab(double p, double d, double lo, double hi, double& enter, double& exit, bool& enteredHere)
{
    if (d == 0.0)
        return p >= lo && p <= hi;
    double t0 = (lo - p) / d;
    double t1 = (hi - p) / d;
    if (t0 > t1) {
        const double s = t0;
        t0 = t1;
        t1 = s;
    }
    if (t0 > enter) {
        enter = t0;
        enteredHere = true;
    }
    if (t1 < exit)
        exit = t1;
    return enter <= exit;
}

// The first contact with the quarter circle of `radius` round a corner (cx, cy).
SweepHit sweepCorner(double px, double py, double dx, double dy, double radius, double cx, double cy)
{
    SweepHit none;
    const double mx = px - cx, my = py - cy;
    const double a = dx * dx + dy * dy;
    const double b = mx * dx + my * dy;
    const double c = mx * mx + my * my - radius * radius;
    if (b >= 0.0 || a == 0.0)
        return none;  // moving away from the corner, or not moving
    const double disc = b * b - a * c;
    if (disc <= 0.0)
        return none;  // passes by, or only grazes the round
    double t = (-b - std::sqrt(disc)) / a;
    if (t > 1.0)
        return none;
    if (t < 0.0)
        t = 0.0;
    const double hx = mx + t * dx, hy = my + t * dy;
    const double len = std::sqrt(hx * hx + hy * hy);
    if (len == 0.0)
        return none;
    return {true, t, hx / len, hy / len};
}

// Exact products of 128-bit magnitudes, as (high, low) halves of 256 bits. The compilers'
// 128-bit integers are an extension (marked so, for -Wpedantic).
__extension__ typedef __int128 I128;
__extension__ typedef unsigned __int128 U128;
using Wide = std::pair<U128, U128>;

Wide multiply(U128 a, U128 b)
{
    const U128 mask = ~uint64_t{0};
    const U128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    const U128 low = a0 * b0, mid1 = a0 * b1, mid2 = a1 * b0, high = a1 * b1;
    const U128 mid = (low >> 64) + (mid1 & mask) + (mid2 & mask);
    return {high + (mid1 >> 64) + (mid2 >> 64) + (mid >> 64), (mid << 64) | (low & mask)};
}

U128 magnitude(I128 v) { return v < 0 ? static_cast<U128>(-v) : static_cast<U128>(v); }

// v * 2^48 when that is a whole number of at most 60 bits: every coordinate of the canvas is.
constexpr int kFixedBits = 48;
bool toFixed(double v, int64_t& out)
{
    const double scaled = std::ldexp(v, kFixedBits);
    if (!(std::fabs(scaled) < 0x1p60) || scaled != std::trunc(scaled))
        return false;
    out = static_cast<int64_t>(scaled);
    return true;
}

}  // namespace

bool segmentReaches(double px, double py, double qx, double qy, double cx, double cy, double reach)
{
    // Far off (a centre beyond the segment's box by more than the reach) cannot be reached; the
    // values left are small enough for the exact form.
    if (cx < std::fmin(px, qx) - reach - 1.0 || cx > std::fmax(px, qx) + reach + 1.0 ||
        cy < std::fmin(py, qy) - reach - 1.0 || cy > std::fmax(py, qy) + reach + 1.0)
        return false;
    // Clear of the limit by far more than rounding can move it, doubles decide; only a path within
    // a hair of the reach goes on to the exact form.
    {
        const double ux = px - cx, uy = py - cy, wx = qx - px, wy = qy - py;
        const double a = wx * wx + wy * wy, along = ux * wx + uy * wy;
        const double t = a > 0.0 ? std::fmin(1.0, std::fmax(0.0, -along / a)) : 0.0;
        const double nx = ux + t * wx, ny = uy + t * wy;
        const double near2 = nx * nx + ny * ny, r2 = reach * reach;
        const double slack = 1e-9 * (ux * ux + uy * uy + a + r2 + 1.0);
        if (near2 > r2 + slack)
            return false;
        if (near2 < r2 - slack)
            return true;
    }
    int64_t Px, Py, Qx, Qy, Cx, Cy, R;
    if (!toFixed(px, Px) || !toFixed(py, Py) || !toFixed(qx, Qx) || !toFixed(qy, Qy) || !toFixed(cx, Cx) ||
        !toFixed(cy, Cy) || !toFixed(reach, R)) {
        const double t = reachFraction(px, py, qx - px, qy - py, cx, cy, reach);
        const double ex = qx - cx, ey = qy - cy;
        return t >= 0.0 || captured(ex * ex + ey * ey, reach);
    }
    // u = p - c, w = q - p, in units of 2^-48; every product below is exact.
    const I128 ux = Px - Cx, uy = Py - Cy, vx = Qx - Cx, vy = Qy - Cy;
    const I128 wx = vx - ux, wy = vy - uy;
    const I128 r2 = static_cast<I128>(R) * R;
    if (ux * ux + uy * uy <= r2 || vx * vx + vy * vy <= r2)
        return true;  // an end within reach
    const I128 along = ux * wx + uy * wy;  // the nearest point is inside the segment when
    const I128 a = wx * wx + wy * wy;      // -a < along < 0
    if (!(along < 0 && along + a > 0))
        return false;
    // Its squared distance is cross^2 / a: within reach when cross^2 <= r^2 a.
    const U128 cross = magnitude(ux * wy - uy * wx);
    return multiply(cross, cross) <= multiply(static_cast<U128>(r2), static_cast<U128>(a));
}

bool discOverlapsBox(double x, double y, double radius, const WallBox& box)
{
    const double gx = gap(x, box.left, box.right);
    const double gy = gap(y, box.top, box.bottom);
    if (gx >= radius || gy >= radius)
        return false;
    return gx * gx + gy * gy < radius * radius;
}

SweepHit sweepDiscBox(double px, double py, double dx, double dy, double radius, const WallBox& box)
{
    SweepHit none;
    const double gx = gap(px, box.left, box.right);
    const double gy = gap(py, box.top, box.bottom);
    if (gx <= radius && gy <= radius && gx * gx + gy * gy <= radius * radius) {
        // Touching already (or, never in a run, overlapping): a hit now if moving inward.
        double nx = px - nearest(px, box.left, box.right);
        double ny = py - nearest(py, box.top, box.bottom);
        if (nx == 0.0 && ny == 0.0) {
            // The centre inside the box: out through the nearest side.
            const double l = px - box.left, r = box.right - px, t = py - box.top, b = box.bottom - py;
            const double m = std::fmin(std::fmin(l, r), std::fmin(t, b));
            nx = m == l ? -1.0 : (m == r ? 1.0 : 0.0);
            ny = nx != 0.0 ? 0.0 : (m == t ? -1.0 : 1.0);
        } else {
            const double len = std::sqrt(nx * nx + ny * ny);
            nx /= len;
            ny /= len;
        }
        if (dx * nx + dy * ny < 0.0)
            return {true, 0.0, nx, ny};
        return none;
    }

    // The segment against the box grown by the radius on every side.
    double enter = 0.0, exit = 1.0;
    bool enteredX = false, enteredY = false;
    if (!clipSlab(px, dx, box.left - radius, box.right + radius, enter, exit, enteredX))
        return none;
    if (!clipSlab(py, dy, box.top - radius, box.bottom + radius, enter, exit, enteredY))
        return none;
    if (enteredY)
        enteredX = false;  // the later entry is the one into the grown box
    const double ex = px + enter * dx, ey = py + enter * dy;
    if (enteredX && ey >= box.top && ey <= box.bottom)
        return {true, enter, dx > 0.0 ? -1.0 : 1.0, 0.0};
    if (enteredY && ex >= box.left && ex <= box.right)
        return {true, enter, 0.0, dy > 0.0 ? -1.0 : 1.0};
    // Entered beside a corner (or started there): only that corner's round can be met first.
    const double cx = ex < box.left ? box.left : (ex > box.right ? box.right : (px < box.left ? box.left : box.right));
    const double cy = ey < box.top ? box.top : (ey > box.bottom ? box.bottom : (py < box.top ? box.top : box.bottom));
    return sweepCorner(px, py, dx, dy, radius, cx, cy);
}

double reachFraction(double px, double py, double dx, double dy, double cx, double cy, double reach)
{
    const double mx = px - cx, my = py - cy;
    const double c = mx * mx + my * my - reach * reach;
    if (c < 0.0)
        return 0.0;
    const double a = dx * dx + dy * dy;
    const double b = mx * dx + my * dy;
    if (a == 0.0 || b >= 0.0)
        return -1.0;
    const double disc = b * b - a * c;
    if (disc <= 0.0)
        return -1.0;  // passes outside, or only grazes the rim
    const double t = (-b - std::sqrt(disc)) / a;
    return t <= 1.0 ? t : -1.0;
}

}  // namespace varnolt::play
