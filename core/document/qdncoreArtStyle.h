// The public handle of one graphic style of the document. All handles of
// one host style share one record, which keeps a parser of the style for its
// whole life; through it the handle counts and gives the style's paint
// fields, effects and blend field as small entry handles that carry the
// host's handles. An empty handle answers "", 0, false, null, -1 for the
// counts and true for styleTest; so do the parser operations of a style the
// host could not parse. A style whose parsing the host answered with an
// error is parsed again at each parser operation, so that a refusal is kept
// by no later one; the name, kind and flags the host refuses are raised.
#pragma once

#include <AIArtStyleParser.h>
#include <AIHandleTypes.h>

#include <cstdint>
#include <string>

#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class ArtStyle;
}  // namespace aip

namespace core {

class __IntArtStyleData;
class __IntArtStylePaintFieldData;
class __IntArtStyleEffectData;
class __IntArtStyleBlendFieldData;

class ArtStyle {
 public:
  // Entries of a parsed style: each owns a record of the style's and the
  // parser's host handles.
  class PaintField {
   public:
    explicit PaintField(__IntArtStylePaintFieldData* data) : data_(data) {}
    PaintField(const PaintField&) = delete;
    PaintField& operator=(const PaintField&) = delete;
    virtual ~PaintField();
    const __IntArtStylePaintFieldData* data() const { return data_; }

   private:
    __IntArtStylePaintFieldData* data_;
  };
  class Effect {
   public:
    explicit Effect(__IntArtStyleEffectData* data) : data_(data) {}
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    virtual ~Effect();
    const __IntArtStyleEffectData* data() const { return data_; }

   private:
    __IntArtStyleEffectData* data_;
  };
  class BlendField {
   public:
    explicit BlendField(__IntArtStyleBlendFieldData* data) : data_(data) {}
    BlendField(const BlendField&) = delete;
    BlendField& operator=(const BlendField&) = delete;
    virtual ~BlendField();
    const __IntArtStyleBlendFieldData* data() const { return data_; }

   private:
    __IntArtStyleBlendFieldData* data_;
  };

  // Kind codes.
  enum Kind { KindUnknown = 0, Kind10 = 10, Kind20 = 20 };

  // The handle of the wrapper's style. When another handle of it exists the
  // record is shared, and `wrapper` (unless it is that record's own) is
  // deleted and set to null; otherwise the handle takes the wrapper over and
  // parses the style. Without the plug-in's registry, or for a null wrapper
  // or handle, the handle is empty and the wrapper stays the caller's.
  explicit ArtStyle(aip::ArtStyle*& wrapper);
  ArtStyle(const ArtStyle& other);
  virtual ~ArtStyle();

  virtual ArtStyle& operator=(const ArtStyle& other);
  // Handles of one style are equal; so are two empty handles.
  virtual bool operator==(const ArtStyle& other) const;
  virtual bool operator!=(const ArtStyle& other) const;
  virtual AIArtStyleHandle styleHandle() const;
  virtual bool isValid() const;
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // The host's test of the style; true for an empty handle.
  virtual bool styleTest() const;
  virtual int32_t styleKind() const;
  // Twelve bits of flags.
  virtual uint32_t styleFlags() const;
  // The host's four tests of the parsed style.
  virtual bool parserTestA() const;
  virtual bool parserTestB() const;
  virtual bool parserTestC() const;
  virtual bool parserTestD() const;
  // The paint fields, effects and blend field of the parsed style: counts
  // as the host gives them (-1 without a parser), entries new and owned by
  // the caller (null when the host gives none, and for an index outside the
  // count). The host's refusal of an entry is raised (ai::Error).
  virtual int32_t paintFieldCount() const;
  virtual PaintField* paintField(int32_t index) const;
  virtual PaintField* paintFieldA() const;
  virtual PaintField* paintFieldB() const;
  virtual int32_t effectCountA() const;
  virtual Effect* effectA(int32_t index) const;
  virtual int32_t effectCountB() const;
  virtual Effect* effectB(int32_t index) const;
  virtual BlendField* blendField() const;

 private:
  aip::ArtStyle* wrapper() const;
  // The record's parser; null for an empty handle or an unparsed style. A
  // parsing the host answered with an error is asked again.
  AIStyleParser parser() const;
  __SharedRecordRef<__IntArtStyleData> data_;
};

}  // namespace core
}  // namespace qdn
