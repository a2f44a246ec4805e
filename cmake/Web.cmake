# The browser build (Emscripten, see scripts/web.sh). The libraries the desktop build finds on the
# system come from Emscripten's ports here, Box2D from its source and nlohmann-json from a header
# folder; the art and sound come from a host build's assetgen, since assetgen must run on the host.
set(BRASSWICK_BOX2D_SOURCE "" CACHE PATH "Box2D 2.4.1 source folder, compiled into the browser build")
set(BRASSWICK_JSON_INCLUDE "" CACHE PATH "Folder holding nlohmann/json.hpp")
set(BRASSWICK_GENERATED_DIR "" CACHE PATH "Generated art and sound made by a host build")
set(BRASSWICK_FONT_DIR "/usr/share/fonts/truetype/nanum" CACHE PATH "Folder of the NanumGothic fonts")
foreach(v BRASSWICK_BOX2D_SOURCE BRASSWICK_JSON_INCLUDE BRASSWICK_GENERATED_DIR)
    if(NOT IS_DIRECTORY "${${v}}")
        message(FATAL_ERROR "the browser build needs ${v} (scripts/web.sh sets it)")
    endif()
endforeach()

# Native wasm exceptions: the game throws and catches (broken data, json parse errors); the
# JavaScript-based kind would route every call that may throw through JavaScript.
string(APPEND CMAKE_CXX_FLAGS " -fwasm-exceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/../tools/web/include")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fwasm-exceptions")

function(brasswick_port target)
    add_library(${target} INTERFACE IMPORTED)
    # The port flags also add the ports' include folders, so compiles need them as well as the link.
    target_compile_options(${target} INTERFACE ${ARGN})
    target_link_options(${target} INTERFACE ${ARGN})
endfunction()
brasswick_port(SDL2::SDL2 -sUSE_SDL=2)
brasswick_port(SDL2_ttf::SDL2_ttf -sUSE_SDL_TTF=2)
brasswick_port(SDL2_mixer::SDL2_mixer -sUSE_SDL_MIXER=2 -sSDL2_MIXER_FORMATS=ogg)
brasswick_port(SDL2_image::SDL2_image -sUSE_SDL_IMAGE=2 -sSDL2_IMAGE_FORMATS=png)
add_library(Threads::Threads INTERFACE IMPORTED)  # no threads in the page: nothing to link

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${BRASSWICK_JSON_INCLUDE})

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory(${BRASSWICK_BOX2D_SOURCE} box2d EXCLUDE_FROM_ALL)
add_library(box2d::box2d ALIAS box2d)

# The fonts with only the glyphs the game's texts use: about a twentieth of their size.
find_program(BRASSWICK_PYFTSUBSET pyftsubset REQUIRED)
find_program(BRASSWICK_PYTHON3 python3 REQUIRED)
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
    ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/po/*.po ${BRASSWICK_GENERATED_DIR}/*.json)
set(WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
add_custom_command(
    OUTPUT ${WEB_FONTS}/NanumGothic.ttf ${WEB_FONTS}/NanumGothicBold.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FONTS}
    COMMAND ${BRASSWICK_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../tools/web/font_text.py ${WEB_FONTS}/text.txt
        ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/po ${BRASSWICK_GENERATED_DIR}
    COMMAND ${BRASSWICK_PYFTSUBSET} ${BRASSWICK_FONT_DIR}/NanumGothic.ttf --text-file=${WEB_FONTS}/text.txt
        --layout-features=* --output-file=${WEB_FONTS}/NanumGothic.ttf
    COMMAND ${BRASSWICK_PYFTSUBSET} ${BRASSWICK_FONT_DIR}/NanumGothicBold.ttf --text-file=${WEB_FONTS}/text.txt
        --layout-features=* --output-file=${WEB_FONTS}/NanumGothicBold.ttf
    DEPENDS ${font_texts} ${CMAKE_CURRENT_LIST_DIR}/../tools/web/font_text.py
    COMMENT "Keeping the glyphs the game's texts use")
add_custom_target(web_fonts DEPENDS ${WEB_FONTS}/NanumGothic.ttf ${WEB_FONTS}/NanumGothicBold.ttf)

# The page: index.html, index.js, index.wasm and index.data (the preloaded files) in site/.
function(brasswick_web_page target)
    set(site ${CMAKE_BINARY_DIR}/site)
    set(shell ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/shell.html)
    set(pagejs ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/page.js)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
        RUNTIME_OUTPUT_DIRECTORY ${site})
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${pagejs} ${packed}
        ${BRASSWICK_GENERATED_DIR}/.stamp ${EN_MO} ${WEB_FONTS}/NanumGothic.ttf ${WEB_FONTS}/NanumGothicBold.ttf)
    add_dependencies(${target} web_fonts)
    # SHELL: keeps each option with its value (CMake would merge the repeated option words).
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall -lidbfs.js -sMINIFY_HTML=0
        "SHELL:--shell-file ${shell}" "SHELL:--pre-js ${pagejs}"
        "SHELL:--exclude-file *.md" "SHELL:--exclude-file .stamp"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${BRASSWICK_GENERATED_DIR}@/generated"
        # The renderer opens the fonts where Debian installs them; the page keeps the same paths.
        "SHELL:--preload-file ${WEB_FONTS}/NanumGothic.ttf@/usr/share/fonts/truetype/nanum/NanumGothic.ttf"
        "SHELL:--preload-file ${WEB_FONTS}/NanumGothicBold.ttf@/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf")
endfunction()
