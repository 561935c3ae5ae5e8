// ...whose names the second uses without including them: compiled alone it
// would not build.
#include <vector>

int secondCount() {
  std::map<int, int> counts{{1, 2}};
  const std::vector<int> sizes{1, 2, 3};
  unsigned char digest[32];
  SHA256(nullptr, 0, digest);
  return std::accumulate(sizes.begin(), sizes.end(), 0) + static_cast<int>(counts.size()) + digest[0];
}
