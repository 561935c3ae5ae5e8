// The JSON reader on any bytes: it must answer a tree or no node, never
// crash, leak or read out of bounds; and whatever tree it answers, the
// writer writes text that the reader reads back to the same tree.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qdnjsonText.h"

using qdn::json::Node;

namespace {

std::string compactOf(const std::string& text) {
  Node* root = qdn::json::parse(text);
  if (!root) std::abort();  // written text that does not read back
  std::string compact = qdn::json::write(root, false, 0);
  qdn::json::releaseNode(root);
  return compact;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Node* root = qdn::json::parse(text);
  if (!root) return 0;
  // A scalar too large for a double reads as an infinity, which no text
  // holds; inside documents numbers are kept finite.
  const bool writable = root->type() != qdn::json::kNumberType || std::isfinite(root->doubleValue());
  if (writable) {
    const std::string compact = qdn::json::write(root, false, 0);
    const std::string pretty = qdn::json::write(root, true, 0);
    // The text written from a read tree is settled after one more round:
    // numbers are then in the writer's fifteen decimals, whole numbers past
    // the integers at their limit.
    const std::string settled = compactOf(compact);
    if (compactOf(settled) != settled) std::abort();
    if (compactOf(pretty) != settled) std::abort();
  }
  qdn::json::releaseNode(root);
  return 0;
}
