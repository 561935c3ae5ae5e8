// The simulated host's document files: JSON in the host's own format.
//
//   { "name": "Brochure",                  the document's name (required)
//     "scale": 1,                          scale factor, host values to the user's units (0 < scale <= 1000; default 1)
//     "artboards": [ ARTBOARD, ... ],      (default: one, "Artboard 1", [0, 0, 612, 792])
//     "activeArtboard": 0,                 the active artboard's index (default 0)
//     "views": [ VIEW, ... ],              the first is the document's main view (default: one
//                                          view of the first artboard)
//     "layers": [ LAYER, ... ],            at least one; the topmost first
//     "currentLayer": "Layer 1",           a layer's name (default: the topmost layer)
//     "isolated": "Card",                  the name of the art isolated for editing
//     "dictionary": DICT,                  the document's dictionary
//     "customColors": [ { "name", one of "rgb": [r, g, b], "cmyk": [c, m, y, k] (0 .. 1) or
//                         "lab": [L, a, b], "flags": 0 .. 65535 }, ... ],
//     "gradients": [ { "name", "type": "linear" (default) | "radial", "stops": [ { "position":
//                      0 .. 100, "midpoint": 0 .. 100 (default 50), "color": COLOR, "opacity":
//                      0 .. 1 (default 1) }, ... ] (two at least) }, ... ],
//     "patterns": [ { "name", "kind": 10 | 20 | 30 (default 10), "art": [ ART, ... ] }, ... ],
//     "symbols": [ { "name", "kind" (default 30), "art": [ ART, ... ] }, ... ],
//                                          the art of patterns and symbols lies outside the
//                                          layers: never matched
//     "artStyles": [ { "name" (none: unnamed), "kind": 1 | 2 (default 1), "flags", "paintFields",
//                      "effectsA", "effectsB" (default 0), "blendField" (default false), "parse"
//                      (default true), "test" (default false), "parserTests": [4 booleans] }, ... ],
//     "characterStyles": [ { "name": "Emphasis", "features": FEATURES } ],
//     "paragraphStyles": [ { "name": "Body", "features": FEATURES } ],
//                                          named text styles, listed after "Normal" (which
//                                          assigns every attribute its default)
//     "textFocus": "Frame",                the story of that text frame has the text focus
//     "textSelection": [ { "frame": "Frame", "start": 0, "end": 4 } ] }
//                                          ranges of the stories of those frames (UTF-16 offsets)
// Definition names are unique per kind (patterns and symbols are two kinds); a
// name that refers to no definition of its kind is an error.
//
// ARTBOARD: { "name" (required), "bounds": [left, top, width, height] (required), "rulerOrigin":
// [x, y] (as the host keeps it: not negated; default [0, 0]), "flagA", "flagB" (default false),
// "color": COLOR (default "none") }.
//
// VIEW: { "bounds": [left, top, width, height] (default: the first artboard's), "zoom" (0 < zoom <= 640,
// default 1), "zoomLevel" (0 < level <= 640, default the zoom), "mode": 0 .. 4 (default 0), "rotation"
// (degrees, default 0), "rotationPoint": [x, y] (default the centre of its bounds) }.
//
// LAYER: { "name" (required), "locked" (default false), "visible", "preview", "printed" (default
// true), "dimPlacedImages" (default false), "color": [red, green, blue] (0 .. 65535), "art": [...] }.
// A layer's "art" list may hold sublayers, { "type": "layer", ... the LAYER keys }, at their
// place in the stacking order; groups, compound paths and result art hold none.
//
// ART is an object with "type" and "name" (required; names are unique in a
// document) and "bounds" ([left, top, width, height], artboard points, y
// down, each within -1e7 .. 1e7), "locked", "hidden", "selected", "clipMask" (default false), "uid" (the
// name of the art's unique identifier; unique; every art has an identifier, named
// only when given), "dictionary": DICT, "blend" (blend mode 0 .. 15, default 0),
// "opacity" (0 .. 1, default 1), "knockout" ("off" (default), "on" or "inherited"), "fill",
// "stroke": PAINT (absent: none), "strokeWidth" (default 1), "dash": [up to 6 lengths],
// "dashOffset", "cap": "butt" (default) | "round" | "projecting", "join": "miter" (default) |
// "round" | "bevel", "miterLimit" (1 .. 500, default 4), "evenOdd", "overprintFill",
// "overprintStroke" (default false), "style": an art style's name.
// By type:
//   "group"                    "art": [ ART, ... ], "clip" (a clipping group; default false)
//   "compound-path"            "art": [ ART, ... ] (paths only)
//   "path"                     "segments": [ SEG, ... ], "closed", "guide" (default false);
//                              without "bounds" the box of its curves. SEG is [x, y] (a corner
//                              with both handles on the anchor) or { "p": [x, y] (required),
//                              "in", "out": [x, y] (default the anchor), "corner" (default
//                              false) }, artboard points
//   "plugin-group"             "result": [ ART, ... ], the art the group shows (kept outside
//                              the layers: never matched)
//   "text"                     "kind": "point" | "area" | "path" (required), "text" or
//                              "paragraphs" (below), "font" (default "Sans"), "size" (0 < size
//                              <= 1296, default 12), "capacity" (characters the frame holds,
//                              area and path only), "points" (path text: the path it runs
//                              along, [[x, y], ...], artboard points, at least two; default: a
//                              line as long as the bounds are wide), "next" (the name of the
//                              frame the story continues in; the frames after the first hold
//                              no text of their own and take the first frame's font and size:
//                              one they give is the first frame's); without a capacity, a
//                              frame holds what the host's layout fits in its bounds
//                              (vhTextEngine.h)
//   "symbol"                   "symbol": a symbol's name (without it the instance shows none)
//   "placed", "raster", "mesh", "foreign", "legacy-text"
//
// "paragraphs": [ { "style": NAME, "features": FEATURES, "text": "..." } or
//                 { "style", "features", "runs": [ { "text", "style", "features", "kern" } ] } ]
// gives styled text: the breaks ("\r") between paragraphs are implied, and a run holds none.
// "kern" is the manual kerning after each of the run's characters, in thousandths of its
// size. A frame's "font" and "size" become local attributes of the runs that set none.
// FEATURES is an object whose keys are attribute names (vhTextAttributes.h): numbers for
// reals, integers, enumerations and "language" (the host's values); a host font name for
// "font"; colours as {"gray": g}, {"rgb": [r, g, b]}, {"cmyk": [c, m, y, k]} or "none";
// "lineDashArray" as at most six numbers; "tabStops" as [ { "type", "position", "leader",
// "decimal" } ]; "defaultCharFeatures" as a FEATURES object of character attributes.
//
// DICT: an object whose values give entries of the host's types: true or false
// (2), whole numbers (1, 32-bit), other numbers (3), strings (26), { "string8":
// text } (4), arrays of these values (6), objects (5, a dictionary inside),
// { "art": name } (18: a reference to that art's identifier) and { "entryType":
// 7, 17 or 21 } (an entry of that type without a readable value).
//
// COLOR: "none" | { "gray": level } (0 no ink, 1 full black) | { "rgb": [r, g, b] } | { "cmyk":
// [c, m, y, k] } (0 .. 1) | { "custom": name, "tint": 0 .. 1 (default 0) }. PAINT: a COLOR |
// { "gradient": name, "origin": [x, y], "angle", "length", "matrix": [a, b, c, d, tx, ty],
// "highlightAngle", "highlightLength" } | { "pattern": name, "shiftDistance", "shiftAngle",
// "scale": [h %, v %] (default [100, 100]), "rotation", "reflect", "reflectAngle", "shearAngle",
// "shearAxis", "matrix" }; angles in degrees, points in artboard points.
//
// Any other key is an error.
#pragma once

#include <memory>
#include <string>

#include "vhDocument.h"

namespace vhost {

// The largest document file the host reads.
constexpr size_t kMaxDocumentBytes = size_t{256} << 20;

// Reads a document file: a regular file of at most kMaxDocumentBytes. On a fault: null, and `problem` is one line naming
// the file and the fault: "FILE: no such file", "FILE: not a regular file",
// "FILE: larger than 256 MiB", "FILE: cannot read the file", "FILE:LINE: malformed
// JSON", or "FILE: KEY PATH: what is wrong" (e.g. "b.json: layers[0].art[2].size:
// expected a number, got a string"). Names and paths from the file are cut
// to a readable length with an ellipsis.
std::unique_ptr<Document> readDocumentFile(const std::string& path, std::string& problem);

// The same for a document's text; `file` names it in problems.
std::unique_ptr<Document> readDocumentText(const std::string& text, const std::string& file, std::string& problem);

}  // namespace vhost
