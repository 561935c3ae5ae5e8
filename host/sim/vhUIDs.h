// The simulated host's unique identifiers of art objects (UIDs) and their
// references (UIDREFs). One UID per art object, made on the first request
// and kept with the art: a disposed art keeps its UID, whose art is then
// none. UIDs and UIDREFs count the references the host handed out; a
// document that closes takes its UIDs, their UIDREFs and their references
// with it. Records stay allocated until the host is reset, so a reference
// used after its document closed is still recognised as gone.
#pragma once

#include <AIUID.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vhDocument.h"

struct _t_AIUID {
  const vhost::Document* document = nullptr;
  AIArtHandle art = nullptr;
  std::string name;  // UTF-8
  int references = 0;
  bool live = true;
};

struct _t_AIUIDREF {
  AIUIDRef uid = nullptr;
  int references = 0;
  bool live = true;
};

namespace vhost {

class UIDs {
 public:
  // The one set of the process, made on first use.
  static UIDs& instance();

  // The UID of art in an open document, made when `create` and there is
  // none yet; null otherwise. Hands out no reference.
  AIUIDRef uidOfArt(AIArtHandle art, bool create);
  // A UID (UIDREF) that the host made and whose document is still open.
  bool isLive(AIUIDRef uid) const;
  bool isLive(AIUIDREFRef uidref) const;
  // A new UIDREF of the live UID, with one reference; null otherwise.
  AIUIDREFRef newUIDREF(AIUIDRef uid);
  // The art that carries the UID while it is in an open document; null
  // after the art was disposed.
  AIArtHandle artOf(AIUIDRef uid) const;
  // Tests: the name of a UID (UTF-8).
  void setName(AIUIDRef uid, const std::string& name);
  // The UID of art `from`, when it has one, moves to art `to` (which
  // replaces it).
  void moveToArt(AIArtHandle from, AIArtHandle to);

  // The references handed out and not given back, of one UID or UIDREF,
  // and of all of them (of open documents).
  int references(AIUIDRef uid) const;
  int references(AIUIDREFRef uidref) const;
  int referencesHeld() const;
  int uidrefReferencesHeld() const;

  // The document's UIDs and UIDREFs are gone.
  void documentClosed(const Document* document);

 private:
  UIDs();
  void reset();

  std::vector<std::unique_ptr<_t_AIUID>> uids_;
  std::vector<std::unique_ptr<_t_AIUIDREF>> uidrefs_;
  std::map<AIArtHandle, AIUIDRef> byArt_;
};

}  // namespace vhost
