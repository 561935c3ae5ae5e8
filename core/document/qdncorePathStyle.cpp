/*
 * Gives styles and their flag maps defined starting values; each composite builds its parts
 * through their own constructors.
 */
#include "qdncorePathStyle.h"

#include <algorithm>

namespace qdn {
namespace core {

namespace {

constexpr double kDefaultResolution = 800.0;

}  // namespace

// The array needs its own fill: without it the six flags would be indeterminate.
DashStyle::Map::Map(bool all) : count(all), offset(all) { std::fill(lengths, lengths + 6, all); }

DashStyle::DashStyle() : count(0), offset(0) { std::fill(lengths, lengths + 6, 0.0); }

FillStyle::Map::Map(bool all) : color(all), overprint(all) {}

FillStyle::FillStyle() : overprint(false) {}

StrokeStyle::Map::Map(bool all)
    : color(all), overprint(all), width(all), dash(all), cap(all), join(all), miterLimit(all) {}

StrokeStyle::StrokeStyle()
    : overprint(false), width(0), cap(StrokeCapButt), join(StrokeJoinMiter), miterLimit(0) {}

// `all` reaches every nested map, so Map(true) also sets stroke.dash.lengths[5].
PathStyle::Map::Map(bool all)
    : fillPaint(all), fill(all), strokePaint(all), stroke(all), evenOdd(all), resolution(all) {}

// `fill` and `stroke` take their own defaults, here with both paint flags off.
PathStyle::PathStyle() : fillPaint(false), strokePaint(false), evenOdd(false), resolution(kDefaultResolution) {}

}  // namespace core
}  // namespace qdn
