/*
 * Turns a document's contents into lines of text. The open, selection, art and text lines each
 * have a function of their own; detailLines strings together the rest, taking the document's art
 * once and using that list for the detail, dictionary and definition lines. Fractional numbers go
 * through shortNumber, so that equal values read the same wherever they appear, and dictionaries
 * become one-line JSON through two functions that call each other. Nothing is kept from one call
 * to the next.
 */
#include "vhReport.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "vhTextEngine.h"

namespace vhost {

namespace {

const char* flagText(bool on) { return on ? "1" : "0"; }

std::string boxText(const Box& box) {
  return shortNumber(box.left) + "," + shortNumber(box.top) + "," + shortNumber(box.width) + "," +
         shortNumber(box.height);
}

std::string detailLine(const Art& art) {
  std::string line = "detail: " + art.name() + " bounds=" + boxText(toBox(art.hostBounds()));
  if (art.opacity() != 1) line += " opacity=" + shortNumber(art.opacity());
  if (art.blendMode() != 0) line += " blend=" + std::to_string(art.blendMode());
  if (art.knockout() == kKnockoutOn) line += " knockout=on";
  if (art.knockout() == kKnockoutInherited) line += " knockout=inherited";
  if (art.isClipGroup()) line += " clip=1";
  if (art.has(kArtIsClipMask)) line += " clipMask=1";
  if (const PathData* path = art.path()) {
    if (path->guide) line += " guide=1";
    if (path->closed) line += " closed=1";
    if (!path->segments.empty()) line += " segments=" + std::to_string(path->segments.size());
  }
  if (!art.uidName().empty()) line += " uid=" + art.uidName();
  if (art.fill()) line += " fill=" + paintText(*art.fill());
  if (art.stroke()) line += " stroke=" + paintText(*art.stroke());
  // A stroke brings its width along even at the default of 1; without a stroke the width shows
  // when it is not 1. So a stroked path of width 1 gets "strokeWidth=1", and an unstroked one of
  // width 1 gets nothing.
  if (art.stroke() || art.strokeStyle().width != 1) line += " strokeWidth=" + shortNumber(art.strokeStyle().width);
  // A style or symbol that the lookup does not find is left out of the line.
  if (const ArtStyle* style = ArtStyle::find(art.style())) line += " style=" + style->name;
  if (const Pattern* symbol = Pattern::find(art.symbol())) line += " symbol=" + symbol->name;
  return line;
}

std::string layerLine(const Document& document, const Layer& layer) {
  const AIRGBColor color = layer.color();
  // A top layer has no parent and shows "-" in its place.
  const Layer* parent = layer.parent();
  return "layer: " + layer.title() + " parent=" + (parent ? parent->title() : "-") +
         " visible=" + flagText(layer.visible()) + " locked=" + flagText(!layer.editable()) +
         " preview=" + flagText(layer.preview()) + " printed=" + flagText(layer.printed()) +
         " dim=" + flagText(layer.dimPlacedImages()) + " color=" + std::to_string(color.red) + "," +
         std::to_string(color.green) + "," + std::to_string(color.blue) +
         " current=" + flagText(document.currentLayer() == &layer);
}

// Declared ahead because dictionaries and entries nest: dictionaryJson calls this for each value,
// and this calls back for a dictionary within.
nlohmann::json entryJson(const Entry& entry);

nlohmann::json dictionaryJson(const Dictionary& dictionary) {
  // Made an object from the start, since a default JSON value would print an empty dictionary as
  // null instead of {}.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, entry] : dictionary.entries()) out[key] = entryJson(entry);
  return out;
}

// Text that plug-ins stored need not be UTF-8: what is not is shown replaced.
std::string compact(const nlohmann::json& value) {
  // The -1 asks for no indentation, which keeps the JSON on one line; line breaks inside strings
  // come out escaped. The library's default handler would throw on text that is not UTF-8.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An entry as a document file gives it.
nlohmann::json entryJson(const Entry& entry) {
  switch (entry.type) {
    case Entry::kInteger: return entry.integer;
    case Entry::kBoolean: return entry.boolean;
    case Entry::kReal: return entry.real;
    case Entry::kUnicodeString: return entry.text;
    // A bare JSON string already stands for a Unicode string, so this kind is wrapped in an object
    // of one key to tell them apart: "abc" becomes {"string8":"abc"}. Art references and unlisted
    // types are wrapped the same way.
    case Entry::kString8: return {{"string8", entry.text}};
    case Entry::kDictionary:
      // An entry without its dictionary shows as an empty one, and an array entry without its
      // array as [].
      return entry.dictionary ? dictionaryJson(*entry.dictionary) : nlohmann::json::object();
    case Entry::kArray: {
      nlohmann::json items = nlohmann::json::array();
      if (entry.array)
        for (const Entry& item : entry.array->items) items.push_back(entryJson(item));
      return items;
    }
    case Entry::kArtReference: {
      // Looked up when the report is made; a reference that leads to no art gives {"art":null}.
      const Art* art = Art::find(entry.art);
      return {{"art", art ? nlohmann::json(art->name()) : nlohmann::json(nullptr)}};
    }
    default: return {{"entryType", entry.type}};
  }
}

// One line per custom colour, gradient, pattern, symbol and art style.
void definitionLines(const Document& document, const std::vector<Art*>& art, std::vector<std::string>& lines) {
  // Indexed by a custom colour's kind, so the order must follow the numbers of the kinds, and the
  // bound of 3 in the check below must follow the length.
  static const char* const kCustomKinds[] = {"cmyk", "rgb", "lab"};
  for (const auto& c : document.customColors()) {
    // CMYK has four components. Every other kind prints three, an undefined one included: kind 7
    // gives "kind7(" and three values.
    const size_t count = c->kind == CustomColor::kCMYK ? 4 : 3;
    // A kind the host does not define (a test can set one) is shown by its number.
    const std::string kind =
        c->kind >= 0 && c->kind < 3 ? std::string(kCustomKinds[c->kind]) : "kind" + std::to_string(c->kind);
    lines.push_back("customColor: " + c->name + " " + kind + "(" + shortNumbers(c->values, count) +
                    ") flags=" + std::to_string(c->flags));
  }
  for (const auto& g : document.gradients()) {
    std::string stops;
    // Each stop reads position/midpoint:colour@opacity, with ";" between stops. A stop at 0 with
    // midpoint 50 and opacity 1 starts "0/50:" and ends "@1".
    for (const GradientStop& stop : g->stops)
      stops += (stops.empty() ? "" : ";") + shortNumber(stop.position) + "/" + shortNumber(stop.midpoint) + ":" +
               paintText(stop.color) + "@" + shortNumber(stop.opacity);
    lines.push_back("gradient: " + g->name + " type=" + (g->type == Gradient::kRadial ? "radial" : "linear") +
                    " stops=" + stops);
  }
  // Patterns and symbols share one list in the document; two passes over it put all patterns
  // before all symbols and keep the list's order within each.
  for (bool symbols : {false, true}) {
    for (const auto& p : document.patterns()) {
      if (p->symbol != symbols) continue;
      std::string line = std::string(symbols ? "symbol: " : "pattern: ") + p->name + " kind=" +
                         std::to_string(p->kind) + " art=" + std::to_string(p->art().children().size());
      if (symbols) {
        // Goes through all the art given for each symbol, comparing symbol handles.
        const auto instances =
            std::count_if(art.begin(), art.end(), [&](const Art* a) { return a->symbol() == p->handle(); });
        line += " instances=" + std::to_string(instances);
      }
      lines.push_back(line);
    }
  }
  for (const auto& style : document.artStyles())
    lines.push_back("artStyle: " + (style->name.empty() ? std::string("(unnamed)") : style->name) +
                    " kind=" + std::to_string(style->kind) + " flags=" + std::to_string(style->flags));
}

}  // namespace

std::string shortNumber(double value) {
  // Negative zero equals 0 and ends here as well; to_chars would write it as "-0".
  if (value == 0) return "0";
  char buffer[64];
  // Without a format, to_chars picks the shorter of fixed and scientific notation, so 0.5 stays
  // "0.5" but 100000 becomes "1e+05". It ignores the locale and adds no terminating null, hence
  // the string built from a range. The shortest form of a double fits the buffer with room to
  // spare.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// The caller must have at least `count` values behind the pointer; a count of 0 gives an empty
// string.
std::string shortNumbers(const double* values, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += (i == 0 ? "" : ",") + shortNumber(values[i]);
  return out;
}

std::string openLine(const Document& document) { return "open: " + document.name(); }

std::string selectionLine(const Document* document) {
  std::string names;
  if (document) {
    for (const Art* art : document->art())
      if (art->has(kArtSelected)) names += (names.empty() ? "" : ", ") + art->name();
  }
  return "selection: " + (names.empty() ? std::string("(none)") : names);
}

std::vector<std::string> artLines(const Document& document) {
  std::vector<std::string> lines;
  for (const Art* art : document.art()) {
    lines.push_back("art: " + art->name() + " selected=" + flagText(art->has(kArtSelected)) +
                    " locked=" + flagText(art->has(kArtLocked)) + " hidden=" + flagText(art->has(kArtHidden)));
  }
  return lines;
}

std::vector<std::string> textLines(const Document& document) {
  std::vector<std::string> lines;
  for (const Art* art : document.art()) {
    if (!art->textFrame()) continue;
    // The shared pointer is held for the whole pass, because the reference taken from it must not
    // outlive the layout.
    const std::shared_ptr<const StoryLayout> kept = storyLayout(*art);
    const StoryLayout& layout = *kept;
    const int index = layout.indexOf(art);
    // Art that its story's layout does not list gets no line. The test also has to come before the
    // casts to size_t, which would turn -1 into a huge index.
    if (index < 0) continue;
    const StoryLayout::Extent shown = layout.extentOf(static_cast<size_t>(index), false);
    // In a story of three frames, index 2 is the last (2 + 1 == 3) and reports the overflow;
    // indexes 0 and 1 report 0.
    const bool last = static_cast<size_t>(index) + 1 == layout.frames.size();
    lines.push_back("text: " + art->name() + " shows=" + std::to_string(shown.end - shown.start) +
                    " overflow=" + std::to_string(last ? layout.overflow() : 0));
  }
  return lines;
}

std::vector<std::string> detailLines(const Document& document) {
  std::vector<std::string> lines;
  const std::vector<Art*> art = document.art();
  for (const Art* a : art) lines.push_back(detailLine(*a));

  const std::vector<Layer*> top = document.layers();
  // Starts at the first top layer alone: the preorder walk goes down into sublayers and then on to
  // the following layers. A document without layers gives no line.
  for (const Layer* layer = top.empty() ? nullptr : top.front(); layer; layer = layer->nextInPreorder())
    lines.push_back(layerLine(document, *layer));

  const auto& artboards = document.artboards();
  for (size_t i = 0; i < artboards.size(); ++i) {
    const Artboard& a = artboards[i];
    lines.push_back("artboard: " + std::to_string(i) + " " + a.name + " bounds=" + boxText(a.bounds) +
                    " ruler=" + shortNumber(a.rulerOrigin.h) + "," + shortNumber(a.rulerOrigin.v) +
                    " active=" + flagText(document.activeArtboard() == static_cast<int>(i)) +
                    " flagA=" + flagText(a.flagA) + " flagB=" + flagText(a.flagB) + " color=" + paintText(a.color));
  }

  const auto views = document.views();
  for (size_t i = 0; i < views.size(); ++i) {
    const ViewState v = document.viewState(views[i]);
    // The centre is worked out from the converted box: left 100 and width 400 give 300 across.
    const Box box = toBox(v.bounds);
    lines.push_back("view: " + std::to_string(i) + " bounds=" + boxText(box) +
                    " center=" + shortNumber(box.left + box.width / 2) + "," + shortNumber(box.top + box.height / 2) +
                    " zoom=" + shortNumber(v.zoom) + " level=" + shortNumber(v.zoomLevel) +
                    " mode=" + std::to_string(v.mode) + " rotation=" + shortNumber(v.rotation));
  }

  if (!document.dictionary().empty())
    lines.push_back("dictionary: (document) " + compact(dictionaryJson(document.dictionary())));
  for (const Art* a : art) {
    // Null for art that has no dictionary yet; that and an empty one both give no line.
    const Dictionary* d = a->dictionaryIfMade();
    if (d && !d->empty()) lines.push_back("dictionary: " + a->name() + " " + compact(dictionaryJson(*d)));
  }
  definitionLines(document, art, lines);
  return lines;
}

}  // namespace vhost
