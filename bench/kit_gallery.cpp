// Writes one picture of every series style and diagram kind into a folder (default out/kit), so a
// person can look at what the chart control draws.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "xtp/chart/ChartControl.h"
#include "xtp/chart/ChartScale.h"

namespace {

// A day number: adding 1.0 moves one day, and adding i / 1440.0 moves i minutes.
const double kT0 = chartkit::FromCivil(2024, 3, 1);

// Adds a new series, gives it a new Style and then its points. The returned pointer has the
// concrete style type, so a picture can go on to set what only that style offers. The cast relies
// on SetStyle handing back the object it was given. Date pictures must pass the date scale, as the
// default is numerical.
template <class Style>
Style* Series(CXTPChartContent& c, const wchar_t* name,
              const std::function<void(CXTPChartSeriesPointCollection&)>& fill, int scale = xtpChartScaleNumerical) {
  auto* s = c.GetSeries()->Add(new CXTPChartSeries());
  s->SetName(name);
  auto* st = static_cast<Style*>(s->SetStyle(new Style()));
  s->SetArgumentScaleType(scale);
  fill(*s->GetPoints());
  return st;
}

// Adds a title and shows the legend outside the plot on the far side. It appends a title on each
// call, so each picture calls it once.
void Title(CXTPChartContent& c, const wchar_t* text) {
  c.GetTitles()->Add(new CXTPChartTitle())->SetText(text);
  c.GetLegend()->SetVisible(TRUE);
  c.GetLegend()->SetVerticalAlignment(xtpChartLegendCenter);
  c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
}

// Returns a filler for n + 1 points spaced 0.25 apart. The sine is lifted by twice its amplitude,
// so values stay between amp and 3 * amp: an amplitude of 3 gives 3 to 9. The captures are copies,
// so the filler may outlive this call.
auto Wave(double phase, double amp, int n = 60) {
  return [=](CXTPChartSeriesPointCollection& p) {
    for (int i = 0; i <= n; ++i) p.Add(new CXTPChartSeriesPoint(i * 0.25, amp * std::sin(i * 0.25 + phase) + 2 * amp));
  };
}

// One output file and the function that fills an empty control for it. The file name is taken
// relative to the output folder.
struct Picture {
  const char* file;
  std::function<void(CXTPChartControl&)> build;
};

}  // namespace

