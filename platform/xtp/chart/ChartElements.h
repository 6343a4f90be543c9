/*
 * Stores the settings of a chart's text elements, axes and diagrams as plain values for painting
 * to read later; the setters shown here neither redraw nor recompute. A diagram embeds its two
 * axes, and an axis embeds its range, label, title and lists. Pointers lead back from range to
 * axis, diagram and content, so a range can reach the series data it depends on. These back
 * pointers are borrowed, so each part relies on the object that embeds or owns it staying alive
 * and in place.
 */
#pragma once
// Text elements, axes and diagrams of the kit chart control. Collections own what is added to them
// (raw pointers handed over as the kit's callers expect); an element's address stays valid until it
// is removed or its owner dies.
#include <memory>
#include <vector>

#include "mfc/String.h"
#include "xtp/chart/ChartTypes.h"

// Only pointers to these are needed here, so declarations are enough.
class CXTPChartContent;
class CXTPChartSeries;

// Holds each element through a unique_ptr, so when the vector grows only the pointers move and the
// elements keep their addresses. An index out of range is tolerated throughout: a list of two
// answers null for GetAt(-1) and GetAt(2).
template <class T>
class CXTPChartOwnedList {
public:
  // The item must come from new and be added to one list once, since a second owner would delete
  // it again. A null is not stored: the count stays the same and null comes back.
  T* Add(T* item) {
    if (item) m_items.emplace_back(item);
    return item;
  }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  T* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_items[static_cast<size_t>(i)].get() : nullptr; }
  // Destroys the element and moves later ones down: after RemoveAt(0) on three items, the former
  // index 1 is index 0. A loop that removes as it walks should therefore run from the end. An
  // index out of range does nothing.
  void RemoveAt(int i) {
    if (i >= 0 && i < GetCount()) m_items.erase(m_items.begin() + i);
  }
  // Destroys the elements, so pointers kept from Add or GetAt are dangling afterwards.
  void RemoveAll() { m_items.clear(); }

protected:
  std::vector<std::unique_ptr<T>> m_items;
};

// Base of every element that shows text in one font.
class CXTPChartTextElement {
public:
  // Derived classes pass negative heights, which in the Windows font convention give the character
  // height instead of the cell height. Weight 400 is normal and 700 is bold.
  CXTPChartTextElement(LONG heightPixels, LONG weight) : m_font(L"DejaVu Sans", heightPixels, weight) {}
  virtual ~CXTPChartTextElement() = default;
  CXTPChartFont* GetFont() { return &m_font; }
  const CXTPChartFont* GetFont() const { return &m_font; }
  // Takes the font over and copies its description, so GetFont keeps its identity.
  void SetFont(CXTPChartFont* font) {
    // A null font leaves the current description as it is. The argument must come from new and
    // must not be this element's own GetFont(), because it is deleted below; the caller may not
    // use it afterwards.
    if (font) m_font.SetLogFont(font->GetLogFont());
    delete font;
  }
  void SetTextColor(CXTPChartColor c) { m_textColor = c; }
  CXTPChartColor GetTextColor() const { return m_textColor; }
  void SetVisible(BOOL v) { m_visible = v != FALSE; }
  BOOL IsVisible() const { return m_visible; }

private:
  CXTPChartFont m_font;
  // Not a final colour by itself: the legend painter, for one, resolves it together with the
  // palette.
  CXTPChartColor m_textColor;
  bool m_visible = true;
};

// The int parameters of SetDocking and SetAlignment are cast without a range check, so callers
// must pass values of the matching enum.
class CXTPChartTitle : public CXTPChartTextElement {
public:
  CXTPChartTitle() : CXTPChartTextElement(-18, 700) {}
  void SetText(const CString& s) { m_text = s; }
  const CString& GetText() const { return m_text; }
  void SetDocking(int d) { m_docking = static_cast<XTPChartDocking>(d); }
  XTPChartDocking GetDocking() const { return m_docking; }
  void SetAlignment(int a) { m_alignment = static_cast<XTPChartStringAlignment>(a); }
  XTPChartStringAlignment GetAlignment() const { return m_alignment; }

private:
  CString m_text;
  XTPChartDocking m_docking = xtpChartDockTop;
  XTPChartStringAlignment m_alignment = xtpChartAlignCenter;
};

class CXTPChartTitleCollection : public CXTPChartOwnedList<CXTPChartTitle> {};

