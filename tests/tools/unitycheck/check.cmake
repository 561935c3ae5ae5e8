# The unity check (tools/unitycheck), shown on pairs of small sources built as
# CI builds the tree's: each pair a library of its own in unity batches of
# 64 (project/), compiled with the plug-in loaded. Each planted pair fails
# its build with an error that names the file using the name and the file
# that gives it; the clean pair builds, and fails with a plug-in of other
# sources than the build expects (REVISION).
# Run by ctest: cmake -DCOMPILER=... -DPLUGIN=... -DREVISION=... -DSOURCES=... -DWORK=... -P check.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCES}/project -B ${WORK} -G Ninja
    -DCMAKE_CXX_COMPILER=${COMPILER} -DPLUGIN=${PLUGIN} -DREVISION=${REVISION}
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
# The same of the standard library's headers and a library's (OpenSSL's).
pair(pair_standard
  "stdSecond.cpp:6:[0-9]+: error: name 'map' in stdSecond.cpp comes from [^,]+, which stdSecond.cpp does not include: stdFirst.cpp, ${another}"
  "stdSecond.cpp:9:[0-9]+: error: name 'SHA256' in stdSecond.cpp comes from sha.h, which stdSecond.cpp does not include: stdFirst.cpp"
  "stdSecond.cpp:10:[0-9]+: error: name 'accumulate' in stdSecond.cpp comes from [^,]+, which stdSecond.cpp does not include: stdFirst.cpp")
pair(pair_librarymacro
  "stdThird.cpp:2:[0-9]+: error: macro 'SHA256_DIGEST_LENGTH' in stdThird.cpp comes from sha.h, which stdThird.cpp does not include: stdFirst.cpp")
# A default argument that one file, or a header only it includes, adds to a
# declaration the other file calls without it.
pair(pair_default
  "defaultSecond.cpp:5:[0-9]+: error: the default argument of 'pairArea' that defaultSecond.cpp leaves out is given by defaultFirst.cpp, ${another}"
  "defaultFirst.cpp:6:[0-9]+: note: declared here"
  "defaultSecond.cpp:5:[0-9]+: error: the default argument of 'pairVolume' that defaultSecond.cpp leaves out is given in pairDefaults.h, which defaultSecond.cpp does not include: defaultFirst.cpp")
# Calls that depend on a generic lambda's or a template's arguments, bound
# where they are instantiated.
pair(pair_dependent
  "dependentSecond.cpp:10:[0-9]+: error: 'codeOf' in dependentSecond.cpp binds to a declaration that only dependentFirst.cpp makes"
  "dependentSecond.cpp:14:[0-9]+: error: 'idOf' in dependentSecond.cpp binds to a declaration that only dependentFirst.cpp makes")
# A using-declaration of a header's name, which both files include.
pair(pair_usingheader
  "usingHeaderSecond.cpp:5:[0-9]+: error: 'ten' in usingHeaderSecond.cpp binds to a declaration that only usingHeaderFirst.cpp makes"
  "usingHeaderFirst.cpp:4:[0-9]+: note: declared here")
# A specialization and an operator<< of one file that the other reaches only
# through a header's templates.
pair(pair_throughheader
  "pairTemplates.h:20:[0-9]+: error: 'value' in throughHeaderSecond.cpp binds to a declaration that only throughHeaderFirst.cpp makes"
  "pairTemplates.h:25:[0-9]+: error: 'operator<<' in throughHeaderSecond.cpp binds to a declaration that only throughHeaderFirst.cpp makes")
# A header that one file's macro configured, included by a later file; and
# a later file's macro that comes too late to configure it.
pair(pair_configured
  "configSecond.cpp:2:[0-9]+: error: pairConfigured.h, which configSecond.cpp includes, was read first in configFirst.cpp's place, where macro 'PAIR_WIDE' was defined by configFirst.cpp")
pair(pair_configuredlate
  "configThird.cpp:3:[0-9]+: error: pairConfigured.h, which configThird.cpp includes, was read first in configSecond.cpp's place, where macro 'PAIR_WIDE' was not yet defined")
# An #undef of a header's macro, which a later file including the header
# tests.
pair(pair_undefined
  "undefFirst.cpp:5:[0-9]+: error: #undef of macro 'PAIR_WIDTH' in undefFirst.cpp takes away what pairIncluded.h defines, and undefSecond.cpp, a later file of its unity batch, includes pairIncluded.h")
# The plug-in of other sources than the build expects, or loaded without the
# revision the build expects, fails the compile of the pair that keeps the
# rule.
pair(pair_stale000000000000
  "error: this unitycheck plug-in was built from the sources of revision ${REVISION}, and the build that loads it expects revision 000000000000")
pair(pair_stale
  "error: this unitycheck plug-in was built from the sources of revision ${REVISION}, and the build that loads it expects revision none")

# The pairs that keep the rule: the one of the project's own names and
# headers, and the one whose file modes two system headers define alike.
foreach(clean IN ITEMS pair_clean pair_alike)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target ${clean}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${clean}, which keeps the rule, did not build:\n${output}${errors}")
  endif()
endforeach()
message(STATUS "the check fails each planted pair, naming its files, passes the pair that keeps the rule, "
  "and fails it loaded as another revision")
