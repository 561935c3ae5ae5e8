// Not a test: the fixture of the document model's tests. The system's code
// runs beside the simulated host with the core registry built by hand and a
// host-application object, over documents given as JSON text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "qdnTestCoreRegistry.h"
#include "qdnTestHost.h"
#include "qdnaipArtboardPoint.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPluginGlobals.h"
#include "qdncoreArt.h"
#include "qdncoreCoreGlobals.h"
#include "vhContainers.h"
#include "vhDictionary.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhLayer.h"
#include "vhObjects.h"
#include "vhTextEngine.h"
#include "vhUIDs.h"

namespace qdntest {

// Two layers: "Top" holds a group G (text frame T1, path P1) and a selected
// text frame T2; "Bottom" (locked) holds a compound path C (paths C1, C2), a
// hidden text frame T3 and a locked, hidden text frame T4. Document order:
// G T1 P1 T2 C C1 C2 T3 T4.
inline const char* const kSampleDocument = R"({
  "name": "Sample",
  "layers": [
    { "name": "Top", "art": [
      { "type": "group", "name": "G", "art": [
        { "type": "text", "kind": "area", "name": "T1", "bounds": [10, 20, 100, 50], "text": "one" },
        { "type": "path", "name": "P1", "bounds": [200, 20, 40, 40] } ] },
      { "type": "text", "kind": "point", "name": "T2", "bounds": [10, 300, 80, 20], "text": "two",
        "selected": true } ] },
    { "name": "Bottom", "locked": true, "art": [
      { "type": "compound-path", "name": "C", "art": [
        { "type": "path", "name": "C1", "bounds": [0, 0, 10, 10] },
        { "type": "path", "name": "C2", "bounds": [20, 20, 10, 10] } ] },
      { "type": "text", "kind": "area", "name": "T3", "bounds": [0, 400, 100, 100], "text": "three",
        "hidden": true },
      { "type": "text", "kind": "area", "name": "T4", "bounds": [0, 500, 100, 100], "text": "four",
        "hidden": true, "locked": true } ] }
  ] })";

// What the plug-in holds of the simulated host's: its memory handles, its
// references on entries, arrays and dictionaries, its dictionary
// iterators, its references on identifiers and on references to them, and
// its text-engine objects.
struct HostHoldings {
  size_t memoryHandles = 0;
  int entryReferences = 0;
  int arrayReferences = 0;
  int dictionaryReferences = 0;
  size_t iterators = 0;
  int uidReferences = 0;
  int uidrefReferences = 0;
  size_t textObjects = 0;

  static HostHoldings now() {
    HostHoldings held;
    held.memoryHandles = vhost::Objects::instance().liveMemoryHandles();
    held.entryReferences = vhost::Containers::instance().entryReferencesHeld();
    held.arrayReferences = vhost::Array::referencesHeld();
    held.dictionaryReferences = vhost::Dictionary::referencesHeld();
    held.iterators = vhost::Containers::instance().liveIterators();
    held.uidReferences = vhost::UIDs::instance().referencesHeld();
    held.uidrefReferences = vhost::UIDs::instance().uidrefReferencesHeld();
    held.textObjects = vhost::TextEngine::instance().liveObjects();
    return held;
  }
  bool operator==(const HostHoldings& other) const {
    return memoryHandles == other.memoryHandles && entryReferences == other.entryReferences &&
           arrayReferences == other.arrayReferences && dictionaryReferences == other.dictionaryReferences &&
           iterators == other.iterators && uidReferences == other.uidReferences &&
           uidrefReferences == other.uidrefReferences && textObjects == other.textObjects;
  }
  bool operator!=(const HostHoldings& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const HostHoldings& held) {
  return out << "{memory handles " << held.memoryHandles << ", entry references " << held.entryReferences
             << ", array references " << held.arrayReferences << ", dictionary references "
             << held.dictionaryReferences << ", iterators " << held.iterators << ", UID references "
             << held.uidReferences << ", UIDREF references " << held.uidrefReferences << ", text objects "
             << held.textObjects << "}";
}

// A row of a table of curves: what the curve is, and its start anchor, its
// two control points and its end anchor.
struct NamedCurve {
  const char* what;
  qdn::aip::ArtboardPoint p0, p1, p2, p3;
};

class DocumentFixture : public TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    qdn::aip::pluginGlobals();  // the test's, so that the registry below does not delete it
    registry_ = std::make_unique<CoreRegistry>();
    app_ = std::make_unique<qdn::aip::Illustrator>();
  }

  // Every handle is gone by now: no record may be left in the maps, and
  // everything the host handed out is given back (of what is still open).
  void TearDown() override {
    EXPECT_EQ(HostHoldings::now(), heldAtStart_) << "host answers not given back";
    EXPECT_TRUE(registry_->globals()->art.empty()) << "art records left behind";
    EXPECT_TRUE(registry_->globals()->layers.empty()) << "layer records left behind";
    app_.reset();
    registry_.reset();
    TestHost::TearDown();
  }

  // Reads a document and opens it (it becomes current); null, with a test
  // failure, when the text is refused.
  vhost::Document* open(const std::string& json = kSampleDocument) { return openDocument(json); }

  // The host's art of that name in the current document (null when none).
  static vhost::Art* hostArt(const std::string& name) {
    vhost::Document* document = vhost::Documents::instance().current();
    return document ? document->findArt(name) : nullptr;
  }
  static AIArtHandle handle(const std::string& name) {
    vhost::Art* art = hostArt(name);
    EXPECT_NE(art, nullptr) << name;
    return art ? art->handle() : nullptr;
  }
  // The host's name of the art of a handle; "(none)" for an empty handle.
  static std::string nameOf(const qdn::core::Art& art) {
    vhost::Art* found = vhost::Art::find(art.artHandle());
    return found ? found->name() : "(none)";
  }
  static std::vector<std::string> namesOf(const qdn::core::ArtVector& arts) {
    std::vector<std::string> names;
    for (const auto& art : arts) names.push_back(nameOf(*art));
    return names;
  }
  // The art map of the core registry.
  qdn::core::HandleMap<AIArtHandle, qdn::core::__IntArtData*>& artMap() { return registry_->globals()->art; }
  // Takes the chain to the core registry away (as before start-up) and
  // puts it back.
  void detachRegistry() { qdn::aip::pluginGlobals()->uiGlobals = nullptr; }
  void attachRegistry() { qdn::aip::pluginGlobals()->uiGlobals = registry_->uiGlobals(); }

 private:
  std::unique_ptr<CoreRegistry> registry_;
  std::unique_ptr<qdn::aip::Illustrator> app_;
  HostHoldings heldAtStart_ = HostHoldings::now();
};

// The same with the sample document open and its two layers at hand.
class SampleLayersFixture : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open();
    top = document->layers()[0];
    bottom = document->layers()[1];
  }

  vhost::Document* document = nullptr;
  vhost::Layer* top = nullptr;     // "Top"
  vhost::Layer* bottom = nullptr;  // "Bottom", locked
};

}  // namespace qdntest
