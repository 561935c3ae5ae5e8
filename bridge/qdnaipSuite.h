// Host suites: the process-wide basic suite pointer.
#pragma once

#include <SPBasic.h>

namespace qdn {
namespace aip {

// The host's "SP Basic Suite", stored by the entry point from every message.
extern SPBasicSuite* basicSuite;

}  // namespace aip
}  // namespace qdn
