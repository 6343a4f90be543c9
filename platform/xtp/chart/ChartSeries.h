#pragma once
// Series, their points and their styles. The style class tree is what the display switches test
// with dynamic_cast: line and area styles are point styles, radar line and radar area styles are
// radar point styles, which are point styles too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "xtp/chart/ChartElements.h"

// A point: its argument, one or two values and, only where one is set, a label in a side table.
// Points given to a collection are moved into its contiguous blocks (the collection hands back
// the point in its block); the one that `new` made is recycled by the next `new`, so that the
// usual Add(new CXTPChartSeriesPoint(...)) costs no allocation of its own.
class CXTPChartSeriesPoint {
public:
  CXTPChartSeriesPoint(double argument, double value) : m_argument(argument), m_values{value, value}, m_count(1) {}
  CXTPChartSeriesPoint(double argument, double value1, double value2)
      : m_argument(argument), m_values{value1, value2}, m_count(2) {}
  CXTPChartSeriesPoint(CXTPChartSeriesPoint&& o) noexcept
      : m_argument(o.m_argument), m_values{o.m_values[0], o.m_values[1]}, m_count(o.m_count) {
    if (o.m_labelled) TakeLabel(o);
  }
  CXTPChartSeriesPoint(const CXTPChartSeriesPoint&) = delete;
  CXTPChartSeriesPoint& operator=(const CXTPChartSeriesPoint&) = delete;
  CXTPChartSeriesPoint& operator=(CXTPChartSeriesPoint&& o) noexcept;
  ~CXTPChartSeriesPoint() {
    if (m_labelled) DropLabel();
  }
  double GetArgumentValue() const { return m_argument; }
  // Value i (0 or 1); a one-value point answers its value for both, so range styles read no garbage.
  double GetValue(int i) const { return m_values[i == 1 ? 1 : 0]; }
  int GetValueLength() const { return m_count; }
  void SetLabelText(const CString& s);
  const CString& GetLabelText() const;

  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;

private:
  double m_argument;
  double m_values[2];
  void TakeLabel(CXTPChartSeriesPoint& from);
  void DropLabel();
  int m_count;
  bool m_labelled = false;  // the label is in the side table, under this point's address
};

// The points of a series in blocks of kBlock that never move: a point handed out stays where
// it is as long as the series keeps it.
class CXTPChartSeriesPointCollection {
public:
  static constexpr int kBlockShift = 12, kBlock = 1 << kBlockShift;
  CXTPChartSeriesPointCollection() = default;
  CXTPChartSeriesPointCollection(const CXTPChartSeriesPointCollection&) = delete;
  CXTPChartSeriesPointCollection& operator=(const CXTPChartSeriesPointCollection&) = delete;
  ~CXTPChartSeriesPointCollection() { RemoveAll(); }
  // Takes the point over: its content moves into the collection, which answers the point there.
  CXTPChartSeriesPoint* Add(CXTPChartSeriesPoint* point);
  int GetCount() const { return m_count; }
  CXTPChartSeriesPoint* GetAt(int i) const { return i >= 0 && i < m_count ? Slot(i) : nullptr; }
  // The points after i move one place down (and so do their addresses).
  void RemoveAt(int i);
  void RemoveAll();
  void Reserve(int n) { m_blocks.reserve(static_cast<size_t>(n > 0 ? (n + kBlock - 1) / kBlock : 0)); }

private:
  CXTPChartSeriesPoint* Slot(int i) const {
    return reinterpret_cast<CXTPChartSeriesPoint*>(m_blocks[static_cast<size_t>(i) >> kBlockShift].get()) +
           (i & (kBlock - 1));
  }
  struct FreeBlock {
    void operator()(unsigned char* p) const;
  };
  std::vector<std::unique_ptr<unsigned char, FreeBlock>> m_blocks;
  int m_count = 0;
};

class CXTPChartMarker {
public:
  void SetVisible(BOOL v) { m_visible = v != FALSE; }
  BOOL GetVisible() const { return m_visible; }
  BOOL IsVisible() const { return m_visible; }
  void SetType(int t) { m_type = static_cast<XTPChartMarkerType>(t); }
  XTPChartMarkerType GetType() const { return m_type; }
  void SetSize(int px) { m_size = px > 0 ? px : m_size; }
  int GetSize() const { return m_size; }

private:
  bool m_visible = true;
  XTPChartMarkerType m_type = xtpChartMarkerCircle;
  int m_size = 7;
};

class CXTPChartSeriesLabel : public CXTPChartTextElement {
public:
  CXTPChartSeriesLabel() : CXTPChartTextElement(-11, 400) { SetVisible(FALSE); }
  // printf pattern with one number conversion, applied to the point's value.
  void SetFormat(const CString& f) { m_format = f; }
  const CString& GetFormat() const { return m_format; }
  // Direction from the point to the label, degrees counter-clockwise from the right.
  void SetAngle(int degrees) { m_angle = degrees; }
  int GetAngle() const { return m_angle; }

private:
  CString m_format;
  int m_angle = 45;
};

