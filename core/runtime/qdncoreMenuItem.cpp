#include "qdncoreMenuItem.h"

namespace qdn {
namespace core {

MenuItem::MenuItem() : __data(nullptr) {}

MenuItem::MenuItem(const MenuItem& other) : __data(other.__data) {}

MenuItem& MenuItem::operator=(const MenuItem& other) {
  __data = other.__data;
  return *this;
}

MenuItem::~MenuItem() {}

bool MenuItem::isEmpty() const { return !__data; }

void MenuItem::remove() {}

}  // namespace core
}  // namespace qdn
