// The shared wrappers of the text engine's objects.
//
// A text object that client code can reach (a range, a story, a paragraph
// ...) is one shared wrapper per host reference value, kept in a map of the
// registry (PluginGlobals) while handles or other holders count it. A
// wrapper holds the SDK's object of its class (IText.h), which holds one host
// reference of its own. A class W is made of
//
//   class TextFoo : public TextWrapper<ATE::IFoo> {
//    public:
//     static TextFoo* acquire(ATE::FooRef ref) {
//       return acquireTextWrapper(&PluginGlobals::textFoos, ref);
//     }
//     void release() { releaseWrapper(&PluginGlobals::textFoos, this); }
//     ...
//   };
//
// Every holder of a wrapper pointer owns one reference and gives it back
// with release().
#pragma once

#include <IText.h>

#include <memory>
#include <new>
#include <utility>

#include "qdnaipHostAnswer.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipTextSuites.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

// The count, the host reference (the wrapper's key) and the SDK object.
template <class Sdk>
class TextWrapper : public SharedHostWrapper<decltype(std::declval<Sdk>().GetRef())> {
 public:
  typedef decltype(std::declval<Sdk>().GetRef()) Ref;
  typedef Sdk SdkObject;

  // The SDK object, holding the wrapper's host reference.
  const Sdk& sdk() const { return sdk_; }
  Sdk& sdk() { return sdk_; }

 protected:
  // Takes a host reference of its own on `ref`; the caller's reference is
  // left as it was. The SDK object is first built empty (for some classes
  // the host makes an empty object for it, which the assignment gives back).
  explicit TextWrapper(Ref ref) : SharedHostWrapper<Ref>(ref) {
    // The reference the wrapper keeps for itself, taken before the SDK
    // object holds `ref`: refused, there is no wrapper (raised), and the SDK
    // object, still empty, gives back nothing of the caller's.
    if (const auto* suite = ATE::suiteOf(ref)) raiseRefused(suite->AddRef(ref));
    {
      const Sdk adopted(ref);  // adopts without a host call
      sdk_ = adopted;          // AddRef on ref
    }                          // Release on ref
  }
  // The SDK object gives back the wrapper's host reference.
  ~TextWrapper() = default;
  // The wrapper takes a reference of its own: the maker's stays its own.
  static void giveBackHost(Ref) noexcept {}

  Sdk sdk_;
};

// Declares, in a wrapper class `Class` over host references `Ref`, its
// acquire (the wrapper of a reference, with one reference more for the
// caller, made when the registry has none; null for a null reference or
// without a registry) and release (one reference less; the last one removes
// the wrapper from the registry and gives back its host reference), and
// keeps its construction to the registry. The class's own operations follow.
#define QDN_TEXT_WRAPPER(Class, Ref)                                       \
 private:                                                                  \
  explicit Class(Ref ref) : TextWrapper(ref) {}                            \
  ~Class() = default;                                                      \
  template <class W, class H>                                              \
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);               \
  template <class W, class H>                                              \
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);         \
                                                                           \
 public:                                                                   \
  static Class* acquire(Ref ref);                                          \
  void release();

// The wrapper of `ref` in `map`, with one reference more for the caller, made
// when the map has none: the get-or-create of every text wrapper class. The
// suite set (with `extra` first) is made sure of before the look-up. Null for
// a null reference or without a registry.
template <class W>
W* acquireTextWrapper(utils::Map<typename W::Ref, W*> PluginGlobals::*map, typename W::Ref ref,
                      const TextEngineSuite* extra = nullptr) {
  if (!ref || !pluginGlobals()) return nullptr;
  acquireTextEngineSuites(extra);
  return internWrapper(map, ref);
}

// An intermediate list of wrappers, each element holding one reference.
// Deleting it through this class gives back the references of the elements
// still in it, so that a list whose walk or conversion was cut short by an
// exception leaves no count behind.
template <class W>
struct TextWrapperList {
  void operator()(utils::Vector<W*>* list) const {
    if (!list) return;
    for (W*& element : *list) {
      if (element) {
        element->release();
        element = nullptr;
      }
    }
    list->clear();
    delete list;
  }
};

// Appends `wrapper` (its reference goes to the list); a failing append gives
// the reference back before the exception goes on.
template <class W>
void appendAcquired(utils::Vector<W*>& list, W* wrapper) {
  try {
    list.push_back(wrapper);
  } catch (...) {
    // Refusal: raised on.
    wrapper->release();
    throw;
  }
}

// The wrapper of the host object that `object` (an SDK object) holds, with
// one reference for the caller; null for a null object.
template <class W>
W* acquireOf(const typename W::SdkObject& object) {
  return object.IsNull() ? nullptr : W::acquire(object.GetRef());
}

// The list walk over a host iterator: each item in turn (the iterator moves
// on before the item is looked at), as its wrapper with one reference for
// the list; null items are left out. A null iterator gives an empty list.
// An exception on the way gives back what the list holds.
template <class W, class Iterator>
utils::Vector<W*>* walkList(Iterator& items) {
  std::unique_ptr<utils::Vector<W*>, TextWrapperList<W>> list(new utils::Vector<W*>);
  if (!items.IsNull()) {
    while (items.IsNotDone()) {
      const typename W::SdkObject item = items.Item();
      items.Next();
      if (W* wrapper = acquireOf<W>(item)) appendAcquired(*list, wrapper);
    }
  }
  return list.release();
}

}  // namespace aip
}  // namespace qdn
