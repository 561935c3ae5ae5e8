#include "qdnaipTextArt.h"

#include "qdnaipArt.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

// The art pointer is stored last, once the suites are there: a text-frame
// object never points at art it cannot reach.
TextArt::TextArt(Art* art, bool owns) : art(nullptr), owns(owns) {
  suite(sAITextFrame, kAITextFrameSuite, kAITextFrameSuiteVersion);
  this->art = art;
}

TextArt::~TextArt() {
  if (owns) delete art;
}

}  // namespace aip
}  // namespace qdn
