#pragma once
// Lumara's plug-in object: one global instance, installed by the host, asked with every command
// the host routes and sent the host's plug-in messages.
#include "celdralib/PluginBase.h"
#include "mfc/App.h"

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

  void OnChartsWizard();

protected:
  // Runs the random acquisition plan on the main map control; called with the wait cursor shown
  // and automatic saving suspended.
  virtual void RunRandomAcquisitionPlan(Vormek::CKelmor& map);

private:
  void OnRandomAcquisitionPlan();
  void InstallCommandBar();
};

extern const wchar_t* const kLumaraDescription;
