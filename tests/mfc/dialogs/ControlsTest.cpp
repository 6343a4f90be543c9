/*
 * Checks the list, button, edit, spin, slider, date and tree controls by calling their members and
 * comparing the state they report. Each test creates its controls as children of a fresh Host
 * window, which logs the WM_COMMAND and WM_NOTIFY traffic they send to their parent. That log lets
 * the tests tell changes that notify the parent from those that stay silent.
 */
#include <gtest/gtest.h>

#include "mfc/Afx.h"
#include "mfc/Controls.h"

namespace {

// Records the notifications its controls send.
class Host : public CWnd {
public:
  std::vector<std::pair<int, int>> commands;  // (id, code)
  std::vector<UINT> notifies;
  BOOL OnCommand(WPARAM w, LPARAM) override {
    // WM_COMMAND packs the control id into the low word of wParam and the notification code into
    // the high word.
    commands.push_back({LOWORD(w), HIWORD(w)});
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM l, LRESULT*) override {
    // Notification structures begin with an NMHDR, so the code can be read without knowing which
    // control sent it.
    notifies.push_back(reinterpret_cast<NMHDR*>(l)->code);
    return TRUE;
  }
};

class Controls : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  RECT r{0, 0, 100, 20};
  Host host;
};

// Reads the items back by index, so the result shows the order the control keeps, not the order of
// the calls.
std::vector<CString> Items(const CComboBox& c) {
  std::vector<CString> out;
  for (int i = 0; i < c.GetCount(); ++i) {
    CString s;
    c.GetLBText(i, s);
    out.push_back(s);
  }
  return out;
}

TEST_F(Controls, SortedComboPlacesItemsCaseIgnoredAndInsertStringKeepsItsIndex) {
  CComboBox sorted, plain;
  ASSERT_TRUE(sorted.Create(CBS_DROPDOWNLIST | CBS_SORT, r, &host, 1));
  ASSERT_TRUE(plain.Create(CBS_DROPDOWNLIST, r, &host, 2));
  // The texts arrive unsorted and include two that differ only in case. In the sorted combo "aqua"
  // ties with "Aqua" and lands behind it, so equal items keep their order of arrival.
  for (const wchar_t* s : {L"sentinel-2", L"Aqua", L"SENTINEL-1", L"aqua"}) {
    sorted.AddString(s);
    plain.AddString(s);
  }
  EXPECT_EQ(Items(sorted), (std::vector<CString>{L"Aqua", L"aqua", L"SENTINEL-1", L"sentinel-2"}));
  EXPECT_EQ(Items(plain), (std::vector<CString>{L"sentinel-2", L"Aqua", L"SENTINEL-1", L"aqua"}));
  EXPECT_EQ(sorted.InsertString(0, L"Zulu"), 0);  // no sorting for an insert
  // Index -1 appends: the list holds five items by now, so the new one gets index 5, although
  // "Alpha" would sort near the front. Index 9 then lies past the six items and is refused.
  EXPECT_EQ(sorted.InsertString(-1, L"Alpha"), 5);
  EXPECT_EQ(sorted.InsertString(9, L"past the end"), CB_ERR);
  EXPECT_EQ(Items(sorted).front(), CString(L"Zulu"));
  EXPECT_TRUE(host.commands.empty()) << "programmatic changes send no notification";
}

TEST_F(Controls, FindStringIsACaseInsensitivePrefixSearchThatWrapsAfterTheStart) {
  CComboBox c;
  ASSERT_TRUE(c.Create(CBS_DROPDOWNLIST, r, &host, 1));
  for (const wchar_t* s : {L"Orbit height", L"Orbit", L"Eclipse", L"orbit period"}) c.AddString(s);
  // The search begins at the item after startAfter and wraps until it has looked at the start item
  // too. With items 0 "Orbit height", 1 "Orbit", 2 "Eclipse" and 3 "orbit period", a search for
  // "orbit h" after item 1 passes 2 and 3 and finds 0. The column `prefix` is for FindString,
  // `exact` for FindStringExact, and -1 equals CB_ERR.
  struct Case {
    int startAfter;
    const wchar_t* text;
    int prefix, exact;
  } cases[] = {
      {-1, L"orbit", 0, 1},                         // the first prefix match; the exact one is item 1
      {0, L"ORBIT", 1, 1},                          // starts after item 0
      {3, L"orbit", 0, 1},                          // wraps round past the end
      {1, L"orbit h", 0, -1},                       // wraps to item 0
      {-1, L"Eclipse ", -1, -1},                    // a longer text is no prefix
      {-1, L"Sun", -1, -1},      {-1, L"", 0, -1},  // every item starts with nothing
      {17, L"Eclipse", 2, 2},                       // a start out of range searches from the top
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.FindString(k.startAfter, k.text), k.prefix) << k.startAfter << " " << CString(k.text).ToUtf8();
    EXPECT_EQ(c.FindStringExact(k.startAfter, k.text), k.exact) << k.startAfter << " " << CString(k.text).ToUtf8();
  }
  CComboBox empty;
  ASSERT_TRUE(empty.Create(CBS_DROPDOWNLIST, r, &host, 2));
  // An empty text matches any item, but here there is no item to match.
  EXPECT_EQ(empty.FindString(-1, L""), CB_ERR);
}

