// The host bridge's text-frame object of one art wrapper: the way from an
// art handle into the host's text engine. Text-frame objects are neither
// counted nor registered.
#pragma once

#include <IText.h>

#include <cstdint>

#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class Art;
class TextRange;

class TextArt {
 public:
  // Over `art` (may be null); with `owns`, this object deletes the wrapper.
  // Makes sure of "AI Text Frame Suite" and the text-engine suites first, so
  // that the art is stored only once they are there.
  TextArt(Art* art, bool owns);
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;
  // Deletes the wrapper when it owns it.
  ~TextArt();

  // The host's text frame of the art, holding one host reference of its own;
  // an empty frame (IsNull) without art, for art that is not a text frame or
  // when the host reports an error; `result`, when given, receives the
  // host's answer (kNoErr without art).
  ATE::ITextFrame ateTextFrame(AIErr* result) const;
  // The frame's whole text, overflow included, with one reference for the
  // caller; null without art, for a null frame or a null range. A host error
  // of the range request raises ATE::Exception; `result` receives the host's
  // answer to the frame request (kNoErr without art), a refusal being no
  // frame.
  TextRange* textRange(AIErr* result) const;

  // The art wrapper whose frame this is; null for none.
  Art* art;
  // Whether this object deletes the wrapper.
  bool owns;

 private:
  // The host's frame reference of the art, owned by the caller; null when
  // there is none; `result`, when given, receives the host's answer.
  ATE::TextFrameRef frameRef(AIErr* result) const;
};

// A new text-frame object for a host frame, owning a new art wrapper of the
// frame's art; null for a null frame or one the host answers no art for. A
// refusal of the host's is raised as ai::Error with its code.
TextArt* newTextArtOf(const ATE::ITextFrame& frame);

// The frame list: a new text-frame object (newTextArtOf) for each frame that
// the iterator visits (it moves on before the frame is looked at), in its
// order, frames without art left out; a null iterator gives an empty list.
// An exception on the way deletes the objects collected and the list.
utils::Vector<TextArt*>* textArtList(ATE::ITextFramesIterator& frames);

// Deletes a frame list and the text-frame objects in it (null: nothing).
void deleteTextArtList(utils::Vector<TextArt*>* list);

}  // namespace aip
}  // namespace qdn
