#pragma once
// Resource tables. Each module (the host, each plug-in) declares its string table, menus,
// toolbars, dialog templates and SVG icons as static data in its own sources and registers them
// under its instance handle (a plug-in at extension start-up). Lookups walk the module chain
// (mfc/Module.h): a plug-in's own entry wins over the host's of the same id.
#include <string>
#include <vector>

#include "win/Types.h"

// One item of a menu resource: a command, a separator, or a popup with its own items.
struct MenuResourceItem {
  UINT id = 0;
  std::wstring text;
  std::vector<MenuResourceItem> items;  // a popup when non-empty or when `popup` is set
  bool separator = false;
  bool popup = false;
};
inline MenuResourceItem MenuCommand(UINT id, std::wstring text) { return {id, std::move(text), {}, false, false}; }
inline MenuResourceItem MenuSeparator() { return {0, {}, {}, true, false}; }
inline MenuResourceItem MenuPopup(std::wstring text, std::vector<MenuResourceItem> items) {
  return {0, std::move(text), std::move(items), false, true};
}

struct MenuResource {
  UINT id = 0;
  std::vector<MenuResourceItem> items;  // the menu bar (or the top popups)
};

// Button command ids in order; ID_SEPARATOR (0) is a separator.
struct ToolbarResource {
  UINT id = 0;
  int buttonWidth = 16;
  int buttonHeight = 16;
  std::vector<UINT> buttons;
};

// One control of a dialog template: its window class ("Button", "Edit", "ComboBox", "Static",
// "ListBox", "msctls_updown32", "msctls_trackbar32", "SysDateTimePick32", "SysTreeView32", or a
// class of the host's own), id, caption and styles (WS_CHILD and WS_VISIBLE are added; a
// control that starts hidden says `hidden`). Positions are in the dialog's pixels.
struct DialogControlResource {
  std::wstring className;
  UINT id = 0;
  std::wstring text;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool hidden = false;
};

// A dialog template: its size, caption and controls (created in order, so tab order and radio
// groups follow the list). A style of 0 means a popup dialog with a caption.
struct DialogResource {
  UINT id = 0;
  std::wstring caption;
  int width = 0;
  int height = 0;
  std::vector<DialogControlResource> controls = {};
  DWORD style = 0;
};

struct StringResource {
  UINT id = 0;
  const wchar_t* text = nullptr;
};

struct SvgResource {
  UINT id = 0;
  const char* svg = nullptr;  // the SVG document text
};

struct ResourceTable {
  std::vector<StringResource> strings;
  std::vector<MenuResource> menus;
  std::vector<ToolbarResource> toolbars;
  std::vector<DialogResource> dialogs;
  std::vector<SvgResource> icons;
};

// Adds (or replaces, id by id) resources of module `module`.
void AfxRegisterResources(HINSTANCE module, const ResourceTable& table);
void AfxRegisterStringResource(HINSTANCE module, UINT id, const wchar_t* text);

// Lookups along the chain, `first` searched before the rest (null: the chain alone). Each
// gives null when no module has the resource; the result stays valid while its module is
// registered.
const wchar_t* AfxFindStringResource(UINT id, HINSTANCE first = nullptr);
const MenuResource* AfxFindMenuResource(UINT id, HINSTANCE first = nullptr);
const ToolbarResource* AfxFindToolbarResource(UINT id, HINSTANCE first = nullptr);
const DialogResource* AfxFindDialogResource(UINT id, HINSTANCE first = nullptr);
const char* AfxFindSvgResource(UINT id, HINSTANCE first = nullptr);
// The module the string would come from (null when none has it).
HINSTANCE AfxFindStringModule(UINT id, HINSTANCE first = nullptr);

namespace afx {
void ForgetModuleResources(HINSTANCE module);
}  // namespace afx
