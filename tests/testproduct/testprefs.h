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

}  // namespace vtp
