#include "controls/ChartControlOrbit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "brindel/App.h"
#include "celdralib/MainFrame.h"
#include "controls/DlgAdd.h"
#include "controls/Lookup.h"
#include "halvex/Units.h"
#include "mfc/CmdTarget.h"

namespace {

// Node searches restart ten minutes past the crossing just found, clear of it.
constexpr double kPastCrossingDays = Days(600.0);

}  // namespace

Vormek::CXOrbit GetChartOrbit(CSatSensorMode& selection) {
  return WithChartOrbit(selection, [](const Vormek::CXOrbit& orbit) { return orbit; });
}

BEGIN_MESSAGE_MAP(CChartControlOrbit, CChartControl)
END_MESSAGE_MAP()

CChartControlOrbit::CChartControlOrbit(DATE startTime, DATE endTime) : CChartControl(startTime, endTime) {}

CChartControlOrbit::~CChartControlOrbit() = default;

CXTPChartDiagram* CChartControlOrbit::BuildSeries(CSatSensorMode& selection) { return BuildSatelliteSeries(selection); }

void CChartControlOrbit::FillSeriesPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection, DATE tFrom,
                                          DATE tTo) {
  const int samples = m_params.Samples;
  if (samples <= 0) return;
  const XAxisRow& axis = GetXAxisRow(m_params.XAxisType);
  Vormek::CXOrbit orbit = GetChartOrbit(selection);
  if (!orbit.m_lpDispatch) return;  // a satellite with no orbit has nothing to sample

  DATE first = tFrom;
  if (axis.sampling == XAxisSampling::AscendingNodes) first = orbit.PreviousAscendingNode(tFrom);
  else if (axis.sampling == XAxisSampling::DescendingNodes) first = orbit.DescendingNodeStart(tFrom);
  const double step = std::fabs(tTo - tFrom) / samples;
  // Time since the node measures from the crossing that opens the orbit holding the piece's
  // first minute.
  const DATE reference =
      axis.argument == XAxisArgument::SecondsSinceReference ? orbit.PreviousAscendingNode(tFrom + Days(60.0)) : tFrom;

  auto sample = [&](DATE t) {
    double value = 0.0;
    if (!GetValueAt(selection, t, value)) return;
    if (AddPoint(points, orbit, reference, t, value)) AddValue(value);
  };

  if (axis.sampling == XAxisSampling::FixedStep) {
    // Room only for the samples the span holds at this step, never for more than were asked or
    // than the wizard takes.
    const double fit = step > 0.0 ? std::ceil((tTo - first) / step) : 0.0;
    if (points)
      points->Reserve(points->GetCount() +
                      static_cast<int>(std::clamp(fit, 0.0, std::min<double>(samples, kMaxChartSamples))));
    // By index, not by a running sum: the sum drifts and could add a point at the end.
    for (int k = 0; k < samples; ++k) {
      const DATE t = first + k * step;
      if (!(t < tTo) || t <= 0.0) break;
      sample(t);
    }
  } else if (axis.sampling != XAxisSampling::None) {
    const bool descending = axis.sampling == XAxisSampling::DescendingNodes;
    DATE t = first;
    while (t < tTo && t > 0.0) {
      sample(t);
      const DATE next =
          descending ? orbit.NextDescendingNode(t + kPastCrossingDays) : orbit.NextAscendingNode(t + kPastCrossingDays);
      // "No crossing" is 0; an answer that does not move forward would repeat forever.
      if (next <= t) break;
      t = next;
    }
  }
  // The other x-axis types have no orbit sampling: no point, no host call.
  ApplyFlatRangeRule(m_valueMin, m_valueMax);
}

CXTPChartDiagram* CChartControlOrbit::BuildSatelliteSeries(CSatSensorMode& selection) {
  AddSampledSeries(selection, GetSeriesName(selection));
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();

  // The satellite's current orbit, also when the selection holds another one.
  Vormek::CXOrbit current = selection.GetSatellite().Orbit();
  if (current.m_lpDispatch) {
    AddOrbitExtras(collection, current);
    if (TApp::GetConf()->GetProfileBool(L"Charts", kShowAverageSetting.key, kShowAverageSetting.defaultValue != 0.0))
      AddAverageLine(collection, current);
  }
  return ShareFirstDiagram();
}

