#pragma once
// Tessil's plug-in object: one global instance, installed by the host, asked with every command
// the host routes and sent the host's plug-in messages.
#include "celdralib/PluginBase.h"
#include "mfc/App.h"

class CMapView;
class CWizardColormapSheet;
class CColormapsOperator;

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

  // The map templates; null until Install registers them. The application owns them.
  CMultiDocTemplate* MapTemplate = nullptr;
  CMultiDocTemplate* MapTemplateDOC = nullptr;
  CMultiDocTemplate* MapTemplateRevisit = nullptr;
  // A colour map was handed to a view and has not been zoomed into view yet.
  bool ZoomPending = true;

  // Command 40805: the colour-map wizard and the window it creates.
  void OnColormapWizard();
  // The new map window for the sheet's type, its layer set up by `op`; null when the type has
  // no window or the templates are missing.
  CMapView* CreateColormapView(CWizardColormapSheet& sheet, CColormapsOperator& op);

private:
  void ZoomToNewColormap();
};

extern const wchar_t* const kTessilDescription;
