/*
 * Holds the state behind a map and computes its colour-map layers. MapOf makes a map's control on
 * first use, and MakeViewMap builds a second map over the same scenario objects. Colormap::Compute
 * works in two stages: a sweep fixes the grid, the clipped and masked places and the samples per
 * place, and a reduction turns those samples into one value per place and an automatic range.
 * Signature decides whether the sweep is repeated, and Sources gathers the engine's input; both
 * need the layer's owner, whose mask and clock they read.
 */
#include "model/map/MapControl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "model/colormaps/LandRaster.h"
#include "model/map/ColormapSources.h"
#include "win/Parallel.h"

namespace model {
namespace {

constexpr double kEarthMeanRadiusKm = 6371.0088;
constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180.0; }

// Haversine form. The sines of the half differences are squared, so on the equator longitudes 179
// and -179 come out 2 degrees apart, not 358. The min keeps rounding near antipodes from pushing
// the argument of asin above 1.
double CentralAngleRad(double lat1, double lon1, double lat2, double lon2) {
  double a = std::sin(Rad(lat2 - lat1) / 2), b = std::sin(Rad(lon2 - lon1) / 2);
  double h = a * a + std::cos(Rad(lat1)) * std::cos(Rad(lat2)) * b * b;
  return 2 * std::asin(std::min(1.0, std::sqrt(h)));
}

// Even-odd test with straight edges in latitude/longitude.
bool PolygonHolds(const std::vector<LatLonDeg>& p, double lat, double lon) {
  bool inside = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // An edge counts when exactly one end lies above lat. A vertex at lat itself thus belongs to
    // one side only, and a level edge is skipped, which keeps the divisor below from being zero.
    // For a square from 0 to 10 and the place 5, 3, only the edge at longitude 10 lies to the
    // east: one flip, so inside.
    if ((p[i].lat > lat) != (p[j].lat > lat)) {
      double x = p[j].lon + (lat - p[j].lat) * (p[i].lon - p[j].lon) / (p[i].lat - p[j].lat);
      if (lon < x) inside = !inside;
    }
  }
  return inside;
}

// Appends the areas to out, depth first, without clearing it; a hidden group hides everything in
// it. The pointers own nothing and last only while the list holds the regions. A region reachable
// twice appears twice.
void Leaves(const ObjectList<MapRegion>& list, std::vector<const MapRegion*>& out) {
  for (const auto& r : list.items) {
    if (!r->visible) continue;
    if (r->IsContainer()) Leaves(*r->children, out);
    else if (r->IsArea()) out.push_back(r.get());
  }
}

}  // namespace

bool MapRegion::Holds(double lat, double lon) const {
  switch (kind) {
    case kRegionPolygon: return points.size() >= 3 && PolygonHolds(points, lat, lon);
    case kRegionRectangle: {
      if (points.size() < 2) return false;
      // The corners may come in either order. minmax returns references, which works because they
      // refer to the stored points and not to temporaries. Places on the border count as inside.
      auto [s, n] = std::minmax(points[0].lat, points[1].lat);
      auto [w, e] = std::minmax(points[0].lon, points[1].lon);
      return lat >= s && lat <= n && lon >= w && lon <= e;
    }
    case kRegionCircle:
      return !points.empty() &&
             CentralAngleRad(points[0].lat, points[0].lon, lat, lon) * kEarthMeanRadiusKm <= radiusKm;
    default: return false;
  }
}

bool MapRegion::Box(GeoBox& box) const {
  if (points.empty()) return false;
  if (kind == kRegionCircle) {
    double dLat = radiusKm / kEarthMeanRadiusKm * 180.0 / kPi;
    double c = std::cos(Rad(points[0].lat));
    // A degree of longitude shrinks with the cosine of the latitude: 1111.95 km is 10 degrees of
    // latitude, and at latitude 60 this line makes it 20 degrees of longitude. Next to a pole the
    // cosine nears zero, so the half-width becomes 180 instead of a division blowing up.
    double dLon = c > 1e-6 ? std::min(180.0, dLat / c) : 180.0;
    box = {std::max(-90.0, points[0].lat - dLat), std::min(90.0, points[0].lat + dLat),
           std::max(-180.0, points[0].lon - dLon), std::min(180.0, points[0].lon + dLon)};
    return true;
  }
  // Starts inside out, so the first point sets all four sides.
  box = {90, -90, 180, -180};
  for (const auto& p : points) {
    box.south = std::min(box.south, p.lat);
    box.north = std::max(box.north, p.lat);
    box.west = std::min(box.west, p.lon);
    box.east = std::max(box.east, p.lon);
  }
  return true;
}

