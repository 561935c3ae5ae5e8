// The overflow search: which text frames of the current document hold more
// text than they show.

#include <AIArt.h>
#include <IAIUnicodeString.h>
#include <IText.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kmGlobals.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreAlerts.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreTextArt.h"
#include "vorlPlugin.h"

namespace vorl {

namespace {

constexpr char kNothingToCheck[] = "No art objects were found to check for text overflow.";
constexpr char kProgressText[] = "Searching text for overflows...";
constexpr char kOverflowFound[] = "This document contains text frames with overflow text!";
constexpr char kNoOverflow[] = "No text frames with overflow text were found.";
constexpr char kSkippingHint[] = " (Change preferences if you want search to include locked and hidden objects.)";

// The host's progress window for one run. It is closed on every way out of
// the run: after the last frame, at the "One at a time" stop, and when the
// host's text engine fails for a frame, so that a failed run never leaves
// the window standing.
class ProgressWindow {
 public:
  explicit ProgressWindow(const std::string& text) {
    if (sUser && sUser->SetProgressText) sUser->SetProgressText(qdn::aip::toUnicodeString(text));
  }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
  ~ProgressWindow() { close(); }

  void update(int32_t current, int32_t maximum) {
    if (sUser && sUser->UpdateProgress) sUser->UpdateProgress(current, maximum);
  }
  void close() {
    if (closed_) return;
    closed_ = true;
    if (sUser && sUser->CloseProgress) sUser->CloseProgress();
  }

