// "AI Text Frame Suite" version 4: between text-frame art and the text
// engine's frames.

#include <AITextFrame.h>

#include "vhHost.h"
#include "vhTextEngine.h"

namespace vhost {
namespace {
namespace vhAITextFrame {

constexpr const char* kSuite = kAITextFrameSuite;
constexpr int kVersion = kAITextFrameSuiteVersion;

// Art that is not a text frame has no frame: an error.
AIErr getATETextFrame(AIArtHandle handle, ATE::TextFrameRef* frame) {
  VH_ENTER(kSuite, kVersion, 14);
  const Art* art = Art::find(handle);
  if (!frame || !art || !art->textFrame()) return kSPBadParameterError;
  if (Host::instance().nullAnswerDue(kSuite, kVersion, 14)) {
    *frame = nullptr;
    return kNoErr;
  }
  *frame = static_cast<ATE::TextFrameRef>(TextEngine::instance().frameOf(*art)->ref);
  return kNoErr;
}

// A frame whose art is gone has no art: an error.
AIErr getAITextFrame(ATE::TextFrameRef ref, AIArtHandle* handle) {
  VH_ENTER(kSuite, kVersion, 15);
  const TextEngine::Frame* frame = TextEngine::instance().find<TextEngine::Frame>(ref);
  const Art* art = frame ? Art::find(frame->art) : nullptr;
  if (!handle || !art) return kSPBadParameterError;
  *handle = Host::instance().nullAnswerDue(kSuite, kVersion, 15) ? nullptr : art->handle();
  return kNoErr;
}

const AITextFrameSuite kTextFrame = [] {
  AITextFrameSuite s{};
  s.GetATETextFrame = getATETextFrame;
  s.GetAITextFrame = getAITextFrame;
  return s;
}();

SuiteRegistration registerTextFrame(kSuite, kVersion, &kTextFrame);

}  // namespace vhAITextFrame
}  // namespace
}  // namespace vhost
