// Not public API: what a handle's `destroy` took out of use while one of
// the object's own callbacks may be running.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace qdn {
namespace core {

// Objects kept until their holder, a shared record, is deleted with its last
// handle. A callback may destroy the object that runs it; whoever runs a
// record's callback holds a handle on the record while it runs (the
// dispatcher's message does), so the object and its callback stay until the
// callback has returned. Notifiers and menu items keep what their removal
// took from them the same way: in the record, until its last handle goes.
//
// Keeping runs from destructors and from the end of a callback, where
// nothing may throw: it never fails. The first objects go into room that the
// holder has from the start; past them, into a list that makes room for the
// next one each time it fills up. When no room is left and none can be made
// (memory ran out twice over), the object is left undeleted: deleting it
// while its own code may be below on the stack, or throwing, would be worse.
class __RetiredObjects {
 public:
  __RetiredObjects() = default;
  ~__RetiredObjects() { deleteAll(); }
  __RetiredObjects(const __RetiredObjects&) = delete;
  __RetiredObjects& operator=(const __RetiredObjects&) = delete;

  template <class Object>
  void retire(Object* object) noexcept {
    retire(object, [](void* p) { delete static_cast<Object*>(p); });
  }
  // An object that `deleter` deletes.
  void retire(void* object, void (*deleter)(void*)) noexcept {
    if (!object || !deleter) return;
    const Entry entry{object, deleter};
    // In the order kept: the first room is filled only while nothing went
    // past it.
    if (inlineCount_ < kInline && more_.empty()) {
      inline_[inlineCount_++] = entry;
    } else if (more_.size() < more_.capacity()) {
      more_.push_back(entry);  // no allocation: the room was made before
    } else {
      // Making the room failed last time: one more try.
      try {
        more_.push_back(entry);
      } catch (const std::bad_alloc&) {
        return;  // left undeleted (see above)
      }
    }
    makeRoom();
  }
  bool empty() const { return inlineCount_ == 0 && more_.empty(); }
  // Moves the objects, in the order they were kept, to `other`, which
  // deletes them instead.
  void handTo(__RetiredObjects& other) noexcept {
    for (size_t i = 0; i < inlineCount_; ++i) other.retire(inline_[i].object, inline_[i].deleter);
    for (const Entry& entry : more_) other.retire(entry.object, entry.deleter);
    inlineCount_ = 0;
    more_.clear();
  }
  // Deletes the objects now, in the order they were kept. What their
  // deletion keeps goes into the emptied holder.
  void deleteAll() noexcept {
    if (empty()) return;
    Entry first[kInline];
    const size_t count = inlineCount_;
    for (size_t i = 0; i < count; ++i) first[i] = inline_[i];
    inlineCount_ = 0;
    std::vector<Entry> rest;
    rest.swap(more_);
    for (size_t i = 0; i < count; ++i) first[i].deleter(first[i].object);
    for (const Entry& entry : rest) entry.deleter(entry.object);
  }

 private:
  struct Entry {
    void* object = nullptr;
    void (*deleter)(void*) = nullptr;
  };
  static constexpr size_t kInline = 8;

  // Room for the next one, made while nothing depends on it.
  void makeRoom() noexcept {
    if (inlineCount_ < kInline && more_.empty()) return;
    if (more_.size() < more_.capacity()) return;
    try {
      more_.reserve(more_.capacity() * 2 + kInline);
    } catch (const std::bad_alloc&) {
    }
  }

  Entry inline_[kInline];
  size_t inlineCount_ = 0;
  std::vector<Entry> more_;
};

}  // namespace core
}  // namespace qdn
