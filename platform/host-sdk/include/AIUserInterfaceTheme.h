// "AI User Interface Theme Suite": the colours of the host's user interface
// and whether its theme is dark.
#pragma once

#include "AITypes.h"

#define kAIUIThemeSuite "AI User Interface Theme Suite"
#define kAIUIThemeSuiteVersion 2

// Host colour indexes of GetUIThemeColor: 0 is the background of panels
// and dialogs, 1 their text, -1 the text of disabled edit fields; the theme
// defines 2, 3 and 4 as well.
constexpr ai_int32 kAIThemeBackgroundColor = 0;
constexpr ai_int32 kAIThemeTextColor = 1;
constexpr ai_int32 kAIThemeDisabledEditTextColor = -1;

// A theme colour, channels 0 to 1, in this order.
struct AIThemeColor {
  AIReal alpha;
  AIReal red;
  AIReal green;
  AIReal blue;
};
static_assert(sizeof(AIThemeColor) == 32, "theme colour layout");

struct AIUIThemeSuite {
  // Function 0: the colour `color` of panels (`panel` non-zero) or dialogs;
  // an error, *out untouched, for a colour the host does not define.
  AIErr (*GetUIThemeColor)(ASBoolean panel, ai_int32 color, AIThemeColor* out);
  // Function 1: non-zero when the theme is dark.
  ASBoolean (*IsUIThemeDark)();
  void* reserved[6];
};
SP_SUITE_FUNCTION(AIUIThemeSuite, GetUIThemeColor, 0);
SP_SUITE_FUNCTION(AIUIThemeSuite, IsUIThemeDark, 1);
