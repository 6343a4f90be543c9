// The dispatch layer: the member table, the model answering every row with its stated types,
// the driver's reference counting, empty wrappers, failures and fault injection.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>
#include <set>
#include <tuple>

#include "celdralib/automation/MemberTable.h"
#include "celdralib/automation/Vormek.h"
#include "model/map/MapControl.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"

using namespace Vormek;

namespace {

// Reads the code before Delete, since framework exceptions are thrown by pointer and the handler
// has to dispose of them.
WORD CodeOf(COleDispatchException* e) {
  WORD c = e->m_wCode;
  e->Delete();
  return c;
}

// Runs a call and returns the code of the dispatch exception it raises, or 0 if it raises none, so
// an expected 0 means success. Exceptions of other types pass through and fail the test.
template <class F>
WORD CallCode(F&& f) {
  try {
    f();
  } catch (COleDispatchException* e) { return CodeOf(e); }
  return 0;
}

// Wraps the scenario's root for the driver side. The wrapper releases its pointer when it is
// destroyed, so it is given a reference of its own and the test's Ref stays valid.
CKelmor RootOf(const model::Ref<model::Kelmor>& k) { return CKelmor(k.AddRefed()); }

// Pins IDs, kinds and result types that callers depend on. A put and a method without a return
// value have the result VT_EMPTY.
TEST(MemberTable, StatedIdsAndTypes) {
  struct Row {
    const char* iface;
    const char* member;
    DISPID id;
    MemberKind kind;
    VARTYPE result;
  };
  const Row rows[] = {
      {"CKelmor", "Satellites", 3, MemberKind::Get, VT_DISPATCH},
      {"CKelmor", "Constellations", 19, MemberKind::Get, VT_DISPATCH},
      {"CKelmor", "Sites", 21, MemberKind::Get, VT_DISPATCH},
      {"CKelmor", "Antennas", 2, MemberKind::Get, VT_DISPATCH},
      {"CXConstellation", "Satellites", 23, MemberKind::Get, VT_DISPATCH},
      {"CXSatellite", "Orbit", 30, MemberKind::Get, VT_DISPATCH},
      {"CXSatellite", "Sensors", 23, MemberKind::Get, VT_DISPATCH},
      {"CXSatellite", "Visible", 11, MemberKind::Put, VT_EMPTY},
      {"CXSatelliteStyle", "Color", 10, MemberKind::Get, VT_UI4},
      {"CXOrbit", "Name", 1, MemberKind::Get, VT_BSTR},
      {"CXOrbit", "Kind", 19, MemberKind::Get, VT_I4},
      {"CXOrbit", "Epoch", 20, MemberKind::Get, VT_DATE},
      {"CXOrbit", "Orbits", 36, MemberKind::Get, VT_DISPATCH},
      {"CXOrbit", "ListPeriod", 60, MemberKind::Get, VT_R8},
      {"CXOrbits", "OrbitAt", 25, MemberKind::Method, VT_DISPATCH},
      {"CXOrbits", "Count", 1, MemberKind::Get, VT_I4},
      {"CXOrbits", "Item", 18, MemberKind::ParamGet, VT_DISPATCH},
      {"CXSensor", "Modes", 23, MemberKind::Get, VT_DISPATCH},
      {"CXSite", "Antennas", 27, MemberKind::Get, VT_DISPATCH},
      {"CXAntennas", "Add", 7, MemberKind::Method, VT_EMPTY},
      {"CXAntennas", "Clear", 8, MemberKind::Method, VT_EMPTY},
      {"CXAntennas", "Contains", 14, MemberKind::Method, VT_BOOL},
      {"CXAntennas", "AddList", 16, MemberKind::Method, VT_EMPTY},
      {"CKelmor", "Access", 68, MemberKind::Get, VT_DISPATCH},
      {"CXAccessAnalysis", "NewAnalysis", 20, MemberKind::Method, VT_DISPATCH},
      {"CXAccessAnalysis", "Antennas", 2, MemberKind::Put, VT_EMPTY},
      {"CXAccessAnalysis", "ComputeContacts", 16, MemberKind::Method, VT_DISPATCH},
      {"CXSatellites", "NewSelection", 10, MemberKind::Method, VT_DISPATCH},
      {"CXSatelliteSelection", "List", 28, MemberKind::Get, VT_DISPATCH},
      {"CXSelectionList", "Add", 7, MemberKind::Method, VT_EMPTY},
      {"CXSelectionList", "Satellite", 23, MemberKind::Put, VT_EMPTY},
      {"CXFactory", "NewAntennaList", 1, MemberKind::Method, VT_DISPATCH},
      {"CXOrbit", "LookAngles", 68, MemberKind::Method, VT_EMPTY},
      {"CXAntenna", "Range", 65, MemberKind::Method, VT_R8},
      {"CXAntenna", "Style", 14, MemberKind::Get, VT_DISPATCH},
      {"CXAntennaStyle", "Color", 4, MemberKind::Get, VT_UI4},
      {"CXAntenna", "MaskElevation", 61, MemberKind::Method, VT_R8},
      {"CXAntenna", "Mask", 27, MemberKind::Get, VT_DISPATCH},
      {"CXAntennaMask", "Count", 1, MemberKind::Get, VT_I4},
      {"CXAntenna", "ElevationMask", 35, MemberKind::Get, VT_DISPATCH},
      {"CXElevationMask", "Enabled", 10, MemberKind::Get, VT_BOOL},
      {"CXElevationMask", "AosElevation", 11, MemberKind::Get, VT_R8},
      {"CXElevationMask", "LosElevation", 12, MemberKind::Get, VT_R8},
  };
  // Looks each row up by interface, name and kind together, because a property can be listed once
  // as a get and once as a put. A missing row ends the test, as found is dereferenced right after.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.iface) + "::" + r.member);
    const MemberInfo* found = nullptr;
    for (const auto& m : AutomationMembers())
      if (std::string(m.interfaceName) == r.iface && std::string(m.name) == r.member && m.kind == r.kind) found = &m;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, r.id);
    EXPECT_EQ(found->result, r.result);
  }
}

