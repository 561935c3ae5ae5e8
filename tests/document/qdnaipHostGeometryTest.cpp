// Geometry at the host boundary: y negated and the document's scale factor
// applied, both ways.

#include "qdnaipHostGeometry.h"

#include <gtest/gtest.h>

namespace {

using qdn::aip::ArtboardPoint;
using qdn::aip::ArtboardRect;

TEST(AipHostGeometry, PointsAreFlippedAndScaled) {
  struct Row {
    const char* name;
    double scale;
    AIRealPoint host;
    double x, y;
  } rows[] = {
      {"unscaled", 1, {3, 4}, 3, -4},
      {"scale 2", 2, {5, -10}, 10, 20},
      {"scale 0.1", 0.1, {10, 20}, 1, -2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ArtboardPoint p = qdn::aip::artboardPointFromHost(row.host, row.scale);
    EXPECT_DOUBLE_EQ(p.x, row.x);
    EXPECT_DOUBLE_EQ(p.y, row.y);
    AIRealPoint back = qdn::aip::hostPointFromArtboard(p, row.scale);
    EXPECT_DOUBLE_EQ(back.h, row.host.h);
    EXPECT_DOUBLE_EQ(back.v, row.host.v);
  }
  // The artboard point (10, 20) leaves a document of scale 2 as (5, -10).
  AIRealPoint out = qdn::aip::hostPointFromArtboard(ArtboardPoint(10, 20), 2);
  EXPECT_EQ(out.h, 5);
  EXPECT_EQ(out.v, -10);
}

TEST(AipHostGeometry, RectanglesAreFlippedAndScaled) {
  // With s = 2 the host rectangle {0, 100, 50, 0} is origin (0, -200) and
  // size (100, 200).
  ArtboardRect r = qdn::aip::artboardRectFromHost(AIRealRect{0, 100, 50, 0}, 2);
  EXPECT_EQ(r.origin.x, 0);
  EXPECT_EQ(r.origin.y, -200);
  EXPECT_EQ(r.size.width, 100);
  EXPECT_EQ(r.size.height, 200);
  AIRealRect back = qdn::aip::hostRectFromArtboard(r, 2);
  EXPECT_EQ(back.left, 0);
  EXPECT_EQ(back.top, 100);
  EXPECT_EQ(back.right, 50);
  EXPECT_EQ(back.bottom, 0);
}

TEST(AipHostGeometry, NoDocumentMeansNoScaling) {
  EXPECT_EQ(qdn::aip::documentScaleFactor(), 1.0);
}

}  // namespace
