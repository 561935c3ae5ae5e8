// Not public API: the shared record behind qdn::core::ArtStyle handles and
// the records of its entry handles.
#pragma once

#include <AIArtStyleParser.h>

#include "qdnaipArtStyle.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

// One record per host style, shared by every handle of it and kept in the
// core registry's art-style map; it keeps the parser that parsed the style
// for its whole life.
class __IntArtStyleData : public __SharedRecord<AIArtStyleHandle> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::artStyles); }
  // Gives the parser back and deletes the wrapper.
  ~__IntArtStyleData() override;

  aip::ArtStyle* wrapper = nullptr;  // owned; null for an empty record
  AIStyleParser parser = nullptr;    // null when the style could not be parsed
  // Whether the host answered the parsing without an error: one it answered
  // with an error (a refusal, or a style it cannot parse) is asked again at
  // the next parser operation, never kept for the record's life.
  bool parseAnswered = false;
};

class __IntArtStylePaintFieldData {
 public:
  virtual ~__IntArtStylePaintFieldData() {}
  AIArtStyleHandle style = nullptr;
  AIParserPaintField field = nullptr;
};

class __IntArtStyleEffectData {
 public:
  virtual ~__IntArtStyleEffectData() {}
  AIArtStyleHandle style = nullptr;
  AIParserEffect effect = nullptr;
};

class __IntArtStyleBlendFieldData {
 public:
  virtual ~__IntArtStyleBlendFieldData() {}
  AIArtStyleHandle style = nullptr;
  AIParserBlendField field = nullptr;
  int32_t reserved = 0;
};

}  // namespace core
}  // namespace qdn
