/*
 * Keeps the latest trace lines in one mutex-guarded queue shared by the process, numbered by a
 * running total so that a mark stays meaningful after old lines are dropped.
 */
#include "halvex/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace {
struct Record {
  std::mutex mutex;
  std::deque<CString> lines;
  std::size_t total = 0;  // lines ever traced; lines.front() is line number total - lines.size()
};
Record& TheRecord() {
  static Record record;
  return record;
}
bool ToStderr() {
  // The environment is read once, at the first trace; later changes have no effect.
  static const bool enabled = [] {
    const char* v = std::getenv("CELDRA_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return enabled;
}
}  // namespace

void Trace::operator()(const wchar_t* text) const {
  CString line(text ? text : L"");
  Record& r = TheRecord();
  {
    std::lock_guard lock(r.mutex);
    r.lines.push_back(line);
    if (r.lines.size() > kRecordCapacity) r.lines.pop_front();
    ++r.total;
  }
  // Printed after the lock is released, so slow output does not hold up other threads.
  if (ToStderr()) std::fprintf(stderr, "[trace] %s\n", line.ToUtf8().c_str());
}

std::size_t Trace::Mark() {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  return r.total;
}

std::vector<CString> Trace::Since(std::size_t mark) {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  const std::size_t first = r.total - r.lines.size();
  std::vector<CString> out;
  for (std::size_t i = std::max(mark, first); i < r.total; ++i) out.push_back(r.lines[i - first]);
  return out;
}
