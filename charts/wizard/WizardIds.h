/*
 * Numbers the wizard's dialog templates, which AddWizardDialogs stores in the resource table under
 * these ids. The values do not follow the page order and have to stay distinct, so that each id
 * leads to one template. A new page needs an id here and an entry there.
 */
#pragma once
// The chart wizard's dialog ids: one page each.
#include "win/Types.h"

inline constexpr UINT IDD_WIZARD_CONFIG = 10617;
inline constexpr UINT IDD_WIZARD_SAT_ORB_M = 10685;
inline constexpr UINT IDD_WIZARD_SAT_ORB_2 = 10690;
inline constexpr UINT IDD_WIZARD_SAT_ORB_ANT = 10688;
inline constexpr UINT IDD_WIZARD_SAT_ORB_SWATH = 10692;
inline constexpr UINT IDD_WIZARD_SAT_ORB_DOPPLER = 10696;
inline constexpr UINT IDD_WIZARD_ATMOSPHERE_PER_KM = 10660;
inline constexpr UINT IDD_WIZARD_ATMOSPHERE_SLANT = 10665;
inline constexpr UINT IDD_WIZARD_PARAMS_ORBIT = 10686;
inline constexpr UINT IDD_WIZARD_PARAMS_SZA = 10687;
inline constexpr UINT IDD_WIZARD_PARAMS_RANGE = 10691;
inline constexpr UINT IDD_WIZARD_PARAMS_ANT = 10689;
inline constexpr UINT IDD_WIZARD_PARAMS_SWATH = 10693;
inline constexpr UINT IDD_WIZARD_PARAMS_SSO = 10629;
inline constexpr UINT IDD_WIZARD_PARAMS_ER = 10630;
inline constexpr UINT IDD_WIZARD_PARAMS_HI = 10684;
