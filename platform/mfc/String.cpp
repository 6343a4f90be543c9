/*
 * Implements the string over a single std::wstring member, together with UTF-8 conversion and
 * printf-style formatting. Each formatting call ends in FormatWideV, which first rewrites the
 * format for glibc and then retries vswprintf with growing buffers. Most methods treat a null
 * pointer as empty text, and the slicing ones clamp positions instead of failing. Lengths and
 * positions leave as int, with -1 for "not found". Code that writes through GetBuffer must call
 * ReleaseBuffer before it relies on the length again.
 */
#include "mfc/String.h"

#include <algorithm>
#include <cstdarg>
#include <cwctype>
#include <vector>

#include "mfc/Module.h"
#include "mfc/Resources.h"
#include "win/Text.h"

std::string WideToUtf8(std::wstring_view s) { return win::ToUtf8(s); }
std::wstring Utf8ToWide(std::string_view s) { return win::FromUtf8(s); }

CString::CString(const char* s) : m_s(s ? Utf8ToWide(s) : std::wstring()) {}

std::string CString::ToUtf8() const { return WideToUtf8(m_s); }

namespace {
// glibc's wide printf reads %s as narrow; the platform reads it as wide. Rewrite the
// conversions so that callers keep the platform's meaning.
std::wstring PlatformToGlibcFormat(const wchar_t* f) {
  // For example, "%-5s" becomes "%-5ls", "%S" becomes "%s" and "%I64d" becomes "%lld". Text
  // outside conversions is copied unchanged.
  std::wstring out;
  for (const wchar_t* p = f; *p; ++p) {
    out += *p;
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      out += L'%';
      continue;
    }
    // flags, width, precision
    while (*p && std::wcschr(L"-+ #0123456789.*", *p)) out += *p++;
    bool hasLength = false;
    // The test of *p must come first: wcschr also finds the terminator of its set, so a format
    // ending here would otherwise match and run past its end. An explicit length is kept, so "%hs"
    // and "%ls" pass through unchanged.
    while (*p && std::wcschr(L"hlLqjzt", *p)) {
      out += *p++;
      hasLength = true;
    }
    // A format that ends inside a conversion stops here; continuing would let the loop's ++p step
    // over the terminator.
    if (!*p) break;
    if (!hasLength && (*p == L's' || *p == L'c')) out += L'l';
    if (*p == L'S') {
      out += L's';
      continue;
    }  // narrow text
    if (*p == L'C') {
      out += L'c';
      continue;
    }
    if (*p == L'I') {  // the platform's I64 length prefix
      if (p[1] == L'6' && p[2] == L'4') {
        out += L"ll";
        // This leaves p on the '4'. The loop's ++p then moves to the conversion letter, which is
        // copied as ordinary text.
        p += 2;
        continue;
      }
    }
    out += *p;
  }
  return out;
}
}  // namespace

std::wstring FormatWideV(const wchar_t* format, va_list args) {
  if (!format) return {};
  std::wstring f = PlatformToGlibcFormat(format);
  std::vector<wchar_t> buf(256);
  for (;;) {
    va_list copy;
    // vswprintf consumes its argument list, so each attempt needs a fresh copy of args.
    va_copy(copy, args);
    int n = std::vswprintf(buf.data(), buf.size(), f.c_str(), copy);
    va_end(copy);
    if (n >= 0) return std::wstring(buf.data(), static_cast<size_t>(n));
    // A negative result does not tell a short buffer from a bad character, so the size is the only
    // way out. It grows 256, 1024, 4096 and so on; the last attempt uses 2^26 characters, and
    // after that the result is empty.
    if (buf.size() > (1u << 24)) return {};  // an encoding error, not a short buffer
    buf.resize(buf.size() * 4);
  }
}

std::wstring FormatWide(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring s = FormatWideV(format, args);
  va_end(args);
  return s;
}

void CString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  // The result is built completely before m_s changes, so an argument may point into this string's
  // own text.
  m_s = FormatWideV(format, args);
  va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  m_s += FormatWideV(format, args);
  va_end(args);
}

wchar_t* CString::GetBuffer(int minLength) {
  // This changes the length, not just the capacity: the added characters are nulls and count in
  // GetLength until ReleaseBuffer. A smaller minLength never shortens the text.
  if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength));
  return m_s.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  m_s.resize(static_cast<size_t>(length < 0 ? 0 : length));
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // A negative length means "up to the first null": after GetBuffer(260) and writing "abc", the
    // length becomes 3.
    m_s.resize(std::wcslen(m_s.c_str()));
  } else {
    m_s.resize(static_cast<size_t>(newLength));
  }
}

int CString::Compare(const wchar_t* s) const { return m_s.compare(s ? s : L""); }

