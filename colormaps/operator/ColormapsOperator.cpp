/*
 * Turns the operator's fields into a new map window showing one colour map. Create has
 * OpenMapWindow set the clock, tracks and background, configures the colour map from the
 * "Colormaps" settings and then fills its input, chosen by Type. Two maps take part: the main map
 * supplies satellites, antennas, regions and swaths, and the new view's own map receives the
 * layer. SetStatistic works later on an existing map and stores the choice that the next
 * ConfigureLayer reads.
 */
#include "operator/ColormapsOperator.h"

#include <cmath>

#include "Message.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"
#include "celdralib/MainFrame.h"
#include "celdralib/map/MapExtractors.h"
#include "celdralib/map/MapView.h"
#include "operator/CoverageSwaths.h"
#include "operator/LatencyInput.h"

namespace {

constexpr const wchar_t* kSection = L"Colormaps";
constexpr const wchar_t* kMapWindowError = L"There was an error opening Map window";
constexpr const wchar_t* kLandTexture = L"Planets/Earth/Textures/Specular";

CConfigurationManager& Conf() { return *TApp::GetConf(); }
// Read again at each use. The callers test for White and Black only, so another value leaves their
// colours as they were.
CString Background() { return Conf().GetProfileStringW(kSection, L"Background", L"White"); }

// Both ends count. The ranges used below rest on the numeric values of the colour map types, so
// renumbering the types would send them into other branches.
bool InRange(int type, int low, int high) { return type >= low && type <= high; }

}  // namespace

long TickCountForRange(double minimum, double maximum) {
  // Decided on the double: a NaN, infinite or huge difference never reaches an integer.
  double d = std::trunc(std::fabs(maximum - minimum));
  // A range of 2.0 to 9.7 gives 7 ticks, and a difference of 10.9 is cut to 10 and still passes. A
  // difference of 0.5 becomes 0 and falls through to 10, as does a NaN, which fails both
  // comparisons.
  if (d >= 1.0 && d <= 10.0) return static_cast<long>(d);
  return 10;
}

CMapView* CColormapsOperator::Create(CDocTemplate* docTemplate) {
  Vormek::CKelmor main = GetKelmor();
  if (!main.m_lpDispatch) return nullptr;
  CMapView* view = OpenMapWindow(docTemplate);
  if (!view) return nullptr;
  Vormek::CKelmor map = view->GetKelmor();
  Vormek::CXMapLayer layer = map.MapLayers().Item(COleVariant(L"Colormap"));
  if (!layer.m_lpDispatch) return nullptr;
  layer.SetVisible(TRUE);

  Vormek::CXColormaps colormaps = map.Colormaps();
  // The view's map ends up with the one colour map created below.
  colormaps.Clear();
  Vormek::CXColormap colormap = colormaps.Create(static_cast<long>(Type));
  colormap.SetVisible(TRUE);
  ConfigureLayer(colormap);
  colormaps.Add(colormap);

  Vormek::CXMapRegions clip = colormap.ClipRegions();
  clip.Clear();
  if (ClipRegions.m_lpDispatch) clip.AddList(ClipRegions);

  // Each case replaces the list it fills. If the colour map has no such list, the case does
  // nothing and the view is still returned.
  switch (Type) {
    case DEPTH_OF_COVERAGE_AOIS: {
      Vormek::CXMapRegions regions = colormap.Regions();
      if (regions.m_lpDispatch) {
        regions.Clear();
        // The extractor writes into a list it is handed, so the main map's factory makes an empty
        // one first.
        Vormek::CXMapRegions visible = main.Factory().NewRegionList();
        RegionsExtractor()(visible, Vormek::CXMapRegion());
        regions.AddList(visible);
      }
      break;
    }
    case DEPTH_OF_COVERAGE_ANTENNAS: {
      Vormek::CXAntennas antennas = colormap.Antennas();
      if (antennas.m_lpDispatch) {
        antennas.Clear();
        antennas.AddList(AntennasExtractor().List(false));
      }
      break;
    }
    case DEPTH_OF_COVERAGE_SATELLITES:
    case FREE_SPACE_LOSS: {
      Vormek::CXSatellites satellites = colormap.Satellites();
      if (satellites.m_lpDispatch) {
        satellites.Clear();
        satellites.AddList(SatellitesExtractor().List(false));
      }
      break;
    }
    case REVISIT_TIME: SetupRevisit(main, colormap); break;
    case LATENCY:
      // The same component bits go to the colour map and to SetupLatency, which uses them to
      // decide which swaths stay.
      colormap.SetLatencyFlags(static_cast<long>(LatencyComponents));
      SetupLatency(main, view, colormap);
      break;
    default:
      // A type with a case of its own never gets here, even if its number lies between 8 and 22.
      // Types outside this test receive no swaths.
      if (Type == DEPTH_OF_COVERAGE_SWATHS || InRange(Type, 8, 22)) SetupCoverage(main, colormap);
      break;
  }

  if (ClipRegions.m_lpDispatch) clip.AddList(ClipRegions);
  return view;
}

