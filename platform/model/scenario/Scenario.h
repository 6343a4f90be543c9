#pragma once
// The scenario: the root map control (Kelmor) with its named collections of satellites,
// constellations, sites and antennas, and the objects in them. Plain data plus the few
// look-ups the automation members need; orbit physics lives in model/orbits and friends.
// Every object is a DispatchObject, reached by the plug-ins only through the Vormek wrappers.
#include <memory>
#include <string>
#include <vector>

#include "model/dispatch/DispatchObject.h"

namespace model {

using Vormek::Interface;

// CXOrbit::Kind values.
constexpr long kOrbitKindPredicted = 0;  // mean elements at an epoch
constexpr long kOrbitKindList = 5;       // a list of historical orbits chosen by time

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

class Orbit : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXOrbit;
  static constexpr Interface kListInterface = Interface::CXOrbits;
  Orbit(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, std::move(context), std::move(name), visible) {}

  // A list orbit's epoch is its first member's; a list without members keeps its own.
  DATE Epoch() const;

  long kind = kOrbitKindPredicted;
  DATE epoch = 0;
  MeanElements elements;
  double listPeriodDays = 0;          // list orbits: the period over which the list repeats
  Ref<ObjectList<Orbit>> members;     // list orbits only; null otherwise

protected:
  ~Orbit() override;
};

// The member of a list valid at t: the last one whose epoch is at or before t, the first one
// before the list begins; null for an empty list. Members are kept in epoch order.
Orbit* OrbitAt(const ObjectList<Orbit>& list, DATE t);

class Sensor;
class SensorMode : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXSensorMode;
  static constexpr Interface kListInterface = Interface::CXSensorModes;
  SensorMode(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, std::move(context), std::move(name), visible) {}
};

class Sensor : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXSensor;
  static constexpr Interface kListInterface = Interface::CXSensors;
  Sensor(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, context, std::move(name), visible), modes(Make<ObjectList<SensorMode>>(context)) {}
  Ref<ObjectList<SensorMode>> modes;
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
        sensors(Make<ObjectList<Sensor>>(context)) {}

  // The current orbit: the first of the satellite's orbits, or null.
  Orbit* CurrentOrbit() const { return orbits->At(1); }

  Ref<SatelliteStyle> style;
  Ref<ObjectList<Orbit>> orbits;
  Ref<ObjectList<Sensor>> sensors;
};

class Constellation : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXConstellation;
  static constexpr Interface kListInterface = Interface::CXConstellations;
  Constellation(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, context, std::move(name), visible), satellites(Make<ObjectList<Satellite>>(context)) {}
  Ref<ObjectList<Satellite>> satellites;
};

class Antenna : public NamedObject {
public:
  static constexpr Interface kInterface = Interface::CXAntenna;
  static constexpr Interface kListInterface = Interface::CXAntennas;
  Antenna(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible = true)
      : NamedObject(kInterface, std::move(context), std::move(name), visible) {}
  double latitudeDeg = 0;
  double longitudeDeg = 0;
  double heightKm = 0;  // above the WGS84 ellipsoid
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

// The scenario's simulation span.
class Clock : public DispatchObject {
public:
  explicit Clock(std::shared_ptr<DispatchContext> context) : DispatchObject(Interface::CXClock, std::move(context)) {}
  DATE start = 0;
  DATE end = 0;
};

// The root: the map control with its collections. Antennas holds every site's antennas (the
// same objects), in site order.
class Kelmor : public DispatchObject {
public:
  // A new, empty scenario with a context of its own.
  static Ref<Kelmor> Create();

  explicit Kelmor(std::shared_ptr<DispatchContext> context)
      : DispatchObject(Interface::CKelmor, context),
        satellites(Make<ObjectList<Satellite>>(context)),
        constellations(Make<ObjectList<Constellation>>(context)),
        sites(Make<ObjectList<Site>>(context)),
        antennas(Make<ObjectList<Antenna>>(context)),
        clock(Make<Clock>(context)) {}

  // A satellite of the scenario or of one of its constellations with that name, or null.
  Satellite* SatelliteByName(const std::wstring& name) const;

  Ref<ObjectList<Satellite>> satellites;
  Ref<ObjectList<Constellation>> constellations;
  Ref<ObjectList<Site>> sites;
  Ref<ObjectList<Antenna>> antennas;
  Ref<Clock> clock;
};

}  // namespace model
