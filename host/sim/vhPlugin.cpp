/*
 * Loads one plug-in library. The property list is read from the file's resources and checked
 * first, and the library is opened after that, with its entry point looked up by the name the list
 * gives. A load that fails leaves no library open and puts the reason, with the path, in the
 * caller's error string.
 */
#include "vhPlugin.h"

#include <winauto.h>

#include <dlfcn.h>

#include <filesystem>
#include <sstream>

#include "vhHost.h"

namespace vhost {

bool isLoadedPlugin(SPPluginRef plugin) { return plugin && plugin == Host::instance().pluginRef(); }

PluginLibrary::~PluginLibrary() { unload(); }

bool PluginLibrary::load(const std::string& path, std::string& error) {
  unload();
  properties_.clear();
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = path + (std::filesystem::exists(path, ignored) ? ": not a file" : ": no such file");
    return false;
  }
  bool found = false;
  const auto propertyList = [](const std::string& type, uint32_t id) {
    return type == kSPPiPLResourceType && id == kSPPiPLResourceID;
  };
  for (const winauto::Resource& r : winauto::readLibraryResources(path, propertyList)) {
    found = true;
    std::istringstream lines(std::string(r.data.begin(), r.data.end()));
    std::string line;
    while (std::getline(lines, line)) {
      const size_t eq = line.find('=');
      // Splits at the first '=', so "pinm=A=B" gives the value "A=B"; a repeated key keeps its
      // last value, and a line without '=' is passed over.
      if (eq != std::string::npos) properties_[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  if (!found) {
    error = path + ": no plug-in property list (resource " + std::to_string(kSPPiPLResourceID) + ")";
    return false;
  }
  // A key the list lacks reads as an empty string here, so it fails the check too.
  if (properties_["kind"] != "SPEA" || properties_["ivrs"] != "2") {
    error = path + ": not a plug-in of kind SPEA, interface version 2";
    return false;
  }
  const std::string entryName = properties_["wx86"];
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    error = path + ": " + dlerror();
    return false;
  }
  entry_ = reinterpret_cast<SPPluginMainProc>(dlsym(handle_, entryName.c_str()));
  if (!entry_) {
    error = path + ": no entry point \"" + entryName + "\"";
    unload();
    return false;
  }
  // Starts from a fresh record, so that globals, options and an assigned name do not carry over
  // from the plug-in before.
  ref_ = SPPlugin{};
  ref_.path = path;
  ref_.name = properties_["pinm"];
  return true;
}

void PluginLibrary::unload() {
  entry_ = nullptr;
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace vhost
