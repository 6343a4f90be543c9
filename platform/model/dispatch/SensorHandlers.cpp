// Sensors, their instruments and modes, a mode's geometry, beams and options.
#include "model/dispatch/Handlers.h"
#include "model/sensors/SensorObjects.h"
#include "model/sensors/SwathGeneration.h"

namespace model::handlers {

// The order follows the object tree: sensor, downlink delay, instrument, swath settings, mode,
// mode display, mode option, geometry and beam. A getter higher up returns the object that the
// handlers further down then work on.
void RegisterSensor(HandlerTable& t) {
  RegisterList<Sensor, Member::CXSensors>(t);
  RegisterNamed<Sensor, Member::CXSensor>(t);
  using S = Member::CXSensor;
  t.Register(S::Modes, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Sensor>(o).modes.get()); });
  t.Register(S::Instrument,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Sensor>(o).instrument.get()); });
  t.Register(S::FieldOfRegard,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Sensor>(o).fieldOfRegard.get()); });
  t.Register(S::HasSteering, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<Sensor>(o).steering); });
  // The work is done by a free function that takes the whole sensor. Nothing is returned, so a
  // caller reads the outcome from the modes' swath lists.
  t.Register(S::Update, [](DispatchObject& o, VARIANT*, VARIANT*) { UpdateSensorSwaths(As<Sensor>(o)); });

  t.Register(S::DownlinkDelay,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Sensor>(o).downlinkDelay.get()); });
  t.Register(S::UseFlaggedModes,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<Sensor>(o).useFlaggedModes); });
  // The member's number says nothing about its content: it reads the sensor's kind.
  t.Register(S::Number35, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Sensor>(o).kind); });
  t.Register(S::DeliveryDelay,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Sensor>(o).deliveryDelayHours); });
  // Satellites, sensors and antennas each keep their own delivery delay in hours. Setting one here
  // does not touch the others.
  t.Register(S::SetDeliveryDelay, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Sensor>(o).deliveryDelayHours = FiniteArg(a[0], L"DeliveryDelay");
  });
  using D = Member::CXDownlinkDelay;
  t.Register(D::Enabled, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<DownlinkDelay>(o).enabled); });
  // An automation true is -1, not 1, so the flag is compared with zero: -1 and 1 both switch it
  // on, and just 0 switches it off. The other flag setters do the same.
  t.Register(D::SetEnabled,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<DownlinkDelay>(o).enabled = a[0].boolVal != 0; });
  t.Register(D::Value, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<DownlinkDelay>(o).valueSeconds); });
  // This delay is in seconds while the delivery delays are in hours, so half an hour is 1800 here
  // and 0.5 there. Storing a value does not switch the delay on; that takes SetEnabled.
  t.Register(D::SetValue, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<DownlinkDelay>(o).valueSeconds = FiniteArg(a[0], L"Value");
  });

  using I = Member::CXInstrument;
  t.Register(I::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Instrument>(o).name); });
  t.Register(I::Resolution, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Instrument>(o).resolution); });
  // Reading this member calls NewSwathSettings and hands over the result without storing it on the
  // instrument. A caller who changes settings should keep that object and pass it to a swath's
  // SetInstrument, rather than read the member again and expect the changes there.
  t.Register(I::SwathSettings, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto settings = As<Instrument>(o).NewSwathSettings();
    SetDispatch(r, settings.get());
  });
  using W = Member::CXSwathSettings;
  t.Register(W::Setting13,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<SwathSettings>(o).firstFootprint); });
  t.Register(W::SetSetting13, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // The index counts from 0, so 0 is accepted and -1 is refused. The check comes before the
    // store, so a refused value leaves the old index in place.
    if (a[0].lVal < 0) Throw(DispatchError::InvalidArgument, L"(a first footprint index below 0)");
    As<SwathSettings>(o).firstFootprint = a[0].lVal;
  });
  t.Register(W::Resolution, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<SwathSettings>(o).resolution); });
  t.Register(W::SetResolution, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // A resolution starts at 1, so 0 is refused here although it is a valid first footprint index.
    if (a[0].lVal < 1) Throw(DispatchError::InvalidArgument, L"(a resolution below 1)");
    As<SwathSettings>(o).resolution = a[0].lVal;
  });

  RegisterList<SensorMode, Member::CXSensorModes>(t);
  RegisterNamed<SensorMode, Member::CXSensorMode>(t);
  using M = Member::CXSensorMode;
  // The copy goes to the caller alone; it is not added to the list that holds the original mode.
  t.Register(M::Clone, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto copy = As<SensorMode>(o).Clone();
    SetDispatch(r, copy.get());
  });
  // The new swaths go into the mode's list (replacing what it held unless the flag keeps it).
  t.Register(M::GenerateSwaths, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& mode = As<SensorMode>(o);
    // Generation comes before the clearing, so if it throws, or if the satellite argument is
    // refused, the mode keeps the swaths it had. Clearing first would lose them.
    auto swaths = GenerateSwaths(ArgObject<Satellite>(a[0], Interface::CXSatellite), mode);
    // With 3 swaths held and 2 generated, a false flag leaves 2 and a true flag leaves 5.
    if (!a[1].boolVal) mode.swaths->items.clear();
    for (auto& s : swaths) mode.swaths->Add(s);
  });
  t.Register(M::Swaths,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SensorMode>(o).swaths.get()); });
  t.Register(M::Geometry,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SensorMode>(o).geometry.get()); });
  // Option35 is the daylight-only option and Option41 the ascending-only one. Both return an
  // object, not a bool; the state is read and changed through that object's Enabled member.
  t.Register(M::Option35,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SensorMode>(o).daylightOnly.get()); });
  // Flag26 is the mode's flagged field, which is separate from the sensor's UseFlaggedModes
  // switch.
  t.Register(M::Flag26, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<SensorMode>(o).flagged); });
  t.Register(M::SetFlag26,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<SensorMode>(o).flagged = a[0].boolVal != 0; });
  t.Register(M::Value59, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<SensorMode>(o).value59); });
  t.Register(M::Value60, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<SensorMode>(o).value60); });
  t.Register(M::Option41,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SensorMode>(o).ascendingOnly.get()); });
  // The name is replaced as given, with no check here for a duplicate among the sensor's other
  // modes.
  t.Register(M::SetName, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<SensorMode>(o).name = TextArg(a[0]); });
  t.Register(M::Display,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SensorMode>(o).display.get()); });

  using MD = Member::CXModeDisplay;
  t.Register(MD::Visible, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<ModeDisplay>(o).visible); });
  t.Register(MD::SetVisible,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<ModeDisplay>(o).visible = a[0].boolVal != 0; });
  // Flag8 is the display's filled field and is independent of visible, so changing one keeps the
  // other.
  t.Register(MD::Flag8, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<ModeDisplay>(o).filled); });
  t.Register(MD::SetFlag8,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<ModeDisplay>(o).filled = a[0].boolVal != 0; });
  t.Register(MD::SetBaseMap, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // The layer is asked for as a plain DispatchObject, so the interface id is what says which
    // kind of object is wanted. ArgObject yields a reference, so this member can set a base map
    // but has no way to clear it.
    As<ModeDisplay>(o).baseMap = &ArgObject<DispatchObject>(a[0], Interface::CXLayerDescriptor);
  });

  // One pair of handlers serves each ModeOption object, so switching an option affects just the
  // mode option it was called on.
  t.Register(Member::CXModeOption::Enabled,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<ModeOption>(o).enabled); });
  t.Register(Member::CXModeOption::SetEnabled,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<ModeOption>(o).enabled = a[0].boolVal != 0; });

  t.Register(Member::CXSensorGeometry::Beams,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SensorGeometry>(o).beams.get()); });
  // The side comes from a method call on each read, not from a stored field, so there is no
  // separate value here to keep in step with the geometry.
  t.Register(Member::CXSensorGeometry::Side,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<SensorGeometry>(o).Side()); });
  t.Register(Member::CXSensorGeometry::SetSteering, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // Both values go in with one call, so the geometry is not left with one new and one old value
    // between two setters. Range checks are left to SetSteering.
    As<SensorGeometry>(o).SetSteering(a[0].dblVal, a[1].dblVal);
  });
  RegisterList<Beam, Member::CXBeams>(t);
  // Beam limits are given in degrees and have no setters here; steering is changed through the
  // geometry, not beam by beam.
  t.Register(Member::CXBeam::MinAngle,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Beam>(o).minAngleDeg); });
  t.Register(Member::CXBeam::MaxAngle,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Beam>(o).maxAngleDeg); });
}

}  // namespace model::handlers
