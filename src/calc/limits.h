#pragma once
// The fixed numbers of the calculation, with their units. Stored results and the messages
// depend on each of them exactly as written here.

namespace calc {

// Results are defined with pi to five decimals; a more exact value would change the area of
// every round pipe and everything that follows from it.
inline constexpr double kPi = 3.14159;

// Friction factor (Colebrook-White): below this Reynolds number the flow is critical or
// laminar.
inline constexpr double kReCritical = 2320;
// A fixed number of steps from a fixed start and no convergence test, so that every section
// costs the same and gives the same value everywhere.
inline constexpr int kColebrookSteps = 6;
inline constexpr float kLamdaStart = 0.03f;

// Pressure gradient R above which the section editor marks it as high [Pa/m]; for a gas
// (density below kGasDensity [kg/m3]) a much lower limit holds.
inline constexpr double kHighGradient = 120;
inline constexpr double kHighGradientGas = 0.8;
inline constexpr double kGasDensity = 2;

// Relative difference of two flows or two pressure losses that still counts as equal in the
// flow balances of points and strangs and in the balance of a side strang against its
// reference.
inline constexpr double kBalanceTolerance = 0.004;
// A side strang whose loss differs from what its reference offers by at most this much [Pa]
// is balanced, however small the loss.
inline constexpr double kBalanceMarginPa = 1;

// Relative change of the flow at a point below which the point neither distributes nor
// mixes, and the share of a balance sum below which no side strang meets the point.
inline constexpr double kSameFlow = 0.00001;
// Used as the factors 1 ± kSameFlow, which must stay the doubles nearest 1.00001 and 0.99999.
static_assert(1 + kSameFlow == 1.00001 && 1 - kSameFlow == 0.99999);

// A valve slot's presetting table fits the project when its kv standard (density and
// pressure difference) agrees with the project's within this relative difference.
inline constexpr double kKvStandardTolerance = 0.005;

// A valve whose needed kv (or flow) lies below this share of its smallest presetting is
// too large.
inline constexpr double kOversizedValveShare = 0.75;

// Longest strang name [characters]: a reference strang's name that already has this length
// gets no apostrophe to make it unique.
inline constexpr int kRbezLength = 75;

} // namespace calc
