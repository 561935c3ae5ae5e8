// ...reached by the next file only through the header's templates.
#include "pairTemplates.h"

int secondBox(std::ostream& out) {
  pairPrint(out, pairs::Box{2});
  return pairSizeOf<pairs::Box>();
}
