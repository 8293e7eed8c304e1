# The browser build's libraries. SDL2, SDL2_mixer and Bullet are compiled with the game from
# Debian's source packages (scripts/web unpacks them into QUORVEL_WEB_SOURCES): SDL from its
# own list of the sources a browser uses, with the settings header SDL ships for Emscripten,
# which spares the minutes its configure step takes. Header-only libraries come from the
# system through a folder holding just them, never all of /usr/include. WebGL 2 is the
# browser's OpenGL ES 3.0.
set(QUORVEL_WEB_SOURCES "" CACHE PATH "Folder with the unpacked sources of SDL2, SDL2_mixer and Bullet")

# The one unpacked source folder matching pattern (e.g. bullet-*), newest first.
function(quorvel_web_source var pattern)
  file(GLOB dirs LIST_DIRECTORIES true "${QUORVEL_WEB_SOURCES}/${pattern}")
  list(FILTER dirs EXCLUDE REGEX "\\.(tar|dsc|xz|gz)")
  if(NOT dirs)
    message(FATAL_ERROR "no ${pattern} in QUORVEL_WEB_SOURCES='${QUORVEL_WEB_SOURCES}': run scripts/web")
  endif()
  list(SORT dirs COMPARE NATURAL ORDER DESCENDING)
  list(GET dirs 0 dir)
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

# C++ exceptions are caught (the command line and the level reader report through them).
# SDL is ours, not Emscripten's built-in SDL 1 (whose headers would otherwise come first).
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)

quorvel_web_source(sdl_dir "libsdl2-2*")
quorvel_web_source(mixer_dir "libsdl2-mixer-*")
quorvel_web_source(bullet_dir "bullet-*")

# The headers of the system's header-only libraries, and SDL's as <SDL2/...>.
set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(link nlohmann glm CLI stb)
  file(CREATE_LINK /usr/include/${link} ${web_include}/${link} SYMBOLIC)
endforeach()
file(CREATE_LINK ${sdl_dir}/include ${web_include}/SDL2 SYMBOLIC)
foreach(lib glm::glm CLI11::CLI11 nlohmann_json::nlohmann_json)
  add_library(${lib} INTERFACE IMPORTED)
  target_include_directories(${lib} SYSTEM INTERFACE ${web_include})
endforeach()

# SDL: the core, the Emscripten backends and the generic or dummy ones where a browser has
# nothing better (threads are off: the game needs none). Files of other backends compile to
# nothing under SDL_config_emscripten.h, so whole folders are taken.
set(sdl_folders . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual libm
    loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
    render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
    timer/unix video video/emscripten video/dummy video/yuv2rgb)
set(sdl_srcs "")
foreach(folder ${sdl_folders})
  file(GLOB found ${sdl_dir}/src/${folder}/*.c)
  list(APPEND sdl_srcs ${found})
endforeach()
add_library(web_sdl2 STATIC ${sdl_srcs})
target_include_directories(web_sdl2 SYSTEM PUBLIC ${sdl_dir}/include ${web_include})
target_compile_options(web_sdl2 PRIVATE -w)
add_library(SDL2::SDL2 ALIAS web_sdl2)

# SDL_mixer with WAVE only: the game synthesises its sounds.
file(GLOB mixer_srcs ${mixer_dir}/src/*.c ${mixer_dir}/src/codecs/*.c)
add_library(web_sdl2_mixer STATIC ${mixer_srcs})
target_include_directories(web_sdl2_mixer SYSTEM PUBLIC ${mixer_dir}/include)
target_include_directories(web_sdl2_mixer PRIVATE ${mixer_dir}/src ${mixer_dir}/src/codecs)
target_compile_definitions(web_sdl2_mixer PRIVATE MUSIC_WAV)
target_compile_options(web_sdl2_mixer PRIVATE -w)
target_link_libraries(web_sdl2_mixer PUBLIC web_sdl2)
add_library(SDL2_mixer::SDL2_mixer ALIAS web_sdl2_mixer)

# Bullet's rigid bodies: the three libraries the game links on the desktop too.
file(GLOB_RECURSE bullet_srcs ${bullet_dir}/src/LinearMath/*.cpp ${bullet_dir}/src/BulletCollision/*.cpp
     ${bullet_dir}/src/BulletDynamics/*.cpp)
add_library(web_bullet STATIC ${bullet_srcs})
target_include_directories(web_bullet SYSTEM PUBLIC ${bullet_dir}/src)
target_compile_options(web_bullet PRIVATE -w)
set(BULLET_INCLUDE_DIRS ${bullet_dir}/src)
set(BULLET_LIBRARIES web_bullet)

# No threads and no libcurl in a page: the analytics pipeline works on the frame thread and
# CollectorClient_web.cpp, which sends nothing, stands in for the libcurl sender. The targets
# the desktop build links for them are empty here.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(CURL::libcurl INTERFACE IMPORTED)

# OpenGL ES 3.0 is WebGL 2 here; the page is linked with it (quorvel_web_page).
add_library(qv_gl INTERFACE)

# Where the game reads its level files inside the page's packaged data.
set(QUORVEL_ASSET_DIR /assets)

# Links target as the page: build-web/quorvel.html with its .js, .wasm and .data. The data
# holds the levels and the font files the font table names, at the paths it names them by.
function(quorvel_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/src/platform/app/web)
  file(STRINGS ${PROJECT_SOURCE_DIR}/src/platform/render/Font.cpp font_lines REGEX "\"/usr/share/fonts/[^\"]+\"")
  set(font_files "")
  foreach(line ${font_lines})
    string(REGEX MATCHALL "/usr/share/fonts/[^\"]+" paths "${line}")
    list(APPEND font_files ${paths})
  endforeach()
  # (SHELL: keeps each option with its argument; CMake would fold repeated options.)
  set(packaged "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/levels@/assets/levels")
  foreach(font ${font_files})
    if(EXISTS ${font})
      list(APPEND packaged "SHELL:--preload-file ${font}@${font}")
    endif()
  endforeach()
  # SDL's audio needs these two JavaScript helpers; a "$" does not survive CMake's link line,
  # so the list goes to the linker through a file.
  set(funcs ${PROJECT_BINARY_DIR}/web-library-funcs.json)
  file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS
                        "${web}/shell.html;${web}/data_folder.js;${web}/page.js;${web}/sw.js;${web}/manifest.webmanifest")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}
    "-sEXPORTED_FUNCTIONS=['_main','_quorvel_status','_quorvel_set_hidden','_quorvel_gpu_restores']" "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
    -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/data_folder.js" "SHELL:--pre-js ${web}/page.js"
    ${packaged})
  # Beside the page: its manifest and icons, and the service worker named after this build.
  set(out $<TARGET_FILE_DIR:${target}>)
  set(kept ${out}/quorvel.html ${out}/quorvel.js ${out}/quorvel.wasm ${out}/quorvel.data
      ${web}/manifest.webmanifest ${web}/icon-192.png ${web}/icon-512.png)
  string(REPLACE ";" "|" kept_list "${kept}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/manifest.webmanifest ${web}/icon-192.png ${web}/icon-512.png ${out}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${web}/sw.js -DOUTPUT=${out}/sw.js "-DFILES=${kept_list}"
            -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    VERBATIM)
endfunction()
