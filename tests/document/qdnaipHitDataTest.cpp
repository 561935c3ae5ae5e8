// Hit testing over the simulated host's documents: anchors, handles, curves
// and fills of paths, whole objects, locks, hiding, guides and clipping
// masks, the character of a text frame under a point, and the public result
// as a value.

#include "qdnaipHitData.h"

#include <AIDocumentView.h>
#include <AIExpand.h>
#include <IText.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipArtPath.h"
#include "qdnaipBezier.h"
#include "qdnaipTextRange.h"
#include "qdncoreBezier.h"
#include "qdncoreHitData.h"
#include "qdncoreTextRange.h"
#include "qdncoreWrap.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhLayer.h"
#include "vhHost.h"
#include "vhReport.h"
#include "vhStory.h"
#include "vhTextEngine.h"

namespace {
namespace qdnaipHitDataTest {

using qdn::aip::ArtboardPoint;
using qdn::aip::HitData;

constexpr uint32_t kAll = qdn::aip::kHitAllButGuides;
constexpr SPErr kInjected = SPFourCC("FAIL");

// Paths and objects spread apart on one layer, each alone in its area:
//   Open: an open straight path of 4 anchors along y = 0, x 0 to 300;
//   Handle: anchor (400, 0) with its out-handle at (420, 0), to (500, 100);
//   Short: anchor (600, 0) with an out-handle 2 away, to (700, 0);
//   Arc: a curve from (0, 200) to (100, 200) bulging up to y = 162.5;
//   Box: a filled closed square (600, 200) to (700, 300);
//   Guide: a guide line (0, 400) to (100, 400);
//   Locked, Hidden: lines at y = 500 and y = 600;
//   Placed, Raster, Frame, Instance: whole objects at y = 700;
//   Plugin: a plug-in group whose result holds a line at y = 900;
//   Clipped: a clip group with a 50 x 50 mask over a filled 100 x 100 square
//     at (0, 1000); Compound: a clip group with a compound mask of two
//     squares over a filled square at (200, 1000);
//   Held: a group holding Bow, a curve like Arc from (400, 1200) to
//     (500, 1200) whose handles, at y = 1150, stand outside its bounds.
const char* const kShapes = R"({"name": "Shapes",
  "symbols": [{"name": "S", "art": [{"type": "path", "name": "SArt", "bounds": [0, 0, 10, 10]}]}],
  "layers": [{"name": "L", "art": [
    {"type": "path", "name": "Open", "fill": "none", "segments": [[0, 0], [100, 0], [200, 0], [300, 0]]},
    {"type": "path", "name": "Handle", "fill": "none",
     "segments": [{"p": [400, 0], "out": [420, 0]}, [500, 100]]},
    {"type": "path", "name": "Short", "fill": "none", "segments": [{"p": [600, 0], "out": [602, 0]}, [700, 0]]},
    {"type": "path", "name": "Arc", "fill": "none",
     "segments": [{"p": [0, 200], "out": [0, 150]}, {"p": [100, 200], "in": [100, 150]}]},
    {"type": "path", "name": "Box", "closed": true, "fill": {"gray": 0},
     "segments": [[600, 200], [700, 200], [700, 300], [600, 300]]},
    {"type": "path", "name": "Guide", "guide": true, "segments": [[0, 400], [100, 400]]},
    {"type": "path", "name": "Locked", "locked": true, "segments": [[0, 500], [100, 500]]},
    {"type": "path", "name": "Hidden", "hidden": true, "segments": [[0, 600], [100, 600]]},
    {"type": "placed", "name": "Placed", "bounds": [0, 700, 50, 50]},
    {"type": "raster", "name": "Raster", "bounds": [100, 700, 50, 50]},
    {"type": "text", "kind": "area", "name": "Frame", "bounds": [200, 700, 50, 50], "text": "x"},
    {"type": "symbol", "name": "Instance", "symbol": "S", "bounds": [300, 700, 50, 50]},
    {"type": "plugin-group", "name": "Plugin", "bounds": [0, 900, 100, 1],
     "result": [{"type": "path", "name": "Shown", "segments": [[0, 900], [100, 900]]}]},
    {"type": "group", "name": "Clipped", "clip": true, "art": [
      {"type": "path", "name": "Mask", "clipMask": true, "closed": true,
       "segments": [[0, 1000], [50, 1000], [50, 1050], [0, 1050]]},
      {"type": "path", "name": "Under", "closed": true, "fill": {"gray": 0},
       "segments": [[0, 1000], [100, 1000], [100, 1100], [0, 1100]]}]},
    {"type": "group", "name": "Compound", "clip": true, "art": [
      {"type": "compound-path", "name": "Masks", "clipMask": true, "art": [
        {"type": "path", "name": "M1", "closed": true, "segments": [[200, 1000], [230, 1000], [230, 1030], [200, 1030]]},
        {"type": "path", "name": "M2", "closed": true, "segments": [[270, 1070], [300, 1070], [300, 1100], [270, 1100]]}]},
      {"type": "path", "name": "Beneath", "closed": true, "fill": {"gray": 0},
       "segments": [[200, 1000], [300, 1000], [300, 1100], [200, 1100]]}]},
    {"type": "group", "name": "Held", "art": [
      {"type": "path", "name": "Bow", "fill": "none",
       "segments": [{"p": [400, 1200], "out": [400, 1150]}, {"p": [500, 1200], "in": [500, 1150]}]}]}
  ]}]})";

// What a road answered: its text, or the code it raised.
struct Outcome {
  std::string answer;
  SPErr raised = 0;
};

Outcome outcomeOf(const std::function<std::string()>& road) {
  Outcome out;
  try {
    out.answer = road();
  } catch (const ai::Error& error) {
    out.raised = error.code();
  } catch (const ATE::Exception& error) {
    out.raised = error.error;
  }
  return out;
}

std::vector<std::string> dump() {
  const vhost::Document* document = vhost::Documents::instance().current();
  std::vector<std::string> lines = vhost::artLines(*document);
  for (const std::string& line : vhost::detailLines(*document)) lines.push_back(line);
  return lines;
}

// Runs `road` over the document `open` makes, clean and then with each host
// question it asks refused alone: each refusal is raised, or the road
// answers as the clean run did; the document is as it was opened either way.
// Answers `road`'s clean answer.
std::string eachRefusalAlone(const std::function<void()>& open, const std::function<std::string()>& road) {
  open();
  const std::vector<std::string> before = dump();
  vhost::Host& host = vhost::Host::instance();
  host.clearLog();
  const Outcome clean = outcomeOf(road);
  EXPECT_EQ(clean.raised, 0) << "the clean run raised";
  // The text engine's AddRef and Release are the SDK classes' counting,
  // whose results they drop by their design, and host memory is given back
  // whatever the host answers: no question of the road.
  const auto counting = [](const vhost::SuiteCall& call) {
    return call.suite.rfind("ATE ", 0) == 0 && (call.function == 0 || call.function == 1);
  };
  std::vector<vhost::SuiteCall> asked;
  for (const vhost::SuiteCall& call : host.calls())
    if (call.suite != "SP Basic Suite" && call.suite != "AI MdMemory Suite" && !counting(call) &&
        vhost::Host::answersAnError(call.suite, call.version, call.function) &&
        std::find(asked.begin(), asked.end(), call) == asked.end())
      asked.push_back(call);
  EXPECT_FALSE(asked.empty());
  std::vector<size_t> counts;
  for (const vhost::SuiteCall& call : asked) counts.push_back(host.callCount(call.suite, call.version, call.function));
  for (size_t each = 0; each < asked.size(); ++each) {
    const vhost::SuiteCall& call = asked[each];
    for (size_t nth = 0; nth < counts[each]; ++nth) {
      SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
      vhost::Documents::instance().closeAll();
      open();
      host.failFunction(call.suite, call.version, call.function, kInjected, 1, static_cast<int>(nth));
      const Outcome refused = outcomeOf(road);
      host.clearFailures();
      if (refused.raised)
        EXPECT_EQ(refused.raised, kInjected);
      else
        EXPECT_EQ(refused.answer, clean.answer);
      EXPECT_EQ(dump(), before) << "the document changed";
    }
  }
  return clean.answer;
}

class HitDataTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kShapes);
  }
  // The name of the art a result holds; "" without one.
  static std::string hitName(const HitData& hit) {
    if (!hit.art()) return "";
    vhost::Art* art = vhost::Art::find(hit.art()->artHandle());
    return art ? art->name() : "?";
  }
  vhost::Document* document = nullptr;
};

