# Sources that the unity build (VORLANE_UNITY_BUILD, see CMakeLists.txt)
# compiles on their own rather than in a batch with the other .cpp files of
# their folder: each defines a name for itself alone (in an anonymous
# namespace, `static`, or a using-declaration at file scope) that another
# file of the folder defines too, or relies on what such a name means, or it
# has a `using namespace` at file scope or in its anonymous namespace, which
# would reach the files after it in the batch (and make a name that a header
# declares in both namespaces ambiguous there), or it defines a global object
# whose construction or destruction does something: a program takes a file's
# object out of a static library only when it uses something of that file, and
# in a batch it would take it along with every other file of the batch (the
# debug stream of qdnutilsDebug.cpp would then send its last, empty message
# from every plug-in that never used it).
#
# The rule for a new .cpp file: the names it keeps to itself are unique among
# the .cpp files of its folder, or they sit in a namespace named after the
# file inside its anonymous namespace (as in the host's suites), or the file
# is listed here. A clash shows in
# the unity build as a redefinition or an ambiguity inside
# BUILD/.../Unity/unity_N_cxx.cxx, whose #include lines name the batch's
# files; rename the newer name, or add the file below. Batches shift when a
# file is added, so a clash may appear between files that built side by side
# before only in a later build: it is always between files of one folder.
#
# qdn_own_translation_units(FOLDER FILE...): FOLDER relative to the top.
function(qdn_own_translation_units folder)
  foreach(file IN LISTS ARGN)
    set(path ${PROJECT_SOURCE_DIR}/${folder}/${file})
    if(NOT EXISTS ${path})
      message(WARNING "cmake/UnityBuild.cmake names ${folder}/${file}, which does not exist")
    endif()
    set_property(GLOBAL APPEND PROPERTY QDN_OWN_TRANSLATION_UNITS ${path})
  endforeach()
endfunction()

# qdnplatTimer, qdnutilsDebug: their global objects do something when they
# go (the timer service's shutdown, the debug stream's last message).
qdn_own_translation_units(qdn_plat/Sources
  qdnplatTimer.cpp
  qdnutilsDebug.cpp)
# qdnpuiWidgetEvents: its global object sets the callbacks-ended hook of the
# toolkit when it is made, in every program that takes the file.
qdn_own_translation_units(qdn_pui/Sources
  qdnpuiWidgetEvents.cpp)
# qdnTestRefusedAllocation calls the allocation refusal of the replaced
# operator new (vhost_refused_allocations), which only some programs carry:
# in a batch every program that uses the support library would need it.
qdn_own_translation_units(tests/support
  qdnTestRefusedAllocation.cpp)

# Marks the files above in every directory that defines targets (a source
# file's properties belong to the directory of the target that compiles it).
function(qdn_apply_own_translation_units)
  get_property(files GLOBAL PROPERTY QDN_OWN_TRANSLATION_UNITS)
  get_property(dirs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set_source_files_properties(${files} DIRECTORY ${PROJECT_SOURCE_DIR} ${dirs}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
