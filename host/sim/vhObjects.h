// Objects the simulated host hands out to the plug-in and takes back: memory
// blocks, memory handles and file paths (host strings are in vhUnicodeStrings.h). The host keeps every live one, so a
// suite can refuse a pointer it never made (or already took back) instead of
// following it.
#pragma once

#include <AIFilePath.h>
#include <AIMdMemory.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

// The host's file path: the path text in UTF-8, as the host's file system
// spells it.
struct _t_AIFilePathOpaque {
  std::string path;
};

namespace vhost {

class Objects {
 public:
  static Objects& instance();

  // --- Memory blocks ("SP Blocks Suite") -----------------------------------
  // A new block of `size` bytes (at least one byte is allocated).
  void* allocateBlock(size_t size);
  // Frees a live block; false (nothing freed) for anything else.
  bool freeBlock(void* block);
  size_t liveBlocks() const { return blocks_.size(); }

  // --- Memory handles ("AI MdMemory Suite") ---------------------------------
  // A new handle (the address of the pointer to its block) to a copy of
  // `size` bytes at `data`: the arrays of art that matching answers.
  AIMdMemoryHandle newMemoryHandle(const void* data, size_t size);
  // Frees a live handle with its block; false for anything else.
  bool disposeMemoryHandle(AIMdMemoryHandle handle);
  size_t liveMemoryHandles() const { return handles_.size(); }

  // --- File paths ------------------------------------------------------------
  AIFilePathRef newFilePath(const std::string& path = std::string());
  bool deleteFilePath(AIFilePathRef path);
  bool isFilePath(AIFilePathRef path) const;
  size_t liveFilePaths() const { return paths_.size(); }

  // Frees everything (Host::reset).
  void clear();

 private:
  Objects();

  struct MemoryHandle {
    std::unique_ptr<unsigned char[]> block;
    void* pointer = nullptr;  // the handle is this member's address
  };

  std::map<void*, std::unique_ptr<unsigned char[]>> blocks_;
  std::map<AIMdMemoryHandle, std::unique_ptr<MemoryHandle>> handles_;
  std::map<AIFilePathRef, std::unique_ptr<_t_AIFilePathOpaque>> paths_;
};

}  // namespace vhost
