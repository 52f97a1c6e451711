# The compiled help (Help.chm), made from the pages in chm/ during the build by Free Pascal's
# chmcmd; its build times are set to SOURCE_DATE_EPOCH, so the same pages give the same file.
# Sets ZAVOZI_COMPILED_HELP_FILE and the target zavozi_compiled_help that makes it.
find_program(ZAVOZI_CHMCMD chmcmd)
if(NOT ZAVOZI_CHMCMD)
  message(FATAL_ERROR "chmcmd, the compiler of the help file, is missing: install fp-utils "
                      "(Debian), or configure with -DZAVOZI_COMPILED_HELP=OFF to leave it out")
endif()

add_executable(zavozi_set_chm_time ${CMAKE_CURRENT_LIST_DIR}/setChmTime.cpp)
set_target_properties(zavozi_set_chm_time PROPERTIES AUTOMOC OFF)

file(GLOB ZAVOZI_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/chm/*)
set(ZAVOZI_COMPILED_HELP_FILE ${PROJECT_BINARY_DIR}/compiledHelp/Help.chm)
add_custom_command(
  OUTPUT ${ZAVOZI_COMPILED_HELP_FILE}
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/buildChm.sh ${ZAVOZI_COMPILED_HELP_FILE}
          $<TARGET_FILE:zavozi_set_chm_time>
  DEPENDS ${ZAVOZI_HELP_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/buildChm.sh zavozi_set_chm_time
  COMMENT "Compiling the help pages into Help.chm"
  VERBATIM)
add_custom_target(zavozi_compiled_help DEPENDS ${ZAVOZI_COMPILED_HELP_FILE})
