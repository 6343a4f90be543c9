#pragma once
// The host's scale-range dialog (template 18011), shared by the host's own Count and Double
// dialogs and by the plug-ins' dialogs: it rescales a live colour-map layer and its legend.
// Every change reaches the layer at once; Cancel undoes nothing. The edit type T is the kit's
// plain edit or one of the host's unit edits; the derived dialog sets the edits up
// (SetupEdits) and gives the slider operations their bodies.
#include <algorithm>
#include <climits>
#include <cmath>

#include "brindel/FileDialog.h"
#include "celdralib/EditMagnitude.h"
#include "celdralib/HostResources.h"
#include "celdralib/ToolTippedDialog.h"
#include "celdralib/automation/Vormek.h"
#include "halvex/MinMax.h"
#include "mfc/FileDialog.h"
#include "xtp/XTPThemedControls.h"

// Template 18011 and its controls.
enum : UINT {
  IDD_COLORMAP_SCALE_RANGE = 18011,
  IDC_SCALE_MINIMUM = 18050,
  IDC_SCALE_MAXIMUM = 18061,
  IDC_SCALE_MINIMUM_SLIDER = 18059,
  IDC_SCALE_MAXIMUM_SLIDER = 18062,
  IDC_SCALE_RATIO_SLIDER = 18057,
  IDC_SCALE_AUTOMATIC = 18063,
  IDC_SCALE_OPTION_1317 = 1317,
  IDC_SCALE_OPTION_971 = 971,
  IDC_SCALE_OPTION_978 = 978,
  IDC_SCALE_TICKS = 18069,
  IDC_SCALE_TICKS_SPIN = 18070,
  IDC_SCALE_LABEL_FORMAT = 18036,
  IDC_SCALE_LABEL_FORMAT_CAPTION = 1711,
  IDC_SCALE_UNITS = 18065,
  IDC_SCALE_UNITS_CAPTION = 1693,
  IDC_SCALE_EXPORT = 979,
  IDC_SCALE_APPLY = 1611,
};

// Reads the layer's range back this long after automatic scaling was switched on.
inline constexpr UINT_PTR kScaleTimerId = 111;
inline constexpr UINT kScaleTimerMs = 500;
inline constexpr int kScaleMaximumTicks = 999;

// The values a scale edit shows: the unit edits in their value unit, the kit's plain edit as a
// number (a text that is no number reads as 0, as the host's plain edits do).
inline double GetScaleEditValue(CEditMagnitude& edit) { return edit.GetValue(); }
inline void SetScaleEditValue(CEditMagnitude& edit, double value) { edit.SetValue(value); }
double GetScaleEditValue(CXTPEdit& edit);
void SetScaleEditValue(CXTPEdit& edit, double value);

// The slider mapping. Positions are percentages of the range.
// The minimum a minimum-slider position gives: never below the range minimum.
double ScaleMinimumAt(const MinMax<double>& range, int position);
// The maximum a maximum-slider position gives: never above the range maximum.
double ScaleMaximumAt(const MinMax<double>& range, int position);
// The position of a typed value, truncated, within [low, high] (the slider's own range). A range
// without span (0..0, or one that is not finite) has no position for any value: the minimum
// slider goes to its start and the maximum slider to its end.
int ScalePositionOf(const MinMax<double>& range, double value, bool maximumSlider, int low = 0, int high = 100);
// A layer bound as a slider position: rounded to the nearest whole number (halves away from
// zero), within the int range; 0 for a value that is not a number.
int RoundedScalePosition(double value);

template <class T>
class CDlgColormapScaleRange : public CToolTippedDialog {
public:
  __attribute__((noinline)) explicit CDlgColormapScaleRange(CWnd* pParent = nullptr)
      : CToolTippedDialog(IDD_COLORMAP_SCALE_RANGE, pParent) {
    // The template is the host's, whoever derives from the dialog.
    m_hTemplateModule = HostResourceModule();
  }
  ~CDlgColormapScaleRange() override = default;

