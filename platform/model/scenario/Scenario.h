#pragma once
// The scenario: the root map control (Kelmor) with its named collections of satellites,
// constellations, sites and antennas, and the objects in them. Plain data plus the few
// look-ups the automation members need; orbit physics lives in model/orbits and friends.
// Every object is a DispatchObject, reached by the plug-ins only through the Vormek wrappers.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/contacts/Contacts.h"
#include "model/dispatch/DispatchObject.h"
#include "model/orbits/HistoricalOrbits.h"
#include "model/orbits/J2Orbit.h"
#include "model/sensors/SwathGeometry.h"

namespace model {

using Vormek::Interface;

// CXOrbit::Kind values.
constexpr long kOrbitKindPredicted = 0;  // mean elements at an epoch
constexpr long kOrbitKindStates = 3;     // a state-vector history, interpolated between its states
constexpr long kOrbitKindList = 5;       // a list of historical orbits chosen by time

// CXOrbit::Design values.
constexpr long kDesignNone = 0;
constexpr long kDesignSunSynchronous = 1;
constexpr long kDesignExactRepeat = 2;

// Mean orbital elements at the orbit's epoch, as read from the scenario; the orbit physics
// propagates them.
struct MeanElements {
  double semiMajorAxisKm = 0;
  double eccentricity = 0;
  double inclinationDeg = 0;
  double raanDeg = 0;
  double argPerigeeDeg = 0;
  double meanAnomalyDeg = 0;
};

class NamedObject : public DispatchObject {
public:
  NamedObject(Interface iface, std::shared_ptr<DispatchContext> context, std::wstring name, bool visible)
      : DispatchObject(iface, std::move(context)), name(std::move(name)), visible(visible) {}
  std::wstring name;
  bool visible = true;
};

// A named collection; T says which list interface it answers (T::kListInterface).
template <class T>
class ObjectList : public DispatchObject {
public:
  explicit ObjectList(std::shared_ptr<DispatchContext> context)
      : DispatchObject(T::kListInterface, std::move(context)) {}

  long Count() const { return static_cast<long>(items.size()); }
  // 1-based; null outside 1..Count.
  T* At(long index) const {
    return index >= 1 && index <= Count() ? items[static_cast<std::size_t>(index - 1)].get() : nullptr;
  }
  // The first item of that exact name, or null.
  T* Find(const std::wstring& name) const {
    for (const auto& item : items)
      if (item->name == name) return item.get();
    return nullptr;
  }
  void Add(Ref<T> item) { items.push_back(std::move(item)); }

  std::vector<Ref<T>> items;
};

class Attitude;

// A satellite's state-vector history with what is derived from it once, at load: the elements
// that stand for it where a member has no instant, and its ascending nodes for revolution numbers.
struct StateHistory {
  explicit StateHistory(std::vector<TimedState> states);
  StateVectorList states;
  J2Orbit principal;  // from the elements averaged over the first revolution
  std::vector<AutomationDate> ascendingNodes;
  long revolutionAtFirstEpoch = 1;
};

class Orbit : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXOrbit;
  static constexpr Interface kListInterface = Interface::CXOrbits;
  Orbit(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, std::move(context), std::move(name), visible) {}

  // A list orbit's epoch is its first member's; a list without members keeps its own. A state
  // history's is its first state's.
  DATE Epoch() const;

  // Builds the propagator from epoch and elements; a predicted orbit needs it before any
  // physics member is asked.
  void Prepare();
  // The predicted orbit in force at t: the orbit itself, or for a list the member that
  // CXOrbits::OrbitAt gives for t folded by the list period (as the charts' OrbitAtTime does),
  // resolved again when that member is a list. Fails with a dispatch error for an empty list.
  const Orbit& Resolve(DATE t) const;
  // The orbit's predicted form for members without an instant: a list's first member.
  const Orbit& Principal() const;
  // The predicted form: the orbit's own propagator, or for a state history the J2 orbit of its
  // averaged elements. For members without an instant.
  const J2Orbit& Propagator() const;
  // What members at an instant sample: the propagator, or the state history's interpolation.
  const Trajectory& Path() const;
  // The path of the orbit in force at t (Resolve), which must have data at t: otherwise a
  // dispatch error that names t and the span the data cover.
  const Trajectory& PathAt(DATE t) const {
    if (const J2Orbit* own = PredictedPathAt(t)) return *own;
    return ResolvedPathAt(t);
  }
  // PathAt for a predicted orbit (its own propagator, with values at every instant but NaN)
  // without resolving, so that a sample reaches its position in a few calls; null otherwise.
  const J2Orbit* PredictedPathAt(DATE t) const {
    return kind == kOrbitKindPredicted && m_propagator && !std::isnan(t) ? &*m_propagator : nullptr;
  }
  // The revolution number at t (CXOrbit::OrbitNumber), of the orbit in force at t.
  long OrbitNumberAt(DATE t) const;
  // CXOrbit::PerigeeRadius (m): a (1 - e) of the predicted form's mean elements at its epoch.
  double PerigeeRadiusM() const;

