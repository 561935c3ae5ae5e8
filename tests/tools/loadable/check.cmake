# Every program and library in the build's bin folder can be loaded: the
# loader makes the part the program's relocations wrote read-only
# (PT_GNU_RELRO) with one mprotect of its pages, which fails ("cannot apply
# additional memory protection after relocation: Cannot allocate memory")
# when a page of it lies in no loadable segment. A linker can lay a file out
# so (a thread-local block that takes no room placed just before the
# writable segment, on a page of its own), depending only on the sizes of
# what it links: such a file starts on no machine.
# Run by ctest: cmake -DBIN=DIR -P check.cmake
execute_process(COMMAND getconf PAGESIZE OUTPUT_VARIABLE page OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT page MATCHES "^[0-9]+$")
  set(page 4096)
endif()

file(GLOB files LIST_DIRECTORIES false "${BIN}/*")
set(checked 0)
set(unloadable "")
foreach(file IN LISTS files)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND readelf -lW "${file}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND unloadable "${file}: readelf failed")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  # Program header lines: TYPE OFFSET VIRTADDR PHYSADDR FILESIZ MEMSIZ ...
  string(REGEX MATCHALL "\n +(LOAD|GNU_RELRO) +0x[0-9a-f]+ 0x[0-9a-f]+ 0x[0-9a-f]+ 0x[0-9a-f]+ 0x[0-9a-f]+"
    lines "${headers}")
  set(loads "")
  set(relro "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "(LOAD|GNU_RELRO) +0x[0-9a-f]+ (0x[0-9a-f]+) 0x[0-9a-f]+ 0x[0-9a-f]+ (0x[0-9a-f]+)" _ "${line}")
    math(EXPR first "${CMAKE_MATCH_2}")
    math(EXPR end "${CMAKE_MATCH_2} + ${CMAKE_MATCH_3}")
    if(CMAKE_MATCH_1 STREQUAL "LOAD")
      # The pages the segment maps.
      math(EXPR first "${first} / ${page} * ${page}")
      math(EXPR end "(${end} + ${page} - 1) / ${page} * ${page}")
      list(APPEND loads "${first}:${end}")
    else()
      # The pages the loader makes read-only: from the page of the start to
      # the page of the end, that one not included.
      math(EXPR first "${first} / ${page} * ${page}")
      math(EXPR end "${end} / ${page} * ${page}")
      set(relro "${first}:${end}")
    endif()
  endforeach()
  if(NOT relro)
    continue()
  endif()
  string(REPLACE ":" ";" range "${relro}")
  list(GET range 0 at)
  list(GET range 1 end)
  # Walks the range from its start through the segments that map it.
  set(moved 1)
  while(at LESS end AND moved)
    set(moved 0)
    foreach(load IN LISTS loads)
      string(REPLACE ":" ";" mapped "${load}")
      list(GET mapped 0 mappedFirst)
      list(GET mapped 1 mappedEnd)
      if(NOT at LESS mappedFirst AND at LESS mappedEnd)
        set(at ${mappedEnd})
        set(moved 1)
      endif()
    endforeach()
  endwhile()
  if(at LESS end)
    math(EXPR hole "${at}" OUTPUT_FORMAT HEXADECIMAL)
    list(APPEND unloadable "${file}: the page at ${hole} of its read-only part after relocation is in no loadable segment")
  endif()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no program or library found in ${BIN}")
endif()
if(unloadable)
  list(JOIN unloadable "\n" unloadable)
  message(FATAL_ERROR "the loader cannot start these (the linker's layout):\n${unloadable}")
endif()
message(STATUS "${checked} programs and libraries: each part to make read-only lies in loadable segments")
