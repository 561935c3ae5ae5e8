// Not public API: what a handle's `destroy` took out of use while one of
// the object's own callbacks may be running.
#pragma once

#include <memory>
#include <vector>

namespace qdn {
namespace core {

// Objects kept until their holder, a shared record, is deleted with its last
// handle. A callback may destroy the object that runs it; whoever runs a
// record's callback holds a handle on the record while it runs (the
// dispatcher's message does), so the object and its callback stay until the
// callback has returned. Notifiers and menu items keep what their removal
// took from them the same way: in the record, until its last handle goes.
class __RetiredObjects {
 public:
  template <class Object>
  void retire(Object* object) {
    if (object) objects_.push_back(std::shared_ptr<void>(object, [](void* p) { delete static_cast<Object*>(p); }));
  }
  // An object that `deleter` deletes.
  void retire(void* object, void (*deleter)(void*)) {
    if (object && deleter) objects_.push_back(std::shared_ptr<void>(object, deleter));
  }
  bool empty() const { return objects_.empty(); }
  // Deletes the objects now, in the order they were kept.
  void deleteAll() {
    std::vector<std::shared_ptr<void>> objects;
    objects.swap(objects_);
    for (std::shared_ptr<void>& object : objects) object.reset();
  }

 private:
  std::vector<std::shared_ptr<void>> objects_;
};

}  // namespace core
}  // namespace qdn
