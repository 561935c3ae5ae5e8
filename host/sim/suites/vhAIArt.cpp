// "AI Art Suite" version 21 over the simulated documents.

#include <AIArt.h>

#include "vhDictionary.h"
#include "vhArtRequests.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {


// Answers calls on the art tree by turning each handle into a live Art and working on that object.
// A handle that gives no live art is refused with kSPBadParameterError, or answered false by the
// calls that return a plain ASBoolean. Moves and copies ask the document for a placement, insert
// the art there and mark the document changed. Handles of art go back through giveArt, which the
// steps through the tree share with duplicate and groupArtOfLayer.
constexpr ASUInt32 kSelectionBits = kArtSelected | kArtFullySelected;

// A null art becomes a null handle, so callers that may find nothing need no branch of their own.
// The function number goes along to answerHandle and has to match the one given to VH_ENTER.
SPErr giveArt(AIArtHandle* out, const Art* art, int function) {
  return answerHandle(out, art ? art->handle() : nullptr, kAIArtSuite, kAIArtSuiteVersion, function);
}

SPErr dispose(AIArtHandle handle) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 1);
  Art* art = liveArt(handle);
  // A layer's group art goes only with its layer ("AI Layer Suite").
  if (!art || art->isLayerGroup()) return kSPBadParameterError;
  // The document is asked for while the art still exists. detach gives up the owning pointer,
  // which is dropped here, so the art must not be touched afterwards.
  art->document()->markChanged();
  art->detach();
  return kSPNoError;
}

SPErr reorder(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prepHandle) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 2);
  Art* art = liveArt(handle);
  Art* prep = liveArt(prepHandle);
  // A null prepHandle is passed on, and placement decides whether the paint order can do without
  // it. A handle that is given but not live is refused instead of being taken for none.
  if (!art || art->isLayerGroup() || (prepHandle && !prep)) return kSPBadParameterError;
  Document* document = art->document();
  const auto place = document->placement(*art, paintOrder, prep);
  // Art cannot move into its own subtree: once detached, the parent meant to receive it would have
  // left the tree together with it.
  if (!place || art->contains(place->parent)) return kSPBadParameterError;
  size_t index = place->index;
  // placement counts with the art still in the list. Moving child 1 to index 3 of the same parent
  // needs index 2, because detaching shifts the later children down by one; moving child 3 to
  // index 1 needs no correction. The test must run before detach, while parent() and index() still
  // describe the old place.
  if (place->parent == art->parent() && art->index() < index) --index;  // the art leaves a gap above
  place->parent->insert(art->detach(), index);
  document->markChanged();
  return kSPNoError;
}

// The original stays where it is, so the index needs no correction as in reorder. All checks,
// including the one for newArt, come before the insert, so a refused call leaves the tree as it
// was.
SPErr duplicate(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prepHandle, AIArtHandle* newArt) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 3);
  Art* art = liveArt(handle);
  Art* prep = liveArt(prepHandle);
  if (!newArt || !art || art->isLayerGroup() || (prepHandle && !prep)) return kSPBadParameterError;
  Document* document = art->document();
  const auto place = document->placement(*art, paintOrder, prep);
  if (!place) return kSPBadParameterError;
  Art* copy = place->parent->insert(art->copy(), place->index);
  document->markChanged();
  return giveArt(newArt, copy, 3);
}

SPErr groupArtOfLayer(AILayerHandle handle, AIArtHandle* group) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 4);
  Layer* layer = liveLayer(handle);
  if (!group || !layer) return kSPBadParameterError;
  return giveArt(group, layer->group(), 4);
}

SPErr layerOfArt(AIArtHandle handle, AILayerHandle* layer) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 5);
  Art* art = liveArt(handle);
  if (!layer || !art) return kSPBadParameterError;
  // Art that lies outside the layers has no owner here and is answered with a null handle, not
  // refused as a bad parameter.
  Layer* owner = art->layer();
  return answerHandle(layer, owner ? owner->handle() : nullptr, kAIArtSuite, kAIArtSuiteVersion, 5);
}

