# A Clang build never leaves the host-call check out quietly: with Clang's
# development package out of reach the configure fails and says why, and
# only -DVORLANE_HOST_CALL_CHECK=OFF configures the libraries unchecked.
# Run by ctest: cmake -DCOMPILER=... -DROOT=... -DWORK=... -P configure.cmake
set(project ${ROOT}/tests/tools/hostcallcheck/configure)
function(configure_check folder)
  file(REMOVE_RECURSE ${WORK}/${folder})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/${folder} -G Ninja
      -DCMAKE_CXX_COMPILER=${COMPILER} -DVORLANE_ROOT=${ROOT} -DCMAKE_DISABLE_FIND_PACKAGE_Clang=ON ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(status ${status} PARENT_SCOPE)
  set(output "${output}${errors}" PARENT_SCOPE)
endfunction()

configure_check(without-package)
if(status EQUAL 0)
  message(FATAL_ERROR "a Clang build configured without the check's package:\n${output}")
endif()
if(NOT output MATCHES "development package \\(libclang-[0-9]+-dev\\)[ \n]*was not found")
  message(FATAL_ERROR "the failed configure did not say why:\n${output}")
endif()

configure_check(turned-off -DVORLANE_HOST_CALL_CHECK=OFF)
if(NOT status EQUAL 0 OR NOT output MATCHES "host-call check loaded: OFF")
  message(FATAL_ERROR "a build with the check turned off did not configure unchecked:\n${output}")
endif()

configure_check(missing-plugin -DVORLANE_HOST_CALL_CHECK_PLUGIN=${WORK}/no-such-plugin.so)
if(status EQUAL 0 OR NOT output MATCHES "VORLANE_HOST_CALL_CHECK_PLUGIN names no file")
  message(FATAL_ERROR "a build given a plug-in that is not there configured:\n${output}")
endif()
message(STATUS "without the check's package a Clang build does not configure, unless the check is turned off")
