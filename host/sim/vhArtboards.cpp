/*
 * Edits a document's artboard list while its active index follows the artboards, and hands out
 * properties objects by handle. A properties object stores just a document handle and a position
 * and looks both up again at each use, so a closed document or a vanished position gives null
 * instead of a dangling pointer. One table owns these objects, and the static members of
 * ArtboardProperties forward to it.
 */
#include "vhArtboards.h"

#include <memory>
#include <unordered_map>

#include "vhDocument.h"
#include "vhHandles.h"
#include "vhHost.h"

namespace vhost {

namespace {

// The properties objects handed out, by handle; the host's reset forgets
// those a plug-in never gave back.
class PropertiesTable {
 public:
  static PropertiesTable& instance() {
    static auto* table = new PropertiesTable;  // outlives every suite call
    return *table;
  }
  AIArtboardPropertiesRef make() {
    auto object = std::make_unique<ArtboardProperties>();
    // The handle table gets a bare pointer while objects_ owns the object, so both must gain and
    // lose an entry together.
    const AIArtboardPropertiesRef handle = handles_.add(object.get());
    objects_[handle] = std::move(object);
    return handle;
  }
  ArtboardProperties* find(AIArtboardPropertiesRef handle) const { return handles_.find(handle); }
  bool dispose(AIArtboardPropertiesRef handle) {
    if (!handles_.find(handle)) return false;
    handles_.remove(handle);
    objects_.erase(handle);
    return true;
  }
  size_t size() const { return objects_.size(); }

 private:
  PropertiesTable() {
    Host::instance().addResetHook([this] {
      // Handles are removed while their objects still exist, so the handle table is never left
      // pointing at a destroyed one.
      for (const auto& entry : objects_) handles_.remove(entry.first);
      objects_.clear();
    });
  }

  HandleTable<ArtboardProperties, AIArtboardPropertiesRef> handles_;
  std::unordered_map<AIArtboardPropertiesRef, std::unique_ptr<ArtboardProperties>> objects_;
};

}  // namespace

int addArtboard(Document& document, Artboard artboard, int index) {
  auto& artboards = document.artboards();
  const int count = static_cast<int>(artboards.size());
  if (index < 0 || index > count) index = count;
  artboards.insert(artboards.begin() + index, std::move(artboard));
  // With artboard 2 active, inserting at 1 makes it 3, while inserting at 3 leaves it 2. A list
  // that was empty has no active artboard to follow.
  if (count > 0 && document.activeArtboard() >= index) document.setActiveArtboard(document.activeArtboard() + 1);
  return index;
}

bool deleteArtboard(Document& document, int index) {
  auto& artboards = document.artboards();
  const int count = static_cast<int>(artboards.size());
  if (index < 0 || index >= count || count == 1) return false;
  artboards.erase(artboards.begin() + index);
  const int active = document.activeArtboard();
  // count is the size before the erase. With 4 artboards and 3 active, deleting 3 or 1 gives 2;
  // with 1 active, deleting 1 keeps index 1, now the following artboard.
  if (active > index || active == count - 1) document.setActiveArtboard(active - 1);
  return true;
}

AIArtboardPropertiesRef ArtboardProperties::make() { return PropertiesTable::instance().make(); }

ArtboardProperties* ArtboardProperties::find(AIArtboardPropertiesRef handle) {
  return PropertiesTable::instance().find(handle);
}

bool ArtboardProperties::dispose(AIArtboardPropertiesRef handle) { return PropertiesTable::instance().dispose(handle); }

size_t ArtboardProperties::outstanding() { return PropertiesTable::instance().size(); }

void ArtboardProperties::attach(const Document& document, int index) {
  document_ = document.handle();
  index_ = index;
}

Document* ArtboardProperties::document() const { return Document::find(document_); }

Artboard* ArtboardProperties::artboard() const {
  Document* document = this->document();
  if (!document || index_ < 0 || index_ >= static_cast<int>(document->artboards().size())) return nullptr;
  // This points into the vector, so adding or deleting artboards can invalidate it.
  return &document->artboards()[index_];
}

}  // namespace vhost
