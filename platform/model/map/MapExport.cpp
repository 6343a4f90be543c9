/*
 * Saves a map to a path whose extension decides the route. Picture formats go to WriteMapPicture
 * with the map's view switched for the duration of the call. The other formats need the GDAL
 * functions that GeoFiles hands out: the first visible colour map is computed, resampled onto a
 * grid over the requested box, and written either as a GeoTIFF of values or as KML with two PNG
 * images. Those writers work under temporary names and rename at the end, so a failed write does
 * not touch a file already at the target.
 */
#include "model/map/MapExport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "mfc/String.h"
#include "model/colormaps/ColourScale.h"
#include "model/map/GeoFiles.h"
#include "model/map/MapPainter.h"
#include "xtp/draw/ImageFile.h"

namespace model {
namespace {

namespace fs = std::filesystem;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of a UTF-8 path can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A name beside the target that no one else uses; the caller renames or removes it.
std::string TempBeside(const std::string& path, const std::string& extension) {
  // The extension is repeated at the end so that the temporary name still shows its format:
  // map.tif in process 41 becomes map.tif.part-41.tif. Being in the same directory keeps the later
  // rename on one file system.
  return path + ".part-" + std::to_string(::getpid()) + extension;
}

// Replaces an existing file at the target. When the rename fails the temporary file is removed
// here, so callers have nothing left to clean up for it.
bool RenameInto(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    fs::remove(from, ec);
    error = to + ": " + ec.message();
    return false;
  }
  return true;
}

// The first visible colour map in list order wins, and null means that none is visible. Compute
// runs before the pointer is returned because callers read Values() straight away. The list keeps
// ownership.
const Colormap* Shown(MapControl& control) {
  for (auto& c : control.colormaps->items)
    if (c->visible) {
      c->Compute();
      return c.get();
    }
  return nullptr;
}

// The layer's values resampled over box on the layer's cell size (nearest cell).
struct Raster {
  Grid grid;
  std::vector<float> values;
  std::vector<std::uint32_t> colours;
};

// Builds a north-to-south grid over box and looks up, for each target cell, the source cell its
// coordinates fall in. Both arrays are row-major and share one index.
Raster Resample(const Colormap& c, const LayerDescriptor& mask, const GeoBox& box) {
  const ColormapValues& v = c.Values();
  std::vector<std::uint32_t> colours = CellColours(c, mask);
  Raster out;
  double step = v.grid.Step();
  out.grid.box = box;
  // A box 10 degrees wide with a step of 0.5 gives 20 columns. At least one column and one row are
  // kept, even for a box narrower than half a step.
  out.grid.columns = std::max(1, static_cast<int>(std::lround((box.east - box.west) / step)));
  out.grid.rows = std::max(1, static_cast<int>(std::lround((box.north - box.south) / step)));
  // Target cells outside the source grid keep these defaults: NaN as value and 0, fully
  // transparent, as colour.
  out.values.assign(out.grid.Size(), std::numeric_limits<float>::quiet_NaN());
  out.colours.assign(out.grid.Size(), 0);
  double rowStep = (v.grid.box.north - v.grid.box.south) / v.grid.rows;
  for (int row = 0; row < out.grid.rows; ++row) {
    // Rows count down from the north edge: latitude 48.8 under a north edge of 50 with rowStep 0.5
    // gives 2.4, so row 2. floor matters just outside the edge, where -0.3 must become -1 and be
    // skipped; a plain cast would give 0.
    int r = static_cast<int>(std::floor((v.grid.box.north - out.grid.Latitude(row)) / rowStep));
    if (r < 0 || r >= v.grid.rows) continue;
    for (int col = 0; col < out.grid.columns; ++col) {
      int k = static_cast<int>(std::floor((out.grid.Longitude(col) - v.grid.box.west) / step));
      if (k < 0 || k >= v.grid.columns) continue;
      std::size_t from = static_cast<std::size_t>(r) * v.grid.columns + k;
      std::size_t to = static_cast<std::size_t>(row) * out.grid.columns + col;
      out.values[to] = v.hidden[from] ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v.values[from]);
      out.colours[to] = colours[from];
    }
  }
  return out;
}

