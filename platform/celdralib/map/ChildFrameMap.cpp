/*
 * Builds the toolbar controls of the host's map commands and registers their icons. The icon
 * tables feed a static initializer that runs at load time, so the command-to-icon rows are in
 * place before a frame builds its toolbar. OnCreateControl then answers each toolbar record from
 * the caption table, with a plain button or, for the map-tool command, the popup combo.
 */
#include "celdralib/map/ChildFrameMap.h"

#include "celdralib/HostResources.h"
#include "celdralib/SVGMap.h"
#include "celdralib/SvgIcons.h"

IMPLEMENT_DYNCREATE(CChildFrameMap, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CControlComboBoxPopup, CXTPControlComboBox)

namespace {

struct HostMapCommand {
  UINT id;
  const wchar_t* caption;
};
// The captions of 32807, 149 and 33016 are the stand-in's own: no handler stands behind them.
constexpr HostMapCommand kCommands[] = {
    {CChildFrameMap::kSaveTimeline, L"Save &timeline ..."},
    {CChildFrameMap::kPrint, L"&Print..."},
    {CChildFrameMap::kHostCommand32807, L"&Select"},
    {32772, L"Zoom &in"},
    {32773, L"Zoom &out"},
    {33166, L"&Fit width"},
    {CChildFrameMap::kHostCommand149, L"&Layers ..."},
    {CChildFrameMap::kMapToolsCombo, L"Map &tools"},
};

// Icon blocks (four variants each) of the host's map toolbars; the combos of the colour-map
// windows (10836 mask, 10838 statistics, 10848 background) take theirs from the host too.
enum : UINT {
  // Each id is the first of a block of four, so the next free block starts at 42128.
  IDI_MAP_SAVE_TIMELINE = 42100,
  IDI_MAP_PRINT = 42104,
  IDI_MAP_SELECT = 42108,
  IDI_MAP_LAYERS = 42112,
  IDI_MAP_TOOLS = 42116,
  IDI_MAP_MASK = 42120,
  IDI_MAP_STATISTICS = 42124,
};
struct IconDrawing {
  UINT id;
  const char* body;
};
constexpr IconDrawing kIcons[] = {
    {IDI_MAP_SAVE_TIMELINE, R"(<path d="M6 4H22L27 9V28H6Z"/><path d="M10 20H23M10 24H19M11 4V11H21V4"/>)"},
    {IDI_MAP_PRINT, R"(<path d="M9 12V4H23V12M9 23H5V12H27V23H23"/><rect x="9" y="18" width="14" height="10"/>)"},
    {IDI_MAP_SELECT, R"(<path d="M8 4V24L13 19L17 28L21 26L17 17H24Z"/>)"},
    {IDI_MAP_LAYERS, R"(<path d="M16 5L28 11L16 17L4 11Z"/><path d="M4 16L16 22L28 16M4 21L16 27L28 21"/>)"},
    {IDI_MAP_TOOLS, R"(<circle cx="16" cy="16" r="11"/><path d="M16 5V27M5 16H27"/>)"},
    {IDI_MAP_MASK, R"(<circle cx="16" cy="16" r="11"/><path d="M16 5A11 11 0 0 0 16 27Z"/>)"},
    {IDI_MAP_STATISTICS, R"(<path d="M5 27H27M8 27V17M14 27V9M20 27V13M26 27V5"/>)"},
};
// Pairs a command with the first id of its icon block. Rows may point at icons drawn elsewhere:
// the IDI_HOST_ ones have no drawing in kIcons.
struct CommandIcon {
  UINT command;
  UINT icon;
};
constexpr CommandIcon kCommandIcons[] = {
    {CChildFrameMap::kSaveTimeline, IDI_MAP_SAVE_TIMELINE},
    {CChildFrameMap::kPrint, IDI_MAP_PRINT},
    {CChildFrameMap::kHostCommand32807, IDI_MAP_SELECT},
    {32772, IDI_HOST_ZOOM_IN},
    {32773, IDI_HOST_ZOOM_OUT},
    {33166, IDI_HOST_FIT},
    {CChildFrameMap::kHostCommand149, IDI_MAP_LAYERS},
    {CChildFrameMap::kMapToolsCombo, IDI_MAP_TOOLS},
    {10836, IDI_MAP_MASK},
    {10838, IDI_MAP_STATISTICS},
    {10848, IDI_HOST_BACKGROUND},
};

// Registered when the host library loads, before any plug-in asks for the icons.
const bool g_registered = [] {
  // The drawings and the command rows go to two separate registries: RegisterSvgIcon keys a
  // drawing by icon id, CSVGMap leads from a command to that id. A new command icon needs an entry
  // in both tables, unless its drawing is registered already.
  HINSTANCE module = HostResourceModule();
  for (const IconDrawing& icon : kIcons) RegisterSvgIcon(module, icon.id, icon.body);
  for (const CommandIcon& row : kCommandIcons) CSVGMap::Instance().Append(row.command, row.icon);
  return true;
}();

}  // namespace

// Kind is declared in this class, so the inherited Copy cannot carry it; without the extra
// assignment a cloned combo would fall back to kind 0. A field added to this class needs the same
// treatment.
CXTPControl* CControlComboBoxPopup::Clone(BOOL bRecursive) {
  auto* copy = new CControlComboBoxPopup;
  copy->Copy(this, bRecursive);
  copy->Kind = Kind;
  return copy;
}

// Only toolbar records are answered; a menu record with the same id gets FALSE and stays as it
// was.
BOOL CChildFrameMap::OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl) {
  if (!lpCreateControl || !lpCreateControl->bToolBar) return FALSE;
  for (const HostMapCommand& command : kCommands) {
    if (command.id != lpCreateControl->nID) continue;
    // The two classes are siblings, so the conditional needs the cast to their common base to have
    // one type. Id 33016 gives the combo, 57607 for instance a button.
    CXTPControl* control = command.id == kMapToolsCombo ? static_cast<CXTPControl*>(new CControlComboBoxPopup)
                                                        : new CXTPControlButton;
    control->SetCaption(command.caption);
    // The new control is handed over through the record; nothing here keeps or deletes it.
    lpCreateControl->pControl = control;
    return TRUE;
  }
  return FALSE;
}
