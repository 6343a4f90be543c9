#pragma once
// The units in which time and angle colour maps are shown. The layer keeps hours or degrees;
// the factor turns them into the chosen unit, and the choice is remembered by its text.
#include "celdralib/TComboBox.h"

// seconds ... decades, selected from "Colormaps"/"TimeUnits" when attached to its control.
class CComboBoxUnitsTime : public TComboBox {
public:
  ~CComboBoxUnitsTime() override = default;
  // Appends the eight units (the list is not emptied first) and selects the stored one.
  void Init() override;
};

// degrees, radians, selected from "Colormaps"/"AngleUnits".
class CComboBoxUnitsAngle : public TComboBox {
public:
  ~CComboBoxUnitsAngle() override = default;
  // Empties the list first: a second call still leaves two entries.
  void Init() override;
};

// The factor from hours to the selected unit (1 for any other text); stores the selected text
// (empty without a selection) as "TimeUnits".
double GetTimeUnitsFactor(CComboBox& combo);
// The factor from degrees to the selected unit; stores it as "AngleUnits".
double GetAngleUnitsFactor(CComboBox& combo);
// The factors by exact unit text, as the getters compute them (1 for any other text).
double TimeUnitsFactor(const CString& unit);
double AngleUnitsFactor(const CString& unit);
