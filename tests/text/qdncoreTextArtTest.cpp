// The text-frame facet of art: the overflow search's way into the text
// engine.

#include "qdncoreTextArt.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "qdnTestCoreRegistry.h"
#include "qdnTextFixture.h"
#include "qdnaipArt.h"
#include "qdncoreArt.h"
#include "qdncoreAngle.h"
#include "qdncoreArtData.h"
#include "qdnTestPlugin.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"

namespace {
namespace qdncoreTextArtTest {

using qdn::core::TextArt;

class TextArtTest : public qdntest::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    qdn::aip::pluginGlobals();  // the test's, so that the registry below does not delete it
    registry_ = std::make_unique<qdntest::CoreRegistry>();
  }
  void TearDown() override {
    EXPECT_TRUE(registry_->globals()->art.empty()) << "art records left behind";
    registry_.reset();
    TextTest::TearDown();
  }

  // The sizes of a frame's text without and with its overflow, measured as
  // the overflow search measures them.
  static std::pair<int32_t, int32_t> measure(const ATE::ITextFrame& frame) {
    return {frame.GetTextRange(false).GetSize(), frame.GetTextRange(true).GetSize()};
  }

 std::string problem_;

 private:
  std::unique_ptr<qdntest::CoreRegistry> registry_;
};

TEST_F(TextArtTest, TheFacetOfAnArtHandleMeasuresItsFrameWithoutAndWithOverflow) {
  struct Row {
    const char* frame;
    int32_t without;
    int32_t with;
  };
  const Row rows[] = {
      {"Point", 25, 25},  // point text never overflows
      {"Fits", 11, 11},
      {"OverByOne", 6, 7},  // the layout leaves one character over
      {"Empty", 0, 0},
      {"First", 4, 4},  // a threaded story: only its last frame overflows
      {"Second", 4, 4},
      {"Last", 3, 4},
      {"OnPath", 6, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.frame);
    const qdn::core::Art art(artNamed(row.frame));
    TextArt* facet = art.textArt();
    ASSERT_NE(facet, nullptr);
    std::unique_ptr<ATE::ITextFrame> frame(facet->ateTextFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsNull());
    EXPECT_EQ(measure(*frame), std::make_pair(row.without, row.with));
    frame.reset();
    EXPECT_EQ(engine().liveObjects(), 0u) << "every host object given back";
  }
}

TEST_F(TextArtTest, TheFacetOfOtherArtGivesAFrameThatIsNull) {
  const qdn::core::Art shape(artNamed("Shape"));
  std::unique_ptr<ATE::ITextFrame> frame(shape.textArt()->ateTextFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsNull());
}

// A frame the host refuses is no frame only where the host says so: the art
// is no text frame, or the host no longer has it. A refusal of the type
// beside it tells nothing, and the refusal is raised.
TEST_F(TextArtTest, ARefusedFrameIsRaisedUnlessTheHostSaysTheArtHasNone) {
  struct Row {
    const char* what;
    const char* art;
    bool typeRefused;
    bool gone;  // the art's document is no longer the current one
    bool raised;
  };
  const Row rows[] = {
      {"a text frame", "Fits", false, false, true},
      {"a text frame whose type is refused too", "Fits", true, false, true},
      {"a shape", "Shape", false, false, false},
      {"a shape whose type is refused too", "Shape", true, false, true},
      {"a text frame the host no longer has, its type refused too", "Fits", true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const qdn::core::Art art(artNamed(row.art));
    TextArt* facet = art.textArt();
    ASSERT_NE(facet, nullptr);
    vhost::Document* other = nullptr;
    if (row.gone)
      other = vhost::Documents::instance().open(
          vhost::readDocumentText(R"({"name": "Other", "layers": [{"name": "L", "art": []}]})", "other.json", problem_));
    host().failFunction(kAITextFrameSuite, kAITextFrameSuiteVersion, 14, qdntest::kRefused, 1);
    if (row.typeRefused) host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 6, qdntest::kRefused, 1);
    bool raised = false;
    try {
      std::unique_ptr<ATE::ITextFrame> frame(facet->ateTextFrame());
      ASSERT_NE(frame, nullptr);
      EXPECT_TRUE(frame->IsNull());
    } catch (const ai::Error& error) {
      raised = true;
      EXPECT_EQ(error.code(), qdntest::kRefused);
    }
    host().clearFailures();
    EXPECT_EQ(raised, row.raised);
    if (other) vhost::Documents::instance().close(other);
    EXPECT_EQ(engine().liveObjects(), 0u) << "every host object given back";
  }
}