class CXTPChartLineStyle {
public:
  void SetDashStyle(int d) { m_dash = static_cast<XTPChartDashStyle>(d); }
  XTPChartDashStyle GetDashStyle() const { return m_dash; }
  void SetThickness(int t) { m_thickness = t > 0 ? t : 1; }
  int GetThickness() const { return m_thickness; }

private:
  XTPChartDashStyle m_dash = xtpChartDashStyleSolid;
  int m_thickness = 2;
};

class CXTPChartBorder {
public:
  void SetVisible(BOOL v) { m_visible = v != FALSE; }
  BOOL IsVisible() const { return m_visible; }
  void SetThickness(int t) { m_thickness = t > 0 ? t : 1; }
  int GetThickness() const { return m_thickness; }
  void SetColor(CXTPChartColor c) { m_color = c; }
  CXTPChartColor GetColor() const { return m_color; }

private:
  bool m_visible = true;
  int m_thickness = 1;
  CXTPChartColor m_color;
};

class CXTPChartFillStyle {
public:
  void SetFillMode(int m) { m_mode = static_cast<XTPChartFillMode>(m); }
  XTPChartFillMode GetFillMode() const { return m_mode; }
  void SetHatchStyle(int h) { m_hatch = static_cast<XTPChartHatchStyle>(h); }
  XTPChartHatchStyle GetHatchStyle() const { return m_hatch; }

private:
  XTPChartFillMode m_mode = xtpChartFillSolid;
  XTPChartHatchStyle m_hatch = xtpChartHatchStyleForwardDiagonal;
};

class CXTPChartSeriesStyle {
public:
  virtual ~CXTPChartSeriesStyle() = default;
  virtual ChartDiagramKind GetDiagramKind() const { return ChartDiagramKind::Diagram2D; }
  void SetColor(CXTPChartColor c) { m_color = c; }
  CXTPChartColor GetColor() const { return m_color; }
  CXTPChartSeriesLabel* GetLabel() { return &m_label; }
  const CXTPChartSeriesLabel* GetLabel() const { return &m_label; }

private:
  CXTPChartColor m_color;
  CXTPChartSeriesLabel m_label;
};

class CXTPChartPointSeriesStyle : public CXTPChartSeriesStyle {
public:
  CXTPChartMarker* GetMarker() { return &m_marker; }
  const CXTPChartMarker* GetMarker() const { return &m_marker; }

private:
  CXTPChartMarker m_marker;
};

class CXTPChartLineSeriesStyle : public CXTPChartPointSeriesStyle {
public:
  CXTPChartLineSeriesStyle() { GetMarker()->SetVisible(FALSE); }
  CXTPChartLineStyle* GetLineStyle() { return &m_line; }
  const CXTPChartLineStyle* GetLineStyle() const { return &m_line; }

private:
  CXTPChartLineStyle m_line;
};

class CXTPChartSplineSeriesStyle : public CXTPChartLineSeriesStyle {};

// Joins the points in their order, not sorted by argument.
class CXTPChartScatterLineSeriesStyle : public CXTPChartLineSeriesStyle {};

// The look that the 2D and the radar area styles share: border, fill and its transparency.
class CXTPChartAreaLook {
public:
  CXTPChartBorder* GetBorder() { return &m_border; }
  const CXTPChartBorder* GetBorder() const { return &m_border; }
  CXTPChartFillStyle* GetFillStyle() { return &m_fill; }
  const CXTPChartFillStyle* GetFillStyle() const { return &m_fill; }
  // 0 opaque .. 255 invisible fill.
  void SetTransparency(int t) { m_transparency = t < 0 ? 0 : (t > 255 ? 255 : t); }
  int GetTransparency() const { return m_transparency; }

private:
  CXTPChartBorder m_border;
  CXTPChartFillStyle m_fill;
  int m_transparency = 110;
};

class CXTPChartAreaSeriesStyle : public CXTPChartPointSeriesStyle, public CXTPChartAreaLook {
public:
  CXTPChartAreaSeriesStyle() { GetMarker()->SetVisible(FALSE); }
};

class CXTPChartSplineAreaSeriesStyle : public CXTPChartAreaSeriesStyle {};

// Fills between each point's two values.
class CXTPChartRangeAreaSeriesStyle : public CXTPChartAreaSeriesStyle {};
class CXTPChartRangeSplineAreaSeriesStyle : public CXTPChartRangeAreaSeriesStyle {};

class CXTPChartBarSeriesStyle : public CXTPChartSeriesStyle {
public:
  // Bar width as a fraction of the smallest argument spacing.
  void SetBarWidth(double w) { m_width = w > 0.0 && w <= 1.0 ? w : m_width; }
  double GetBarWidth() const { return m_width; }

private:
  double m_width = 0.6;
};

