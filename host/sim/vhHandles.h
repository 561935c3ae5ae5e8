// Handles of the simulated host's objects: values that stand for an object
// while it lives and are never given again, so that a handle kept after its
// object was deleted finds nothing instead of another object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace vhost {

// A handle value never given before in this process.
uintptr_t newHandleValue();

// The live objects of one kind by their handles.
template <class Object, class Handle>
class HandleTable {
 public:
  Handle add(Object* object) {
    const Handle handle = reinterpret_cast<Handle>(newHandleValue());
    objects_[handle] = object;
    return handle;
  }
  void remove(Handle handle) { objects_.erase(handle); }
  // The object of `handle`; null for null, unknown or deleted handles.
  Object* find(Handle handle) const {
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second;
  }
  size_t size() const { return objects_.size(); }
  // Calls `visit` with each live object.
  template <class Visit>
  void forEach(Visit visit) const {
    for (const auto& [handle, object] : objects_) visit(*object);
  }

 private:
  std::unordered_map<Handle, Object*> objects_;
};

}  // namespace vhost
