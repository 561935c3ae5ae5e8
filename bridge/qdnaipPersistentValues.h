// Host-typed persistent values: geometry, colours, matrices and fonts of the
// host stored as JSON objects whose members have reserved keys beginning
// with "__" (see qdnaipPersistent.h for how the containers recognise them).
//
// A wrapper over an existing object completes it: every reserved member that
// is missing is added with its default. A reserved member of another JSON
// kind cannot be replaced: the wrapper then holds a stand-alone value with
// the default, `value` reads the default for it, and the stored member keeps
// its old value; a setter then answers false, though the members that could
// be stored are stored. Numbers are written as doubles (the writer prints
// whole ones without a fraction).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtColor.h"
#include "qdnaipArtboardRect.h"
#include "qdnaipColor.h"
#include "qdnaipGeometry.h"
#include "qdnaipTransformMatrix.h"
#include "qdnplatPersistentData.h"

namespace qdn {
namespace aip {

class Font;
class PersistentDictionary;

// Whether the member's node is the one the object files under its key:
// false for a value that stands alone beside a member of another kind.
bool isFiledIn(const json::Node* object, const plat::PersistentData* member);

// The common part of the kinds stored as numbers: one number member per
// reserved key, each got or added with its default when the wrapper is
// built, read live.
class PersistentNumbers : public plat::PersistentData {
 public:
  ~PersistentNumbers() override;

 protected:
  struct Field {
    const char* key;
    double defaultValue;
  };
  // Over the object node (one reference taken over).
  PersistentNumbers(json::Node* node, int32_t typeCode, std::initializer_list<Field> fields);
  // The number of the field at the position.
  double number(size_t field) const;
  // Writes the numbers to the fields in order; true when every write did.
  bool setNumbers(std::initializer_list<double> values);

 private:
  plat::PersistentDictionary* view_;
  std::vector<plat::PersistentNumber*> members_;
};

// "__abx", "__aby" (code 20).
class PersistentArtboardPoint : public PersistentNumbers {
 public:
  explicit PersistentArtboardPoint(json::Node* node);
  PersistentArtboardPoint(const ArtboardPoint& value, const std::string& key);
  virtual ArtboardPoint value() const;
  virtual bool setValue(const ArtboardPoint& value);
};

// "__x", "__y" (code 130).
class PersistentPoint : public PersistentNumbers {
 public:
  explicit PersistentPoint(json::Node* node);
  PersistentPoint(const Point& value, const std::string& key);
  virtual Point value() const;
  virtual bool setValue(const Point& value);
};

// "__w", "__h" (code 150).
class PersistentSize : public PersistentNumbers {
 public:
  explicit PersistentSize(json::Node* node);
  PersistentSize(const Size& value, const std::string& key);
  virtual Size value() const;
  virtual bool setValue(const Size& value);
};

// "__a" 1, "__b", "__c", "__d" 1, "__tx", "__ty" (code 90): the identity by
// default.
class PersistentMatrix : public PersistentNumbers {
 public:
  explicit PersistentMatrix(json::Node* node);
  PersistentMatrix(const TransformMatrix& value, const std::string& key);
  virtual TransformMatrix value() const;
  virtual bool setValue(const TransformMatrix& value);
};

// "__r", "__g", "__b", "__o" 1 (code 60). Its value is cached: rebuilt from
// the members at construction and after its own setValue.
class PersistentColor : public PersistentNumbers {
 public:
  explicit PersistentColor(json::Node* node);
  PersistentColor(const Color& value, const std::string& key);
  virtual Color value() const;
  virtual bool setValue(const Color& value);

 private:
  void rebuild();
  Color cached_;
};

// "__type" the colour record's kind, 6 (none); "__c1" to "__c4" its
// components, 0; "__customFlags" 1, "__customName" empty, "__customTint" 1
// and "__customType" 0 (CMYK), which describe a named custom colour (code
// 40). "__type" also holds 64217 for a Lab and 64231 for an HSB colour,
// which the host's record cannot express. The value is cached, as the
// colour's: built from the members when first read after construction or
// after its own writes. Building a custom colour takes the current
// document's custom colour of that name and definition, or makes one; a
// host that refuses to give the document's custom colours, or to make the
// colour, has value raise its refusal (ai::Error) rather than answer the
// plain colour without its name, and the next read asks again. Patterns and
// gradients keep only their kind and read back as none.
class PersistentArtColor : public plat::PersistentData {
 public:
  explicit PersistentArtColor(json::Node* node);
  // Raises the host's refusal (ai::Error) to convert the colour or to give
  // its custom definition: no value is made then.
  PersistentArtColor(const ArtColor& value, const std::string& key);
  ~PersistentArtColor() override;

