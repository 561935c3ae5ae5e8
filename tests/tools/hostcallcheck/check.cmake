# The check of every host call (tools/hostcallcheck), shown on small sources
# compiled as the framework's are, with the plug-in loaded:
# - violations.cpp: a compile fails and names the file, the line and the
#   suite function; clang -verify finds each marked error, and no other;
#   (among them a keep place defaulting to null, a null or a pointer
#   variable handed to one, and a refusal kept where nothing reads it, in a
#   static, a global, a struct's member or read only as a cast to void; a
#   kept refusal overwritten before it is read; a keep place answered by a
#   function; a null keep place handed through std::function, std::invoke
#   and std::bind);
# - keptNowhere.cpp: keptAnswer with a null place does not compile;
# - followsTheRule.cpp: clang -verify finds no error.
# Run by ctest: cmake -DCOMPILER=... -DPLUGIN=... -DINCLUDES=a|b|... -DDEFINES=... -DSOURCES=... -P check.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")
string(REPLACE "|" ";" defines "${DEFINES}")
list(FILTER defines EXCLUDE REGEX "^$")
list(TRANSFORM defines PREPEND "-D")
set(compile ${COMPILER} -std=c++17 -fsyntax-only -ferror-limit=0 -fplugin=${PLUGIN} ${includes} ${defines})

execute_process(COMMAND ${compile} ${SOURCES}/violations.cpp RESULT_VARIABLE status ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "a compile of violations.cpp with the check passed:\n${output}")
endif()
foreach(expected "violations.cpp:18:[0-9]+: error: the answer of host call 'AIDocumentViewSuite::GetDocumentViewZoom'"
    "violations.cpp:24:[0-9]+: error: the answer of host call 'AIDocumentViewSuite::GetDocumentViewZoom'")
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "the check did not report \"${expected}\":\n${output}")
  endif()
endforeach()

foreach(source violations.cpp keptNowhere.cpp followsTheRule.cpp)
  # The compiler's notes on the overloads it weighed are not the check's.
  execute_process(COMMAND ${compile} -Xclang -verify -Xclang -verify-ignore-unexpected=note ${SOURCES}/${source}
    RESULT_VARIABLE status ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the check's errors in ${source} are not those marked:\n${output}")
  endif()
endforeach()
message(STATUS "the check reports each marked violation, and nothing where the rule is followed")