struct Case {
  const char* what;
  double x, y;
  uint32_t request;
  double tolerance;
  const char* art;  // "" for no hit
  int32_t kind;
  double hx, hy;  // the hit point
};

TEST_F(HitDataTest, WhatLiesUnderAPoint) {
  const Case cases[] = {
      {"anchor and out-handle at equal distance: the handle", 410, 0, kAll, 15, "Handle", 30, 420, 0},
      {"anchor within tolerance: no curve search though a curve is nearer", 403, 1, kAll, 5, "Handle", 10, 400, 0},
      {"a handle closer to its anchor than the tolerance is never hit", 602, 0, 4, 5, "", 0, 0, 0},
      {"but its anchor is", 602, 0, kAll, 5, "Short", 10, 600, 0},
      {"straight curve", 150, 2, 8, 3, "Open", 40, 150, 0},
      {"curved curve", 50, 161.5, 8, 3, "Arc", 40, 50, 162.5},
      {"an out-handle outside its path's bounds", 1, 151, kAll, 3, "Arc", 30, 0, 150},
      {"an in-handle outside them", 99, 151, 2, 3, "Arc", 20, 100, 150},
      {"a handle outside its group's bounds too", 499, 1151, kAll, 3, "Bow", 20, 500, 1150},
      {"there without handles asked for", 499, 1151, 1 | 8 | 16, 3, "", 0, 0, 0},
      {"inside a filled path with the fill bit", 650, 250, kAll, 3, "Box", 50, 650, 250},
      {"inside a filled path without it", 650, 250, 1 | 2 | 4 | 8, 3, "", 0, 0, 0},
      {"a guide without the guide bit", 50, 400, kAll, 3, "", 0, 0, 0},
      {"a guide with it", 50, 400, 0xFFFFFFFF, 3, "Guide", 40, 50, 400},
      {"locked art", 50, 500, kAll, 3, "", 0, 0, 0},
      {"hidden art", 50, 600, kAll, 3, "", 0, 0, 0},
      {"placed", 25, 725, kAll, 1, "Placed", 50, 25, 725},
      {"raster", 125, 725, kAll, 1, "Raster", 50, 125, 725},
      {"text frame", 225, 725, kAll, 1, "Frame", 50, 225, 725},
      {"symbol instance", 325, 725, kAll, 1, "Instance", 50, 325, 725},
      {"a plug-in group through its result art", 50, 901, 8, 3, "Shown", 40, 50, 900},
      {"inside the clip mask", 25, 1025, kAll, 1, "Under", 50, 25, 1025},
      {"outside the clip mask", 75, 1075, kAll, 1, "", 0, 0, 0},
      {"inside the compound mask's first path", 210, 1010, kAll, 1, "Beneath", 50, 210, 1010},
      {"inside its second path", 290, 1090, kAll, 1, "Beneath", 50, 290, 1090},
      {"outside both", 250, 1050, kAll, 1, "", 0, 0, 0},
      {"nothing there", 900, 900, kAll, 3, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HitData hit(nullptr, ArtboardPoint(c.x, c.y), c.request, c.tolerance, false);
    EXPECT_EQ(hitName(hit), c.art);
    EXPECT_EQ(hit.isHit(), *c.art != '\0');
    if (!hit.isHit()) continue;
    EXPECT_EQ(hit.hitKind(), c.kind);
    EXPECT_NEAR(hit.hitPoint().x, c.hx, 1e-2);
    EXPECT_NEAR(hit.hitPoint().y, c.hy, 1e-2);
  }
}

// A search over a whole document passes over the art, groups and layers
// included, whose anchors and handles the point is too far from; it finds
// what a search of every path alone, in the order the whole search takes
// them, finds first (for handles alone, a search straight over the paths'
// segments). Documents of nested groups far from the origin with
// handles standing far outside their paths' and groups' bounds (the loose
// end handles of open paths among them), locked, hidden and empty groups,
// and a second layer; points at and beside every anchor and handle, and
// between the art.
class WholeSearchTest : public qdntest::DocumentFixture {
 protected:
  // The paths a whole search may find, in its order: the layers in order,
  // each group's art from the first, nothing locked or hidden.
  static void paths(const vhost::Art& art, std::vector<AIArtHandle>& out) {
    if (art.has(kArtLocked) || art.has(kArtHidden)) return;
    if (art.type() == kPathArt) out.push_back(art.handle());
    for (const auto& child : art.children()) paths(*child, out);
  }
  static std::string answer(const std::string& name, int32_t kind, int32_t index, const ArtboardPoint& at) {
    return name + " kind " + std::to_string(kind) + " point " + std::to_string(index) + " at " +
           std::to_string(at.x) + ", " + std::to_string(at.y);
  }
  static std::string answer(const HitData& hit) {
    if (!hit.isHit()) return "none";
    vhost::Art* art = hit.art() ? vhost::Art::find(hit.art()->artHandle()) : nullptr;
    return answer(art ? art->name() : "?", hit.hitKind(), hit.pointIndex(), hit.hitPoint());
  }
  static std::vector<qdn::aip::PathSegPoint> segmentsOf(AIArtHandle handle) {
    const qdn::aip::Art wrapper(handle);
    const qdn::aip::ArtPath path(&wrapper);
    std::vector<qdn::aip::PathSegPoint> segments(static_cast<size_t>(path.segmentCount()));
    path.segments(0, static_cast<int16_t>(segments.size()), segments.data());
    return segments;
  }
  // A search for handles alone, straight over the segments of the paths in
  // order: in each path the nearest in-handle and out-handle within the
  // tolerance (none nearer its anchor than the tolerance), the out-handle
  // unless the in-handle is strictly nearer.
  static std::string handleSearch(const std::vector<AIArtHandle>& order, const ArtboardPoint& p, uint32_t request,
                                   double tol) {
    for (AIArtHandle handle : order) {
      const std::vector<qdn::aip::PathSegPoint> segments = segmentsOf(handle);
      double bestIn = tol, bestOut = tol;
      int32_t in = -1, out = -1;
      for (size_t i = 0; i < segments.size(); ++i) {
        const auto& seg = segments[i];
        if ((request & qdn::aip::kHitInHandles) && seg.in.distanceTo(seg.p) >= tol && seg.in.distanceTo(p) < bestIn) {
          bestIn = seg.in.distanceTo(p);
          in = static_cast<int32_t>(i);
        }
        if ((request & qdn::aip::kHitOutHandles) && seg.out.distanceTo(seg.p) >= tol &&
            seg.out.distanceTo(p) < bestOut) {
          bestOut = seg.out.distanceTo(p);
          out = static_cast<int32_t>(i);
        }
      }
      const std::string name = vhost::Art::find(handle)->name();
      if (in >= 0 && (out < 0 || bestIn < bestOut)) return answer(name, 20, in, segments[static_cast<size_t>(in)].in);
      if (out >= 0) return answer(name, 30, out, segments[static_cast<size_t>(out)].out);
    }
    return "none";
  }
};

TEST_F(WholeSearchTest, FindsWhatASearchOfEveryPathFindsFirst) {
  // Offsets of the art from the origin.
  const char* const documents[] = {
      R"({"name": "Near", "layers": [{"name": "L", "art": [%ART%]}, {"name": "M", "art": [%MORE%]}]})",
      R"({"name": "Far", "layers": [{"name": "L", "art": [%ART%]}, {"name": "M", "art": [%MORE%]}]})"};
  const double offsets[] = {0, 1.0e6};
  for (size_t d = 0; d < 2; ++d) {
    const double o = offsets[d];
    const auto at = [o](double x, double y) {
      return "[" + std::to_string(x + o) + ", " + std::to_string(y - o) + "]";
    };
    // Curves whose handles stand 300 outside their bounds, an open path
    // whose loose end handles reach 400 away, in groups three deep; a
    // locked group and a hidden path whose handles reach the same places;
    // an empty group; a closed filled square.
    const std::string art =
        R"({"type": "group", "name": "G1", "art": [{"type": "group", "name": "G2", "art": [
             {"type": "group", "name": "G3", "art": [
               {"type": "path", "name": "Bow", "fill": "none", "segments": [{"p": )" + at(0, 0) + R"(, "out": )" +
        at(0, -300) + R"(}, {"p": )" + at(100, 0) + R"(, "in": )" + at(100, -300) + R"(}]},
               {"type": "path", "name": "Loose", "fill": "none", "segments": [{"p": )" + at(200, 0) + R"(, "in": )" +
        at(-200, 0) + R"(}, {"p": )" + at(300, 0) + R"(, "out": )" + at(300, 400) + R"(}]}]},
             {"type": "group", "name": "Empty", "art": []}]},
           {"type": "path", "name": "Square", "closed": true, "fill": {"gray": 0}, "segments": [)" +
        at(500, 500) + "," + at(520, 500) + "," + at(520, 520) + "," + at(500, 520) + R"(]}]},
         {"type": "group", "name": "Shut", "locked": true, "art": [
           {"type": "path", "name": "Behind", "fill": "none", "segments": [{"p": )" + at(0, 50) + R"(, "out": )" +
        at(0, -300) + R"(}, )" + at(100, 50) + R"(]}]},
         {"type": "path", "name": "Unseen", "hidden": true, "fill": "none", "segments": [{"p": )" + at(600, 0) +
        R"(, "out": )" + at(300, 400) + R"(}, )" + at(700, 0) + "]}";
    const std::string more = R"({"type": "group", "name": "Below", "art": [
           {"type": "path", "name": "Reach", "fill": "none", "segments": [{"p": )" + at(0, 800) + R"(, "out": )" +
                             at(-200, 0) + R"(}, {"p": )" + at(100, 800) + R"(, "in": )" + at(520, 520) + "}]}]}";
    std::string text = documents[d];
    text.replace(text.find("%ART%"), 5, art);
    text.replace(text.find("%MORE%"), 6, more);
    SCOPED_TRACE(text);
    vhost::Document* document = open(text);
    ASSERT_NE(document, nullptr);
    std::vector<AIArtHandle> order;
    for (vhost::Layer* layer : document->layers()) paths(*layer->group(), order);
    // Points at every anchor and handle of every path (locked and hidden
    // ones too), beside them within and beyond the tolerance, and between.
    std::vector<ArtboardPoint> points{ArtboardPoint(o + 1000, -o + 1000), ArtboardPoint(o + 250, -o + 250),
                                      ArtboardPoint(o - 500, -o - 500)};
    std::vector<const vhost::Art*> all;
    std::function<void(const vhost::Art&)> every = [&](const vhost::Art& a) {
      if (a.type() == kPathArt) all.push_back(&a);
      for (const auto& child : a.children()) every(*child);
    };
    for (vhost::Layer* layer : document->layers()) every(*layer->group());
    for (const vhost::Art* a : all) {
      for (const auto& seg : segmentsOf(a->handle()))
        for (const ArtboardPoint& q : {seg.p, seg.in, seg.out})
          for (const double dx : {0.0, 1.5, -2.9, 3.5})
            for (const double dy : {0.0, 2.0, -3.5}) points.push_back(ArtboardPoint(q.x + dx, q.y + dy));
    }
    const uint32_t requests[] = {kAll, qdn::aip::kHitInHandles | qdn::aip::kHitOutHandles, qdn::aip::kHitOutHandles,
                                 kAll & ~(qdn::aip::kHitInHandles | qdn::aip::kHitOutHandles)};
    int hits = 0;
    for (const uint32_t request : requests) {
      for (const ArtboardPoint& p : points) {
        SCOPED_TRACE("request " + std::to_string(request) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        const HitData whole(nullptr, p, request, 3, false);
        std::string first = "none";
        if (!(request & ~(qdn::aip::kHitInHandles | qdn::aip::kHitOutHandles))) {
          first = handleSearch(order, p, request, 3);
        } else {
          for (AIArtHandle handle : order) {
            const qdn::aip::Art path(handle);
            const HitData alone(&path, p, request, 3, false);
            if (alone.isHit()) {
              first = answer(alone);
              break;
            }
          }
        }
        EXPECT_EQ(answer(whole), first);
        hits += whole.isHit() ? 1 : 0;
      }
    }
    EXPECT_GT(hits, 0);
    vhost::Documents::instance().closeAll();
  }
}

// Every point of a curve is found on it at every tolerance, whichever way the
// curve was drawn: left to right or right to left, downward or upward, and
// where the curve loops (passing near a point twice), turns at a cusp or has
// control points that coincide. The curves lie apart in one document, each
// tested alone; the points on them come from the host's evaluation, once.
TEST_F(HitDataTest, EveryPointOnACurveIsHitWhicheverWayItRuns) {
  using Row = qdntest::NamedCurve;
  const Row rows[] = {
      {"an arch", ArtboardPoint(0, 200), ArtboardPoint(0, 150), ArtboardPoint(100, 150), ArtboardPoint(100, 200)},
      {"a bulge downward", ArtboardPoint(0, 0), ArtboardPoint(0, 50), ArtboardPoint(100, 50), ArtboardPoint(100, 0)},
      {"a rise", ArtboardPoint(0, 100), ArtboardPoint(60, 100), ArtboardPoint(100, 40), ArtboardPoint(100, 0)},
      {"an s-bend", ArtboardPoint(0, 0), ArtboardPoint(80, 0), ArtboardPoint(20, 120), ArtboardPoint(100, 120)},
      {"a long sweep", ArtboardPoint(0, 0), ArtboardPoint(300, -40), ArtboardPoint(-100, 260), ArtboardPoint(250, 300)},
      {"a loop", ArtboardPoint(0, 1000), ArtboardPoint(150, 1100), ArtboardPoint(-50, 1100), ArtboardPoint(100, 1000)},
      {"a wide loop", ArtboardPoint(0, 0), ArtboardPoint(300, 200), ArtboardPoint(-200, 200), ArtboardPoint(100, 0)},
      {"a loop back to its start", ArtboardPoint(0, 0), ArtboardPoint(100, 100), ArtboardPoint(-100, 100),
       ArtboardPoint(0, 0)},
      {"a cusp", ArtboardPoint(0, 0), ArtboardPoint(100, 100), ArtboardPoint(0, 100), ArtboardPoint(100, 0)},
      {"both control points at one place", ArtboardPoint(0, 0), ArtboardPoint(50, 80), ArtboardPoint(50, 80),
       ArtboardPoint(100, 0)},
      {"the first handle on its anchor", ArtboardPoint(0, 0), ArtboardPoint(0, 0), ArtboardPoint(100, 100),
       ArtboardPoint(100, 0)},
      {"both handles on their anchors", ArtboardPoint(0, 0), ArtboardPoint(0, 0), ArtboardPoint(100, 60),
       ArtboardPoint(100, 60)},
  };
  const auto pointJson = [](const ArtboardPoint& p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
  };
  // Row i drawn forward at x offset 1000 i, drawn backward 1000 below it.
  struct Curve {
    std::string what, name;
    std::vector<ArtboardPoint> on;
  };
  std::vector<Curve> curves;
  std::string art;
  for (size_t i = 0; i < std::size(rows); ++i)
    for (const bool backward : {false, true}) {
      const Row& row = rows[i];
      const ArtboardPoint shift(1000.0 * static_cast<double>(i), backward ? 3000 : 0);
      const ArtboardPoint a = (backward ? row.p3 : row.p0) + shift, out = (backward ? row.p2 : row.p1) + shift,
                          in = (backward ? row.p1 : row.p2) + shift, b = (backward ? row.p0 : row.p3) + shift;
      const std::string name = "C" + std::to_string(i) + (backward ? "b" : "f");
      art += std::string(art.empty() ? "" : ", ") + R"({"type": "path", "name": ")" + name +
             R"(", "fill": "none", "segments": [{"p": )" + pointJson(a) + R"(, "out": )" + pointJson(out) +
             R"(}, {"p": )" + pointJson(b) + R"(, "in": )" + pointJson(in) + "}]}";
      Curve curve{std::string(row.what) + (backward ? ", drawn the other way" : ""), name, {}};
      const qdn::aip::Bezier drawn(a, out, in, b);
      for (int t = 1; t < 100; ++t) curve.on.push_back(drawn.pointAt(t / 100.0));
      curves.push_back(std::move(curve));
    }
  open(R"({"name": "Curves", "layers": [{"name": "L", "art": [)" + art + "]}]}");
  for (const Curve& c : curves) {
    SCOPED_TRACE(c.what);
    const qdn::aip::Art path(handle(c.name));
    for (const double tolerance : {0.5, 1.0, 3.0, 10.0}) {
      int missed = 0;
      for (size_t i = 0; i < c.on.size(); ++i) {
        const ArtboardPoint& on = c.on[i];
        const HitData hit(&path, on, 8, tolerance, false);
        if (!hit.isHit() || hit.hitKind() != 40 || hit.hitPoint().distanceTo(on) > tolerance) {
          ++missed;
          ADD_FAILURE() << "missed at the point " << i + 1 << " of 99 (" << on.x << ", " << on.y
                        << "), tolerance " << tolerance;
        }
      }
      EXPECT_EQ(missed, 0) << "tolerance " << tolerance;
    }
  }
}

// A straight curve ends at its anchors: a point beyond an end, near the line
// the curve lies on but farther than the tolerance from the curve, hits
// nothing, and a point beyond an end within the tolerance of it hits the
// curve at that end, whichever way the curve was drawn and wherever it lies.
TEST_F(HitDataTest, AStraightCurveIsHitOnlyWhereItRuns) {
  struct Line {
    const char* what;
    ArtboardPoint from, to;
  };
  const Line lines[] = {
      {"level", ArtboardPoint(0, 0), ArtboardPoint(100, 0)},
      {"level, drawn the other way", ArtboardPoint(100, 0), ArtboardPoint(0, 0)},
      {"slanted", ArtboardPoint(0, 0), ArtboardPoint(60, 80)},
      {"slanted, drawn the other way", ArtboardPoint(60, 80), ArtboardPoint(0, 0)},
  };
  const double kTolerance = 10;
  // Probes along the line from the first end (0) to the second (1), and
  // across it (in units of the tolerance), with where they hit (along, -1
  // for nothing). Each end lies 1.063 tolerances from the probes beyond it.
  struct Probe {
    const char* what;
    double along, across;
    double hitAlong;
  };
  const Probe probes[] = {
      {"beside the middle", 0.5, 0.7, 0.5},
      {"beyond the first end, off the curve", -0.08, 0.7, -1},
      {"beyond the second end, off the curve", 1.08, 0.7, -1},
      {"beyond the first end, within reach of it", -0.06, 0, 0},
      {"beyond the second end, within reach of it", 1.06, 0, 1},
  };
  const auto pointJson = [](const ArtboardPoint& p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
  };
  std::string art;
  for (size_t i = 0; i < std::size(lines); ++i)
    for (const double shift : {0.0, 1e5}) {
      const ArtboardPoint offset(1000.0 * static_cast<double>(i) + shift, shift);
      art += std::string(art.empty() ? "" : ", ") + R"({"type": "path", "name": "S)" + std::to_string(i) +
             (shift != 0 ? "far" : "") + R"(", "fill": "none", "segments": [)" + pointJson(lines[i].from + offset) +
             ", " + pointJson(lines[i].to + offset) + "]}";
    }
  open(R"({"name": "Lines", "layers": [{"name": "L", "art": [)" + art + "]}]}");
  for (size_t i = 0; i < std::size(lines); ++i)
    for (const double shift : {0.0, 1e5}) {
      const Line& line = lines[i];
      const ArtboardPoint offset(1000.0 * static_cast<double>(i) + shift, shift);
      const ArtboardPoint a = line.from + offset, b = line.to + offset;
      const double length = a.distanceTo(b);
      // Along the line and across it, per unit of length.
      const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
      const qdn::aip::Art path(handle("S" + std::to_string(i) + (shift != 0 ? "far" : "")));
      for (const Probe& probe : probes)
        for (const uint32_t request : {8u, kAll}) {
          // A probe beyond an end within reach of it hits the anchor when
          // anchors are asked for.
          if (request == kAll && probe.across == 0 && probe.hitAlong >= 0) continue;
          SCOPED_TRACE(std::string(line.what) + (shift != 0 ? ", far from the origin" : "") + ": " + probe.what +
                       ", request " + std::to_string(request));
          const double along = probe.along * 100, across = probe.across * kTolerance;
          const ArtboardPoint p(a.x + ux * along - uy * across, a.y + uy * along + ux * across);
          const HitData hit(&path, p, request, kTolerance, false);
          EXPECT_EQ(hit.isHit(), probe.hitAlong >= 0);
          if (!hit.isHit() || probe.hitAlong < 0) continue;
          EXPECT_EQ(hit.hitKind(), 40);
          const double expected = probe.hitAlong * 100;
          EXPECT_NEAR(hit.hitPoint().x, a.x + ux * expected, 1e-6);
          EXPECT_NEAR(hit.hitPoint().y, a.y + uy * expected, 1e-6);
          EXPECT_NEAR(hit.parameter(), probe.hitAlong, 1e-6);
        }
    }
}

// A straight curve whose handles reach past its end runs out beyond its end
// anchor and back: every point of it is hit, along each direction and far
// from the origin, as the same curve is with its handles on its chord.
TEST_F(HitDataTest, AStraightCurveWhoseHandlesReachPastItsEndIsHitAllAlong) {
  const struct {
    const char* what;
    double c1, c2;  // the control points, as fractions of the chord from its start
  } shapes[] = {
      {"both handles past the end", 1.5, 1.5},
      {"the first handle behind the start", -0.5, 1},
      {"both reaching out each way", -0.3, 1.3},
      {"handles within the chord", 0.3, 0.7},
  };
  const ArtboardPoint directions[] = {ArtboardPoint(1, 0), ArtboardPoint(-1, 0), ArtboardPoint(0, 1),
                                      ArtboardPoint(0, -1), ArtboardPoint(0.6, -0.8)};
  const auto pointJson = [](const ArtboardPoint& p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
  };
  for (const double shift : {0.0, 1e5})
    for (const ArtboardPoint& d : directions)
      for (const auto& shape : shapes) {
        SCOPED_TRACE(std::string(shape.what) + " along (" + std::to_string(d.x) + ", " + std::to_string(d.y) + ")" +
                     (shift != 0 ? ", far from the origin" : ""));
        const ArtboardPoint start(shift + 500, shift + 500);
        const auto at = [&](double f) { return start + d.timesScalar(100 * f); };
        open(R"({"name": "Reach", "layers": [{"name": "L", "art": [{"type": "path", "name": "S", "fill": "none",
             "segments": [{"p": )" + pointJson(at(0)) + R"(, "out": )" + pointJson(at(shape.c1)) + R"(}, {"p": )" +
             pointJson(at(1)) + R"(, "in": )" + pointJson(at(shape.c2)) + "}]}]}]}");
        const qdn::aip::Art path(handle("S"));
        const qdn::aip::Bezier curve(at(0), at(shape.c1), at(shape.c2), at(1));
        int missed = 0;
        for (int k = 1; k < 100; ++k) {
          const double t = k / 100.0, u = 1 - t;
          const ArtboardPoint p = curve.startPoint().timesScalar(u * u * u) +
                                  curve.controlPoint1().timesScalar(3 * u * u * t) +
                                  curve.controlPoint2().timesScalar(3 * u * t * t) + curve.endPoint().timesScalar(t * t * t);
          const HitData hit(&path, p, 8, 1, false);
          if (!hit.isHit() || hit.hitKind() != 40 || hit.hitPoint().distanceTo(p) > 1) ++missed;
        }
        EXPECT_EQ(missed, 0) << "of 99 points of the curve";
      }
}

// A compound path is one shape, as art and as a mask: a point is in it when
// the winding numbers of all its members around the point make it so by its
// fill rule. Members apart are each filled whichever way each was drawn; a
// hole is a hole under even-odd, and under non-zero when it runs against its
// outline; members that touch are both filled. A fill hit holds the first
// member that winds around the point; a clip group with the compound path as
// its mask hides the art beneath wherever the shape does not reach.
TEST_F(HitDataTest, ACompoundPathIsOneShapeAsArtAndAsAMask) {
  struct Rect {
    double x0, y0, x1, y1;
  };
  struct Probe {
    double x, y;
    const char* member;  // the member hit when it is in; "" when never in
    bool holeLike;       // in only under non-zero with both drawn the same way
  };
  struct Shape {
    const char* what;
    Rect a, b;
    std::vector<Probe> probes;
  };
  const Shape shapes[] = {
      {"two squares apart", {0, 0, 10, 10}, {20, 0, 30, 10}, {{5, 5, "A", false}, {25, 5, "B", false}, {15, 5, "", false}}},
      {"a hole in the middle", {0, 0, 100, 100}, {30, 30, 70, 70}, {{10, 10, "A", false}, {50, 50, "A", true}}},
      {"two squares touching", {0, 0, 10, 10}, {10, 0, 20, 10}, {{5, 5, "A", false}, {15, 5, "B", false}, {25, 5, "", false}}},
      {"a hole on the outline's edge", {0, 0, 100, 100}, {0, 30, 40, 70}, {{20, 50, "A", true}, {60, 50, "A", false}}},
  };
  const auto member = [](const std::string& name, const Rect& r, bool backward, bool evenOdd, bool filled) {
    std::vector<std::string> corners = {"[" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + "]",
                                        "[" + std::to_string(r.x1) + ", " + std::to_string(r.y0) + "]",
                                        "[" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + "]",
                                        "[" + std::to_string(r.x0) + ", " + std::to_string(r.y1) + "]"};
    if (backward) std::reverse(corners.begin(), corners.end());
    return R"({"type": "path", "name": ")" + name + R"(", "closed": true, "evenOdd": )" + (evenOdd ? "true" : "false") +
           (filled ? R"(, "fill": {"gray": 0})" : "") + R"(, "segments": [)" + corners[0] + ", " + corners[1] + ", " +
           corners[2] + ", " + corners[3] + "]}";
  };
  for (const Shape& shape : shapes)
    for (const bool backward : {false, true})
      for (const bool evenOdd : {false, true})
        for (const bool mask : {false, true}) {
          SCOPED_TRACE(std::string(shape.what) + (backward ? ", the second drawn the other way" : "") +
                       (evenOdd ? ", even-odd" : ", non-zero") + (mask ? ", as a mask" : ", as art"));
          const std::string compound = std::string(R"({"type": "compound-path", "name": "Shape", )") +
                                       (mask ? R"("clipMask": true, )" : "") + R"("art": [)" +
                                       member("A", shape.a, false, evenOdd, !mask) + ", " +
                                       member("B", shape.b, backward, evenOdd, !mask) + "]}";
          const std::string art =
              mask ? R"({"type": "group", "name": "Clip", "clip": true, "art": [)" + compound +
                         R"(, {"type": "path", "name": "Under", "closed": true, "fill": {"gray": 0},
                        "segments": [[-10, -10], [110, -10], [110, 110], [-10, 110]]}]})"
                   : compound;
          open(R"({"name": "Compound", "layers": [{"name": "L", "art": [)" + art + "]}]}");
          for (const Probe& probe : shape.probes) {
            SCOPED_TRACE("at (" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")");
            const bool in = *probe.member && (!probe.holeLike || (!evenOdd && !backward));
            const HitData hit(nullptr, ArtboardPoint(probe.x, probe.y), kAll, 1, false);
            EXPECT_EQ(hitName(hit), in ? (mask ? "Under" : probe.member) : "");
            if (hit.isHit()) EXPECT_EQ(hit.hitKind(), 50);
            if (mask) {
              const qdn::aip::Art shapeArt(handle("Shape"));
              EXPECT_EQ(HitData::clipMaskContains(&shapeArt, ArtboardPoint(probe.x, probe.y), 1), in);
            }
          }
        }
}

TEST_F(HitDataTest, IndicesAndParametersOfAnchorsAndCurves) {
  const HitData last(nullptr, ArtboardPoint(300, 0), 1, 3, false);
  EXPECT_EQ(last.hitKind(), 10);
  EXPECT_EQ(last.pointIndex(), 3);
  EXPECT_EQ(last.segmentIndex(), 2);
  EXPECT_EQ(last.parameter(), 0.9999);
  const HitData first(nullptr, ArtboardPoint(0, 0), 1, 3, false);
  EXPECT_EQ(first.pointIndex(), 0);
  EXPECT_EQ(first.segmentIndex(), 0);
  EXPECT_EQ(first.parameter(), 9.999999999999999e-05);
  const HitData middle(nullptr, ArtboardPoint(100, 1), 1, 3, false);
  EXPECT_EQ(middle.segmentIndex(), 1);
  EXPECT_EQ(middle.parameter(), 0);

  HitData curve(nullptr, ArtboardPoint(150, 2), 8, 3, false);
  EXPECT_EQ(curve.hitKind(), 40);
  EXPECT_EQ(curve.pointIndex(), 1);
  EXPECT_EQ(curve.segmentIndex(), 1);
  EXPECT_NEAR(curve.parameter(), 0.5, 1e-9);
  const qdn::aip::Bezier* b = curve.bezier();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->startPoint().x, 100);
  EXPECT_EQ(b->endPoint().x, 200);

  HitData arc(nullptr, ArtboardPoint(50, 161.5), 8, 3, false);
  EXPECT_NEAR(arc.parameter(), 0.5, 1e-4);

  HitData fill(nullptr, ArtboardPoint(650, 250), kAll, 3, false);
  EXPECT_EQ(fill.pointIndex(), -1);
  EXPECT_EQ(fill.segmentIndex(), -1);
  EXPECT_EQ(fill.parameter(), 0);
  // A fill or a whole object is hit on no curve: there is none to give.
  EXPECT_EQ(fill.bezier(), nullptr);
  EXPECT_EQ(std::unique_ptr<qdn::core::Bezier>(qdn::core::HitData(fill).bezier()), nullptr);
  HitData placed(nullptr, ArtboardPoint(25, 725), kAll, 1, false);
  ASSERT_EQ(placed.hitKind(), 50);
  EXPECT_EQ(placed.segmentIndex(), -1);
  EXPECT_EQ(placed.bezier(), nullptr);

  HitData none(nullptr, ArtboardPoint(900, 900), kAll, 3, false);
  EXPECT_EQ(none.pointIndex(), -1);
  EXPECT_EQ(none.bezier(), nullptr);
  ArtboardPoint out(7, 7);
  EXPECT_FALSE(none.hitPointIfHit(out));
  EXPECT_EQ(out.x, 7);
  EXPECT_TRUE(fill.hitPointIfKind(50, out));
  EXPECT_EQ(out.x, 650);
  EXPECT_FALSE(fill.hitPointIfKind(10, out));
}

TEST_F(HitDataTest, OneArtAndNoDocument) {
  const qdn::aip::Art box(handle("Box"));
  EXPECT_EQ(hitName(HitData(&box, ArtboardPoint(650, 250), kAll, 3, false)), "Box");
  const qdn::aip::Art open(handle("Open"));
  EXPECT_FALSE(HitData(&open, ArtboardPoint(650, 250), kAll, 3, false).isHit());

  vhost::Documents::instance().close(document);
  const HitData none(nullptr, ArtboardPoint(650, 250), kAll, 3, false);
  EXPECT_FALSE(none.isHit());
  EXPECT_EQ(none.request(), kAll);
}

// The tolerance in screen points shrinks with the view's zoom. The host's
// refusal of the view count, the view or the zoom is no view whose absence
// leaves the tolerance in screen points: at zoom 4 a point 4 above the box
// is no hit, and with any of them refused the test is raised, never a hit.
TEST_F(HitDataTest, ToleranceScaledByTheViewsZoom) {
  const ArtboardPoint nearBox(650, 196);  // 4 above the top edge
  EXPECT_TRUE(HitData(nullptr, nearBox, 8, 6, true).isHit());
  document->viewState(document->view()).zoom = 2;
  EXPECT_FALSE(HitData(nullptr, nearBox, 8, 6, true).isHit());
  EXPECT_TRUE(HitData(nullptr, nearBox, 8, 6, false).isHit());
  document->viewState(document->view()).zoom = 4;
  const struct {
    const char* what;
    int function;
  } refusals[] = {{"the view count", 9}, {"the view", 10}, {"the zoom", 4}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    host().failFunction(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, refusal.function, kInjected, 1);
    try {
      const HitData refused(nullptr, nearBox, 8, 6, true);
      ADD_FAILURE() << "a refusal read as no view; a hit: " << refused.isHit();
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kInjected);
    }
    host().clearFailures();
    EXPECT_FALSE(HitData(nullptr, nearBox, 8, 6, true).isHit());
  }
}

TEST_F(HitDataTest, ClipMaskContains) {
  const qdn::aip::Art mask(handle("Mask")), masks(handle("Masks")), frame(handle("Frame")), placed(handle("Placed"));
  EXPECT_TRUE(HitData::clipMaskContains(&mask, ArtboardPoint(25, 1025), 0));
  EXPECT_FALSE(HitData::clipMaskContains(&mask, ArtboardPoint(75, 1025), 0));
  EXPECT_TRUE(HitData::clipMaskContains(&masks, ArtboardPoint(290, 1090), 0));
  EXPECT_FALSE(HitData::clipMaskContains(&masks, ArtboardPoint(250, 1050), 0));
  EXPECT_TRUE(HitData::clipMaskContains(&frame, ArtboardPoint(252, 700), 3));
  EXPECT_FALSE(HitData::clipMaskContains(&frame, ArtboardPoint(254, 700), 3));
  EXPECT_TRUE(HitData::clipMaskContains(&placed, ArtboardPoint(9999, 9999), 0));
  EXPECT_FALSE(HitData::clipMaskContains(nullptr, ArtboardPoint(0, 0), 0));
}

// A clipped layout, its mask (0, 0, 200, 200), over a filled path beneath
// it; inside the layout, side by side, a clipped photo, its mask
// (0, 0, 50, 50), a caption beside it and a second clipped photo whose mask
// is a compound path of two squares, one of them outside the layout's mask,
// holding an inset clipped again, its mask (102, 102, 112, 112). Each
// shifted by `shift` on both axes.
std::string clippedLayout(double shift) {
  const auto box = [shift](double x0, double y0, double x1, double y1) {
    const auto pt = [shift](double x, double y) {
      return "[" + std::to_string(x + shift) + ", " + std::to_string(y + shift) + "]";
    };
    return pt(x0, y0) + ", " + pt(x1, y0) + ", " + pt(x1, y1) + ", " + pt(x0, y1);
  };
  const auto bounds = [shift](double x, double y, double w, double h) {
    return "[" + std::to_string(x + shift) + ", " + std::to_string(y + shift) + ", " + std::to_string(w) + ", " +
           std::to_string(h) + "]";
  };
  return R"({"name": "Layout", "layers": [{"name": "L", "art": [
    {"type": "group", "name": "Layout", "clip": true, "art": [
      {"type": "path", "name": "LayoutMask", "clipMask": true, "closed": true, "segments": [)" + box(0, 0, 200, 200) + R"(]},
      {"type": "group", "name": "Photo1", "clip": true, "art": [
        {"type": "path", "name": "Mask1", "clipMask": true, "closed": true, "segments": [)" + box(0, 0, 50, 50) + R"(]},
        {"type": "placed", "name": "Image1", "bounds": )" + bounds(0, 0, 100, 100) + R"(}]},
      {"type": "text", "kind": "area", "name": "Caption", "bounds": )" + bounds(60, 10, 90, 20) + R"(, "text": "Photo"},
      {"type": "group", "name": "Photo2", "clip": true, "art": [
        {"type": "compound-path", "name": "Mask2", "clipMask": true, "art": [
          {"type": "path", "name": "Mask2a", "closed": true, "segments": [)" + box(100, 100, 130, 130) + R"(]},
          {"type": "path", "name": "Mask2b", "closed": true, "segments": [)" + box(170, 170, 240, 240) + R"(]}]},
        {"type": "group", "name": "Inset", "clip": true, "art": [
          {"type": "path", "name": "InsetMask", "clipMask": true, "closed": true, "segments": [)" +
         box(102, 102, 112, 112) + R"(]},
          {"type": "placed", "name": "InsetImage", "bounds": )" + bounds(100, 100, 20, 20) + R"(}]},
        {"type": "placed", "name": "Image2", "bounds": )" + bounds(100, 100, 200, 200) + R"(}]}]},
    {"type": "path", "name": "Beneath", "closed": true, "fill": {"gray": 0}, "segments": [)" + box(-50, -50, 400, 400) + R"(]}
  ]}]})";
}

// A hit over a clip group at a point outside its mask, on the art it clips:
// no question of the road refused alone, the mask's type among them, makes
// it a hit on the hidden art; the refusal is raised. So for a point outside
// a compound mask, and inside a mask as the clean run answers it; so too
// inside clip groups nested in clip groups.
TEST_F(HitDataTest, AQuestionOfAClipMaskRefusedIsRaisedNeverAHitOnTheClippedArt) {
  const std::string layout = clippedLayout(0);
  const struct {
    const char* what;
    const char* document;
    double x, y;
    const char* art;
  } roads[] = {
      {"outside the mask", kShapes, 75, 1075, ""},
      {"outside the compound mask", kShapes, 250, 1050, ""},
      {"inside the mask", kShapes, 25, 1025, "Under"},
      {"the caption beside a clipped photo", layout.c_str(), 100, 20, "Caption"},
      {"outside a nested mask", layout.c_str(), 75, 75, "Beneath"},
      {"inside a nested compound mask", layout.c_str(), 125, 125, "Image2"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    const std::string answer = eachRefusalAlone([&] { open(road.document); }, [&] {
      const HitData hit(nullptr, ArtboardPoint(road.x, road.y), kAll, 1, false);
      return hitName(hit);
    });
    EXPECT_EQ(answer, road.art);
  }
}

// A clip group's mask clips what that group holds, and nothing beside it:
// art is hit where it is inside the mask of each clip group on its way up to
// its layer. The caption beside a clipped photo and each of two photos side
// by side are hit where they are seen; art of a nested clip group outside
// its own mask, or outside an outer mask, is not, and the point goes to what
// lies beneath. At the origin and far from it.
TEST_F(HitDataTest, EachClipGroupClipsWhatItHolds) {
  const struct {
    const char* what;
    double x, y;
    const char* art;
  } cases[] = {
      {"the caption beside the first photo", 100, 20, "Caption"},
      {"the first photo inside its mask", 25, 25, "Image1"},
      {"the first photo's image outside its mask", 75, 75, "Beneath"},
      {"the second photo inside the first square of its mask", 125, 125, "Image2"},
      {"the second photo between the squares of its mask", 150, 150, "Beneath"},
      {"the second photo inside the second square of its mask", 185, 185, "Image2"},
      {"the second square of its mask outside the layout's mask", 225, 225, "Beneath"},
      {"the inset inside its own mask", 105, 105, "InsetImage"},
      {"the inset's image outside its mask, inside the photo's", 115, 115, "Image2"},
      {"outside the layout", 300, 20, "Beneath"},
  };
  for (const double shift : {0.0, 1e5}) {
    open(clippedLayout(shift));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (shift != 0 ? ", far from the origin" : ""));
      const HitData hit(nullptr, ArtboardPoint(c.x + shift, c.y + shift), kAll, 1, false);
      EXPECT_EQ(hitName(hit), c.art);
      EXPECT_EQ(hit.hitKind(), 50);
    }
  }
}

TEST(CharacterOfGlyph, PassesOverCharactersThatDrawNothing) {
  const struct {
    const char* text;
    int32_t glyph, character;
  } cases[] = {
      {"a b", 1, 2},          {"ab", 1, 1},          {"\xC3\xA9 b", 1, 2},  // a two-byte character
      {"a\xE2\x80\x83" "b", 1, 2},                                        // an em space
      {"a\xE2\x82\xAC" "b", 1, 1},                                        // the euro sign draws
      {"a\r\nb", 1, 3},       {"\t\tx", 0, 2},       {"a\x85" "b", 1, 2},  // a lone byte
      {"ab", 5, 5},           {"", 0, 0},            {"\xF0\x9F\x98\x80" "b", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qdn::aip::characterOfGlyph(c.text, c.glyph), c.character);
  }
}

// Text frames at size 12: each character advances 6 points, a line is at
// least 12 high.
class TextHitTest : public qdntest::DocumentFixture {
 protected:
  // The text of the range of the character under (x, y) of the frame named
  // `name`, and its start and end.
  std::string characterAt(const std::string& name, double x, double y, int32_t* start = nullptr) {
    const qdn::aip::Art frame(handle(name));
    HitData hit(&frame, ArtboardPoint(x, y), kAll, 1, false);
    qdn::aip::TextRange* range = hit.textRange();
    if (!range) return "(none)";
    EXPECT_EQ(hit.textRange(), range) << "kept once made";
    if (start) *start = range->sdk().GetStart();
    return range->contents("\n");
  }
};

TEST_F(TextHitTest, TheCharacterUnderThePoint) {
  open(R"({"name": "T", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "Spaced", "bounds": [0, 0, 200, 50], "text": "a b", "size": 12},
    {"type": "text", "kind": "area", "name": "Lines", "bounds": [0, 100, 200, 50], "text": "ab\rcd", "size": 12},
    {"type": "text", "kind": "area", "name": "Accent", "bounds": [0, 200, 200, 50], "text": "\u00e9 b", "size": 12},
    {"type": "text", "kind": "point", "name": "Point", "bounds": [0, 300, 200, 20], "text": "xy", "size": 12}]}]})");
  const std::vector<std::string> before = dump();
  int32_t start = -1;
  EXPECT_EQ(characterAt("Spaced", 15, 5, &start), "b");  // glyph 1
  EXPECT_EQ(start, 2);
  EXPECT_EQ(characterAt("Spaced", 3, 5, &start), "a");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(characterAt("Lines", 9, 100 + 18, &start), "d");  // the second line
  EXPECT_EQ(start, 4);
  EXPECT_EQ(characterAt("Accent", 15, 205, &start), "b");
  EXPECT_EQ(start, 2);
  EXPECT_EQ(characterAt("Point", 8, 305, &start), "y");
  // Between glyphs: the glyph whose centre is nearest.
  EXPECT_EQ(characterAt("Spaced", 100, 5), "b");
  EXPECT_EQ(dump(), before);
}