  long kind = kOrbitKindPredicted;
  DATE epoch = 0;
  MeanElements elements;
  double listPeriodDays = 0;                   // list orbits: the period over which the list repeats
  Ref<ObjectList<Orbit>> members;              // list orbits only; null otherwise
  std::shared_ptr<const StateHistory> states;  // state histories only; null otherwise

  long design = kDesignNone;
  long repeatDays = 0;
  long repeatOrbits = 0;
  double periodToleranceSeconds = 0;
  long revolutionAtEpoch = 1;  // the revolution number that runs at the epoch
  // The span the colour-map builders generate swaths over (CXOrbit::SpanStart/SpanEnd); 0 unset.
  DATE spanStart = 0;
  DATE spanEnd = 0;
  Ref<Attitude> attitude;  // this orbit's own attitude; null: the satellite's default
  // The limit of the last SZACrossing asked of this orbit: FindSecondCrossing searches the same.
  double lastSzaLimitDeg = 90.0;

protected:
  ~Orbit() override;

private:
  const Trajectory& ResolvedPathAt(DATE t) const;

  std::optional<J2Orbit> m_propagator;
};

// t folded into a list's epoch span by its period, as the charts' WrapTimeIntoOrbitList does:
// unchanged inside [first epoch, last epoch], for a period <= 0 or for an empty list. Computed on
// the continuous day count, so that instants before 1899-12-30 fold by their true distance.
DATE FoldIntoList(const ObjectList<Orbit>& list, DATE t, double periodDays);

// The member of a list valid at t: the last one whose epoch is at or before t, the first one
// before the list begins; null for an empty list. Members are kept in epoch order.
Orbit* OrbitAt(const ObjectList<Orbit>& list, DATE t);

// What a sensor's modes, geometry, options and swaths are: model/sensors/SensorObjects.h, which
// also defines these two classes' constructors.
class Instrument;
class SensorGeometry;
class ModeOption;
class ModeDisplay;
class SwathList;

class SensorMode : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXSensorMode;
  static constexpr Interface kListInterface = Interface::CXSensorModes;
  SensorMode(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true);
  // A detached copy: its own geometry (beams copied), options and swath list (holding the same
  // swaths), so that changing the copy leaves this mode alone.
  Ref<SensorMode> Clone() const;

  Ref<SensorGeometry> geometry;
  Ref<SwathList> swaths;
  Ref<ModeOption> daylightOnly;   // Option35
  Ref<ModeOption> ascendingOnly;  // Option41
  bool flagged = false;           // Flag26
  // Value59/Value60: optical sensors the along-/across-track IFOV (microrad); radar sensors the
  // azimuth and slant-range resolution (m).
  double value59 = 0.0;
  double value60 = 0.0;
  Ref<ModeDisplay> display;

protected:
  ~SensorMode() override;
};

// How long a sensing waits on board before it can be downlinked.
class DownlinkDelay : public DispatchObject {
public:
  explicit DownlinkDelay(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXDownlinkDelay, std::move(context)) {}
  bool enabled = false;
  double valueSeconds = 0.0;
};

// CXSensor::Number35.
constexpr long kSensorOptical = 0;
constexpr long kSensorRadar = 1;

