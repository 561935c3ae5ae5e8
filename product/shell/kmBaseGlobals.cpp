#include "kmBaseGlobals.h"

#include <cstdint>

#include "qdncoreAlerts.h"
#include "qdncoreIllustrator.h"
#include "qdncorePlugin.h"

namespace km {

const char* const kMakerWebSite = "https://www.kelmore.example";

std::string supportPage() { return std::string(kMakerWebSite) + "/support/"; }

std::string replaceAll(const std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return text;
  std::string result = text;
  size_t at = 0;
  while ((at = result.find(find, at)) != std::string::npos) {
    result.replace(at, find.size(), replacement);
    at += replacement.size();
  }
  return result;
}

bool hostQuit() {
  const qdn::core::Plugin* plugin = qdn::core::Plugin::instance();
  return !plugin || plugin->isShutDown();
}

bool openInDefaultBrowser(const std::string& url) {
  qdn::core::Illustrator* host = qdn::core::Illustrator::instance();
  if (host && host->openUrl(url)) return true;
  qdn::core::alerts::message("The address could not be opened in your browser. To visit it, copy it into your "
                             "browser:\n" +
                             url);
  return false;
}

}  // namespace km

namespace {

constexpr char kLaunchedThisVersion[] = "launchedThisVersion";

// Values of the host preference kLaunchedThisVersion.
constexpr int32_t kNotWarned = 0;
constexpr int32_t kDisabled = 2;
constexpr int32_t kWarned = 1;

std::string versionWarning(const std::string& productName, int hostVersion) {
  const std::string text =
      std::string("The $PluginName plugin was built for Adobe Illustrator version $targetVer; you are running "
                  "version $appVer. You may remove it from the plugins folder if it fails to function properly. It "
                  "is recommended that you download the correct version of this plugin at:\n") +
      km::kMakerWebSite + "/downloads/plugins.";
  std::string warning = km::replaceAll(text, "$PluginName", productName);
  warning = km::replaceAll(warning, "$targetVer", std::to_string(km::kTargetHostVersion));
  return km::replaceAll(warning, "$appVer", std::to_string(hostVersion));
}

}  // namespace

void kmBaseGlobals::init(const std::string& productName) {
  enabled = true;
  qdn::core::Illustrator* host = qdn::core::Illustrator::instance();
  const int hostVersion = host->majorVersion();
  if (hostVersion == km::kTargetHostVersion) return;

  const std::string prefix = "Km" + productName + "-" + std::to_string(km::kTargetHostVersion);
  qdn::core::AppPreferences* preferences = host->appPreferences();
  // A mark not held reads as not yet warned. A read the host refused says
  // nothing of the mark, which may hold the user's switch: it is never
  // written over, and the product runs this time with the refusal told.
  int32_t mark = kNotWarned;
  const qdn::core::PreferenceRead read =
      preferences ? preferences->readIntegerPreference(prefix, kLaunchedThisVersion, mark)
                  : qdn::core::PreferenceRead::Refused;
  if (read == qdn::core::PreferenceRead::Refused) {
    qdn::core::alerts::message(versionWarning(productName, hostVersion) + "\n\n" + productName +
                               " could not read whether it is switched off for this version, and runs this time.");
    return;
  }

  if (mark == kNotWarned) {
    qdn::core::alerts::message(versionWarning(productName, hostVersion));
    // A host that quit inside the warning keeps no mark: it warns again at
    // the next start.
    if (km::hostQuit()) return;
    preferences->setIntegerPreference(prefix, kLaunchedThisVersion, kWarned);
  } else if (mark == kDisabled) {
    enabled = false;
  }
}
