#include "play/DiscSweep.h"

#include <cmath>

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

}  // namespace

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
