/*
 * Draws a map of the model onto a renderer, to picture files and legends, and serves the map
 * control through a host object. PaintMap picks the first visible colormap, computes it, fits a
 * Projection into the room left of the legend and then paints base, cells, regions, tracks and
 * swaths in that order under one clip. Every painter goes through Projection to turn latitude and
 * longitude into pixels, and DrawResampled goes the other way for rasters that cannot simply be
 * stretched. Colormap values must be computed before the cell colouring functions read them.
 * Colours travel as straight ARGB and are premultiplied just before an image is drawn.
 */
#include "model/map/MapPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "celdralib/map/MapControlHost.h"
#include "mfc/String.h"
#include "model/colormaps/ColourScale.h"
#include "model/colormaps/Engine.h"
#include "model/colormaps/LandRaster.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/sensors/SensorObjects.h"
#include "xtp/draw/CairoRenderer.h"
#include "xtp/draw/ImageFile.h"
#include "win/Parallel.h"
#include "xtp/draw/Legend.h"

namespace model {
namespace {

using drawkit::Argb;
using drawkit::PointD;
using drawkit::RectD;

// Opaque ARGB colours for one background. kBlack is chosen when the legend's background is 0,
// kWhite otherwise, so map and legend match.
struct Palette {
  Argb background, ocean, land, border, region, text;
};
constexpr Palette kWhite{0xFFFFFFFF, 0xFFDCEBF5, 0xFFF2EEE4, 0xFF9A9A9A, 0xFF1F1F1F, 0xFF000000};
constexpr Palette kBlack{0xFF000000, 0xFF0E1B2C, 0xFF2E2E2A, 0xFF6E6E6E, 0xFFE8E8E8, 0xFFFFFFFF};

constexpr double kDeg = M_PI / 180.0;
// Mercator's y grows without limit towards the poles, so latitudes are held within this one. At 85
// degrees Y gives about 179.4, which makes a whole-world map nearly square.
constexpr double kMercatorLimit = 85.0;

// The map's projection fitted into the room: 0 plate carree and 1 Mercator over the view box,
// 2 orthographic, the whole globe centred on the view box's centre. Projected units are degrees
// (the globe's radius 90 in the orthographic one).
struct Projection {
  long id = 0;
  GeoBox box;
  double lat0 = 0, lon0 = 0;
  double x0 = 0, y1 = 0;  // projected left and top
  RectD area;
  double scale = 1;
  // One scale serves both axes, the smaller of the two that fit, and the spare room is split
  // evenly. A plate carree view of 360 by 180 degrees in a room of 800 by 600 gets min(2.22,
  // 3.33), so the area is 800 by 400 with 100 pixels free above and below. The view box must have
  // a width and a height, since both are divisors. Y may be called here because it reads nothing
  // but id, which is already set.
  Projection(long projection, const GeoBox& b, const RectD& room) : id(projection), box(b) {
    lat0 = (b.north + b.south) / 2;
    lon0 = (b.east + b.west) / 2;
    double xa, ya, xb, yb;
    if (id == 2) {
      xa = -90, xb = 90, ya = -90, yb = 90;
    } else {
      xa = b.west, xb = b.east, ya = Y(b.south), yb = Y(b.north);
    }
    x0 = xa;
    y1 = yb;
    double w = xb - xa, h = yb - ya;
    scale = std::min(room.Width() / w, room.Height() / h);
    double x = room.left + (room.Width() - w * scale) / 2, y = room.top + (room.Height() - h * scale) / 2;
    area = {x, y, x + w * scale, y + h * scale};
  }
  // Works in degrees, like longitude, so that one scale fits both axes. Outside Mercator the
  // latitude is its own projected value.
  double Y(double lat) const {
    if (id != 1) return lat;
    double l = std::clamp(lat, -kMercatorLimit, kMercatorLimit) * kDeg;
    return std::log(std::tan(M_PI / 4 + l / 2)) / kDeg;
  }
  // The point of a place; false (orthographic) when it is on the far side.
  bool Project(double lat, double lon, PointD& out) const {
    double x, y;
    if (id == 2) {
      double p = lat * kDeg, l = (lon - lon0) * kDeg, p0 = lat0 * kDeg;
      // The cosine of the angle between the place and the globe's centre point: negative means
      // more than 90 degrees away, hence behind the globe. The point is still written to out in
      // that case, so callers must look at the result.
      double cosc = std::sin(p0) * std::sin(p) + std::cos(p0) * std::cos(p) * std::cos(l);
      x = 90 * std::cos(p) * std::sin(l);
      y = 90 * (std::cos(p0) * std::sin(p) - std::sin(p0) * std::cos(p) * std::cos(l));
      out = {area.left + (x - x0) * scale, area.top + (y1 - y) * scale};
      return cosc >= 0;
    }
    x = lon;
    y = Y(lat);
    out = {area.left + (x - x0) * scale, area.top + (y1 - y) * scale};
    // A flat projection accepts places outside the view box too; they land outside area, and the
    // clip set in PaintMap cuts them off.
    return true;
  }
  // Drops the far-side result, so it suits the flat projections. PaintBase and PaintCells call it
  // after the orthographic case has been dealt with.
  PointD At(double lat, double lon) const {
    PointD p;
    Project(lat, lon, p);
    return p;
  }
  // The place at a point; false off the map.
  bool Inverse(PointD at, double& lat, double& lon) const {
    // Undoes the fitting first: pixels back to projected units, with y turned round because it
    // grows downwards on the screen and northwards on the map.
    double x = x0 + (at.x - area.left) / scale, y = y1 - (at.y - area.top) / scale;
    if (id == 2) {
      // The distance from the globe's centre as a share of its radius. Above 1 the point lies
      // beside the globe, and asin would have no answer.
      double rho = std::hypot(x, y) / 90;
      if (rho > 1) return false;
      double c = std::asin(rho), p0 = lat0 * kDeg;
      // At the exact centre the general formula would divide zero by zero, so the centre's own
      // latitude is taken. The longitude needs no such case, as atan2 of two zeros yields 0 and
      // leaves lon0.
      lat =
          rho == 0 ? lat0 : std::asin(std::cos(c) * std::sin(p0) + (y / 90) * std::sin(c) * std::cos(p0) / rho) / kDeg;
      lon = lon0 + std::atan2((x / 90) * std::sin(c),
                              rho * std::cos(p0) * std::cos(c) - (y / 90) * std::sin(p0) * std::sin(c)) /
                       kDeg;
      // Adding lon0 can pass the date line: 170 plus 30 gives 200, which becomes -160, the form in
      // which grid columns are looked up.
      lon = std::remainder(lon, 360.0);
      return true;
    }
    lon = x;
    // The inverse of the logarithm in Y. In plate carree the projected y is already the latitude,
    // which may fall beyond a pole and is then refused below.
    lat = id == 1 ? (2 * std::atan(std::exp(y * kDeg)) - M_PI / 2) / kDeg : y;
    return lat >= -90 && lat <= 90;
  }
  // Whether a lat/lon image can be drawn as it stands (straight scaling).
  bool Linear() const { return id == 0; }
};

// A lat/lon raster drawn under any projection: each pixel of the map area takes the colour of
// the cell its place falls in.
void DrawResampled(drawkit::Renderer& r, const Projection& p, const Grid& grid,
                   const std::function<std::uint32_t(std::size_t)>& colour) {
  // Cut down to whole pixels, and at least one, so that the image is later drawn at exactly its
  // own size without a second scaling.
  int w = std::max(1, static_cast<int>(p.area.Width())), h = std::max(1, static_cast<int>(p.area.Height()));
  // Zero is fully transparent: pixels beside the globe or outside the grid leave what was painted
  // before untouched.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
  double rowStep = (grid.box.north - grid.box.south) / grid.rows;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double lat, lon;
      // Samples at the pixel's centre, hence the half.
      if (!p.Inverse({p.area.left + x + 0.5, p.area.top + y + 0.5}, lat, lon)) continue;
      // Rows count southwards from the north edge. With rows of one degree from 90, latitude 88.5
      // falls in row 1. A place exactly on the south edge yields row == rows and is skipped by the
      // range check.
      int row = static_cast<int>(std::floor((grid.box.north - lat) / rowStep));
      int col = static_cast<int>(std::floor((lon - grid.box.west) / grid.Step()));
      if (row < 0 || row >= grid.rows || col < 0 || col >= grid.columns) continue;
      pixels[static_cast<std::size_t>(y) * w + x] = colour(static_cast<std::size_t>(row) * grid.columns + col);
    }
  r.DrawImage(pixels.data(), w, h, {p.area.left, p.area.top, p.area.left + w, p.area.top + h});
}

std::uint32_t Premultiplied(std::uint32_t argb) {
  std::uint32_t a = argb >> 24;
  // Adding 127 rounds to the nearest value instead of down. For 0x80FF0000 the red is (255 * 128 +
  // 127) / 255 = 128, giving 0x80800000.
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | mul(argb >> 16 & 0xFF) << 16 | mul(argb >> 8 & 0xFF) << 8 | mul(argb & 0xFF);
}

// A COLORREF holds red in its lowest byte, ARGB holds blue there, so the two change places.
// 0x0000FF, pure red, becomes 0xFFFF0000; whatever is in the top byte is replaced by full opacity.
Argb FromColorRef(ULONG bgr) { return 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF); }

