// The map control's members: CKelmor's map parts, regions, layers, colour maps and legends.
#include <algorithm>
#include <cmath>

#include "model/dispatch/Handlers.h"
#include "model/map/MapControl.h"
#include "model/map/MapExport.h"
#include "mfc/String.h"

namespace model::handlers {
namespace {

// Handlers registered under CKelmor receive the Kelmor object itself, so the map control has to be
// looked up from it on each call.
MapControl& MapOfObject(DispatchObject& o) { return MapOf(As<Kelmor>(o)); }

}  // namespace

// Binds member ids to capture-free lambdas. In each one o is the object the member was called on,
// a the argument array and r the result; handlers that leave r unnamed return nothing. State lives
// in the objects, never in the table, so one table can serve many objects. Each block narrows M to
// one interface, which is why the same short name, such as M::Visible, means different members
// from block to block.
void RegisterMap(HandlerTable& t) {
  {
    using M = Member::CKelmor;
    // The getters for the map's parts hand out the live objects, not copies. A change made through
    // them is seen by whatever else reads the map, including ExportColormap.
    t.Register(M::Regions,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).regions.get()); });
    t.Register(M::Colormaps,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).colormaps.get()); });
    t.Register(M::MapLayers,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).layers.get()); });
    t.Register(M::Tracks, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).tracks.get()); });
    t.Register(M::Overlay,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).overlay.get()); });
    // This descriptor is also the mask that ExportColormap passes on when cell colours are worked
    // out, so editing it can affect exported files as well.
    t.Register(M::ColormapLayer,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).colormapLayer.get()); });
    t.Register(M::Projection,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).projection.get()); });
    t.Register(M::LegendExport,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, MapOfObject(o).legendExport.get()); });
    // Draws nothing itself; it only moves the map's refresh counter on by one.
    t.Register(M::Refresh, [](DispatchObject& o, VARIANT*, VARIANT*) { ++MapOfObject(o).refreshes; });
    t.Register(M::ZoomTo, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      auto& region = ArgObject<MapRegion>(a[0], Interface::CXMapRegion);
      GeoBox box;
      // Throwing before the assignment leaves the current view as it was when the region cannot
      // supply a box.
      if (!region.Box(box)) Throw(DispatchError::InvalidArgument, L"(ZoomTo: the region has no extent)");
      // The view set here is also the area a picture export falls back to when no box is given and
      // no colour map is visible.
      MapOfObject(o).view = box;
    });
  }
  {
    using M = Member::CXFactory;
    // The new list belongs to no map. Only a temporary holds it here, so the result must have its
    // own hold on the list by the time the statement ends.
    t.Register(M::NewRegionList, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      SetDispatch(r, Make<ObjectList<MapRegion>>(o.Context()).get());
    });
    t.Register(M::NewSatelliteList, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      SetDispatch(r, Make<ObjectList<Satellite>>(o.Context()).get());
    });
  }
  {
    using M = Member::CXClock;
    // The clock setters read the variant's date member without looking at vt, so the argument must
    // already be a date when it gets here.
    t.Register(M::SetStart, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Clock>(o).start = a[0].date; });
    t.Register(M::SetEnd, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Clock>(o).end = a[0].date; });
    t.Register(M::Current, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Clock>(o).current); });
    t.Register(M::SetCurrent, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Clock>(o).current = a[0].date; });
    // The member called Flag2 is the clock's running state.
    t.Register(M::Flag2, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<Clock>(o).running); });
    // A VARIANT_BOOL holds -1 for true, not 1. Testing against 0 accepts either, and the boolean
    // setters below do the same.
    t.Register(M::SetFlag2, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Clock>(o).running = a[0].boolVal != 0; });
    t.Register(M::Display, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Clock>(o).display.get()); });
    t.Register(Member::CXClockDisplay::Visible,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<ClockDisplay>(o).visible); });
    t.Register(Member::CXClockDisplay::SetVisible,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<ClockDisplay>(o).visible = a[0].boolVal != 0; });
  }
  {
    using M = Member::CXTrackDisplay;
    t.Register(M::Visible, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<TrackDisplay>(o).visible); });
    t.Register(M::SetVisible,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<TrackDisplay>(o).visible = a[0].boolVal != 0; });
    // Like Refresh, this only counts the request; no drawing happens in the handler.
    t.Register(M::Method6, [](DispatchObject& o, VARIANT*, VARIANT*) { ++As<TrackDisplay>(o).redraws; });
    // Start and End are registered with getters only, so through these members the span changes as
    // a pair.
    t.Register(M::SetSpan, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      As<TrackDisplay>(o).start = a[0].date;
      As<TrackDisplay>(o).end = a[1].date;
    });
    t.Register(M::Start, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<TrackDisplay>(o).start); });
    t.Register(M::End, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<TrackDisplay>(o).end); });
  }
  t.Register(Member::CXMapOverlay::Visible,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<MapOverlay>(o).visible); });
  t.Register(Member::CXMapOverlay::SetVisible,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<MapOverlay>(o).visible = a[0].boolVal != 0; });
  {
    using M = Member::CXMapLayer;
    t.Register(M::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<MapLayer>(o).name); });
    t.Register(M::Visible, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<MapLayer>(o).visible); });
    t.Register(M::SetVisible,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<MapLayer>(o).visible = a[0].boolVal != 0; });
    t.Register(Member::CXMapLayers::Count, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      SetI4(r, static_cast<long>(As<MapLayers>(o).items.size()));
    });
    // Layers can be fetched by position or by name, and the variant's type decides which.
    t.Register(Member::CXMapLayers::Item, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
      auto& layers = As<MapLayers>(o);
      if (a[0].vt == VT_I4) {
        long i = a[0].lVal;
        // Positions start at 1: with three layers, 1 gives items[0] and 3 gives items[2]. For 0 or
        // 4 the result is a null object, not an error, so scripts have to test for it.
        SetDispatch(r, i >= 1 && i <= static_cast<long>(layers.items.size())
                           ? layers.items[static_cast<std::size_t>(i - 1)].get()
                           : nullptr);
      } else if (a[0].vt == VT_BSTR) {
        SetDispatch(r, layers.Find(TextArg(a[0])));
      } else {
        // A number in another variant type, such as a double, is refused too; nothing is converted
        // here.
        Throw(DispatchError::TypeMismatch, L"(Item takes an index or a name)");
      }
    });
  }
  {
    using M = Member::CXMapRegion;
    RegisterNamed<MapRegion, M>(t);
    t.Register(M::Kind, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<MapRegion>(o).kind); });
    t.Register(M::Children,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<MapRegion>(o).children.get()); });
    RegisterList<MapRegion, Member::CXMapRegions>(t);
    t.Register(Member::CXMapRegions::Remove, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
      auto& list = As<ObjectList<MapRegion>>(o);
      const MapRegion* region = &ArgObject<MapRegion>(a[0], Interface::CXMapRegion);
      // Matches by object identity, so another region with the same name or extent does not count.
      auto at =
          std::find_if(list.items.begin(), list.items.end(), [region](const auto& i) { return i.get() == region; });
      // Has to be worked out before erase, which invalidates the iterator. Only the first
      // occurrence is removed, and a region that is not in the list gives false instead of an
      // error.
      bool held = at != list.items.end();
      if (held) list.items.erase(at);
      SetBool(r, held);
    });
  }
  {
    using M = Member::CXLayerDescriptor;
    t.Register(M::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<LayerDescriptor>(o).name); });
    t.Register(M::Enabled, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<LayerDescriptor>(o).enabled); });
    t.Register(M::SetEnabled,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<LayerDescriptor>(o).enabled = a[0].boolVal != 0; });
    // Texture and style have no setters; they are changed in place through the members registered
    // just below, which act on the object returned here.
    t.Register(M::Texture,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<LayerDescriptor>(o).texture.get()); });
    t.Register(M::Style,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<LayerDescriptor>(o).style.get()); });
    t.Register(Member::CXLayerTexture::Path,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<LayerTexture>(o).path); });
    t.Register(Member::CXLayerTexture::SetPath,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<LayerTexture>(o).path = TextArg(a[0]); });
    t.Register(Member::CXLayerStyle::Invert,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<LayerStyle>(o).invert); });
    t.Register(Member::CXLayerStyle::SetInvert,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<LayerStyle>(o).invert = a[0].boolVal != 0; });
    t.Register(Member::CXLayerStyle::Color,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetUI4(r, As<LayerStyle>(o).color); });
    // Colours travel as unsigned 32-bit values, hence ulVal here and SetUI4 in the getter.
    t.Register(Member::CXLayerStyle::SetColor,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<LayerStyle>(o).color = a[0].ulVal; });
  }
  {
    using M = Member::CXColormapLegend;
    using L = ColormapLegend;
    t.Register(M::TickCount, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<L>(o).tickCount); });
    t.Register(M::SetTickCount, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).tickCount = a[0].lVal; });
    t.Register(M::Title, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<L>(o).title); });
    t.Register(M::SetTitle, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).title = TextArg(a[0]); });
    t.Register(M::LabelFormat, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<L>(o).labelFormat); });
    t.Register(M::SetLabelFormat,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).labelFormat = TextArg(a[0]); });
    t.Register(M::TextColor, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetUI4(r, As<L>(o).textColor); });
    t.Register(M::SetTextColor, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).textColor = a[0].ulVal; });
    t.Register(M::TextColor2, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetUI4(r, As<L>(o).textColor2); });
    t.Register(M::SetTextColor2, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).textColor2 = a[0].ulVal; });
    t.Register(M::UnitsFactor, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<L>(o).unitsFactor); });
    // Doubles pass through FiniteArg along with the member's name, while the integer and colour
    // setters in this block read the variant directly.
    t.Register(M::SetUnitsFactor,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).unitsFactor = FiniteArg(a[0], L"UnitsFactor"); });
    // On a legend Flag19 is the reversed state. On a colour map the same name stands for smooth,
    // and reversed is Flag17, so the two blocks must not be aligned by name.
    t.Register(M::Flag19, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<L>(o).reversed); });
    t.Register(M::SetFlag19, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).reversed = a[0].boolVal != 0; });
    t.Register(M::Background, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<L>(o).background); });
    t.Register(M::SetBackground, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).background = a[0].lVal; });
    t.Register(M::Flag23, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<L>(o).shown); });
    t.Register(M::SetFlag23, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).shown = a[0].boolVal != 0; });
    // The legend keeps a range of its own. Reading it returns the stored number and computes
    // nothing, unlike Minimum and Maximum on the colour map.
    t.Register(M::Minimum, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<L>(o).minimum); });
    t.Register(M::SetMinimum,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).minimum = FiniteArg(a[0], L"Minimum"); });
    t.Register(M::Maximum, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<L>(o).maximum); });
    t.Register(M::SetMaximum,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).maximum = FiniteArg(a[0], L"Maximum"); });
    // Returns the map's export object and writes no file; that happens in its own Export member.
    // The result is null while the legend has no colour map, or while its colour map has no owner,
    // which is the state Clear leaves it in.
    t.Register(M::Export, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      const Colormap* layer = As<L>(o).layer;
      SetDispatch(r, layer && layer->owner ? layer->owner->legendExport.get() : nullptr);
    });
  }
  {
    using M = Member::CXColormap;
    using C = Colormap;
    t.Register(M::Type, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<C>(o).type); });
    t.Register(M::Visible, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<C>(o).visible); });
    // Visibility also decides what gets exported: the first visible colour map in the list is
    // taken, so showing a second one further down does not change the exported values.
    t.Register(M::SetVisible, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).visible = a[0].boolVal != 0; });
    t.Register(M::Legend, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<C>(o).legend.get()); });
    t.Register(M::AutoScale, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<C>(o).autoScale); });
    t.Register(M::SetAutoScale,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).autoScale = a[0].boolVal != 0; });
    // With autoscale on, reading the range computes what changed first.
    t.Register(M::Minimum, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      auto& c = As<C>(o);
      // With autoscale off the stored minimum is returned as it is, without starting a
      // computation.
      if (c.autoScale) c.Compute();
      SetR8(r, c.minimum);
    });
    // Only stores the number and leaves autoscale alone. If autoscale is on, the next read of
    // Minimum goes through Compute first, so a script that wants a fixed range should switch
    // autoscale off.
    t.Register(M::SetMinimum,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).minimum = FiniteArg(a[0], L"Minimum"); });
    t.Register(M::Maximum, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      auto& c = As<C>(o);
      if (c.autoScale) c.Compute();
      SetR8(r, c.maximum);
    });
    t.Register(M::SetMaximum,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).maximum = FiniteArg(a[0], L"Maximum"); });
    t.Register(M::Statistic, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<C>(o).statistic); });
    t.Register(M::SetStatistic, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).statistic = a[0].lVal; });
    // The antenna, region, clip region and satellite lists are likewise reached by getters only;
    // their contents are edited through the returned lists.
    t.Register(M::Antennas, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<C>(o).antennas.get()); });
    t.Register(M::Regions, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<C>(o).regions.get()); });
    t.Register(M::ClipRegions,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<C>(o).clipRegions.get()); });
    t.Register(M::Satellites,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<C>(o).satellites.get()); });
    t.Register(M::Start, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<C>(o).start); });
    // A date is a double counting days, 0.25 being six hours, so it can take the same FiniteArg
    // route as the other real numbers.
    t.Register(M::SetStart,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).start = FiniteArg(a[0], L"Start"); });
    t.Register(M::End, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<C>(o).end); });
    t.Register(M::SetEnd, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).end = FiniteArg(a[0], L"End"); });
    t.Register(M::Cyclical, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<C>(o).cyclical); });
    t.Register(M::SetCyclical, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).cyclical = a[0].boolVal != 0; });
    // The flag for reversed colours; see the legend block, where that state is Flag19.
    t.Register(M::Flag17, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<C>(o).reversed); });
    t.Register(M::SetFlag17, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).reversed = a[0].boolVal != 0; });
    t.Register(M::CloudMode, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<C>(o).cloudMode); });
    t.Register(M::SetCloudMode, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).cloudMode = a[0].lVal; });
    t.Register(M::Flag19, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<C>(o).smooth); });
    t.Register(M::SetFlag19, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).smooth = a[0].boolVal != 0; });
    // Fraction21 reads and sets the opacity.
    t.Register(M::Fraction21, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<C>(o).opacity); });
    t.Register(M::SetFraction21,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).opacity = FiniteArg(a[0], L"Fraction21"); });
    t.Register(M::LatencyFlags, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<C>(o).latencyFlags); });
    t.Register(M::SetLatencyFlags, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).latencyFlags = a[0].lVal; });
    t.Register(M::Percentile, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<C>(o).percentile); });
    t.Register(M::SetPercentile,
               [](DispatchObject& o, VARIANT* a, VARIANT*) { As<C>(o).percentile = FiniteArg(a[0], L"Percentile"); });
    // The setters above only store their values, so a script can change several of them and then
    // call this once. Reading an autoscaled range or exporting a visible colour map runs Compute
    // as well.
    t.Register(M::Update, [](DispatchObject& o, VARIANT*, VARIANT*) { As<C>(o).Compute(); });
    t.Register(M::Swaths, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<C>(o).swaths.get()); });
  }
  {
    using M = Member::CXProjection;
    t.Register(M::Id, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<MapProjection>(o).id); });
    t.Register(M::SetId, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      // NameOf returns null for an id it does not know, which makes it the validity test. It runs
      // before the store, so a refused id leaves the projection unchanged.
      if (!MapProjection::NameOf(a[0].lVal)) Throw(DispatchError::InvalidArgument, L"(Id: 0, 1 or 2)");
      As<MapProjection>(o).id = a[0].lVal;
    });
    t.Register(M::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      // Needs no null check as long as every write of id passes the test in SetId.
      SetBstr(r, MapProjection::NameOf(As<MapProjection>(o).id));
    });
    t.Register(M::NameOf, [](DispatchObject&, VARIANT* a, VARIANT* r) {
      // Works from the argument alone and ignores the object. An unknown id, such as 7, gives an
      // empty string here, where SetId would throw.
      const wchar_t* name = MapProjection::NameOf(a[0].lVal);
      SetBstr(r, name ? name : L"");
    });
  }
  {
    using M = Member::CXLegendExport;
    t.Register(M::Path, [](DispatchObject& o, VARIANT*, VARIANT* r) {
      auto& e = As<LegendExport>(o);
      // A path that was set, or used by a successful export, is returned as it stands. Otherwise a
      // name is proposed from the owner: a map named Sky gives Sky.png, and an export object
      // without an owner gives Map.png.
      SetBstr(r, !e.path.empty() ? e.path : (e.owner ? e.owner->name : std::wstring(L"Map")) + L".png");
    });
    // Only changes what Path reports. Export takes its target from its own argument and does not
    // read the stored path.
    t.Register(M::SetPath, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<LegendExport>(o).path = TextArg(a[0]); });
    t.Register(M::Export, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      auto& e = As<LegendExport>(o);
      std::wstring path = TextArg(a[0]);
      // Both links are needed, as ExportColormap is called on the root object reached through the
      // owner.
      if (!e.owner || !e.owner->root) Throw(DispatchError::Failed, L"(Export: the map is closed)");
      std::string error;
      // No box and no size are passed, so the export covers the colour map's own grid, and a
      // picture gets the default size. The path goes over as UTF-8.
      if (!ExportColormap(*e.owner->root, WideToUtf8(path), std::nullopt, error)) {
        // The reason comes back as UTF-8 and is widened for the script. It is only known at run
        // time, so the failure is thrown directly instead of through Throw, which gets fixed texts
        // elsewhere in these handlers.
        CString detail(Utf8ToWide("(Export: " + error + ")").c_str());
        throw DispatchFailure{DispatchError::Failed, detail};
      }
      // Reached only after success, so a failed export leaves Path answering as before.
      e.path = path;
    });
  }
  {
    using M = Member::CXColormaps;
    using L = ColormapList;
    t.Register(M::Count,
               [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, static_cast<long>(As<L>(o).items.size())); });
    t.Register(M::Item, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
      // Unlike the layer list, this one takes positions only; a name is a type mismatch.
      if (a[0].vt != VT_I4) Throw(DispatchError::TypeMismatch, L"(Item takes an index)");
      auto& list = As<L>(o);
      long i = a[0].lVal;
      // The same rule as for layers: the first item is 1, and a position outside the list gives
      // null.
      SetDispatch(r, i >= 1 && i <= static_cast<long>(list.items.size())
                         ? list.items[static_cast<std::size_t>(i - 1)].get()
                         : nullptr);
    });
    // The new colour map is not put into the list. Until a script passes it to Add, it does not
    // show up in Count and is not considered by an export.
    t.Register(M::Create, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
      SetDispatch(r, Make<Colormap>(o.Context(), a[0].lVal).get());
    });
    t.Register(M::Add, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      auto& colormap = ArgObject<Colormap>(a[0], Interface::CXColormap);
      auto& list = As<L>(o);
      MapControl* owner = list.owner;
      // A colour map without an owner, or one already owned by this map, is accepted. Throwing
      // here comes before any change, so a refusal leaves both the colour map and the list
      // untouched.
      if (colormap.owner && colormap.owner != owner)
        Throw(DispatchError::InvalidArgument, L"(Add: the colour map is on another map)");
      colormap.owner = owner;
      // The Ref makes the list a holder of the colour map, so it stays alive after the script lets
      // go of its own reference.
      list.items.push_back(Ref<Colormap>(&colormap));
    });
    t.Register(M::Clear, [](DispatchObject& o, VARIANT*, VARIANT*) {
      // Owners are reset while the items can still be reached. A colour map that a script still
      // holds outlives the list, and with a null owner it can then be added to another map.
      for (auto& c : As<L>(o).items) c->owner = nullptr;
      As<L>(o).items.clear();
    });
    t.Register(M::Contains, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
      if (a[0].vt != VT_BSTR) Throw(DispatchError::TypeMismatch, L"(Contains takes a name)");
      bool found = false;
      // Names are compared with ==, so the whole name has to match. Once one is found the
      // remaining comparisons are skipped, and an empty list gives false.
      for (auto& c : As<L>(o).items) found = found || c->name == TextArg(a[0]);
      SetBool(r, found);
    });
    t.Register(M::AddList, [](DispatchObject& o, VARIANT* a, VARIANT*) {
      auto& other = ArgObject<L>(a[0], Interface::CXColormaps);
      // Works on a copy because a list may be added to itself: pushing into the vector being
      // walked would invalidate the loop. With the copy, a list of A and B added to itself ends as
      // A, B, A, B.
      auto items = other.items;
      for (auto& c : items) {
        c->owner = As<L>(o).owner;
        As<L>(o).items.push_back(c);
      }
    });
  }
}

}  // namespace model::handlers
