/*
 * A value type that owns its text in one std::wstring, so copies are independent and the pointers
 * it hands out last only until the text changes. Constructors and operators accept wide text,
 * single characters and UTF-8 text, and null pointers count as empty. Searching, slicing and
 * tokenizing leave the object alone, while the trimming and case methods edit it in place and
 * return it for chaining. The free functions at the end do the formatting and conversion without
 * needing an object.
 */
#pragma once
// CString: the framework's wide string, a value type over std::wstring with the members the
// plug-ins use. Format follows the platform's wide printf: %s and %c take wide arguments.
#include <string>
#include <string_view>

#include "win/Types.h"

class CString {
public:
  CString() = default;
  CString(const wchar_t* s) : m_s(s ? s : L"") {}
  // Takes exactly length characters, embedded nulls included; s needs no terminator but must hold
  // that many.
  CString(const wchar_t* s, int length) : m_s(s ? std::wstring(s, static_cast<size_t>(length)) : std::wstring()) {}
  CString(wchar_t c, int repeat = 1) : m_s(static_cast<size_t>(repeat < 0 ? 0 : repeat), c) {}
  CString(const std::wstring& s) : m_s(s) {}
  CString(std::wstring&& s) : m_s(std::move(s)) {}
  CString(std::wstring_view s) : m_s(s) {}
  // Narrow text is taken as UTF-8.
  CString(const char* s);
  // Goes through c_str(), so the text ends at the first null byte.
  CString(const std::string& s) : CString(s.c_str()) {}

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  // at() throws std::out_of_range for a negative index and also for i == GetLength(); the
  // terminator cannot be read this way.
  wchar_t GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
  void SetAt(int i, wchar_t c) { m_s.at(static_cast<size_t>(i)) = c; }
  wchar_t operator[](int i) const { return GetAt(i); }
  // This conversion is not applied to variadic arguments, so pass GetString() when a "%s" in
  // Format is to print a CString.
  operator const wchar_t*() const { return m_s.c_str(); }
  const wchar_t* GetString() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }
  std::string ToUtf8() const;

  // Between this call and ReleaseBuffer the caller may write at most the current GetLength()
  // characters.
  wchar_t* GetBuffer(int minLength = 0);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  CString& operator=(const wchar_t* s) {
    m_s = s ? s : L"";
    return *this;
  }
  CString& operator=(wchar_t c) {
    m_s.assign(1, c);
    return *this;
  }
  CString& operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
  }
  CString& operator+=(const wchar_t* s) {
    // Unlike assignment, where null clears the text, adding null leaves it as it was.
    if (s) m_s += s;
    return *this;
  }
  CString& operator+=(wchar_t c) {
    m_s += c;
    return *this;
  }
  void Append(const wchar_t* s) { *this += s; }
  void AppendChar(wchar_t c) { m_s += c; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_s + (b ? b : L"")); }
  friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.m_s); }
  friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_s + b); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  // Being an exact match, this wins over the built-in pointer comparison that the implicit
  // conversion would allow, so texts are compared and not addresses. A null b equals an empty
  // string.
  friend bool operator==(const CString& a, const wchar_t* b) { return a.m_s == (b ? b : L""); }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  // Orders by character code and case counts: "B" sorts before "a".
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

  int Compare(const wchar_t* s) const;
  int CompareNoCase(const wchar_t* s) const;
  int Find(wchar_t c, int start = 0) const;
  int Find(const wchar_t* s, int start = 0) const;
  int ReverseFind(wchar_t c) const;
  int FindOneOf(const wchar_t* set) const;
  CString Left(int n) const;
  CString Right(int n) const;
  CString Mid(int first) const;
  CString Mid(int first, int n) const;
  CString Tokenize(const wchar_t* delimiters, int& start) const;
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(wchar_t c);
  CString& Trim(const wchar_t* set);
  CString& TrimLeft();
  CString& TrimLeft(const wchar_t* set);
  CString& TrimRight();
  CString& TrimRight(const wchar_t* set);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Replace(wchar_t oldChar, wchar_t newChar);
  int Remove(wchar_t c);
  // Returns the new length; an index outside the text is moved to the nearer end.
  int Insert(int index, const wchar_t* s);
  int Delete(int index, int count = 1);

  // printf-style formatting with the platform's wide conventions.
  void Format(const wchar_t* format, ...);
  void AppendFormat(const wchar_t* format, ...);
  // The string table entry of the current resource chain; false when there is none.
  bool LoadString(UINT id);
  // The same, with `module` searched before the chain.
  bool LoadString(HINSTANCE module, UINT id);

private:
  // May hold embedded nulls: GetLength counts them, while users of the plain pointer stop at the
  // first.
  std::wstring m_s;
};

using CStringW = CString;

// vswprintf with the platform's wide conventions (%s, %c wide; %S, %C narrow).
std::wstring FormatWideV(const wchar_t* format, va_list args);
std::wstring FormatWide(const wchar_t* format, ...);
std::string WideToUtf8(std::wstring_view s);
std::wstring Utf8ToWide(std::string_view s);
