// What every public text handle shares: one counted reference on the shared
// wrapper of its host object (qdnaipTextWrapper.h), or none in an empty
// handle; and the two ways in which operations hand out text objects.
//
// A handle class derives as
//   class TextFoo : public __TextHandle<TextFoo, aip::TextFoo> { ... };
// and adds its SDK getter and its own operations. Copying or assigning a
// handle shares the wrapper; two handles are equal when they share it, that
// is when the host gave the same reference. An operation of an empty handle
// answers its neutral value without a host call.
#pragma once

#include <memory>
#include <vector>

#include "qdnaipTextWrapper.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace core {

template <class Self, class W>
class __TextHandle {
 public:
  // An empty handle.
  __TextHandle() = default;
  // Shares the other handle's wrapper (one reference more).
  __TextHandle(const __TextHandle& other) : data_(other.data_) { aip::retainWrapper(data_); }
  // Gives back the handle's reference.
  virtual ~__TextHandle() { reset(); }

  // Nothing for self-assignment; otherwise gives back this handle's
  // reference, then shares the other's wrapper.
  __TextHandle& operator=(const __TextHandle& other) {
    if (this == &other) return *this;
    reset();
    data_ = other.data_;
    aip::retainWrapper(data_);
    return *this;
  }

  // The same wrapper (two empty handles are equal).
  virtual bool operator==(const Self& other) const { return data_ == other.data_; }
  virtual bool operator!=(const Self& other) const { return !(static_cast<const Self&>(*this) == other); }

  // True when the handle holds no wrapper.
  virtual bool isEmpty() const { return data_ == nullptr; }

 protected:
  // The internal constructor, from a non-null wrapper: a copy of the
  // wrapper's SDK object looks the wrapper up again, which adds this
  // handle's reference; the host's count ends where it was.
  explicit __TextHandle(W* wrapper) {
    const typename W::SdkObject copy(wrapper->sdk());
    data_ = W::acquire(copy.GetRef());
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
