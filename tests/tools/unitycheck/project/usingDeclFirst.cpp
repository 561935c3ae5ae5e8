// A using-declaration at file scope...
namespace pairs {
int eight() { return 8; }
}  // namespace pairs

using pairs::eight;

int firstEight() { return eight(); }