void PaintBase(drawkit::Renderer& r, const Projection& p, const Palette& palette, bool borders) {
  if (p.id == 2) {
    // The far side hides polygon edges: the globe is drawn from the land raster.
    Grid grid{GeoBox{}, 3600, 1800};
    auto land = LandRaster::For(grid);
    std::uint32_t ocean = Premultiplied(palette.ocean), ground = Premultiplied(palette.land);
    DrawResampled(r, p, grid,
                  [&](std::size_t i) { return land->size() == grid.Size() && (*land)[i] ? ground : ocean; });
    return;
  }
  r.FillRect(p.area, palette.ocean);
  drawkit::Fill land{palette.land};
  // Without borders the outline is still stroked, but in the land's colour, so that neighbouring
  // countries run together.
  drawkit::Stroke border{borders ? palette.border : palette.land, 0.5};
  for (const auto& polygon : LandRaster::Polygons()) {
    drawkit::Path path;
    for (const auto& ring : polygon) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        PointD at = p.At(ring[i].lat, ring[i].lon);
        if (i == 0) path.MoveTo(at);
        else path.LineTo(at);
      }
      path.Close();
    }
    r.DrawPath(path, &border, &land);
  }
}

// Expects the colormap to have been computed by the caller; an empty grid draws nothing.
void PaintCells(drawkit::Renderer& r, const Projection& p, const Colormap& c, const LayerDescriptor& mask) {
  const ColormapValues& v = c.Values();
  if (v.grid.Size() == 0) return;
  // A copy, because smoothing multiplies its rows and columns below. They must match the pixel
  // array, which DrawResampled indexes by this grid, while the colormap's own grid has to stay as
  // it is.
  Grid grid = v.grid;
  std::vector<std::uint32_t> pixels;
  if (c.smooth) {
    pixels = SmoothCellColours(c, mask, kSmoothFactor);
    grid.columns *= kSmoothFactor;
    grid.rows *= kSmoothFactor;
  } else {
    pixels = CellColours(c, mask);
  }
  for (auto& px : pixels) px = Premultiplied(px);
  if (!p.Linear()) {
    DrawResampled(r, p, grid, [&pixels](std::size_t i) { return pixels[i]; });
    return;
  }
  // In plate carree every cell has the same size on the screen, so stretching the image between
  // two projected corners is enough.
  PointD a = p.At(grid.box.north, grid.box.west), b = p.At(grid.box.south, grid.box.east);
  r.DrawImage(pixels.data(), grid.columns, grid.rows, {a.x, a.y, b.x, b.y});
}

