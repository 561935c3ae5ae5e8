// The public layer handle: one shared record per host layer, forwarding to
// the wrapper, the group art, and turning a sublayer into a group.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qdnDocumentFixture.h"
#include "qdnaipLayer.h"
#include "qdncoreArt.h"
#include "qdncoreLayer.h"
#include "qdncoreLayerData.h"
#include "vhArt.h"
#include "vhDocument.h"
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
