#include "qdnaipToolMessageData.h"

#include <cstring>

#include "qdnaipHostAnswer.h"
#include "qdnaipHostBuffer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

ToolMessageData::ToolMessageData(const AIToolMessage& message)
    : tool(message.tool), cursor(message.cursor), hasEvent(message.event != nullptr), event{}, hostBuffer{0, nullptr} {
  if (message.event) event = *message.event;
  if (!message.hostBuffer.data || message.hostBuffer.count == 0) return;
  const SPBlocksSuite* blocks = suite(sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion);
  void* block = nullptr;
  // A copy without the host's buffer would answer the tool's data as none:
  // a refused block is raised (ai::Error).
  if (!blocks) return;
  raiseRefused(blocks->AllocateBlock(message.hostBuffer.count, &block));
  if (!block) return;
  std::memcpy(block, message.hostBuffer.data, message.hostBuffer.count);
  hostBuffer = AIHostBuffer{message.hostBuffer.count, static_cast<char*>(block)};
}

ToolMessageData::~ToolMessageData() { releaseHostBuffer(hostBuffer); }

}  // namespace aip
}  // namespace qdn
