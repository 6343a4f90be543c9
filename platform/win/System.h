#pragma once
// Process-wide services of the window system: error codes, registered messages, system metrics
// and the C library's pseudo-random generator as the platform has it.
#include <cstdlib>

#include "win/Types.h"

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_INVALID_HANDLE 6
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_DLL_INIT_FAILED 1114
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_TLW_WITH_WSCHILD 1406

DWORD GetLastError();
void SetLastError(DWORD code);

// The same name (compared without regard to case) always gives the same number, from 0xC000
// up; a null or empty name gives 0.
UINT RegisterWindowMessageW(LPCWSTR name);
#define RegisterWindowMessage RegisterWindowMessageW

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CYMENU 15
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXEDGE 45
#define SM_CYEDGE 46
// Sizes scale with the screen's dots per inch (see GetSystemDpi).
int GetSystemMetrics(int index);

// The platform's generator: 15-bit results (0..RAND_MAX = 32767), one sequence per seed,
// starting as if seeded with 1. These replace the C library's rand and srand for the process.
#undef RAND_MAX
#define RAND_MAX 32767
extern "C" int rand() noexcept;
extern "C" void srand(unsigned int seed) noexcept;

// The calendar time in whole seconds since 1970-01-01 00:00 UTC, as the platform's runtime gives
// it (also stored in *timer when one is given). While a fixed time is set, that is the answer
// instead: a run that seeds the generator from the clock can then be repeated (tests, the
// host's `seed` verb).
extern "C" LONGLONG _time64(LONGLONG* timer) noexcept;
void SetFixedTime64(LONGLONG seconds);
void ClearFixedTime64();
