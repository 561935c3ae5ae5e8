// "AI Plugin Group Suite": registering groups of plug-in art.

#include <AIPluginGroup.h>

#include "vhHost.h"
#include "vhPluginGroups.h"
#include "vhSuiteSupport.h"

namespace vhost {

// Keeps a record of each plug-in group that a plug-in registers, and answers the result art of
// plug-in group art. The suite function checks its pointers and passes the data to this single
// object, which owns the records and hands out their addresses as handles. The object is made on
// first use and never deleted here, because the reset hook set by its constructor keeps a pointer
// to it.
PluginGroups& PluginGroups::instance() {
  static PluginGroups* groups = new PluginGroups;
  return *groups;
}

PluginGroups::PluginGroups() { Host::instance().addResetHook([this] { reset(); }); }

AIPluginGroupHandle PluginGroups::add(SPPluginRef plugin, const std::string& name, const AIAddPluginGroupData& data,
                                      ai_int32 options) {
  auto group = std::make_unique<_t_AIPluginGroup>();
  group->plugin = plugin;
  group->name = name;
  group->major = data.major;
  group->minor = data.minor;
  // A std::string cannot be assigned from a null pointer, so a missing description is stored as an
  // empty one.
  group->description = data.desc ? data.desc : "";
  group->options = options;
  // The vector holds pointers, so the handles already given out stay valid when it grows.
  groups_.push_back(std::move(group));
  return groups_.back().get();
}

std::vector<AIPluginGroupHandle> PluginGroups::groups() const {
  std::vector<AIPluginGroupHandle> out;
  for (const auto& g : groups_) out.push_back(g.get());
  return out;
}

}  // namespace vhost

namespace {
namespace vhAIPluginGroup {

constexpr const char* kSuite = kAIPluginGroupSuite;
constexpr int kVersion = kAIPluginGroupSuiteVersion;

AIErr addPluginGroup(SPPluginRef self, const char* name, AIAddPluginGroupData* data, ai_int32 options,
                     AIPluginGroupHandle* group) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!self || !name || !data || !group) return kSPBadParameterError;
  *group = vhost::PluginGroups::instance().add(self, name, *data, options);
  return kNoErr;
}

// The art a plug-in group shows: the group that holds its result art.
AIErr getResultArt(AIArtHandle handle, AIArtHandle* result) {
  VH_ENTER(kSuite, kVersion, 15);
  vhost::Art* art = vhost::liveArt(handle);
  if (!art || !result || art->type() != kPluginGroupArt) return kSPBadParameterError;
  vhost::Art* shown = art->result();
  // Art without result art is no bad parameter: a null handle goes on to answerHandle.
  return vhost::answerHandle(result, shown ? shown->handle() : nullptr, kSuite, kVersion, 15);
}

AIPluginGroupSuite makeTable() {
  AIPluginGroupSuite table{};
  table.AddAIPluginGroup = &addPluginGroup;
  table.GetPluginArtResultArt = &getResultArt;
  return table;
}

const AIPluginGroupSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIPluginGroup
}  // namespace
