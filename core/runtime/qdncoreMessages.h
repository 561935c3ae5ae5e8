// The message objects the dispatcher builds for the host's messages: one
// class per kind of message. Every message wraps the host's record without
// owning it and is valid only when it was built for one of its own codes
// with a record; a valid message reports its code and hands out the record
// (which lives only during the host's call), and some kinds turn parts of
// the record into framework values. While a callback runs, the message it
// was called for is the dispatcher's current message
// (__IntDispatcherData::currentMessage).
#pragma once

#include <AIHandleTypes.h>

#include <string>
#include <vector>

#include "qdncoreAngle.h"
#include "qdncoreAnnotator.h"
#include "qdncoreDocumentView.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMessageTypes.h"
#include "qdncoreNotifications.h"
#include "qdncoreNotifier.h"
#include "qdncoreRect.h"
#include "qdncoreTimer.h"
#include "qdncoreTool.h"

namespace qdn {
namespace core {

class __IntMsgData;

class Message {
 public:
  // Deletes the record and what it holds.
  virtual ~Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  // The code the message was built for; 0 when it is not valid.
  virtual MessageType type() const;
  // The host's message record; null when the message is not valid.
  virtual void* data() const;

 protected:
  // Takes `record`, which the kind filled.
  explicit Message(__IntMsgData* record);

  __IntMsgData* __data;
};

// --- Kinds that hold nothing beyond the record -----------------------------------------
// Each is built from the code and the host's record and is valid for the
// codes named.

// ("Action Manager", "Do Action"): 10.
class ActionMessage : public Message {
 public:
  ActionMessage(MessageType type, void* message);
};

// "AI Clipboard": 40 to 70.
class ClipboardMessage : public Message {
 public:
  ClipboardMessage(MessageType type, void* message);
};

// "AI Filter": 120, 130.
class FilterMessage : public Message {
 public:
  FilterMessage(MessageType type, void* message);
};

// "AI Layer List": 140 to 160.
class LayerListMessage : public Message {
 public:
  LayerListMessage(MessageType type, void* message);
};

// "AI Object Set": 300 to 380.
class ObjectSetMessage : public Message {
 public:
  ObjectSetMessage(MessageType type, void* message);
};

// "AI Preference": 500 to 530.
class PreferencesMessage : public Message {
 public:
  PreferencesMessage(MessageType type, void* message);
};

// "AI Toolbox": 680 to 790.
class ToolboxMessage : public Message {
 public:
  ToolboxMessage(MessageType type, void* message);
};

// ("AI Transform Again", "AI Go"): 800.
class TransformAgainMessage : public Message {
 public:
  TransformAgainMessage(MessageType type, void* message);
};

// "Workspace Manager": 810 to 830.
class WorkspaceMessage : public Message {
 public:
  WorkspaceMessage(MessageType type, void* message);
};

// "SP Access" and "SP Cache": 840 to 860.
class PluginMessage : public Message {
 public:
  PluginMessage(MessageType type, void* message);
};

// "SP Adapters": 870 to 940.
class AdapterMessage : public Message {
 public:
  AdapterMessage(MessageType type, void* message);
};

// "SP Properties": 950, 960.
class PropertiesMessage : public Message {
 public:
  PropertiesMessage(MessageType type, void* message);
};

// "AI Live Effect": 170 to 260. Each selector has a kind of its own, valid
// for its one code; LiveEffectMessage itself is valid for all ten.
class LiveEffectMessage : public Message {
 public:
  LiveEffectMessage(MessageType type, void* message);

 protected:
  LiveEffectMessage(MessageType type, void* message, MessageType own);
};

class LiveEffectEditParamsMessage : public LiveEffectMessage {
 public:
  LiveEffectEditParamsMessage(MessageType type, void* message);
};

class LiveEffectGoMessage : public LiveEffectMessage {
 public:
  LiveEffectGoMessage(MessageType type, void* message);
};

class LiveEffectInterpolateMessage : public LiveEffectMessage {
 public:
  LiveEffectInterpolateMessage(MessageType type, void* message);
};

class LiveEffectInputMessage : public LiveEffectMessage {
 public:
  LiveEffectInputMessage(MessageType type, void* message);
};

class LiveEffectConvertColorSpaceMessage : public LiveEffectMessage {
 public:
  LiveEffectConvertColorSpaceMessage(MessageType type, void* message);
};

class LiveEffectScaleParamsMessage : public LiveEffectMessage {
 public:
  LiveEffectScaleParamsMessage(MessageType type, void* message);
};

class LiveEffectMergeMessage : public LiveEffectMessage {
 public:
  LiveEffectMergeMessage(MessageType type, void* message);
};

class LiveEffectGetSVGFilterMessage : public LiveEffectMessage {
 public:
  LiveEffectGetSVGFilterMessage(MessageType type, void* message);
};

class LiveEffectAdjustColorsMessage : public LiveEffectMessage {
 public:
  LiveEffectAdjustColorsMessage(MessageType type, void* message);
};

class LiveEffectIsCompatibleMessage : public LiveEffectMessage {
 public:
  LiveEffectIsCompatibleMessage(MessageType type, void* message);
};

// --- Kinds that read the record ------------------------------------------------------------

// "AI Plugin Group": 390 to 490, with the host art the message is about.
class CustomArtMessage : public Message {
 public:
  CustomArtMessage(MessageType type, void* message);

