#pragma once
// The chart content: series, titles, legend, appearance and the diagrams the series live in.
#include <memory>
#include <vector>

#include "xtp/chart/ChartSeries.h"

// Colours of one look. Elements whose own colour is empty take these.
struct ChartPalette {
  CXTPChartColor background, plotBackground, text, axis, grid, interlaced, legendBackground, legendBorder;
  std::vector<CXTPChartColor> series;
};

class CXTPChartAppearance {
public:
  CXTPChartAppearance();
  // "CHART_APPEARANCE_NATURE" (white) or "CHART_APPEARANCE_BLACK" (black). An empty or unknown
  // name keeps the current look and answers FALSE.
  BOOL LoadAppearance(const CString& name);
  const CString& GetName() const { return m_name; }
  const ChartPalette& GetPalette() const { return m_palette; }
  CXTPChartColor GetSeriesColor(int index) const;

private:
  CString m_name;
  ChartPalette m_palette;
};

class CXTPChartContent {
public:
  CXTPChartContent();
  ~CXTPChartContent();
  CXTPChartContent(const CXTPChartContent&) = delete;
  CXTPChartContent& operator=(const CXTPChartContent&) = delete;

  CXTPChartSeriesCollection* GetSeries() { return &m_series; }
  const CXTPChartSeriesCollection* GetSeries() const { return &m_series; }
  CXTPChartTitleCollection* GetTitles() { return &m_titles; }
  const CXTPChartTitleCollection* GetTitles() const { return &m_titles; }
  CXTPChartLegend* GetLegend() { return &m_legend; }
  const CXTPChartLegend* GetLegend() const { return &m_legend; }
  CXTPChartAppearance* GetAppearance() { return &m_appearance; }
  const CXTPChartAppearance* GetAppearance() const { return &m_appearance; }

  // Diagrams that hold at least one series, in the order of their first series.
  std::vector<CXTPChartDiagram*> GetActiveDiagrams() const;
  // The colour a series is drawn in: its style's colour, else the appearance's colour for its index.
  CXTPChartColor GetSeriesColor(const CXTPChartSeries* series) const;
  bool OwnsDiagram(const CXTPChartDiagram* diagram) const;

private:
  friend class CXTPChartSeries;
  friend class CXTPChartSeriesCollection;
  // A diagram of the kind for a series: the first diagram of that kind, or a new one.
  CXTPChartDiagram* DiagramFor(ChartDiagramKind kind);

  CXTPChartSeriesCollection m_series;
  CXTPChartTitleCollection m_titles;
  CXTPChartLegend m_legend;
  CXTPChartAppearance m_appearance;
  // Diagrams are kept for the content's life, so pointers that callers hold stay valid after their
  // last series is removed.
  std::vector<std::unique_ptr<CXTPChartDiagram>> m_diagrams;
};