void CColormapsOperator::SetupCoverage(const Vormek::CKelmor& main, const Vormek::CXColormap& colormap) {
  Vormek::CXSwaths swaths = colormap.Swaths();
  swaths.Clear();
  swaths.SetFlag4(FALSE);
  // CollectCoverageSwaths returns a reference to out, so both wrappers have to live until AddList
  // has run.
  Vormek::CXSwaths work, out;
  swaths.AddList(CollectCoverageSwaths(work, out, main, Start, End, kMaximumSwathLengthKm));
  swaths.Compute();
}

void CColormapsOperator::SetupRevisit(const Vormek::CKelmor& main, const Vormek::CXColormap& colormap) {
  SetupCoverage(main, colormap);
  // Has to follow SetupCoverage, which clears and refills this collection; an order set earlier
  // would be lost.
  colormap.Swaths().Method15(0L, 3L, FALSE);
}

void CColormapsOperator::SetupLatency(const Vormek::CKelmor& main, CMapView* view, const Vormek::CXColormap& colormap) {
  Vormek::CXSwaths swaths = colormap.Swaths();
  swaths.Clear();
  swaths.SetFlag4(FALSE);
  // Declared outside the block so that the result outlives the input and output objects it was
  // collected with.
  Vormek::CXSwaths list;
  {
    LatencyInput input;
    Vormek::CXSwaths out;
    list = CollectLatencySwaths(input, out, main, Start, End, LatencyComponents, kMaximumSwathLengthKm);
  }
  // Without a list the layer's swaths stay empty, and the antennas and sites are not passed on.
  if (!list.m_lpDispatch) return;
  swaths.AddList(list);
  // A swath stays when every selected stretch has its result.
  for (long i = swaths.Count(); i >= 1; --i) {
    Vormek::CXSwathLatency latency = Vormek::CXSwath(swaths.Item(COleVariant(i))).Latency();
    bool keep = true;
    // A time of 0 means that the stretch has no result. Stretches that are not selected do not
    // count: with downlink and delivery chosen, a swath without a tasking time still stays. With
    // no stretch selected, every swath stays.
    if (LatencyComponents & LATENCY_TASKING) keep = keep && latency.Tasking().Time() != 0;
    if (LatencyComponents & LATENCY_DOWNLINK) keep = keep && latency.Downlink().Time() != 0;
    if (LatencyComponents & LATENCY_DELIVERY) keep = keep && latency.Downlink().ReferenceTime() != 0;
    // Counting down makes the removal harmless: once item 3 of 5 is gone, the old 4 and 5 move to
    // 3 and 4, both already checked, and the loop goes on with 2.
    if (!keep) swaths.Remove(COleVariant(i));
  }
  swaths.Method15(0L, 3L, FALSE);
  Vormek::CKelmor own = view->GetKelmor();
  own.Antennas().AddList(main.Antennas());
  own.Sites().AddList(main.Sites());
}

