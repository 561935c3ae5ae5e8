// The host bridge's wrapper of one graphic style of the document: its name,
// kind and flags.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>

namespace qdn {
namespace aip {

class ArtStyle {
 public:
  // Kind codes.
  enum Kind { KindUnknown = 0, Kind10 = 10, Kind20 = 20 };

  // Acquires the art style and Unicode string suites on first use.
  explicit ArtStyle(AIArtStyleHandle handle);
  ArtStyle(const ArtStyle&) = delete;
  ArtStyle& operator=(const ArtStyle&) = delete;
  virtual ~ArtStyle();

  virtual AIArtStyleHandle styleHandle() const;
  // Asks the host whether the style still exists, and remembers it; false
  // without asking once it did not.
  virtual bool isValid();
  // "" for an unnamed style or an invalid wrapper. The name, flags and kind
  // the host refuses are raised (ai::Error): "", no flags and KindUnknown
  // are answers of their own.
  virtual std::string name() const;
  virtual void setName(const std::string& name);

  // The host's flags renumbered into twelve bits (the host's bits 0x1 ..
  // 0x20 as they are, 0x100 and 0x200 to 0x40 and 0x80, 0x40 and 0x80 to
  // 0x100 and 0x200, 0x10000 and 0x20000 to 0x400 and 0x800); 0 when invalid.
  uint32_t styleFlags() const;
  // Kind10 or Kind20 (the host's 1 and 2), KindUnknown otherwise.
  int32_t styleKind() const;

 private:
  bool valid_;
  AIArtStyleHandle handle_;
};

}  // namespace aip
}  // namespace qdn