void PaintRegion(drawkit::Renderer& r, const Projection& p, const MapRegion& region, const Palette& palette) {
  // Tested before the children, so a hidden container hides everything inside it, whatever the
  // children's own flags say.
  if (!region.visible) return;
  if (region.IsContainer()) {
    for (const auto& child : region.children->items) PaintRegion(r, p, *child, palette);
    return;
  }
  drawkit::Stroke stroke{palette.region, 1.5};
  drawkit::Path path;
  // Edges are straight in latitude/longitude (as Holds tests them), so each is traced in steps
  // of at most a degree: curved where the projection bends them, cut where they leave the globe.
  auto polyline = [&](const std::vector<LatLonDeg>& pts, bool closed) {
    std::vector<LatLonDeg> traced;
    // A closed line has one edge per point, the last leading back to the first; an open one has
    // one fewer. The empty case is separate because size() - 1 would wrap round to a huge number.
    const std::size_t edges = closed ? pts.size() : (pts.empty() ? 0 : pts.size() - 1);
    for (std::size_t i = 0; i < edges; ++i) {
      const LatLonDeg& a = pts[i];
      const LatLonDeg& b = pts[(i + 1) % pts.size()];
      // From (0, 0) to (0.5, 2.4) the larger difference is 2.4, so the edge takes 3 steps. The
      // loop emits the start and the two points between; the end comes as the start of the next
      // edge.
      int steps =
          std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(b.lat - a.lat), std::fabs(b.lon - a.lon)))));
      for (int k = 0; k < steps; ++k)
        traced.push_back({a.lat + (b.lat - a.lat) * k / steps, a.lon + (b.lon - a.lon) * k / steps});
    }
    // An open line has no next edge to supply its last point.
    if (!closed && !pts.empty()) traced.push_back(pts.back());
    if (pts.size() == 1) traced = pts;
    // pen tells whether the path has a point to continue from, whole whether no point was lost
    // behind the globe.
    bool pen = false, whole = true;
    for (const auto& pt : traced) {
      PointD at;
      if (!p.Project(pt.lat, pt.lon, at)) {
        pen = false;
        whole = false;
        continue;
      }
      if (!pen) path.MoveTo(at);
      else path.LineTo(at);
      pen = true;
    }
    // Closing a line that was cut would draw a straight chord across the globe between its two
    // loose ends.
    if (closed && whole) path.Close();
  };
  switch (region.kind) {
    case kRegionPolygon: polyline(region.points, true); break;
    case kRegionPolyline: polyline(region.points, false); break;
    case kRegionRectangle:
      if (region.points.size() >= 2) {
        const auto& a = region.points[0];
        const auto& b = region.points[1];
        // Two opposite corners suffice, in whichever order they were given; the other two take the
        // latitude of one and the longitude of the other.
        polyline({{a.lat, a.lon}, {a.lat, b.lon}, {b.lat, b.lon}, {b.lat, a.lon}}, true);
      }
      break;
    case kRegionCircle: {
      GeoBox box;
      // Serves as a check here: the box itself is not used, but a circle that has none is not
      // drawn.
      if (!region.Box(box)) return;
      // Traced by its boundary points on a fine bearing step.
      std::vector<LatLonDeg> ring;
      // The radius as an angle at the earth's centre, in radians: about 111.2 km make one degree.
      const double d = region.radiusKm / 6371.0088, lat0 = region.points[0].lat * M_PI / 180,
                   lon0 = region.points[0].lon * M_PI / 180;
      // 97 points, 3.75 degrees of bearing apart, beginning due north; the last repeats the first.
      // Longitudes are not wrapped, so a small circle around 179 east runs on past 180 instead of
      // jumping to the other edge.
      for (int k = 0; k <= 96; ++k) {
        double az = 2 * M_PI * k / 96;
        double lat = std::asin(std::sin(lat0) * std::cos(d) + std::cos(lat0) * std::sin(d) * std::cos(az));
        double lon = lon0 + std::atan2(std::sin(az) * std::sin(d) * std::cos(lat0),
                                       std::cos(d) - std::sin(lat0) * std::sin(lat));
        ring.push_back({lat * 180 / M_PI, lon * 180 / M_PI});
      }
      polyline(ring, true);
      break;
    }
    case kRegionPoint:
    case kRegionMultipoint: {
      drawkit::Fill fill{palette.region};
      for (const auto& pt : region.points) {
        PointD at;
        if (p.Project(pt.lat, pt.lon, at)) drawkit::AddCircle(path, at, 5);
      }
      // Points are filled discs without an outline, so they are drawn here and skip the common
      // stroke after the switch.
      r.DrawPath(path, nullptr, &fill);
      return;
    }
    default: return;
  }
  r.DrawPath(path, &stroke, nullptr);
}

