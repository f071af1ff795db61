// Tests only (header-only): the test's own least-squares arithmetic for
// recounting a correlation diagram: the sums of the pairs, then the
// correlation coefficient r and the line y = a x + b.
#pragma once

#include <cmath>

namespace tovrin::testing {

struct PairSums {
    double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    void Add(double x, double y) {
        n += 1.0;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    double Covariance() const { return sxy / n - (sx / n) * (sy / n); }
    double VarianceX() const { return sxx / n - (sx / n) * (sx / n); }
    double VarianceY() const { return syy / n - (sy / n) * (sy / n); }
    double R() const { return Covariance() / std::sqrt(VarianceX() * VarianceY()); }
    double Slope() const { return Covariance() / VarianceX(); }
    double Intercept() const { return sy / n - Slope() * sx / n; }
};

}  // namespace tovrin::testing
