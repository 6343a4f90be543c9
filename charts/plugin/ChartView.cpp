/*
 * Shows one chart control inside a chart window and carries out the window's commands on it.
 * SetChart takes ownership and creates the control's window, or leaves that to OnCreate when the
 * view has no window yet. One of the three InitChart methods then passes in the parameters and the
 * selection, and each does nothing if the chart's window is missing. Most handlers test for the
 * chart or its window first, since a view may hold neither. Zoom and background commands change
 * the chart kit's objects directly and then repaint.
 */
#include "plugin/ChartView.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Format.h"
#include "Message.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/FileDialog.h"
#include "celdralib/DPIManager.h"
#include "controls/ChartControlSatellitesRange.h"
#include "controls/ChartDataExport.h"
#include "mfc/Clipboard.h"
#include "mfc/MessageBox.h"
#include "controls/ChartControlAntenna.h"
#include "plugin/ChildFrameChart.h"
#include "resources/Resource.h"
#include "xtp/PrintPreview.h"
#include "xtp/draw/ImageFile.h"

IMPLEMENT_DYNCREATE(CChartView, CView)

CChartView::ExportDataFn CChartView::s_exportData = &ExportChartData;

// Fit, zoom in, zoom out and the backgrounds share one update handler that asks only for a chart.
// The data export and colour entries stay enabled even without one, so their handlers make the
// test themselves.
BEGIN_MESSAGE_MAP(CChartView, CView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CChartView::OnFilePrintPreview)
ON_COMMAND(ID_CHART_SHOW_LINE_TRACE, &CChartView::OnShowLineTrace)
ON_UPDATE_COMMAND_UI(ID_CHART_SHOW_LINE_TRACE, &CChartView::OnUpdateShowLineTrace)
ON_COMMAND(ID_CHART_SHOW_MARKERS, &CChartView::OnShowMarkers)
ON_UPDATE_COMMAND_UI(ID_CHART_SHOW_MARKERS, &CChartView::OnUpdateShowMarkers)
ON_COMMAND(ID_CHART_SHOW_LABELS, &CChartView::OnShowLabels)
ON_UPDATE_COMMAND_UI(ID_CHART_SHOW_LABELS, &CChartView::OnUpdateShowLabels)
ON_UPDATE_COMMAND_UI(ID_CHART_ADD, &CChartView::OnUpdateAddChart)
ON_COMMAND(ID_CHART_ADD, &CChartView::OnAddChart)
ON_COMMAND(ID_EDIT_COPY, &CChartView::OnEditCopy)
ON_COMMAND(ID_VIEW_CAPTURE, &CChartView::OnExportViewCapture)
ON_COMMAND(ID_CHART_ZOOM_VERTICAL_ENABLE, &CChartView::OnZoomVertical)
ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_VERTICAL_ENABLE, &CChartView::OnUpdateZoomVertical)
ON_COMMAND(ID_CHART_ZOOM_HORIZONTAL_ENABLE, &CChartView::OnZoomHorizontal)
ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_HORIZONTAL_ENABLE, &CChartView::OnUpdateZoomHorizontal)
ON_COMMAND(ID_CHART_FIT, &CChartView::OnFitInWindow)
ON_COMMAND(ID_CHART_ZOOM_IN, &CChartView::OnZoomIn)
ON_COMMAND(ID_CHART_ZOOM_OUT, &CChartView::OnZoomOut)
ON_COMMAND(ID_CHART_BACKGROUND_WHITE, &CChartView::OnBackgroundWhite)
ON_COMMAND(ID_CHART_BACKGROUND_BLACK, &CChartView::OnBackgroundBlack)
ON_UPDATE_COMMAND_UI(ID_CHART_FIT, &CChartView::OnUpdateChartCommand)
ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_IN, &CChartView::OnUpdateChartCommand)
ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_OUT, &CChartView::OnUpdateChartCommand)
ON_UPDATE_COMMAND_UI(ID_CHART_BACKGROUND_WHITE, &CChartView::OnUpdateChartCommand)
ON_UPDATE_COMMAND_UI(ID_CHART_BACKGROUND_BLACK, &CChartView::OnUpdateChartCommand)
ON_COMMAND(ID_EXPORT_EXCEL, &CChartView::OnExportExcel)
ON_UPDATE_COMMAND_UI(ID_EXPORT_EXCEL, &CChartView::OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_CHART_COLOR, &CChartView::OnUpdateAlwaysEnabled)
ON_COMMAND_RANGE(ID_CHART_COLOR_FIRST, ID_CHART_COLOR_LAST, &CChartView::OnChartColor)
ON_UPDATE_COMMAND_UI_RANGE(ID_CHART_COLOR_FIRST, ID_CHART_COLOR_LAST, &CChartView::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

namespace {
constexpr DWORD kExportDialogFlags = OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;  // 0x800006
// Each entry is a description and its pattern, each closed by a bar. Patterns within one entry are
// separated by semicolons.
constexpr const wchar_t* kExportFilters[] = {
    L"JPEG Image (*.jpg)|*.jpg|", L"Portable Network Graphics Image (*.png)|*.png|", L"Bitmap (*.bmp)|*.bmp|",
    L"Graphic files (*.png; *.jpg; *.bmp)|*.png; *.jpg; *.bmp|", L"All Files (*.*)|*.*|"};

// The screen's pixels per inch, read from a DC of the main window's screen.
SIZE ScreenPixelsPerInch() {
  CWnd* main = AfxGetMainWnd();
  HWND hwnd = main ? main->GetSafeHwnd() : nullptr;
  HDC dc = hwnd ? ::GetDC(hwnd) : nullptr;
  // The system value serves both axes and stays when there is no main window or no device context.
  SIZE dpi{GetSystemDpi(), GetSystemDpi()};
  if (dc) {
    dpi = {::GetDeviceCaps(dc, LOGPIXELSX), ::GetDeviceCaps(dc, LOGPIXELSY)};
    ::ReleaseDC(hwnd, dc);
  }
  return dpi;
}
}  // namespace

CChartView::~CChartView() {
  delete Chart;  // its window goes with it
  Chart = nullptr;
}

void CChartView::CreateChartWindow() {
  // Called from both SetChart and OnCreate, so whichever comes second creates the window. The
  // tests make a repeated call harmless: no chart, a chart window already there, or a view without
  // its own window all end here.
  if (!Chart || Chart->GetSafeHwnd() || !m_hWnd) return;
  // If creation fails the view keeps the chart without a window, and the handlers that use
  // HasChartWindow then leave it alone.
  if (!Chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kChartWindowId)) return;
  Chart->SetUpdateFlag(1);
  // A chart that replaces another gets the view's size now: no WM_SIZE comes while the view's
  // own size stays as it is.
  CRect client;
  GetClientRect(&client);
  // A view that has no area yet is left to OnSize, which sizes the chart when the first real size
  // arrives.
  if (client.Width() > 0 && client.Height() > 0) Chart->MoveWindow(0, 0, client.Width(), client.Height());
}

