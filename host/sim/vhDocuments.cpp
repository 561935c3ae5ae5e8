#include "vhDocuments.h"

#include <algorithm>

#include "vhHost.h"

namespace vhost {

Documents& Documents::instance() {
  // Never destroyed, like the host: suites may reach it while the process exits.
  static Documents* documents = new Documents;
  return *documents;
}

Documents::Documents() { Host::instance().addResetHook([this] { closeAll(); }); }

Document* Documents::open(std::unique_ptr<Document> document) {
  if (!document) return nullptr;
  open_.push_back(std::move(document));
  current_ = open_.back().get();
  return current_;
}

bool Documents::close(Document* document) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& d) { return d.get() == document; });
  if (it == open_.end()) return false;
  std::unique_ptr<Document> closing = std::move(*it);
  open_.erase(it);
  if (current_ == document) current_ = open_.empty() ? nullptr : open_.back().get();
  return true;
}

void Documents::closeAll() {
  current_ = nullptr;
  open_.clear();
}

std::vector<Document*> Documents::all() const {
  std::vector<Document*> out;
  for (const auto& d : open_) out.push_back(d.get());
  return out;
}

bool Documents::setCurrent(Document* document) {
  for (const auto& d : open_) {
    if (d.get() == document) {
      current_ = document;
      return true;
    }
  }
  return false;
}

}  // namespace vhost
