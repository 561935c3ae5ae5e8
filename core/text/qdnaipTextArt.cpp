#include "qdnaipTextArt.h"

#include <IAIUnicodeString.h>

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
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

ATE::TextFrameRef TextArt::frameRef(AIErr* result) const {
  ATE::TextFrameRef frame = nullptr;
  // "AI Text Frame Suite" answers a code, never an exception: any failure,
  // a missing suite included, is no frame. A frame, and the ranges taken
  // from it, go back to the host only through the text-engine suites: none
  // is asked for while one of them is missing, which would leave it with
  // whoever took it.
  AIErr answer = kNoErr;
  if (art && (!sAITextFrame || !acquireTextEngineSuites(&textFrameSuite())))
    answer = kSPSuiteNotFoundError;
  else if (art)
    keptAnswer(sAITextFrame->GetATETextFrame(art->artHandle(), &frame), &answer);
  if (answer != kNoErr) frame = nullptr;
  if (result) *result = answer;
  return frame;
}

ATE::ITextFrame TextArt::ateTextFrame(AIErr* result) const {
  if (result) *result = kNoErr;
  if (!art) return ATE::ITextFrame();
  // The caller's frame adopts the reference the host handed out: it is the
  // caller's own, and goes back when the frame is destroyed.
  return ATE::ITextFrame(frameRef(result));
}

TextRange* TextArt::textRange(AIErr* result) const {
  if (result) *result = kNoErr;
  if (!art) return nullptr;
  const ATE::ITextFrame frame(frameRef(result));
  if (frame.IsNull()) return nullptr;
  const ATE::ITextRange range = frame.GetTextRange(true);
  return acquireRangeOf(range);
}

// A frame whose art the host refuses is no missing frame: the refusal is
// raised, so that no list of a story's frames comes out short.
TextArt* newTextArtOf(const ATE::ITextFrame& frame) {
  if (frame.IsNull()) return nullptr;
  AIArtHandle art = nullptr;
  if (!sAITextFrame) throw ai::Error(kSPSuiteNotFoundError);
  raiseRefused(sAITextFrame->GetAITextFrame(frame.GetRef(), &art));
  if (!art) return nullptr;
  std::unique_ptr<Art> wrapper(new Art(art));
  TextArt* text = new TextArt(wrapper.get(), true);
  wrapper.release();
  return text;
}

utils::Vector<TextArt*>* textArtList(ATE::ITextFramesIterator& frames) {
  struct Guard {
    utils::Vector<TextArt*>* list;
    ~Guard() { deleteTextArtList(list); }
  } guard{new utils::Vector<TextArt*>};
  if (!frames.IsNull()) {
    while (frames.IsNotDone()) {
      const ATE::ITextFrame frame = frames.Item();
      frames.Next();
      if (TextArt* text = newTextArtOf(frame)) {
        std::unique_ptr<TextArt> owned(text);
        guard.list->push_back(text);
        owned.release();
      }
    }
  }
  utils::Vector<TextArt*>* list = guard.list;
  guard.list = nullptr;
  return list;
}

void deleteTextArtList(utils::Vector<TextArt*>* list) {
  if (!list) return;
  for (TextArt*& frame : *list) {
    delete frame;
    frame = nullptr;
  }
  list->clear();
  delete list;
}

}  // namespace aip
}  // namespace qdn
