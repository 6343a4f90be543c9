/*
 * Builds the host's menu, toolbars, command texts and vector icons in code and registers them
 * during static initialization. The initializer of g_registered finds the library's module, hands
 * over the table from HostTable and then adds the icons one by one. All of it is filed under the
 * handle from HostResourceModule.
 */
#include "celdralib/HostResources.h"

#include "celdralib/SvgIcons.h"
#include "mfc/Resources.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {
struct HostIcon {
  UINT id;
  const char* body;  // stroked drawing on the 32 x 32 view box
};

// Icon ids start blocks of four, so a new one must leave that much room: zoom in holds 41944 to
// 41947 and zoom out begins at 41948.
constexpr HostIcon kHostIcons[] = {
    {IDI_HOST_CHARTS, "<path d=\"M5 4V27H28\"/><path d=\"M8 22L14 14L19 18L27 8\"/>"},
    {IDI_HOST_COLORMAPS,
     "<rect x=\"4\" y=\"6\" width=\"24\" height=\"20\" rx=\"1\"/><path d=\"M4 12.7H28M4 19.3H28M12 6V26M20 6V26\"/>"},
    {IDI_HOST_FIT,
     "<path d=\"M4 11V4H11M21 4H28V11M28 21V28H21M11 28H4V21\"/><rect x=\"10\" y=\"10\" width=\"12\" height=\"12\"/>"},
    {IDI_HOST_CHART_COLOR, "<path d=\"M16 4C16 4 7 15 7 20A9 9 0 0 0 25 20C25 15 16 4 16 4Z\"/>"},
    {IDI_HOST_BACKGROUND, "<rect x=\"4\" y=\"5\" width=\"24\" height=\"22\" rx=\"1\"/><path d=\"M4 27L28 5\"/>"},
    {IDI_HOST_ZOOM_IN, "<circle cx=\"13\" cy=\"13\" r=\"8\"/><path d=\"M19 19L28 28M9 13H17M13 9V17\"/>"},
    {IDI_HOST_ZOOM_OUT, "<circle cx=\"13\" cy=\"13\" r=\"8\"/><path d=\"M19 19L28 28M9 13H17\"/>"},
};

// The framework's standard command ids.
enum : UINT {
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_SAVE = 57603,
  ID_FILE_PRINT = 57607,
  ID_EDIT_UNDO_CMD = 57643,
  ID_EDIT_REDO_CMD = 57644,
  ID_WINDOW_CASCADE = 57650,
  ID_WINDOW_TILE_HORZ = 57651,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
};

ResourceTable HostTable() {
  ResourceTable t;
  // The text "&Window" has to stay exactly so, since CMainFrameBase::GetPluginMenuIndex searches
  // for it when no index is set. The part of a label after the tab merely displays a shortcut.
  t.menus = {{IDR_MAINFRAME,
              {MenuPopup(L"&File", {MenuCommand(ID_FILE_NEW, L"&New"), MenuCommand(ID_FILE_OPEN, L"&Open..."),
                                    MenuCommand(ID_FILE_SAVE, L"&Save"), MenuSeparator(),
                                    MenuCommand(ID_FILE_PRINT, L"&Print..."), MenuSeparator(),
                                    MenuCommand(ID_APP_EXIT, L"E&xit")}),
               MenuPopup(L"&Edit", {MenuCommand(ID_EDIT_UNDO_CMD, L"&Undo\tCtrl+Z"),
                                    MenuCommand(ID_EDIT_REDO_CMD, L"&Redo\tCtrl+Y")}),
               MenuPopup(L"&Window",
                         {MenuCommand(ID_WINDOW_CASCADE, L"&Cascade"), MenuCommand(ID_WINDOW_TILE_HORZ, L"&Tile")}),
               MenuPopup(L"&Help", {MenuCommand(ID_APP_ABOUT, L"&About Celdra...")})}}};
  // The second is the framework's print-preview bar: print, then close.
  t.toolbars = {{IDR_MAINFRAME, 16, 16, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_FILE_PRINT}},
                {9191, 16, 16, {0xE304, 0xE300}}};
  // The part before the line break is the status bar prompt, the part after it the tooltip.
  t.strings = {{ID_FILE_NEW, L"Create a new scenario\nNew"},
               {ID_FILE_OPEN, L"Open an existing scenario\nOpen"},
               {ID_FILE_SAVE, L"Save the scenario\nSave"},
               {ID_FILE_PRINT, L"Print the active window\nPrint"}};
  return t;
}

// Registered when the host library loads, before any plug-in can ask for them.
const bool g_registered = [] {
  HINSTANCE module = HostResourceModule();
  AfxRegisterResources(module, HostTable());
  for (const HostIcon& icon : kHostIcons) RegisterSvgIcon(module, icon.id, icon.body);
  return true;
}();
}  // namespace

// The function's own address identifies the library, so the body has to stay in this source file:
// inlined from the header, it could name a plug-in that called it.
HINSTANCE HostResourceModule() { return ModuleFromAddress(reinterpret_cast<const void*>(&HostResourceModule)); }
