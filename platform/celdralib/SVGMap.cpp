/*
 * Remembers for each command an icon id and the module that supplied it, and fetches the SVG text
 * only on request. One shared instance serves all callers. It listens for module unloads so that
 * its entries do not outlive their module.
 */
#include "celdralib/SVGMap.h"

#include "mfc/Module.h"
#include "mfc/Resources.h"
#include "win/Module.h"

CSVGMap& CSVGMap::Instance() {
  static CSVGMap map;
  return map;
}

CSVGMap::CSVGMap() {
  // An entry must not keep naming a module that is gone (its handle may be reused).
  m_unloadListener = AddModuleUnloadListener([this](HINSTANCE module) {
    // erase returns the next entry, so the iterator is advanced only when an entry is kept.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      if (it->second.module == module) it = m_entries.erase(it);
      else ++it;
    }
  });
}

// The listener captures `this` and must not be called once the map is gone.
CSVGMap::~CSVGMap() { RemoveModuleUnloadListener(m_unloadListener); }

// Kept out of line so that AFX_CALLER_MODULE is evaluated for the module calling Append.
__attribute__((noinline)) void CSVGMap::Append(UINT nCommand, UINT iconId) {
  m_entries[nCommand] = {iconId, AFX_CALLER_MODULE()};
}

void CSVGMap::Remove(UINT nCommand) { m_entries.erase(nCommand); }

UINT CSVGMap::GetIconID(UINT nCommand) const {
  auto it = m_entries.find(nCommand);
  return it == m_entries.end() ? 0 : it->second.iconId;
}

std::string CSVGMap::GetSvg(UINT nCommand, SvgVariant variant) const {
  auto it = m_entries.find(nCommand);
  if (it == m_entries.end()) return {};
  // The variant's value is the offset within the icon block: block 500 with variant value 2 looks
  // up 502.
  const char* svg = AfxFindSvgResource(it->second.iconId + static_cast<UINT>(variant), it->second.module);
  return svg ? svg : "";
}

bool CSVGMap::GetVariants(UINT nCommand, std::array<std::string, 4>& out) const {
  std::array<std::string, 4> found;
  for (int v = 0; v < 4; ++v) {
    found[static_cast<size_t>(v)] = GetSvg(nCommand, static_cast<SvgVariant>(v));
    // An empty text counts as missing; filling a local array first is what leaves `out` alone on
    // this return.
    if (found[static_cast<size_t>(v)].empty()) return false;
  }
  out = std::move(found);
  return true;
}
