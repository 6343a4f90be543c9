// Bounds set on an automatic range: kept, not applied, until the range is made fixed.
#include <gtest/gtest.h>

#include "ChartTestSupport.h"

TEST(ChartRange, BoundsSetWhileAutomaticWaitForAFixedRange) {
  CXTPChartContent c;
  auto* s = charttest::AddSeries<CXTPChartRadarLineSeriesStyle>(c, L"s", {{0, 1000}, {90, 1500}, {180, 1200}});
  auto* y = s->GetDiagram()->GetAxisY();
  y->GetRange()->SetShowZeroLevel(FALSE);
  y->GetRange()->SetMinValue(1100);
  y->GetRange()->SetMaxValue(1300);
  y->GetRange()->SetAutoRange(TRUE);
  EXPECT_DOUBLE_EQ(y->GetRange()->GetMinValue(), 1000);
  EXPECT_DOUBLE_EQ(y->GetRange()->GetMaxValue(), 1500);
  y->GetRange()->SetAutoRange(FALSE);
  EXPECT_DOUBLE_EQ(y->GetRange()->GetMinValue(), 1100);
  EXPECT_DOUBLE_EQ(y->GetRange()->GetMaxValue(), 1300);
}
