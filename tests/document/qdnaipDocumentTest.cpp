// The host bridge's document object: its document, art matching over the
// whole document, layers and the current layer, deselection, artboard and
// view counts, isolated art and the document scale factor.

#include "qdnaipDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnTestHost.h"
#include "qdnaipArt.h"
#include "qdnaipLayer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipIllustrator.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLayer.h"

namespace {
namespace qdnaipDocumentTest {

using qdn::aip::Document;

// Starts with no document open, so that a test can check that state first and then open what it
// needs.
class DocumentTest : public qdntest::TestHost {
 protected:
  // The document list takes ownership of the new document. The pointer returned is borrowed and
  // must not be used once that document is closed. The document opened last is the current one.
  vhost::Document* open(const char* name, double scale = 1.0) {
    vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>(name));
    document->setScale(scale);
    return document;
  }
};

TEST_F(DocumentTest, MadeOverTheCurrentDocument) {
  {
    // With nothing open the object can still be made; it holds a null handle. The inner block ends
    // its life before any document is opened.
    const Document none;
    EXPECT_EQ(none.documentHandle(), nullptr);
  }
  open("First");
  vhost::Document* second = open("Second");
  // Copied out before the close, so that the last check need not go through `second` when its
  // document has been closed.
  const AIDocumentHandle handle = second->handle();
  const Document document;
  EXPECT_EQ(document.documentHandle(), handle);
  // It keeps its document when another becomes current.
  vhost::Documents::instance().close(second);
  EXPECT_EQ(document.documentHandle(), handle);
}

// A refusal and a true scale of 1 give the same answer, 1.0, so a caller who must tell them apart
// has to look at the error.
TEST_F(DocumentTest, ScaleFactorIsReadAtEachCallAndOneWhenTheHostCannotGiveIt) {
  vhost::Document* host = open("Scaled", 2.5);
  const Document document;
  EXPECT_EQ(document.scaleFactor(qdntest::NoRefusal()), 2.5);
  // Changed on the host's side after the bridge object was made: a scale kept from construction
  // would still read 2.5.
  host->setScale(4);
  EXPECT_EQ(document.scaleFactor(qdntest::NoRefusal()), 4);
  // The local `host` hides the fixture's function of that name, hence `this->`. The final 1
  // refuses a single call, so later calls reach the host again.
  this->host().failFunction("AI Document Suite", 21, 78, kSPBadParameterError, 1);
  AIErr refused = kNoErr;
  EXPECT_EQ(document.scaleFactor(&refused), 1.0);
  EXPECT_EQ(refused, kSPBadParameterError);
  vhost::Documents::instance().closeAll();
  // Still holds the error of the refusal above, which would let the last check pass by itself.
  refused = kNoErr;
  EXPECT_EQ(document.scaleFactor(&refused), 1.0);
  EXPECT_NE(refused, kNoErr) << "a closed document's scale is told as not given";
}

TEST_F(DocumentTest, GeometryCrossesAtTheCurrentDocumentsScale) {
  open("Scaled", 2);
  // The open document has scale 2, yet the free function answers 1.0 until an Illustrator object
  // exists.
  EXPECT_EQ(qdn::aip::documentScaleFactor(), 1.0);  // no host-application object
  {
    // With this object alive the same document reads as 2.0; after closeAll() the answer falls
    // back to 1.0 although the object is still there.
    qdn::aip::Illustrator app;
    EXPECT_EQ(qdn::aip::documentScaleFactor(), 2.0);
    vhost::Documents::instance().closeAll();
    EXPECT_EQ(qdn::aip::documentScaleFactor(), 1.0);
  }
}

// --- Over a document ---------------------------------------------------------------

constexpr SPErr kInjected = SPFourCC("FAIL");

// Each test starts with the sample document: two top-level layers, "Top" above "Bottom", one
// artboard, one view, and named art that the expected lists refer to.
class DocumentObjectTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    sample = open();
  }
  // The names of the art of a matching answer.
  static std::vector<std::string> take(const qdn::aip::MatchedArt& found) {
    std::vector<std::string> names;
    // A null answer gets a name of its own, so that a refused search cannot pass for one that
    // found nothing.
    if (!found) return {"(null)"};
    for (qdn::aip::Art* art : *found) {
      // Looked up again by handle on the host's side, so the names come from the host's own art
      // and not from the bridge.
      vhost::Art* hostArt = vhost::Art::find(art->artHandle());
      names.push_back(hostArt ? hostArt->name() : "(gone)");
    }
    return names;
  }

  vhost::Document* sample = nullptr;
};

