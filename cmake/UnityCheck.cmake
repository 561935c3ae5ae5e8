# The check of the unity batches (tools/unitycheck): a Clang plug-in loaded
# into every compile of every target that compiles its sources in batches
# (VORLANE_UNITY_BUILD), so that a build with Clang (CI's) fails where a
# file of a batch uses a name, a header's name or macro, a default argument,
# a using-declaration or a using-directive that only another file of the
# batch gives it, or includes a header another file's macros configured
# (docs/testing.md lists what it catches and what not). Each error names
# both files. Its cost is a walk of each batch's own code, and of the
# instantiations it causes, after the compiler's parse. The global objects
# that act when they are made or go are kept out of the batches by
# cmake/UnityBuild.cmake's list, not by the check.
#
# VORLANE_UNITY_CHECK: ON by default; as the host-call check, it needs Clang
# and Clang's development package, fails the configure without the package,
# and is left out only by -DVORLANE_UNITY_CHECK=OFF (and with GCC).
# VORLANE_UNITY_CHECK_PLUGIN: the plug-in another build of this tree made
# (its bin folder's libunitycheck.so), loaded instead of building it again;
# one built from other sources fails every compile that loads it.
# QDN_UNITY_CHECK_STATE (in the cache): "loaded REVISION" where the batches
# are checked, else "off" and why; CI fails a build where it is not loaded.
option(VORLANE_UNITY_CHECK "Check the unity batches with the unitycheck Clang plug-in" ON)
set(VORLANE_UNITY_CHECK_PLUGIN "" CACHE FILEPATH
  "The unitycheck plug-in another build of this tree made, loaded instead of building it")
set(QDN_UNITY_CHECK OFF)
if(VORLANE_UNITY_BUILD AND VORLANE_UNITY_CHECK AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  include(${PROJECT_SOURCE_DIR}/cmake/ClangPlugin.cmake)
  qdn_clang_plugin(unitycheck "${VORLANE_UNITY_CHECK_PLUGIN}" "the unity batches" VORLANE_UNITY_CHECK)
  set(QDN_UNITY_CHECK ON)
  set(state "loaded ${QDN_UNITYCHECK_REVISION}")
elseif(NOT VORLANE_UNITY_BUILD)
  set(state "off: no unity build")
elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(state "off: the compiler is not Clang")
else()
  set(state "off: -DVORLANE_UNITY_CHECK=OFF")
  message(WARNING "the unity batches are built without the unity check (-DVORLANE_UNITY_CHECK=OFF)")
endif()
set(QDN_UNITY_CHECK_STATE "${state}" CACHE INTERNAL "Whether the unity batches are checked (read by CI)")

# The targets of FOLDER and of every folder under it, into OUT.
function(qdn_targets_under folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    qdn_targets_under(${subfolder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# qdn_check_unity_batches(): every target that compiles C++ in batches loads
# the check (the plug-ins themselves are built without batches).
function(qdn_check_unity_batches)
  if(NOT QDN_UNITY_CHECK)
    return()
  endif()
  qdn_targets_under(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(batched ${target} UNITY_BUILD)
    if(NOT batched OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    foreach(option IN LISTS QDN_UNITYCHECK_OPTIONS)
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${option}>)
    endforeach()
    add_dependencies(${target} unitycheck_linked)
  endforeach()
endfunction()