double DrawnAreaDeg2(const MapRegion& region) {
  switch (region.kind) {
    case kRegionPolygon: {
      std::vector<LatLonDeg> distinct;
      for (const LatLonDeg& p : region.points)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&p](const LatLonDeg& q) { return q.lat == p.lat && q.lon == p.lon; }))
          distinct.push_back(p);
      // The distinct points only tell whether there can be an area; the sum below runs over the
      // points as stored, where a repeated closing vertex adds zero.
      if (distinct.size() < 3) return 0;
      double twice = 0;
      for (std::size_t i = 0, j = region.points.size() - 1; i < region.points.size(); j = i++)
        twice += region.points[j].lon * region.points[i].lat - region.points[i].lon * region.points[j].lat;
      // The sign of the sum follows the drawing direction: a 10 by 10 degree square gives 200 or
      // -200, and 100 either way.
      double area = std::fabs(twice) / 2;
      return std::isfinite(area) ? area : 0;
    }
    case kRegionRectangle:
      if (region.points.size() < 2) return 0;
      return std::fabs((region.points[1].lat - region.points[0].lat) * (region.points[1].lon - region.points[0].lon));
    case kRegionCircle: {
      if (region.points.empty() || !(region.radiusKm > 0)) return 0;
      double radiusDeg = region.radiusKm / kEarthMeanRadiusKm * 180.0 / kPi;
      return kPi * radiusDeg * radiusDeg;
    }
    default: return 0;
  }
}

const wchar_t* MapProjection::NameOf(long id) {
  switch (id) {
    case 0: return L"Plate carree";
    case 1: return L"Mercator";
    case 2: return L"Orthographic";
    default: return nullptr;
  }
}

LayerDescriptor* BaseMapList::Find(const std::wstring& name) const {
  for (const auto& d : items)
    if (d->name == name) return d.get();
  return nullptr;
}

MapLayer* MapLayers::Find(const std::wstring& name) const {
  for (const auto& l : items)
    if (l->name == name) return l.get();
  return nullptr;
}

MapControl::MapControl(const std::shared_ptr<DispatchContext>& context)
    : regions(Make<ObjectList<MapRegion>>(context)),
      colormaps(Make<ColormapList>(context)),
      layers(Make<MapLayers>(context)),
      tracks(Make<TrackDisplay>(context)),
      overlay(Make<MapOverlay>(context)),
      colormapLayer(Make<LayerDescriptor>(context)),
      legendExport(Make<LegendExport>(context)),
      projection(Make<MapProjection>(context)),
      baseMaps(Make<BaseMapList>(context)),
      camera(Make<MapCamera>(context, this)) {
  for (const wchar_t* name : {L"Land and ocean", L"Country borders"}) {
    auto descriptor = Make<LayerDescriptor>(context);
    descriptor->name = name;
    descriptor->enabled = true;
    baseMaps->items.push_back(descriptor);
  }
  // The last descriptor pushed, Country borders, is the default base map, so the order of the
  // names above matters.
  baseMap = baseMaps->items.back();
  for (const wchar_t* name : {L"Land and ocean", L"Country borders", L"Regions", L"Colormap", L"Tracks"})
    layers->items.push_back(Make<MapLayer>(context, name));
  layers->Find(L"Colormap")->visible = false;
  colormaps->owner = this;
  legendExport->owner = this;
}

// The back pointers to this control are raw, while the objects holding them can outlive it in a
// client's hands. Once cleared, they make Compute return false, camera moves fail and exports
// report a closed map.
MapControl::~MapControl() {
  // Layers a client still holds become detached.
  for (auto& c : colormaps->items) c->owner = nullptr;
  colormaps->owner = nullptr;
  legendExport->owner = nullptr;
  camera->owner = nullptr;
}

std::vector<const MapRegion*> VisibleAreas(const ObjectList<MapRegion>& list) {
  std::vector<const MapRegion*> out;
  Leaves(list, out);
  return out;
}

MapControl& MapOf(Kelmor& map) {
  if (!map.map) {
    map.map = std::make_shared<MapControl>(map.Context());
    map.map->root = &map;
  }
  return *map.map;
}

Ref<Kelmor> MakeViewMap(Kelmor& scenario) {
  auto view = Make<Kelmor>(scenario.Context());
  view->scenario = Ref<Kelmor>(&scenario);
  // These three collections are shared with the scenario. Sites, antennas and regions below are
  // copied as lists: the objects are the same, but adding to one list leaves the other alone.
  view->satellites = scenario.satellites;
  view->constellations = scenario.constellations;
  view->groups = scenario.groups;
  view->sites->items = scenario.sites->items;
  view->antennas->items = scenario.antennas->items;
  view->clock->start = scenario.clock->start;
  view->clock->end = scenario.clock->end;
  view->clock->current = scenario.clock->start;
  MapOf(*view).regions->items = MapOf(scenario).regions->items;
  return view;
}

