#pragma once
// A map's colour map saved as a file, chosen by extension (any case): .png, .jpg, .bmp the
// picture; .tif a GeoTIFF of the displayed values; .kmz/.kml one ground overlay of the cells with
// the legend as a screen overlay. Over the layer's grid box, or over box when one is given.
#include <optional>
#include <string>

#include "model/map/MapControl.h"

namespace model {

// Written to a temporary name and renamed; false with the reason (naming the path) in error,
// leaving nothing and creating no directory.
bool ExportColormap(Kelmor& map, const std::string& utf8Path, const std::optional<GeoBox>& box, std::string& error);
// The same; a picture is `width` x `height` pixels (a view's size).
bool ExportColormap(Kelmor& map, const std::string& utf8Path, const std::optional<GeoBox>& box, int width, int height,
                    std::string& error);

}  // namespace model
