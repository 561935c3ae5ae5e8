// A dictionary of the simulated host: the store of values that an art object
// (or a document) carries for plug-ins. Plug-ins hold counted references; the
// dictionary lives as long as what carries it.
#pragma once

#include <AIHandleTypes.h>

#include "vhHandles.h"

namespace vhost {

class Dictionary {
 public:
  Dictionary();
  ~Dictionary();
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // The dictionary of a handle; null for null or deleted dictionaries.
  static Dictionary* find(AIDictionaryRef handle);
  AIDictionaryRef handle() const { return handle_; }

  // References that plug-ins hold.
  int references() const { return references_; }
  void retain() { ++references_; }
  // false when no reference was held.
  bool release();

 private:
  static HandleTable<Dictionary, AIDictionaryRef>& table();

  AIDictionaryRef handle_;
  int references_ = 0;
};

}  // namespace vhost
