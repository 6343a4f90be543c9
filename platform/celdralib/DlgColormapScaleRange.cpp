/*
 * Registers the scale-range dialog's template and supplies the number handling its edits and
 * sliders use. A slider position becomes a bound by linear interpolation over the range, and a
 * typed bound becomes a position by the inverse, cut to a whole percentage. Out-of-range and
 * non-finite values are settled while still doubles, before the conversion to int. The plain
 * dialog's SetupEdits fills the controls under the updating flag, so that its own writes are not
 * taken for user input.
 */
#include "celdralib/DlgColormapScaleRange.h"

namespace {

DialogControlResource At(DialogControlResource c, int x, int y, int width, int height) {
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  return c;
}

// The constant exists for its initializer, which registers the template during static
// initialization, before a dialog can ask for it.
const bool g_template = [] {
  const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP, push = BS_PUSHBUTTON | WS_TABSTOP;
  ResourceTable t;
  DialogResource d;
  d.id = IDD_COLORMAP_SCALE_RANGE;
  d.caption = L"Color scale";
  d.width = 420;
  d.height = 330;
  d.controls = {
      At(DlgControl(WC_STATICW, 0xFFFF, L"Minimum"), 12, 14, 70, 20),
      At(DlgControl(WC_EDITW, IDC_SCALE_MINIMUM, L"", ES_AUTOHSCROLL | WS_TABSTOP), 90, 12, 110, 22),
      At(DlgControl(TRACKBAR_CLASSW, IDC_SCALE_MINIMUM_SLIDER, L"", WS_TABSTOP), 210, 12, 200, 24),
      At(DlgControl(WC_STATICW, 0xFFFF, L"Maximum"), 12, 44, 70, 20),
      At(DlgControl(WC_EDITW, IDC_SCALE_MAXIMUM, L"", ES_AUTOHSCROLL | WS_TABSTOP), 90, 42, 110, 22),
      At(DlgControl(TRACKBAR_CLASSW, IDC_SCALE_MAXIMUM_SLIDER, L"", WS_TABSTOP), 210, 42, 200, 24),
      At(DlgControl(WC_STATICW, 0xFFFF, L"Opacity"), 12, 74, 70, 20),
      At(DlgControl(TRACKBAR_CLASSW, IDC_SCALE_RATIO_SLIDER, L"", WS_TABSTOP), 210, 72, 200, 24),
      At(DlgControl(WC_BUTTONW, IDC_SCALE_AUTOMATIC, L"Automatic scaling", check), 12, 104, 190, 20),
      At(DlgControl(WC_BUTTONW, IDC_SCALE_OPTION_1317, L"Reverse colors", check), 12, 128, 190, 20),
      At(DlgControl(WC_BUTTONW, IDC_SCALE_OPTION_971, L"Show legend", check), 12, 152, 190, 20),
      At(DlgControl(WC_BUTTONW, IDC_SCALE_OPTION_978, L"Smooth shading", check), 12, 176, 190, 20),
      At(DlgControl(WC_STATICW, 0xFFFF, L"Legend ticks"), 210, 106, 100, 20),
      At(DlgControl(WC_EDITW, IDC_SCALE_TICKS, L"", WS_TABSTOP), 320, 104, 60, 22),
      At(DlgControl(UPDOWN_CLASSW, IDC_SCALE_TICKS_SPIN, L"", UDS_ARROWKEYS | UDS_ALIGNRIGHT), 380, 104, 18, 22),
      At(DlgControl(WC_STATICW, IDC_SCALE_LABEL_FORMAT_CAPTION, L"Label format"), 210, 136, 100, 20),
      At(DlgControl(WC_EDITW, IDC_SCALE_LABEL_FORMAT, L"", ES_AUTOHSCROLL | WS_TABSTOP), 320, 134, 90, 22),
      At(DlgControl(WC_STATICW, IDC_SCALE_UNITS_CAPTION, L"Units"), 210, 166, 100, 20),
      At(DlgControl(WC_COMBOBOXW, IDC_SCALE_UNITS, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL), 320, 164, 90, 120),
      At(DlgControl(WC_BUTTONW, IDC_SCALE_EXPORT, L"Export...", push), 12, 290, 90, 26),
      At(DlgControl(WC_BUTTONW, IDC_SCALE_APPLY, L"Apply", push), 130, 290, 80, 26),
      At(DlgControl(WC_BUTTONW, IDOK, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP), 230, 290, 80, 26),
      At(DlgControl(WC_BUTTONW, IDCANCEL, L"Cancel", push), 320, 290, 80, 26),
  };
  t.dialogs.push_back(d);
  AfxRegisterResources(HostResourceModule(), t);
  return true;
}();

}  // namespace

double GetScaleEditValue(CXTPEdit& edit) {
  double value = 0;
  return afx::ParseReal(edit.GetWindowTextString(), value) ? value : 0.0;
}

void SetScaleEditValue(CXTPEdit& edit, double value) {
  CString text;
  // Fifteen significant digits show 0.1 as "0.1", without binary noise. Setting the text raises a
  // change notification, so callers inside the dialog hold the updating flag.
  text.Format(L"%.15g", value);
  edit.SetWindowText(text);
}

double ScaleMinimumAt(const MinMax<double>& range, int position) {
  // For a range of 20..60, position 25 gives 20 + 40 * 25 / 100 = 30. Position -10 would give 16
  // and is held at 20. The bound is the first argument on purpose: over 0..infinity, position 0
  // yields a NaN, and std::max then returns its first argument.
  return std::max(range.minimum, range.minimum + (range.maximum - range.minimum) * position / 100.0);
}

double ScaleMaximumAt(const MinMax<double>& range, int position) {
  // Over 20..60, position 150 would give 80 and is held at 60; the argument order matters here in
  // the same way.
  return std::min(range.maximum, range.minimum + (range.maximum - range.minimum) * position / 100.0);
}

int ScalePositionOf(const MinMax<double>& range, double value, bool maximumSlider, int low, int high) {
  // std::clamp below requires low <= high, and a slider's range is set from layer bounds that may
  // come reversed.
  if (low > high) std::swap(low, high);
  double span = range.maximum - range.minimum;
  // A 0..0 range (every bound the wizard stores starts at 0) or one that is not finite would
  // turn an infinity or a NaN into an int.
  if (span == 0 || !std::isfinite(span)) return maximumSlider ? high : low;
  double position = std::trunc(100.0 * (value - range.minimum) / span);
  // The span is finite by now, but the value itself may be NaN, which std::clamp would let through
  // to the cast.
  if (std::isnan(position)) return maximumSlider ? high : low;
  return static_cast<int>(std::clamp(position, static_cast<double>(low), static_cast<double>(high)));
}

int RoundedScalePosition(double value) {
  if (std::isnan(value)) return 0;
  // Rounded on the double and clamped first: a bound past the int range has no int of its own.
  double rounded = std::round(value);
  // 3e9 ends as INT_MAX, and infinities end at the limits too; casting them unclamped would be
  // undefined.
  return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void CDlgColormapScaleRangePlain::SetupEdits() {
  // Without the flag, filling the minimum edit would trigger OnChangeBound, which writes to the
  // layer while the other controls still hold old values.
  Updating updating(*this);
  // SetupEdits runs at opening and again after the automatic-scaling timer; the preparation
  // happens the first time, the filling on both occasions.
  PrepareEditsOnce();
  FillRangeControls();
}