class Sensor : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXSensor;
  static constexpr Interface kListInterface = Interface::CXSensors;
  Sensor(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true);
  Ref<ObjectList<SensorMode>> modes;
  Ref<Instrument> instrument;
  Ref<SensorMode> fieldOfRegard;  // null: the sensor has none
  Ref<DownlinkDelay> downlinkDelay;
  bool useFlaggedModes = false;
  long kind = kSensorOptical;  // Number35
  double deliveryDelayHours = 0.0;
  // Names the sensor for the swaths its modes generate without holding it (a swath in a mode's
  // list holding its sensor would be a reference cycle): unique within the process.
  const unsigned long long serial;
  bool steering = false;          // HasSteering: it turns its beam inside the field of regard

protected:
  ~Sensor() override;
};

// How the body axes are held (sensors/SwathGeometry.h gives each frame): nadir pointing (the
// orbital frame), ideal Sun tracking (body -z to the Sun; every panel normal turned to the Sun)
// or yaw steering (z to the Earth's centre, x along the Earth-relative horizontal velocity).
enum class AttitudeLaw { Nadir, SunTracking, YawSteering };

class Attitude : public DispatchObject {
public:
  Attitude(std::shared_ptr<DispatchContext> context, std::wstring name, AttitudeLaw law)
      : DispatchObject(Interface::CXAttitude, std::move(context)), name(std::move(name)), law(law) {}
  // The body axes (TOD) of a satellite in that state at t.
  BodyAxes AxesTod(const StateVector& tod, DATE t) const;
  // The same with a Sun of the caller's (the context's is not shared between threads).
  BodyAxes AxesTod(const StateVector& tod, DATE t, const SunEphemeris& sun) const;
  // The Euler angles from the orbital frame to the body axes at t on the orbit.
  EulerAnglesDeg AnglesAt(const Orbit& orbit, DATE t) const;
  std::wstring name;
  AttitudeLaw law;
};

struct SolarPanel {
  std::wstring name;
  Vec3 normalBody;  // unit outward normal in the body axes of the attitude
  double areaM2 = 0;
  double efficiency = 0;  // (0, 1]
};

class SolarPanels : public DispatchObject {
public:
  explicit SolarPanels(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXSolarPanels, std::move(context)) {}
  // Electric power (W) of all panels at t, the satellite on orbit and held by attitude.
  double PowerW(const Orbit& orbit, const Attitude& attitude, DATE t) const;
  std::vector<SolarPanel> panels;
};

class SatelliteStyle : public DispatchObject {
public:
  SatelliteStyle(std::shared_ptr<DispatchContext> context, COLORREF color)
      : DispatchObject(Interface::CXSatelliteStyle, std::move(context)), color(color) {}
  COLORREF color;  // 0x00BBGGRR
};

class Satellite : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXSatellite;
  static constexpr Interface kListInterface = Interface::CXSatellites;
  Satellite(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true, COLORREF color = 0)
      : NamedObject(kInterface, context, std::move(name), visible),
        style(Make<SatelliteStyle>(context, color)),
        orbits(Make<ObjectList<Orbit>>(context)),
        sensors(Make<ObjectList<Sensor>>(context)),
        attitude(Make<Attitude>(context, L"Nadir", AttitudeLaw::Nadir)),
        solarPanels(Make<SolarPanels>(context)) {}

  // The current orbit: the first of the satellite's orbits, or null.
  Orbit* CurrentOrbit() const { return orbits->At(1); }
  // The attitude of one of this satellite's orbits (a top-level one, or a member of one of its
  // lists), or null when the orbit has none of its own or is not this satellite's.
  Attitude* AttitudeFor(const Orbit& orbit) const;
  // The historical orbit over [start, end]: a list orbit (kind 5, no list period) of the element
  // sets in force somewhere in the span, each holding from its epoch to the next; without element
  // sets in the span, the state history (kind 3) when its data meet the span; else null.
  Ref<Orbit> HistoricalOrbit(DATE start, DATE end) const;

  Ref<SatelliteStyle> style;
  std::wstring internationalDesignator;  // the catalogue's "YYYY-NNNA", empty when unknown
  Ref<ObjectList<Orbit>> orbits;
  Ref<ObjectList<Sensor>> sensors;
  Ref<Attitude> attitude;  // the default attitude
  Ref<SolarPanels> solarPanels;
  double deliveryDelayHours = 0.0;  // from downlink to delivery
  double linkFrequencyGHz = 2.2;    // the downlink's carrier, for the free-space loss
  // Readies the current orbit over its span (SpanStart..SpanEnd): the integration runs now, so
  // that readers on several threads find it done. Fails for an inverted span or without an orbit.
  void Update() const;
  std::vector<Ref<Orbit>> elementHistory;            // predicted orbits in strictly increasing epoch order
  std::shared_ptr<const StateHistory> stateHistory;  // null without one
};

