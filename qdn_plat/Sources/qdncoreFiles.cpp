/*
 * Passes file and folder calls from client code on to the platform layer, with only pathExists
 * preparing its argument first.
 */
#include "qdncoreFiles.h"

#include "qdnplatFiles.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

bool pathExists(const std::string& path) {
  // Blanks go first, since one after the last slash would hide it from the loop: "temp/ " becomes
  // "temp/", then "temp".
  std::string clean = utils::trim(path);
  while (!clean.empty() && (clean.back() == '\\' || clean.back() == '/')) clean.pop_back();
  return plat::pathExists(clean);
}

bool createFolder(const std::string& path, uint32_t mode) { return plat::createFolder(path, mode); }

size_t removeStaleTemporaryFiles(const std::string& folder) { return plat::removeStaleTemporaryFiles(folder); }

size_t removeStaleTemporaryFilesBeside(const std::string& path) { return plat::removeStaleTemporaryFilesBeside(path); }

std::string userDataFolder(const std::string& subPath, bool create) { return plat::userDataFolder(subPath, create); }

}  // namespace core
}  // namespace qdn
