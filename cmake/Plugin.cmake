# qdn_plugin(NAME PRODUCT): a plug-in library of the framework and a product
# library that defines the product's setup and tear-down hooks. Only
# PluginMain is exported (cmake/pluginExports.map): the rest binds inside
# the library, so that loading it resolves few symbols by name.
function(qdn_plugin name product)
  add_library(${name} SHARED $<TARGET_OBJECTS:vorlane_resources>)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".aip"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_FLAGS "-Wl,--undefined=PluginMain -Wl,-z,pack-relative-relocs"
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/pluginExports.map)
  target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/pluginExports.map)
  # Every symbol is resolved when the library is linked; but Clang's
  # sanitizer runtime is linked into the program that loads the library, so
  # a library it instruments refers to that runtime's symbols unresolved.
  if(NOT (VORLANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  # GNU ld, whatever VORLANE_LINKER says: it marks a library with packed
  # relative relocations as needing the C library's support for them, without
  # which the loader refuses the library.
  target_link_options(${name} PRIVATE -fuse-ld=bfd)
  # The product's hooks are called from the runtime: link them in the group.
  target_link_libraries(${name} PRIVATE
    "$<LINK_GROUP:RESCAN,${product},${_qdn_group}>" qdn_includes)
endfunction()
