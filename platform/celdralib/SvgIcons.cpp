#include "celdralib/SvgIcons.h"

#include "mfc/Resources.h"

std::array<std::string, 4> MakeSvgIconVariants(std::string_view body) {
  // Stroke style on a group, so a body element's own stroke-opacity composes with the
  // disabled variants' group opacity instead of replacing it.
  auto make = [body](const char* colour, bool disabled) {
    std::string s =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
        "<g fill=\"none\" stroke=\"";
    s += colour;
    s += "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    if (disabled) s += " opacity=\"0.5\"";
    s += ">";
    s += body;
    s += "</g></svg>";
    return s;
  };
  return {make("#000000", false), make("#FFFFFF", false), make("#000000", true), make("#FFFFFF", true)};
}

void RegisterSvgIcon(HINSTANCE module, UINT firstId, std::string_view body) {
  std::array<std::string, 4> variants = MakeSvgIconVariants(body);
  ResourceTable table;
  for (UINT i = 0; i < 4; ++i) table.icons.push_back({firstId + i, variants[i].c_str()});
  // The table copies the texts, so the variants may go when this returns.
  AfxRegisterResources(module, table);
}
