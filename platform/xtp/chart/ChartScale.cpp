/*
 * Turns raw data limits into a drawable axis: a usable range, tick positions, their text and the
 * pixels they land on. ResolveRange comes first, because the mapper and the logarithmic ticks rely
 * on an ordered range that lies above zero on a logarithmic axis. The candidate functions list
 * steps from fine to coarse, and the tick functions place values for one chosen step. The
 * formatters then write each value, and ThinLabels drops labels that would overlap. No mutable
 * state is shared; the mapper holds only what its constructor computed.
 */
#include "xtp/chart/ChartScale.h"

#include "mfc/Calendar.h"
#include "win/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace chartkit {

AxisMapper::AxisMapper(double lo, double hi, bool logarithmic, double base, bool reversed, double p0, double p1)
    : m_lo(lo),
      m_hi(hi),
      m_log(logarithmic),
      m_base(base > 1.0 ? base : 10.0),
      m_reversed(reversed),
      m_p0(p0),
      m_p1(p1) {
  // The ends are transformed once here and kept, so each later mapping transforms only its own
  // value. T reads m_log and m_base, which the initializers have already set.
  m_t0 = T(lo);
  m_t1 = T(hi);
  if (!(m_t1 > m_t0)) m_t1 = m_t0 + 1.0;  // never divide by a zero width
}

double AxisMapper::T(double v) const { return m_log ? std::log(v) / std::log(m_base) : v; }

// Fraction and ToPixel do not check this themselves. On a logarithmic axis zero maps to an
// infinity and a negative value to NaN, which the clamp in ToPixel lets through.
bool AxisMapper::IsValid(double v) const { return std::isfinite(v) && (!m_log || v > 0.0); }

// The division happens in transformed space: on a base-10 axis from 1 to 1000, the value 10 gives
// (1 - 0) / (3 - 0), one third of the way.
double AxisMapper::Fraction(double v) const { return (T(v) - m_t0) / (m_t1 - m_t0); }

double AxisMapper::ToPixel(double v) const {
  double f = Fraction(v);
  if (m_reversed) f = 1.0 - f;
  double p = m_p0 + f * (m_p1 - m_p0);
  // Far outside the plot cairo's fixed-point coordinates overflow; the clip hides these anyway.
  return std::clamp(p, -1e6, 1e6);
}

ValueRange ResolveRange(double lo, double hi, bool logarithmic, double base, double minPositive) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    // With one usable end the range collapses to that value and is widened further down; with none
    // it becomes 0 to 1.
    if (std::isfinite(lo)) hi = lo;
    else if (std::isfinite(hi)) lo = hi;
    else lo = 0.0, hi = 1.0;
  }
  if (lo > hi) std::swap(lo, hi);
  if (logarithmic) {
    if (base <= 1.0) base = 10.0;
    // minPositive is infinite when the data has no positive value, hence the finite test. With 0.5
    // and base 10 the top becomes 5, and the next line then starts the range at 0.5.
    if (hi <= 0.0) hi = std::isfinite(minPositive) ? minPositive * base : 1.0;
    // Without a usable positive datum the axis shows three powers of the base below the top: hi =
    // 100 in base 10 gives lo = 0.1.
    if (lo <= 0.0) lo = std::isfinite(minPositive) && minPositive < hi ? minPositive : hi / (base * base * base);
    // A logarithmic range widens by factors, which keeps it positive: 100 to 100 in base 10
    // becomes 10 to 1000.
    if (lo >= hi) {
      lo /= base;
      hi *= base;
    }
    return {lo, hi};
  }
  if (lo == hi) {
    // Five percent of the value on each side, so 200 becomes 190 to 210. Zero has no size to scale
    // by and becomes -0.5 to 0.5.
    double half = lo != 0.0 ? std::fabs(lo) * 0.05 : 0.5;
    lo -= half;
    hi += half;
  }
  return {lo, hi};
}

