/*
 * Feeds one argument to a boost::wformat and copies the result into a CString.
 */
#include "Format.h"

#include <boost/format.hpp>

CString FormatString(const wchar_t* format, const wchar_t* text) {
  // Null text prints as nothing; a null format has no directive, so the argument raises
  // too_many_args.
  return CString((boost::wformat(format ? format : L"") % (text ? text : L"")).str());
}

CString FormatInt(const wchar_t* format, int value) {
  return CString((boost::wformat(format ? format : L"") % value).str());
}

CString FormatDouble(const wchar_t* format, double value) {
  return CString((boost::wformat(format ? format : L"") % value).str());
}
