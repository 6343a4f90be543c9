#pragma once
// The map control's objects behind CKelmor's map members: regions, layers, the colour-map layer
// with its legend and mask, tracks, overlay. The scenario's root is the main map; a view's map
// shares the scenario's objects and owns its collections of regions, antennas, sites and colour
// maps (MakeViewMap).
#include <string>
#include <vector>

#include "model/colormaps/Grid.h"
#include "model/colormaps/Kinds.h"
#include "model/scenario/Scenario.h"
#include "model/sensors/SensorObjects.h"

namespace model {

// CXMapRegion::Kind.
enum RegionKind : long {
  kRegionPolygon = 1,
  kRegionPoint = 2,
  kRegionGroup = 3,
  kRegionRectangle = 4,
  kRegionCircle = 5,
  kRegionPolyline = 6,
  kRegionFolder = 7,
  kRegionMultipoint = 8,
};

class MapRegion : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXMapRegion;
  static constexpr Interface kListInterface = Interface::CXMapRegions;
  MapRegion(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible, long kind)
      : NamedObject(kInterface, context, std::move(name), visible),
        kind(kind),
        children(Make<ObjectList<MapRegion>>(context)) {}

  bool IsArea() const { return kind == kRegionPolygon || kind == kRegionRectangle || kind == kRegionCircle; }
  bool IsContainer() const { return kind == kRegionGroup || kind == kRegionFolder; }
  // Whether the area holds the place (edges straight in latitude/longitude; a circle by great-
  // circle distance). False for a region that is not an area.
  bool Holds(double latDeg, double lonDeg) const;
  // The area's latitude/longitude box; false for a region without one.
  bool Box(GeoBox& box) const;

  long kind;
  std::vector<LatLonDeg> points;  // polygon vertices; rectangle: two corners; circle: the centre
  double radiusKm = 0;
  Ref<ObjectList<MapRegion>> children;
};

class MapLayer : public NamedObject {
public:
  MapLayer(std::shared_ptr<DispatchContext> context, std::wstring name)
      : NamedObject(Interface::CXMapLayer, std::move(context), std::move(name), true) {}
};

class MapLayers : public DispatchObject {
public:
  explicit MapLayers(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXMapLayers, std::move(context)) {}
  std::vector<Ref<MapLayer>> items;
  MapLayer* Find(const std::wstring& name) const;
};

class TrackDisplay : public DispatchObject {
public:
  explicit TrackDisplay(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXTrackDisplay, std::move(context)) {}
  bool visible = false;
  DATE start = 0, end = 0;
  int redraws = 0;
};

class MapOverlay : public DispatchObject {
public:
  explicit MapOverlay(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXMapOverlay, std::move(context)) {}
  bool visible = true;
};

class LayerTexture : public DispatchObject {
public:
  explicit LayerTexture(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXLayerTexture, std::move(context)) {}
  std::wstring path;
};

class LayerStyle : public DispatchObject {
public:
  explicit LayerStyle(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXLayerStyle, std::move(context)) {}
  bool invert = false;
  ULONG color = 0;
};

// The texture the mask reads: the land raster (white over water, black over land).
inline constexpr const wchar_t* kLandTexturePath = L"Planets/Earth/Textures/Specular";

class LayerDescriptor : public DispatchObject {
public:
  explicit LayerDescriptor(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXLayerDescriptor, context),
        texture(Make<LayerTexture>(context)),
        style(Make<LayerStyle>(context)) {}
  std::wstring name = L"Colormap";
  bool enabled = false;
  Ref<LayerTexture> texture;
  Ref<LayerStyle> style;
};

// The map's base maps (CKelmor::LayerDescriptors): "Land and ocean" (no borders) and "Country
// borders", both drawn from the land data.
class BaseMapList : public DispatchObject {
public:
  explicit BaseMapList(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXLayerDescriptors, std::move(context)) {}
  std::vector<Ref<LayerDescriptor>> items;
  LayerDescriptor* Find(const std::wstring& name) const;
};

class Colormap;

class ColormapLegend : public DispatchObject {
public:
  explicit ColormapLegend(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXColormapLegend, std::move(context)) {}
  long tickCount = 10;
  std::wstring title;
  std::wstring labelFormat = L"%.3f";
  ULONG textColor = 0, textColor2 = 0;
  double unitsFactor = 1.0;
  bool reversed = false;            // Flag19
  long background = 1;              // 1 white, 0 black
  bool shown = true;                // Flag23
  double minimum = 0, maximum = 0;  // as told; the labels follow the layer's range
  const Colormap* layer = nullptr;  // the layer the legend belongs to (null once it is gone)
};

class Colormap;

class MapProjection : public DispatchObject {
public:
  explicit MapProjection(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXProjection, std::move(context)) {}
  static const wchar_t* NameOf(long id);  // null for an id that is no projection
  long id = 0;
};

class LegendExport : public DispatchObject {
public:
  explicit LegendExport(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXLegendExport, std::move(context)) {}
  std::wstring path;
  MapControl* owner = nullptr;
};

