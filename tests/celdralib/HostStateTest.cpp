/*
 * Exercises two nested process-wide states, auto-save suspension and the theme tone stack,
 * including one release or pop too many; each test ends with its state empty.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "celdralib/AutoSave.h"
#include "celdralib/ThemeManager.h"

TEST(AutoSave, SuspensionsNestAndGuardsReleaseOnException) {
  ASSERT_FALSE(CAutoSave::IsInhibited());
  try {
    CAutoSaveInhibitor outer;
    CAutoSaveInhibitor inner;
    EXPECT_EQ(CAutoSave::InhibitCount(), 2);
    // Unwinding destroys both guards, taking the count from 2 to 0.
    throw std::runtime_error("host call failed");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(CAutoSave::InhibitCount(), 0);
  CAutoSave::Inhibit(false);  // an unmatched release must not leave saving suspended later
  CAutoSave::Inhibit(true);
  EXPECT_TRUE(CAutoSave::IsInhibited());
  CAutoSave::Inhibit(false);
  EXPECT_FALSE(CAutoSave::IsInhibited());
}

TEST(ThemeManager, PushPopRestoresTheOuterTone) {
  auto& themes = CThemeManager::instance();
  themes.Push(1);
  themes.Push(2);
  EXPECT_EQ(themes.CurrentTone(), 2);
  themes.Pop();
  EXPECT_EQ(themes.CurrentTone(), 1);
  themes.Pop();
  // One Pop more than there were Pushes: depth and tone stay at 0.
  themes.Pop();
  EXPECT_EQ(themes.Depth(), 0);
  EXPECT_EQ(themes.CurrentTone(), 0);
}
