// The public handle of one host typeface (a font family): its name, its
// number of styles and the font of each style. Unlike the other handles,
// a typeface is a value: each copy keeps the typeface key in a record of its
// own.
#pragma once

#include <AIFont.h>

#include <cstdint>
#include <string>

namespace qdn {
namespace core {

class Font;
class __IntTypefaceData;

class Typeface {
 public:
  // An empty typeface.
  Typeface();
  // The typeface of a host typeface key (null: empty).
  explicit Typeface(AITypefaceKey key);
  Typeface(const Typeface& other);
  virtual ~Typeface();

  // Copies the other's key.
  virtual Typeface& operator=(const Typeface& other);
  virtual bool isEmpty() const;
  // The host typeface key; null when empty.
  virtual AITypefaceKey typefaceKey() const;
  // The same key (two empty typefaces are equal).
  virtual bool operator==(const Typeface& other) const;
  virtual bool operator!=(const Typeface& other) const;
  // The number of styles; -1 when empty. The host's refusal to tell is
  // raised (ai::Error).
  virtual int32_t styleCount() const;
  // A new font of style `style`, owned by the caller; null when empty or
  // for a style outside the typeface's. A refusal of one inside them is
  // raised (ai::Error).
  virtual Font* font(int32_t style) const;
  // The typeface's name; "" when empty. The host's refusal to give it, or
  // to convert it, is raised (ai::Error).
  virtual std::string name() const;

 private:
  __IntTypefaceData* __data;
};

}  // namespace core
}  // namespace qdn
