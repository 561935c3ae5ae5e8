// "AI Document Suite", "AI Document List Suite" and "AI Document View Suite"
// of the simulated host.

#include <AIArt.h>
#include <AIDocument.h>
#include <AIDocumentList.h>
#include <AIDocumentView.h>

#include "vhDocumentFixture.h"

namespace {

using vhtest::DocumentTest;

// Checks which documents the host reports as open and current, and how long their handles last.
// Tests open documents from JSON text, change them through the documents registry or the objects
// directly, and then ask the three suites for the result. The document suite answers for the
// current document, the list suite for all open ones in opening order, and the view suite for the
// current document's views. Closing a document has to end the handles of everything in it.
class DocumentSuiteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    document = acquire<AIDocumentSuite>(kAIDocumentSuite, kAIDocumentSuiteVersion);
    list = acquire<AIDocumentListSuite>(kAIDocumentListSuite, kAIDocumentListSuiteVersion);
    views = acquire<AIDocumentViewSuite>(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the three
    // pointers unchecked.
    ASSERT_TRUE(document && list && views);
  }

  // Builds a document with one empty layer. The name goes into the JSON unescaped, so it must not
  // contain quotes or backslashes.
  std::string named(const std::string& name) const {
    return R"({"name": ")" + name + R"(", "layers": [{"name": "L"}]})";
  }

  const AIDocumentSuite* document = nullptr;
  const AIDocumentListSuite* list = nullptr;
  const AIDocumentViewSuite* views = nullptr;
};

TEST_F(DocumentSuiteTest, TheCurrentDocumentIsTheLastOpenedUntilItCloses) {
  // The made-up non-null value shows that GetDocument writes null itself when nothing is open, and
  // still reports success.
  AIDocumentHandle current = reinterpret_cast<AIDocumentHandle>(1);
  ASInt32 count = -1;
  EXPECT_EQ(document->GetDocument(&current), kSPNoError);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(list->Count(&count), kSPNoError);
  EXPECT_EQ(count, 0);

  vhost::Document* a = open(named("A"));
  vhost::Document* b = open(named("B"));
  vhost::Document* c = open(named("C"));
  EXPECT_EQ(document->GetDocument(&current), kSPNoError);
  EXPECT_EQ(current, c->handle());
  EXPECT_EQ(list->Count(&count), kSPNoError);
  EXPECT_EQ(count, 3);

  documents.setCurrent(a);
  // Closing a document that is not current leaves the current one alone; closing the current one
  // below makes the remaining document current.
  documents.close(b);
  EXPECT_EQ(document->GetDocument(&current), kSPNoError);
  EXPECT_EQ(current, a->handle());
  documents.close(a);
  EXPECT_EQ(document->GetDocument(&current), kSPNoError);
  EXPECT_EQ(current, c->handle());
  EXPECT_EQ(list->Count(&count), kSPNoError);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(vhost::Document::find(current), c);
  // A document that is already closed is reported as not closed again.
  EXPECT_FALSE(documents.close(a));
}

// The list gives the open documents in the order they were opened, the
// current one among them, and no closed one.
TEST_F(DocumentSuiteTest, TheListGivesEachOpenDocumentInTheOrderOpened) {
  AIDocumentHandle nth = nullptr;
  // With no document open even index 0 is out of range.
  EXPECT_EQ(list->GetNthDocument(&nth, 0), kSPBadParameterError);
  vhost::Document* a = open(named("A"));
  vhost::Document* b = open(named("B"));
  vhost::Document* c = open(named("C"));
  documents.setCurrent(a);
  // Making A current does not move it: the order stays that of opening.
  const vhost::Document* expected[] = {a, b, c};
  for (ASInt32 index = 0; index < 3; ++index) {
    EXPECT_EQ(list->GetNthDocument(&nth, index), kSPNoError);
    EXPECT_EQ(nth, expected[index]->handle()) << index;
  }
  EXPECT_EQ(list->GetNthDocument(&nth, 3), kSPBadParameterError);
  EXPECT_EQ(list->GetNthDocument(&nth, -1), kSPBadParameterError);
  EXPECT_EQ(list->GetNthDocument(nullptr, 0), kSPBadParameterError);
  // Closing B moves C from index 2 down to 1, so an index is good only until the next close.
  documents.close(b);
  EXPECT_EQ(list->GetNthDocument(&nth, 1), kSPNoError);
  EXPECT_EQ(nth, c->handle());
  EXPECT_EQ(list->GetNthDocument(&nth, 2), kSPBadParameterError);
}

