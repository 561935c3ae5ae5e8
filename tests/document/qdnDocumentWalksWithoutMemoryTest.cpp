// The walks of the document model that make a wrapper or a handle at each
// step (the layer and art iterators, deselection down the layer tree, the
// walks of a group's children and of an art's ancestors, the handles'
// steps), with one allocation of the plug-in's refused at a time, at every
// one a walk makes, on a document of several layers and sublayers: each
// walk ends or throws, never frees a wrapper twice nor loses one (the
// sanitizer build's checks, and the fixture's: no record left), and an
// iterator whose step failed stays where it was and goes on from there.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipArtboard.h"
#include "qdnaipDocument.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLayer.h"
#include "qdncoreArt.h"
#include "qdncoreArtboard.h"
#include "qdncoreHostContainers.h"
#include "qdncoreLayer.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhHost.h"
#include "vhLayer.h"
#include "vhRefusedAllocations.h"

namespace {
namespace qdnDocumentWalksWithoutMemoryTest {

// Three top layers; the first holds two sublayers, the second of which has
// one of its own; selected art on every level; a group of three and a
// dictionary with hidden and plain keys.
const char kLayeredDocument[] = R"({"name": "Layered", "layers": [
  {"name": "A", "art": [
    {"type": "layer", "name": "A1", "art": [
      {"type": "path", "name": "PA1", "bounds": [0, 0, 10, 10], "selected": true}]},
    {"type": "layer", "name": "A2", "art": [
      {"type": "layer", "name": "A2a", "art": [
        {"type": "path", "name": "PA2a", "bounds": [0, 0, 10, 10], "selected": true}]},
      {"type": "path", "name": "PA2", "bounds": [0, 0, 10, 10], "selected": true}]},
    {"type": "group", "name": "G", "selected": true, "art": [
      {"type": "path", "name": "G1", "bounds": [0, 0, 10, 10]},
      {"type": "group", "name": "G2", "art": [
        {"type": "path", "name": "G2a", "bounds": [20, 0, 10, 10]}]},
      {"type": "path", "name": "G3", "bounds": [40, 0, 10, 10],
       "dictionary": {"one": 1, "-hidden": 2, "two": "2"}}]}]},
  {"name": "B", "art": [{"type": "path", "name": "PB", "bounds": [0, 0, 10, 10], "selected": true}]},
  {"name": "C", "art": [{"type": "path", "name": "PC", "bounds": [0, 0, 10, 10], "selected": true}]}]})";

// While it lives, refuses the `nth` allocation of this thread's that is
// not the host's own work (a host answers its own failures with codes).
std::atomic<long> gFailing{0};
std::atomic<long> gCounted{0};
thread_local bool tCounting = false;

bool refused(std::size_t, bool) {
  if (!tCounting || vhost::HostWork::running()) return false;
  return ++gCounted == gFailing.load();
}

class Refusing {
 public:
  explicit Refusing(long nth) {
    gCounted = 0;
    gFailing = nth;
    vhost::setAllocationRefusal(refused);
    tCounting = true;
  }
  ~Refusing() {
    tCounting = false;
    vhost::setAllocationRefusal(nullptr);
    gFailing = 0;
  }
  bool reached() const { return gCounted.load() >= gFailing.load(); }
};

class DocumentWalksWithoutMemory : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kLayeredDocument);
  }

  // The first top layer's host handle.
  AILayerHandle firstLayer() const { return document->layers()[0]->handle(); }

  // Runs `walk` with its first allocation refused, then its second, and so
  // on until one whole walk makes fewer: each either ends or throws
  // std::bad_alloc. Answers the number of points tried.
  long everyPoint(const std::function<void()>& walk) {
    long point = 1;
    for (;; ++point) {
      Refusing refusing(point);
      try {
        walk();
      } catch (const std::bad_alloc&) {
        continue;
      }
      if (!refusing.reached()) break;
    }
    return point;
  }

  vhost::Document* document = nullptr;
};

std::string titleOf(const qdn::aip::Layer* layer) { return layer ? layer->title() : "(none)"; }

std::string layerTitle(AILayerHandle handle) {
  vhost::Layer* found = vhost::Layer::find(handle);
  return found ? found->title() : "(none)";
}

std::string artName(AIArtHandle handle) {
  vhost::Art* found = vhost::Art::find(handle);
  return found ? found->name() : "(none)";
}