// The satellites the map draws, each once: the visible ones of the scenario, then those of the
// visible constellations.
std::vector<const Satellite*> MapSatellites(Kelmor& map) {
  std::vector<const Satellite*> shown;
  auto add = [&shown](const Satellite* s) {
    if (std::find(shown.begin(), shown.end(), s) == shown.end()) shown.push_back(s);
  };
  for (const auto& s : map.satellites->items)
    if (s->visible) add(s.get());
  // The constellation's flag decides for its members: a satellite whose own flag is off still
  // appears through a visible constellation. The list holds plain pointers into the map's
  // collections and must not outlive changes to them.
  for (const auto& c : map.constellations->items)
    if (c->visible)
      for (const auto& s : c->satellites->items) add(s.get());
  return shown;
}

// The visible satellites' ground tracks over the tracks' span, one sample a minute.
void PaintTracks(drawkit::Renderer& r, const Projection& p, Kelmor& map, const TrackDisplay& tracks) {
  double days = tracks.end - tracks.start;
  // Written as a negation so that a span that is not a number is refused along with an empty or
  // reversed one.
  if (!(days > 0)) return;
  const std::vector<const Satellite*> shown = MapSatellites(map);
  // DATE counts days, so two days give 2880 steps. Beyond about 13.9 days the limit of 20000 holds
  // and samples lie more than a minute apart; very short spans still get two steps.
  const int steps = static_cast<int>(std::clamp(days * 1440.0, 2.0, 20000.0));
  for (const Satellite* sat : shown) {
    const Orbit* orbit = sat->CurrentOrbit();
    if (!orbit) continue;
    drawkit::Path path;
    bool pen = false;
    double lastLon = 0;
    for (int i = 0; i <= steps; ++i) {
      DATE t = tracks.start + days * i / steps;
      Geodetic g;
      try {
        g = SubSatellitePoint(orbit->PathAt(t), t);
      } catch (...) {
        // No orbit data at that instant: the track has a gap there.
        pen = false;
        continue;
      }
      PointD at;
      bool seen = p.Project(g.latitudeDeg, g.longitudeDeg, at);
      // The track leaves one edge of a flat map and comes in at the other.
      if (!seen || (pen && p.id != 2 && std::fabs(g.longitudeDeg - lastLon) > 180.0)) pen = false;
      if (seen) {
        if (pen) path.LineTo(at);
        else path.MoveTo(at);
        pen = true;
      }
      // Kept even for points that were not drawn; the pen test above prevents comparing with a
      // value from before a gap.
      lastLon = g.longitudeDeg;
    }
    drawkit::Stroke stroke{FromColorRef(sat->style->color), 1.2};
    r.DrawPath(path, &stroke, nullptr);
  }
}