TEST_F(Controls, SelectStringSelectsByPrefixAndKeepsTheSelectionWhenNothingMatches) {
  CComboBox c;
  ASSERT_TRUE(c.Create(CBS_DROPDOWNLIST, r, &host, 1));
  for (const wchar_t* s : {L"Hours", L"Minutes", L"Days"}) c.AddString(s);
  EXPECT_EQ(c.SelectString(-1, L"min"), 1);
  EXPECT_EQ(c.GetCurSel(), 1);
  EXPECT_EQ(c.GetWindowTextString(), CString(L"Minutes"));
  EXPECT_EQ(c.SelectString(-1, L"weeks"), CB_ERR);
  EXPECT_EQ(c.GetCurSel(), 1);
  // An index out of range reports an error and also clears the selection and the shown text,
  // unlike the failed SelectString above, which leaves both.
  EXPECT_EQ(c.SetCurSel(5), CB_ERR);
  EXPECT_EQ(c.GetCurSel(), -1);
  EXPECT_EQ(c.GetWindowTextString(), CString());
}

TEST_F(Controls, ItemDataFollowsItsItemThroughInsertsAndDeletes) {
  CComboBox c;
  ASSERT_TRUE(c.Create(CBS_DROPDOWNLIST | CBS_SORT, r, &host, 1));
  // AddString returns the index at which the sorted item landed, so the data goes to the right
  // item. Adding "A" last puts it at 0 and shifts "B" and "C" along with their data.
  c.SetItemData(c.AddString(L"B"), 20);
  c.SetItemData(c.AddString(L"C"), 30);
  c.SetItemData(c.AddString(L"A"), 10);
  c.SetCurSel(2);  // "C"
  EXPECT_EQ(c.GetItemData(0), 10u);
  c.DeleteString(0);
  EXPECT_EQ(c.GetItemData(0), 20u);
  EXPECT_EQ(c.GetItemData(1), 30u);
  EXPECT_EQ(c.GetCurSel(), 1) << "the selection moves with its item";
  EXPECT_EQ(c.SetItemData(7, 1), CB_ERR);
  // GetItemData returns an unsigned value, so the error has to be cast back to int before it
  // equals CB_ERR.
  EXPECT_EQ(static_cast<int>(c.GetItemData(7)), CB_ERR);
  c.DeleteString(1);
  EXPECT_EQ(c.GetCurSel(), -1) << "deleting the selected item clears the selection";
}

TEST_F(Controls, ListBoxSharesTheListRules) {
  CListBox l;
  ASSERT_TRUE(l.Create(LBS_SORT, r, &host, 1));
  l.AddString(L"beta");
  l.AddString(L"Alpha");
  EXPECT_EQ(l.FindString(-1, L"ALP"), 0);
  EXPECT_EQ(l.SelectString(-1, L"b"), 1);
  CString s;
  l.GetText(l.GetCurSel(), s);
  EXPECT_EQ(s, CString(L"beta"));
}

TEST_F(Controls, AutomaticRadioButtonsClearTheOthersOfTheirGroupOnly) {
  CButton a, b, c, other;
  // A group runs from a button with WS_GROUP up to the next one that has it, in creation order. So
  // A, B and C form one group and Other starts the next.
  ASSERT_TRUE(a.Create(L"A", BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, r, &host, 1));
  ASSERT_TRUE(b.Create(L"B", BS_AUTORADIOBUTTON | WS_VISIBLE, r, &host, 2));
  ASSERT_TRUE(c.Create(L"C", BS_AUTORADIOBUTTON | WS_VISIBLE, r, &host, 3));
  ASSERT_TRUE(other.Create(L"Other", BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, r, &host, 4));
  other.SetCheck(BST_CHECKED);
  a.SetCheck(BST_CHECKED);
  // BM_CLICK acts like a user's click and sends BN_CLICKED. The SetCheck calls above send nothing,
  // which is why a single command is logged.
  c.SendMessage(BM_CLICK);
  EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(c.GetCheck(), BST_CHECKED);
  EXPECT_EQ(other.GetCheck(), BST_CHECKED) << "another group is left alone";
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], (std::pair<int, int>{3, BN_CLICKED}));
}