CMapView* CColormapsOperator::OpenMapWindow(CDocTemplate* docTemplate) {
  CDocument* doc = nullptr;
  if (!docTemplate) return nullptr;
  try {
    // A null path makes the template create a new, empty document with its frame; TRUE shows it.
    doc = docTemplate->OpenDocumentFile(nullptr, TRUE);
    if (doc) doc->SetTitle(Name);
  } catch (...) {
    // The exception ends here: the user sees the message, an enabled log gets a line, and the
    // caller learns of the failure from the null result.
    ShowMessage(kMapWindowError);
    CLogFile* log = TApp::GetLog();
    if (log && log->IsEnabled()) log->Append(CString(kMapWindowError) + L"\n");
    return nullptr;
  }
  if (!doc) return nullptr;
  POSITION pos = doc->GetFirstViewPosition();
  CView* first = pos ? doc->GetNextView(pos) : nullptr;
  // Gives null for a missing view as well as for a view of another class, so the single test below
  // covers both.
  auto* view = DYNAMIC_DOWNCAST(CMapView, first);
  if (!view) return nullptr;

  Vormek::CKelmor map = view->GetKelmor();
  Vormek::CXClock clock = map.Clock();
  clock.SetStart(Start);
  clock.SetEnd(End);
  clock.SetCurrent(Start);
  clock.SetFlag2(FALSE);
  clock.Display().SetVisible(FALSE);
  Vormek::CXTrackDisplay tracks = map.Tracks();
  // These are the two types that take satellites as their input in Create; the others hide the
  // tracks.
  if (Type == DEPTH_OF_COVERAGE_SATELLITES || Type == FREE_SPACE_LOSS) {
    tracks.SetVisible(TRUE);
    tracks.SetSpan(Start, End);
    for (int i = 0; i < 4; ++i) tracks.Method6();
  } else {
    tracks.SetVisible(FALSE);
  }
  map.Overlay().SetVisible(FALSE);
  map.Refresh();
  ApplyBackgroundAndMask(view);
  return view;
}

void CColormapsOperator::ConfigureLayer(const Vormek::CXColormap& colormap) {
  Vormek::CXColormapLegend legend = colormap.Legend();
  CString background = Background();
  if (background == L"White") {
    legend.SetTextColor2(0);
    legend.SetTextColor(0);
    legend.SetBackground(1);
  } else if (background == L"Black") {
    legend.SetTextColor2(0xFFFFFF);
    legend.SetTextColor(0xFFFFFF);
    legend.SetBackground(0);
  }
  bool autoscale = Conf().GetProfileBool(kSection, L"Autoscale", true);
  colormap.SetAutoScale(autoscale ? TRUE : FALSE);
  // The setting is in percent, the colour map wants a fraction: 95 becomes 0.95. This has to
  // precede UpdateLegendTitle, which reads the percentile back from the colour map.
  colormap.SetPercentile(Conf().GetProfileDouble(kSection, L"ColormapPercentile", 95.0) / 100.0);
  int statistic = Conf().GetProfileIntW(kSection, L"ColormapSubtype", 0);
  UpdateLegendTitle(colormap, statistic);
  colormap.SetStatistic(statistic);
  ApplyScaleRange(colormap);
  ApplyLabelFormat(colormap);
  // LATENCY is number 7 and would also match the range 6 to 23 below, so this test has to come
  // first.
  if (Type == LATENCY || Type == SUN_ZENITH_ANGLE || Type == MOON_ZENITH_ANGLE) {
    legend.SetFlag19(TRUE);
    colormap.SetFlag17(TRUE);
  } else if (InRange(Type, 0, 3) || InRange(Type, 6, 23)) {
    legend.SetFlag19(FALSE);
    colormap.SetFlag17(FALSE);
  }
  if (InRange(Type, 6, 22)) legend.SetUnitsFactor(Factor);
  if (Type == REVISIT_TIME) {
    colormap.SetStart(Start);
    colormap.SetEnd(End);
    colormap.SetCyclical(Conf().GetProfileBool(kSection, L"Cyclical", false) ? TRUE : FALSE);
    colormap.SetCloudMode(Conf().GetProfileBool(kSection, L"CloudCoverCorrected", false) ? 0 : 2);
  }
  // Comes after ApplyScaleRange, because the count is derived from the limits set there. Without
  // autoscale the legend keeps its own tick count.
  if (autoscale) legend.SetTickCount(TickCountForRange(colormap.Minimum(), colormap.Maximum()));
}

// Plain values, time spans and angles have separate pairs of keys, so a range stored for one does
// not reach the others. The first matching branch decides; a type that matches none keeps the
// limits it has.
void CColormapsOperator::ApplyScaleRange(const Vormek::CXColormap& colormap) {
  double low = 0, high = 0;
  if (InRange(Type, 0, 3)) {
    low = Conf().GetProfileIntW(kSection, L"Minimum", 0);
    high = Conf().GetProfileIntW(kSection, L"Maximum", 0);
  } else if (Type == 15 || InRange(Type, 17, 23)) {
    low = Conf().GetProfileDouble(kSection, L"Minimum", 0.0);
    // Cumulated cloud probability defaults to 0 to 100; elsewhere missing keys give 0 to 0.
    high = Conf().GetProfileDouble(kSection, L"Maximum", Type == CUMULATED_CLOUD_PROBABILITY ? 100.0 : 0.0);
  } else if (Type == REVISIT_TIME || Type == LATENCY) {
    low = Conf().GetProfileDouble(kSection, L"TimespanMinimum", 0.0);
    high = Conf().GetProfileDouble(kSection, L"TimespanMaximum", 0.0);
  } else if (InRange(Type, 8, 14) || Type == BETA_ANGLE) {
    low = Conf().GetProfileDouble(kSection, L"AngleMinimum", 0.0);
    high = Conf().GetProfileDouble(kSection, L"AngleMaximum", 0.0);
  } else {
    return;
  }
  colormap.SetMinimum(low);
  colormap.SetMaximum(high);
}

