#include "qdnaipTextArt.h"

#include "qdnaipArt.h"
#include "qdnaipSuites.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextSuites.h"

namespace qdn {
namespace aip {

TextArt::TextArt(Art* art, bool owns) : art(nullptr), owns(owns) {
  acquireTextEngineSuites(&textFrameSuite());
  this->art = art;
}

TextArt::~TextArt() {
  if (owns) delete art;
}

ATE::TextFrameRef TextArt::frameRef() const {
  ATE::TextFrameRef frame = nullptr;
  // "AI Text Frame Suite" answers a code, never an exception: any failure,
  // a missing suite included, is no frame.
  if (art && sAITextFrame && sAITextFrame->GetATETextFrame(art->artHandle(), &frame) != kNoErr) frame = nullptr;
  return frame;
}

ATE::ITextFrame TextArt::ateTextFrame() const {
  if (!art) return ATE::ITextFrame();
  const ATE::ITextFrame adopted(frameRef());
  // The caller's frame takes a reference of its own; the adopted one goes
  // back with `adopted`.
  return ATE::ITextFrame(adopted);
}

TextRange* TextArt::textRange() const {
  if (!art) return nullptr;
  const ATE::ITextFrame frame(frameRef());
  if (frame.IsNull()) return nullptr;
  const ATE::ITextRange range = frame.GetTextRange(true);
  return acquireRangeOf(range);
}

}  // namespace aip
}  // namespace qdn