// Host offsets count UTF-16 units: a character outside the Basic
// Multilingual Plane takes two of them, and so does a "\r\n" break; the
// characters after them are found where the host has them, never half a
// pair or a break.
TEST_F(TextHitTest, TheCharacterAfterOneOfTwoUnits) {
  open(R"({"name": "T", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "Wide", "bounds": [0, 0, 200, 50], "text": "\ud83d\ude00b c", "size": 12},
    {"type": "text", "kind": "area", "name": "Lines", "bounds": [0, 100, 200, 50], "text": "ab\r\ncd", "size": 12}]}]})");
  int32_t start = -1;
  EXPECT_EQ(characterAt("Wide", 3, 5, &start), "\xF0\x9F\x98\x80");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(characterAt("Wide", 9, 5, &start), "b");
  EXPECT_EQ(start, 2);
  EXPECT_EQ(characterAt("Wide", 21, 5, &start), "c");
  EXPECT_EQ(start, 4);
  EXPECT_EQ(characterAt("Lines", 9, 100 + 18, &start), "d");
  EXPECT_EQ(start, 5);
}

// A frame further on in a threaded story shows the story from where the
// frame before it stopped: its character is that one of the story.
TEST_F(TextHitTest, TheCharacterOfAFrameFurtherOnInItsStory) {
  open(R"({"name": "T", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "First", "bounds": [0, 0, 200, 50], "capacity": 4, "text": "abcdefgh",
     "size": 12, "next": "Second"},
    {"type": "text", "kind": "area", "name": "Second", "bounds": [0, 100, 200, 50], "capacity": 4, "size": 12}]}]})");
  int32_t start = -1;
  EXPECT_EQ(characterAt("Second", 9, 105, &start), "f");
  EXPECT_EQ(start, 5);
  EXPECT_EQ(characterAt("First", 9, 5, &start), "b");
  EXPECT_EQ(start, 1);
}

