# The unity check (tools/unitycheck), shown on pairs of small sources built as
# CI builds the tree's: each pair a library of its own in unity batches of
# 64 (project/), compiled with the plug-in loaded. Each planted pair fails
# its build with an error that names the file using the name and the file
# that gives it; the clean pair builds.
# Run by ctest: cmake -DCOMPILER=... -DPLUGIN=... -DSOURCES=... -DWORK=... -P check.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCES}/project -B ${WORK} -G Ninja
    -DCMAKE_CXX_COMPILER=${COMPILER} -DPLUGIN=${PLUGIN}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the pairs did not configure:\n${output}${errors}")
endif()

# pair(TARGET EXPECTED...): the target's build fails, saying each EXPECTED.
function(pair target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target ${target}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(APPEND output "${errors}")
  if(status EQUAL 0)
    message(FATAL_ERROR "${target} built, the check said nothing:\n${output}")
  endif()
  foreach(expected IN LISTS ARGN)
    if(NOT output MATCHES "${expected}")
      message(FATAL_ERROR "${target}: the check did not say \"${expected}\":\n${output}")
    endif()
  endforeach()
endfunction()

set(another "another file of its unity batch")
# The overload of another parameter type: idOf(1) in the second file takes
# the first file's idOf(int).
pair(pair_overload
  "overloadSecond.cpp:5:[0-9]+: error: 'idOf' in overloadSecond.cpp binds to a declaration that only overloadFirst.cpp makes, ${another}"
  "overloadFirst.cpp:2:[0-9]+: note: declared here")
pair(pair_macro
  "macroSecond.cpp:2:[0-9]+: error: macro 'PAIR_SCALE' tested in macroSecond.cpp is defined by macroFirst.cpp, ${another}"
  "macroThird.cpp:2:[0-9]+: error: macro 'PAIR_SCALE' used in macroThird.cpp is defined by macroFirst.cpp")
pair(pair_using
  "usingFirst.cpp:7:[0-9]+: error: 'using namespace pairs' in usingFirst.cpp reaches the files after it in its unity batch [(]here usingSecond.cpp[)]")
pair(pair_usingnamed
  "usingNamedFirst.cpp:[0-9]+:[0-9]+: error: 'using namespace pairs' in usingNamedFirst.cpp reaches usingNamedSecond.cpp, a later file")
pair(pair_usingdecl
  "usingDeclSecond.cpp:2:[0-9]+: error: 'eight' in usingDeclSecond.cpp binds to a declaration that only usingDeclFirst.cpp makes")
pair(pair_specialization
  "specializationSecond.cpp:5:[0-9]+: error: 'Width' in specializationSecond.cpp binds to a declaration that only specializationFirst.cpp makes")
pair(pair_header
  "pairHeader.h:[0-9]+:[0-9]+: error: 'scaled' in headerSecond.cpp binds to a declaration that only headerFirst.cpp makes")
# A header only the first file includes: its name, and its macro, used by a
# later file that does not include it.
pair(pair_include
  "includeSecond.cpp:3:[0-9]+: error: name 'pairWidth' in includeSecond.cpp comes from pairIncluded.h, which includeSecond.cpp does not include: includeFirst.cpp, ${another}"
  "pairIncluded.h:5:[0-9]+: note: declared here")
pair(pair_includemacro
  "includeThird.cpp:2:[0-9]+: error: macro 'PAIR_WIDTH' in includeThird.cpp comes from pairIncluded.h, which includeThird.cpp does not include: includeFirst.cpp")

execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target pair_clean
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the pair that keeps the rule did not build:\n${output}${errors}")
endif()
message(STATUS "the check fails each planted pair, naming its files, and passes the pair that keeps the rule")
