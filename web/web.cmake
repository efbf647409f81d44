# The browser build (emcmake, scripts/web): the libraries come from CAMPUS_WEB_PREFIX, where
# scripts/web installs them as static libraries built from Debian's sources; the targets get
# the names the desktop build's pkg-config gives them, so the rest of the build is the same.
set(CAMPUS_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser build's libraries")
if(NOT EXISTS "${CAMPUS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CAMPUS_WEB_PREFIX (\"${CAMPUS_WEB_PREFIX}\") holds no browser libraries: "
                      "build with scripts/web")
endif()
set(CAMPUS_BENCH OFF CACHE BOOL "" FORCE)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)

# The game rethrows what it catches: the browser build keeps C++ exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its clang looks for the coroutine names in std::experimental, where this library keeps
# them (src/platform/Coroutine.h), and says that a later clang will not: this one is the one.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Built for size: the page downloads every byte. Link-time optimisation lets the linker drop
# and fold the game's own code across files.
add_compile_options(-Oz -flto)
add_link_options(-flto)

add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 INTERFACE "${CAMPUS_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SQLITE3 INTERFACE "${CAMPUS_WEB_PREFIX}/lib/libsqlite3.a")

# Headers only, copied on their own so that no other header of the host is seen.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CAMPUS_WEB_PREFIX}/include")

# ICU's break iterators; their two rule tables ride in the package (platform/Breaks reads them).
add_library(PkgConfig::ICU INTERFACE IMPORTED)
target_include_directories(PkgConfig::ICU INTERFACE "${CAMPUS_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::ICU INTERFACE "${CAMPUS_WEB_PREFIX}/lib/libicuuc.a")
target_compile_definitions(PkgConfig::ICU INTERFACE CAMPUS_BREAK_RULES_DIR="/icu")

set(SDL2_FOUND TRUE)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${CAMPUS_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${CAMPUS_WEB_PREFIX}/lib/libSDL2_ttf.a" "${CAMPUS_WEB_PREFIX}/lib/libharfbuzz.a"
  "${CAMPUS_WEB_PREFIX}/lib/libfreetype.a"
  "${CAMPUS_WEB_PREFIX}/lib/libSDL2_image.a" "${CAMPUS_WEB_PREFIX}/lib/libSDL2.a")

# How the program becomes a page: its main loop sleeps between frames (ASYNCIFY lets it hand
# the browser its turn; web/asyncify-remove.json names the libraries and the parts of the
# standard library that never call back into the game, so never sleep, and are left as they
# are: a fifth of the program's size), the content and the two fonts ride in one package
# the browser caches, and the saved life lives in the browser's IndexedDB (the page mounts
# it, web/page.js).
set(CAMPUS_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's python, with python3-fonttools")

# SQLite never calls back into the game (its files are the page's memory files, copied to
# IndexedDB by the page between frames), so it never sleeps either: its functions, the static
# helpers too, join the list of what is left as it is. Their names come from the library.
function(campus_asyncify_remove_list out)
  file(READ "${CMAKE_SOURCE_DIR}/web/asyncify-remove.json" listed)
  execute_process(COMMAND "${CMAKE_NM}" --defined-only "${CAMPUS_WEB_PREFIX}/lib/libsqlite3.a"
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_failed ERROR_QUIET)
  if(nm_failed)
    message(FATAL_ERROR "${CMAKE_NM} cannot read ${CAMPUS_WEB_PREFIX}/lib/libsqlite3.a")
  endif()
  string(REGEX MATCHALL "[ \t][Tt] [A-Za-z_][A-Za-z0-9_]*" functions "${symbols}")
  set(names "")
  foreach(f IN LISTS functions)
    string(REGEX REPLACE "^[ \t][Tt] " "" f "${f}")
    string(APPEND names ",\n  \"${f}\"")
  endforeach()
  string(REGEX REPLACE "\n?][ \t\n]*$" "${names}\n]\n" listed "${listed}")
  file(WRITE "${out}.new" "${listed}")
  file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${CMAKE_SOURCE_DIR}/web/asyncify-remove.json" "${CAMPUS_WEB_PREFIX}/lib/libsqlite3.a")
endfunction()

function(campus_web_program target)
  set(remove "${CMAKE_BINARY_DIR}/asyncify-remove.json")
  campus_asyncify_remove_list("${remove}")
  set(font_dir /usr/share/fonts/truetype/dejavu)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${font_dir}/${font}")
      message(FATAL_ERROR "${font_dir}/${font} is missing (fonts-dejavu-core)")
    endif()
  endforeach()
  # The two faces in the package are cut to the letters of the content and of the program's
  # own texts (the whole faces lie in the page's fonts/ folder, fetched when a letter needs them).
  set(cut "${CMAKE_BINARY_DIR}/cut-fonts")
  file(GLOB_RECURSE letter_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*.json"
       "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
  add_custom_command(
    OUTPUT "${cut}/DejaVuSans.ttf" "${cut}/DejaVuSans-Bold.ttf"
    COMMAND "${CAMPUS_PYTHON}" "${CMAKE_SOURCE_DIR}/web/cutfonts.py" "${cut}"
            --fonts "${font_dir}/DejaVuSans.ttf" "${font_dir}/DejaVuSans-Bold.ttf"
            --letters-from ${letter_sources}
    DEPENDS "${CMAKE_SOURCE_DIR}/web/cutfonts.py" ${letter_sources}
    COMMENT "Cutting the two faces to the game's letters" VERBATIM)
  add_custom_target(${target}_cut_fonts DEPENDS "${cut}/DejaVuSans.ttf" "${cut}/DejaVuSans-Bold.ttf")
  add_dependencies(${target} ${target}_cut_fonts)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
                        LINK_DEPENDS
                        "${remove};${cut}/DejaVuSans.ttf;${cut}/DejaVuSans-Bold.ttf")
  target_link_options(${target} PRIVATE
    -Oz
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_REMOVE=@${remove}"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_campus_page_type,_campus_page_screen,_campus_page_locate,_campus_page_scrolled,_campus_page_field_at,_campus_page_kept,_campus_page_storage,_campus_page_chosen,_campus_page_read,_campus_page_choose
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${CAMPUS_WEB_PREFIX}/share/icu@/icu"
    "SHELL:--preload-file ${cut}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${cut}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
endfunction()
