// Not public API: the operations that the handles of text widgets share
// (labels, text fields and text views): justification, bold and italic,
// through the toolkit's text mixin, and dropping text, through its drop
// mixin. An empty handle, or a toolkit widget without the mixin, answers
// 0, false, null, empty text or the origin, and changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreWidget.h"

namespace qdn {
namespace core {

// Left (10), centre (20) or right (30); 0 for any other toolkit value.
int32_t __justification(const Widget& handle);
// Centre and right are kept; any other value makes the text left-justified.
void __setJustification(const Widget& handle, int32_t justification);
bool __isBold(const Widget& handle);
void __setBold(const Widget& handle, bool bold);
bool __isItalic(const Widget& handle);
void __setItalic(const Widget& handle, bool italic);

bool __isDroppable(const Widget& handle);
void __setDroppable(const Widget& handle, bool droppable);
Callback* __dropCallback(const Widget& handle);
// Hands the widget a clone of `callback` (null: none).
void __setDropCallback(const Widget& handle, const Callback* callback);
// The text and point of the drop being handled, while the drop callback
// runs; empty and the origin otherwise.
std::string __droppedData(const Widget& handle);
Point __dropPoint(const Widget& handle);

}  // namespace core
}  // namespace qdn
