// Regions drawn on a colour-map view: recorded as one undoable command, undone and redone in
// both collections, and nothing lost or leaked when the host fails on the way.
#include <gtest/gtest.h>

#include "MapHostFixture.h"
#include "celdralib/Undo.h"
#include "celdralib/map/MapControlHost.h"
#include "mfc/MessageBox.h"
#include "plugin/UndoItemAdd.h"

namespace maptest {
namespace {

const std::vector<MapPointDeg> kTriangle = {{10, 10}, {10, 20}, {20, 15}};

class RegionUndo : public MapHost {
protected:
  void SetUp() override {
    MapHost::SetUp();
    CCmdManager::instance().reset();
    CColormapsOperator op;
    op.Type = DEPTH_OF_COVERAGE_AOIS;
    op.Start = scenario->clock->start;
    op.End = scenario->clock->end;
    view = DYNAMIC_DOWNCAST(CMapViewColormap, op.Create(templ));
    ASSERT_NE(view, nullptr);
    viewRegions = view->GetKelmor().Regions();
    mainRegions = frame.GetKelmor().Regions();
    viewStart = viewRegions.Count();
    mainStart = mainRegions.Count();
    AfxClearRecordedMessages();
  }
  void TearDown() override {
    scenario->Context()->ClearFaults();
    CCmdManager::instance().reset();
    viewRegions.ReleaseDispatch();
    mainRegions.ReleaseDispatch();
    MapHost::TearDown();
  }
  // The regions added since the start, in the view's map and in the main map.
  std::pair<long, long> Added() const { return {viewRegions.Count() - viewStart, mainRegions.Count() - mainStart}; }
  // The Edit menu's commands as the main frame routes them, and whether they are enabled.
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&frame, FALSE);
    return ui.m_bEnabled != FALSE;
  }
  void Edit(UINT id) { frame.SendMessage(WM_COMMAND, id); }

  CMapViewColormap* view = nullptr;
  Vormek::CXMapRegions viewRegions, mainRegions;
  long viewStart = 0, mainStart = 0;
};

TEST_F(RegionUndo, DrawUndoRedoInBothCollections) {
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  EXPECT_TRUE(view->DrawRegion(kTriangle));
  EXPECT_EQ(Added(), std::make_pair(1L, 1L));
  Vormek::CXMapRegion drawn = viewRegions.Item(COleVariant(viewRegions.Count()));
  EXPECT_EQ(drawn.Name(), L"Region 1");
  EXPECT_EQ(drawn.m_lpDispatch, mainRegions.Item(COleVariant(mainRegions.Count())).m_lpDispatch);
  EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));

  Edit(ID_EDIT_UNDO);
  EXPECT_EQ(Added(), std::make_pair(0L, 0L));
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_TRUE(Enabled(ID_EDIT_REDO));
  Edit(ID_EDIT_REDO);
  EXPECT_EQ(Added(), std::make_pair(1L, 1L));

  // A second drawing takes the next free name; a new command drops what could be redone.
  Edit(ID_EDIT_UNDO);
  EXPECT_TRUE(view->DrawRegion({{-10, -10}, {-10, -20}, {-20, -15}, {-10, -10}}));
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  EXPECT_EQ(viewRegions.Item(COleVariant(viewRegions.Count())).Name(), L"Region 1");
  EXPECT_TRUE(AfxRecordedMessages().empty());
}

TEST_F(RegionUndo, NothingIsRecordedWithoutMainMapOrArea) {
  struct Case {
    const char* name;
    std::vector<MapPointDeg> vertices;
  } refused[] = {
      {"two distinct vertices", {{10, 10}, {20, 20}, {10, 10}}},
      {"on one line: no area", {{0, 0}, {5, 5}, {10, 10}}},
      {"one point", {{1, 1}}},
      {"nothing", {}},
  };
  for (const auto& c : refused) {
    view->DrawRegion(c.vertices);
    EXPECT_EQ(Added(), std::make_pair(0L, 0L)) << c.name;
    EXPECT_FALSE(CCmdManager::instance().canUndo()) << c.name;
  }
  frame.SetKelmor(nullptr);
  view->DrawRegion(kTriangle);
  frame.SetKelmor(scenario.get());
  EXPECT_EQ(Added(), std::make_pair(0L, 0L));
  EXPECT_FALSE(CCmdManager::instance().canUndo());
  EXPECT_TRUE(AfxRecordedMessages().empty());
}

TEST_F(RegionUndo, ItemWithoutRegionOrCollectionDoesNothing) {
  long calls = 0;
  UndoItemAdd<Vormek::CXMapRegions, Vormek::CXMapRegion> noRegion(viewRegions, Vormek::CXMapRegion());
  UndoItemAdd<Vormek::CXMapRegions, Vormek::CXMapRegion> noList(Vormek::CXMapRegions(),
                                                                viewRegions.Item(COleVariant(1L)));
  for (auto* item : {&noRegion, &noList}) {
    EXPECT_TRUE(item->empty());
    auto before = scenario->Context()->CallCount();
    item->redo();
    item->undo();
    calls += static_cast<long>(scenario->Context()->CallCount() - before);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Added(), std::make_pair(0L, 0L));
}

// Every host call of the handler fails in turn: the error is reported, nothing is half-recorded,
// and every object made on the way is freed.
TEST_F(RegionUndo, FailingHostCallsLeakNothing) {
  auto context = scenario->Context();
  long live = context->LiveObjects();
  int reported = 0;
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    AfxClearRecordedMessages();
    context->FailNthCall(n);
    view->DrawRegion(kTriangle);
    bool failed = !AfxRecordedMessages().empty();
    context->ClearFaults();
    if (!failed) {
      // The n-th call came after the handler's last: the drawing was recorded whole.
      EXPECT_EQ(Added(), std::make_pair(1L, 1L));
      break;
    }
    ++reported;
    // A failure inside the execution may have added to the first collection only; no command
    // is kept for it.
    EXPECT_FALSE(CCmdManager::instance().canUndo());
    for (auto* list : {&viewRegions, &mainRegions}) {
      long start = list == &viewRegions ? viewStart : mainStart;
      while (list->Count() > start) list->Remove(list->Item(COleVariant(list->Count())));
    }
    EXPECT_EQ(context->LiveObjects(), live);
    ASSERT_LT(n, 200u);
  }
  EXPECT_GE(reported, 5);
}

TEST_F(RegionUndo, RegionIsReleasedOnceAfterUndoRedoAndReset) {
  auto context = scenario->Context();
  long live = context->LiveObjects();
  ASSERT_TRUE(view->DrawRegion(kTriangle));
  EXPECT_EQ(context->LiveObjects(), live + 2);  // the region and its (empty) list of children
  auto* region = dynamic_cast<model::DispatchObject*>(viewRegions.Item(COleVariant(viewRegions.Count())).m_lpDispatch);
  ASSERT_NE(region, nullptr);
  // The two collections and the two items of the command.
  EXPECT_EQ(region->RefCount(), 4u);
  CCmdManager::instance().undo();
  EXPECT_EQ(region->RefCount(), 2u);
  CCmdManager::instance().redo();
  EXPECT_EQ(region->RefCount(), 4u);
  CCmdManager::instance().reset();
  EXPECT_EQ(region->RefCount(), 2u);
  viewRegions.Remove(Vormek::CXMapRegion(region, FALSE));
  mainRegions.Remove(Vormek::CXMapRegion(region, FALSE));
  EXPECT_EQ(context->LiveObjects(), live);
}

}  // namespace
}  // namespace maptest
