# Helpers shared by the project's CMake files.

# Every directory of the system's sources is on the include path of every
# subsystem: headers are named after their namespace (qdnutils..., qdnaip...,
# qdncore..., WinMfc...), so their names are unique across the tree.
add_library(qdn_includes INTERFACE)
target_include_directories(qdn_includes INTERFACE
  ${PROJECT_SOURCE_DIR}/qdn_plat/Sources
  ${PROJECT_SOURCE_DIR}/bridge
  ${PROJECT_SOURCE_DIR}/core/runtime
  ${PROJECT_SOURCE_DIR}/core/document
  ${PROJECT_SOURCE_DIR}/core/text
  ${PROJECT_SOURCE_DIR}/core/prefs
  ${PROJECT_SOURCE_DIR}/core/ui
  ${PROJECT_SOURCE_DIR}/qdn_pui/Sources
  ${PROJECT_SOURCE_DIR}/qdn_pui/Sources/win
  ${PROJECT_SOURCE_DIR}/product/plugin
  ${PROJECT_SOURCE_DIR}/product/shell)
# A library that defines a "unique" symbol (GCC's default for the static
# variables of inline functions and templates) can never be unloaded, so a
# plug-in library would keep its state from one load to the next; the host
# unloads plug-ins as Windows unloads a DLL.
target_compile_options(qdn_includes INTERFACE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

# qdn_subsystem(NAME DIR): a static library of every .cpp directly in DIR.
# The code goes into the plug-in, so nothing in it is visible outside the
# library file but PluginMain.
function(qdn_subsystem name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PUBLIC qdn_includes hostsdk qdnwin
    OpenSSL::Crypto Boost::date_time Boost::thread Boost::system Threads::Threads)
  target_compile_definitions(${name} PUBLIC BOOST_ALL_NO_LIB)
endfunction()

# All the system's libraries, in one link group so that they may call each
# other in any direction (the subsystems do, through their neighbour services).
# qdn_all links the framework without a product; a plug-in or a test adds one.
set(QDN_SUBSYSTEMS qdn_plat qdn_bridge qdn_runtime qdn_document qdn_text
    qdn_prefs qdn_pui qdn_pui_win qdn_ui hostsdk_wrappers)
string(JOIN "," _qdn_group ${QDN_SUBSYSTEMS})


# qdn_without_sanitizers(TARGET): the target is built without the
# sanitizers' options, for a library loaded into a program that has none
# (a preloaded library, a compiler's plug-in).
function(qdn_without_sanitizers target)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(FILTER options EXCLUDE REGEX "sanitize")
      set_target_properties(${target} PROPERTIES ${property} "${options}")
    endif()
  endforeach()
endfunction()
