# Run by CPack after it installed (and stripped) the package's files into its staging folder: takes
# the .comment section (the compilers' version notes) out of every program, as Debian's dh_strip does.
find_program(FW_OBJCOPY objcopy REQUIRED)
file(GLOB_RECURSE fw_programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/bin/*")
if(NOT fw_programs)
  message(FATAL_ERROR "strip_comment.cmake: no program under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS fw_programs)
  execute_process(COMMAND ${FW_OBJCOPY} --remove-section=.comment ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
