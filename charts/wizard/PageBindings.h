#pragma once
// One table per wizard page binds each remembered value to its settings key (section "Charts"),
// the page member, the control, how they are exchanged, the default and the accepted range.
// Exchange, reading the settings and writing them all walk the same rows, so a default lives in
// one place.
#include <climits>
#include <limits>
#include <span>

#include "brindel/App.h"
#include "celdralib/EditMagnitude.h"
#include "common/Message.h"
#include "mfc/DataExchange.h"
#include "wizard/WizardSettings.h"

namespace wizard {

enum class Exchange {
  Check,      // an int check state, stored as a bool
  Integer,    // an int as the edit's text, stored as an int
  Magnitude,  // a host unit edit holding its own value (value unit), stored as a double
};

enum class Store {
  Always,
  IfChanged,  // written only when it differs from what the settings hold
};

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

template <class P>
struct Binding {
  const wchar_t* key;
  int P::*value;                    // Check, Integer
  CEditMagnitude& (*edit)(P& page);  // Magnitude
  int controlId;
  Exchange exchange;
  double defaultValue;
  double minimum = -kUnbounded;
  double maximum = kUnbounded;
  Store store = Store::Always;
};

// Binds the controls; for Check and Integer rows also exchanges the values (with the range check
// of an Integer row when reading).
template <class P>
void ExchangeBindings(CDataExchange* pDX, P& page, std::span<const Binding<P>> rows) {
  for (const Binding<P>& r : rows) {
    switch (r.exchange) {
      case Exchange::Check: DDX_Check(pDX, r.controlId, page.*r.value); break;
      case Exchange::Integer:
        DDX_Text(pDX, r.controlId, page.*r.value);
        if (r.minimum > -kUnbounded || r.maximum < kUnbounded)
          DDV_MinMaxInt(pDX, page.*r.value, r.minimum > -kUnbounded ? static_cast<int>(r.minimum) : INT_MIN,
                        r.maximum < kUnbounded ? static_cast<int>(r.maximum) : INT_MAX);
        break;
      case Exchange::Magnitude: DDX_Control(pDX, r.controlId, r.edit(page)); break;
    }
  }
}

// The unit edits' limits, from the rows' ranges.
template <class P>
void LimitBindings(P& page, std::span<const Binding<P>> rows) {
  for (const Binding<P>& r : rows) {
    if (r.exchange != Exchange::Magnitude) continue;
    if (r.minimum > -kUnbounded) r.edit(page).SetMin(r.minimum);
    if (r.maximum < kUnbounded) r.edit(page).SetMax(r.maximum);
  }
}

// The stored values (or the defaults) into the members and edits; the caller refreshes the
// controls of Check and Integer rows.
template <class P>
void LoadBindings(P& page, std::span<const Binding<P>> rows) {
  CConfigurationManager* conf = TApp::GetConf();
  for (const Binding<P>& r : rows) {
    switch (r.exchange) {
      case Exchange::Check: page.*r.value = conf->GetProfileBool(kSection, r.key, r.defaultValue != 0) ? 1 : 0; break;
      case Exchange::Integer:
        page.*r.value = conf->GetProfileIntW(kSection, r.key, static_cast<int>(r.defaultValue));
        break;
      case Exchange::Magnitude: r.edit(page).SetValue(conf->GetProfileDouble(kSection, r.key, r.defaultValue)); break;
    }
  }
}

// Whether every unit edit holds an acceptable value; the first that does not is reported with
// the edit's own message, and nothing is read past it.
template <class P>
bool ValidateBindings(P& page, std::span<const Binding<P>> rows) {
  for (const Binding<P>& r : rows) {
    if (r.exchange != Exchange::Magnitude) continue;
    double value = 0;
    CString message;
    if (!r.edit(page).ReadValue(value, message)) {
      ShowMessage(message);
      return false;
    }
  }
  return true;
}

// The members and edits into the settings. Call after ValidateBindings and UpdateData(TRUE).
template <class P>
void SaveBindings(P& page, std::span<const Binding<P>> rows) {
  CConfigurationManager* conf = TApp::GetConf();
  for (const Binding<P>& r : rows) {
    switch (r.exchange) {
      case Exchange::Check: conf->WriteProfileBool(kSection, r.key, page.*r.value != 0); break;
      case Exchange::Integer: conf->WriteProfileInt(kSection, r.key, page.*r.value); break;
      case Exchange::Magnitude: {
        double value = r.edit(page).GetValue();
        if (r.store == Store::IfChanged && conf->GetProfileDouble(kSection, r.key, r.defaultValue) == value) break;
        conf->WriteProfileDouble(kSection, r.key, value);
        break;
      }
    }
  }
}

}  // namespace wizard