namespace {

const void* Word(std::uintptr_t x) { return reinterpret_cast<const void*>(x); }
const void* Word(double x) { return Word(std::bit_cast<std::uintptr_t>(x)); }

}  // namespace

// What a layer's sweep depends on: any change gives a new signature and a new sweep. Objects
// count by identity, with the members the engine reads.
std::vector<const void*> Colormap::Signature() const {
  std::vector<const void*> s;
  auto add = [&s](const ObjectList<MapRegion>& list) {
    std::vector<const MapRegion*> leaves;
    Leaves(list, leaves);
    // The count in front marks where each list ends: moving region r from the sources to the clip
    // turns 1, r, 0 into 0, 1, r. Without it both would read the same.
    s.push_back(Word(leaves.size()));
    for (const auto* r : leaves) s.push_back(r);
  };
  s.push_back(Word(static_cast<std::uintptr_t>(type)));
  add(*regions);
  add(*clipRegions);
  const LayerDescriptor& mask = *owner->colormapLayer;
  bool masking = mask.enabled && mask.texture->path == kLandTexturePath;
  s.push_back(Word(static_cast<std::uintptr_t>(masking)));
  s.push_back(Word(static_cast<std::uintptr_t>(mask.style->color)));
  s.push_back(Word(static_cast<std::uintptr_t>(mask.style->invert)));
  s.push_back(Word(static_cast<std::uintptr_t>(Context()->SurfaceModel())));
  if (type == 2) {
    for (const auto& a : antennas->items) {
      s.insert(s.end(), {a.get(), Word(a->latitudeDeg), Word(a->longitudeDeg), Word(a->heightKm),
                         Word(static_cast<std::uintptr_t>(a->visible)), Word(CoverageOf(*a).coverageHeightKm)});
      for (const auto& m : a->mask->points) s.insert(s.end(), {Word(m.azimuthDeg), Word(m.elevationDeg)});
      s.insert(s.end(),
               {Word(static_cast<std::uintptr_t>(a->elevationMask->enabled)), Word(a->elevationMask->aosElevationDeg)});
    }
  }
  if (type == 3 || type == 23) {
    // These types take their span from the map's clock, as Sources does, so the clock and not the
    // layer's own start and end enters the signature.
    if (owner->root) s.insert(s.end(), {Word(owner->root->clock->start), Word(owner->root->clock->end)});
    for (const auto& sat : satellites->items)
      s.insert(s.end(), {sat.get(), sat->CurrentOrbit(), Word(static_cast<std::uintptr_t>(sat->visible)),
                         Word(PassSourceOf(*sat).linkFrequencyGHz)});
  }
  if (type == 6)
    s.insert(s.end(), {Word(start), Word(end), Word(static_cast<std::uintptr_t>(cyclical)),
                       Word(static_cast<std::uintptr_t>(cloudMode))});
  if (type == 7) s.push_back(Word(static_cast<std::uintptr_t>(latencyFlags)));
  return s;
}

KindInput Colormap::Sources(const Grid& grid) const {
  KindInput in;
  in.type = type;
  in.start = start;
  in.end = end;
  in.cyclical = cyclical;
  in.cloudMode = cloudMode;
  in.latencyFlags = latencyFlags;
  // An object listed twice (a satellite on its own and in its constellation) counts once.
  std::set<const void*> seen;
  if (type == 2)
    for (const auto& a : antennas->items)
      if (a->visible && seen.insert(a.get()).second) in.antennas.push_back(CoverageOf(*a));
  if (type == 3 || type == 23) {
    // The passes over the map's clock span (the operator sets it to the colour map's).
    if (owner->root) {
      in.start = owner->root->clock->start;
      in.end = owner->root->clock->end;
    }
    for (const auto& sat : satellites->items)
      if (sat->visible && seen.insert(sat.get()).second) in.satellites.push_back(PassSourceOf(*sat));
  }
  if (KindSweeps(type)) in.pieces = SweepPiecesOf(*swaths, Context()->SurfaceModel(), win::WorkerCount());
  if ((type == 6 && cloudMode == 0) || type == 17) {
    auto land = LandRaster::For(grid);
    if (land->size() == grid.Size()) in.land = *land;
  }
  return in;
}