  // The layer the dialog works on: the first colour map of the view's map.
  void SetColormap(const Vormek::CXColormap& colormap) { m_colormap = colormap; }
  const Vormek::CXColormap& GetColormap() const { return m_colormap; }
  const MinMax<double>& GetRange() const { return m_range; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Writes the dialog's state into the layer and its legend and recolours it. FALSE, nothing
  // written, when the controls could not be read (a tick count outside 1..999, say).
  virtual BOOL Apply();
  virtual void ApplyMinimumSlider() = 0;
  virtual void ApplyMaximumSlider() = 0;
  virtual void ApplyRatioSlider();
  virtual void SetupEdits() = 0;

  // The shared bodies of the operations above.
  // A range slider moved: its bound goes into its edit, the layer and the legend.
  void ApplyRangeSlider(bool maximum);
  // The range into the edits and the three sliders into their ranges and positions (the
  // caller has set the updating flag).
  void FillRangeControls();
  // Prepares an edit the first time only.
  bool PrepareEditsOnce();

  void OnReleasedCaptureMinimumSlider(NMHDR*, LRESULT* pResult);
  void OnReleasedCaptureMaximumSlider(NMHDR*, LRESULT* pResult);
  void OnReleasedCaptureRatioSlider(NMHDR*, LRESULT* pResult);
  void OnChangeMinimum() { OnChangeBound(false); }
  void OnChangeMaximum() { OnChangeBound(true); }
  void OnChangeBound(bool maximum);
  void OnAutoScale();
  void StartAutoScale();
  void ApplyOptions();
  void OnExportScale();
  void OnClickedApply() { Apply(); }
  void OnDeltaposTicks(NMHDR* pNMHDR, LRESULT* pResult);
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  void OnTimer(UINT_PTR nIDEvent);
  void EnableRangeControls();

  // Sets the updating flag for its lifetime, and clears it however the scope ends.
  class Updating {
  public:
    explicit Updating(CDlgColormapScaleRange& dialog) : m_flag(dialog.m_updating) { m_flag = true; }
    ~Updating() { m_flag = false; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

  private:
    bool& m_flag;
  };

  T m_editMinimum;
  T m_editMaximum;
  CSliderCtrl m_sliderMinimum;
  int m_positionMinimum = 0;
  CSliderCtrl m_sliderMaximum;
  int m_positionMaximum = 100;
  CSliderCtrl m_sliderRatio;
  int m_positionRatio = 100;
  int m_autoScale = 0;
  int m_option1317 = 0;
  int m_option978 = 1;
  int m_option971 = 0;
  CString m_labelFormat = L"%.0f";
  bool m_updating = false;
  Vormek::CXColormap m_colormap;
  int m_ticks = 10;
  // The range read from the layer when the dialog opened, widened by typing.
  MinMax<double> m_range{0, 0, true};

  CXTPEdit m_editTicks;
  CXTPEdit m_editLabelFormat;
  CXTPSpinButtonCtrl m_spinTicks;
  CXTPButton m_checkAutoScale, m_check1317, m_check971, m_check978;
  CXTPButton m_buttonExport, m_buttonApply, m_buttonOk, m_buttonCancel;

private:
  bool m_editsPrepared = false;
  DECLARE_MESSAGE_MAP()
};

// Plain edits need no preparation; the host's unit edits load their units.
inline void PrepareScaleEdit(CXTPEdit&) {}
inline void PrepareScaleEdit(CEditMagnitude& edit) { edit.InitUnits(); }

BEGIN_TEMPLATE_MESSAGE_MAP(CDlgColormapScaleRange, T, CToolTippedDialog)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_SCALE_MINIMUM_SLIDER, &ThisClass::OnReleasedCaptureMinimumSlider)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_SCALE_MAXIMUM_SLIDER, &ThisClass::OnReleasedCaptureMaximumSlider)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_SCALE_RATIO_SLIDER, &ThisClass::OnReleasedCaptureRatioSlider)
ON_EN_CHANGE(IDC_SCALE_MAXIMUM, &ThisClass::OnChangeMaximum)
ON_EN_CHANGE(IDC_SCALE_MINIMUM, &ThisClass::OnChangeMinimum)
ON_BN_CLICKED(IDC_SCALE_AUTOMATIC, &ThisClass::OnAutoScale)
ON_BN_CLICKED(IDC_SCALE_OPTION_1317, &ThisClass::ApplyOptions)
ON_BN_CLICKED(IDC_SCALE_OPTION_971, &ThisClass::ApplyOptions)
ON_BN_CLICKED(IDC_SCALE_OPTION_978, &ThisClass::ApplyOptions)
ON_BN_CLICKED(IDC_SCALE_EXPORT, &ThisClass::OnExportScale)
ON_BN_CLICKED(IDC_SCALE_APPLY, &ThisClass::OnClickedApply)
ON_NOTIFY(UDN_DELTAPOS, IDC_SCALE_TICKS_SPIN, &ThisClass::OnDeltaposTicks)
ON_WM_HSCROLL()
ON_WM_TIMER()
END_MESSAGE_MAP()

