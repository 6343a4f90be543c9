// Docked views of the MDI main frame: docked child frames share the band along the right edge,
// follow the main frame's size and the departure of one of them, and stay ordinary child frames
// for activation and command routing.
#include <gtest/gtest.h>

#include "mfc/Frame.h"

namespace {

class DockedFrames : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr, nullptr));
    for (CMDIChildWnd& c : children) ASSERT_TRUE(c.LoadFrame(0, WS_CHILD | WS_OVERLAPPEDWINDOW, &main, nullptr));
  }
  void TearDown() override {
    for (CMDIChildWnd& c : children)
      if (c.GetSafeHwnd()) c.DestroyWindow();
    main.DestroyWindow();
  }
  CRect PlaceOf(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    main.ScreenToClient(&r);
    return r;
  }
  CMDIFrameWnd main;
  CMDIChildWnd children[3];
};

TEST_F(DockedFrames, DockedFramesShareTheRightBandAndFollowTheMainFrame) {
  CRect before = PlaceOf(children[2]);
  ASSERT_TRUE(main.DockChildFrame(&children[0]));
  ASSERT_TRUE(main.DockChildFrame(&children[1]));
  EXPECT_TRUE(main.DockChildFrame(&children[1]));  // twice: still one place
  ASSERT_EQ(main.GetDockedFrames().size(), 2u);
  CRect client;
  main.GetClientRect(&client);
  CRect a = PlaceOf(children[0]), b = PlaceOf(children[1]);
  EXPECT_EQ(a, CRect(client.right - client.Width() / 3, 0, client.right, client.Height() / 2));
  EXPECT_EQ(b, CRect(client.right - client.Width() / 3, client.Height() / 2, client.right, client.Height()));
  EXPECT_EQ(PlaceOf(children[2]), before);  // not docked: left where it was
  EXPECT_FALSE(main.IsChildFrameDocked(&children[2]));

  main.MoveWindow(0, 0, 1200, 901);
  main.GetClientRect(&client);
  a = PlaceOf(children[0]);
  b = PlaceOf(children[1]);
  EXPECT_EQ(a.left, client.right - client.Width() / 3);
  EXPECT_EQ(a.bottom, b.top);  // no gap with an odd height
  EXPECT_EQ(b.bottom, client.bottom);

  // One goes: the other takes the whole band.
  children[0].DestroyWindow();
  EXPECT_EQ(main.GetDockedFrames().size(), 1u);
  EXPECT_EQ(PlaceOf(children[1]), CRect(client.right - client.Width() / 3, 0, client.right, client.Height()));
}

TEST_F(DockedFrames, ADockedFrameIsActivatedAndRoutedLikeAnyChild) {
  ASSERT_TRUE(main.DockChildFrame(&children[0]));
  children[2].MDIActivate();
  EXPECT_EQ(main.MDIGetActive(), &children[2]);
  children[0].MDIActivate();
  EXPECT_EQ(main.MDIGetActive(), &children[0]);
  EXPECT_EQ(main.GetActiveFrame(), &children[0]);
  // Only this frame's own children dock.
  CMDIFrameWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr));
  EXPECT_FALSE(other.DockChildFrame(&children[1]));
  EXPECT_FALSE(main.DockChildFrame(nullptr));
  other.DestroyWindow();
}

}  // namespace
