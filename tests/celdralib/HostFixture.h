#pragma once
// A host for one test: the host's application, a main frame window with its main menu and command
// bars, and test resources under the program's module (standing in for a plug-in's own).
#include <gtest/gtest.h>

#include "celdralib/CeldraApp.h"
#include "celdralib/DPIManager.h"
#include "celdralib/HostResources.h"
#include "celdralib/MainFrame.h"
#include "celdralib/PluginBase.h"
#include "celdralib/SVGMap.h"
#include "mfc/Afx.h"

// A counted automation object that answers no member: enough to hold and hand round.
struct CountedDispatch : IDispatch {
  ULONG refs = 1;
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT Invoke(DISPID, WORD, VARIANT*, UINT, VARIANT*, EXCEPINFO*) override {
    return DispatchErrorResult(DispatchError::MemberNotFound);
  }
};

// A plug-in object shaped like the real ones: the host base answers first, the plug-in acts only
// on 0; it handles one command.
class CTestPlugin : public Vormek::CPluginBase {
public:
  explicit CTestPlugin(UINT command = 0) : m_command(command) {}
  UINT SendMessage(UINT message, void* data) override {
    if (UINT r = CPluginBase::SendMessage(message, data)) return r;
    ++ownAnswers;
    if (message == PLUGIN_MSG_CREATE_CONTROL && data) {
      auto* cs = static_cast<LPCREATECONTROLSTRUCT>(data);
      if (cs->bToolBar && (cs->nID == 40804 || cs->nID == 40805)) cs->buttonStyle = xtpButtonIconAndCaption;
    }
    return 0;
  }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override {
    if (id != m_command) return FALSE;
    if (code == CN_COMMAND) {
      ++commands;
      return TRUE;
    }
    if (code == CN_UPDATE_COMMAND_UI) {
      static_cast<CCmdUI*>(extra)->Enable(TRUE);
      return TRUE;
    }
    return FALSE;
  }
  int ownAnswers = 0;
  int commands = 0;

private:
  UINT m_command;
};

class HostFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResourceTable t;
    t.menus = {
        {10601, {MenuPopup(L"Cha&rts", {MenuCommand(40804, L"Cha&rts ..."), MenuCommand(40805, L"&Color maps ...")})}}};
    t.toolbars = {{10609, 16, 16, {40804, 40805}}, {10611, 32, 32, {40804, 40805}}};
    t.strings = {{40804, L"Open the charts wizard\nCharts"}, {40805, L"Open the color map wizard\nColor maps"}};
    AfxRegisterResources(AfxGetInstanceHandle(), t);

    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Celdra", 0, 0, 0, 800, 600, nullptr, nullptr));
    ASSERT_TRUE(frame.InitCommandBars());
    ASSERT_TRUE(frame.LoadMainMenu(IDR_MAINFRAME));
    app.m_pMainWnd = &frame;
    XTPImageManager()->RemoveAll();
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    afx::ForgetModuleResources(AfxGetInstanceHandle());
    XTPImageManager()->RemoveAll();
    CDPIManager::instance().SetScale(1.0);
    for (UINT c : appended) CSVGMap::Instance().Remove(c);
  }
  void Append(UINT command, UINT icon) {
    CSVGMap::Instance().Append(command, icon);
    appended.push_back(command);
  }

  CCeldraAppBase app;
  CMainFrameBase frame;
  std::vector<UINT> appended;
};