std::vector<double> LinearStepCandidates(double span, double fixedSpacing, int maxTicks) {
  std::vector<double> out;
  if (!(span > 0.0) || !std::isfinite(span)) return {1.0};
  if (maxTicks < 1) maxTicks = 1;
  if (fixedSpacing > 0.0) {
    // Multiples of the requested spacing keep every tick on the requested grid.
    static const double mult[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1e3, 2e3, 5e3, 1e4, 2e4, 5e4, 1e5, 1e6, 1e7, 1e8};
    for (double m : mult) {
      double s = fixedSpacing * m;
      // Spacings that would cut the span into more than 1000 parts are dropped: for a span of 1000
      // and a spacing of 0.1, the first step kept is 1.
      if (span / s <= 1000.0) out.push_back(s);
    }
    if (out.empty()) out.push_back(span);
    return out;
  }
  double raw = span / maxTicks;
  double e = std::floor(std::log10(raw));
  for (int k = 0; k < 8; ++k) {
    double p = std::pow(10.0, e + k - 1);
    for (double m : {1.0, 2.0, 5.0}) {
      double s = m * p;
      // Keeps steps from about half the ideal size up to twice the span. A span of 100 with 10
      // ticks gives 5, 10, 20, 50, 100 and 200, leaving coarser choices if labels do not fit.
      if (span / s <= 2.0 * maxTicks + 2 && span / s >= 0.5) out.push_back(s);
    }
  }
  if (out.empty()) out.push_back(span);
  return out;
}

std::vector<double> LinearTicks(double lo, double hi, double step) {
  std::vector<double> out;
  if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi) || (hi - lo) / step > 100000.0) return out;
  double eps = step * 1e-9;
  // The tolerance saves end ticks from rounding: 0.3 / 0.1 comes out just under 3, and a plain
  // floor would lose the tick at 0.3.
  double k0 = std::ceil((lo - eps) / step), k1 = std::floor((hi + eps) / step);
  for (double k = k0; k <= k1; k += 1.0) {
    double v = k * step;  // from the integer, so no drift and 0 stays exactly 0
    // Ceil can yield a negative zero, for example from lo = -0.3 with step 1; this replaces it
    // with plain zero.
    out.push_back(v == 0.0 ? 0.0 : v);
  }
  return out;
}

