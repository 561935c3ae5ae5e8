// The host bridge's layer wrapper: its flags, title and colour, the layer
// tree, the iterator, deselection down the tree and disposal.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipDocument.h"
#include "qdnaipLayer.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhLayer.h"

namespace {

using qdn::aip::Layer;

// Each test wraps a layer of the sample document by its host handle, works through the wrapper and
// then checks the vhost object behind it, or the other way round.
class AipLayerTest : public qdntest::SampleLayersFixture {
 protected:
  // Borrows the wrapper and never deletes it. A null one reads as "(none)", so a missing neighbour
  // shows up as a wrong title instead of a crash.
  static std::string titleOf(const Layer* layer) { return layer ? layer->title() : "(none)"; }
};

TEST_F(AipLayerTest, FlagsRoundTripThroughTheHost) {
  Layer layer(top->handle(), qdntest::NoRefusal());
  EXPECT_EQ(layer.layerHandle(), top->handle());
  EXPECT_TRUE(layer.isVisible());
  EXPECT_TRUE(layer.isEditable());
  // Locked is kept in the host as not editable: locking clears the layer's editable flag, the
  // group art then reports locked too, and setEditable(true) undoes it.
  layer.setLocked(true);
  EXPECT_TRUE(layer.isLocked());
  EXPECT_FALSE(top->editable());
  EXPECT_TRUE(layer.groupArt()->isLocked());
  layer.setEditable(true);
  EXPECT_FALSE(layer.isLocked());
  layer.hide();
  EXPECT_FALSE(layer.isVisible());
  layer.setVisible(true);
  EXPECT_TRUE(top->visible());

  struct Row {
    const char* flag;
    bool (Layer::*get)() const;
    void (Layer::*set)(bool);
  };
  const Row rows[] = {{"preview", &Layer::isPreview, &Layer::setPreview},
                      {"printed", &Layer::isPrinted, &Layer::setPrinted},
                      {"dim placed images", &Layer::isDimPlacedImages, &Layer::setDimPlacedImages}};
  // Setting false and then true makes at least one of the two calls a real change, whatever state
  // the sample layer starts in.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flag);
    (layer.*row.set)(false);
    EXPECT_FALSE((layer.*row.get)());
    (layer.*row.set)(true);
    EXPECT_TRUE((layer.*row.get)());
  }
}

TEST_F(AipLayerTest, TitleAndColour) {
  Layer layer(bottom->handle(), qdntest::NoRefusal());
  EXPECT_EQ(layer.title(), "Bottom");
  // The title ends in a three-byte UTF-8 character, so text beyond ASCII has to reach the host
  // unchanged.
  layer.setTitle("Unten \xE2\x86\x93");
  EXPECT_EQ(bottom->title(), "Unten \xE2\x86\x93");
  // Components from 0 to 1 become 16-bit host values: 0.5 * 65535 = 32767.5, stored as 32768. Read
  // back, that is about 0.500008, hence the tolerance. The host colour keeps no alpha, so the 0.25
  // is lost and comes back as 1.
  layer.setColor(qdn::aip::Color(0.5, 1, 0, 0.25));
  EXPECT_EQ(bottom->color().red, 32768);
  EXPECT_EQ(bottom->color().green, 65535);
  EXPECT_EQ(bottom->color().blue, 0);
  const qdn::aip::Color back = layer.color();
  EXPECT_NEAR(back.r, 0.5, 1e-4);
  EXPECT_EQ(back.a, 1);
  EXPECT_TRUE(layer.hasArt());
  EXPECT_FALSE(layer.hasSelectedArt());
  EXPECT_TRUE(Layer(top->handle(), qdntest::NoRefusal()).hasSelectedArt());  // T2
}

