/*
 * Lays out the pages of the colour-map wizard as plain dialog data and appends them to the
 * resource table, with two strings for check boxes. Page supplies the frame and the controls at
 * the top that the pages share, while small helpers place a control by position and size, so each
 * page lists only what is its own. Coordinates are dialog units from the page's top left corner.
 * The order of the controls matters, because Windows moves the focus with Tab in that order.
 */
#include "resources/WizardDialogs.h"

#include "WizardTimePage.h"
#include "mfc/ControlMessages.h"
#include "mfc/Dialog.h"
#include "wizard/WizardColormapIds.h"

namespace {

using Controls = std::vector<DialogControlResource>;

// The user can pick from this list but not type into it.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Sorting puts an entry at its alphabetical place, so its index says nothing about the order of
// insertion.
constexpr DWORD kSortedList = kList | CBS_SORT;
constexpr DWORD kEditableList = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
// Without ES_AUTOHSCROLL a field would accept no more text than fits its width.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// TVS_LINESATROOT is needed for the top-level items to get expand buttons as well.
constexpr DWORD kTree = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES | WS_BORDER | WS_TABSTOP;

// Changes its own copy and returns it, so a control can be made and placed within one initializer
// list.
DialogControlResource At(DialogControlResource c, int x, int y, int w, int h) {
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  return c;
}

// The default height suits a single line; longer texts pass their own so that they can wrap. The
// id 0xFFFF is the usual one for labels no code looks up, and it may repeat within a page.
DialogControlResource Text(UINT id, const wchar_t* text, int x, int y, int w, int h = 10) {
  return At(DlgControl(WC_STATICW, id, text), x, y, w, h);
}

// Every page: "Generate Map" beside the type combo, a separator under them; 314 by 214 units.
DialogResource Page(UINT id, const wchar_t* caption, Controls more) {
  DialogResource d;
  d.id = id;
  d.caption = caption;
  d.width = 314;
  d.height = 214;
  // A page is a child window inside the wizard sheet, hence WS_CHILD.
  d.style = WS_CHILD | WS_CAPTION;
  // The height of 120 given to the type combo includes its dropped list; closed, it stays above
  // the separator at y 25.
  d.controls = {Text(0xFFFF, L"Generate Map", 7, 9, 60),
                At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_TYPE, L"", kList), 70, 7, 237, 120),
                At(DlgControl(WC_STATICW, 0xFFFF, L""), 7, 25, 300, 1)};
  // The page's own controls follow the shared ones, so the type combo comes first in the Tab
  // order. The list was passed by value, which makes moving out of it harmless to the caller.
  for (auto& c : more) d.controls.push_back(std::move(c));
  return d;
}

// The width leaves equal margins: 7 + 300 = 307, and 314 - 307 = 7. Callers choose y and h so that
// the tree ends at 206, as 46 + 160 and 68 + 138 do.
DialogControlResource Tree(UINT id, int y, int h) { return At(DlgControl(WC_TREEVIEWW, id, L"", kTree), 7, y, 300, h); }

