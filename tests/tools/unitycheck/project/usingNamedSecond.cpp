// ...reaches the next file of the batch that enters the same namespace.
namespace shared {
int secondNine() { return 9; }
}  // namespace shared
