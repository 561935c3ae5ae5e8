/*
 * Keeps each row as a toolkit row object owned by a record that all copies of a handle share.
 * Cells are split into three parallel lists (texts, PNG ids, SVG ids) when they go to the toolkit
 * row, and joined again when they are read. The lists carry no kind, so reading infers it from
 * which ids are nonzero. The accessors reach the toolkit row through one lookup, whose null means
 * an empty row.
 */
#include "qdncoreColumnEntry.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreEntryCells.h"
#include "qdncoreSharedRecord.h"
#include "qdnpuiEntryData.h"

namespace qdn {
namespace core {

class __IntColumnEntryData {
 public:
  explicit __IntColumnEntryData(pui::ColumnEntryData* entryData) : entryData(entryData) {}
  // Copying is ruled out because two copies would both delete the same toolkit row.
  __IntColumnEntryData(const __IntColumnEntryData&) = delete;
  __IntColumnEntryData& operator=(const __IntColumnEntryData&) = delete;
  virtual ~__IntColumnEntryData() { delete entryData; }

  pui::ColumnEntryData* entryData;  // owned
};

// The record the handles of one row share, registered by its id.
class __IntColumnEntryContainer : public __IdSharedRecord<__IntColumnEntryContainer> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  // A null map means there is no registry; the ColumnEntry constructor tests for it before it
  // builds a row.
  static auto* registry() { return __coreMap(&CoreGlobals::columnEntries); }
  ~__IntColumnEntryContainer() override { delete data; }

  __IntColumnEntryData* data = nullptr;  // owned; null for an empty row
};

namespace {

// A missing record and a record without data both give null, so the accessors test only the
// result.
pui::ColumnEntryData* rowOf(__IntColumnEntryContainer* container) {
  return container && container->data ? container->data->entryData : nullptr;
}

}  // namespace

// The order of the slots is a contract with __publicImages and __joinCells: 0 to 4 are the light
// images from 1x to 4x, 5 to 9 the dark ones. The toolkit stores signed 16-bit ids, so an id above
// 32767 turns negative here: 40000 is held as -25536.
pui::EntryImageIDs __toolkitImages(const ImageIDs& ids) {
  return {static_cast<int16_t>(ids.light1x), static_cast<int16_t>(ids.light1_5x), static_cast<int16_t>(ids.light2x),
          static_cast<int16_t>(ids.light3x), static_cast<int16_t>(ids.light4x),  static_cast<int16_t>(ids.dark1x),
          static_cast<int16_t>(ids.dark1_5x), static_cast<int16_t>(ids.dark2x),  static_cast<int16_t>(ids.dark3x),
          static_cast<int16_t>(ids.dark4x)};
}

ImageIDs __publicImages(const pui::EntryImageIDs& ids) {
  // The cast back to unsigned restores large ids: -25536 becomes 40000 again.
  auto u = [&ids](size_t i) { return static_cast<uint16_t>(ids[i]); };
  return ImageIDs(u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7), u(8), u(9));
}

// --- Cells and columns ------------------------------------------------------------------------------------

ColumnEntry::Cell::Cell(CellType type, const std::string& text, const ImageIDs& images, const SVGIDs& svgs)
    : type_(type), text_(text), imageIDs_(images), svgIDs_(svgs) {}
ColumnEntry::Cell::Cell(const std::string& text) : Cell(CellTypeText, text, ImageIDs(), SVGIDs()) {}
ColumnEntry::Cell::Cell(const ImageIDs& ids) : Cell(CellTypeImageIDs, std::string(), ids, SVGIDs()) {}
ColumnEntry::Cell::Cell(const SVGIDs& ids) : Cell(CellTypeSVGIDs, std::string(), ImageIDs(), ids) {}
ColumnEntry::Cell::~Cell() = default;
ColumnEntry::CellType ColumnEntry::Cell::type() const { return type_; }
std::string ColumnEntry::Cell::text() const { return text_; }
ImageIDs ColumnEntry::Cell::imageIDs() const { return imageIDs_; }
SVGIDs ColumnEntry::Cell::svgIDs() const { return svgIDs_; }

// Each cell of a known kind adds one element to all three lists, with blanks in the two it does
// not use, so one index means the same column in each. A text "a" followed by an SVG cell gives
// the texts {"a", ""} and the SVG pairs {{0, 0}, {light, dark}}.
__CellColumns __splitCells(const std::vector<ColumnEntry::Cell>& cells) {
  __CellColumns out;
  for (const ColumnEntry::Cell& cell : cells) {
    switch (cell.type()) {
      case ColumnEntry::CellTypeText:
        out.texts.push_back(cell.text());
        out.images.push_back(pui::EntryImageIDs{});
        out.svgs.push_back(pui::EntrySVGIDs{});
        break;
      case ColumnEntry::CellTypeImageIDs:
        out.texts.emplace_back();
        out.images.push_back(__toolkitImages(cell.imageIDs()));
        out.svgs.push_back(pui::EntrySVGIDs{});
        break;
      case ColumnEntry::CellTypeSVGIDs: {
        const SVGIDs ids = cell.svgIDs();
        out.texts.emplace_back();
        out.images.push_back(pui::EntryImageIDs{});
        out.svgs.push_back(pui::EntrySVGIDs{static_cast<int16_t>(ids.light), static_cast<int16_t>(ids.dark)});
        break;
      }
      // Nothing is added to any of the lists, which keeps them equally long: a text, an unknown
      // cell and a text give lists of two.
      default:
        break;
    }
  }
  return out;
}

