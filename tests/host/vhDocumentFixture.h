// Not a test: the fixture of the tests of the simulated host's documents:
// documents given as JSON text, suites acquired as in every suite test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhObjects.h"
#include "vhSuiteTest.h"

namespace vhtest {

// Two layers: "Top" holds a group G (text frame T1, path P1) and a selected
// text frame T2; "Bottom" (locked) holds a compound path C (paths C1, C2)
// and a hidden text frame T3. Document order: G T1 P1 T2 C C1 C2 T3.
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
        "hidden": true } ] }
  ] })";

class DocumentTest : public SuiteTest {
 protected:
  // The host's reset, at the end of every test, closes the documents.
  void TearDown() override {
    EXPECT_EQ(vhost::Objects::instance().liveMemoryHandles(), memoryAtStart_) << "memory handles not given back";
    SuiteTest::TearDown();
  }

  // Reads a document and opens it (it becomes current); null, with a test
  // failure, when the text is refused.
  vhost::Document* open(const std::string& json = kSampleDocument) {
    std::string problem;
    auto document = vhost::readDocumentText(json, "test.json", problem);
    if (!document) {
      ADD_FAILURE() << problem;
      return nullptr;
    }
    return documents.open(std::move(document));
  }

  // The art of the current document named `name` (null when there is none).
  vhost::Art* art(const std::string& name) const {
    vhost::Document* document = documents.current();
    return document ? document->findArt(name) : nullptr;
  }
  AIArtHandle handle(const std::string& name) const {
    vhost::Art* a = art(name);
    EXPECT_NE(a, nullptr) << name;
    return a ? a->handle() : nullptr;
  }
  // The name of the art of a handle, "(null)" or "(layer TITLE)" for a layer's group art.
  static std::string nameOf(AIArtHandle h) {
    if (!h) return "(null)";
    vhost::Art* a = vhost::Art::find(h);
    if (!a) return "(deleted)";
    return a->isLayerGroup() ? "(layer " + a->ownLayer()->title() + ")" : a->name();
  }
  // The names of the current document's art, in document order.
  std::vector<std::string> artNames() const {
    std::vector<std::string> names;
    for (vhost::Art* a : documents.current()->art()) names.push_back(a->name());
    return names;
  }

  vhost::Documents& documents = vhost::Documents::instance();

 private:
  size_t memoryAtStart_ = vhost::Objects::instance().liveMemoryHandles();
};

}  // namespace vhtest
