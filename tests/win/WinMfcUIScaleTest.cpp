// The UI scale of windows and the resolution of font heights: the screen's
// LOGPIXELSY times the host's UI scale, to the nearest quarter.

#include "WinMfcUIScale.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include "qdnTestWidgets.h"
#include "vhApplication.h"

namespace {

class WinMfcUIScaleTest : public qdntest::UIToolkitTest {};

TEST_F(WinMfcUIScaleTest, TheScaleIsTheResolutionTimesTheHostScaleToTheNearestQuarter) {
  struct Row {
    int dpi;
    double hostScale;
    double scale;
    int logPixels;
  };
  for (const Row& row : {Row{96, 1.0, 1.0, 96}, Row{120, 1.0, 1.25, 120}, Row{144, 1.1, 1.75, 168},
                         Row{96, 1.5, 1.5, 144}, Row{96, 2.0, 2.0, 192}, Row{96, 1.1, 1.0, 96}}) {
    SCOPED_TRACE(testing::Message() << row.dpi << " dpi, host scale " << row.hostScale);
    winauto::setScreenLogPixels(row.dpi);
    setUIScale(row.hostScale);
    qdntest::ContentWindow content(100, 100);
    EXPECT_EQ(qdn::pui::windowUIScale(content.window()->nativeView()), row.scale);
    HDC dc = ::GetDC(content.view());
    EXPECT_EQ(qdn::pui::scaledLogPixels(dc), row.logPixels);
    ::ReleaseDC(content.view(), dc);
  }
}

TEST_F(WinMfcUIScaleTest, NoWindowIsScaleOne) {
  setUIScale(2.0);
  EXPECT_EQ(qdn::pui::windowUIScale(nullptr), 1.0);
  CWnd empty;
  EXPECT_EQ(qdn::pui::windowUIScale(&empty), 1.0);
}

}  // namespace
