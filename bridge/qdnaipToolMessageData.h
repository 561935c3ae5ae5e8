// A private copy of the tool message the host bridge keeps for the tool
// event being handled (EventDispatcher::toolMessage): the tool, the cursor
// point and the event, and a copy of the host-allocated array the message
// carries, in a block of the host's block suite that the copy frees when it
// goes.
#pragma once

#include <AITool.h>

namespace qdn {
namespace aip {

class ToolMessageData {
 public:
  // Copies `message`; a copy of its array is allocated through "SP Blocks
  // Suite" (none when the host cannot allocate it).
  explicit ToolMessageData(const AIToolMessage& message);
  ToolMessageData(const ToolMessageData&) = delete;
  ToolMessageData& operator=(const ToolMessageData&) = delete;
  // Releases the array's block (releaseHostBuffer: a failure is ignored).
  ~ToolMessageData();

  AIToolHandle tool;
  AIRealPoint cursor;
  bool hasEvent;
  AIEvent event;
  AIHostBuffer hostBuffer;
};

}  // namespace aip
}  // namespace qdn
