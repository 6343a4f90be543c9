// Swath lists, swaths, their footprints and points.
#include "model/dispatch/Handlers.h"
#include "model/sensors/SensorObjects.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace model::handlers {

void RegisterSwath(HandlerTable& t) {
  // This is a SwathList, not a plain ObjectList, because Create, Compute, the flags, the sort and
  // Remove all cast their target to SwathList.
  t.Register(Member::CXFactory::NewSwathList, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto list = Make<SwathList>(o.Context());
    SetDispatch(r, list.get());
  });

  using L = Member::CXSwaths;
  RegisterList<Swath, L>(t);
  t.Register(L::Create, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    DATE start = a[1].date, end = a[2].date;
    // The finite tests must come first, since a comparison with NaN is false and would let it
    // through. Order is compared through TimeOrderKey because raw DATE values misorder below zero,
    // where the day fraction still counts forward: -1.75 (18:00) is later than -1.25 (06:00)
    // though it is the smaller number. Equal times pass, so a swath of no length is allowed.
    if (!std::isfinite(start) || !std::isfinite(end) || TimeOrderKey(end) < TimeOrderKey(start))
      Throw(DispatchError::InvalidArgument, L"(a swath ends before it starts)");
    auto& list = As<SwathList>(o);
    auto swath = Make<Swath>(o.Context(), TextArg(a[0]), start, end);
    // The new swath takes over the list's two options before it is added, so it never sits in the
    // list without them.
    swath->daylightOnly = list.daylightOnly;
    swath->ascendingOnly = list.ascendingOnly;
    list.Add(swath);
    SetDispatch(r, swath.get());
  });
  // This acts on the list as a whole; a single swath is computed through its own Compute member.
  t.Register(L::Compute, [](DispatchObject& o, VARIANT*, VARIANT*) { As<SwathList>(o).Compute(); });
  t.Register(L::Flag3, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<SwathList>(o).flag3); });
  t.Register(L::SetFlag3, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<SwathList>(o).flag3 = a[0].boolVal != 0; });
  t.Register(L::Flag4, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<SwathList>(o).flag4); });
  t.Register(L::SetFlag4, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<SwathList>(o).flag4 = a[0].boolVal != 0; });
  t.Register(L::Method15, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // The check sees the whole argument array and runs first, so if it throws the list keeps its
    // order. The sort is in place.
    CheckSortByStart(a);
    As<SwathList>(o).SortByStart();
  });
  // Remove: a 1-based index, or the first place the list holds that swath.
  t.Register(L::Remove, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& items = As<SwathList>(o).items;
    // The size stands for "not found". It is also what the search below yields when it runs to the
    // end, so one test after the branches covers a bad index and a missing swath alike.
    std::size_t at = items.size();
    if (a[0].vt == VT_I4) {
      // The test for at least 1 comes before the cast, because a negative number would turn into a
      // huge unsigned one. In a list of 3, index 1 gives place 0 and 3 gives place 2, while 0 and
      // 4 leave the place at 3 and are refused below.
      if (a[0].lVal >= 1 && static_cast<std::size_t>(a[0].lVal) <= items.size())
        at = static_cast<std::size_t>(a[0].lVal - 1);
    } else if (a[0].vt == VT_DISPATCH) {
      // The swath is matched by address, not by name or times. If the list holds it twice, one
      // call removes the first entry and the second stays.
      auto& swath = ArgObject<Swath>(a[0], Interface::CXSwath);
      at = static_cast<std::size_t>(
          std::find_if(items.begin(), items.end(), [&](const Ref<Swath>& s) { return s.get() == &swath; }) -
          items.begin());
    } else {
      Throw(DispatchError::TypeMismatch, L"(Remove takes an index or a swath)");
    }
    if (at >= items.size()) Throw(DispatchError::InvalidArgument, L"(no such swath in the list)");
    // Later entries move down by one, so after removing index 1 the former index 2 is index 1. A
    // caller removing several by index should go from the highest down.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
  });

  using S = Member::CXSwath;
  t.Register(S::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Swath>(o).name); });
  t.Register(S::SetName, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Swath>(o).name = TextArg(a[0]); });
  t.Register(S::Start, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Swath>(o).start); });
  t.Register(S::End, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Swath>(o).end); });
  // The list is returned by the swath itself, not made here, so it stays tied to the swath.
  t.Register(S::Footprints,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, &As<Swath>(o).FootprintObjects()); });
  // Flag34 is the swath's flagged field.
  t.Register(S::Flag34, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<Swath>(o).flagged); });
  t.Register(S::SetFlag34, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Swath>(o).flagged = a[0].boolVal != 0; });
  t.Register(S::Display, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Swath>(o).display.get()); });
  // Footprints are laid from the orbit, geometry, attitude and instrument that the swath refers
  // to, so these have to be set first.
  t.Register(S::Compute, [](DispatchObject& o, VARIANT*, VARIANT*) { As<Swath>(o).ComputeFootprints(); });
  t.Register(Member::CXSwathDisplay::Visible,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<SwathDisplay>(o).visible); });
  t.Register(Member::CXSwathDisplay::SetVisible,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<SwathDisplay>(o).visible = a[0].boolVal != 0; });
  // The swath refers to the caller's object and does not copy it, so later changes to that orbit
  // are seen by the swath. The same holds for the geometry and the attitude set below.
  t.Register(S::SetOrbit, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Swath>(o).orbit = &ArgObject<Orbit>(a[0], Interface::CXOrbit);
  });
  t.Register(S::SetGeometry, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Swath>(o).geometry = &ArgObject<SensorGeometry>(a[0], Interface::CXSensorGeometry);
  });
  t.Register(S::SetAttitude, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Swath>(o).attitude = &ArgObject<Attitude>(a[0], Interface::CXAttitude);
  });
  t.Register(S::SetInstrument, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // A cast of a null pointer gives null, so without this test a missing object would be reported
    // as one of the wrong type.
    if (!a[0].pdispVal) Throw(DispatchError::InvalidArgument, L"(no object given)");
    // ArgObject is tied to one interface id, but two kinds of object are accepted here. The cast
    // asks instead for the base class that instruments and swath settings share.
    auto* source = dynamic_cast<ResolutionSource*>(a[0].pdispVal);
    if (!source) Throw(DispatchError::TypeMismatch, L"(neither swath settings nor an instrument)");
    As<Swath>(o).instrument = source;
  });
  t.Register(S::FootprintAt, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& swath = As<Swath>(o);
    auto data = swath.FootprintAt(a[0].date);
    // Having no footprint at that time is a normal answer, given as a null object, so callers must
    // test the result before using it.
    if (!data) return SetDispatch(r, nullptr);
    // The footprint is a fresh object on each call and is not added to the swath's list. It gets
    // the swath's surface model along with the data.
    auto footprint = Make<Footprint>(o.Context(), *data, swath.SurfaceModel());
    SetDispatch(r, footprint.get());
  });
  t.Register(S::GroundSpeed,
             [](DispatchObject& o, VARIANT* a, VARIANT* r) { SetR8(r, As<Swath>(o).GroundSpeedKmPerS(a[0].date)); });
  // A new span no longer matches the footprints laid for the old one.
  t.Register(S::SetStart, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& swath = As<Swath>(o);
    // If FiniteArg throws, neither the start nor the footprints have changed. Unlike Create, this
    // does not compare start with end, so while a span is moved later its start may lie past the
    // old end until SetEnd is called.
    swath.start = FiniteArg(a[0], L"Start");
    swath.ClearFootprints();
  });
  t.Register(S::SetEnd, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& swath = As<Swath>(o);
    swath.end = FiniteArg(a[0], L"End");
    swath.ClearFootprints();
  });
  t.Register(S::Length, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Swath>(o).LengthKm()); });
  t.Register(S::Attributes,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Swath>(o).attributes.get()); });
  t.Register(S::Latency, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Swath>(o).latency.get()); });
  t.Register(S::Links, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Swath>(o).links.get()); });
  t.Register(S::Clone, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    // The clone belongs to the caller and joins no list by itself.
    auto copy = As<Swath>(o).Clone();
    SetDispatch(r, copy.get());
  });
  t.Register(S::Split, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& swath = As<Swath>(o);
    auto list = Make<SwathList>(o.Context());
    // The new list takes the swath's options, so a swath created in it later gets the same ones as
    // the swath that was split.
    list->daylightOnly = swath.daylightOnly;
    list->ascendingOnly = swath.ascendingOnly;
    // The pieces go into the new list only; the list that holds the original swath is not touched
    // here. The count is passed on as given, so its limits are set by Split.
    for (auto& piece : swath.Split(a[0].lVal)) list->Add(piece);
    SetDispatch(r, list.get());
  });
  t.Register(S::Number60, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Swath>(o).number60); });
  t.Register(S::SetNumber60, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Swath>(o).number60 = a[0].lVal; });
  t.Register(S::Value40, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Swath>(o).value40); });
  t.Register(S::SetValue40,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Swath>(o).value40 = FiniteArg(a[0], L"Value40"); });
  t.Register(S::Value41, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Swath>(o).value41); });
  t.Register(S::SetValue41,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Swath>(o).value41 = FiniteArg(a[0], L"Value41"); });
  t.Register(S::MadeBy, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const unsigned long long serial = As<Swath>(o).sensorSerial;
    // A serial of 0 means no sensor is recorded, so it must not match a sensor whose serial is
    // also 0. With 0 the && stops early and the argument is not even resolved. Otherwise serials
    // are compared, not addresses: 7 matches any sensor object with serial 7.
    SetBool(r, serial != 0 && serial == ArgObject<Sensor>(a[0], Interface::CXSensor).serial);
  });

  using A = Member::CXAttributes;
  t.Register(A::Count, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetI4(r, static_cast<long>(As<Attributes>(o).values.size()));
  });
  // Numbers (R8, I4, BOOL) stay numbers, texts texts.
  t.Register(A::Add, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    Attributes::Value v;
    v.name = TextArg(a[0]);
    // The incoming type is not kept: an I4 of 5 is stored as the double 5, which Number returns as
    // an R8 and Text as "5". A true is stored as 1, not as the automation value -1. Any other type
    // throws before Set, so the attributes stay unchanged.
    switch (a[1].vt) {
      case VT_R8: v.isNumber = true, v.number = a[1].dblVal; break;
      case VT_I4: v.isNumber = true, v.number = a[1].lVal; break;
      case VT_BOOL: v.isNumber = true, v.number = a[1].boolVal ? 1.0 : 0.0; break;
      case VT_BSTR: v.text = TextArg(a[1]); break;
      default: Throw(DispatchError::TypeMismatch, L"(an attribute is a number or a text)");
    }
    As<Attributes>(o).Set(std::move(v));
  });
  t.Register(A::Text, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const Attributes::Value* v = As<Attributes>(o).Find(TextArg(a[0]));
    // A missing name is not an error here, whereas Number throws for one.
    if (!v) return SetBstr(r, L"");
    if (!v->isNumber) return SetBstr(r, v->text);
    wchar_t text[32];
    // Seventeen significant digits are enough to read back exactly the same double, at the price
    // of longer texts: 0.1 comes out as 0.10000000000000001. The longest result is 24 characters,
    // so 32 leave room for the terminator.
    std::swprintf(text, std::size(text), L"%.17g", v->number);
    SetBstr(r, text);
  });
  t.Register(A::SetText, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    Attributes::Value v;
    v.name = TextArg(a[0]);
    // The value is stored as text even if it looks like a number. Number can still parse "12.5" on
    // reading, but isNumber stays false.
    v.text = TextArg(a[1]);
    As<Attributes>(o).Set(std::move(v));
  });
  t.Register(A::Number, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const Attributes::Value* v = As<Attributes>(o).Find(TextArg(a[0]));
    if (!v) Throw(DispatchError::InvalidArgument, L"(no attribute of that name)");
    if (v->isNumber) return SetR8(r, v->number);
    wchar_t* end = nullptr;
    const double x = std::wcstod(v->text.c_str(), &end);
    // The whole text has to be a number: "12.5" passes, while "12 km" stops at the space and is
    // refused. The empty test is needed because parsing an empty text leaves end on the
    // terminator, which would look like success with 0.
    if (v->text.empty() || *end != L'\0') Throw(DispatchError::TypeMismatch, L"(the attribute is not a number)");
    SetR8(r, x);
  });

  // Tasking and downlink latency are separate objects, so a caller fetches one of them and then
  // reads or sets its times.
  t.Register(Member::CXSwathLatency::Tasking,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SwathLatency>(o).tasking.get()); });
  t.Register(Member::CXSwathLatency::Downlink,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SwathLatency>(o).downlink.get()); });
  using R = Member::CXLatencyResult;
  // Time, reference time and seconds are three stored fields. Setting a time does not work out the
  // seconds anew, so whoever sets them has to keep them consistent.
  t.Register(R::Time, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<LatencyResult>(o).time); });
  t.Register(R::SetTime,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<LatencyResult>(o).time = FiniteArg(a[0], L"Time"); });
  t.Register(R::ReferenceTime,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<LatencyResult>(o).referenceTime); });
  t.Register(R::SetReferenceTime, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<LatencyResult>(o).referenceTime = FiniteArg(a[0], L"ReferenceTime");
  });
  t.Register(R::Seconds, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<LatencyResult>(o).seconds); });
  t.Register(R::SetSeconds, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<LatencyResult>(o).seconds = FiniteArg(a[0], L"Seconds");
  });

  RegisterList<Footprint, Member::CXFootprints>(t);
  // A swath's own footprint list clears the swath's footprints with it.
  t.Register(Member::CXFootprints::Clear, [](DispatchObject& o, VARIANT*, VARIANT*) {
    // The cast tells the two kinds of list apart. Emptying just the items of a swath's own list
    // would leave the footprints in the swath itself, so that case goes through ClearAll; any
    // other list simply drops its items.
    if (auto* own = dynamic_cast<SwathFootprints*>(&o)) own->ClearAll();
    else As<ObjectList<Footprint>>(o).items.clear();
  });
  t.Register(Member::CXFootprint::Time,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Footprint>(o).time); });
  // The points list is handed out by the footprint itself, so its address can be passed on without
  // a local handle.
  t.Register(Member::CXFootprint::Points,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, &As<Footprint>(o).Points()); });

  RegisterList<GeoPoint, Member::CXGeoPoints>(t);
  using P = Member::CXGeoPoint;
  t.Register(P::Latitude, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<GeoPoint>(o).latitudeDeg); });
  t.Register(P::Longitude, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<GeoPoint>(o).longitudeDeg); });
  t.Register(P::GetPosition, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // The position leaves through the arguments, not the result: all three must be by-reference
    // doubles, since they are written through their pointers. Values are Earth-centred,
    // Earth-fixed and in metres, unlike an antenna's Range, which is in kilometres.
    const Vec3 p = As<GeoPoint>(o).ecefM;
    *a[0].pdblVal = p.x;
    *a[1].pdblVal = p.y;
    *a[2].pdblVal = p.z;
  });
}

}  // namespace model::handlers