TEST_F(TextArtTest, AFacetWithoutARecordOrWrapperGivesNoFrameAndCallsNothing) {
  const TextArt none(nullptr);
  EXPECT_FALSE(none.owns);
  qdn::core::__IntArtData* empty = new qdn::core::__IntArtData;
  const TextArt overEmpty(empty);
  host().clearLog();
  EXPECT_EQ(none.ateTextFrame(), nullptr);
  EXPECT_EQ(overEmpty.ateTextFrame(), nullptr);
  EXPECT_TRUE(host().calls().empty());
  delete empty;
}

TEST_F(TextArtTest, AnOwningFacetTakesItsRecordAlongAndAnotherLeavesIt) {
  const AIArtHandle handle = artNamed("Fits");
  auto* record = new qdn::core::__IntArtData;
  record->art = handle;
  record->wrapper = new qdn::aip::Art(handle);
  {
    const TextArt borrowing(record);
    std::unique_ptr<ATE::ITextFrame> frame(borrowing.ateTextFrame());
    EXPECT_FALSE(frame->IsNull());
  }
  EXPECT_EQ(record->wrapper->artHandle(), handle) << "the record outlives a facet that does not own it";

  auto* owning = new TextArt(record);
  owning->owns = true;
  std::unique_ptr<ATE::ITextFrame> frame(owning->ateTextFrame());
  EXPECT_EQ(measure(*frame), std::make_pair(11, 11));
  delete owning;  // the record and its wrapper go with it (the leak check would see them otherwise)
}

// A frame that the framework transforms shows what fits its new box, and the
// overflow search measures it so: "Narrow" (50 x 12, size 10, a character
// 5 wide) holds 10 of its 12 characters, twice as wide all 12, half as wide
// 5; moved, or turned half round in place, it holds what it held. Path
// text runs along its path, which the transform takes along: "Along" holds
// 6 of 14 characters on a path 30 long, 12 on one twice as long. Near the
// origin and far from it.
TEST_F(TextArtTest, AFrameTransformedIsMeasuredAsItNowHoldsItsText) {
  struct Row {
    const char* what;
    const char* frame;
    std::function<void(qdn::core::Art&)> change;
    int32_t without, with;
  };
  const Row rows[] = {
      {"as it was", "Narrow", [](qdn::core::Art&) {}, 10, 12},
      {"twice as wide", "Narrow", [](qdn::core::Art& a) { a.scale(2, 1, a.center(), false); }, 12, 12},
      {"twice as large", "Narrow", [](qdn::core::Art& a) { a.scale(2, 2, a.center(), false); }, 12, 12},
      {"half as wide", "Narrow", [](qdn::core::Art& a) { a.scale(0.5, 1, a.center(), false); }, 5, 12},
      {"moved", "Narrow", [](qdn::core::Art& a) { a.offset(300, 200, false); }, 10, 12},
      {"turned half round", "Narrow",
       [](qdn::core::Art& a) { a.rotate(qdn::core::Angle(180, qdn::core::Angle::Degrees), a.center(), false); }, 10,
       12},
      {"path text twice as large", "Along", [](qdn::core::Art& a) { a.scale(2, 2, a.center(), false); }, 12, 14},
      {"path text moved", "Along", [](qdn::core::Art& a) { a.offset(-40, 25, false); }, 6, 14},
  };
  for (const double shift : {0.0, 1e5})
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (shift != 0 ? ", far from the origin" : ""));
      const std::string x = std::to_string(shift), y = std::to_string(shift + 100);
      vhost::Document* document = vhost::Documents::instance().open(vhost::readDocumentText(
          R"({"name": "Transformed", "layers": [{"name": "L", "art": [
            {"type": "text", "kind": "area", "name": "Narrow", "size": 10, "bounds": [)" + x + ", " + y +
              R"(, 50, 12], "text": "abcdefghijkl"},
            {"type": "text", "kind": "path", "name": "Along", "size": 10, "bounds": [)" + x + ", " + y +
              R"(, 30, 12], "points": [[)" + x + ", " + y + "], [" + std::to_string(shift + 30) + ", " + y +
              R"(]], "text": "along the path"}]}]})",
          "transformed.json", problem_));
      ASSERT_NE(document, nullptr) << problem_;
      {
        qdn::core::Art art(artNamed(row.frame));
        // Measured once before, so that a layout made then is at hand.
        std::unique_ptr<ATE::ITextFrame> before(art.textArt()->ateTextFrame());
        measure(*before);
        before.reset();
        row.change(art);
        std::unique_ptr<ATE::ITextFrame> frame(art.textArt()->ateTextFrame());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(measure(*frame), std::make_pair(row.without, row.with));
      }
      vhost::Documents::instance().close(document);
    }
}

}  // namespace qdncoreTextArtTest
}  // namespace
