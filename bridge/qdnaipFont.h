// Host fonts: one shared, reference-counted wrapper per host font key.
//
// Every holder of a Font pointer owns one reference: the operations that
// answer a font (fontForKey, fontOfTextFont, defaultFont and
// Illustrator::fontNamed) add one for the caller, who gives it back with
// releaseFont. The last release removes the wrapper from the registry's font
// map and deletes it.
#pragma once

#include <AIFont.h>

#include <cstdint>
#include <memory>
#include <string>

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

// The wrapper of one host font key: its count and the key (never null).
class Font : public SharedHostWrapper<AIFontKey> {
 public:
  // The font's name as the user sees it, in UTF-8; "" when the host cannot
  // give it. With `result`, that gets the host's answer, so that a caller
  // can tell a refusal from a font without a name.
  std::string name(AIErr* result) const;
  // The name the host answers for the font's PostScript name, in UTF-8; ""
  // when it writes none. The host's refusal is raised (ai::Error).
  std::string postScriptName() const;
  // Fills `info` from the host and answers it; left as it was when the host
  // cannot give it, and the refusal raised (ai::Error).
  AIFontInfo& fontInfo(AIFontInfo& info) const;
  // The text engine's reference of this font; null when the host has none.
  // The host's refusal to give it is raised as ai::Error.
  AITextFontRef textFontRef() const;

 private:
  explicit Font(AIFontKey key) : SharedHostWrapper(key) {}
  ~Font() = default;
  // The host does not count its font keys.
  static void giveBackHost(AIFontKey) noexcept {}

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
};

// The shared wrapper of `key`, with one reference more; null for a null key.
Font* fontForKey(AIFontKey key);
// The wrapper of the host font behind a text-engine font; null for a null
// reference or when the host answers no font; the host's refusal is raised
// as ai::Error.
Font* fontOfTextFont(AITextFontRef textFont);
// The wrapper of the host's default font; null when the host answers none
// or refuses, with `result`, when given, the host's answer.
Font* defaultFont(AIErr* result);
// One reference more; answers `font` (null stays null).
Font* retainFont(Font* font);
// One reference less; the last one removes and deletes the wrapper. A null
// font is ignored.
void releaseFont(Font* font);

// One count on a font wrapper, given back when its owner goes, however the
// work done with it ends.
struct GiveBackFont {
  void operator()(Font* font) const noexcept { releaseFont(font); }
};
using HeldFont = std::unique_ptr<Font, GiveBackFont>;

// Or-assigns `bits` into `flags` and answers `flags`.
int32_t& orFlags(int32_t& flags, int32_t bits);

}  // namespace aip
}  // namespace qdn