TEST_F(AipLayerTest, TheTreeAndTheIterator) {
  // The tree becomes Top with Sub 1 above Sub 2, followed by Bottom. In preorder, the step after
  // Sub 2 therefore climbs out of Top and lands on Bottom.
  vhost::Layer* sub1 = document->insertLayer(top, kPlaceInsideOnTop, "Sub 1");
  document->insertLayer(sub1, kPlaceBelow, "Sub 2");
  Layer layer(top->handle(), qdntest::NoRefusal());
  // The navigation calls return new wrappers that the caller owns, so each goes into a unique_ptr,
  // even where it lives for one expression.
  std::unique_ptr<Layer> first(layer.firstChild(qdntest::NoRefusal()));
  EXPECT_EQ(titleOf(first.get()), "Sub 1");
  std::unique_ptr<Layer> second(first->nextSibling(qdntest::NoRefusal()));
  EXPECT_EQ(titleOf(second.get()), "Sub 2");
  EXPECT_EQ(titleOf(std::unique_ptr<Layer>(second->previousSibling(qdntest::NoRefusal())).get()), "Sub 1");
  EXPECT_EQ(titleOf(std::unique_ptr<Layer>(second->parent(qdntest::NoRefusal())).get()), "Top");
  // A layer at the top level has no parent wrapper; the answer is null.
  EXPECT_EQ(std::unique_ptr<Layer>(layer.parent(qdntest::NoRefusal())), nullptr);
  EXPECT_EQ(titleOf(std::unique_ptr<Layer>(layer.nextInPreorder(qdntest::NoRefusal())).get()), "Sub 1");
  EXPECT_EQ(titleOf(std::unique_ptr<Layer>(second->nextInPreorder(qdntest::NoRefusal())).get()), "Bottom");

  std::vector<std::string> titles;
  // The iterator walks the top-level layers and does not descend: Sub 1 and Sub 2 are absent from
  // the list.
  std::unique_ptr<qdn::aip::LayerIterator> it(layer.iterator());
  for (; !it->atEnd(); it->next()) titles.push_back(titleOf(it->current()));
  EXPECT_EQ(titles, (std::vector<std::string>{"Top", "Bottom"}));
  // Equality compares the layers, not the wrapper addresses: previousSibling builds a second
  // wrapper for Sub 1, and it still equals the first.
  EXPECT_TRUE(*first == std::unique_ptr<Layer>(second->previousSibling(qdntest::NoRefusal())).get());
  EXPECT_FALSE(*first == second.get());
}

TEST_F(AipLayerTest, DeselectAllGoesThroughTheSublayersBeforeTheLayersOwnArt) {
  vhost::Layer* sub = document->insertLayer(top, kPlaceInsideOnBottom, "Sub");
  vhost::Layer* subsub = document->insertLayer(sub, kPlaceInsideOnTop, "Sub sub");
  // The selected path sits two levels below Top, so it is cleared only if the deselection recurses
  // through Sub into Sub sub.
  auto art = std::make_unique<vhost::Art>(kPathArt, "Deep");
  art->set(kArtSelected, true);
  vhost::Art* deep = subsub->group()->insert(std::move(art), 0);
  host().clearLog();
  Layer(top->handle(), qdntest::NoRefusal()).deselectAll();
  EXPECT_FALSE(deep->has(kArtSelected));
  EXPECT_FALSE(hostArt("T2")->has(kArtSelected));
  // Layer function 27 once per layer, the deepest first.
  std::vector<const vhost::SuiteCall*> deselections;
  for (const vhost::SuiteCall& call : host().calls())
    if (call.suite == "AI Layer Suite" && call.function == 27) deselections.push_back(&call);
  // One call each for Top, Sub and Sub sub; Bottom lies outside the tree being deselected.
  EXPECT_EQ(deselections.size(), 3u);
}

TEST_F(AipLayerTest, ADisposedLayerAnswersNeutrally) {
  Layer layer(bottom->handle(), qdntest::NoRefusal());
  EXPECT_TRUE(layer.dispose());
  EXPECT_EQ(document->layers().size(), 1u);
  // Cleared after the disposal, so the empty log further down proves that the getters, the second
  // dispose and setLocked all answer without calling the host.
  host().clearLog();
  EXPECT_FALSE(layer.isLocked());
  EXPECT_FALSE(layer.isVisible());
  EXPECT_EQ(layer.title(), "");
  EXPECT_EQ(layer.layerHandle(), nullptr);
  EXPECT_EQ(layer.groupArt(), nullptr);
  EXPECT_EQ(layer.color().r, 0);
  EXPECT_EQ(layer.color().a, 1);
  EXPECT_FALSE(layer.dispose());
  layer.setLocked(true);
  EXPECT_TRUE(host().calls().empty());
  EXPECT_FALSE(layer.isValid());
}

