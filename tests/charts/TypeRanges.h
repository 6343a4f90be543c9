#pragma once
// Rules stated as chart-type number ranges ("48-57"), so the tests hold the catalogue to the
// ranges as they are written rather than to a copy of its rows.
#include <vector>

namespace charttest {

struct TypeRange {
  int first, last;
};

template <class T>
struct RangeRule {
  std::vector<TypeRange> types;
  T answer;
};

// The answer of the rule whose ranges hold the type, or the fallback; `matches` counts the
// rules that hold it, so a test can prove the rules never overlap.
template <class T>
T AnswerFor(const std::vector<RangeRule<T>>& rules, int type, T fallback, int* matches = nullptr) {
  T answer = fallback;
  int held = 0;
  for (const RangeRule<T>& rule : rules)
    for (const TypeRange& r : rule.types)
      if (type >= r.first && type <= r.last) {
        ++held;
        answer = rule.answer;
      }
  if (matches) *matches = held;
  return answer;
}

}  // namespace charttest
