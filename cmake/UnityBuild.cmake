# Sources that the unity build (VORLANE_UNITY_BUILD, which CI's sanitizer
# builds use; see CMakeLists.txt) compiles on their own rather than in a batch
# with the other .cpp files of their target. CMake makes each target's batches
# from the target's sources in the order they are listed, whatever folder they
# sit in (the simulated host's first batch holds host/sim and host/sim/suites,
# the product's product/plugin and product/shell), up to
# VORLANE_UNITY_BATCH_SIZE files a batch; a file added to a target shifts the
# batches after it. A file listed here defines a global object whose
# construction or destruction does something: a program takes a file's object
# out of a static library only when it uses something of that file, and in a
# batch it would take it along with every other file of the batch (the debug
# stream of qdnutilsDebug.cpp would then send its last, empty message from
# every plug-in that never used it), or it relies on something only some
# programs carry. (A shared library or a program takes every object of its own
# sources anyway: only the static libraries' files count.) A file with such an
# object shows in a build as an object file that makes something when loaded
# or registers something for the exit (`nm` lists _GLOBAL__sub_I_... or
# __cxa_atexit); constants, the standard streams and statics made on first use
# need not be listed.
#
# The rule for a new .cpp file, which keeps the batches building: the names
# it keeps to itself (in an anonymous namespace, `static`, a macro left
# defined, a using-declaration or using-directive) are unique among the .cpp
# files of its target, or they sit in a namespace named after the file
# inside its anonymous namespace (as in the host's suites and the tests), or
# the file is listed here. A clash of two definitions shows as a
# redefinition inside BUILD/.../Unity/unity_N_cxx.cxx, whose #include lines
# name the batch's files: rename the newer name, or keep it in its file's
# namespace. What a batch lends a file that it does not include itself (a
# header, a declaration) the normal build, file by file, refuses.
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

# qdnplatTimer, qdnutilsDebug, qdnplatInternetImpl, qdnjsonNode: their
# global objects do something when they go (the timer service's shutdown,
# the debug stream's last message, the internet requests' shutdown, which
# cancels the transfers and waits for their workers, and the JSON nodes'
# chunk pool given back).
qdn_own_translation_units(qdn_plat/Sources
  qdnjsonNode.cpp
  qdnplatInternetImpl.cpp
  qdnplatTimer.cpp
  qdnutilsDebug.cpp)
# qdnpuiWidgetEvents: its global object sets the callbacks-ended hook of the
# toolkit when it is made, in every program that takes the file.
# qdnpuiWidget: its global reference makes the toolkit's application object,
# which the Windows layer then holds as the module's, when the file's
# objects are made, in every program that takes the file.
# qdnpuiKeyMonitors: its global object clears the key monitors' registry
# when it goes (letting their callbacks go), and the registry is made when
# the file's objects are, in every program that takes the file.
qdn_own_translation_units(qdn_pui/Sources
  qdnpuiKeyMonitors.cpp
  qdnpuiWidget.cpp
  qdnpuiWidgetEvents.cpp)
# WinMfcWebView: its global object gives the web view's host window class
# back when it goes, where the file registered it.
qdn_own_translation_units(qdn_pui/Sources/win
  WinMfcWebView.cpp)
# qdncoreCoreGlobals: its global object deletes every registry made when it
# goes, and takes the bridge's pointer to it away.
qdn_own_translation_units(core/runtime
  qdncoreCoreGlobals.cpp)
# qdnTestRefusedAllocation calls the allocation refusal of the replaced
# operator new (vhost_refused_allocations), which only some programs carry:
# in a batch every program that uses the support library would need it.
# qdnTestProduct: its global object offers the test product's control
# suite to the simulated host when it is made, in every program that takes
# the file.
qdn_own_translation_units(tests/support
  qdnTestProduct.cpp
  qdnTestRefusedAllocation.cpp)

# Marks the files above in every directory that defines targets (a source
# file's properties belong to the directory of the target that compiles it).
function(qdn_apply_own_translation_units)
  get_property(files GLOBAL PROPERTY QDN_OWN_TRANSLATION_UNITS)
  get_property(dirs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set_source_files_properties(${files} DIRECTORY ${PROJECT_SOURCE_DIR} ${dirs}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