TEST_F(DocumentWalksWithoutMemory, EveryWalkEndsOrThrowsWithNothingLostOrFreedTwice) {
  struct Row {
    const char* walk;
    std::function<void()> run;
  };
  qdn::aip::Artboard* wrapper = new qdn::aip::Artboard(0);
  const qdn::core::Artboard artboard(wrapper);
  if (artboard.isEmpty()) delete wrapper;
  const std::unique_ptr<qdn::core::ai::Dictionary> dictionary(qdn::core::Art(handle("G3")).dictionary());
  const Row rows[] = {
      {"the document's deselection down every layer", [] { qdn::aip::Document().deselectAll(); }},
      {"a layer's deselection down its sublayers",
       [this] { qdn::aip::Layer(firstLayer()).deselectAll(); }},
      {"the layer iterator",
       [this] {
         qdn::aip::LayerIterator layers(new qdn::aip::Layer(firstLayer()), true);
         for (; !layers.atEnd(); layers.next()) titleOf(layers.current());
       }},
      {"the art iterator, both ways",
       [] {
         qdn::aip::Art g1(handle("G1"));
         qdn::aip::Art::Iterator arts(g1.clone(), true);
         while (!arts.atEnd()) arts.next();
         qdn::aip::Art::Iterator back(new qdn::aip::Art(handle("G3")), true);
         while (!back.atEnd()) back.previous();
       }},
      {"a group's children counted, selected and measured",
       [] {
         qdn::aip::Art group(handle("G"));
         group.childCount();
         group.select();
         group.signedArea();
       }},
      {"an art's ancestors", [] { qdn::aip::Art(handle("G2a")).hasLockedAncestor(); }},
      {"the handles' steps and iterator",
       [] {
         const qdn::core::Art g(handle("G"));
         std::unique_ptr<qdn::core::Art> first(g.firstChild());
         for (qdn::core::Art::Iterator it = first->begin(); !it.atEnd(); it.next())
           std::unique_ptr<qdn::core::Art>(it.art());
         std::unique_ptr<qdn::core::Art> up(first->parent());
         std::unique_ptr<qdn::core::Layer> layer(first->layer());
         std::unique_ptr<qdn::core::Layer> sub(layer->firstChild());
         std::unique_ptr<qdn::core::Layer> next(sub->nextSibling());
       }},
      {"the art on an artboard", [&artboard] { artboard.artOnArtboard(); }},
      {"a dictionary's keys", [&dictionary] { dictionary->keys(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.walk);
    EXPECT_GT(everyPoint(row.run), 1) << "the walk allocates";
  }
}

// A step refused leaves the iterator where it was: taken again it goes on
// to the same layers, and the iterator lets go of each wrapper once.
TEST_F(DocumentWalksWithoutMemory, ALayerIteratorsRefusedStepLeavesItWhereItWas) {
  const std::vector<std::string> all{"A", "B", "C"};
  for (long point = 1;; ++point) {
    SCOPED_TRACE(point);
    qdn::aip::LayerIterator layers(new qdn::aip::Layer(firstLayer()), true);
    std::vector<AILayerHandle> seen;
    seen.reserve(8);
    bool refusedOnce = false;
    {
      Refusing refusing(point);
      for (; !layers.atEnd();) {
        seen.push_back(layers.current()->layerHandle());
        try {
          layers.next();
        } catch (const std::bad_alloc&) {
          refusedOnce = true;
          break;
        }
      }
      if (!refusing.reached()) break;
    }
    if (refusedOnce)
      for (;;) {
        layers.next();
        if (layers.atEnd()) break;
        seen.push_back(layers.current()->layerHandle());
      }
    std::vector<std::string> titles;
    for (AILayerHandle layer : seen) titles.push_back(layerTitle(layer));
    EXPECT_EQ(titles, all);
  }
}

TEST_F(DocumentWalksWithoutMemory, AnArtIteratorsRefusedStepLeavesItWhereItWas) {
  const std::vector<std::string> forward{"G1", "G2", "G3"};
  for (long point = 1;; ++point) {
    SCOPED_TRACE(point);
    qdn::aip::Art::Iterator arts(new qdn::aip::Art(handle("G1")), true);
    std::vector<AIArtHandle> seen;
    seen.reserve(8);
    bool refusedOnce = false;
    {
      Refusing refusing(point);
      while (!arts.atEnd()) {
        seen.push_back(arts.current()->artHandle());
        try {
          arts.next();
        } catch (const std::bad_alloc&) {
          refusedOnce = true;
          break;
        }
      }
      if (!refusing.reached()) break;
    }
    if (refusedOnce)
      for (arts.next(); !arts.atEnd(); arts.next()) seen.push_back(arts.current()->artHandle());
    std::vector<std::string> names;
    for (AIArtHandle art : seen) names.push_back(artName(art));
    EXPECT_EQ(names, forward);
  }
}

}  // namespace qdnDocumentWalksWithoutMemoryTest
}  // namespace