bool Colormap::Compute() {
  if (!owner) return false;
  auto signature = Signature();
  const bool sweep = !m_computed || signature != m_signature;
  if (sweep) {
    ++m_sweeps;
    m_signature = std::move(signature);
    m_computed = true;
    std::vector<const MapRegion*> clips, sources;
    Leaves(*clipRegions, clips);
    Leaves(*regions, sources);
    // The clip is a union: an area added twice counts once.
    std::sort(clips.begin(), clips.end());
    clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
    GeoBox clipBox{90, -90, 180, -180};
    bool boxed = false;
    for (const auto* c : clips) {
      GeoBox b;
      // A clip without points adds nothing to the box but stays in clips and holds no place. If
      // all clips are like that, the grid is global and every place is inactive.
      if (!c->Box(b)) continue;
      clipBox = {std::min(clipBox.south, b.south), std::max(clipBox.north, b.north), std::min(clipBox.west, b.west),
                 std::max(clipBox.east, b.east)};
      boxed = true;
    }
    ColormapValues v;
    v.grid = boxed ? Grid::Over(clipBox) : Grid::Global();
    // A masked place is both hidden and inactive; a clipped one is only inactive, so it is not
    // marked for the mask's colour.
    v.hidden.assign(v.grid.Size(), 0);
    std::vector<unsigned char> active(v.grid.Size(), 1);
    const LayerDescriptor& mask = *owner->colormapLayer;
    std::shared_ptr<const std::vector<unsigned char>> land;
    if (mask.enabled && mask.texture->path == kLandTexturePath) {
      land = LandRaster::For(v.grid);
      if (land->size() != v.grid.Size()) land.reset();  // no data: the mask hides nothing
    }
    for (int row = 0; row < v.grid.rows; ++row) {
      double lat = v.grid.Latitude(row);
      for (int col = 0; col < v.grid.columns; ++col) {
        double lon = v.grid.Longitude(col);
        std::size_t at = static_cast<std::size_t>(row) * v.grid.columns + col;
        if (!clips.empty() &&
            std::none_of(clips.begin(), clips.end(), [&](const MapRegion* c) { return c->Holds(lat, lon); })) {
          active[at] = 0;
          continue;
        }
        if (land) {
          // The texel: white over water, black over land; the place keeps the map when it equals
          // the see-through colour.
          ULONG texel = (*land)[at] ? 0x000000 : 0xFFFFFF;
          // With mask colour 0xFFFFFF water keeps the map and land is hidden, with 0 the other way
          // round, and any other colour hides both. The high byte is ignored.
          if (texel != (mask.style->color & 0xFFFFFF)) {
            v.hidden[at] = 1;
            active[at] = 0;
          }
        }
      }
    }
    if (type == 1) {
      m_samples = {};
      // A running total: the samples of place at lie from first[at] up to, but not including,
      // first[at + 1]. If the middle one of three places is inactive, it reads 0, 1, 1, 2.
      m_samples.first.assign(v.grid.Size() + 1, 0);
      for (std::size_t at = 0; at < v.grid.Size(); ++at) {
        if (active[at]) {
          const int row = static_cast<int>(at / v.grid.columns), col = static_cast<int>(at % v.grid.columns);
          double count = 0;
          for (const auto* r : sources) count += r->Holds(v.grid.Latitude(row), v.grid.Longitude(col)) ? 1 : 0;
          m_samples.values.push_back(count);
        }
        m_samples.first[at + 1] = static_cast<std::uint32_t>(m_samples.values.size());
      }
    } else {
      const SweepPlaces places(v.grid, Context()->SurfaceModel());
      m_samples = SampleKind(places, Sources(v.grid), active, win::WorkerCount());
    }
    // The new values are still empty here; sweep being true forces the reduction below, which
    // fills them.
    m_values = std::move(v);
  }
  if (sweep || statistic != m_reducedStatistic || percentile != m_reducedPercentile) {
    ++m_reductions;
    m_reducedStatistic = statistic;
    m_reducedPercentile = percentile;
    ColormapValues& v = m_values;
    v.values = ReduceKind(m_samples, statistic, percentile, win::WorkerCount());
    v.values.resize(v.grid.Size(), std::numeric_limits<double>::quiet_NaN());
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (double x : v.values) {
      if (std::isnan(x)) continue;
      low = std::min(low, x);
      high = std::max(high, x);
    }
    // With no value at all low is still above high; the range becomes 0 to 0 and is widened next.
    if (!(low <= high)) low = high = 0;
    // A flat 4 becomes 4 to 5 for types up to 3, and 3.5 to 4.5 for the others.
    if (high - low < 1e-12) {
      // A flat range is widened so that the scale has room.
      low -= type <= 3 ? 0.0 : 0.5;
      high += type <= 3 ? 1.0 : 0.5;
    }
    v.low = low;
    v.high = high;
  }
  // Stands outside both stages, so switching autoscale on writes the range of the last reduction
  // without new work.
  if (autoScale) {
    minimum = m_values.low;
    maximum = m_values.high;
  }
  return true;
}

}  // namespace model
