// Not public API: the PNG id sets of the entry handles' cells as the
// toolkit's entry records keep them (ten signed ids in record order).
#pragma once

#include "qdncoreImageIDs.h"
#include "qdnpuiEntryData.h"

namespace qdn {
namespace core {

pui::EntryImageIDs __toolkitImages(const ImageIDs& ids);
ImageIDs __publicImages(const pui::EntryImageIDs& ids);

}  // namespace core
}  // namespace qdn