TEST_F(DocumentSuiteTest, DeselectAllClearsEverySelectionBit) {
  vhost::Document* d = open();
  // The lock bit is set along with the selection bits to show that DeselectAll leaves other
  // attributes as they were.
  for (vhost::Art* a : d->art()) a->set(kArtSelected | kArtFullySelected | kArtLocked, true);
  // The layer's own group is set and checked separately from the art in the loop.
  d->layers()[0]->group()->set(kArtSelected, true);
  EXPECT_EQ(document->DeselectAll(), kSPNoError);
  for (vhost::Art* a : d->art()) {
    SCOPED_TRACE(a->name());
    EXPECT_EQ(a->attributes() & (kArtSelected | kArtFullySelected | kArtLocked), kArtLocked);
  }
  EXPECT_FALSE(d->layers()[0]->group()->has(kArtSelected));
}

TEST_F(DocumentSuiteTest, TheScaleFactorIsTheDocumentsOwn) {
  // The odd start value shows that the failed call does not write a scale.
  AIReal scale = 7;
  EXPECT_EQ(document->GetDocumentScale(&scale), kNoDocumentErr);
  EXPECT_EQ(scale, 7);
  EXPECT_EQ(document->DeselectAll(), kNoDocumentErr);
  // A document whose JSON gives no scale has the scale 1.
  open(named("Plain"));
  EXPECT_EQ(document->GetDocumentScale(&scale), kSPNoError);
  EXPECT_EQ(scale, 1.0);
  open(R"({"name": "Large", "scale": 10, "layers": [{"name": "L"}]})");
  EXPECT_EQ(document->GetDocumentScale(&scale), kSPNoError);
  EXPECT_EQ(scale, 10.0);
  host.failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, SPFourCC("FAIL"), 1);
  // The current document's scale is 10, so a value still at 1 afterwards proves that the injected
  // failure wrote nothing.
  scale = 1.0;
  EXPECT_EQ(document->GetDocumentScale(&scale), SPFourCC("FAIL"));
  EXPECT_EQ(scale, 1.0);
}

TEST_F(DocumentSuiteTest, EachDocumentHasOneView) {
  ASInt32 count = -1;
  AIDocumentViewHandle view = nullptr;
  EXPECT_EQ(views->CountDocumentViews(&count), kNoDocumentErr);
  vhost::Document* d = open();
  EXPECT_EQ(views->CountDocumentViews(&count), kSPNoError);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(views->GetNthDocumentView(0, &view), kSPNoError);
  EXPECT_EQ(vhost::Document::findByView(view), d);
  // One view means that 0 is the only valid index.
  EXPECT_EQ(views->GetNthDocumentView(1, &view), kSPBadParameterError);
  documents.close(d);
  EXPECT_EQ(vhost::Document::findByView(view), nullptr);
}

TEST_F(DocumentSuiteTest, ClosingADocumentEndsItsHandles) {
  vhost::Document* d = open();
  // The handles are taken before the close because d must not be used after it.
  const AIArtHandle t1 = handle("T1");
  const AILayerHandle top = d->layers()[0]->handle();
  const AIDocumentHandle h = d->handle();
  documents.close(d);
  EXPECT_EQ(vhost::Art::find(t1), nullptr);
  EXPECT_EQ(vhost::Layer::find(top), nullptr);
  EXPECT_EQ(vhost::Document::find(h), nullptr);
  // A new document never gets an old handle.
  vhost::Document* again = open();
  // If handles were reused, a stale one kept by a plug-in would silently lead to the new
  // document's objects.
  EXPECT_NE(again->handle(), h);
  EXPECT_NE(handle("T1"), t1);
}

TEST_F(DocumentSuiteTest, ANullAnswerCanStandForNoDocument) {
  open();
  // Here the call succeeds but answers null, unlike an injected error. It applies to one call, so
  // the second GetDocument gives the real document again.
  host.answerNull(kAIDocumentSuite, kAIDocumentSuiteVersion, 20, 1);
  AIDocumentHandle current = reinterpret_cast<AIDocumentHandle>(1);
  EXPECT_EQ(document->GetDocument(&current), kSPNoError);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(document->GetDocument(&current), kSPNoError);
  EXPECT_EQ(current, documents.current()->handle());
}

}  // namespace
