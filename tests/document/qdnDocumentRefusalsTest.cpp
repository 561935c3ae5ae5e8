// The document model never acts on a host answer the host refused: an
// operation that reads the host and then writes, places, transforms,
// disposes or answers geometry on what it read, with one of its host calls
// refused, raises the refusal, or answers its own failure with the document
// as it was, or answers and does exactly what it does when the host
// answers; never a neutral answer (none, 0, false, black, the scale 1.0)
// taken for the host's.

#include <AIArt.h>
#include <AIColorConversion.h>
#include <AIDictionary.h>
#include <AIDocument.h>
#include <AIEntry.h>
#include <AILayer.h>
#include <AIPath.h>
#include <AIRealBezier.h>
#include <AIUnicodeString.h>
#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipArtColor.h"
#include "qdnaipArtboard.h"
#include "qdnaipBezier.h"
#include "qdnaipDocument.h"
#include "qdnaipDocumentView.h"
#include "qdnaipGradient.h"
#include "qdnaipHitData.h"
#include "qdnaipIllustrator.h"
#include "qdnaipIllustratorContainers.h"
#include "qdncoreArt.h"
#include "qdncoreArtboard.h"
#include "qdncoreHostContainers.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhReport.h"

namespace {
namespace qdnDocumentRefusalsTest {

using qdn::aip::ArtboardPoint;

constexpr SPErr kRefused = SPFourCC("FAIL");

// Two layers: "Top" holds a group G of three paths (A, B, C, each 10 x 10,
// the group's outlines 120 long in all), a closed unfilled ring R (an open
// centre), a filled box F and a locked path K; "Bottom" a path D with a
// dictionary. Scale 10 in kScaled.
const char* const kDocument = R"({"name": "Refusals", "layers": [
  {"name": "Top", "art": [
    {"type": "group", "name": "G", "art": [
      {"type": "path", "name": "A", "closed": true, "segments": [[0, 0], [10, 0], [10, 10], [0, 10]]},
      {"type": "path", "name": "B", "closed": true, "segments": [[20, 0], [30, 0], [30, 10], [20, 10]]},
      {"type": "path", "name": "C", "closed": true, "segments": [[40, 0], [50, 0], [50, 10], [40, 10]]}]},
    {"type": "path", "name": "R", "closed": true, "fill": "none",
     "segments": [[100, 100], [200, 100], [200, 200], [100, 200]]},
    {"type": "path", "name": "F", "closed": true, "fill": {"gray": 0.5},
     "segments": [[300, 100], [400, 100], [400, 200], [300, 200]]},
    {"type": "path", "name": "K", "locked": true, "hidden": true, "bounds": [900, 900, 10, 10]}]},
  {"name": "Bottom", "art": [{"type": "path", "name": "D", "bounds": [0, 300, 10, 10],
    "dictionary": {"count": 7, "a": "one", "b": 2.5, "list": [4, 5]}}]}],
  "gradients": [{"name": "Ramp", "stops": [{"position": 0, "color": {"rgb": [1, 1, 1]}},
                                           {"position": 100, "color": {"gray": 1}}]}]})";

// Scale 10: "Box" lies on host {0, 20, 30, 0}; "Far" on another artboard.
const char* const kScaled = R"({"name": "Scaled", "scale": 10,
  "artboards": [{"name": "One", "bounds": [0, -200, 300, 200]}, {"name": "Two", "bounds": [1000, 0, 100, 100]}],
  "layers": [{"name": "L", "art": [
    {"type": "path", "name": "Box", "bounds": [0, -20, 30, 20]},
    {"type": "path", "name": "Far", "bounds": [100, 0, 10, 10]}]}]})";

// A host function's call: the suite, its version and the function's number.
struct Function {
  std::string suite;
  int version;
  int function;
};

