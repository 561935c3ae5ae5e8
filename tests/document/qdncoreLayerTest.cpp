// The public layer handle: one shared record per host layer, forwarding to
// the wrapper, the group art, and turning a sublayer into a group.

#include <AIArt.h>
#include <AILayer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipLayer.h"
#include "qdncoreArt.h"
#include "qdncoreLayer.h"
#include "qdncoreLayerData.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLayer.h"

namespace {
namespace qdncoreLayerTest {

using qdn::core::Layer;

class LayerTest : public qdntest::SampleLayersFixture {
 protected:
  // A handle of a host layer, through a new wrapper.
  static std::unique_ptr<Layer> handleOf(vhost::Layer* layer) {
    return std::unique_ptr<Layer>(qdn::core::layerFromWrapper(new qdn::aip::Layer(layer->handle(), qdntest::NoRefusal())));
  }
  int32_t recordCount(vhost::Layer* layer) {
    qdn::core::__IntLayerData* data = nullptr;
    return registry().layers.get(layer->handle(), data) && data ? data->refCount : 0;
  }
  qdn::core::CoreGlobals& registry() { return *qdn::core::coreGlobals(); }
};

TEST_F(LayerTest, HandlesOfOneLayerShareOneRecord) {
  auto first = handleOf(top);
  qdn::aip::Layer* second = new qdn::aip::Layer(top->handle(), qdntest::NoRefusal());
  Layer again(second);
  EXPECT_EQ(second, nullptr);  // the record had a wrapper already
  EXPECT_TRUE(again == *first);
  EXPECT_EQ(recordCount(top), 2);
  {
    std::unique_ptr<qdn::core::Art> art(qdn::core::Art(hostArt("T2")->handle()).parent());
    std::unique_ptr<Layer> fromArt(qdn::core::Art(hostArt("T2")->handle()).layer());
    EXPECT_TRUE(*fromArt == *first);
    EXPECT_EQ(recordCount(top), 3);
  }
  Layer copy(again);
  copy = *handleOf(bottom);
  EXPECT_TRUE(copy != again);
  EXPECT_EQ(recordCount(top), 2);
  EXPECT_EQ(recordCount(bottom), 1);
  first.reset();
  EXPECT_EQ(again.title(), "Top");
}

TEST_F(LayerTest, OperationsForwardToTheWrapper) {
  auto layer = handleOf(bottom);
  EXPECT_EQ(layer->layerHandle(), bottom->handle());
  EXPECT_TRUE(layer->isLocked());
  layer->setLocked(false);
  EXPECT_TRUE(bottom->editable());
  layer->setVisible(false);
  EXPECT_FALSE(bottom->visible());
  EXPECT_FALSE(layer->isVisible());
  layer->show();
  layer->setTitle("Base");
  EXPECT_EQ(layer->title(), "Base");
  layer->setColor(qdn::core::Color(1, 0, 0.5, 1));
  EXPECT_EQ(bottom->color().red, 65535);
  EXPECT_EQ(layer->color(), qdn::core::Color(1, 0, 32768 / 65535.0, 1));
  EXPECT_TRUE(layer->hasArt());
  std::unique_ptr<Layer> previous(layer->previousSibling());
  EXPECT_EQ(previous->title(), "Top");
  EXPECT_TRUE(previous->hasSelectedArt());
  previous->deselectAll();
  EXPECT_FALSE(previous->hasSelectedArt());
  EXPECT_EQ(layer->nextSibling(), nullptr);
  std::unique_ptr<qdn::core::Art> group(layer->art());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->artHandle(), bottom->group()->handle());
  EXPECT_TRUE(layer->isValid());
  EXPECT_TRUE(layer->dispose());
  EXPECT_FALSE(layer->isValid());
}

// A disposed wrapper names no layer, so no handle of it compares equal to
// another, nor to itself; handles of a live layer still do.
TEST_F(LayerTest, ADisposedLayerIsEqualToNoHandleNotEvenItself) {
  auto first = handleOf(bottom);
  Layer second(*first);
  EXPECT_TRUE(*first == second);
  EXPECT_TRUE(*first == *first);
  EXPECT_TRUE(second.dispose());
  EXPECT_FALSE(*first == second);
  EXPECT_FALSE(second == *first);
  EXPECT_FALSE(*first == *first);
  EXPECT_TRUE(*first != second);
  EXPECT_TRUE(*first != *first);
  auto live = handleOf(top);
  EXPECT_TRUE(*live != *first);
  EXPECT_TRUE(*first != *live);
}

TEST_F(LayerTest, OnlyASublayerWithoutSublayersTurnsIntoAGroup) {
  vhost::Layer* sub = document->insertLayer(top, kPlaceInsideOnTop, "Sub");
  vhost::Layer* subsub = document->insertLayer(sub, kPlaceInsideOnTop, "Sub sub");
  EXPECT_FALSE(handleOf(top)->changeToGroup());  // top level
  EXPECT_FALSE(handleOf(sub)->changeToGroup());  // has a sublayer
  EXPECT_EQ(document->layers().size(), 2u);

  const AILayerHandle handle = subsub->handle();
  auto layer = handleOf(subsub);
  Layer sharing(*layer);
  EXPECT_TRUE(layer->changeToGroup());
  EXPECT_TRUE(layer->isEmpty());
  EXPECT_TRUE(sharing.isEmpty());
  EXPECT_FALSE(registry().layers.contains(handle));
  EXPECT_EQ(vhost::Layer::find(handle), nullptr);
}

// A layer's art holding a path, a sublayer (with a path and a sublayer of
// its own) and a path. Clearing it is whole or nothing: every child goes,
// the sublayer with its layer and everything on it; or, where the host will
// not name a sublayer's layer or refuses a step, nothing goes and the call
// says so (false, or the host's refusal raised).
TEST_F(LayerTest, ClearingALayerThatHoldsASublayerIsWholeOrNothing) {
  const char* const kNested = R"({"name": "Nested", "layers": [
    {"name": "Top", "art": [
      {"type": "path", "name": "First", "bounds": [0, 0, 10, 10]},
      {"type": "layer", "name": "Sub", "art": [
        {"type": "path", "name": "Inner", "bounds": [20, 0, 10, 10]},
        {"type": "layer", "name": "Deep", "art": [{"type": "path", "name": "Deepest", "bounds": [40, 0, 5, 5]}]}]},
      {"type": "path", "name": "Last", "bounds": [60, 0, 10, 10]}]},
    {"name": "Bottom", "art": [{"type": "path", "name": "Below", "bounds": [0, 50, 10, 10]}]}]})";
  // The art of these names, then the titles of the sublayers.
  const std::vector<std::string> everything = {"First", "Inner", "Deepest", "Last", "Sub", "Deep"};
  const auto present = [&] {
    std::vector<std::string> found;
    for (const std::string& name : everything)
      if (hostArt(name)) found.push_back(name);
    vhost::Document* current = vhost::Documents::instance().current();
    std::unique_ptr<Layer> sub(handleOf(current->layers()[0])->firstChild());
    if (!sub) return found;
    found.push_back(sub->title());
    std::unique_ptr<Layer> deep(sub->firstChild());
    if (deep) found.push_back(deep->title());
    return found;
  };
  vhost::Host& host = vhost::Host::instance();
  const SPErr kRefused = SPFourCC("NOPE");
  struct Refusal {
    const char* what;
    std::function<void()> arrange;
    bool raised;  // else the answer false
  };
  const Refusal refusals[] = {
      {"the host does not say whether a child is a layer's group",
       [&] { host.failFunction(kAIArtSuite, kAIArtSuiteVersion, 37, kRefused, 1, 1); }, true},
      {"the host refuses to name the sublayer's layer",
       [&] { host.failFunction(kAIArtSuite, kAIArtSuiteVersion, 5, kRefused, 1); }, true},
      {"the host names no layer for the sublayer", [&] { host.answerNull(kAIArtSuite, kAIArtSuiteVersion, 5, 1); },
       false},
      {"the host refuses the step to the last child",
       [&] { host.failFunction(kAIArtSuite, kAIArtSuiteVersion, 11, kRefused, 1, 1); }, true},
      {"the host refuses to delete the sublayer",
       [&] { host.failFunction(kAILayerSuite, kAILayerSuiteVersion, 7, kRefused, 1); }, true},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    vhost::Document* nested = open(kNested);
    std::unique_ptr<qdn::core::Art> art(handleOf(nested->layers()[0])->art());
    ASSERT_NE(art, nullptr);
    ASSERT_EQ(present(), everything);
    refusal.arrange();
    if (refusal.raised) {
      EXPECT_THROW(art->disposeChildren(), ai::Error);
    } else {
      EXPECT_FALSE(art->disposeChildren());
    }
    host.clearFailures();
    EXPECT_EQ(present(), everything);
    EXPECT_EQ(art->childCount(), 3);
  }

  vhost::Document* nested = open(kNested);
  std::unique_ptr<Layer> top = handleOf(nested->layers()[0]);
  std::unique_ptr<Layer> sub(top->firstChild());
  ASSERT_NE(sub, nullptr);
  const AILayerHandle subHandle = sub->layerHandle();
  std::unique_ptr<qdn::core::Art> art(top->art());
  qdn::core::Art inner(hostArt("Inner")->handle());
  EXPECT_TRUE(art->disposeChildren());
  EXPECT_EQ(present(), std::vector<std::string>());
  EXPECT_EQ(art->childCount(), 0);
  EXPECT_EQ(vhost::Layer::find(subHandle), nullptr);
  std::unique_ptr<Layer> none(top->firstChild());
  EXPECT_EQ(none, nullptr);
  // The handles held of what went answer neutrally; the layer and the one
  // beside it stay.
  EXPECT_FALSE(sub->isValid());
  EXPECT_FALSE(inner.isValid());
  EXPECT_TRUE(top->isValid());
  EXPECT_EQ(top->title(), "Top");
  EXPECT_NE(hostArt("Below"), nullptr);
  EXPECT_EQ(nested->layers().size(), 2u);
}

TEST_F(LayerTest, AnEmptyHandleAnswersNeutrally) {
  detachRegistry();
  auto layer = handleOf(top);  // without the registry: empty, and the wrapper deleted
  attachRegistry();
  EXPECT_TRUE(layer->isEmpty());
  host().clearLog();
  EXPECT_EQ(layer->layerHandle(), nullptr);
  EXPECT_FALSE(layer->isLocked());
  EXPECT_FALSE(layer->isVisible());
  EXPECT_EQ(layer->title(), "");
  EXPECT_EQ(layer->art(), nullptr);
  EXPECT_EQ(layer->parent(), nullptr);
  EXPECT_EQ(layer->color(), qdn::core::Color(0, 0, 0, 1));
  EXPECT_FALSE(layer->changeToGroup());
  layer->setLocked(true);
  layer->deselectAll();
  EXPECT_TRUE(host().calls().empty());
  auto other = handleOf(top);
  EXPECT_TRUE(*layer != *other);
}

}  // namespace qdncoreLayerTest
}  // namespace
