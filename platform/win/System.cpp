/*
 * Answers the platform's system calls from a few variables: the last error and the generator state
 * belong to each thread, while registered message numbers and the fixed clock are shared by the
 * process.
 */
#include "win/System.h"

#include <atomic>
#include <ctime>
#include <cwctype>
#include <map>
#include <string>

#include "win/Gdi.h"

namespace {
thread_local DWORD g_lastError = 0;
// The generator state is per thread, as the platform's C library keeps it.
thread_local unsigned int g_randState = 1;
std::atomic<bool> g_timeFixed{false};
std::atomic<LONGLONG> g_fixedTime{0};
}  // namespace

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD code) { g_lastError = code; }

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) return 0;
  static std::map<std::wstring, UINT> registered;
  std::wstring key = name;
  for (auto& c : key) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  auto it = registered.find(key);
  if (it != registered.end()) return it->second;
  if (registered.size() >= 0x3FFF) return 0;  // the range 0xC000-0xFFFF is full
  // Numbers follow the order of first registration, 0xC000 then 0xC001, so they can differ between
  // runs and should not be stored.
  UINT number = 0xC000 + static_cast<UINT>(registered.size());
  registered.emplace(key, number);
  return number;
}

int GetSystemMetrics(int index) {
  int dpi = GetSystemDpi();
  // Metrics are given for 96 dpi; at 144 dpi a small icon of 16 becomes 24. Borders, edges and the
  // screen size bypass this.
  auto scaled = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
  switch (index) {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return scaled(17);
    case SM_CYCAPTION: return scaled(23);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON: return scaled(32);
    case SM_CYMENU: return scaled(20);
    case SM_CXSMICON:
    case SM_CYSMICON: return scaled(16);
    default: return 0;
  }
}

extern "C" int rand() noexcept {
  // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. Seed 1 gives state
  // 2745024, and its upper bits yield 41.
  g_randState = g_randState * 214013u + 2531011u;
  return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

extern "C" void srand(unsigned int seed) noexcept { g_randState = seed; }

extern "C" LONGLONG _time64(LONGLONG* timer) noexcept {
  const LONGLONG now = g_timeFixed.load() ? g_fixedTime.load() : static_cast<LONGLONG>(std::time(nullptr));
  if (timer) *timer = now;
  return now;
}

void SetFixedTime64(LONGLONG seconds) {
  // The time is stored before the flag, so a thread that sees the flag set also finds the time.
  g_fixedTime = seconds;
  g_timeFixed = true;
}

void ClearFixedTime64() { g_timeFixed = false; }