std::vector<double> LogTicks(double lo, double hi, double base, int everyNth) {
  std::vector<double> out;
  if (!(lo > 0.0) || !(hi > lo) || !(base > 1.0)) return out;
  if (everyNth < 1) everyNth = 1;
  double lb = std::log(base);
  // The exponents are rounded outwards so that the 2 and 5 ticks of partly visible decades are
  // found too. For 3 to 40 they run from 0 to 2, and the range tests leave 5, 10 and 20.
  int k0 = static_cast<int>(std::floor(std::log(lo) / lb + 1e-9)),
      k1 = static_cast<int>(std::ceil(std::log(hi) / lb - 1e-9));
  bool minors = base == 10.0 && k1 - k0 <= 2 && everyNth == 1;
  for (int k = k0; k <= k1; ++k) {
    double p = std::pow(base, k);
    if (k % everyNth == 0 && p >= lo * (1 - 1e-9) && p <= hi * (1 + 1e-9)) out.push_back(p);
    if (minors)
      for (double m : {2.0, 5.0})
        if (m * p >= lo && m * p <= hi) out.push_back(m * p);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// For entries with months above zero, DateTicks walks the calendar and ignores the day count,
// which is only an average length.
std::vector<DateStep> DateStepCandidates() {
  const double s = 1.0 / 86400.0;
  return {
      {1 * s, 0, "%H:%M:%S"},  {2 * s, 0, "%H:%M:%S"},  {5 * s, 0, "%H:%M:%S"},  {10 * s, 0, "%H:%M:%S"},
      {15 * s, 0, "%H:%M:%S"}, {30 * s, 0, "%H:%M:%S"}, {60 * s, 0, "%H:%M"},    {120 * s, 0, "%H:%M"},
      {300 * s, 0, "%H:%M"},   {600 * s, 0, "%H:%M"},   {900 * s, 0, "%H:%M"},   {1800 * s, 0, "%H:%M"},
      {3600 * s, 0, "%H:%M"},  {7200 * s, 0, "%H:%M"},  {10800 * s, 0, "%H:%M"}, {21600 * s, 0, "%H:%M"},
      {43200 * s, 0, "%H:%M"}, {1.0, 0, "%d/%m/%Y"},    {2.0, 0, "%d/%m/%Y"},    {5.0, 0, "%d/%m/%Y"},
      {10.0, 0, "%d/%m/%Y"},   {30.4, 1, "%b %Y"},      {60.9, 2, "%b %Y"},      {91.3, 3, "%b %Y"},
      {182.6, 6, "%b %Y"},     {365.25, 12, "%Y"},      {730.5, 24, "%Y"},       {1826.2, 60, "%Y"},
      {3652.5, 120, "%Y"},     {36525.0, 1200, "%Y"},
  };
}

std::vector<double> DateTicks(double lo, double hi, const DateStep& step) {
  std::vector<double> out;
  if (!(hi >= lo) || !std::isfinite(lo) || !std::isfinite(hi)) return out;
  if (step.months > 0) {
    CivilTime c = ToCivil(lo);
    int m = (c.year * 12 + (c.month - 1));
    // Rounds down to a multiple of the step, with a remainder that stays non-negative for negative
    // month counts too. May 2023 with a step of 3 starts at April; a start before lo is skipped in
    // the loop.
    m -= ((m % step.months) + step.months) % step.months;
    for (int guard = 0; guard < 100000; ++guard, m += step.months) {
      double t = FromCivil(m / 12, m % 12 + 1, 1);
      if (t > hi + 1e-9) break;
      if (t >= lo - 1e-9) out.push_back(t);
    }
    return out;
  }
  if ((hi - lo) / step.days > 100000.0) return out;
  // Sub-day steps count from midnight, day steps from the calendar's day zero: both are round instants.
  double k0 = std::ceil(lo / step.days - 1e-9), k1 = std::floor(hi / step.days + 1e-9);
  for (double k = k0; k <= k1; k += 1.0) out.push_back(k * step.days);
  return out;
}

CivilTime ToCivil(double days) {
  // Whole seconds, rounded, so 23:59:59.9999 is written as the next midnight.
  const DayAndTime t = SplitContinuousDays(days, 86400);
  const CivilDate d = CivilFromDayNumber(t.day);
  CivilTime c{};
  c.year = static_cast<int>(d.year);
  c.month = static_cast<int>(d.month);
  c.day = static_cast<int>(d.day);
  // The units are seconds since midnight: 45296 splits into 12:34:56.
  c.hour = static_cast<int>(t.units / 3600);
  c.minute = static_cast<int>(t.units / 60 % 60);
  c.second = static_cast<int>(t.units % 60);
  c.dayOfYear = DayOfYear(t.day);
  return c;
}

// The time of day is added forwards for every date, so 18:00 adds 0.75 even when the day number is
// negative.
double FromCivil(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<double>(DayNumberFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) +
         (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

std::string FormatDate(double date, const std::string& pattern) {
  if (!std::isfinite(date)) return std::string();
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  CivilTime c = ToCivil(date);
  std::string out;
  char buf[16];
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A lone percent sign at the very end has no code after it and is copied as it stands.
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    char f = pattern[++i];
    switch (f) {
      case 'd': std::snprintf(buf, sizeof buf, "%02d", c.day); break;
      case 'm': std::snprintf(buf, sizeof buf, "%02d", c.month); break;
      case 'Y': std::snprintf(buf, sizeof buf, "%04d", c.year); break;
      // The second remainder keeps the result between 0 and 99 for negative years: -1 gives 99.
      case 'y': std::snprintf(buf, sizeof buf, "%02d", ((c.year % 100) + 100) % 100); break;
      case 'H': std::snprintf(buf, sizeof buf, "%02d", c.hour); break;
      case 'M': std::snprintf(buf, sizeof buf, "%02d", c.minute); break;
      case 'S': std::snprintf(buf, sizeof buf, "%02d", c.second); break;
      case 'j': std::snprintf(buf, sizeof buf, "%03d", c.dayOfYear); break;
      case 'b': std::snprintf(buf, sizeof buf, "%s", months[c.month - 1]); break;
      case '%': std::snprintf(buf, sizeof buf, "%%"); break;
      // An unknown code is written back with its percent sign.
      default: std::snprintf(buf, sizeof buf, "%%%c", f); break;
    }
    out += buf;
  }
  return out;
}

// The pattern is handed to snprintf, so the scan first has to show that it reads exactly one
// number. A star width is refused because it would consume an argument of its own.
std::string FormatWithPattern(const std::string& pattern, double value) {
  int conversions = 0;
  char conv = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < pattern.size() && std::string("-+ #0").find(pattern[j]) != std::string::npos) ++j;
    while (j < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '.')) ++j;
    if (j < pattern.size() && pattern[j] == 'l') ++j;
    if (j >= pattern.size() || std::string("eEfFgGdi").find(pattern[j]) == std::string::npos)
      return FormatGeneral(value, 0.0);
    conv = pattern[j];
    ++conversions;
    i = j;
  }
  if (conversions == 0) {
    std::string out;
    // With nothing to convert, the text is returned without the value, and each doubled percent
    // sign becomes one.
    for (size_t i = 0; i < pattern.size(); ++i) {
      out += pattern[i];
      if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') ++i;
    }
    return out;
  }
  if (conversions != 1) return FormatGeneral(value, 0.0);
  std::string p = pattern;
  std::vector<char> buf(p.size() + 512);
  if (conv == 'd' || conv == 'i') {
    // Integer conversions get a long long, whatever length modifier was written.
    size_t at = p.find_first_of("di", p.find('%'));
    while (at != std::string::npos && at > 0 && p[at - 1] == 'l') p.erase(--at, 1);
    p.insert(at, "ll");
    // Converting an out-of-range double to an integer is undefined, so the value is clamped just
    // inside the long long limits and a non-finite one becomes 0. 2.7 prints as 3.
    double r = std::isfinite(value) ? std::clamp(std::round(value), -9.2e18, 9.2e18) : 0.0;
    std::snprintf(buf.data(), buf.size(), p.c_str(), static_cast<long long>(r));
  } else {
    std::snprintf(buf.data(), buf.size(), p.c_str(), value);
  }
  return std::string(buf.data());
}

