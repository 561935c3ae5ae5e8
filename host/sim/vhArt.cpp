#include "vhArt.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "vhDictionary.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhLayer.h"
#include "vhStory.h"
#include "vhTextEngine.h"

namespace vhost {

namespace {

constexpr ASUInt32 kArtSelectionBits = kArtSelected | kArtFullySelected;
// Live art with a selection bit set, in every document and outside them.
size_t gSelectedCount = 0;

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

// The rectangle of art that is not a container, its stroke included when
// asked for.
AIRealRect ownBounds(const Art& art, const AIRealMatrix* m, bool strokes) {
  AIRealRect r = hostRect(art.box(), m);
  if (strokes && art.hasStroke()) {
    const double half = art.strokeStyle().width / 2;
    r = AIRealRect{r.left - half, r.top + half, r.right + half, r.bottom - half};
  }
  return r;
}

// The bounds of what a container holds, or none when it holds nothing with
// bounds of its own (empty groups inside count as nothing).
std::optional<AIRealRect> heldBounds(const Art& art, const AIRealMatrix* m, bool strokes) {
  if (!art.canHoldArt()) return ownBounds(art, m, strokes);
  std::optional<AIRealRect> out;
  for (const auto& child : art.children()) {
    if (const auto r = heldBounds(*child, m, strokes)) out = out ? unite(*out, *r) : *r;
  }
  if (!out && (art.box().width != 0 || art.box().height != 0)) out = hostRect(art.box(), m);
  return out;
}

// The values that one coordinate of a cubic curve takes at its ends and at
// its turning points, for t in 0..1.
void curveExtremes(double p0, double p1, double p2, double p3, double& low, double& high) {
  auto at = [&](double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
  };
  auto take = [&](double t) {
    if (t <= 0 || t >= 1) return;
    const double x = at(t);
    low = std::min(low, x);
    high = std::max(high, x);
  };
  low = std::min({low, p0, p3});
  high = std::max({high, p0, p3});
  // The derivative, a t^2 + b t + c, divided by 3.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) take(-c / b);
    return;
  }
  const double d = b * b - 4 * a * c;
  if (d < 0) return;
  const double root = std::sqrt(d);
  take((-b + root) / (2 * a));
  take((-b - root) / (2 * a));
}

}  // namespace

AIRealRect toHostRect(const Box& box) {
  return AIRealRect{box.left, -box.top, box.left + box.width, -(box.top + box.height)};
}

Box toBox(const AIRealRect& rect) {
  return Box{rect.left, -rect.top, rect.right - rect.left, rect.top - rect.bottom};
}

Box curvesBox(const PathData& path) {
  const auto& s = path.segments;
  if (s.empty()) return Box{};
  double left = s[0].p.h, right = left, top = s[0].p.v, bottom = top;
  const size_t curves = path.closed ? s.size() : s.size() - 1;
  for (size_t i = 0; i < curves; ++i) {
    const PathSegment& from = s[i];
    const PathSegment& to = s[(i + 1) % s.size()];
    curveExtremes(from.p.h, from.out.h, to.in.h, to.p.h, left, right);
    curveExtremes(from.p.v, from.out.v, to.in.v, to.p.v, top, bottom);
  }
  return Box{left, top, right - left, bottom - top};
}

HandleTable<Art, AIArtHandle>& Art::table() {
  static auto* table = new HandleTable<Art, AIArtHandle>;  // outlives every art
  return *table;
}

Art::Art(ASInt16 type, std::string name, std::shared_ptr<StyleSheet> styles)
    : handle_(table().add(this)), type_(type), name_(std::move(name)), uuid_(newUUID()) {
  if (type == kTextFrameArt) {
    text_ = std::make_unique<TextFrame>();
    text_->story = std::make_shared<Story>(std::move(styles));
    text_->story->frames.push_back(this);
  }
  if (type == kPathArt) path_ = std::make_unique<PathData>();
}

std::unique_ptr<Art> Art::newLayerGroup(std::string title) {
  auto group = std::make_unique<Art>(kGroupArt);
  group->ownLayer_ = std::make_unique<Layer>(group.get(), std::move(title));
  return group;
}

Art::~Art() {
  children_.clear();
  layerChildren_ = 0;
  if (attributes_ & kArtSelectionBits) --gSelectedCount;
  if (text_) {
    // The story closes over the gap and keeps its text.
    text_->story->frames.remove(this);
  }
  result_.reset();
  ownLayer_.reset();
  dictionary_.reset();
  table().remove(handle_);
}

Art* Art::find(AIArtHandle handle) { return table().find(handle); }

void Art::setAttributes(ASUInt32 mask, ASUInt32 values) {
  const bool was = (attributes_ & kArtSelectionBits) != 0;
  attributes_ = (attributes_ & ~mask) | (values & mask);
  const bool is = (attributes_ & kArtSelectionBits) != 0;
  if (was != is) is ? ++gSelectedCount : --gSelectedCount;
}

size_t Art::selectedCount() { return gSelectedCount; }

