// The projection combo: the map's projections by name, set and read by number.
#include <gtest/gtest.h>

#include "celdralib/ComboBoxProjection.h"
#include "celdralib/controls/HostControlsFixture.h"

namespace {

class ProjectionCombo : public hostcontrols::ParentWindow {};

TEST_F(ProjectionCombo, ListsTheMapsProjectionsAndAnswersTheirNumbers) {
  CComboBoxProjection combo;
  Make(combo, 1574, CBS_DROPDOWN);
  combo.Fill(scenario.Root());
  EXPECT_EQ(Items(combo), (std::vector<CString>{L"Plate carree", L"Mercator", L"Orthographic"}));
  for (long id : {0L, 1L, 2L}) {
    combo.SetProjection(id);
    EXPECT_EQ(combo.GetProjection(), id);
  }
  combo.SetProjection(7);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  // A typed name of a listed projection counts; any other text falls back to the first.
  combo.SetWindowText(L"mercator");
  EXPECT_EQ(combo.GetProjection(), 1);
  combo.SetWindowText(L"Robinson");
  EXPECT_EQ(combo.GetProjection(), 0);
  combo.Fill(Vormek::CKelmor());
  EXPECT_EQ(combo.GetCount(), 0);
}

}  // namespace
