// The dash, fill, stroke and path styles: their defaults, their maps and
// independent copies of their colours.

#include "qdncorePathStyle.h"

#include <gtest/gtest.h>

#include "qdnDocumentFixture.h"
#include "qdnaipArtColor.h"

namespace {
namespace qdncorePathStyleTest {

using qdn::core::ArtColor;
using qdn::core::DashStyle;
using qdn::core::FillStyle;
using qdn::core::PathStyle;
using qdn::core::StrokeStyle;

using PathStyleTest = qdntest::DocumentFixture;

// A const default-constructed style is read member by member, nested styles included, so a changed
// default in the fill, stroke or dash style fails here too.
TEST_F(PathStyleTest, DefaultsOfAPathStyle) {
  const PathStyle style;
  EXPECT_EQ(style.resolution, 800.0);
  EXPECT_FALSE(style.fillPaint);
  EXPECT_FALSE(style.strokePaint);
  EXPECT_FALSE(style.evenOdd);
  EXPECT_FALSE(style.fill.overprint);
  EXPECT_FALSE(style.stroke.overprint);
  EXPECT_EQ(style.fill.color.colorType(), qdn::core::ArtColorTypeNone);
  EXPECT_EQ(style.stroke.color.colorType(), qdn::core::ArtColorTypeNone);
  EXPECT_EQ(style.stroke.width, 0);
  EXPECT_EQ(style.stroke.miterLimit, 0);
  // Cap and join start at 100, unlike the width and miter limit, which start at zero, so a zeroed
  // style is not the same as a default one.
  EXPECT_EQ(style.stroke.cap, 100);
  EXPECT_EQ(style.stroke.join, 100);
  EXPECT_EQ(style.stroke.dash.count, 0);
  EXPECT_EQ(style.stroke.dash.offset, 0);
  for (double length : style.stroke.dash.lengths) EXPECT_EQ(length, 0);
}

// The flags are listed by hand, 20 in all with the nested ones, so a flag added to a map has to be
// added here or it goes untested. Running both values catches a flag that ignores the argument,
// since it can match only one of them.
TEST_F(PathStyleTest, AMapSetsEveryFlagToOneValue) {
  for (bool value : {true, false}) {
    SCOPED_TRACE(value);
    const PathStyle::Map map(value);
    const bool flags[] = {map.fillPaint,         map.fill.color,          map.fill.overprint,
                          map.strokePaint,       map.stroke.color,        map.stroke.overprint,
                          map.stroke.width,      map.stroke.cap,          map.stroke.join,
                          map.stroke.miterLimit, map.stroke.dash.lengths[0], map.stroke.dash.lengths[1],
                          map.stroke.dash.lengths[2], map.stroke.dash.lengths[3], map.stroke.dash.lengths[4],
                          map.stroke.dash.lengths[5], map.stroke.dash.count, map.stroke.dash.offset,
                          map.evenOdd,           map.resolution};
    for (bool flag : flags) EXPECT_EQ(flag, value);
    const PathStyle::Map copy(map);
    EXPECT_EQ(copy.stroke.dash.offset, value);
  }
}

TEST_F(PathStyleTest, CopiesOwnTheirColours) {
  StrokeStyle source;
  source.color = ArtColor(qdn::aip::ArtColor::fromRGB(1, 0, 0));
  source.width = 2;
  source.dash.count = 7;  // not corrected
  StrokeStyle copy(source);
  // Recolouring the copy after it was made shows the separation: the source must still read as RGB
  // while the copy reads as gray.
  copy.color = ArtColor(0.5);
  EXPECT_EQ(source.color.colorType(), qdn::core::ArtColorTypeRGB);
  EXPECT_EQ(copy.color.colorType(), qdn::core::ArtColorTypeGray);
  EXPECT_EQ(copy.width, 2);
  EXPECT_EQ(copy.dash.count, 7);

  StrokeStyle assigned;
  assigned = source;
  // Two checks are needed here: the colours compare equal by value, yet their implementation
  // pointers differ, so assignment duplicated the colour instead of sharing it.
  EXPECT_TRUE(assigned.color == source.color);
  EXPECT_NE(assigned.color.impl(), source.color.impl());

  FillStyle fill;
  fill.color = ArtColor::black();
  PathStyle path;
  // The colour passes through two copies, first into the path's fill and then along with the whole
  // path.
  path.fill = fill;
  const PathStyle pathCopy(path);
  EXPECT_EQ(pathCopy.fill.color.colorType(), qdn::core::ArtColorTypeGray);

  DashStyle dash;
  // Index 5 is the last dash length, so finding it set after a copy shows that the copying reaches
  // the end of the array.
  dash.lengths[5] = 3;
  DashStyle::Map dashMap(true);
  DashStyle::Map other;
  other = dashMap;
  EXPECT_TRUE(other.lengths[5]);
  const DashStyle dashCopy = dash;
  EXPECT_EQ(dashCopy.lengths[5], 3);
}

}  // namespace qdncorePathStyleTest
}  // namespace
