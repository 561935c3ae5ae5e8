// A header's templates: a trait read through a function template, and one
// that prints its argument.
#pragma once

#include <ostream>

namespace pairs {
struct Box {
  int side;
};
}  // namespace pairs

template <class T>
struct PairSize {
  static constexpr int value = 1;
};

template <class T>
int pairSizeOf() {
  return PairSize<T>::value;
}

template <class T>
void pairPrint(std::ostream& out, const T& value) {
  out << value;
}
