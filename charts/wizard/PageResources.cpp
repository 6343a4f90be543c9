/*
 * Lays out the wizard's satellite and parameter pages in code and puts them into the resource
 * table. Small helpers append controls to a list, Pages combines them into one list per page, and
 * Page adds the common header around it. ReplaceWizardDialogs then stores each result by id,
 * taking the place of a dialog that already has that id. Positions are fixed numbers, so moving
 * one row means checking those below it.
 */
#include "wizard/PageResources.h"

#include <algorithm>

#include "mfc/ControlMessages.h"
#include "mfc/Dialog.h"
#include "wizard/PageIds.h"
#include "wizard/PageLayout.h"
#include "wizard/WizardChartPage.h"
#include "wizard/WizardChartPagesAtmosphere.h"
#include "wizard/WizardIds.h"

namespace {

using Controls = std::vector<DialogControlResource>;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Sorting changes the order of adding, so it is not for lists whose first entry is the default,
// such as the axes and styles.
constexpr DWORD kSortedList = kList | CBS_SORT;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

using wizard::At;

// Callers pass the y of the row; the extra 2 lowers the text to line up with the field beside it.
// The default width ends at 98 for a label at x 8, just short of the field column at 104.
DialogControlResource Label(UINT id, const wchar_t* text, int x, int y, int w = 90) {
  return At(DlgControl(WC_STATICW, id, text), x, y + 2, w, 16);
}

// The header reaches down to y 44 (28 plus 16), so the controls passed in start below that.
DialogResource Page(UINT id, Controls more) { return wizard::WizardPageTemplate(id, std::move(more)); }

// A caption and its combo on one row.
void Row(Controls& c, UINT labelId, const wchar_t* label, UINT comboId, int y, DWORD style = kList) {
  c.push_back(Label(labelId, label, 8, y));
  // The height of 160 includes the opened list; closed, the combo fits the row spacing of 26.
  c.push_back(At(DlgControl(WC_COMBOBOXW, comboId, L"", style), 104, y, 240, 160));
}

void SatelliteOrbit(Controls& c, const wchar_t* satellite, const wchar_t* orbit, UINT satelliteId, UINT orbitId,
                    int y) {
  // The captions carry real ids, the same numbers as the read-only texts IDC_WIZARD_TXT_SATELLITE
  // and IDC_WIZARD_TXT_ORBIT. That works because a page has either these captions or those texts.
  // The two rows use y and y + 26, so the next row is free at y + 52.
  Row(c, 10643, satellite, satelliteId, y);
  Row(c, 10642, orbit, orbitId, y + 26);
}

void AllSatellites(Controls& c, int y) {
  c.push_back(At(DlgControl(WC_BUTTONW, IDC_WIZARD_ALL_SATELLITES, L"All active satellites", kCheck), 104, y, 200, 18));
}

// The bold read-only texts that repeat the satellite page's choice.
void Text(Controls& c, const wchar_t* caption, UINT id, int y) {
  // Callers step y by 18, which leaves 2 between texts 16 high.
  c.push_back(Label(0xFFFF, caption, 8, y));
  c.push_back(At(DlgControl(WC_STATICW, id, L""), 104, y + 2, 300, 16));
}

// The template controls below the texts, from row y: x-axis, background, style, samples and the
// boundary checks (as far as `samples` and `style` ask).
void Parameters(Controls& c, int y, bool style, bool samples) {
  // The offsets are fixed and do not close up when a part is left out. Without a style the row at
  // y + 52 stays blank, and without samples the caller may use the space from y + 78.
  Row(c, 0xFFFF, L"X Axis", IDC_WIZARD_XAXIS, y);
  Row(c, 0xFFFF, L"Background", IDC_WIZARD_BACKGROUND, y + 26);
  if (style) Row(c, 0xFFFF, L"Chart style", IDC_WIZARD_STYLE, y + 52);
  if (!samples) return;
  c.push_back(Label(IDC_WIZARD_SAMPLES_LABEL, L"Samples", 8, y + 78));
  c.push_back(At(DlgControl(WC_EDITW, IDC_WIZARD_SAMPLES, L"", kEdit), 104, y + 78, 80, 20));
  // The checks stand in a column at x 200, to the right of the samples edit, which ends at 184.
  // The second one, at y + 100, is the lowest control placed here and ends at y + 118.
  c.push_back(At(DlgControl(WC_BUTTONW, IDC_WIZARD_ANX_LINES, L"Show orbit boundaries", kCheck), 200, y + 78, 180, 18));
  c.push_back(
      At(DlgControl(WC_BUTTONW, IDC_WIZARD_EPOCH_LINES, L"Show epoch boundaries", kCheck), 200, y + 100, 180, 18));
}

DialogControlResource Edit(UINT id, int x, int y, int w = 100) {
  return At(DlgControl(WC_EDITW, id, L"", kEdit), x, y, w, 20);
}

std::vector<DialogResource> Pages() {
  std::vector<DialogResource> pages;
  {
    Controls c;
    SatelliteOrbit(c, L"Satellite", L"Orbit", IDC_WIZARD_SATELLITE, IDC_WIZARD_ORBIT, 56);
    AllSatellites(c, 110);
    pages.push_back(Page(IDD_WIZARD_SAT_ORB_M, std::move(c)));
  }
  {
    Controls c;
    SatelliteOrbit(c, L"Satellite 1", L"Orbit 1", IDC_WIZARD_SATELLITE, IDC_WIZARD_ORBIT, 56);
    // Continues the 26 spacing: the first satellite and orbit took 56 and 82, so this pair gets
    // 108 and 134.
    Row(c, 10644, L"Satellite 2", IDC_WIZARD_SATELLITE2, 108);
    Row(c, 10645, L"Orbit 2", IDC_WIZARD_ORBIT2, 134);
    AllSatellites(c, 162);
    pages.push_back(Page(IDD_WIZARD_SAT_ORB_2, std::move(c)));
  }
  {
    Controls c;
    Row(c, 0xFFFF, L"Antenna", IDC_WIZARD_ANTENNA, 56, kSortedList);
    SatelliteOrbit(c, L"Satellite", L"Orbit", IDC_WIZARD_SATELLITE, IDC_WIZARD_ORBIT, 82);
    AllSatellites(c, 136);
    pages.push_back(Page(IDD_WIZARD_SAT_ORB_ANT, std::move(c)));
  }
  {
    Controls c;
    Row(c, 0xFFFF, L"Sensor", IDC_WIZARD_SENSOR, 56, kSortedList);
    Row(c, 0xFFFF, L"Mode", IDC_WIZARD_MODE, 82);
    // This page goes without the "All active satellites" check that the three pages before it
    // have.
    SatelliteOrbit(c, L"Satellite", L"Orbit", IDC_WIZARD_SATELLITE, IDC_WIZARD_ORBIT, 108);
    pages.push_back(Page(IDD_WIZARD_SAT_ORB_SWATH, std::move(c)));
  }
  {
    Controls c;
    SatelliteOrbit(c, L"Satellite", L"Orbit", IDC_WIZARD_SATELLITE, IDC_WIZARD_ORBIT, 56);
    // The box is only a drawn frame. It spans y 108 to 164 around the edits at 128 to 148, which
    // remain controls of the page, so it has to be moved together with them.
    c.push_back(At(DlgControl(WC_BUTTONW, 0xFFFF, L"Look angle", BS_GROUPBOX), 8, 108, 436, 56));
    c.push_back(Label(0xFFFF, L"Minimum", 16, 128, 60));
    c.push_back(Edit(IDC_WIZARD_LOOK_ANGLE_MIN, 80, 128, 70));
    c.push_back(Label(0xFFFF, L"Maximum", 160, 128, 60));
    c.push_back(Edit(IDC_WIZARD_LOOK_ANGLE_MAX, 224, 128, 70));
    c.push_back(Label(0xFFFF, L"Steps", 304, 128, 50));
    c.push_back(Edit(IDC_WIZARD_LOOK_ANGLE_STEPS, 356, 128, 70));
    c.push_back(Label(0xFFFF, L"Frequency", 8, 174));
    c.push_back(Edit(IDC_WIZARD_DOPPLER_FREQUENCY, 104, 174));
    pages.push_back(Page(IDD_WIZARD_SAT_ORB_DOPPLER, std::move(c)));
  }
  for (bool slant : {false, true}) {
    // The atmosphere pages: axes, the frequency range, points per series, log scale, then the
    // series' heights or the path's heights and the series' elevations, and the number of series.
    Controls c;
    // Parameters is not used here because its third row is the chart style, where these pages need
    // the y-axis.
    Row(c, 0xFFFF, L"X Axis", IDC_WIZARD_XAXIS, 56);
    Row(c, 0xFFFF, L"Background", IDC_WIZARD_BACKGROUND, 82);
    Row(c, 0xFFFF, L"Y Axis", IDC_WIZARD_YAXIS, 108);
    // Puts a lower and an upper edit on one row: the first spans x 104 to 204, "to" 212 to 232,
    // and the second 236 to 336.
    auto range = [&c](UINT labelId, const wchar_t* label, UINT minId, UINT maxId, int y) {
      c.push_back(Label(labelId, label, 8, y));
      c.push_back(Edit(minId, 104, y));
      c.push_back(Label(0xFFFF, L"to", 212, y, 20));
      c.push_back(Edit(maxId, 236, y));
    };
    range(IDC_WIZARD_ATMOSPHERE_FREQ_LABEL, L"Frequency", IDC_WIZARD_ATMOSPHERE_FREQ_MIN,
          IDC_WIZARD_ATMOSPHERE_FREQ_MAX, 140);
    c.push_back(Label(IDC_WIZARD_SAMPLES_LABEL, L"Samples", 8, 166));
    c.push_back(Edit(IDC_WIZARD_SAMPLES, 104, 166));
    c.push_back(At(DlgControl(WC_BUTTONW, IDC_WIZARD_ATMOSPHERE_LOG_SCALE, L"Log scale", kCheck), 236, 166, 120, 18));
    range(0xFFFF, L"Height", IDC_WIZARD_ATMOSPHERE_HEIGHT_MIN, IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX, 192);
    if (slant)
      range(0xFFFF, L"Elevation", IDC_WIZARD_ATMOSPHERE_ELEVATION_MIN, IDC_WIZARD_ATMOSPHERE_ELEVATION_MAX, 218);
    // The elevation row takes 218 on the slant page and pushes the steps down to 244; the other
    // page has them at 218.
    const int stepsY = slant ? 244 : 218;
    c.push_back(Label(0xFFFF, L"Steps", 8, stepsY));
    // The edit's id differs between the two pages, because the steps count elevations on one and
    // heights on the other.
    c.push_back(Edit(slant ? IDC_WIZARD_ATMOSPHERE_ELEVATION_STEPS : IDC_WIZARD_ATMOSPHERE_HEIGHT_STEPS, 104, stepsY));
    pages.push_back(Page(slant ? IDD_WIZARD_ATMOSPHERE_SLANT : IDD_WIZARD_ATMOSPHERE_PER_KM, std::move(c)));
  }
  {
    Controls c;
    Text(c, L"Satellite", IDC_WIZARD_TXT_SATELLITE, 50);
    Text(c, L"Orbit", IDC_WIZARD_TXT_ORBIT, 68);
    Parameters(c, 96, true, true);
    // With Parameters starting at 96, the epoch check spans 196 to 214, so this check follows it
    // in the same column.
    c.push_back(At(DlgControl(WC_BUTTONW, IDC_WIZARD_SHOW_AVERAGE, L"Show average", kCheck), 200, 220, 180, 18));
    pages.push_back(Page(IDD_WIZARD_PARAMS_ORBIT, std::move(c)));
  }
  {
    Controls c;
    Text(c, L"Satellite", IDC_WIZARD_TXT_SATELLITE, 50);
    Text(c, L"Orbit", IDC_WIZARD_TXT_ORBIT, 68);
    Parameters(c, 96, true, false);
    // Uses the place that Parameters leaves free without samples: 96 + 78 is 174.
    c.push_back(Label(0xFFFF, L"Maximum SZA", 8, 174));
    c.push_back(Edit(IDC_WIZARD_MAX_SZA, 104, 174));
    c.push_back(At(DlgControl(WC_BUTTONW, IDC_WIZARD_SWATH_ENTRY, L"Swath entry", kCheck), 104, 200, 120, 18));
    c.push_back(At(DlgControl(WC_BUTTONW, IDC_WIZARD_SWATH_EXIT, L"Swath exit", kCheck), 230, 200, 120, 18));
    pages.push_back(Page(IDD_WIZARD_PARAMS_SZA, std::move(c)));
  }
  {
    Controls c;
    Text(c, L"Satellite", IDC_WIZARD_TXT_SATELLITE, 50);
    Text(c, L"Orbit", IDC_WIZARD_TXT_ORBIT, 68);
    Text(c, L"Satellite2", IDC_WIZARD_TXT_SATELLITE2, 86);
    Text(c, L"Orbit2", IDC_WIZARD_TXT_ORBIT2, 104);
    // The fourth text ends at 122, so the parameters start at 128. Their last check then ends at
    // 246, which leaves room for one more row at 256.
    Parameters(c, 128, true, true);
    c.push_back(Label(IDC_WIZARD_LINK_FREQUENCY_LABEL, L"Frequency", 8, 256));
    c.push_back(Edit(IDC_WIZARD_LINK_FREQUENCY, 104, 256));
    pages.push_back(Page(IDD_WIZARD_PARAMS_RANGE, std::move(c)));
  }
  {
    Controls c;
    Text(c, L"Satellite", IDC_WIZARD_TXT_SATELLITE, 50);
    Text(c, L"Orbit", IDC_WIZARD_TXT_ORBIT, 68);
    Text(c, L"Antenna", IDC_WIZARD_TXT_ANTENNA, 86);
    Parameters(c, 110, true, true);
    pages.push_back(Page(IDD_WIZARD_PARAMS_ANT, std::move(c)));
  }
  {
    Controls c;
    Text(c, L"Satellite", IDC_WIZARD_TXT_SATELLITE, 50);
    Text(c, L"Orbit", IDC_WIZARD_TXT_ORBIT, 68);
    Text(c, L"Sensor", IDC_WIZARD_TXT_SENSOR, 86);
    Text(c, L"Mode", IDC_WIZARD_TXT_MODE, 104);
    Parameters(c, 128, true, true);
    Row(c, 0xFFFF, L"Surface model", IDC_WIZARD_SURFACE_MODEL, 256);
    pages.push_back(Page(IDD_WIZARD_PARAMS_SWATH, std::move(c)));
  }
  return pages;
}

}  // namespace

void AddWizardPageDialogs(ResourceTable& table) { ReplaceWizardDialogs(table, Pages()); }

// The pages are taken by value because each is moved into the table.
void ReplaceWizardDialogs(ResourceTable& table, std::vector<DialogResource> pages) {
  for (DialogResource& page : pages) {
    // Only the first dialog with the id is replaced, and it keeps its place in the list. If two
    // pages in the argument share an id, the later one wins.
    auto same = std::find_if(table.dialogs.begin(), table.dialogs.end(),
                             [&](const DialogResource& d) { return d.id == page.id; });
    if (same != table.dialogs.end()) *same = std::move(page);
    else table.dialogs.push_back(std::move(page));
  }
}