class Constellation : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXConstellation;
  static constexpr Interface kListInterface = Interface::CXConstellations;
  Constellation(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, context, std::move(name), visible), satellites(Make<ObjectList<Satellite>>(context)) {}
  Ref<ObjectList<Satellite>> satellites;
};

// A named set of satellites and constellations.
class Group : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXGroup;
  static constexpr Interface kListInterface = Interface::CXGroups;
  Group(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, context, std::move(name), visible),
        satellites(Make<ObjectList<Satellite>>(context)),
        constellations(Make<ObjectList<Constellation>>(context)) {}
  Ref<ObjectList<Satellite>> satellites;
  Ref<ObjectList<Constellation>> constellations;
};

class AntennaStyle : public DispatchObject {
public:
  AntennaStyle(std::shared_ptr<DispatchContext> context, COLORREF color)
      : DispatchObject(Interface::CXAntennaStyle, std::move(context)), color(color) {}
  COLORREF color;  // 0x00BBGGRR
};

// The horizon mask: azimuth/elevation vertices, azimuths strictly increasing in [0, 360).
class AntennaMask : public DispatchObject {
public:
  explicit AntennaMask(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXAntennaMask, std::move(context)) {}
  std::vector<HorizonMaskPoint> points;
};

// The minimum elevations (deg) that open and close a pass, while enabled.
class ElevationMask : public DispatchObject {
public:
  explicit ElevationMask(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXElevationMask, std::move(context)) {}
  bool enabled = false;
  double aosElevationDeg = 0.0;
  double losElevationDeg = 0.0;
};

class Antenna : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXAntenna;
  static constexpr Interface kListInterface = Interface::CXAntennas;
  Antenna(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true, COLORREF color = 0x0000FF)
      : NamedObject(kInterface, context, std::move(name), visible),
        style(Make<AntennaStyle>(context, color)),
        mask(Make<AntennaMask>(context)),
        elevationMask(Make<ElevationMask>(context)) {}
  double latitudeDeg = 0;
  double longitudeDeg = 0;
  double heightKm = 0;  // above the WGS84 ellipsoid
  Ref<AntennaStyle> style;
  Ref<AntennaMask> mask;
  Ref<ElevationMask> elevationMask;
  bool uplink = false;    // tasks the satellites
  bool downlink = false;  // receives their data
  double deliveryDelayHours = 0.0;
  // The satellites it may serve, by name; empty: any satellite.
  std::vector<std::wstring> servedSatellites;
  // The height of the satellite its coverage region is drawn for (colour-map kind 2).
  double coverageHeightKm = 700.0;

  bool Serves(const Satellite& satellite) const;
  StationFrame Frame() const;
  ContactThresholds Thresholds() const;
};

class Site : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXSite;
  static constexpr Interface kListInterface = Interface::CXSites;
  Site(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, context, std::move(name), visible), antennas(Make<ObjectList<Antenna>>(context)) {}
  double latitudeDeg = 0;
  double longitudeDeg = 0;
  double heightKm = 0;  // above the WGS84 ellipsoid
  Ref<ObjectList<Antenna>> antennas;
};

class ClockDisplay : public DispatchObject {
public:
  explicit ClockDisplay(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXClockDisplay, std::move(context)) {}
  bool visible = true;
};

// The scenario's simulation span.
class Clock : public DispatchObject {
public:
  explicit Clock(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXClock, context), display(Make<ClockDisplay>(context)) {}
  DATE start = 0;
  DATE end = 0;
  DATE current = 0;
  bool running = false;  // animation
  Ref<ClockDisplay> display;
};

class MapControl;

// The root: the map control with its collections. Antennas holds every site's antennas (the
// same objects), in site order.
class Earth : public DispatchObject {
public:
  explicit Earth(std::shared_ptr<DispatchContext> context) : DispatchObject(Interface::CXEarth, std::move(context)) {}
};
class SunBody : public DispatchObject {
public:
  explicit SunBody(std::shared_ptr<DispatchContext> context) : DispatchObject(Interface::CXSun, std::move(context)) {}
};
// The gaseous-attenuation model (model/atmosphere/); it holds no state of the scenario.
class AtmosphereBody : public DispatchObject {
public:
  explicit AtmosphereBody(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXAtmosphere, std::move(context)) {}
};

