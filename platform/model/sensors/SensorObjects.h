#pragma once
// The scenario objects of an instrument's swaths: the sensor's instrument and its swath settings,
// a mode's geometry (beams) and options, swaths with their footprints and the footprints' points.
// The geometry is sensors/SwathGeometry.h; the coverage and acquisition code of later charts
// builds on Swath::ComputeFootprints and Swath::FootprintAt.
//
// Resolution (of an instrument or swath settings): how densely CXSwaths::Compute lays footprints,
// in footprints per revolution (the step is the nodal period near the swath's start divided by
// it); a higher value is finer. At least 1.
#include <optional>
#include <vector>

#include "model/scenario/Scenario.h"

namespace model {

// Footprint points across each footprint, edges included (odd, so a two-sided beam has one at
// its centre).
constexpr int kFootprintPoints = 11;
constexpr long kDefaultResolution = 100;

// Both a sensor's instrument and its swath settings take the resolution a swath is laid at.
class ResolutionSource : public DispatchObject {
public:
  ResolutionSource(Interface iface, std::shared_ptr<DispatchContext> context, long resolution)
      : DispatchObject(iface, std::move(context)), resolution(resolution) {}
  long resolution;
  // CXSwathSettings::Setting13: the index of the first footprint Compute lays (0: at the start).
  long firstFootprint = 0;
};

class SwathSettings : public ResolutionSource {
public:
  SwathSettings(std::shared_ptr<DispatchContext> context, long resolution)
      : ResolutionSource(Interface::CXSwathSettings, std::move(context), resolution) {}
};

class Instrument : public ResolutionSource {
public:
  Instrument(std::shared_ptr<DispatchContext> context, std::wstring name, long resolution)
      : ResolutionSource(Interface::CXInstrument, std::move(context), resolution), name(std::move(name)) {}
  // A working copy: writing its resolution leaves the instrument alone.
  Ref<SwathSettings> NewSwathSettings() const {
    auto settings = Make<SwathSettings>(Context(), resolution);
    settings->firstFootprint = firstFootprint;
    return settings;
  }
  std::wstring name;
};

// One beam's across-track look angles (deg), MinAngle <= MaxAngle, both in (-90, 90).
class Beam : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXBeam;
  static constexpr Interface kListInterface = Interface::CXBeams;
  Beam(std::shared_ptr<DispatchContext> context, double minAngleDeg, double maxAngleDeg)
      : NamedObject(kInterface, std::move(context), L"", true), minAngleDeg(minAngleDeg), maxAngleDeg(maxAngleDeg) {}
  double minAngleDeg;
  double maxAngleDeg;
};

class SensorGeometry : public DispatchObject {
public:
  explicit SensorGeometry(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXSensorGeometry, context), beams(Make<ObjectList<Beam>>(context)) {}
  Ref<SensorGeometry> Clone() const;
  // The footprint's edges: the lowest MinAngle and the highest MaxAngle of the beams; false
  // without a beam.
  bool Edges(double& firstDeg, double& lastDeg) const;
  // CXSensorGeometry::Side: 1 when the footprint's centre lies left of the track (negative look
  // angles), else 0 (also without a beam).
  long Side() const;
  // CXSensorGeometry::SetSteering: turns every beam by one angle so that the first edge lies at
  // angleDeg counted towards the geometry's side (right for Side 0, left for Side 1); widths
  // and gaps stay. Seen from orbitRadiusM (m, from the Earth's centre) both edges must still
  // meet the Earth: short of the limb angle asin(equatorial radius / orbitRadiusM). Fails,
  // changing nothing, for a radius not above the Earth's, a non-finite angle, no beam, or an
  // edge at or past the limb.
  void SetSteering(double orbitRadiusM, double angleDeg);
  Ref<ObjectList<Beam>> beams;
};

// How the map shows the swaths of one mode (CXSensorMode::Display): visible draws them, each
// swath's own display allowing; filled fills their strips instead of outlining them; baseMap is
// the base map (a CXLayerDescriptor) they are previewed on, kept for the host's previews.
class ModeDisplay : public DispatchObject {
public:
  explicit ModeDisplay(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXModeDisplay, std::move(context)) {}
  bool visible = false;
  bool filled = false;  // Flag8
  Ref<DispatchObject> baseMap;
};

