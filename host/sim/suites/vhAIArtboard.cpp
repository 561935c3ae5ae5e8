// "AI Artboard Suite" version 9: the artboards of the current document, and
// the properties objects through which plug-ins read and change one of them.
// A change made through a properties object is made to the artboard at once.

#include <AIArtboard.h>
#include <AIDocument.h>

#include "vhSuiteSupport.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {
namespace vhAIArtboard {

// Works with two kinds of handle. A list handle leads back to the document it was made for and
// answers questions about its artboards by index. A properties object is made by init and tied to
// one artboard by getArtboardProperties; the getters and setters then reach that artboard through
// artboardOf and refuse an object that has none. Setters write to the artboard first and then mark
// the object's document changed.
constexpr const char* kSuite = kAIArtboardSuite;
constexpr int kVersion = kAIArtboardSuiteVersion;

// The artboard a properties object stands for; null when it stands for none.
Artboard* artboardOf(AIArtboardPropertiesRef properties) {
  // The lookup is repeated on each call, so callers keep no Artboard pointer between calls. An
  // unknown handle and an object without an artboard both end in null.
  ArtboardProperties* object = ArtboardProperties::find(properties);
  return object ? object->artboard() : nullptr;
}

// Marks the document of a properties object as changed.
void markChanged(AIArtboardPropertiesRef properties) {
  ArtboardProperties* object = ArtboardProperties::find(properties);
  // An object without a document is passed over quietly. The setters call this only after
  // artboardOf has found an artboard.
  if (Document* document = object ? object->document() : nullptr) document->markChanged();
}

SPErr init(AIArtboardPropertiesRef* properties) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!properties) return kSPBadParameterError;
  // Tested before an object is made, so a null answer leaves none behind that the caller could not
  // dispose of.
  if (Host::instance().nullAnswerDue(kSuite, kVersion, 0)) {
    *properties = nullptr;
    return kSPNoError;
  }
  *properties = ArtboardProperties::make();
  return kSPNoError;
}

SPErr dispose(AIArtboardPropertiesRef properties) {
  VH_ENTER(kSuite, kVersion, 2);
  return ArtboardProperties::dispose(properties) ? kSPNoError : kSPBadParameterError;
}

SPErr getPosition(AIArtboardPropertiesRef properties, AIRealRect* bounds) {
  VH_ENTER(kSuite, kVersion, 3);
  const Artboard* artboard = artboardOf(properties);
  if (!artboard || !bounds) return kSPBadParameterError;
  *bounds = toHostRect(artboard->bounds);
  return kSPNoError;
}

// The bounds arrive by reference, so only the properties object needs a check. toBox turns them
// into the form the artboard keeps, and getPosition converts back with toHostRect.
SPErr setPosition(AIArtboardPropertiesRef properties, const AIRealRect& bounds) {
  VH_ENTER(kSuite, kVersion, 4);
  Artboard* artboard = artboardOf(properties);
  if (!artboard) return kSPBadParameterError;
  artboard->bounds = toBox(bounds);
  markChanged(properties);
  return kSPNoError;
}

SPErr getName(AIArtboardPropertiesRef properties, ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 7);
  const Artboard* artboard = artboardOf(properties);
  if (!artboard) return kSPBadParameterError;
  assignString(name, artboard->name);
  return kSPNoError;
}

SPErr setName(AIArtboardPropertiesRef properties, const ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 8);
  Artboard* artboard = artboardOf(properties);
  if (!artboard) return kSPBadParameterError;
  artboard->name = stringText(name);
  markChanged(properties);
  return kSPNoError;
}

SPErr getArtboardList(AIArtboardListRef* list) {
  VH_ENTER(kSuite, kVersion, 11);
  if (!list) return kSPBadParameterError;
  // The current document matters only here. The other list calls find the document from the list,
  // so they keep working on it after another document becomes current. Having no document has an
  // error code of its own.
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  // Tested before newArtboardList, so that a null answer creates no list the caller would have to
  // release.
  if (Host::instance().nullAnswerDue(kSuite, kVersion, 11)) {
    *list = nullptr;
    return kSPNoError;
  }
  *list = document->newArtboardList();
  return kSPNoError;
}

SPErr releaseArtboardList(AIArtboardListRef list) {
  VH_ENTER(kSuite, kVersion, 12);
  Document* document = Document::findByArtboardList(list);
  // A list that belongs to no document and one the document does not release give the same error.
  return document && document->releaseArtboardList(list) ? kSPNoError : kSPBadParameterError;
}

SPErr deleteArtboard(AIArtboardListRef list, ASInt32 index) {
  VH_ENTER(kSuite, kVersion, 14);
  Document* document = Document::findByArtboardList(list);
  // The qualified name means the host's function, not this one of the same name. It also judges
  // the index: a false result refuses the call before the document is marked changed.
  if (!document || !vhost::deleteArtboard(*document, index)) return kSPBadParameterError;
  document->markChanged();
  return kSPNoError;
}