 private:
  bool closed_ = false;
};

// The host's art bits of a frame, asked and changed so that a refusal is
// raised as any failure of the host is: a refused question has no answer,
// and a refused change did not happen, so the search cannot go on to tell
// a result.
const AIArtSuite& artSuite() {
  const AIArtSuite* arts = qdn::aip::suite(qdn::aip::sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  if (!arts) throw ai::Error(kSPSuiteNotFoundError);
  return *arts;
}

void setAttribute(const qdn::core::Art& art, ASUInt32 bits, bool on) {
  qdn::aip::raiseRefused(artSuite().SetAttributes(art.artHandle(), bits, on ? bits : 0));
}

// The group, clipping group, sublayer or layer that holds the art (a layer
// is its group art, whose own bits are the layer's hidden and locked
// state); null above a top layer.
AIArtHandle holderOf(AIArtHandle art) {
  AIArtHandle holder = nullptr;
  qdn::aip::raiseRefused(artSuite().Parent(art, &holder));
  return holder;
}

ASUInt32 lockedOrHidden(AIArtHandle art) {
  ASUInt32 values = 0;
  qdn::aip::raiseRefused(artSuite().GetAttributes(art, kArtLocked | kArtHidden, &values));
  return values & (kArtLocked | kArtHidden);
}

// What one run of the search has learnt of the holders it met: for each,
// whether it or anything holding it is hidden or locked, so that the frames
// sharing a group, sublayer or layer ask the host of it once. Only answers
// are kept: a refused question is raised and leaves nothing behind.
using HolderAnswers = std::unordered_map<AIArtHandle, bool>;

// Whether the user sees the frame as hidden or locked: it is, or a group,
// sublayer or layer holding it is. Being a clipping group hides nothing.
// The holders are asked up to the first that is hidden or locked, or to
// one already answered; each asked gets its answer kept.
bool seenHiddenOrLocked(const qdn::core::Art& frame, HolderAnswers& holders) {
  if (lockedOrHidden(frame.artHandle())) return true;
  std::vector<AIArtHandle> asked;
  bool seen = false;
  for (AIArtHandle holder = holderOf(frame.artHandle()); holder; holder = holderOf(holder)) {
    if (const auto known = holders.find(holder); known != holders.end()) {
      seen = known->second;
      break;
    }
    asked.push_back(holder);
    if (lockedOrHidden(holder)) {
      seen = true;
      break;
    }
  }
  for (AIArtHandle holder : asked) holders[holder] = seen;
  return seen;
}

// Makes the frame visible and editable: its own bits are cleared, unasked,
// and so are those of each group, sublayer and layer holding it that is
// hidden or locked. Nothing else changes: what else those hold keeps its
// own bits, and a holder that is neither is not written. A holder known to
// be open, with all above it, ends the walk; once a holder is changed, what
// was known of the holders (those under it among them) is asked again, and
// each holder the walk passed is then known to be open.
void showAndUnlock(const qdn::core::Art& frame, HolderAnswers& holders) {
  setAttribute(frame, kArtLocked | kArtHidden, false);
  std::vector<AIArtHandle> passed;
  for (AIArtHandle holder = holderOf(frame.artHandle()); holder; holder = holderOf(holder)) {
    if (const auto known = holders.find(holder); known != holders.end() && !known->second) break;
    if (const ASUInt32 bits = lockedOrHidden(holder)) {
      qdn::aip::raiseRefused(artSuite().SetAttributes(holder, bits, 0));
      holders.clear();
    }
    passed.push_back(holder);
  }
  for (AIArtHandle holder : passed) holders[holder] = false;
}

// Whether the frame's text runs past what the frame shows: the sizes of its
// text with and without the overflow differ. False for art without a text
// frame. A failure of the host's text engine is raised as ATE::Exception,
// a refusal of the frame itself as ai::Error.
bool overflows(const qdn::core::Art& art) {
  qdn::core::TextArt* text = art.textArt();
  if (!text) return false;
  std::unique_ptr<ATE::ITextFrame> frame(text->ateTextFrame());
  // The host handed out a live frame or none: an empty reference is the
  // only null frame there is, and needs no host call to tell.
  if (!frame || !frame->GetRef()) return false;
  const ATE::ITextRange shown = frame->GetTextRange(false);
  const ATE::ITextRange whole = frame->GetTextRange(true);
  return shown.GetSize() != whole.GetSize();
}

}  // namespace

void Plugin::findOverflowingText(bool interactive) {
  // Each step asks the host for the current document once and works on
  // that answer; a refused question or change is raised, so an empty list
  // is the host's "no document" or "no text frames", never a refusal.
  qdn::core::CurrentDocument document;
  // Each frame is wrapped when the search reaches it and let go when the
  // search passes it: a "One at a time" search that stops early wraps no
  // more, and no search holds more than one frame.
  qdn::core::ArtList frames;
  document.artOfTypes(frames, qdn::core::ArtTypeMaskTextFrame);
  const int32_t count = static_cast<int32_t>(frames.size());
  if (count < 1) {
    if (interactive) qdn::core::alerts::message(kNothingToCheck);
    return;
  }

  document.deselectAll();
  bool found = false;
  {
    ProgressWindow progress(kProgressText);
    HolderAnswers holders;
    for (int32_t i = 0; i < count; ++i) {
      // Held while it changes.
      qdn::core::Art frame = frames.at(static_cast<size_t>(i));
      if (frame.isEmpty()) continue;
      // Whether a frame is hidden or locked matters only when such frames
      // are passed over.
      if (gGlobals.skipLockedHidden && seenHiddenOrLocked(frame, holders)) continue;
      progress.update(i, count);
      if (!overflows(frame)) continue;

      found = true;
      // A frame that gets here while frames are passed over is neither
      // hidden nor locked, nor held so.
      if (!gGlobals.skipLockedHidden) showAndUnlock(frame, holders);
      setAttribute(frame, kArtSelected | kArtFullySelected, true);
      if (gGlobals.serialReport) break;
    }
    progress.close();
  }

  if (found)
    qdn::core::alerts::message(kOverflowFound);
  else if (interactive)
    qdn::core::alerts::message(std::string(kNoOverflow) + (gGlobals.skipLockedHidden ? kSkippingHint : ""));
}

}  // namespace vorl