SPErr artType(AIArtHandle handle, ASInt16* type) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 6);
  Art* art = liveArt(handle);
  if (!type || !art) return kSPBadParameterError;
  *type = art->type();
  return kSPNoError;
}

// Bits outside the mask read as zero: attributes of 0x5 with a mask of 0x4 give 0x4.
SPErr getAttributes(AIArtHandle handle, ASUInt32 mask, ASUInt32* values) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 7);
  Art* art = liveArt(handle);
  if (!values || !art) return kSPBadParameterError;
  *values = art->attributes() & mask;
  return kSPNoError;
}

// The mask alone decides whether the document counts as changed. Setting a lock bit to the value
// it already has marks it too, while a mask with only kArtSelected does not.
SPErr setAttributes(AIArtHandle handle, ASUInt32 mask, ASUInt32 values) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 8);
  Art* art = liveArt(handle);
  if (!art) return kSPBadParameterError;
  art->setAttributes(mask, values);
  // Locking, hiding and the other bits change the document; selection does not.
  if ((mask & ~kSelectionBits) != 0) art->document()->markChanged();
  return kSPNoError;
}

// The steps through the tree differ only in the step: one body for them.
template <int Function, Art* (Art::*Step)() const>
SPErr step(AIArtHandle handle, AIArtHandle* out) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, Function);
  Art* art = liveArt(handle);
  if (!out || !art) return kSPBadParameterError;
  // A step that leads nowhere, such as nextSibling on the last child, gives a null art. That is
  // passed to giveArt as a normal result; only a bad handle or a null out is an error.
  return giveArt(out, (art->*Step)(), Function);
}

SPErr updateBounds(AIArtHandle handle) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 14);
  // Bounds are worked out on every request: nothing to bring up to date.
  return liveArt(handle) ? kSPNoError : kSPBadParameterError;
}

SPErr getCenterPointVisible(AIArtHandle handle, ASBoolean* visible) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 15);
  Art* art = liveArt(handle);
  if (!visible || !art) return kSPBadParameterError;
  *visible = art->centerPointVisible();
  return kSPNoError;
}

SPErr setCenterPointVisible(AIArtHandle handle, ASBoolean visible) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 16);
  Art* art = liveArt(handle);
  if (!art) return kSPBadParameterError;
  art->setCenterPointVisible(visible != 0);
  return kSPNoError;
}

SPErr bounds(AIArtHandle handle, const AIRealMatrix* matrix, ASInt32 flags, AIRealRect* out) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 17);
  // The request is recorded before any check, so refused calls are in the list as well. A missing
  // matrix is recorded as a cleared one, and the flag before it tells the two cases apart.
  ArtRequests::instance().bounds.push_back({handle, matrix != nullptr, matrix ? *matrix : AIRealMatrix{}, flags});
  Art* art = liveArt(handle);
  if (!out || !art) return kSPBadParameterError;
  // Of the flags only "without strokes" (0x2) changes the simulated art's
  // bounds: it has no effects, and every other kind is the geometry itself.
  *out = art->hostBounds(matrix, (flags & 0x2) == 0);
  return kSPNoError;
}

// The caller may pass null for updated when the answer is not wanted, so only the art and its type
// are checked.
SPErr updateLink(AIArtHandle handle, ASBoolean force, ASBoolean* updated) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 18);
  Art* art = liveArt(handle);
  if (!art || art->type() != kPlacedArt) return kSPBadParameterError;
  // Placed art has no file behind it here: it is brought up to date exactly
  // when forced.
  if (updated) *updated = force;
  return kSPNoError;
}

// Live art of an open document that is not the current one is answered false.
ASBoolean isValid(AIArtHandle handle, ASBoolean /*searchAllLayerLists*/) {
  VH_ENTER_VALUE(kAIArtSuite, kAIArtSuiteVersion, 19, false);
  // A document has one list of layers: both searches are the same.
  Art* art = liveArt(handle);
  return art && art->document() == currentDocument();
}

ASBoolean hasFill(AIArtHandle handle) {
  VH_ENTER_VALUE(kAIArtSuite, kAIArtSuiteVersion, 23, false);
  Art* art = liveArt(handle);
  return art && art->hasFill();
}