Controls Config() {
  const DWORD picker = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
  // A label sits two units below the top of its field so that their middles meet: Start has 34 +
  // 10 / 2 = 39 and its combo 32 + 14 / 2 = 39. Labels with an id of their own can be changed or
  // hidden by the page's code; those with 0xFFFF are fixed. The legend field has no
  // ES_AUTOHSCROLL, so long lines wrap at its edge.
  return {
      Text(IDC_COLORMAP_START_LABEL, L"Start", 7, 34, 30),
      At(DlgControl(WC_COMBOBOXW, IDC_TIME_START, L"", picker), 40, 32, 110, 14),
      Text(IDC_COLORMAP_END_LABEL, L"End", 160, 34, 20),
      At(DlgControl(WC_COMBOBOXW, IDC_TIME_END, L"", picker), 185, 32, 110, 14),
      Text(IDC_COLORMAP_DURATION_LABEL, L"Duration", 7, 52, 32),
      At(DlgControl(WC_EDITW, IDC_TIME_DURATION, L"", kEdit), 40, 50, 80, 14),
      At(DlgControl(WC_BUTTONW, IDC_TIME_SELECT, L"+", BS_PUSHBUTTON | WS_TABSTOP), 125, 50, 14, 14),
      At(DlgControl(WC_BUTTONW, IDC_TIME_REVERT, L"Revert", BS_PUSHBUTTON | WS_TABSTOP), 143, 50, 40, 14),
      At(DlgControl(WC_BUTTONW, IDC_COLORMAP_CYCLICAL, L"Cyclical", kCheck), 190, 50, 50, 12),
      At(DlgControl(WC_BUTTONW, IDC_COLORMAP_CLOUD_COVER, L"Cloud cover corrected", kCheck), 190, 64, 110, 12),
      Text(0xFFFF, L"Projection", 7, 82, 40),
      At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_PROJECTION, L"", kEditableList), 50, 80, 100, 80),
      Text(0xFFFF, L"Mask", 160, 82, 25),
      At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_MASK, L"", kEditableList), 190, 80, 110, 80),
      Text(IDC_COLORMAP_STATISTIC_LABEL, L"Statistic", 7, 100, 40),
      At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_STATISTIC, L"", kEditableList), 50, 98, 100, 80),
      At(DlgControl(WC_EDITW, IDC_COLORMAP_PERCENTILE, L"", kEdit), 160, 98, 40, 14),
      At(DlgControl(WC_BUTTONW, IDC_COLORMAP_AUTOSCALE, L"Auto scale", kCheck), 7, 118, 60, 12),
      Text(IDC_COLORMAP_MAXIMUM_LABEL, L"Maximum", 70, 120, 35),
      At(DlgControl(WC_EDITW, IDC_COLORMAP_MAXIMUM, L"", kEdit), 108, 118, 50, 14),
      Text(IDC_COLORMAP_MINIMUM_LABEL, L"Minimum", 165, 120, 35),
      At(DlgControl(WC_EDITW, IDC_COLORMAP_MINIMUM, L"", kEdit), 203, 118, 50, 14),
      Text(IDC_COLORMAP_UNITS_LABEL, L"Units", 7, 138, 25),
      At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_UNITS, L"", kList), 50, 136, 100, 100),
      Text(0xFFFF, L"Scale legend", 7, 156, 50),
      At(DlgControl(WC_EDITW, IDC_COLORMAP_LEGEND, L"", ES_MULTILINE | WS_VSCROLL | WS_TABSTOP), 60, 154, 190, 50),
      At(DlgControl(WC_BUTTONW, IDC_COLORMAP_RESET_LEGEND, L"Reset", BS_PUSHBUTTON | WS_TABSTOP), 257, 154, 50, 14)};
}

}  // namespace

