#pragma once
// The view of a chart window. It owns the one chart control it shows (as its child window 102,
// filling the view) and carries every command of the window: the marker, line and label
// switches, axis zoom, backgrounds, series colours, adding a satellite, printing and preview,
// the clipboard copy, the picture export and the data export.
#include <vector>

#include "celdralib/SatSensorMode.h"
#include "controls/ChartControl.h"
#include "controls/ChartParams.h"
#include "mfc/App.h"

class CChartView : public CView {
  DECLARE_DYNCREATE(CChartView)
public:
  static constexpr UINT kChartWindowId = 102;

  CChartView() = default;
  ~CChartView() override;

  // The owned chart; null while the view has none.
  CChartControl* Chart = nullptr;

  // Replaces the chart (the old one's window destroyed and the object deleted first) and gives
  // the new one its window at the view's size; null leaves the view without a chart.
  void SetChart(CChartControl* chart);
  CChartControl* GetChart() const { return Chart; }

  // Starts the held chart (which must have its window) on the selection.
  virtual void InitChart(CSatSensorMode& selection, const ChartParams& params);
  // Starts a held two-satellite chart (with its window) on the pair; any other chart is left alone.
  virtual void InitChartSatellites(CSatSensorMode& first, CSatSensorMode& second, const ChartParams& params);
  // Starts the held antenna chart on the selection and the antenna; another chart is left alone.
  virtual void InitChartAntenna(CSatSensorMode& selection, Vormek::CXAntenna antenna, const ChartParams& params);
  // Moves the view under the frame's toolbar when the frame is a chart frame.
  void PlaceBelowToolbar();

  // The data export's writer, ExportChartData unless another one is set (null: nothing).
  using ExportDataFn = void (*)(CChartControl* chart, const CString& title);
  static void SetDataExportWriter(ExportDataFn writer) { s_exportData = writer; }

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC*, CPrintInfo*) override {}

  // The distinct series names of this view's chart, in series order (case counts); false when
  // the view holds no chart.
  bool GetSeriesNames(std::vector<CString>& names) const;

protected:
  // The chart control paints itself as a child window; the view has nothing of its own to draw.
  void OnDraw(CDC*) override {}

  int OnCreate(LPCREATESTRUCT lpcs);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT nType, int cx, int cy);
  void OnFilePrintPreview();
  void OnShowLineTrace();
  void OnUpdateShowLineTrace(CCmdUI* pCmdUI);
  void OnShowMarkers();
  void OnUpdateShowMarkers(CCmdUI* pCmdUI);
  void OnShowLabels();
  void OnUpdateShowLabels(CCmdUI* pCmdUI);
  void OnUpdateAddChart(CCmdUI* pCmdUI);
  void OnAddChart();
  void OnEditCopy();
  void OnExportViewCapture();
  void OnZoomVertical();
  void OnUpdateZoomVertical(CCmdUI* pCmdUI);
  void OnZoomHorizontal();
  void OnUpdateZoomHorizontal(CCmdUI* pCmdUI);
  void OnFitInWindow();
  void OnZoomIn();
  void OnZoomOut();
  void OnBackgroundWhite();
  void OnBackgroundBlack();
  void OnUpdateChartCommand(CCmdUI* pCmdUI);
  void OnExportExcel();
  void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
  void OnChartColor(UINT nID);
  DECLARE_MESSAGE_MAP()

private:
  bool HasChartWindow() const { return Chart && Chart->GetSafeHwnd(); }
  void CreateChartWindow();
  void ToggleZoom(bool valueAxis);
  void UpdateZoom(CCmdUI* pCmdUI, bool valueAxis);
  // Zoom by a tenth at each end (fraction 0.1 in, -0.1 out), or back to the full range (fit).
  enum class ZoomStep { Fit, In, Out };
  void Zoom(ZoomStep step);
  void SetBackground(const wchar_t* appearance, const wchar_t* profileValue);

  static ExportDataFn s_exportData;
};
