/*
 * Charts how long a satellite is in eclipse, one point per orbit or per calendar day. BuildSeries
 * takes the chart's orbit, has BuildEclipsePeriods list the eclipse intervals within the span, and
 * passes them to the virtual CollectBins, which sorts them by x-axis type. The percent chart
 * overrides that step to rescale the same bins, so building the series is shared. The orbit case
 * also stores FirstOrbit and LastOrbit, which ConfigureEclipseXAxis reads later, so the bins have
 * to be collected before the axis is set up.
 */
#include "controls/ChartControlOrbitEclipse.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Format.h"
#include "celdralib/MainFrame.h"
#include "controls/Messages.h"
#include "halvex/Units.h"

namespace {

constexpr wchar_t kNoEclipseMessage[] =
    L"%s Eclipse periods are not available for the simulation period selected. Chart will not be generated";

constexpr long kUmbra = 0;
constexpr long kBoundaryStart = 0, kBoundaryEnd = 1;

}  // namespace

// Walks from eclipse to eclipse, each search starting at the previous exit. Without a map or an
// orbit the result holds no list at all, which callers must test before counting.
Vormek::CXTasks BuildEclipsePeriods(CChartControlOrbitEclipse* chart, Vormek::CXOrbit orbit) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch || !orbit.m_lpDispatch) return {};
  Vormek::CXTasks list = map.Factory().NewTaskList();
  const DATE t0 = chart->GetStartTime(), t1 = chart->GetEndTime();
  // The eclipse in progress at the start, else the next one: a span that starts in sunlight
  // must not count its sunlit lead-in as eclipse.
  DATE s = orbit.EclipseBoundary(t0, t1, kBoundaryStart);
  int i = 0;
  while (s != 0.0 && s < t1) {
    DATE e = orbit.EclipseBoundary(s, t1, kBoundaryEnd);
    // A zero exit means none was found before the span ends, so the eclipse is closed there: entry
    // 100.98 in a span ending at 101.0 gives 100.98 to 101.0.
    if (e == 0.0) e = t1;
    // An eclipse already in progress can have begun before the span; only its part from t0 on is
    // counted.
    list.Create(FormatInt(L"%d", i), std::max(t0, s), e);
    ++i;
    const DATE next = orbit.NextEclipseEntry(e, t1, kUmbra);
    // An entry not after the last exit would give the same interval for ever.
    if (!(next > e)) break;
    s = next;
  }
  return list;
}

BEGIN_MESSAGE_MAP(CChartControlOrbitEclipse, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitEclipseTime, CChartControlOrbitEclipse)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitEclipsePercent, CChartControlOrbitEclipse)
END_MESSAGE_MAP()

CXTPChartDiagram* CChartControlOrbitEclipse::BuildSeries(CSatSensorMode& selection) {
  // The orbit as the sampler takes it: a selection without one of its own uses the satellite's.
  Vormek::CXOrbit orbit = GetChartOrbit(selection);
  Vormek::CXTasks intervals = BuildEclipsePeriods(this, orbit);
  if (!intervals.m_lpDispatch || intervals.Count() == 0) {
    const CString name = selection.GetSatellite().Name();
    ShowFormattedMessage(kNoEclipseMessage, name.GetString());
    return nullptr;
  }
  EventBins bins;
  // Bin keys are offsets from first: with first 1200, key 3 is plotted at x = 1203.
  const int first = CollectBins(orbit, intervals, bins);

  auto series = std::make_unique<CXTPChartSeries>();
  series->SetName(GetSeriesName(selection));
  for (const auto& [key, value] : bins) {
    series->GetPoints()->Add(new CXTPChartSeriesPoint(static_cast<double>(first + key), value));
    AddValue(value);
  }
  // Works on the chart-wide extremes, so it has to follow the last AddValue.
  ApplyFlatRangeRule(m_valueMin, m_valueMax);

  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  CXTPChartSeries* added = collection->Add(series.release());
  ApplySeriesStyle(added, m_params);
  // Read after the Add, so index 0 exists even when this is the chart's first series.
  CXTPChartDiagram* diagram = collection->GetAt(0)->GetDiagram();
  added->SetDiagram(diagram);
  return diagram;
}

