#include "resources/Resources.h"

#include <array>
#include <string>

#include "celdralib/SvgIcons.h"
#include "resources/Resource.h"
#include "wizard/WizardResources.h"

namespace {

// Drawings on a 32 by 32 view box, stroked; the host's icon map makes the four variants
// (black, white, and both at half opacity for the disabled state).
struct IconDrawing {
  UINT id;
  const char* body;
};
constexpr IconDrawing kIcons[] = {
    {IDI_ADD_CHART, R"(<path d="M16 6V26M6 16H26"/>)"},
    {IDI_SHOW_LINE_TRACE, R"(<path d="M4 25L11 14L18 19L28 7"/><path d="M4 28H28" stroke-opacity="0.6"/>)"},
    {IDI_SHOW_MARKERS,
     R"(<circle cx="6" cy="24" r="2.5"/><circle cx="13" cy="13" r="2.5"/><circle cx="20" cy="19" r="2.5"/><circle cx="27" cy="8" r="2.5"/>)"},
    {IDI_SHOW_LABELS, R"(<rect x="4" y="8" width="24" height="14" rx="2"/><path d="M9 13H23M9 17H18M12 22L16 27L20 22"/>)"},
    {IDI_ZOOM_HORIZONTAL,
     R"(<circle cx="13" cy="13" r="8"/><path d="M19 19L28 28M8 13H18M8 13L10.5 10.5M8 13L10.5 15.5M18 13L15.5 10.5M18 13L15.5 15.5"/>)"},
    {IDI_ZOOM_VERTICAL,
     R"(<circle cx="13" cy="13" r="8"/><path d="M19 19L28 28M13 8V18M13 8L10.5 10.5M13 8L15.5 10.5M13 18L10.5 15.5M13 18L15.5 15.5"/>)"},
};

ResourceTable BuildTable() {
  ResourceTable table;
  table.strings = {
      {ID_CHARTS_WIZARD, L"Open the charts wizard\nCharts"},
      {ID_COLORMAPS_WIZARD, L"Open the color map wizard\nColor maps"},
  };
  table.menus = {
      {IDR_CHARTS_MENU,
       {MenuPopup(L"Cha&rts", {MenuCommand(ID_CHARTS_WIZARD, L"Cha&rts ..."),
                               MenuCommand(ID_COLORMAPS_WIZARD, L"&Color maps ...")})}},
      // The main window's menu while a chart window is active: the host's menu with the chart
      // window's own commands in it; the other entries are the host's commands.
      {IDR_CHARTS_DOCUMENT,
       {MenuPopup(L"&File",
                  {MenuCommand(57600, L"&New\tCtrl+N"), MenuCommand(57601, L"&Open...\tCtrl+O"),
                   MenuCommand(57602, L"&Close"), MenuCommand(57603, L"&Save\tCtrl+S"),
                   MenuCommand(57604, L"Save &As..."), MenuSeparator(),
                   MenuPopup(L"E&xport", {MenuCommand(ID_EXPORT_EXCEL, L"E&xcel ..."),
                                          MenuCommand(ID_VIEW_CAPTURE, L"&View capture ...")}),
                   MenuSeparator(), MenuCommand(ID_FILE_PRINT, L"&Print...\tCtrl+P"),
                   MenuCommand(ID_FILE_PRINT_PREVIEW, L"Print pre&view"), MenuSeparator(),
                   MenuCommand(57665, L"E&xit")}),
        MenuPopup(L"&Edit", {MenuCommand(ID_EDIT_COPY, L"&Copy to clipboard")}),
        MenuPopup(L"&View", {MenuCommand(59393, L"&Status Bar")}),
        MenuPopup(L"&Window", {MenuCommand(57648, L"&New Window"), MenuCommand(57650, L"&Cascade"),
                               MenuCommand(57651, L"&Tile")}),
        MenuPopup(L"&Help", {MenuCommand(57664, L"&About Celdra...")})}},
  };
  table.toolbars = {{IDR_CHARTS_TOOLBAR, 16, 16, {ID_CHARTS_WIZARD, ID_COLORMAPS_WIZARD}}};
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
    return texts;
  }();
  static const ResourceTable table = [] {
    ResourceTable t = BuildTable();
    size_t next = 0;
    for (const auto& icon : kIcons) {
      for (UINT variant = 0; variant < 4; ++variant) t.icons.push_back({icon.id + variant, svgTexts[next++].c_str()});
    }
    return t;
  }();
  return table;
}
