// The shape of a tree entry handle, as the client's entries hold it: the
// test product records it after a move, and the tests compare with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vtp {

// "a(b c)" for a tree entry handle a (of either kind) with children b and
// c.
template <class Entry>
std::string entryShape(const Entry& e) {
  std::string out = e.id();
  if (e.childCount() == 0) return out;
  out += "(";
  for (uint32_t i = 0; i < e.childCount(); ++i) {
    std::unique_ptr<Entry> c(e.childAt(i));
    out += (i ? " " : "") + entryShape(*c);
  }
  return out + ")";
}

}  // namespace vtp