TEST(MemberTable, IdsAreUniquePerInterfaceAndKind) {
  // The flags belong to the key because a get and a put of one property may share an ID; a second
  // entry with the same interface, ID and flags would make the lookup ambiguous.
  std::set<std::tuple<Interface, DISPID, WORD>> seen;
  for (const auto& m : AutomationMembers())
    EXPECT_TRUE(seen.insert({m.iface, m.id, m.Flags()}).second) << m.interfaceName << "::" << m.name;
  // The same id means different members on different interfaces.
  EXPECT_STREQ(FindMember(Interface::CXSatellite, 23, DISPATCH_PROPERTYGET)->name, "Sensors");
  EXPECT_STREQ(FindMember(Interface::CXSensor, 23, DISPATCH_PROPERTYGET)->name, "Modes");
  EXPECT_STREQ(FindMember(Interface::CXOrbit, 19, DISPATCH_PROPERTYGET)->name, "Kind");
  EXPECT_STREQ(FindMember(Interface::CKelmor, 19, DISPATCH_PROPERTYGET)->name, "Constellations");
}

// One object of every interface, taken from the default scenario.
std::map<Interface, model::DispatchObject*> SampleObjects(model::Kelmor& k) {
  // Two satellites are needed because no single orbit fits all the samples: the orbit of Aster-1
  // is predicted and has no member list, while that of Aster-2 is a list, which supplies the
  // CXOrbits sample. Lyra-A is not among the three satellites of the root list, so it is looked up
  // through SatelliteByName.
  auto* sat = k.satellites->Find(L"Aster-1");
  auto* listSat = k.satellites->Find(L"Aster-2");
  // Lyra-A's Imager: a sensor with a field-of-regard mode.
  auto* sensor = k.SatelliteByName(L"Lyra-A")->sensors->At(1);
  auto* site = k.sites->At(1);
  // The pointers are borrowed: the scenario owns the objects, so the map may be used only while k
  // is alive. At counts from 1.
  return {
      {Interface::CKelmor, &k},
      {Interface::CXClock, k.clock.get()},
      {Interface::CXSatellite, sat},
      {Interface::CXSatelliteStyle, sat->style.get()},
      {Interface::CXConstellation, k.constellations->At(1)},
      {Interface::CXGroup, k.groups->At(1)},
      {Interface::CXGroups, k.groups.get()},
      {Interface::CXDownlinkDelay, sensor->downlinkDelay.get()},
      {Interface::CXOrbit, listSat->CurrentOrbit()},
      {Interface::CXSensor, sensor},
      {Interface::CXSensorMode, sensor->modes->At(1)},
      {Interface::CXSite, site},
      {Interface::CXAntenna, site->antennas->At(1)},
      {Interface::CXSatellites, k.satellites.get()},
      {Interface::CXConstellations, k.constellations.get()},
      {Interface::CXSites, k.sites.get()},
      {Interface::CXAntennas, k.antennas.get()},
      {Interface::CXSensors, sat->sensors.get()},
      {Interface::CXSensorModes, sensor->modes.get()},
      {Interface::CXOrbits, listSat->CurrentOrbit()->members.get()},
      {Interface::CXEarth, k.earth.get()},
      {Interface::CXSun, k.sun.get()},
      {Interface::CXAtmosphere, k.atmosphere.get()},
      {Interface::CXFactory, k.factory.get()},
      {Interface::CXAttitude, sat->attitude.get()},
      {Interface::CXSolarPanels, sat->solarPanels.get()},
      {Interface::CXAntennaStyle, site->antennas->At(1)->style.get()},
      {Interface::CXAntennaMask, site->antennas->At(1)->mask.get()},
      {Interface::CXElevationMask, site->antennas->At(1)->elevationMask.get()},
      {Interface::CXAccessAnalysis, k.access.get()},
  };
}