TEST_F(DocumentObjectTest, MatchingSearchesTheWholeDocumentInItsOrder) {
  const Document document;
  const AIMatchingArtSpec hiddenText{kTextFrameArt, 0, kArtHidden, kArtHidden};
  // Art is taken when it meets either spec: the paths P1, C1 and C2 by the first, and by the
  // second T3 and T4, the hidden ones among the four text frames.
  const AIMatchingArtSpec specs[] = {{kPathArt, 0, 0, 0}, hiddenText};
  EXPECT_EQ(take(document.matchingArt(specs, 2, qdntest::NoRefusal())), (std::vector<std::string>{"P1", "C1", "C2", "T3", "T4"}));
  EXPECT_EQ(take(document.artOfHostType(kTextFrameArt, qdntest::NoRefusal())), (std::vector<std::string>{"T1", "T2", "T3", "T4"}));
  // Any type matches, so G and C, which neither search above returned, appear too.
  EXPECT_EQ(take(document.artOfHostType(kAnyArt, qdntest::NoRefusal())),
            (std::vector<std::string>{"G", "T1", "P1", "T2", "C", "C1", "C2", "T3", "T4"}));
  host().failFunction("AI Matching Art Suite", 7, 1, kInjected, 1);
  AIErr refused = kNoErr;
  EXPECT_EQ(take(document.artOfHostType(kAnyArt, &refused)), (std::vector<std::string>{"(null)"}));
  EXPECT_EQ(refused, kInjected);
}

TEST_F(DocumentObjectTest, LayersByIndexFromTheTop) {
  const Document document;
  EXPECT_EQ(document.layerCount(qdntest::NoRefusal()), 2);
  // The caller owns the layer that layer() returns, hence the unique_ptr.
  std::unique_ptr<qdn::aip::Layer> top(document.layer(0, qdntest::NoRefusal()));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->title(), "Top");
  // Two layers make 0 and 1 the valid indexes; one past the end and a negative one both give null.
  EXPECT_EQ(document.layer(2, qdntest::NoRefusal()), nullptr);
  EXPECT_EQ(document.layer(-1, qdntest::NoRefusal()), nullptr);
  host().failFunction("AI Layer Suite", 13, 0, kInjected, 1);
  AIErr refused = kNoErr;
  EXPECT_EQ(document.layerCount(&refused), 0);
  EXPECT_EQ(refused, kInjected);
}

TEST_F(DocumentObjectTest, TheCurrentLayerIsCachedUntilTheNextRequest) {
  Document document;
  sample->setCurrentLayer(sample->layers()[1]);
  // Held by the document object, not by the caller: wrapping it in a unique_ptr would delete it
  // twice. Its title is checked before the next request, which ends its life.
  qdn::aip::Layer* first = document.currentLayer(qdntest::NoRefusal());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->title(), "Bottom");
  sample->setCurrentLayer(sample->layers()[0]);
  qdn::aip::Layer* second = document.currentLayer(qdntest::NoRefusal());  // the first is deleted
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->title(), "Top");
  host().failFunction("AI Layer Suite", 13, 2, kInjected, 1);
  AIErr refused = kNoErr;
  // A refusal gives null, not the layer "Top" answered just before.
  EXPECT_EQ(document.currentLayer(&refused), nullptr);
  EXPECT_EQ(refused, kInjected);
}

TEST_F(DocumentObjectTest, InsertedLayersGoWhereTheOrderSays) {
  const Document document;
  std::unique_ptr<qdn::aip::Layer> onTop(document.insertLayer(kPlaceAboveAll, nullptr));
  ASSERT_NE(onTop, nullptr);
  EXPECT_EQ(sample->layers()[0]->handle(), onTop->layerHandle());
  // The insertion above moved the others down by one: "Top" is now 1 and "Bottom" is 2.
  std::unique_ptr<qdn::aip::Layer> bottom(document.layer(2, qdntest::NoRefusal()));
  std::unique_ptr<qdn::aip::Layer> inside(document.insertLayer(kPlaceInsideOnTop, bottom.get()));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(sample->layers()[2]->firstChild()->handle(), inside->layerHandle());
  EXPECT_EQ(document.insertLayer(42, nullptr), nullptr);
}