// Functions that answer a value rather than an error code (a question
// whose "no" is its refusal): a caller cannot tell their refusal from the
// answer, so the table does not refuse them. Acquiring suites and giving
// the host's answers back (the releases of arrays, dictionaries, iterators
// and entries: a release refused leaves the reference with the host, where
// no caller can take it back) are not the operation's questions either.
bool refusable(const vhost::SuiteCall& call) {
  struct Value {
    const char* suite;
    int function;
  };
  static const Value kValues[] = {
      {"AI Art Suite", 19},         {"AI Art Suite", 23},         {"AI Art Suite", 24},
      {"AI Art Suite", 40},         {"AI Array Suite", 5},        {"AI Array Suite", 20},
      {"AI Dictionary Suite", 8},   {"AI Dictionary Suite", 9},   {"AI Dictionary Suite", 10},
      {"AI Dictionary Suite", 24},  {"AI Dictionary Iterator Suite", 6},
      {"AI Dictionary Iterator Suite", 9},                        {"AI Entry Suite", 2},
      {"AI Isolation Mode Suite", 3}, {"AI Isolation Mode Suite", 4}, {"AI Isolation Mode Suite", 6},
      {"AI Array Suite", 2},        {"AI Dictionary Suite", 3},   {"AI Dictionary Iterator Suite", 1},
      {"AI Entry Suite", 1},
  };
  if (call.suite == "SP Basic Suite" || call.suite == "AI MdMemory Suite") return false;
  for (const Value& value : kValues)
    if (call.suite == value.suite && call.function == value.function) return false;
  return true;
}

// What a run gave: raised (with the code), or the answer as text, and the
// document afterwards.
struct Outcome {
  bool raised = false;
  SPErr code = 0;
  std::string answer;
  std::vector<std::string> document;
};

struct Row {
  const char* what;
  const char* document;
  // The operation, on the document just opened; its answer as text.
  std::function<std::string()> operation;
  // The operation's own failure answers, when it has them.
  std::vector<std::string> failures;
};

std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string rect(const qdn::aip::ArtboardRect& r) {
  return number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "," + number(r.size.height);
}

class DocumentRefusalsTest : public qdntest::DocumentFixture {
 protected:
  // Everything the host keeps of the current document, as lines.
  static std::vector<std::string> documentLines() {
    std::vector<std::string> lines;
    const vhost::Document* document = vhost::Documents::instance().current();
    if (!document) return lines;
    for (auto part : {vhost::artLines(*document), vhost::textLines(*document), vhost::detailLines(*document)})
      lines.insert(lines.end(), part.begin(), part.end());
    return lines;
  }

  // Opens the row's document afresh (closing the last) and runs it.
  Outcome run(const Row& row, std::vector<std::string>* before = nullptr) {
    vhost::Documents::instance().closeAll();
    open(row.document);
    if (before) *before = documentLines();
    Outcome out;
    try {
      out.answer = row.operation();
    } catch (const ai::Error& error) {
      out.raised = true;
      out.code = error.code();
    }
    out.document = documentLines();
    return out;
  }

  // The row clean, then each host function of its road refused at each of
  // its calls alone.
  void sweep(const Row& row) {
    SCOPED_TRACE(row.what);
    host().clearLog();
    const Outcome clean = run(row);
    ASSERT_FALSE(clean.raised) << "the clean run raised";
    std::vector<vhost::SuiteCall> called;
    for (const vhost::SuiteCall& call : host().calls())
      if (refusable(call) && std::find(called.begin(), called.end(), call) == called.end()) called.push_back(call);
    std::vector<size_t> counts;
    for (const vhost::SuiteCall& call : called) counts.push_back(host().callCount(call.suite, call.version, call.function));
    ASSERT_FALSE(called.empty());
    for (size_t each = 0; each < called.size(); ++each) {
      const vhost::SuiteCall& call = called[each];
      for (size_t nth = 0; nth < counts[each]; ++nth) {
        SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
        std::vector<std::string> before;
        // The document is opened before the refusal is set: its opening
        // makes no call of the system's.
        vhost::Documents::instance().closeAll();
        Outcome refused;
        {
          open(row.document);
          before = documentLines();
          host().failFunction(call.suite, call.version, call.function, kRefused, 1, static_cast<int>(nth));
          try {
            refused.answer = row.operation();
          } catch (const ai::Error& error) {
            refused.raised = true;
            refused.code = error.code();
          }
          host().clearFailures();
          refused.document = documentLines();
        }
        if (refused.raised) {
          EXPECT_EQ(refused.code, kRefused);
          continue;
        }
        if (refused.answer == clean.answer && refused.document == clean.document) continue;
        if (std::find(row.failures.begin(), row.failures.end(), refused.answer) != row.failures.end()) {
          EXPECT_EQ(refused.document, before) << "a failure answered with the document changed";
          continue;
        }
        EXPECT_EQ(refused.answer, clean.answer) << "a refusal answered as something else";
        EXPECT_EQ(refused.document, clean.document) << "a refusal changed the document otherwise";
      }
    }
  }

