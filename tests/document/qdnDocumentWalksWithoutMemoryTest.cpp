// The walks of the document model that make a wrapper or a handle at each
// step (the layer and art iterators, deselection down the layer tree, the
// walks of a group's children and of an art's ancestors, the handles'
// steps), with one allocation of the plug-in's refused at a time, at every
// one a walk makes, on a document of several layers and sublayers: each
// walk ends or throws, never frees a wrapper twice nor loses one (the
// sanitizer build's checks, and the fixture's: no record left), gives
// back at each point everything the host handed out, answers as the whole
// walk does when it ends, and an iterator whose step failed stays where it
// was and goes on from there.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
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
#include "qdnaipFont.h"
#include "qdnaipPersistentValues.h"
#include "qdncoreArt.h"
#include "qdncoreArtColor.h"
#include "qdncoreArtStyle.h"
#include "qdncoreArtboard.h"
#include "qdncoreGradient.h"
#include "qdncorePattern.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreHostContainers.h"
#include "qdncoreLayer.h"
#include "qdncoreUID.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhPaint.h"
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
  {"name": "C", "art": [{"type": "path", "name": "PC", "bounds": [0, 0, 10, 10], "selected": true},
    {"type": "path", "name": "Painted", "bounds": [0, 0, 10, 10], "style": "Plain",
     "stroke": {"gradient": "Ramp", "angle": 180}, "fill": {"pattern": "Dots", "rotation": 90}},
    {"type": "symbol", "name": "Instance", "symbol": "Star", "bounds": [20, 20, 10, 10]}]}],
  "artStyles": [{"name": "Plain", "paintFields": 1}],
  "gradients": [{"name": "Ramp", "stops": [{"position": 0, "color": {"rgb": [1, 1, 1]}},
                                           {"position": 100, "color": {"gray": 1}}]}],
  "patterns": [{"name": "Dots", "art": [{"type": "path", "name": "Dot", "bounds": [0, 0, 4, 4]}]}],
  "symbols": [{"name": "Star", "art": [{"type": "path", "name": "StarArt", "bounds": [0, 0, 5, 5]}]}]})";

