#pragma once
// The chart wizard's vocabulary: the names shown and stored for the chart groups, x-axis types,
// y-axis types, chart styles and backgrounds, and which of them each chart type offers (as its
// catalogue row states). Every name-to-value lookup compares the whole text, case counting; a
// text outside a table gives 0. The combos that present and remember the choices are below.
#include <vector>

#include "controls/ChartTypes.h"
#include "celdralib/TComboBox.h"

// Names; "" for a value without one (x-axis 13 is never offered).
CString GetChartGroupName(int group);
CString GetXAxisName(int xAxis);
CString GetYAxisName(int yAxis);
CString GetChartStyleName(int style);
int GetChartGroupFromName(const CString& name);
int GetXAxisFromName(const CString& name);
int GetYAxisFromName(const CString& name);
int GetChartStyleFromName(const CString& name);
// The kit appearance of a background name: "White" and "Black"; "" for any other text.
CString GetBackgroundAppearance(const CString& name);

// What a chart type offers, in list order; the first entry is the preselected default. Empty for
// a combination that offers nothing.
std::vector<int> GetOfferedXAxes(int chartType);
std::vector<int> GetOfferedStyles(int chartType, int xAxis);
std::vector<int> GetOfferedYAxes(int chartType);

// The first item whose text equals `text` exactly (case counts), or -1. The framework's own
// FindStringExact ignores case, which the stored names must not.
int FindComboStringExact(const CComboBox& combo, const CString& text);

// The combos of the parameter pages. Init fills the offers and restores the stored name by exact
// match (a name the list does not hold keeps the default); Save stores the selected name and
// answers its value. With nothing selected, Save stores nothing and answers 0. The background
// combo fills itself when bound to its control (the host combo's Init hook); the others are
// filled by their page, which knows the chart type.
class TComboXAxis : public TComboBox {
public:
  void Init(int chartType);
  int Save();  // XAxisType; "Charts"/"LastXAxis"
};

class TComboYAxis : public TComboBox {
public:
  void Init(int chartType);
  int Save();  // YAxisType; "Charts"/"YaxisSSO", an int
};

class TComboStyle : public TComboBox {
public:
  void Init(int chartType, int xAxis);
  int Save();  // ChartStyle; "Charts"/"LastChartStyle"
};

class TComboBackground : public TComboBox {
public:
  void Init() override;
  CString Save();  // the appearance; "Charts"/"Background"
};
