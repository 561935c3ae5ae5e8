# The check of check.cmake on small files made here: a 64-bit library of two
# program headers, one loadable segment over its first three pages and the
# part to make read-only after relocation either inside it (the loader can
# start it) or on pages past it (the loader cannot: the check must refuse
# it, naming the file and the page).
# Run by ctest: cmake -DCHECK=check.cmake -DWORK=DIR -P rows.cmake
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DCHECK=check.cmake -DWORK=DIR -P rows.cmake")
endif()

# `value` as `size` little-endian bytes, each as a printf octal escape.
function(bytes out value size)
  set(text "")
  foreach(i RANGE 1 ${size})
    math(EXPR byte "${value} & 255")
    math(EXPR value "${value} >> 8")
    math(EXPR high "${byte} / 64")
    math(EXPR middle "(${byte} / 8) % 8")
    math(EXPR low "${byte} % 8")
    string(APPEND text "\\${high}${middle}${low}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A program header: type, flags, offset, address (virtual and physical),
# size (in the file and in memory), alignment.
function(programHeader out type flags offset address size memory alignment)
  set(text "")
  foreach(field type:4 flags:4 offset:8 address:8 address:8 size:8 memory:8 alignment:8)
    string(REPLACE ":" ";" field "${field}")
    list(GET field 0 name)
    list(GET field 1 width)
    bytes(part "${${name}}" ${width})
    string(APPEND text "${part}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes the library to `path` with its read-only part at `relro` (one page).
function(library path relro)
  set(page 4096)
  math(EXPR fileSize "64 + 2 * 56")
  # The ELF header: 64-bit, little-endian, version 1, a shared object for
  # x86-64, its two program headers right after it, no sections.
  set(text "\\177ELF\\002\\001\\001")
  foreach(i RANGE 1 9)
    string(APPEND text "\\000")
  endforeach()
  foreach(field 3:2 62:2 1:4 0:8 64:8 0:8 0:4 64:2 56:2 2:2 64:2 0:2 0:2)
    string(REPLACE ":" ";" field "${field}")
    list(GET field 0 value)
    list(GET field 1 width)
    bytes(part ${value} ${width})
    string(APPEND text "${part}")
  endforeach()
  math(EXPR loaded "3 * ${page}")
  programHeader(load 1 6 0 0 ${fileSize} ${loaded} ${page})
  programHeader(readOnly 1685382482 4 0 ${relro} ${page} ${page} 1)  # PT_GNU_RELRO
  string(APPEND text "${load}${readOnly}")
  execute_process(COMMAND printf "${text}" OUTPUT_FILE "${path}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot write ${path}")
  endif()
endfunction()

# Each row: a name, the read-only part's address, and the check's verdict.
set(rows "inside:4096:pass" "past:16384:refused")
set(failed "")
foreach(row IN LISTS rows)
  string(REPLACE ":" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 relro)
  list(GET row 2 verdict)
  set(bin "${WORK}/${name}")
  file(REMOVE_RECURSE "${bin}")
  file(MAKE_DIRECTORY "${bin}")
  library("${bin}/lib${name}.so" ${relro})
  execute_process(COMMAND ${CMAKE_COMMAND} -DBIN=${bin} -P ${CHECK} RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(verdict STREQUAL "pass")
    if(NOT status EQUAL 0 OR NOT out MATCHES "1 programs and libraries")
      list(APPEND failed "${name}: refused or not checked (${status}): ${out}${err}")
    endif()
  else()
    math(EXPR hole "${relro}" OUTPUT_FORMAT HEXADECIMAL)
    # cmake wraps a message's words to its width, where a long path moves
    # the breaks: the words are compared with each run of blanks as one.
    string(REGEX REPLACE "[ \n]+" " " words "${err}")
    if(status EQUAL 0 OR NOT words MATCHES "lib${name}.so: the page at ${hole} ")
      list(APPEND failed "${name}: not refused (${status}): ${out}${err}")
    endif()
  endif()
  file(REMOVE_RECURSE "${bin}")
endforeach()
if(failed)
  list(JOIN failed "\n" failed)
  message(FATAL_ERROR "${failed}")
endif()
message(STATUS "the check passes a file the loader starts and refuses one it cannot")
