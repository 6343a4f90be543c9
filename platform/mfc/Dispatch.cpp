/*
 * Maps a dispatch error code to its HRESULT and its user wording through one shared table, so both
 * public functions agree on how a code is read.
 */
#include "mfc/Dispatch.h"

namespace {
struct ErrorRow {
  DispatchError code;
  HRESULT result;
  const wchar_t* text;
};

// Row() falls back to this table by index, so the Failed row has to stay eighth, at index 7.
constexpr ErrorRow kErrors[] = {
    {DispatchError::None, S_OK, L"No error."},
    {DispatchError::EmptyObject, E_FAIL, L"The automation object is not set."},
    {DispatchError::MemberNotFound, DISP_E_MEMBERNOTFOUND, L"The object has no such member."},
    {DispatchError::TypeMismatch, DISP_E_TYPEMISMATCH, L"A value has the wrong type."},
    {DispatchError::BadArgCount, DISP_E_BADPARAMCOUNT, L"Wrong number of arguments."},
    {DispatchError::InjectedFault, DISP_E_EXCEPTION, L"The host call failed (injected fault)."},
    {DispatchError::InvalidArgument, E_INVALIDARG, L"An argument is out of range."},
    {DispatchError::Failed, DISP_E_EXCEPTION, L"The host call failed."},
};

const ErrorRow& Row(DispatchError code) {
  for (const auto& r : kErrors)
    if (r.code == code) return r;
  // A code with no row reads as Failed, so callers get usable text and a failing result instead of
  // a null.
  return kErrors[7];
}
}  // namespace

const wchar_t* DispatchErrorText(DispatchError code) { return Row(code).text; }
HRESULT DispatchErrorResult(DispatchError code) { return Row(code).result; }
