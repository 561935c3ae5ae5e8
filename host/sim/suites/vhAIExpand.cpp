// "AI Expand Suite" version 4: art replaced, in its place, by a group of its
// expanded pieces. A stroked path gives a fill path (the path without its
// stroke; none when it has no fill) and a stroke outline (a path over the
// box the stroke covers, filled with the stroke's paint); a group gives its
// children's expanded pieces; other art a copy of itself. The group carries
// the old art's identifier; the old art is gone. Text frames are copied as
// they are, or with the outlines flag turned into their glyphs: one filled
// path over the cell of each character the frame shows that draws a glyph,
// the first glyph the group's last child.

#include <AIExpand.h>

#include <memory>

#include "vhSuiteSupport.h"
#include "vhTextEngine.h"
#include "vhUIDs.h"

namespace vhost {
namespace {
namespace vhAIExpand {

constexpr const char* kSuite = kAIExpandSuite;
constexpr int kVersion = kAIExpandSuiteVersion;

// Whether a character draws nothing: control characters, white space and
// the invisible spaces and marks.
bool drawsNothing(char16_t c) {
  return c <= 0x20 || c == 0x7F || (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x2060 || c == 0x3000;
}

// A closed, filled path over a box.
std::unique_ptr<Art> filledBox(const Box& box) {
  auto path = std::make_unique<Art>(kPathArt);
  const double right = box.left + box.width, bottom = box.top + box.height;
  for (const auto& [h, v] : {std::pair{box.left, box.top}, {right, box.top}, {right, bottom}, {box.left, bottom}}) {
    PathSegment segment;
    segment.p = segment.in = segment.out = AIRealPoint{h, v};
    segment.corner = true;
    path->path()->segments.push_back(segment);
  }
  path->path()->closed = true;
  path->setBox(box);
  path->setHasFill(true);
  return path;
}

// The glyphs of a text frame as the outlines flag gives them.
void outlineGlyphs(const Art& frame, Art& group) {
  const std::u16string& text = frame.textFrame()->story->text();
  for (const CharacterCell& cell : characterCells(frame))
    if (!drawsNothing(text[static_cast<size_t>(cell.offset)])) group.insert(filledBox(cell.box), 0);
}

// The expanded pieces of `art`, added to `group`.
void expandInto(const Art& art, Art& group, ASInt32 flags) {
  if (art.type() == kGroupArt) {
    for (const auto& child : art.children()) expandInto(*child, group, flags);
    return;
  }
  if (art.type() == kTextFrameArt && (flags & kExpandText)) {
    outlineGlyphs(art, group);
    return;
  }
  if (art.type() != kPathArt || !art.hasStroke()) {
    group.insert(art.copy(), group.children().size());
    return;
  }
  if (art.hasFill()) {
    std::unique_ptr<Art> fill = art.copy();
    fill->setStroke(std::nullopt);
    group.insert(std::move(fill), group.children().size());
  }
  auto outline = std::make_unique<Art>(kPathArt);
  outline->setBox(toBox(art.hostBounds(nullptr, true)));
  outline->setFill(art.stroke());
  group.insert(std::move(outline), group.children().size());
}

SPErr expand(AIArtHandle handle, ASInt32 flags, ASInt32) {
  VH_ENTER(kSuite, kVersion, 0);
  Art* art = liveArt(handle);
  if (!art || art->isLayerGroup()) return kSPBadParameterError;
  Document* document = art->document();
  auto group = std::make_unique<Art>(kGroupArt, art->name());
  group->setUidName(art->uidName());
  expandInto(*art, *group, flags);
  Art* parent = art->parent();
  const size_t index = art->index();
  Art* placed = parent->insert(std::move(group), index);
  UIDs::instance().moveToArt(handle, placed->handle());
  if (document->isolatedArt() == art) document->setIsolatedArt(placed);
  art->detach();
  document->markChanged();
  return kSPNoError;
}

AIExpandSuite makeSuite() {
  AIExpandSuite s = unbuiltSuite<AIExpandSuite>();
  s.Expand = expand;
  return s;
}

const AIExpandSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIExpand
}  // namespace
}  // namespace vhost
