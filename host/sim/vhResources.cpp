/*
 * Finds resources by type and id, looking first at those added by hand and then at those in the
 * plug-in's file, which is read once, when first needed. It also owns the open data filters, whose
 * addresses serve as handles.
 */
#include "vhResources.h"

#include <winauto.h>

#include "vhHost.h"

namespace vhost {

Resources& Resources::instance() {
  static Resources* resources = new Resources;
  return *resources;
}

Resources::Resources() {
  Host& host = Host::instance();
  host.addResetHook([this] { reset(); });
  // Unloading drops what was read from the file, since the next plug-in has its own; added
  // resources and filters stay until the reset.
  host.addUnloadHook([this] {
    fileRead_ = false;
    file_.clear();
  });
}

void Resources::reset() {
  added_.clear();
  fileRead_ = false;
  file_.clear();
  filters_.clear();
}

void Resources::add(const std::string& type, uint32_t id, std::vector<unsigned char> data) {
  added_[{type, id}] = std::move(data);
}

bool Resources::find(const std::string& type, uint32_t id, std::vector<unsigned char>& data) {
  auto it = added_.find({type, id});
  if (it != added_.end()) {
    data = it->second;
    return true;
  }
  if (!fileRead_) {
    const std::string path = Host::instance().pluginPath();
    // Leaves fileRead_ false, so a search made once there is a path still reads the file.
    if (path.empty()) return false;
    // A file lists each (type, id) once; keep the first should it not.
    for (winauto::Resource& r : winauto::readLibraryResources(path)) file_.emplace(Key{r.type, r.id}, std::move(r.data));
    fileRead_ = true;
  }
  it = file_.find({type, id});
  if (it == file_.end()) return false;
  data = it->second;
  return true;
}

AIDataFilter* Resources::openFilter(std::vector<unsigned char> data) {
  auto filter = std::make_unique<AIDataFilter>();
  filter->data = std::move(data);
  // Taken before the move below, which empties `filter`.
  AIDataFilter* handle = filter.get();
  filters_[handle] = std::move(filter);
  return handle;
}

bool Resources::isFilter(const AIDataFilter* filter) const { return filter && filters_.count(filter) != 0; }

// Frees the filter; a handle not held, or closed already, gives false.
bool Resources::closeFilter(AIDataFilter* filter) { return filters_.erase(filter) != 0; }

}  // namespace vhost
