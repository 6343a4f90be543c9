/*
 * Plots one quantity between two satellites, sampled over a time span. AddSatellitePair hands one
 * pair or several to RefreshPair, which lets BuildPairSeries create the series and
 * FillPairSeriesPoints fill them. The sampler calls the virtual ComputePairValue at each instant,
 * so a derived chart changes what is plotted by overriding that method. The series name made from
 * both selections is also the key by which a shown pair is found and removed. Sampling widens
 * m_valueMin and m_valueMax, so the axes have to be set up after the points exist.
 */
#include "controls/ChartControlSatellitesRange.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "brindel/App.h"
#include "celdralib/MainFrame.h"
#include "controls/DlgAdd.h"
#include "controls/Lookup.h"
#include "controls/OrbitState.h"
#include "halvex/Units.h"
#include "mfc/CmdTarget.h"

namespace {

// Node searches restart 600 s, held in days, after the crossing just found, so that they do not
// return the same crossing again.
constexpr double kPastCrossingDays = Days(600.0);
constexpr double kPi = 3.141592653589793;
// The range rate is the range change over this interval (s).
constexpr double kRangeRateStepSeconds = 10.0;
// The time distance's sign compares the angles now and this much later (s).
constexpr double kSignStepSeconds = 0.01;
// The ground-trace shifts are scaled from the orbit down to this radius (m).
constexpr double kEquatorialRadiusM = 6378137.0;

// The along-track (|d| cos) and cross-track (|d| sin) parts, in km, of the separation d of
// satellite 2 from satellite 1 relative to satellite 1's inertial velocity. The angle is 0 when
// the satellites coincide, so both parts are 0 there.
struct RangeParts {
  double along, cross;
};
// GetState takes 0 where the positions compared are inertial and 1 where they are Earth-fixed, so
// that both vectors share a frame. The along part is negative when satellite 2 lies behind: 100 km
// at 120 degrees to the velocity gives -50 km along and 86.6 km across.
RangeParts InertialRangeParts(const Vormek::CXOrbit& orbit1, const Vormek::CXOrbit& orbit2, DATE t) {
  const StateM s1 = GetState(orbit1, 0, t);
  // The state is in metres and the position in km, so the position is scaled before the two are
  // subtracted.
  const CVector3 d = InertialPositionKm(orbit2, t) * 1000.0 - s1.position;
  const double angle = CVector3::AngleRad(d, s1.velocity);
  return {d.Length() * std::cos(angle) / 1000.0, d.Length() * std::sin(angle) / 1000.0};
}

bool IsDesigned(const Vormek::CXOrbit& orbit) {
  const long design = orbit.Design();
  return design == 1 || design == 2;
}

// The ground-trace shift (km, not negative), along-track or cross-track, from the Earth-fixed
// states scaled to the surface. A designed orbit 1 paired with an undesigned orbit 2 is
// measured from orbit 2.
double GroundTraceShift(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, bool along) {
  // The orbits are passed by value, so the swap does not reach the caller. It makes a mixed pair
  // give the same shift in either order, measured from the undesigned orbit.
  if (IsDesigned(orbit1) && !IsDesigned(orbit2)) std::swap(orbit1, orbit2);
  const StateM s1 = GetState(orbit1, 1, t);
  const CVector3 d = EarthFixedPositionKm(orbit2, t) * 1000.0 - s1.position;
  const double angle = CVector3::AngleRad(s1.velocity, d);
  const double part = d.Length() * (along ? std::cos(angle) : std::sin(angle));
  // The ratio shrinks a length at orbit height to the surface: at a radius of 7000 km it is about
  // 0.911, so 100 km become about 91 km. The absolute value drops the sign that the cosine gives
  // when orbit 2 is behind.
  return std::fabs(kEquatorialRadiusM / s1.position.Length() * part) / 1000.0;
}

// An empty wrapper has a null m_lpDispatch. Sensor and mode are not tested because a pair value
// needs only the two orbits and the name only adds the satellites.
bool HasPair(const CSatSensorMode& first, const CSatSensorMode& second) {
  return first.GetSatellite().m_lpDispatch && first.GetOrbit().m_lpDispatch && second.GetSatellite().m_lpDispatch &&
         second.GetOrbit().m_lpDispatch;
}

}  // namespace

// Both loss charts read the frequency here, so they share one setting and one default.
double LinkFrequencyGHz() {
  return TApp::GetConf()->GetProfileDouble(L"Charts", kLinkFrequencySetting.key, kLinkFrequencySetting.defaultValue);
}

BEGIN_MESSAGE_MAP(CChartControlSatellitesRange, CChartControl)
END_MESSAGE_MAP()

