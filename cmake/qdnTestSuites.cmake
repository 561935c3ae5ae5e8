# Read by ctest for one test program (see qdn_test_suites in
# tests/CMakeLists.txt): asks the program for its tests and adds ctest
# entries that run them. A test program pays the start-up of the Windows
# layer and the simulated host once per process, so that a process runs a
# suite's tests together: a long suite as an entry of its own, LABEL.SUITE
# (or a few, see _qdn_shards), the short ones in entries of up to
# _qdn_group_size suites, LABEL.SUITE+SUITE+..., in the order the program
# lists them.
# Expects: _qdn_exe, _qdn_label, _qdn_workdir, _qdn_env, _qdn_group_size,
# _qdn_only (when not empty, the only suites that have entries), _qdn_costs (NAME=SECONDS
# of the longest entries, which ctest then starts first) and _qdn_shards
# (NAME=COUNT: a suite whose tests take long each runs in COUNT processes,
# entries NAME.1ofCOUNT and so on, each a share of its tests, so that it
# does not run on alone at the end; NAME=/ROWS: in as many processes as
# make about ROWS tests each, for a sweep whose listed rows are a share of
# its table, chosen when ctest runs: tests/support/qdnTestSweepShare.h).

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

# _qdn_flush_group(): one entry that runs the suites gathered in
# _qdn_group in one process, named LABEL.SUITE+SUITE+...
macro(_qdn_flush_group)
  if(_qdn_group)
    list(JOIN _qdn_group "+" _qdn_group_name)
    list(TRANSFORM _qdn_group APPEND ".*" OUTPUT_VARIABLE _qdn_group_filter)
    list(JOIN _qdn_group_filter ":" _qdn_group_filter)
    add_test("${_qdn_label}.${_qdn_group_name}" "${_qdn_exe}" "--gtest_filter=${_qdn_group_filter}")
    set_tests_properties("${_qdn_label}.${_qdn_group_name}" PROPERTIES
      LABELS "${_qdn_label}"
      WORKING_DIRECTORY "${_qdn_workdir}"
      ENVIRONMENT "${_qdn_env}")
    set(_qdn_group "")
  endif()
endmacro()
set(_qdn_group "")

string(REPLACE "\n" ";" _qdn_lines "${_qdn_listing}")
# The number of tests of each suite (test lines are indented).
foreach(_qdn_line IN LISTS _qdn_lines)
  if(_qdn_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_qdn_suite "${CMAKE_MATCH_1}")
    set("_qdn_tests_${_qdn_suite}" 0)
  elseif(_qdn_line MATCHES "^  [^ ]" AND DEFINED _qdn_suite)
    math(EXPR "_qdn_tests_${_qdn_suite}" "${_qdn_tests_${_qdn_suite}} + 1")
  endif()
endforeach()
foreach(_qdn_line IN LISTS _qdn_lines)
  # Suite lines start in the first column and end in a dot, sometimes
  # followed by a comment naming a type parameter; test lines are indented.
  if(_qdn_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_qdn_suite "${CMAKE_MATCH_1}")
    # A program's suites that run in entries made elsewhere have none here.
    if(_qdn_only)
      list(FIND _qdn_only "${_qdn_suite}" _qdn_only_index)
      if(_qdn_only_index EQUAL -1)
        continue()
      endif()
    endif()
    set(_qdn_name "${_qdn_label}.${_qdn_suite}")
    set(_qdn_count 1)
    foreach(_qdn_shard IN LISTS _qdn_shards)
      if(_qdn_shard MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL _qdn_name)
        set(_qdn_count "${CMAKE_MATCH_2}")
      elseif(_qdn_shard MATCHES "^(.*)=/([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL _qdn_name)
        math(EXPR _qdn_count "(${_qdn_tests_${_qdn_suite}} + ${CMAKE_MATCH_2} - 1) / ${CMAKE_MATCH_2}")
        if(_qdn_count LESS 1)
          set(_qdn_count 1)
        endif()
      endif()
    endforeach()
    set(_qdn_seconds "")
    foreach(_qdn_cost IN LISTS _qdn_costs)
      if(_qdn_cost MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL _qdn_name)
        math(EXPR _qdn_seconds "${CMAKE_MATCH_2} / ${_qdn_count}")
      endif()
    endforeach()
    # A short suite (neither a cost nor shards of its own) shares its
    # process with the short suites listed next to it, up to
    # _qdn_group_size of them.
    if(_qdn_count EQUAL 1 AND NOT _qdn_seconds)
      list(APPEND _qdn_group "${_qdn_suite}")
      list(LENGTH _qdn_group _qdn_group_length)
      if(_qdn_group_length GREATER_EQUAL _qdn_group_size)
        _qdn_flush_group()
      endif()
      continue()
    endif()
    math(EXPR _qdn_last "${_qdn_count} - 1")
    foreach(_qdn_index RANGE ${_qdn_last})
      if(_qdn_count EQUAL 1)
        set(_qdn_entry "${_qdn_name}")
        set(_qdn_environment "${_qdn_env}")
      else()
        math(EXPR _qdn_number "${_qdn_index} + 1")
        set(_qdn_entry "${_qdn_name}.${_qdn_number}of${_qdn_count}")
        set(_qdn_environment "${_qdn_env};GTEST_TOTAL_SHARDS=${_qdn_count};GTEST_SHARD_INDEX=${_qdn_index}")
      endif()
      add_test("${_qdn_entry}" "${_qdn_exe}" "--gtest_filter=${_qdn_suite}.*")
      set_tests_properties("${_qdn_entry}" PROPERTIES
        LABELS "${_qdn_label}"
        WORKING_DIRECTORY "${_qdn_workdir}"
        ENVIRONMENT "${_qdn_environment}")
      if(_qdn_seconds)
        set_tests_properties("${_qdn_entry}" PROPERTIES COST "${_qdn_seconds}")
      endif()
    endforeach()
  endif()
endforeach()
_qdn_flush_group()
