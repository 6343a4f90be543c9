#pragma once
// CMenu: a headless menu (items with ids, texts, popups, separators and enabled/checked
// state), loaded from the menu resources of the module chain or built by hand.
#include <memory>
#include <vector>

#include "mfc/Object.h"
#include "mfc/String.h"

#define MF_STRING 0x0000u
#define MF_ENABLED 0x0000u
#define MF_BYCOMMAND 0x0000u
#define MF_UNCHECKED 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_CHECKED 0x0008u
#define MF_POPUP 0x0010u
#define MF_SEPARATOR 0x0800u
#define MF_BYPOSITION 0x0400u

class CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)
public:
  struct Item {
    UINT id = 0;
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    CString text;
    std::unique_ptr<CMenu> popup;
  };

  CMenu() = default;
  ~CMenu() override = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  BOOL CreateMenu();
  BOOL CreatePopupMenu() { return CreateMenu(); }
  // From the chain (the caller's module first); false when no module has menu `nIDResource`.
  BOOL LoadMenu(UINT nIDResource);
  BOOL LoadMenu(HINSTANCE first, UINT nIDResource);
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  int GetMenuItemCount() const;        // -1 for a menu that is not created
  UINT GetMenuItemID(int nPos) const;  // 0 for a separator, -1 for a popup or a bad position
  int GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;  // 0xFFFFFFFF when there is no such item
  CMenu* GetSubMenu(int nPos) const;
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  // With MF_POPUP, nIDNewItem is a CMenu* whose items move into the new popup.
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return RemoveMenu(nPosition, nFlags); }
  // The previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED), or -1 when there is no such item.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

  const std::vector<Item>& Items() const { return m_items; }

private:
  // The item addressed by position or (searching popups too) by command id.
  Item* FindItem(UINT nID, UINT nFlags, CMenu** owner = nullptr);
  const Item* FindItem(UINT nID, UINT nFlags) const;
  BOOL InsertItem(std::vector<Item>::iterator where, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem);

  HMENU m_hMenu = nullptr;
  std::vector<Item> m_items;
};