  // The record's art (at byte 40) for 390 to 430 and 450 to 480; null for
  // 440 and 490 and when the message is not valid.
  AIArtHandle artHandle() const;
};

// "AI Menu": 270 (the user chose the item) and 280 (the host is about to
// show it).
class MenuMessage : public Message {
 public:
  // Holds its own handle on `item`'s record.
  MenuMessage(const MenuItem& item, MessageType type, void* message);

  // The item, owned by the message; null when the message is not valid.
  MenuItem* menuItem() const;
};

// ("AI Notifier", "AI Notify"): 290, for one client notifier; the
// dispatcher builds one for each notifier it runs.
class NotifyMessage : public Message {
 public:
  // Holds its own handle on `notifier`'s record.
  NotifyMessage(const Notifier& notifier, MessageType type, void* message);

  // The notifier being run, owned by the message; null when the message is
  // not valid.
  Notifier* notifier() const;
  // The notification's details, owned by the message: an
  // ArtObjectsChangedNotification for a notifier of type 11, an
  // ArtSymbolSetChangedNotification for type 90; null for other types and
  // when the message is not valid.
  Notification* details() const;
};

// ("AI Annotation", "AI Draw") and ("AI Annotation", "AI Invalidate"): 20,
// 30, for the registered annotator the record names.
class AnnotatorMessage : public Message {
 public:
  // Holds its own handle on `annotator`'s record.
  AnnotatorMessage(const Annotator& annotator, MessageType type, void* message);

  // Owned by the message; null when it is not valid.
  Annotator* annotator() const;
  DocumentView* view() const;
  // The record's drawer (byte 104); null.
  void* hostPointer() const;
  // Whether the record's fields at bytes 56 and 80 are non-zero.
  bool firstFlag() const;
  bool secondFlag() const;
  // The record's rectangles as they stand (left, top, width right - left,
  // height bottom - top; no scaling or flipping); empty when not valid.
  const std::vector<Rect>& rects() const;
};

// "AI File Format": 80, 81, 90, 100, 110, for a record that names a host
// file format (byte 32).
class FileFormatMessage : public Message {
 public:
  FileFormatMessage(MessageType type, void* message);

  // The format of the record's handle, owned by the message; null when the
  // message is not valid.
  FileFormat* fileFormat() const;
};

// ("AI Timer", "AI Go"): 540, for the registered timer the record names.
class TimerMessage : public Message {
 public:
  // Holds its own handle on `timer`'s record.
  TimerMessage(const Timer& timer, MessageType type, void* message);

  // Owned by the message; null when it is not valid.
  Timer* timer() const;
};

// "AI Tool": 550 to 670, for the tool the record names.
class ToolMessage : public Message {
 public:
  // Modifier keys held during the event.
  static constexpr uint32_t kShiftKey = 1;
  static constexpr uint32_t kOptionKey = 2;
  static constexpr uint32_t kCommandKey = 4;

  // Holds its own handle on `tool`'s record.
  ToolMessage(const Tool& tool, MessageType type, void* message);
  // Each answers the value of the record, or the empty value (an empty tool,
  // the origin, 0.5, 0 radians, 0) when the message is not valid.
  Tool tool() const;
  // The pointer in artboard points.
  ArtboardPoint cursor() const;
  // Pen pressures 0 .. 1 (0.5 for a mouse).
  double pressure() const;
  double secondPressure() const;
  // The pen's three angles.
  Angle tilt() const;
  Angle bearing() const;
  Angle rotation() const;
  // kShiftKey, kOptionKey and kCommandKey.
  uint32_t modifiers() const;
};

// A host message whose (caller, selector) pair the framework does not know:
// MessageTypeCustom only.
class CustomMessage : public Message {
 public:
  CustomMessage(const std::string& caller, const std::string& selector, MessageType type, void* message);

  // The host's texts (UTF-8); empty when the message is not valid.
  std::string caller() const;
  std::string selector() const;
};

}  // namespace core
}  // namespace qdn
