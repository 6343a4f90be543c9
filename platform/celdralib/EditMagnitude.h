#pragma once
// The host's unit edits. An edit holds one magnitude; its window text is a plain number in the
// unit shown, and the program reads and writes it in the value unit (both chosen by name from
// the edit's unit table). The limits refuse a value outside them with a message naming the
// range in the unit shown.
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "mfc/DataExchange.h"

struct MagnitudeUnit {
  CString name;
  double size;  // in the edit's reference unit (degrees, seconds, metres, hertz, percent)
};

class CEditMagnitude : public CEdit {
public:
  explicit CEditMagnitude(double value = 0.0) : m_value(value) {}

  // Loads the unit table; the value and shown units stay when the table still has them, else
  // both are the edit's default unit. The other operations load it on first use.
  virtual void InitUnits();
  // Shows the value in unit `name` (case ignored); with bValueUnit the program's values are in
  // it too. FALSE, nothing changed, for a name the table does not hold.
  BOOL SelectUnit(LPCTSTR name, BOOL bValueUnit = FALSE);
  CString GetUnit() const { return m_shown.name; }
  CString GetValueUnit() const { return m_valueUnit.name; }
  const std::vector<MagnitudeUnit>& GetUnits();

  // In the value unit.
  void SetValue(double value);
  // The typed value in the value unit. A text that is no number or a value outside the limits
  // is refused: the message says why, and the last accepted value is returned.
  double GetValue();
  // Whether the text holds an acceptable value; no message.
  BOOL IsValueValid();
  // FALSE with `message` set when the text holds no acceptable value.
  BOOL ReadValue(double& value, CString& message);
  // Limits in the value unit; they apply from then on, whatever unit is shown later.
  void SetMin(double value);
  void SetMax(double value);

protected:
  virtual std::vector<MagnitudeUnit> LoadUnits() const = 0;
  virtual CString DefaultUnit() const = 0;
  void ShowValue();

private:
  void EnsureLoaded();
  const MagnitudeUnit* FindUnit(const CString& name) const;
  CString Number(double reference) const;
  std::vector<MagnitudeUnit> m_units;
  MagnitudeUnit m_valueUnit{L"", 1.0};
  MagnitudeUnit m_shown{L"", 1.0};
  double m_value;  // in the value unit until the table is loaded, then in the reference unit
  bool m_loaded = false;
  CString m_shownText;  // the text last written
  bool m_hasMin = false, m_hasMax = false;
  double m_min = 0, m_max = 0;  // reference unit
};

// degrees (default), radians, arcminutes, arcseconds.
class CEditAngle : public CEditMagnitude {
public:
  using CEditMagnitude::CEditMagnitude;

protected:
  std::vector<MagnitudeUnit> LoadUnits() const override;
  CString DefaultUnit() const override { return L"degrees"; }
};

// milliseconds, seconds (default), minutes, hours, days, weeks, months (30 d), years (365.25 d),
// decades (3652.5 d).
class CEditTimespan : public CEditMagnitude {
public:
  using CEditMagnitude::CEditMagnitude;

protected:
  std::vector<MagnitudeUnit> LoadUnits() const override;
  CString DefaultUnit() const override { return L"seconds"; }
};

// A time span that can also be shown in "orbits": nominal periods of the orbit handed over.
class CEditTimespanOrbit : public CEditTimespan {
public:
  using CEditTimespan::CEditTimespan;
  // An empty wrapper takes the "orbits" unit away; call InitUnits after.
  void SetOrbit(const Vormek::CXOrbit& orbit);

protected:
  std::vector<MagnitudeUnit> LoadUnits() const override;

private:
  double m_periodSeconds = 0;
};

// meters, kilometers (default), miles, nautical miles.
class CEditDistance : public CEditMagnitude {
public:
  using CEditMagnitude::CEditMagnitude;

protected:
  std::vector<MagnitudeUnit> LoadUnits() const override;
  CString DefaultUnit() const override { return L"kilometers"; }
};

// Hz, kHz, MHz, GHz (default).
class CEditFrequency : public CEditMagnitude {
public:
  using CEditMagnitude::CEditMagnitude;

protected:
  std::vector<MagnitudeUnit> LoadUnits() const override;
  CString DefaultUnit() const override { return L"GHz"; }
};

// percent (default), fraction (1 = 100 percent).
class CEditPercent : public CEditMagnitude {
public:
  using CEditMagnitude::CEditMagnitude;

protected:
  std::vector<MagnitudeUnit> LoadUnits() const override;
  CString DefaultUnit() const override { return L"percent"; }
};

// Binds the edit to control nIDC and exchanges its value (value unit); a refused value fails the
// exchange with the edit's message.
void DDX_Magnitude(CDataExchange* pDX, int nIDC, CEditMagnitude& edit, double& value);