// Returns the x value of key 0. Other x-axis types leave the bins empty.
int CChartControlOrbitEclipse::CollectBins(Vormek::CXOrbit orbit, Vormek::CXTasks intervals, EventBins& bins) {
  const DATE t0 = m_startTime, t1 = m_endTime;
  switch (m_params.XAxisType) {
    case 8:
      FirstOrbit = static_cast<int>(orbit.OrbitNumber(t0));
      LastOrbit = static_cast<int>(orbit.OrbitNumber(t1));
      AccumulatePerOrbit(bins, orbit, intervals, FirstOrbit, LastOrbit);
      return FirstOrbit;
    case 9: {
      // Dropping the fraction gives whole days: 45000.75 becomes day 45000.
      const int firstDay = static_cast<int>(std::trunc(t0)), lastDay = static_cast<int>(std::trunc(t1));
      AccumulatePerDay(bins, intervals, firstDay, lastDay);
      return firstDay;
    }
    default: return 0;
  }
}

void CChartControlOrbitEclipse::ConfigureEclipseXAxis(CXTPChartDiagram2D* d) {
  d->SetAllowZoom(TRUE);
  CXTPChartAxis* y = d->GetAxisY();
  y->GetLabel()->GetFormat()->SetCategory(xtpChartNumber);
  y->SetAllowZoom(FALSE);
  ConfigureCountAxis(d, FirstOrbit, LastOrbit);
}

void CChartControlOrbitEclipseTime::ConfigureYAxis2D(CXTPChartDiagram2D* diagram) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisY();
  axis->GetRange()->SetShowZeroLevel(FALSE);
  axis->GetRange()->SetAutoRange(TRUE);
  RegisterDpiFont(axis->GetLabel());
}

void CChartControlOrbitEclipseTime::ConfigureXAxis(CXTPChartDiagram* diagram) {
  auto* d = dynamic_cast<CXTPChartDiagram2D*>(diagram);
  if (!d) return;
  ConfigureYAxis2D(d);
  ConfigureEclipseXAxis(d);
}

// The base bins are in seconds: 21600 s in a day becomes 25 %, and 2100 s of a 6000 s orbit
// becomes 35 %. BuildSeries records the values afterwards, so the value range is in percent too.
int CChartControlOrbitEclipsePercent::CollectBins(Vormek::CXOrbit orbit, Vormek::CXTasks intervals, EventBins& bins) {
  const int first = CChartControlOrbitEclipse::CollectBins(orbit, intervals, bins);
  if (m_params.XAxisType == 9) {
    for (auto& [key, value] : bins) value = value / kSecondsPerDay * 100.0;
  } else if (m_params.XAxisType == 8) {
    const double period = orbit.NominalPeriod();
    if (period > 0.0)
      for (auto& [key, value] : bins) value = value / period * 100.0;
  }
  return first;
}

void CChartControlOrbitEclipsePercent::ConfigureXAxis(CXTPChartDiagram* diagram) {
  auto* d = dynamic_cast<CXTPChartDiagram2D*>(diagram);
  if (!d) return;
  ConfigureEclipseXAxis(d);
  CXTPChartAxis* y = d->GetAxisY();
  // Automatic scaling is off so that the axis keeps the full 0 to 100 whatever the data.
  y->GetRange()->SetAutoRange(FALSE);
  y->GetRange()->SetMinValue(0.0);
  y->GetRange()->SetMaxValue(100.0);
  y->GetLabel()->GetFormat()->SetCategory(xtpChartNumber);
  RegisterDpiFont(y->GetLabel());
}
