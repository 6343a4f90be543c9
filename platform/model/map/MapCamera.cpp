/*
 * Moves and reads the view box of a map control, and registers the automation handlers for its
 * base maps, projection, camera and boxed export. Handlers reach the control through MapOf or, for
 * a camera, through its owner pointer, which Live checks first. Camera moves write only the
 * control's view, and ShownBox derives from it the box that GetBox reports.
 */
#include "model/map/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "mfc/String.h"
#include "model/dispatch/Handlers.h"
#include "model/map/MapExport.h"

namespace model {

GeoBox ZoomBox(const GeoBox& box, double factor) {
  double latSpan = std::min(180.0, (box.north - box.south) / factor);
  double lonSpan = std::min(360.0, (box.east - box.west) / factor);
  double lat = (box.north + box.south) / 2, lon = (box.east + box.west) / 2;
  // The spans are capped first and the centre clamped after, so the box slides back inside instead
  // of being cut. Latitudes 60 to 90 at factor 0.5 give a span of 60; the centre moves from 75 to
  // 60 and the result is 30 to 90. The caps also keep the clamp limits in order: at a span of 180
  // both are 0.
  lat = std::clamp(lat, -90.0 + latSpan / 2, 90.0 - latSpan / 2);
  lon = std::clamp(lon, -180.0 + lonSpan / 2, 180.0 - lonSpan / 2);
  return {lat - latSpan / 2, lat + latSpan / 2, lon - lonSpan / 2, lon + lonSpan / 2};
}

bool ShownBox(const MapControl& control, GeoBox& box) {
  if (control.projection->id == 2) return false;
  GeoBox shown = control.view;
  // Only the copy is cut, so the stored view keeps its latitudes when the projection changes back.
  if (control.projection->id == 1) {
    shown.south = std::max(shown.south, -85.0);
    shown.north = std::min(shown.north, 85.0);
  }
  box = shown;
  return true;
}

namespace handlers {
namespace {

// The zoom factor; 0, negative and non-finite factors would empty or invert the view.
double Factor(const VARIANT& a) {
  if (!(std::isfinite(a.dblVal) && a.dblVal > 0))
    Throw(DispatchError::InvalidArgument, L"(Zoom: the factor must be a positive number)");
  return a.dblVal;
}

// Gives the control that a live camera moves. The owner is null in views made by SaveView and is
// cleared by the MapControl destructor, so a camera held past its map fails here instead of
// following a dangling pointer.
MapControl& Live(DispatchObject& o) {
  auto& camera = As<MapCamera>(o);
  if (!camera.owner) Throw(DispatchError::Failed, L"(a saved view or a closed map's camera moves no map)");
  return *camera.owner;
}

}  // namespace

void RegisterMapView(HandlerTable& t) {
  t.Register(Member::CKelmor::LayerDescriptors,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOf(As<Kelmor>(o)).baseMaps.get()); });
  t.Register(Member::CKelmor::BaseMap,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOf(As<Kelmor>(o)).baseMap.get()); });
  t.Register(Member::CKelmor::SetBaseMap, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& descriptor = ArgObject<LayerDescriptor>(a[0], Interface::CXLayerDescriptor);
    MapControl& control = MapOf(As<Kelmor>(o));
    bool ours = false;
    // Compared by identity, not by name: each map makes its own descriptors under the same names.
    for (const auto& d : control.baseMaps->items) ours = ours || d.get() == &descriptor;
    if (!ours) Throw(DispatchError::InvalidArgument, L"(BaseMap: not one of this map's base maps)");
    control.baseMap = Ref<LayerDescriptor>(&descriptor);
  });
  t.Register(Member::CXLayerDescriptors::Count, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetI4(r, static_cast<long>(As<BaseMapList>(o).items.size()));
  });
  t.Register(Member::CXLayerDescriptors::Item, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& list = As<BaseMapList>(o);
    if (a[0].vt == VT_I4) {
      long i = a[0].lVal;
      // Indexes start at 1; one out of range, like an unknown name below, gives a null object and
      // no error.
      SetDispatch(r, i >= 1 && i <= static_cast<long>(list.items.size()) ? list.items[std::size_t(i - 1)].get() : nullptr);
    } else if (a[0].vt == VT_BSTR) {
      SetDispatch(r, list.Find(TextArg(a[0])));
    } else {
      Throw(DispatchError::TypeMismatch, L"(Item takes an index or a name)");
    }
  });
  t.Register(Member::CKelmor::Camera,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOf(As<Kelmor>(o)).camera.get()); });
  t.Register(Member::CKelmor::SetProjection, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    if (!MapProjection::NameOf(a[0].lVal)) Throw(DispatchError::InvalidArgument, L"(SetProjection: 0, 1 or 2)");
    MapControl& control = MapOf(As<Kelmor>(o));
    // The projection object is changed in place, so a client that already holds it sees the new
    // id.
    control.projection->id = a[0].lVal;
    SetDispatch(r, control.projection.get());
  });
  {
    using M = Member::CXCamera;
    t.Register(M::SaveView, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      SetDispatch(r, Make<MapCamera>(o.Context(), nullptr, Live(o).view).get());
    });
    t.Register(M::RestoreView, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      auto& from = ArgObject<MapCamera>(a[0], Interface::CXCamera);
      // The source may be a live camera, even another map's; its view is then read from its map,
      // because saved does not follow a live camera.
      Live(o).view = from.owner ? from.owner->view : from.saved;
    });
    t.Register(M::Zoom, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      MapControl& control = Live(o);
      control.view = ZoomBox(control.view, Factor(a[0]));
    });
    t.Register(M::FitWidth, [](DispatchObject& o, VARIANT*, VARIANT*) { Live(o).view = GeoBox{}; });
    t.Register(M::GetBox, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
      GeoBox box;
      bool bounded = ShownBox(Live(o), box);
      // Without a box the four outputs stay unwritten, so the caller must look at the result
      // first.
      if (bounded) {
        *a[0].pdblVal = box.west;
        *a[1].pdblVal = box.south;
        *a[2].pdblVal = box.east;
        *a[3].pdblVal = box.north;
      }
      SetBool(r, bounded);
    });
  }
  t.Register(Member::CXLegendExport::ExportBox, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& e = As<LegendExport>(o);
    std::wstring path = TextArg(a[0]);
    // The arguments come as west, south, east, north, while GeoBox is filled south, north, west,
    // east.
    GeoBox box{a[2].dblVal, a[4].dblVal, a[1].dblVal, a[3].dblVal};
    // West must be less than east, so a box across the 180 degree meridian, such as 170 to -170,
    // is refused.
    bool valid = std::isfinite(box.south) && std::isfinite(box.north) && std::isfinite(box.west) &&
                 std::isfinite(box.east) && box.south >= -90 && box.north <= 90 && box.south < box.north &&
                 box.west >= -180 && box.east <= 180 && box.west < box.east;
    if (!valid) Throw(DispatchError::InvalidArgument, L"(ExportBox: not a box within -180..180, -90..90 deg)");
    if (!e.owner || !e.owner->root) Throw(DispatchError::Failed, L"(Export: the map is closed)");
    std::string error;
    if (!ExportColormap(*e.owner->root, WideToUtf8(path), box, a[5].lVal, a[6].lVal, error)) {
      CString detail(Utf8ToWide("(Export: " + error + ")").c_str());
      throw DispatchFailure{DispatchError::Failed, detail};
    }
    e.path = path;
  });
}

}  // namespace handlers
}  // namespace model
