#include "vhHostPreferences.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "vhApplication.h"

namespace vhost {

bool loadHostPreferences(const std::string& path, std::string& problem) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return true;
  std::ifstream in(path);
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  const auto bad = [&] {
    problem = path + ": not a preferences file of the host";
    return false;
  };
  if (!in.good() && !in.eof()) return bad();
  if (!file.is_object() || !file.contains("preferences") || !file["preferences"].is_array()) return bad();
  for (const nlohmann::json& entry : file["preferences"]) {
    if (!entry.is_object() || !entry.contains("prefix") || !entry.contains("name") || !entry.contains("value") ||
        !entry["prefix"].is_string() || !entry["name"].is_string() || !entry["value"].is_number())
      return bad();
  }
  Application& app = Application::instance();
  for (const nlohmann::json& entry : file["preferences"])
    app.setPreference(entry["prefix"].get<std::string>(), entry["name"].get<std::string>(),
                      entry["value"].get<double>());
  return true;
}

bool saveHostPreferences(const std::string& path) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [key, value] : Application::instance().preferences())
    list.push_back({{"prefix", key.first}, {"name", key.second}, {"value", value}});
  std::ofstream out(path, std::ios::trunc);
  out << nlohmann::json{{"preferences", list}}.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace vhost
