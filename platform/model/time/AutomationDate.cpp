/*
 * Converts automation dates to durations, Julian dates, TT and Earth rotation angles. Functions
 * taking a date work on the continuous day count, because the raw number does not run evenly
 * before 1899-12-30. ERFA receives the result as a two-part Julian date, which keeps the large
 * epoch apart from the small day count and so preserves precision.
 */
#include "model/time/AutomationDate.h"

#include "halvex/TimeUTC.h"
#include "halvex/Units.h"

#include "model/bodies/Constants.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace model {

namespace {
// Julian days begin at noon, hence the half for a midnight epoch.
constexpr double kJulianDateOf18991230 = 2415018.5;
}

double AutomationDateToContinuousDays(AutomationDate date) { return DateToContinuousDays(date); }

AutomationDate ContinuousDaysToAutomationDate(double continuousDays) { return ContinuousDaysToDate(continuousDays); }

AutomationDate AddSeconds(AutomationDate date, double seconds) {
  // From -1.25 (06:00), adding 43200 s goes through -0.75 and -0.25 to -1.75, 18:00 the same day;
  // adding 0.5 to the raw date would land on another day.
  return ContinuousDaysToAutomationDate(AutomationDateToContinuousDays(date) + SecondsToDays(seconds));
}

double SecondsBetween(AutomationDate earlier, AutomationDate later) {
  return DaysToSeconds(AutomationDateToContinuousDays(later) - AutomationDateToContinuousDays(earlier));
}

double DaysToSeconds(double days) { return Seconds(days); }
double SecondsToDays(double seconds) { return Days(seconds); }

JulianDate AutomationDateToJulianDateUtc(AutomationDate date) {
  return {kJulianDateOf18991230, AutomationDateToContinuousDays(date)};
}

double TtMinusUtcSeconds(AutomationDate date) {
  const JulianDate jd = AutomationDateToJulianDateUtc(date);
  int year = 0, month = 0, day = 0;
  double fraction = 0.0;
  // A date ERFA cannot convert gets the fixed TT - TAI offset alone, as if TAI - UTC were 0.
  if (eraJd2cal(jd.jd1, jd.jd2, &year, &month, &day, &fraction) != 0) return 32.184;
  double taiMinusUtc = 0.0;
  // Status 1 (dubious year) still gives the table's value; below 1960 it is 0.
  if (eraDat(year, month, day, fraction, &taiMinusUtc) < 0) taiMinusUtc = 0.0;
  return taiMinusUtc + 32.184;
}

JulianDate AutomationDateToJulianDateTt(AutomationDate date) {
  JulianDate jd = AutomationDateToJulianDateUtc(date);
  // The offset goes into the small part, where it loses least to rounding.
  jd.jd2 += SecondsToDays(TtMinusUtcSeconds(date));
  return jd;
}

double EarthRotationAngleRad(AutomationDate date) {
  const JulianDate jd = AutomationDateToJulianDateUtc(date);
  return eraEra00(jd.jd1, jd.jd2);
}

double GreenwichApparentSiderealTimeRad(AutomationDate date) {
  const JulianDate jd = AutomationDateToJulianDateUtc(date);
  // TT = UT in GMST's polynomial: its TT term changes by 1e-4 arcsec for the 69 s difference.
  const double gmst = eraGmst06(jd.jd1, jd.jd2, jd.jd1, jd.jd2);
  // Julian centuries since J2000, with the two large numbers subtracted first.
  const double t = ((jd.jd1 - ERFA_DJ00) + jd.jd2) / ERFA_DJC;
  // Fundamental arguments (IERS 2003): Moon's node, Sun's and Moon's mean longitudes.
  const double node = eraFaom03(t);
  const double sunLongitude = ToRadians(280.4665 + 36000.7698 * t);
  const double moonLongitude = ToRadians(218.3165 + 481267.8813 * t);
  const double nutationLongitude =
      ArcsecondsToRadians(-17.20 * std::sin(node) - 1.32 * std::sin(2.0 * sunLongitude) -
                          0.23 * std::sin(2.0 * moonLongitude) + 0.21 * std::sin(2.0 * node));
  const double obliquity = eraObl06(jd.jd1, jd.jd2);
  // The cosine projects the nutation in longitude onto the equator; eraAnp wraps the sum back into
  // [0, 2 pi).
  return eraAnp(gmst + nutationLongitude * std::cos(obliquity));
}

double UtcDayFraction(AutomationDate date) {
  const double c = AutomationDateToContinuousDays(date);
  // floor, unlike truncation, keeps the fraction counting forward below zero: -0.75 gives 0.25,
  // 06:00.
  return c - std::floor(c);
}

}  // namespace model