CChartControlSatellitesRange::CChartControlSatellitesRange(DATE startTime, DATE endTime)
    : CChartControl(startTime, endTime) {}

CChartControlSatellitesRange::~CChartControlSatellitesRange() = default;

void CChartControlSatellitesRange::SetAxisTitles(CXTPChartDiagram* diagram) {
  // The base's titles of the orbit axes are those of this family: the argument's title, an
  // empty value title.
  if (m_params.XAxisType >= XAxisType::TimeUtc && m_params.XAxisType <= XAxisType::SampleAtDnx)
    CChartControl::SetAxisTitles(diagram);
}

// With several satellites the second selection is the fixed partner and the first is not used. If
// the second has no satellite, the single-pair path is taken, and RefreshPair stops there at its
// own check.
void CChartControlSatellitesRange::AddSatellitePair(CSatSensorMode& first, CSatSensorMode& second) {
  if (!m_params.MultipleSatellites || !second.GetSatellite().m_lpDispatch) {
    RefreshPair(first, second);
    return;
  }
  for (const Vormek::CXSatellite& satellite : CollectActiveSatellites()) {
    // The partner itself is left out, since its range to itself would be zero throughout.
    if (!satellite.m_lpDispatch || satellite.IsSame(second.GetSatellite())) continue;
    CSatSensorMode one({}, satellite);
    // The selection starts with a satellite only, and without an orbit RefreshPair would draw no
    // series for it.
    SelectOrbit(one);
    UseSatelliteColor(satellite);
    RefreshPair(one, second);
  }
}

void CChartControlSatellitesRange::RefreshPair(CSatSensorMode& first, CSatSensorMode& second) {
  // The guard lives until the method returns, so it also covers the early return for an incomplete
  // pair.
  UpdateGuard guard(*this);
  AddTitle(m_title);
  if (!HasPair(first, second)) return;
  // The series are built while the arguments are evaluated, so SetUpDiagram runs with the value
  // range already known.
  SetUpDiagram(BuildPairSeries(first, second), first, &second);
}

CXTPChartDiagram* CChartControlSatellitesRange::BuildPairSeries(CSatSensorMode& first, CSatSensorMode& second) {
  if (m_params.Samples < 1) return nullptr;
  const CString name = GetPairSeriesName(first, second);
  const Vormek::CXOrbit& orbit1 = first.GetOrbit();
  const Vormek::CXOrbit& orbit2 = second.GetOrbit();
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();

  // The pieces stay owned here until all are sampled. If the host throws halfway, they are freed
  // and the chart does not keep part of a pair.
  std::vector<std::unique_ptr<CXTPChartSeries>> pieces;
  auto addPiece = [&](DATE from, DATE to) {
    auto piece = std::make_unique<CXTPChartSeries>();
    piece->SetName(name);
    FillPairSeriesPoints(piece->GetPoints(), orbit1, orbit2, from, to);
    // The pieces of a pair share one name, so only the first appears in the legend.
    if (!pieces.empty()) piece->SetLegendVisible(FALSE);
    pieces.push_back(std::move(piece));
  };
  // Pieces are cut along orbit 1, and each is sampled with its own start. Other axes take the
  // whole span as one piece.
  if (GetXAxisRow(m_params.XAxisType).perOrbit) ForEachOrbitPiece(orbit1, m_startTime, m_endTime, addPiece);
  else addPiece(m_startTime, m_endTime);
  // release() hands each series over to the chart's collection before it is styled.
  for (auto& piece : pieces) ApplySeriesStyle(collection->Add(piece.release()), m_params);

  // The collection holds the series of earlier pairs too, so null means an empty chart, not just a
  // pair without pieces.
  if (collection->GetCount() == 0) return nullptr;
  CXTPChartDiagram* diagram = collection->GetAt(0)->GetDiagram();
  for (int i = 1; i < collection->GetCount(); ++i) collection->GetAt(i)->SetDiagram(diagram);
  return diagram;
}

