// The object lookup and text helpers, on scenarios built in code.
#include <gtest/gtest.h>

#include <boost/format.hpp>

#include "Format.h"
#include "Lookup.h"
#include "controls/Lookup.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

using namespace Vormek;

namespace {

template <class W, class T>
W Wrap(const model::Ref<T>& p) {
  return W(p.AddRefed());
}
template <class W, class T>
W Wrap(T* p) {
  if (p) p->AddRef();
  return W(p);
}

std::vector<std::wstring> Names(const std::vector<CXSatellite>& list) {
  std::vector<std::wstring> names;
  for (const auto& s : list) names.push_back(GetDispatchName(s).str());
  return names;
}

TEST(Lookup, NamesAndItems) {
  auto k = model::LoadDefaultScenario();
  auto sats = Wrap<CXSatellites>(k->satellites);
  EXPECT_EQ(GetDispatchName(CXSatellite()), L"");
  EXPECT_EQ(GetDispatchName(sats.Item(1)), L"Aster-1");
  EXPECT_EQ(GetDispatchName(sats.Item(1).Orbit()), L"Nominal");
  EXPECT_EQ(GetItemByName(sats, L"Relay").m_lpDispatch, k->satellites->At(3));
  EXPECT_EQ(GetItemByName(sats, L"Nobody").m_lpDispatch, nullptr);
  EXPECT_EQ(GetItemByName(sats, L"").m_lpDispatch, nullptr);
}

TEST(Lookup, CollectVisibleSatellites) {
  auto k = model::LoadDefaultScenario();
  CKelmor root = Wrap<CKelmor>(k);
  std::vector<CXSatellite> list;
  CollectVisibleItems(root.Satellites(), list);
  EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Aster-1", L"Aster-2"}));
  CollectVisibleItemsNested(root.Constellations(), list);
  // Aster-1 is in the scenario and in the constellation: it is collected twice.
  EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Aster-1", L"Aster-2", L"Aster-1", L"Lyra-A", L"Lyra-B"}));

  // Hidden constellations are skipped, hidden members too.
  k->constellations->At(1)->satellites->At(2)->visible = false;
  std::vector<CXSatellite> nested;
  CollectVisibleItemsNested(root.Constellations(), nested);
  EXPECT_EQ(Names(nested), (std::vector<std::wstring>{L"Aster-1", L"Lyra-B"}));
  k->constellations->At(1)->visible = false;
  nested.clear();
  CollectVisibleItemsNested(root.Constellations(), nested);
  EXPECT_TRUE(nested.empty());
}

TEST(Lookup, CollectFromEmptyCollectionReleasesIt) {
  auto k = model::Kelmor::Create();
  ULONG before = k->satellites->RefCount();
  std::vector<CXSatellite> list;
  CollectVisibleItems(Wrap<CXSatellites>(k->satellites), list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(k->satellites->RefCount(), before);
}

// A list orbit with members valid from days 100, 103 and 105, the last epoch at 110.
class ListOrbit : public ::testing::Test {
protected:
  void SetUp() override {
    list = model::Make<model::Orbit>(k->Context(), L"List");
    list->kind = model::kOrbitKindList;
    list->listPeriodDays = 10;
    list->members = model::Make<model::ObjectList<model::Orbit>>(k->Context());
    for (double epoch : {100.0, 103.0, 105.0, 110.0}) {
      auto o = model::Make<model::Orbit>(k->Context(), std::to_wstring(static_cast<int>(epoch)));
      o->epoch = epoch;
      list->members->Add(o);
    }
  }
  CString At(DATE t) { return GetDispatchName(OrbitAtTime(Wrap<CXOrbit>(list), t)); }

  model::Ref<model::Kelmor> k = model::Kelmor::Create();
  model::Ref<model::Orbit> list;
};

TEST_F(ListOrbit, OrbitAtTimeFoldsIntoTheList) {
  struct Row {
    double period;
    DATE t;
    const wchar_t* member;
  };
  const Row rows[] = {
      {10, 113, L"103"},  // 113 folds to 103
      {10, 95, L"105"},   // 95 folds to 105
      {10, 104, L"103"},  // inside the list: as it stands
      {10, 120, L"100"},  // a whole number of periods after the first epoch
      {0, 113, L"110"},   // no period: the unchanged instant
      {-5, 95, L"100"},
  };
  for (const Row& r : rows) {
    list->listPeriodDays = r.period;
    EXPECT_EQ(At(r.t), r.member) << r.period << " " << r.t;
  }
}

TEST_F(ListOrbit, OrbitAtTimeOfOtherOrbits) {
  auto predicted = model::Make<model::Orbit>(k->Context(), L"Predicted");
  CXOrbit p = Wrap<CXOrbit>(predicted);
  EXPECT_EQ(OrbitAtTime(p, 1.0).m_lpDispatch, predicted.get());
  // Regression: a list orbit without a member list stands for itself instead of calling into
  // an empty wrapper.
  list->members = {};
  EXPECT_EQ(OrbitAtTime(Wrap<CXOrbit>(list), 113).m_lpDispatch, list.get());
  // An empty orbit wrapper is a failing host call, left to the caller.
  EXPECT_THROW(
      try { OrbitAtTime(CXOrbit(), 1.0); } catch (COleDispatchException* e) {
        e->Delete();
        throw 1;
      },
      int);
}

TEST_F(ListOrbit, WrapTimeIntoOrbitList) {
  CXOrbits members = Wrap<CXOrbits>(list->members);
  struct Row {
    double period;
    DATE t;
    bool ok;
    DATE folded;
  };
  const Row rows[] = {
      {10, 113, true, 103}, {10, 95, true, 105},  {10, 100, true, 100},  {10, 110, true, 110},
      {10, 130, true, 100}, {0, 113, false, 113}, {-1, 113, false, 113},
  };
  for (const Row& r : rows) {
    DATE t = r.t;
    EXPECT_EQ(WrapTimeIntoOrbitList(members, t, r.period), r.ok) << r.t;
    EXPECT_DOUBLE_EQ(t, r.folded) << r.t;
  }
  DATE t = 113;
  EXPECT_FALSE(WrapTimeIntoOrbitList(CXOrbits(), t, 10));
  list->members->items.clear();
  EXPECT_FALSE(WrapTimeIntoOrbitList(members, t, 10));
  EXPECT_EQ(t, 113);
}

TEST_F(ListOrbit, WrapTimeIntoOrbitListBefore1899_12_30) {
  // Regression: folding on raw dates lands on the wrong instant before 1899-12-30, where a
  // DATE's fraction counts forward from a negative day.
  list->members->items.clear();
  for (DATE epoch : {-2.0, -1.5, 0.25}) {  // 12-28 00:00, 12-29 12:00, 12-30 06:00
    auto o = model::Make<model::Orbit>(k->Context(), std::to_wstring(epoch));
    o->epoch = epoch;
    list->members->Add(o);
  }
  CXOrbits members = Wrap<CXOrbits>(list->members);
  DATE t = -3.25;  // 1899-12-27 06:00: 0.75 days before the first epoch
  EXPECT_TRUE(WrapTimeIntoOrbitList(members, t, 3));
  EXPECT_DOUBLE_EQ(t, 0.25);  // 2.25 days after the first epoch
}

TEST(Format, OneArgument) {
  struct Row {
    const wchar_t* format;
    const wchar_t* text;
    const wchar_t* expected;
  };
  const Row rows[] = {
      {L"%d", L"50% %s done %d", L"50% %s done %d"},  // the text is never read as a format
      {L"%d", L"Installing Lumara", L"Installing Lumara"},
      {L"%s Eclipse periods are not available", L"Aster-1", L"Aster-1 Eclipse periods are not available"},
      {L"[%s]", L"", L"[]"},
  };
  for (const Row& r : rows) EXPECT_EQ(FormatString(r.format, r.text), r.expected) << r.format;
  EXPECT_EQ(FormatInt(L"%d satellites", 12), L"12 satellites");
  EXPECT_EQ(FormatInt(L"%03d", -7), L"-07");
  EXPECT_THROW(FormatString(L"%s and %s", L"one"), boost::io::format_error);
  EXPECT_THROW(FormatString(L"no directive", L"one"), boost::io::format_error);
}

}  // namespace
