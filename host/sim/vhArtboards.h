// The artboards of a simulated document: each one's name, rectangle, ruler
// origin and two flags, what the host's user does to them (add, delete, make
// one active), and the properties objects that "AI Artboard Suite" hands to
// plug-ins. An artboard is known only by its position in its document's
// list: deleting one moves those after it up one place.
#pragma once

#include <AIArtboard.h>
#include <AITypes.h>

#include <string>

#include "vhArt.h"

namespace vhost {

class Document;

struct Artboard {
  std::string name;
  Box bounds;                     // artboard points, y down
  AIRealPoint rulerOrigin{0, 0};  // as the host keeps it
  bool flagA = false;
  bool flagB = false;
  Paint color{};                  // none unless set
};

// Adds `artboard` to the document at `index` (outside the list: at its end)
// and answers where it went. The active artboard stays the same one.
int addArtboard(Document& document, Artboard artboard, int index = -1);
// Deletes the artboard at `index`; false for an index outside the list and
// for the document's only artboard. When it was the active one, the one that
// takes its place (the new last one when it was the last) becomes active.
bool deleteArtboard(Document& document, int index);

// A properties object: empty when made, then standing for one artboard of
// one document until it is given back.
class ArtboardProperties {
 public:
  static AIArtboardPropertiesRef make();
  // The object of a handle; null for null or given-back handles.
  static ArtboardProperties* find(AIArtboardPropertiesRef handle);
  // Gives the object back; false for an unknown handle.
  static bool dispose(AIArtboardPropertiesRef handle);
  // How many objects were made and not given back.
  static size_t outstanding();

  void attach(const Document& document, int index);
  // The artboard it stands for; null while it is empty, once its document
  // is closed, or when no artboard holds its place any more.
  Artboard* artboard() const;
  // Its document while it is open; null while the object is empty.
  Document* document() const;

 private:
  AIDocumentHandle document_ = nullptr;
  int index_ = -1;
};

}  // namespace vhost
