# Read by ctest for one test program (see qdn_test_suites in
# tests/CMakeLists.txt): asks the program for its tests and adds one ctest
# entry per test suite, named LABEL.SUITE, which runs that suite's tests in
# one process. A test program pays the start-up of the Windows layer and the
# simulated host once per process, so a suite shares it among its tests.
# Expects: _qdn_exe, _qdn_label, _qdn_workdir, _qdn_env, and _qdn_costs (NAME=SECONDS
# of the longest entries, which ctest then starts first).

if(NOT EXISTS "${_qdn_exe}")
  add_test("${_qdn_label}.NOT_BUILT" "${_qdn_exe}")
  return()
endif()

execute_process(COMMAND "${_qdn_exe}" --gtest_list_tests
  WORKING_DIRECTORY "${_qdn_workdir}"
  OUTPUT_VARIABLE _qdn_listing
  RESULT_VARIABLE _qdn_result)
if(NOT _qdn_result EQUAL 0)
  # Listing failed: one entry that runs the whole program shows why.
  add_test("${_qdn_label}.LISTING_FAILED" "${_qdn_exe}")
  return()
endif()

string(REPLACE "\n" ";" _qdn_lines "${_qdn_listing}")
foreach(_qdn_line IN LISTS _qdn_lines)
  # Suite lines start in the first column and end in a dot, sometimes
  # followed by a comment naming a type parameter; test lines are indented.
  if(_qdn_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_qdn_suite "${CMAKE_MATCH_1}")
    set(_qdn_name "${_qdn_label}.${_qdn_suite}")
    add_test("${_qdn_name}" "${_qdn_exe}" "--gtest_filter=${_qdn_suite}.*")
    set_tests_properties("${_qdn_name}" PROPERTIES
      LABELS "${_qdn_label}"
      WORKING_DIRECTORY "${_qdn_workdir}"
      ENVIRONMENT "${_qdn_env}")
    foreach(_qdn_cost IN LISTS _qdn_costs)
      if(_qdn_cost MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL _qdn_name)
        set_tests_properties("${_qdn_name}" PROPERTIES COST "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endif()
endforeach()
