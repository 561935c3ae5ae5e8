// The shared wrappers of a host tab stop and of a host tab ruler.
#pragma once

#include <IText.h>

#include <cstdint>
#include <string>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextTabStop : public TextWrapper<ATE::ITabStop> {
  QDN_TEXT_WRAPPER(TextTabStop, ATE::TabStopRef)

  // A copy of the held SDK stop: one more host reference.
  ATE::ITabStop ateTabStop() const { return sdk_; }

  // The host's type (0 left .. 3 decimal).
  int32_t tabType() const { return sdk_.GetTabType(); }
  // The leader as UTF-8: at most 511 units are read, and a leading
  // surrogate that the cut leaves alone is dropped.
  std::string leader() const;
  void setLeader(const std::string& leader);
  // The decimal character as UTF-8 (empty for none).
  std::string decimalCharacter() const;
  // The first character of `character`; nothing for empty text or a
  // character outside the Basic Multilingual Plane, which one unit cannot
  // hold.
  void setDecimalCharacter(const std::string& character);
};

class TextTabStopSet : public TextWrapper<ATE::ITabStops> {
  QDN_TEXT_WRAPPER(TextTabStopSet, ATE::TabStopsRef)

  // A copy of the held SDK list: one more host reference.
  ATE::ITabStops ateTabStops() const { return sdk_; }

  // The stop at `index`, with one reference for the caller; null for an
  // index outside 0 .. size - 1 (below 0 without a host call) or a null stop.
  TextTabStop* item(int32_t index) const;
  // Removes the stop at `index`; nothing outside 0 .. size - 1.
  void remove(int32_t index);
  // The stop in place of the one at its position, or added in position order
  // (null: nothing).
  void replaceOrAdd(TextTabStop* stop);

 private:
  bool holds(int32_t index) const;
};

}  // namespace aip
}  // namespace qdn
