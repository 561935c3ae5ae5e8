/*
 * Copies the host's change data into records that a Notification owns, so clients can read it
 * after the host's call ends. Each constructor starts with a record that is not valid, returns
 * early on a foreign type or null data, and otherwise fills the lists before setting `valid`. The
 * list accessors cast the base record back to the type their constructor allocated.
 */
#include "qdncoreNotifications.h"

#include <AIArtChangeNotifiers.h>

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

class __IntNotifData {
 public:
  explicit __IntNotifData(NotifierType type) : type(type) {}
  // Virtual because Notification deletes the derived records through this base.
  virtual ~__IntNotifData() = default;

  bool valid = false;
  NotifierType type;
};

namespace {

class __IntArtChgNotifData : public __IntNotifData {
 public:
  using __IntNotifData::__IntNotifData;
  // Indexed in the order of firstList(), secondList() and thirdList().
  std::vector<std::string> lists[3];
};

class __IntSymChgNotifData : public __IntNotifData {
 public:
  using __IntNotifData::__IntNotifData;
  // Runs parallel to `symbols`: entry i of both describes the same symbol.
  std::vector<int32_t> values;
  std::vector<void*> symbols;
};

// A null array adds nothing, whatever the count. Each UUID's bytes are copied before being turned
// into text.
void appendUUIDs(std::vector<std::string>& list, uint64_t count, const AIUUID* uuids) {
  for (uint64_t i = 0; i < count && uuids; ++i)
    list.push_back(utils::uuidToString(std::vector<uint8_t>(uuids[i].bytes, uuids[i].bytes + sizeof(AIUUID))));
}

}  // namespace

Notification::Notification(__IntNotifData* record) : __data(record) {}
Notification::~Notification() { delete __data; }
NotifierType Notification::type() const { return __data->valid ? __data->type : NotifierTypeNone; }
bool Notification::isValid() const { return __data->valid; }

ArtObjectsChangedNotification::ArtObjectsChangedNotification(NotifierType type, const void* notifyData)
    : Notification(new __IntArtChgNotifData(type)) {
  // Comes before the early return, so it runs even for a notification that ends up not valid.
  aip::suite(aip::sAIUUID, kAIUUIDSuite, kAIUUIDSuiteVersion);
  if (type != NotifierTypeArtObjectsChanged || !notifyData) return;
  auto* record = static_cast<__IntArtChgNotifData*>(__data);
  const auto* data = static_cast<const AIArtObjectsChangedNotifyData*>(notifyData);
  appendUUIDs(record->lists[0], data->firstCount, data->first);
  appendUUIDs(record->lists[1], data->secondCount, data->second);
  appendUUIDs(record->lists[2], data->thirdCount, data->third);
  record->valid = true;
}

// Returns a reference into the record, which must not be kept beyond the notification.
const std::vector<std::string>& ArtObjectsChangedNotification::firstList() const {
  return static_cast<__IntArtChgNotifData*>(__data)->lists[0];
}
const std::vector<std::string>& ArtObjectsChangedNotification::secondList() const {
  return static_cast<__IntArtChgNotifData*>(__data)->lists[1];
}
const std::vector<std::string>& ArtObjectsChangedNotification::thirdList() const {
  return static_cast<__IntArtChgNotifData*>(__data)->lists[2];
}

ArtSymbolSetChangedNotification::ArtSymbolSetChangedNotification(NotifierType type, const void* notifyData)
    : Notification(new __IntSymChgNotifData(type)) {
  if (type != NotifierTypeArtSymbolSetDetailedChange || !notifyData) return;
  auto* record = static_cast<__IntSymChgNotifData*>(__data);
  const auto* data = static_cast<const AIArtSymbolSetChangedNotifyData*>(notifyData);
  for (uint64_t i = 0; i < data->count; ++i) {
    // A missing array is padded with 0 or null to keep both lists equally long: count 3 without
    // values gives three zeros.
    record->values.push_back(data->values ? data->values[i] : 0);
    record->symbols.push_back(data->symbols ? data->symbols[i] : nullptr);
  }
  record->valid = true;
}

const std::vector<int32_t>& ArtSymbolSetChangedNotification::values() const {
  return static_cast<__IntSymChgNotifData*>(__data)->values;
}
const std::vector<void*>& ArtSymbolSetChangedNotification::symbols() const {
  return static_cast<__IntSymChgNotifData*>(__data)->symbols;
}

}  // namespace core
}  // namespace qdn
