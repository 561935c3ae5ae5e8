// The public handle of one row of a column view: an id, one cell per column
// (a text, a PNG image or an SVG image), per-column editable flags and
// client pointers, and an enabled flag. Copies share the row; two handles
// are equal when they share it (or both are empty). A row made with an
// empty id, or without the registry, is empty for good: its getters answer
// the neutral values and its setters do nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncoreImageIDs.h"
#include "qdncoreSharedRecord.h"
#include "qdnpuiEntryData.h"

namespace qdn {
namespace pui {
class ColumnEntryData;
}  // namespace pui

namespace core {

class __IntColumnEntryContainer;

class ColumnEntry {
 public:
  enum CellType : int32_t { CellTypeText = 10, CellTypeImageIDs = 20, CellTypeSVGIDs = 30 };

  // What one column of a row shows.
  class Cell {
   public:
    Cell(const Cell& other) = default;
    Cell& operator=(const Cell& other) = default;
    explicit Cell(const std::string& text);
    explicit Cell(const ImageIDs& ids);
    explicit Cell(const SVGIDs& ids);
    virtual ~Cell();

    virtual CellType type() const;
    virtual std::string text() const;
    virtual ImageIDs imageIDs() const;
    virtual SVGIDs svgIDs() const;

   protected:
    // A cell of any type code (the row drops types it does not know).
    Cell(CellType type, const std::string& text, const ImageIDs& images, const SVGIDs& svgs);

   private:
    CellType type_;
    std::string text_;
    ImageIDs imageIDs_;
    SVGIDs svgIDs_;
  };

  ColumnEntry(const std::string& id, const std::vector<Cell>& cells, const std::vector<void*>& userData, bool enabled,
              const std::vector<bool>& editable);
  // Shares the other's row.
  ColumnEntry(const ColumnEntry& other);
  // The last handle of a row deletes it.
  virtual ~ColumnEntry();
  // Shares the other's row; nothing on itself or without the registry.
  virtual ColumnEntry& operator=(const ColumnEntry& other);

  virtual bool isEmpty() const;
  virtual std::string id() const;
  // The row keeps its identity.
  virtual void setID(const std::string& id);
  // The row's cells, from its per-column lists: an SVG pair with an id,
  // else a PNG set with a 1x id, else the text.
  virtual std::vector<Cell> cells() const;
  virtual void setCells(const std::vector<Cell>& cells);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual std::vector<bool> editable() const;
  virtual void setEditable(const std::vector<bool>& editable);
  virtual std::vector<void*> userData() const;
  virtual void setUserData(const std::vector<void*>& userData);
  virtual bool operator==(const ColumnEntry& other) const;
  virtual bool operator!=(const ColumnEntry& other) const;

  __SharedRecordRef<__IntColumnEntryContainer> __container;
};

// A row's cells as the toolkit's per-column lists (cells of an unknown type
// dropped, so the later ones move left), and back: per column an SVG pair
// with an id, else a PNG set with a 1x id, else the text.
struct __CellColumns {
  std::vector<std::string> texts;
  std::vector<pui::EntryImageIDs> images;
  std::vector<pui::EntrySVGIDs> svgs;
};
__CellColumns __splitCells(const std::vector<ColumnEntry::Cell>& cells);
std::vector<ColumnEntry::Cell> __joinCells(const std::vector<std::string>& texts,
                                           const std::vector<pui::EntryImageIDs>& images,
                                           const std::vector<pui::EntrySVGIDs>& svgs);

// The toolkit row behind an entry; null for an empty one.
pui::ColumnEntryData* __columnEntryData(const ColumnEntry& entry);

}  // namespace core
}  // namespace qdn
