#pragma once
// Paints a map control through the shared drawing layer: base map (land and ocean, borders),
// colour-map cells with the mask, regions, tracks and the legend; and writes it as a picture.
#include <cstdint>
#include <string>
#include <vector>

#include "model/colormaps/ColourScale.h"
#include "model/map/MapControl.h"
#include "xtp/draw/Picture.h"
#include "xtp/draw/Renderer.h"

namespace model {

class Swath;

// An acquisition the map draws: a computed swath with footprints, its own display and its
// mode's visible, of a visible sensor of a satellite the map shows (as for the tracks: a visible
// one of the scenario, or one of a visible constellation); filled: the mode's display fills its
// strip (Flag8).
struct ShownSwath {
  const Satellite* satellite;
  const Swath* swath;
  bool filled;
};
std::vector<ShownSwath> ShownSwaths(Kelmor& map);

void PaintMap(Kelmor& map, drawkit::Renderer& r, const drawkit::RectD& bounds);
// The colours of a computed layer's cells (ARGB, not premultiplied; masked places in the mask's
// colour, places without a value transparent), row by row from the north.
std::vector<std::uint32_t> CellColours(const Colormap& c, const LayerDescriptor& mask);
// With smooth shading (Flag19): factor x factor pixels a cell, the values interpolated between
// the cell centres before they are coloured; masked and empty cells keep their flat colour.
inline constexpr int kSmoothFactor = 4;
std::vector<std::uint32_t> SmoothCellColours(const Colormap& c, const LayerDescriptor& mask, int factor);
// The same from values, their scale and their flat colours (CellColours).
std::vector<std::uint32_t> SmoothColours(const ColormapValues& v, const ColourScale& scale,
                                         const std::vector<std::uint32_t>& flat, int factor);
// The legend of c on its own.
drawkit::Picture RenderLegend(Kelmor& map, const Colormap& c, int width, int height);
drawkit::Picture RenderMap(Kelmor& map, int width, int height);
// .png, .jpg, .bmp by extension; the reason in error when it fails (nothing is left behind).
bool WriteMapPicture(Kelmor& map, const std::string& utf8Path, int width, int height, std::string& error);

// The map control seam of the host's map views, served by the model.
void InstallMapControlHost();

}  // namespace model
