// The framework's containers and callbacks.
//
// Vector, List, Map and Set each wrap one standard container behind a table
// of virtual operations, so that a container can be handed around and held
// through a pointer to its interface. A container never deletes what a
// pointer element points to: whoever fills it with pointers answers for the
// objects. Map::add and Set::add never replace a stored entry; to replace a
// value, erase it and add it again. The registries of the runtime call them
// insert and isEmpty: those names forward to add and empty.
//
// Callback is the abstract callable of deferred work; __Callback<T> binds an
// object and one of its member functions. A component that keeps a callback
// owns it and deletes it.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qdn {
namespace utils {

namespace detail {

// The operations that Vector and List share, first in their tables, over the
// standard sequence S.
template <class S>
class SequenceBase {
 public:
  typedef typename S::value_type value_type;
  typedef typename S::iterator iterator;
  typedef typename S::const_iterator const_iterator;
  typedef typename S::size_type size_type;

  SequenceBase() = default;
  SequenceBase(const SequenceBase&) = delete;
  SequenceBase& operator=(const SequenceBase&) = delete;

  // Empties the container as clear does, then releases the storage.
  virtual ~SequenceBase() { items_.clear(); }

  virtual iterator begin() { return items_.begin(); }
  virtual const_iterator begin() const { return items_.begin(); }
  virtual iterator end() { return items_.end(); }
  virtual const_iterator end() const { return items_.end(); }
  // First and last element; not allowed when empty.
  virtual value_type& front() { return items_.front(); }
  virtual const value_type& front() const { return items_.front(); }
  virtual value_type& back() { return items_.back(); }
  virtual const value_type& back() const { return items_.back(); }
  virtual bool empty() const { return items_.empty(); }
  virtual size_type size() const { return items_.size(); }
  virtual void clear() { items_.clear(); }
  virtual void push_back(const value_type& value) { items_.push_back(value); }
  // Not allowed when empty.
  virtual void pop_back() { items_.pop_back(); }

 protected:
  // Linear search from the front with ==.
  bool holds(const value_type& value) const {
    for (const value_type& item : items_)
      if (item == value) return true;
    return false;
  }

  S items_;
};

// The operations that Map and Set share, first in their tables, over the
// standard ordered container S.
template <class S>
class OrderedBase {
 public:
  typedef typename S::iterator iterator;
  typedef typename S::const_iterator const_iterator;
  typedef typename S::size_type size_type;

  OrderedBase() = default;
  OrderedBase(const OrderedBase&) = delete;
  OrderedBase& operator=(const OrderedBase&) = delete;

  // Empties the container as clear does, then releases the storage.
  virtual ~OrderedBase() { items_.clear(); }

  virtual iterator begin() { return items_.begin(); }
  virtual const_iterator begin() const { return items_.begin(); }
  virtual iterator end() { return items_.end(); }
  virtual const_iterator end() const { return items_.end(); }
  // The smallest entry; end when empty.
  virtual iterator first() { return items_.begin(); }
  virtual const_iterator first() const { return items_.begin(); }
  // The greatest entry; end when empty.
  virtual iterator last() { return items_.empty() ? items_.end() : std::prev(items_.end()); }
  virtual const_iterator last() const { return items_.empty() ? items_.end() : std::prev(items_.end()); }
  virtual bool empty() const { return items_.empty(); }
  virtual size_type size() const { return items_.size(); }
  virtual void clear() { items_.clear(); }

  // The same as empty.
  bool isEmpty() const { return empty(); }
  // Exchanges the entries with `other`'s; allocates nothing.
  void swap(OrderedBase& other) noexcept { items_.swap(other.items_); }

 protected:
  S items_;
};

}  // namespace detail

// ---------------------------------------------------------------------------
// Vector: a standard vector of T held by value.
template <class T>
class Vector : public detail::SequenceBase<std::vector<T>> {
  typedef detail::SequenceBase<std::vector<T>> Base;

