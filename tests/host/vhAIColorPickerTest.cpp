// The simulated host's colour picker ("AI Paint Style Suite" function 19)
// and the parent of its modal dialogs ("AI Modal Parent Suite").

#include <AIModalParent.h>
#include <AIPaintStyle.h>

#include "vhColorPicker.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Fixture for the colour picker and the parent window of dialogs. RunColorPicker shows nothing:
// the shared picker object supplies the answer a test has set, and records the runs, the starting
// colour and the parent window.
class AIColorPickerTest : public vhtest::SuiteTest {
 protected:
  const AIPaintStyleSuite* paint = acquire<AIPaintStyleSuite>(kAIPaintStyleSuite, kAIPaintStyleSuiteVersion);
  const AIModalParentSuite* parent = acquire<AIModalParentSuite>(kAIModalParentSuite, kAIModalParentSuiteVersion);
  vhost::ColorPicker& picker = vhost::ColorPicker::instance();
};

TEST_F(AIColorPickerTest, ThePickerAnswersWhatTheTestSetAndRemembersWhereItStarted) {
  AIColor color{};
  color.kind = kAIGrayColorKind;
  color.c.gray.level = 0.25;
  EXPECT_FALSE(paint->RunColorPicker(&color)) << "a cancel by default";
  EXPECT_EQ(color.kind, kAIGrayColorKind) << "a cancel leaves the colour";
  AIColor answer{};
  answer.kind = kAIThreeColorKind;
  answer.c.rgb.red = 1;
  picker.answerColor(answer);
  EXPECT_TRUE(paint->RunColorPicker(&color));
  EXPECT_EQ(color.kind, kAIThreeColorKind);
  EXPECT_EQ(color.c.rgb.red, 1);
  // The start is the gray passed in, noted before the answer overwrote the caller's colour. The
  // cancelled run counts too, hence two runs.
  EXPECT_EQ(picker.lastStart().kind, kAIGrayColorKind);
  EXPECT_EQ(picker.runs(), 2);
  EXPECT_FALSE(paint->RunColorPicker(nullptr));
  // Function 19 is made to fail for one call. RunColorPicker returns a plain yes or no, so the
  // injected error can only appear as "no colour picked".
  host.failFunction(kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, 19, kInjected, 1);
  EXPECT_FALSE(paint->RunColorPicker(&color)) << "a failure is no pick";
  host.reset();
  EXPECT_EQ(picker.runs(), 0);
  EXPECT_FALSE(paint->RunColorPicker(&color)) << "reset goes back to cancelling";
}

TEST_F(AIColorPickerTest, TheModalParentIsSetAndClearedAndSeenByThePicker) {
  // A made-up handle is enough, since it is merely stored and compared.
  HWND window = reinterpret_cast<HWND>(0x1234);
  AIWindowRef ref = window;
  EXPECT_EQ(parent->SetModalParent(nullptr), kSPBadParameterError);
  ASSERT_EQ(parent->SetModalParent(&ref), kNoErr);
  EXPECT_EQ(picker.modalParent(), window);
  AIColor color{};
  // The run has to come between setting and clearing, because the picker notes the parent in force
  // when it runs.
  paint->RunColorPicker(&color);
  EXPECT_EQ(picker.parentOfLastRun(), window);
  ASSERT_EQ(parent->ClearModalParent(), kNoErr);
  EXPECT_EQ(picker.modalParent(), nullptr);
  EXPECT_TRUE(host.wasCalled(kAIModalParentSuite, kAIModalParentSuiteVersion, 0));
  EXPECT_TRUE(host.wasCalled(kAIModalParentSuite, kAIModalParentSuiteVersion, 1));
}

TEST_F(AIColorPickerTest, ThePaintStyleFunctionsNotBuiltAnswerAnError) {
  // The suite is read as an array of function pointers, so a slot can be called by its number
  // without its real signature. Slots 0 and 20 answer the error whatever the arguments.
  auto slot = reinterpret_cast<SPErr (*const*)()>(paint);
  EXPECT_EQ(slot[0](), kSPUnimplementedError);
  EXPECT_EQ(slot[20](), kSPUnimplementedError);
}

}  // namespace