class CXTPChartLegend : public CXTPChartTextElement {
public:
  // Starts hidden, so a chart has no legend until SetVisible(TRUE); while hidden, the legend
  // painter collects no entries and takes no room from the plot.
  CXTPChartLegend() : CXTPChartTextElement(-12, 400) { SetVisible(FALSE); }
  void SetVerticalAlignment(int a) { m_vertical = static_cast<XTPChartLegendAlignment>(a); }
  XTPChartLegendAlignment GetVerticalAlignment() const { return m_vertical; }
  void SetHorizontalAlignment(int a) { m_horizontal = static_cast<XTPChartLegendAlignment>(a); }
  XTPChartLegendAlignment GetHorizontalAlignment() const { return m_horizontal; }
  void SetDirection(int d) { m_direction = static_cast<XTPChartLegendDirection>(d); }
  XTPChartLegendDirection GetDirection() const { return m_direction; }

private:
  // The two alignments work as a pair. With these defaults the legend stands to the right of the
  // plot, level with its top. If both are set to an outside value, the horizontal one picks the
  // side and the vertical one only aligns the box along it.
  XTPChartLegendAlignment m_vertical = xtpChartLegendNear;
  XTPChartLegendAlignment m_horizontal = xtpChartLegendFarOutside;
  XTPChartLegendDirection m_direction = xtpChartLegendTopToBottom;
};

// How numbers (or automation dates) become label text.
class CXTPChartNumberFormat {
public:
  void SetCategory(int c) { m_category = static_cast<XTPChartNumberFormatCategory>(c); }
  XTPChartNumberFormatCategory GetCategory() const { return m_category; }
  void SetDecimalPlaces(int n) { m_decimals = n; }
  int GetDecimalPlaces() const { return m_decimals; }
  // printf pattern with one number conversion (numbers) or strftime-like pattern (date-time).
  void SetPattern(const CString& p) { m_pattern = p; }
  const CString& GetPattern() const { return m_pattern; }
  // Sets category and pattern together. Numbers and dates share the one pattern field, so this
  // replaces a number pattern set earlier, and a later SetCategory to a number category keeps the
  // date pattern until SetPattern is called.
  void SetDateTimeFormat(const CString& p) {
    m_category = xtpChartDateTime;
    m_pattern = p;
  }

private:
  XTPChartNumberFormatCategory m_category = xtpChartGeneral;
  int m_decimals = -1;
  CString m_pattern;
};

class CXTPChartAxisLabel : public CXTPChartTextElement {
public:
  CXTPChartAxisLabel() : CXTPChartTextElement(-11, 400) {}
  CXTPChartNumberFormat* GetFormat() { return &m_format; }
  const CXTPChartNumberFormat* GetFormat() const { return &m_format; }

private:
  CXTPChartNumberFormat m_format;
};

class CXTPChartAxisTitle : public CXTPChartTextElement {
public:
  // Hidden at first, unlike the axis labels: setting a text does not make IsVisible answer TRUE,
  // so callers need SetVisible(TRUE) as well.
  CXTPChartAxisTitle() : CXTPChartTextElement(-12, 700) { SetVisible(FALSE); }
  void SetText(const CString& s) { m_text = s; }
  const CString& GetText() const { return m_text; }

private:
  CString m_text;
};

// Ties a text to a position in axis units. It is not a text element, so it has no font, colour or
// visible flag of its own.
class CXTPChartAxisCustomLabel {
public:
  void SetAxisValue(double v) { m_value = v; }
  double GetAxisValue() const { return m_value; }
  void SetText(const CString& s) { m_text = s; }
  const CString& GetText() const { return m_text; }

private:
  double m_value = 0.0;
  CString m_text;
};

class CXTPChartAxisCustomLabelCollection : public CXTPChartOwnedList<CXTPChartAxisCustomLabel> {};

// A line across the plot at one axis value. It gets a legend entry only if it is visible, its
// legend flag is on and its text is not empty, so hiding the line also drops its entry.
class CXTPChartAxisConstantLine : public CXTPChartTextElement {
public:
  CXTPChartAxisConstantLine() : CXTPChartTextElement(-11, 400) {}
  void SetAxisValue(double v) { m_value = v; }
  double GetAxisValue() const { return m_value; }
  void SetText(const CString& s) { m_text = s; }
  const CString& GetText() const { return m_text; }
  void SetColor(CXTPChartColor c) { m_color = c; }
  CXTPChartColor GetColor() const { return m_color; }
  void SetLegendVisible(BOOL v) { m_legend = v != FALSE; }
  BOOL IsLegendVisible() const { return m_legend; }
  void SetDashStyle(int d) { m_dash = static_cast<XTPChartDashStyle>(d); }
  XTPChartDashStyle GetDashStyle() const { return m_dash; }
  void SetThickness(int t) { m_thickness = t; }
  int GetThickness() const { return m_thickness; }

private:
  double m_value = 0.0;
  CString m_text;
  // The legend painter resolves this against the palette before using it for the swatch.
  CXTPChartColor m_color;
  // On by default, so giving a line a text is enough to list it in a visible legend.
  bool m_legend = true;
  XTPChartDashStyle m_dash = xtpChartDashStyleSolid;
  int m_thickness = 1;
};