int CString::CompareNoCase(const wchar_t* s) const {
  const wchar_t* a = m_s.c_str();
  const wchar_t* b = s ? s : L"";
  for (;; ++a, ++b) {
    wint_t ca = std::towlower(static_cast<wint_t>(*a));
    wint_t cb = std::towlower(static_cast<wint_t>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    // Equal characters with *a at its terminator mean both texts ended together. A shorter text
    // loses earlier: "ab" against "ABC" compares 0 with 'c' and gives -1.
    if (!*a) return 0;
  }
}

int CString::Find(wchar_t c, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  auto p = m_s.find(c, static_cast<size_t>(start));
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const wchar_t* s, int start) const {
  // A start equal to the length is allowed; an empty s is then found there, so the result is the
  // length.
  if (!s || start < 0 || start > GetLength()) return -1;
  auto p = m_s.find(s, static_cast<size_t>(start));
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(wchar_t c) const {
  auto p = m_s.rfind(c);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const wchar_t* set) const {
  auto p = m_s.find_first_of(set ? set : L"");
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

CString CString::Left(int n) const {
  n = std::clamp(n, 0, GetLength());
  return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Right(int n) const {
  n = std::clamp(n, 0, GetLength());
  return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int n) const {
  first = std::clamp(first, 0, GetLength());
  // The limit is what remains after first, so no sum can overflow: Mid(2, 10) of "abcd" takes 2
  // characters, "cd".
  n = std::clamp(n, 0, GetLength() - first);
  return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

// Start with 0 and call until start is -1. Runs of delimiters give no empty tokens: "a,,b" with
// "," yields "a" (start 2), then "b" (start 4), then empty text with start -1. The last token
// leaves start at the length, so a caller testing for -1 still sees it.
CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return {};
  }
  std::wstring_view d = delimiters ? delimiters : L"";
  auto b = m_s.find_first_not_of(d, static_cast<size_t>(start));
  if (b == std::wstring::npos) {
    start = -1;
    return {};
  }
  auto e = m_s.find_first_of(d, b);
  if (e == std::wstring::npos) e = m_s.size();
  start = static_cast<int>(e == m_s.size() ? e : e + 1);
  return CString(m_s.substr(b, e - b));
}

CString& CString::MakeUpper() {
  for (auto& c : m_s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : m_s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

CString& CString::Trim() { return TrimLeft().TrimRight(); }
CString& CString::Trim(wchar_t c) {
  wchar_t set[2] = {c, 0};
  return Trim(set);
}
CString& CString::Trim(const wchar_t* set) { return TrimLeft(set).TrimRight(set); }
CString& CString::TrimLeft() { return TrimLeft(L" \t\r\n\v\f"); }
CString& CString::TrimRight() { return TrimRight(L" \t\r\n\v\f"); }

CString& CString::TrimLeft(const wchar_t* set) {
  auto p = m_s.find_first_not_of(set ? set : L"");
  // Text made up wholly of set characters is erased entirely; an empty set erases nothing.
  m_s.erase(0, p == std::wstring::npos ? m_s.size() : p);
  return *this;
}

CString& CString::TrimRight(const wchar_t* set) {
  auto p = m_s.find_last_not_of(set ? set : L"");
  m_s.erase(p == std::wstring::npos ? 0 : p + 1);
  return *this;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  std::wstring_view o = oldText ? oldText : L"";
  std::wstring_view n = newText ? newText : L"";
  // An empty pattern would match at every position and the loop would not end.
  if (o.empty()) return 0;
  int count = 0;
  // The search resumes behind the inserted text, so replacing "a" with "aa" ends: "aba" becomes
  // "aabaa" with a count of 2.
  for (size_t p = m_s.find(o); p != std::wstring::npos; p = m_s.find(o, p + n.size())) {
    m_s.replace(p, o.size(), n);
    ++count;
  }
  return count;
}

int CString::Replace(wchar_t oldChar, wchar_t newChar) {
  int count = 0;
  for (auto& c : m_s) {
    if (c == oldChar) {
      c = newChar;
      ++count;
    }
  }
  return count;
}

int CString::Remove(wchar_t c) {
  auto before = m_s.size();
  std::erase(m_s, c);
  return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, const wchar_t* s) {
  index = std::clamp(index, 0, GetLength());
  m_s.insert(static_cast<size_t>(index), s ? s : L"");
  return GetLength();
}

int CString::Delete(int index, int count) {
  // An index outside the text changes nothing, while a count past the end is cut to what is there.
  if (index >= 0 && index < GetLength() && count > 0) m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

// Not inlined: the return address names the module that asked, whose own table is searched first.
__attribute__((noinline)) bool CString::LoadString(UINT id) {
  const wchar_t* text = AfxFindStringResource(id, AFX_CALLER_MODULE());
  // On failure the old text stays.
  if (!text) return false;
  m_s = text;
  return true;
}

bool CString::LoadString(HINSTANCE module, UINT id) {
  const wchar_t* text = AfxFindStringResource(id, module);
  if (!text) return false;
  m_s = text;
  return true;
}
