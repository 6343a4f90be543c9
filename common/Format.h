#pragma once
// One-argument wide formatting on the Boost formatter: type-safe, so a directive's type letter
// never reinterprets the argument ("%d" with a text gives the text). A format whose directive
// count is not one raises boost::io::format_error; every caller passes a fixed format.
#include "mfc/String.h"

CString FormatString(const wchar_t* format, const wchar_t* text);
CString FormatInt(const wchar_t* format, int value);
CString FormatDouble(const wchar_t* format, double value);
