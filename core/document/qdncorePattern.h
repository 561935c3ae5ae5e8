// The public handles of a pattern and of a symbol of the document. All
// handles of one host pattern or symbol share one record, whichever class
// they are; a symbol handle's symbol-only operations need a record that
// holds a symbol. An empty handle answers 0, false, "", null or the default
// rectangle and changes nothing.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>

#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class Pattern;
class Symbol;
}  // namespace aip

namespace core {

class __IntPatternData;
class Art;

class Pattern {
 public:
  // Kind codes: 10, 20, 30, or 0 when the host cannot tell.
  enum Kind { KindUnknown = 0, Kind10 = 10, Kind20 = 20, Kind30 = 30 };

  // An empty handle.
  Pattern();
  // The handle of the wrapper's definition. When another handle of it exists
  // the record is shared, and `wrapper` (unless it is that record's own) is
  // deleted and set to null; otherwise the handle takes the wrapper over.
  // Without the plug-in's registry, or for a null wrapper or handle, the
  // handle is empty and the wrapper stays the caller's.
  explicit Pattern(aip::Pattern*& wrapper);
  Pattern(const Pattern& other);
  virtual ~Pattern();

  virtual Pattern& operator=(const Pattern& other);
  virtual bool dispose();
  virtual AIPatternHandle patternHandle() const;
  virtual bool isEmpty() const;
  virtual bool isValid() const;
  virtual int32_t kind() const;
  // Handles of one definition are equal; so are two empty handles.
  virtual bool operator==(const Pattern& other) const;
  virtual bool operator!=(const Pattern& other) const;
  // A new handle of the group holding the definition's art; null when none.
  virtual Art* art() const;
  // The definition becomes a copy of `art`.
  virtual void setArt(const Art& art);
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // The box of the definition's art.
  virtual ArtboardRect bounds() const;
  // The host's query about the definition (non-zero: true).
  virtual bool patternQuery() const;
  // The host's action on the definition; a pattern's ignores `art`. True
  // when the host did it.
  virtual bool patternAction(const Art* art = nullptr);

 protected:
  // The record's wrapper; null for an empty handle.
  aip::Pattern* wrapper() const;
  // The record's wrapper when it is a symbol.
  aip::Symbol* symbolWrapper() const;
  // Interns a wrapper (of either class).
  void intern(aip::Pattern*& wrapper);

 private:
  __SharedRecordRef<__IntPatternData> data_;
};

class Symbol : public Pattern {
 public:
  // The handle of the symbol wrapper's definition, as Pattern's.
  explicit Symbol(aip::Symbol*& wrapper);
  Symbol(const Symbol& other);
  ~Symbol() override;

  bool dispose() override;
  bool isValid() const override;
  Art* art() const override;
  void setArt(const Art& art) override;
  bool patternQuery() const override;
  bool patternAction(const Art* art = nullptr) override;

  virtual Symbol& operator=(const Symbol& other);
  // As Pattern's, with this handle's wrapper counting only when it is a
  // symbol.
  virtual bool operator==(const Symbol& other) const;
  virtual bool operator!=(const Symbol& other) const;
  // A new instance at `point`, placed by a PaintOrder code relative to
  // `relative` (null: at the current layer); a new handle owned by the caller,
  // or null.
  virtual Art* placeInstance(const ArtboardPoint& point, int32_t paintOrder, const Art* relative = nullptr);
};

}  // namespace core
}  // namespace qdn
