// What every public text handle shares: one counted reference on the shared
// wrapper of its host object (qdnaipTextWrapper.h), or none in an empty
// handle; and the two ways in which operations hand out text objects.
//
// A handle class derives as
//   class TextFoo : public __TextHandle<TextFoo, aip::TextFoo> {
//     QDN_TEXT_HANDLE_OPERATIONS(TextFoo, ATE::IFoo, ateFoo)
//     ...
//   };
// with QDN_TEXT_HANDLE_DEFINITIONS(TextFoo, ATE::IFoo, ateFoo) in its source,
// and adds its own operations after the six common ones, which the macro
// declares first, so that they head the class's table of virtual operations
// in this order: the destructor, operator=, operator==, operator!=, the SDK
// getter and isEmpty. Copying or assigning a handle shares the wrapper; two
// handles are equal when they share it, that is when the host gave the same
// reference. An operation of an empty handle answers its neutral value
// without a host call.
#pragma once

#include <memory>
#include <vector>

#include "qdnaipTextWrapper.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace core {

// The reference a handle holds, and the steps of the common operations. It
// declares no virtual operation: each handle class's table starts with its
// own six.
template <class Self, class W>
class __TextHandle {
 public:
  // Internal: the shared wrapper (null for an empty handle), for operations
  // of other text classes that take this handle as an argument.
  W* __wrapper() const { return data_; }

 protected:
  // An empty handle.
  __TextHandle() = default;
  // Shares the other handle's wrapper (one reference more).
  __TextHandle(const __TextHandle& other) : data_(other.data_) { aip::retainWrapper(data_); }
  // The internal constructor, from a non-null wrapper: a copy of the
  // wrapper's SDK object looks the wrapper up again, which adds this
  // handle's reference; the host's count ends where it was.
  explicit __TextHandle(W* wrapper) {
    const typename W::SdkObject copy(wrapper->sdk());
    data_ = W::acquire(copy.GetRef());
  }
  // Gives back the handle's reference.
  ~__TextHandle() { reset(); }
  __TextHandle& operator=(const __TextHandle&) = delete;

  // Nothing for self-assignment; otherwise gives back this handle's
  // reference, then shares the other's wrapper.
  void assign(const __TextHandle& other) {
    if (this == &other) return;
    reset();
    data_ = other.data_;
    aip::retainWrapper(data_);
  }

  // A new SDK object sharing the wrapper's host object (one host reference
  // more, the caller's); null for an empty handle.
  auto* newSdkObject() const {
    typedef typename W::SdkObject Sdk;
    return data_ ? new Sdk(data_->sdk()) : static_cast<Sdk*>(nullptr);
  }

  W* data_ = nullptr;

 private:
  void reset() {
    if (data_) {
      W* wrapper = data_;
      data_ = nullptr;
      wrapper->release();
    }
  }
};

// Declares the six common operations of a handle class `Class`, whose SDK
// class is `Sdk` and whose SDK getter is named `getter`, followed by its
// public default and copy construction:
//   - the destructor gives back the handle's reference;
//   - operator= shares the other's wrapper (nothing for self-assignment);
//   - operator== is true when both share one wrapper (two empty handles are
//     equal), operator!= its negation through the table;
//   - the SDK getter answers a copy of the host object (one host reference,
//     the caller's, given back by deleting it), null for an empty handle;
//   - isEmpty is true when the handle holds no wrapper.
// QDN_TEXT_HANDLE_DEFINITIONS defines them where the wrapper class is known.
#define QDN_TEXT_HANDLE_OPERATIONS(Class, Sdk, getter)   \
 public:                                                \
  virtual ~Class();                                     \
  virtual Class& operator=(const Class& other);         \
  virtual bool operator==(const Class& other) const;    \
  virtual bool operator!=(const Class& other) const;    \
  virtual Sdk* getter() const;                          \
  virtual bool isEmpty() const;                         \
  Class();                                              \
  Class(const Class& other);

#define QDN_TEXT_HANDLE_DEFINITIONS(Class, Sdk, getter)                                   \
  Class::~Class() {}                                                                     \
  Class& Class::operator=(const Class& other) {                                          \
    assign(other);                                                                       \
    return *this;                                                                        \
  }                                                                                      \
  bool Class::operator==(const Class& other) const { return data_ == other.data_; }      \
  bool Class::operator!=(const Class& other) const { return !(*this == other); }         \
  Sdk* Class::getter() const { return newSdkObject(); }                                  \
  bool Class::isEmpty() const { return data_ == nullptr; }                               \
  Class::Class() = default;                                                              \
  Class::Class(const Class& other) = default;

// One-object result: a new handle of class H over the wrapper that a wrapper
// operation answered with one reference for the caller (null: none). That
// reference is given back once the handle holds its own, also when making
// the handle fails.
template <class H, class W>
H* __oneTextObject(W* acquired) {
  if (!acquired) return nullptr;
  struct GiveBack {
    W* wrapper;
    ~GiveBack() { wrapper->release(); }
  } giveBack{acquired};
  return new H(acquired);
}

// Several-object result: shared handles of class H over the wrappers of an
// intermediate list that a wrapper operation answered (null: none), in the
// list's order, null elements left out. The list is deleted; the references
// it still holds when making a handle fails are given back.
template <class H, class W>
std::vector<std::shared_ptr<H>> __severalTextObjects(utils::Vector<W*>* acquired) {
  std::vector<std::shared_ptr<H>> handles;
  const std::unique_ptr<utils::Vector<W*>, aip::TextWrapperList<W>> list(acquired);
  if (!list) return handles;
  for (W*& element : *list) {
    if (!element) continue;
    handles.push_back(std::make_shared<H>(element));
    element->release();
    element = nullptr;
  }
  return handles;
}

}  // namespace core
}  // namespace qdn
