#include "testprefs.h"

#include <sstream>

#include "qdnaipArtColor.h"
#include "qdncoreArrayPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreHostValuePrefs.h"
#include "qdncorePreferences.h"

namespace vtp {

namespace {

using namespace qdn::core;

// TYPE:C,M,Y,K, or TYPE:NAME,TINT,FLAGS,R,G,B for a custom colour.
std::string colourText(const ArtColor& colour) {
  const ArtColor::Channels c = colour.channels();
  std::ostringstream text;
  text << colour.colorType() << ":";
  if (!colour.customName().empty())
    text << colour.customName() << "," << colour.tint() << "," << colour.customFlags() << "," << c.rgb.red << ","
         << c.rgb.green << "," << c.rgb.blue;
  else
    text << c.cmyk.cyan << "," << c.cmyk.magenta << "," << c.cmyk.yellow << "," << c.cmyk.black;
  return text.str();
}

template <class Container, class Key>
void keepColours(const char* where, Container& colours, Key cmykKey, Key customKey,
                 const std::function<void(const std::string&)>& record) {
  ArtColorPref cmyk;
  ArtColorPref custom;
  const bool added = colours.getOrAddArtColorPref(cmykKey, ArtColor(qdn::aip::ArtColor(0, 0, 0, 1)), cmyk) &&
                     colours.getOrAddArtColorPref(customKey, ArtColor(0.5), custom);
  record(std::string("prefs colours ") + where + (added ? "" : " (not added)") + " cmyk=" +
         colourText(cmyk.value()) + " custom=" + colourText(custom.value()));

  cmyk.setValue(ArtColor(qdn::aip::ArtColor(0.125, 0.25, 0.5, 0.75)));
  ArtColor sea(qdn::aip::ArtColor::fromRGB(0, 0.5, 1));
  sea.makeCustom("Sea", 0.5, 3);
  custom.setValue(sea);
}

}  // namespace

void keepArtColours(Preferences& file, std::function<void(const std::string&)> record) {
  DictionaryPref colours;
  ArrayPref colourList;
  file.getOrAddDictionaryPref("colours", nullptr, colours);
  file.getOrAddArrayPref("colourList", nullptr, colourList);
  keepColours<Preferences, const std::string&>("file", file, "cmyk", "custom", record);
  keepColours<DictionaryPref, const std::string&>("dictionary", colours, "cmyk", "custom", record);
  keepColours<ArrayPref, uint32_t>("array", colourList, 0, 1, record);
}

}  // namespace vtp
