// The bookkeeping that every public handle over a shared record does: one
// record per host object (or framework id), interned in a registry map by its
// key, counted by the handles that share it and deleted with the last of
// them, which first takes it out of its map. Copying or assigning a handle
// shares the record; two handles are equal when they share it (or both are
// empty). Nothing is copied on write: a handle's changes are seen by every
// handle of the same record.
//
// A new handle class Foo over host objects of type AIFooHandle:
//
//   // qdncoreFooData.h, not public API: the record, and where it is kept.
//   class __IntFooData : public __SharedRecord<AIFooHandle> {
//    public:
//     static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::Delete;
//     // The registry's map of these records; null without the registry.
//     static auto* registry() { return __coreMap(&CoreGlobals::foos); }
//     ~__IntFooData() override { delete wrapper; }
//     aip::Foo* wrapper = nullptr;  // owned; null in an empty record
//   };
//
//   // qdncoreFoo.h: the handle holds the shared pointer, nothing else.
//   class Foo {
//     ...
//    private:
//     __SharedRecordRef<__IntFooData> data_;
//   };
//
//   // qdncoreFoo.cpp
//   Foo::Foo(aip::Foo*& wrapper) {
//     if (wrapper) data_.adopt(wrapper, wrapper->handle(), &__IntFooData::wrapper);
//   }
//   Foo::Foo(const Foo& other) = default;          // shares
//   Foo::~Foo() = default;                         // releases
//   Foo& Foo::operator=(const Foo& other) { data_ = other.data_; return *this; }
//   bool Foo::operator==(const Foo& other) const { return data_ == other.data_; }
//   bool Foo::isEmpty() const { return data_.isEmpty(); }
//
// Every operation then reads the record through `data_->`. A record known
// by a framework id rather than a host reference derives from
// __IdSharedRecord<__IntFooData> instead, and its handle registers it with
// `data_.intern(data_->id)` once it is live. A class whose
// records can change key (artboards, by index) or whose equality differs
// says so in its own code, through `registry()` and `unregister`.
#pragma once

#include <cstdint>
#include <memory>

namespace qdn {
namespace core {

// What becomes of a record whose last handle goes while the registry is out
// of reach (before start-up or after shutdown).
enum class __WithoutRegistry {
  // Deleted all the same: its map can never be read again.
  Delete,
  // Left alone while a map holds it, so that the map never points at a
  // deleted record; a record that no map holds is deleted.
  KeepRegistered,
};

// The base of every shared record: the count of its handles and its entry in
// the registry map. Records are never copied: a copy would count wrongly.
template <class Key>
class __SharedRecord {
 public:
  __SharedRecord() = default;
  explicit __SharedRecord(const Key& key) : key(key) {}
  __SharedRecord(const __SharedRecord&) = delete;
  __SharedRecord& operator=(const __SharedRecord&) = delete;
  virtual ~__SharedRecord() = default;

  // The number of handles that share the record.
  int32_t refCount = 1;
  // The key under which the record is registered; Key() once it is not.
  Key key{};
  // True while the record's map holds it under `key`.
  bool registered = false;
};

// The base of a record known by a framework id rather than a host
// reference: each record takes the next id of its class's own process-wide
// count (the first is 1) and is registered under it while live. `Record` is
// the deriving class.
template <class Record>
class __IdSharedRecord : public __SharedRecord<uint32_t> {
 public:
  __IdSharedRecord() : id(++lastId) {}

  const uint32_t id;

 private:
  static inline uint32_t lastId = 0;
};

// A handle's one pointer to its shared record. It always holds a record: a
// new one is empty (registered nowhere) until `intern` or `adopt` gives it a
// key. `Record` derives from __SharedRecord and states `registry()` (its map,
// or null without the registry) and `kWithoutRegistry`.
template <class Record>
class __SharedRecordRef {
 public:
  // A new empty record.
  __SharedRecordRef() : record_(new Record) {}
  // Shares the other's record (a new empty one if the other was destroyed).
  __SharedRecordRef(const __SharedRecordRef& other) : record_(other.record_) {
    if (record_)
      ++record_->refCount;
    else
      record_ = new Record;
  }
  // Gives the record back: the last handle unregisters and deletes it.
  ~__SharedRecordRef() {
    release(record_);
    record_ = nullptr;
  }

