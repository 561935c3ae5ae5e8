// The handle construction helpers of the value handles: each builds its
// handle in the caller's storage, equal to the one its constructor makes.

#include "qdncoreWrap.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdnaipColor.h"
#include "qdnaipTransformMatrix.h"
#include "qdncoreAngle.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"
#include "qdncoreColor.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"
#include "qdncoreSize.h"
#include "qdncoreTransformMatrix.h"
#include "qdngeoAngle.h"
#include "qdngeoPoint.h"
#include "qdngeoRect.h"
#include "qdngeoSize.h"

namespace {
namespace qdncoreWrapTest {

// Builds the handle with `wrap` in storage of its own, checks that it stands
// in that storage and equals `expected`, then destroys it.
template <class Handle>
std::function<void()> row(std::function<Handle*(void*)> wrap, Handle expected) {
  // Both are captured by copy because the returned check runs after row() has returned and its
  // parameters are gone.
  return [wrap, expected] {
    // A plain byte array is only guaranteed an alignment of 1, so alignas is needed before a
    // Handle may be constructed in it.
    alignas(Handle) unsigned char storage[sizeof(Handle)];
    Handle* built = wrap(storage);
    EXPECT_EQ(static_cast<void*>(built), static_cast<void*>(storage));
    EXPECT_TRUE(*built == expected);
    // The storage is on the stack, so the handle is ended by an explicit destructor call; delete
    // would try to free memory that was never allocated.
    built->~Handle();
  };
}

TEST(CoreWrapTest, EachValueHelperBuildsWhatItsConstructorBuilds) {
  using namespace qdn;
  // Within each value below the components differ from one another, so a helper that swapped two
  // of them would not compare equal.
  const geo::Angle angle(30, geo::Angle::Degrees);
  const aip::ArtboardPoint artboardPoint(3, -4);
  const aip::ArtboardRect artboardRect(1, 2, 5, 8);
  const aip::Color color(0.25, 0.5, 0.75, 1);
  const geo::Point point(1.5, 2.5);
  const geo::Rect rect(1, 2, 3, 4);
  const geo::Size size(6, 7);
  const aip::TransformMatrix matrix(1, 2, 3, 4, 5, 6);
  struct Row {
    const char* name;
    // The signature names no handle type, which lets checks for eight different types share one
    // array. The handle type is spelled out in each row<...> call because it cannot be deduced
    // from a lambda. Those lambdas hold references to the values above, so a check must not
    // outlive this test body.
    std::function<void()> check;
  } rows[] = {
      {"Angle", row<core::Angle>([&](void* s) { return core::wrapAngle(s, angle); }, core::Angle(angle))},
      {"ArtboardPoint", row<core::ArtboardPoint>([&](void* s) { return core::wrapArtboardPoint(s, artboardPoint); },
                                                 core::ArtboardPoint(artboardPoint))},
      {"ArtboardRect", row<core::ArtboardRect>([&](void* s) { return core::wrapArtboardRect(s, artboardRect); },
                                               core::ArtboardRect(artboardRect))},
      {"Color", row<core::Color>([&](void* s) { return core::wrapColor(s, color); }, core::Color(color))},
      {"Point", row<core::Point>([&](void* s) { return core::wrapPoint(s, point); }, core::Point(point))},
      {"Rect", row<core::Rect>([&](void* s) { return core::wrapRect(s, rect); }, core::Rect(rect))},
      {"Size", row<core::Size>([&](void* s) { return core::wrapSize(s, size); }, core::Size(size))},
      {"TransformMatrix", row<core::TransformMatrix>([&](void* s) { return core::wrapTransformMatrix(s, matrix); },
                                                     core::TransformMatrix(matrix))},
  };
  for (const Row& r : rows) {
    // The expectations sit in the shared row() template and report the same source lines for each
    // type; the trace tells which handle failed.
    SCOPED_TRACE(r.name);
    r.check();
  }
}

}  // namespace qdncoreWrapTest
}  // namespace
