// "AI Cursor Snap Suite" of the simulated host.

#include <AICursorSnap.h>

#include "vhDocumentFixture.h"
#include "vhViews.h"

namespace {

// Fixture for snapping the cursor. The shared Views object holds the settings, a snapping switch
// and a grid spacing, and records the snaps made through TrackPoint.
class AICursorSnapTest : public vhtest::DocumentTest {
 protected:
  const AICursorSnapSuite* suite = acquire<AICursorSnapSuite>(kAICursorSnapSuite, kAICursorSnapSuiteVersion);
  vhost::Views& views = vhost::Views::instance();
};

TEST_F(AICursorSnapTest, SnappingIsOnForAViewUntilTurnedOff) {
  AIDocumentViewHandle view = open()->view();
  EXPECT_TRUE(suite->SnappingOn(view));
  EXPECT_FALSE(suite->SnappingOn(nullptr));
  // The switch is one setting of Views and not stored in the view handle.
  views.snapping = false;
  EXPECT_FALSE(suite->SnappingOn(view));
}

TEST_F(AICursorSnapTest, APointSnapsToTheGridOnlyWhenTheControlTextAsksForIt) {
  AIDocumentViewHandle view = open()->view();
  views.gridSpacing = 10;
  struct Row {
    const char* control;
    AIRealPoint result;
  };
  // With a spacing of 10 each coordinate goes to the nearest multiple: 17 to 20 and -8 to -10. The
  // letter G turns this on wherever it stands in the text; without it the point comes back
  // unchanged.
  const Row rows[] = {{"G", {20, -10}}, {"AFGLPM v i o", {20, -10}}, {"AFLPM v i o", {17, -8}}, {"", {17, -8}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    const AIRealPoint start{17, -8};
    AIRealPoint result{};
    ASSERT_EQ(suite->TrackPoint(view, &start, nullptr, row.control, &result), kNoErr);
    EXPECT_EQ(result.h, row.result.h);
    EXPECT_EQ(result.v, row.result.v);
  }
  // A spacing of 0 means no grid, so even "G" leaves the point at 17.
  views.gridSpacing = 0;
  const AIRealPoint start{17, -8};
  AIRealPoint result{};
  ASSERT_EQ(suite->TrackPoint(view, &start, nullptr, "G", &result), kNoErr);
  EXPECT_EQ(result.h, 17);
}

TEST_F(AICursorSnapTest, EachSnapIsRecordedWithItsEventAndControlText) {
  AIDocumentViewHandle view = open()->view();
  AIEvent event{};
  event.modifiers = 0x0200;
  const AIRealPoint start{3, 4};
  AIRealPoint result{};
  ASSERT_EQ(suite->TrackPoint(view, &start, &event, "G", &result), kNoErr);
  ASSERT_EQ(views.snaps().size(), 1u);
  const vhost::Views::Snap& snap = views.snaps()[0];
  EXPECT_EQ(snap.view, view);
  EXPECT_EQ(snap.start.h, 3);
  EXPECT_EQ(snap.start.v, 4);
  // The event is optional, so the record says whether one was given.
  EXPECT_TRUE(snap.hadEvent);
  EXPECT_EQ(snap.event.modifiers, 0x0200);
  EXPECT_EQ(snap.control, "G");
}

TEST_F(AICursorSnapTest, RefusesAViewOfNoDocumentAndMissingArguments) {
  AIDocumentViewHandle view = open()->view();
  const AIRealPoint start{3, 4};
  // The 9s show that a refused call leaves the caller's result alone; such a call is not recorded
  // either.
  AIRealPoint result{9, 9};
  EXPECT_EQ(suite->TrackPoint(nullptr, &start, nullptr, "G", &result), kSPBadParameterError);
  EXPECT_EQ(suite->TrackPoint(view, nullptr, nullptr, "G", &result), kSPBadParameterError);
  EXPECT_EQ(suite->TrackPoint(view, &start, nullptr, nullptr, &result), kSPBadParameterError);
  EXPECT_EQ(result.h, 9);
  EXPECT_TRUE(views.snaps().empty());
}

}  // namespace
