#pragma once
// CObject and run-time classes: each class declared dynamic has one CRuntimeClass naming it,
// its size and its base; dynamic-creation classes can be made from it. Classes registered with
// AfxClassInit can be found by name; the search walks the module chain (see mfc/Module.h).
#include "win/Types.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;  // unused; kept for the platform's layout

  // A new object of this class, or null when the class has no dynamic creation.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // A class registered with AfxClassInit, searched along the module chain; null when unknown.
  static CRuntimeClass* FromName(LPCSTR className);
  static CRuntimeClass* FromName(LPCWSTR className);
  static CObject* CreateObject(LPCSTR className);
  static CObject* CreateObject(LPCWSTR className);
};

class CObject {
public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  static CRuntimeClass classCObject;
  static constexpr CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                             \
public:                                                                         \
  static CRuntimeClass class##class_name;                                       \
  static constexpr CRuntimeClass* GetThisClass() { return &class##class_name; } \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// The records are constant-initialised (GetThisClass is constexpr), so they are complete before
// any static initialiser of any module looks at them.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                                    \
  constinit CRuntimeClass class_name::class##class_name = {                                                        \
      #class_name, static_cast<int>(sizeof(class_name)), schema, create, RUNTIME_CLASS(base_class_name), nullptr}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Registers a class with the class list of the module that holds it, so that it can be found
// by name. Idempotent.
void AfxClassInit(CRuntimeClass* pNewClass);
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

template <class Target, class Source>
Target* AfxDynamicDownCast(Source* object) {
  return object && object->IsKindOf(RUNTIME_CLASS(Target)) ? static_cast<Target*>(object) : nullptr;
}
// The object as that class when it is one, else null.
#define DYNAMIC_DOWNCAST(class_name, object) (::AfxDynamicDownCast<class_name>(object))

template <class Target, class Source>
Target* AfxStaticDownCast(Source* object) {
  // A wrong class here would be undefined behaviour on the platform; here it is refused.
  return AfxDynamicDownCast<Target>(object);
}
#define STATIC_DOWNCAST(class_name, object) (::AfxStaticDownCast<class_name>(object))

// The classes registered by one module, newest last (for checks and the module chain).
namespace afx {
void ForEachRegisteredClass(HINSTANCE module, void (*fn)(CRuntimeClass*, void*), void* context);
void ForgetModuleClasses(HINSTANCE module);
}  // namespace afx
