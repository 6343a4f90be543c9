// The eclipse charts and the accumulation of intervals into orbit and day bins: the Part's
// rows on scripted intervals and a scripted orbit, the eclipse intervals of the scenario's
// orbit over spans that start in eclipse, just before one and end inside one, the degenerate
// host answers, the message when a span has no eclipse, and the two charts' axes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "OrbitChartHost.h"
#include "StubObject.h"
#include "controls/ChartControlOrbitEclipse.h"
#include "controls/EventAccumulation.h"
#include "halvex/Units.h"
#include "mfc/MessageBox.h"

using namespace orbittest;

namespace {

// DATEs count days, so whole numbers are midnights; the node at kDay + 0.25 falls at 06:00, which
// keeps day bins and orbit bins from sharing an edge.
constexpr DATE kDay = 45400.0;           // a midnight
constexpr DATE kNode = kDay + 0.25;      // an ascending node of the scripted orbit
constexpr double kPeriodSeconds = 6000;  // its node-to-node time
constexpr int kRevolutionAtNode = 100;

// Takes seconds and adds them as a fraction of a day: At(6000) is the next scripted node, At(-1)
// lies in revolution 99.
DATE At(double secondsFromNode) { return kNode + Days(secondsFromNode); }

// Scripted nodes every 6000 s from kNode, revolution 100 from there; the nominal period, the
// node searches and which of them fail are the row's.
struct NodeScript {
  // Changes just the answer to the nominal-period query; the scripted nodes stay 6000 s apart
  // whatever it says, so a row can make the two disagree.
  double nominalSeconds = kPeriodSeconds;
  // A search that fails answers DATE 0, the value the code under test must recognise as "no node".
  bool noPreviousNode = false;
  bool noNextNode = false;
};

// Builds an orbit from a stub that answers by member number. The lambdas capture the script by
// value, so they stay valid after the row's temporary is gone.
Vormek::CXOrbit ScriptedOrbit(const NodeScript& script) {
  StubObject* o = StubObject::Make();
  // Whole periods since kNode, negative before it. A DATE near 45400 resolves to about 6e-7 s, or
  // 1e-10 of a period, so a node can come out a hair below its whole number; the 1e-9 lifts it
  // back into the orbit it opens.
  auto index = [](DATE t) { return std::floor(Seconds(t - kNode) / kPeriodSeconds + 1e-9); };
  o->Text(1, L"Y");
  o->Int(112, [index](VARIANT* a) { return static_cast<long>(kRevolutionAtNode + index(a[0].date)); });
  // The node at or before t: asked at a node, it answers that node itself.
  o->Date(65, [script, index](DATE t) { return script.noPreviousNode ? 0.0 : At(index(t) * kPeriodSeconds); });
  // The node strictly after t: At(6000) gives At(12000), not itself, so a walk from node to node
  // moves on.
  o->Date(73, [script, index](DATE t) { return script.noNextNode ? 0.0 : At((index(t) + 1) * kPeriodSeconds); });
  o->Real(13, [script](VARIANT*) { return script.nominalSeconds; });
  return Vormek::CXOrbit(o);
}

struct Interval {
  DATE start, end;
};

// Puts the spans into a task list in the order given, unsorted, named "0", "1" and so on. One row
// of the per-orbit test relies on this to pass a later interval first.
Vormek::CXTasks Intervals(OrbitChartHost& host, const std::vector<Interval>& spans) {
  Vormek::CXTasks list = host.Map().Factory().NewTaskList();
  int i = 0;
  for (const Interval& s : spans) list.Create(CString(std::to_wstring(i++).c_str()), s.start, s.end);
  return list;
}

}  // namespace