// A satellite selection holding the sample satellite's orbit; kept alive by the caller.
model::Ref<model::SatelliteSelection> AddSelectionSamples(model::Kelmor& k,
                                                          std::map<Interface, model::DispatchObject*>& samples) {
  // The selection is made here and does not belong to the scenario, while the map stores bare
  // pointers. The returned Ref is therefore what keeps both samples valid.
  auto selection = model::Make<model::SatelliteSelection>(k.Context());
  selection->list->orbits.push_back(model::Ref<model::Orbit>(k.satellites->Find(L"Aster-1")->CurrentOrbit()));
  samples[Interface::CXSatelliteSelection] = selection.get();
  samples[Interface::CXSelectionList] = selection->list.get();
  return selection;
}

// The object argument of the members whose argument the generic rules below do not find.
Interface DispatchArgumentOf(const MemberInfo& m, std::size_t a) {
  // The answer overrides the rules based on IDs. LookAngles, for example, has ID 68, for which the
  // general rule picks an orbit as first argument, and this function replaces it with an antenna.
  // The argument index plays no part, so a member named here gets the same interface for all its
  // object arguments.
  const std::string name = m.name;
  if (m.iface == Interface::CXOrbit && name == "LookAngles") return Interface::CXAntenna;
  if (m.iface == Interface::CXAntenna && name == "Range") return Interface::CXOrbit;
  if (m.iface == Interface::CXAccessAnalysis && name == "ComputeContacts") return Interface::CXSatelliteSelection;
  if (m.iface == Interface::CXAccessAnalysis && name == "Antennas") return Interface::CXAntennas;
  if (m.iface == Interface::CXAccessAnalysis && name == "Sites") return Interface::CXSites;
  if (m.iface == Interface::CXSwath && name == "MadeBy") return Interface::CXSensor;
  if (m.iface == Interface::CXAntenna && name == "Serves") return Interface::CXSatellite;
  if (m.iface == Interface::CXSensorMode && name == "GenerateSwaths") return Interface::CXSatellite;
  if (m.iface == Interface::CXSelectionList) return Interface::CXOrbit;
  if (m.iface == Interface::CXMapRegions && name == "Remove") return Interface::CXMapRegion;
  if (m.iface == Interface::CXModeDisplay && name == "BaseMap") return Interface::CXLayerDescriptor;
  if (m.iface == Interface::CXCamera && name == "RestoreView") return Interface::CXCamera;
  (void)a;
  // The root interface doubles as the value for "no special rule"; the caller then keeps whatever
  // the general rules found. A member that really takes the root object could not be expressed
  // this way.
  return Interface::CKelmor;  // none of these
}

// A task list with one task (lists are made by the factory, so the scenario holds none); the
// caller keeps the returned list alive while it uses the samples.
model::Ref<model::ObjectList<model::Task>> AddTaskSamples(model::Kelmor& k,
                                                          std::map<Interface, model::DispatchObject*>& samples) {
  auto tasks = model::Make<model::ObjectList<model::Task>>(k.Context());
  // Times are dates counted in days, so 0.01 gives the task a length of 14.4 minutes.
  tasks->Add(model::Make<model::Task>(k.Context(), L"0", k.clock->start, k.clock->start + 0.01));
  tasks->At(1)->antenna = k.antennas->At(1);
  samples[Interface::CXTasks] = tasks.get();
  samples[Interface::CXTask] = tasks->At(1);
  return tasks;
}

// The map control's parts of the main map, with one colour map on it.
void AddMapSamples(model::Kelmor& k, std::map<Interface, model::DispatchObject*>& samples) {
  model::MapControl& map = model::MapOf(k);
  // A colour map is added only if the map has none, which makes the front() below valid in both
  // cases. It is given the map as owner and the map's regions, as its members are called on their
  // own later.
  if (map.colormaps->items.empty()) {
    auto colormap = model::Make<model::Colormap>(k.Context(), 1);
    colormap->owner = &map;
    colormap->regions->items = map.regions->items;
    map.colormaps->items.push_back(colormap);
  }
  model::Colormap& colormap = *map.colormaps->items.front();
  samples[Interface::CXClockDisplay] = k.clock->display.get();
  samples[Interface::CXTrackDisplay] = map.tracks.get();
  samples[Interface::CXMapOverlay] = map.overlay.get();
  samples[Interface::CXMapLayer] = map.layers->items.front().get();
  samples[Interface::CXMapLayers] = map.layers.get();
  samples[Interface::CXMapRegion] = map.regions->At(1);
  samples[Interface::CXMapRegions] = map.regions.get();
  samples[Interface::CXLayerDescriptor] = map.colormapLayer.get();
  samples[Interface::CXLayerTexture] = map.colormapLayer->texture.get();
  samples[Interface::CXLayerStyle] = map.colormapLayer->style.get();
  samples[Interface::CXColormapLegend] = colormap.legend.get();
  samples[Interface::CXColormap] = &colormap;
  samples[Interface::CXColormaps] = map.colormaps.get();
  samples[Interface::CXLegendExport] = map.legendExport.get();
  samples[Interface::CXProjection] = map.projection.get();
  samples[Interface::CXCamera] = map.camera.get();
  samples[Interface::CXLayerDescriptors] = map.baseMaps.get();
}

