/*
 * Owns the simulated host's open documents and gives each a child window of the main window.
 * Opening appends to the list, so its order is opening order, and its last entry is the fallback
 * when the current document closes. Closing tells the UID and container registries first, while
 * the document still exists, and destroys it afterwards.
 */
#include "vhDocuments.h"

#include <algorithm>

#include "vhApplication.h"
#include "vhContainers.h"
#include "vhHost.h"
#include "vhUIDs.h"
#include "winauto.h"

namespace vhost {

namespace {

HWND makeDocumentWindow(const std::string& title) {
  static const char16_t kClass[] = u"OWL.Document";
  registerHostWindowClass(kClass);
  const std::u16string text = winauto::utf16(title);
  return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(kClass), reinterpret_cast<LPCWSTR>(text.c_str()),
                         WS_CHILD | WS_VISIBLE, 0, 0, 1024, 700, Application::instance().mainWindow(), nullptr,
                         nullptr, nullptr);
}

}  // namespace

Documents& Documents::instance() {
  // Never destroyed, like the host: suites may reach it while the process exits.
  static Documents* documents = new Documents;
  return *documents;
}

// Capturing this is sound because the singleton is never destroyed.
Documents::Documents() { Host::instance().addResetHook([this] { closeAll(); }); }

Document* Documents::open(std::unique_ptr<Document> document) {
  if (!document) return nullptr;
  open_.push_back(std::move(document));
  current_ = open_.back().get();
  windows_[current_] = makeDocumentWindow(current_->name());
  return current_;
}

bool Documents::close(Document* document) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& d) { return d.get() == document; });
  if (it == open_.end()) return false;
  // Keeps the document alive until return: it has left the list, but the calls below still receive
  // its pointer.
  std::unique_ptr<Document> closing = std::move(*it);
  open_.erase(it);
  UIDs::instance().documentClosed(document);
  Containers::instance().documentClosed(document);
  auto window = windows_.find(document);
  if (window != windows_.end()) {
    // Windows destroys child windows with their parent, so the stored handle may already be dead.
    if (IsWindow(window->second)) DestroyWindow(window->second);
    windows_.erase(window);
  }
  // With A, B and C open, closing a current A makes C current; closing a non-current one changes
  // nothing.
  if (current_ == document) current_ = open_.empty() ? nullptr : open_.back().get();
  return true;
}

void Documents::closeAll() {
  current_ = nullptr;
  for (const auto& document : open_) {
    UIDs::instance().documentClosed(document.get());
    Containers::instance().documentClosed(document.get());
  }
  open_.clear();
  for (const auto& [document, window] : windows_)
    if (IsWindow(window)) DestroyWindow(window);
  windows_.clear();
}

HWND Documents::window(const Document* document) const {
  auto it = windows_.find(document);
  // Also null for an open document whose window could not be created.
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<Document*> Documents::all() const {
  std::vector<Document*> out;
  for (const auto& d : open_) out.push_back(d.get());
  return out;
}

bool Documents::setCurrent(Document* document) {
  for (const auto& d : open_) {
    // Only addresses are compared, so null or a closed document's pointer is never dereferenced.
    if (d.get() == document) {
      current_ = document;
      return true;
    }
  }
  return false;
}

}  // namespace vhost