void CColormapsOperator::ApplyLabelFormat(const Vormek::CXColormap& colormap) {
  CString format;
  // The first match wins, so free space loss gets whole numbers whatever its number is. The types
  // from 6 to 21 use the stored format, whose default writes 2.5 as 2.500.
  if (InRange(Type, 0, 3) || Type == FREE_SPACE_LOSS) format = L"%.0f";
  else if (InRange(Type, 6, 21)) format = Conf().GetProfileStringW(kSection, L"LabelFormat", L"%.3f");
  else if (Type == MEAN_LOCAL_SOLAR_TIME) format = L"%H:%M:%S";
  else return;
  colormap.Legend().SetLabelFormat(format);
}

void CColormapsOperator::UpdateLegendTitle(const Vormek::CXColormap& colormap, int statistic) {
  double percentile = colormap.Percentile();
  CString statisticPart;
  // The leading line break puts the statistic on a line of its own under the legend text. Types
  // outside 6 to 22 have a title without it.
  if (InRange(Type, 6, 22)) statisticPart = L"\n " + GetStatisticName(statistic, percentile);
  CString title = LegendText + statisticPart + GetColormapUnitsCaption(Type);
  colormap.Legend().SetTitle(title);
}

void CColormapsOperator::ApplyBackgroundAndMask(CMapView* view) {
  if (!view) return;
  Vormek::CKelmor map = view->GetKelmor();
  // OpenMapWindow calls this before Create has made the colour map, so nothing here may rely on
  // one being present.
  Vormek::CXLayerDescriptor layer = CreateColorMapLayer()(map);
  CString background = Background();
  if (background == L"White") view->GetInfoText().SetWhiteBackground(true);
  else if (background == L"Black") view->GetInfoText().SetWhiteBackground(false);
  ApplyMask(layer);
  if (CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame()) frame->RefreshMapView(view);
  view->GetInfoText().UpdateLabels(map);
}

void CColormapsOperator::ApplyMask(const Vormek::CXLayerDescriptor& layer) {
  int mask = Conf().GetProfileIntW(kSection, L"ColormapMask", 1);
  // Ocean and land share one texture and differ in colour and inversion. A value that is none of
  // the three masks leaves the layer untouched.
  if (mask == MASK_OCEAN || mask == MASK_LAND) {
    layer.Texture().SetPath(kLandTexture);
    layer.Style().SetColor(mask == MASK_OCEAN ? 0 : 0xFFFFFF);
    layer.SetEnabled(TRUE);
  } else if (mask == MASK_NONE) {
    layer.Texture().SetPath(L"");
    layer.SetEnabled(FALSE);
  } else {
    return;
  }
  if (mask == MASK_NONE) return;
  CString background = Background();
  // The style is inverted when the mask colour equals the background: land (0xFFFFFF) on White,
  // ocean (0) on Black. The other two pairings are not inverted.
  if (background == L"White") layer.Style().SetInvert(mask == MASK_LAND ? TRUE : FALSE);
  else if (background == L"Black") layer.Style().SetInvert(mask == MASK_OCEAN ? TRUE : FALSE);
}

void CColormapsOperator::SetStatistic(const Vormek::CKelmor& map, int statistic) {
  Vormek::CXColormaps colormaps = map.Colormaps();
  // Items count from 1. Without a collection the loop does not run, but the statistic is still
  // stored.
  for (long i = 1; colormaps.m_lpDispatch && i <= colormaps.Count(); ++i) {
    Vormek::CXColormap colormap = colormaps.Item(COleVariant(i));
    colormap.SetStatistic(statistic);
    // The title names the statistic, so it has to change along with it. Its text and units come
    // from this operator's LegendText and Type for every colour map in the loop.
    UpdateLegendTitle(colormap, statistic);
  }
  Conf().WriteProfileInt(kSection, L"ColormapSubtype", statistic);
}
