/*
 * Reads and edits a host tab stop and a host tab ruler through shared, counted wrappers. The
 * registry maps in PluginGlobals give one wrapper per host reference, and acquire and release keep
 * its count. Text crosses between UTF-8 and the host's 16-bit units, and ruler indexes are checked
 * against the host's current size before use.
 */
#include "qdnaipTextTabStop.h"

#include <algorithm>

#include "qdnaipStrings.h"

namespace qdn {
namespace aip {

namespace {

bool isLeadingSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The most units of a leader that are read back.
constexpr int32_t kMostLeaderUnits = 511;

}  // namespace

TextTabStop* TextTabStop::acquire(ATE::TabStopRef ref) { return acquireTextWrapper(&PluginGlobals::textTabStops, ref); }

void TextTabStop::release() { releaseWrapper(&PluginGlobals::textTabStops, this); }

std::string TextTabStop::leader() const {
  std::u16string buffer(kMostLeaderUnits + 1, u'\0');
  // The host's count is forced into 0 .. 511, because it serves below as an index and as the new
  // length.
  int32_t count = std::clamp(sdk_.GetLeader(&buffer[0], kMostLeaderUnits), 0, kMostLeaderUnits);
  // A pair cut in two leaves its first half, which is no text of its own.
  if (count > 0 && isLeadingSurrogate(buffer[static_cast<size_t>(count) - 1])) --count;
  buffer.resize(static_cast<size_t>(count));
  return fromWideString(buffer);
}

void TextTabStop::setLeader(const std::string& leader) { sdk_.SetLeader(toWideString(leader).c_str()); }

std::string TextTabStop::decimalCharacter() const {
  const char16_t unit = sdk_.GetDecimalCharacter();
  // Unit 0 stands for no decimal character, so it becomes empty text and not a string holding a
  // NUL.
  return unit ? fromWideString(std::u16string(1, unit)) : std::string();
}

void TextTabStop::setDecimalCharacter(const std::string& character) {
  if (character.empty()) return;
  const std::u16string units = toWideString(character);
  // U+1F600 becomes D83D DE00 and is refused by its first unit; a comma is the single unit 002C
  // and passes.
  if (units.empty() || isLeadingSurrogate(units[0])) return;
  sdk_.SetDecimalCharacter(units[0]);
}

TextTabStopSet* TextTabStopSet::acquire(ATE::TabStopsRef ref) {
  return acquireTextWrapper(&PluginGlobals::textTabStopSets, ref);
}

void TextTabStopSet::release() { releaseWrapper(&PluginGlobals::textTabStopSets, this); }

bool TextTabStopSet::holds(int32_t index) const { return index >= 0 && index < sdk_.GetSize(); }

TextTabStop* TextTabStopSet::item(int32_t index) const {
  if (!holds(index)) return nullptr;
  const ATE::ITabStop stop = sdk_.Item(index);
  return acquireOf<TextTabStop>(stop);
}

void TextTabStopSet::remove(int32_t index) {
  if (holds(index)) sdk_.Remove(index);
}

void TextTabStopSet::replaceOrAdd(TextTabStop* stop) {
  if (!stop) return;
  const ATE::ITabStop copy = stop->ateTabStop();
  sdk_.ReplaceOrAdd(copy);
}

}  // namespace aip
}  // namespace qdn