class CXTPChartAxisConstantLineCollection : public CXTPChartOwnedList<CXTPChartAxisConstantLine> {};

class CXTPChartAxis;

// Whole range and visible (view) range of an axis. In automatic mode the range follows the data of
// the diagram's series, so the getters answer what is drawn.
class CXTPChartAxisRange {
public:
  // The axis is borrowed, not owned; it embeds this range and so lives exactly as long.
  explicit CXTPChartAxisRange(CXTPChartAxis* axis) : m_axis(axis) {}
  // While the range is automatic the data decide it: a minimum and maximum set meanwhile are
  // kept, not applied, and become the range once it is made fixed (SetAutoRange(FALSE)).
  void SetAutoRange(BOOL v) { m_auto = v != FALSE; }
  BOOL IsAutoRange() const { return m_auto; }
  // Minimum and maximum are stored without being compared, so they can be set in either order,
  // even if they cross for a moment.
  void SetMinValue(double v) { m_min = v; }
  void SetMaxValue(double v) { m_max = v; }
  double GetMinValue() const;
  double GetMaxValue() const;
  void SetShowZeroLevel(BOOL v) { m_zeroLevel = v != FALSE; }
  BOOL GetShowZeroLevel() const { return m_zeroLevel; }
  void SetSideMargins(BOOL v) { m_sideMargins = v != FALSE; }
  BOOL GetSideMargins() const { return m_sideMargins; }
  // The view limits below count only while this is off; with it on, the visible range is the whole
  // range.
  void SetViewAutoRange(BOOL v) { m_viewAuto = v != FALSE; }
  BOOL IsViewAutoRange() const { return m_viewAuto; }
  void SetViewMinValue(double v) { m_viewMin = v; }
  void SetViewMaxValue(double v) { m_viewMax = v; }
  double GetViewMinValue() const;
  double GetViewMaxValue() const;

  // These four answer the stored numbers whatever the automatic flags say, while GetMinValue and
  // its companions answer the range in force. With automatic on and SetMinValue(5) called,
  // GetFixedMin gives 5 and GetMinValue still follows the data.
  double GetFixedMin() const { return m_min; }
  double GetFixedMax() const { return m_max; }
  double GetFixedViewMin() const { return m_viewMin; }
  double GetFixedViewMax() const { return m_viewMax; }

private:
  CXTPChartAxis* m_axis;
  bool m_auto = true;
  // An axis made fixed before any limit is set runs from 0 to 10.
  double m_min = 0.0, m_max = 10.0;
  bool m_zeroLevel = false;
  bool m_sideMargins = false;
  bool m_viewAuto = true;
  double m_viewMin = 0.0, m_viewMax = 10.0;
};

class CXTPChartDiagram;

// One axis of a diagram with all its settings. Whether it is a value or an argument axis is fixed
// at construction. Many settings come as a flag plus a value, and setting one does not touch the
// other: a logarithmic base is kept while the axis is linear.
class CXTPChartAxis {
public:
  CXTPChartAxis(CXTPChartDiagram* diagram, bool valueAxis);
  CXTPChartDiagram* GetDiagram() const { return m_diagram; }
  bool IsValueAxis() const { return m_valueAxis; }
  CXTPChartAxisRange* GetRange() { return &m_range; }
  const CXTPChartAxisRange* GetRange() const { return &m_range; }
  CXTPChartAxisLabel* GetLabel() { return &m_label; }
  const CXTPChartAxisLabel* GetLabel() const { return &m_label; }
  CXTPChartAxisTitle* GetTitle() { return &m_title; }
  const CXTPChartAxisTitle* GetTitle() const { return &m_title; }
  CXTPChartAxisCustomLabelCollection* GetCustomLabels() { return &m_customLabels; }
  const CXTPChartAxisCustomLabelCollection* GetCustomLabels() const { return &m_customLabels; }
  CXTPChartAxisConstantLineCollection* GetConstantLines() { return &m_constantLines; }
  const CXTPChartAxisConstantLineCollection* GetConstantLines() const { return &m_constantLines; }