// Bars of the series in one diagram that share an argument are stacked on one another.
class CXTPChartStackedBarSeriesStyle : public CXTPChartBarSeriesStyle {};

class CXTPChartRadarPointSeriesStyle : public CXTPChartPointSeriesStyle {
public:
  ChartDiagramKind GetDiagramKind() const override { return ChartDiagramKind::Radar; }
};

class CXTPChartRadarLineSeriesStyle : public CXTPChartRadarPointSeriesStyle {
public:
  CXTPChartRadarLineSeriesStyle() { GetMarker()->SetVisible(FALSE); }
  CXTPChartLineStyle* GetLineStyle() { return &m_line; }
  const CXTPChartLineStyle* GetLineStyle() const { return &m_line; }

private:
  CXTPChartLineStyle m_line;
};

class CXTPChartRadarSplineSeriesStyle : public CXTPChartRadarLineSeriesStyle {};

class CXTPChartRadarAreaSeriesStyle : public CXTPChartRadarPointSeriesStyle, public CXTPChartAreaLook {
public:
  CXTPChartRadarAreaSeriesStyle() { GetMarker()->SetVisible(FALSE); }
};

class CXTPChartRadarSplineAreaSeriesStyle : public CXTPChartRadarAreaSeriesStyle {};

// Extent of a series' finite data along one direction.
struct ChartDataRange {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  double minPositive = std::numeric_limits<double>::infinity();  // for logarithmic axes
  bool IsEmpty() const { return !(min <= max); }
  void Add(double v) {
    if (!std::isfinite(v)) return;
    if (v < min) min = v;
    if (v > max) max = v;
    if (v > 0.0 && v < minPositive) minPositive = v;
  }
  void Merge(const ChartDataRange& o) {
    if (o.IsEmpty()) return;
    Add(o.min);
    Add(o.max);
    if (o.minPositive < minPositive) minPositive = o.minPositive;
  }
};

class CXTPChartSeries {
public:
  CXTPChartSeries();
  ~CXTPChartSeries();
  void SetName(const CString& s) { m_name = s; }
  const CString& GetName() const { return m_name; }
  void SetLegendVisible(BOOL v) { m_legend = v != FALSE; }
  BOOL IsLegendVisible() const { return m_legend; }
  void SetVisible(BOOL v) { m_visible = v != FALSE; }
  BOOL IsVisible() const { return m_visible; }
  // The series owns the style; the previous one is deleted. A style of another diagram kind moves
  // the series into a diagram of that kind.
  CXTPChartSeriesStyle* SetStyle(CXTPChartSeriesStyle* style);
  CXTPChartSeriesStyle* GetStyle() const { return m_style.get(); }
  CXTPChartSeriesPointCollection* GetPoints() { return &m_points; }
  const CXTPChartSeriesPointCollection* GetPoints() const { return &m_points; }
  // Only how argument labels are written: a date-time series is still placed by its plain value.
  void SetArgumentScaleType(int t) { m_scaleType = static_cast<XTPChartScaleType>(t); }
  XTPChartScaleType GetArgumentScaleType() const { return m_scaleType; }
  CXTPChartDiagram* GetDiagram() const { return m_diagram; }
  // Moves the series into a diagram of its content whose kind fits its style; FALSE otherwise
  // (the series stays where it was).
  BOOL SetDiagram(CXTPChartDiagram* diagram);
  CXTPChartContent* GetContent() const { return m_content; }
  // A value the caller attaches to the series (0 unless set); the kit never reads it.
  void SetTag(std::intptr_t tag) { m_tag = tag; }
  std::intptr_t GetTag() const { return m_tag; }

  ChartDataRange GetArgumentRange() const;
  ChartDataRange GetValueRange() const;

private:
  friend class CXTPChartSeriesCollection;
  friend class CXTPChartContent;
  CString m_name;
  bool m_legend = true;
  bool m_visible = true;
  std::unique_ptr<CXTPChartSeriesStyle> m_style;
  CXTPChartSeriesPointCollection m_points;
  XTPChartScaleType m_scaleType = xtpChartScaleNumerical;
  CXTPChartDiagram* m_diagram = nullptr;
  CXTPChartContent* m_content = nullptr;
  std::intptr_t m_tag = 0;
};

class CXTPChartSeriesCollection {
public:
  explicit CXTPChartSeriesCollection(CXTPChartContent* content) : m_content(content) {}
  // Takes the series over and puts it into a diagram of its style's kind.
  CXTPChartSeries* Add(CXTPChartSeries* series);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  CXTPChartSeries* GetAt(int i) const {
    return i >= 0 && i < GetCount() ? m_items[static_cast<size_t>(i)].get() : nullptr;
  }
  void RemoveAt(int i);
  BOOL Remove(CXTPChartSeries* series);
  void RemoveAll();

private:
  CXTPChartContent* m_content;
  std::vector<std::unique_ptr<CXTPChartSeries>> m_items;
};