// The process ID keeps test runs side by side from writing the same picture. The path is worked
// out once, so the export and the removal at the end of the test name the same file.
std::wstring ExportSample() {
  static const std::wstring path =
      (std::filesystem::temp_directory_path() / ("celdra-export-" + std::to_string(::getpid()) + ".png")).wstring();
  return path;
}

// A computed swath of Aster-1's first mode with its footprint and point, and the mode's parts.
model::Ref<model::SwathList> AddSwathSamples(model::Kelmor& k, std::map<Interface, model::DispatchObject*>& samples) {
  auto* sat = k.satellites->Find(L"Aster-1");
  auto* mode = sat->sensors->At(1)->modes->At(1);
  // GenerateSwaths lays the mode's swaths over this span.
  sat->CurrentOrbit()->spanStart = k.clock->start;
  // A tenth of a day, 2.4 hours, which contains the swath of 0.01 day made below.
  sat->CurrentOrbit()->spanEnd = k.clock->start + 0.1;
  auto list = model::Make<model::SwathList>(k.Context());
  // The swath receives its orbit, attitude, geometry and instrument settings before Compute, and
  // Compute runs before the footprint and its point are taken as samples. Changing that order
  // would ask for a footprint of a swath that is not yet complete.
  auto swath = model::Make<model::Swath>(k.Context(), L"0", k.clock->start, k.clock->start + 0.01);
  swath->orbit = sat->CurrentOrbit();
  swath->attitude = sat->attitude;
  swath->geometry = mode->geometry;
  auto settings = sat->sensors->At(1)->instrument->NewSwathSettings();
  swath->instrument = settings;  // the swath keeps the sample alive
  list->Add(swath);
  list->Compute();
  samples[Interface::CXInstrument] = sat->sensors->At(1)->instrument.get();
  samples[Interface::CXSwathSettings] = settings.get();
  samples[Interface::CXModeOption] = mode->daylightOnly.get();
  samples[Interface::CXSensorGeometry] = mode->geometry.get();
  samples[Interface::CXModeDisplay] = mode->display.get();
  samples[Interface::CXSwathDisplay] = swath->display.get();
  samples[Interface::CXBeams] = mode->geometry->beams.get();
  samples[Interface::CXBeam] = mode->geometry->beams->At(1);
  samples[Interface::CXSwaths] = list.get();
  samples[Interface::CXSwath] = swath.get();
  // The sample text argument is "Aster-1": an attribute of that name answers Number.
  swath->attributes->Set({L"Aster-1", true, 1.0, L""});
  samples[Interface::CXAttributes] = swath->attributes.get();
  samples[Interface::CXSwathLatency] = swath->latency.get();
  samples[Interface::CXLatencyResult] = swath->latency->downlink.get();
  samples[Interface::CXFootprints] = &swath->FootprintObjects();
  samples[Interface::CXFootprint] = swath->FootprintObjects().At(1);
  samples[Interface::CXGeoPoints] = &swath->FootprintObjects().At(1)->Points();
  samples[Interface::CXGeoPoint] = swath->FootprintObjects().At(1)->Points().At(1);
  // The map's pointers to the swath and its parts stay valid only while the caller holds this
  // list; the local references end here.
  return list;
}

