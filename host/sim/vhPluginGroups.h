// The plug-in groups that plug-ins registered through "AI Plugin Group
// Suite". Host::reset forgets them.
#pragma once

#include <AIPluginGroup.h>
#include <SPTypes.h>

#include <memory>
#include <string>
#include <vector>

// The host's record of a plug-in group.
struct _t_AIPluginGroup {
  SPPluginRef plugin = nullptr;
  std::string name;
  ai_int32 major = 0;
  ai_int32 minor = 0;
  std::string description;
  ai_int32 options = 0;
};

namespace vhost {

class PluginGroups {
 public:
  static PluginGroups& instance();

  AIPluginGroupHandle add(SPPluginRef plugin, const std::string& name, const AIAddPluginGroupData& data,
                          ai_int32 options);
  // Every group, in the order of registration.
  std::vector<AIPluginGroupHandle> groups() const;
  void reset() { groups_.clear(); }

 private:
  PluginGroups();
  std::vector<std::unique_ptr<_t_AIPluginGroup>> groups_;
};

}  // namespace vhost