void CChartView::SetChart(CChartControl* chart) {
  // Setting the same chart again must stop here, or the delete below would destroy the chart being
  // set.
  if (Chart == chart) return;
  delete Chart;
  Chart = chart;
  CreateChartWindow();
}

int CChartView::OnCreate(LPCREATESTRUCT lpcs) {
  // Returning -1 makes Windows give up creating the view. The chart window is made only after the
  // base class has succeeded, as it needs this view as its parent.
  if (CView::OnCreate(lpcs) == -1) return -1;
  CreateChartWindow();
  return 0;
}

void CChartView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // A zero width or height, as when the window is minimised, leaves the chart at its last size.
  if (HasChartWindow() && cx != 0 && cy != 0) Chart->MoveWindow(0, 0, cx, cy);
}

// Needs SetChart to have run with the view's window in place; otherwise it returns without a
// message. All three starters keep the same order: parameters, then satellite, then placing under
// the toolbar.
void CChartView::InitChart(CSatSensorMode& selection, const ChartParams& params) {
  if (!HasChartWindow()) return;
  Chart->SetParams(params);
  Chart->AddSatellite(selection);
  PlaceBelowToolbar();
}

void CChartView::InitChartSatellites(CSatSensorMode& first, CSatSensorMode& second, const ChartParams& params) {
  // The cast gives null for any other chart class as well as for no chart, so one test covers
  // both.
  auto* pair = dynamic_cast<CChartControlSatellitesRange*>(Chart);
  if (!pair || !HasChartWindow()) return;
  pair->SetParams(params);
  pair->AddSatellitePair(first, second);
  PlaceBelowToolbar();
}

