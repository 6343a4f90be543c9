#pragma once
// The kit's customisation pages (keyboard shortcuts, commands). Applications and plug-ins add
// command categories from menu resources; each top-level popup of the menu becomes a category
// named by its text (without the '&' mnemonics) listing its commands in menu order.
#include <vector>

#include "mfc/CmdTarget.h"

struct XTP_CUSTOMIZE_COMMAND {
  UINT nID = 0;
  CString strCaption;  // the menu text, mnemonics kept
};

struct XTP_CUSTOMIZE_CATEGORY {
  CString strName;
  std::vector<XTP_CUSTOMIZE_COMMAND> commands;
};

class CXTPCustomizeCategoryList {
public:
  // Adds the categories of menu nIDResource, searched along the module chain from the caller's
  // module. A category whose name already exists takes the new commands it lacks. Without
  // bListSubItems the commands of nested popups join their top-level popup's category; with it,
  // each nested popup becomes a category of its own. False when no module has the menu.
  BOOL AddCategories(UINT nIDResource, BOOL bListSubItems = FALSE);
  BOOL AddCategories(HINSTANCE first, UINT nIDResource, BOOL bListSubItems);

  const std::vector<XTP_CUSTOMIZE_CATEGORY>& GetCategories() const { return m_categories; }
  // Null when there is no category of that name.
  const XTP_CUSTOMIZE_CATEGORY* FindCategory(LPCTSTR name) const;

private:
  std::vector<XTP_CUSTOMIZE_CATEGORY> m_categories;
};

class CXTPCustomizeKeyboardPage : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPCustomizeKeyboardPage)
public:
  BOOL AddCategories(UINT nIDResource, BOOL bListSubItems = FALSE);
  const std::vector<XTP_CUSTOMIZE_CATEGORY>& GetCategories() const { return m_list.GetCategories(); }
  const XTP_CUSTOMIZE_CATEGORY* FindCategory(LPCTSTR name) const { return m_list.FindCategory(name); }

private:
  CXTPCustomizeCategoryList m_list;
};

class CXTPCustomizeCommandsPage : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPCustomizeCommandsPage)
public:
  BOOL AddCategories(UINT nIDResource, BOOL bListSubItems = FALSE);
  const std::vector<XTP_CUSTOMIZE_CATEGORY>& GetCategories() const { return m_list.GetCategories(); }
  const XTP_CUSTOMIZE_CATEGORY* FindCategory(LPCTSTR name) const { return m_list.FindCategory(name); }

private:
  CXTPCustomizeCategoryList m_list;
};
