/*
 * Builds templates for dialogs that differ only in id, caption and their column of labelled
 * drop-down lists. AddDialogTemplates states those differences as data, Dialog stacks one row for
 * each list, and Pair makes the row's label and combo. The buttons and the dialog's height are
 * placed from where the rows end.
 */
#include "mfc/Dialog.h"
#include "resources/Resource.h"
#include "resources/Resources.h"

namespace {

std::vector<DialogControlResource> Pair(const wchar_t* label, UINT id, int y) {
  DialogControlResource l = DlgControl(WC_STATICW, 0xFFFF, label);
  l.x = 10, l.y = y, l.width = 80, l.height = 14;
  DialogControlResource c = DlgControl(WC_COMBOBOXW, id, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL);
  // For a drop-down combo the height includes the opened list, so 120 does not clash with the next
  // row 22 units down.
  c.x = 95, c.y = y, c.width = 160, c.height = 120;
  return {l, c};
}

DialogResource Dialog(UINT id, const wchar_t* caption, std::vector<std::pair<const wchar_t*, UINT>> combos) {
  DialogResource d;
  d.id = id;
  d.caption = caption;
  d.width = 270;
  int y = 10;
  for (auto& [label, control] : combos) {
    for (auto& c : Pair(label, control, y)) d.controls.push_back(c);
    y += 22;
  }
  DialogControlResource ok = DlgControl(WC_BUTTONW, IDOK, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP);
  ok.x = 120, ok.y = y + 6, ok.width = 64, ok.height = 20;
  DialogControlResource cancel = DlgControl(WC_BUTTONW, IDCANCEL, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP);
  cancel.x = 190, cancel.y = y + 6, cancel.width = 64, cancel.height = 20;
  d.controls.push_back(ok);
  d.controls.push_back(cancel);
  // With two combos the rows sit at 10 and 32 and y ends at 54: the buttons go to 60 and the
  // height is 90, which leaves 10 below them.
  d.height = y + 36;
  return d;
}

}  // namespace

std::vector<DialogResource> AddDialogTemplates() {
  return {
      Dialog(IDD_ADD_SATELLITE, L"Add another satellite", {{L"Satellite", IDC_SATELLITE}, {L"Orbit", IDC_ORBIT}}),
      Dialog(IDD_ADD_SENSOR, L"Add another sensor",
             {{L"Satellite", IDC_SATELLITE}, {L"Orbit", IDC_ORBIT}, {L"Sensor", IDC_SENSOR}, {L"Mode", IDC_MODE}}),
      Dialog(IDD_ADD_SATELLITES, L"Add satellites",
             {{L"Satellite 1", IDC_SATELLITE},
              {L"Orbit 1", IDC_ORBIT},
              {L"Satellite 2", IDC_SATELLITE2},
              {L"Orbit 2", IDC_ORBIT2}}),
      Dialog(IDD_ADD_ANTENNA_SATELLITE, L"Add antenna and satellite",
             {{L"Antenna", IDC_ANTENNA}, {L"Satellite", IDC_SATELLITE}, {L"Orbit", IDC_ORBIT}}),
  };
}
