#pragma once
// time/: instants of the scenario model. An instant is an automation date (days since
// 1899-12-30 00:00 UTC). Before that date the integer part is negative and the fraction still
// counts forward: -1.25 is 1899-12-29 06:00. Arithmetic is done on the continuous day count.
// Also here: UTC to TT, and the Earth's rotation (ERA, sidereal time) through ERFA.

namespace model {

using AutomationDate = double;

// Day count (days since 1899-12-30 00:00 UTC) that moves forward continuously, also before 1899-12-30.
double AutomationDateToContinuousDays(AutomationDate date);
AutomationDate ContinuousDaysToAutomationDate(double continuousDays);

// Automation date moved by a duration (s), across the negative-date rule.
AutomationDate AddSeconds(AutomationDate date, double seconds);
// Signed duration later - earlier (s).
double SecondsBetween(AutomationDate earlier, AutomationDate later);

double DaysToSeconds(double days);
double SecondsToDays(double seconds);

// Two-part Julian date (UTC) of an automation date: jd1 + jd2 with jd1 = 2415018.5.
struct JulianDate {
  double jd1 = 0.0, jd2 = 0.0;
};
JulianDate AutomationDateToJulianDateUtc(AutomationDate date);

// TT - UTC (s) from ERFA's leap-second table (TAI-UTC + 32.184 s). Before 1960, where UTC is not
// defined, TAI-UTC is taken as 0.
double TtMinusUtcSeconds(AutomationDate date);
JulianDate AutomationDateToJulianDateTt(AutomationDate date);

// Earth rotation angle (rad, [0, 2 pi)), IAU 2000, with UT1 = UTC (|UT1-UTC| < 0.9 s, 0.004 deg).
double EarthRotationAngleRad(AutomationDate date);
// Greenwich apparent sidereal time (rad, [0, 2 pi)): IAU 2006 GMST plus the equation of the
// equinoxes from the four largest IAU 1980 nutation terms (error below 0.1 arcsec), so that a
// sample does not pay the full nutation series. UT1 = UTC as above.
double GreenwichApparentSiderealTimeRad(AutomationDate date);

// Fraction of the UTC day [0, 1) of an automation date.
double UtcDayFraction(AutomationDate date);

}  // namespace model