 public:
  typedef typename Base::iterator iterator;
  typedef typename Base::size_type size_type;

  // The element at `index`; throws std::out_of_range("invalid vector
  // subscript") when the index is at or past the size.
  virtual T& at(size_type index) {
    if (index >= this->items_.size()) throw std::out_of_range("invalid vector subscript");
    return this->items_[index];
  }
  virtual const T& at(size_type index) const {
    if (index >= this->items_.size()) throw std::out_of_range("invalid vector subscript");
    return this->items_[index];
  }
  // The same as at, exception included.
  virtual T& operator[](size_type index) { return at(index); }
  virtual const T& operator[](size_type index) const { return at(index); }
  // Linear search from the front with ==.
  virtual bool contains(const T& value) const { return this->holds(value); }
  // Inserts before `position`; the position of the new element.
  virtual iterator insert(iterator position, const T& value) { return this->items_.insert(position, value); }
  // Removes the element at `index`; false, and nothing changed, when the
  // index is at or past the size.
  virtual bool erase(size_type index) {
    if (index >= this->items_.size()) return false;
    this->items_.erase(this->items_.begin() + static_cast<typename std::vector<T>::difference_type>(index));
    return true;
  }
  // Removes the element at `position`; the position of the one that followed.
  virtual iterator erase(iterator position) { return this->items_.erase(position); }
};

// ---------------------------------------------------------------------------
// List: a standard doubly linked list of T.
template <class T>
class List : public detail::SequenceBase<std::list<T>> {
  typedef detail::SequenceBase<std::list<T>> Base;

 public:
  typedef typename Base::iterator iterator;

  virtual void push_front(const T& value) { this->items_.push_front(value); }
  // Not allowed on an empty list.
  virtual void pop_front() { this->items_.pop_front(); }
  // Inserts before `position`; the position of the new element.
  virtual iterator insert(iterator position, const T& value) { return this->items_.insert(position, value); }
  // Removes [first, last); answers last.
  virtual iterator erase(iterator first, iterator last) { return this->items_.erase(first, last); }
  // Removes the element at `position`; the position of the one that followed.
  virtual iterator erase(iterator position) { return this->items_.erase(position); }
  // Removes every element equal to `value`.
  virtual void remove(const T& value) { this->items_.remove(value); }
  // Linear search from the front with ==.
  virtual bool contains(const T& value) const { return this->holds(value); }
};

// ---------------------------------------------------------------------------
// Map: a standard ordered map from K to V (ascending by K's less-than).
template <class K, class V>
class Map : public detail::OrderedBase<std::map<K, V>> {
  typedef detail::OrderedBase<std::map<K, V>> Base;

 public:
  typedef typename Base::iterator iterator;
  typedef typename Base::const_iterator const_iterator;