// A call's answer as text, its values in order.
template <class... Values>
std::string answerOf(const Values&... values) {
  std::ostringstream out;
  out.exceptions(std::ios::badbit);  // a refused allocation throws, as everywhere else
  ((out << values << ';'), ...);
  return out.str();
}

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

  // Runs `call` with its first allocation refused, then its second, and so
  // on until one whole call makes fewer: each either ends or throws
  // std::bad_alloc, and gives back everything the host handed out (the
  // host's holdings are as before the point); one that ends answers what
  // the call answers with nothing refused. With `noSuitesHeld`, each point
  // starts with every suite given back (but the document's), so that the
  // suites' acquisitions are among its points.
  // Answers the number of points tried.
  long everyPoint(const std::function<std::string()>& call, bool noSuitesHeld = false) {
    const auto startAlike = [noSuitesHeld] {
      if (!noSuitesHeld) return;
      qdn::aip::releaseAllSuites();
      // The host-application object keeps the document's object from one
      // point to the next: made before the point, so that every point
      // starts alike and the points run through the call in order.
      qdn::aip::Illustrator::instance()->currentDocument();
    };
    startAlike();
    const std::string whole = call();
    long point = 1;
    for (;; ++point) {
      startAlike();
      const qdntest::HostHoldings before = qdntest::HostHoldings::now();
      std::string answer;
      bool ended = false, reached = false;
      {
        Refusing refusing(point);
        try {
          answer = call();
          ended = true;
        } catch (const std::bad_alloc&) {
        }
        reached = refusing.reached();
      }
      EXPECT_EQ(qdntest::HostHoldings::now(), before) << "host answers not given back at point " << point;
      if (ended) EXPECT_EQ(answer, whole) << "another answer at point " << point;
      if (ended && !reached) break;
    }
    return point;
  }
  long everyPoint(const std::function<void()>& walk) {
    return everyPoint(std::function<std::string()>([&walk] {
      walk();
      return std::string();
    }));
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
       [this] { qdn::aip::Layer(firstLayer(), qdntest::NoRefusal()).deselectAll(); }},
      {"the layer iterator",
       [this] {
         qdn::aip::LayerIterator layers(new qdn::aip::Layer(firstLayer(), qdntest::NoRefusal()), true);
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
    std::function<std::string()> run;
  };
  // The name of the art of a handle, as an answer.
  const auto named = [](const qdn::core::Art* art) { return art ? nameOf(*art) : std::string("(none)"); };
  const auto uidNamed = [](const qdn::core::UID& uid) { return answerOf(uid.isEmpty(), uid.name()); };
  const AIArtHandle painted = handle("Painted"), instance = handle("Instance");
  const auto strokeOf = [painted] {
    return qdn::core::ArtColor(qdn::aip::ArtColor(vhost::toHostColor(*vhost::Art::find(painted)->stroke())));
  };
  const auto fillOf = [painted] {
    return qdn::core::ArtColor(qdn::aip::ArtColor(vhost::toHostColor(*vhost::Art::find(painted)->fill())));
  };
  vhost::UIDs::instance().setName(vhost::UIDs::instance().uidOfArt(g1, true), "first_x31_");
  const Row rows[] = {
      // The current document.
      {"CurrentDocument::artOfTypes into handles",
       [] {
         qdn::core::ArtVector arts;
         qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskAll);
         const size_t all = arts.size();
         qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskGroup | qdn::core::ArtTypeMaskPath);
         return answerOf(all, arts.size());
       }},
      {"CurrentDocument::artOfTypes into a list, each asked for",
       [] {
         qdn::core::ArtList arts;
         qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskGroup | qdn::core::ArtTypeMaskPath);
         size_t locked = 0;
         for (size_t i = 0; i < arts.size(); ++i) locked += arts.at(i).isLocked();
         return answerOf(arts.size(), locked);
       }},
      {"CurrentDocument::deselectAll",
       [] {
         qdn::core::CurrentDocument().deselectAll();
         return std::string();
       }},
      {"CurrentDocument::layer and layerCount",
       [] {
         const qdn::core::CurrentDocument document;
         size_t found = 0;
         for (int32_t i = 0; i <= document.layerCount(); ++i) found += !!std::unique_ptr<qdn::core::Layer>(document.layer(i));
         return answerOf(document.layerCount(), found);
       }},
      // Art.
      {"Art::matchingArt",
       [g] {
         const size_t all = qdn::core::Art(g).matchingArt({{qdn::core::ArtTypeMaskAll, 0, 0}}).size();
         const size_t clear =
             qdn::core::Art(g)
                 .matchingArt({{qdn::core::ArtTypeMaskPath | qdn::core::ArtTypeMaskGroup,
                                qdn::core::ArtAttributeSelected, qdn::core::Art::MatchAttributesClear}})
                 .size();
         return answerOf(all, clear);
       }},
      {"Art::parent, firstChild, lastChild, nextSibling, previousSibling",
       [g, g2, named] {
         const qdn::core::Art art(g2);
         return answerOf(named(std::unique_ptr<qdn::core::Art>(art.parent()).get()),
                         named(std::unique_ptr<qdn::core::Art>(qdn::core::Art(g).firstChild()).get()),
                         named(std::unique_ptr<qdn::core::Art>(qdn::core::Art(g).lastChild()).get()),
                         named(std::unique_ptr<qdn::core::Art>(art.nextSibling()).get()),
                         named(std::unique_ptr<qdn::core::Art>(art.previousSibling()).get()));
       }},
      {"Art::begin and its iterator",
       [g1, named] {
         std::string names;
         for (qdn::core::Art::Iterator it = qdn::core::Art(g1).begin(); !it.atEnd(); it.next())
           names += named(std::unique_ptr<qdn::core::Art>(it.art()).get());
         return names;
       }},
      {"Art::dictionary",
       [g3] { return answerOf(!!std::unique_ptr<Dictionary>(qdn::core::Art(g3).dictionary())); }},
      {"Art::layer",
       [g2] {
         const std::unique_ptr<qdn::core::Layer> layer(qdn::core::Art(g2).layer());
         return answerOf(layer ? layerTitle(layer->layerHandle()) : "(none)");
       }},
      {"Art::uid",
       [g1] {
         const std::unique_ptr<qdn::core::UID> uid(qdn::core::Art(g1).uid());
         return answerOf(uid && !uid->isEmpty());
       }},
      {"UID::name and UID::art",
       [g1, named] {
         const std::unique_ptr<qdn::core::UID> uid(qdn::core::Art(g1).uid());
         if (!uid) return std::string("(none)");
         const std::string name = uid->name();
         return answerOf(name, named(std::unique_ptr<qdn::core::Art>(uid->art()).get()));
       }},
      {"Art::artboards", [g1] { return answerOf(qdn::core::Art(g1).artboards().size()); }},
      {"Art::hasSelectedAncestor, hasLockedAncestor, hasHiddenAncestor",
       [g1] {
         const qdn::core::Art art(g1);
         return answerOf(art.hasSelectedAncestor(), art.hasLockedAncestor(), art.hasHiddenAncestor());
       }},
      {"Art::artStyle",
       [painted] {
         const std::unique_ptr<qdn::core::ArtStyle> style(qdn::core::Art(painted).artStyle());
         return answerOf(style && style->styleHandle());
       }},
      {"Art::symbol",
       [instance] {
         const std::unique_ptr<qdn::core::Symbol> symbol(qdn::core::Art(instance).symbol());
         return answerOf(symbol && !symbol->isEmpty());
       }},
      {"ArtColor::gradientStyle and its copy",
       [strokeOf] {
         const qdn::core::ArtColor::GradientStyle style = strokeOf().gradientStyle();
         const qdn::core::ArtColor::GradientStyle copy(style);
         return answerOf(style.gradient && !style.gradient->isEmpty(), copy.gradient && *copy.gradient == *style.gradient,
                         copy.angle.degrees());
       }},
      {"ArtColor::patternStyle and its copy",
       [fillOf] {
         const qdn::core::ArtColor::PatternStyle style = fillOf().patternStyle();
         const qdn::core::ArtColor::PatternStyle copy(style);
         return answerOf(style.pattern && !style.pattern->isEmpty(), copy.pattern && *copy.pattern == *style.pattern,
                         copy.rotation.degrees());
       }},
      // Layers.
      {"Layer::art, parent, firstChild, nextSibling, previousSibling",
       [named] {
         const std::unique_ptr<qdn::core::Layer> top(qdn::core::CurrentDocument().layer(0));
         const std::string art = named(std::unique_ptr<qdn::core::Art>(top->art()).get());
         const std::unique_ptr<qdn::core::Layer> sub(top->firstChild());
         const std::unique_ptr<qdn::core::Layer> parent(sub->parent());
         const std::unique_ptr<qdn::core::Layer> next(sub->nextSibling());
         const std::unique_ptr<qdn::core::Layer> back(next->previousSibling());
         return answerOf(art, layerTitle(sub->layerHandle()), layerTitle(parent->layerHandle()),
                         layerTitle(next->layerHandle()), layerTitle(back->layerHandle()));
       }},
      {"Layer::nextInPreorder, every layer",
       [] {
         std::string titles;
         std::unique_ptr<qdn::core::Layer> layer(qdn::core::CurrentDocument().layer(0));
         for (; layer; layer.reset(layer->nextInPreorder())) titles += layerTitle(layer->layerHandle()) + ";";
         return titles;
       }},
      {"Layer::deselectAll, hasSelectedArt, hasArt",
       [] {
         const std::unique_ptr<qdn::core::Layer> top(qdn::core::CurrentDocument().layer(0));
         const bool art = top->hasArt();
         top->hasSelectedArt();
         top->deselectAll();
         return answerOf(art);
       }},
      // Dictionaries.
      {"Dictionary::getInteger",
       [dictionaryOf] {
         int64_t value = 0;
         const bool found = dictionaryOf()->getInteger("one", value);
         return answerOf(found, value);
       }},
      {"Dictionary::getBool, getReal, getString",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         bool yes = false;
         double half = 0;
         std::string two;
         const bool found = dictionary->getBool("yes", yes) && dictionary->getReal("half", half);
         return answerOf(found, yes, half, dictionary->getString("two", two), two);
       }},
      {"Dictionary::getEntry, getArray, getDictionary",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         Entry entry;
         Array list;
         Dictionary inner;
         return answerOf(dictionary->getEntry("one", entry), dictionary->getArray("list", list), list.size(),
                         dictionary->getDictionary("inner", inner), inner.hasKey("k"));
       }},
      {"Dictionary::getUID, getArt",
       [dictionaryOf, uidNamed] {
         const auto dictionary = dictionaryOf();
         qdn::core::UID uid;
         qdn::core::Art art;
         const bool uidFound = dictionary->getUID("first", uid);
         const bool artFound = dictionary->getArt("first", art);
         return answerOf(uidFound, uidNamed(uid), artFound, nameOf(art));
       }},
      {"Dictionary::hasKey and keys",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         std::string keys;
         for (const std::string& key : dictionary->keys()) keys += key + ",";
         return answerOf(dictionary->hasKey("one"), keys);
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
         const bool stored = dictionary->setBool("wb", true) && dictionary->setInteger("wi", 5) &&
                             dictionary->setReal("wr", 1.5) && dictionary->setString("ws", "text") &&
                             dictionary->setEntry("we", entry) && dictionary->setArray("wa", list) &&
                             dictionary->setDictionary("wd", inner);
         const qdn::core::Art art(g1);
         const bool artStored = dictionary->setArt("wt", art);
         const std::unique_ptr<qdn::core::UID> uid(art.uid());
         return answerOf(stored, artStored, uid && dictionary->setUID("wu", *uid));
       }},
      {"Dictionary::removeKey and clear",
       [dictionaryOf] {
         const auto dictionary = dictionaryOf();
         Dictionary inner;
         dictionary->getDictionary("inner", inner);
         inner.removeKey("k");
         inner.clear();
         return std::string();  // the first call leaves nothing to remove
       }},
      // Arrays.
      {"Array's getters",
       [listOf, uidNamed] {
         const Array list = listOf();
         Entry entry;
         int64_t one = 0;
         std::string a;
         qdn::core::Art art;
         qdn::core::UID uid;
         Array inner;
         Dictionary dictionary;
         return answerOf(list.size(), list.getEntry(0, entry), list.getInteger(0, one), one, list.getString(1, a), a,
                         list.getArt(2, art), nameOf(art), list.getUID(2, uid), uidNamed(uid),
                         list.getArray(3, inner), inner.size(), list.getDictionary(4, dictionary),
                         dictionary.hasKey("k"));
       }},
      {"Array's setters, clone, swapEntries, removeEntry and clear",
       [listOf, g1] {
         Array copy = listOf().clone();
         Entry entry;
         const size_t size = copy.size();
         copy.getEntry(0, entry);
         const bool appended = copy.appendEntry(entry);
         const bool stored = copy.setEntry(0, entry) && copy.setBool(1, true) && copy.setInteger(1, 2) &&
                             copy.setReal(1, 2.5) && copy.setString(1, "b") && copy.setArray(1, Array(listOf())) &&
                             copy.setArt(1, qdn::core::Art(g1));
         const bool swapped = copy.swapEntries(0, 1);
         const bool removed = copy.removeEntry(0);
         return answerOf(size, appended, stored, swapped, removed, copy.clear(), copy.size());
       }},
      // Entries.
      {"Entry's conversions",
       [entryOf, uidNamed] {
         int64_t one = 0;
         std::string two;
         Array list;
         Dictionary inner;
         qdn::core::UID uid;
         qdn::core::Art art;
         const bool integer = entryOf("one").asInteger(one);
         const bool text = entryOf("two").asString(two);
         const bool array = entryOf("list").asArray(list);
         const bool dictionary = entryOf("inner").asDictionary(inner);
         const bool identifier = entryOf("first").asUID(uid);
         const bool artFound = entryOf("first").asArt(art);
         return answerOf(integer, one, text, two, array, list.size(), dictionary, inner.hasKey("l"), identifier,
                         uidNamed(uid), artFound, nameOf(art));
       }},
      // Fonts.
      {"the application's font of a name, and a saved font",
       [] {
         const qdn::aip::HeldFont found(qdn::aip::Illustrator::instance()->fontNamed("verdana", qdntest::NoRefusal()));
         const qdn::aip::PersistentFont saved(nullptr, 10.5, "font");
         return answerOf(found ? found->name(qdntest::NoRefusal()) : "(none)", saved.font() ? saved.font()->name(qdntest::NoRefusal()) : "(none)",
                         saved.size());
       }},
  };
  // A leak stays found by every later check: the checks stop at the first.
  bool leakChecks = __lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() == 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    EXPECT_GT(everyPoint(row.run, true), 1) << "the call allocates";
    qdn::aip::PluginGlobals* globals = qdn::aip::pluginGlobals();
    EXPECT_TRUE(globals->arrays.empty() && globals->dictionaries.empty() && globals->entries.empty() &&
                globals->uids.empty() && globals->fonts.empty())
        << "a wrapper left registered";
    EXPECT_TRUE(qdn::core::coreGlobals()->artStyles.empty() && qdn::core::coreGlobals()->gradients.empty() &&
                qdn::core::coreGlobals()->patterns.empty())
        << "a style's record left registered";
    if (leakChecks && __lsan_do_recoverable_leak_check() != 0) {
      ADD_FAILURE() << "leaked (the report above)";
      leakChecks = false;
    }
  }
}

