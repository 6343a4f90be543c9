// Regions drawn on a colour-map view: recorded as one undoable addition to the view's regions
// and the main map's.
#include <memory>

#include "brindel/App.h"
#include "brindel/LogFile.h"
#include "celdralib/MainFrame.h"
#include "celdralib/Undo.h"
#include "mfc/Exception.h"
#include "plugin/MapViewColormap.h"
#include "plugin/UndoItemAdd.h"

BEGIN_EVENTSINK_MAP(CMapViewColormap, CMapView)
ON_EVENT(CMapViewColormap, IDC_MAP_CONTROL, DISPID_REGION_ADDED, OnRegionAdded, VTS_DISPATCH)
END_EVENTSINK_MAP()

void CMapViewColormap::OnRegionAdded(LPDISPATCH region) {
  using RegionAdd = UndoItemAdd<Vormek::CXMapRegions, Vormek::CXMapRegion>;
  try {
    Vormek::CKelmor main = ::GetKelmor();
    if (!main.m_lpDispatch) return;
    // The event's reference stays the map control's.
    Vormek::CXMapRegion drawn(region, FALSE);
    if (!PrepareNewRegion(drawn)) return;
    // Held until the manager takes them: a host call that raises on the way frees them.
    auto command = std::make_unique<CCmdUndo>(nullptr, nullptr);
    auto own = std::make_unique<RegionAdd>(GetKelmor().Regions(), drawn);
    command->Add(own.release());
    auto shared = std::make_unique<RegionAdd>(main.Regions(), drawn);
    command->Add(shared.release());
    CCmdManager::instance().execute(command.release());
  } catch (COleDispatchException* e) {
    e->ReportError();
    e->Delete();
  } catch (CException* e) {
    e->ReportError();
    e->Delete();
  } catch (...) {
    if (CLogFile* log = TApp::GetLog()) log->Append(L"A region drawn on a colour map was not recorded");
  }
}