bool WriteGeoTiff(const geofiles::Api& gdal, const Raster& raster, const Colormap& c, const std::string& path,
                  std::string& error) {
  std::string temp = TempBeside(path, ".tif");
  const Grid& g = raster.grid;
  // GDAL's order: west edge, cell width, 0, north edge, 0, cell height. The height is negative
  // because rows run southwards; 10 degrees over 20 rows gives -0.5.
  const geofiles::GeoTransform transform = {g.box.west, g.Step(), 0, g.box.north, 0, -(g.box.north - g.box.south) / g.rows};
  const geofiles::WriteResult r =
      gdal.WriteGeoTiff(temp, raster.values, g.columns, g.rows, transform, c.type <= 3 ? "count" : "", c.type);
  if (r == geofiles::WriteResult::Written) return RenameInto(temp, path, error);
  const char* why = gdal.LastError();
  // The message is copied into error before Unlink runs, since why points at text GDAL owns and a
  // further call could change it.
  error = path + ": " + (r == geofiles::WriteResult::NotCreated && !why[0] ? "cannot be written" : why);
  gdal.Unlink(temp.c_str());
  return false;
}

std::vector<std::uint32_t> Unpremultiplied(const drawkit::Picture& p) {
  std::vector<std::uint32_t> out(p.pixels.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint32_t px = p.pixels[i], a = px >> 24;
    // Divides alpha back out with rounding, as PNG stores straight alpha. With a = 128, a channel
    // of 64 becomes (64 * 255 + 64) / 128 = 128. Zero alpha gives 0 instead of dividing by zero,
    // and the cap stops a channel larger than its alpha from spilling into the next one.
    auto un = [a](std::uint32_t v) { return a ? std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) : 0; };
    out[i] = a << 24 | un(px >> 16 & 0xFF) << 16 | un(px >> 8 & 0xFF) << 8 | un(px & 0xFF);
  }
  return out;
}

std::string XmlEscaped(const std::string& s) {
  std::string out;
  for (char ch : s) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string Kml(const GeoBox& box, const std::string& name, const std::string& cells, const std::string& legend) {
  char coords[256];
  // Nine significant digits keep six decimals on a longitude such as 123.456789.
  std::snprintf(coords, sizeof coords, "<north>%.9g</north><south>%.9g</south><east>%.9g</east><west>%.9g</west>",
                box.north, box.south, box.east, box.west);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml "
         "xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>" +
         XmlEscaped(name) + "</name>\n<GroundOverlay>\n<name>" + XmlEscaped(name) + "</name>\n<Icon><href>" +
         XmlEscaped(cells) + "</href></Icon>\n<LatLonBox>" + coords +
         "</LatLonBox>\n</GroundOverlay>\n<ScreenOverlay>\n<name>Legend</name>\n<Icon><href>" + XmlEscaped(legend) +
         "</href></Icon>\n<overlayXY x=\"0\" y=\"1\" xunits=\"fraction\" yunits=\"fraction\"/>\n"
         "<screenXY x=\"0.01\" y=\"0.99\" xunits=\"fraction\" yunits=\"fraction\"/>\n"
         "<size x=\"0\" y=\"0\" xunits=\"pixels\" yunits=\"pixels\"/>\n</ScreenOverlay>\n</Document>\n</kml>\n";
}

bool WriteOverlay(const geofiles::Api& gdal, Kelmor& map, const Raster& raster, const Colormap& c, const std::string& path, bool zipped,
                  std::string& error) {
  std::string stem = fs::path(path).stem().string();
  drawkit::Picture legend = RenderLegend(map, c, 260, 360);
  auto fail = [&](const std::string& why) {
    error = path + ": " + (why.empty() ? std::string("cannot be written") : why);
    return false;
  };
  if (zipped) {
    // The archive's name must hold no other ".kmz" for the zip file system to find it.
    std::string temp =
        (fs::path(path).parent_path() / (".celdra-part-" + std::to_string(::getpid()) + ".kmz")).string();
    std::string root = "/vsizip/" + temp + "/";
    // The chain stops at the first failure, which leaves LastError describing that step.
    bool ok = gdal.WriteText(root + "doc.kml", Kml(raster.grid.box, stem, "cells.png", "legend.png")) &&
              gdal.WritePng(raster.colours, raster.grid.columns, raster.grid.rows, root + "cells.png") &&
              gdal.WritePng(Unpremultiplied(legend), legend.width, legend.height, root + "legend.png");
    if (!ok) {
      std::string why = gdal.LastError();
      gdal.Unlink(temp.c_str());
      return fail(why);
    }
    return RenameInto(temp, path, error);
  }
  // A .kml puts its images beside it, named after it.
  fs::path dir = fs::path(path).parent_path();
  // For map.kml these are map_cells.png and map_legend.png. The document refers to these final
  // names, although the images are first written under temporary ones.
  std::string cellsName = stem + "_cells.png", legendName = stem + "_legend.png";
  std::string cells = (dir / cellsName).string(), legendPath = (dir / legendName).string();
  std::string tKml = TempBeside(path, ".kml"), tCells = TempBeside(cells, ".png"),
              tLegend = TempBeside(legendPath, ".png");
  bool ok = gdal.WriteText(tKml, Kml(raster.grid.box, stem, cellsName, legendName)) &&
            gdal.WritePng(raster.colours, raster.grid.columns, raster.grid.rows, tCells) &&
            gdal.WritePng(Unpremultiplied(legend), legend.width, legend.height, tLegend);
  if (!ok) {
    // The reason is read before the clean-up, whose own calls could replace it.
    std::string why = gdal.LastError();
    for (const auto& t : {tKml, tCells, tLegend}) gdal.Unlink(t.c_str());
    return fail(why);
  }
  // The .kml is renamed last, so the new document appears only once both images it refers to are
  // in place.
  return RenameInto(tCells, cells, error) && RenameInto(tLegend, legendPath, error) && RenameInto(tKml, path, error);
}

}  // namespace

