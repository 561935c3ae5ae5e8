// The simulated host's open documents: which are open, in what order, and
// which one is current. Host::reset closes them all. Each open document is
// shown in a visible window of the host's document-window class
// "OWL.Document", a child of the host's main window.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "vhDocument.h"

namespace vhost {

class Documents {
 public:
  // The one list of the process, made on first use.
  static Documents& instance();

  // Opens a document: it joins the list and becomes current.
  Document* open(std::unique_ptr<Document> document);
  // Closes a document (false when it is not open); when it was current, the
  // document opened last before it becomes current.
  bool close(Document* document);
  void closeAll();

  size_t count() const { return open_.size(); }
  // The open documents in the order they were opened.
  std::vector<Document*> all() const;
  // The current document; null when none is open.
  Document* current() const { return current_; }
  // Makes an open document current; false for a document that is not open.
  bool setCurrent(Document* document);
  // The window that shows an open document; null for any other.
  HWND window(const Document* document) const;

 private:
  Documents();

  std::vector<std::unique_ptr<Document>> open_;
  Document* current_ = nullptr;
  std::map<const Document*, HWND> windows_;
};

}  // namespace vhost