void CChartControlSatellitesRange::FillPairSeriesPoints(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit orbit1,
                                                        Vormek::CXOrbit orbit2, DATE start, DATE end) {
  const int samples = m_params.Samples;
  if (samples <= 0 || !orbit1.m_lpDispatch || !orbit2.m_lpDispatch) return;
  const XAxisRow& axis = GetXAxisRow(m_params.XAxisType);
  const double step = std::fabs(end - start) / samples;

  auto sample = [&](DATE t) {
    double value = 0.0;
    if (!ComputePairValue(orbit1, orbit2, t, value)) return;
    // A point that AddPoint refuses does not widen the value range either.
    if (AddPoint(points, orbit1, start, t, value)) AddValue(value);
  };

  if (axis.sampling == XAxisSampling::FixedStep) {
    if (points) points->Reserve(points->GetCount() + std::min(samples, kMaxChartSamples) + 1);
    // By index, not by a running sum that drifts; the count bounds the loop where the step is
    // too small to move t.
    for (long k = 0; k <= samples; ++k) {
      // With a span of one day and 1440 samples the step is 60 s. Index 1440 would fall on the end
      // and stops the loop, which leaves 1440 points, the last one 60 s before the end.
      const DATE t = start + k * step;
      if (!MoreThanASecondLeft(t, end)) break;
      sample(t);
    }
  } else if (axis.sampling != XAxisSampling::None) {
    const bool descending = axis.sampling == XAxisSampling::DescendingNodes;
    // The nodes are those of orbit 1. Orbit 2 is evaluated at the same instants, wherever it is on
    // its own path.
    DATE t = descending ? orbit1.DescendingNodeStart(start) : orbit1.PreviousAscendingNode(start);
    // "No crossing" is 0; an answer that does not move forward would repeat forever.
    while (t != 0.0 && MoreThanASecondLeft(t, end)) {
      sample(t);
      const DATE next = descending ? orbit1.NextDescendingNode(t + kPastCrossingDays)
                                   : orbit1.NextAscendingNode(t + kPastCrossingDays);
      if (next == 0.0 || next <= t) break;
      t = next;
    }
  }
  ApplyFlatRangeRule(m_valueMin, m_valueMax);
}

// The order counts: A with B and B with A get different names and are separate series. Format
// takes variable arguments, so each CString is passed as a plain string pointer.
CString CChartControlSatellitesRange::GetPairSeriesName(CSatSensorMode& first, CSatSensorMode& second) {
  CString name;
  name.Format(L"%s.%s - %s.%s", GetDispatchName(first.GetSatellite()).GetString(),
              GetDispatchName(first.GetOrbit()).GetString(), GetDispatchName(second.GetSatellite()).GetString(),
              GetDispatchName(second.GetOrbit()).GetString());
  return name;
}

bool CChartControlSatellitesRange::RemovePairSeriesOf(CSatSensorMode& first, CSatSensorMode& second) {
  return RemoveSeriesNamed(GetPairSeriesName(first, second));
}

void CChartControlSatellitesRange::AddChosenPair(CSatSensorMode& first, CSatSensorMode& second) {
  // True means the pair was already on the chart, so choosing it again must not draw it a second
  // time.
  if (RemovePairSeriesOf(first, second)) return;
  CWaitCursor wait;
  UseSatelliteColor(first.GetSatellite());
  AddSatellitePair(first, second);
}

void CChartControlSatellitesRange::OnAddSatellite() {
  CDlgAddSatellites dialog(m_startTime, m_endTime);
  if (dialog.DoModal() != IDOK) return;
  CSatSensorMode first({}, dialog.m_satellite);
  first.SetOrbit(dialog.m_orbit);
  CSatSensorMode second({}, dialog.m_satellite2);
  second.SetOrbit(dialog.m_orbit2);
  AddChosenPair(first, second);
}

// ---- the values

bool CChartControlSatellitesRange::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t,
                                                    double& value) {
  value = (InertialPositionKm(orbit2, t) - InertialPositionKm(orbit1, t)).Length();
  return true;
}

bool CChartControlSatellitesRangeAlong::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t,
                                                         double& value) {
  value = InertialRangeParts(orbit1, orbit2, t).along;
  return true;
}

bool CChartControlSatellitesRangeCross::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t,
                                                         double& value) {
  value = InertialRangeParts(orbit1, orbit2, t).cross;
  return true;
}

bool CChartControlSatellitesRangeRate::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t,
                                                        double& value) {
  // Both orbits are taken at t once and used for both ranges, so the difference reflects motion
  // and not a change of orbit data between the two calls.
  Vormek::CXOrbit now1 = OrbitAtTime(orbit1, t), now2 = OrbitAtTime(orbit2, t);
  double before = 0.0, after = 0.0;
  // The class name is needed: an unqualified call would be virtual and come back to this override
  // without end.
  CChartControlSatellitesRange::ComputePairValue(now1, now2, t, before);
  CChartControlSatellitesRange::ComputePairValue(now1, now2, t + Days(kRangeRateStepSeconds), after);
  // Positive while the satellites move apart: 500 km growing to 500.2 km in 10 s gives 0.02 km/s.
  value = (after - before) / kRangeRateStepSeconds;
  return true;
}

