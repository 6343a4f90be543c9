/*
 * Builds the plug-in's menus, strings, toolbars, wizard dialogs and document icon at the first
 * request and hands out the same table from then on. BuildTable fills in the literal parts and has
 * AddColormapWizardDialogs append the dialogs and some more strings; TessilResources adds the icon
 * last. Callers get a read-only reference to a static object, so they have nothing to free.
 */
#include "resources/Resources.h"

#include <string>

#include "celdralib/SvgIcons.h"
#include "resources/Resource.h"
#include "win/Messages.h"
#include "resources/WizardDialogs.h"

namespace {

// The map document's icon: a globe with a colour band.
constexpr const char* kDocumentIcon =
    R"(<circle cx="16" cy="16" r="12"/><path d="M4 16H28M16 4C10 10 10 22 16 28M16 4C22 10 22 22 16 28"/>)";

ResourceTable BuildTable() {
  // In the labels & marks the access key, which should be unique within a popup: Minimum uses n
  // and Median d because Maximum has taken M. Text after a tab is only displayed and binds no key.
  ResourceTable table;
  // The main window's menu while a map window is active: the host's menu with the map window's
  // entries; the map window's own commands join it with the view's commands.
  table.menus = {
      {IDR_COLORMAP_DOCUMENT,
       {MenuPopup(L"&File", {MenuCommand(57600, L"&New\tCtrl+N"), MenuCommand(57601, L"&Open...\tCtrl+O"),
                             MenuCommand(57602, L"&Close"), MenuCommand(57603, L"&Save\tCtrl+S"),
                             MenuCommand(57604, L"Save &As..."), MenuSeparator(),
                             MenuPopup(L"E&xport", {MenuCommand(ID_EXPORT_COLORMAP, L"&Color map ...")}),
                             MenuSeparator(), MenuCommand(57607, L"&Print...\tCtrl+P"), MenuSeparator(),
                             MenuCommand(57665, L"E&xit")}),
        MenuPopup(L"&Edit", {MenuCommand(57643, L"&Undo\tCtrl+Z"), MenuCommand(57644, L"&Redo\tCtrl+Y")}),
        MenuPopup(L"&View", {MenuCommand(59393, L"&Status Bar"), MenuSeparator(),
                             MenuCommand(ID_COLORMAP_SCALE, L"Color &scale...")}),
        MenuPopup(L"&Window",
                  {MenuCommand(57648, L"&New Window"), MenuCommand(57650, L"&Cascade"), MenuCommand(57651, L"&Tile")}),
        MenuPopup(L"&Help", {MenuCommand(57664, L"&About Celdra...")})}},
      {IDR_COLORMAP_MASK_MENU,
       {MenuPopup(L"Mask", {MenuCommand(ID_COLORMAP_MASK_LAND, L"&Land mask"),
                            MenuCommand(ID_COLORMAP_MASK_OCEAN, L"&Ocean mask"),
                            MenuCommand(ID_COLORMAP_MASK_NONE, L"&No mask")})}},
      {IDR_COLORMAP_STATISTIC_MENU,
       {MenuPopup(L"Subtype", {MenuCommand(ID_STATISTIC_AVERAGE, L"&Average"),
                               MenuCommand(ID_STATISTIC_MAXIMUM, L"&Maximum"),
                               MenuCommand(ID_STATISTIC_MINIMUM, L"Mi&nimum"),
                               MenuCommand(ID_STATISTIC_STD_DEV, L"&Std dev"),
                               MenuCommand(ID_STATISTIC_MEDIAN, L"Me&dian"),
                               MenuCommand(ID_STATISTIC_PERCENTILE, L"&Percentile")}),
        MenuPopup(L"Subtype revisit", {MenuCommand(ID_STATISTIC_AVERAGE, L"&Average"),
                                       MenuCommand(ID_STATISTIC_MAXIMUM, L"&Maximum"),
                                       MenuCommand(ID_STATISTIC_MINIMUM, L"Mi&nimum"),
                                       MenuCommand(ID_STATISTIC_STD_DEV, L"&Std dev")})}},
      {IDR_COLORMAP_BACKGROUND_MENU,
       {MenuPopup(L"Background", {MenuCommand(ID_COLORMAP_BACKGROUND_WHITE, L"&White"),
                                  MenuCommand(ID_COLORMAP_BACKGROUND_BLACK, L"&Black")})}},
  };
  // The combos' places: the kit shows the text after the line break as the caption.
  table.strings = {
      {ID_COLORMAP_MASK, L"Ocean / Land mask\nOcean / Land mask"},
      {ID_COLORMAP_STATISTIC, L"Statistics\nStatistics"},
      {ID_COLORMAP_BACKGROUND, L"Background\nBackground"},
      {ID_EXPORT_COLORMAP, L"Export the color map\nExport color map"},
  };
  // The second toolbar is the first without its last separator and the statistic combo. Leaving
  // out separators they have eleven and ten entries, as many as the icon id lists the plug-in
  // passes to SetVectorIcons, so a button added here needs a look there too.
  table.toolbars = {
      {IDR_COLORMAP_TOOLBAR,
       16,
       16,
       {ID_MAP_SAVE_TIMELINE, ID_MAP_PRINT, ID_SEPARATOR, ID_MAP_HOST_32807, ID_SEPARATOR, ID_MAP_ZOOM_IN,
        ID_MAP_ZOOM_OUT, ID_MAP_FIT_WIDTH, ID_SEPARATOR, ID_MAP_HOST_149, ID_SEPARATOR, ID_MAP_HOST_POPUP, ID_SEPARATOR,
        ID_COLORMAP_MASK, ID_COLORMAP_BACKGROUND, ID_SEPARATOR, ID_COLORMAP_STATISTIC}},
      {IDR_COLORMAP_TOOLBAR_NO_STATISTIC,
       16,
       16,
       {ID_MAP_SAVE_TIMELINE, ID_MAP_PRINT, ID_SEPARATOR, ID_MAP_HOST_32807, ID_SEPARATOR, ID_MAP_ZOOM_IN,
        ID_MAP_ZOOM_OUT, ID_MAP_FIT_WIDTH, ID_SEPARATOR, ID_MAP_HOST_149, ID_SEPARATOR, ID_MAP_HOST_POPUP, ID_SEPARATOR,
        ID_COLORMAP_MASK, ID_COLORMAP_BACKGROUND}},
  };
  // Has to follow the assignments above: it appends to table.strings, and assigning that list
  // afterwards would discard its entries.
  AddColormapWizardDialogs(table);
  return table;
}

}  // namespace

const ResourceTable& TessilResources() {
  // The table keeps a bare pointer into this string, so the string must live at least as long.
  // Statics of a function are destroyed in reverse order, so declaring it first makes it outlast
  // the table. The first variant is kept as a string of its own because the returned collection is
  // gone after this statement.
  static const std::string icon = MakeSvgIconVariants(kDocumentIcon)[0];
  // The lambda lets the table be completed before it becomes const. The language runs it once,
  // even if several threads make the first call together.
  static const ResourceTable table = [] {
    ResourceTable t = BuildTable();
    t.icons.push_back({IDR_COLORMAP_DOCUMENT, icon.c_str()});
    return t;
  }();
  return table;
}