TEST_F(Controls, EditReportsEveryTextChangeAndSpinWritesItsBuddy) {
  CEdit edit;
  CSpinButtonCtrl spin;
  ASSERT_TRUE(edit.Create(WS_VISIBLE, r, &host, 10));
  // UDS_AUTOBUDDY picks the preceding sibling as buddy, so the edit has to be created before the
  // spin control.
  ASSERT_TRUE(spin.Create(UDS_SETBUDDYINT | UDS_AUTOBUDDY, r, &host, 11));
  EXPECT_EQ(spin.GetBuddyHwnd(), edit.m_hWnd);
  host.commands.clear();
  // Setting an edit's text from code does send EN_CHANGE, in contrast to the silent changes of a
  // combo box.
  edit.SetWindowText(L"12");
  EXPECT_EQ(host.commands.back(), (std::pair<int, int>{10, EN_CHANGE}));
  spin.SetRange32(1, 40);
  // 99 is clamped to the upper limit of 40, and UDS_SETBUDDYINT writes that clamped value into the
  // edit.
  spin.SetPos32(99);
  EXPECT_EQ(spin.GetPos32(), 40);
  EXPECT_EQ(edit.GetWindowTextString(), CString(L"40"));
}

TEST_F(Controls, SliderKeepsItsPositionInsideItsRange) {
  CSliderCtrl s;
  ASSERT_TRUE(s.Create(0, r, &host, 1));
  s.SetRange(-10, 10);
  s.SetPos(50);
  EXPECT_EQ(s.GetPos(), 10);
  // Narrowing the range moves a position that now lies outside it, here from 10 to 5.
  s.SetRangeMax(5);
  EXPECT_EQ(s.GetPos(), 5);
}

TEST_F(Controls, AutomationDatesRoundTripThroughCalendarTime) {
  // The whole part counts days from 30 December 1899 and the fraction is the time of day. So 2.25
  // is two days later at 06:00, and -1.25 is one day earlier, also at 06:00.
  struct Case {
    double date;
    WORD y, mo, d, h, mi, s;
  } cases[] = {
      {0.0, 1899, 12, 30, 0, 0, 0},    {2.25, 1900, 1, 1, 6, 0, 0},
      {-1.25, 1899, 12, 29, 6, 0, 0},  // before the epoch the fraction still counts forward
      {36526.5, 2000, 1, 1, 12, 0, 0}, {45351.0, 2024, 2, 29, 0, 0, 0},  // leap day
  };
  for (const Case& c : cases) {
    SYSTEMTIME st;
    ASSERT_TRUE(VariantTimeToSystemTime(c.date, &st)) << c.date;
    EXPECT_EQ((std::vector<WORD>{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond}),
              (std::vector<WORD>{c.y, c.mo, c.d, c.h, c.mi, c.s}))
        << c.date;
    double back = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&st, &back));
    EXPECT_DOUBLE_EQ(back, c.date);
  }
  SYSTEMTIME bad;
  bad.wYear = 2023;
  bad.wMonth = 2;
  // 2023 is no leap year, so 29 February is rejected, while the 2024 row above is accepted.
  bad.wDay = 29;
  double v = 0;
  EXPECT_FALSE(SystemTimeToVariantTime(&bad, &v));
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(0, r, &host, 1));
  ASSERT_TRUE(picker.SetTime(36526.5));
  EXPECT_EQ(picker.GetWindowTextString(), CString(L"2000-01-01 12:00:00"));
  DATE got = 0;
  ASSERT_TRUE(picker.GetTime(got));
  EXPECT_DOUBLE_EQ(got, 36526.5);
}

TEST_F(Controls, TreeCheckBoxesNotifyChangesAndDeletedItemsAreRefused) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(TVS_CHECKBOXES, r, &host, 5));
  HTREEITEM sat = tree.InsertItem(L"Sat-A");
  HTREEITEM sensor = tree.InsertItem(L"SAR", sat);
  // TVI_FIRST places this child ahead of "SAR", which was added before it.
  tree.InsertItem(L"Optical", sat, TVI_FIRST);
  EXPECT_EQ(tree.GetItemText(tree.GetChildItem(sat)), CString(L"Optical"));
  // A path names one item per level, separated by slashes, and letter case is ignored.
  EXPECT_EQ(tree.FindItemByPath(L"sat-a/sar"), sensor);
  EXPECT_EQ(tree.FindItemByPath(L"Sat-A/Radar"), nullptr);
  EXPECT_FALSE(tree.GetCheck(sensor));
  EXPECT_TRUE(tree.SetCheck(sensor, TRUE));
  EXPECT_TRUE(tree.SetCheck(sensor, TRUE));  // no change, no notification
  EXPECT_TRUE(tree.GetCheck(sensor));
  EXPECT_EQ(host.notifies, std::vector<UINT>{TVN_ITEMCHANGEDW});
  // The check mark is kept as a state image index inside the item's state bits: 1 is unchecked and
  // 2 is checked.
  EXPECT_EQ(tree.GetItemState(sensor, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
  EXPECT_EQ(tree.GetCount(), 3u);
  // Deleting an item takes its children with it, so the count falls from 3 to 0 and the handle in
  // `sensor` goes stale.
  ASSERT_TRUE(tree.DeleteItem(sat));
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_FALSE(tree.SetCheck(sensor, FALSE)) << "a deleted item's handle is refused";
  EXPECT_EQ(tree.GetItemText(sensor), CString());
}

}  // namespace