void CChartView::InitChartAntenna(CSatSensorMode& selection, Vormek::CXAntenna antenna, const ChartParams& params) {
  auto* chart = dynamic_cast<CChartControlAntenna*>(Chart);
  if (!chart || !HasChartWindow()) return;
  chart->SetParams(params);
  chart->AddAntennaSatellite(selection, antenna);
  PlaceBelowToolbar();
}

// Places the view at the toolbar's height with the size of its present client area. With a toolbar
// 30 high and a client area of 800 by 500, the view goes to (0, 30) at 800 by 500. If the toolbar
// is not found the height is 0 and the view starts at the top.
void CChartView::PlaceBelowToolbar() {
  auto* frame = DYNAMIC_DOWNCAST(CChildFrameChart, GetParent());
  if (!frame) return;
  CRect toolbar(0, 0, 0, 0);
  if (CXTPToolBar* bar = frame->GetFrameToolBar(CDPIManager::instance().GetHiDPI(frame->GetToolbarID())))
    bar->GetClientRect(&toolbar);
  CRect client;
  GetClientRect(&client);
  MoveWindow(client.left, toolbar.Height(), client.Width(), client.Height());
  Invalidate();
  UpdateWindow();
}

void CChartView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // There is print information only when printing or previewing, so drawing on the screen keeps
  // its usual mapping.
  if (!pInfo || !pDC) return;
  SIZE screen = ScreenPixelsPerInch();
  // Makes one logical unit the size of one screen pixel on paper. With a screen of 96 and a
  // printer of 600 dots per inch, 96 units cover 600 dots, so an inch stays an inch. The mode must
  // be set first, because Windows ignores the extents in fixed modes such as MM_TEXT.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(screen.cx, screen.cy);
  pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

BOOL CChartView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The chart is printed on a single page. The limits are set before DoPreparePrinting so that the
  // print dialog already has them.
  pInfo->m_nNumPreviewPages = 1;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

void CChartView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (HasChartWindow()) Chart->PrintToDC(pDC->GetSafeHdc(), pInfo->m_rectDraw);
}

void CChartView::OnFilePrintPreview() {
  // Must be on the heap, since the preview goes on after this method returns. Once the preview has
  // started it owns the state; only a failed start leaves it to be deleted here.
  auto* state = new CPrintPreviewState;
  if (!DoPrintPreview(AFX_IDW_PREVIEW_BAR, this, RUNTIME_CLASS(CXTPPreviewView), state)) {
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK);
    delete state;
  }
}

void CChartView::OnShowLineTrace() {
  if (HasChartWindow()) Chart->SetLinesVisible(!Chart->AreLinesVisible());
}

void CChartView::OnUpdateShowLineTrace(CCmdUI* pCmdUI) {
  pCmdUI->Enable(HasChartWindow());
  // The check mark is read from the chart on each update, so there is no separate flag in the view
  // to keep in step.
  if (HasChartWindow()) pCmdUI->SetCheck(Chart->AreLinesVisible() ? 1 : 0);
}

void CChartView::OnShowMarkers() {
  if (HasChartWindow()) Chart->SetMarkersVisible(!Chart->AreMarkersVisible());
}

void CChartView::OnUpdateShowMarkers(CCmdUI* pCmdUI) {
  pCmdUI->Enable(HasChartWindow());
  if (HasChartWindow()) pCmdUI->SetCheck(Chart->AreMarkersVisible() ? 1 : 0);
}

void CChartView::OnShowLabels() {
  if (HasChartWindow()) Chart->SetLabelsVisible(!Chart->AreLabelsVisible());
}

void CChartView::OnUpdateShowLabels(CCmdUI* pCmdUI) {
  pCmdUI->Enable(HasChartWindow());
  if (HasChartWindow()) pCmdUI->SetCheck(Chart->AreLabelsVisible() ? 1 : 0);
}

void CChartView::OnUpdateAddChart(CCmdUI* pCmdUI) {
  // The value -1 stands for no chart window. The three types tested below keep the command
  // disabled even with a window; OnAddChart does not repeat that test.
  int type = HasChartWindow() ? Chart->GetParams().ChartType : -1;
  pCmdUI->Enable(HasChartWindow() && type != 36 && type != 37 && type != 38);
}

void CChartView::OnAddChart() {
  if (Chart) Chart->OnAddSatellite();
}