// Threaded stories and a point text of mixed spaces, sizes and wrapping,
// shifted by `shift` on both axes:
//   Tale: three area frames A1, A2, A3, its paragraphs of runs at sizes 6 to
//     24, double spaces, words that wrap and a word cut at a frame's edge,
//     the second paragraph with space before it;
//   Short, Large: "ab c" in B1 (4 characters) and "defg" in B2, the first
//     at size 12, the second with "ab c" at size 24;
//   Ending: C1 holds 8 characters, the last frame C2 the short rest;
//   Empty: D1 holds its whole text, the last frame D2 nothing;
//   Along: path text E1 continued in E2;
//   Point: point text of two paragraphs.
std::string threadedStories(double shift) {
  const auto bounds = [shift](double x, double y, double w, double h) {
    return "[" + std::to_string(x + shift) + ", " + std::to_string(y + shift) + ", " + std::to_string(w) + ", " +
           std::to_string(h) + "]";
  };
  const auto along = [shift](double x0, double x1, double y) {
    return "[[" + std::to_string(x0 + shift) + ", " + std::to_string(y + shift) + "], [" +
           std::to_string(x1 + shift) + ", " + std::to_string(y + shift) + "]]";
  };
  const auto run = [](const char* text, double size) {
    return R"({"text": ")" + std::string(text) + R"(", "features": {"fontSize": )" + std::to_string(size) + "}}";
  };
  return R"({"name": "Stories", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "A1", "bounds": )" + bounds(0, 0, 66, 40) + R"(, "size": 12, "next": "A2",
     "paragraphs": [{"runs": [)" + run("ab  cd ", 12) + ", " + run("EFG hi", 24) + ", " +
         run(" jk lmnopqrstuvwxyz v", 8) + R"(]},
                    {"features": {"spaceBefore": 6}, "runs": [)" + run("w  x", 16) + ", " + run("yz and", 6) + ", " +
         run(" more", 10) + R"(]}]},
    {"type": "text", "kind": "area", "name": "A2", "bounds": )" + bounds(0, 100, 90, 40) + R"(, "size": 12, "next": "A3"},
    {"type": "text", "kind": "area", "name": "A3", "bounds": )" + bounds(0, 200, 120, 80) + R"(, "size": 12},
    {"type": "text", "kind": "area", "name": "B1", "bounds": )" + bounds(0, 300, 200, 30) + R"(, "capacity": 4,
     "size": 12, "next": "B2", "text": "ab cdefg"},
    {"type": "text", "kind": "area", "name": "B2", "bounds": )" + bounds(0, 340, 200, 30) + R"(, "size": 12},
    {"type": "text", "kind": "area", "name": "L1", "bounds": )" + bounds(300, 300, 200, 30) + R"(, "capacity": 4,
     "size": 12, "next": "L2", "paragraphs": [{"runs": [)" + run("ab c", 24) + ", " + run("defg", 12) + R"(]}]},
    {"type": "text", "kind": "area", "name": "L2", "bounds": )" + bounds(300, 340, 200, 30) + R"(, "size": 12},
    {"type": "text", "kind": "area", "name": "C1", "bounds": )" + bounds(0, 400, 200, 30) + R"(, "capacity": 8,
     "size": 12, "next": "C2", "text": "abcd efgh ij"},
    {"type": "text", "kind": "area", "name": "C2", "bounds": )" + bounds(0, 440, 200, 30) + R"(, "size": 12},
    {"type": "text", "kind": "area", "name": "D1", "bounds": )" + bounds(0, 500, 200, 30) + R"(, "size": 12,
     "next": "D2", "text": "all in one"},
    {"type": "text", "kind": "area", "name": "D2", "bounds": )" + bounds(0, 540, 200, 30) + R"(, "size": 12},
    {"type": "text", "kind": "path", "name": "E1", "bounds": )" + bounds(0, 600, 60, 12) + R"(, "points": )" +
         along(0, 60, 600) + R"(, "size": 12, "next": "E2", "text": "on a path  and on"},
    {"type": "text", "kind": "path", "name": "E2", "bounds": )" + bounds(0, 640, 90, 12) + R"(, "points": )" +
         along(0, 90, 640) + R"(, "size": 12},
    {"type": "text", "kind": "point", "name": "P", "bounds": )" + bounds(0, 700, 100, 40) + R"(, "size": 12,
     "paragraphs": [{"runs": [)" + run("ab  c", 12) + R"(]}, {"runs": [)" + run("De", 24) + ", " + run("f g", 8) + R"(]}]}
  ]}]})";
}