// A new layer, at the top level and inside another, with each host call of
// its making (as the host's log of a clean making names them) refused
// alone: the caller is answered with the layer, or told no and the
// document has the layers it had, so that a caller that asks again adds
// one layer in all. A group art refused with the first taking out of the
// layer refused too: the layer goes all the same.
TEST_F(DocumentObjectTest, ALayerMadeIsAnsweredOrTakenOutAgain) {
  const Document document;
  // Walks the nested layers as well; the size of layers() would miss one placed inside another.
  const auto layerCount = [this] {
    size_t count = 0;
    for (const vhost::Layer* layer = sample->layers().front(); layer; layer = layer->nextInPreorder()) ++count;
    return count;
  };
  struct Road {
    const char* what;
    ASInt16 order;
    bool inside;
  };
  for (const Road& road : {Road{"on top", kPlaceAboveAll, false}, Road{"inside the bottom layer", kPlaceInsideOnTop, true}}) {
    SCOPED_TRACE(road.what);
    std::unique_ptr<qdn::aip::Layer> relative(road.inside ? document.layer(1, qdntest::NoRefusal()) : nullptr);
    const auto make = [&] { return std::unique_ptr<qdn::aip::Layer>(document.insertLayer(road.order, relative.get())); };
    // Cleared after `relative` is fetched, so that the log names just the calls of the making
    // itself.
    host().clearLog();
    size_t before = layerCount();
    ASSERT_NE(make(), nullptr);
    ASSERT_EQ(layerCount(), before + 1);
    std::vector<std::pair<vhost::SuiteCall, int>> calls;
    std::map<std::string, int> seen;
    for (const vhost::SuiteCall& call : host().calls()) {
      // Numbers repeated calls of one function, so that each can be refused separately: the second
      // call gets 2.
      const int nth = ++seen[call.suite + "/" + std::to_string(call.version) + "/" + std::to_string(call.function)];
      if (vhost::Host::answersAnError(call.suite, call.version, call.function)) calls.push_back({call, nth});
    }
    // An empty list would let the loop below pass without refusing anything.
    ASSERT_FALSE(calls.empty());
    const auto refusedAlone = [&](const std::vector<std::pair<vhost::SuiteCall, int>>& refused, const std::string& what) {
      SCOPED_TRACE(what);
      // Counted afresh for each run, because layers made earlier stay in the document; dropping
      // the unique_ptr deletes only the bridge object.
      before = layerCount();
      // The last argument is how many calls to let through first: for nth 3, two succeed and the
      // third is refused.
      for (const auto& [call, nth] : refused) host().failFunction(call.suite, call.version, call.function, kInjected, 1, nth - 1);
      std::unique_ptr<qdn::aip::Layer> made;
      // The caller may be told no by a thrown error or by a null answer; both lead to the same
      // check of the count.
      try {
        made = make();
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), kInjected);
      }
      // Drops a refusal that was never reached, which would otherwise strike in the next run.
      host().clearFailures();
      // Some refusals may be survived; then the layer must be there and counted once.
      if (made) {
        EXPECT_EQ(layerCount(), before + 1) << "the layer answered is in the document";
        EXPECT_NE(made->layerHandle(), nullptr);
      } else {
        EXPECT_EQ(layerCount(), before) << "no layer answered, none left in the document";
      }
    };
    for (const auto& refused : calls)
      refusedAlone({refused}, refused.first.suite + "/" + std::to_string(refused.first.function) + " call " +
                                  std::to_string(refused.second));
    // Taking out follows a failed making, so the log of a clean one does not list it and the loop
    // above cannot refuse it.
    refusedAlone({{{kAIArtSuite, kAIArtSuiteVersion, 4}, 1}, {{kAILayerSuite, kAILayerSuiteVersion, 7}, 1}},
                 "the group art and the first taking out");
  }
}

TEST_F(DocumentObjectTest, DeselectAllLeavesNothingSelected) {
  const Document document;
  // Puts selected art in a nested layer, so that a pass over the top-level layers alone would
  // leave it selected.
  vhost::Layer* sub = sample->insertLayer(sample->layers()[1], kPlaceInsideOnTop, "Sub");
  auto art = std::make_unique<vhost::Art>(kPathArt, "Deep");
  // Both flags are set, and the check at the end wants both cleared.
  art->set(kArtSelected | kArtFullySelected, true);
  sub->group()->insert(std::move(art), 0);
  hostArt("C1")->set(kArtSelected, true);
  document.deselectAll();
  for (vhost::Art* a : sample->art()) EXPECT_FALSE(a->has(kArtSelected) || a->has(kArtFullySelected)) << a->name();
}

TEST_F(DocumentObjectTest, ArtboardAndViewCounts) {
  const Document document;
  EXPECT_EQ(document.artboardCount(qdntest::NoRefusal()), 1);
  // Added straight to the host's document, so the count has to be read at each call.
  sample->artboards().push_back({"Second", {0, 0, 100, 100}});
  EXPECT_EQ(document.artboardCount(qdntest::NoRefusal()), 2);
  // A list of artboards taken from the host for counting must be given back; the same holds after
  // the refused call below.
  EXPECT_EQ(sample->artboardListsOutstanding(), 0u);
  EXPECT_EQ(document.viewCount(qdntest::NoRefusal()), 1);
  host().failFunction("AI Artboard Suite", 9, 15, kInjected, 1);
  AIErr refused = kNoErr;
  EXPECT_EQ(document.artboardCount(&refused), 0);
  EXPECT_EQ(refused, kInjected);
  EXPECT_EQ(sample->artboardListsOutstanding(), 0u);
}

TEST_F(DocumentObjectTest, TheIsolatedArt) {
  const Document document;
  EXPECT_EQ(document.isolatedArt(), nullptr);
  sample->setIsolatedArt(hostArt("G"));
  // The caller owns the object returned. It is compared by handle, which identifies the host's art
  // behind it.
  std::unique_ptr<qdn::aip::Art> isolated(document.isolatedArt());
  ASSERT_NE(isolated, nullptr);
  EXPECT_EQ(isolated->artHandle(), handle("G"));
}

}  // namespace qdnaipDocumentTest
}  // namespace