// First checks that there is a sample for each interface, then calls each row of the member table
// with arguments built from its stated types and compares the type of the result. A new table row
// is thus tested without further code, unless its arguments need a special value.
TEST(MemberTable, EveryMemberIsAnsweredWithItsStatedTypes) {
  {
    auto k = model::LoadDefaultScenario();
    auto samples = SampleObjects(*k);
    auto tasks = AddTaskSamples(*k, samples);
    auto swaths = AddSwathSamples(*k, samples);
    auto selection = AddSelectionSamples(*k, samples);
    AddMapSamples(*k, samples);
    // A gap is reported by name here; in the loop below it would only appear as an exception from
    // samples.at.
    for (Interface i : AutomationInterfaces()) EXPECT_TRUE(samples.count(i)) << "no sample of " << InterfaceName(i);
  }
  for (const auto& m : AutomationMembers()) {
    SCOPED_TRACE(std::string(m.interfaceName) + "::" + m.name);
    // A fresh scenario per row: Add and Clear change it.
    auto k = model::LoadDefaultScenario();
    auto samples = SampleObjects(*k);
    // The three results look unused, but they own objects to which samples holds bare pointers, so
    // they must live until the row is done.
    auto tasks = AddTaskSamples(*k, samples);
    auto swaths = AddSwathSamples(*k, samples);
    auto selection = AddSelectionSamples(*k, samples);
    AddMapSamples(*k, samples);
    // Fetched before the orbit sample is replaced. Rows of CXOrbit are therefore called on the
    // list orbit of Aster-2, which has members, while orbit arguments come from Aster-1.
    model::DispatchObject* self = samples.at(m.iface);
    // The orbit-taking members get the sample satellite's own orbit, which has an attitude.
    samples[Interface::CXOrbit] = k->satellites->Find(L"Aster-1")->CurrentOrbit();
    VARIANT args[8];
    // One slot for each argument, so that several output arguments of a call do not write to the
    // same place.
    double outValues[8] = {};
    ASSERT_LE(m.args.size(), 8u);
    for (std::size_t a = 0; a < m.args.size(); ++a) {
      VariantInit(&args[a]);
      switch (m.args[a]) {
        // In rows other than the sort method, 1 also works as an index, since lists count from 1.
        case VT_I4:
          args[a].vt = VT_I4;
          // Method15 sorts with (0, 3, false) only.
          args[a].lVal = m.id == 15 && m.kind == MemberKind::Method ? (a == 0 ? 0 : 3) : 1;
          break;
        case VT_UI4:
          args[a].vt = VT_UI4;
          args[a].ulVal = 1;
          break;
        // The radius of 7.0e6 m lies about 620 km above the Earth's equatorial radius of roughly
        // 6.378e6 m; the usual sample value of 1 would lie inside it.
        case VT_R8:
          args[a].vt = VT_R8;
          // SetSteering takes an orbit radius (m), which must lie above the Earth.
          args[a].dblVal = m.iface == Interface::CXSensorGeometry && a == 0 ? 7.0e6 : 1;
          break;
        case VT_DATE:
          args[a].vt = VT_DATE;
          args[a].date = k->clock->start;
          break;
        case VT_BOOL:
          args[a].vt = VT_BOOL;
          args[a].boolVal = VARIANT_FALSE;
          break;
        case VT_BSTR:
          args[a].vt = VT_BSTR;
          // The export writes a picture, into the temporary folder.
          args[a].bstrVal = SysAllocString(m.iface == Interface::CXLegendExport ? ExportSample().c_str() : L"Aster-1");
          break;
        case VT_BYREF | VT_R8:
        case VT_BYREF | VT_DATE:
          // A DATE is a double, so pdblVal can carry the address for both types; vt still tells
          // the member which of them it was promised.
          args[a].vt = m.args[a];
          args[a].pdblVal = &outValues[a];
          break;
        // Item gets an index, Contains a name.
        case VT_VARIANT:
          // 14 is the ID of Contains. Other members with a VARIANT argument get the index 1, which
          // refers to the first item.
          if (m.id == 14) {
            args[a].vt = VT_BSTR;
            args[a].bstrVal = SysAllocString(L"Aster-1");
          } else {
            args[a].vt = VT_I4;
            args[a].lVal = 1;
          }
          break;
        // The rules below run from general to special and later ones overwrite earlier ones, so
        // their order matters. If none applies, arg stays null and the assertion at the end names
        // the row through the trace.
        case VT_DISPATCH: {
          // Add takes an item of the list, AddList another list of the same kind; IsSame an
          // object of its own interface; AttitudeFor and Power an orbit, then an attitude.
          model::DispatchObject* arg = nullptr;
          if (m.id == 8) arg = samples.at(m.iface);
          if (m.iface == Interface::CKelmor && m.id == 94) arg = samples.at(Interface::CXMapRegion);
          if (m.id == 68 || (m.iface == Interface::CXSolarPanels && m.id == 25))
            arg = samples.at(a == 0 ? Interface::CXOrbit : Interface::CXAttitude);
          // Doppler and the attitude angles take an orbit; a swath's puts their own kinds.
          if ((m.iface == Interface::CXSatellite && m.id == 67) || m.iface == Interface::CXAttitude)
            arg = samples.at(Interface::CXOrbit);
          if (m.iface == Interface::CXSwath) {
            const std::map<DISPID, Interface> puts = {{30, Interface::CXOrbit},
                                                      {38, Interface::CXSensorGeometry},
                                                      {44, Interface::CXAttitude},
                                                      {58, Interface::CXSwathSettings}};
            if (puts.count(m.id)) arg = samples.at(puts.at(m.id));
          }
          // Goes through the samples to find the one of the row's own interface. For ID 16 that
          // list itself is the argument, so the list is added to itself; for ID 7 the argument is
          // its first item, fetched through Item, ID 18.
          for (const auto& [iface, obj] : samples) {
            auto* item = static_cast<model::DispatchObject*>(nullptr);
            VARIANT index, r;
            index.vt = VT_I4;
            index.lVal = 1;
            if (m.id == 16 && iface == m.iface) arg = obj;
            if (m.id == 7 && iface == m.iface &&
                SUCCEEDED(obj->Invoke(18, DISPATCH_PROPERTYGET, &index, 1, &r, nullptr))) {
              item = dynamic_cast<model::DispatchObject*>(r.pdispVal);
              arg = item;
              // Gives back the reference that Item returned. The pointer in arg stays usable
              // because the list still holds the object.
              VariantClear(&r);
            }
          }
          if (Interface want = DispatchArgumentOf(m, a); want != Interface::CKelmor) arg = samples.at(want);
          // The base map shown must be one of the map's base maps.
          if (m.iface == Interface::CKelmor && std::string(m.name) == "BaseMap")
            arg = model::MapOf(*k).baseMaps->items.front().get();
          ASSERT_NE(arg, nullptr);
          VariantInit(&args[a]);
          args[a].vt = VT_DISPATCH;
          // Stored without AddRef, as the samples keep the object alive for the length of the
          // call.
          args[a].pdispVal = arg;
          break;
        }
        default: FAIL() << "no sample argument of type " << m.args[a];
      }
    }
    // The export's box: the whole Earth, and a small picture.
    if (m.iface == Interface::CXLegendExport && std::string(m.name) == "ExportBox") {
      // West, south, east and north in degrees. The general rule would set all four to 1, a box
      // without area. Argument 0 is the file path, so the box fills 1 to 4 and the picture's width
      // and height 5 and 6.
      const double box[] = {-180, -90, 180, 90};
      for (int b = 0; b < 4; ++b) args[1 + b].dblVal = box[b];
      args[5].lVal = args[6].lVal = 64;
    }
    VARIANT result;
    EXCEPINFO info;
    HRESULT hr = self->Invoke(m.id, m.Flags(), args, static_cast<UINT>(m.args.size()), &result, &info);
    EXPECT_TRUE(SUCCEEDED(hr)) << info.description.ToUtf8();
    // Also holds for puts and methods without a value: they must leave the result VT_EMPTY.
    EXPECT_EQ(result.vt, m.result);
    if (result.vt == VT_DISPATCH) { EXPECT_NE(result.pdispVal, nullptr); }
    // Releases the object or frees the string that the member handed over to the caller.
    VariantClear(&result);
    // Only the strings allocated above are freed. VariantClear would be wrong for these arguments,
    // because it would release objects for which no reference was taken.
    for (std::size_t a = 0; a < m.args.size(); ++a)
      if (args[a].vt == VT_BSTR) SysFreeString(args[a].bstrVal);
  }
  std::filesystem::remove(ExportSample());
}