// The strips of the shown acquisitions: each pair of consecutive footprints one quadrilateral,
// filled in the satellite's colour where the mode's display fills, else outlined.
void PaintSwaths(drawkit::Renderer& r, const Projection& p, Kelmor& map) {
  for (const ShownSwath& shown : ShownSwaths(map)) {
    const Swath& swath = *shown.swath;
    const Argb colour = FromColorRef(shown.satellite->style->color);
    drawkit::Stroke stroke{colour, 1.0};
    // The same colour at about half opacity, so the map shows through and overlaps remain visible.
    drawkit::Fill fill{(colour & 0x00FFFFFFu) | 0x80000000u};
    drawkit::Path path;
    // Takes the first and last point of a footprint as the two sides of the strip, so a footprint
    // needs at least one point.
    auto edges = [&](const FootprintData& f, LatLonDeg& first, LatLonDeg& last) {
      SurfaceLatLonDeg(f.ecefM.front(), swath.surfaceModel, first.lat, first.lon);
      SurfaceLatLonDeg(f.ecefM.back(), swath.surfaceModel, last.lat, last.lon);
    };
    // n footprints make n - 1 quadrilaterals. A single one would make none, so it is let through
    // once and joined to itself, which leaves a line from one side to the other.
    for (std::size_t i = 0; i + 1 < swath.footprints.size() || (i == 0 && swath.footprints.size() == 1); ++i) {
      LatLonDeg a0, a1, b0, b1;
      edges(swath.footprints[i], a0, a1);
      if (swath.footprints.size() == 1) {
        b0 = a0, b1 = a1;
      } else {
        edges(swath.footprints[i + 1], b0, b1);
      }
      // In order round the outline; with b0 before b1 the sides would cross like a bow tie.
      const LatLonDeg corners[] = {a0, a1, b1, b0};
      PointD at[4];
      bool seen = true;
      for (int k = 0; k < 4; ++k) {
        seen = seen && p.Project(corners[k].lat, corners[k].lon, at[k]);
        // A strip across the edge of a flat map would be drawn across the whole map.
        if (p.id != 2 && std::fabs(corners[k].lon - corners[0].lon) > 180.0) seen = false;
      }
      if (!seen) continue;
      path.MoveTo(at[0]);
      for (int k = 1; k < 4; ++k) path.LineTo(at[k]);
      path.Close();
    }
    r.DrawPath(path, &stroke, shown.filled ? &fill : nullptr);
  }
}

// The legend's labels: every whole number of a count map (thinned to the tick count), else
// tickCount + 1 evenly spaced values.
std::vector<double> LegendValues(const Colormap& c) {
  std::vector<double> values;
  // At least one, because the tick count divides below.
  long ticks = std::clamp(c.legend->tickCount, 1L, 50L);
  if (c.type <= 3) {
    double low = std::ceil(c.minimum), high = std::floor(c.maximum);
    // From 0 to 100 with 10 ticks: 101 / 11 is 9.2, rounded up to 10, giving the labels 0, 10 and
    // so on to 100. The step is never under 1, so no number repeats. A range without a whole
    // number in it gets no labels.
    double step = std::max(1.0, std::ceil((high - low + 1) / static_cast<double>(ticks + 1)));
    for (double x = low; x <= high && values.size() < 60; x += step) values.push_back(x);
  } else {
    for (long i = 0; i <= ticks; ++i)
      values.push_back(c.minimum + (c.maximum - c.minimum) * static_cast<double>(i) / ticks);
  }
  return values;
}