  // Grid spacing in axis units; a value <= 0 is ignored and the previous spacing stays.
  void SetGridSpacing(double s) {
    // NaN fails this comparison too, so the stored spacing stays above 0 and stepping along the
    // axis by it moves forward.
    if (s > 0.0) m_gridSpacing = s;
  }
  double GetGridSpacing() const { return m_gridSpacing; }
  // Independent of SetGridSpacing: a spacing set while this is on is stored and returned by
  // GetGridSpacing, but does not switch automatic spacing off.
  void SetGridSpacingAuto(BOOL v) { m_gridSpacingAuto = v != FALSE; }
  BOOL GetGridSpacingAuto() const { return m_gridSpacingAuto; }
  void SetReversed(BOOL v) { m_reversed = v != FALSE; }
  BOOL IsReversed() const { return m_reversed; }
  void SetLogarithmic(BOOL v) { m_log = v != FALSE; }
  BOOL IsLogarithmic() const { return m_log; }
  // A base <= 1 would make every value collapse; it is ignored.
  void SetLogarithmicBase(double b) {
    // Keeps the logarithm of the base above 0, so it can serve as a divisor: with base 10, the
    // value 1000 lies at log(1000) / log(10) = 3. NaN is ignored too.
    if (b > 1.0) m_logBase = b;
  }
  double GetLogarithmicBase() const { return m_logBase; }
  void SetInterlaced(BOOL v) { m_interlaced = v != FALSE; }
  BOOL IsInterlaced() const { return m_interlaced; }
  void SetAllowZoom(BOOL v) { m_allowZoom = v != FALSE; }
  BOOL IsAllowZoom() const { return m_allowZoom; }
  void SetVisible(BOOL v) { m_visible = v != FALSE; }
  BOOL IsVisible() const { return m_visible; }
  void SetShowGridLines(BOOL v) { m_gridLines = v != FALSE; }
  BOOL GetShowGridLines() const { return m_gridLines; }

  // True when the axis shows automation dates: the diagram's first series has a date-time
  // argument scale (argument axes only).
  bool IsDateTime() const;

private:
  CXTPChartDiagram* m_diagram;
  bool m_valueAxis;
  CXTPChartAxisRange m_range;
  CXTPChartAxisLabel m_label;
  CXTPChartAxisTitle m_title;
  CXTPChartAxisCustomLabelCollection m_customLabels;
  CXTPChartAxisConstantLineCollection m_constantLines;
  double m_gridSpacing = 1.0;
  bool m_gridSpacingAuto = true;
  bool m_reversed = false;
  bool m_log = false;
  double m_logBase = 10.0;
  bool m_interlaced = false;
  bool m_allowZoom = true;
  bool m_visible = true;
  bool m_gridLines = true;
};

// The content looks diagrams up by this kind, so series of the same kind share the first such
// diagram, along with its axes.
enum class ChartDiagramKind { Diagram2D, Radar };

// Keeps no list of its series; GetSeries gathers them from the content. A diagram can therefore be
// empty, and the content then leaves it out of its active diagrams but does not destroy it.
class CXTPChartDiagram {
public:
  explicit CXTPChartDiagram(CXTPChartContent* content);
  // The content owns diagrams through pointers to this base, so deleting a derived diagram
  // properly depends on this being virtual.
  virtual ~CXTPChartDiagram() = default;
  virtual ChartDiagramKind GetKind() const = 0;
  CXTPChartAxis* GetAxisX() { return &m_axisX; }
  CXTPChartAxis* GetAxisY() { return &m_axisY; }
  const CXTPChartAxis* GetAxisX() const { return &m_axisX; }
  const CXTPChartAxis* GetAxisY() const { return &m_axisY; }
  CXTPChartContent* GetContent() const { return m_content; }
  // The content's series that live in this diagram, in series order.
  std::vector<CXTPChartSeries*> GetSeries() const;

private:
  // The content owns the diagram and outlives it, so this is a plain pointer.
  CXTPChartContent* m_content;
  CXTPChartAxis m_axisX;
  CXTPChartAxis m_axisY;
};

class CXTPChartDiagram2D : public CXTPChartDiagram {
public:
  using CXTPChartDiagram::CXTPChartDiagram;
  ChartDiagramKind GetKind() const override { return ChartDiagramKind::Diagram2D; }
  void SetAllowZoom(BOOL v) { m_allowZoom = v != FALSE; }
  BOOL IsAllowZoom() const { return m_allowZoom; }
  void SetAllowScroll(BOOL v) { m_allowScroll = v != FALSE; }
  BOOL IsAllowScroll() const { return m_allowScroll; }

private:
  // Off here but on in each new axis. The two flags are separate, and setting one leaves the other
  // unchanged.
  bool m_allowZoom = false;
  bool m_allowScroll = false;
};

class CXTPChartRadarDiagram : public CXTPChartDiagram {
public:
  explicit CXTPChartRadarDiagram(CXTPChartContent* content);
  ChartDiagramKind GetKind() const override { return ChartDiagramKind::Radar; }
  // Screen angle of the argument axis's minimum, degrees clockwise from the positive x direction
  // (270 puts it at the top).
  void SetStartAngle(double degrees) { m_startAngle = degrees; }
  double GetStartAngle() const { return m_startAngle; }

private:
  // With 0 the minimum points right; 90 would put it at the bottom and 180 at the left.
  double m_startAngle = 0.0;
};