int main(int argc, char** argv) {
  // The first argument names the folder; further ones are ignored.
  std::filesystem::path dir = argc > 1 ? argv[1] : "out/kit";
  std::filesystem::create_directories(dir);
  Picture pictures[] = {
      {"line_date_axis.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Orbit height over two days");
         // k shifts both the level and the phase, so the curves stay apart: SAT-A swings between
         // 688 and 712, SAT-B between 703 and 727.
         for (int k = 0; k < 2; ++k) {
           auto* st = Series<CXTPChartLineSeriesStyle>(
               c, k ? L"SAT-B.Orbit" : L"SAT-A.Orbit",
               [k](auto& p) {
                 // One point a minute for two days, both ends included. A wave lasts 100 points,
                 // so each curve shows 28.8 of them.
                 for (int i = 0; i <= 2880; ++i)
                   p.Add(new CXTPChartSeriesPoint(kT0 + i / 1440.0,
                                                  700 + 15 * k + 12 * std::sin(i * 2 * 3.14159 / 100.0 + k)));
               },
               xtpChartScaleDateTime);
           st->GetLineStyle()->SetThickness(1);
         }
         // Axes are reached through the diagram of a series, so this has to come after the series
         // are added. The cast holds because line series are drawn on a 2D diagram.
         auto* d = static_cast<CXTPChartDiagram2D*>(c.GetSeries()->GetAt(0)->GetDiagram());
         // The heights fill only 688 to 727; an axis stretched down to zero would press both
         // curves flat against the top.
         d->GetAxisY()->GetRange()->SetShowZeroLevel(FALSE);
         d->GetAxisY()->GetTitle()->SetText(L"Height (km)");
         d->GetAxisY()->GetTitle()->SetVisible(TRUE);
         auto* cl = d->GetAxisX()->GetConstantLines()->Add(new CXTPChartAxisConstantLine());
         // One day after the start, which is the middle of the two-day axis.
         cl->SetAxisValue(kT0 + 1.0);
         cl->SetText(L"SAT-A.Orbit.15");
         cl->SetColor(CXTPChartColor::DarkRed);
         cl->SetLegendVisible(FALSE);
       }},
      {"spline_markers_labels.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Spline with markers and labels");
         // Seventeen points, few enough for the markers and the two-decimal labels to be told
         // apart.
         auto* st = Series<CXTPChartSplineSeriesStyle>(c, L"Spline", Wave(0, 3, 16));
         st->GetMarker()->SetVisible(TRUE);
         st->GetLabel()->SetVisible(TRUE);
         st->GetLabel()->SetFormat(L"%.2f");
         auto* sc = Series<CXTPChartScatterLineSeriesStyle>(c, L"Scatter line", Wave(1.5, 2, 16));
         sc->GetMarker()->SetVisible(TRUE);
         sc->GetMarker()->SetType(xtpChartMarkerSquare);
         sc->GetLineStyle()->SetDashStyle(xtpChartDashStyleDash);
       }},
      {"point.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Points");
         auto* st = Series<CXTPChartPointSeriesStyle>(c, L"Candidates", [](auto& p) {
           // Multiplying by 7 modulo 23 scatters the values over 1 to 23 without a random source,
           // so the picture is the same on each run. For i = 4, 28 % 23 = 5 gives the value 6.
           for (int i = 0; i < 40; ++i) p.Add(new CXTPChartSeriesPoint(500 + i * 12.5, 1 + (i * 7) % 23));
         });
         st->GetMarker()->SetType(xtpChartMarkerDiamond);
       }},
      {"area_spline_area.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Area and spline area");
         Series<CXTPChartAreaSeriesStyle>(c, L"Area", Wave(0, 2, 40));
         auto* sa = Series<CXTPChartSplineAreaSeriesStyle>(c, L"Spline area (hatched)", Wave(2, 1.5, 40));
         // Both areas span 0 to 10 and their values overlap, the first in 2 to 6 and this one in
         // 1.5 to 4.5, so the hatch tells them apart.
         sa->GetFillStyle()->SetFillMode(xtpChartFillHatch);
         sa->GetFillStyle()->SetHatchStyle(xtpChartHatchStyleForwardDiagonal);
       }},
      {"range_spline_area.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Swath edges (range spline area)");
         Series<CXTPChartRangeSplineAreaSeriesStyle>(c, L"Swath", [](auto& p) {
           for (int i = 0; i <= 40; ++i) {
             // m is the centre line of the band. The width is 2.4 + 0.3 * (sin x + cos x), at
             // least about 1.98, so the lower edge never crosses the upper one.
             double x = i * 0.5, m = 3 * std::sin(x * 0.4);
             p.Add(new CXTPChartSeriesPoint(x, m - 1.2 - 0.3 * std::cos(x), m + 1.2 + 0.3 * std::sin(x)));
           }
         });
       }},
      {"stacked_bar.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Eclipse time per orbit (stacked)");
         Series<CXTPChartStackedBarSeriesStyle>(c, L"Umbra", [](auto& p) {
           for (int i = 1; i <= 15; ++i) p.Add(new CXTPChartSeriesPoint(i, 1800 + 40 * std::sin(i * 0.5)));
         });
         // Uses the same arguments 1 to 15 as the first series, so each bar has a partner to stack
         // on. Its share grows from 23 at orbit 1 to 65 at orbit 15.
         Series<CXTPChartStackedBarSeriesStyle>(c, L"Penumbra", [](auto& p) {
           for (int i = 1; i <= 15; ++i) p.Add(new CXTPChartSeriesPoint(i, 20 + 3 * i));
         });
         c.GetSeries()->GetAt(0)->GetDiagram()->GetAxisY()->GetTitle()->SetText(L"Seconds");
         c.GetSeries()->GetAt(0)->GetDiagram()->GetAxisY()->GetTitle()->SetVisible(TRUE);
       }},
      {"log_axis_black.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         // The appearance is loaded before the title and the series, so they are added to content
         // that already has it.
         c.GetAppearance()->LoadAppearance(L"CHART_APPEARANCE_BLACK");
         Title(c, L"Specific attenuation (log axis, black appearance)");
         for (int k = 0; k < 3; ++k)
           Series<CXTPChartLineSeriesStyle>(c,
                                            k == 0   ? L"0 km"
                                            : k == 1 ? L"5 km"
                                                     : L"10 km",
                                            [k](auto& p) {
                                              // Each curve climbs four decades over f, and each k
                                              // starts one decade lower. The ripple factor stays
                                              // between 0.5 and 1.5, so no value reaches zero,
                                              // which a logarithmic axis cannot show.
                                              for (int f = 1; f <= 100; ++f)
                                                p.Add(new CXTPChartSeriesPoint(f, std::pow(10.0, -3 - k + f / 25.0) *
                                                                                      (1 + 0.5 * std::sin(f * 0.3))));
                                            });
         auto* y = c.GetSeries()->GetAt(0)->GetDiagram()->GetAxisY();
         y->SetLogarithmic(TRUE);
         y->SetLogarithmicBase(10);
         y->GetLabel()->GetFormat()->SetCategory(xtpChartScientific);
         // No decimals in the mantissa: 0.001 reads 1e-03.
         y->GetLabel()->GetFormat()->SetPattern(L"%.0e");
         auto* x = c.GetSeries()->GetAt(0)->GetDiagram()->GetAxisX();
         x->GetTitle()->SetText(L"Frequency (GHz)");
         x->GetTitle()->SetVisible(TRUE);
       }},
      {"custom_labels_interlaced.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Custom date labels, interlaced");
         Series<CXTPChartLineSeriesStyle>(
             c, L"Beta angle",
             [](auto& p) {
               // Hourly points over ten days; the sine's argument runs only from 0 to 4 radians,
               // so the curve makes less than one full wave.
               for (int i = 0; i <= 240; ++i) p.Add(new CXTPChartSeriesPoint(kT0 + i / 24.0, 30 * std::sin(i / 60.0)));
             },
             xtpChartScaleDateTime);
         auto* x = c.GetSeries()->GetAt(0)->GetDiagram()->GetAxisX();
         x->SetInterlaced(TRUE);
         // Two labels a day over ten days, both ends included, make 21. The 1e-9 allowance keeps
         // the last one if the sum lands a hair past the end.
         for (double t = kT0; t <= kT0 + 10.0 + 1e-9; t += 0.5) {
           auto* l = x->GetCustomLabels()->Add(new CXTPChartAxisCustomLabel());
           l->SetAxisValue(t);
           l->SetText(CString(chartkit::FormatDate(t, "%d/%m/%Y").c_str()));
         }
       }},
      {"radar_sky_plot.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Sky plot (radar line, reversed radial axis)");
         for (int k = 0; k < 3; ++k)
           Series<CXTPChartRadarLineSeriesStyle>(
               c,
               k == 0   ? L"Pass 1"
               : k == 1 ? L"Pass 2"
                        : L"Pass 3",
               [k](auto& p) {
                 // An arc across the sky: the angle sweeps 140 degrees from a start that moves 70
                 // per pass, and fmod wraps it at north. Pass 1 runs from 300 through 10 at its
                 // middle to 80. The radial value is close to 0 at both ends and peaks at 20, 45
                 // and 70 for the three passes.
                 for (int i = 0; i <= 50; ++i) {
                   double s = i / 50.0;
                   p.Add(new CXTPChartSeriesPoint(std::fmod(300 + k * 70 + s * 140, 360.0),
                                                  (20 + 25 * k) * std::sin(s * 3.14159)));
                 }
               });
         // A mask at each whole degree, between 5 and 9. The absolute sine repeats every 90
         // degrees, so it has four lobes, the first peaking at 45.
         Series<CXTPChartRadarAreaSeriesStyle>(c, L"Mask", [](auto& p) {
           for (int a = 0; a < 360; ++a)
             p.Add(new CXTPChartSeriesPoint(a, 5 + 4 * std::fabs(std::sin(a * 3.14159 / 90))));
         });
         auto* d = static_cast<CXTPChartRadarDiagram*>(c.GetSeries()->GetAt(0)->GetDiagram());
         d->SetStartAngle(270);
         auto* x = d->GetAxisX();
         x->SetInterlaced(TRUE);
         x->GetRange()->SetAutoRange(FALSE);
         x->GetRange()->SetMinValue(0);
         // Ends at 330 with a spacing of 30, giving twelve directions; a mark at 360 would fall on
         // the one at 0.
         x->GetRange()->SetMaxValue(330);
         x->SetGridSpacingAuto(FALSE);
         x->SetGridSpacing(30);
         auto* y = d->GetAxisY();
         // Reversed, so 90 lies at the centre and 0 on the rim, as a sky plot shows the zenith and
         // the horizon.
         y->SetReversed(TRUE);
         y->GetRange()->SetAutoRange(FALSE);
         y->GetRange()->SetMinValue(0);
         y->GetRange()->SetMaxValue(90);
         y->SetGridSpacingAuto(FALSE);
         y->SetGridSpacing(10);
       }},
      {"radar_area_spline.png",
       [](CXTPChartControl& ch) {
         auto& c = *ch.GetContent();
         Title(c, L"Radar spline area and radar points");
         // The three series step by 15, 20 and 30 degrees, so 24, 18 and 12 points go round the
         // same circle and the styles can be compared on unequal sampling.
         Series<CXTPChartRadarSplineAreaSeriesStyle>(c, L"Range", [](auto& p) {
           for (int a = 0; a < 360; a += 15)
             p.Add(new CXTPChartSeriesPoint(a, 1500 + 600 * std::cos(a * 3.14159 / 180)));
         });
         auto* pt = Series<CXTPChartRadarPointSeriesStyle>(c, L"Samples", [](auto& p) {
           for (int a = 0; a < 360; a += 20)
             p.Add(new CXTPChartSeriesPoint(a, 1200 + 300 * std::sin(a * 3.14159 / 60)));
         });
         pt->GetMarker()->SetType(xtpChartMarkerTriangle);
         Series<CXTPChartRadarSplineSeriesStyle>(c, L"Spline", [](auto& p) {
           for (int a = 0; a < 360; a += 30) p.Add(new CXTPChartSeriesPoint(a, 800 + 200 * std::sin(a * 3.14159 / 90)));
         });
         static_cast<CXTPChartRadarDiagram*>(c.GetSeries()->GetAt(0)->GetDiagram())->SetStartAngle(270);
       }},
  };
  int failures = 0;
  // Each picture gets a fresh control, so no appearance, axis or series carries over from the one
  // before.
  for (auto& p : pictures) {
    CXTPChartControl chart;
    p.build(chart);
    std::string path = (dir / p.file).string();
    bool ok = chart.SaveAsImage(CString(path.c_str()), SIZE{900, 560});
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    // A failed save is counted and the loop goes on, so one run reports each picture. The exit
    // code is 1 if at least one failed.
    failures += !ok;
  }
  return failures ? 1 : 0;
}
