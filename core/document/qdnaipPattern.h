// The host bridge's wrappers of a pattern and of a symbol. The host gives
// both by one kind of handle; a symbol is a pattern whose definition, art,
// disposal and validity go through the symbol suite, and which places
// instances.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"

namespace qdn {
namespace aip {

class Art;

class Pattern {
 public:
  // Kind codes: what the host's entries of the handle convert to.
  enum Kind { KindUnknown = 0, Kind10 = 10, Kind20 = 20, Kind30 = 30 };

  // Acquires the art, entry, pattern and Unicode string suites on first use.
  explicit Pattern(const AIPatternHandle& handle);
  Pattern(const Pattern& other);
  Pattern& operator=(const Pattern&) = delete;
  virtual ~Pattern();

  // Every operation below but patternHandle and clone answers false, 0, "",
  // null or the default rectangle and calls nothing once the wrapper is
  // invalid.

  virtual AIPatternHandle patternHandle() const;
  // A new wrapper of the same class, handle and validity.
  virtual Pattern* clone() const;
  // Deletes the definition; true when the host did (the wrapper is invalid
  // afterwards).
  virtual bool dispose();
  // Asks the host whether the definition still exists, and remembers it.
  virtual bool isValid();
  // The kind the host's entries of the handle convert to; KindUnknown when
  // none does.
  virtual int32_t kind() const;
  // A new wrapper of the group holding the definition's art; null when none.
  // The host's refusal is raised (ai::Error).
  virtual Art* art() const;
  // The definition becomes a copy of `art`; nothing for null.
  virtual void setArt(const Art* art);
  // The host's refusal is raised (ai::Error), never the empty name.
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // The box of the definition's art, times the document's scale factor.
  virtual ArtboardRect bounds() const;

 protected:
  bool valid_;

 private:
  AIPatternHandle handle_;
};

class Symbol : public Pattern {
 public:
  // The pattern's suites and the symbol suite.
  explicit Symbol(const AIPatternHandle& handle);
  Symbol(const Symbol& other);

  Pattern* clone() const override;
  bool dispose() override;
  bool isValid() override;
  Art* art() const override;
  void setArt(const Art* art) override;

  // A new instance at `point` (artboard coordinates times the document's
  // scale), placed by a host paint order relative to `relative` (null: at
  // the current layer). A new wrapper of it; null when the host refuses.
  virtual Art* placeInstance(const ArtboardPoint& point, ASInt16 paintOrder, const Art* relative);
};

}  // namespace aip
}  // namespace qdn
