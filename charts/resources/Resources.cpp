/*
 * Assembles the module's resources in memory: command texts, menus, toolbars, dialogs and icons.
 * BuildTable fills all but the icons, and LumaraResources adds those from the drawings in kIcons.
 * The finished table is built on the first call and kept for the life of the program, so callers
 * share one read-only instance.
 */
#include "resources/Resources.h"

#include <array>
#include <string>

#include "celdralib/SvgIcons.h"
#include "resources/Resource.h"
#include "win/Messages.h"
#include "wizard/WizardResources.h"

namespace {

// Drawings on a 32 by 32 view box, stroked; the host's icon map makes the four variants
// (black, white, and both at half opacity for the disabled state).
struct IconDrawing {
  // The first of four consecutive ids. IDI_ADD_CHART is 10700 and takes 10700 to 10703, so the
  // next drawing can start no lower than 10704.
  UINT id;
  // Only the inner shapes; MakeSvgIconVariants turns them into whole icon texts.
  const char* body;
};
constexpr IconDrawing kIcons[] = {
    {IDI_ADD_CHART, R"(<path d="M16 6V26M6 16H26"/>)"},
    {IDI_SHOW_LINE_TRACE, R"(<path d="M4 25L11 14L18 19L28 7"/><path d="M4 28H28" stroke-opacity="0.6"/>)"},
    {IDI_SHOW_MARKERS,
     R"(<circle cx="6" cy="24" r="2.5"/><circle cx="13" cy="13" r="2.5"/><circle cx="20" cy="19" r="2.5"/><circle cx="27" cy="8" r="2.5"/>)"},
    {IDI_SHOW_LABELS,
     R"(<rect x="4" y="8" width="24" height="14" rx="2"/><path d="M9 13H23M9 17H18M12 22L16 27L20 22"/>)"},
    {IDI_ZOOM_HORIZONTAL,
     R"(<circle cx="13" cy="13" r="8"/><path d="M19 19L28 28M8 13H18M8 13L10.5 10.5M8 13L10.5 15.5M18 13L15.5 10.5M18 13L15.5 15.5"/>)"},
    {IDI_ZOOM_VERTICAL,
     R"(<circle cx="13" cy="13" r="8"/><path d="M19 19L28 28M13 8V18M13 8L10.5 10.5M13 8L15.5 10.5M13 18L10.5 15.5M13 18L15.5 15.5"/>)"},
};

ResourceTable BuildTable() {
  ResourceTable table;
  // Each text has two parts split by a line break, as MFC expects of command prompts: the long
  // prompt for the status bar first, then the short text for the tooltip.
  table.strings = {
      {ID_CHARTS_WIZARD, L"Open the charts wizard\nCharts"},
      {ID_COLORMAPS_WIZARD, L"Open the color map wizard\nColor maps"},
      {ID_CHART_ADD, L"Add a satellite to the chart\nAdd chart"},
      {ID_CHART_SHOW_LINE_TRACE, L"Show or hide the line trace\nShow line trace"},
      {ID_CHART_SHOW_MARKERS, L"Show or hide the markers\nShow markers"},
      {ID_CHART_SHOW_LABELS, L"Show or hide the labels\nShow labels"},
      {ID_CHART_ZOOM_VERTICAL_ENABLE, L"Enable zooming of the vertical axis\nZoom vertical enable"},
      {ID_CHART_ZOOM_HORIZONTAL_ENABLE, L"Enable zooming of the horizontal axis\nZoom horizontal enable"},
      {ID_CHART_ZOOM_IN, L"Zoom in\nZoom in"},
      {ID_CHART_ZOOM_OUT, L"Zoom out\nZoom &out"},
      {ID_CHART_FIT, L"Show the whole chart\nFit in Window"},
      {ID_CHART_BACKGROUND, L"Chart background\nBackground"},
      {ID_CHART_BACKGROUND_WHITE, L"White background\nWhite"},
      {ID_CHART_BACKGROUND_BLACK, L"Black background\nBlack"},
      {ID_CHART_COLOR, L"Series colour\nChart color"},
  };
  // This assignment replaces the whole list, so the menus appended below have to come after it.
  table.menus = {
      {IDR_CHARTS_MENU,
       {MenuPopup(L"Cha&rts", {MenuCommand(ID_CHARTS_WIZARD, L"Cha&rts ..."),
                               MenuCommand(ID_COLORMAPS_WIZARD, L"&Color maps ...")})}},
      // The main window's menu while a chart window is active: the host's menu with the chart
      // window's own commands in it; the other entries are the host's commands.
      {IDR_CHARTS_DOCUMENT,
       {MenuPopup(L"&File", {MenuCommand(57600, L"&New\tCtrl+N"), MenuCommand(57601, L"&Open...\tCtrl+O"),
                             MenuCommand(57602, L"&Close"), MenuCommand(57603, L"&Save\tCtrl+S"),
                             MenuCommand(57604, L"Save &As..."), MenuSeparator(),
                             MenuPopup(L"E&xport", {MenuCommand(ID_EXPORT_EXCEL, L"E&xcel ..."),
                                                    MenuCommand(ID_VIEW_CAPTURE, L"&View capture ...")}),
                             MenuSeparator(), MenuCommand(ID_FILE_PRINT, L"&Print...\tCtrl+P"),
                             MenuCommand(ID_FILE_PRINT_PREVIEW, L"Print pre&view"), MenuSeparator(),
                             MenuCommand(57665, L"E&xit")}),
        MenuPopup(L"&Edit", {MenuCommand(ID_EDIT_COPY, L"&Copy to clipboard")}),
        MenuPopup(L"&View", {MenuCommand(59393, L"&Status Bar")}),
        MenuPopup(L"&Window",
                  {MenuCommand(57648, L"&New Window"), MenuCommand(57650, L"&Cascade"), MenuCommand(57651, L"&Tile")}),
        MenuPopup(L"&Help", {MenuCommand(57664, L"&About Celdra...")})}},
  };
  // The commands sit inside one outer popup, so code that shows them as a popup has to take the
  // first submenu.
  table.menus.push_back({IDR_CHART_BACKGROUND_MENU,
                         {MenuPopup(L"Background", {MenuCommand(ID_CHART_BACKGROUND_WHITE, L"White"),
                                                    MenuCommand(ID_CHART_BACKGROUND_BLACK, L"Black")})}});
  table.menus.push_back(
      {ID_CHART_COLOR, {MenuPopup(L"Chart color", {MenuCommand(ID_CHART_COLOR_HOLDER, L"[holder]")})}});
  // The ids give the buttons from left to right; ID_SEPARATOR makes a gap instead of a button.
  table.toolbars = {
      {IDR_CHARTS_TOOLBAR, 16, 16, {ID_CHARTS_WIZARD, ID_COLORMAPS_WIZARD}},
      {IDR_CHART_VIEW_TOOLBAR,
       16,
       16,
       {ID_FILE_PRINT, ID_EXPORT_EXCEL, ID_SEPARATOR, ID_CHART_ADD, ID_CHART_SHOW_LINE_TRACE, ID_CHART_SHOW_MARKERS,
        ID_CHART_SHOW_LABELS, ID_SEPARATOR, ID_CHART_ZOOM_VERTICAL_ENABLE, ID_CHART_ZOOM_HORIZONTAL_ENABLE,
        ID_CHART_ZOOM_IN, ID_CHART_ZOOM_OUT, ID_CHART_FIT, ID_SEPARATOR, ID_CHART_BACKGROUND, ID_CHART_COLOR}}};
  // Assigns the list, so it must run before AddWizardDialogs, which works on the table that
  // already holds these dialogs.
  table.dialogs = AddDialogTemplates();
  AddWizardDialogs(table);
  return table;
}

}  // namespace

const ResourceTable& LumaraResources() {
  // The SVG texts must outlive the table, which keeps pointers to them.
  static const std::vector<std::string> svgTexts = [] {
    std::vector<std::string> texts;
    for (const auto& icon : kIcons) {
      for (auto& variant : MakeSvgIconVariants(icon.body)) texts.push_back(std::move(variant));
    }
    // The list is complete before a pointer into it is taken. Adding to it later could move the
    // strings and leave the icons' pointers dangling.
    return texts;
  }();
  static const ResourceTable table = [] {
    ResourceTable t = BuildTable();
    // Runs on across icons, so both loops must walk kIcons in the same order and each icon must
    // have exactly four texts. Variant 1 of the third icon, IDI_SHOW_MARKERS, reads text 9 (2 * 4
    // + 1) and gets id 10709.
    size_t next = 0;
    for (const auto& icon : kIcons) {
      for (UINT variant = 0; variant < 4; ++variant) t.icons.push_back({icon.id + variant, svgTexts[next++].c_str()});
    }
    return t;
  }();
  return table;
}
