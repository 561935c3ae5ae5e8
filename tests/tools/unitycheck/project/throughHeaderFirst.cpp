// A specialization of a header's template, and an operator<< of a header's
// type, in one file...
#include "pairTemplates.h"

template <>
struct PairSize<pairs::Box> {
  static constexpr int value = 8;
};

namespace pairs {
static std::ostream& operator<<(std::ostream& out, const Box& box) { return out << box.side; }
}  // namespace pairs

int firstBox() { return PairSize<pairs::Box>::value; }
