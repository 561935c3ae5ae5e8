# The libFuzzer targets, defined by fuzz/CMakeLists.txt (a clang build of
# their own) and by the project's build with -DVORLANE_FUZZ=ON (a clang build
# with AddressSanitizer, which CI's sanitizer build is). Both define the
# Windows layer's target `qdnwin` first; VORLANE_ROOT is the repository.

# Instrumented for coverage; the fuzzed code is optimized a little even in a
# debug build, so that a minute of fuzzing runs as many inputs as it can.
function(_qdn_fuzzed_library name)
  add_library(${name} STATIC ${ARGN})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link -fsanitize=address $<$<CONFIG:Debug>:-O1>)
  target_link_libraries(${name} PUBLIC qdnwin)
endfunction()

function(_qdn_fuzz_target name source library)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer -fsanitize=address)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer -fsanitize=address)
  target_link_libraries(${name} PRIVATE ${library})
endfunction()

# The JSON reader and writer with the helpers they use.
set(_qdn_json_sources qdnjsonNode.cpp qdnjsonText.cpp qdnutilsNumbers.cpp qdnutilsStrings.cpp)
list(TRANSFORM _qdn_json_sources PREPEND ${VORLANE_ROOT}/qdn_plat/Sources/)
_qdn_fuzzed_library(qdn_json_fuzzed ${_qdn_json_sources})
target_include_directories(qdn_json_fuzzed PUBLIC ${VORLANE_ROOT}/qdn_plat/Sources)
_qdn_fuzz_target(fuzz_json ${VORLANE_ROOT}/fuzz/json.cpp qdn_json_fuzzed)

# The decoder of a font's OpenType "name" table, which reads what installed
# font files hold.
_qdn_fuzzed_library(qdn_fontname_fuzzed ${VORLANE_ROOT}/core/runtime/qdncoreFontNameTable.cpp
                    ${VORLANE_ROOT}/qdn_plat/Sources/qdnutilsStrings.cpp
                    ${VORLANE_ROOT}/qdn_plat/Sources/qdnutilsNumbers.cpp)
target_include_directories(qdn_fontname_fuzzed PUBLIC ${VORLANE_ROOT}/core/runtime ${VORLANE_ROOT}/qdn_plat/Sources)
_qdn_fuzz_target(fuzz_fontname ${VORLANE_ROOT}/fuzz/fontname.cpp qdn_fontname_fuzzed)

# The readers of dates from text (the dates the product's preferences file
# holds) and of times and date-times from seconds, with the helpers they
# use; checked for undefined behaviour too, which the date library's
# conversion of numbers can meet.
set(_qdn_date_sources qdnplatDate.cpp qdnplatDateTime.cpp qdnplatTime.cpp qdnutilsNumbers.cpp qdnutilsStrings.cpp)
list(TRANSFORM _qdn_date_sources PREPEND ${VORLANE_ROOT}/qdn_plat/Sources/)
_qdn_fuzzed_library(qdn_date_fuzzed ${_qdn_date_sources})
target_include_directories(qdn_date_fuzzed PUBLIC ${VORLANE_ROOT}/qdn_plat/Sources)
target_compile_options(qdn_date_fuzzed PUBLIC -fsanitize=undefined -fno-sanitize-recover=all)
target_link_options(qdn_date_fuzzed PUBLIC -fsanitize=undefined)
_qdn_fuzz_target(fuzz_date ${VORLANE_ROOT}/fuzz/date.cpp qdn_date_fuzzed)