template <class T>
void CDlgColormapScaleRange<T>::DoDataExchange(CDataExchange* pDX) {
  CToolTippedDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SCALE_MINIMUM, m_editMinimum);
  DDX_Control(pDX, IDC_SCALE_MAXIMUM, m_editMaximum);
  DDX_Control(pDX, IDC_SCALE_MINIMUM_SLIDER, m_sliderMinimum);
  DDX_Slider(pDX, IDC_SCALE_MINIMUM_SLIDER, m_positionMinimum);
  DDX_Control(pDX, IDC_SCALE_MAXIMUM_SLIDER, m_sliderMaximum);
  DDX_Slider(pDX, IDC_SCALE_MAXIMUM_SLIDER, m_positionMaximum);
  DDX_Control(pDX, IDC_SCALE_RATIO_SLIDER, m_sliderRatio);
  DDX_Slider(pDX, IDC_SCALE_RATIO_SLIDER, m_positionRatio);
  DDX_Control(pDX, IDC_SCALE_AUTOMATIC, m_checkAutoScale);
  DDX_Check(pDX, IDC_SCALE_AUTOMATIC, m_autoScale);
  DDX_Control(pDX, IDC_SCALE_OPTION_1317, m_check1317);
  DDX_Check(pDX, IDC_SCALE_OPTION_1317, m_option1317);
  DDX_Control(pDX, IDC_SCALE_OPTION_978, m_check978);
  DDX_Check(pDX, IDC_SCALE_OPTION_978, m_option978);
  DDX_Control(pDX, IDC_SCALE_OPTION_971, m_check971);
  DDX_Check(pDX, IDC_SCALE_OPTION_971, m_option971);
  DDX_Control(pDX, IDC_SCALE_LABEL_FORMAT, m_editLabelFormat);
  DDX_Text(pDX, IDC_SCALE_LABEL_FORMAT, m_labelFormat);
  DDX_Control(pDX, IDC_SCALE_TICKS_SPIN, m_spinTicks);
  DDX_Control(pDX, IDC_SCALE_EXPORT, m_buttonExport);
  DDX_Control(pDX, IDC_SCALE_APPLY, m_buttonApply);
  DDX_Control(pDX, IDOK, m_buttonOk);
  DDX_Control(pDX, IDCANCEL, m_buttonCancel);
  // Last: a refused count leaves every other field read.
  DDX_Control(pDX, IDC_SCALE_TICKS, m_editTicks);
  DDX_Text(pDX, IDC_SCALE_TICKS, m_ticks);
  DDV_MinMaxInt(pDX, m_ticks, 1, kScaleMaximumTicks);
}

template <class T>
BOOL CDlgColormapScaleRange<T>::OnInitDialog() {
  m_range.minimum = m_colormap.Minimum();
  m_range.maximum = m_colormap.Maximum();
  CToolTippedDialog::OnInitDialog();
  Vormek::CXColormapLegend legend = m_colormap.Legend();
  m_autoScale = m_colormap.AutoScale() ? 1 : 0;
  m_option1317 = m_colormap.Flag17() ? 1 : 0;
  m_option971 = legend.Flag23() ? 1 : 0;
  m_option978 = m_colormap.Flag19() ? 1 : 0;
  m_ticks = std::max<int>(1, legend.TickCount());
  m_labelFormat = legend.LabelFormat();
  UpdateData(FALSE);
  SetupEdits();
  EnableRangeControls();
  return TRUE;
}

template <class T>
bool CDlgColormapScaleRange<T>::PrepareEditsOnce() {
  if (m_editsPrepared) return false;
  m_editsPrepared = true;
  PrepareScaleEdit(m_editMaximum);
  PrepareScaleEdit(m_editMinimum);
  return true;
}

template <class T>
void CDlgColormapScaleRange<T>::FillRangeControls() {
  if (!m_colormap.m_lpDispatch) return;
  SetScaleEditValue(m_editMinimum, m_range.minimum);
  SetScaleEditValue(m_editMaximum, m_range.maximum);
  m_sliderMinimum.SetRange(m_positionMinimum, m_positionMaximum);
  m_sliderMinimum.SetPos(m_positionMinimum);
  m_sliderMaximum.SetRange(m_positionMinimum, m_positionMaximum);
  m_sliderMaximum.SetPos(m_positionMaximum);
  m_sliderRatio.SetRange(0, 100);
  m_sliderRatio.SetPos(m_positionRatio);
}

