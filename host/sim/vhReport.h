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

}  // namespace vhost