// The count is read from the document at the time of the call, so it follows deletions made since
// the list was handed out.
SPErr getCount(AIArtboardListRef list, ASInt32* count) {
  VH_ENTER(kSuite, kVersion, 15);
  Document* document = Document::findByArtboardList(list);
  if (!count || !document) return kSPBadParameterError;
  *count = static_cast<ASInt32>(document->artboards().size());
  return kSPNoError;
}

SPErr getActive(AIArtboardListRef list, ASInt32* index) {
  VH_ENTER(kSuite, kVersion, 16);
  Document* document = Document::findByArtboardList(list);
  if (!index || !document) return kSPBadParameterError;
  *index = document->activeArtboard();
  return kSPNoError;
}

SPErr getArtboardProperties(AIArtboardListRef list, ASInt32 index, AIArtboardPropertiesRef properties) {
  VH_ENTER(kSuite, kVersion, 19);
  Document* document = Document::findByArtboardList(list);
  ArtboardProperties* object = ArtboardProperties::find(properties);
  // With 3 artboards the indexes 0 to 2 are accepted. The size is cast to the signed index type so
  // that both sides of the comparison have the same sign.
  if (!document || !object || index < 0 || index >= static_cast<ASInt32>(document->artboards().size()))
    return kSPBadParameterError;
  // No new object is made: the caller's own object from init is attached to the artboard, and the
  // caller still has to dispose of it.
  object->attach(*document, index);
  return kSPNoError;
}

SPErr getRulerOrigin(AIArtboardPropertiesRef properties, AIRealPoint* origin) {
  VH_ENTER(kSuite, kVersion, 20);
  const Artboard* artboard = artboardOf(properties);
  if (!artboard || !origin) return kSPBadParameterError;
  *origin = artboard->rulerOrigin;
  return kSPNoError;
}

// The artboard keeps the origin in the host's own point type, so it is copied as it is, unlike the
// bounds and the color.
SPErr setRulerOrigin(AIArtboardPropertiesRef properties, const AIRealPoint& origin) {
  VH_ENTER(kSuite, kVersion, 21);
  Artboard* artboard = artboardOf(properties);
  if (!artboard) return kSPBadParameterError;
  artboard->rulerOrigin = origin;
  markChanged(properties);
  return kSPNoError;
}

SPErr getColor(AIArtboardPropertiesRef properties, AIColor* color) {
  VH_ENTER(kSuite, kVersion, 36);
  const Artboard* artboard = artboardOf(properties);
  if (!artboard || !color) return kSPBadParameterError;
  *color = toHostColor(artboard->color);
  return kSPNoError;
}

// fromHostColor converts to the form the artboard stores, and getColor goes the other way with
// toHostColor.
SPErr setColor(AIArtboardPropertiesRef properties, const AIColor& color) {
  VH_ENTER(kSuite, kVersion, 37);
  Artboard* artboard = artboardOf(properties);
  if (!artboard) return kSPBadParameterError;
  artboard->color = fromHostColor(color);
  markChanged(properties);
  return kSPNoError;
}

// The member pointer selects the flag at compile time, so one body serves both flags while each
// instance reports its own function number.
template <int Function, bool Artboard::*Flag>
SPErr getFlag(AIArtboardPropertiesRef properties, ASBoolean* flag) {
  VH_ENTER(kSuite, kVersion, Function);
  const Artboard* artboard = artboardOf(properties);
  if (!artboard || !flag) return kSPBadParameterError;
  *flag = artboard->*Flag ? 1 : 0;
  return kSPNoError;
}

// Any value other than zero sets the flag: after passing 5, getFlag answers 1.
template <int Function, bool Artboard::*Flag>
SPErr setFlag(AIArtboardPropertiesRef properties, ASBoolean flag) {
  VH_ENTER(kSuite, kVersion, Function);
  Artboard* artboard = artboardOf(properties);
  if (!artboard) return kSPBadParameterError;
  artboard->*Flag = flag != 0;
  markChanged(properties);
  return kSPNoError;
}

// Each flag's getter and setter must name the same member, with numbers 38 and 39 for flagA and 40
// and 41 for flagB. A mix-up would still compile, as both members have the same type.
AIArtboardSuite makeSuite() {
  AIArtboardSuite s{};
  s.Init = init;
  s.Dispose = dispose;
  s.GetPosition = getPosition;
  s.SetPosition = setPosition;
  s.GetName = getName;
  s.SetName = setName;
  s.GetArtboardList = getArtboardList;
  s.ReleaseArtboardList = releaseArtboardList;
  s.Delete = deleteArtboard;
  s.GetCount = getCount;
  s.GetActive = getActive;
  s.GetArtboardProperties = getArtboardProperties;
  s.GetRulerOrigin = getRulerOrigin;
  s.SetRulerOrigin = setRulerOrigin;
  s.GetColor = getColor;
  s.SetColor = setColor;
  s.GetFlagA = getFlag<38, &Artboard::flagA>;
  s.SetFlagA = setFlag<39, &Artboard::flagA>;
  s.GetFlagB = getFlag<40, &Artboard::flagB>;
  s.SetFlagB = setFlag<41, &Artboard::flagB>;
  return s;
}

// The registration keeps to the address of this table, so it is a static object and is defined
// first.
const AIArtboardSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIArtboard
}  // namespace
}  // namespace vhost
