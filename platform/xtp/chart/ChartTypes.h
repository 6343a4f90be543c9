#pragma once
// Value types of the kit chart control: colours, fonts and the enumerations its elements take.
#include <cstdint>
#include <string>

#include "win/Gdi.h"  // LOGFONT
#include "win/Types.h"

enum XTPChartScaleType { xtpChartScaleQualitative = 0, xtpChartScaleNumerical = 1, xtpChartScaleDateTime = 2 };

enum XTPChartDashStyle {
  xtpChartDashStyleEmpty = 0,
  xtpChartDashStyleSolid = 1,
  xtpChartDashStyleDash = 2,
  xtpChartDashStyleDot = 3,
  xtpChartDashStyleDashDot = 4,
  xtpChartDashStyleDashDotDot = 5,
};

enum XTPChartFillMode { xtpChartFillEmpty = 0, xtpChartFillSolid = 1, xtpChartFillGradient = 2, xtpChartFillHatch = 3 };

enum XTPChartHatchStyle {
  xtpChartHatchStyleHorizontal = 0,
  xtpChartHatchStyleVertical = 1,
  xtpChartHatchStyleForwardDiagonal = 2,
  xtpChartHatchStyleBackwardDiagonal = 3,
  xtpChartHatchStyleCross = 4,
  xtpChartHatchStyleDiagonalCross = 5,
};

enum XTPChartMarkerType {
  xtpChartMarkerCircle = 0,
  xtpChartMarkerSquare = 1,
  xtpChartMarkerDiamond = 2,
  xtpChartMarkerTriangle = 3,
  xtpChartMarkerCross = 4,
};

enum XTPChartNumberFormatCategory {
  xtpChartGeneral = 0,
  xtpChartNumber = 1,  // fixed decimals (decimal places < 0: as many as the tick step needs)
  xtpChartCurrency = 2,
  xtpChartPercentage = 3,
  xtpChartScientific = 4,  // exponent form; a printf pattern such as "%.0e" may be given
  xtpChartDateTime = 5,    // strftime-like pattern on automation dates
};

enum XTPChartLegendAlignment {
  xtpChartLegendNear = 0,
  xtpChartLegendCenter = 1,
  xtpChartLegendFar = 2,
  xtpChartLegendFarOutside = 3,
  xtpChartLegendNearOutside = 4,
};

enum XTPChartLegendDirection { xtpChartLegendTopToBottom = 0, xtpChartLegendLeftToRight = 1 };

enum XTPChartDocking { xtpChartDockTop = 0, xtpChartDockBottom = 1, xtpChartDockLeft = 2, xtpChartDockRight = 3 };

enum XTPChartStringAlignment { xtpChartAlignNear = 0, xtpChartAlignCenter = 1, xtpChartAlignFar = 2 };

// An ARGB colour 0xAARRGGBB. Alpha 0 is the empty colour: the element then takes the appearance's colour.
class CXTPChartColor {
public:
  using ARGB = std::uint32_t;
  CXTPChartColor() = default;
  CXTPChartColor(ARGB argb) : m_argb(argb) {}
  static CXTPChartColor FromArgb(BYTE a, BYTE r, BYTE g, BYTE b) {
    return CXTPChartColor((ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b));
  }
  // Windows colours are 0x00BBGGRR; the result is opaque.
  static CXTPChartColor FromCOLORREF(COLORREF c) {
    return FromArgb(0xFF, BYTE(c & 0xFF), BYTE((c >> 8) & 0xFF), BYTE((c >> 16) & 0xFF));
  }
  COLORREF ToCOLORREF() const { return COLORREF(GetR()) | (COLORREF(GetG()) << 8) | (COLORREF(GetB()) << 16); }
  ARGB GetValue() const { return m_argb; }
  void SetValue(ARGB argb) { m_argb = argb; }
  BYTE GetA() const { return BYTE(m_argb >> 24); }
  BYTE GetR() const { return BYTE(m_argb >> 16); }
  BYTE GetG() const { return BYTE(m_argb >> 8); }
  BYTE GetB() const { return BYTE(m_argb); }
  bool IsEmpty() const { return GetA() == 0; }
  friend bool operator==(const CXTPChartColor& a, const CXTPChartColor& b) { return a.m_argb == b.m_argb; }
  operator ARGB() const { return m_argb; }

  static constexpr ARGB Empty = 0x00000000;
  static constexpr ARGB Black = 0xFF000000;
  static constexpr ARGB White = 0xFFFFFFFF;
  static constexpr ARGB Red = 0xFFFF0000;
  static constexpr ARGB Green = 0xFF008000;
  static constexpr ARGB Blue = 0xFF0000FF;
  static constexpr ARGB Orange = 0xFFFFA500;
  static constexpr ARGB DarkRed = 0xFF8B0000;
  static constexpr ARGB DarkGreen = 0xFF006400;
  static constexpr ARGB Gray = 0xFF808080;
  static constexpr ARGB DarkSlateGray = 0xFF2F4F4F;
  static constexpr ARGB LightYellow = 0xFFFFFFE0;
  static constexpr ARGB Yellow = 0xFFFFFF00;
  static constexpr ARGB Cyan = 0xFF00FFFF;

private:
  ARGB m_argb = Empty;
};

// A font of a chart element. The element owns it and keeps the same object for its whole life, so
// callers may remember fonts by address (the high-DPI scaling does).
class CXTPChartFont {
public:
  CXTPChartFont();
  explicit CXTPChartFont(const LOGFONT& lf) : m_lf(lf), m_serial(NextSerial()) {}
  CXTPChartFont(const wchar_t* face, LONG heightPixels, LONG weight = 400);
  // A copy is another font: it gets its own serial.
  CXTPChartFont(const CXTPChartFont& other) : m_lf(other.m_lf), m_serial(NextSerial()) {}
  CXTPChartFont& operator=(const CXTPChartFont& other) {
    m_lf = other.m_lf;
    return *this;
  }
  // Unique over the process's life, unlike the address, which a later font may reuse once this
  // one is gone: remember fonts by address and serial together.
  std::uint64_t GetSerial() const { return m_serial; }
  void SetLogFont(const LOGFONT& lf) { m_lf = lf; }
  const LOGFONT& GetLogFont() const { return m_lf; }
  // Tahoma 12 pt at 96 dpi; the caller owns the result (elements' SetFont takes it over).
  static CXTPChartFont* GetTahoma12();
  double GetPixelSize() const;
  bool IsBold() const { return m_lf.lfWeight >= 600; }
  bool IsItalic() const { return m_lf.lfItalic != 0; }

  LOGFONT m_lf;

private:
  static std::uint64_t NextSerial();
  std::uint64_t m_serial;
};
