/*
 * Reads preferences back before overwriting them, so what is recorded is the state found on entry,
 * and the values written at the end show up only when the same preferences are read again. Each of
 * the two entry points gets or adds its entries with defaults, records their values as one-line
 * texts through the caller's function, then sets fixed new values through the same handles. The
 * colour entry point runs one shared template over the file itself, a dictionary and an array; the
 * style one covers four styles and their maps. The get-or-add step must come first, since it fills
 * the handles used afterwards.
 */
#include "testprefs.h"

#include <sstream>

#include "qdnaipArtColor.h"
#include "qdncoreArrayPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreHostValuePrefs.h"
#include "qdncorePreferences.h"
#include "qdncoreStylePrefs.h"

namespace vtp {

namespace {
namespace testprefs {

using namespace qdn::core;

// TYPE:C,M,Y,K, or TYPE:NAME,TINT,FLAGS,R,G,B for a custom colour.
std::string colourText(const ArtColor& colour) {
  const ArtColor::Channels c = colour.channels();
  std::ostringstream text;
  text << colour.colorType() << ":";
  // The name alone picks the layout: an unnamed colour is written through its four cmyk channels
  // whatever its type, so the type number in front is needed to interpret them.
  if (!colour.customName().empty())
    text << colour.customName() << "," << colour.tint() << "," << colour.customFlags() << "," << c.rgb.red << ","
         << c.rgb.green << "," << c.rgb.blue;
  else
    text << c.cmyk.cyan << "," << c.cmyk.magenta << "," << c.cmyk.yellow << "," << c.cmyk.black;
  return text.str();
}

// Key is given explicitly by the callers: for the array, the literals 0 and 1 would otherwise
// deduce int instead of uint32_t.
template <class Container, class Key>
void keepColours(const char* where, Container& colours, Key cmykKey, Key customKey,
                 const std::function<void(const std::string&)>& record) {
  ArtColorPref cmyk;
  ArtColorPref custom;
  // The && stops at the first failure, so the custom entry is not tried when the first one fails.
  // In the array this order also puts index 0 before index 1.
  const bool added = colours.getOrAddArtColorPref(cmykKey, ArtColor(qdn::aip::ArtColor(0, 0, 0, 1)), cmyk) &&
                     colours.getOrAddArtColorPref(customKey, ArtColor(0.5), custom);
  record(std::string("prefs colours ") + where + (added ? "" : " (not added)") + " cmyk=" + colourText(cmyk.value()) +
         " custom=" + colourText(custom.value()));

  // Must stay after the record above, which would otherwise report these values instead of the
  // ones found.
  cmyk.setValue(ArtColor(qdn::aip::ArtColor(0.125, 0.25, 0.5, 0.75)));
  ArtColor sea(qdn::aip::ArtColor::fromRGB(0, 0.5, 1));
  // The non-empty name sends this colour through the named branch of colourText when it is read
  // back.
  sea.makeCustom("Sea", 0.5, 3);
  custom.setValue(sea);
}

}  // namespace testprefs
}  // namespace

void keepArtColours(qdn::core::Preferences& file, std::function<void(const std::string&)> record) {
  using namespace qdn::core;
  DictionaryPref colours;
  ArrayPref colourList;
  file.getOrAddDictionaryPref("colours", nullptr, colours);
  file.getOrAddArrayPref("colourList", nullptr, colourList);
  testprefs::keepColours<Preferences, const std::string&>("file", file, "cmyk", "custom", record);
  testprefs::keepColours<DictionaryPref, const std::string&>("dictionary", colours, "cmyk", "custom", record);
  testprefs::keepColours<ArrayPref, uint32_t>("array", colourList, 0, 1, record);
}

void keepStyles(qdn::core::Preferences& file, std::function<void(const std::string&)> record) {
  using namespace qdn::core;
  DashStylePref dash;
  FillStylePref fill;
  StrokeStylePref stroke;
  PathStylePref path;
  DashStyleMapPref dashMap;
  FillStyleMapPref fillMap;
  StrokeStyleMapPref strokeMap;
  PathStyleMapPref pathMap;
  // The chain ends at the first entry that fails, leaving the later handles as constructed; the
  // key list below then helps to show which entries exist.
  const bool added = file.getOrAddDashStylePref("dash", DashStyle(), dash) &&
                     file.getOrAddFillStylePref("fill", FillStyle(), fill) &&
                     file.getOrAddStrokeStylePref("stroke", StrokeStyle(), stroke) &&
                     file.getOrAddPathStylePref("path", PathStyle(), path) &&
                     file.getOrAddDashStyleMapPref("dashMap", DashStyle::Map(), dashMap) &&
                     file.getOrAddFillStyleMapPref("fillMap", FillStyle::Map(), fillMap) &&
                     file.getOrAddStrokeStyleMapPref("strokeMap", StrokeStyle::Map(), strokeMap) &&
                     file.getOrAddPathStyleMapPref("pathMap", PathStyle::Map(), pathMap);
  std::string kinds = added ? "prefs styles" : "prefs styles (not added)";
  for (const char* key : {"dash", "dashMap", "fill", "fillMap", "path", "pathMap", "stroke", "strokeMap"}) {
    // Reset for each key, because item() hands its result over through this pointer and the loop
    // deletes it. A key that is not found is written as "-", for example " dash=-".
    PrefData* found = nullptr;
    kinds += std::string(" ") + key + "=" + (file.item(key, found) && found ? std::to_string(found->dataType()) : "-");
    delete found;
  }
  record(kinds);
  const DashStyle d = dash.value();
  const StrokeStyle s = stroke.value();
  const PathStyle p = path.value();
  std::ostringstream values;
  values << "prefs style values dash=" << d.count << ":" << d.lengths[0] << "," << d.lengths[1]
         << " fill=" << fill.value().overprint << " stroke=" << s.width << "," << s.cap << "," << s.join
         << " path=" << p.resolution << "," << p.stroke.dash.count << " maps=" << dashMap.value().lengths[5] << ","
         << fillMap.value().overprint << "," << strokeMap.value().dash.count << "," << pathMap.value().stroke.join;
  record(values.str());

  DashStyle nextDash;
  nextDash.count = 2;
  nextDash.lengths[0] = 3;
  nextDash.lengths[1] = 1;
  FillStyle nextFill;
  nextFill.overprint = true;
  StrokeStyle nextStroke;
  nextStroke.width = 2.5;
  nextStroke.cap = StrokeCapRound;
  nextStroke.join = StrokeJoinBevel;
  PathStyle nextPath;
  nextPath.resolution = 1200;
  // Copies nextDash, so its fields must be set before this. Read back, the path part of the values
  // text would be "1200,2": the resolution and the nested dash count.
  nextPath.stroke.dash = nextDash;
  dash.setValue(nextDash);
  fill.setValue(nextFill);
  stroke.setValue(nextStroke);
  path.setValue(nextPath);
  dashMap.setValue(DashStyle::Map(true));
  fillMap.setValue(FillStyle::Map(true));
  strokeMap.setValue(StrokeStyle::Map(true));
  pathMap.setValue(PathStyle::Map(true));
}

}  // namespace vtp