// Returns the y where the legend ends, from which RenderLegend works out the height it needs.
double PaintLegend(drawkit::Renderer& r, Kelmor& map, const Colormap& c, const RectD& room, const Palette& palette) {
  const ColormapLegend& legend = *c.legend;
  ColourScale scale{c.minimum, c.maximum, c.type <= 3, legend.reversed, 1.0};
  std::vector<drawkit::LegendItem> items;
  for (double x : LegendValues(c)) {
    std::uint32_t colour = scale.Colour(x);
    // The units factor changes the text alone; the colour is looked up with the unscaled value. A
    // colour of 0 is replaced by the background, so the swatch looks empty.
    items.push_back({FormatLabel(legend.labelFormat, x * legend.unitsFactor), colour ? colour : palette.background,
                     drawkit::Swatch::Area});
  }
  drawkit::LegendStyle style;
  style.font.pixelSize = 12;
  style.textColor = palette.text;
  style.background = palette.background;
  style.border = palette.border;
  drawkit::Font titleFont{"DejaVu Sans", 12, true};
  std::string title = WideToUtf8(ExpandLegendTitle(legend.title, map.clock->start, map.clock->end));
  // The edit control's line breaks.
  title.erase(std::remove(title.begin(), title.end(), '\r'), title.end());
  drawkit::FittedText fitted = drawkit::FitText(r, title, titleFont, room.Width() - 8, 6);
  double y = room.top + 8;
  if (!title.empty()) {
    r.DrawText(fitted.text, fitted.font, palette.text, {room.left + 4, y}, drawkit::Anchor::TopLeft);
    y += fitted.size.height + 8;
  }
  // The labels get whatever height the title has left over.
  drawkit::LegendLayout layout = drawkit::LayoutLegend(r, items, style, {room.Width() - 8, room.bottom - y - 4});
  drawkit::PaintLegend(r, layout, style, {room.left + 4, y});
  return y + layout.size.height;
}

}  // namespace

// Returns one straight ARGB colour per cell, in the grid's row order; PaintCells does the
// premultiplying. The colormap must have been computed.
std::vector<std::uint32_t> CellColours(const Colormap& c, const LayerDescriptor& mask) {
  const ColormapValues& v = c.Values();
  ColourScale scale{c.minimum, c.maximum, c.type <= 3, c.reversed, c.opacity};
  std::vector<std::uint32_t> pixels(v.grid.Size());
  // Painted in the texel's colour (inverted on request): the background the mask leaves.
  const LayerStyle* style = mask.style.get();
  // A layer colour other than black gives black hidden cells; black, or no style at all, gives
  // white. The invert flag swaps the two.
  ULONG texel = style && (style->color & 0xFFFFFF) ? 0x000000 : 0xFFFFFF;
  if (style && style->invert) texel ^= 0xFFFFFF;
  const std::uint32_t hidden = FromColorRef(texel);
  // On the platform's threads: a scale dialog recolours the whole map at every keystroke.
  constexpr std::size_t kChunk = 16384;
  const int threads = win::WorkerCount();
  InArena(threads, [&] {
    // The chunk count is rounded up: 40000 cells make 3 chunks, the last running from 32768 to
    // 40000. Chunks write separate ranges of pixels, so no lock is needed.
    ParallelOver(threads, (pixels.size() + kChunk - 1) / kChunk, [&](std::size_t chunk) {
      const std::size_t end = std::min(pixels.size(), (chunk + 1) * kChunk);
      for (std::size_t i = chunk * kChunk; i < end; ++i) pixels[i] = v.hidden[i] ? hidden : scale.Colour(v.values[i]);
    });
  });
  return pixels;
}

std::vector<std::uint32_t> SmoothCellColours(const Colormap& c, const LayerDescriptor& mask, int factor) {
  return SmoothColours(c.Values(), ColourScale{c.minimum, c.maximum, c.type <= 3, c.reversed, c.opacity},
                       CellColours(c, mask), factor);
}

