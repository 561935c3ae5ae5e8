# The check of every host call (tools/hostcallcheck): a Clang plug-in loaded
# into the compiles of the framework's libraries, so that a build with Clang
# (CI's) fails where a host suite function's error answer is not handed to
# one of the steps of core/document/qdnaipHostAnswer.h. Its cost is a walk
# of each translation unit's own code after the compiler's parse.
#
# VORLANE_HOST_CALL_CHECK: ON by default; it needs Clang as the compiler and
# Clang's development package of the same version (scripts/setup installs
# it). With GCC the libraries build unchecked. With Clang the check is never
# left out quietly: without the package the configure fails, and only
# -DVORLANE_HOST_CALL_CHECK=OFF builds the libraries unchecked.
#
# VORLANE_HOST_CALL_CHECK_PLUGIN: the plug-in as another build of this tree
# made it (its bin folder's libhostcallcheck.so), loaded instead of building
# it again (cmake/ClangPlugin.cmake; CI's sanitizer builds load the normal
# build's).
option(VORLANE_HOST_CALL_CHECK "Check every host call with the hostcallcheck Clang plug-in" ON)
set(VORLANE_HOST_CALL_CHECK_PLUGIN "" CACHE FILEPATH
  "The hostcallcheck plug-in another build of this tree made, loaded instead of building it")
set(QDN_HOST_CALL_CHECK OFF)
if(VORLANE_HOST_CALL_CHECK AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  include(${PROJECT_SOURCE_DIR}/cmake/ClangPlugin.cmake)
  qdn_clang_plugin(hostcallcheck "${VORLANE_HOST_CALL_CHECK_PLUGIN}" "the host calls" VORLANE_HOST_CALL_CHECK)
  set(QDN_HOST_CALL_CHECK ON)
  set(QDN_HOST_CALL_CHECK_PLUGIN_FILE ${QDN_HOSTCALLCHECK_PLUGIN_FILE})
  set(QDN_HOST_CALL_CHECK_OPTIONS ${QDN_HOSTCALLCHECK_OPTIONS})
endif()

# qdn_check_host_calls(TARGET...): each target's compiles load the check.
function(qdn_check_host_calls)
  if(NOT QDN_HOST_CALL_CHECK)
    return()
  endif()
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE ${QDN_HOST_CALL_CHECK_OPTIONS})
    add_dependencies(${target} hostcallcheck_linked)
  endforeach()
endfunction()
