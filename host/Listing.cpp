/*
 * Walks the live menu, template list and command bars and writes them as indented plain text. Each
 * printer reads the current state and keeps nothing between calls, so running one before and after
 * a command shows what changed. Null entries are skipped, and captions are converted to UTF-8 on
 * output.
 */
#include "host/Listing.h"

#include <string>

#include "mfc/App.h"
#include "mfc/Menu.h"
#include "xtp/CommandBars.h"

namespace celdra {

namespace {

// Accepts a null class or a class without a name, so a template with a part missing still gets a
// full line.
const char* ClassName(const CRuntimeClass* c) { return c && c->m_lpszClassName ? c->m_lpszClassName : "(none)"; }

const char* PositionName(XTPBarPosition p) {
  switch (p) {
    case xtpBarTop: return "top";
    case xtpBarBottom: return "bottom";
    case xtpBarLeft: return "left";
    case xtpBarRight: return "right";
    case xtpBarFloating: return "floating";
    default: return "not docked";
  }
}

}  // namespace

void PrintMenu(std::ostream& out, const CMenu& menu, int indent) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  for (const CMenu::Item& item : menu.Items()) {
    std::string marks;
    // Either flag counts as disabled, so an item carrying both gets one mark.
    if (item.flags & (MF_GRAYED | MF_DISABLED)) marks += " (disabled)";
    if (item.flags & MF_CHECKED) marks += " (checked)";
    if (item.flags & MF_SEPARATOR) {
      out << pad << "----\n";
    } else if (item.popup) {
      out << pad << item.text.ToUtf8() << marks << "\n";
      // Each level adds two spaces: from the default of 2, items in a first popup start at column
      // 4 and those in a nested one at 6.
      PrintMenu(out, *item.popup, indent + 2);
    } else {
      out << pad << item.id << "  " << item.text.ToUtf8() << marks << "\n";
    }
  }
}

void PrintDocTemplates(std::ostream& out, const CWinApp& app) {
  POSITION pos = app.GetFirstDocTemplatePosition();
  if (!pos) out << "  (none)\n";
  while (pos) {
    // This call also advances pos, so skipping a null template cannot repeat the loop forever.
    const CDocTemplate* t = app.GetNextDocTemplate(pos);
    if (!t) continue;
    out << "  " << t->m_nIDResource << "  " << ClassName(t->GetRuntimeClass()) << ": document "
        << ClassName(t->m_pDocClass) << ", frame " << ClassName(t->m_pFrameClass) << ", view "
        << ClassName(t->m_pViewClass) << "\n";
  }
}

void PrintCommandBars(std::ostream& out, CXTPCommandBars& bars) {
  if (bars.GetCount() == 0) out << "  (none)\n";
  for (int i = 0; i < bars.GetCount(); ++i) {
    const CXTPToolBar* bar = bars.GetAt(i);
    if (!bar) continue;
    XTP_DOCK_PLACE place = bars.GetDockPlace(bar);
    out << "  " << bar->GetTitle().ToUtf8() << " (id " << bar->GetBarID() << ", " << PositionName(place.position);
    // A negative row means the bar has no docked row, and then only the position name is shown.
    if (place.row >= 0) out << " row " << place.row << " place " << place.index;
    out << "):";
    for (int c = 0; c < bar->GetControlCount(); ++c) {
      const CXTPControl* control = bar->GetControl(c);
      if (!control) continue;
      // A group mark goes between controls, not before the first: IDs 10 and 11, both beginning a
      // group, print as " 10 | 11".
      if (control->GetBeginGroup() && c > 0) out << " |";
      out << " " << control->GetID();
    }
    out << "\n";
  }
}

}  // namespace celdra
