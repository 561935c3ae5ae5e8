// The host bridge's wrapper of one artboard of the current document, known
// by its index in the document's artboard list. Each property operation
// fetches the artboard's properties object from the host and gives it back
// afterwards; a setter changes the artboard through that object.
//
// Geometry is in artboard coordinates times the document's scale factor. The
// ruler origin crosses the host boundary scaled but with y as the host has
// it.
#pragma once

#include <AIArtboard.h>

#include <cstdint>
#include <string>

#include "qdnaipArtColor.h"
#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"

namespace qdn {
namespace aip {

class Artboard {
 public:
  // The wrapper of the artboard at `index`; the index is not checked with
  // the host. Acquires the artboard and Unicode string suites on first use.
  explicit Artboard(int32_t index);
  Artboard(const Artboard&) = delete;
  Artboard& operator=(const Artboard&) = delete;
  virtual ~Artboard();

  // Every operation but clone, index and operator== answers its neutral
  // value (false, an empty rectangle, the origin, "") and calls nothing once
  // the wrapper was disposed of; a read the host refuses answers the same.
  // A change the host refuses, the properties object it starts from
  // included, is raised as ai::Error with the artboard as it was.

  // A new, valid wrapper of the same index.
  virtual Artboard* clone() const;
  virtual int32_t index() const;
  // The artboard's host properties object, owned by the caller, who gives it
  // back with the suite's Dispose; null when the host cannot make it or fill
  // it for this index.
  virtual AIArtboardPropertiesRef properties() const;
  // The same; the host's refusal to make or fill it is kept in `result`
  // (kSPSuiteNotFoundError for a wrapper disposed of).
  AIArtboardPropertiesRef hostProperties(AIErr* result) const;
  // Deletes the artboard from the document; the wrapper is disposed of
  // afterwards. True when the host deleted it.
  virtual bool dispose();
  // `other` is not null and has the same index.
  virtual bool operator==(const Artboard* other) const;
  // The artboard's rectangle; the empty one when the host refuses the
  // artboard, its position or the document's scale.
  virtual ArtboardRect bounds() const;
  // The same for a caller that acts on the bounds: the host's refusal of
  // the artboard, its position or the document's scale is kept in `result`
  // (the rectangle is then the empty one).
  ArtboardRect hostBounds(AIErr* result) const;
  virtual void setBounds(const ArtboardRect& bounds);
  virtual ArtboardPoint rulerOrigin() const;
  virtual void setRulerOrigin(const ArtboardPoint& origin);
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // Whether this is the document's active artboard; false while no
  // document is open. The host's refusal of the artboard list or of the
  // active index is raised (ai::Error).
  virtual bool isActive() const;
  // The artboard's colour; the none colour when the host cannot give it.
  virtual ArtColor color() const;
  // Gray, RGB, Lab, HSB, custom RGB and custom Lab colours reach the host as
  // RGB, the none colour as none, every other colour as CMYK.
  virtual void setColor(const ArtColor& color);
  // The host's two Boolean properties of the artboard, passed on as they
  // are; false while no document is open or for an index outside the list.
  // The host's refusal of the list, its count, the properties or the flag is
  // raised (ai::Error).
  virtual bool isFlagAClear() const;
  virtual void setFlagAClear(bool clear);
  virtual bool flagA() const;
  virtual void setFlagA(bool flag);
  virtual bool flagB() const;
  virtual void setFlagB(bool flag);

  // The artboard's bounds, ruler origin and name, as those operations
  // answer them, from one properties object; the first refusal of the
  // host's (kSPSuiteNotFoundError for a wrapper disposed of), the outputs
  // then as they were, else kNoErr.
  AIErr read(ArtboardRect& bounds, ArtboardPoint& rulerOrigin, std::string& name) const;

  // Whether the wrapper was not disposed of.
  bool isValid() const { return valid_ != 0; }
  // Gives the wrapper the place its artboard moved to when an artboard
  // before it was deleted.
  void renumber(int32_t index) { index_ = index; }

 private:
  // The properties object of this index, or the host's refusal of it.
  AIErr fetchProperties(AIArtboardPropertiesRef& properties) const;

  int32_t valid_;
  int32_t index_;
};

}  // namespace aip
}  // namespace qdn
