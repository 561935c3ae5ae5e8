// Kernel objects behind handles, and memory handed to callers for LocalFree.
// Private to the Windows layer.
#pragma once

#include <memory>
#include <string>

#include "winplat.h"

namespace qdnwin {

// An object that a HANDLE stands for; CloseHandle destroys it once no call
// is using it any more.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// A new handle for the object, which the handle table now owns.
HANDLE openHandle(std::shared_ptr<KernelObject> object);
// The object of an open handle, when it is of type T; null otherwise.
std::shared_ptr<KernelObject> handleObject(HANDLE handle);
template <class T>
std::shared_ptr<T> handleObjectAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(handleObject(handle));
}

// Zeroed memory that the caller frees with LocalFree.
void* localAlloc(size_t bytes);

// The POSIX form of a Windows path: each "\" becomes "/".
std::string posixPath(LPCWSTR path);
std::string posixPath(const std::string& path);

}  // namespace qdnwin