ASBoolean hasStroke(AIArtHandle handle) {
  VH_ENTER_VALUE(kAIArtSuite, kAIArtSuiteVersion, 24, false);
  Art* art = liveArt(handle);
  return art && art->hasStroke();
}

// Checks the handle and has no other effect on the art.
SPErr operation29(AIArtHandle handle) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 29);
  return liveArt(handle) ? kSPNoError : kSPBadParameterError;
}

SPErr dictionary(AIArtHandle handle, AIDictionaryRef* out) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 32);
  Art* art = liveArt(handle);
  if (!out || !art) return kSPBadParameterError;
  // This comes before retain, so a null answer does not leave behind a reference that nobody holds
  // a handle to release.
  if (Host::instance().nullAnswerDue(kAIArtSuite, kAIArtSuiteVersion, 32)) {
    *out = nullptr;
    return kSPNoError;
  }
  Dictionary& d = art->dictionary();
  // The reference added here belongs to the caller, who gives it back by releasing the dictionary.
  d.retain();
  *out = d.handle();
  return kSPNoError;
}

SPErr isLayerGroup(AIArtHandle handle, ASBoolean* out) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 37);
  Art* art = liveArt(handle);
  if (!out || !art) return kSPBadParameterError;
  *out = art->isLayerGroup();
  return kSPNoError;
}

ASBoolean isStyled(AIArtHandle handle) {
  VH_ENTER_VALUE(kAIArtSuite, kAIArtSuiteVersion, 40, false);
  // Art is styled when it carries a graphic style that still exists.
  const Art* art = liveArt(handle);
  // The conditional applies to the whole chain: art, style handle and a style found for that
  // handle must all be there.
  return art && art->style() && ArtStyle::find(art->style()) ? true : false;
}

// The styleDirty argument makes no difference: each accepted call marks the document changed.
SPErr markDirty(AIArtHandle handle, ASBoolean /*styleDirty*/) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 74);
  Art* art = liveArt(handle);
  if (!art) return kSPBadParameterError;
  art->document()->markChanged();
  return kSPNoError;
}

SPErr hostRef(AIArtHandle handle, void** ref) {
  VH_ENTER(kAIArtSuite, kAIArtSuiteVersion, 75);
  Art* art = liveArt(handle);
  if (!ref || !art) return kSPBadParameterError;
  // The host's own object of the art; plug-ins only pass it on.
  *ref = art;
  return kSPNoError;
}

// The numbers in the step instances are what VH_ENTER and answerHandle receive. The compiler
// cannot check them against the member on the left, so a new entry needs its number set with care.
AIArtSuite makeSuite() {
  AIArtSuite s{};
  s.Dispose = dispose;
  s.Reorder = reorder;
  s.Duplicate = duplicate;
  s.GroupArtOfLayer = groupArtOfLayer;
  s.LayerOfArt = layerOfArt;
  s.ArtType = artType;
  s.GetAttributes = getAttributes;
  s.SetAttributes = setAttributes;
  s.Parent = step<9, &Art::hostParent>;
  s.FirstChild = step<10, &Art::firstChild>;
  s.NextSibling = step<11, &Art::nextSibling>;
  s.PreviousSibling = step<12, &Art::previousSibling>;
  s.UpdateBounds = updateBounds;
  s.GetCenterPointVisible = getCenterPointVisible;
  s.SetCenterPointVisible = setCenterPointVisible;
  s.Bounds = bounds;
  s.UpdateLink = updateLink;
  s.IsValid = isValid;
  s.HasFill = hasFill;
  s.HasStroke = hasStroke;
  s.Operation29 = operation29;
  s.Dictionary = dictionary;
  s.IsLayerGroup = isLayerGroup;
  s.IsStyled = isStyled;
  s.LastChild = step<43, &Art::lastChild>;
  s.MarkDirty = markDirty;
  s.HostRef = hostRef;
  return s;
}

// Defined before the registration that takes its address, so the table is filled by the time it is
// registered.
const AIArtSuite kSuite = makeSuite();
SuiteRegistration registration(kAIArtSuite, kAIArtSuiteVersion, &kSuite);

}  // namespace
}  // namespace vhost
