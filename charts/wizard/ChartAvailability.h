#pragma once
// The chart types the wizard can lead to: those whose wizard pages and chart class are built.
// Each chart family adds its types here when it lands; the Config page refuses the others with
// "This chart type is not available yet.".
bool IsChartTypeBuilt(int chartType);