template <class T>
void CDlgColormapScaleRange<T>::ApplyRangeSlider(bool maximum) {
  ApplyOptions();
  if (m_updating) return;
  Updating updating(*this);
  Vormek::CXColormapLegend legend = m_colormap.Legend();
  if (maximum) {
    double value = ScaleMaximumAt(m_range, m_positionMaximum);
    SetScaleEditValue(m_editMaximum, value);
    m_colormap.SetMaximum(value);
    legend.SetMaximum(value);
  } else {
    double value = ScaleMinimumAt(m_range, m_positionMinimum);
    SetScaleEditValue(m_editMinimum, value);
    m_colormap.SetMinimum(value);
    legend.SetMinimum(value);
  }
  UpdateData(FALSE);
}

template <class T>
void CDlgColormapScaleRange<T>::OnChangeBound(bool maximum) {
  ApplyOptions();
  if (m_updating) return;
  {
    // Cleared however the block ends: a failing host call leaves the dialog usable.
    Updating updating(*this);
    Vormek::CXColormapLegend legend = m_colormap.Legend();
    if (maximum) {
      double v = GetScaleEditValue(m_editMaximum);
      m_range.maximum = std::max(v, m_range.maximum);
      m_positionMaximum =
          ScalePositionOf(m_range, v, true, m_sliderMaximum.GetRangeMin(), m_sliderMaximum.GetRangeMax());
      m_sliderMaximum.SetPos(m_positionMaximum);
      m_colormap.SetMaximum(v);
      legend.SetMaximum(v);
    } else {
      double v = GetScaleEditValue(m_editMinimum);
      m_range.minimum = std::min(v, m_range.minimum);
      m_positionMinimum =
          ScalePositionOf(m_range, v, false, m_sliderMinimum.GetRangeMin(), m_sliderMinimum.GetRangeMax());
      m_sliderMinimum.SetPos(m_positionMinimum);
      m_colormap.SetMinimum(v);
      legend.SetMinimum(v);
    }
  }
  Apply();
}

template <class T>
void CDlgColormapScaleRange<T>::ApplyRatioSlider() {
  if (m_updating) return;
  Updating updating(*this);
  m_colormap.SetFraction21(m_positionRatio / 100.0);
  UpdateData(FALSE);
}

template <class T>
void CDlgColormapScaleRange<T>::OnReleasedCaptureMinimumSlider(NMHDR*, LRESULT* pResult) {
  ApplyMinimumSlider();
  *pResult = 0;
}

template <class T>
void CDlgColormapScaleRange<T>::OnReleasedCaptureMaximumSlider(NMHDR*, LRESULT* pResult) {
  ApplyMaximumSlider();
  *pResult = 0;
}

template <class T>
void CDlgColormapScaleRange<T>::OnReleasedCaptureRatioSlider(NMHDR*, LRESULT* pResult) {
  ApplyRatioSlider();
  *pResult = 0;
}

template <class T>
void CDlgColormapScaleRange<T>::OnHScroll(UINT, UINT, CWnd* pScrollBar) {
  if (pScrollBar && pScrollBar->GetSafeHwnd() == m_sliderRatio.GetSafeHwnd()) {
    UpdateData(TRUE);
    ApplyRatioSlider();
    return;
  }
  ApplyMinimumSlider();
  ApplyMaximumSlider();
}

template <class T>
void CDlgColormapScaleRange<T>::ApplyOptions() {
  // While the dialog writes its own controls their notifications do nothing: a read here would
  // take back into the fields what the controls showed before the write.
  if (m_updating) return;
  UpdateData(TRUE);
  Vormek::CXColormapLegend legend = m_colormap.Legend();
  m_colormap.SetFlag17(m_option1317 != 0);
  m_colormap.SetFlag19(m_option978 != 0);
  legend.SetFlag19(m_option1317 != 0);
  legend.SetFlag23(m_option971 != 0);
}