// Every glyph of every frame of a story answers its own character: the
// frame's copy holds the frame's own text, laid out as the frame shows it,
// whatever spaces, sizes and wrapping the frames before it hold. The glyphs
// are those the host draws, each clicked at its centre. At the origin and
// far from it.
TEST_F(TextHitTest, EachGlyphOfEachFrameOfAStoryAnswersItsOwnCharacter) {
  for (const double shift : {0.0, 1e5}) {
    open(threadedStories(shift));
    for (const char* frame : {"A1", "A2", "A3", "B1", "B2", "L1", "L2", "C1", "C2", "D1", "E1", "E2", "P"}) {
      const vhost::Art* art = vhost::Art::find(handle(frame));
      ASSERT_NE(art, nullptr);
      const std::u16string& text = art->textFrame()->story->text();
      size_t glyphs = 0;
      for (const vhost::CharacterCell& cell : vhost::characterCells(*art)) {
        const char16_t c = text[static_cast<size_t>(cell.offset)];
        if (c == u' ') continue;
        ++glyphs;
        const std::string expected = vhost::utf8Of(text.substr(static_cast<size_t>(cell.offset), 1));
        SCOPED_TRACE(std::string(frame) + ": \"" + expected + "\" at " + std::to_string(cell.offset) +
                     (shift != 0 ? ", far from the origin" : ""));
        int32_t start = -1;
        EXPECT_EQ(characterAt(frame, cell.box.left + cell.box.width / 2, cell.box.top + cell.box.height / 2, &start),
                  expected);
        EXPECT_EQ(start, cell.offset);
      }
      EXPECT_GT(glyphs, 0u) << frame << " shows nothing";
    }
  }
}

