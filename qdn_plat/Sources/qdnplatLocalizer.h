// Localised text tables: texts addressed by a key and a locale code, with a
// lookup that falls back to a default locale.
#pragma once

#include <cstdint>
#include <string>

#include "qdnutilsContainers.h"

namespace qdn {
namespace plat {

// A locale code. The codes in use are the multiples of 10 from 100 to 480;
// this table gives no meaning to any of them (its users do).
typedef int32_t Locale;

// A table of texts by key and locale. Keys are compared byte for byte (so
// "OK" and "ok" are two keys); texts are UTF-8 and stored and answered as
// copies. The table owns its inner maps: a key's map is made by the first
// text added for the key and kept until the table is destroyed, even once
// empty. No operation reports an error.
class Localizer {
 public:
  // The texts of one key by locale.
  typedef utils::Map<Locale, std::string> LocaleTexts;

  // An empty table that falls back to `defaultLocale`.
  explicit Localizer(Locale defaultLocale);
  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;
  // Deletes every inner map, then the table.
  virtual ~Localizer();

  virtual Locale defaultLocale() const;
  // Changes the fallback of later lookups; no text moves.
  virtual void setDefaultLocale(Locale locale);
  // Stores a copy of `text` for (key, locale), replacing a text already
  // stored for that pair.
  virtual void addString(const std::string& key, Locale locale, const std::string& text);
  // Removes the text of (key, locale); false when the key was never added or
  // has no text for that locale. The key's inner map stays.
  virtual bool removeString(const std::string& key, Locale locale);
  // The key's inner map, still owned by the table; null for a key never
  // added.
  virtual LocaleTexts* stringsForKey(const std::string& key) const;
  // The text of (key, locale), else of (key, default locale), else "".
  virtual std::string lookup(const std::string& key, Locale locale) const;

 private:
  utils::Map<std::string, LocaleTexts*>* table_;
  Locale defaultLocale_;
};

}  // namespace plat
}  // namespace qdn
