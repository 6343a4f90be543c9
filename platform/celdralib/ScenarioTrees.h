#pragma once
// The host's scenario trees: the main map's objects of one kind with check boxes, a check mark
// being the object's Visible flag (ticking an item shows the object at once, unticking hides it).
// A page initialises a tree with three calls: InitTree, SetCheckBoxes(TRUE), then Refresh, which
// lists the objects as they are now. The context menu checks or unchecks every item.
#include <functional>
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "mfc/Controls.h"
#include "mfc/Geometry.h"
#include "mfc/UiDriver.h"

class CTreeScenario : public CTreeCtrl {
public:
  // The context menu's two commands.
  static constexpr UINT kCheckAll = 32901;
  static constexpr UINT kUncheckAll = 32902;

  virtual void InitTree();
  virtual void SetCheckBoxes(BOOL bCheckBoxes);
  // Lists the main map's objects again (none without a main map).
  virtual void Refresh();
  // Offers "Check all" and "Uncheck all" (CTreeScenarioMenu) and does the chosen one.
  virtual void OnContextMenu(CWnd* pWnd, CPoint point);
  // Every item's check, and with it every listed object's Visible.
  void CheckAll(BOOL bCheck);

protected:
  virtual void Fill(const Vormek::CKelmor& map) = 0;
  // An item for an object whose Visible flag the check mirrors.
  template <class W>
  HTREEITEM AddObject(const W& object, HTREEITEM parent = TVI_ROOT) {
    if (!object.m_lpDispatch) return nullptr;
    return AddEntry(
        object.Name(), parent, [object] { return object.Visible() != FALSE; },
        [object](bool on) { object.SetVisible(on ? TRUE : FALSE); });
  }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  struct Entry {
    std::function<bool()> visible;
    std::function<void(bool)> setVisible;
  };
  HTREEITEM AddEntry(const CString& text, HTREEITEM parent, std::function<bool()> visible,
                     std::function<void(bool)> setVisible);
  void SyncChecks(HTREEITEM first);
  std::vector<Entry> m_entries;  // item data is the 1-based place here
  bool m_filling = false;
};

// Satellites, then the constellations with theirs, then the groups with their satellites and
// constellations; each satellite with its sensors.
class CTreeScenarioSatellites : public CTreeScenario {
protected:
  void Fill(const Vormek::CKelmor& map) override;
  void AddSatellite(const Vormek::CXSatellite& satellite, HTREEITEM parent);
};

// Antennas, then the sites with theirs.
class CTreeScenarioAntennas : public CTreeScenario {
protected:
  void Fill(const Vormek::CKelmor& map) override;
};

// Areas of interest, groups and folders with their children.
class CTreeScenarioRegions : public CTreeScenario {
protected:
  void Fill(const Vormek::CKelmor& map) override;
  void AddRegions(const Vormek::CXMapRegions& regions, HTREEITEM parent);
};

// The context menu of a scenario tree: a small popup of two commands, run modally so that the
// user (or the UI driver: click 32901 or 32902) picks one; closing it picks nothing.
class CTreeScenarioMenu : public CWnd, public IModalWindow {
public:
  // The command picked: kCheckAll, kUncheckAll, or 0.
  UINT Track(CWnd* owner, CPoint point);

  BOOL IsModalEnded() const override { return m_ended; }
  INT_PTR GetModalResult() const override { return m_result; }
  void EndModalLoop(INT_PTR result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  BOOL m_ended = FALSE;
  INT_PTR m_result = 0;
};