// Calls Invoke directly, as the wrappers would not let these mistakes through. Each case must fail
// with its own code and leave the result empty.
TEST(Dispatch, RawCallsWithWrongShapeFail) {
  auto k = model::LoadDefaultScenario();
  VARIANT r, arg;
  EXCEPINFO info;
  // One double serves all the cases: those with argc 0 ignore it, and for the last case it is the
  // wrong type.
  arg.vt = VT_R8;
  arg.dblVal = 1;
  struct Case {
    const char* what;
    DISPID id;
    WORD flags;
    UINT argc;
    DispatchError code;
  };
  const Case cases[] = {
      {"unknown id", 999, DISPATCH_PROPERTYGET, 0, DispatchError::MemberNotFound},
      {"get-only member put", 3, DISPATCH_PROPERTYPUT, 1, DispatchError::MemberNotFound},
      {"argument to a plain get", 3, DISPATCH_PROPERTYGET, 1, DispatchError::BadArgCount},
      {"wrong argument type", 115, DISPATCH_PROPERTYGET, 1, DispatchError::TypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that a code left by the previous one cannot pass for the expected
    // one.
    info = {};
    EXPECT_TRUE(FAILED(k->Invoke(c.id, c.flags, &arg, c.argc, &r, &info)));
    EXPECT_EQ(info.wCode, static_cast<WORD>(c.code));
    EXPECT_EQ(r.vt, VT_EMPTY);
  }
}

// A wrapper without an object must raise a coded exception for gets, indexed gets and puts alike,
// so that a caller handles it in the same way as any other dispatch failure.
TEST(Dispatch, EmptyWrapperRaises) {
  CXOrbit none;
  EXPECT_EQ(CallCode([&] { none.Kind(); }), static_cast<WORD>(DispatchError::EmptyObject));
  CXSatellites noList;
  EXPECT_EQ(CallCode([&] { noList.Item(1); }), static_cast<WORD>(DispatchError::EmptyObject));
  EXPECT_EQ(CallCode([&] { CXSatellite().SetVisible(TRUE); }), static_cast<WORD>(DispatchError::EmptyObject));
}

TEST(Dispatch, WrappersReadTheScenario) {
  auto k = model::LoadDefaultScenario();
  CKelmor root = RootOf(k);
  CXSatellites sats = root.Satellites();
  ASSERT_EQ(sats.Count(), 3);
  CXSatellite a1 = sats.Item(1);
  EXPECT_EQ(a1.Name(), L"Aster-1");
  EXPECT_EQ(a1.Style().Color(), 0x0000FFu);
  EXPECT_EQ(sats.Item(COleVariant(L"Relay")).Visible(), FALSE);
  // An index outside 1 to Count, or an unknown name, gives an empty wrapper and raises nothing.
  // Callers have to test m_lpDispatch, since the first use of an empty wrapper raises EmptyObject.
  EXPECT_EQ(sats.Item(4).m_lpDispatch, nullptr);
  EXPECT_EQ(sats.Item(0).m_lpDispatch, nullptr);
  EXPECT_EQ(sats.Item(COleVariant(L"Nobody")).m_lpDispatch, nullptr);
  EXPECT_TRUE(sats.Contains(COleVariant(L"Aster-2")));
  // Names are compared with regard to case.
  EXPECT_FALSE(sats.Contains(COleVariant(L"aster-2")));

  a1.SetVisible(FALSE);
  // Read from the model and not through the wrapper, which shows that the put reached the object
  // itself.
  EXPECT_FALSE(k->satellites->At(1)->visible);
  EXPECT_EQ(root.SatelliteByName(L"Lyra-B").Name(), L"Lyra-B");
  EXPECT_EQ(root.SatelliteByName(L"None").m_lpDispatch, nullptr);

  CXOrbit orbit = sats.Item(2).Orbit();
  EXPECT_EQ(orbit.Kind(), model::kOrbitKindList);
  EXPECT_DOUBLE_EQ(orbit.ListPeriod(), 12.0);
  CXOrbits members = orbit.Orbits();
  EXPECT_EQ(members.Count(), 2);
  // The epoch of a list orbit is that of its first member.
  EXPECT_DOUBLE_EQ(orbit.Epoch(), members.Item(1).Epoch());
  // Half a day past the second member's epoch, the second member is the one that applies.
  EXPECT_EQ(members.OrbitAt(members.Item(2).Epoch() + 0.5).Name(), L"Determined 2");
  EXPECT_EQ(sats.Item(1).Orbit().Orbits().m_lpDispatch, nullptr);  // a predicted orbit has no list

  CXAntennas antennas = root.Antennas();
  CXAntennas siteAntennas = root.Sites().Item(1).Antennas();
  EXPECT_EQ(antennas.Count(), 4);
  // The site has two antennas, so 4 becomes 6.
  antennas.AddList(siteAntennas);
  EXPECT_EQ(antennas.Count(), 6);
  // The list is source and target at once. Six items must be added to the six present; a loop that
  // ran to the current end would chase its own additions.
  antennas.AddList(antennas);  // onto itself: doubles, never loops
  EXPECT_EQ(antennas.Count(), 12);
  antennas.Clear();
  EXPECT_EQ(antennas.Count(), 0);
  // Clearing the root list leaves the site's own list alone, so its second antenna can still be
  // fetched and added.
  antennas.Add(siteAntennas.Item(2));
  EXPECT_EQ(antennas.Item(1).Name(), L"KIR-2");
  // An item of another kind is refused.
  VARIANT sat;
  sat.vt = VT_DISPATCH;
  // Borrowed from a1, so this variant must not be cleared: that would release a reference the
  // wrapper owns.
  sat.pdispVal = a1.m_lpDispatch;
  EXCEPINFO info;
  VARIANT r;
  EXPECT_TRUE(FAILED(k->antennas->Invoke(7, DISPATCH_METHOD, &sat, 1, &r, &info)));
  EXPECT_EQ(info.wCode, static_cast<WORD>(DispatchError::TypeMismatch));
}

TEST(Dispatch, FaultInjection) {
  auto k = model::LoadDefaultScenario();
  auto& ctx = *k->Context();
  CKelmor root = RootOf(k);
  CXSatellite sat = root.Satellites().Item(1);
  // Counting starts here, after root and sat have been fetched, so those calls do not use up the
  // count. The first Name succeeds, the second raises and the third succeeds again.
  ctx.FailNthCall(2);
  EXPECT_EQ(sat.Name(), L"Aster-1");
  try {
    sat.Name();
    ADD_FAILURE() << "the second call should fail";
  } catch (COleDispatchException* e) {
    EXPECT_EQ(e->m_wCode, static_cast<WORD>(DispatchError::InjectedFault));
    // The message must name the interface on which the call failed, so that an injected fault can
    // be located.
    EXPECT_NE(e->GetErrorText().Find(L"CXSatellite"), -1);
    e->Delete();
  }
  EXPECT_EQ(sat.Name(), L"Aster-1");  // once only

  // Unlike the fault by number, this one stays in force until ClearFaults, so three calls in a row
  // fail. It is tied to the interface as well as the ID: fetching the orbit is a call on the
  // satellite and goes through.
  ctx.FailMember(Interface::CXOrbit, 19);
  CXOrbit orbit = sat.Orbit();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(CallCode([&] { orbit.Kind(); }), static_cast<WORD>(DispatchError::InjectedFault));
  EXPECT_EQ(orbit.Name(), L"Nominal");                             // other members still answer
  EXPECT_EQ(CallCode([&] { root.Constellations().Count(); }), 0);  // id 19 of another interface
  ctx.ClearFaults();
  EXPECT_EQ(orbit.Kind(), model::kOrbitKindPredicted);
}

TEST(Dispatch, ReferenceCounting) {
  // Kept outside the block so that the live objects can still be counted once the scenario and the
  // wrappers are gone.
  std::shared_ptr<model::DispatchContext> ctx;
  {
    auto k = model::LoadDefaultScenario();
    ctx = k->Context();
    CXSatellite kept;
    {
      CKelmor root = RootOf(k);
      CXSatellite a = root.Satellites().Item(1);
      auto* obj = k->satellites->At(1);
      // Already includes the reference held by a; the numbers below are relative to it.
      ULONG base = obj->RefCount();
      {
        CXSatellite copy = a;
        EXPECT_EQ(obj->RefCount(), base + 1);
        CXSatellite assigned;
        assigned = copy;
        // The original count plus copy and assigned.
        EXPECT_EQ(obj->RefCount(), base + 2);
        // An assignment that released the old pointer before adding the new one could destroy the
        // object here.
        assigned = assigned;  // self-assignment keeps the reference
        EXPECT_EQ(obj->RefCount(), base + 2);
        // Taking the second satellite gives up the reference to the first, so the count falls from
        // base + 2 to base + 1.
        assigned = root.Satellites().Item(2);
        EXPECT_EQ(obj->RefCount(), base + 1);
        // A move hands the reference over: the count does not change and the source is left empty,
        // so its destructor releases nothing.
        CXSatellite moved = std::move(copy);
        EXPECT_EQ(obj->RefCount(), base + 1);
        EXPECT_EQ(copy.m_lpDispatch, nullptr);
      }
      EXPECT_EQ(obj->RefCount(), base);
      // Detaching gives up the pointer without releasing it, and attaching takes it over without
      // adding to the count. Between the two calls nobody owns the reference, so leaving out the
      // attach would leak the satellite.
      LPDISPATCH raw = a.DetachDispatch();
      EXPECT_EQ(obj->RefCount(), base);
      kept.AttachDispatch(raw);
    }
    k = {};
    // The scenario is gone but the satellite kept by a wrapper lives on with its orbit.
    EXPECT_GT(ctx->LiveObjects(), 0);
    EXPECT_EQ(kept.Orbit().Name(), L"Nominal");
  }
  // The last wrapper is gone, and with it the satellite and its orbit. A count above 0 would mean
  // a leak or a cycle of references.
  EXPECT_EQ(ctx->LiveObjects(), 0);
}

// A test object for the framework-style calls: method 5 (I4 n, BSTR text, out R8, out I4)
// gives BSTR text repeated n times and writes n / 2.0 and n * 2; get 6 gives a BSTR.
class EchoObject : public IDispatch {
public:
  ULONG AddRef() override { return ++refs; }
  // Only counts and never deletes, because the test keeps the object on the stack.
  ULONG Release() override { return --refs; }
  HRESULT Invoke(DISPID id, WORD flags, VARIANT* a, UINT n, VARIANT* r, EXCEPINFO* info) override {
    VariantInit(r);
    // Checks the type of each argument before reading it. Arguments arrive in the order of the
    // call: a[0] is the number, a[1] the text, a[2] and a[3] the outputs.
    if (id == 5 && flags == DISPATCH_METHOD && n == 4 && a[0].vt == VT_I4 && a[1].vt == VT_BSTR &&
        a[2].vt == (VT_BYREF | VT_R8) && a[3].vt == (VT_BYREF | VT_I4)) {
      std::wstring s;
      for (long i = 0; i < a[0].lVal; ++i) s += a[1].bstrVal;
      *a[2].pdblVal = a[0].lVal / 2.0;
      *a[3].plVal = a[0].lVal * 2;
      r->vt = VT_BSTR;
      // The caller owns this string and has to free it.
      r->bstrVal = SysAllocString(s.c_str());
      return S_OK;
    }
    if (id == 6 && flags == DISPATCH_PROPERTYGET) {
      r->vt = VT_BSTR;
      r->bstrVal = SysAllocString(L"text");
      return S_OK;
    }
    if (info) info->wCode = static_cast<WORD>(DispatchError::MemberNotFound);
    return DISP_E_MEMBERNOTFOUND;
  }
  ULONG refs = 1;
};

TEST(Dispatch, FrameworkInvokeHelperWithOutArguments) {
  EchoObject echo;
  {
    // FALSE tells the driver not to release the object when it is destroyed, so the count must
    // still be 1 at the end.
    COleDispatchDriver d(&echo, FALSE);
    CString out;
    double half = 0;
    long twice = 0;
    // The values pass through a variable argument list, so they must match the type string
    // exactly: 3L because VTS_I4 reads a long, and pointers for the two outputs. With n = 3 the
    // text is repeated three times, half becomes 1.5 and twice 6.
    d.InvokeHelper(5, DISPATCH_METHOD, VT_BSTR, &out, VTS_I4 VTS_BSTR VTS_PR8 VTS_PI4, 3L, L"ab", &half, &twice);
    EXPECT_EQ(out, L"ababab");
    EXPECT_DOUBLE_EQ(half, 1.5);
    EXPECT_EQ(twice, 6);
    long wrong = 0;
    // Member 6 gives the string "text", which cannot be turned into the long asked for. The driver
    // must raise TypeMismatch here, although the call itself succeeded.
    EXPECT_EQ(CallCode([&] { d.InvokeHelper(6, DISPATCH_PROPERTYGET, VT_I4, &wrong, VTS_NONE); }),
              static_cast<WORD>(DispatchError::TypeMismatch));
    EXPECT_EQ(CallCode([&] { d.GetProperty(7, VT_BSTR, &out); }), static_cast<WORD>(DispatchError::MemberNotFound));
  }
  EXPECT_EQ(echo.refs, 1u);  // not auto-released: the driver only borrowed it
}

}  // namespace
