// The public handle of one artboard of the current document: its rectangle,
// ruler origin, name, the host's two flags, whether it is the active one,
// and the art that lies on it.
//
// All handles of one artboard share one record. An artboard is known by its
// index in the document's artboard list; deleting one through a handle moves
// the handles of the artboards after it along with them. An empty handle
// answers false, "", an empty rectangle or the origin and changes nothing.
// So does a read the host refuses; a change the host refuses is raised as
// ai::Error, with the artboard as it was.
#pragma once

#include <string>

#include "qdncoreArt.h"
#include "qdncoreArtColor.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class Artboard;
}  // namespace aip

namespace core {

class __IntArtboardData;

class Artboard {
 public:
  // The handle of the wrapper's artboard. When another handle of the same
  // artboard exists the record is shared, and `wrapper` (unless it is that
  // record's own) is deleted and set to null; otherwise the handle takes the
  // wrapper over. Without the plug-in's registry, or for a null wrapper, the
  // handle is empty and the wrapper stays the caller's.
  explicit Artboard(aip::Artboard*& wrapper);
  Artboard(const Artboard& other);
  virtual ~Artboard();
  virtual Artboard& operator=(const Artboard& other);

  virtual bool isEmpty() const;
  // Whether the host gives the artboard's properties.
  virtual bool hasProperties() const;
  // Deletes the artboard from the document; true when the host did. Every
  // handle of it answers neutrally afterwards, and the handles of the
  // artboards after it follow their artboards to their new places.
  virtual bool dispose();
  // Handles of the same artboard are equal; so are two empty handles.
  virtual bool operator==(const Artboard& other) const;
  virtual bool operator!=(const Artboard& other) const;
  virtual ArtboardRect bounds() const;
  virtual void setBounds(const ArtboardRect& bounds);
  virtual ArtboardPoint rulerOrigin() const;
  virtual void setRulerOrigin(const ArtboardPoint& origin);
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // The artboard's colour; gray of level 0 for an empty handle.
  virtual ArtColor color() const;
  // Gray, RGB, Lab and HSB colours and custom RGB and Lab colours reach the
  // host as RGB, the none colour as none, every other colour as CMYK. An
  // empty colour sets nothing.
  virtual void setColor(const ArtColor& color);
  // The host's two Boolean properties of the artboard, passed on as they are.
  virtual bool isFlagAClear() const;
  virtual void setFlagAClear(bool clear);
  virtual bool flagA() const;
  virtual void setFlagA(bool flag);
  virtual bool flagB() const;
  virtual void setFlagB(bool flag);
  // Whether this is the document's active artboard.
  virtual bool isActive() const;
  // The art whose bounds without strokes meet the artboard (touching counts),
  // layer by layer from the top, each in stacking order from the top. Groups
  // are looked into and not listed themselves; a group wholly off the
  // artboard is skipped with everything in it. The host's refusal of the
  // document, its layers or a layer's group art is raised as ai::Error.
  virtual ArtVector artOnArtboard() const;

 private:
  aip::Artboard* wrapper() const;

  __SharedRecordRef<__IntArtboardData> data_;
};

}  // namespace core
}  // namespace qdn
