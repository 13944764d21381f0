#include "curve.h"

namespace spine {
namespace {

// One coordinate of the curve, as a polynomial in its parameter.
class Cubic {
public:
    Cubic(float first, float second) : c(3 * first), b(3 * second - 2 * c), a(1 - b - c) {}

    float at(float t) const { return ((a * t + b) * t + c) * t; }
    float slope(float t) const { return (3 * a * t + 2 * b) * t + c; }

    // Newton's method, which falls back on halving where the curve is too flat for it.
    float solve(float value) const {
        float low = 0;
        float high = 1;
        float t = value;
        for (int step = 0; step < 20; ++step) {
            const float error = at(t) - value;
            if (std::abs(error) < negligible) break;
            (error < 0 ? low : high) = t;
            t -= error / slope(t);
            if (!(t > low && t < high)) t = (low + high) / 2;
        }
        return t;
    }

private:
    float c, b, a;
};

}  // namespace

float Curve::progress(float elapsed) const {
    if (kind == Kind::linear) return elapsed;
    if (kind == Kind::stepped) return 0;
    return Cubic(leaving.y, arriving.y).at(Cubic(leaving.x, arriving.x).solve(elapsed));
}

}  // namespace spine
