/*
 * Builds three constant tables by including Members.def three times, each time with the DISP_
 * macros defined to pick out something else: full member rows, interface values, then interface
 * names. The functions below give read-only views of these tables or search them.
 */
#include "celdralib/automation/MemberTable.h"

#include "celdralib/automation/Vormek.h"

namespace Vormek {
namespace {
using namespace disp;

#define DISP_BEGIN(I)
#define DISP_END(I)
// Sig derives the result and argument types from a function type, so a row's types come from its
// own declaration.
#define DISP_GET(I, M, Id, R) {Interface::I, #I, #M, Id, MemberKind::Get, Sig<R()>::resultType, Sig<R()>::argTypes},
#define DISP_PGET(I, M, Id, R, ...) \
  {Interface::I, #I, #M, Id, MemberKind::ParamGet, Sig<R(__VA_ARGS__)>::resultType, Sig<R(__VA_ARGS__)>::argTypes},
#define DISP_PUT(I, M, Id, V) {Interface::I, #I, #M, Id, MemberKind::Put, VT_EMPTY, Sig<Void(V)>::argTypes},
#define DISP_PPUT(I, M, Id, ...) \
  {Interface::I, #I, #M, Id, MemberKind::Put, VT_EMPTY, Sig<Void(__VA_ARGS__)>::argTypes},
#define DISP_METHOD(I, M, Id, R, ...) \
  {Interface::I, #I, #M, Id, MemberKind::Method, Sig<R(__VA_ARGS__)>::resultType, Sig<R(__VA_ARGS__)>::argTypes},
const MemberInfo kMembers[] = {
#include "celdralib/automation/Members.def"
};

#define DISP_BEGIN(I) Interface::I,
#define DISP_END(I)
#define DISP_GET(I, M, Id, R)
#define DISP_PGET(I, M, Id, R, ...)
#define DISP_PUT(I, M, Id, V)
#define DISP_PPUT(I, M, Id, ...)
#define DISP_METHOD(I, M, Id, R, ...)
const Interface kInterfaces[] = {
#include "celdralib/automation/Members.def"
};

#define DISP_BEGIN(I) #I,
#define DISP_END(I)
#define DISP_GET(I, M, Id, R)
#define DISP_PGET(I, M, Id, R, ...)
#define DISP_PUT(I, M, Id, V)
#define DISP_PPUT(I, M, Id, ...)
#define DISP_METHOD(I, M, Id, R, ...)
// Expanded from the same DISP_BEGIN entries as the Interface enum, so an enum value is its name's
// index here.
const char* const kInterfaceNames[] = {
#include "celdralib/automation/Members.def"
};
}  // namespace

std::span<const MemberInfo> AutomationMembers() { return kMembers; }
std::span<const Interface> AutomationInterfaces() { return kInterfaces; }

const char* InterfaceName(Interface iface) {
  auto i = static_cast<std::size_t>(iface);
  return i < std::size(kInterfaceNames) ? kInterfaceNames[i] : "?";
}

// Flags must equal the row's single call kind; a plain and a parameterised get both count as
// DISPATCH_PROPERTYGET. The result points into the static table.
const MemberInfo* FindMember(Interface iface, DISPID id, WORD flags) {
  for (const auto& m : kMembers)
    if (m.iface == iface && m.id == id && m.Flags() == flags) return &m;
  return nullptr;
}

}  // namespace Vormek
