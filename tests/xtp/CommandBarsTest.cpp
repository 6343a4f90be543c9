/*
 * Checks docking of toolbars, loading of bars from toolbar and menu resources, ownership of
 * controls, customize categories and display scaling. The fixture registers a resource table for
 * the module and creates a site window; loading a toolbar sends the site a record for each
 * control, which the site may answer with a style or a control of its own. Controls and bars are
 * reference counted, and a counter of live instances shows when a control is really deleted.
 * Resources must be registered before a bar or customize page loads them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "mfc/Afx.h"
#include "xtp/CommandBars.h"
#include "xtp/Customize.h"
#include "xtp/FrameWndBase.h"

namespace {

// Counts live instances, so tests see when the kit deletes a control.
class CCountedControl : public CXTPControlButton {
  // Run-time class data lets a collection create this control from RUNTIME_CLASS alone.
  DECLARE_DYNCREATE(CCountedControl)
public:
  CCountedControl() { ++live; }
  ~CCountedControl() override { --live; }
  // Shared by the whole test program, so a test that checks absolute numbers sets it to 0 first.
  static inline int live = 0;
};
IMPLEMENT_DYNCREATE(CCountedControl, CXTPControlButton)

class CNotAControl : public CObject {
  // It can be created at run time like a control, so a collection that refuses it must be checking
  // the class.
  DECLARE_DYNCREATE(CNotAControl)
};
IMPLEMENT_DYNCREATE(CNotAControl, CObject)

// A site that answers the kit's create-control record like an application frame would.
class CTestSite : public CXTPFrameWndBase<CFrameWnd> {
public:
  std::vector<XTP_COMMANDBARS_CREATECONTROL> seen;

protected:
  // TRUE tells the kit that the record was answered; FALSE leaves the control to the kit's
  // defaults.
  int OnCreateControl(LPCREATECONTROLSTRUCT cs) {
    // Copied before the answer is filled in, so the tests see what the kit asked and not what the
    // site replied.
    seen.push_back(*cs);
    if (cs->bToolBar && cs->nID == 101) {
      cs->buttonStyle = xtpButtonIconAndCaption;
      return TRUE;
    }
    if (cs->bToolBar && cs->nID == 103) {
      // Handed over through the record: the bar takes this object as its control, and the site
      // does not release it.
      auto* own = new CCountedControl;
      own->SetCaption(L"own");
      cs->pControl = own;
      return TRUE;
    }
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestSite, CFrameWnd)
ON_XTP_CREATECONTROL()
END_MESSAGE_MAP()

class CommandBarsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResourceTable t;
    // Four entries make three controls: the separator becomes the begin-group mark of 102.
    t.toolbars = {{500, 16, 16, {101, ID_SEPARATOR, 102, 103}}};
    // The part after the newline is the tooltip, which becomes the caption. 102 has no newline, so
    // its whole text is used, and 103 has no string at all.
    t.strings = {{101, L"Open the first thing\nFirst"}, {102, L"Second only"}};
    // Menu 600 nests a popup between two commands to make the order of folded commands visible.
    // Menu 601 repeats the name Charts with one known command and one new one.
    t.menus = {{600,
                {MenuPopup(L"Cha&rts", {MenuCommand(40804, L"Cha&rts ..."), MenuSeparator(),
                                        MenuPopup(L"&More", {MenuCommand(40806, L"&Deep")}),
                                        MenuCommand(40805, L"&Color maps ...")}),
                 MenuPopup(L"&Tools && more", {MenuCommand(40900, L"&Tool")})}},
               {601, {MenuPopup(L"Charts", {MenuCommand(40804, L"again"), MenuCommand(40807, L"New one")})}}};
    AfxRegisterResources(AfxGetInstanceHandle(), t);
    ASSERT_TRUE(site.CreateEx(0, nullptr, L"site", 0, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(site.InitCommandBars());
    bars = site.GetCommandBars();
  }
  // The table is registered for the module, not for the site, so it would otherwise still be there
  // for the next test.
  void TearDown() override { afx::ForgetModuleResources(AfxGetInstanceHandle()); }

  CTestSite site;
  CXTPCommandBars* bars = nullptr;
};

TEST_F(CommandBarsFixture, NewToolbarsOpenRowsAndDockRightOfJoinsTheLeftBarsRow) {
  CXTPToolBar* main = bars->Add(L"Main", xtpBarTop);
  CXTPToolBar* other = bars->Add(L"Other", xtpBarTop);
  CXTPToolBar* charts = bars->Add(L"Charts", xtpBarTop);
  ASSERT_TRUE(main && other && charts);
  EXPECT_EQ(bars->GetCount(), 3);
  EXPECT_EQ(charts->GetTitle(), L"Charts");
  // Each Add opened a row of its own.
  EXPECT_EQ(bars->GetDockRowCount(xtpBarTop), 3);

  ASSERT_TRUE(bars->DockRightOf(charts, main));
  // The place reads as position, row, index in the row: top, first row, second bar.
  EXPECT_EQ(bars->GetDockPlace(charts), (XTP_DOCK_PLACE{xtpBarTop, 0, 1}));
  EXPECT_EQ(bars->GetDockRowCount(xtpBarTop), 2);  // the Charts row is gone
  // Into the middle of a row: just right of the left bar, before its old neighbour.
  ASSERT_TRUE(site.DockRightOf(other, main));
  EXPECT_EQ(bars->GetDockRow(xtpBarTop, 0), (std::vector<CXTPToolBar*>{main, other, charts}));
  EXPECT_EQ(bars->GetDockRowCount(xtpBarTop), 1);

  // Across positions: the bar takes the left bar's position.
  CXTPToolBar* left = bars->Add(L"Left", xtpBarLeft);
  ASSERT_TRUE(bars->DockRightOf(left, charts));
  EXPECT_EQ(left->GetPosition(), xtpBarTop);
  // It was the only bar on the left, so its row disappears with the move.
  EXPECT_EQ(bars->GetDockRowCount(xtpBarLeft), 0);
}

TEST_F(CommandBarsFixture, DockingRefusesWhatItCannotDo) {
  CXTPToolBar* main = bars->Add(L"Main", xtpBarTop);
  CXTPToolBar* floating = bars->Add(L"Float", xtpBarFloating);
  // A second set of bars gives a toolbar that is valid but belongs to someone else.
  CXTPCommandBars foreign;
  CXTPToolBar* stranger = foreign.Add(L"Stranger", xtpBarTop);
  EXPECT_FALSE(bars->DockRightOf(main, main));
  EXPECT_FALSE(bars->DockRightOf(main, nullptr));
  EXPECT_FALSE(bars->DockRightOf(stranger, main));
  EXPECT_FALSE(bars->DockRightOf(main, floating));  // a floating bar has no row
  // The refused calls have left the bar where it was.
  EXPECT_EQ(bars->GetDockPlace(main), (XTP_DOCK_PLACE{xtpBarTop, 0, 0}));
  EXPECT_EQ(bars->Add(L"Popup", xtpBarPopup), nullptr);
  EXPECT_EQ(bars->Add(L"Wrong class", xtpBarTop, RUNTIME_CLASS(CXTPPopupBar)), nullptr);
  // The two refused Adds leave nothing behind in the count.
  EXPECT_EQ(bars->GetCount(), 2);
}

TEST_F(CommandBarsFixture, LoadToolBarAsksTheSiteForEachControl) {
  CXTPToolBar* bar = bars->Add(L"Test", xtpBarTop);
  ASSERT_TRUE(bar->LoadToolBar(500));
  EXPECT_EQ(bar->GetBarID(), 500u);
  EXPECT_EQ(bars->GetToolBar(500), bar);
  ASSERT_EQ(bar->GetControlCount(), 3);
  // Three records for four resource entries: the site is not asked about the separator.
  ASSERT_EQ(site.seen.size(), 3u);
  EXPECT_TRUE(site.seen[0].bToolBar);
  EXPECT_EQ(site.seen[0].pCommandBar, bar);
  // The index counts controls, not resource entries: 103 is the fourth entry but the third
  // control.
  EXPECT_EQ(site.seen[2].nIndex, 2);

  struct Expect {
    int id;
    XTPButtonStyle style;
    const wchar_t* caption;
    BOOL beginGroup;
  } expected[] = {
      {101, xtpButtonIconAndCaption, L"First", FALSE},  // caption: the tooltip part
      {102, xtpButtonAutomatic, L"Second only", TRUE},  // after the separator
      {103, xtpButtonAutomatic, L"own", FALSE},         // the site's own control
  };
  for (int i = 0; i < 3; ++i) {
    CXTPControl* c = bar->GetControls()->GetAt(i);
    EXPECT_EQ(c->GetID(), expected[i].id);
    EXPECT_EQ(c->GetStyle(), expected[i].style) << expected[i].id;
    EXPECT_EQ(c->GetCaption(), expected[i].caption);
    EXPECT_EQ(c->GetBeginGroup(), expected[i].beginGroup) << expected[i].id;
    EXPECT_EQ(c->GetParent(), bar);
    EXPECT_EQ(c->GetIndex(), i);
  }
  // The bar keeps the very class the site supplied instead of replacing it with a default button.
  EXPECT_TRUE(bar->GetControl(2)->IsKindOf(RUNTIME_CLASS(CCountedControl)));

  // A missing resource leaves the bar as it was.
  EXPECT_FALSE(bar->LoadToolBar(501));
  EXPECT_EQ(bar->GetBarID(), 500u);
  EXPECT_EQ(bar->GetControlCount(), 3);
}

TEST(Controls, CollectionsOwnTheirControlsByReference) {
  CCountedControl::live = 0;
  {
    CXTPToolBar* bar = new CXTPToolBar;
    CXTPControls* controls = bar->GetControls();
    CXTPControl* a = controls->Add(RUNTIME_CLASS(CCountedControl), 1);
    // The last argument is the insert position; 0 puts the new control in front and moves the
    // first one to index 1.
    CXTPControl* b = controls->Add(RUNTIME_CLASS(CCountedControl), 2, L"", 0);  // before a
    ASSERT_TRUE(a && b);
    EXPECT_EQ(controls->GetAt(0), b);
    EXPECT_EQ(controls->FindControl(1), a);
    EXPECT_EQ(controls->Add(RUNTIME_CLASS(CNotAControl), 3), nullptr);
    // A control belongs to one collection at a time, so it has to be removed before it can be
    // added elsewhere.
    EXPECT_EQ(controls->Add(a, 4), nullptr);  // already in a collection
    EXPECT_EQ(controls->GetAt(5), nullptr);

    // A second holder keeps the control alive past its removal.
    a->InternalAddRef();
    controls->Remove(a);
    // Removal dropped only the collection's reference; the one added above still holds the
    // control.
    EXPECT_EQ(CCountedControl::live, 2);
    EXPECT_EQ(a->GetControls(), nullptr);
    // This is the last reference, so the control is deleted here and the pointer must not be used
    // again.
    a->InternalRelease();
    EXPECT_EQ(CCountedControl::live, 1);

    // A popup control keeps its drop-down alive after the creator lets go of it.
    auto* popup = CXTPControlPopup::CreateControlPopup(xtpControlButtonPopup);
    CXTPPopupBar* dropDown = CXTPPopupBar::CreatePopupBar(nullptr);
    dropDown->GetControls()->Add(RUNTIME_CLASS(CCountedControl), 7);
    popup->SetCommandBar(dropDown);
    // Gives up the creator's reference; the popup control now keeps the bar alive.
    dropDown->InternalRelease();
    // The collection takes over the reference the popup was created with, so there is no matching
    // release here.
    controls->Add(popup, 10685);
    EXPECT_EQ(popup->GetType(), xtpControlButtonPopup);
    EXPECT_EQ(popup->GetCommandBar()->GetType(), xtpBarTypePopup);

    // A deep clone copies the drop-down's controls; a shallow one shares the bar.
    CXTPControl* deep = popup->Clone(TRUE);
    EXPECT_NE(static_cast<CXTPControlPopup*>(deep)->GetCommandBar(), dropDown);
    // The three are the button in the toolbar, the one in the drop-down and its copy in the cloned
    // drop-down.
    EXPECT_EQ(CCountedControl::live, 3);
    CXTPControl* shallow = popup->Clone(FALSE);
    EXPECT_EQ(static_cast<CXTPControlPopup*>(shallow)->GetCommandBar(), dropDown);
    EXPECT_EQ(shallow->GetID(), 10685);
    // Takes the copied bar and its button along, from 3 back to 2; releasing the shallow clone
    // drops just a share of the original bar.
    deep->InternalRelease();
    shallow->InternalRelease();
    EXPECT_EQ(CCountedControl::live, 2);
    // The release runs down the chain: toolbar, its controls, the popup's drop-down and the button
    // inside it.
    bar->InternalRelease();
  }
  EXPECT_EQ(CCountedControl::live, 0);
}

// Rebuilds the entries after itself on every layout, like a popup listing live items.
class CListingControl : public CXTPControlButton {
  DECLARE_DYNCREATE(CListingControl)
public:
  // Removes the entries after itself, then inserts the current ones. Removing the same index
  // repeatedly works because later controls move down. At index 0 with three items the new entries
  // take positions 1 to 3.
  void OnCalcDynamicSize(DWORD) override {
    CXTPControls* controls = GetControls();
    while (controls->GetCount() > GetIndex() + 1) controls->Remove(GetIndex() + 1);
    // The final TRUE marks the entry as temporary, which the test reads back through IsTemporary.
    for (int i = 0; i < items; ++i) controls->Add(xtpControlButton, 10687 + i, L"", GetIndex() + 1 + i, TRUE);
  }
  static inline int items = 0;
};
IMPLEMENT_DYNCREATE(CListingControl, CXTPControlButton)

TEST(PopupBars, MenusBecomeControlsAndDynamicEntriesAreRebuilt) {
  CMenu menu;
  menu.CreateMenu();
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 10679, L"White");
  sub.AppendMenu(MF_STRING | MF_CHECKED, 10681, L"Black");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 10686, L"[holder]");
  menu.AppendMenu(MF_SEPARATOR);
  // With MF_POPUP the id argument carries the address of the CMenu object instead of a command id.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&sub), L"Background");

  CXTPPopupBar* bar = CXTPPopupBar::CreatePopupBar(nullptr);
  ASSERT_TRUE(bar->LoadMenu(&menu));
  // Three menu entries give two controls, since the separator turns into the begin-group mark of
  // the popup.
  ASSERT_EQ(bar->GetControlCount(), 2);
  EXPECT_EQ(bar->GetControl(0)->GetCaption(), L"[holder]");
  EXPECT_FALSE(bar->GetControl(0)->GetEnabled());
  auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, bar->GetControl(1));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->GetBeginGroup());
  ASSERT_NE(popup->GetCommandBar(), nullptr);
  ASSERT_EQ(popup->GetCommandBar()->GetControlCount(), 2);
  EXPECT_TRUE(popup->GetCommandBar()->GetControl(1)->GetChecked());

  // A control rebuilds what follows it each layout: the last opening's entries never pile up.
  bar->GetControls()->RemoveAll();
  ASSERT_NE(bar->GetControls()->Add(RUNTIME_CLASS(CListingControl), 10686), nullptr);
  // The shrinking counts would expose entries left from the layout before; at 0 the listing
  // control stands alone.
  for (int items : {3, 1, 0}) {
    CListingControl::items = items;
    bar->CalcDynamicSize();
    ASSERT_EQ(bar->GetControlCount(), 1 + items) << items;
    for (int i = 0; i < items; ++i) {
      EXPECT_EQ(bar->GetControl(1 + i)->GetID(), 10687 + i);
      EXPECT_TRUE(bar->GetControl(1 + i)->IsTemporary());
    }
  }
  bar->InternalRelease();
}

TEST(Controls, HideFlagsAndSettings) {
  CXTPControlButton c;
  EXPECT_TRUE(c.IsVisible());
  // The result tells whether the flag changed, not whether the control is now hidden.
  EXPECT_TRUE(c.SetHideFlag(xtpHideGeneric, TRUE));
  EXPECT_FALSE(c.SetHideFlag(xtpHideGeneric, TRUE));  // no change
  EXPECT_FALSE(c.IsVisible());
  EXPECT_TRUE(c.SetHideFlag(xtpHideGeneric, FALSE));
  EXPECT_TRUE(c.IsVisible());
  c.SetFlags(xtpFlagManualUpdate);
  c.SetWidth(80);
  c.SetStyle(xtpButtonCaption);
  c.SetEnabled(FALSE);
  c.SetChecked(TRUE);
  // A clone starts with a reference that belongs to the caller, who must release it. The original
  // lives on the stack and is never released.
  CXTPControl* copy = c.Clone(FALSE);
  EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CXTPControlButton)));
  EXPECT_EQ(copy->GetFlags(), static_cast<DWORD>(xtpFlagManualUpdate));
  EXPECT_EQ(copy->GetWidth(), 80);
  EXPECT_EQ(copy->GetStyle(), xtpButtonCaption);
  EXPECT_FALSE(copy->GetEnabled());
  EXPECT_TRUE(copy->GetChecked());
  copy->InternalRelease();
}

TEST_F(CommandBarsFixture, CustomizeCategoriesComeFromTheMenusPopups) {
  using Commands = std::vector<UINT>;
  // A category that was not found gives an empty list, so the comparison fails instead of
  // following a null pointer.
  auto ids = [](const XTP_CUSTOMIZE_CATEGORY* c) {
    Commands out;
    if (c)
      for (const auto& cmd : c->commands) out.push_back(cmd.nID);
    return out;
  };

  CXTPCustomizeKeyboardPage keyboard;
  // FALSE folds nested popups into their top-level category; TRUE, used further down, gives a
  // nested popup a category of its own.
  ASSERT_TRUE(keyboard.AddCategories(600, FALSE));
  ASSERT_EQ(keyboard.GetCategories().size(), 2u);
  // Category names lose their mnemonic marks and a doubled ampersand becomes one, while command
  // captions keep theirs.
  EXPECT_EQ(keyboard.GetCategories()[0].strName, L"Charts");
  // 40806 stands in the middle because the folding follows menu order.
  EXPECT_EQ(ids(keyboard.FindCategory(L"Charts")), (Commands{40804, 40806, 40805}));  // nested folded in
  EXPECT_EQ(keyboard.FindCategory(L"Charts")->commands[0].strCaption, L"Cha&rts ...");
  EXPECT_EQ(ids(keyboard.FindCategory(L"Tools & more")), (Commands{40900}));
  // Same name again: only the commands it lacks.
  ASSERT_TRUE(keyboard.AddCategories(601, FALSE));
  // 40804 is already listed and is skipped; 40807 goes to the end.
  EXPECT_EQ(ids(keyboard.FindCategory(L"Charts")), (Commands{40804, 40806, 40805, 40807}));
  EXPECT_FALSE(keyboard.AddCategories(602, FALSE));
  EXPECT_EQ(keyboard.GetCategories().size(), 2u);

  CXTPCustomizeCommandsPage commands;
  ASSERT_TRUE(commands.AddCategories(600, TRUE));
  EXPECT_EQ(ids(commands.FindCategory(L"Charts")), (Commands{40804, 40805}));
  EXPECT_EQ(ids(commands.FindCategory(L"More")), (Commands{40806}));
}

TEST(Dpi, ScaleIsRefusedWhenNotPositiveAndFinite) {
  // One instance serves the whole program, so the test must put the scale back to 1.0 when done.
  CXTPDpi& dpi = CXTPDpi::Instance();
  ASSERT_TRUE(dpi.SetScale(1.5));
  EXPECT_EQ(dpi.ScaleX(80), 120);
  // 15 * 1.5 is 22.5, which rounds up to 23.
  EXPECT_EQ(dpi.ScaleX(15), 23);  // rounded, not truncated
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(dpi.SetScale(bad)) << bad;
  // The refused values have left the last good scale in force.
  EXPECT_EQ(dpi.GetScale(), 1.5);
  dpi.SetScale(1.0);
}

}  // namespace
