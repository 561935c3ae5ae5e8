// The painting that the list peers share (column view, hierarchical view,
// hierarchical column view): the row background of the theme, the fill of
// a row by its selection and focus, the choice of a cell's image for the UI
// scale and theme, drawing a PNG resource at its own pixel size, and the
// drop line of a drag.
#pragma once

#include <afxcmn.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qdnaipColor.h"
#include "qdnpuiEntryData.h"

namespace qdn {
namespace pui {

class Widget;
class Window;

// The rows' background in `window`: in the dark theme a grey blended from
// the red of the host's background colour (dialog colours in modal and
// floating dialogs, panel colours elsewhere), in the light theme white.
aip::Color __listRowBackground(Window* window);
// A row's height in pixels at UI scale `scale`: 17 points in modal and
// floating dialogs, else 14.
int __listRowHeight(Window* window, double scale);
// The fill of a row: the highlight colour when selected with the focus,
// grey 0.85 when selected without it, else the rows' background.
aip::Color __listRowFill(Window* window, bool selected, bool focused);
// The id to draw from a cell's ids at `scale`: the dark ids in the dark
// theme, else the light ones; the first non-zero of 4x above 3.51, 3x
// above 2.51, 2x above 1.51, 1.5x above 1.01, then 1x. 0 for none.
int16_t __rowImageID(const EntryImageIDs& ids, double scale, bool dark);
// Draws the plug-in's PNG resource `id` at its own pixel size with its top
// left at (x, y); false when it cannot be read or decoded (nothing drawn).
bool __drawRowImage(HDC dc, int16_t id, int x, int y);
// The drop line of a drag: a line of width round(scale) in the host's
// accent colour from x 0 to `right` at height `y`.
void __drawDropLine(HDC dc, int y, int right, double scale);
// The answer to a list peer's custom draw: every item asked for, then its
// post-paint, where `drawRow` paints the row over what the control drew
// (not for an empty rectangle); a row painted skips the control's own.
LRESULT __rowCustomDraw(const NMCUSTOMDRAW& draw, const std::function<bool()>& drawRow);
// The answer to a column header's custom draw in `window`'s theme: the
// header and each item filled with the host's background colour, the
// titles in its text colour (the control draws them and the dividers).
LRESULT __headerCustomDraw(const NMCUSTOMDRAW& draw, Window* window);
// Whether a move with `flags` to `point` drags from a left press at
// `press`: the button held and the pointer past the system's drag distance.
bool __startsDrag(UINT flags, const POINT& press, const POINT& point);
// The drag image of a row: the control's pixels of `row` (client pixels),
// `width` pixels wide, in a new image list whose drag has begun (hot spot
// 8, 8) and entered over the desktop at `screenPoint`. Null, nothing begun,
// when the bitmap cannot be made.
CImageList* __beginRowDrag(CWnd* control, const RECT& row, int width, POINT screenPoint);
// Leaves and ends the drag of the image list, then deletes it; nothing for
// null.
void __endRowDrag(CImageList*& images);
// A drag of rows whose control's window goes (WM_DESTROY): no longer
// `dragging`, the mouse let go when `control` holds it, the image ended.
// Nothing when not `dragging`.
void __cancelRowDrag(CWnd* control, bool& dragging, CImageList*& images);
// A left press on a list or tree control that the peer takes whole (the
// control never sees it) while the control's label editor `editor` is open
// (null for none): the edit ends first, keeping its text, as the control's
// own press ends it by taking the focus, so that it ends in the cell it was
// opened on before the press names another. False when the edit's
// callback left `control` no longer the control `widget` shows: the press
// then goes no further.
bool __endEditBeforePress(CWnd* control, HWND editor, Widget* widget);
// A row's text in UTF-16, through the host's Unicode strings; empty (shown
// so) when the host cannot convert it.
std::u16string __rowText16(const std::string& text);
// The user's edited text of a row back in UTF-8; false, with `out` as it was,
// when the host refuses to convert it (the edit is not taken).
bool __rowText8(const std::u16string& text, std::string& out);
// A tree control's selection from code, reporting nothing (neither the
// selection nor the expansion of the rows the control opens so that the
// item shows): none for an
// empty path; else the item at the index path (one index per level) is
// selected, false (nothing selected) when there is no such item or it
// carries no row.
bool __selectTreeItemQuietly(CWnd* tree, const std::vector<int32_t>& path);
// A tree control's selection taken away from code, reporting nothing;
// nothing for a null tree or without the toolkit state.
void __clearTreeSelectionQuietly(CWnd* tree);
// A tree widget's selection, once stored, shown by its control: true with
// no control yet, false without the toolkit state, else as
// __selectTreeItemQuietly answers.
bool __showTreeSelection(CWnd* tree, const std::vector<int32_t>& path);
// Deletes every item of a tree control with `rebuilding` raised meanwhile
// (restored after).
void __deleteTreeItems(CWnd* tree, bool& rebuilding);
// Inserts an item after `previous` under `parent` whose text is `text`
// (`textMax` characters of room), whose children button shows when
// `hasChildren` and which carries `row`; null when the control refuses it.
HTREEITEM __insertTreeItem(CWnd* tree, HTREEITEM parent, HTREEITEM previous, std::u16string& text, int textMax,
                           bool hasChildren, void* row);
// Runs `rebuild` with the tree's value changes unreported, keeping the
// vertical scroll position.
void __rebuildTreeQuietly(CWnd* tree, const std::function<void()>& rebuild);
// Whether a row's cell may be edited in place: the row has a value there,
// shows no image or SVG there and is editable there.
template <class Row>
bool __cellEditable(Row* row, size_t column) {
  if (column >= row->values().size()) return false;
  const std::vector<EntryImageIDs> images = row->imageIDs();
  if (column < images.size() && images[column][0] != 0) return false;
  const std::vector<EntrySVGIDs> svgs = row->svgIDs();
  if (column < svgs.size() && svgs[column][0] != 0) return false;
  const std::vector<bool> editable = row->editable();
  return column < editable.size() && editable[column];
}
// The edited text (UTF-16) of a row's cell stored as its value; false,
// nothing changed, when the row has no value there, the text is the same or
// the host refuses to convert it.
template <class Row>
bool __storeCellText(Row* row, size_t column, LPCWSTR edited) {
  std::vector<std::string> values = row->values();
  if (column >= values.size()) return false;
  std::string text;
  if (!__rowText8(reinterpret_cast<const char16_t*>(edited), text)) return false;
  if (text == values[column]) return false;
  values[column] = text;
  row->setValues(values);
  return true;
}
// True while the plug-in is shutting down (or already shut down): peers
// draw nothing then.
bool __pluginShuttingDown();

}  // namespace pui
}  // namespace qdn
