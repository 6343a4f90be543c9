/*
 * Implements the chart's object model and works out the ranges its axes show. A content owns its
 * series and diagrams: adding a series or changing its style ties it to a diagram of the matching
 * kind, which is created when first needed. A diagram keeps no list of series but filters the
 * content's list by the diagram each series points to. Ranges are not stored. The view range asks
 * for the whole range, and that merges the points of the visible series unless it is a fixed range
 * on a linear axis.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwchar>
#include <map>

#include "xtp/chart/ChartAxisRanges.h"
#include "xtp/chart/ChartContent.h"

// ---- fonts

CXTPChartFont::CXTPChartFont() : CXTPChartFont(L"DejaVu Sans", -11) {}

// Atomic, so that fonts created on different threads still get different numbers. Counting starts
// at 1.
std::uint64_t CXTPChartFont::NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

CXTPChartFont::CXTPChartFont(const wchar_t* face, LONG heightPixels, LONG weight) : m_serial(NextSerial()) {
  m_lf.lfHeight = heightPixels;
  m_lf.lfWeight = weight;
  // wcsncpy writes no terminator when the name fills all 31 characters, so the last element is set
  // by hand below. A null face becomes an empty name.
  std::wcsncpy(m_lf.lfFaceName, face ? face : L"", 31);
  m_lf.lfFaceName[31] = 0;
}

// Each call allocates a new font with its own serial, and no pointer to it is kept here.
CXTPChartFont* CXTPChartFont::GetTahoma12() { return new CXTPChartFont(L"Tahoma", -16, 400); }

double CXTPChartFont::GetPixelSize() const {
  // A positive height is the cell height, which includes the internal leading (about a fifth).
  double h = m_lf.lfHeight < 0 ? -static_cast<double>(m_lf.lfHeight) : m_lf.lfHeight * 0.82;
  // A height of 0 would give text without size, so it falls back to 11, the size of the default
  // font. Examples: -16 gives 16, 20 gives 16.4.
  return h > 0.0 ? h : 11.0;
}

// ---- axes and diagrams

CXTPChartAxis::CXTPChartAxis(CXTPChartDiagram* diagram, bool valueAxis)
    : m_diagram(diagram), m_valueAxis(valueAxis), m_range(this) {
  // A value axis starts with the zero level and side margins on, an argument axis with both off.
  m_range.SetShowZeroLevel(valueAxis);
  m_range.SetSideMargins(valueAxis);
}

// The first series of the diagram decides for the whole axis, even if it is hidden. A value axis
// is never a date axis.
bool CXTPChartAxis::IsDateTime() const {
  if (m_valueAxis || !m_diagram) return false;
  auto series = m_diagram->GetSeries();
  return !series.empty() && series.front()->GetArgumentScaleType() == xtpChartScaleDateTime;
}

// Each of these four getters walks the points again whenever the range depends on them, so take
// the result once before a loop.
double CXTPChartAxisRange::GetMinValue() const { return chartkit::AxisWholeRange(*m_axis).lo; }
double CXTPChartAxisRange::GetMaxValue() const { return chartkit::AxisWholeRange(*m_axis).hi; }
double CXTPChartAxisRange::GetViewMinValue() const { return chartkit::AxisViewRange(*m_axis).lo; }
double CXTPChartAxisRange::GetViewMaxValue() const { return chartkit::AxisViewRange(*m_axis).hi; }

CXTPChartDiagram::CXTPChartDiagram(CXTPChartContent* content)
    : m_content(content), m_axisX(this, false), m_axisY(this, true) {}

std::vector<CXTPChartSeries*> CXTPChartDiagram::GetSeries() const {
  std::vector<CXTPChartSeries*> out;
  if (!m_content) return out;
  const auto* all = m_content->GetSeries();
  for (int i = 0; i < all->GetCount(); ++i)
    if (all->GetAt(i)->GetDiagram() == this) out.push_back(all->GetAt(i));
  return out;
}

CXTPChartRadarDiagram::CXTPChartRadarDiagram(CXTPChartContent* content) : CXTPChartDiagram(content) {
  // Undoes what the axis constructor set for value axes. Values 20 to 100 then give 0 to 100
  // rather than 0 to 105 before ResolveRange.
  GetAxisY()->GetRange()->SetSideMargins(FALSE);
}

// ---- series

CXTPChartSeries::CXTPChartSeries() : m_style(new CXTPChartPointSeriesStyle()) {}
CXTPChartSeries::~CXTPChartSeries() = default;

CXTPChartSeriesStyle* CXTPChartSeries::SetStyle(CXTPChartSeriesStyle* style) {
  // Null changes nothing and returns the style in use.
  if (!style) return m_style.get();
  m_style.reset(style);
  // A diagram of the right kind is kept, so a choice made through SetDiagram survives a change of
  // style within that kind. A series without a content gets its diagram later, in Add.
  if (m_content && (!m_diagram || m_diagram->GetKind() != style->GetDiagramKind()))
    m_diagram = m_content->DiagramFor(style->GetDiagramKind());
  return style;
}

BOOL CXTPChartSeries::SetDiagram(CXTPChartDiagram* diagram) {
  // The series keeps a bare pointer, so only diagrams owned by its own content are accepted. The
  // kind must match too, because the painter picks its drawing routine by the diagram's kind.
  if (!diagram || !m_content || !m_content->OwnsDiagram(diagram)) return FALSE;
  if (diagram->GetKind() != m_style->GetDiagramKind()) return FALSE;
  m_diagram = diagram;
  return TRUE;
}

ChartDataRange CXTPChartSeries::GetArgumentRange() const {
  ChartDataRange r;
  for (int i = 0; i < m_points.GetCount(); ++i) {
    const auto* p = m_points.GetAt(i);
    double v0 = p->GetValue(0), v1 = p->GetValue(1);
    // Points that cannot be drawn do not stretch the argument axis either.
    if (std::isfinite(v0) || std::isfinite(v1)) r.Add(p->GetArgumentValue());
  }
  return r;
}

ChartDataRange CXTPChartSeries::GetValueRange() const {
  ChartDataRange r;
  // Only range areas draw the second value. For other styles it must not stretch the axis.
  bool two = dynamic_cast<const CXTPChartRangeAreaSeriesStyle*>(m_style.get()) != nullptr;
  for (int i = 0; i < m_points.GetCount(); ++i) {
    const auto* p = m_points.GetAt(i);
    if (!std::isfinite(p->GetArgumentValue())) continue;
    r.Add(p->GetValue(0));
    if (two) r.Add(p->GetValue(1));
  }
  return r;
}

CXTPChartSeries* CXTPChartSeriesCollection::Add(CXTPChartSeries* series) {
  if (!series) return nullptr;
  // The collection owns the series from here on, so it must not be in a collection already.
  // Content and diagram are set afterwards, replacing any earlier ones.
  m_items.emplace_back(series);
  series->m_content = m_content;
  series->m_diagram = m_content->DiagramFor(series->GetStyle()->GetDiagramKind());
  return series;
}

void CXTPChartSeriesCollection::RemoveAt(int i) {
  // Later series move down one index, which also shifts the palette colours of those without a
  // colour of their own. The diagram stays in the content, even with no series left.
  if (i >= 0 && i < GetCount()) m_items.erase(m_items.begin() + i);
}

BOOL CXTPChartSeriesCollection::Remove(CXTPChartSeries* series) {
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[static_cast<size_t>(i)].get() == series) {
      RemoveAt(i);
      return TRUE;
    }
  return FALSE;
}

void CXTPChartSeriesCollection::RemoveAll() { m_items.clear(); }

// ---- appearance and content

namespace {
ChartPalette NaturePalette() {
  ChartPalette p;
  p.background = 0xFFFFFFFF;
  p.plotBackground = 0xFFFFFFFF;
  p.text = 0xFF262626;
  p.axis = 0xFF595959;
  p.grid = 0xFFE3E3E3;
  p.interlaced = 0xFFF3F5F8;
  p.legendBackground = 0xF2FFFFFF;
  p.legendBorder = 0xFFCCCCCC;
  // Colours that stay apart on white and for common colour-vision deficiencies.
  p.series = {0xFF1F77B4, 0xFFFF7F0E, 0xFF2CA02C, 0xFFD62728, 0xFF9467BD,
              0xFF8C564B, 0xFFE377C2, 0xFF7F7F7F, 0xFFBCBD22, 0xFF17BECF};
  return p;
}
ChartPalette BlackPalette() {
  ChartPalette p;
  p.background = 0xFF000000;
  p.plotBackground = 0xFF000000;
  p.text = 0xFFE6E6E6;
  p.axis = 0xFFA6A6A6;
  p.grid = 0xFF333333;
  p.interlaced = 0xFF121418;
  p.legendBackground = 0xF0101010;
  p.legendBorder = 0xFF555555;
  p.series = {0xFF4FC3F7, 0xFFFFB74D, 0xFF81C784, 0xFFE57373, 0xFFBA68C8,
              0xFFBCAAA4, 0xFFF06292, 0xFFE0E0E0, 0xFFDCE775, 0xFF4DD0E1};
  return p;
}
}  // namespace

CXTPChartAppearance::CXTPChartAppearance() : m_name(L"CHART_APPEARANCE_NATURE"), m_palette(NaturePalette()) {}

// An unknown name returns FALSE and leaves both name and palette as they were. Colours set on a
// series' own style are not touched.
BOOL CXTPChartAppearance::LoadAppearance(const CString& name) {
  if (name == L"CHART_APPEARANCE_NATURE") m_palette = NaturePalette();
  else if (name == L"CHART_APPEARANCE_BLACK") m_palette = BlackPalette();
  else return FALSE;
  m_name = name;
  return TRUE;
}

CXTPChartColor CXTPChartAppearance::GetSeriesColor(int index) const {
  if (m_palette.series.empty()) return CXTPChartColor(CXTPChartColor::Gray);
  // Colours repeat after the last one: with ten of them, index 12 takes the one at index 2.
  // Negative indices take the first.
  return m_palette.series[static_cast<size_t>(index < 0 ? 0 : index) % m_palette.series.size()];
}

CXTPChartContent::CXTPChartContent() : m_series(this) {}
// Series point to diagrams, so they go first, whatever the order of the members.
CXTPChartContent::~CXTPChartContent() { m_series.RemoveAll(); }

// Never returns null. Diagrams are allocated one by one, so pointers handed out stay valid while
// the list grows.
CXTPChartDiagram* CXTPChartContent::DiagramFor(ChartDiagramKind kind) {
  for (auto& d : m_diagrams)
    if (d->GetKind() == kind) return d.get();
  if (kind == ChartDiagramKind::Radar) m_diagrams.emplace_back(new CXTPChartRadarDiagram(this));
  else m_diagrams.emplace_back(new CXTPChartDiagram2D(this));
  return m_diagrams.back().get();
}

bool CXTPChartContent::OwnsDiagram(const CXTPChartDiagram* diagram) const {
  for (auto& d : m_diagrams)
    if (d.get() == diagram) return true;
  return false;
}

// Ordered by the first series that uses each diagram. Hidden series count, so hiding them all does
// not take away the diagram's room.
std::vector<CXTPChartDiagram*> CXTPChartContent::GetActiveDiagrams() const {
  std::vector<CXTPChartDiagram*> out;
  for (int i = 0; i < m_series.GetCount(); ++i) {
    CXTPChartDiagram* d = m_series.GetAt(i)->GetDiagram();
    if (d && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
  }
  return out;
}

// The style's own colour wins. Otherwise the index in the whole content counts, hidden series and
// other diagrams included, so hiding a series recolours nothing.
CXTPChartColor CXTPChartContent::GetSeriesColor(const CXTPChartSeries* series) const {
  if (series && series->GetStyle() && !series->GetStyle()->GetColor().IsEmpty()) return series->GetStyle()->GetColor();
  for (int i = 0; i < m_series.GetCount(); ++i)
    if (m_series.GetAt(i) == series) return m_appearance.GetSeriesColor(i);
  return m_appearance.GetSeriesColor(0);
}

// ---- ranges

namespace chartkit {

ChartDataRange AxisDataRange(const CXTPChartAxis& axis) {
  ChartDataRange r;
  const CXTPChartDiagram* d = axis.GetDiagram();
  if (!d) return r;
  // Shared by all stacked series of the diagram, since each one piles onto those before it.
  std::map<double, std::pair<double, double>> stacks;  // argument -> (positive, negative) totals
  for (const CXTPChartSeries* s : d->GetSeries()) {
    if (!s->IsVisible()) continue;
    if (!axis.IsValueAxis()) {
      r.Merge(s->GetArgumentRange());
      continue;
    }
    if (dynamic_cast<const CXTPChartStackedBarSeriesStyle*>(s->GetStyle())) {
      const auto* pts = s->GetPoints();
      for (int i = 0; i < pts->GetCount(); ++i) {
        double a = pts->GetAt(i)->GetArgumentValue(), v = pts->GetAt(i)->GetValue(0);
        if (!std::isfinite(a) || !std::isfinite(v)) continue;
        // Positive and negative values pile up apart. At one argument 3, -2 and 4 add the totals
        // 3, -2 and 7, so the range is -2 to 7.
        auto& st = stacks[a];
        (v >= 0 ? st.first : st.second) += v;
        r.Add(v >= 0 ? st.first : st.second);
      }
      r.Add(0.0);
      continue;
    }
    r.Merge(s->GetValueRange());
  }
  return r;
}

ValueRange AxisWholeRange(const CXTPChartAxis& axis) {
  const CXTPChartAxisRange* range = axis.GetRange();
  bool log = axis.IsLogarithmic() != FALSE;
  double base = axis.GetLogarithmicBase();
  if (!range->IsAutoRange()) {
    // Only a logarithmic axis needs the smallest positive value. For a linear one the walk over
    // the points is saved.
    double mp = std::numeric_limits<double>::infinity();
    if (log) mp = AxisDataRange(axis).minPositive;
    return ResolveRange(range->GetFixedMin(), range->GetFixedMax(), log, base, mp);
  }
  ChartDataRange data = AxisDataRange(axis);
  if (data.IsEmpty()) return ResolveRange(0.0, log ? 10.0 : 1.0, log, base, 1.0);
  double lo = log ? data.minPositive : data.min, hi = data.max;
  // No positive value exists, so there is nothing to take a logarithm of. The axis shows 1 to
  // base.
  if (log && !std::isfinite(lo)) return ResolveRange(1.0, base, true, base, 1.0);
  // Data from 20 to 80 becomes 0 to 80, and -5 to -2 becomes -5 to 0.
  if (!log && range->GetShowZeroLevel()) lo = std::min(lo, 0.0), hi = std::max(hi, 0.0);
  if (!axis.IsValueAxis() && !log) {
    // Bars are centred on their argument: half a slot on either side keeps the outer ones whole.
    std::vector<double> xs;
    // The diagram cannot be null here, as the data range would have been empty and returned above.
    for (const CXTPChartSeries* s : axis.GetDiagram()->GetSeries())
      if (s->IsVisible() && dynamic_cast<const CXTPChartBarSeriesStyle*>(s->GetStyle()))
        for (int i = 0; i < s->GetPoints()->GetCount(); ++i) xs.push_back(s->GetPoints()->GetAt(i)->GetArgumentValue());
    if (!xs.empty()) {
      std::sort(xs.begin(), xs.end());
      // Smallest distance between different arguments. Equal ones, as when several series share
      // them, are skipped. Arguments 1, 2 and 4 give 1, hence a range of 0.5 to 4.5. A lone
      // argument 3 gets 2.5 to 3.5.
      double gap = 0.0;
      for (size_t i = 1; i < xs.size(); ++i)
        if (xs[i] > xs[i - 1] && (gap == 0.0 || xs[i] - xs[i - 1] < gap)) gap = xs[i] - xs[i - 1];
      if (gap == 0.0) gap = 1.0;
      lo -= gap / 2.0, hi += gap / 2.0;
    }
  }
  if (range->GetSideMargins() && hi > lo) {
    if (log) {
      // On a logarithmic scale an equal share at both ends is a factor, not a sum: 1 to 100
      // becomes about 0.79 to 126.
      double f = std::pow(hi / lo, 0.05);
      lo /= f, hi *= f;
    } else {
      // Five percent at either end. Data from 2 to 100 without the zero level has a margin of 4.9
      // and becomes 0 to 104.9, and -100 to -2 becomes -104.9 to 0.
      double m = (hi - lo) * 0.05;
      // A margin never pushes the range across zero when the data stops there.
      lo = (data.min >= 0.0 && lo - m < 0.0) ? std::min(lo, 0.0) : lo - m;
      hi = (data.max <= 0.0 && hi + m > 0.0) ? std::max(hi, 0.0) : hi + m;
    }
  }
  return ResolveRange(lo, hi, log, base, data.minPositive);
}

ValueRange AxisViewRange(const CXTPChartAxis& axis) {
  ValueRange whole = AxisWholeRange(axis);
  const CXTPChartAxisRange* range = axis.GetRange();
  if (range->IsViewAutoRange()) return whole;
  // The whole range is already resolved, so its lower end serves as the positive value for a
  // logarithmic view.
  double mp = axis.IsLogarithmic() ? whole.lo : std::numeric_limits<double>::infinity();
  return ResolveRange(range->GetFixedViewMin(), range->GetFixedViewMax(), axis.IsLogarithmic() != FALSE,
                      axis.GetLogarithmicBase(), mp);
}

// Returns how much argument makes one full turn and writes the argument of the first spoke to
// start, which must not be null.
double RadarPeriod(const CXTPChartAxis& axis, double* start) {
  ValueRange r = AxisWholeRange(axis);
  *start = r.lo;
  // A fixed range with a fixed spacing names the last spoke before the circle closes (0-330 by 30
  // is a full 360); an automatic range of degrees is taken as the full circle.
  if (!axis.GetRange()->IsAutoRange()) {
    double step = axis.GetGridSpacingAuto() ? 0.0 : axis.GetGridSpacing();
    return r.hi - r.lo + step;
  }
  // Automatic data from 45 to 300 thus starts at 0 with a period of 360. So does 1 to 12, which
  // means that units other than degrees need a fixed range here.
  if (r.lo >= 0.0 && r.hi <= 360.0) {
    *start = 0.0;
    return 360.0;
  }
  return r.hi - r.lo;
}

}  // namespace chartkit