  static qdn::core::Art art(const std::string& name) { return qdn::core::Art(handle(name)); }
};

// --- What the user would have met ------------------------------------------------------------

TEST_F(DocumentRefusalsTest, ACopyWhoseLayerCountIsRefusedIsMadeNowhere) {
  open(kDocument);
  vhost::Document* document = vhost::Documents::instance().current();
  const qdn::aip::Art d(handle("D"));
  // The layer count, a layer's editable flag and its visible flag refused:
  // no new layer, no copy on the lower layer.
  struct Row {
    const char* what;
    const char* suite;
    int function;
  };
  for (const Row& row : {Row{"the layer count", kAILayerSuite, 0}, Row{"a layer", kAILayerSuite, 1},
                         Row{"an art's type", kAIArtSuite, 6}}) {
    SCOPED_TRACE(row.what);
    const std::vector<std::string> before = documentLines();
    const bool art = row.suite == std::string(kAIArtSuite);
    host().failFunction(row.suite, art ? kAIArtSuiteVersion : kAILayerSuiteVersion, row.function, kRefused, 1);
    const qdn::aip::Art group(handle("G"));
    std::unique_ptr<qdn::aip::Art> copy(
        d.duplicate(row.function == 6 ? kPlaceInsideOnTop : kPlaceAboveAll, row.function == 6 ? &group : nullptr));
    host().clearFailures();
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(document->layers().size(), 2u);
    EXPECT_EQ(documentLines(), before);
  }
  std::unique_ptr<qdn::aip::Art> copy(d.duplicate(kPlaceAboveAll, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(vhost::Art::find(copy->artHandle())->parent(), document->layers()[0]->group());
}

TEST_F(DocumentRefusalsTest, BoundsAtARefusedScaleAreThoseOfAFailedBoundsCall) {
  open(kScaled);
  const qdn::aip::Art box(handle("Box"));
  EXPECT_EQ(rect(box.bounds()), "0,-200,300,200");
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_EQ(rect(box.bounds()), "0,0,0,0") << "never ten times too small";
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_THROW(box.strokelessBoundsOrRaise(), ai::Error);
  // An artboard's and a view's bounds too.
  const qdn::aip::Artboard board(0);
  EXPECT_EQ(rect(board.bounds()), "0,-2000,3000,2000");
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_EQ(rect(board.bounds()), "0,0,0,0");
  qdn::aip::DocumentView* view = qdn::aip::Illustrator::instance()->currentDocument()->currentView();
  ASSERT_NE(view, nullptr);
  const std::string shown = rect(view->bounds());
  EXPECT_NE(shown, "0,0,0,0");
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_EQ(rect(view->bounds()), "0,0,0,0");
  EXPECT_EQ(rect(view->bounds()), shown);
}

TEST_F(DocumentRefusalsTest, AHitTestOnAPathWhoseAnchorsAreRefusedIsRaised) {
  open(kDocument);
  const auto hitAt = [](double x, double y) {
    const qdn::aip::HitData hit(nullptr, ArtboardPoint(x, y), qdn::aip::kHitAllButGuides, 2, false);
    return hit.isHit() ? hit.hitKind() : 0;
  };
  EXPECT_EQ(hitAt(150, 150), 0) << "the ring's open centre";
  EXPECT_EQ(hitAt(100, 100), qdn::aip::kHitAnchor);
  for (int function : {0, 2}) {  // the anchor count, the anchors
    SCOPED_TRACE(function);
    host().failFunction(kAIPathSuite, kAIPathSuiteVersion, function, kRefused, 1);
    EXPECT_THROW(hitAt(100, 100), ai::Error);
    host().clearFailures();
  }
}

TEST_F(DocumentRefusalsTest, ACurveComputationTheHostRefusesIsRaised) {
  open(kDocument);
  const qdn::aip::Bezier b(ArtboardPoint(0, 0), ArtboardPoint(0, 100), ArtboardPoint(200, 100), ArtboardPoint(200, 0));
  const double between = b.lengthBetween(0.25, 0.75);
  EXPECT_LT(between, b.length());
  for (int function : {3, 6, 8}) {  // Evaluate, Divide, Length
    SCOPED_TRACE(function);
    host().failFunction(kAIRealBezierSuite, kAIRealBezierSuiteVersion, function, kRefused, 1);
    EXPECT_THROW(
        {
          double radius = 0;
          b.lengthBetween(0.25, 0.75);
          b.radiusOfCurvature(0.5, radius);
        },
        ai::Error);
    host().clearFailures();
  }
  EXPECT_EQ(b.lengthBetween(0.25, 0.75), between);
}

TEST_F(DocumentRefusalsTest, AGradientStopWhoseColourTheHostWillNotConvertIsNotSet) {
  open(kDocument);
  vhost::Document* document = vhost::Documents::instance().current();
  qdn::aip::Gradient ramp(document->gradients()[0]->handle());
  const std::vector<std::string> before = documentLines();
  host().failFunction(kAIColorConversionSuite, kAIColorConversionSuiteVersion, 2, kRefused, 1);
  const qdn::aip::Gradient::Stop lab(0.5, 0.5, qdn::aip::ArtColor::fromLab(60, 40, 20), 1);
  EXPECT_FALSE(ramp.setStop(1, lab)) << "no black stop";
  host().clearFailures();
  EXPECT_EQ(documentLines(), before);
  // Positions and opacities that are no number reach no host.
  for (double nan : {std::nan(""), -std::nan("")}) {
    qdn::aip::Gradient::Stop stop(0.5, 0.5, qdn::aip::ArtColor::fromRGB(1, 0, 0), 1);
    for (double* field : {&stop.first, &stop.second, &stop.opacity}) {
      const double kept = *field;
      *field = nan;
      EXPECT_FALSE(ramp.setStop(1, stop));
      *field = kept;
    }
    qdn::aip::ArtColor colour;
    EXPECT_FALSE(ramp.colorAt(nan, colour));
  }
  EXPECT_EQ(documentLines(), before);
  EXPECT_TRUE(ramp.setStop(1, lab));
}

TEST_F(DocumentRefusalsTest, AnAttributeRoundTripKeepsTheLockAndChildrenGoAllOrNone) {
  open(kDocument);
  qdn::core::Art locked = art("K");
  for (int nth = 0; nth < 12; ++nth) {
    host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 7, kRefused, 1, nth);
    EXPECT_THROW(locked.setAttributes(locked.attributes() | qdn::core::ArtAttributeSelected), ai::Error);
    host().clearFailures();
    EXPECT_TRUE(hostArt("K")->has(kArtLocked));
    EXPECT_TRUE(hostArt("K")->has(kArtHidden));
  }
  locked.setAttributes(locked.attributes() | qdn::core::ArtAttributeSelected);
  EXPECT_TRUE(hostArt("K")->has(kArtLocked));
  EXPECT_TRUE(hostArt("K")->has(kArtSelected));

  qdn::core::Art group = art("G");
  for (int nth = 0; nth < 3; ++nth) {  // each step to the next child
    host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 11, kRefused, 1, nth);
    EXPECT_THROW(group.disposeChildren(), ai::Error);
    host().clearFailures();
    EXPECT_EQ(group.childCount(), 3);
  }
  host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 11, kRefused, 1, 1);
  EXPECT_THROW(group.childCount(), ai::Error) << "never a count cut short";
  host().clearFailures();
  EXPECT_TRUE(group.disposeChildren());
  EXPECT_EQ(group.childCount(), 0);
}

