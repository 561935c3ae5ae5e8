// The stops of a paragraph's tab ruler and the ruler itself. A stop is
// changed in place through its handle and put into a ruler with
// replaceOrAdd; neither class makes host objects for client code.
#pragma once

#include <IText.h>

#include <cstdint>
#include <string>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextTabStop;
class TextTabStopSet;
}  // namespace aip

namespace core {

// The type of a tab stop (the host's 0 .. 3).
enum TabStopType : int32_t {
  TabStopTypeLeft = 10,
  TabStopTypeCenter = 20,
  TabStopTypeRight = 30,
  TabStopTypeDecimal = 40,
};

// An empty handle answers 0 (tabType), 0.0, false or empty text and calls
// nothing; a host error raises ATE::Exception.
class TextTabStop : public __TextHandle<TextTabStop, aip::TextTabStop> {
  QDN_TEXT_HANDLE_OPERATIONS(TextTabStop, ATE::ITabStop, ateTabStop)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextTabStop(aip::TextTabStop* wrapper);

  // A host type outside 0 .. 3 reads as TabStopTypeLeft; an unknown code
  // is stored as left.
  virtual TabStopType tabType() const;
  virtual void setTabType(TabStopType type);
  // The position, in points, through single precision both ways.
  virtual double position() const;
  virtual void setPosition(double position);
  virtual bool hasLeader() const;
  // The leader text (at most 511 UTF-16 units are read back).
  virtual std::string leader() const;
  virtual void setLeader(const std::string& leader);
  // The decimal character; setting takes the first character of the text,
  // and nothing for empty text or a character outside the Basic
  // Multilingual Plane.
  virtual std::string decimalCharacter() const;
  virtual void setDecimalCharacter(const std::string& character);
};

// An empty handle answers -1 (size) or null and calls nothing, except
// ateTabStopsIterator; a host error raises ATE::Exception.
class TextTabStopSet : public __TextHandle<TextTabStopSet, aip::TextTabStopSet> {
  QDN_TEXT_HANDLE_OPERATIONS(TextTabStopSet, ATE::ITabStops, ateTabStops)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextTabStopSet(aip::TextTabStopSet* wrapper);

  // The number of stops.
  virtual int32_t size() const;
  // A new host iterator over the stops, first to last, owned by the caller;
  // for an empty handle, an iterator over a new, empty ruler.
  virtual ATE::ITabStopsIterator* ateTabStopsIterator() const;
  // Puts the stop in place of the one at its position, or adds it in
  // position order; an empty stop does nothing.
  virtual void replaceOrAdd(const TextTabStop& stop);
  // The stop at `index`; null outside 0 .. size - 1.
  virtual TextTabStop* item(int32_t index) const;
  // Removes the stop at `index` (nothing outside 0 .. size - 1), or every
  // stop.
  virtual void remove(int32_t index);
  virtual void removeAll();

 private:
  friend ATE::ITabStopsIterator* __newTabStopsIterator(const TextTabStopSet& set);
};

// Internal: a new host iterator, forward, over the ruler of a handle that
// holds a wrapper.
ATE::ITabStopsIterator* __newTabStopsIterator(const TextTabStopSet& set);

}  // namespace core
}  // namespace qdn
