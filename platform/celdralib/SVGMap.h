#pragma once
// The host's map from command ids to vector icons. An entry names the first id of an icon's
// four-variant block (celdralib/SvgIcons.h); the SVG texts are looked up when asked, along the
// module chain from the module that appended the entry, so a plug-in's own icons and the host's
// are both found. Entries appended by a module are dropped when it is unloaded.
#include <map>
#include <string>

#include "celdralib/SvgIcons.h"

class CSVGMap {
public:
  static CSVGMap& Instance();

  // Maps the command to the icon block at iconId (replacing an earlier entry).
  void Append(UINT nCommand, UINT iconId);
  void Remove(UINT nCommand);
  // 0 when the command has no entry.
  UINT GetIconID(UINT nCommand) const;
  bool HasCommand(UINT nCommand) const { return m_entries.count(nCommand) != 0; }
  // The SVG text of one variant of the command's icon; empty when there is no entry or no
  // module has that resource.
  std::string GetSvg(UINT nCommand, SvgVariant variant = SvgVariant::Black) const;
  // All four; false (and `out` untouched) unless every variant is found.
  bool GetVariants(UINT nCommand, std::array<std::string, 4>& out) const;

  CSVGMap(const CSVGMap&) = delete;
  CSVGMap& operator=(const CSVGMap&) = delete;

private:
  CSVGMap();
  ~CSVGMap();
  struct Entry {
    UINT iconId = 0;
    HINSTANCE module = nullptr;
  };
  std::map<UINT, Entry> m_entries;
  int m_unloadListener = 0;
};
