/*
 * Pins exact results for number formatting and parsing, for the MinMax range and for the trace
 * log. The number tests work from tables of fixed inputs and from a round trip in which the text
 * of a double must parse back to an equal value. The trace test counts from a mark, because lines
 * recorded earlier in the process may already be there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "halvex/MinMax.h"
#include "halvex/NumberText.h"
#include "halvex/Trace.h"

TEST(NumberText, ToStringRows) {
  EXPECT_EQ(ToString(26.98, 4), L"26.9800");
  EXPECT_EQ(ToString(2.5, 0), L"2");  // round half to even, as printf does
  EXPECT_EQ(ToString(-0.000049, 4), L"-0.0000");
  EXPECT_EQ(ToString(1e20, 1), L"100000000000000000000.0");
  EXPECT_EQ(ToString(7.0, -3), L"7");  // negative precision is read as none
  EXPECT_EQ(ToString(0.1), L"0.1");
  EXPECT_EQ(ToString(-1234), L"-1234");
  EXPECT_EQ(ToString(std::numeric_limits<double>::infinity()), L"inf");
}

TEST(NumberText, ShortestTextReadsBackExactly) {
  // 5e-324 and 1.7976931348623157e308 are the smallest and largest positive doubles, so the round
  // trip covers both ends of the range.
  for (double v : {0.1, 1.0 / 3.0, 6378.137, -9.80665e-3, 5e-324, 1.7976931348623157e308, 45352.50000000001}) {
    double back = 0;
    ASSERT_TRUE(ToDouble(ToString(v).str(), back)) << v;
    EXPECT_EQ(back, v);
  }
}

TEST(NumberText, ParseRows) {
  struct Row {
    const wchar_t* text;
    bool isDouble;
    double d;
    bool isInt;
    int i;
  } rows[] = {
      {L"12", true, 12, true, 12},
      {L"  -7\t", true, -7, true, -7},
      {L"+3", true, 3, true, 3},
      {L"12.5", true, 12.5, false, 0},
      {L"1e3", true, 1000, false, 0},
      {L".5", true, 0.5, false, 0},
      {L"abc", false, 0, false, 0},
      {L"12abc", false, 0, false, 0},
      {L"1,5", false, 0, false, 0},  // a decimal comma is not a number here
      {L"0x10", false, 0, false, 0},
      {L"", false, 0, false, 0},
      {L"+-1", false, 0, false, 0},
      {L"1e999", false, 0, false, 0},
      {L"2147483648", true, 2147483648.0, false, 0},
      {L"-2147483648", true, -2147483648.0, true, -2147483647 - 1},
      {L"\u0661", false, 0, false, 0},  // non-ASCII digit
  };
  for (const Row& r : rows) {
    // The -99 shows that a failed parse leaves its output alone: for "12.5" d becomes 12.5, while
    // ToInt returns false and i stays -99.
    double d = -99;
    int i = -99;
    EXPECT_EQ(ToDouble(r.text, d), r.isDouble) << CString(r.text).ToUtf8();
    EXPECT_EQ(d, r.isDouble ? r.d : -99) << CString(r.text).ToUtf8();
    EXPECT_EQ(ToInt(r.text, i), r.isInt) << CString(r.text).ToUtf8();
    EXPECT_EQ(i, r.isInt ? r.i : -99) << CString(r.text).ToUtf8();
  }
  double d = 0;
  EXPECT_TRUE(ToDouble(L"nan", d) && std::isnan(d));
}

TEST(MinMax, NewRangeIsEmptyAndFirstValueTakesBothBounds) {
  MinMax<double> r;
  EXPECT_TRUE(r.IsEmpty());
  r.Include(5.0);
  // The first value has to replace both bounds. Merging 5 into bounds that started at 0 would give
  // 0 to 5.
  EXPECT_EQ(r, (MinMax<double>{5.0, 5.0, false}));
  r.Include(-2.0);
  r.Include(3.0);
  EXPECT_EQ(r, (MinMax<double>{-2.0, 5.0, false}));
  // Bounds written directly keep the flag, as the wizard leaves it.
  MinMax<int> cycle{1, 40};
  EXPECT_TRUE(cycle.empty);
}

TEST(Trace, LinesAreRecordedInOrder) {
  const std::size_t mark = Trace::Mark();
  Trace()(L"Installing Lumara");
  Trace()(CString(L"second"));
  // A null pointer is recorded as an empty line, so the mark still moves by three.
  Trace()(nullptr);
  EXPECT_EQ(Trace::Since(mark), (std::vector<CString>{L"Installing Lumara", L"second", L""}));
  EXPECT_EQ(Trace::Mark(), mark + 3);
}
