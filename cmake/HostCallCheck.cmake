# The check of every host call (tools/hostcallcheck): a Clang plug-in loaded
# into the compiles of the framework's libraries, so that a build with Clang
# (CI's) fails where a host suite function's error answer is not handed to
# one of the steps of core/document/qdnaipHostAnswer.h. Its cost is a walk
# of each translation unit's own code after the compiler's parse.
#
# VORLANE_HOST_CALL_CHECK: ON by default; it needs Clang as the compiler and
# Clang's development package of the same version (scripts/setup installs
# it). With GCC, or without the package, the libraries build unchecked.
option(VORLANE_HOST_CALL_CHECK "Check every host call with the hostcallcheck Clang plug-in" ON)
set(QDN_HOST_CALL_CHECK OFF)
if(VORLANE_HOST_CALL_CHECK AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  string(REGEX MATCH "^[0-9]+" _qdn_clang_major "${CMAKE_CXX_COMPILER_VERSION}")
  find_package(Clang CONFIG QUIET
    HINTS /usr/lib/llvm-${_qdn_clang_major}/lib/cmake/clang /usr/lib/cmake/clang-${_qdn_clang_major})
  if(Clang_FOUND AND LLVM_VERSION_MAJOR STREQUAL _qdn_clang_major)
    set(QDN_HOST_CALL_CHECK ON)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/hostcallcheck ${PROJECT_BINARY_DIR}/tools/hostcallcheck)
    # The plug-in's revision is on each compile's command line, so that a
    # compiler cache compiles again when the check changes.
    set(_qdn_check_source ${PROJECT_SOURCE_DIR}/tools/hostcallcheck/HostCallCheck.cpp)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_qdn_check_source})
    file(SHA1 ${_qdn_check_source} _qdn_check_revision)
    string(SUBSTRING ${_qdn_check_revision} 0 12 _qdn_check_revision)
    set(QDN_HOST_CALL_CHECK_OPTIONS
      -fplugin=$<TARGET_FILE:hostcallcheck> -fplugin-arg-hostcallcheck-revision=${_qdn_check_revision})
    # A static library's compiles wait only for the objects of the targets
    # it depends on, not for a module's link: they wait for this step, which
    # stands for the plug-in linked, so that a first build (CI's) finds it.
    add_custom_target(hostcallcheck_linked)
    add_dependencies(hostcallcheck_linked hostcallcheck)
  else()
    message(WARNING "Clang ${_qdn_clang_major}'s development package (libclang-${_qdn_clang_major}-dev) "
      "was not found: the host calls are not checked (scripts/setup installs it)")
  endif()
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
