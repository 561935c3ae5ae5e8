#include "vhOptions.h"

namespace vhost {

std::string usage() {
  return "usage: vorlane-host [OPTIONS] DOCUMENT.json...\n"
         "  each DOCUMENT.json a regular file of at most 256 MiB in the host's document format\n"
         "  --plugin PATH       the plug-in library (default: the one built beside the command)\n"
         "  --appdata DIR       the user's local application-data folder (default: a new temporary\n"
         "                      folder, removed at exit)\n"
         "  --menu [GROUP>]TEXT after opening the documents, choose the menu item with this text in\n"
         "                      the host menu group of that name (e.g. \"Object Utilities>Vorlane...\");\n"
         "                      a bare TEXT must name exactly one item of the host's menus; repeatable,\n"
         "                      run in order\n"
         "  --press TEXT        in every dialog, press the button with this text (default: the\n"
         "                      dialog's default button)\n"
         "  --dump              at the end, print every art object with its state, what each text\n"
         "                      frame shows of its story, then the art's geometry and looks, the\n"
         "                      layers, artboards, views and dictionaries\n"
         "  --screenshots DIR   save each window the plug-in shows as a PNG\n"
         "  --host-version V    the host version to report, e.g. 25.1 (default: the one the plug-in\n"
         "                      was built for)\n"
         "  --help              print this text\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& problem) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        problem = "option " + a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--plugin") {
      if (!value(options.plugin)) return false;
    } else if (a == "--appdata") {
      if (!value(options.appdata)) return false;
    } else if (a == "--menu") {
      std::string menu;
      if (!value(menu)) return false;
      options.menus.push_back(menu);
    } else if (a == "--press") {
      if (!value(options.press)) return false;
    } else if (a == "--dump") {
      options.dump = true;
    } else if (a == "--screenshots") {
      if (!value(options.screenshots)) return false;
    } else if (a == "--host-version") {
      if (!value(options.hostVersion)) return false;
      if (options.hostVersion.empty()) {
        problem = "bad host version \"\" (expected e.g. 25.1)";
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      problem = "unknown option " + a;
      return false;
    } else {
      options.documents.push_back(a);
    }
  }
  if (!options.help && options.documents.empty()) {
    problem = "no document given (see --help)";
    return false;
  }
  return true;
}

}  // namespace vhost
