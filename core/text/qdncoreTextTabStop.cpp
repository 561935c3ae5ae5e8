/*
 * Implements the handles of a single tab stop and of a tab ruler. Simple calls go straight to the
 * SDK object, while text, the host type and access by index go through the wrapper. The public
 * type codes are converted to and from the host's 0 to 3 here. Nearly every operation ends early
 * on an empty handle; only the ruler's iterator builds something in that case.
 */
#include "qdncoreTextTabStop.h"

#include <memory>

#include "qdnaipTextTabStop.h"

namespace qdn {
namespace core {

// --- TextTabStop -------------------------------------------------------------------

QDN_TEXT_HANDLE_DEFINITIONS(TextTabStop, ATE::ITabStop, ateTabStop)

TextTabStop::TextTabStop(aip::TextTabStop* wrapper) : __TextHandle(wrapper) {}

// The 0 of an empty handle is no enumerator, so it differs from every type a held stop can give.
TabStopType TextTabStop::tabType() const {
  if (!data_) return static_cast<TabStopType>(0);
  const int32_t host = data_->tabType();
  // Host type 2 becomes (2 + 1) * 10 = 30, right; 7 is out of range and reads as left.
  return host >= 0 && host <= 3 ? static_cast<TabStopType>((host + 1) * 10) : TabStopTypeLeft;
}

void TextTabStop::setTabType(TabStopType type) {
  if (!data_) return;
  // The remainder test rejects codes between the enumerators: 25 is in range but is stored as 0,
  // left, while 30 gives 30 / 10 - 1 = 2.
  const bool known = type >= TabStopTypeLeft && type <= TabStopTypeDecimal && type % 10 == 0;
  data_->sdk().SetTabType(known ? type / 10 - 1 : 0);
}

double TextTabStop::position() const { return data_ ? static_cast<double>(data_->sdk().GetPosition()) : 0.0; }

// Narrowing to float means a value such as 72.1 does not read back exactly, so compare positions
// with a tolerance.
void TextTabStop::setPosition(double position) {
  if (data_) data_->sdk().SetPosition(static_cast<float>(position));
}

bool TextTabStop::hasLeader() const { return data_ && data_->sdk().HasLeader(); }

std::string TextTabStop::leader() const { return data_ ? data_->leader() : std::string(); }

void TextTabStop::setLeader(const std::string& leader) {
  if (data_) data_->setLeader(leader);
}

std::string TextTabStop::decimalCharacter() const { return data_ ? data_->decimalCharacter() : std::string(); }

void TextTabStop::setDecimalCharacter(const std::string& character) {
  if (data_) data_->setDecimalCharacter(character);
}

// --- TextTabStopSet ----------------------------------------------------------------

QDN_TEXT_HANDLE_DEFINITIONS(TextTabStopSet, ATE::ITabStops, ateTabStops)

TextTabStopSet::TextTabStopSet(aip::TextTabStopSet* wrapper) : __TextHandle(wrapper) {}

int32_t TextTabStopSet::size() const { return data_ ? data_->sdk().GetSize() : -1; }

// Uses the wrapper without a check, so the handle must not be empty.
ATE::ITabStopsIterator* __newTabStopsIterator(const TextTabStopSet& set) {
  const ATE::ITabStops list = set.data_->ateTabStops();
  return new ATE::ITabStopsIterator(list, 1);
}

ATE::ITabStopsIterator* TextTabStopSet::ateTabStopsIterator() const {
  if (data_) return __newTabStopsIterator(*this);
  // An empty handle walks a new, empty ruler, whose wrapper goes again with
  // the temporary handle.
  std::unique_ptr<TextTabStopSet> empty;
  {
    const ATE::ITabStops list;
    aip::TextTabStopSet* wrapper = aip::acquireOf<aip::TextTabStopSet>(list);
    if (!wrapper) return nullptr;
    // Gives back the acquired reference when the block ends, even if making the handle throws; the
    // handle's own reference then keeps the wrapper alive until the function returns.
    struct GiveBack {
      aip::TextTabStopSet* wrapper;
      ~GiveBack() { wrapper->release(); }
    } giveBack{wrapper};
    empty.reset(new TextTabStopSet(wrapper));
  }
  return __newTabStopsIterator(*empty);
}

void TextTabStopSet::replaceOrAdd(const TextTabStop& stop) {
  if (!data_ || stop.isEmpty()) return;
  // Owned here, so it is deleted after the call, also on a host error.
  const std::unique_ptr<ATE::ITabStop> host(stop.ateTabStop());
  data_->sdk().ReplaceOrAdd(*host);
}

TextTabStop* TextTabStopSet::item(int32_t index) const {
  return data_ ? __oneTextObject<TextTabStop>(data_->item(index)) : nullptr;
}

void TextTabStopSet::remove(int32_t index) {
  if (data_) data_->remove(index);
}

void TextTabStopSet::removeAll() {
  if (data_) data_->sdk().RemoveAll();
}

}  // namespace core
}  // namespace qdn
