// The simulated host's document files: JSON in the host's own format.
//
//   { "name": "Brochure",                  the document's name (required)
//     "scale": 1,                          scale factor, host values to the user's units (> 0; default 1)
//     "characterStyles": [ { "name": "Emphasis", "features": FEATURES } ],
//     "paragraphStyles": [ { "name": "Body", "features": FEATURES } ],
//                                          named styles, listed after "Normal" (which assigns
//                                          every attribute its default)
//     "textFocus": "Frame",                the story of that text frame has the text focus
//     "textSelection": [ { "frame": "Frame", "start": 0, "end": 4 } ],
//                                          ranges of the stories of those frames (UTF-16 offsets)
//     "artboards": [ { "name": "Artboard 1", "bounds": [0, 0, 612, 792] } ],
//                                          (default: that one artboard)
//     "layers": [                          at least one; the topmost first
//       { "name": "Layer 1", "locked": false, "visible": true,
//         "art": [ ART, ... ] } ] }        the topmost first
//
// ART is an object with "type" and "name" (required; names are unique in a
// document) and "bounds" ([left, top, width, height], artboard points, y
// down), "locked", "hidden", "selected" (default false). By type:
//   "group", "compound-path"   "art": [ ART, ... ] (a compound path holds paths only)
//   "text"                     "kind": "point" | "area" | "path" (required), "text" or
//                              "paragraphs" (below), "font" (default "Sans"), "size" (> 0,
//                              default 12), "capacity" (characters the frame holds, area and
//                              path only), "points" (path text: the path it runs along,
//                              [[x, y], ...], artboard points, at least two; default: a line
//                              as long as the bounds are wide), "next" (the name of the frame the story continues
//                              in; the frames after the first hold no text of their own and
//                              give the first frame's font and size, if any); without a
//                              capacity, a frame holds what the host's layout fits in its
//                              bounds (vhTextEngine.h)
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
//   "path", "placed", "raster", "plugin-group", "mesh", "symbol", "foreign", "legacy-text"
// Any other key is an error.
#pragma once

#include <memory>
#include <string>

#include "vhDocument.h"

namespace vhost {

// Reads a document file. On a fault: null, and `problem` is one line naming
// the file and the fault: "FILE: cannot read the file", "FILE:LINE: malformed
// JSON", or "FILE: KEY PATH: what is wrong" (e.g. "b.json: layers[0].art[2].size:
// expected a number, got a string").
std::unique_ptr<Document> readDocumentFile(const std::string& path, std::string& problem);

// The same for a document's text; `file` names it in problems.
std::unique_ptr<Document> readDocumentText(const std::string& text, const std::string& file, std::string& problem);

}  // namespace vhost
