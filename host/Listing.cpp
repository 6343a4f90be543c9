#include "host/Listing.h"

#include <string>

#include "mfc/App.h"
#include "mfc/Menu.h"

namespace celdra {

namespace {

const char* ClassName(const CRuntimeClass* c) { return c && c->m_lpszClassName ? c->m_lpszClassName : "(none)"; }

}  // namespace

void PrintMenu(std::ostream& out, const CMenu& menu, int indent) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  for (const CMenu::Item& item : menu.Items()) {
    std::string marks;
    if (item.flags & (MF_GRAYED | MF_DISABLED)) marks += " (disabled)";
    if (item.flags & MF_CHECKED) marks += " (checked)";
    if (item.flags & MF_SEPARATOR) {
      out << pad << "----\n";
    } else if (item.popup) {
      out << pad << item.text.ToUtf8() << marks << "\n";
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
    const CDocTemplate* t = app.GetNextDocTemplate(pos);
    if (!t) continue;
    out << "  " << t->m_nIDResource << "  " << ClassName(t->GetRuntimeClass()) << ": document "
        << ClassName(t->m_pDocClass) << ", frame " << ClassName(t->m_pFrameClass) << ", view "
        << ClassName(t->m_pViewClass) << "\n";
  }
}

}  // namespace celdra
