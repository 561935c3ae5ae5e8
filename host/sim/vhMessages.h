// Message records as the simulated host makes them: the common header filled
// for the loaded plug-in (Host::fillHeader) and each caller's fields given.
// A record that points to more (an event, rectangles, strings, a memory
// block) owns it. Send one with Host::send(caller, selector, &rec.d), or
// hand it straight to code under test.
#pragma once

#include <AIAnnotator.h>
#include <AIMenu.h>
#include <AIMessageRecords.h>
#include <AINotifier.h>
#include <AITimer.h>
#include <AITool.h>
#include <AIToolbox.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "vhHost.h"

namespace vhost {

// --- Tools ---------------------------------------------------------------------
// A host tool that tool records can name; never given again once made.
AIToolHandle newTool(const std::string& name);
// The name of a tool made by newTool; empty for any other handle.
std::string toolName(AIToolHandle tool);

// --- Records without anything of their own ------------------------------------------
AIMenuMessage menuRecord(AIMenuItemHandle item);
AITimerMessage timerRecord(AITimerHandle timer);
// `type` must outlive the record (the host's notifier type text does).
AINotifierMessage notifierRecord(AINotifierHandle notifier, const char* type, void* notifyData = nullptr);

// A record of the host's message M whose contents follow the header: the
// contents hold the bytes 1, 2, 3, ... (modulo 256), so that a copy of them
// can be told from zeros.
template <class M>
M opaqueRecord() {
  M message{};
  SPMessageData* header;
  if constexpr (std::is_same_v<M, SPMessageData>)
    header = &message;
  else
    header = &message.d;
  auto* bytes = reinterpret_cast<unsigned char*>(&message);
  for (size_t k = sizeof(SPMessageData); k < sizeof(M); ++k)
    bytes[k] = static_cast<unsigned char>(k - sizeof(SPMessageData) + 1);
  Host::instance().fillHeader(header);
  return message;
}

// --- Tool records -------------------------------------------------------------------
// A tool event: the record with an event of its own (all fields set to
// distinct values) and, when asked, a host buffer: a block of "SP Blocks
// Suite" that whoever receives the record frees.
class ToolRecord {
 public:
  ToolRecord(AIToolHandle tool, AIRealPoint cursor, bool withEvent = true, size_t bufferBytes = 0);
  // Frees the buffer's block when nobody freed it.
  ~ToolRecord();
  ToolRecord(const ToolRecord&) = delete;
  ToolRecord& operator=(const ToolRecord&) = delete;

  AIToolMessage& record() { return message_; }
  // The event the record points to.
  AIEvent& event() { return event_; }

 private:
  AIToolMessage message_{};
  AIEvent event_{};
};

// --- Annotation records ---------------------------------------------------------------
class AnnotationRecord {
 public:
  AnnotationRecord(AIAnnotatorHandle annotator, AIDocumentViewHandle view, ai_int32 request,
                   std::vector<AIRealRect> rects, AIAnnotatorDrawer drawer);
  AnnotationRecord(const AnnotationRecord&) = delete;
  AnnotationRecord& operator=(const AnnotationRecord&) = delete;

  AIAnnotatorMessage& record() { return message_; }
  const std::vector<AIRealRect>& rects() const { return rects_; }

 private:
  AIAnnotatorMessage message_{};
  std::vector<AIRealRect> rects_;
};

// --- Toolbox records ------------------------------------------------------------------
// The record holds one reference of each of two new host strings, given back
// with the record.
class ToolboxRecord {
 public:
  ToolboxRecord(const std::string& title, const std::string& tooltip);
  ~ToolboxRecord();
  ToolboxRecord(const ToolboxRecord&) = delete;
  ToolboxRecord& operator=(const ToolboxRecord&) = delete;

  AIToolboxMessage& record() { return *message_; }
  std::string title() const;
  std::string tooltip() const;

 private:
  // The record's strings are the SDK's string class, whose destructor is
  // the plug-in's: the host keeps the record in raw storage and gives its
  // references back itself.
  alignas(AIToolboxMessage) unsigned char storage_[sizeof(AIToolboxMessage)];
  AIToolboxMessage* message_;
};

}  // namespace vhost
