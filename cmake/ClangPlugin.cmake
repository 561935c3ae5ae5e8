# qdn_clang_plugin(NAME PREBUILT WHAT SWITCH): makes the Clang plug-in of
# the sources in tools/NAME (a module named NAME, built against the
# development package of the Clang the build compiles with) ready to load,
# or takes PREBUILT, the same plug-in as another build of this tree made it
# (its bin folder's libNAME.so; a plug-in takes no build options, so one
# serves every build of the same compiler). It sets, in the caller's scope:
#   QDN_<NAME>_PLUGIN_FILE  the module's file
#   QDN_<NAME>_REVISION     the revision of the plug-in's sources (a hash of
#                           them), which the module is also built with
#                           (QDN_PLUGIN_REVISION)
#   QDN_<NAME>_OPTIONS      the compile options that load it; the revision is
#                           among them, so that a compiler cache compiles
#                           again when the check changes
# and makes the target NAME_linked, which a target's compiles wait for (a
# static library's compiles wait only for the objects of the targets it
# depends on, not for a module's link), so that a first build finds it.
# Without the package the configure fails, saying WHAT cannot be checked and
# that SWITCH=OFF builds without it.
function(qdn_clang_plugin name prebuilt what switch)
  string(TOUPPER ${name} upper)
  set(source_dir ${PROJECT_SOURCE_DIR}/tools/${name})
  file(GLOB sources ${source_dir}/*.cpp)
  set(revision_text "")
  foreach(source IN LISTS sources)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(SHA1 ${source} sha)
    string(APPEND revision_text ${sha})
  endforeach()
  string(SHA1 revision "${revision_text}")
  string(SUBSTRING ${revision} 0 12 revision)
  add_custom_target(${name}_linked)
  if(prebuilt)
    if(NOT EXISTS "${prebuilt}")
      message(FATAL_ERROR "${switch}_PLUGIN names no file: ${prebuilt}")
    endif()
    set(file ${prebuilt})
  else()
    string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
    find_package(Clang CONFIG QUIET
      HINTS /usr/lib/llvm-${clang_major}/lib/cmake/clang /usr/lib/cmake/clang-${clang_major})
    if(NOT Clang_FOUND OR NOT LLVM_VERSION_MAJOR STREQUAL clang_major)
      message(FATAL_ERROR "Clang ${clang_major}'s development package (libclang-${clang_major}-dev) "
        "was not found, so ${what} cannot be checked: scripts/setup installs it "
        "(-D${switch}=OFF builds without the check)")
    endif()
    # It runs inside the compiler: built as the compiler's own libraries are
    # (no exceptions, RTTI as LLVM has it), without the sanitizers, and
    # linked to nothing the compiler does not carry (clang-cpp, LLVM).
    add_library(${name} MODULE ${sources})
    target_include_directories(${name} SYSTEM PRIVATE ${CLANG_INCLUDE_DIRS} ${LLVM_INCLUDE_DIRS})
    target_compile_definitions(${name} PRIVATE ${LLVM_DEFINITIONS} QDN_PLUGIN_REVISION="${revision}")
    target_compile_options(${name} PRIVATE -fno-exceptions)
    if(NOT LLVM_ENABLE_RTTI)
      target_compile_options(${name} PRIVATE -fno-rtti)
    endif()
    qdn_without_sanitizers(${name})
    target_link_libraries(${name} PRIVATE clang-cpp)
    set_target_properties(${name} PROPERTIES PREFIX "lib" CXX_VISIBILITY_PRESET default UNITY_BUILD OFF
      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    add_dependencies(${name}_linked ${name})
    set(file $<TARGET_FILE:${name}>)
  endif()
  set(QDN_${upper}_PLUGIN_FILE ${file} PARENT_SCOPE)
  set(QDN_${upper}_REVISION ${revision} PARENT_SCOPE)
  set(QDN_${upper}_OPTIONS -fplugin=${file} -fplugin-arg-${name}-revision=${revision} PARENT_SCOPE)
endfunction()