// The view point of a map control (CKelmor::Camera), or a saved copy of one (SaveView), which
// moves no map.
class MapCamera : public DispatchObject {
public:
  explicit MapCamera(std::shared_ptr<DispatchContext> context, MapControl* owner = nullptr, GeoBox saved = {})
      : DispatchObject(Interface::CXCamera, std::move(context)), owner(owner), saved(saved) {}
  MapControl* owner;  // null for a saved view or once the map is gone
  GeoBox saved;
};

// The values of one computed layer, on its grid; NaN: no value (also where masked or clipped).
struct ColormapValues {
  Grid grid;
  std::vector<double> values;
  std::vector<unsigned char> hidden;  // masked places, painted in the mask's colour
  double low = 0, high = 0;           // the automatic range over the places shown
};

class Colormap : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXColormap;
  static constexpr Interface kListInterface = Interface::CXColormaps;
  Colormap(std::shared_ptr<DispatchContext> context, long type)
      : NamedObject(kInterface, context, L"", false),
        type(type),
        legend(Make<ColormapLegend>(context)),
        antennas(Make<ObjectList<Antenna>>(context)),
        regions(Make<ObjectList<MapRegion>>(context)),
        clipRegions(Make<ObjectList<MapRegion>>(context)),
        satellites(Make<ObjectList<Satellite>>(context)),
        swaths(Make<SwathList>(context)) {
    legend->layer = this;
  }
  ~Colormap() override { legend->layer = nullptr; }
  Colormap(const Colormap&) = delete;
  Colormap& operator=(const Colormap&) = delete;

  long type;
  Ref<ColormapLegend> legend;
  bool autoScale = true;
  double minimum = 0, maximum = 0;
  long statistic = 0;
  Ref<ObjectList<Antenna>> antennas;
  Ref<ObjectList<MapRegion>> regions;
  Ref<ObjectList<MapRegion>> clipRegions;
  DATE start = 0, end = 0;
  bool cyclical = false;
  bool reversed = false;  // Flag17
  long cloudMode = 2;
  bool smooth = false;  // Flag19
  Ref<ObjectList<Satellite>> satellites;
  double opacity = 1.0;  // Fraction21
  long latencyFlags = 2;
  double percentile = 0.95;
  Ref<SwathList> swaths;  // the swath sources of kinds 0 and 6-22

  // The map control that holds the layer; null while detached (it computes nothing then).
  MapControl* owner = nullptr;

  // Brings the values up to date: a new sweep (samples at every place) only when the sources,
  // span, clip, mask or options changed, a new reduction when the statistic or percentile did;
  // then, with autoscale on, writes the range. False while detached.
  bool Compute();
  const ColormapValues& Values() const { return m_values; }
  int Sweeps() const { return m_sweeps; }
  int Reductions() const { return m_reductions; }
  // Visits the last sweep found (swath kinds; passes for 3 and 23).
  std::size_t Visits() const { return m_samples.visits; }

private:
  std::vector<const void*> Signature() const;
  KindInput Sources(const Grid& grid) const;
  ColormapValues m_values;
  PlaceSamples m_samples;
  std::vector<const void*> m_signature;
  long m_reducedStatistic = -1;
  double m_reducedPercentile = -1;
  bool m_computed = false;
  int m_sweeps = 0;
  int m_reductions = 0;
};

class ColormapList : public DispatchObject {
public:
  explicit ColormapList(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXColormaps, std::move(context)) {}
  std::vector<Ref<Colormap>> items;
  MapControl* owner = nullptr;  // the map control whose list this is; null for a loose list
};

class MapControl {
public:
  explicit MapControl(const std::shared_ptr<DispatchContext>& context);
  ~MapControl();
  MapControl(const MapControl&) = delete;
  MapControl& operator=(const MapControl&) = delete;
  Ref<ObjectList<MapRegion>> regions;
  Ref<ColormapList> colormaps;
  Ref<MapLayers> layers;
  Ref<TrackDisplay> tracks;
  Ref<MapOverlay> overlay;
  Ref<LayerDescriptor> colormapLayer;
  Ref<LegendExport> legendExport;
  Ref<MapProjection> projection;
  Ref<BaseMapList> baseMaps;
  Ref<MapCamera> camera;
  Ref<LayerDescriptor> baseMap;  // one of baseMaps; borders are drawn unless it is "Land and ocean"
  std::wstring name = L"Map";
  GeoBox view{-90, 90, -180, 180};  // what the map shows (ZoomTo fits a region's box)
  int refreshes = 0;
  Kelmor* root = nullptr;  // the map this control belongs to (not owned)
};

// The area (square degrees, in latitude/longitude) that a drawn region encloses: a polygon's by
// the shoelace formula over its distinct vertices, 0 when fewer than three are distinct; a
// rectangle's and a circle's from their extent; 0 for a region that is no area.
double DrawnAreaDeg2(const MapRegion& region);

// The visible areas of a region list, groups and folders walked (visible ones only).
std::vector<const MapRegion*> VisibleAreas(const ObjectList<MapRegion>& list);

// The map parts of a map control, made when first asked for.
MapControl& MapOf(Kelmor& map);
// A view's own map: the scenario's satellites and constellations, new lists of its sites,
// antennas and regions (the same objects), its own clock, colour maps and layers.
Ref<Kelmor> MakeViewMap(Kelmor& scenario);

}  // namespace model