template <class T>
BOOL CDlgColormapScaleRange<T>::Apply() {
  // A refused read writes nothing: the layer keeps what it had.
  if (!UpdateData(TRUE)) return FALSE;
  Vormek::CXColormapLegend legend = m_colormap.Legend();
  m_colormap.SetAutoScale(m_autoScale != 0);
  m_colormap.SetFlag17(m_option1317 != 0);
  m_colormap.SetFlag19(m_option978 != 0);
  legend.SetFlag19(m_option1317 != 0);
  legend.SetFlag23(m_option971 != 0);
  legend.SetTickCount(m_ticks < 2 ? 1 : m_ticks);
  legend.SetLabelFormat(m_labelFormat);
  m_colormap.Update();
  return TRUE;
}

template <class T>
void CDlgColormapScaleRange<T>::OnDeltaposTicks(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  if (change->iDelta < 0) ++m_ticks;
  else if (m_ticks > 1) --m_ticks;
  m_ticks = std::max(m_ticks, 1);
  UpdateData(FALSE);
  Apply();
  *pResult = 0;
}

template <class T>
void CDlgColormapScaleRange<T>::OnAutoScale() {
  Apply();
  StartAutoScale();
}

template <class T>
void CDlgColormapScaleRange<T>::StartAutoScale() {
  if (m_autoScale) SetTimer(kScaleTimerId, kScaleTimerMs);
  EnableRangeControls();
}

template <class T>
void CDlgColormapScaleRange<T>::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kScaleTimerId) return;
  KillTimer(kScaleTimerId);  // once, also when a host call below raises
  m_positionMaximum = RoundedScalePosition(m_colormap.Maximum());
  m_positionMinimum = RoundedScalePosition(m_colormap.Minimum());
  SetupEdits();
  UpdateData(FALSE);
  EnableRangeControls();
}

template <class T>
void CDlgColormapScaleRange<T>::EnableRangeControls() {
  UpdateData(TRUE);
  BOOL manual = m_autoScale ? FALSE : TRUE;
  for (UINT id : {IDC_SCALE_MINIMUM, IDC_SCALE_MAXIMUM, IDC_SCALE_MINIMUM_SLIDER, IDC_SCALE_MAXIMUM_SLIDER})
    EnableDlgItem(this, static_cast<int>(id), manual);
}

template <class T>
void CDlgColormapScaleRange<T>::OnOK() {
  // A refused read keeps the dialog open with the framework's message shown.
  if (Apply()) EndDialog(IDOK);
}

template <class T>
void CDlgColormapScaleRange<T>::OnExportScale() {
  CLastExtension extension(L"ColormapScale");
  for (const wchar_t* filter :
       {L"JPEG Image (*.jpg)|*.jpg|", L"Portable Network Graphics Image (*.png)|*.png|", L"Bitmap (*.bmp)|*.bmp|",
        L"GeoTIFF (*.tif)|*.tif|", L"KMZ (*.kmz)|*.kmz|", L"KML (*.kml)|*.kml|", L"All Files (*.*)|*.*|"})
    extension.AddFilter(filter, FALSE);
  Vormek::CXLegendExport exporter = m_colormap.Legend().Export();
  CString proposed = exporter.Path();
  CFileDialog dialog(FALSE, L"png", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING,
                     extension.GetFilter(), nullptr);
  dialog.m_ofn.nFilterIndex = extension.GetFilterIndex();
  if (dialog.DoModal() != IDOK) return;
  CString path = dialog.GetPathName();
  extension.Remember(path);
  exporter.SetPath(path);
  exporter.Export(path);
}

// The host's dialogs for counts (coverage depth, areas, antennas, satellites) and for plain
// values (sun glint, cloud, resolution, speeds, free-space loss): plain number edits, shown in
// the layer's own unit.
class CDlgColormapScaleRangePlain : public CDlgColormapScaleRange<CXTPEdit> {
public:
  explicit CDlgColormapScaleRangePlain(CWnd* pParent = nullptr) : CDlgColormapScaleRange<CXTPEdit>(pParent) {}

protected:
  void SetupEdits() override;
  void ApplyMinimumSlider() override { ApplyRangeSlider(false); }
  void ApplyMaximumSlider() override { ApplyRangeSlider(true); }
};

class CDlgColormapScaleRangeCount : public CDlgColormapScaleRangePlain {
public:
  explicit CDlgColormapScaleRangeCount(CWnd* pParent = nullptr) : CDlgColormapScaleRangePlain(pParent) {}
};

class CDlgColormapScaleRangeDouble : public CDlgColormapScaleRangePlain {
public:
  explicit CDlgColormapScaleRangeDouble(CWnd* pParent = nullptr) : CDlgColormapScaleRangePlain(pParent) {}
};