std::vector<ColumnEntry::Cell> __joinCells(const std::vector<std::string>& texts,
                                           const std::vector<pui::EntryImageIDs>& images,
                                           const std::vector<pui::EntrySVGIDs>& svgs) {
  std::vector<ColumnEntry::Cell> out;
  // The longest list sets the number of columns, and a shorter one counts as blank beyond its end.
  // A column with no image id and no text slot adds no cell.
  for (size_t c = 0; c < texts.size() || c < images.size() || c < svgs.size(); ++c) {
    // Images are tested before the text because an image column also has a text slot, an empty
    // one; testing the text first would turn every image cell into an empty text.
    if (c < svgs.size() && (svgs[c][0] || svgs[c][1])) {
      out.emplace_back(SVGIDs(static_cast<uint16_t>(svgs[c][0]), static_cast<uint16_t>(svgs[c][1])));
    } else if (c < images.size() && (images[c][0] || images[c][5])) {
      out.emplace_back(__publicImages(images[c]));
    } else if (c < texts.size()) {
      out.emplace_back(texts[c]);
    }
  }
  return out;
}

// --- Rows ---------------------------------------------------------------------------------------

ColumnEntry::ColumnEntry(const std::string& id, const std::vector<Cell>& cells, const std::vector<void*>& userData,
                         bool enabled, const std::vector<bool>& editable) {
  // Leaving here keeps the record's data null, which is what the getters and setters recognise as
  // an empty row.
  if (id.empty() || !__IntColumnEntryContainer::registry()) return;
  // Every cell is kept, whatever its kind, as setCells keeps them: a row of
  // PNG and SVG cells shows both.
  const __CellColumns columns = __splitCells(cells);
  auto* row = new pui::ColumnEntryData(id, columns.texts, columns.images, editable, enabled, userData);
  // The row's constructor has no parameter for SVG ids, so they follow in a call of their own;
  // without it, SVG cells would read back as empty texts.
  row->setSVGIDs(columns.svgs);
  __container->data = new __IntColumnEntryData(row);
  // The record is registered last, when its row is already in place.
  __container.intern(__container->id);
}

ColumnEntry::ColumnEntry(const ColumnEntry& other) = default;

ColumnEntry::~ColumnEntry() = default;

ColumnEntry& ColumnEntry::operator=(const ColumnEntry& other) {
  __container = other.__container;
  return *this;
}

// A handle can have a record that holds no row, as after a refused construction, so the record
// alone does not prove that there is a row.
bool ColumnEntry::isEmpty() const { return __container.isEmpty() || !rowOf(__container.get()); }

std::string ColumnEntry::id() const {
  pui::ColumnEntryData* row = rowOf(__container.get());
  return row ? row->id() : std::string();
}

void ColumnEntry::setID(const std::string& id) {
  // Only the toolkit row's text id changes. The record was interned under its own separate id, so
  // the handles that share it see the new text id and still compare equal.
  if (pui::ColumnEntryData* row = rowOf(__container.get())) row->setID(id);
}

std::vector<ColumnEntry::Cell> ColumnEntry::cells() const {
  pui::ColumnEntryData* row = rowOf(__container.get());
  if (!row) return std::vector<Cell>();
  return __joinCells(row->values(), row->imageIDs(), row->svgIDs());
}

void ColumnEntry::setCells(const std::vector<Cell>& cells) {
  pui::ColumnEntryData* row = rowOf(__container.get());
  if (!row) return;
  const __CellColumns columns = __splitCells(cells);
  // The three lists are replaced together to stay parallel. If only the texts changed, an SVG id
  // left from the old cells would win over the new text when the cells are read.
  row->setValues(columns.texts);
  row->setImageIDs(columns.images);
  row->setSVGIDs(columns.svgs);
}

bool ColumnEntry::isEnabled() const {
  pui::ColumnEntryData* row = rowOf(__container.get());
  return row && row->isEnabled();
}

void ColumnEntry::setEnabled(bool enabled) {
  if (pui::ColumnEntryData* row = rowOf(__container.get())) row->setEnabled(enabled);
}

std::vector<bool> ColumnEntry::editable() const {
  pui::ColumnEntryData* row = rowOf(__container.get());
  return row ? row->editable() : std::vector<bool>();
}

void ColumnEntry::setEditable(const std::vector<bool>& editable) {
  if (pui::ColumnEntryData* row = rowOf(__container.get())) row->setEditable(editable);
}

std::vector<void*> ColumnEntry::userData() const {
  pui::ColumnEntryData* row = rowOf(__container.get());
  return row ? row->data() : std::vector<void*>();
}

void ColumnEntry::setUserData(const std::vector<void*>& userData) {
  if (pui::ColumnEntryData* row = rowOf(__container.get())) row->setData(userData);
}

// The contents are not compared: two entries built separately from the same id and cells are
// unequal.
bool ColumnEntry::operator==(const ColumnEntry& other) const { return __container == other.__container; }

bool ColumnEntry::operator!=(const ColumnEntry& other) const { return !(*this == other); }

pui::ColumnEntryData* __columnEntryData(const ColumnEntry& entry) { return rowOf(entry.__container.get()); }

}  // namespace core
}  // namespace qdn
