#pragma once
// Lumara's resource and command ids. Ids that follow the host's own dialogs and windows keep
// the host's numbers.

// Document template, menus, toolbars
#define IDR_CHARTS_DOCUMENT 10600  // menu and group icon of the chart document
#define IDR_CHARTS_MENU 10601      // "Cha&rts" popup merged into the host menu
#define IDR_CHARTS_TOOLBAR 10609   // main-window toolbar: chart and colour-map wizards
#define IDR_CHART_VIEW_TOOLBAR 10610

// Commands
#define ID_CHARTS_WIZARD 40804
#define ID_COLORMAPS_WIZARD 40805
#define ID_CHART_ADD 10669
#define ID_CHART_ZOOM_VERTICAL_ENABLE 10670
#define ID_CHART_ZOOM_HORIZONTAL_ENABLE 10671
#define ID_CHART_SHOW_MARKERS 10672
#define ID_CHART_SHOW_LINE_TRACE 10673
#define ID_RANDOM_ACQUISITION_PLAN 10674
#define ID_CHART_FIT 10675
#define ID_CHART_ZOOM_IN 10676
#define ID_CHART_ZOOM_OUT 10677
#define ID_CHART_SHOW_LABELS 10678
#define ID_CHART_BACKGROUND_WHITE 10679
#define ID_CHART_BACKGROUND 10680
#define ID_CHART_BACKGROUND_BLACK 10681
#define IDR_CHART_BACKGROUND_MENU 10682
#define ID_CHART_COLOR 10685  // also the menu of its popup
#define ID_CHART_COLOR_HOLDER 10686
#define ID_CHART_COLOR_FIRST 10687  // one command per series name from here
#define ID_CHART_COLOR_LAST 10986

// The host's commands that the chart window handles
#define ID_FILE_PRINT 57607
#define ID_FILE_PRINT_DIRECT 57608
#define ID_FILE_PRINT_PREVIEW 57609
#define ID_EDIT_COPY 57634
#define ID_VIEW_CAPTURE 32771
#define ID_EXPORT_EXCEL 34066

// Vector icons: four SVG variants each, starting at the icon's id
#define IDI_ADD_CHART 10700
#define IDI_SHOW_LINE_TRACE 10704
#define IDI_SHOW_MARKERS 10708
#define IDI_SHOW_LABELS 10712
#define IDI_ZOOM_HORIZONTAL 10716
#define IDI_ZOOM_VERTICAL 10720

// The host's own icons that Lumara's commands use
#define IDI_HOST_CHARTS 41128
#define IDI_HOST_COLORMAPS 41156
#define IDI_HOST_FIT 41300
#define IDI_HOST_CHART_COLOR 41528
#define IDI_HOST_BACKGROUND 41716
#define IDI_HOST_ZOOM_IN 41944
#define IDI_HOST_ZOOM_OUT 41948

// The add dialogs and their controls.
#define IDD_ADD_SENSOR 10606
#define IDD_ADD_SATELLITE 10621
#define IDD_ADD_SATELLITES 10622
#define IDD_ADD_ANTENNA_SATELLITE 10625
#define IDC_SENSOR 10605
#define IDC_MODE 10607
#define IDC_SATELLITE2 10613
#define IDC_ORBIT 10614
#define IDC_ORBIT2 10615
#define IDC_SATELLITE 10619
#define IDC_ANTENNA 10624
