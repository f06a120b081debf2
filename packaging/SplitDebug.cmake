# Run by CPack on the staged files, before it packs them (CPACK_PRE_BUILD_SCRIPTS): the program's debug
# information goes into lookbook_VERSION_ARCH.debug beside the package, and the packaged program is
# stripped as Debian strips, keeping its build id and a link to that file, so that a debugger given the
# file (or finding it under /usr/lib/debug/.build-id) shows the program's names and lines.
set(program "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/games/lookbook")
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "the staged package has no ${program}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(debug "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${arch}.debug")
execute_process(COMMAND "${CPACK_OBJCOPY_EXECUTABLE}" --only-keep-debug --compress-debug-sections "${program}" "${debug}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CPACK_OBJCOPY_EXECUTABLE}" --strip-unneeded --remove-section=.comment --remove-section=.note
                        "--add-gnu-debuglink=${debug}" "${program}"
                COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${debug}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
message(STATUS "debug information of the program in ${debug}")
