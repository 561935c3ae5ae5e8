/*
 * Keeps the memory blocks, memory handles and file paths given to a plug-in in three maps, where
 * the key is the address handed out and the value owns the object. Freeing is an erase by key, so
 * an unknown address gives false without being followed. A host reset runs clear, which ends the
 * life of everything still held.
 */
#include "vhObjects.h"

#include <cstring>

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
  // The trailing parentheses zero the block. A size of 0 still gets one byte, hence an address of
  // its own to serve as the key.
  std::unique_ptr<unsigned char[]> block(new unsigned char[size ? size : 1]());
  void* address = block.get();
  blocks_[address] = std::move(block);
  return address;
}

bool Objects::freeBlock(void* block) { return blocks_.erase(block) != 0; }

AIMdMemoryHandle Objects::newMemoryHandle(const void* data, size_t size) {
  auto handle = std::make_unique<MemoryHandle>();
  handle->block.reset(new unsigned char[size ? size : 1]());
  if (size) std::memcpy(handle->block.get(), data, size);
  handle->pointer = handle->block.get();
  // Moving the unique_ptr into the map leaves the MemoryHandle where it is, so the address of its
  // member stays valid as the key. The block has its own owner and is freed even if the plug-in
  // overwrites the pointer.
  const AIMdMemoryHandle key = &handle->pointer;
  handles_[key] = std::move(handle);
  return key;
}

bool Objects::disposeMemoryHandle(AIMdMemoryHandle handle) { return handles_.erase(handle) != 0; }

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
  handles_.clear();
  paths_.clear();
}

}  // namespace vhost