  virtual ArtColor value() const;
  // False, with the stored colour as it was, when the host refuses to
  // convert the colour or to give its custom definition.
  virtual bool setValue(const ArtColor& value);
  // Stores the colour that `other` stores, member by member, asking the
  // host nothing; true when every member was stored.
  bool setStored(const PersistentArtColor& other);

 private:
  struct Stored;
  PersistentArtColor(const Stored& form, const std::string& key);
  bool store(const Stored& form);
  Stored stored() const;
  ArtColor built() const;
  double component(int index) const;

  plat::PersistentDictionary* view_;
  plat::PersistentNumber* type_;
  plat::PersistentNumber* components_[4];
  plat::PersistentNumber* customFlags_;
  plat::PersistentString* customName_;
  plat::PersistentNumber* customTint_;
  plat::PersistentNumber* customType_;
  // The colour of the members; none until it is built.
  mutable std::unique_ptr<ArtColor> cached_;
};

// The common part of the two rectangle kinds: an origin and a size object,
// each a member of the rectangle's object held through its own wrapper
// (which stands alone when the member is not an object of its kind).
template <class Origin, class OriginValue, class RectValue>
class PersistentRectangle : public plat::PersistentData {
 public:
  ~PersistentRectangle() override;
  virtual RectValue value() const;
  virtual bool setValue(const RectValue& value);

 protected:
  PersistentRectangle(json::Node* node, int32_t typeCode, const char* originKey, const char* sizeKey);

 private:
  PersistentDictionary* view_;
  Origin* origin_;
  PersistentSize* size_;
};

// "__aborigin" an artboard point, "__absize" a size (code 30).
class PersistentArtboardRect : public PersistentRectangle<PersistentArtboardPoint, ArtboardPoint, ArtboardRect> {
 public:
  explicit PersistentArtboardRect(json::Node* node);
  PersistentArtboardRect(const ArtboardRect& value, const std::string& key);
};

// "__origin" a point, "__size" a size (code 140).
class PersistentRect : public PersistentRectangle<PersistentPoint, Point, Rect> {
 public:
  explicit PersistentRect(json::Node* node);
  PersistentRect(const Rect& value, const std::string& key);
};

// "__face" the font's name, "__size" its size, 12 by default (code 80). The
// font is resolved by name among the host's fonts when the wrapper is built:
// the host's default font when the name is missing or unknown ("__face"
// keeps the name then).
class PersistentFont : public plat::PersistentData {
 public:
  explicit PersistentFont(json::Node* node);
  // A null font stores the host's default font.
  PersistentFont(Font* font, double size, const std::string& key);
  ~PersistentFont() override;

  // The font (the wrapper keeps its own reference); null when the host has
  // no default font either. A stored name the host's font list could not be
  // searched for when the value was made is looked up here; the host's
  // refusal of the list is raised (ai::Error), never answered as the
  // default font.
  virtual Font* font() const;
  // Keeps the font and stores its name; false for a null font, otherwise
  // whether the name was stored. A name the host refuses is no name: false,
  // and the font and name stored before stay.
  virtual bool setFont(Font* font);
  // setFont with the font of that name, or the host's default font.
  virtual bool setFontNamed(const std::string& name);
  virtual double size() const;
  virtual bool setSize(double size);

 private:
  // setFont's work for a font that is not null: the host's refusal of the
  // font's name, with nothing changed, or kNoErr with `filed` telling
  // whether the name was stored.
  AIErr storeFont(Font* font, bool& filed);

  plat::PersistentDictionary* view_;
  plat::PersistentString* face_;
  plat::PersistentNumber* size_;
  mutable Font* font_;  // null until found, where the host refused its list
};

}  // namespace aip
}  // namespace qdn
