/*
 * Runs the scale-range dialogs of time and angle layers. SetupEdits reads the stored unit and
 * prepares both edits with it; Apply reads the combo, stores its unit and hands the matching
 * factor to the legend. A unit applied in one run is therefore the one the next run starts with.
 */
#include "scale/DlgColormapScaleRangeUnits.h"

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"

namespace {

constexpr const wchar_t* kSection = L"Colormaps";
// A time-of-day format belongs to the local-time kind; the time kinds never store it.
constexpr const wchar_t* kTimeOfDayFormat = L"%H:%M:%S";

CString Remembered(const wchar_t* key, const wchar_t* fallback) {
  return TApp::GetConf()->GetProfileStringW(kSection, key, fallback);
}

}  // namespace

// Time and angle dialogs write the same LabelFormat entry, so the last one applied sets the format
// for both.
void RememberScaleLabelFormat(const CString& format) {
  if (format != kTimeOfDayFormat) TApp::GetConf()->WriteProfileStringW(kSection, L"LabelFormat", format);
}

using CTimeBase = CDlgColormapScaleRangeLayer<CEditTimespan>;
using CAngleBase = CDlgColormapScaleRangeLayer<CEditAngle>;

BEGIN_MESSAGE_MAP(CDlgColormapScaleRangeTime, CTimeBase)
ON_CBN_SELCHANGE(IDC_SCALE_UNITS, &CDlgColormapScaleRangeTime::OnSelchangeUnits)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDlgColormapScaleRangeAngle, CAngleBase)
ON_CBN_SELCHANGE(IDC_SCALE_UNITS, &CDlgColormapScaleRangeAngle::OnSelchangeUnits)
END_MESSAGE_MAP()

void CDlgColormapScaleRangeTime::DoDataExchange(CDataExchange* pDX) {
  CTimeBase::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SCALE_UNITS, m_units);
}

void CDlgColormapScaleRangeTime::SetupEdits() {
  Updating updating(*this);
  PrepareEditsOnce();
  CString shown = Remembered(L"TimeUnits", L"hours");
  for (CEditTimespan* edit : {&m_editMaximum, &m_editMinimum}) {
    edit->SelectUnit(L"hours", TRUE);
    edit->SelectUnit(shown, FALSE);
  }
  FillRangeControls();
}

BOOL CDlgColormapScaleRangeTime::Apply() {
  if (!CTimeBase::Apply()) return FALSE;
  // GetTimeUnitsFactor also stores the selected unit, so this waits until the base Apply has
  // succeeded. With "days" the factor is 1/24, which turns 48 hours into 2.
  ApplyUnits(GetTimeUnitsFactor(m_units));
  return TRUE;
}

void CDlgColormapScaleRangeTime::OnSelchangeUnits() { ShowUnitOf(m_units); }

void CDlgColormapScaleRangeAngle::DoDataExchange(CDataExchange* pDX) {
  CAngleBase::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SCALE_UNITS, m_units);
}

void CDlgColormapScaleRangeAngle::SetupEdits() {
  Updating updating(*this);
  PrepareEditsOnce();
  CString shown = Remembered(L"AngleUnits", L"degrees");
  for (CEditAngle* edit : {&m_editMaximum, &m_editMinimum}) {
    // Without an earlier SetLimits the default 0..180 applies, which is too narrow for an azimuth
    // kind with its 0..360.
    edit->SetMin(m_limits.minimum);
    edit->SetMax(m_limits.maximum);
    edit->SelectUnit(shown, FALSE);
  }
  FillRangeControls();
}

BOOL CDlgColormapScaleRangeAngle::Apply() {
  if (!CAngleBase::Apply()) return FALSE;
  ApplyUnits(GetAngleUnitsFactor(m_units));
  return TRUE;
}

void CDlgColormapScaleRangeAngle::OnSelchangeUnits() { ShowUnitOf(m_units); }
