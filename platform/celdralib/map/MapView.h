#pragma once
// The host's map view: it owns the map control it shows (a map of its own over the scenario's
// objects), which paints itself into the view; the view carries the map commands (zoom, fit
// width, print) and the colour-map export. Its info texts follow the window's background.
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "mfc/App.h"

// One text the view shows over the map.
class CInfoText {
public:
  void SetVisible(bool visible) { m_visible = visible; }
  bool IsVisible() const { return m_visible; }

private:
  bool m_visible = true;
};

struct MapPointDeg;  // celdralib/map/MapControlHost.h

// The map control inside a map view, as its container's event-sink maps name it, and its events.
#define IDC_MAP_CONTROL 113
#define DISPID_REGION_ADDED 2  // CKelmor::RegionAdded(DISPATCH region): a drawing ended

class CInfoTextHost {
public:
  void SetWhiteBackground(bool white) { m_white = white; }
  bool IsWhiteBackground() const { return m_white; }
  // Takes the labels' colours from the background; the map's own texts follow.
  void UpdateLabels(const Vormek::CKelmor& map);
  // How often UpdateLabels ran (the view repaints after each).
  int UpdateCount() const { return m_updates; }
  // The label naming the map engine, in a corner of the map.
  CInfoText& GetEngineLabel() { return m_engineLabel; }

private:
  bool m_white = true;
  int m_updates = 0;
  CInfoText m_engineLabel;
};

// A geographic box in degrees; the whole Earth when made.
class CBoundingBox {
public:
  double West = -180, South = -90, East = 180, North = 90;
  // The box the map control's view shows. False, and the box left as it was, when the view
  // shows no part of the Earth it can bound (the corners of an orthographic view lie off the
  // globe) or the map is none.
  bool GetBox(const Vormek::CKelmor& map);
};

namespace InitStates {
// The map's layers take a new view's states: the base map, borders, regions and tracks shown,
// the colour-map layer shown only with bShowColormap (a colour map shows it when it is made).
void InitStatesMap(const Vormek::CKelmor& map, BOOL bShowColormap);
}  // namespace InitStates

// The file types of the colour-map export, as the legend export writes them, "|"-terminated
// filters; the PNG filter is the default.
const wchar_t* const* ColorMapExportFilters(int& count);

class CMapView : public CView {
  DECLARE_DYNCREATE(CMapView)
public:
  // The map commands of the view.
  static constexpr UINT kZoomIn = 32772;
  static constexpr UINT kZoomOut = 32773;
  static constexpr UINT kFitWidth = 33166;
  static constexpr UINT kPrint = 57607;

  CMapView() = default;
  ~CMapView() override;

  // The view's own map control; empty until the window is created, or when no main map exists.
  Vormek::CKelmor GetKelmor() const { return m_map; }
  CInfoTextHost& GetInfoText() { return m_infoText; }

  // Sets the map's layer states (InitStates::InitStatesMap); a new view calls it with FALSE.
  virtual void InitStatesMap(BOOL bFlag);
  // Asks for a file (the save dialog remembers its type under "ExportColorMap") and writes the
  // map's colour map over box with the map control's writers. A cancelled dialog does nothing;
  // a failed write raises the writers' automation exception and leaves no file.
  void ExportColorMap(const CBoundingBox& box);

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

  // Accepts a region the user just drew: names it after the regions of the view's map and of the
  // main map ("Region N", the first N free in both). FALSE, nothing named, for a region with
  // fewer than three distinct vertices or no area.
  virtual BOOL PrepareNewRegion(const Vormek::CXMapRegion& region);
  // The user draws a polygon on the view's map: when the drawing ends the map control fires
  // RegionAdded with the new region to the view's event sinks. It adds the region to no
  // collection itself. FALSE when the view has no map or no sink took the event.
  BOOL DrawRegion(const std::vector<MapPointDeg>& vertices);

protected:
  // The view's own drawing over the map; the map control paints itself first.
  void OnDraw(CDC*) override {}
  virtual int OnCreate(LPCREATESTRUCT lpcs);
  virtual void OnDestroy();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnZoomIn();
  void OnZoomOut();
  void OnFitWidth();
  void OnUpdateMapCommand(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

private:
  void PaintMapControl(CDC* pDC, const CRect& bounds);
  Vormek::CKelmor m_map;
  CInfoTextHost m_infoText;
};