// Blends the values and colours the result, instead of blending colours, so every shade is one the
// scale really has. flat supplies the colours of cells that take no part and must have one entry
// per cell of the grid.
std::vector<std::uint32_t> SmoothColours(const ColormapValues& v, const ColourScale& scale,
                                         const std::vector<std::uint32_t>& flat, int factor) {
  const Grid& g = v.grid;
  const bool global = g.box.west <= -180 && g.box.east >= 180;
  const int w = g.columns * factor, h = g.rows * factor;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    // Position in cell units, 0 at the first cell's centre.
    const double cy = (y + 0.5) / factor - 0.5;
    const int r0 = static_cast<int>(std::floor(cy));
    const double fy = cy - r0;
    for (int x = 0; x < w; ++x) {
      const double cx = (x + 0.5) / factor - 0.5;
      const int c0 = static_cast<int>(std::floor(cx));
      const double fx = cx - c0;
      const std::size_t own = static_cast<std::size_t>(y / factor) * g.columns + x / factor;
      std::uint32_t& px = out[static_cast<std::size_t>(y) * w + x];
      // A hidden or empty cell keeps its flat colour over its whole block, so the mask's edge
      // stays sharp and values do not bleed into it.
      if (v.hidden[own] || std::isnan(v.values[own])) {
        px = flat[own];
        continue;
      }
      // Between the four nearest centres; a neighbour without a value (or off the grid) gives
      // its weight to the others.
      double sum = 0, weight = 0;
      for (int dr = 0; dr <= 1; ++dr)
        for (int dc = 0; dc <= 1; ++dc) {
          int row = r0 + dr, col = c0 + dc;
          if (row < 0 || row >= g.rows) continue;
          if (col < 0 || col >= g.columns) {
            if (!global) continue;
            // On a grid right round the earth, column -1 is the last one and the column after the
            // last is the first, so no seam shows at the date line. Rows do not wrap.
            col = (col + g.columns) % g.columns;
          }
          const std::size_t at = static_cast<std::size_t>(row) * g.columns + col;
          if (v.hidden[at] || std::isnan(v.values[at])) continue;
          const double wgt = (dr ? fy : 1 - fy) * (dc ? fx : 1 - fx);
          sum += wgt * v.values[at];
          weight += wgt;
        }
      // Dividing by the weight gathered makes up for missing neighbours: a lone value 8 with
      // weight 0.625 sums to 5, and 5 / 0.625 is 8 again.
      px = weight > 0 ? scale.Colour(sum / weight) : flat[own];
    }
  }
  return out;
}

drawkit::Picture RenderLegend(Kelmor& map, const Colormap& c, int width, int height) {
  const Palette& palette = c.legend->background == 0 ? kBlack : kWhite;
  double used = height;
  auto paint = [&](drawkit::Renderer& r, const RectD& b) {
    r.FillRect(b, palette.background);
    used = PaintLegend(r, map, c, b, palette);
  };
  // A trial run whose picture is dropped; it is there for paint to store the legend's end in used.
  drawkit::RenderPicture(width, height, paint);
  // Cut to what the legend takes.
  int fitted = std::clamp(static_cast<int>(std::ceil(used)) + 12, 1, height);
  return drawkit::RenderPicture(width, fitted, paint);
}

namespace {

// Lets the map control work on model objects it knows merely as IDispatch pointers. Each method
// checks the pointer with dynamic_cast and Iface before the static_cast; a null or foreign object
// yields null or false, or is ignored.
class ModelMapControlHost : public CMapControlHost {
public:
  LPDISPATCH CreateViewMap(LPDISPATCH mainMap) override {
    auto* object = dynamic_cast<DispatchObject*>(mainMap);
    if (!object || object->Iface() != Interface::CKelmor) return nullptr;
    return MakeViewMap(static_cast<Kelmor&>(*object)).AddRefed();
  }
  void Paint(LPDISPATCH map, drawkit::Renderer& r, const drawkit::RectD& bounds) override {
    auto* object = dynamic_cast<DispatchObject*>(map);
    if (object && object->Iface() == Interface::CKelmor) PaintMap(static_cast<Kelmor&>(*object), r, bounds);
  }
  LPDISPATCH NewDrawnRegion(LPDISPATCH map, const std::vector<MapPointDeg>& vertices) override {
    auto* object = dynamic_cast<DispatchObject*>(map);
    if (!object || object->Iface() != Interface::CKelmor) return nullptr;
    // The new region is not added to the map's regions here; the caller receives the reference and
    // decides.
    auto region = Make<MapRegion>(object->Context(), L"", true, kRegionPolygon);
    for (const MapPointDeg& v : vertices) region->points.push_back({v.lat, v.lon});
    return region.AddRefed();
  }
  bool HasArea(LPDISPATCH region) override {
    auto* object = dynamic_cast<DispatchObject*>(region);
    return object && object->Iface() == Interface::CXMapRegion && DrawnAreaDeg2(static_cast<MapRegion&>(*object)) > 0;
  }
  void SetRegionName(LPDISPATCH region, const wchar_t* name) override {
    auto* object = dynamic_cast<DispatchObject*>(region);
    if (object && object->Iface() == Interface::CXMapRegion && name) static_cast<MapRegion&>(*object).name = name;
  }
};

}  // namespace

