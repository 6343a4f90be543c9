#pragma once
// The runtime view of Members.def: one row per member, for the model's handler registration
// and for the test that proves every member is answered with its stated types; and each
// member's id by name (Vormek::Member), which the model's handlers register under.
#include <span>

#include "mfc/Dispatch.h"

namespace Vormek {

#define DISP_BEGIN(I) I,
#define DISP_END(I)
#define DISP_GET(I, M, Id, R)
#define DISP_PGET(I, M, Id, R, ...)
#define DISP_PUT(I, M, Id, V)
#define DISP_PPUT(I, M, Id, ...)
#define DISP_METHOD(I, M, Id, R, ...)
enum class Interface : unsigned short {
#include "celdralib/automation/Members.def"
};

enum class MemberKind { Get, ParamGet, Put, Method };

// A member named as the wrappers name it: Member::CXOrbit::Height, and for a put
// Member::CXSatellite::SetVisible, so that a get and a put of one property stay apart.
struct MemberId {
  Interface iface;
  DISPID id;
  MemberKind kind;
};

namespace Member {
#define DISP_BEGIN(I) struct I {
#define DISP_END(I) \
  }                 \
  ;
#define DISP_GET(I, M, Id, R) static constexpr MemberId M{Interface::I, Id, MemberKind::Get};
#define DISP_PGET(I, M, Id, R, ...) static constexpr MemberId M{Interface::I, Id, MemberKind::ParamGet};
#define DISP_PUT(I, M, Id, V) static constexpr MemberId Set##M{Interface::I, Id, MemberKind::Put};
#define DISP_PPUT(I, M, Id, ...) static constexpr MemberId Set##M{Interface::I, Id, MemberKind::Put};
#define DISP_METHOD(I, M, Id, R, ...) static constexpr MemberId M{Interface::I, Id, MemberKind::Method};
#include "celdralib/automation/Members.def"
}  // namespace Member

struct MemberInfo {
  Interface iface;
  const char* interfaceName;
  const char* name;
  DISPID id;
  MemberKind kind;
  VARTYPE result;  // VT_EMPTY: none
  std::span<const VARTYPE> args;

  WORD Flags() const {
    return kind == MemberKind::Put      ? DISPATCH_PROPERTYPUT
           : kind == MemberKind::Method ? DISPATCH_METHOD
                                        : DISPATCH_PROPERTYGET;
  }
};

std::span<const MemberInfo> AutomationMembers();
std::span<const Interface> AutomationInterfaces();
const char* InterfaceName(Interface iface);
// The row for a call, or null when the interface has no such member for that call kind.
const MemberInfo* FindMember(Interface iface, DISPID id, WORD flags);

}  // namespace Vormek