// Beside the last glyph of a short last frame, the glyph whose centre is
// nearest answers; inside an empty last frame no glyph does, and there is
// no character. Never an empty range at the story's end.
TEST_F(TextHitTest, BesideTheLastGlyphOfALastFrameAndInsideAnEmptyOne) {
  for (const double shift : {0.0, 1e5}) {
    SCOPED_TRACE(shift != 0 ? "far from the origin" : "at the origin");
    open(threadedStories(shift));
    const vhost::Art* last = vhost::Art::find(handle("C2"));
    const std::vector<vhost::CharacterCell> cells = vhost::characterCells(*last);
    ASSERT_FALSE(cells.empty());
    const vhost::CharacterCell& end = cells.back();
    int32_t start = -1;
    EXPECT_EQ(characterAt("C2", end.box.left + end.box.width + 20, end.box.top + end.box.height / 2, &start), "j");
    EXPECT_EQ(start, end.offset);
    EXPECT_TRUE(vhost::characterCells(*vhost::Art::find(handle("D2"))).empty());
    EXPECT_EQ(characterAt("D2", 100 + shift, 555 + shift), "(none)");
  }
}

// The host may hand out the frame's whole text as one range to every
// holder while it lives: the character's range is a range of its own, and
// a range of the frame's text that someone else holds keeps its stretch.
TEST_F(TextHitTest, TheFramesTextThatOthersHoldKeepsItsStretch) {
  open(R"({"name": "T", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "Spaced", "bounds": [0, 0, 200, 50], "text": "a b", "size": 12}]}]})");
  qdn::aip::Art frame(handle("Spaced"));
  AIErr refused = kNoErr;
  qdn::aip::TextRange* whole = frame.textArt()->textRange(&refused);
  ASSERT_NE(whole, nullptr);
  {
    HitData hit(&frame, ArtboardPoint(15, 5), kAll, 1, false);
    qdn::aip::TextRange* character = hit.textRange();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->contents("\n"), "b");
    EXPECT_EQ(whole->contents("\n"), "a b") << "the holder's range is unchanged";
  }
  EXPECT_EQ(whole->sdk().GetStart(), 0);
  EXPECT_EQ(whole->sdk().GetEnd(), 3);
  whole->release();
}

