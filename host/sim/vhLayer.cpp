/*
 * Answers questions about a layer from the art tree rather than from lists of its own: parent,
 * sublayers and siblings are found anew on each call by looking at the group art, its parent and
 * its children. Among those children, the ones for which isLayerGroup() holds lead to other layers
 * through ownLayer(), and the rest is the layer's own art. A handle table ties each layer to its
 * handle from constructor to destructor.
 */
#include "vhLayer.h"

#include "vhArt.h"

namespace vhost {

HandleTable<Layer, AILayerHandle>& Layer::table() {
  static auto* table = new HandleTable<Layer, AILayerHandle>;  // outlives every layer
  return *table;
}

Layer::Layer(Art* group, std::string title) : handle_(table().add(this)), group_(group), title_(std::move(title)) {}

Layer::~Layer() { table().remove(handle_); }

Layer* Layer::find(AILayerHandle handle) { return table().find(handle); }

Document* Layer::document() const { return group_->document(); }

bool Layer::visible() const { return !group_->has(kArtHidden); }

void Layer::setVisible(bool visible) { group_->set(kArtHidden, !visible); }

bool Layer::editable() const { return !group_->has(kArtLocked); }

void Layer::setEditable(bool editable) { group_->set(kArtLocked, !editable); }

// Null when the group art has no parent, or when that parent belongs to no layer.
Layer* Layer::parent() const {
  const Art* holder = group_->parent();
  return holder ? holder->ownLayer() : nullptr;
}

std::vector<Layer*> Layer::sublayers() const {
  std::vector<Layer*> out;
  for (const auto& child : group_->children())
    if (child->isLayerGroup()) out.push_back(child->ownLayer());
  return out;
}

Layer* Layer::firstChild() const {
  if (group_->layerChildCount() == 0) return nullptr;
  for (const auto& child : group_->children())
    if (child->isLayerGroup()) return child->ownLayer();
  return nullptr;
}

// Includes this layer itself, in the order of the holder's children; empty without a holder.
std::vector<Layer*> Layer::siblings() const {
  std::vector<Layer*> out;
  if (const Art* holder = group_->parent())
    for (const auto& child : holder->children())
      if (child->isLayerGroup()) out.push_back(child->ownLayer());
  return out;
}

Layer* Layer::nextSibling() const {
  const Art* holder = group_->parent();
  // This layer is one of its holder's layers: with no other, none follows.
  if (!holder || holder->layerChildCount() < 2) return nullptr;
  bool past = false;
  for (const auto& child : holder->children()) {
    if (!child->isLayerGroup()) continue;
    if (past) return child->ownLayer();
    past = child->ownLayer() == this;
  }
  return nullptr;
}

Layer* Layer::previousSibling() const {
  const auto all = siblings();
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i] == this) return all[i - 1];
  return nullptr;
}

// With A holding A1 and A2, and B after A, the walk goes A, A1, A2, B, then null: A2 has neither
// child nor next sibling, so the loop climbs to A and finds B.
Layer* Layer::nextInPreorder() const {
  if (Layer* child = firstChild()) return child;
  for (const Layer* l = this; l; l = l->parent())
    if (Layer* next = l->nextSibling()) return next;
  return nullptr;
}

// Calls f on an item before its descendants, so f must leave the item in place.
template <class F>
void Layer::visitOwnArt(Art* art, F&& f) const {
  for (const auto& child : art->children()) {
    if (child->isLayerGroup()) continue;
    f(child.get());
    visitOwnArt(child.get(), f);
  }
}

bool Layer::hasArt() const {
  for (const auto& child : group_->children())
    if (!child->isLayerGroup()) return true;
  return false;
}

bool Layer::hasSelectedArt() const {
  bool selected = false;
  visitOwnArt(group_, [&](Art* art) { selected = selected || art->has(kArtSelected); });
  return selected;
}

void Layer::deselectArt() {
  constexpr ASUInt32 kSelection = kArtSelected | kArtFullySelected;
  if (!Art::selectedCount()) return;
  // The walk below starts at the group's children, so the group's own bits are cleared here.
  group_->setAttributes(kSelection, 0);
  visitOwnArt(group_, [&](Art* art) { art->setAttributes(kSelection, 0); });
}

}  // namespace vhost
