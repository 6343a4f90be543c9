#pragma once
// The parameters of one colour map and the set-up of its map window's colour-map layer. A value:
// filled by the colour-map command, copied into the colour-map view that shows it.
#include "celdralib/automation/Vormek.h"
#include "mfc/App.h"
#include "types/ColormapTypes.h"

class CMapView;

class CColormapsOperator {
public:
  CColormapsOperator() = default;
  CColormapsOperator(const CColormapsOperator&) = default;
  CColormapsOperator& operator=(const CColormapsOperator&) = default;
  virtual ~CColormapsOperator() = default;

  Vormek::CXMapRegions ClipRegions;
  CString Name;
  int Type = DEPTH_OF_COVERAGE_SWATHS;
  DATE Start = 0;
  DATE End = 0;
  CString LegendText;
  double Factor = 1.0;
  int LatencyComponents = LATENCY_DOWNLINK;

  // Opens the map window and sets up its colour-map layer; the new view, or null.
  CMapView* Create(CDocTemplate* docTemplate);
  CMapView* OpenMapWindow(CDocTemplate* docTemplate);
  void ConfigureLayer(const Vormek::CXColormap& colormap);
  void ApplyScaleRange(const Vormek::CXColormap& colormap);
  void ApplyLabelFormat(const Vormek::CXColormap& colormap);
  void UpdateLegendTitle(const Vormek::CXColormap& colormap, int statistic);
  void ApplyBackgroundAndMask(CMapView* view);
  void ApplyMask(const Vormek::CXLayerDescriptor& layer);
  // The coverage swath collection over the span, computed, as the layer's swaths (kinds 0, 8-22).
  void SetupCoverage(const Vormek::CKelmor& main, const Vormek::CXColormap& colormap);
  // The same, sorted by start (kind 6).
  void SetupRevisit(const Vormek::CKelmor& main, const Vormek::CXColormap& colormap);
  // The latency input with every selected stretch's result; the view's map gets the main
  // map's antennas and sites (kind 7).
  void SetupLatency(const Vormek::CKelmor& main, CMapView* view, const Vormek::CXColormap& colormap);
  void SetStatistic(const Vormek::CKelmor& map, int statistic);
};

// The legend's tick count for a layer range: the whole part of |max - min| when it is 1..10,
// else 10 (also for a non-finite difference).
long TickCountForRange(double minimum, double maximum);
