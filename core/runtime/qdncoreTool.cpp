#include "qdncoreTool.h"

namespace qdn {
namespace core {

Tool::Tool() : __data(nullptr) {}

Tool::Tool(const Tool& other) : __data(other.__data) {}

Tool& Tool::operator=(const Tool& other) {
  __data = other.__data;
  return *this;
}

Tool::~Tool() {}

bool Tool::isEmpty() const { return !__data; }

}  // namespace core
}  // namespace qdn
