// "AI Expand Suite" version 4: art replaced, in its place, by a group of its
// expanded pieces. A stroked path gives a fill path (the path without its
// stroke; none when it has no fill) and a stroke outline (a path over the
// box the stroke covers, filled with the stroke's paint); a group gives its
// children's expanded pieces; other art a copy of itself. The group carries
// the old art's identifier; the old art is gone. Text frames are copied as
// they are.

#include <AIExpand.h>

#include <memory>

#include "vhSuiteSupport.h"
#include "vhUIDs.h"

namespace vhost {
namespace {

constexpr const char* kSuite = kAIExpandSuite;
constexpr int kVersion = kAIExpandSuiteVersion;

// The expanded pieces of `art`, added to `group`.
void expandInto(const Art& art, Art& group) {
  if (art.type() == kGroupArt) {
    for (const auto& child : art.children()) expandInto(*child, group);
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

SPErr expand(AIArtHandle handle, ASInt32, ASInt32) {
  VH_ENTER(kSuite, kVersion, 0);
  Art* art = liveArt(handle);
  if (!art || art->isLayerGroup()) return kSPBadParameterError;
  Document* document = art->document();
  auto group = std::make_unique<Art>(kGroupArt, art->name());
  group->setUidName(art->uidName());
  expandInto(*art, *group);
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

}  // namespace
}  // namespace vhost
