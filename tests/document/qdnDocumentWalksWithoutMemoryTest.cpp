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
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdncoreArt.h"
#include "qdncoreArtboard.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreHostContainers.h"
#include "qdncoreLayer.h"
#include "qdncoreUID.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhHost.h"
#include "vhLayer.h"
#include "vhRefusedAllocations.h"

extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {
namespace qdnDocumentWalksWithoutMemoryTest {

// Three top layers; the first holds two sublayers, the second of which has
// one of its own; selected art on every level; a group of three and a
// dictionary with hidden and plain keys, a value of every kind, a reference
// to art, an array and a dictionary inside it.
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
       "dictionary": {"one": 1, "-hidden": 2, "two": "2", "half": 0.5, "yes": true, "first": {"art": "G1"},
                      "list": [1, "a", {"art": "G1"}, [2], {"k": 3}], "inner": {"k": 3, "l": "4"}}}]}]},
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
  // std::bad_alloc. With `noSuitesHeld`, each point starts with every suite
  // given back (but the document's), so that the suites' acquisitions are
  // among its points.
  // Answers the number of points tried.
  long everyPoint(const std::function<void()>& walk, bool noSuitesHeld = false) {
    long point = 1;
    for (;; ++point) {
      if (noSuitesHeld) {
        qdn::aip::releaseAllSuites();
        // The host-application object keeps the document's object from one
        // point to the next: made before the point, so that every point
        // starts alike and the points run through the call in order.
        qdn::aip::Illustrator::instance()->currentDocument();
      }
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

// Every public call of the document, art, layer, dictionary, array and
// entry handles that walks the document, matches art or acquires suites,
// each point of it refused in turn from no suite held: each call ends or
// throws std::bad_alloc (no std::terminate from a destructor that acquires
// as it lets go), leaves no wrapper registered, and leaks nothing (the leak
// sanitizer's check after each row; the fixture's: every host answer given
// back, no record left).
TEST_F(DocumentWalksWithoutMemory, EveryCallOfTheHandlesEndsOrThrowsWithNothingLeaked) {
  using qdn::core::ai::Array;
  using qdn::core::ai::Dictionary;
  using qdn::core::ai::Entry;
  const AIArtHandle g = handle("G"), g1 = handle("G1"), g2 = handle("G2"), g3 = handle("G3");
  // The art's dictionary, its array and its entries, made anew at each point.
  const auto dictionaryOf = [g3] { return std::unique_ptr<Dictionary>(qdn::core::Art(g3).dictionary()); };
  const auto listOf = [dictionaryOf] {
    Array list;
    dictionaryOf()->getArray("list", list);
    return list;
  };
  const auto entryOf = [dictionaryOf](const char* key) {
    Entry entry;
    dictionaryOf()->getEntry(key, entry);
    return entry;
  };
  struct Row {
    const char* call;
    std::function<void()> run;
  };
  const Row rows[] = {
      // The current document.
      {"CurrentDocument::artOfTypes into handles",
       [] {
         qdn::core::ArtVector arts;
         qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskAll);
         qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskGroup | qdn::core::ArtTypeMaskPath);
       }},
      {"CurrentDocument::artOfTypes into a list, each asked for",
       [] {
         qdn::core::ArtList arts;
         qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskGroup | qdn::core::ArtTypeMaskPath);
         for (size_t i = 0; i < arts.size(); ++i) arts.at(i).isLocked();
       }},
      {"CurrentDocument::deselectAll", [] { qdn::core::CurrentDocument().deselectAll(); }},
      {"CurrentDocument::layer and layerCount",
       [] {
         const qdn::core::CurrentDocument document;
         for (int32_t i = 0; i <= document.layerCount(); ++i) std::unique_ptr<qdn::core::Layer>(document.layer(i));
       }},
      // Art.
      {"Art::matchingArt",
       [g] {
         qdn::core::Art(g).matchingArt({{qdn::core::ArtTypeMaskAll, 0, 0}});
         qdn::core::Art(g).matchingArt({{qdn::core::ArtTypeMaskPath | qdn::core::ArtTypeMaskGroup,
                                         qdn::core::ArtAttributeSelected, qdn::core::Art::MatchAttributesClear}});
       }},
      {"Art::parent, firstChild, lastChild, nextSibling, previousSibling",
       [g, g2] {
         const qdn::core::Art art(g2);
         std::unique_ptr<qdn::core::Art>(art.parent());
         std::unique_ptr<qdn::core::Art>(qdn::core::Art(g).firstChild());
         std::unique_ptr<qdn::core::Art>(qdn::core::Art(g).lastChild());
         std::unique_ptr<qdn::core::Art>(art.nextSibling());
         std::unique_ptr<qdn::core::Art>(art.previousSibling());
       }},
      {"Art::begin and its iterator",
       [g1] {
         for (qdn::core::Art::Iterator it = qdn::core::Art(g1).begin(); !it.atEnd(); it.next())
           std::unique_ptr<qdn::core::Art>(it.art());
       }},
      {"Art::dictionary", [g3] { std::unique_ptr<Dictionary>(qdn::core::Art(g3).dictionary()); }},
      {"Art::layer", [g2] { std::unique_ptr<qdn::core::Layer>(qdn::core::Art(g2).layer()); }},
      {"Art::uid", [g1] { std::unique_ptr<qdn::core::UID>(qdn::core::Art(g1).uid()); }},
      {"Art::artboards", [g1] { qdn::core::Art(g1).artboards(); }},
      {"Art::hasSelectedAncestor, hasLockedAncestor, hasHiddenAncestor",
       [g1] {
         const qdn::core::Art art(g1);
         art.hasSelectedAncestor();
         art.hasLockedAncestor();
         art.hasHiddenAncestor();
       }},
      // Layers.
      {"Layer::art, parent, firstChild, nextSibling, previousSibling",
       [] {
         const std::unique_ptr<qdn::core::Layer> top(qdn::core::CurrentDocument().layer(0));
         std::unique_ptr<qdn::core::Art>(top->art());
         const std::unique_ptr<qdn::core::Layer> sub(top->firstChild());
         std::unique_ptr<qdn::core::Layer>(sub->parent());
         const std::unique_ptr<qdn::core::Layer> next(sub->nextSibling());
         std::unique_ptr<qdn::core::Layer>(next->previousSibling());
       }},
      {"Layer::nextInPreorder, every layer",
       [] {
         std::unique_ptr<qdn::core::Layer> layer(qdn::core::CurrentDocument().layer(0));
         while (layer) layer.reset(layer->nextInPreorder());
       }},
      {"Layer::deselectAll, hasSelectedArt, hasArt",
       [] {
         const std::unique_ptr<qdn::core::Layer> top(qdn::core::CurrentDocument().layer(0));
         top->hasArt();
         top->hasSelectedArt();
         top->deselectAll();
       }},
      // Dictionaries.
      {"Dictionary::getInteger",
       [dictionaryOf] {
         int64_t value = 0;
         dictionaryOf()->getInteger("one", value);
       }},
      {"Dictionary::getBool, getReal, getString",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         bool yes = false;
         double half = 0;
         std::string two;
         dictionary->getBool("yes", yes);
         dictionary->getReal("half", half);
         dictionary->getString("two", two);
       }},
      {"Dictionary::getEntry, getArray, getDictionary",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         Entry entry;
         Array list;
         Dictionary inner;
         dictionary->getEntry("one", entry);
         dictionary->getArray("list", list);
         dictionary->getDictionary("inner", inner);
       }},
      {"Dictionary::getUID, getArt",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         qdn::core::UID uid;
         qdn::core::Art art;
         dictionary->getUID("first", uid);
         dictionary->getArt("first", art);
       }},
      {"Dictionary::hasKey and keys",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         dictionary->hasKey("one");
         dictionary->keys();
       }},
      {"Dictionary's setters",
       [dictionaryOf, g1] {
         const auto dictionary = dictionaryOf();
         Dictionary inner;
         Array list;
         Entry entry;
         dictionary->getDictionary("inner", inner);
         dictionary->getArray("list", list);
         dictionary->getEntry("one", entry);
         dictionary->setBool("wb", true);
         dictionary->setInteger("wi", 5);
         dictionary->setReal("wr", 1.5);
         dictionary->setString("ws", "text");
         dictionary->setEntry("we", entry);
         dictionary->setArray("wa", list);
         dictionary->setDictionary("wd", inner);
         const qdn::core::Art art(g1);
         dictionary->setArt("wt", art);
         const std::unique_ptr<qdn::core::UID> uid(art.uid());
         if (uid) dictionary->setUID("wu", *uid);
       }},
      {"Dictionary::removeKey and clear",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         Dictionary inner;
         dictionary->getDictionary("inner", inner);
         inner.removeKey("k");
         inner.clear();
       }},
      // Arrays.
      {"Array's getters",
       [listOf] {
         const Array list = listOf();
         Entry entry;
         int64_t one = 0;
         std::string a;
         qdn::core::Art art;
         qdn::core::UID uid;
         Array inner;
         Dictionary dictionary;
         list.size();
         list.getEntry(0, entry);
         list.getInteger(0, one);
         list.getString(1, a);
         list.getArt(2, art);
         list.getUID(2, uid);
         list.getArray(3, inner);
         list.getDictionary(4, dictionary);
       }},
      {"Array's setters, clone, swapEntries, removeEntry and clear",
       [listOf, g1] {
         Array copy = listOf().clone();
         Entry entry;
         copy.getEntry(0, entry);
         copy.appendEntry(entry);
         copy.setEntry(0, entry);
         copy.setBool(1, true);
         copy.setInteger(1, 2);
         copy.setReal(1, 2.5);
         copy.setString(1, "b");
         copy.setArray(1, Array(listOf()));
         copy.setArt(1, qdn::core::Art(g1));
         copy.swapEntries(0, 1);
         copy.removeEntry(0);
         copy.clear();
       }},
      // Entries.
      {"Entry's conversions",
       [entryOf] {
         int64_t one = 0;
         std::string two;
         Array list;
         Dictionary inner;
         qdn::core::UID uid;
         qdn::core::Art art;
         entryOf("one").asInteger(one);
         entryOf("two").asString(two);
         entryOf("list").asArray(list);
         entryOf("inner").asDictionary(inner);
         entryOf("first").asUID(uid);
         entryOf("first").asArt(art);
       }},
  };
  // A leak stays found by every later check: the checks stop at the first.
  bool leakChecks = __lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() == 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    EXPECT_GT(everyPoint(row.run, true), 1) << "the call allocates";
    qdn::aip::PluginGlobals* globals = qdn::aip::pluginGlobals();
    EXPECT_TRUE(globals->arrays.empty() && globals->dictionaries.empty() && globals->entries.empty() &&
                globals->uids.empty())
        << "a wrapper left registered";
    if (leakChecks && __lsan_do_recoverable_leak_check() != 0) {
      ADD_FAILURE() << "leaked (the report above)";
      leakChecks = false;
    }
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
