/*
 * Ties the controls in the page templates to the code that fills and reads them. An id has to be
 * unique only within one template, so pages reuse numbers for controls that never appear together.
 * The satellite, orbit, antenna, sensor and mode combos have the same numbers as their
 * counterparts in the add dialogs.
 */
#pragma once
// Control ids of the satellite and parameter pages.
#include "win/Types.h"

// Satellite pages.
inline constexpr int IDC_WIZARD_SATELLITE = 10619;
inline constexpr int IDC_WIZARD_ORBIT = 10614;
inline constexpr int IDC_WIZARD_SATELLITE2 = 10613;
inline constexpr int IDC_WIZARD_ORBIT2 = 10615;
inline constexpr int IDC_WIZARD_ALL_SATELLITES = 10652;
inline constexpr int IDC_WIZARD_ANTENNA = 10624;
inline constexpr int IDC_WIZARD_SENSOR = 10605;
inline constexpr int IDC_WIZARD_MODE = 10607;
inline constexpr int IDC_WIZARD_LOOK_ANGLE_MIN = 10635;
inline constexpr int IDC_WIZARD_LOOK_ANGLE_MAX = 10637;
inline constexpr int IDC_WIZARD_DOPPLER_FREQUENCY = 10636;
inline constexpr int IDC_WIZARD_LOOK_ANGLE_STEPS = 10639;

// Read-only texts of the parameter pages.
inline constexpr int IDC_WIZARD_TXT_SATELLITE = 10643;
// The satellite pages give this number to the caption in front of their orbit combo.
inline constexpr int IDC_WIZARD_TXT_ORBIT = 10642;
inline constexpr int IDC_WIZARD_TXT_SATELLITE2 = 10644;  // the antenna on the antenna page
inline constexpr int IDC_WIZARD_TXT_ORBIT2 = 10645;
// Shares 10644 with the second satellite's text, so one template must not hold both.
inline constexpr int IDC_WIZARD_TXT_ANTENNA = 10644;
inline constexpr int IDC_WIZARD_TXT_SENSOR = 10724;
inline constexpr int IDC_WIZARD_TXT_MODE = 10725;

// Parameter page templates.
inline constexpr int IDC_WIZARD_XAXIS = 10604;
inline constexpr int IDC_WIZARD_BACKGROUND = 10628;
inline constexpr int IDC_WIZARD_STYLE = 10626;
inline constexpr int IDC_WIZARD_SAMPLES = 10608;
// Unlike most captions, which use 0xFFFF, this one has an id of its own and can be addressed
// separately.
inline constexpr int IDC_WIZARD_SAMPLES_LABEL = 10616;
inline constexpr int IDC_WIZARD_ANX_LINES = 10631;
inline constexpr int IDC_WIZARD_EPOCH_LINES = 10632;
inline constexpr int IDC_WIZARD_YAXIS = 10647;

// Chart parameter pages.
inline constexpr int IDC_WIZARD_SHOW_AVERAGE = 10656;
inline constexpr int IDC_WIZARD_MAX_SZA = 1537;
inline constexpr int IDC_WIZARD_SWATH_ENTRY = 10657;
inline constexpr int IDC_WIZARD_SWATH_EXIT = 10658;
inline constexpr int IDC_WIZARD_LINK_FREQUENCY = 1678;
inline constexpr int IDC_WIZARD_LINK_FREQUENCY_LABEL = 10683;
inline constexpr int IDC_WIZARD_SURFACE_MODEL = 10726;
