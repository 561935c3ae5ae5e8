// The command line of vorlane-host and the documents it is given.
#pragma once

#include <string>
#include <vector>

namespace vhost {

struct Options {
  bool help = false;
  std::string plugin;
  std::string appdata;
  std::vector<std::string> menus;
  std::string press;
  bool dump = false;
  std::string screenshots;
  std::string hostVersion;
  std::vector<std::string> documents;
};

// The text printed by --help.
std::string usage();

// false, with `problem` naming it, for an unknown option, a missing value or
// no document.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& problem);

// A document file as read from disk; its contents are interpreted by the
// document model.
struct DocumentFile {
  std::string path;
  std::string text;
};

// Reads and checks the JSON of a document file; false with `problem` naming
// the file and the fault.
bool readDocumentFile(const std::string& path, DocumentFile& document, std::string& problem);

}  // namespace vhost
