#pragma once
// Unit conversions of the foundation library. Instants and durations of the host are days
// (automation dates); the scenario's physics works in seconds and radians.
#include <numbers>

inline constexpr double kSecondsPerDay = 86400.0;

// seconds -> days
constexpr double Days(double seconds) { return seconds / kSecondsPerDay; }
// days -> seconds
constexpr double Seconds(double days) { return days * kSecondsPerDay; }

// rad -> deg
constexpr double ToDegrees(double radians) { return radians * (180.0 / std::numbers::pi); }
// deg -> rad
constexpr double ToRadians(double degrees) { return degrees * (std::numbers::pi / 180.0); }
