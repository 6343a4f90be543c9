#pragma once
// The host's projection combo: the map control's projections by name, each item holding its
// projection number.
#include "celdralib/TComboBox.h"
#include "celdralib/automation/Vormek.h"

class CComboBoxProjection : public TComboBox {
public:
  using TComboBox::Init;
  // Lists every projection the map knows (none without a map), in number order.
  void Fill(const Vormek::CKelmor& map);
  // Selects the projection of that number; an unlisted number selects nothing.
  void SetProjection(long projection);
  // The selected projection's number; a typed text that names a listed projection (case
  // ignored) counts as chosen; otherwise the first listed projection's number (0 when empty).
  long GetProjection() const;
};