// The angle is seen from the Earth's centre, between the two position vectors, and is converted to
// degrees.
bool CChartControlSatellitesRangeAngle::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t,
                                                         double& value) {
  value = CVector3::AngleRad(InertialPositionKm(orbit1, t), InertialPositionKm(orbit2, t)) * 180.0 / kPi;
  return true;
}

bool CChartControlSatellitesTimeDistance::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t,
                                                           double& value) {
  const StateM s1 = GetState(orbit1, 0, t);
  const CVector3 r2 = InertialPositionKm(orbit2, t) * 1000.0;
  const CVector3 d = r2 - s1.position;
  // The along-track distance divided by satellite 1's speed: 75 km at 7.5 km/s gives 10 s. The
  // sign is settled separately below.
  const double seconds = std::fabs(d.Length() * std::cos(CVector3::AngleRad(s1.velocity, d))) / s1.velocity.Length();
  // Satellite 2 closing on satellite 1's direction trails it.
  const double now = CVector3::AngleRad(r2, s1.position);
  // Satellite 1's position stays at t while satellite 2 moves on, so a shrinking angle shows that
  // satellite 2 is approaching that place.
  const double later = CVector3::AngleRad(InertialPositionKm(orbit2, t + Days(kSignStepSeconds)) * 1000.0, s1.position);
  value = now > later ? seconds : -seconds;
  return true;
}

bool CChartControlSatellitesGroundTraceShiftAlong::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2,
                                                                    DATE t, double& value) {
  value = GroundTraceShift(orbit1, orbit2, t, true);
  return true;
}

bool CChartControlSatellitesGroundTraceShiftCross::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2,
                                                                    DATE t, double& value) {
  value = GroundTraceShift(orbit1, orbit2, t, false);
  return true;
}

bool CChartControlSatellitesAtmosphericAttenuation::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2,
                                                                     DATE t, double& value) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return false;
  Vormek::CXAtmosphere atmosphere = map.Atmosphere();
  if (!atmosphere.m_lpDispatch) return false;
  const CVector3 r1 = InertialPositionKm(orbit1, t), r2 = InertialPositionKm(orbit2, t);
  // Written as a negated comparison so that NaN is refused as well as zero and negative values.
  const double f = LinkFrequencyGHz();
  // A frequency the settings hold but no link has: no point, as for the free-space loss.
  if (!(f > 0.0) || !std::isfinite(f)) return false;
  const double attenuation = atmosphere.PathAttenuation(f, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z, FALSE);
  // A link above the atmosphere has none, which a logarithmic axis cannot show.
  if (!(attenuation > 0.0)) return false;
  value = attenuation;
  return true;
}

void CChartControlSatellitesAtmosphericAttenuation::ConfigureYAxis(CXTPChartAxis* axis) {
  // The base goes first so that the logarithmic scale and the number format below have the last
  // word.
  CChartControlSatellitesRange::ConfigureYAxis(axis);
  if (!axis) return;
  axis->SetLogarithmic(TRUE);
  axis->SetLogarithmicBase(10.0);
  CXTPChartAxisRange* range = axis->GetRange();
  range->SetAutoRange(FALSE);
  // Only positive values are plotted; with none the axis keeps a decade either side of 1 dB.
  const bool any = m_valueCount > 0 && m_valueMin > 0.0;
  // Values from 0.02 to 3 dB give limits of 0.002 and 30. Taking min and max keeps the limits in
  // order whichever of the two fields is larger.
  range->SetMinValue(any ? std::min(m_valueMin, m_valueMax) / 10.0 : 0.1);
  range->SetMaxValue(any ? std::max(m_valueMin, m_valueMax) * 10.0 : 10.0);
  axis->GetLabel()->GetFormat()->SetCategory(xtpChartScientific);
  axis->GetLabel()->GetFormat()->SetPattern(L"%.0e");
}

bool CChartControlSatellitesFreeSpaceLoss::ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t,
                                                            double& value) {
  const double d = (InertialPositionKm(orbit2, t) - InertialPositionKm(orbit1, t)).Length();
  const double f = LinkFrequencyGHz();
  // The standard loss for km and GHz; no point where it is not finite (no frequency, no distance).
  if (!(d > 0.0) || !(f > 0.0)) return false;
  // The loss is plotted as a negative number: 1000 km at 10 GHz gives -(60 + 20 + 92.45) = -172.45
  // dB.
  const double loss = -(20.0 * std::log10(d) + 20.0 * std::log10(f) + 92.45);
  // An infinite distance or frequency passes the test above and is caught here.
  if (!std::isfinite(loss)) return false;
  value = loss;
  return true;
}
