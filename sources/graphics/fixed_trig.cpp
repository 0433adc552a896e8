/*
 * Fixed-point sine, cosine, arctangent and direction angle, each interpolated linearly between
 * entries of the two tables, plus the perpendicular offset that thick lines use.
 */
#include "sources/graphics/fixed_trig.h"

#include <algorithm>
#include <cstdlib>

namespace senvora::graphics {

int Sin(int angle) {
    int c = angle & 4095;
    const int b = c - 2048;
    // Past half a turn the angle folds back by 2048 and the sign flips: 3072 becomes 1024 and
    // gives -1024.
    if (b > 0) {
        c = b;
    }
    if (c > 1024) {
        c = 2048 - c;
    }
    const int k = c >> 6;
    const int f = c & 63;
    int e = (64 - f) * SineTable[k];
    // The guard keeps k = 16 (c = 1024) from reading past the table's last entry.
    if (f > 0) {
        e += f * SineTable[k + 1];
    }
    const int result = (e + 32) >> 6;
    return b > 0 ? -result : result;
}

int Cos(int angle) {
    return Sin(angle + 1024);
}

int Atan(int ratio) {
    ratio = std::clamp(ratio, 0, 1024);
    const int k = ratio >> 6;
    const int f = (ratio >> 2) & 15;
    const int t = f > 0 ? ArctangentTable[k + 1] * f : 0;
    return (ArctangentTable[k] * (16 - f) + t + 8) / 16;
}

int Angle(int x, int y) {
    const int ax = std::abs(x);
    const int ay = std::abs(y);
    if (ax == 0 && ay == 0) {
        return 0;
    }
    // Dividing the smaller component by the larger keeps the ratio within 0..1024, rounded to
    // nearest.
    int d = ax >= ay ? Atan((ay * 1024 + ax / 2) / ax) : 1024 - Atan((ax * 1024 + ay / 2) / ay);
    if (x < 0) {
        d = 2048 - d;
    }
    if (y < 0) {
        d = 4096 - d;
    }
    return d;
}

namespace {

// Division by 1024 to the nearest integer, halves away from zero.
int Round1024(int p) {
    return p >= 0 ? (p + 512) >> 10 : -((512 - p) >> 10);
}

} // namespace

Offset PolarToCartesian(int dx, int dy, int length) {
    if (dx == 0 && dy == 0) {
        return {};
    }
    // Adding 1024 turns a quarter turn toward +y: (10, 0) with length 4 gives (0, 4).
    const int a = Angle(dx, dy) + 1024;
    return {Round1024(length * Cos(a)), Round1024(length * Sin(a))};
}

} // namespace senvora::graphics
