/*
 * Names the numbers that tie the wizard's page classes to their dialog templates and controls.
 * Each value must match the plug-in's dialog resources: a DDX_Control on an id the template lacks
 * fails when the page is made.
 */
#pragma once
// The colour-map wizard's dialog and control ids.
#include "win/Types.h"

// Pages.
inline constexpr UINT IDD_COLORMAP_NEW = 10813;
inline constexpr UINT IDD_COLORMAP_SENSORS = 10814;
inline constexpr UINT IDD_COLORMAP_ANTENNAS = 10815;
inline constexpr UINT IDD_COLORMAP_REGIONS = 10820;
inline constexpr UINT IDD_COLORMAP_LATENCY = 10822;
inline constexpr UINT IDD_COLORMAP_DELIVERY = 10817;
inline constexpr UINT IDD_COLORMAP_STENCIL_REGIONS = 10816;
// One template for four page classes, which hide the controls their kinds do not use.
inline constexpr UINT IDD_COLORMAP_CONFIG = 10801;

// Every page.
inline constexpr int IDC_COLORMAP_TYPE = 10809;
// The selection pages.
inline constexpr int IDC_COLORMAP_DESCRIPTION = 10819;
inline constexpr int IDC_COLORMAP_SENSORS_TREE = 10808;
inline constexpr int IDC_COLORMAP_ANTENNAS_TREE = 4568;
// Used by both the Regions and the clip page; the ids do not clash because each page is a dialog
// of its own.
inline constexpr int IDC_COLORMAP_REGIONS_TREE = 10807;
// Unticked, it hides the regions tree of the clip page.
inline constexpr int IDC_COLORMAP_CLIP_TO_REGION = 10803;
inline constexpr int IDC_COLORMAP_LATENCY_TASKING = 10830;
inline constexpr int IDC_COLORMAP_LATENCY_DOWNLINK = 10832;
inline constexpr int IDC_COLORMAP_LATENCY_DELIVERY = 10831;
inline constexpr int IDC_COLORMAP_DELIVERY_SATELLITE = 1601;
inline constexpr int IDC_COLORMAP_DELIVERY_SENSOR = 10800;
inline constexpr int IDC_COLORMAP_DELIVERY_ANTENNA = 10812;
// The three delay edits start in hours.
inline constexpr int IDC_COLORMAP_SATELLITE_DELAY = 10818;
inline constexpr int IDC_COLORMAP_SENSOR_DELAY = 10805;
inline constexpr int IDC_COLORMAP_ANTENNA_DELAY = 10806;
// The configuration page (besides the time span's 1378, 1384, 1385, 4553, 4554).
inline constexpr int IDC_COLORMAP_START_LABEL = 10824;
inline constexpr int IDC_COLORMAP_END_LABEL = 10825;
inline constexpr int IDC_COLORMAP_DURATION_LABEL = 10826;
inline constexpr int IDC_COLORMAP_CYCLICAL = 10802;
inline constexpr int IDC_COLORMAP_CLOUD_COVER = 10852;
inline constexpr int IDC_COLORMAP_PROJECTION = 1574;
inline constexpr int IDC_COLORMAP_MASK = 10811;
inline constexpr int IDC_COLORMAP_STATISTIC = 10810;
inline constexpr int IDC_COLORMAP_STATISTIC_LABEL = 10823;
// Shown only while the percentile statistic is selected.
inline constexpr int IDC_COLORMAP_PERCENTILE = 10853;
// Ticked, it hides the minimum and maximum edits with their labels.
inline constexpr int IDC_COLORMAP_AUTOSCALE = 18063;
inline constexpr int IDC_COLORMAP_MAXIMUM = 18061;
inline constexpr int IDC_COLORMAP_MAXIMUM_LABEL = 10829;
inline constexpr int IDC_COLORMAP_MINIMUM = 18050;
inline constexpr int IDC_COLORMAP_MINIMUM_LABEL = 1709;
// Hidden on the count and plain-value pages.
inline constexpr int IDC_COLORMAP_UNITS = 18065;
inline constexpr int IDC_COLORMAP_UNITS_LABEL = 1693;
inline constexpr int IDC_COLORMAP_LEGEND = 10804;
inline constexpr int IDC_COLORMAP_RESET_LEGEND = 10828;
