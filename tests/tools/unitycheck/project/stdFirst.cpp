// The first file of its pair includes standard and library headers...
#include <openssl/sha.h>

#include <map>
#include <numeric>
#include <vector>

int firstCount() {
  std::map<int, int> counts{{1, 2}};
  return static_cast<int>(counts.size()) + SHA256_DIGEST_LENGTH;
}
