// The host bridge's object for one host document: the document it was made
// for and the values of that document that host geometry passes through.
#pragma once

#include <AIHandleTypes.h>

namespace qdn {
namespace aip {

class DocumentView;

class Document {
 public:
  // Over the host's current document (null when none is open). Acquires the
  // document suites on first use; never fails.
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  // Deletes the cached current view; the host document is untouched.
  ~Document();

  // The host document this object was made for.
  AIDocumentHandle documentHandle() const;
  // The document's scale factor, read from the host at each call; 1.0 when
  // the host cannot give it.
  double scaleFactor() const;

  // The current view (the host's first view of the document), cached: the
  // next call deletes the one it gave before. Null when the host has no
  // view.
  DocumentView* currentView();

 private:
  AIDocumentHandle document_;
  DocumentView* currentView_;
};

}  // namespace aip
}  // namespace qdn
