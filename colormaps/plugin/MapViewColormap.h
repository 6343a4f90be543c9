#pragma once
// The view of a colour-map window: the host's map view with the operator of the colour map it
// shows, and the commands that change the live colour map (masks, statistics, backgrounds,
// export). The map control paints itself; the view draws nothing of its own.
#include "celdralib/map/MapView.h"
#include "operator/ColormapsOperator.h"

class CMapViewColormap : public CMapView {
  DECLARE_DYNCREATE(CMapViewColormap)
public:
  CMapViewColormap() = default;
  ~CMapViewColormap() override = default;

  CColormapsOperator Operator;

  void InitStatesMap(BOOL bFlag) override;

  // The handlers, public so that tests reach each one as the framework does.
  void OnLandMask();
  void OnOceanMask();
  void OnNoMask();
  void OnUpdateLandMask(CCmdUI* pCmdUI);
  void OnUpdateOceanMask(CCmdUI* pCmdUI);
  void OnUpdateNoMask(CCmdUI* pCmdUI);
  void OnStatisticAverage();
  void OnStatisticMaximum();
  void OnStatisticMinimum();
  void OnStatisticStdDev();
  void OnStatisticMedian();
  void OnStatisticPercentile();
  void OnUpdateStatisticAverage(CCmdUI* pCmdUI);
  void OnUpdateStatisticMaximum(CCmdUI* pCmdUI);
  void OnUpdateStatisticMinimum(CCmdUI* pCmdUI);
  void OnUpdateStatisticStdDev(CCmdUI* pCmdUI);
  void OnUpdateStatisticMedian(CCmdUI* pCmdUI);
  void OnUpdateStatisticPercentile(CCmdUI* pCmdUI);
  void UpdateStatisticCommand(CCmdUI* pCmdUI, int statistic);
  void OnBackgroundWhite();
  void OnBackgroundBlack();
  void OnUpdateBackground(CCmdUI* pCmdUI);
  void OnExportColorMap();

protected:
  void OnDraw(CDC*) override {}
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnDestroy() override;
  // Command 18003: the scale-range dialog of the layer's kind.
  void OnColormapScale();
  // The map control's RegionAdded: the drawn region, recorded as one undoable command.
  void OnRegionAdded(LPDISPATCH region);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

private:
  void ApplyStoredMask(int mask);
  void UpdateMaskCommand(CCmdUI* pCmdUI, int mask);
  void SetStatistic(int statistic);
  void SetBackground(const wchar_t* background);
};
