#include "vhArt.h"

#include <algorithm>
#include <optional>

#include "vhDictionary.h"
#include "vhDocument.h"
#include "vhLayer.h"
#include "vhStory.h"

namespace vhost {

namespace {

// Identifiers in the random (version 4) layout, drawn from a fixed sequence
// so that runs repeat.
AIUUID newUUID() {
  static uint64_t state = 0x76686f7374ULL;
  auto next = [] {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  };
  AIUUID uuid{};
  for (int half = 0; half < 2; ++half) {
    const uint64_t bits = next();
    for (int i = 0; i < 8; ++i) uuid.bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  uuid.bytes[6] = static_cast<uint8_t>((uuid.bytes[6] & 0x0F) | 0x40);
  uuid.bytes[8] = static_cast<uint8_t>((uuid.bytes[8] & 0x3F) | 0x80);
  return uuid;
}

AIRealRect unite(const AIRealRect& a, const AIRealRect& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The host rectangle of a box, through a matrix: the smallest upright
// rectangle around its transformed corners.
AIRealRect hostRect(const Box& box, const AIRealMatrix* m) {
  const double hs[2] = {box.left, box.left + box.width};
  const double vs[2] = {-box.top, -(box.top + box.height)};
  std::optional<AIRealRect> out;
  for (double h : hs) {
    for (double v : vs) {
      double x = h, y = v;
      if (m) {
        x = m->a * h + m->c * v + m->tx;
        y = m->b * h + m->d * v + m->ty;
      }
      const AIRealRect point{x, y, x, y};
      out = out ? unite(*out, point) : point;
    }
  }
  return *out;
}

// The bounds of what a container holds, or none when it holds nothing with
// bounds of its own (empty groups inside count as nothing).
std::optional<AIRealRect> heldBounds(const Art& art, const AIRealMatrix* m) {
  if (!art.canHoldArt()) return hostRect(art.box(), m);
  std::optional<AIRealRect> out;
  for (const auto& child : art.children()) {
    if (const auto r = heldBounds(*child, m)) out = out ? unite(*out, *r) : *r;
  }
  if (!out && (art.box().width != 0 || art.box().height != 0)) out = hostRect(art.box(), m);
  return out;
}

}  // namespace

HandleTable<Art, AIArtHandle>& Art::table() {
  static auto* table = new HandleTable<Art, AIArtHandle>;  // outlives every art
  return *table;
}

Art::Art(ASInt16 type, std::string name)
    : handle_(table().add(this)), type_(type), name_(std::move(name)), uuid_(newUUID()) {
  if (type == kTextFrameArt) {
    text_ = std::make_unique<TextFrame>();
    text_->story = std::make_shared<Story>(nullptr);
    text_->story->frames.push_back(this);
  }
}

std::unique_ptr<Art> Art::newLayerGroup(std::string title) {
  auto group = std::make_unique<Art>(kGroupArt);
  group->ownLayer_ = std::make_unique<Layer>(group.get(), std::move(title));
  return group;
}

Art::~Art() {
  children_.clear();
  if (text_) {
    // The story closes over the gap and keeps its text.
    auto& frames = text_->story->frames;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
  }
  ownLayer_.reset();
  dictionary_.reset();
  table().remove(handle_);
}

Art* Art::find(AIArtHandle handle) { return table().find(handle); }

AIRealRect Art::hostBounds(const AIRealMatrix* matrix) const {
  return heldBounds(*this, matrix).value_or(hostRect(box_, matrix));
}

Dictionary& Art::dictionary() {
  if (!dictionary_) dictionary_ = std::make_unique<Dictionary>();
  return *dictionary_;
}

Layer* Art::layer() const {
  for (const Art* a = this; a; a = a->parent_)
    if (a->ownLayer_) return a->ownLayer_.get();
  return nullptr;
}

Document* Art::document() const {
  const Art* a = this;
  while (a->parent_) a = a->parent_;
  return a->document_;
}

size_t Art::index() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

Art* Art::nextSibling() const {
  if (!parent_) return nullptr;
  const size_t i = index() + 1;
  return i < parent_->children_.size() ? parent_->children_[i].get() : nullptr;
}

Art* Art::previousSibling() const {
  if (!parent_) return nullptr;
  const size_t i = index();
  return i > 0 ? parent_->children_[i - 1].get() : nullptr;
}

bool Art::contains(const Art* other) const {
  for (const Art* a = other; a; a = a->parent_)
    if (a == this) return true;
  return false;
}

Art* Art::insert(std::unique_ptr<Art> child, size_t index) {
  Art* raw = child.get();
  raw->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                   std::move(child));
  return raw;
}

std::unique_ptr<Art> Art::detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = siblings.begin() + static_cast<std::ptrdiff_t>(index());
  std::unique_ptr<Art> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

std::unique_ptr<Art> Art::copy() const {
  auto out = std::make_unique<Art>(type_, name_);
  out->attributes_ = attributes_;
  out->box_ = box_;
  out->centerPointVisible_ = centerPointVisible_;
  out->hasFill_ = hasFill_;
  out->hasStroke_ = hasStroke_;
  if (text_) {
    *out->text_ = *text_;
    out->text_->story = text_->story->copy();
    out->text_->story->frames.push_back(out.get());
  }
  for (const auto& child : children_) out->insert(child->copy(), out->children_.size());
  return out;
}

}  // namespace vhost
