#pragma once
// Checks on drawn text shared by the drawing and chart tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "xtp/draw/RecordingRenderer.h"

namespace drawtest {

// Wider than any picture the tests draw, at a title's size.
inline const char* const kLongTitle =
    "Sun glint (Cox-Munk model) - at the subsatellite point, as the probability of a spatial sample being "
    "contaminated by sun glint";

// The letters of a text, wrapped or not.
inline std::string Letters(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
  return s;
}

inline bool Inside(const drawkit::RectD& inner, const drawkit::RectD& outer) {
  const double tol = 0.5;
  return inner.left >= outer.left - tol && inner.top >= outer.top - tol && inner.right <= outer.right + tol &&
         inner.bottom <= outer.bottom + tol;
}

// Every text drawn lies inside the picture.
inline void ExpectAllTextInside(const drawkit::RecordingRenderer& r, double w, double h) {
  for (const auto& t : r.texts)
    EXPECT_TRUE(Inside(t.covers, {0, 0, w, h})) << t.text << " at " << t.covers.left << "," << t.covers.top << " - "
                                                << t.covers.right << "," << t.covers.bottom;
}

}  // namespace drawtest
