/*
 * Keeps the resources of each module in maps keyed by instance handle and then by id, and finds
 * them by walking the module search order. Registration copies the caller's tables in; the public
 * lookups all go through one template that takes the map to search as a member pointer. They
 * return pointers into the maps, which ForgetModuleResources invalidates for its module.
 */
#include "mfc/Resources.h"

#include <map>

#include "mfc/Module.h"

namespace {
struct ModuleResources {
  std::map<UINT, std::wstring> strings;
  std::map<UINT, MenuResource> menus;
  std::map<UINT, ToolbarResource> toolbars;
  std::map<UINT, DialogResource> dialogs;
  std::map<UINT, std::string> icons;
};

std::map<HINSTANCE, ModuleResources>& Tables() {
  // Built on first use, so a registration made during static initialisation in another source file
  // finds the map ready.
  static std::map<HINSTANCE, ModuleResources> tables;
  return tables;
}

template <class Member>
auto* Find(UINT id, HINSTANCE first, Member member, HINSTANCE* where = nullptr) {
  auto& tables = Tables();
  for (HINSTANCE m : afx::ModuleSearchOrder(first)) {
    auto t = tables.find(m);
    // A module in the search order may have registered nothing; the search moves on without
    // creating an entry for it.
    if (t == tables.end()) continue;
    auto& map = t->second.*member;
    auto it = map.find(id);
    if (it != map.end()) {
      if (where) *where = m;
      return &it->second;
    }
  }
  using Value = typename std::remove_reference_t<decltype(tables.begin()->second.*member)>::mapped_type;
  // The cast gives both returns the same pointer type, which `auto*` deduction requires.
  return static_cast<Value*>(nullptr);
}
}  // namespace

void AfxRegisterResources(HINSTANCE module, const ResourceTable& table) {
  ModuleResources& r = Tables()[module];
  // Null text is stored as an empty string, so a lookup can tell a registered empty entry from a
  // missing one, which gives null.
  for (auto& s : table.strings) r.strings[s.id] = s.text ? s.text : L"";
  for (auto& m : table.menus) r.menus[m.id] = m;
  for (auto& t : table.toolbars) r.toolbars[t.id] = t;
  for (auto& d : table.dialogs) r.dialogs[d.id] = d;
  for (auto& i : table.icons) r.icons[i.id] = i.svg ? i.svg : "";
  afx::NoteModule(module);
}

void AfxRegisterStringResource(HINSTANCE module, UINT id, const wchar_t* text) {
  Tables()[module].strings[id] = text ? text : L"";
  afx::NoteModule(module);
}

const wchar_t* AfxFindStringResource(UINT id, HINSTANCE first) {
  const std::wstring* s = Find(id, first, &ModuleResources::strings);
  return s ? s->c_str() : nullptr;
}

HINSTANCE AfxFindStringModule(UINT id, HINSTANCE first) {
  HINSTANCE where = nullptr;
  // `where` is written only on a hit, so it stays null when no module has the string.
  Find(id, first, &ModuleResources::strings, &where);
  return where;
}

const MenuResource* AfxFindMenuResource(UINT id, HINSTANCE first) { return Find(id, first, &ModuleResources::menus); }
const ToolbarResource* AfxFindToolbarResource(UINT id, HINSTANCE first) {
  return Find(id, first, &ModuleResources::toolbars);
}
const DialogResource* AfxFindDialogResource(UINT id, HINSTANCE first) {
  return Find(id, first, &ModuleResources::dialogs);
}
const char* AfxFindSvgResource(UINT id, HINSTANCE first) {
  const std::string* s = Find(id, first, &ModuleResources::icons);
  return s ? s->c_str() : nullptr;
}

namespace afx {
void ForgetModuleResources(HINSTANCE module) { Tables().erase(module); }
}  // namespace afx
