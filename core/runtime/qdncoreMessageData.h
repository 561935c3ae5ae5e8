// Not public API: the records behind the message objects
// (qdncoreMessages.h), one kind per message class. Included only by the
// runtime's own sources.
#pragma once

#include <AIHandleTypes.h>

#include <memory>
#include <string>
#include <vector>

#include "qdncoreAnnotator.h"
#include "qdncoreDocumentView.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMessageTypes.h"
#include "qdncoreNotifications.h"
#include "qdncoreNotifier.h"
#include "qdncoreRect.h"
#include "qdncoreTimer.h"
#include "qdncoreTool.h"
#include "qdncoreAngle.h"
#include "qdncoreArtboardPoint.h"

namespace qdn {
namespace core {

// What every message holds.
class __IntMsgData {
 public:
  __IntMsgData(MessageType type, void* message) : type(type), message(message) {}
  virtual ~__IntMsgData() {}

  bool valid = false;  // built for one of the kind's codes with a record
  MessageType type;    // the code it was built for, valid or not
  void* message;       // the host's record; not owned
};

// The kinds without contents of their own.
struct __IntActionMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntClipboardMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntFilterMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntLayerListMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntLiveEffectMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntObjectSetMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntPrefsMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntToolboxMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntTransformAgainMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntWorkspaceMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntPluginMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntAdapterMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};
struct __IntPropsMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};

struct __IntPluginGroupMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  AIArtHandle art = nullptr;
};

struct __IntMenuMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  MenuItem item;  // empty until valid
};

struct __IntNotifyMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  Notifier notifier;                     // empty until valid
  std::unique_ptr<Notification> details;  // for types 11 and 90 only
};

struct __IntAnnotatorMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  Annotator annotator;  // empty until valid
  void* hostPointer = nullptr;
  DocumentView view;
  bool firstFlag = false;
  bool secondFlag = false;
  std::vector<Rect> rects;
};

struct __IntFileFormatMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  FileFormat format;  // of the record's handle once valid
};

struct __IntTimerMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  Timer timer;  // empty until valid
};

struct __IntToolMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  Tool tool;  // empty until valid
  ArtboardPoint cursor;
  double pressure = 0.5;
  double secondPressure = 0.5;
  Angle angles[3];  // tilt, bearing, rotation
  uint32_t modifiers = 0;
};

struct __IntCustomMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  std::string caller;
  std::string selector;
};

}  // namespace core
}  // namespace qdn
