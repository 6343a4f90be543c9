#pragma once
// The host's date pickers: a drop-down combo whose text is an instant "YYYY-MM-DD HH:MM:SS"
// (UTC) and whose list offers the scenario's start and end. A start picker shows its start, the
// end picker (SetStopTimeCombo) its end; coupled pickers (SetPeer) keep each other's instant.
// Picking an item takes its instant at once; typed text is taken by Update (the owner calls it
// when the picker loses the focus); text that is no instant leaves the picker invalid.
#include <vector>

#include "celdralib/TComboBox.h"

namespace celdra {
// "YYYY-MM-DD HH:MM:SS" of an automation date, to the nearest second; "" outside the years
// 100..9999.
CString FormatInstant(DATE t);
// Reads "YYYY-MM-DD[ HH:MM[:SS[.fff]]]" (a 'T' in place of the blank and a final 'Z' allowed).
bool ParseInstant(const CString& text, DATE& t);
// Automation dates on a line: before 1899-12-30 the fraction counts forward from the integer
// part, so the days are mapped before they are compared or subtracted.
double LinearDays(DATE t);
DATE FromLinearDays(double days);
}  // namespace celdra

template <class Base>
class CDatePickerComboBase : public Base {
public:
  CDatePickerComboBase(DATE start, DATE end) : m_start(start), m_end(end) {}

  // The set-up: the list of the scenario's span, and the instant shown.
  virtual void Init();
  // Takes the typed text: a valid instant becomes the picker's (and its peer's) instant.
  virtual void Update();

  void SetStart(DATE t);
  void SetEnd(DATE t);
  DATE GetStart() const { return m_start; }
  DATE GetEnd() const { return m_end; }
  // FALSE while the text holds no instant.
  BOOL IsValidTime() const { return m_valid; }
  void SetPeer(CDatePickerComboBase* peer) { m_peer = peer; }
  void SetStopTimeCombo(bool stop) { m_stop = stop; }
  bool IsStopTimeCombo() const { return m_stop; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  void Show();
  void Take(DATE t);

  DATE m_start;
  DATE m_end;
  bool m_stop = false;
  bool m_valid = true;
  CDatePickerComboBase* m_peer = nullptr;
  std::vector<DATE> m_items;
  CString m_shown;
};

using CDatePickerCombo = CDatePickerComboBase<TComboBox>;