// Appends only, so what the table already holds stays. A second call on the same table would enter
// each page and string twice.
void AddColormapWizardDialogs(ResourceTable& table) {
  // The description starts out empty and has 300 by 170 units, room for several wrapped lines.
  table.dialogs.push_back(
      Page(IDD_COLORMAP_NEW, L"Generate color map", {Text(IDC_COLORMAP_DESCRIPTION, L"", 7, 34, 300, 170)}));
  table.dialogs.push_back(
      Page(IDD_COLORMAP_SENSORS, L"Select sensors",
           {Text(0xFFFF, L"Select the applicable sensors", 7, 32, 300), Tree(IDC_COLORMAP_SENSORS_TREE, 46, 160)}));
  table.dialogs.push_back(
      Page(IDD_COLORMAP_ANTENNAS, L"Select antennas",
           {Text(0xFFFF, L"Select the applicable antennas", 7, 32, 300), Tree(IDC_COLORMAP_ANTENNAS_TREE, 46, 160)}));
  table.dialogs.push_back(Page(IDD_COLORMAP_REGIONS, L"Select areas of interest",
                               {Text(0xFFFF, L"Select the applicable areas of interest", 7, 32, 300),
                                Tree(IDC_COLORMAP_REGIONS_TREE, 46, 160)}));
  // The three options repeat every 50 units, at 34, 84 and 134. Each explanation is a separate
  // label beside its check box, 40 units high so that the text can wrap, and it ends at the right
  // margin, 70 + 237 = 307.
  table.dialogs.push_back(Page(
      IDD_COLORMAP_LATENCY, L"Select delivery options",
      {At(DlgControl(WC_BUTTONW, IDC_COLORMAP_LATENCY_TASKING, L"Tasking ", kCheck), 7, 34, 60, 12),
       Text(0xFFFF,
            L"Include the tasking latency, as the time between last opportunity of uplinking telecommands and the "
            L"acquisition sensing. It requires selecting one or more uplink antennas",
            70, 34, 237, 40),
       At(DlgControl(WC_BUTTONW, IDC_COLORMAP_LATENCY_DOWNLINK, L"Downlink", kCheck), 7, 84, 60, 12),
       Text(0xFFFF,
            L"Include the downlink latency, as the time between acquisition sensing and the first opportunity to "
            L"downlink to a downlink antenna",
            70, 84, 237, 40),
       At(DlgControl(WC_BUTTONW, IDC_COLORMAP_LATENCY_DELIVERY, L"Delivery", kCheck), 7, 134, 60, 12),
       Text(0xFFFF,
            L"Include the delivery latency, as the time between data reception at a downlink antenna and delivery to "
            L"final user",
            70, 134, 237, 40)}));
  // Each delay field shares the y of its combo, which ties the two together as a row. The
  // satellite combo is unsorted and keeps the order of insertion, unlike the sensor and antenna
  // combos.
  table.dialogs.push_back(Page(
      IDD_COLORMAP_DELIVERY, L"Select delivery options",
      {Text(0xFFFF, L"Satellite", 7, 36, 40),
       At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_DELIVERY_SATELLITE, L"", kList), 50, 34, 140, 100),
       Text(0xFFFF, L"Sensor", 7, 56, 40),
       At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_DELIVERY_SENSOR, L"", kSortedList), 50, 54, 140, 100),
       Text(0xFFFF, L"Antenna", 7, 76, 40),
       At(DlgControl(WC_COMBOBOXW, IDC_COLORMAP_DELIVERY_ANTENNA, L"", kSortedList), 50, 74, 140, 100),
       Text(0xFFFF, L"Delivery time", 200, 22, 60),
       At(DlgControl(WC_EDITW, IDC_COLORMAP_SATELLITE_DELAY, L"", kEdit), 200, 34, 80, 14),
       At(DlgControl(WC_EDITW, IDC_COLORMAP_SENSOR_DELAY, L"", kEdit), 200, 54, 80, 14),
       At(DlgControl(WC_EDITW, IDC_COLORMAP_ANTENNA_DELAY, L"", kEdit), 200, 74, 80, 14),
       Text(0xFFFF,
            L"Define optional delivery times associated with satellite, sensor and / or antenna.\n\nThe delivery time "
            L"is computed as the sum of satellite + sensor + antenna delivery times.",
            7, 100, 300, 50)}));
  // The tree has the same id as the one on the areas of interest page. That works because a
  // control id need only be unique within its own dialog. The tree starts lower here to make room
  // for the check box and a text of two lines.
  table.dialogs.push_back(Page(
      IDD_COLORMAP_STENCIL_REGIONS, L"Select optional clip Area of Interest",
      {At(DlgControl(WC_BUTTONW, IDC_COLORMAP_CLIP_TO_REGION, L"Clip to Area of Interest", kCheck), 7, 32, 150, 12),
       Text(0xFFFF, L"Select a clipping Area of Interest defining a regional mapping instead of a global mapping", 7,
            46, 300, 20),
       Tree(IDC_COLORMAP_REGIONS_TREE, 68, 138)}));
  table.dialogs.push_back(Page(IDD_COLORMAP_CONFIG, L"Generate color map", Config()));
  // Both strings carry the id of their check box, so the text can be loaded knowing only the
  // control.
  table.strings.push_back(
      {IDC_COLORMAP_CYCLICAL,
       L"Include also the gap between the last sample of a cycle and the first sample of the next cycle"});
  table.strings.push_back({IDC_COLORMAP_CLOUD_COVER,
                           L"Apply a correction to the revisit times according to monthly cloud cover statistic"});
}