// A size of 0 x 0 selects the default picture size worked out below.
bool ExportColormap(Kelmor& map, const std::string& path, const std::optional<GeoBox>& box, std::string& error) {
  return ExportColormap(map, path, box, 0, 0, error);
}

bool ExportColormap(Kelmor& map, const std::string& path, const std::optional<GeoBox>& box, int width, int height,
                    std::string& error) {
  std::string ext = Lower(fs::path(path).extension().string());
  bool picture = drawkit::ImageFormatForPath(path) != drawkit::ImageFormat::Unknown;
  if (!picture && ext != ".tif" && ext != ".kmz" && ext != ".kml") {
    error = path + ": unknown file type (.png, .jpg, .bmp, .tif, .kmz or .kml)";
    return false;
  }
  MapControl& control = MapOf(map);
  const Colormap* shown = Shown(control);
  if (!shown && !picture) {
    error = path + ": the map has no colour map to export";
    return false;
  }
  // An explicit box comes first, then the grid of the shown colour map, then the current view. The
  // last case is reached only by pictures, as the other formats have already returned without a
  // colour map.
  GeoBox area = box ? *box : shown ? shown->Values().grid.box : control.view;
  if (picture) {
    GeoBox saved = control.view;
    // The view is borrowed for the drawing and put back after the call, whether it returned true
    // or false.
    control.view = area;
    double aspect = (area.east - area.west) / std::max(1e-9, area.north - area.south);
    if (width <= 0 || height <= 0) {
      int mapWidth = 1200;
      width = mapWidth + 280;
      // An area 40 by 20 degrees has aspect 2, so the height is 1200 / 2 + 16 = 616. An area 10 by
      // 60 would need 7216 and is held at 4000.
      height = std::clamp(static_cast<int>(std::lround(mapWidth / aspect)) + 16, 360, 4000);
    }
    bool ok = WriteMapPicture(map, path, width, height, error);
    control.view = saved;
    return ok;
  }
  std::string why;
  const geofiles::Api* gdal = GeoFiles(&why);
  if (!gdal) {
    error = path + ": " + why;
    return false;
  }
  // Clears any message left by earlier GDAL work, because the writers quote LastError as the
  // reason for this export's failure.
  gdal->ResetError();
  Raster raster = Resample(*shown, *control.colormapLayer, area);
  if (ext == ".tif") return WriteGeoTiff(*gdal, raster, *shown, path, error);
  return WriteOverlay(*gdal, map, raster, *shown, path, ext == ".kmz", error);
}

}  // namespace model
