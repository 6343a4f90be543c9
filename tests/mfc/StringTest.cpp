/*
 * Checks CString on fixed inputs: printf-style formatting, conversion from and to UTF-8, and
 * editing members with out-of-range arguments.
 */
#include <gtest/gtest.h>

#include "mfc/String.h"

TEST(CString, FormatReadsPercentSAsWideText) {
  CString s;
  s.Format(L"%s has %d orbits (%.1f%%)", L"Sat-1", 3, 12.5);
  EXPECT_EQ(s, L"Sat-1 has 3 orbits (12.5%)");
  // The minus sign pads on the right, so "ab" fills six columns, while "cd" is right-aligned in
  // five.
  s.Format(L"[%-6s|%5s|%c|%S]", L"ab", L"cd", L'x', "nar");
  EXPECT_EQ(s, L"[ab    |   cd|x|nar]");
}

TEST(CString, Utf8RoundTrip) {
  const std::string text = "Réseau ∑ 🛰";
  EXPECT_EQ(CString(text.c_str()).ToUtf8(), text);
  EXPECT_EQ(CString("\xff"
                    "a")
                .str(),
            L"\uFFFDa");  // a stray byte is replaced, not dropped
}

TEST(CString, EditingMembers) {
  CString s(L"  a,b,,c  ");
  s.Trim();
  EXPECT_EQ(s, L"a,b,,c");
  int pos = 0;
  std::vector<std::wstring> tokens;
  // Tokenize moves pos forward and makes it negative when no token is left. Empty tokens are
  // skipped, so "a,b,,c" gives three.
  for (CString t = s.Tokenize(L",", pos); pos >= 0; t = s.Tokenize(L",", pos)) tokens.push_back(t.str());
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(s.Replace(L",", L";;"), 3);
  EXPECT_EQ(s, L"a;;b;;;;c");
  EXPECT_EQ(CString(L"abc").Mid(1, 10), L"bc");
  EXPECT_EQ(CString(L"abc").Left(-1), L"");
  EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abc"), 0);
}
