#include "qdnaipSuite.h"

namespace qdn {
namespace aip {

SPBasicSuite* basicSuite = nullptr;

}  // namespace aip
}  // namespace qdn
