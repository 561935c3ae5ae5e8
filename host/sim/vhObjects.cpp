#include "vhObjects.h"

#include "vhHost.h"

namespace vhost {

Objects& Objects::instance() {
  static Objects* objects = new Objects;
  return *objects;
}

Objects::Objects() {
  Host::instance().addResetHook([this] { clear(); });
}

void* Objects::allocateBlock(size_t size) {
  std::unique_ptr<unsigned char[]> block(new unsigned char[size ? size : 1]());
  void* address = block.get();
  blocks_[address] = std::move(block);
  return address;
}

bool Objects::freeBlock(void* block) { return blocks_.erase(block) != 0; }

AIUnicodeStringRef Objects::newString(const std::string& text) {
  auto string = std::make_unique<_t_AIUnicodeStringOpaque>();
  string->text = text;
  AIUnicodeStringRef ref = string.get();
  strings_[ref] = std::move(string);
  return ref;
}

bool Objects::deleteString(AIUnicodeStringRef string) { return strings_.erase(string) != 0; }

bool Objects::isString(AIUnicodeStringRef string) const { return string && strings_.count(string) != 0; }

AIFilePathRef Objects::newFilePath(const std::string& path) {
  auto filePath = std::make_unique<_t_AIFilePathOpaque>();
  filePath->path = path;
  AIFilePathRef ref = filePath.get();
  paths_[ref] = std::move(filePath);
  return ref;
}

bool Objects::deleteFilePath(AIFilePathRef path) { return paths_.erase(path) != 0; }

bool Objects::isFilePath(AIFilePathRef path) const { return path && paths_.count(path) != 0; }

void Objects::clear() {
  blocks_.clear();
  strings_.clear();
  paths_.clear();
}

}  // namespace vhost
