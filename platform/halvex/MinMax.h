#pragma once
// The host's range record: two bounds and a flag. A new range is "empty" (flag set, bounds
// meaningless); Include makes the first value both bounds and clears the flag. Code that writes
// both bounds directly may leave the flag as it is: readers that only want the bounds ignore it.
#include <algorithm>

template <typename T>
struct MinMax {
  T minimum{};
  T maximum{};
  bool empty = true;

  bool IsEmpty() const { return empty; }
  void Include(T value) {
    if (empty) {
      minimum = maximum = value;
      empty = false;
      return;
    }
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
  }
  friend bool operator==(const MinMax&, const MinMax&) = default;
};
