// Ascending-node lines against node searches that answer "none" or do not move forward.
#include <gtest/gtest.h>

#include <functional>

#include "ChartTestFamily.h"
#include "orbit/StubObject.h"

using namespace charttest;

namespace {

// The dispatch ids under which the stub answers the calls made through the orbit wrapper.
constexpr DISPID kName = 1, kNextAscendingNode = 73, kOrbitNumber = 112;

TEST(AnxLines, TheLoopEndsOnNoneAndOnAnAnswerThatDoesNotMoveForward) {
  ChartScenario scenario;
  CHeightTestChart chart(scenario.start, scenario.end);
  CSatSensorMode s = scenario.Selection(1);
  chart.Refresh(s, L"T");
  CXTPChartDiagram2D* diagram = chart.GetDiagram2D();
  ASSERT_NE(diagram, nullptr);
  const DATE t0 = scenario.start, t1 = scenario.end;
  const DATE node = t0 + 0.05;
  struct Row {
    const char* regime;
    // Stands in for the node search: it takes a time and returns the next node, with 0.0 for none.
    std::function<DATE(DATE)> next;
    int lines;
  };
  // In the last row, 1e-9 keeps rounding from returning the node just passed: from t0 + 0.1 the
  // answer must be t0 + 0.2.
  const Row rows[] = {
      {"no node at all", [](DATE) { return 0.0; }, 0},
      {"the same node every time", [node](DATE) { return node; }, 1},
      {"an earlier node after the first", [node](DATE t) { return t < node ? node : node - 0.01; }, 1},
      {"a node every 0.1 day", [t0](DATE t) { return t0 + 0.1 * (std::floor((t - t0) / 0.1 + 1e-9) + 1); }, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.regime);
    orbittest::StubObject* stub = orbittest::StubObject::Make();
    stub->Text(kName, L"Stub").Date(kNextAscendingNode, r.next).On(kOrbitNumber, [](VARIANT*, UINT, VARIANT* res) {
      res->vt = VT_I4;
      res->lVal = 7;
    });
    CXTPChartAxisConstantLineCollection* lines = diagram->GetAxisX()->GetConstantLines();
    lines->RemoveAll();
    Vormek::CXOrbit orbit(stub);  // owns the stub's one reference
    chart.AddAnxLines(orbit, diagram, t0, t1);
    // Nodes strictly inside the span: a one-day span gives 10 - 1 = 9, as the node on the end is
    // not drawn.
    const int expected = r.lines >= 0 ? r.lines : static_cast<int>(std::ceil((t1 - t0) / 0.1 - 1e-9)) - 1;
    EXPECT_EQ(lines->GetCount(), expected);
    // Allows one search beyond the lines drawn, the one whose answer ends the loop.
    EXPECT_LE(stub->Calls(kNextAscendingNode), expected + 1);
  }
}

}  // namespace
