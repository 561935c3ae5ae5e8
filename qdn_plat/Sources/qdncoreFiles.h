// Files and folders for client code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qdn {
namespace core {

// Whether a file or folder exists at the path; surrounding blanks and every
// trailing "\" or "/" are ignored (a path of slashes only answers false).
bool pathExists(const std::string& path);

// As qdn::plat::createFolder.
bool createFolder(const std::string& path, uint32_t mode);

// As qdn::plat::removeStaleTemporaryFiles.
size_t removeStaleTemporaryFiles(const std::string& folder);

// As qdn::plat::removeStaleTemporaryFilesBeside.
size_t removeStaleTemporaryFilesBeside(const std::string& path);

// As qdn::plat::userDataFolder.
std::string userDataFolder(const std::string& subPath, bool create);

}  // namespace core
}  // namespace qdn