void CChartView::OnEditCopy() {
  if (!HasChartWindow()) return;
  // A paint still pending is drawn first, so the copy shows the chart as it stands.
  Chart->UpdateWindow();
  CBitmap bitmap;
  // The picture is made before the clipboard is opened, so a failed copy leaves the clipboard's
  // present contents alone.
  if (!Chart->CopyToBitmap(bitmap)) return;
  CWnd* main = AfxGetMainWnd();
  if (!::OpenClipboard(main ? main->GetSafeHwnd() : nullptr)) return;  // busy: the bitmap is released
  ::EmptyClipboard();
  // Detached so that the CBitmap destructor does not delete it: after a successful
  // SetClipboardData the system owns the handle. If that call fails, ownership stays here and the
  // handle is deleted.
  HBITMAP handle = static_cast<HBITMAP>(bitmap.Detach());
  if (!::SetClipboardData(CF_BITMAP, handle)) ::DeleteObject(handle);
  ::CloseClipboard();
}

void CChartView::OnExportViewCapture() {
  if (!HasChartWindow()) return;
  try {
    CLastExtension extension(L"OnExportViewCapture");
    for (const wchar_t* filter : kExportFilters) extension.AddFilter(filter, FALSE);
    TFileDialog dialog(FALSE, extension, L"", kExportDialogFlags, nullptr);
    if (dialog.DoModal() != IDOK) return;
    CString path = dialog.GetPathName();
    // The picture is saved at the size the chart has on the screen, so enlarging the window gives
    // a larger picture.
    CRect client;
    Chart->GetClientRect(&client);
    // The kit leaves no partial file behind; the user is told the picture was not written, and
    // the log says why.
    errno = 0;
    if (!Chart->SaveAsImage(path, CSize(client.Width(), client.Height()))) {
      // Copied at once, because the conversions and string work that follow may change errno.
      const int err = errno;
      std::string file = path.ToUtf8();
      // The causes are tried from the most exact down: an extension with no known format is
      // reported first, whatever errno holds, then the system's text for a nonzero errno, then a
      // general sentence. The All Files filter lets the user reach the first case.
      std::string reason = drawkit::ImageFormatForPath(file) == drawkit::ImageFormat::Unknown
                               ? "the extension \"" + std::filesystem::path(file).extension().string() +
                                     "\" is not a picture format (.png, .jpg, .jpeg, .bmp)"
                           : err ? std::string(std::strerror(err))
                                 : std::string("the picture could not be written");
      if (CLogFile* log = TApp::GetLog()) log->Append(L"Export of " + path + L" failed: " + CString(reason));
      ShowMessage(FormatString(L"There were errors saving file %s", path));
    }
  } catch (CException* e) {
    // MFC exceptions are caught by pointer and must be released with Delete once they have been
    // reported.
    e->ReportError(MB_OK);
    e->Delete();
  } catch (...) {}
}

void CChartView::ToggleZoom(bool valueAxis) {
  if (!Chart) return;
  CXTPChartDiagram2D* diagram = Chart->GetDiagram2D();
  if (!diagram) return;  // the new value would be "on", but there is no axis to take it
  CXTPChartAxis* axis = valueAxis ? diagram->GetAxisY() : diagram->GetAxisX();
  // The new value is the opposite of what UpdateZoom shows as checked. If both the diagram and the
  // axis allow zoom, the axis is switched off; in the other three combinations it is switched on.
  bool value = !diagram->IsAllowZoom() || !axis->IsAllowZoom();
  axis->SetAllowZoom(value);
}

void CChartView::UpdateZoom(CCmdUI* pCmdUI, bool valueAxis) {
  // The entry is enabled for a chart without a 2D diagram too, but then it is shown unchecked and
  // ToggleZoom does nothing.
  pCmdUI->Enable(Chart != nullptr);
  if (!Chart) return;
  CXTPChartDiagram2D* diagram = Chart->GetDiagram2D();
  bool on = diagram && diagram->IsAllowZoom() && (valueAxis ? diagram->GetAxisY() : diagram->GetAxisX())->IsAllowZoom();
  pCmdUI->SetCheck(on ? 1 : 0);
}

void CChartView::OnZoomVertical() { ToggleZoom(true); }
void CChartView::OnUpdateZoomVertical(CCmdUI* pCmdUI) { UpdateZoom(pCmdUI, true); }
void CChartView::OnZoomHorizontal() { ToggleZoom(false); }
void CChartView::OnUpdateZoomHorizontal(CCmdUI* pCmdUI) { UpdateZoom(pCmdUI, false); }

