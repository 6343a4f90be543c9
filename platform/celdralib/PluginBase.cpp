/*
 * Holds two process-wide tables: the plug-in objects that exist, kept up to date by the base
 * constructor and destructor, and the host's answers by message id. Commands and broadcasts walk
 * the first table; the base SendMessage looks in the second, so a plug-in that does not override
 * it gives the host's answer. The scope class swaps one answer for a while by way of the same
 * table.
 */
#include "celdralib/PluginBase.h"

#include <algorithm>
#include <map>

namespace {
// Built on first use, so a plug-in object constructed during static initialisation finds the list
// ready, and the list outlives such an object.
std::vector<Vormek::CPluginBase*>& Plugins() {
  static std::vector<Vormek::CPluginBase*> plugins;
  return plugins;
}
std::map<UINT, Vormek::CPluginBase::HostAnswer>& Answers() {
  static std::map<UINT, Vormek::CPluginBase::HostAnswer> answers;
  return answers;
}
}  // namespace

namespace Vormek {

// The object is listed before its derived part is built; a virtual call made on it until then
// reaches the base version.
CPluginBase::CPluginBase() { Plugins().push_back(this); }

CPluginBase::~CPluginBase() {
  auto& p = Plugins();
  p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

bool CPluginBase::IsValidPlugIn() { return true; }
int CPluginBase::Install() { return 0; }
UINT CPluginBase::Uninstall() { return 0; }

UINT CPluginBase::SendMessage(UINT message, void* data) {
  auto it = Answers().find(message);
  if (it == Answers().end()) return 0;
  // A copy: the answer may replace itself while it runs.
  HostAnswer answer = it->second;
  return answer(message, data);
}

LPCTSTR CPluginBase::GetDescription() { return L""; }
bool CPluginBase::IsUninstallable() { return false; }
BOOL CPluginBase::OnCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*) { return FALSE; }

void CPluginBase::SetHostAnswer(UINT message, HostAnswer answer) {
  if (answer) Answers()[message] = std::move(answer);
  else Answers().erase(message);
}

void CPluginBase::RemoveHostAnswer(UINT message) { Answers().erase(message); }
bool CPluginBase::HasHostAnswer(UINT message) { return Answers().count(message) != 0; }

std::vector<CPluginBase*> CPluginRegistry::GetPlugins() { return Plugins(); }
int CPluginRegistry::GetCount() { return static_cast<int>(Plugins().size()); }

bool CPluginRegistry::Contains(const CPluginBase* plugin) {
  const auto& p = Plugins();
  return std::find(p.begin(), p.end(), plugin) != p.end();
}

BOOL CPluginRegistry::RouteCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Over a copy, each still checked: a command may unload a plug-in.
  for (CPluginBase* p : GetPlugins())
    if (Contains(p) && p->OnCmdMsg(nId, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

UINT CPluginRegistry::Broadcast(UINT message, void* data) {
  UINT first = 0;
  // Over a copy for the same reason as in RouteCmdMsg: a plug-in destroyed by an earlier one is
  // skipped, and one added meanwhile is not reached.
  for (CPluginBase* p : GetPlugins()) {
    if (!Contains(p)) continue;
    UINT r = p->SendMessage(message, data);
    // Unlike command routing, a result does not stop the loop: answers 0, 5, 7 reach all three
    // plug-ins and return 5.
    if (!first) first = r;
  }
  return first;
}

}  // namespace Vormek

CHostAnswerScope::CHostAnswerScope(UINT message, Vormek::CPluginBase::HostAnswer answer) : m_message(message) {
  auto it = Answers().find(message);
  // Copied before the new answer replaces it. With no earlier answer m_previous stays empty, and
  // the destructor's SetHostAnswer then removes the entry. Nested scopes for one message must end
  // in reverse order.
  if (it != Answers().end()) m_previous = it->second;
  Vormek::CPluginBase::SetHostAnswer(message, std::move(answer));
}

CHostAnswerScope::~CHostAnswerScope() { Vormek::CPluginBase::SetHostAnswer(m_message, std::move(m_previous)); }
