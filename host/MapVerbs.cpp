/*
 * Lets a script draw a polygon on the active map window and compare region counts. Both verbs find
 * their view through ActiveMapView, starting from the application's main window, so they act on
 * whichever document window is active at that moment. Problems are thrown as ScriptFailure before
 * anything is drawn.
 */
#include "host/MapVerbs.h"

#include <cmath>

#include "celdralib/MainFrame.h"
#include "celdralib/map/MapControlHost.h"
#include "celdralib/map/MapView.h"
#include "host/ScriptRun.h"
#include "mfc/DataExchange.h"

namespace celdra {

namespace {

// Checks main window, active child and view type in turn. The result belongs to its window and is
// fetched anew by each verb, since an earlier script line may have closed or switched windows.
CMapView* ActiveMapView() {
  auto* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  CMDIChildWnd* child = main && main->GetSafeHwnd() ? main->MDIGetActive() : nullptr;
  if (!child) throw ScriptFailure("no document window is open");
  auto* view = DYNAMIC_DOWNCAST(CMapView, child->GetActiveView());
  if (!view) throw ScriptFailure("the active window " + child->GetWindowTextString().ToUtf8() + " shows no map");
  return view;
}

double Degrees(const ScriptWord& word, double limit, const char* what) {
  double value = 0;
  // The limit itself is allowed: latitude 90 passes, 90.5 does not. The isfinite test is needed
  // because NaN compares false with the limit and would slip through.
  if (!afx::ParseReal(CString(Utf8ToWide(word.text).c_str()), value) || !std::isfinite(value) ||
      std::fabs(value) > limit)
    throw ScriptFailure("\"" + word.text + "\" is no " + what + " (degrees, -" + std::to_string(int(limit)) + " to " +
                        std::to_string(int(limit)) + ")");
  return value;
}

void OnDrawRegion(ScriptRun& run, const VerbArgs& a) {
  const auto& words = a.Rest();
  // Five words leave a latitude without its longitude and are refused, as is an empty list.
  if (words.size() < 2 || words.size() % 2 != 0)
    throw ScriptFailure("draw-region takes latitude and longitude pairs, " + std::to_string(words.size()) +
                        (words.size() == 1 ? " number given" : " numbers given"));
  std::vector<MapPointDeg> vertices;
  // All words are converted before the view is looked up, so a bad number in the last pair leaves
  // the map untouched.
  for (std::size_t i = 0; i < words.size(); i += 2)
    vertices.push_back({Degrees(words[i], 90, "latitude"), Degrees(words[i + 1], 180, "longitude")});
  CMapView* view = ActiveMapView();
  // A map window can exist without a map object behind it; the null dispatch pointer shows that.
  if (!view->GetKelmor().m_lpDispatch) throw ScriptFailure("the active map window has no map to draw on");
  view->DrawRegion(vertices);
  run.Out() << "draw-region: " << vertices.size() << " vertices drawn\n";
}

void OnRegions(ScriptRun& run, const VerbArgs&) {
  CMapView* view = ActiveMapView();
  // The view's map and the main map are read separately, so a region that reached just one of them
  // shows as differing counts. A missing map counts as 0.
  Vormek::CKelmor own = view->GetKelmor(), main = ::GetKelmor();
  long viewCount = own.m_lpDispatch ? own.Regions().Count() : 0;
  long mainCount = main.m_lpDispatch ? main.Regions().Count() : 0;
  run.Out() << "regions: view " << viewCount << ", main " << mainCount << "\n";
}

}  // namespace

void AddMapVerbs(VerbTable& table) {
  table.Add({"draw-region", {{"LAT LON ...", ArgKind::Rest}}, false, OnDrawRegion});
  table.Add({"regions", {}, false, OnRegions});
}

}  // namespace celdra
