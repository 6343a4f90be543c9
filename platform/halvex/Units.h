#pragma once
// Unit conversions of the foundation library, the one place for their factors. Instants and
// durations of the host are days (automation dates); the scenario's physics works in seconds,
// metres and radians, its members and files in kilometres and degrees.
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
// arcseconds -> rad
constexpr double ArcsecondsToRadians(double arcseconds) { return arcseconds * (std::numbers::pi / (180.0 * 3600.0)); }

inline constexpr double kMetresPerKilometre = 1000.0;

// km -> m
constexpr double Metres(double kilometres) { return kilometres * kMetresPerKilometre; }
// m -> km
constexpr double Kilometres(double metres) { return metres / kMetresPerKilometre; }
