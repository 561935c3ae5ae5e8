// The test product's art colours and paint styles in its preferences file.
#pragma once

#include <functional>
#include <string>

namespace qdn {
namespace core {
class Preferences;
}  // namespace core
}  // namespace qdn

namespace vtp {

// Gets or adds, in "Prefs", in its dictionary "colours" and in its array
// "colourList", the art colours "cmyk" (CMYK 0, 0, 0, 1) and "custom" (a gray
// of level 0.5) (array elements 0 and 1), records "prefs colours WHERE
// cmyk=TYPE:C,M,Y,K custom=TYPE:NAME,TINT,FLAGS,R,G,B" for WHERE file,
// dictionary and array, then stores CMYK (0.125, 0.25, 0.5, 0.75) and the
// custom RGB colour "Sea" (0, 0.5, 1) of tint 0.5 and flags 3 made in the
// current document.
void keepArtColours(qdn::core::Preferences& file, std::function<void(const std::string&)> record);

// Gets or adds, in "Prefs", a dash style "dash", a fill style "fill", a
// stroke style "stroke", a path style "path" and the maps "dashMap",
// "fillMap", "strokeMap" and "pathMap" (defaults), records "prefs styles
// KEY=CODE ..." (the type code of the handle that item gives for each key),
// "prefs style values dash=COUNT:L1,L2 fill=OVERPRINT stroke=WIDTH,CAP,JOIN
// path=RES,DASHCOUNT maps=D,F,S,P" (a flag of each map), then stores other
// values: a dash of count 2 (3, 1), an overprinting fill, a stroke 2.5 wide
// with round cap and bevel join, a path of resolution 1200 whose stroke has
// that dash, and maps whose flags are all set.
void keepStyles(qdn::core::Preferences& file, std::function<void(const std::string&)> record);

}  // namespace vtp
