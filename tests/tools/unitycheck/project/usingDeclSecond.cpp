// ...brings its name into the next file of the batch.
namespace pairs {
int eight();
}  // namespace pairs

int secondEight() { return eight(); }