// Walks an iterator, made by `make`, from its start with its `point`-th
// allocation refused while it steps; when a step was refused, it is taken
// again from where the iterator stayed. Answers the handles it showed, in
// order; `reached` tells whether the walk made that many allocations.
template <class Iterator, class Current>
std::vector<const void*> walkRefusing(long point, bool& reached, const std::function<Iterator*()>& make,
                                      Current current) {
  const std::unique_ptr<Iterator> items(make());
  std::vector<const void*> seen;
  seen.reserve(8);
  bool refusedOnce = false;
  {
    Refusing refusing(point);
    while (!items->atEnd()) {
      seen.push_back(current(*items));
      try {
        items->next();
      } catch (const std::bad_alloc&) {
        refusedOnce = true;
        break;
      }
    }
    reached = refusing.reached();
  }
  if (refusedOnce)
    for (items->next(); !items->atEnd(); items->next()) seen.push_back(current(*items));
  return seen;
}

// A step refused leaves the iterator where it was: taken again it goes on
// to the same items, and the iterator lets go of each wrapper once.
TEST_F(DocumentWalksWithoutMemory, AnIteratorsRefusedStepLeavesItWhereItWas) {
  struct Row {
    const char* iterator;
    std::vector<std::string> items;
    // The names of what the walk of `walkRefusing` showed.
    std::function<std::vector<std::string>(long point, bool& reached)> walk;
  };
  const AILayerHandle first = firstLayer();
  const AIArtHandle g1 = handle("G1");
  const Row rows[] = {
      {"the layer iterator",
       {"A", "B", "C"},
       [first](long point, bool& reached) {
         std::vector<std::string> titles;
         for (const void* layer : walkRefusing<qdn::aip::LayerIterator>(
                  point, reached, [first] { return new qdn::aip::LayerIterator(new qdn::aip::Layer(first, qdntest::NoRefusal()), true); },
                  [](qdn::aip::LayerIterator& layers) { return layers.current()->layerHandle(); }))
           titles.push_back(layerTitle(static_cast<AILayerHandle>(const_cast<void*>(layer))));
         return titles;
       }},
      {"the art iterator",
       {"G1", "G2", "G3"},
       [g1](long point, bool& reached) {
         std::vector<std::string> names;
         for (const void* art : walkRefusing<qdn::aip::Art::Iterator>(
                  point, reached, [g1] { return new qdn::aip::Art::Iterator(new qdn::aip::Art(g1), true); },
                  [](qdn::aip::Art::Iterator& arts) { return arts.current()->artHandle(); }))
           names.push_back(artName(static_cast<AIArtHandle>(const_cast<void*>(art))));
         return names;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.iterator);
    bool reached = true;
    for (long point = 1; reached; ++point) {
      SCOPED_TRACE(point);
      EXPECT_EQ(row.walk(point, reached), row.items);
    }
  }
}

}  // namespace qdnDocumentWalksWithoutMemoryTest
}  // namespace
