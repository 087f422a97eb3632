#pragma once

namespace WickerTools {

// f(x) = a·x² + b·x + c in single precision; the trophy road's threshold curve.
struct QuadraticFunction {
    float a = 0;
    float b = 0;
    float c = 0;

    float Value(float x) const { return c + (x * x * a + b * x); }
    // The x at which f(x) = v (the larger root when it is not negative); NaN when there is none.
    float GetPositiveRootFor(float v) const;

    template <class V>
    void Visit(V& vis) {
        vis("a", a);
        vis("b", b);
        vis("c", c);
    }
};

// a·X³ + b·X² + c·X + d.
struct CubicFunction {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;

    float Value(float X) const { return a * X * X * X + b * X * X + c * X + d; }
};

}  // namespace WickerTools
