# How ctest's entries are made from a test program's listing
# (cmake/qdnTestSuites.cmake), shown on a stand-in program, a shell script
# that fails its first starts as the loader fails a program it could not
# map, then lists two suites:
# - a program the loader failed twice is asked again and gets its entries;
# - a program that started and failed its own listing gets one
#   LISTING_FAILED entry, and is asked once;
# - a program the loader fails every time gets LISTING_FAILED once the
#   deadline passes.
# Run by ctest: cmake -DSUITES=.../qdnTestSuites.cmake -DWORK=DIR -P check.cmake
file(REMOVE_RECURSE "${WORK}")

# listed(NAME LOADER_FAILURES OWN_FAILURE): makes WORK/NAME with the stand-in
# program and a test file that reads its listing; sets listed_entries to what
# `ctest -N` lists and listed_starts to how often the program was started.
function(listed name loader_failures own_failure)
  set(dir "${WORK}/${name}")
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${dir}/program" "#!/bin/sh
n=$(cat '${dir}/starts' 2>/dev/null || echo 0)
n=$((n + 1))
echo $n >'${dir}/starts'
if [ $n -le ${loader_failures} ]; then
  echo \"$0: error while loading shared libraries: cannot apply additional memory protection after relocation: Cannot allocate memory\" >&2
  exit 127
fi
if [ ${own_failure} = 1 ]; then
  echo 'the listing failed' >&2
  exit 1
fi
printf 'SuiteA.\\n  one\\nSuiteB.\\n  two\\n'
")
  file(CHMOD "${dir}/program" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(WRITE "${dir}/CTestTestfile.cmake" "set(_qdn_exe [==[${dir}/program]==])
set(_qdn_label listed)
set(_qdn_workdir [==[${dir}]==])
set(_qdn_env \"\")
set(_qdn_costs \"\")
set(_qdn_shards \"\")
set(_qdn_group_size 8)
set(_qdn_only \"\")
set(_qdn_listing_deadline 1)
include([==[${SUITES}]==])
")
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${dir}" -N
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest -N failed in ${name}:\n${output}${errors}")
  endif()
  string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" entries "${output}")
  list(TRANSFORM entries REPLACE "Test +#[0-9]+: " "")
  file(READ "${dir}/starts" starts)
  string(STRIP "${starts}" starts)
  set(listed_entries "${entries}" PARENT_SCOPE)
  set(listed_starts "${starts}" PARENT_SCOPE)
endfunction()

# expect(CASE WHAT ACTUAL EXPECTED)
function(expect name what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${name}: ${what} \"${actual}\", where \"${expected}\" was expected")
  endif()
endfunction()

listed(lists 0 0)
expect(lists entries "${listed_entries}" "listed.SuiteA+SuiteB")
expect(lists starts "${listed_starts}" 1)

listed(loader-failed-twice 2 0)
expect(loader-failed-twice entries "${listed_entries}" "listed.SuiteA+SuiteB")
expect(loader-failed-twice starts "${listed_starts}" 3)

listed(own-failure 0 1)
expect(own-failure entries "${listed_entries}" "listed.LISTING_FAILED")
expect(own-failure starts "${listed_starts}" 1)

listed(loader-always-fails 1000000 0)
expect(loader-always-fails entries "${listed_entries}" "listed.LISTING_FAILED")
if(listed_starts LESS 2)
  message(FATAL_ERROR "loader-always-fails: started ${listed_starts} time(s) before the deadline")
endif()
message(STATUS "a program the loader failed is asked again; one that failed its own listing is not")
