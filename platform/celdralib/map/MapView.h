#pragma once
// The host's map view: it owns the map control it shows (a map of its own over the scenario's
// objects) and paints it; its info texts follow the window's background.
#include "celdralib/automation/Vormek.h"
#include "mfc/App.h"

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

protected:
  void OnDraw(CDC* pDC) override;
  virtual int OnCreate(LPCREATESTRUCT lpcs);
  virtual void OnDestroy();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

private:
  Vormek::CKelmor m_map;
  CInfoTextHost m_infoText;
};
