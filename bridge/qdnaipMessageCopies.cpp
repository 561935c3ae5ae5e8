// The event dispatcher's private copies of the host's message records: how a
// record of each caller is copied, written back after its handler ran, and
// freed.

#include <AIAnnotator.h>
#include <AIMenu.h>
#include <AIMessageRecords.h>
#include <AINotifier.h>
#include <AITimer.h>
#include <AITool.h>
#include <AIToolbox.h>

#include <cstring>
#include <memory>
#include <new>

#include "qdnaipEventDispatcher.h"
#include "qdnaipHostBuffer.h"

namespace qdn {
namespace aip {

namespace {

// How a caller's record is copied beyond its plain fields.
enum class Shape {
  Plain,       // every byte of the record, pointers as they are
  Notifier,    // the notify data is left behind
  Annotation,  // the rectangles are copied, the drawing context left behind
  Tool,        // up to the pen values, with an event of the copy's own
  Toolbox,     // the two strings as strings
};

struct CopyRule {
  const char* caller;
  const char* selector;  // null: any selector
  size_t size;
  Shape shape;
};

// Callers whose records are copied. A caller (or, for live effects, a
// selector) that is not here gets no copy.
const CopyRule kCopyRules[] = {
    {kCallerAIAnnotation, nullptr, sizeof(AIAnnotatorMessage), Shape::Annotation},
    {kCallerAIClipboard, nullptr, sizeof(AIClipboardMessage), Shape::Plain},
    {kCallerAIPluginCommandManager, nullptr, sizeof(AIPluginCommandMessage), Shape::Plain},
    {kCallerAIFilter, nullptr, sizeof(AIFilterMessage), Shape::Plain},
    {kCallerAILayerList, nullptr, sizeof(AILayerListMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIGoLiveEffect, sizeof(AILiveEffectGoMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIEditLiveEffectParameters, sizeof(AILiveEffectEditParamMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIInterpolateLiveEffectParameters, sizeof(AILiveEffectInterpParamMessage),
     Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIGetLiveEffectInputType, sizeof(AILiveEffectInputTypeMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIConvertLiveEffectColorSpace, sizeof(AILiveEffectConvertColorMessage),
     Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIAdjustLiveEffectColors, sizeof(AILiveEffectAdjustColorsMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIScaleLiveEffectParameters, sizeof(AILiveEffectScaleParamMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIHandleLiveEffectMerge, sizeof(AILiveEffectHandleMergeMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAIGetLiveEffectSVGFilter, sizeof(AILiveEffectGetSVGFilterMessage), Shape::Plain},
    {kCallerAILiveEffect, kSelectorAILiveEffectIsCompatible, sizeof(AILiveEffectIsCompatibleMessage), Shape::Plain},
    {kCallerAIMenu, nullptr, sizeof(AIMenuMessage), Shape::Plain},
    {kCallerAINotify, nullptr, sizeof(AINotifierMessage), Shape::Notifier},
    {kCallerAIObjectSet, nullptr, sizeof(AIObjectSetMessage), Shape::Plain},
    {kCallerAIPluginGroup, nullptr, sizeof(AIPluginGroupMessage), Shape::Plain},
    {kCallerAITimer, nullptr, sizeof(AITimerMessage), Shape::Plain},
    {kCallerAITool, nullptr, sizeof(AIToolMessage), Shape::Tool},
    {kCallerAIToolbox, nullptr, sizeof(AIToolboxMessage), Shape::Toolbox},
    {kCallerAITransformAgain, nullptr, sizeof(AITransformAgainMessage), Shape::Plain},
    {kCallerAIWorkspaceManager, nullptr, sizeof(AIWorkspaceMessage), Shape::Plain},
};

const CopyRule* copyRule(const std::string& caller, const std::string& selector) {
  for (const CopyRule& rule : kCopyRules)
    if (caller == rule.caller && (!rule.selector || selector == rule.selector)) return &rule;
  return nullptr;
}

bool isDiameterSelector(const std::string& selector) {
  return selector == kSelectorAIToolIncreaseDiameter || selector == kSelectorAIToolDecreaseDiameter;
}

// The fields of a tool record that copies take: everything before the
// host's own data at 80.
void copyToolFields(const AIToolMessage& from, AIToolMessage& to) {
  to.d = from.d;
  to.tool = from.tool;
  to.cursor = from.cursor;
  to.pressure = from.pressure;
  to.stylusWheel = from.stylusWheel;
  to.tilt = from.tilt;
  to.bearing = from.bearing;
  to.rotation = from.rotation;
}

// The copy and its event are held until both events are made: a failure
// leaves none of them behind.
void* copyTool(const AIToolMessage& host, const std::string& selector, AIToolMessage& toolMessage) {
  std::unique_ptr<AIToolMessage> copy(new AIToolMessage());
  copyToolFields(host, *copy);
  copyToolFields(host, toolMessage);
  delete toolMessage.event;
  toolMessage.event = nullptr;
  // The diameter keys come without an event to speak of.
  if (host.event && !isDiameterSelector(selector)) {
    std::unique_ptr<AIEvent> event(new AIEvent(*host.event));
    toolMessage.event = new AIEvent(*host.event);
    copy->event = event.release();
  }
  return copy.release();
}

// Held as copyTool holds its copy.
void* copyAnnotation(const AIAnnotatorMessage& host) {
  std::unique_ptr<AIAnnotatorMessage> copy(new AIAnnotatorMessage(host));
  copy->context = nullptr;
  copy->invalidationRects = nullptr;
  if (host.invalidationCount > 0 && host.invalidationRects) {
    copy->invalidationRects = new AIRealRect[host.invalidationCount];
    std::memcpy(copy->invalidationRects, host.invalidationRects,
                sizeof(AIRealRect) * static_cast<size_t>(host.invalidationCount));
  } else {
    // No rectangles to read, whatever the count claimed.
    copy->invalidationCount = host.invalidationCount > 0 ? 0 : host.invalidationCount;
  }
  return copy.release();
}

}  // namespace

void* EventDispatcher::copyMessage(const std::string& caller, const std::string& selector, const void* record) {
  if (!record) return nullptr;
  const CopyRule* rule = copyRule(caller, selector);
  if (!rule) return nullptr;
  switch (rule->shape) {
    case Shape::Plain: {
      auto* copy = new unsigned char[rule->size];
      std::memcpy(copy, record, rule->size);
      return copy;
    }
    case Shape::Notifier: {
      auto* copy = new AINotifierMessage(*static_cast<const AINotifierMessage*>(record));
      copy->notifyData = nullptr;
      return copy;
    }
    case Shape::Annotation:
      return copyAnnotation(*static_cast<const AIAnnotatorMessage*>(record));
    case Shape::Tool:
      return copyTool(*static_cast<const AIToolMessage*>(record), selector, toolMessage_);
    case Shape::Toolbox:
      // The strings' copies hold references of their own.
      return new AIToolboxMessage(*static_cast<const AIToolboxMessage*>(record));
  }
  return nullptr;
}

void EventDispatcher::writeBackMessage(const std::string& caller, const std::string& selector, void* record) {
  // A message handled during the callback has put its own pair in place.
  if (!record || !message_.data || message_.caller != caller || message_.selector != selector) return;
  const CopyRule* rule = copyRule(caller, selector);
  if (!rule) return;
  switch (rule->shape) {
    case Shape::Plain:
      std::memcpy(record, message_.data, rule->size);
      return;
    case Shape::Notifier: {
      const auto& copy = *static_cast<const AINotifierMessage*>(message_.data);
      auto& host = *static_cast<AINotifierMessage*>(record);
      host.d = copy.d;
      host.notifier = copy.notifier;
      host.type = copy.type;
      return;
    }
    case Shape::Annotation: {
      const auto& copy = *static_cast<const AIAnnotatorMessage*>(message_.data);
      auto& host = *static_cast<AIAnnotatorMessage*>(record);
      host.d = copy.d;
      host.annotator = copy.annotator;
      host.view = copy.view;
      host.request = copy.request;
      host.drawFlags = copy.drawFlags;
      host.drawTime = copy.drawTime;
      host.drawPass = copy.drawPass;
      host.drawer = copy.drawer;
      return;
    }
    case Shape::Tool: {
      const auto& copy = *static_cast<const AIToolMessage*>(message_.data);
      auto& host = *static_cast<AIToolMessage*>(record);
      copyToolFields(copy, host);
      if (copy.event && host.event && !isDiameterSelector(selector)) *host.event = *copy.event;
      return;
    }
    case Shape::Toolbox: {
      const auto& copy = *static_cast<const AIToolboxMessage*>(message_.data);
      auto& host = *static_cast<AIToolboxMessage*>(record);
      host.d = copy.d;
      std::memcpy(host.contents, copy.contents, sizeof host.contents);
      host.title = copy.title;
      host.tooltip = copy.tooltip;
      return;
    }
  }
}

void EventDispatcher::freeMessageCopy() {
  void* data = message_.data;
  if (!data) return;
  message_.data = nullptr;
  const CopyRule* rule = copyRule(message_.caller, message_.selector);
  if (!rule) return;
  switch (rule->shape) {
    case Shape::Plain:
      delete[] static_cast<unsigned char*>(data);
      return;
    case Shape::Notifier:
      delete static_cast<AINotifierMessage*>(data);
      return;
    case Shape::Annotation: {
      auto* copy = static_cast<AIAnnotatorMessage*>(data);
      delete[] copy->invalidationRects;
      delete copy;
      return;
    }
    case Shape::Tool: {
      auto* copy = static_cast<AIToolMessage*>(data);
      delete copy->event;
      releaseHostBuffer(copy->hostBuffer);
      delete copy;
      return;
    }
    case Shape::Toolbox:
      delete static_cast<AIToolboxMessage*>(data);
      return;
  }
}

}  // namespace aip
}  // namespace qdn
