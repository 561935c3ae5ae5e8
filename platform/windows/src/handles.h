// Not public API: the table of the layer's kernel object handles (thread
// snapshots, threads), closed with CloseHandle.
#pragma once

#include <memory>

#include "winplat.h"

namespace qdnwin {

struct KernelObject {
  virtual ~KernelObject() = default;
};

// A new handle for the object.
HANDLE openHandle(std::shared_ptr<KernelObject> object);
// The object of an open handle, null when the handle is not open.
std::shared_ptr<KernelObject> handleObject(HANDLE handle);
template <class T>
std::shared_ptr<T> handleObjectAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(handleObject(handle));
}

}  // namespace qdnwin