int DecimalsForStep(double step) {
  if (!(step > 0.0) || !std::isfinite(step)) return 0;
  for (int d = 0; d <= 12; ++d) {
    double s = step * std::pow(10.0, d);
    // Tries more decimals until the scaled step is a whole number: 0.25 goes through 2.5 to 25 and
    // needs 2. The tolerance absorbs binary rounding and grows with the scaled value.
    if (std::fabs(s - std::round(s)) < 1e-6 * std::max(1.0, s)) return d;
  }
  return 12;
}

std::string FormatGeneral(double value, double step) {
  if (!std::isfinite(value)) return std::string();
  char buf[64];
  double a = std::fabs(value);
  if (step > 0.0 && std::fabs(value) < step * 1e-9) value = 0.0, a = 0.0;  // -0 and rounding dust
  // Very large or tiny values, or a very fine step, switch to three significant digits: 12345678
  // becomes 1.23e+07.
  if (a != 0.0 && (a >= 1e7 || a < 1e-5 || (step > 0.0 && step < 1e-6))) {
    std::snprintf(buf, sizeof buf, "%.3g", value);
    return buf;
  }
  if (step > 0.0) {
    // All ticks of one step get the same number of decimals, so 1.5 with a step of 0.25 reads
    // 1.50.
    std::snprintf(buf, sizeof buf, "%.*f", DecimalsForStep(step), value);
  } else {
    std::snprintf(buf, sizeof buf, "%.6g", value);
  }
  std::string s = buf;
  // Rounding can leave a sign on zero: -0.04 with a step of 0.1 prints as -0.0 and becomes 0.0,
  // while -0.05 with two decimals keeps its sign.
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    bool allZero = s.find_first_not_of("-0.") == std::string::npos;
    if (allZero) s.erase(0, 1);
  }
  return s;
}

std::vector<size_t> ThinLabels(const std::vector<double>& centers, const std::vector<double>& extents, double gap) {
  size_t n = centers.size();
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return centers[a] < centers[b]; });
  // Returning here also covers empty input, for which order[0] and n - 1 below would be out of
  // range.
  if (n <= 1) return order;
  auto collide = [&](size_t a, size_t b) {
    return std::fabs(centers[a] - centers[b]) < (extents[a] + extents[b]) / 2.0 + gap;
  };
  // The smallest stride at which every stride-th label clears its kept neighbour, so the kept
  // labels stay evenly spaced even when their widths differ.
  std::vector<size_t> kept;
  for (size_t stride = 1; stride < n; ++stride) {
    kept.assign(1, order[0]);
    bool clear = true;
    // The last label is left out of the test and handled afterwards. With centers 0, 10, 20, 30,
    // 40, extents of 15 and a gap of 2, neighbours need 17, so stride 1 fails and stride 2 keeps 0
    // and 20; 40 then joins them.
    for (size_t k = stride; k + 1 < n && clear; k += stride) {
      clear = !collide(kept.back(), order[k]);
      kept.push_back(order[k]);
    }
    if (clear) break;
  }
  size_t last = order[n - 1];
  // The last label always stays: it displaces the kept labels it collides with, never the first.
  while (kept.size() > 1 && collide(kept.back(), last)) kept.pop_back();
  if (kept.size() == 1 && collide(kept[0], last)) return kept;  // only room for one: the first
  kept.push_back(last);
  return kept;
}

std::string ToUtf8(const std::wstring& s) { return win::ToUtf8(s); }

}  // namespace chartkit
