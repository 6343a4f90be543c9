/*
 * Answers lookups about colour-map kinds, statistics and masks from constant tables, and adds the
 * answers that depend on stored settings. A kind's number is its index in kTypes, and
 * FindColormapType is the range check its getters pass before they index. Combos are filled with
 * names, and the parsers turn a name back into its value by exact match, with the first value as
 * the fallback. A legend template starts as the row's text, gets its line breaks converted and may
 * be replaced by a stored one, except for LATENCY, whose text is composed from its flags.
 */
#include "types/ColormapTypes.h"

#include <cstdio>
#include <iterator>

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "mfc/Controls.h"

namespace {

constexpr const wchar_t* kSection = L"Colormaps";
// Legend templates have a section of their own because their keys are made from kind names; the
// fixed keys such as "ColormapMask" stay in the other section.
constexpr const wchar_t* kLegendSection = L"Colormaps_legend";

using F = ColormapFamily;
// Pages, frames and dialogs are held as text, so the compiler does not notice when a class is
// renamed; the string here has to be changed with it.
constexpr const wchar_t* kCount = L"CWizardColormapConfigPageCount";
constexpr const wchar_t* kTimePage = L"CWizardColormapConfigPageTime";
constexpr const wchar_t* kAnglePage = L"CWizardColormapConfigPageAngle";
constexpr const wchar_t* kDoublePage = L"CWizardColormapConfigPageDouble";
constexpr const wchar_t* kFrame = L"CChildFrameMapColormap";
constexpr const wchar_t* kFrameDoc = L"CChildFrameMapColormapDOC";
constexpr const wchar_t* kFrameRevisit = L"CChildFrameMapColormapRevisit";
constexpr const wchar_t* kSensors = L"Sensors, StencilRegions";
constexpr const wchar_t* kAngleDialog = L"CDlgColormapScaleRangeAngle";
constexpr const wchar_t* kHostCount = L"host Count";
constexpr const wchar_t* kHostDouble = L"host Double";

// The pieces are joined by the compiler as adjacent wide literals, so the argument must itself be
// an L"..." literal and not a variable. The kind's words appear twice in the result.
#define ANGLE_DESCRIPTION(what) \
  L"Generate a color map representing " what L" at observation point.\n\nFor each geographical position " \
  L"a color code will indicate the " what L" (average, maximum, minimum or standard deviation) for the "   \
  L"simulation period and the selected sensors."

// Each row must stand at the index equal to its enum value, because lookups index the array
// directly: REVISIT_TIME is 6 and is the seventh row. Rows 4 and 5 only hold their places, with
// empty texts and null page and frame names. A row with null units must have a unitsKey and a
// default, since GetColormapUnitsCaption otherwise returns the units text. The %SPAN%, %START% and
// %STOP% marks are passed on unexpanded by the functions here.
const ColormapTypeRow kTypes[] = {
    {DEPTH_OF_COVERAGE_SWATHS, L"DEPTH OF COVERAGE SWATHS", L"Depth of coverage swaths",
     L"Generate a color map representing overlaps between swaths, also called depth of coverage or revisit "
     L"count.\n\nFor each geographical position a color code will indicate the number of overlaps for the simulation "
     L"period and the selected sensors.",
     L"Depth of swath coverage\n%SPAN%", L"", nullptr, nullptr, F::Count, kSensors, kCount, kHostCount, 0, 0, kFrameDoc,
     L"%.0f"},
    {DEPTH_OF_COVERAGE_AOIS, L"DEPTH OF COVERAGE AOIs", L"Depth of coverage areas of interest",
     L"Generate a color map representing overlaps between areas of interest, also called depth of coverage.\n\nFor "
     L"each geographical position a color code will indicate the number of overlaps for the simulation period and the "
     L"selected areas of interest.",
     L"Depth of AOI coverage", L"", nullptr, nullptr, F::Count, L"Regions", kCount, kHostCount, 0, 0, kFrameDoc,
     L"%.0f"},
    {DEPTH_OF_COVERAGE_ANTENNAS, L"DEPTH OF COVERAGE ANTENNAS", L"Depth of coverage antennas",
     L"Generate a color map representing overlaps between antenna coverage regions, also called depth of "
     L"coverage.\n\nFor each geographical position a color code will indicate the number of overlaps for the "
     L"simulation period and the selected antennas.",
     L"Depth of antenna coverage", L"", nullptr, nullptr, F::Count, L"Antennas, StencilRegions", kCount, kHostCount, 0,
     0, kFrameDoc, L"%.0f"},
    {DEPTH_OF_COVERAGE_SATELLITES, L"DEPTH OF COVERAGE SATELLITES", L"Depth of coverage satellites",
     L"Generate a color map representing overlaps between satellite visibility coverages, also called depth of "
     L"coverage or revisit count.\n\nFor each geographical position a color code will indicate the number of overlaps "
     L"for the simulation period and the selected satellites.",
     L"Depth of satellite coverage", L"", nullptr, nullptr, F::Count,
     L"Sensors (visible satellites required), StencilRegions", kCount, kHostCount, 0, 0, kFrameDoc, L"%.0f"},
    {COLORMAP_TYPE_4, L"", L"", L"", L"", L"", nullptr, nullptr, F::None, nullptr, nullptr, kHostDouble, 0, 0, nullptr,
     nullptr},
    {COLORMAP_TYPE_5, L"", L"", L"", L"", L"", nullptr, nullptr, F::None, nullptr, nullptr, kHostCount, 0, 0, nullptr,
     nullptr},
    {REVISIT_TIME, L"REVISIT TIME", L"Revisit",
     L"Generate a color map of swath revisit times, or time span between consecutive revisits.\n\nFor each "
     L"geographical location a color code will represent the revisit time with the possibility to display average, "
     L"maximum, minimum or standard deviation times, applicable to the simulation period and the sensors selected.",
     L"Time between\nconsecutive revisits\n%SPAN%\n%START%-%STOP%", nullptr, L"TimeUnits", L"hours", F::Time, kSensors,
     kTimePage, L"CDlgColormapScaleRangeTime", 0, 0, kFrameRevisit, nullptr},
    {LATENCY, L"LATENCY", L"Latency",
     L"Generate a color map of the latency times, or time span between tasking, sensing, first downlink opportunity to "
     L"any of the selected antennas.\n\nFor each geographical location a color code will represent the latency time "
     L"with the possibility to display average, maximum, minimum and standard deviation times, applicable to the "
     L"simulation period, the sensors and the antennas selected.",
     L"", nullptr, L"TimeUnits", L"hours", F::Time,
     L"Sensors, Antennas, Latency, Delivery (only when LatencyDelivery is set), StencilRegions", kTimePage,
     L"CDlgColormapScaleRangeTime", 0, 0, kFrame, nullptr},
    {SUN_ZENITH_ANGLE, L"SUN ZENITH ANGLE", L"Sun Zenith Angle", ANGLE_DESCRIPTION(L"sun zenith angle"),
     L"Sun Zenith Angle\n at observation point\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors,
     kAnglePage, kAngleDialog, 0, 180, kFrame, nullptr},
    {SUN_ELEVATION_ANGLE, L"SUN ELEVATION ANGLE", L"Sun Elevation Angle", ANGLE_DESCRIPTION(L"sun elevation angle"),
     L"Sun Elevation Angle\n at observation point\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors,
     kAnglePage, kAngleDialog, -90, 90, kFrame, nullptr},
    {SUN_AZIMUTH_ANGLE, L"SUN AZIMUTH ANGLE", L"Sun Azimuth Angle", ANGLE_DESCRIPTION(L"sun azimuth angle"),
     L"Sun Azimuth Angle\n at observation point\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors,
     kAnglePage, kAngleDialog, 0, 360, kFrame, nullptr},
    {MOON_ZENITH_ANGLE, L"MOON ZENITH ANGLE", L"Moon Zenith Angle", ANGLE_DESCRIPTION(L"moon zenith angle"),
     L"Moon Zenith Angle\n at observation point\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors,
     kAnglePage, kAngleDialog, 0, 180, kFrame, nullptr},
    {MOON_ELEVATION_ANGLE, L"MOON ELEVATION ANGLE", L"Moon Elevation Angle", ANGLE_DESCRIPTION(L"moon elevation angle"),
     L"Moon Elevation Angle\n at observation point\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors,
     kAnglePage, kAngleDialog, -90, 90, kFrame, nullptr},
    {MOON_AZIMUTH_ANGLE, L"MOON AZIMUTH ANGLE", L"Moon Azimuth Angle", ANGLE_DESCRIPTION(L"moon azimuth angle"),
     L"Moon Azimuth Angle\n at observation point\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors,
     kAnglePage, kAngleDialog, 0, 360, kFrame, nullptr},
    {SENSOR_AZIMUTH, L"SENSOR AZIMUTH", L"Sensor Azimuth",
     L"Generate a color map representing azimuth at observation point.\n\nFor each geographical position a color code "
     L"will indicate the azimuth (average, maximum, minimum or standard deviation) for the simulation period and the "
     L"selected sensors. Azimuth angle is the look direction with respect to the target - the horizontal angular "
     L"distance from true north measured clockwise from true north.",
     L"Sensor azimuth\n at observation point\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors,
     kAnglePage, kAngleDialog, 0, 360, kFrame, nullptr},
    {SUN_GLINT, L"SUN GLINT", L"Sun glint", ANGLE_DESCRIPTION(L"sun glint"),
     L"Sun glint\n at observation point\n%SPAN%", L"\n sun glint radiance", nullptr, nullptr, F::Value, kSensors,
     kDoublePage, kHostDouble, 0, 0, kFrame, nullptr},
    {BETA_ANGLE, L"BETA ANGLE", L"Beta angle",
     L"Generate a color map representing the beta angle at the satellite position\n\nThe beta angle is the angle "
     L"between the solar vector and its projection onto the orbit plane.\nFor each geographical position a color code "
     L"will indicate the beta angle (average, maximum, minimum or standard deviation) for the simulation period and "
     L"the selected sensors.",
     L"Beta angle\n at satellite position\n%SPAN%", nullptr, L"AngleUnits", L"degrees", F::Angle, kSensors, kAnglePage,
     kAngleDialog, 0, 180, kFrame, nullptr},
    {CUMULATED_CLOUD_PROBABILITY, L"CUMULATED CLOUD PROBABILITY", L"Cumulated cloud probability",
     L"Generate a color map representing the cumulated cloud probability\n\nFor each geographical position a color "
     L"code will indicate the cumulated cloud probability, as the product of individual swath cloud probabilities.",
     L"Cumulated cloud probability\n%START%-%STOP%", L"\n %", nullptr, nullptr, F::Value, kSensors, kDoublePage,
     L"CDlgColormapScaleRangePercent", 0, 0, kFrame, nullptr},
    {GSD_AZ_ALONG_TRACK, L"GSD AZ (ALONG TRACK)", L"GSD Azimuth (along track)",
     L"Generate a color map representing the Ground Sample Distance (GSD) in the Azimuth direction (along "
     L"track)\n\nFor each geographical position a color code will indicate the GSD in meters, for the simulation "
     L"period and the selected sensors.",
     L"GSD Azimuth\n at observation point\n%SPAN%", L"\n meters", nullptr, nullptr, F::Value, kSensors, kDoublePage,
     kHostDouble, 0, 0, kFrame, nullptr},
    {GSD_RG_CROSS_TRACK, L"GSD RG (CROSS TRACK)", L"GSD Range (cross track)",
     L"Generate a color map representing the Ground Sample Distance (GSD) in the Range direction (cross track)\n\nFor "
     L"each geographical position a color code will indicate the GSD in meters, for the simulation period and the "
     L"selected sensors.",
     L"GSD Range\n at observation point\n%SPAN%", L"\n meters", nullptr, nullptr, F::Value, kSensors, kDoublePage,
     kHostDouble, 0, 0, kFrame, nullptr},
    {GROUND_VELOCITY, L"GROUND VELOCITY", L"Ground velocity",
     L"Generate a color map representing the Ground Velocity\n\nFor each geographical position a color code will "
     L"indicate the Ground Velocity as the perceived satellite velocity at the observation point, for the simulation "
     L"period and the selected sensors, in km/sec.",
     L"Ground velocity\n at observation point\n%SPAN%", L"\n km/sec", nullptr, nullptr, F::Value, kSensors, kDoublePage,
     kHostDouble, 0, 0, kFrame, nullptr},
    {SCAN_RATE, L"SCAN RATE", L"Scan rate",
     L"Generate a color map representing the required sensor Scan Rate, compatible with the ground speed and the "
     L"GSD\n\nFor each geographical position a color code will indicate the Scan Rate at the observation point, for "
     L"the simulation period and the selected sensors, in scan lines per second.",
     L"Required scan rate\n at the observation point\n%SPAN%", L"\n scan lines per second", nullptr, nullptr, F::Value,
     kSensors, kDoublePage, kHostDouble, 0, 0, kFrame, nullptr},
    {MEAN_LOCAL_SOLAR_TIME, L"MEAN LOCAL SOLAR TIME", L"Mean Local Solar Time",
     L"Generate a color map representing the Mean Local Solar Time on swaths\n\nFor each geographical position a color "
     L"code will indicate the Mean Local Solar Time at the observation point, for the simulation period and the "
     L"selected sensors.",
     L"Mean Local Solar Time\n at the observation point\n%SPAN%", L"", nullptr, nullptr, F::Value, kSensors,
     kDoublePage, kHostDouble, 0, 0, kFrame, L"%H:%M:%S"},
    {FREE_SPACE_LOSS, L"FREE SPACE LOSS", L"Free-space loss",
     L"Generate a color map representing the signal attenuation in free space due to distance between satellite and "
     L"ground, in dB",
     L"Free Space Loss", L"\n dB", nullptr, nullptr, F::Value, L"Sensors (visible satellites required), StencilRegions",
     kDoublePage, kHostDouble, 0, 0, kFrameDoc, L"%.0f"},
};
#undef ANGLE_DESCRIPTION
// This catches a missing or extra row but not two rows in the wrong order. A new kind also needs
// the upper bound in FindColormapType raised and an entry in kOffered.
static_assert(std::size(kTypes) == 24);

// The 22 kinds that are offered, in their combo order.
constexpr int kOffered[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// The name is both what a combo shows and what the parsers compare, so changing it changes which
// texts are recognised.
struct NamedValue {
  const wchar_t* name;
  UINT command;
  const wchar_t* menuText;
};
// The order follows ColormapStatistic, since its values index the array. Median and Percentile
// must stay last, because FillStatisticCombo leaves them out by shortening the count.
constexpr NamedValue kStatistics[] = {{L"Average", 10840, L"&Average"}, {L"Maximum", 10841, L"&Maximum"},
                                      {L"Minimum", 10842, L"Mi&nimum"}, {L"Std dev", 10843, L"&Std dev"},
                                      {L"Median", 10844, L"Me&dian"},   {L"Percentile", 10845, L"&Percentile"}};
// The order follows ColormapMask, not the command ids: MASK_OCEAN is 0 with 10834 and MASK_LAND is
// 1 with 10833. A command id therefore has to be looked up here and cannot be computed from the
// mask value.
constexpr NamedValue kMasks[] = {
    {L"Ocean mask", 10834, L"&Ocean mask"}, {L"Land mask", 10833, L"&Land mask"}, {L"No mask", 10835, L"&No mask"}};

// The pointer is dereferenced without a test, so the application's configuration must exist before
// a function that reads or writes settings is called.
CConfigurationManager& Conf() { return *TApp::GetConf(); }

// Dropping every carriage return first keeps existing pairs from being doubled: "a\r\nb" becomes
// "a\nb" and then "a\r\nb" again. Applying it twice gives the same text as applying it once.
CString CrLf(CString text) {
  text.Remove(L'\r');
  text.Replace(L"\n", L"\r\n");
  return text;
}

}  // namespace

// The pointer refers to the static table, so callers must not free it and may keep it. Kinds 4 and
// 5 do get a row, so a non-null result does not mean that the frame or page names are set.
const ColormapTypeRow* FindColormapType(int type) { return type >= 0 && type <= 23 ? &kTypes[type] : nullptr; }

CString GetColormapTypeName(int type) { return FindColormapType(type) ? kTypes[type].name : L""; }

// The match is exact, including case. Only offered kinds are searched, so the empty names of rows
// 4 and 5 can never match an empty text.
ColormapType ParseColormapTypeName(const CString& text) {
  for (int t : kOffered)
    if (text == kTypes[t].name) return static_cast<ColormapType>(t);
  // Empty or unknown text ends up as the first kind, so a caller cannot tell it from a real choice
  // of that kind.
  return DEPTH_OF_COVERAGE_SWATHS;
}

void FillColormapTypeCombo(CComboBox& combo) {
  combo.ResetContent();
  // A position in the combo is not a kind: REVISIT_TIME is 6 but is the fifth name added. Read the
  // selection back by its text through ParseColormapTypeName.
  for (int t : kOffered) combo.AddString(kTypes[t].name);
  // Starting at -1 makes the search begin with the first entry. SelectString matches by prefix, so
  // no other name may begin with this whole text.
  combo.SelectString(-1, L"DEPTH OF COVERAGE SWATHS");
}

CString GetColormapTypeDescription(int type) { return FindColormapType(type) ? kTypes[type].description : L""; }
CString GetColormapTypeMenuName(int type) { return FindColormapType(type) ? kTypes[type].menuName : L""; }

CString GetColormapUnitsCaption(int type) {
  const ColormapTypeRow* row = FindColormapType(type);
  if (!row) return L"";
  // The line break and blank are added here because the setting holds the bare unit: "radians"
  // gives "\n radians". Fixed captions such as "\n meters" already carry theirs in the table.
  if (row->unitsKey) return L"\n " + Conf().GetProfileStringW(kSection, row->unitsKey, row->unitsDefault);
  return row->units;
}

// "REVISIT TIME" becomes "REVISIT_TIME", while brackets stay: "GSD_AZ_(ALONG_TRACK)". The key
// comes from the name, so renaming a kind cuts it off from a template stored earlier. A number
// outside the table gives an empty key.
CString GetColormapLegendKey(int type) {
  CString key = GetColormapTypeName(type);
  key.Replace(L" ", L"_");
  return key;
}

CString GetDefaultColormapLegendTemplate(int type) {
  const ColormapTypeRow* row = FindColormapType(type);
  if (!row) return L"";
  CString text = row->legend;
  // The row's legend is empty for LATENCY; the two end points are chosen from the stored flags
  // instead. With no flags stored, only downlink is on, which gives "Latency time between\n
  // sensing and downlink\n%SPAN%".
  if (type == LATENCY) {
    bool tasking = Conf().GetProfileBool(kSection, L"LatencyTasking", false);
    bool downlink = Conf().GetProfileBool(kSection, L"LatencyDownlink", true);
    bool delivery = Conf().GetProfileBool(kSection, L"LatencyDelivery", false);
    const wchar_t* from = nullptr;
    const wchar_t* to = nullptr;
    if (tasking) {
      from = L"tasking";
      to = !downlink ? L"sensing" : delivery ? L"delivery" : L"downlink";
    } else if (downlink) {
      from = L"sensing";
      to = delivery ? L"delivery" : L"downlink";
    } else if (delivery) {
      from = L"downlink";
      to = L"delivery";
    }
    text.Empty();
    // The branches set from and to together, so testing one is enough. With all three flags off
    // both stay null and the template is just the line break and %SPAN%.
    if (from) text.Format(L"Latency time between\n %s and %s", from, to);
    text += L"\n%SPAN%";
  }
  return CrLf(text);
}

// LATENCY skips the stored template, so its legend follows the flags whenever they change. Other
// kinds pass the built-in text as the fallback for a missing entry.
CString GetColormapLegendTemplate(int type) {
  if (type == LATENCY) return GetDefaultColormapLegendTemplate(type);
  return Conf().GetProfileStringW(kLegendSection, GetColormapLegendKey(type), GetDefaultColormapLegendTemplate(type));
}

void SetColormapLegendTemplate(int type, const CString& text) {
  // Comparing with the current template keeps an unedited default out of the settings, so it goes
  // on following the table. The default has "\r\n" breaks, so the same words with bare "\n" count
  // as a change and are written.
  if (text == GetColormapLegendTemplate(type)) return;
  Conf().WriteProfileStringW(kLegendSection, GetColormapLegendKey(type), text);
}

CString GetStatisticName(int statistic, double percentileFraction) {
  if (statistic < 0 || statistic > 5) return L"";
  // The fraction is shown as a whole percentage: 0.9 gives "90% Percentile", and 0.999 is rounded
  // to "100% Percentile". At zero or below the plain name is returned.
  if (statistic == STATISTIC_PERCENTILE && percentileFraction > 0) {
    CString text;
    text.Format(L"%0.f%% %s", percentileFraction * 100.0, kStatistics[statistic].name);
    return text;
  }
  return kStatistics[statistic].name;
}

// Expects the plain table name. A text with a percentage in front, as GetStatisticName can build,
// matches no entry and yields the average.
ColormapStatistic StatisticFromName(const CString& text) {
  for (int i = 0; i < 6; ++i)
    if (text == kStatistics[i].name) return static_cast<ColormapStatistic>(i);
  return STATISTIC_AVERAGE;
}

void FillStatisticCombo(CComboBox& combo, bool withMedianAndPercentile) {
  combo.ResetContent();
  int count = withMedianAndPercentile ? 6 : 4;
  for (int i = 0; i < count; ++i) combo.AddString(kStatistics[i].name);
  int stored = Conf().GetProfileIntW(kSection, L"ColormapSubtype", 0);
  // The stored index is checked against the shortened list: a stored 5 (Percentile) selects
  // Average when only four entries are offered. The setting itself is left unchanged.
  combo.SetCurSel(stored >= 0 && stored <= count - 1 ? stored : 0);
}

CString GetMaskName(int mask) { return mask >= 0 && mask <= 2 ? kMasks[mask].name : L""; }

// Unknown text yields the ocean mask, whereas FillMaskCombo starts from the land mask when nothing
// is stored.
ColormapMask MaskFromName(const CString& text) {
  for (int i = 0; i < 3; ++i)
    if (text == kMasks[i].name) return static_cast<ColormapMask>(i);
  return MASK_OCEAN;
}

void FillMaskCombo(CComboBox& combo) {
  combo.ResetContent();
  for (const auto& m : kMasks) combo.AddString(m.name);
  int stored = Conf().GetProfileIntW(kSection, L"ColormapMask", 1);
  // A value past the last entry leaves the combo without a selection, as the combo itself does.
  combo.SetCurSel(stored < 0 ? 0 : stored);
}

// Zero stands for a statistic outside 0..5, so callers should test for it before using the result
// as a command.
UINT StatisticCommandId(int statistic) { return statistic >= 0 && statistic <= 5 ? kStatistics[statistic].command : 0; }
UINT MaskCommandId(int mask) { return mask >= 0 && mask <= 2 ? kMasks[mask].command : 0; }
