// How a path is painted, as plain values: a dash pattern, a fill, a stroke
// and the whole path style. Each has a Map with one flag per field, telling
// which fields of a style carry a value that applies. Nothing here calls the
// host; the colours are independent copies.
#pragma once

#include <cstdint>

#include "qdncoreArtColor.h"

namespace qdn {
namespace core {

// Ends and corners of a stroke.
enum StrokeCap : int32_t { StrokeCapButt = 100, StrokeCapRound = 110, StrokeCapProjecting = 120 };
enum StrokeJoin : int32_t { StrokeJoinMiter = 100, StrokeJoinRound = 110, StrokeJoinBevel = 120 };

class DashStyle {
 public:
  class Map {
   public:
    // Every flag set to `all`.
    explicit Map(bool all = false);
    Map(const Map& other) = default;
    Map& operator=(const Map& other) = default;
    virtual ~Map() {}

    bool lengths[6];
    bool count;
    bool offset;
  };

  DashStyle();
  DashStyle(const DashStyle& other) = default;
  DashStyle& operator=(const DashStyle& other) = default;
  virtual ~DashStyle() {}

  double lengths[6];
  // How many of the lengths are in use, 0 to 6 (not corrected here).
  int16_t count;
  double offset;
};

class FillStyle {
 public:
  class Map {
   public:
    explicit Map(bool all = false);
    Map(const Map& other) = default;
    Map& operator=(const Map& other) = default;
    virtual ~Map() {}

    bool color;
    bool overprint;
  };

  FillStyle();
  FillStyle(const FillStyle& other) = default;
  FillStyle& operator=(const FillStyle& other) = default;
  virtual ~FillStyle() {}

  ArtColor color;  // the none colour
  bool overprint;
};

class StrokeStyle {
 public:
  class Map {
   public:
    explicit Map(bool all = false);
    Map(const Map& other) = default;
    Map& operator=(const Map& other) = default;
    virtual ~Map() {}

    bool color;
    bool overprint;
    bool width;
    DashStyle::Map dash;
    bool cap;
    bool join;
    bool miterLimit;
  };

  StrokeStyle();
  StrokeStyle(const StrokeStyle& other) = default;
  StrokeStyle& operator=(const StrokeStyle& other) = default;
  virtual ~StrokeStyle() {}

  ArtColor color;  // the none colour
  bool overprint;
  double width;
  DashStyle dash;
  int32_t cap;   // a StrokeCap
  int32_t join;  // a StrokeJoin
  double miterLimit;
};

class PathStyle {
 public:
  class Map {
   public:
    explicit Map(bool all = false);
    Map(const Map& other) = default;
    virtual ~Map() {}

    bool fillPaint;
    FillStyle::Map fill;
    bool strokePaint;
    StrokeStyle::Map stroke;
    bool evenOdd;
    bool resolution;
  };

  PathStyle();
  PathStyle(const PathStyle& other) = default;
  virtual ~PathStyle() {}

  bool fillPaint;  // the path is filled
  FillStyle fill;
  bool strokePaint;  // the path is stroked
  StrokeStyle stroke;
  bool evenOdd;  // the even-odd fill rule
  double resolution;
};

}  // namespace core
}  // namespace qdn
