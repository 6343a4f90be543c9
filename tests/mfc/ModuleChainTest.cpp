/*
 * Exercises runtime class records and the chain of modules that class and resource lookups walk.
 * The first two tests use a small local hierarchy and need no plug-in. The ExtensionModule tests
 * register host strings, load a plug-in library on top and then ask for strings, menus, toolbars
 * and classes from either side. The plug-in reports its life cycle through an environment
 * variable, so that variable has to be cleared before each load. The last test looks at an
 * application's list of document templates.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mfc/Afx.h"
#include "win/Text.h"

namespace {

// CShape carries class information but no factory, because it uses the DYNAMIC macros; CCircle and
// CWheel use DYNCREATE and can be built from their class record. The tests below depend on that
// difference.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)
class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)
class CWheel : public CCircle {
  DECLARE_DYNCREATE(CWheel)
};
IMPLEMENT_DYNCREATE(CWheel, CCircle)

TEST(RuntimeClasses, KindsAcrossAHierarchyAndDynamicCreation) {
  // Each row asks whether `of` is `kind` or derives from it. A class counts as its own kind, and
  // the relation runs one way: CWheel is a CShape, but CShape is no CCircle.
  struct Case {
    CRuntimeClass* of;
    CRuntimeClass* kind;
    bool is;
  } cases[] = {
      {RUNTIME_CLASS(CWheel), RUNTIME_CLASS(CWheel), true},   {RUNTIME_CLASS(CWheel), RUNTIME_CLASS(CCircle), true},
      {RUNTIME_CLASS(CWheel), RUNTIME_CLASS(CShape), true},   {RUNTIME_CLASS(CWheel), RUNTIME_CLASS(CObject), true},
      {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CWheel), false}, {RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle), false},
      {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CWnd), false},
  };
  for (const Case& c : cases) {
    // IsDerivedFrom returns a BOOL, so the comparison with FALSE turns it into a real bool before
    // it is matched with the table.
    EXPECT_EQ(c.of->IsDerivedFrom(c.kind) != FALSE, c.is) << c.of->m_lpszClassName << " / " << c.kind->m_lpszClassName;
  }
  CObject* made = RUNTIME_CLASS(CWheel)->CreateObject();
  ASSERT_NE(made, nullptr);
  // The pointer's static type is CObject, so the right name here shows that the factory built the
  // most derived class.
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CWheel");
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, made), static_cast<CCircle*>(made));
  // A downcast to an unrelated class yields null instead of a wrongly typed pointer.
  EXPECT_EQ(DYNAMIC_DOWNCAST(CWnd, made), nullptr);
  delete made;
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);  // no dynamic creation
  EXPECT_EQ(RUNTIME_CLASS(CFrameWnd)->m_pBaseClass, RUNTIME_CLASS(CWnd));
}

TEST(RuntimeClasses, LookupByNameNeedsRegistration) {
  // This lookup has to come before AfxClassInit, which is what makes the class findable by name.
  EXPECT_EQ(CRuntimeClass::FromName("CCircle"), nullptr);
  AfxClassInit(RUNTIME_CLASS(CCircle));
  AfxClassInit(RUNTIME_CLASS(CCircle));  // idempotent
  EXPECT_EQ(CRuntimeClass::FromName(L"CCircle"), RUNTIME_CLASS(CCircle));
  CObject* made = CRuntimeClass::CreateObject("CCircle");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
  delete made;
}

// Reads the variable afresh on each call. An unset variable becomes an empty string, since a
// std::string must not be built from a null pointer.
std::string Events() {
  const char* e = std::getenv("CELDRA_TEST_PLUGIN_EVENTS");
  return e ? e : "";
}

// The host's side of a plug-in load: an application with its own resources, the plug-in
// loaded through the loader.
class ExtensionModule : public ::testing::Test {
protected:
  void SetUp() override {
    // The environment outlives a single test, so events from an earlier load would otherwise
    // precede the ones expected here.
    unsetenv("CELDRA_TEST_PLUGIN_EVENTS");
    ResourceTable host;
    // The plug-in has entries for both ids too, with other texts, so the text returned shows whose
    // table answered.
    host.strings = {{57607, L"&Print..."}, {40804, L"host text"}};
    AfxRegisterResources(AfxGetInstanceHandle(), host);
    std::wstring error;
    m_plugin = LoadPluginLibrary(win::FromUtf8(std::string(CELDRA_TEST_PLUGIN_DIR) + "/libExtensionPlugin.so"), error);
    ASSERT_NE(m_plugin, nullptr) << win::ToUtf8(error);
  }
  void TearDown() override {
    // The handle is null after a failed load, as gtest runs TearDown even then, and in the test
    // that unloads the plug-in itself. Without the check that test would free it twice.
    if (m_plugin) FreeLibrary(m_plugin);
    afx::ForgetModuleResources(AfxGetInstanceHandle());
  }
  HMODULE m_plugin = nullptr;
  // As a fixture member the application is built before SetUp and outlives TearDown, so it exists
  // during the whole life of the plug-in.
  CWinApp m_app{L"Celdra"};
};

TEST_F(ExtensionModule, StartUpRunsAfterTheLibraryGlobalsAndJoinsTheChain) {
  EXPECT_EQ(Events(), "attach-after-globals;");
  auto libraries = AfxGetExtensionLibraries();
  ASSERT_EQ(libraries.size(), 1u);
  EXPECT_EQ(libraries[0]->m_hModule, m_plugin);
  // No AfxClassInit call is made here for the plug-in's class; loading the library is enough to
  // make it known by name.
  CRuntimeClass* control = CRuntimeClass::FromName("CPluginControl");
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
  CObject* made = control->CreateObject();
  EXPECT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(CWnd)));
  delete made;
}

TEST_F(ExtensionModule, EachModuleFindsItsOwnStringsFirst) {
  using LoadFn = const wchar_t* (*)(UINT);
  // The exported function looks the string up from inside the plug-in, which lets the host test
  // see what the plug-in itself would get. The cast must match the signature of the export.
  auto pluginLoad = reinterpret_cast<LoadFn>(GetProcAddress(m_plugin, "PluginLoadString"));
  ASSERT_NE(pluginLoad, nullptr);
  EXPECT_EQ(std::wstring(pluginLoad(57607)), L"Plug-in text");  // the plug-in's own entry wins
  EXPECT_EQ(std::wstring(pluginLoad(40804)), L"Open the charts wizard\nCharts");
  CString s;
  ASSERT_TRUE(s.LoadString(57607));  // the host asks: its own entry
  EXPECT_EQ(s, L"&Print...");
  // An id only the plug-in has is found through the chain.
  EXPECT_EQ(CString(AfxFindSvgResource(10700)).Left(4), L"<svg");
  EXPECT_FALSE(s.LoadString(1));
}

TEST_F(ExtensionModule, MenusAndToolbarsLoadFromTheChain) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(10601));
  ASSERT_EQ(menu.GetMenuItemCount(), 1);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, L"Cha&rts");
  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));  // a popup
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->GetMenuItemCount(), 2);
  EXPECT_EQ(popup->GetMenuItemID(0), 40804u);
  EXPECT_EQ(popup->GetMenuItemID(1), 40805u);
  // EnableMenuItem returns the state from before the call, hence MF_ENABLED; the next line checks
  // the new state.
  EXPECT_EQ(menu.EnableMenuItem(40805, MF_GRAYED), static_cast<UINT>(MF_ENABLED));  // found inside the popup
  EXPECT_EQ(menu.GetMenuState(40805, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_FALSE(menu.LoadMenu(4242));
  const ToolbarResource* bar = AfxFindToolbarResource(10609);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->buttons, (std::vector<UINT>{40804, ID_SEPARATOR, 40805}));
}

TEST_F(ExtensionModule, UnloadDetachesBeforeGlobalsGoAndForgetsEverything) {
  ASSERT_TRUE(FreeLibrary(m_plugin));
  m_plugin = nullptr;
  // The detach event must come before the global's destructor, so that shutdown code can still use
  // the library's globals.
  EXPECT_EQ(Events(), "attach-after-globals;detach-before-globals-gone;global-destroyed;");
  EXPECT_TRUE(AfxGetExtensionLibraries().empty());
  EXPECT_EQ(CRuntimeClass::FromName("CPluginControl"), nullptr);
  EXPECT_EQ(AfxFindSvgResource(10700), nullptr);
  CString s;
  ASSERT_TRUE(s.LoadString(40804));
  EXPECT_EQ(s, L"host text");
}

TEST(Application, OwnsItsTemplatesAndIteratesThemInOrder) {
  CWinApp app(L"Celdra");
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxGetThread()->GetMainWnd(), nullptr);
  auto* charts =
      new CMultiDocTemplate(10600, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView));
  auto* maps =
      new CMultiDocTemplate(10700, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView));
  // The templates are handed to the application, and the test does not delete them.
  app.AddDocTemplate(charts);
  app.AddDocTemplate(maps);
  std::vector<CDocTemplate*> seen;
  // GetNextDocTemplate advances pos through a reference and leaves it null after the last
  // template, which ends the loop.
  for (POSITION pos = app.GetFirstDocTemplatePosition(); pos;) seen.push_back(app.GetNextDocTemplate(pos));
  EXPECT_EQ(seen, (std::vector<CDocTemplate*>{charts, maps}));
  EXPECT_EQ(charts->m_pFrameClass, RUNTIME_CLASS(CMDIChildWnd));
  EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS(CWinApp)));
}

}  // namespace
