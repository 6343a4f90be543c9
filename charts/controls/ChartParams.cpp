/*
 * Starts a block white with an orange series, then steps that colour through COLORREF, which has
 * no alpha; the appearance picks the cycle.
 */
#include "controls/ChartParams.h"

#include "brindel/ColorTools.h"
#include "xtp/chart/ChartTypes.h"

ChartParams::ChartParams() : Appearance(kChartAppearanceNature), SeriesColor(CXTPChartColor::Orange) {}

void ChartParams::NextColor() {
  COLORREF current = CXTPChartColor(SeriesColor).ToCOLORREF();
  COLORREF next =
      Appearance == kChartAppearanceNature ? ColorTools::NextColorDark(current) : ColorTools::NextColorLight(current);
  SeriesColor = CXTPChartColor::FromCOLORREF(next).GetValue();
}
