#pragma once
// Layout helpers for the wizard's page templates: every page is the same size and carries the
// header with the stored group and chart.
#include <vector>

#include "mfc/Dialog.h"
#include "wizard/WizardChartPage.h"

namespace wizard {

inline DialogControlResource At(DialogControlResource c, int x, int y, int w, int h) {
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  return c;
}

// A wizard page template: the header (group and chart captions, their bold texts), then `more`.
inline DialogResource WizardPageTemplate(UINT id, std::vector<DialogControlResource> more = {}) {
  DialogResource d;
  d.id = id;
  d.caption = L"Chart wizard";
  d.width = 460;
  d.height = 300;
  d.style = WS_CHILD | WS_CAPTION;
  d.controls = {At(DlgControl(WC_STATICW, 0xFFFF, L"Group"), 8, 8, 60, 16),
                At(DlgControl(WC_STATICW, IDC_WIZARD_GROUP_NAME, L""), 72, 8, 200, 16),
                At(DlgControl(WC_STATICW, 0xFFFF, L"Chart"), 8, 28, 60, 16),
                At(DlgControl(WC_STATICW, IDC_WIZARD_CHART_NAME, L""), 72, 28, 300, 16)};
  for (auto& c : more) d.controls.push_back(std::move(c));
  return d;
}

}  // namespace wizard
