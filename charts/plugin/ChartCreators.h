#pragma once
// Chart windows: a chart window is a document of the chart template, found again by its title
// alone; a chart whose title matches an open window replaces that window's chart.
#include "mfc/String.h"

class CChartView;
class CDocTemplate;
class CFrameWnd;
class CWnd;

// The first chart view of the first document titled title (whole text, case counts); an empty
// title matches the first document that has a chart view. Null: no template or no match.
CChartView* FindChartView(CDocTemplate* templ, const CString& title);

// Opens a new chart window titled title unless one is open, and brings it to the front. Only a
// newly opened window is handed to the host's docking, and only while "Layout"/"DockingViews"
// is set. The wait cursor of mainWindow is held over the call.
void OpenChartDocument(CWnd* mainWindow, CDocTemplate* templ, const CString& title);

// How a newly opened chart frame is docked when "Layout"/"DockingViews" is set: by default the
// main frame's docking facility; tests put their own in place (null: no docking). The previous
// one is returned so that a scope can restore it.
using ChartFrameDocking = void (*)(CFrameWnd* frame);
ChartFrameDocking SetChartFrameDocking(ChartFrameDocking docking);

// The window title of the charts the chart command builds for a sensor: "satellite.sensor
// short"; without a sensor the sensor part and its point are left out.
CString SensorChartTitle(const CString& satelliteName, const CString& sensorName, const CString& shortName);
