#pragma once
// One table per wizard page binds each remembered value to its settings key, the page member or
// edit, the control, how they are exchanged, the field of the plug-in's parameter block B it fills,
// its default and its accepted range. Exchange, reading the settings, writing them and filling the
// block all walk the same rows, so a default lives in one place: a row that fills a field takes
// the field's value in a default block unless it states its own. The settings section is the
// caller's: each plug-in's wizard keeps its own.
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <variant>

#include "brindel/App.h"
#include "celdralib/EditMagnitude.h"
#include "common/Message.h"
#include "mfc/DataExchange.h"

namespace bindings {

enum class Exchange {
  Check,      // an int check state, stored as a bool
  Integer,    // an int as the edit's text, stored as an int
  Magnitude,  // a host unit edit holding its own value (value unit), stored as a double
  Real,       // a double as the edit's text, stored as a double
};

enum class Store {
  Always,
  IfChanged,  // written only when it differs from what the settings hold
};

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The block's field a row fills; none for a value that travels only through the settings.
template <class B>
using Field = std::variant<std::monostate, bool B::*, std::int32_t B::*, double B::*>;

template <class P, class B>
struct Binding {
  const wchar_t* key;
  int P::*value = nullptr;                     // Check, Integer
  double P::*real = nullptr;                   // Real
  CEditMagnitude& (*edit)(P& page) = nullptr;  // Magnitude
  int controlId = 0;
  Exchange exchange = Exchange::Check;
  Field<B> field = {};
  std::optional<double> defaultValue = {};  // only where it is not the field's own default
  double minimum = -kUnbounded;
  double maximum = kUnbounded;
  const wchar_t* rangeMessage = nullptr;  // an Integer row's refusal; else the framework's text
  Store store = Store::Always;
  // Rows that count only for some states of the page (a key of one colour-map kind): none, always.
  bool (*applies)(const P& page) = nullptr;
};

template <class P, class B>
bool Applies(const Binding<P, B>& r, const P& page) {
  return !r.applies || r.applies(page);
}

template <class B>
const B& DefaultBlock() {
  static const B block{};
  return block;
}

template <class P, class B>
double DefaultOf(const Binding<P, B>& r) {
  if (r.defaultValue) return *r.defaultValue;
  // A block without fields (the settings alone keep the values) has no default of its own.
  if constexpr (std::is_empty_v<B>) return 0.0;
  else
    return std::visit(
        [](auto field) -> double {
          if constexpr (std::is_same_v<decltype(field), std::monostate>) {
            return 0.0;
          } else {
            return static_cast<double>(DefaultBlock<B>().*field);
          }
        },
        r.field);
}

template <class P, class B>
bool IsBounded(const Binding<P, B>& r) {
  return r.minimum > -kUnbounded || r.maximum < kUnbounded;
}

template <class P, class B>
bool InRange(const Binding<P, B>& r, double value) {
  return value >= r.minimum && value <= r.maximum;
}

// Binds the controls; for Check and Integer rows also exchanges the values (with the range check
// of an Integer row when reading).
template <class P, class B>
void ExchangeBindings(CDataExchange* pDX, P& page, std::span<const Binding<P, B>> rows) {
  for (const Binding<P, B>& r : rows) {
    switch (r.exchange) {
      case Exchange::Check: DDX_Check(pDX, r.controlId, page.*r.value); break;
      case Exchange::Integer:
        DDX_Text(pDX, r.controlId, page.*r.value);
        if (!IsBounded(r)) break;
        if (r.rangeMessage) {
          if (pDX->m_bSaveAndValidate && !InRange(r, page.*r.value)) pDX->FailWith(r.rangeMessage);
        } else {
          DDV_MinMaxInt(pDX, page.*r.value, r.minimum > -kUnbounded ? static_cast<int>(r.minimum) : INT_MIN,
                        r.maximum < kUnbounded ? static_cast<int>(r.maximum) : INT_MAX);
        }
        break;
      case Exchange::Magnitude: DDX_Control(pDX, r.controlId, r.edit(page)); break;
      case Exchange::Real: DDX_Text(pDX, r.controlId, page.*r.real); break;
    }
  }
}

// The unit edits' limits, from the rows' ranges.
template <class P, class B>
void LimitBindings(P& page, std::span<const Binding<P, B>> rows) {
  for (const Binding<P, B>& r : rows) {
    if (r.exchange != Exchange::Magnitude) continue;
    if (r.minimum > -kUnbounded) r.edit(page).SetMin(r.minimum);
    if (r.maximum < kUnbounded) r.edit(page).SetMax(r.maximum);
  }
}

// The defaults into the members and edits.
template <class P, class B>
void ShowDefaults(P& page, std::span<const Binding<P, B>> rows) {
  for (const Binding<P, B>& r : rows) {
    if (r.exchange == Exchange::Magnitude) r.edit(page).SetValue(DefaultOf(r));
    else if (r.exchange == Exchange::Real) page.*r.real = DefaultOf(r);
    else page.*r.value = static_cast<int>(DefaultOf(r));
  }
}

// The stored values (or the defaults) into the members of Check and Integer rows only: what a
// page may read before it has a window. An Integer value stored outside the row's range reads
// as the default, so a value the page would refuse never comes back from the settings.
template <class P, class B>
void LoadMemberBindings(const wchar_t* section, P& page, std::span<const Binding<P, B>> rows) {
  CConfigurationManager* conf = TApp::GetConf();
  for (const Binding<P, B>& r : rows) {
    if (!Applies(r, page)) continue;
    const double def = DefaultOf(r);
    switch (r.exchange) {
      case Exchange::Check: page.*r.value = conf->GetProfileBool(section, r.key, def != 0) ? 1 : 0; break;
      case Exchange::Integer: {
        int value = conf->GetProfileIntW(section, r.key, static_cast<int>(def));
        page.*r.value = InRange(r, value) ? value : static_cast<int>(def);
        break;
      }
      case Exchange::Real: page.*r.real = conf->GetProfileDouble(section, r.key, def); break;
      case Exchange::Magnitude: break;
    }
  }
}

// The stored values (or the defaults) into the members and edits; the caller refreshes the
// controls of Check and Integer rows.
template <class P, class B>
void LoadBindings(const wchar_t* section, P& page, std::span<const Binding<P, B>> rows) {
  LoadMemberBindings(section, page, rows);
  CConfigurationManager* conf = TApp::GetConf();
  for (const Binding<P, B>& r : rows)
    if (r.exchange == Exchange::Magnitude && Applies(r, page))
      r.edit(page).SetValue(conf->GetProfileDouble(section, r.key, DefaultOf(r)));
}

// Whether every unit edit holds an acceptable value; the first that does not is reported with
// the edit's own message, and nothing is read past it.
template <class P, class B>
bool ValidateBindings(P& page, std::span<const Binding<P, B>> rows) {
  for (const Binding<P, B>& r : rows) {
    if (r.exchange != Exchange::Magnitude || !Applies(r, page)) continue;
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
template <class P, class B>
void SaveBindings(const wchar_t* section, P& page, std::span<const Binding<P, B>> rows) {
  CConfigurationManager* conf = TApp::GetConf();
  for (const Binding<P, B>& r : rows) {
    if (!Applies(r, page)) continue;
    switch (r.exchange) {
      case Exchange::Check: conf->WriteProfileBool(section, r.key, page.*r.value != 0); break;
      case Exchange::Integer: conf->WriteProfileInt(section, r.key, page.*r.value); break;
      case Exchange::Real: conf->WriteProfileDouble(section, r.key, page.*r.real); break;
      case Exchange::Magnitude: {
        double value = r.edit(page).GetValue();
        if (r.store == Store::IfChanged && conf->GetProfileDouble(section, r.key, DefaultOf(r)) == value) break;
        conf->WriteProfileDouble(section, r.key, value);
        break;
      }
    }
  }
}

namespace detail {
template <class B>
void Assign(B& block, const Field<B>& field, double number, int integer) {
  std::visit(
      [&](auto f) {
        using F = decltype(f);
        if constexpr (std::is_same_v<F, bool B::*>) block.*f = integer != 0;
        else if constexpr (std::is_same_v<F, std::int32_t B::*>) block.*f = integer;
        else if constexpr (std::is_same_v<F, double B::*>) block.*f = number;
      },
      field);
}
}  // namespace detail

// The members and edits into the block's fields the rows name.
template <class P, class B>
void ApplyBindings(P& page, std::span<const Binding<P, B>> rows, B& block) {
  for (const Binding<P, B>& r : rows) {
    if (r.exchange == Exchange::Magnitude) {
      detail::Assign(block, r.field, r.edit(page).GetValue(), 0);
    } else if (r.exchange == Exchange::Real) {
      detail::Assign(block, r.field, page.*r.real, static_cast<int>(page.*r.real));
    } else {
      const int v = page.*r.value;
      detail::Assign(block, r.field, static_cast<double>(v), v);
    }
  }
}

// The fields the rows name back to a default block's values.
template <class P, class B>
void ClearBindingFields(std::span<const Binding<P, B>> rows, B& block) {
  for (const Binding<P, B>& r : rows) {
    std::visit(
        [&](auto f) {
          if constexpr (!std::is_same_v<decltype(f), std::monostate>) block.*f = DefaultBlock<B>().*f;
        },
        r.field);
  }
}

}  // namespace bindings
