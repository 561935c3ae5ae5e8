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
# it again; the plug-in takes no build options, so one serves every build of
# the same compiler (CI's sanitizer builds load the normal build's).
option(VORLANE_HOST_CALL_CHECK "Check every host call with the hostcallcheck Clang plug-in" ON)
set(VORLANE_HOST_CALL_CHECK_PLUGIN "" CACHE FILEPATH
  "The hostcallcheck plug-in another build of this tree made, loaded instead of building it")
set(QDN_HOST_CALL_CHECK OFF)
if(VORLANE_HOST_CALL_CHECK AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  string(REGEX MATCH "^[0-9]+" _qdn_clang_major "${CMAKE_CXX_COMPILER_VERSION}")
  # The plug-in's revision is on each compile's command line, so that a
  # compiler cache compiles again when the check changes.
  set(_qdn_check_source ${PROJECT_SOURCE_DIR}/tools/hostcallcheck/HostCallCheck.cpp)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_qdn_check_source})
  file(SHA1 ${_qdn_check_source} _qdn_check_revision)
  string(SUBSTRING ${_qdn_check_revision} 0 12 _qdn_check_revision)
  # A static library's compiles wait only for the objects of the targets
  # it depends on, not for a module's link: they wait for this step, which
  # stands for the plug-in linked, so that a first build (CI's) finds it.
  add_custom_target(hostcallcheck_linked)
  if(VORLANE_HOST_CALL_CHECK_PLUGIN)
    if(NOT EXISTS "${VORLANE_HOST_CALL_CHECK_PLUGIN}")
      message(FATAL_ERROR "VORLANE_HOST_CALL_CHECK_PLUGIN names no file: ${VORLANE_HOST_CALL_CHECK_PLUGIN}")
    endif()
    set(QDN_HOST_CALL_CHECK_PLUGIN_FILE ${VORLANE_HOST_CALL_CHECK_PLUGIN})
  else()
    find_package(Clang CONFIG QUIET
      HINTS /usr/lib/llvm-${_qdn_clang_major}/lib/cmake/clang /usr/lib/cmake/clang-${_qdn_clang_major})
    if(NOT Clang_FOUND OR NOT LLVM_VERSION_MAJOR STREQUAL _qdn_clang_major)
      message(FATAL_ERROR "Clang ${_qdn_clang_major}'s development package (libclang-${_qdn_clang_major}-dev) "
        "was not found, so the host calls cannot be checked: scripts/setup installs it "
        "(-DVORLANE_HOST_CALL_CHECK=OFF builds the libraries unchecked)")
    endif()
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/hostcallcheck ${PROJECT_BINARY_DIR}/tools/hostcallcheck)
    add_dependencies(hostcallcheck_linked hostcallcheck)
    set(QDN_HOST_CALL_CHECK_PLUGIN_FILE $<TARGET_FILE:hostcallcheck>)
  endif()
  set(QDN_HOST_CALL_CHECK ON)
  set(QDN_HOST_CALL_CHECK_OPTIONS
    -fplugin=${QDN_HOST_CALL_CHECK_PLUGIN_FILE} -fplugin-arg-hostcallcheck-revision=${_qdn_check_revision})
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