// CXSwath::Display: whether the map draws this swath (its mode's display visible too).
class SwathDisplay : public DispatchObject {
public:
  explicit SwathDisplay(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXSwathDisplay, std::move(context)) {}
  bool visible = true;
};

// A switch of a mode that Compute obeys (see the two options of SensorMode).
class ModeOption : public DispatchObject {
public:
  ModeOption(std::shared_ptr<DispatchContext> context, bool enabled)
      : DispatchObject(Interface::CXModeOption, std::move(context)), enabled(enabled) {}
  bool enabled;
};

class GeoPoint : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXGeoPoint;
  static constexpr Interface kListInterface = Interface::CXGeoPoints;
  GeoPoint(std::shared_ptr<DispatchContext> context, Vec3 ecefM, long surfaceModel);
  Vec3 ecefM;
  double latitudeDeg = 0.0;  // geodetic on WGS 84, spherical on the sphere
  double longitudeDeg = 0.0;
};

// One footprint's data: the instant and its points from the first edge to the last.
struct FootprintData {
  DATE time = 0.0;
  std::vector<Vec3> ecefM;
};

class Footprint : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXFootprint;
  static constexpr Interface kListInterface = Interface::CXFootprints;
  Footprint(std::shared_ptr<DispatchContext> context, FootprintData data, long surfaceModel)
      : NamedObject(kInterface, std::move(context), L"", true),
        time(data.time),
        m_data(std::move(data)),
        m_surfaceModel(surfaceModel) {}
  // The points as automation objects, made on first asking: a day's footprints are counted and
  // walked far more often than every point is read.
  ObjectList<GeoPoint>& Points();
  DATE time;

private:
  FootprintData m_data;
  long m_surfaceModel;
  Ref<ObjectList<GeoPoint>> m_points;
};

// A swath's named values: numbers or texts, in the order first added.
class Attributes : public DispatchObject {
public:
  explicit Attributes(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXAttributes, std::move(context)) {}
  struct Value {
    std::wstring name;
    bool isNumber = false;
    double number = 0.0;
    std::wstring text;
  };
  // Adds the value, or replaces the one of that name.
  void Set(Value value);
  const Value* Find(const std::wstring& name) const;
  std::vector<Value> values;
};

// One latency event of a swath: its instant (0: none), the instant it is measured against, and
// a duration (s).
class LatencyResult : public DispatchObject {
public:
  explicit LatencyResult(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXLatencyResult, std::move(context)) {}
  DATE time = 0.0;
  DATE referenceTime = 0.0;
  double seconds = 0.0;
};

class SwathLatency : public DispatchObject {
public:
  explicit SwathLatency(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CXSwathLatency, context),
        tasking(Make<LatencyResult>(context)),
        downlink(Make<LatencyResult>(context)) {}
  Ref<LatencyResult> tasking;   // the last uplink pass before sensing
  Ref<LatencyResult> downlink;  // the downlink pass after sensing; ReferenceTime the delivery
};

class Swath;

// A swath's footprints as automation objects; clearing them clears the swath's footprints.
class SwathFootprints : public ObjectList<Footprint> {
public:
  SwathFootprints(std::shared_ptr<DispatchContext> context, Swath* owner)
      : ObjectList<Footprint>(std::move(context)), owner(owner) {}
  void ClearAll();
  Swath* owner;  // null once the swath is gone
};

