/*
 * Turns menu resources into lists of command categories for the two customisation pages. Both
 * pages hand their caller's module to the shared list, which finds the menu and walks its popups
 * recursively. Repeated calls add to the same list: a category is matched by name and a command by
 * id, so nothing is listed twice in a category.
 */
#include "xtp/Customize.h"

#include "mfc/Module.h"
#include "mfc/Resources.h"

IMPLEMENT_DYNAMIC(CXTPCustomizeKeyboardPage, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPCustomizeCommandsPage, CCmdTarget)

namespace {
// "Cha&rts" -> "Charts"; "&&" stays one ampersand.
CString StripMnemonics(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&') {
      // "R&&D" gives "R&D": the extra ++i steps over the second ampersand, which would otherwise
      // be read as a mnemonic mark.
      if (i + 1 < text.size() && text[i + 1] == L'&') out += L'&', ++i;
      continue;
    }
    out += text[i];
  }
  return CString(out.c_str());
}

bool IsPopup(const MenuResourceItem& item) { return item.popup || !item.items.empty(); }
}  // namespace

const XTP_CUSTOMIZE_CATEGORY* CXTPCustomizeCategoryList::FindCategory(LPCTSTR name) const {
  for (const auto& c : m_categories)
    if (c.strName == (name ? name : L"")) return &c;
  return nullptr;
}

BOOL CXTPCustomizeCategoryList::AddCategories(UINT nIDResource, BOOL bListSubItems) {
  return AddCategories(nullptr, nIDResource, bListSubItems);
}

BOOL CXTPCustomizeCategoryList::AddCategories(HINSTANCE first, UINT nIDResource, BOOL bListSubItems) {
  const MenuResource* menu = AfxFindMenuResource(nIDResource, first);
  if (!menu) return FALSE;

  // Finds or appends; the reference holds only until the next append.
  auto category = [this](const CString& name) -> XTP_CUSTOMIZE_CATEGORY& {
    for (auto& c : m_categories)
      if (c.strName == name) return c;
    m_categories.push_back({name, {}});
    return m_categories.back();
  };
  auto addCommand = [](XTP_CUSTOMIZE_CATEGORY& c, const MenuResourceItem& item) {
    // The first caption wins when an id comes again.
    for (const auto& existing : c.commands)
      if (existing.nID == item.id) return;
    c.commands.push_back({item.id, CString(item.text.c_str())});
  };
  // Walks one popup into category `name`; nested popups fold in or open categories of their own.
  // The category is looked up for each command, as opening a nested one may move the vector.
  auto walk = [&](auto& self, const MenuResourceItem& popup, const CString& name) -> void {
    // Opens the category even if the popup turns out to hold no commands.
    category(name);
    for (const MenuResourceItem& item : popup.items) {
      if (item.separator) continue;
      if (IsPopup(item)) {
        self(self, item, bListSubItems ? StripMnemonics(item.text) : name);
        continue;
      }
      if (item.id != 0) addCommand(category(name), item);
    }
  };
  // Plain commands on the menu bar itself have no popup to name a category, so they are passed
  // over.
  for (const MenuResourceItem& top : menu->items)
    if (IsPopup(top)) walk(walk, top, StripMnemonics(top.text));
  return TRUE;
}

__attribute__((noinline)) BOOL CXTPCustomizeKeyboardPage::AddCategories(UINT nIDResource, BOOL bListSubItems) {
  return m_list.AddCategories(AFX_CALLER_MODULE(), nIDResource, bListSubItems);
}

__attribute__((noinline)) BOOL CXTPCustomizeCommandsPage::AddCategories(UINT nIDResource, BOOL bListSubItems) {
  return m_list.AddCategories(AFX_CALLER_MODULE(), nIDResource, bListSubItems);
}
