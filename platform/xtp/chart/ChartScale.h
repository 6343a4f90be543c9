#pragma once
// Axis arithmetic of the chart painter: the data-to-pixel mapping (the only place that knows about
// reversed, logarithmic and flipped axes), tick choice, label text and label thinning.
#include <functional>
#include <string>
#include <vector>

namespace chartkit {

// Maps axis values onto a pixel interval. p0 is where the range's low end goes: the bottom of the
// plot for a vertical axis, which is the y-flip.
class AxisMapper {
public:
  AxisMapper() = default;
  // lo < hi is required (ResolveRange gives it); log needs lo > 0 and base > 1.
  AxisMapper(double lo, double hi, bool logarithmic, double base, bool reversed, double p0, double p1);
  bool IsValid(double v) const;  // finite, and positive on a logarithmic axis
  double ToPixel(double v) const;
  double Lo() const { return m_lo; }
  double Hi() const { return m_hi; }
  double P0() const { return m_p0; }
  double P1() const { return m_p1; }
  bool IsLog() const { return m_log; }
  double Base() const { return m_base; }
  // 0..1 along the range, before reversal.
  double Fraction(double v) const;

private:
  double T(double v) const;
  double m_lo = 0.0, m_hi = 1.0;
  bool m_log = false;
  double m_base = 10.0;
  bool m_reversed = false;
  double m_p0 = 0.0, m_p1 = 1.0;
  double m_t0 = 0.0, m_t1 = 1.0;
};

struct ValueRange {
  double lo, hi;
};

// A drawable range from any request: an inverted range is put in order, a zero-width one widened
// around its value, and a logarithmic one kept above zero (using the smallest positive datum).
ValueRange ResolveRange(double lo, double hi, bool logarithmic, double base, double minPositive);

struct Tick {
  double value;
  std::string text;
};

// Candidate steps for a linear axis, smallest first: 1-2-5 steps, or multiples of a fixed spacing.
std::vector<double> LinearStepCandidates(double span, double fixedSpacing, int maxTicks);
// Ticks at multiples of step inside [lo, hi] (with a little tolerance at both ends).
std::vector<double> LinearTicks(double lo, double hi, double step);
// Ticks at powers of the base (with 2 and 5 between them for short base-10 ranges), every n-th power.
std::vector<double> LogTicks(double lo, double hi, double base, int everyNth);

// Date-time ticks at round instants (continuous days, below). Steps from one second to years.
struct DateStep {
  double days;  // nominal length
  int months;   // > 0 for month and year steps
  const char* format;
};
std::vector<DateStep> DateStepCandidates();
std::vector<double> DateTicks(double lo, double hi, const DateStep& step);

// A date-time axis counts on the continuous day number (mfc/Calendar.h): days since 1899-12-30
// 00:00 UTC, negative before it, the fraction always counting forward, so that values, ticks and
// labels keep their order before 1899-12-30 too. An automation date goes onto such an axis
// through DateToContinuousDays.
struct CivilTime {
  int year, month, day, hour, minute, second, dayOfYear;
};
CivilTime ToCivil(double continuousDays);
double FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Supports %d %m %Y %y %H %M %S %j %b %%.
std::string FormatDate(double continuousDays, const std::string& pattern);

// printf with exactly one number conversion (e, f, g, E, G, d, i); any other pattern would read
// arguments that are not there, so it is rejected and the number written in the general form.
std::string FormatWithPattern(const std::string& pattern, double value);
// Decimals needed to write every multiple of step exactly (at most 12).
int DecimalsForStep(double step);
// Number in the general form, with the decimals the tick step needs.
std::string FormatGeneral(double value, double step);

// Keeps labels that do not overlap: sorted by position, always keeps the first and the last, and
// between them every k-th label for the smallest k at which none collides with its kept
// neighbour (the last displaces those it collides with). Returns the kept indices.
std::vector<size_t> ThinLabels(const std::vector<double>& centers, const std::vector<double>& extents, double gap);

std::string ToUtf8(const std::wstring& s);

}  // namespace chartkit
