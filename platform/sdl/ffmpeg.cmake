# FFmpeg for the video player (libavformat, libavcodec, libswscale, libswresample, libavutil).
# By default a minimal static build made by scripts/build-ffmpeg.sh at configure time, cached in
# FERNWHISTLE_DEPS_DIR and shared by every build folder; Debian's shared FFmpeg would map about a
# hundred more libraries into the process. FERNWHISTLE_SYSTEM_FFMPEG links the system's instead
# (the Debian package does, so that it embeds no copy of a library Debian ships).
option(FERNWHISTLE_SYSTEM_FFMPEG "Link the system's shared FFmpeg instead of a minimal static build" OFF)
set(FERNWHISTLE_DEPS_DIR ${CMAKE_SOURCE_DIR}/build-deps CACHE PATH
    "Where the minimal FFmpeg is built, shared by every build folder of this checkout")
set(fw_ffmpeg_modules libavformat libavcodec libswscale libswresample libavutil)
set(fw_ffmpeg_script ${CMAKE_SOURCE_DIR}/scripts/build-ffmpeg.sh)
add_test(NAME ffmpeg.source_failing_its_check_is_never_built
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/ffmpeg/source_check_test.sh ${fw_ffmpeg_script})

if(FERNWHISTLE_SYSTEM_FFMPEG)
  pkg_check_modules(FW_FFMPEG REQUIRED IMPORTED_TARGET ${fw_ffmpeg_modules})
  target_link_libraries(fw_sdl PUBLIC PkgConfig::FW_FFMPEG)
  return()
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fw_ffmpeg_script})
execute_process(COMMAND bash ${fw_ffmpeg_script} ${FERNWHISTLE_DEPS_DIR}
                OUTPUT_VARIABLE fw_ffmpeg_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fw_rc)
if(NOT fw_rc EQUAL 0)
  message(FATAL_ERROR "The minimal FFmpeg was not built (${fw_ffmpeg_script}, its message is above); "
                      "-DFERNWHISTLE_SYSTEM_FFMPEG=ON links the system's FFmpeg instead.")
endif()

# The static link line from the build's own pkg-config files, and only from them; each library of
# the build by its path, so a rebuilt prefix relinks.
function(fw_ffmpeg_pkg_config out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${fw_ffmpeg_prefix}/lib/pkgconfig PKG_CONFIG_PATH=
                          ${PKG_CONFIG_EXECUTABLE} --static ${ARGN} ${fw_ffmpeg_modules}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()
fw_ffmpeg_pkg_config(fw_ffmpeg_libs --libs-only-l)
fw_ffmpeg_pkg_config(fw_ffmpeg_other --libs-only-other)
set(fw_ffmpeg_link)
foreach(flag IN LISTS fw_ffmpeg_libs)
  string(REGEX REPLACE "^-l" "" name ${flag})
  if(EXISTS ${fw_ffmpeg_prefix}/lib/lib${name}.a)
    list(APPEND fw_ffmpeg_link ${fw_ffmpeg_prefix}/lib/lib${name}.a)
  else()
    list(APPEND fw_ffmpeg_link ${flag})
  endif()
endforeach()

add_library(fw_ffmpeg INTERFACE)
target_include_directories(fw_ffmpeg SYSTEM INTERFACE ${fw_ffmpeg_prefix}/include)
target_link_libraries(fw_ffmpeg INTERFACE ${fw_ffmpeg_link} ${fw_ffmpeg_other})
target_link_libraries(fw_sdl PUBLIC fw_ffmpeg)
# The licence the program carries with the build inside it (packaging/ installs it).
set_property(GLOBAL PROPERTY FW_FFMPEG_LICENCE ${fw_ffmpeg_prefix}/share/doc/ffmpeg/COPYING.LGPLv2.1)
# The point of the minimal build: the program loads none of the system's FFmpeg libraries.
add_test(NAME ffmpeg.program_loads_no_shared_ffmpeg
         COMMAND bash -c "! ldd \"$1\" | grep -E 'lib(avformat|avcodec|avutil|swscale|swresample)\\.so'" ldd $<TARGET_FILE:fernwhistle>)