// An interval of time with a name.
class Task : public DispatchObject {
public:
  static constexpr Interface kInterface = Interface::CXTask;
  static constexpr Interface kListInterface = Interface::CXTasks;
  Task(std::shared_ptr<DispatchContext> context, std::wstring name, DATE start, DATE end)
      : DispatchObject(kInterface, std::move(context)), name(std::move(name)), start(start), end(end) {}
  double DurationSeconds() const { return SecondsBetween(start, end); }
  std::wstring name;
  DATE start;
  DATE end;
  Ref<Antenna> antenna;  // a pass's antenna; null for other intervals
};

// The union of a list's intervals, per antenna: sorted by start, overlapping or touching
// intervals of one antenna merged (a merged interval keeps the name of its first part), so that
// no instant of one antenna is counted twice and each pass keeps its antenna. Intervals without
// an antenna (eclipses) merge with each other.
Ref<ObjectList<Task>> MergedTasks(const ObjectList<Task>& list);

// The orbits an access analysis computes contacts for (CXSelectionList); a satellite stands for
// its current orbit.
class SelectionList : public DispatchObject {
public:
  explicit SelectionList(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXSelectionList, std::move(context)) {}
  std::vector<Ref<Orbit>> orbits;
  Ref<Orbit> current;
};

class SatelliteSelection : public DispatchObject {
public:
  explicit SatelliteSelection(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXSatelliteSelection, context), list(Make<SelectionList>(context)) {}
  Ref<SelectionList> list;
};

// An access analysis: the antennas whose contacts it computes.
class AccessAnalysis : public DispatchObject {
public:
  explicit AccessAnalysis(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXAccessAnalysis, context),
        antennas(Make<ObjectList<Antenna>>(context)),
        sites(Make<ObjectList<Site>>(context)) {}
  Ref<ObjectList<Antenna>> antennas;
  Ref<ObjectList<Site>> sites;
  // Whole passes of every orbit of the selection over every visible antenna of the analysis and
  // of its sites (each antenna once) that overlap [start, end], in time order of their starts;
  // each task is named after its antenna and keeps it.
  Ref<ObjectList<Task>> ComputeContacts(const SelectionList& selection, DATE start, DATE end) const;
};

class Factory : public DispatchObject {
public:
  explicit Factory(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXFactory, std::move(context)) {}
};

class Kelmor : public DispatchObject {
public:
  // A new, empty scenario with a context of its own.
  static Ref<Kelmor> Create();

  explicit Kelmor(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CKelmor, context),
        satellites(Make<ObjectList<Satellite>>(context)),
        constellations(Make<ObjectList<Constellation>>(context)),
        groups(Make<ObjectList<Group>>(context)),
        sites(Make<ObjectList<Site>>(context)),
        antennas(Make<ObjectList<Antenna>>(context)),
        clock(Make<Clock>(context)),
        earth(Make<Earth>(context)),
        sun(Make<SunBody>(context)),
        atmosphere(Make<AtmosphereBody>(context)),
        factory(Make<Factory>(context)),
        access(Make<AccessAnalysis>(context)) {}

  // A satellite of the scenario or of one of its constellations with that name, or null.
  Satellite* SatelliteByName(const std::wstring& name) const;

  Ref<ObjectList<Satellite>> satellites;
  Ref<ObjectList<Constellation>> constellations;
  Ref<ObjectList<Group>> groups;
  Ref<ObjectList<Site>> sites;
  Ref<ObjectList<Antenna>> antennas;
  Ref<Clock> clock;
  Ref<Earth> earth;
  Ref<SunBody> sun;
  Ref<AtmosphereBody> atmosphere;
  Ref<Factory> factory;
  Ref<AccessAnalysis> access;
  // The map control's own parts (model/map/MapControl.h), made when first asked for.
  std::shared_ptr<MapControl> map;
  // For a view's map: the scenario's root it was made from.
  Ref<Kelmor> scenario;
};

}  // namespace model