TEST_F(DocumentRefusalsTest, AStoredValueIsNeverReadAsZeroNorLostToARefusedStore) {
  open(kDocument);
  std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
  ASSERT_NE(dictionary, nullptr);
  int64_t count = -1;
  host().failFunction(kAIEntrySuite, kAIEntrySuiteVersion, 5, kRefused, 1);
  EXPECT_FALSE(dictionary->getInteger("count", count)) << "a refused read is no 0";
  EXPECT_EQ(count, -1);
  // An entry held across reads: a read whose added reference the host
  // refused reads nothing (the conversion would take the entry's own), and
  // the entry reads afterwards.
  {
    qdn::core::ai::Entry held;
    ASSERT_TRUE(dictionary->getEntry("count", held));
    host().failFunction(kAIEntrySuite, kAIEntrySuiteVersion, 0, kRefused, 1);
    EXPECT_FALSE(held.asInteger(count));
    host().clearFailures();
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(held.asInteger(count));
    EXPECT_EQ(count, 7);
    count = -1;
  }
  struct Row {
    const char* what;
    int function;
    std::function<bool()> store;
  };
  const Row rows[] = {
      {"an integer", 29, [&] { return dictionary->setInteger("count", 1); }},
      {"a text", 43, [&] { return dictionary->setString("count", "one"); }},
      {"a real", 33, [&] { return dictionary->setReal("count", 0.5); }},
      {"an entry", 25, [&] {
         qdn::core::ai::Entry entry;
         return dictionary->getEntry("a", entry) && dictionary->setEntry("count", entry);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host().failFunction(kAIDictionarySuite, kAIDictionarySuiteVersion, row.function, kRefused, 1);
    EXPECT_FALSE(row.store());
    host().clearFailures();
    EXPECT_TRUE(dictionary->getInteger("count", count)) << "the old value kept";
    EXPECT_EQ(count, 7);
  }
  // A text the host will not make raises, with the old value kept.
  host().failFunction(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, 0, kRefused, 1);
  EXPECT_THROW(dictionary->setString("count", "one"), ai::Error);
  host().clearFailures();
  EXPECT_TRUE(dictionary->getInteger("count", count)) << "the old value kept";
  EXPECT_EQ(count, 7);
  std::vector<std::string> keys;
  host().failFunction(kAIDictionarySuite, kAIDictionarySuiteVersion, 7, kRefused, 1);
  EXPECT_THROW(keys = dictionary->keys(), ai::Error) << "never a short list";
  host().failFunction(kAIDictionarySuite, kAIDictionarySuiteVersion, 7, kRefused, 1);
  EXPECT_FALSE(dictionary->clear());
  host().clearFailures();
  EXPECT_EQ(dictionary->keys(), (std::vector<std::string>{"a", "b", "count", "list"}));
}

// --- The table ------------------------------------------------------------------------------

TEST_F(DocumentRefusalsTest, EveryRefusalOnARoadIsRaisedOrFailsTheCallWhole) {
  using qdn::core::Art;
  const Row rows[] = {
      {"a copy above everything", kDocument,
       [] {
         std::unique_ptr<Art> copy(art("D").duplicate(qdn::core::PaintOrderAboveAll, nullptr));
         return std::string(copy ? "copied" : "null");
       },
       {"null"}},
      {"a copy inside a group", kDocument,
       [] {
         const Art group = art("G");
         std::unique_ptr<Art> copy(art("D").duplicate(qdn::core::PaintOrderInsideOnTop, &group));
         return std::string(copy ? "copied" : "null");
       },
       {"null"}},
      {"moved to the bottom of everything", kDocument,
       [] {
         art("A").reorder(qdn::core::PaintOrderBelowAll, nullptr);
         return std::string();
       },
       {""}},
      {"moved into a group", kDocument,
       [] {
         const Art group = art("G");
         art("D").reorder(qdn::core::PaintOrderInsideOnTop, &group);
         return std::string();
       },
       {""}},
      {"bounds at scale 10", kScaled, [] { return rect(art("Box").bounds().syncedImpl()); }, {"0,0,0,0"}},
      {"the art on an artboard at scale 10", kScaled,
       [] {
         // The wrapper is the maker's until the handle is made, which a
         // refusal may raise from.
         const std::unique_ptr<qdn::core::Artboard> board(
             qdn::core::__handleOfWrapper<qdn::core::Artboard>(new qdn::aip::Artboard(0)));
         std::string names;
         for (const auto& found : board->artOnArtboard()) names += nameOf(*found) + " ";
         return names;
       },
       {}},
      {"moved to a pin point of its box", kDocument,
       [] {
         art("D").moveToPinPoint(qdn::core::ArtboardPoint(90, 90), 1, true);
         return std::string();
       },
       {""}},
      {"a group's length and area", kDocument,
       [] { return number(art("G").length()) + " " + number(art("G").area()); }, {}},
      {"a hit test over the document", kDocument,
       [] {
         std::string answer;
         for (const ArtboardPoint& p : {ArtboardPoint(150, 150), ArtboardPoint(100, 150), ArtboardPoint(350, 150),
                                        ArtboardPoint(0, 0)}) {
           const qdn::aip::HitData hit(nullptr, p, qdn::aip::kHitAllButGuides, 2, false);
           const qdn::aip::Art* found = hit.art();
           vhost::Art* host = found ? vhost::Art::find(found->artHandle()) : nullptr;
           answer += (host ? host->name() : "-") + ":" + std::to_string(hit.hitKind()) + " ";
         }
         return answer;
       },
       {}},
      {"a curve's length between two parameters, a part of it, its curvature", kDocument,
       [] {
         const qdn::aip::Bezier b(ArtboardPoint(0, 0), ArtboardPoint(0, 100), ArtboardPoint(200, 100),
                                  ArtboardPoint(200, 0));
         std::unique_ptr<qdn::aip::Bezier> part(b.subCurve(0.25, 0.75));
         double radius = 0;
         b.radiusOfCurvature(0.5, radius);
         return number(b.lengthBetween(0.25, 0.75)) + " " + number(part->startPoint().x) + " " + number(radius) +
                " " + number(b.parameterAtLength(50));
       },
       {}},
      {"a gradient stop of a Lab colour", kDocument,
       [] {
         vhost::Document* document = vhost::Documents::instance().current();
         qdn::aip::Gradient ramp(document->gradients()[0]->handle());
         const qdn::aip::Gradient::Stop stop(0.5, 0.5, qdn::aip::ArtColor::fromLab(60, 40, 20), 1);
         return std::string(ramp.setStop(1, stop) ? "true" : "false");
       },
       {"false"}},
      {"an artboard's colour set to a Lab colour", kDocument,
       [] {
         qdn::aip::Artboard(0).setColor(qdn::aip::ArtColor::fromLab(90, 0, 0));
         return std::string();
       },
       {""}},
      {"the attributes written back with the selection", kDocument,
       [] {
         Art locked = art("K");
         locked.setAttributes(locked.attributes() | qdn::core::ArtAttributeSelected);
         return std::string();
       },
       {""}},
      {"a group's children disposed", kDocument,
       [] { return std::string(art("G").disposeChildren() ? "true" : "false"); }, {}},
      {"a group's children counted", kDocument, [] { return std::to_string(art("G").childCount()); }, {}},
      {"matching inside a group", kDocument,
       [] {
         std::string names;
         for (const auto& found : art("G").matchingArt({{qdn::core::ArtTypeMaskPath, 0, 0}})) names += nameOf(*found);
         return names;
       },
       {}},
      {"a stored integer incremented", kDocument,
       [] {
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         int64_t count = 0;
         if (!dictionary || !dictionary->getInteger("count", count)) return std::string("unread");
         return std::string(dictionary->setInteger("count", count + 1) ? "true" : "false");
       },
       {"unread", "false"}},
      {"a value stored over another", kDocument,
       [] {
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         return std::string(dictionary && dictionary->setString("a", "two") ? "true" : "false");
       },
       {"false"}},
      {"the keys of a dictionary", kDocument,
       [] {
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         if (!dictionary) return std::string("none");
         std::string keys;
         for (const std::string& key : dictionary->keys()) keys += key + " ";
         return keys;
       },
       {"none"}},
      {"an array copied into another key", kDocument,
       [] {
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         qdn::core::ai::Array stored;
         if (!dictionary || !dictionary->getArray("list", stored)) return std::string("unread");
         return std::string(dictionary->setArray("copy", stored.clone()) ? "true" : "false");
       },
       {"unread", "false"}},
  };
  for (const Row& row : rows) sweep(row);
}

}  // namespace qdnDocumentRefusalsTest
}  // namespace
