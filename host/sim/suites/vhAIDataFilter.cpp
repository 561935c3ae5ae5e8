// "AI Data Filter Suite": reading the resources of the plug-in's file.

#include <AIDataFilter.h>

#include <algorithm>
#include <cstring>

#include "vhHost.h"
#include "vhPlugin.h"
#include "vhResources.h"

namespace {
namespace vhAIDataFilter {

constexpr const char* kSuite = kAIDataFilterSuite;
constexpr int kVersion = kAIDataFilterSuiteVersion;

vhost::Resources& resources() { return vhost::Resources::instance(); }

// The four characters of a type code, first from the most significant byte.
std::string typeName(ai_int32 type) {
  const auto code = static_cast<uint32_t>(type);
  const char name[4] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                        static_cast<char>(code)};
  return std::string(name, 4);
}

AIErr unlinkFilter(AIDataFilter* filter, AIDataFilter** next) {
  VH_ENTER(kSuite, kVersion, 1);
  if (!resources().isFilter(filter) || !next) return kSPBadParameterError;
  *next = filter->next;
  resources().closeFilter(filter);
  return kNoErr;
}

AIErr readDataFilter(AIDataFilter* filter, char* buffer, size_t* count) {
  VH_ENTER(kSuite, kVersion, 2);
  if (!resources().isFilter(filter) || !buffer || !count) return kSPBadParameterError;
  const size_t n = std::min(*count, filter->data.size() - filter->position);
  if (n) std::memcpy(buffer, filter->data.data() + filter->position, n);
  filter->position += n;
  *count = n;
  return kNoErr;
}

AIErr seekDataFilter(AIDataFilter* filter, ai_int32* position) {
  VH_ENTER(kSuite, kVersion, 4);
  if (!resources().isFilter(filter) || !position) return kSPBadParameterError;
  if (*position < 0 || static_cast<size_t>(*position) > filter->data.size()) return kAIDataFilterSeekErr;
  filter->position = static_cast<size_t>(*position);
  return kNoErr;
}

// The resource section numbers its resources: a named resource is never
// found. Resource ids are 16-bit: an id widened from a negative 16-bit value
// names the same resource as its unsigned form.
AIErr newResourceDataFilter(SPPluginRef plugin, ai_int32 type, ai_int32 id, const char* name, AIDataFilter** filter) {
  VH_ENTER(kSuite, kVersion, 16);
  if (!vhost::isLoadedPlugin(plugin) || !filter) return kSPBadParameterError;
  if ((name && *name) || id < -32768 || id > 65535) return kAIResourceNotFoundErr;
  std::vector<unsigned char> data;
  if (!resources().find(typeName(type), static_cast<uint16_t>(id), data)) return kAIResourceNotFoundErr;
  *filter = resources().openFilter(std::move(data));
  return kNoErr;
}

AIDataFilterSuite makeTable() {
  AIDataFilterSuite table{};
  table.UnlinkFilter = &unlinkFilter;
  table.ReadDataFilter = &readDataFilter;
  table.SeekDataFilter = &seekDataFilter;
  table.NewResourceDataFilter = &newResourceDataFilter;
  return table;
}

const AIDataFilterSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIDataFilter
}  // namespace
