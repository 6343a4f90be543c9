#pragma once
// What a failing automation call reports, for the member tests.
#include <functional>
#include <string>

#include "celdralib/automation/Vormek.h"
#include "model/dispatch/DispatchObject.h"

namespace model::failures {

// The failure code of a call, 0 when it succeeds; its text into *text.
inline WORD CodeOf(const std::function<void()>& f, std::wstring* text = nullptr) {
  try {
    f();
  } catch (COleDispatchException* e) {
    WORD c = e->m_wCode;
    if (text) *text = e->m_strDescription.GetString();
    e->Delete();
    return c;
  }
  return 0;
}
inline const WORD kInvalid = static_cast<WORD>(DispatchError::InvalidArgument);

}  // namespace model::failures