std::vector<ShownSwath> ShownSwaths(Kelmor& map) {
  const std::vector<const Satellite*> satellites = MapSatellites(map);
  std::vector<ShownSwath> out;
  for (const Satellite* satellite : satellites)
    for (const auto& sensor : satellite->sensors->items) {
      if (!sensor->visible) continue;
      for (const auto& mode : sensor->modes->items) {
        if (!mode->display->visible) continue;
        // PaintSwaths relies on this filter: what gets through is computed and has at least one
        // footprint. The entries point into the map's collections and own nothing.
        for (const auto& swath : mode->swaths->items)
          if (swath->display->visible && swath->computed && !swath->footprints.empty())
            out.push_back({satellite, swath.get(), mode->display->filled});
      }
    }
  return out;
}

void PaintMap(Kelmor& map, drawkit::Renderer& r, const RectD& bounds) {
  MapControl& control = MapOf(map);
  const Colormap* shown = nullptr;
  // The results of Find are used without a test, so the layers named in this function must exist.
  bool layerVisible = control.layers->Find(L"Colormap")->visible;
  for (auto& c : control.colormaps->items) {
    // The first visible colormap wins, and further ones are not even computed. Compute has to run
    // before PaintCells reads the values.
    if (c->visible && layerVisible && !shown) {
      c->Compute();
      shown = c.get();
    }
  }
  const Palette& palette = shown && shown->legend->background == 0 ? kBlack : kWhite;
  r.FillRect(bounds, palette.background);
  bool legend = shown && shown->legend->shown;
  // 22 percent of the width within limits: 1000 pixels give 220, while 400 would give 88 and get
  // 120.
  double legendWidth = legend ? std::clamp(bounds.Width() * 0.22, 120.0, 260.0) : 0.0;
  RectD room{bounds.left + 8, bounds.top + 8, bounds.right - legendWidth - 8, bounds.bottom - 8};
  if (room.Width() <= 0 || room.Height() <= 0) return;
  Projection p(control.projection->id, control.view, room);
  // Needed because flat projections also place points outside the view. It is lifted before the
  // frame and the legend, which lie on or beyond the area's edge.
  r.PushClip(p.area);
  // Borders are drawn unless the base map is the one named here; having no base map counts as with
  // borders.
  PaintBase(r, p, palette, !control.baseMap || control.baseMap->name != L"Land and ocean");
  if (shown) PaintCells(r, p, *shown, *control.colormapLayer);
  if (control.layers->Find(L"Regions")->visible)
    for (const auto& region : control.regions->items) PaintRegion(r, p, *region, palette);
  if (control.tracks->visible && control.layers->Find(L"Tracks")->visible) PaintTracks(r, p, map, *control.tracks);
  PaintSwaths(r, p, map);
  r.PopClip();
  drawkit::Stroke frame{palette.border, 1.0};
  drawkit::Path outline;
  if (p.id == 2) {
    drawkit::AddCircle(outline, {(p.area.left + p.area.right) / 2, (p.area.top + p.area.bottom) / 2}, p.area.Width());
  } else {
    outline.MoveTo({p.area.left, p.area.top});
    outline.LineTo({p.area.right, p.area.top});
    outline.LineTo({p.area.right, p.area.bottom});
    outline.LineTo({p.area.left, p.area.bottom});
    outline.Close();
  }
  r.DrawPath(outline, &frame, nullptr);
  if (legend)
    PaintLegend(r, map, *shown, {bounds.right - legendWidth, bounds.top + 8, bounds.right - 4, bounds.bottom - 8},
                palette);
}

drawkit::Picture RenderMap(Kelmor& map, int width, int height) {
  return drawkit::RenderPicture(width, height, [&map](drawkit::Renderer& r, const RectD& b) { PaintMap(map, r, b); });
}

bool WriteMapPicture(Kelmor& map, const std::string& path, int width, int height, std::string& error) {
  // Tested before rendering, so a wrong extension costs no drawing time. error is written just on
  // failure.
  drawkit::ImageFormat format = drawkit::ImageFormatForPath(path);
  if (format == drawkit::ImageFormat::Unknown) {
    error = path + ": unknown picture type (.png, .jpg or .bmp)";
    return false;
  }
  drawkit::Picture picture = RenderMap(map, width, height);
  if (picture.pixels.empty()) {
    error = path + ": picture size outside 1..20000";
    return false;
  }
  if (!drawkit::WriteImage(picture, path, format)) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

void InstallMapControlHost() {
  // Static, so the pointer handed to Set stays valid after the return; calling again installs the
  // same object.
  static ModelMapControlHost host;
  CMapControlHost::Set(&host);
}

}  // namespace model