AIRealRect Art::hostBounds(const AIRealMatrix* matrix, bool strokes) const {
  return heldBounds(*this, matrix, strokes).value_or(hostRect(box_, matrix));
}

namespace {

// An artboard point (y down) through a host matrix (y up).
AIRealPoint transformed(const AIRealPoint& p, const AIRealMatrix& m) {
  const double h = p.h, v = -p.v;
  return AIRealPoint{m.a * h + m.c * v + m.tx, -(m.b * h + m.d * v + m.ty)};
}

}  // namespace

void Art::transform(const AIRealMatrix& matrix, double lineScale, bool scaleLines, bool children) {
  // A new box is a change of geometry: the text of a frame flows anew.
  setBox(toBox(hostRect(box_, &matrix)));
  if (path_) {
    for (PathSegment& s : path_->segments) {
      s.p = transformed(s.p, matrix);
      s.in = transformed(s.in, matrix);
      s.out = transformed(s.out, matrix);
    }
  }
  if (text_) {
    // Path text runs along its path, which moves with the frame.
    for (auto& [h, v] : text_->points) {
      const AIRealPoint p = transformed(AIRealPoint{h, v}, matrix);
      h = p.h;
      v = p.v;
    }
  }
  if (scaleLines) strokeStyle_.width *= lineScale;
  if (children)
    for (auto& child : children_) child->transform(matrix, lineScale, scaleLines, true);
}

void Art::setResult(std::unique_ptr<Art> result) {
  result_ = std::move(result);
  if (result_) result_->owner_ = this;
}

namespace {

Paint black() {
  Paint paint;
  paint.kind = Paint::kGray;
  paint.values[0] = 1;
  return paint;
}

}  // namespace

void Art::setHasFill(bool fill) {
  if (!fill) fill_.reset();
  else if (!hasFill()) fill_ = black();
}

void Art::setHasStroke(bool stroke) {
  if (!stroke) stroke_.reset();
  else if (!hasStroke()) stroke_ = black();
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
  while (a->parent_ || a->owner_) a = a->parent_ ? a->parent_ : a->owner_;
  if (a->document_) return a->document_;
  // The art of a pattern or symbol definition belongs to the document that
  // holds the definition.
  for (Document* document : Documents::instance().all())
    for (const auto& pattern : document->patterns())
      if (&pattern->art() == a) return document;
  return nullptr;
}

size_t Art::index() const { return parent_ ? place_ : 0; }

void Art::renumberChildren(size_t from) {
  for (size_t i = from; i < children_.size(); ++i) children_[i]->place_ = i;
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
  if (raw->ownLayer_) ++layerChildren_;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  renumberChildren(index);
  return raw;
}

std::unique_ptr<Art> Art::detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  const size_t place = index();
  auto it = siblings.begin() + static_cast<std::ptrdiff_t>(place);
  std::unique_ptr<Art> self = std::move(*it);
  siblings.erase(it);
  parent_->renumberChildren(place);
  if (ownLayer_) --parent_->layerChildren_;
  parent_ = nullptr;
  return self;
}

void Art::dropOwnLayer() {
  if (!ownLayer_) return;
  ownLayer_.reset();
  if (parent_) --parent_->layerChildren_;
}

std::unique_ptr<Art> Art::copy() const {
  auto out = std::make_unique<Art>(type_, name_);
  out->setAttributes(~ASUInt32(0), attributes_);
  out->box_ = box_;
  out->centerPointVisible_ = centerPointVisible_;
  out->fill_ = fill_;
  out->stroke_ = stroke_;
  out->strokeStyle_ = strokeStyle_;
  out->evenOdd_ = evenOdd_;
  out->overprintFill_ = overprintFill_;
  out->overprintStroke_ = overprintStroke_;
  out->style_ = style_;
  out->symbol_ = symbol_;
  out->blendMode_ = blendMode_;
  out->opacity_ = opacity_;
  out->knockout_ = knockout_;
  out->clipGroup_ = clipGroup_;
  out->dimensionObject_ = dimensionObject_;
  if (path_) *out->path_ = *path_;
  if (result_) out->setResult(result_->copy());
  if (text_) {
    // The copy of one frame holds the text that frame holds: what it shows,
    // and for the story's last frame the overflow after it. A frame alone
    // in its story gives the whole story; a frame further on in a threaded
    // story gives its own stretch of it, from where it starts, not the
    // story from its start.
    *out->text_ = *text_;
    const std::shared_ptr<const StoryLayout> layout = storyLayout(*this);
    const int place = layout->indexOf(this);
    const StoryLayout::Extent held =
        place < 0 ? StoryLayout::Extent{0, text_->story->size()} : layout->extentOf(static_cast<size_t>(place), true);
    std::shared_ptr<Story> story = text_->story->copy();
    story->remove(held.end, story->size());
    story->remove(0, held.start);
    out->text_->story = std::move(story);
    out->text_->story->frames.push_back(out.get());
  }
  for (const auto& child : children_) out->insert(child->copy(), out->children_.size());
  return out;
}

}  // namespace vhost
