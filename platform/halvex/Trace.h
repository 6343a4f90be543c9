#pragma once
// Trace lines for developers: `Trace()(L"Installing Lumara")`. Every line is kept in a bounded
// in-process record (tests read it through Mark/Since) and goes to stderr only when the
// environment variable CELDRA_TRACE is set to anything but "" or "0".
#include <cstddef>
#include <vector>

#include "mfc/String.h"

class Trace {
public:
  void operator()(const wchar_t* text) const;
  void operator()(const CString& text) const { (*this)(text.GetString()); }

  // Number of lines traced so far in this process; a mark for Since.
  static std::size_t Mark();
  // The lines traced after the mark, oldest first (as many as the record still holds).
  static std::vector<CString> Since(std::size_t mark);
  // How many of the most recent lines the record keeps.
  static constexpr std::size_t kRecordCapacity = 10000;
};
