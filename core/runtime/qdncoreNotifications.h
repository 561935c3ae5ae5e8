// The details that two kinds of host notification carry, copied into the
// framework's own objects when a NotifyMessage is built for a client
// notifier: which art changed ("AI Art Objects Changed Notifier", notifier
// type 11) and which symbols changed ("AI Art Symbol Set Detailed Change
// Notifier", type 90). The copies stay usable after the host's record is
// gone. A notification built for another type or without host data is not
// valid: its type is 0 and its lists are empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncoreNotifierTypes.h"

namespace qdn {
namespace core {

class __IntNotifData;

class Notification {
 public:
  virtual ~Notification();
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  // The notifier type; 0 when not valid.
  virtual NotifierType type() const;
  bool isValid() const;

 protected:
  explicit Notification(__IntNotifData* record);

  __IntNotifData* __data;
};

class ArtObjectsChangedNotification : public Notification {
 public:
  // From the host's notification data (may be null).
  ArtObjectsChangedNotification(NotifierType type, const void* notifyData);

  // The three lists of art UUIDs in their text form, in the host's order.
  const std::vector<std::string>& firstList() const;
  const std::vector<std::string>& secondList() const;
  const std::vector<std::string>& thirdList() const;
};

class ArtSymbolSetChangedNotification : public Notification {
 public:
  ArtSymbolSetChangedNotification(NotifierType type, const void* notifyData);

  // One value and one host symbol handle per symbol, in the same order.
  const std::vector<int32_t>& values() const;
  const std::vector<void*>& symbols() const;
};

}  // namespace core
}  // namespace qdn
