// Objects the simulated host hands out to the plug-in and takes back: memory
// blocks and file paths (host strings are in vhUnicodeStrings.h). The host keeps every live one, so a
// suite can refuse a pointer it never made (or already took back) instead of
// following it.
#pragma once

#include <AIFilePath.h>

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

  // --- File paths ------------------------------------------------------------
  AIFilePathRef newFilePath(const std::string& path = std::string());
  bool deleteFilePath(AIFilePathRef path);
  bool isFilePath(AIFilePathRef path) const;
  size_t liveFilePaths() const { return paths_.size(); }

  // Frees everything (Host::reset).
  void clear();

 private:
  Objects();

  std::map<void*, std::unique_ptr<unsigned char[]>> blocks_;
  std::map<AIFilePathRef, std::unique_ptr<_t_AIFilePathOpaque>> paths_;
};

}  // namespace vhost
