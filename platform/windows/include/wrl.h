// Smart COM references and handler objects made from callables, as the
// browser surface's callers use them.
#pragma once

#include <atomic>
#include <utility>

#include "unknwn.h"

namespace Microsoft {
namespace WRL {

// A counted reference to a COM object.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  ComPtr(T* object) : p_(object) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  ~ComPtr() { Reset(); }
  ComPtr& operator=(const ComPtr& other) {
    ComPtr(other).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(T* object) {
    ComPtr(object).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // The address of the pointer, released first, for out parameters.
  T** operator&() {
    Reset();
    return &p_;
  }
  T** GetAddressOf() { return &p_; }
  T** ReleaseAndGetAddressOf() { return &(*this); }
  // Takes over a reference without counting it.
  void Attach(T* object) {
    Reset();
    p_ = object;
  }
  // Gives the reference up without releasing it.
  T* Detach() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }
  unsigned long Reset() {
    unsigned long count = 0;
    if (T* p = p_) {
      p_ = nullptr;
      count = p->Release();
    }
    return count;
  }
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }
  void Swap(ComPtr& other) { std::swap(p_, other.p_); }

 private:
  T* p_ = nullptr;
};

namespace Details {

// A COM object of one interface: counted references (it deletes itself at
// the last release) and a QueryInterface that answers IUnknown only.
template <class Interface>
class ComObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown)) {
      *object = static_cast<IUnknown*>(this);
      this->AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  std::atomic<ULONG> count_{0};
};

template <class Interface, class Function, class Method>
class CallbackObject;

// A handler interface's one Invoke method, forwarded to the callable.
template <class Interface, class Function, class... Args>
class CallbackObject<Interface, Function, HRESULT (Interface::*)(Args...)> : public ComObject<Interface> {
 public:
  explicit CallbackObject(Function f) : f_(std::move(f)) {}
  HRESULT Invoke(Args... args) override { return f_(args...); }

 private:
  Function f_;
};

}  // namespace Details

// A handler object of the interface whose Invoke calls `f` with its
// arguments and answers what it answers.
template <class Interface, class Function>
ComPtr<Interface> Callback(Function f) {
  return ComPtr<Interface>(
      new Details::CallbackObject<Interface, Function, decltype(&Interface::Invoke)>(std::move(f)));
}

// A handler object whose Invoke calls the member function on the object
// (which must outlive the handler's calls).
template <class Interface, class Object, class Method>
ComPtr<Interface> Callback(Object* object, Method method) {
  return Callback<Interface>([object, method](auto... args) { return (object->*method)(args...); });
}

}  // namespace WRL
}  // namespace Microsoft