  // Inserts (key, value) when the key is absent and answers true; when it is
  // present, leaves the stored value as it is and answers false. `position`
  // is set to the new or the stored entry.
  virtual bool add(const K& key, const V& value) {
    iterator position;
    return add(key, value, position);
  }
  virtual bool add(const K& key, const V& value, iterator& position) {
    return add(std::pair<K, V>(key, value), position);
  }
  virtual bool add(const std::pair<K, V>& entry) {
    iterator position;
    return add(entry, position);
  }
  virtual bool add(const std::pair<K, V>& entry, iterator& position) {
    std::pair<iterator, bool> inserted = this->items_.insert(entry);
    position = inserted.first;
    return inserted.second;
  }
  // The same as the add of the same arguments.
  bool insert(const K& key, const V& value) { return add(key, value); }
  bool insert(const K& key, const V& value, iterator& position) { return add(key, value, position); }
  bool insert(const std::pair<K, V>& entry) { return add(entry); }
  bool insert(const std::pair<K, V>& entry, iterator& position) { return add(entry, position); }
  // Erases by the key of the entry at `position` (false for end).
  virtual bool erase(iterator position) {
    if (position == this->items_.end()) return false;
    const K key = position->first;
    return erase(key);
  }
  // Removes the entry with `key`; true when one was removed.
  virtual bool erase(const K& key) { return this->items_.erase(key) != 0; }
  // Copies the value of `key` into `value` and answers true; false, with
  // `value` untouched, when the key is absent.
  virtual bool get(const K& key, V& value) const {
    const_iterator found = this->items_.find(key);
    if (found == this->items_.end()) return false;
    value = found->second;
    return true;
  }
  // Sets `position` to the entry of `key` (true), or to end (false).
  virtual bool find(const K& key, iterator& position) {
    position = this->items_.find(key);
    return position != this->items_.end();
  }
  virtual bool find(const K& key, const_iterator& position) const {
    position = this->items_.find(key);
    return position != this->items_.end();
  }
  virtual bool contains(const K& key) const {
    V scratch{};
    return get(key, scratch);
  }
};

// ---------------------------------------------------------------------------
// Set: a standard ordered set of T (ascending by T's less-than).
template <class T>
class Set : public detail::OrderedBase<std::set<T>> {
  typedef detail::OrderedBase<std::set<T>> Base;

 public:
  typedef typename Base::iterator iterator;
  typedef typename Base::const_iterator const_iterator;

  // Inserts `value` when absent (true); false when already present.
  // `position` is set to the new or the stored element.
  virtual bool add(const T& value) {
    iterator position;
    return add(value, position);
  }
  virtual bool add(const T& value, iterator& position) {
    std::pair<iterator, bool> inserted = this->items_.insert(value);
    position = inserted.first;
    return inserted.second;
  }
  // The same as the add of the same arguments.
  bool insert(const T& value) { return add(value); }
  bool insert(const T& value, iterator& position) { return add(value, position); }
  // Erases by the value of the element at `position` (false for end).
  virtual bool erase(iterator position) {
    if (position == this->items_.end()) return false;
    const T value = *position;
    return erase(value);
  }
  // Removes `value`; true when it was there.
  virtual bool erase(const T& value) { return this->items_.erase(value) != 0; }
  virtual bool get(const T& value) const {
    const_iterator position;
    return find(value, position);
  }
  // Sets `position` to the element equal to `value` (true), or to end (false).
  virtual bool find(const T& value, iterator& position) {
    position = this->items_.find(value);
    return position != this->items_.end();
  }
  virtual bool find(const T& value, const_iterator& position) const {
    position = this->items_.find(value);
    return position != this->items_.end();
  }
  virtual bool contains(const T& value) const { return get(value); }
};

// ---------------------------------------------------------------------------
// Callback: deferred work, passed by pointer and owned by whoever keeps it.
class Callback {
 public:
  // Runs the work.
  virtual void call() = 0;
  // A new heap copy with the same binding; the caller owns it.
  virtual Callback* clone() const = 0;
  virtual ~Callback() {}
};

namespace detail {

// Runs member function `member` of `object`, as a callback of the interface
// Base (call, clone and a virtual destructor). Neither is owned; when either
// is null, calling does nothing. The callbacks of this namespace and of the
// public API both bind members this way.
template <class Base, class T>
class MemberCallback : public Base {
 public:
  typedef void (T::*Member)();

  MemberCallback(T* object, Member member) : object_(object), member_(member) {}

  void call() override {
    if (object_ && member_) (object_->*member_)();
  }
  MemberCallback* clone() const override { return new MemberCallback(object_, member_); }

  T* object() const { return object_; }
  Member member() const { return member_; }

 private:
  T* object_;
  Member member_;
};

}  // namespace detail

// Runs member function `member` of `object`. Neither is owned; when either is
// null, calling does nothing.
template <class T>
using __Callback = detail::MemberCallback<Callback, T>;

}  // namespace utils
}  // namespace qdn
