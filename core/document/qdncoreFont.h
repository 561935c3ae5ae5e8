// The public handle of one host font: its names, its typeface and style, what
// the host tells of it in framework codes, and a Windows font for drawing
// text in the plug-in's own windows.
//
// All handles of one host font share the host bridge's one wrapper of its
// font key, each holding a count on it. An empty handle answers false,
// null, "" or an all-zero Info; the host's refusal of a question asked of a
// font is raised (ai::Error), never answered as one of those.
#pragma once

#include <AIFont.h>
#include <windows.h>

#include <cstdint>
#include <string>

namespace qdn {
namespace aip {
class Font;
}  // namespace aip

namespace core {

class Typeface;

class Font {
 public:
  // What the host tells of a font, in framework codes (0: none of them).
  class Info {
   public:
    virtual ~Info() = default;

    // 10, 20 or 30.
    int32_t typeCode = 0;
    // 10, 20 or 30.
    int32_t formatCode = 0;
    // 10 to 150: the font's script (20 Roman, 30 Japanese, 40 traditional
    // Chinese, 50 simplified Chinese, 60 Korean, 70 Arabic, 80 Hebrew, 90
    // Greek, 100 Cyrillic, 110 central European, 140 uninterpreted, ...).
    int32_t scriptCode = 0;
    bool flagsA[4] = {};
    // 10 to 40.
    int32_t kindCode = 0;
    bool flagsB[5] = {};
  };

  // An empty font.
  Font();
  // The font of the host-bridge wrapper `font` (null: empty); the handle takes
  // a count of its own on the wrapper of that font key.
  explicit Font(aip::Font* font);
  // Shares the other's wrapper.
  Font(const Font& other);
  // Gives its count back.
  virtual ~Font();

  virtual Font& operator=(const Font& other);
  // The same host font; two empty fonts are equal.
  virtual bool operator==(const Font& other) const;
  virtual bool operator!=(const Font& other) const;

  // The host font key; null when empty.
  virtual AIFontKey fontKey() const;
  virtual Info info() const;
  // The font's typeface and its style index in it; false (both untouched)
  // when empty or when the host knows no typeface of it. The host's refusal
  // is raised.
  virtual bool typefaceAndStyle(Typeface& typeface, int32_t& style) const;
  // The host's flag that the font stands in for one it does not have.
  virtual bool hostFlag() const;
  // The names the user sees: of the font, of its family and of its style.
  virtual std::string name() const;
  virtual std::string secondName() const;
  virtual std::string thirdName() const;
  // The font's name in its own script, as the bytes the host gives.
  virtual std::string nativeName() const;
  // A new Windows font of this font at `size` (em height in pixels,
  // truncated), owned by the caller, who deletes it; null when none can be
  // made. A font of the core's list of installed fonts is made from its
  // stored description; any other from its platform face name, bold and
  // italic as its name says.
  virtual HFONT platformFont(double size) const;

 private:
  aip::Font* __font;
};

}  // namespace core
}  // namespace qdn
