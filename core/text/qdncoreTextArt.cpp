#include "qdncoreTextArt.h"

#include <IAIUnicodeString.h>

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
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

ATE::ITextFrame* TextArt::ateTextFrame() const {
  if (!data || !data->wrapper) return nullptr;
  aip::TextArt* frames = data->wrapper->textArt();
  if (!frames) return nullptr;
  AIErr result = kNoErr;
  std::unique_ptr<ATE::ITextFrame> frame(new ATE::ITextFrame(frames->ateTextFrame(&result)));
  // Art that is no text frame has no frame to give; a text frame whose frame
  // the host refuses is a failure, raised as any other host failure so that
  // nobody takes the missing frame for an empty one.
  if (result != kNoErr && data->wrapper->artType() == kTextFrameArt) throw ::ai::Error(result);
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