TEST_F(TextHitTest, OnlyForAHitOnATextFrame) {
  open(R"({"name": "T", "layers": [{"name": "L", "art": [
    {"type": "path", "name": "P", "closed": true, "fill": {"gray": 0}, "segments": [[0, 0], [10, 0], [10, 10], [0, 10]]},
    {"type": "text", "kind": "area", "name": "F", "bounds": [100, 0, 200, 50], "text": "ab"}]}]})");
  HitData path(nullptr, ArtboardPoint(5, 5), kAll, 1, false);
  EXPECT_TRUE(path.isHit());
  EXPECT_EQ(path.textRange(), nullptr);
  HitData none(nullptr, ArtboardPoint(500, 500), kAll, 1, false);
  EXPECT_EQ(none.textRange(), nullptr);
}

// Every host question on the character's road, each refused alone at each
// of its calls (the calls taken from a clean run): the refusal is raised,
// or the clean character answered; never "no character", and the copy the
// glyphs are read from is gone in every case.
TEST_F(TextHitTest, EachQuestionOfTheCharacterRefusedAloneIsRaised) {
  const char* const kFrames = R"({"name": "T", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "Spaced", "bounds": [0, 0, 200, 50], "text": "a b", "size": 12}]}]})";
  EXPECT_EQ(eachRefusalAlone([&] { open(kFrames); }, [&] { return characterAt("Spaced", 15, 5); }), "b");
}

