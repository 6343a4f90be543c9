#pragma once
// Number <-> text, always with the "C" conventions (a '.' decimal point, no grouping) whatever
// the process locale: settings files and exported data must read back the same everywhere.
#include <string_view>

#include "mfc/String.h"

// Shortest text that reads back as exactly the same double ("0.1", "1e+300", "nan", "inf").
CString ToString(double value);
// Fixed notation with `decimals` digits after the point (0..17); ToString(26.98, 4) is "26.9800".
CString ToString(double value, int decimals);
CString ToString(int value);

// The whole text (blanks around it allowed) as a number; false, value untouched, when it is not
// one or does not fit. Doubles accept the decimal and exponent forms and "nan"/"inf".
bool ToDouble(std::wstring_view text, double& value);
// Decimal integers with an optional sign; "12.5", "0x10" and "12abc" are not integers.
bool ToInt(std::wstring_view text, int& value);
