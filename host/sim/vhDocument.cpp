/*
 * Keeps a document's art as a tree under a hidden root whose children are the group arts of the
 * top-level layers, and finds documents again by document, view or artboard-list handle through
 * three process-wide tables. The destructor takes out the handles that the document entered there.
 * Layers and art are placed by a paint order turned into a parent and an index, where index 0 is
 * the topmost child. The current layer and the isolated art are kept as handles and looked up on
 * each use, so a deleted one simply stops being found.
 */
#include "vhDocument.h"

#include <algorithm>

namespace vhost {

namespace {

HandleTable<Document, AIDocumentHandle>& documents() {
  static auto* table = new HandleTable<Document, AIDocumentHandle>;  // outlives every document
  return *table;
}

HandleTable<Document, AIDocumentViewHandle>& viewTable() {
  static auto* table = new HandleTable<Document, AIDocumentViewHandle>;
  return *table;
}

HandleTable<Document, AIArtboardListRef>& artboardLists() {
  static auto* table = new HandleTable<Document, AIArtboardListRef>;
  return *table;
}

bool validOrder(ASInt16 order) { return order >= kPlaceAbove && order <= kPlaceBelowAll; }

bool onTop(ASInt16 order) {
  return order == kPlaceAbove || order == kPlaceInsideOnTop || order == kPlaceAboveAll;
}

}  // namespace

Document::Document(std::string name)
    : handle_(documents().add(this)), view_(viewTable().add(this)), name_(std::move(name)),
      root_(std::make_unique<Art>(kGroupArt)), textStyles_(std::make_shared<StyleSheet>()) {
  root_->document_ = this;
}

Document::~Document() {
  // Ranges refer to stories, so the selection is emptied before the art goes; the art in turn goes
  // while the document's own handle and views are still in the tables.
  textSelection_.clear();
  for (AIArtboardListRef list : artboardLists_) artboardLists().remove(list);
  root_.reset();
  for (AIDocumentViewHandle view : moreViews_) viewTable().remove(view);
  viewTable().remove(view_);
  documents().remove(handle_);
}

Document* Document::find(AIDocumentHandle handle) { return documents().find(handle); }

Document* Document::findByView(AIDocumentViewHandle view) { return viewTable().find(view); }

std::vector<AIDocumentViewHandle> Document::views() const {
  std::vector<AIDocumentViewHandle> all{view_};
  all.insert(all.end(), moreViews_.begin(), moreViews_.end());
  return all;
}

AIDocumentViewHandle Document::addView() {
  moreViews_.push_back(viewTable().add(this));
  return moreViews_.back();
}

std::vector<Layer*> Document::layers() const {
  std::vector<Layer*> out;
  for (const auto& group : root_->children()) out.push_back(group->ownLayer());
  return out;
}

Layer* Document::insertLayer(Layer* relative, ASInt16 order, std::string title) {
  if (!validOrder(order) || (relative && relative->document() != this)) return nullptr;
  Art* holder = root_.get();
  // Without a relative layer the new one goes to an end of the top level. With one, a place below
  // the layer at index 2 is index 3, and the two "all" orders mean the ends of the level that the
  // relative layer is on.
  size_t index = onTop(order) ? 0 : holder->children().size();
  if (relative) {
    Art* group = relative->group();
    switch (order) {
      case kPlaceAbove:
      case kPlaceBelow:
        holder = group->parent();
        index = group->index() + (order == kPlaceBelow ? 1 : 0);
        break;
      case kPlaceInsideOnTop:
      case kPlaceInsideOnBottom:
        holder = group;
        index = order == kPlaceInsideOnTop ? 0 : group->children().size();
        break;
      default:
        holder = group->parent();
        index = order == kPlaceAboveAll ? 0 : holder->children().size();
        break;
    }
  }
  // Titled layers count too: after two titled layers the first untitled one is "Layer 3".
  ++layersMade_;
  if (title.empty()) title = "Layer " + std::to_string(layersMade_);
  return holder->insert(Art::newLayerGroup(std::move(title)), index)->ownLayer();
}

bool Document::deleteLayer(Layer* layer) {
  if (!layer || layer->document() != this) return false;
  // This protects the last top-level layer; a sublayer has a parent and passes.
  if (!layer->parent() && root_->children().size() == 1) return false;
  layer->group()->detach();  // the group, its layer and its art go here
  return true;
}

Art* Document::changeLayerToGroup(Layer* layer) {
  // layers() asks each child of the root for its layer, so a top-level group has to keep the one
  // it has.
  if (!layer || layer->document() != this || !layer->parent()) return nullptr;
  Art* group = layer->group();
  group->dropOwnLayer();
  return group;
}

Layer* Document::currentLayer() const {
  Layer* layer = Layer::find(currentLayer_);
  if (layer && layer->document() == this) return layer;
  return root_->children().empty() ? nullptr : root_->firstChild()->ownLayer();
}

void Document::setCurrentLayer(Layer* layer) { currentLayer_ = layer ? layer->handle() : nullptr; }

std::vector<Art*> Document::art() const {
  std::vector<Art*> out;
  root_->visit([&](Art* art) {
    if (art != root_.get() && !art->isLayerGroup()) out.push_back(art);
  });
  return out;
}

std::vector<std::shared_ptr<Story>> Document::stories() const {
  std::vector<std::shared_ptr<Story>> out;
  for (Art* art : this->art()) {
    const TextFrame* text = art->textFrame();
    // A story is taken at its front frame alone, so one that runs through several frames is listed
    // once.
    if (text && !text->story->frames.empty() && text->story->frames.front() == art) out.push_back(text->story);
  }
  return out;
}

std::shared_ptr<Story> Document::textFocus() const {
  if (!textFocus_ || textFocus_->frames.empty() || textFocus_->frames.front()->document() != this) return nullptr;
  return textFocus_;
}

Art* Document::findArt(const std::string& name) const {
  for (Art* art : this->art())
    if (art->name() == name) return art;
  return nullptr;
}

void Document::deselectAll() {
  // One look at the count saves walking the tree when nothing is selected.
  if (!Art::selectedCount()) return;
  root_->visit([](Art* art) { art->setAttributes(kArtSelected | kArtFullySelected, 0); });
}

std::optional<Document::Place> Document::placement(const Art& art, ASInt16 order, const Art* prep) const {
  if (!validOrder(order) || (prep && prep->document() != this)) return std::nullopt;
  Place place{nullptr, 0};
  switch (order) {
    case kPlaceAbove:
    case kPlaceBelow:
      if (!prep) return std::nullopt;
      place = {prep->parent(), prep->index() + (order == kPlaceBelow ? 1 : 0)};
      break;
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
      if (!prep || !prep->canHoldArt()) return std::nullopt;
      place = {const_cast<Art*>(prep), order == kPlaceInsideOnTop ? 0 : prep->children().size()};
      break;
    default: {
      Art* parent = nullptr;
      // The place is an end of the level that `prep` is on, or of the current layer when there is
      // none.
      if (prep) {
        parent = prep->parent();
      } else if (Layer* layer = currentLayer()) {
        parent = layer->group();
      }
      if (!parent) return std::nullopt;
      place = {parent, order == kPlaceAboveAll ? 0 : parent->children().size()};
      break;
    }
  }
  // Above or below a top-level layer's group would land in the root, which is kept for layer
  // groups.
  if (!place.parent || place.parent->isDocumentRoot()) return std::nullopt;
  if (place.parent->type() == kCompoundPathArt && art.type() != kPathArt) return std::nullopt;
  return place;
}

Art* Document::isolatedArt() const {
  Art* art = Art::find(isolatedArt_);
  return art && art->document() == this ? art : nullptr;
}

void Document::setIsolatedArt(Art* art) { isolatedArt_ = art ? art->handle() : nullptr; }

AIArtboardListRef Document::newArtboardList() {
  const AIArtboardListRef list = artboardLists().add(this);
  artboardLists_.push_back(list);
  return list;
}

Document* Document::findByArtboardList(AIArtboardListRef list) { return artboardLists().find(list); }

bool Document::releaseArtboardList(AIArtboardListRef list) {
  // Looking in the document's own list first means that a list of another document gives false and
  // stays in the shared table.
  auto it = std::find(artboardLists_.begin(), artboardLists_.end(), list);
  if (it == artboardLists_.end()) return false;
  artboardLists_.erase(it);
  artboardLists().remove(list);
  return true;
}

}  // namespace vhost
