// A using-directive in a named namespace...
namespace pairs {
int nine() { return 9; }
}  // namespace pairs

namespace shared {
using namespace pairs;
int firstNine() { return nine(); }
}  // namespace shared
