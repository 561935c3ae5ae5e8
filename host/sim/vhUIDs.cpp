/*
 * Owns the UID and UIDREF records and maps each art handle to its UID. Callers get raw pointers,
 * which stay valid while the vectors grow because each record is allocated on its own. Closing a
 * document only clears the live flags, and most queries check them first; reset frees the records.
 */
#include "vhUIDs.h"

#include <algorithm>

#include "vhArt.h"
#include "vhHost.h"

namespace vhost {

UIDs& UIDs::instance() {
  static UIDs* uids = new UIDs;
  return *uids;
}

UIDs::UIDs() { Host::instance().addResetHook([this] { reset(); }); }

void UIDs::reset() {
  byArt_.clear();
  uidrefs_.clear();
  uids_.clear();
}

AIUIDRef UIDs::uidOfArt(AIArtHandle handle, bool create) {
  Art* art = Art::find(handle);
  if (!art || !art->document()) return nullptr;
  auto found = byArt_.find(handle);
  // A record that is no longer live does not count: with `create`, a new one takes its place in
  // the map.
  if (found != byArt_.end() && found->second->live) return found->second;
  if (!create) return nullptr;
  auto uid = std::make_unique<_t_AIUID>();
  uid->document = art->document();
  uid->art = handle;
  uid->name = art->uidName();
  uids_.push_back(std::move(uid));
  byArt_[handle] = uids_.back().get();
  return uids_.back().get();
}

bool UIDs::isLive(AIUIDRef uid) const {
  // Compares addresses before reading the flag, so an unknown pointer is never dereferenced.
  return uid && std::any_of(uids_.begin(), uids_.end(), [uid](const auto& u) { return u.get() == uid && u->live; });
}

bool UIDs::isLive(AIUIDREFRef uidref) const {
  return uidref &&
         std::any_of(uidrefs_.begin(), uidrefs_.end(), [uidref](const auto& r) { return r.get() == uidref && r->live; });
}

AIUIDREFRef UIDs::newUIDREF(AIUIDRef uid) {
  if (!isLive(uid)) return nullptr;
  auto uidref = std::make_unique<_t_AIUIDREF>();
  uidref->uid = uid;
  // Counts the UIDREF's own reference; the UID's count stays as it was.
  uidref->references = 1;
  uidrefs_.push_back(std::move(uidref));
  return uidrefs_.back().get();
}

AIArtHandle UIDs::artOf(AIUIDRef uid) const {
  if (!isLive(uid)) return nullptr;
  Art* art = Art::find(uid->art);
  return art && art->document() == uid->document ? uid->art : nullptr;
}

void UIDs::moveToArt(AIArtHandle from, AIArtHandle to) {
  auto found = byArt_.find(from);
  if (found == byArt_.end()) return;
  // The record itself stays, so pointers already handed out, the name and the count carry over to
  // the new art.
  _t_AIUID* uid = found->second;
  byArt_.erase(found);
  uid->art = to;
  byArt_[to] = uid;
}

void UIDs::setName(AIUIDRef uid, const std::string& name) {
  if (isLive(uid)) uid->name = name;
}

int UIDs::references(AIUIDRef uid) const { return isLive(uid) ? uid->references : 0; }

int UIDs::references(AIUIDREFRef uidref) const { return isLive(uidref) ? uidref->references : 0; }

int UIDs::referencesHeld() const {
  int held = 0;
  // Counts of 2 and 1 on live UIDs and 4 on one of a closed document give 3.
  for (const auto& uid : uids_)
    if (uid->live) held += uid->references;
  return held;
}

int UIDs::uidrefReferencesHeld() const {
  int held = 0;
  for (const auto& uidref : uidrefs_)
    if (uidref->live) held += uidref->references;
  return held;
}

void UIDs::documentClosed(const Document* document) {
  for (auto& uid : uids_) {
    if (uid->document != document) continue;
    uid->live = false;
    byArt_.erase(uid->art);
  }
  // Runs after the loop above, since it reads the flags that loop clears.
  for (auto& uidref : uidrefs_)
    if (!uidref->uid->live) uidref->live = false;
}

}  // namespace vhost
