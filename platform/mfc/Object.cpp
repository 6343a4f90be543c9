/*
 * Implements run-time type checks and creation by class name. Kinship is decided by walking base
 * pointers from record to record; names matter only for lookup. AfxClassInit files a record under
 * the module that contains it, and FromName visits those per-module lists in the chain's search
 * order.
 */
#include "mfc/Object.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "mfc/Module.h"
#include "win/Module.h"
#include "win/Text.h"

// The null base pointer ends the walk in IsDerivedFrom.
constinit CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr,
                                                 nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return pClass && GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    // Compares record addresses, not names, so equally named classes in two modules stay distinct.
    // A class counts as derived from itself.
    if (c == base) return TRUE;
  }
  return FALSE;
}

namespace {
std::map<HINSTANCE, std::vector<CRuntimeClass*>>& Registry() {
  static std::map<HINSTANCE, std::vector<CRuntimeClass*>> registry;
  return registry;
}
}  // namespace

void AfxClassInit(CRuntimeClass* pNewClass) {
  if (!pNewClass) return;
  // The module is deduced from the record's own address, not from who calls, so a class is dropped
  // together with the module that holds it.
  HINSTANCE module = ModuleFromAddress(pNewClass);
  auto& list = Registry()[module];
  if (std::find(list.begin(), list.end(), pNewClass) == list.end()) list.push_back(pNewClass);
  afx::NoteModule(module);
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
  if (!className) return nullptr;
  auto& registry = Registry();
  for (HINSTANCE module : afx::ModuleSearchOrder(nullptr)) {
    auto it = registry.find(module);
    if (it == registry.end()) continue;
    for (CRuntimeClass* c : it->second) {
      // The match is case-sensitive, and the first hit wins: the earlier module in the search
      // order, then the earlier registration within it.
      if (std::strcmp(c->m_lpszClassName, className) == 0) return c;
    }
  }
  return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className) {
  return className ? FromName(win::ToUtf8(className).c_str()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
  CRuntimeClass* c = FromName(className);
  return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR className) {
  CRuntimeClass* c = FromName(className);
  return c ? c->CreateObject() : nullptr;
}

namespace afx {
// `fn` must not register or forget classes of this module, as that would invalidate the list being
// iterated.
void ForEachRegisteredClass(HINSTANCE module, void (*fn)(CRuntimeClass*, void*), void* context) {
  auto it = Registry().find(module);
  if (it == Registry().end()) return;
  for (CRuntimeClass* c : it->second) fn(c, context);
}

void ForgetModuleClasses(HINSTANCE module) { Registry().erase(module); }
}  // namespace afx