class Swath : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXSwath;
  static constexpr Interface kListInterface = Interface::CXSwaths;
  Swath(std::shared_ptr<DispatchContext> context, std::wstring name, DATE start, DATE end)
      : NamedObject(kInterface, context, std::move(name), true),
        start(start),
        end(end),
        display(Make<SwathDisplay>(context)),
        attributes(Make<Attributes>(context)),
        latency(Make<SwathLatency>(context)),
        links(Make<ObjectList<Task>>(context)) {}
  ~Swath() override;

  // A copy of every member, attribute, latency result, link and footprint.
  Ref<Swath> Clone() const;
  // n pieces of equal duration tiling [start, end], each a copy of the swath without footprints
  // (they are laid again for the piece). n at least 1.
  std::vector<Ref<Swath>> Split(long n) const;
  // The length (km) of the footprints' centre track over the rotating Earth, from start to end;
  // 0 without orbit or geometry.
  double LengthKm() const;
  // Forgets the computed footprints (a changed span no longer matches them).
  void ClearFootprints();

  // Lays the footprints over [start, end] on the context's surface model, which the swath then
  // keeps: every Resolution-th part of a revolution, by index, skipping the instants the
  // options exclude and those whose rays miss the Earth. Fails naming what the swath lacks.
  void ComputeFootprints();
  // The footprint at exactly t on the swath's model; none outside [start, end] or where a ray
  // misses the Earth.
  std::optional<FootprintData> FootprintAt(DATE t) const;
  // The footprint at t as ComputeFootprints lays it, with `points` points on surface model
  // `model`: none where the options exclude t or a ray misses. sun serves the daylight option.
  std::optional<FootprintData> LaidFootprintAt(DATE t, const SunEphemeris& sun, long model, int points) const;
  // Speed (km/s) of the footprint's centre point over the rotating Earth at t; 0 where its ray
  // misses the Earth.
  double GroundSpeedKmPerS(DATE t) const;
  // The computed footprints as automation objects, made once per computation.
  ObjectList<Footprint>& FootprintObjects();
  // The model the swath was (or will be) computed on.
  long SurfaceModel() const { return computed ? surfaceModel : Context()->SurfaceModel(); }

  DATE start;
  DATE end;
  Ref<Orbit> orbit;
  Ref<Attitude> attitude;  // null: nadir pointing
  Ref<SensorGeometry> geometry;
  Ref<ResolutionSource> instrument;  // swath settings or an instrument
  Ref<ModeOption> daylightOnly;      // the options of the mode whose list made the swath
  Ref<ModeOption> ascendingOnly;
  bool computed = false;
  bool flagged = false;  // Flag34: made by a flagged mode
  Ref<SwathDisplay> display;
  long surfaceModel = kSurfaceWgs84;
  std::vector<FootprintData> footprints;
  Ref<Attributes> attributes;
  Ref<SwathLatency> latency;
  Ref<ObjectList<Task>> links;          // the passes it is linked to
  long number60 = 0;                    // the sensor kind (CXSensor::Number35)
  double value40 = 0.0;                 // the mode's Value59
  double value41 = 0.0;                 // the mode's Value60
  unsigned long long sensorSerial = 0;  // Sensor::serial of the sensor whose mode made it; 0 unknown

private:
  std::optional<std::vector<Vec3>> RaysAt(DATE t, double firstDeg, double lastDeg, int points) const;
  Ref<SwathFootprints> m_objects;
};

// A list of swaths; a mode's list gives its new swaths the mode's options.
class SwathList : public ObjectList<Swath> {
public:
  explicit SwathList(std::shared_ptr<DispatchContext> context) : ObjectList<Swath>(std::move(context)) {}
  // CXSwaths::Compute: every swath's footprints.
  void Compute();
  // Method15 (0, 3, false): by start time, equal starts kept in their order.
  void SortByStart();
  Ref<ModeOption> daylightOnly;
  Ref<ModeOption> ascendingOnly;
  bool flag3 = true;  // swaths drawn on the map
  bool flag4 = true;  // their footprints drawn
};

// CXSensor::Update: computes every swath of the sensor's modes that is not computed yet.
void UpdateSensorSwaths(Sensor& sensor);
// CXSatellite::Method63: puts the swaths of each mode of the satellite's sensors in start order
// (a stable sort: equal starts keep their order); true when the satellite holds any swath.
bool SortSatelliteSwaths(Satellite& satellite);

// The Doppler (Hz, two-way) at t of the point where the look ray of the satellite's attitude
// meets the WGS 84 ellipsoid; a ray that misses is an invalid-argument failure naming the angle.
double PointTargetDopplerHz(const Orbit& orbit, const Attitude& attitude, DATE t, double lookAngleDeg,
                            double frequencyGHz);

}  // namespace model