CXTPChartDiagram* CChartControlOrbit::ShareFirstDiagram() {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (collection->GetCount() == 0) return nullptr;
  CXTPChartDiagram* diagram = collection->GetAt(0)->GetDiagram();
  for (int i = 1; i < collection->GetCount(); ++i) collection->GetAt(i)->SetDiagram(diagram);
  return diagram;
}

void CChartControlOrbit::AddSampledSeries(CSatSensorMode& selection, const CString& name) {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (GetXAxisRow(m_params.XAxisType).perOrbit) {
    std::vector<std::unique_ptr<CXTPChartSeries>> pieces;
    ForEachOrbitPiece(GetChartOrbit(selection), m_startTime, m_endTime, [&](DATE from, DATE to) {
      auto piece = std::make_unique<CXTPChartSeries>();
      piece->SetName(name);
      FillSeriesPoints(piece->GetPoints(), selection, from, to);
      if (!pieces.empty()) piece->SetLegendVisible(FALSE);
      pieces.push_back(std::move(piece));
    });
    for (auto& piece : pieces) ApplySeriesStyle(collection->Add(piece.release()), m_params);
  } else {
    auto series = std::make_unique<CXTPChartSeries>();
    series->SetName(name);
    FillSeriesPoints(series->GetPoints(), selection, m_startTime, m_endTime);
    ApplySeriesStyle(collection->Add(series.release()), m_params);
  }
}

void CChartControlOrbit::AddInSatelliteColor(CSatSensorMode& selection) {
  UseSatelliteColor(selection.GetSatellite());
  Refresh(selection, m_title);
}

void CChartControlOrbit::AddSatellite(CSatSensorMode& selection) {
  if (!m_params.MultipleSatellites) {
    if (selection.GetSatellite().m_lpDispatch) Refresh(selection, m_title);
    return;
  }
  for (const Vormek::CXSatellite& satellite : CollectActiveSatellites()) {
    if (!satellite.m_lpDispatch) continue;
    CSatSensorMode one({}, satellite);
    SelectOrbit(one);
    AddInSatelliteColor(one);
  }
}

void CChartControlOrbit::AddChosenSatellite(CSatSensorMode& selection) {
  // The dialog's OK without a satellite: nothing to draw and nothing to ask the host.
  if (!selection.GetSatellite().m_lpDispatch) return;
  if (RemoveSeriesOf(selection)) return;
  CWaitCursor wait;
  // Only the chosen selection, also with "All active satellites": the others are drawn already.
  AddInSatelliteColor(selection);
}

bool CChartControlOrbit::RemoveSeriesOf(CSatSensorMode& selection) {
  CXTPChartSeriesCollection* series = GetContent()->GetSeries();
  if (series->GetCount() == 0) return false;
  const CString name = GetSeriesName(selection);
  int data = 0, named = 0;
  for (int i = 0; i < series->GetCount(); ++i) {
    const CXTPChartSeries* s = series->GetAt(i);
    if (IsReferenceSeries(s)) continue;
    ++data;
    named += s->GetName() == name;
  }
  if (named == 0) return false;
  // The chart's only satellite stays: a chart never ends empty.
  if (named == data) return true;
  // A selection's series are added together, its reference lines right after its data series:
  // each run of its data series takes the reference series that follow it.
  std::vector<int> doomed;
  for (int i = 0; i < series->GetCount();) {
    const CXTPChartSeries* s = series->GetAt(i);
    if (IsReferenceSeries(s) || s->GetName() != name) {
      ++i;
      continue;
    }
    while (i < series->GetCount() && !IsReferenceSeries(series->GetAt(i)) && series->GetAt(i)->GetName() == name)
      doomed.push_back(i++);
    while (i < series->GetCount() && IsReferenceSeries(series->GetAt(i))) doomed.push_back(i++);
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) series->RemoveAt(*it);
  return true;
}

void CChartControlOrbit::OnAddSatellite() {
  CDlgAddSatellite dialog(m_startTime, m_endTime);
  if (dialog.DoModal() != IDOK) return;
  // The dialog gives the historical orbit when that entry was chosen.
  CSatSensorMode selection({}, dialog.m_satellite);
  selection.SetOrbit(dialog.m_orbit);
  AddChosenSatellite(selection);
}
