#include "qdnplatLocalizer.h"

#include <memory>

namespace qdn {
namespace plat {

Localizer::Localizer(Locale defaultLocale)
    : table_(new utils::Map<std::string, LocaleTexts*>), defaultLocale_(defaultLocale) {}

Localizer::~Localizer() {
  for (auto& entry : *table_) {
    entry.second->clear();
    delete entry.second;
    entry.second = nullptr;
  }
  table_->clear();
  delete table_;
}

Locale Localizer::defaultLocale() const { return defaultLocale_; }

void Localizer::setDefaultLocale(Locale locale) { defaultLocale_ = locale; }

// The key's map and the removal of an old text go through the table of
// virtual operations, so that a subclass sees every change.
void Localizer::addString(const std::string& key, Locale locale, const std::string& text) {
  LocaleTexts* texts = stringsForKey(key);
  if (!texts) {
    // The table's once added; a key that could not be added (memory ran
    // out) takes its texts with it.
    std::unique_ptr<LocaleTexts> made(new LocaleTexts);
    table_->add(key, made.get());
    texts = made.release();
  }
  if (texts->contains(locale)) removeString(key, locale);
  texts->add(locale, text);
}

bool Localizer::removeString(const std::string& key, Locale locale) {
  LocaleTexts* texts = stringsForKey(key);
  return texts && texts->erase(locale);
}

Localizer::LocaleTexts* Localizer::stringsForKey(const std::string& key) const {
  LocaleTexts* texts = nullptr;
  table_->get(key, texts);
  return texts;
}

std::string Localizer::lookup(const std::string& key, Locale locale) const {
  const LocaleTexts* texts = stringsForKey(key);
  if (!texts) return std::string();
  std::string text;
  if (texts->get(locale, text) || texts->get(defaultLocale_, text)) return text;
  return std::string();
}

}  // namespace plat
}  // namespace qdn
