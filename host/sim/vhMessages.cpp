/*
 * Builds the message records a simulated host sends to a plug-in. Every record here starts zeroed
 * and has its common header completed through fill before or beside its own fields. Menu, timer
 * and notifier records are plain values returned by copy, while tool, annotation and toolbox
 * records live inside an object, because they point at storage which that object holds. Such an
 * object must therefore outlive the use of its record. Tool buffers are blocks of Objects, so a
 * receiver and the destructor give them back through the same map.
 */
#include "vhMessages.h"

#include <map>
#include <new>
#include <utility>

#include "vhHandles.h"
#include "vhObjects.h"
#include "vhUnicodeStrings.h"

namespace vhost {

namespace {

std::map<AIToolHandle, std::string>& tools() {
  // Created on first use and never deleted, so a lookup made during static destruction at exit
  // still finds the map.
  static auto* tools = new std::map<AIToolHandle, std::string>;
  return *tools;
}

void fill(SPMessageData* header) { Host::instance().fillHeader(header); }

}  // namespace

// --- Tools ---------------------------------------------------------------------

AIToolHandle newTool(const std::string& name) {
  const auto tool = reinterpret_cast<AIToolHandle>(newHandleValue());
  // The handle serves as a key here; nothing in this code follows it as a pointer.
  tools()[tool] = name;
  return tool;
}

std::string toolName(AIToolHandle tool) {
  // find rather than operator[], which would add an empty entry for every unknown handle asked
  // about.
  auto it = tools().find(tool);
  return it == tools().end() ? std::string() : it->second;
}

// --- Records without anything of their own ------------------------------------------

AIMenuMessage menuRecord(AIMenuItemHandle item) {
  AIMenuMessage message{};
  fill(&message.d);
  message.menuItem = item;
  return message;
}

AITimerMessage timerRecord(AITimerHandle timer) {
  AITimerMessage message{};
  fill(&message.d);
  message.timer = timer;
  return message;
}

AINotifierMessage notifierRecord(AINotifierHandle notifier, const char* type, void* notifyData) {
  AINotifierMessage message{};
  fill(&message.d);
  message.notifier = notifier;
  message.type = type;
  message.notifyData = notifyData;
  return message;
}

// --- Tool records -------------------------------------------------------------------

ToolRecord::ToolRecord(AIToolHandle tool, AIRealPoint cursor, bool withEvent, size_t bufferBytes) {
  fill(&message_.d);
  message_.tool = tool;
  message_.cursor = cursor;
  message_.pressure = 90;
  message_.stylusWheel = 11;
  message_.tilt = 22;
  message_.bearing = 33;
  message_.rotation = 44;
  // The host's own data: a receiver that copies the record leaves it behind.
  message_.hostData = this;
  // Without an event the record's pointer stays null, although event() still returns the zeroed
  // member.
  if (withEvent) {
    event_.what = 1;
    event_.message = 0x11223344;
    event_.when = 1700000000;
    event_.where = AIPoint{120, 240};
    event_.modifiers = 0x0200;
    message_.event = &event_;
  }
  // A size of 0 leaves the data pointer null, which is how the destructor tells that no block was
  // asked for.
  if (bufferBytes) {
    message_.hostBuffer.count = bufferBytes;
    message_.hostBuffer.data = static_cast<char*>(Objects::instance().allocateBlock(bufferBytes));
  }
}

ToolRecord::~ToolRecord() {
  if (message_.hostBuffer.data) Objects::instance().freeBlock(message_.hostBuffer.data);
}

// --- Annotation records ---------------------------------------------------------------

AnnotationRecord::AnnotationRecord(AIAnnotatorHandle annotator, AIDocumentViewHandle view, ai_int32 request,
                                   std::vector<AIRealRect> rects, AIAnnotatorDrawer drawer)
    : rects_(std::move(rects)) {
  fill(&message_.d);
  message_.annotator = annotator;
  message_.view = view;
  message_.request = request;
  // The host's drawing context and values: the plug-in hands them along.
  message_.context = this;
  message_.drawFlags = 7;
  message_.drawTime = 123456789;
  message_.drawPass = 2;
  // The record borrows the vector's storage, so the rectangles must not be added to or removed
  // while it is in use. An empty list gives null with a count of 0.
  message_.invalidationRects = rects_.empty() ? nullptr : rects_.data();
  message_.invalidationCount = static_cast<ai_int32>(rects_.size());
  message_.drawer = drawer;
}

// --- Toolbox records ------------------------------------------------------------------

ToolboxRecord::ToolboxRecord(const std::string& title, const std::string& tooltip)
    : message_(new (storage_) AIToolboxMessage{}) {
  fill(&message_->d);
  for (size_t k = 0; k < sizeof message_->contents; ++k) message_->contents[k] = static_cast<unsigned char>(k + 1);
  message_->title.setImpl(makeString(title));
  message_->tooltip.setImpl(makeString(tooltip));
}

ToolboxRecord::~ToolboxRecord() {
  // The record sits in raw storage and its destructor is not run, so the references are dropped by
  // hand. The strings are read at this moment: whatever the record holds now is what gets dropped.
  dropString(message_->title.getImpl());
  dropString(message_->tooltip.getImpl());
}

std::string ToolboxRecord::title() const { return stringText(message_->title.getImpl()); }

std::string ToolboxRecord::tooltip() const { return stringText(message_->tooltip.getImpl()); }

}  // namespace vhost