void CChartView::Zoom(ZoomStep step) {
  if (!Chart) return;
  CXTPChartDiagram2D* diagram = Chart->GetDiagram2D();
  if (!diagram) return;
  for (CXTPChartAxis* axis : {diagram->GetAxisX(), diagram->GetAxisY()}) {
    // An axis whose zoom is switched off keeps its range for all three steps, so Fit does not
    // reset it either.
    if (!axis->IsAllowZoom()) continue;
    CXTPChartAxisRange* range = axis->GetRange();
    // The visible range is read before the automatic range goes off: the kit's fixed bounds are
    // only meaningful once set.
    double lo = range->GetViewMinValue();
    double hi = range->GetViewMaxValue();
    double whole_lo = range->GetMinValue();
    double whole_hi = range->GetMaxValue();
    range->SetViewAutoRange(FALSE);
    if (step == ZoomStep::Fit) {
      hi = whole_hi;
      lo = whole_lo;
    } else {
      // A tenth of the visible span is moved at each end. With 0 to 100 visible out of 0 to 200,
      // zooming in gives 10 to 90, while zooming out gives -10 to 110, cut to 0 to 110. The steps
      // do not undo each other: going out from 10 to 90 moves each end by 8 and gives 2 to 98.
      double d = (hi - lo) / 10.0;
      if (step == ZoomStep::Out) d = -d;
      hi = std::min(hi - d, whole_hi);
      lo = std::max(lo + d, whole_lo);
    }
    range->SetViewMaxValue(hi);
    range->SetViewMinValue(lo);
    // The labels of a time axis are set again for the new bounds. This applies to the X axis only,
    // and only when the chart's X axis type is a time type.
    if (!axis->IsValueAxis() && IsTimeXAxis(Chart->GetParams().XAxisType)) Chart->SetTimeLabels(diagram, lo, hi);
  }
  if (Chart->GetSafeHwnd()) Chart->Invalidate();
}

void CChartView::OnFitInWindow() { Zoom(ZoomStep::Fit); }
void CChartView::OnZoomIn() { Zoom(ZoomStep::In); }
void CChartView::OnZoomOut() { Zoom(ZoomStep::Out); }

// Applies a kit appearance and stores the choice under "Charts"/"Background". Without a
// configuration manager only the storing is skipped. The stored word differs from the appearance's
// name: "White" goes with the NATURE appearance.
void CChartView::SetBackground(const wchar_t* appearance, const wchar_t* profileValue) {
  if (!Chart) return;
  Chart->GetContent()->GetAppearance()->LoadAppearance(appearance);
  if (CConfigurationManager* conf = TApp::GetConf()) conf->WriteProfileStringW(L"Charts", L"Background", profileValue);
  Chart->ApplyBackground();
  if (Chart->GetSafeHwnd()) Chart->Invalidate();
}

void CChartView::OnBackgroundWhite() { SetBackground(L"CHART_APPEARANCE_NATURE", L"White"); }
void CChartView::OnBackgroundBlack() { SetBackground(L"CHART_APPEARANCE_BLACK", L"Black"); }

void CChartView::OnUpdateChartCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(Chart != nullptr); }

void CChartView::OnExportExcel() {
  // A null writer turns the export off. A view without a document exports with an empty title.
  if (HasChartWindow() && s_exportData) s_exportData(Chart, GetDocument() ? GetDocument()->GetTitle() : CString());
}

void CChartView::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

bool CChartView::GetSeriesNames(std::vector<CString>& names) const {
  names.clear();
  if (!Chart) return false;
  const CXTPChartSeriesCollection* series = Chart->GetContent()->GetSeries();
  for (int i = 0; i < series->GetCount(); ++i) {
    CString name = series->GetAt(i)->GetName();
    // Only the first series of each name is listed, so series named A, B, A give A, B. The place
    // in this list is also the number that OnChartColor takes from the command id, so the order
    // must not change.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return true;
}

void CChartView::OnChartColor(UINT nID) {
  // This view's own series: with docked views the active child frame may show another chart.
  std::vector<CString> names;
  if (!GetSeriesNames(names)) return;
  // The first colour command means the first distinct name, and the command two ids higher means
  // the third. The id range may be longer than the list, so an index past its end is ignored.
  size_t i = nID - ID_CHART_COLOR_FIRST;
  if (i < names.size() && Chart) Chart->ChooseSeriesColor(names[i]);
  if (Chart && Chart->GetSafeHwnd()) Chart->Invalidate();
}
