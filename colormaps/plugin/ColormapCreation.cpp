/*
 * Copies the wizard's choices into the operator, with the colour-map type deciding which
 * configuration page is read.
 */
#include "plugin/ColormapCreation.h"

#include "celdralib/MainFrame.h"
#include "celdralib/map/MapExtractors.h"
#include "operator/ColormapsOperator.h"
#include "wizard/WizardColormapSheet.h"

namespace {

// A template because the configuration pages are separate classes that share only these member
// names.
template <class Page>
void TakePage(const Page& page, CColormapsOperator& op) {
  op.Start = page.GetStartTime();
  op.End = page.GetEndTime();
  op.LegendText = page.LegendText;
}

}  // namespace

void FillOperatorFromWizard(CWizardColormapSheet& sheet, CColormapsOperator& op) {
  const int type = sheet.GetType();
  op.Type = type;
  // Cleared first, so without clipping, or without a map, no earlier region list stays in the
  // operator.
  op.ClipRegions = Vormek::CXMapRegions();
  if (sheet.GetClipToRegion()) {
    Vormek::CKelmor map = GetKelmor();
    if (map.m_lpDispatch) {
      Vormek::CXMapRegions regions = map.Factory().NewRegionList();
      RegionsExtractor()(regions, Vormek::CXMapRegion());
      op.ClipRegions = regions;
    }
  }
  op.Name = GetColormapTypeMenuName(type);
  // The default for types whose page supplies no factor. On the last page only the cumulated cloud
  // probability replaces it; the other types there keep 1.0.
  op.Factor = 1.0;
  if (type >= 0 && type <= 3) {
    TakePage(sheet.m_pageConfigCount, op);
  } else if (type == REVISIT_TIME || type == LATENCY) {
    TakePage(sheet.m_pageConfigTime, op);
    op.Factor = sheet.m_pageConfigTime.Factor;
  } else if ((type >= 8 && type <= 14) || type == BETA_ANGLE) {
    TakePage(sheet.m_pageConfigAngle, op);
    op.Factor = sheet.m_pageConfigAngle.Factor;
  } else if (type == SUN_GLINT || (type >= 17 && type <= 23)) {
    TakePage(sheet.m_pageConfigDouble, op);
    if (type == CUMULATED_CLOUD_PROBABILITY) op.Factor = sheet.m_pageConfigDouble.Factor;
  }
}
