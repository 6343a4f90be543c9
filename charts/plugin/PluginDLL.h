#pragma once
// Lumara's plug-in object: one global instance, installed by the host, asked with every command
// the host routes and sent the host's plug-in messages.
#include <memory>

#include "celdralib/PluginBase.h"
#include "controls/ChartTypes.h"
#include "mfc/App.h"
#include "mfc/String.h"
#include "plugin/ChartRequest.h"

class CChartControl;
class CChartView;
class CWizardChartSheet;
struct ChartParams;

// The argument lists of the creator shapes named in LUMARA_CHART_CLASSES.
#define LUMARA_CREATOR_ARGS_SingleSatellite const ChartRequest &first, ChartParams &params, const CString &shortName
#define LUMARA_CREATOR_ARGS_ShortTitle LUMARA_CREATOR_ARGS_SingleSatellite
#define LUMARA_CREATOR_ARGS_OrbitElements \
  const ChartRequest &first, ChartParams &params, const CString &shortName, int elementSet
#define LUMARA_CREATOR_ARGS_Sensor \
  const ChartRequest &first, ChartParams &params, const CString &shortName, CWizardChartSheet &sheet
#define LUMARA_CREATOR_ARGS_Steering LUMARA_CREATOR_ARGS_Sensor
#define LUMARA_CREATOR_ARGS_TwoSatellites \
  const ChartRequest &first, const ChartRequest &second, ChartParams &params, const CString &shortName
#define LUMARA_CREATOR_ARGS_Antenna const ChartRequest &first, ChartParams &params, const CString &shortName
#define LUMARA_CREATOR_ARGS_Atmosphere CWizardChartSheet &sheet, const ChartRequest &first, const CString &shortName

namespace Vormek {
class CKelmor;
}

class CPluginDLL : public Vormek::CPluginBase {
public:
  CPluginDLL() = default;
  ~CPluginDLL() override = default;

  bool IsValidPlugIn() override;
  int Install() override;
  UINT Uninstall() override;
  UINT SendMessage(UINT message, void* data) override;
  const wchar_t* GetDescription() override;
  bool IsUninstallable() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

  // The chart document template; null until Install registers one. The application owns it.
  CMultiDocTemplate* DocTemplate = nullptr;

  // Command 40804: the chart wizard, and after Finish its chart (ChartCreators.cpp).
  void OnChartsWizard();
  // Turns a finished wizard's state into one chart of chartType over [start, end]: the chosen
  // objects, the series colour, the type and its description, then the type's creator. A type
  // without a creator makes nothing. Host failures propagate as automation exceptions.
  void CreateChart(CWizardChartSheet& sheet, int chartType, DATE start, DATE end);

  // The chart window titled title, brought to the front, or a newly opened one; null when no
  // window can be had (no template, or the document cannot be opened).
  CChartView* ActivateChartView(const CString& title);
  // Shows a chart the command built itself in the window titled title; the chart is deleted
  // when no window can be had.
  void CreateSensorChart(const CString& title, std::unique_ptr<CChartControl> chart, CWizardChartSheet& sheet);

  // One creator per chart class of the catalogue.
#define LUMARA_DECLARE_CREATOR(Name, Shape) void CreateChart##Name(LUMARA_CREATOR_ARGS_##Shape);
  LUMARA_CHART_CLASSES(LUMARA_DECLARE_CREATOR)
#undef LUMARA_DECLARE_CREATOR

protected:
  // Runs the random acquisition plan on the main map control; called with the wait cursor shown
  // and automatic saving suspended.
  virtual void RunRandomAcquisitionPlan(Vormek::CKelmor& map);

private:
  template <class Chart, class SetUp>
  void CreateOrbitChart(const ChartRequest& first, ChartParams& params, const CString& shortName, SetUp setUp);
  // A chart built here and shown by CreateSensorChart in the window "satellite.sensor short".
  template <class Chart, class SetUp>
  void BuildSensorChart(const ChartRequest& first, const CString& shortName, CWizardChartSheet& sheet, SetUp setUp);
  template <class Chart>
  void CreateAntennaChart(const ChartRequest& first, ChartParams& params, const CString& shortName);
  template <class Chart, class SetUp>
  void CreateTitledChart(const CString& title, const ChartRequest& first, ChartParams& params, SetUp setUp);
  template <class Chart>
  void CreatePairChart(const ChartRequest& first, const ChartRequest& second, ChartParams& params,
                       const CString& shortName);
  void OnRandomAcquisitionPlan();
  void InstallCommandBar();
};

extern const wchar_t* const kLumaraDescription;
