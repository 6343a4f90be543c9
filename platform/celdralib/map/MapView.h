#pragma once
// The host's map view: it owns the map control it shows (a map of its own over the scenario's
// objects) and paints it; its info texts follow the window's background.
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "mfc/App.h"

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

private:
  bool m_white = true;
  int m_updates = 0;
};

class CMapView : public CView {
  DECLARE_DYNCREATE(CMapView)
public:
  CMapView() = default;
  ~CMapView() override;

  // The view's own map control; empty until the window is created, or when no main map exists.
  Vormek::CKelmor GetKelmor() const { return m_map; }
  CInfoTextHost& GetInfoText() { return m_infoText; }

  // Accepts a region the user just drew: names it after the regions of the view's map and of the
  // main map ("Region N", the first N free in both). FALSE, nothing named, for a region with
  // fewer than three distinct vertices or no area.
  virtual BOOL PrepareNewRegion(const Vormek::CXMapRegion& region);
  // The user draws a polygon on the view's map: when the drawing ends the map control fires
  // RegionAdded with the new region to the view's event sinks. It adds the region to no
  // collection itself. FALSE when the view has no map or no sink took the event.
  BOOL DrawRegion(const std::vector<MapPointDeg>& vertices);

protected:
  void OnDraw(CDC* pDC) override;
  virtual int OnCreate(LPCREATESTRUCT lpcs);
  virtual void OnDestroy();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

private:
  Vormek::CKelmor m_map;
  CInfoTextHost m_infoText;
};