// The copy that the glyphs are read from used to be placed above all art,
// which adds a layer when every layer is locked; it now goes just above the
// frame, and nothing of the document changes.
TEST_F(TextHitTest, AllLayersLockedGainNoLayer) {
  vhost::Document* document = open(R"({"name": "T", "layers": [
    {"name": "A", "locked": true, "art": [
      {"type": "text", "kind": "area", "name": "F", "bounds": [0, 0, 200, 50], "text": "a b", "size": 12}]},
    {"name": "B", "locked": true, "visible": false, "art": []}]})");
  const std::vector<std::string> before = dump();
  EXPECT_EQ(characterAt("F", 15, 5), "b");
  EXPECT_EQ(document->layers().size(), 2u);
  EXPECT_EQ(dump(), before);
}

// --- The public result -----------------------------------------------------------------

TEST_F(HitDataTest, ThePublicResultIsAValue) {
  const qdn::core::HitData empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.isHit());
  EXPECT_EQ(empty.hitKind(), 0);
  EXPECT_EQ(empty.request(), 0);
  EXPECT_EQ(empty.pointIndex(), -1);
  EXPECT_EQ(empty.segmentIndex(), -1);
  EXPECT_EQ(empty.parameter(), 0);
  EXPECT_EQ(empty.art(), nullptr);
  EXPECT_EQ(empty.bezier(), nullptr);
  EXPECT_EQ(empty.textRange(), nullptr);
  qdn::core::ArtboardPoint out(3, 3);
  EXPECT_FALSE(empty.hitPointIfHit(out));
  EXPECT_EQ(empty.hitPoint().x, 0);

  const HitData internal(nullptr, ArtboardPoint(150, 2), 8, 3, false);
  std::unique_ptr<qdn::core::HitData> curve(qdn::core::wrapHitData(operator new(sizeof(qdn::core::HitData)), internal));
  EXPECT_FALSE(curve->isEmpty());
  EXPECT_EQ(curve->hitKind(), 40);
  EXPECT_EQ(curve->request(), 8);
  EXPECT_TRUE(curve->hitPointIfKind(40, out));
  EXPECT_EQ(out.x, 150);
  std::unique_ptr<qdn::core::Art> art(curve->art());
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(nameOf(*art), "Open");
  std::unique_ptr<qdn::core::Bezier> b(curve->bezier());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->startPoint().x, 100);

  qdn::core::HitData copy(*curve);
  EXPECT_TRUE(copy == *curve);
  EXPECT_FALSE(copy != *curve);
  EXPECT_FALSE(copy == empty);
  EXPECT_TRUE(empty == qdn::core::HitData());
  const qdn::core::HitData other{HitData(nullptr, ArtboardPoint(150, 2.5), 8, 3, false)};
  EXPECT_TRUE(other == copy) << "the same curve point";
  const qdn::core::HitData elsewhere{HitData(nullptr, ArtboardPoint(160, 2), 8, 3, false)};
  EXPECT_TRUE(elsewhere != copy);
  const qdn::core::HitData otherRequest{HitData(nullptr, ArtboardPoint(150, 2), 8 | 1, 3, false)};
  EXPECT_TRUE(otherRequest != copy);

  copy = empty;
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_TRUE(copy == empty);
  copy = *curve;
  EXPECT_TRUE(copy == *curve);
  curve.reset();
  EXPECT_EQ(copy.hitKind(), 40) << "a copy owns its result";

  // Kinds outside the table read as none.
  const qdn::core::HitData odd{HitData(1, 45, ArtboardPoint(1, 1), new qdn::aip::Art(handle("Box")), 0, 0, 0)};
  EXPECT_EQ(odd.hitKind(), 0);
  EXPECT_FALSE(odd.hitPointIfKind(45, out));
}

}  // namespace qdnaipHitDataTest
}  // namespace