// Checks how intervals are cut at the node crossings. An interval from 5000 s to 13000 s after the
// node meets crossings at 6000 and 12000, so it leaves 1000, 6000 and 1000 s in three bins.
// Without a usable crossing the whole 8000 s stays in the bin of the starting orbit.
TEST(EventAccumulation, PerOrbit) {
  OrbitChartHost host;
  struct Row {
    const char* what;
    NodeScript script;
    std::vector<Interval> intervals;
    int first, last;
    // Keys count from the first orbit, so 0 stands for revolution 100. Each orbit from first to
    // last has a bin even when it holds 0 s, and an interval running past last adds further ones.
    std::map<int, double> bins;
  } rows[] = {
      {"inside one orbit", {}, {{At(1000), At(3000)}}, 100, 102, {{0, 2000}, {1, 0}, {2, 0}}},
      {"across two crossings: three orbits", {}, {{At(5000), At(13000)}}, 100, 102, {{0, 1000}, {1, 6000}, {2, 1000}}},
      {"two intervals, the later first",
       {},
       {{At(7000), At(7500)}, {At(100), At(400)}},
       100,
       101,
       {{0, 300}, {1, 500}}},
      {"past the span adds a bin", {}, {{At(11000), At(13000)}}, 100, 101, {{0, 0}, {1, 1000}, {2, 1000}}},
      // Fault: with a nominal period of 0 the orbit boundary never advanced and the loop never
      // ended; the real crossings serve instead.
      {"nominal period 0: the real crossings",
       {0.0},
       {{At(5000), At(13000)}},
       100,
       102,
       {{0, 1000}, {1, 6000}, {2, 1000}}},
      {"nominal period 0 and no next crossing: the rest stays",
       {0.0, false, true},
       {{At(5000), At(13000)}},
       100,
       102,
       {{0, 8000}, {1, 0}, {2, 0}}},
      // Fault: without a crossing before the start the walk stepped from DATE 0, over a century
      // of bins with negative seconds.
      {"no crossing before the start",
       {kPeriodSeconds, true},
       {{At(5000), At(13000)}},
       100,
       102,
       {{0, 8000}, {1, 0}, {2, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EventBins bins{{7, 1.0}};  // emptied first
    AccumulatePerOrbit(bins, ScriptedOrbit(r.script), Intervals(host, r.intervals), r.first, r.last);
    // The seeded key 7 appears in no row's expectation, so bins that were not emptied fail here on
    // their number.
    ASSERT_EQ(bins.size(), r.bins.size());
    for (const auto& [k, v] : r.bins) EXPECT_NEAR(bins[k], v, 1e-3) << "bin " << k;
  }
}

// The same accumulation cut at midnights. The overlapping row shows that the union is counted:
// 01:00 to 02:00 and 01:30 to 03:00 give 7200 s, where adding the lengths would give 9000.
TEST(EventAccumulation, PerDay) {
  OrbitChartHost host;
  const int d = static_cast<int>(kDay);
  // Day offset and hour of day to a DATE: t(0, 23 + 50 / 60.0) is 23:50 on the first day, 600 s
  // before midnight.
  auto t = [](int day, double hours) { return kDay + day + hours / 24.0; };
  struct Row {
    const char* what;
    std::vector<Interval> intervals;
    int firstDay, lastDay;
    // Keys are days after firstDay, not DATE numbers, and days without an interval are expected
    // with 0.
    std::map<int, double> bins;
  } rows[] = {
      {"over midnight", {{t(0, 23 + 50 / 60.0), t(1, 20 / 60.0)}}, d, d + 1, {{0, 600}, {1, 1200}}},
      {"inside a day, a day without", {{t(1, 10), t(1, 10.5)}}, d, d + 2, {{0, 0}, {1, 1800}, {2, 0}}},
      {"over two midnights", {{t(0, 23), t(2, 1)}}, d, d + 2, {{0, 3600}, {1, 86400}, {2, 3600}}},
      {"overlapping intervals count once", {{t(0, 1), t(0, 2)}, {t(0, 1.5), t(0, 3)}}, d, d, {{0, 7200}}},
      {"past the span adds a day", {{t(0, 23), t(1, 1)}}, d, d, {{0, 3600}, {1, 3600}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EventBins bins;
    AccumulatePerDay(bins, Intervals(host, r.intervals), r.firstDay, r.lastDay);
    ASSERT_EQ(bins.size(), r.bins.size());
    for (const auto& [k, v] : r.bins) EXPECT_NEAR(bins[k], v, 1e-3) << "bin " << k;
  }
}

namespace {

struct EclipseSpan {
  DATE entry, exit;
};

// The first umbra after t on Aster-1, by the host's own members.
EclipseSpan NextEclipse(const Vormek::CXOrbit& orbit, DATE t) {
  // The search is limited to one day from t. The exit is then looked for from the entry on, with 1
  // as the last argument where the stubs below use 0 for an entry.
  DATE entry = orbit.NextEclipseEntry(t, t + 1, 0L);
  return {entry, orbit.EclipseBoundary(entry, t + 1, 1L)};
}

// Copies the list out for comparison. Items are numbered from 1 but named from 0, and the names
// must follow the list's order, so a list built out of sequence shows up here too.
std::vector<Interval> Read(const Vormek::CXTasks& list) {
  std::vector<Interval> out;
  for (long i = 1; i <= list.Count(); ++i) {
    Vormek::CXTask task = list.Item(COleVariant(i));
    EXPECT_EQ(task.Name(), CString(std::to_wstring(i - 1).c_str()));
    out.push_back({task.Start(), task.End()});
  }
  return out;
}

}  // namespace

// Takes two real umbras of the default scenario as the truth and moves the chart's span around
// them, so each expected interval is an umbra cut to the span.
TEST(EclipsePeriods, ClippedToTheSpanInTimeOrder) {
  OrbitChartHost host;
  Vormek::CXOrbit orbit = host.Satellite(L"Aster-1").Orbit();
  const EclipseSpan first = NextEclipse(orbit, host.Start());
  // Starting 60 s after the first exit puts the search in sunlight, so it finds the following
  // umbra and not the end of the first.
  const EclipseSpan second = NextEclipse(orbit, first.exit + Days(60));
  ASSERT_GT(first.entry, 0.0);
  // An umbra this long leaves more than 300 s on both sides of mid, so the rows that begin or end
  // there are clearly inside the eclipse.
  ASSERT_GT(Seconds(first.exit - first.entry), 600.0);
  const DATE mid = first.entry + (first.exit - first.entry) / 2;
  struct Row {
    const char* what;
    DATE t0, t1;
    std::vector<Interval> expected;
  } rows[] = {
      {"starting in eclipse", mid, second.exit + Days(60), {{mid, first.exit}, {second.entry, second.exit}}},
      // Fault: a sunlit start was taken as the first interval's start, the sunlit lead-in
      // counted as eclipse.
      {"starting sunlit 10 minutes before one",
       first.entry - Days(600),
       first.exit + Days(60),
       {{first.entry, first.exit}}},
      {"still open at the end", first.entry - Days(600), mid, {{first.entry, mid}}},
      {"no eclipse in the span", first.exit + Days(60), first.exit + Days(120), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CChartControlOrbitEclipseTime chart(r.t0, r.t1);
    std::vector<Interval> got = Read(BuildEclipsePeriods(&chart, orbit));
    ASSERT_EQ(got.size(), r.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(Seconds(got[i].start - r.expected[i].start), 0.0, 0.01) << i;
      EXPECT_NEAR(Seconds(got[i].end - r.expected[i].end), 0.0, 0.01) << i;
    }
  }
}

// Feeds the period builder answers that would keep a plain entry-exit loop running, and checks
// that it ends. In the first row the entry is t0 + 0.01 and the exit, asked from that entry, is
// 0.02 later, hence t0 + 0.03; the next entry does not lie beyond it, so the walk stops at one
// interval.
TEST(EclipsePeriods, DegenerateHostAnswersEnd) {
  OrbitChartHost host;
  const DATE t0 = kDay, t1 = kDay + 1;
  struct Row {
    const char* what;
    // Second argument 0 asks for an entry, another value for an exit; an answer of 0.0 means none
    // was found.
    std::function<DATE(DATE, long)> boundary;
    std::function<DATE(DATE)> nextEntry;
    size_t intervals;
    // End of the last interval; not read when the row expects none.
    DATE lastEnd;
  } rows[] = {
      // Fault: an entry not later than the last exit gave the same interval for ever.
      {"next entry at the exit", [](DATE t, long w) { return w == 0 ? t + 0.01 : t + 0.02; }, [](DATE e) { return e; },
       1, t0 + 0.03},
      {"next entry before the exit", [](DATE t, long w) { return w == 0 ? t + 0.01 : t + 0.02; },
       [](DATE e) { return e - 0.5; }, 1, t0 + 0.03},
      {"an eclipse the host cannot close ends at the span's end",
       [](DATE t, long w) { return w == 0 ? t + 0.01 : 0.0; }, [](DATE) { return 0.0; }, 1, t1},
      {"no eclipse at all", [](DATE, long) { return 0.0; }, [](DATE) { return 0.0; }, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StubObject* o = StubObject::Make();
    auto boundary = r.boundary;
    // A raw handler, as the answer depends on two arguments: the start instant and the kind of
    // boundary. It has to set the variant's type itself. The search limit between them is ignored.
    o->On(82, [boundary](VARIANT* a, UINT, VARIANT* res) {
      res->vt = VT_DATE;
      res->date = boundary(a[0].date, a[2].lVal);
    });
    o->Date(81, r.nextEntry);
    o->Int(80, [](VARIANT*) { return 0L; });
    CChartControlOrbitEclipseTime chart(t0, t1);
    std::vector<Interval> got = Read(BuildEclipsePeriods(&chart, Vormek::CXOrbit(o)));
    ASSERT_EQ(got.size(), r.intervals);
    // An empty list has no last element, so the row without an eclipse is settled by the count
    // above.
    if (!got.empty()) { EXPECT_NEAR(got.back().end, r.lastEnd, 1e-9); }
  }
}

namespace {

// Builds whole charts for a selection. Axis type 8 bins by orbit and 9 by day.
struct EclipseChart : testing::Test {
  OrbitChartHost host;
  template <class Chart>
  std::unique_ptr<Chart> Build(int x, DATE t0, DATE t1, CSatSensorMode s) {
    // The span goes in by the constructor and the axis type by SetParams before the satellite is
    // added; the points are read back with no further call.
    auto chart = std::make_unique<Chart>(t0, t1);
    ChartParams p;
    p.XAxisType = x;
    chart->SetParams(p);
    chart->AddSatellite(s);
    return chart;
  }
  // Argument and first value of each point, in series order, with the reference series left out so
  // that they do not pass for bins.
  static std::vector<std::pair<double, double>> Points(CChartControl& chart) {
    std::vector<std::pair<double, double>> out;
    for (CXTPChartSeries* s : DataSeries(chart))
      for (int i = 0; i < s->GetPoints()->GetCount(); ++i)
        out.push_back({s->GetPoints()->GetAt(i)->GetArgumentValue(), s->GetPoints()->GetAt(i)->GetValue(0)});
    return out;
  }
};

}  // namespace

// Two days counted from noon touch three calendar dates, so the chart must show a half day, a full
// day and a half day.
TEST_F(EclipseChart, PerDayFromNoonToNoonGivesThreeDays) {
  const DATE noon = std::trunc(host.Start()) + 0.5;
  auto seconds = Build<CChartControlOrbitEclipseTime>(9, noon, noon + 2, host.Selection(L"Aster-1"));
  auto percent = Build<CChartControlOrbitEclipsePercent>(9, noon, noon + 2, host.Selection(L"Aster-1"));
  auto s = Points(*seconds), p = Points(*percent);
  ASSERT_EQ(s.size(), 3u);
  ASSERT_EQ(p.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // Each bar stands at the midnight that opens its day, although the span itself starts at noon.
    EXPECT_EQ(s[k].first, std::trunc(noon) + k);
    // A day has 86400 s, so one percent is 864 s; the half days are also measured against the full
    // day.
    EXPECT_NEAR(p[k].second, s[k].second / 864.0, 1e-9);
  }
  // The half days at both ends hold about half a day's eclipse each.
  EXPECT_NEAR(s[0].second, s[1].second / 2, 0.1 * s[1].second);
  EXPECT_NEAR(s[2].second, s[1].second / 2, 0.1 * s[1].second);
}

// Calls CollectBins directly with a scripted orbit, so the percentage can be worked out by hand:
// 600 s of a 6000 s period is 10 percent.
TEST_F(EclipseChart, PercentOfTheNominalPeriodPerOrbitAndSecondsWithoutOne) {
  struct Row {
    const char* what;
    double nominalSeconds;
    double expected;  // bin 0 of an interval of 600 s inside orbit 100
  } rows[] = {{"period 6000 s", 6000, 10.0}, {"nominal period 0 plots seconds", 0, 600.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Ends one second before the next node; At(6000) would already belong to orbit 101 and add a
    // bin.
    CChartControlOrbitEclipsePercent chart(At(0), At(5999));
    ChartParams p;
    p.XAxisType = 8;
    chart.SetParams(p);
    EventBins bins;
    // The return value is the revolution that bin 0 stands for; the call also fills FirstOrbit and
    // LastOrbit, checked next.
    const int first = chart.CollectBins(ScriptedOrbit({r.nominalSeconds}), Intervals(host, {{At(100), At(700)}}), bins);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(chart.FirstOrbit, 100);
    EXPECT_EQ(chart.LastOrbit, 100);
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_NEAR(bins[0], r.expected, 1e-6);
  }
  // Per day the divisor is the whole day even though the span covers half of one: 8640 s of 86400
  // s is 10 percent.
  CChartControlOrbitEclipsePercent chart(kDay, kDay + 0.5);
  ChartParams p;
  p.XAxisType = 9;
  chart.SetParams(p);
  EventBins bins;
  chart.CollectBins(ScriptedOrbit({}), Intervals(host, {{kDay + 0.1, kDay + 0.1 + Days(8640)}}), bins);
  EXPECT_NEAR(bins[0], 10.0, 1e-6);
}

TEST_F(EclipseChart, PerOrbitPointsAtTheRevolutionNumbersWithTheirAxes) {
  Vormek::CXOrbit orbit = host.Satellite(L"Aster-1").Orbit();
  auto seconds = Build<CChartControlOrbitEclipseTime>(8, host.Start(), host.End(), host.Selection(L"Aster-1"));
  auto percent = Build<CChartControlOrbitEclipsePercent>(8, host.Start(), host.End(), host.Selection(L"Aster-1"));
  auto s = Points(*seconds);
  const long r0 = orbit.OrbitNumber(host.Start()), r1 = orbit.OrbitNumber(host.End());
  // Both end orbits count, even if the span covers just part of them, hence the + 1.
  ASSERT_EQ(static_cast<long>(s.size()), r1 - r0 + 1);
  EXPECT_EQ(s.front().first, r0);
  EXPECT_EQ(seconds->FirstOrbit, r0);
  EXPECT_EQ(seconds->LastOrbit, r1);
  // Whole orbits between: each holds one eclipse of half an hour or so.
  for (size_t k = 1; k + 1 < s.size(); ++k) {
    // The loop leaves out the first and last orbit, which the span may cut through an eclipse.
    EXPECT_GT(s[k].second, 1200.0) << k;
    EXPECT_LT(s[k].second, 2400.0) << k;
  }
  auto* ty = seconds->GetDiagram2D()->GetAxisY();
  // Seconds scale themselves and need not show zero, while the percent chart keeps a fixed 0 to
  // 100.
  EXPECT_TRUE(ty->GetRange()->IsAutoRange());
  EXPECT_FALSE(ty->GetRange()->GetShowZeroLevel());
  auto* py = percent->GetDiagram2D()->GetAxisY();
  EXPECT_FALSE(py->GetRange()->IsAutoRange());
  EXPECT_EQ(py->GetRange()->GetFixedMin(), 0.0);
  EXPECT_EQ(py->GetRange()->GetFixedMax(), 100.0);
  EXPECT_EQ(py->GetLabel()->GetFormat()->GetCategory(), xtpChartNumber);
  EXPECT_EQ(seconds->GetXAxisName(), CString(L"Orbit number"));
  EXPECT_EQ(seconds->GetYAxisName(), CString(L"Eclipse time (sec)"));
  EXPECT_EQ(percent->GetYAxisName(), CString(L"Eclipse time (percent)"));
}

TEST_F(EclipseChart, ASelectionWithoutAnOrbitOfItsOwnUsesTheSatellitesOrbit) {
  // Fault: the intervals were asked of the selection's empty orbit wrapper.
  CSatSensorMode bare({}, host.Satellite(L"Aster-1"));
  auto chart = Build<CChartControlOrbitEclipseTime>(9, host.Start(), host.End(), bare);
  auto with = Build<CChartControlOrbitEclipseTime>(9, host.Start(), host.End(), host.Selection(L"Aster-1"));
  EXPECT_EQ(Points(*chart), Points(*with));
  // Two charts without points would also compare equal, so the count proves that both drew
  // something.
  ASSERT_EQ(Points(*chart).size(), 2u);
}

TEST_F(EclipseChart, NoEclipseInTheSpanTellsTheUserAndDrawsNothing) {
  StubObject* o = StubObject::Make();
  // Boundary queries answer DATE 0, so no eclipse is ever found.
  o->Text(1, L"Y").On(82, [](VARIANT*, UINT, VARIANT* r) {
    r->vt = VT_DATE;
    r->date = 0.0;
  });
  StubObject* sat = StubObject::Make();
  sat->Text(1, L"Lonely 1").Object(30, o);
  CSatSensorMode s({}, Vormek::CXSatellite(sat));
  s.SetOrbit(Vormek::CXOrbit(o));
  // The recorded messages accumulate, so the test compares with the number before the chart was
  // built.
  const size_t before = AfxRecordedMessages().size();
  auto chart = Build<CChartControlOrbitEclipseTime>(8, kDay, kDay + 1, s);
  ASSERT_EQ(AfxRecordedMessages().size(), before + 1);
  EXPECT_EQ(AfxRecordedMessages().back(), CString(L"Lonely 1 Eclipse periods are not available for the simulation "
                                                  L"period selected. Chart will not be generated"));
  // Counts all series, the reference ones included: nothing may be drawn.
  EXPECT_EQ(chart->GetContent()->GetSeries()->GetCount(), 0);
}
