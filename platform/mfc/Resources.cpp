#include "mfc/Resources.h"

#include <map>
#include <string>
#include <vector>

namespace {
struct ModuleStrings {
  HINSTANCE module;
  std::map<UINT, std::wstring> strings;
};
std::vector<ModuleStrings>& Chain() {
  static std::vector<ModuleStrings> chain;
  return chain;
}
}  // namespace

const wchar_t* AfxFindStringResource(UINT id) {
  for (auto& m : Chain()) {
    auto it = m.strings.find(id);
    if (it != m.strings.end()) return it->second.c_str();
  }
  return nullptr;
}

void AfxRegisterStringResource(HINSTANCE module, UINT id, const wchar_t* text) {
  for (auto& m : Chain()) {
    if (m.module == module) {
      m.strings[id] = text ? text : L"";
      return;
    }
  }
  Chain().push_back({module, {{id, text ? text : L""}}});
}
