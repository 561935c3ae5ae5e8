// The lines vorlane-host prints about documents (one event per line).
#pragma once

#include <string>
#include <vector>

#include "vhDocument.h"

namespace vhost {

// "open: NAME"
std::string openLine(const Document& document);
// "selection: NAME, NAME": the art whose own selected attribute is set, in
// document order; "selection: (none)" when there is none or no document.
std::string selectionLine(const Document* document);
// "art: NAME selected=1 locked=0 hidden=0" for every art, in document order.
std::vector<std::string> artLines(const Document& document);
// "text: NAME shows=N overflow=M" for every text frame, in document order: N
// the UTF-16 units the frame shows, M what its story leaves over after it (0
// but for the story's last frame).
std::vector<std::string> textLines(const Document& document);

// The rest of what a document holds, in this order: a "detail:" line for
// every art in document order, with its bounds and what differs from the
// defaults; a "layer:" line for every layer, sublayers after their parent;
// an "artboard:" line for every artboard; a "view:" line for every view; a
// "dictionary:" line for the document's dictionary and for every art's, when
// not empty (JSON in the form of document files, keys sorted); then a line for
// every custom colour, gradient, pattern, symbol and art style. Geometry in
// artboard points, y down; numbers in the shortest form that reads back exactly.
std::vector<std::string> detailLines(const Document& document);

// A number in the shortest form that reads back exactly ("0" for -0).
std::string shortNumber(double value);
// Numbers so written, separated by commas.
std::string shortNumbers(const double* values, size_t count);

}  // namespace vhost