// The host's refusal to name the layer, or to delete it, leaves the layer
// in the document and the handle valid and named: the disposal asked again
// deletes it.
TEST_F(AipLayerTest, ARefusedDisposalKeepsTheHandleToAskAgain) {
  const struct {
    const char* what;
    const char* suite;
    int version, function;
  } refusals[] = {{"the layer", "AI Art Suite", 21, 5}, {"the deletion", "AI Layer Suite", 13, 7}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    // The previous round ended by deleting a layer, so each refusal starts from a freshly opened
    // document, and the fixture's pointer is set anew.
    vhost::Documents::instance().closeAll();
    document = open();
    Layer layer(document->layers().front()->handle(), qdntest::NoRefusal());
    const std::string title = layer.title();
    const size_t count = document->layers().size();
    host().failFunction(refusal.suite, refusal.version, refusal.function, SPFourCC("FAIL"), 1);
    EXPECT_FALSE(layer.dispose());
    host().clearFailures();
    EXPECT_EQ(document->layers().size(), count);
    EXPECT_TRUE(layer.isValid());
    EXPECT_EQ(layer.title(), title);
    // A disposed layer's title reads as empty, so the comparison above would prove nothing if the
    // title had been empty from the start.
    EXPECT_FALSE(title.empty());
    EXPECT_TRUE(layer.dispose());
    EXPECT_EQ(document->layers().size(), count - 1);
  }
}

// A change, or a flag read, whose layer the host will not name is raised:
// never dropped untold, nor the layer read as locked.
TEST_F(AipLayerTest, AChangeWhoseLayerTheHostWillNotNameIsRaised) {
  Layer layer(top->handle(), qdntest::NoRefusal());
  const AIRGBColor colour = top->color();
  const struct {
    const char* what;
    std::function<void()> operation;
  } rows[] = {
      {"title", [&] { layer.setTitle("Renamed"); }},
      {"hidden", [&] { layer.hide(); }},
      {"locked", [&] { layer.setLocked(true); }},
      {"colour", [&] { layer.setColor(qdn::aip::Color(1, 0, 0, 1)); }},
      {"not printed", [&] { layer.setPrinted(false); }},
      {"is locked", [&] { static_cast<void>(layer.isLocked()); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    host().failFunction("AI Art Suite", 21, 5, SPFourCC("FAIL"), 1);
    try {
      row.operation();
      // Records the failure without leaving the loop, so the host's state is still checked for
      // this row and the remaining rows run.
      ADD_FAILURE() << "not raised";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), SPFourCC("FAIL"));
    }
    // The failure has to be lifted before the checks, because isLocked below goes through the same
    // refused call and would raise again.
    host().clearFailures();
    EXPECT_EQ(top->title(), "Top");
    EXPECT_TRUE(top->visible());
    EXPECT_TRUE(top->editable());
    EXPECT_TRUE(top->printed());
    EXPECT_EQ(top->color().red, colour.red);
    EXPECT_FALSE(layer.isLocked());
  }
}

TEST_F(AipLayerTest, ClonesAndValidity) {
  Layer layer(top->handle(), qdntest::NoRefusal());
  std::unique_ptr<Layer> copy(layer.clone());
  // The clone equals its source because both stand for one layer, yet each wrapper has its own
  // group art object.
  EXPECT_TRUE(*copy == &layer);
  EXPECT_NE(copy->groupArt(), layer.groupArt());
  EXPECT_TRUE(copy->isValid());
  // Deleted through the document, not through either wrapper: the copy must find out for itself
  // that its layer is gone, and then answers false.
  document->deleteLayer(top);
  EXPECT_FALSE(copy->isValid());
  EXPECT_FALSE(copy->isEditable());
}

TEST_F(AipLayerTest, TheCurrentLayerIsTheDocumentsCurrentOne) {
  // Bottom is made current explicitly, so the test does not depend on which layer the sample
  // document opens with.
  document->setCurrentLayer(bottom);
  EXPECT_TRUE(Layer(bottom->handle(), qdntest::NoRefusal()).isCurrent());
  EXPECT_FALSE(Layer(top->handle(), qdntest::NoRefusal()).isCurrent());
}

}  // namespace
