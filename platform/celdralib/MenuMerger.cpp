/*
 * Brings the menus of a plug-in's resource into a menu bar that already exists. The short overload
 * finds the calling module, the bar and the plug-in index, then hands over to the long one, which
 * loads the resource and walks its top level. Popups and commands that the bar lacks go in at a
 * running insert position, while a popup whose text is already there is filled by a recursive
 * helper that only appends.
 */
#include "celdralib/MenuMerger.h"

#include <algorithm>

#include "celdralib/MainFrame.h"
#include "mfc/Menu.h"
#include "mfc/Module.h"

namespace {
int FindPopup(const CMenu& menu, const CString& text) {
  const auto& items = menu.Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].popup && items[i].text == text) return static_cast<int>(i);
  return -1;
}

bool EndsWithSeparator(const CMenu& menu) {
  return !menu.Items().empty() && (menu.Items().back().flags & MF_SEPARATOR);
}

// Appends to `target` what `source` has and it lacks; source's popups are emptied on the way.
void MergeInto(CMenu& target, CMenu& source) {
  for (const CMenu::Item& item : source.Items()) {
    if (item.flags & MF_SEPARATOR) {
      // Never a leading or doubled separator.
      if (!target.Items().empty() && !EndsWithSeparator(target)) target.AppendMenu(MF_SEPARATOR);
      continue;
    }
    if (item.popup) {
      int at = FindPopup(target, item.text);
      if (at >= 0) MergeInto(*target.GetSubMenu(at), *item.popup);
      else
        target.AppendMenu(MF_POPUP | (item.flags & ~MF_POPUP), reinterpret_cast<UINT_PTR>(item.popup.get()), item.text);
      continue;
    }
    // Commands are matched by id alone, so one already present keeps its own text and flags.
    // 0xFFFFFFFF is GetMenuState's answer for an id it cannot find.
    if (target.GetMenuState(item.id, MF_BYCOMMAND) == 0xFFFFFFFFu) target.AppendMenu(item.flags, item.id, item.text);
  }
  // A merge that ended on a separator would leave it dangling.
  if (EndsWithSeparator(target)) target.RemoveMenu(static_cast<UINT>(target.GetMenuItemCount() - 1), MF_BYPOSITION);
}
}  // namespace

// Kept out of line so that AFX_CALLER_MODULE is evaluated for the code that called Merge; the
// resource search starts at that module.
__attribute__((noinline)) BOOL CMenuMerger::Merge(UINT nIDResource, int position) {
  HINSTANCE caller = AFX_CALLER_MODULE();
  CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame();
  if (!frame) return FALSE;
  return Merge(frame->GetMainMenu(), frame->GetPluginMenuIndex(), nIDResource, position, caller);
}

BOOL CMenuMerger::Merge(CMenu& target, int pluginIndex, UINT nIDResource, int position, HINSTANCE first) {
  CMenu source;
  // Loaded before the target is touched, so a missing resource leaves the target as it was.
  if (!source.LoadMenu(first, nIDResource)) return FALSE;
  if (!target.GetSafeHmenu()) target.CreateMenu();
  int count = target.GetMenuItemCount();
  // With 5 items on the bar and plug-in index 3, position 1 gives 4, position 9 gives 12 and is
  // cut to 5 (the end), and a negative position counts as 0.
  int insertAt = std::clamp(pluginIndex + std::max(position, 0), 0, count);
  for (const CMenu::Item& item : source.Items()) {
    if (item.flags & MF_SEPARATOR) continue;
    if (item.popup) {
      int at = FindPopup(target, item.text);
      if (at >= 0) {
        MergeInto(*target.GetSubMenu(at), *item.popup);
        continue;
      }
      // The position advances only on a real insertion, so new entries stay in resource order and
      // merged popups leave no gap.
      target.InsertMenu(static_cast<UINT>(insertAt++), MF_BYPOSITION | MF_POPUP | (item.flags & ~MF_POPUP),
                        reinterpret_cast<UINT_PTR>(item.popup.get()), item.text);
      continue;
    }
    if (target.GetMenuState(item.id, MF_BYCOMMAND) == 0xFFFFFFFFu)
      target.InsertMenu(static_cast<UINT>(insertAt++), MF_BYPOSITION | item.flags, item.id, item.text);
  }
  return TRUE;
}
