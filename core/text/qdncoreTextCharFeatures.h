// A set of character attributes of the host's text engine, each assigned or
// not; the enumerations of its attributes; and the text engine's languages.
#pragma once

#include <IText.h>

#include <cstdint>
#include <vector>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextCharFeatures;
}  // namespace aip

namespace core {

class Angle;
class ArtColor;
class Font;

// The character attributes' enumerations, as framework codes.
enum AutoKernType : int32_t { AutoKernNone = 10, AutoKernMetric = 20, AutoKernOptical = 30, AutoKernMetricRomanOnly = 40 };
enum FontCapsOption : int32_t { CapsNormal = 10, CapsSmall = 20, CapsAll = 30, CapsAllSmall = 40 };
enum FontBaselineOption : int32_t { BaselineNormal = 10, BaselineSuperscript = 20, BaselineSubscript = 30 };
enum FontOpenTypePositionOption : int32_t {
  OpenTypePositionNormal = 10,
  OpenTypePositionSuperscript = 20,
  OpenTypePositionSubscript = 30,
  OpenTypePositionNumerator = 40,
  OpenTypePositionDenominator = 50
};
enum StrikethroughPosition : int32_t { StrikethroughOff = 10, StrikethroughXHeight = 20, StrikethroughEmBox = 30 };
enum UnderlinePosition : int32_t { UnderlineOff = 10, UnderlineRightInVertical = 20, UnderlineLeftInVertical = 30 };
enum FigureStyle : int32_t {
  FigureDefault = 10,
  FigureTabularLining = 20,
  FigureProportionalOldStyle = 30,
  FigureProportionalLining = 40,
  FigureTabularOldStyle = 50
};
enum LineCapType : int32_t { LineCapButt = 100, LineCapRound = 110, LineCapSquare = 120 };
enum LineJoinType : int32_t { LineJoinMiter = 100, LineJoinRound = 110, LineJoinBevel = 120 };

// A language of the text engine: the codes 10 to 550 in steps of 10 (and,
// read only, 65, 285, 315 and 455).
typedef int32_t TextLanguage;

// The code of a host language value; false, `language` unchanged, for a
// value outside the host's table (0 to 62).
bool __textLanguageFromHost(int32_t host, TextLanguage& language);
// The host value of a code; false, `host` unchanged, for a code outside the
// writing table (10 to 550 in steps of 10).
bool __textLanguageToHost(TextLanguage language, int32_t& host);

// Enumeration codes outside their list write the host's first value, and a
// host value outside it reads as the list's fallback (0, or 100 for line cap
// and join). An empty handle answers false, null or nothing and calls
// nothing; a host error raises ATE::Exception.
class TextCharFeatures : public __TextHandle<TextCharFeatures, aip::TextCharFeatures> {
  QDN_TEXT_HANDLE_OPERATIONS(TextCharFeatures, ATE::ICharFeatures, ateCharFeatures)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextCharFeatures(aip::TextCharFeatures* wrapper);

  // An independent copy of the set, made by the host.
  virtual TextCharFeatures* duplicate() const;

