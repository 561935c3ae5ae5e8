// A using-directive in the anonymous namespace...
namespace pairs {
int seven() { return 7; }
}  // namespace pairs

namespace {
using namespace pairs;
}  // namespace

int firstSeven() { return seven(); }
