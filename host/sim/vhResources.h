// The resources of the loaded plug-in's library file, as the simulated host
// serves them through "AI Data Filter Suite": found by type and id, read
// through a filter that holds a copy of the data and a position.
#pragma once

#include <AIDataFilter.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The host's record of a filter reading one resource.
struct _t_AIDataFilterOpaque {
  std::vector<unsigned char> data;
  size_t position = 0;
  AIDataFilter* next = nullptr;  // resource filters are linked to nothing
};

namespace vhost {

class Resources {
 public:
  static Resources& instance();

  // Adds a resource to those of the plug-in's file until the next reset, for
  // data that the plug-in does not ship (large, or of another type); it is
  // found before a resource of the file with the same type and id.
  void add(const std::string& type, uint32_t id, std::vector<unsigned char> data);
  // The resource of `type` (its four characters, e.g. "PNGI") and `id` among
  // the added ones and those of the loaded plug-in's file.
  bool find(const std::string& type, uint32_t id, std::vector<unsigned char>& data);

  // A filter over `data`, at position 0.
  AIDataFilter* openFilter(std::vector<unsigned char> data);
  bool isFilter(const AIDataFilter* filter) const;
  // Disposes of a filter; false for one the host does not know.
  bool closeFilter(AIDataFilter* filter);
  size_t openFilters() const { return filters_.size(); }

  // Drops the added resources and every filter (Host::reset).
  void reset();

 private:
  Resources();

  struct Key {
    std::string type;
    uint32_t id;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : id < o.id; }
  };
  std::map<Key, std::vector<unsigned char>> added_;
  // The plug-in file's resources, read on first use after it was loaded.
  bool fileRead_ = false;
  std::map<Key, std::vector<unsigned char>> file_;
  std::map<const AIDataFilter*, std::unique_ptr<AIDataFilter>> filters_;
};

}  // namespace vhost