  // Shares the other's record; nothing on itself, on the same record, or
  // without the registry (a record then never moves between handles).
  __SharedRecordRef& operator=(const __SharedRecordRef& other) {
    if (this == &other || record_ == other.record_ || !Record::registry() || !record_ || !other.record_)
      return *this;
    ++other.record_->refCount;  // first, so that the other's record cannot go with this one
    release(record_);
    record_ = other.record_;
    return *this;
  }

  // The same record, or two empty ones.
  bool operator==(const __SharedRecordRef& other) const {
    return record_ == other.record_ || (isEmpty() && other.isEmpty());
  }
  bool operator!=(const __SharedRecordRef& other) const { return !(*this == other); }

  // True when the record is registered nowhere (never was, or no longer).
  bool isEmpty() const { return !record_ || !record_->registered; }

  Record* get() const { return record_; }
  Record* operator->() const { return record_; }

  // Looks `key` up in the record's map. Answers true when this handle's
  // record was registered there as new: the caller fills it. A record
  // registered there already is shared instead, and without the registry
  // the record stays empty; both answer false.
  template <class Key>
  bool intern(const Key& key) {
    auto* map = Record::registry();
    if (!map) return false;
    Record* found = nullptr;
    if (map->get(key, found) && found) {
      if (found != record_) {
        ++found->refCount;
        release(record_);
        record_ = found;
      }
      return false;
    }
    record_->key = key;
    map->erase(key);  // an entry holding null would keep add from storing the record
    record_->registered = map->add(key, record_);
    return record_->registered;
  }

  // `intern` for a handle made from a wrapper of its host object: a new
  // record takes the wrapper over into `slot`; a record found registered
  // keeps its own, and `wrapper` (unless it is that one) is deleted and set
  // to null. Without the registry nothing happens and the wrapper stays the
  // caller's.
  template <class Key, class Wrapper>
  void adopt(Wrapper*& wrapper, const Key& key, Wrapper* Record::*slot) {
    if (!Record::registry()) return;
    if (intern(key)) {
      record_->*slot = wrapper;
    } else if (wrapper != record_->*slot) {
      delete wrapper;
      wrapper = nullptr;
    }
  }

  // Takes the record out of its map (when the map still holds it there):
  // every handle that shares it is empty from then on; the record itself
  // stays until its last handle goes. Its key is cleared.
  void unregister() { unregister(record_); }

  // Lets the record go without giving a count back: for a handle that the
  // record itself owns and does not count, when the record is being
  // deleted. The handle holds nothing afterwards; it may only be destroyed.
  void forget() { record_ = nullptr; }

  static void unregister(Record* record) {
    auto* map = Record::registry();
    if (!record || !record->registered || !map) return;
    Record* stored = nullptr;
    if (map->get(record->key, stored) && stored == record) map->erase(record->key);
    record->registered = false;
    record->key = decltype(record->key)();
  }

 private:
  // One handle less; the last one unregisters and deletes the record, or,
  // without the registry, follows the record's kWithoutRegistry.
  static void release(Record* record) {
    if (!record || --record->refCount > 0) return;
    if (!Record::registry() && record->registered && Record::kWithoutRegistry == __WithoutRegistry::KeepRegistered)
      return;
    unregister(record);
    delete record;
  }

  Record* record_;
};

// A new handle (`new Handle(wrapper)`, a constructor over `Wrapper*&` that
// takes the wrapper over, deletes it as a duplicate and nulls it, or leaves
// it with an empty handle) made from a wrapper that its maker owns: the
// wrapper stays the maker's until the handle is whole, so that a refused
// allocation or a throwing constructor deletes it, and a wrapper the handle
// did not take over is deleted. `isEmpty` tells a handle that took nothing
// over. Null for a null wrapper.
template <class Handle, class Wrapper, class IsEmpty>
Handle* __handleOfWrapper(Wrapper* wrapper, IsEmpty isEmpty) {
  if (!wrapper) return nullptr;
  std::unique_ptr<Wrapper> held(wrapper);
  Wrapper* passed = wrapper;
  Handle* handle = new Handle(passed);
  held.release();
  if (passed && isEmpty(*handle)) delete passed;
  return handle;
}

template <class Handle, class Wrapper>
Handle* __handleOfWrapper(Wrapper* wrapper) {
  return __handleOfWrapper<Handle>(wrapper, [](const Handle& handle) { return handle.isEmpty(); });
}

}  // namespace core
}  // namespace qdn