  // The getters: whether the attribute is assigned. A plain getter (bool,
  // integer, real) writes the host's value also when it is not; the others
  // leave the out-parameter as it was then.
  virtual bool font(Font& value) const;
  virtual bool fontSize(double& value) const;
  virtual bool horizontalScale(double& value) const;
  virtual bool verticalScale(double& value) const;
  virtual bool autoLeading(bool& value) const;
  virtual bool leading(double& value) const;
  virtual bool tracking(int32_t& value) const;
  virtual bool baselineShift(double& value) const;
  virtual bool characterRotation(Angle& value) const;
  virtual bool autoKernType(int32_t& value) const;
  virtual bool fontCapsOption(int32_t& value) const;
  virtual bool fontBaselineOption(int32_t& value) const;
  virtual bool fontOpenTypePositionOption(int32_t& value) const;
  virtual bool strikethroughPosition(int32_t& value) const;
  virtual bool underlinePosition(int32_t& value) const;
  virtual bool underlineOffset(double& value) const;
  virtual bool ligature(bool& value) const;
  virtual bool discretionaryLigatures(bool& value) const;
  virtual bool contextualLigatures(bool& value) const;
  virtual bool alternateLigatures(bool& value) const;
  virtual bool oldStyle(bool& value) const;
  virtual bool fractions(bool& value) const;
  virtual bool ordinals(bool& value) const;
  virtual bool swash(bool& value) const;
  virtual bool titling(bool& value) const;
  virtual bool connectionForms(bool& value) const;
  virtual bool stylisticAlternates(bool& value) const;
  virtual bool ornaments(bool& value) const;
  virtual bool figureStyle(int32_t& value) const;
  virtual bool noBreak(bool& value) const;
  virtual bool fillColor(ArtColor& value) const;
  virtual bool fill(bool& value) const;
  virtual bool fillVisible(bool& value) const;
  virtual bool strokeColor(ArtColor& value) const;
  virtual bool stroke(bool& value) const;
  virtual bool strokeVisible(bool& value) const;
  virtual bool fillFirst(bool& value) const;
  virtual bool fillOverPrint(bool& value) const;
  virtual bool strokeOverPrint(bool& value) const;
  virtual bool fillBackgroundColor(ArtColor& value) const;
  virtual bool fillBackground(bool& value) const;
  virtual bool lineCap(int32_t& value) const;
  virtual bool lineJoin(int32_t& value) const;
  virtual bool lineWidth(double& value) const;
  virtual bool miterLimit(double& value) const;
  virtual bool lineDashOffset(double& value) const;
  virtual bool lineDashArray(std::vector<double>& value) const;
  virtual bool language(TextLanguage& value) const;
  // The setters: the attribute becomes assigned. Reals are rounded to
  // single precision; an enumeration code outside its list writes the host's
  // first value; an empty font, a colour the host cannot take and a language
  // code outside the table change nothing.
  virtual void setFont(const Font& value);
  virtual void setFontSize(double value);
  virtual void setHorizontalScale(double value);
  virtual void setVerticalScale(double value);
  virtual void setAutoLeading(bool value);
  virtual void setLeading(double value);
  virtual void setTracking(int32_t value);
  virtual void setBaselineShift(double value);
  virtual void setCharacterRotation(const Angle& value);
  virtual void setAutoKernType(int32_t value);
  virtual void setFontCapsOption(int32_t value);
  virtual void setFontBaselineOption(int32_t value);
  virtual void setFontOpenTypePositionOption(int32_t value);
  virtual void setStrikethroughPosition(int32_t value);
  virtual void setUnderlinePosition(int32_t value);
  virtual void setUnderlineOffset(double value);
  virtual void setLigature(bool value);
  virtual void setDiscretionaryLigatures(bool value);
  virtual void setContextualLigatures(bool value);
  virtual void setAlternateLigatures(bool value);
  virtual void setOldStyle(bool value);
  virtual void setFractions(bool value);
  virtual void setOrdinals(bool value);
  virtual void setSwash(bool value);
  virtual void setTitling(bool value);
  virtual void setConnectionForms(bool value);
  virtual void setStylisticAlternates(bool value);
  virtual void setOrnaments(bool value);
  virtual void setFigureStyle(int32_t value);
  virtual void setNoBreak(bool value);
  virtual void setFillColor(const ArtColor& value);
  virtual void setFill(bool value);
  virtual void setFillVisible(bool value);
  virtual void setFillOverPrint(bool value);
  virtual void setStrokeColor(const ArtColor& value);
  virtual void setStroke(bool value);
  virtual void setStrokeVisible(bool value);
  virtual void setStrokeOverPrint(bool value);
  virtual void setFillFirst(bool value);
  virtual void setFillBackgroundColor(const ArtColor& value);
  virtual void setFillBackground(bool value);
  virtual void setLineCap(int32_t value);
  virtual void setLineJoin(int32_t value);
  virtual void setLineWidth(double value);
  virtual void setMiterLimit(double value);
  virtual void setLineDashOffset(double value);
  virtual void setLineDashArray(const std::vector<double>& value);
  virtual void setLanguage(TextLanguage value);
  // The clearers: the attribute becomes not assigned.
  virtual void clearFont();
  virtual void clearFontSize();
  virtual void clearHorizontalScale();
  virtual void clearVerticalScale();
  virtual void clearAutoLeading();
  virtual void clearLeading();
  virtual void clearTracking();
  virtual void clearBaselineShift();
  virtual void clearCharacterRotation();
  virtual void clearAutoKernType();
  virtual void clearFontCapsOption();
  virtual void clearFontBaselineOption();
  virtual void clearFontOpenTypePositionOption();
  virtual void clearStrikethroughPosition();
  virtual void clearUnderlinePosition();
  virtual void clearUnderlineOffset();
  virtual void clearLigature();
  virtual void clearDiscretionaryLigatures();
  virtual void clearContextualLigatures();
  virtual void clearAlternateLigatures();
  virtual void clearOldStyle();
  virtual void clearFractions();
  virtual void clearOrdinals();
  virtual void clearSwash();
  virtual void clearTitling();
  virtual void clearConnectionForms();
  virtual void clearStylisticAlternates();
  virtual void clearOrnaments();
  virtual void clearFigureStyle();
  virtual void clearNoBreak();
  virtual void clearFillColor();
  virtual void clearStrokeColor();
  virtual void clearFill();
  virtual void clearFillVisible();
  virtual void clearStroke();
  virtual void clearStrokeVisible();
  virtual void clearFillFirst();
  virtual void clearFillOverPrint();
  virtual void clearStrokeOverPrint();
  virtual void clearFillBackgroundColor();
  virtual void clearFillBackground();
  virtual void clearLineCap();
  virtual void clearLineJoin();
  virtual void clearLineWidth();
  virtual void clearMiterLimit();
  virtual void clearLineDashOffset();
  virtual void clearLineDashArray();
  virtual void clearLanguage();
};

}  // namespace core
}  // namespace qdn
