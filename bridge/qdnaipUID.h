// The host's unique identifiers of art objects (UIDs): one shared,
// reference-counted wrapper per host UID reference, interned in the
// registry's `uids` map as fonts are. Through a UID the framework finds an
// art object again, also after the host replaced it, and reads the UID's
// name with its escapes decoded.
//
// Every operation that asks the host about art runs while the current
// document is pinned in the registry (nested operations share the pin, and
// nothing stays pinned afterwards); without a current document it answers
// null.
#pragma once

#include <AIUID.h>

#include <string>

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

class Art;

class UID : public SharedHostWrapper<AIUIDRef> {
 public:
  // A new art wrapper of the art that carries the UID, owned by the caller;
  // null when there is none (disposed art, no document). The host's refusal
  // (of the document, the reference or the art) is no "no art", and is
  // raised (ai::Error).
  Art* art() const;
  // The art that carries the UID; null as for art, raised as for art.
  AIArtHandle artHandle() const;
  // The same; the host's refusal is kept in `result` (as keptAnswer does)
  // and answers null.
  AIArtHandle artHandle(AIErr* result) const;
  // A new UIDREF of the UID, which the caller gives back through function 1
  // of "AI UIDREF Suite"; null without a document or when the host fails
  // (its refusal kept in `result`).
  AIUIDREFRef ref() const;
  AIUIDREFRef ref(AIErr* result) const;
  // The UID's name with its escapes decoded; "" when it has none. The host's
  // refusal, or its string suite's, is raised (ai::Error). Needs no document.
  std::string name() const;
  // Gives back one reference; the last removes the wrapper from the map and
  // deletes it, which gives the host reference back (only while a document
  // is current). Never with null. Acquires and allocates nothing.
  void release() noexcept;

 private:
  // Acquires what release uses, so that letting go never acquires.
  explicit UID(AIUIDRef uid);
  // Gives the host reference back through giveBackHost.
  ~UID();
  // Gives one host reference of `uid` back while a document is current
  // (without one the host took it with its document).
  static void giveBackHost(AIUIDRef uid) noexcept;

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
};

// The wrapper of the art's UID (made by the host on the first request), with
// one reference for the caller; null for null art or without a document. The
// host's refusal of the document or of the UID is raised (ai::Error).
UID* uidForArt(AIArtHandle art);
// The wrapper of the UID reference, with one reference for the caller; a new
// wrapper takes the host reference over, an existing one leaves it to the
// caller. Null for null or without a document.
UID* uidForRef(AIUIDRef uid);
// The wrapper of the UID a UIDREF refers to, as uidForArt.
UID* uidFromUIDRef(AIUIDREFRef uidref);

// Builds the table from characters to their escapes in host UID names ("_x",
// the code point in upper-case hexadecimal, "_") once, in the registry.
void buildNameEscapeMap();
// The text with the escapes of the table decoded, then those of the digits
// and last of the underscore; "" without a registry.
std::string decodeNameEscapes(const std::string& text);

}  // namespace aip
}  // namespace qdn
