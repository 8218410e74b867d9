# The web build's outputs (included by CMakeLists.txt under emcmake; `make web`):
#   horda.js + horda.wasm   the game, one thread, WebGL 2, OpenAL on Web Audio
#   horda.data + horda-data.js   the menu's, level 1's and shared assets, mounted at /assets
#   horda-levels.data + horda-levels-data.js   what only the later levels use (fetched later)
#   index.html, horda-page.js, sw.js, manifest, icons   the page (platform/web/page)
#   bench_zombies.js         the benchmark, for Node (tools/web/bench)
# and .gz/.br copies of everything served compressed (tools/web/package-page.mjs).
set(HORDA_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
    "The native build whose generated assets (the synthesised sounds) the page ships")
if(NOT EXISTS ${HORDA_NATIVE_BUILD}/assets/sounds)
  message(FATAL_ERROR "${HORDA_NATIVE_BUILD}/assets/sounds is missing: build the native assets first "
                      "(cmake --build ${HORDA_NATIVE_BUILD} --target horda_assets; make web does it)")
endif()
# The benchmarks under Node read the assets from the trees, as natively.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/assets)
  file(CREATE_LINK ${HORDA_NATIVE_BUILD}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

set(web_dir ${CMAKE_SOURCE_DIR}/platform/web)
set_target_properties(horda PROPERTIES SUFFIX ".js")
target_link_options(horda PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
  --pre-js ${web_dir}/horda-pre.js)
set_property(TARGET horda APPEND PROPERTY LINK_DEPENDS ${web_dir}/horda-pre.js)

# The data packages, split by tools/web/split-assets.py from the level data: horda.data
# (the menu, level 1, everything shared) and horda-levels.data (what only the later levels
# name), with horda-packages.json saying which scene needs which. The source assets without
# their generator scripts, the sounds, and the font the native game takes from the system
# (fonts-dejavu-core).
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${web_font})
  message(FATAL_ERROR "${web_font} is missing (tools/install-deps installs fonts-dejavu-core)")
endif()
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER web_assets EXCLUDE REGEX "\\.py$")
file(GLOB web_sounds CONFIGURE_DEPENDS ${HORDA_NATIVE_BUILD}/assets/sounds/*.ogg)
file(GLOB_RECURSE web_code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
     ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp)
set(web_packages ${CMAKE_BINARY_DIR}/horda.data ${CMAKE_BINARY_DIR}/horda-data.js
    ${CMAKE_BINARY_DIR}/horda-levels.data ${CMAKE_BINARY_DIR}/horda-levels-data.js
    ${CMAKE_BINARY_DIR}/horda-packages.json)
add_custom_command(
  OUTPUT ${web_packages}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          python3 ${CMAKE_SOURCE_DIR}/tools/web/split-assets.py
          --assets ${CMAKE_SOURCE_DIR}/assets --sounds ${HORDA_NATIVE_BUILD}/assets/sounds --font ${web_font}
          --sources ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/app
          --out ${CMAKE_BINARY_DIR} --packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
  DEPENDS ${web_assets} ${web_sounds} ${web_font} ${web_code} ${CMAKE_SOURCE_DIR}/tools/web/split-assets.py
  COMMENT "Packing the assets for the page"
  VERBATIM)

file(GLOB web_page_files CONFIGURE_DEPENDS ${web_dir}/page/*)
add_custom_target(horda_page ALL
  COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/package-page.mjs ${web_dir}/page ${CMAKE_BINARY_DIR}
  DEPENDS horda ${web_packages} ${web_page_files}
          ${CMAKE_SOURCE_DIR}/tools/web/package-page.mjs
  COMMENT "Writing the page, its service worker and the compressed copies"
  VERBATIM)

# bench_zombies under Node, reading the trees directly (NODERAWFS), for wasm-against-native.
add_executable(bench_zombies ${CMAKE_SOURCE_DIR}/bench/zombies.cpp)
target_link_libraries(bench_zombies PRIVATE horda_game horda_libraries benchmark::benchmark)
set_target_properties(bench_zombies PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
target_link_options(bench_zombies PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    -sINITIAL_MEMORY=268435456 -sEXIT_RUNTIME=1)
