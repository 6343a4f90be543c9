#include "resources/Resources.h"

#include <string>

#include "celdralib/SvgIcons.h"
#include "resources/Resource.h"

namespace {

// The map document's icon: a globe with a colour band.
constexpr const char* kDocumentIcon =
    R"(<circle cx="16" cy="16" r="12"/><path d="M4 16H28M16 4C10 10 10 22 16 28M16 4C22 10 22 22 16 28"/>)";

ResourceTable BuildTable() {
  ResourceTable table;
  // The main window's menu while a map window is active: the host's menu with the map window's
  // entries; the map window's own commands join it with the view's commands.
  table.menus = {
      {IDR_COLORMAP_DOCUMENT,
       {MenuPopup(L"&File", {MenuCommand(57600, L"&New\tCtrl+N"), MenuCommand(57601, L"&Open...\tCtrl+O"),
                             MenuCommand(57602, L"&Close"), MenuCommand(57603, L"&Save\tCtrl+S"),
                             MenuCommand(57604, L"Save &As..."), MenuSeparator(),
                             MenuCommand(57607, L"&Print...\tCtrl+P"), MenuSeparator(), MenuCommand(57665, L"E&xit")}),
        MenuPopup(L"&Edit", {MenuCommand(57643, L"&Undo\tCtrl+Z"), MenuCommand(57644, L"&Redo\tCtrl+Y")}),
        MenuPopup(L"&View", {MenuCommand(59393, L"&Status Bar"), MenuSeparator(),
                             MenuCommand(ID_COLORMAP_SCALE, L"Color &scale...")}),
        MenuPopup(L"&Window",
                  {MenuCommand(57648, L"&New Window"), MenuCommand(57650, L"&Cascade"), MenuCommand(57651, L"&Tile")}),
        MenuPopup(L"&Help", {MenuCommand(57664, L"&About Celdra...")})}},
  };
  return table;
}

}  // namespace

const ResourceTable& TessilResources() {
  static const std::string icon = MakeSvgIconVariants(kDocumentIcon)[0];
  static const ResourceTable table = [] {
    ResourceTable t = BuildTable();
    t.icons.push_back({IDR_COLORMAP_DOCUMENT, icon.c_str()});
    return t;
  }();
  return table;
}
