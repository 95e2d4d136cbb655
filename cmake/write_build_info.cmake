# Writes OUTPUT, a header defining VIMORA_VERSION as VERSION and
# VIMORA_REVISION as the git revision of SOURCE_DIR (`git describe --always
# --dirty`), or as an empty text when the tree is no git checkout of its own
# (a source tarball, or an unpacked tree inside some other repository). Run
# at every build; the header is rewritten only when its text changed, so
# nothing recompiles otherwise.
set(revision "")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM)
  execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      # No optional locks: a build must not hold the index against the
      # user's own git commands.
      execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_OPTIONAL_LOCKS=0
                              ${GIT_PROGRAM} -C ${SOURCE_DIR} describe --always --dirty
                      OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
endif()
set(text "// Written by cmake/write_build_info.cmake at build time.\n#pragma once\n#define VIMORA_VERSION \"${VERSION}\"\n#define VIMORA_REVISION \"${revision}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
