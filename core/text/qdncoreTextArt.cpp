#include "qdncoreTextArt.h"

#include <IAIUnicodeString.h>

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdncoreArtData.h"

namespace qdn {
namespace core {

TextArt::TextArt(__IntArtData* data) : data(data), owns(false) {}

// An art record owns a facet that does not own it back; only the facets made
// for the frames of a text range or story own their records.
TextArt::~TextArt() {
  if (owns) delete data;
}

namespace {

// Whether the host says of `art` that it has no text frame: it tells the
// art's type and that type is no text frame, or it will not tell the type
// and says it no longer has the art. A type it refuses for art it still has
// tells nothing.
bool hasNoFrame(const aip::Art& art) {
  AIErr refused = kNoErr;
  const int32_t type = art.hostArtType(&refused);
  if (refused == kNoErr) return type != kTextFrameArt;
  const AIArtSuite* arts = aip::suite(aip::sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  return arts && !arts->IsValid(art.artHandle(), true);
}

}  // namespace

ATE::ITextFrame* TextArt::ateTextFrame() const {
  if (!data || !data->wrapper) return nullptr;
  aip::TextArt* frames = data->wrapper->textArt();
  if (!frames) return nullptr;
  AIErr result = kNoErr;
  std::unique_ptr<ATE::ITextFrame> frame(new ATE::ITextFrame(frames->ateTextFrame(&result)));
  // Art that the host says is no text frame, or that it says it no longer
  // has, has no frame to give. Every other refusal is raised as any other
  // host failure, that of a text frame's frame and one whose type the host
  // will not tell either, so that nobody takes the missing frame for an
  // empty one.
  if (result != kNoErr && !hasNoFrame(*data->wrapper)) throw ::ai::Error(result);
  return frame.release();
}

namespace {

// The text art of a wrapper-level frame object, which stays the caller's;
// a frame or frame's art the host refuses is raised, never left out.
TextArt* textArtFor(const aip::TextArt& frame) {
  AIArtHandle art = nullptr;
  {
    AIErr answer = kNoErr;
    const ATE::ITextFrame host = frame.ateTextFrame(&answer);
    if (!answer && host.IsNull()) return nullptr;
    if (!answer && !aip::sAITextFrame)
      answer = kSPSuiteNotFoundError;
    else if (!answer)
      aip::keptAnswer(aip::sAITextFrame->GetAITextFrame(host.GetRef(), &art), &answer);
    if (answer != kNoErr) throw ::ai::Error(answer);
    if (!art) return nullptr;
  }
  std::unique_ptr<__IntArtData> record(new __IntArtData());
  record->art = art;
  record->wrapper = new aip::Art(art);
  auto* text = new TextArt(record.get());
  text->owns = true;
  record.release();
  return text;
}

}  // namespace

TextArt* __textArtOf(aip::TextArt* frame) {
  const std::unique_ptr<aip::TextArt> owned(frame);
  return owned ? textArtFor(*owned) : nullptr;
}

std::vector<std::shared_ptr<TextArt>> __textArtsOf(utils::Vector<aip::TextArt*>* list) {
  struct Owned {
    utils::Vector<aip::TextArt*>* list;
    ~Owned() { aip::deleteTextArtList(list); }
  } owned{list};
  std::vector<std::shared_ptr<TextArt>> frames;
  if (!list) return frames;
  for (aip::TextArt* frame : *list) {
    if (!frame) continue;
    if (TextArt* text = textArtFor(*frame)) frames.push_back(std::shared_ptr<TextArt>(text));
  }
  return frames;
}

}  // namespace core
}  // namespace qdn
