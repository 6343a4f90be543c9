#pragma once
// Dormand-Prince 8(5,3) with its seventh-order dense output (Hairer, Norsett & Wanner, Solving
// Ordinary Differential Equations I, 2nd ed., 1993, section II.10), for a state of six
// components. Error per step: the 5th- and 3rd-order estimates combined as in that method, each
// component scaled by rtol times the larger norm of its half of the state (position or velocity)
// at the two ends of the step.

#include <array>
#include <functional>
#include <vector>

namespace model {

using State6 = std::array<double, 6>;

// One accepted step: the polynomial in s = (t - t0) / h, s in [0, 1].
struct DenseStep {
  double t0 = 0.0, h = 0.0;
  std::array<State6, 8> c{};
  State6 At(double t) const;
  // The first three components alone (the position of an orbit state).
  std::array<double, 3> PositionAt(double t) const {
    const double s = (t - t0) / h, s1 = 1.0 - s;
    std::array<double, 3> y;
    for (int i = 0; i < 3; ++i)
      y[i] = c[0][i] +
             s * (c[1][i] +
                  s1 * (c[2][i] + s * (c[3][i] + s1 * (c[4][i] + s * (c[5][i] + s1 * (c[6][i] + s * c[7][i]))))));
    return y;
  }
};

struct Dop853Result {
  std::vector<DenseStep> steps;  // in integration order (time decreasing when integrating back)
  State6 end{};
  double nextStepSeconds = 0.0;  // the step the controller proposes after the last one
  long evaluations = 0;
};

// Derivative of the state; the problem is autonomous.
using Derivative6 = void (*)(const State6& y, State6& dy);

// Integrates y' = f(y) from t0 to t1 (either direction) from y0, starting with a step of
// |firstStep| seconds. Deterministic: the same arguments give the same steps.
Dop853Result IntegrateDop853(Derivative6 f, double t0, const State6& y0, double t1, double firstStep, double rtol);

}  // namespace model
