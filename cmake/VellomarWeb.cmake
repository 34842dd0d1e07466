# The browser build's settings (included when the toolchain is Emscripten's).
#
# The page's files are packed under /assets: the hand-written assets at /assets/source and
# the generated ones (sheets, images, the font, sounds), made by a native build's
# generators, at /assets/generated. Logical paths stay what they are on the desktop.
set(VELLOMAR_SOURCE_ASSETS "/assets/source")
set(VELLOMAR_GENERATED_ASSETS "/assets/generated")
set(VELLOMAR_WEB_ASSETS "" CACHE PATH
    "The generated assets of a native build (vellomar-art, vellomar-sounds) to pack")
set(VELLOMAR_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH
    "Where the page, the program and its packed files go")
if(NOT EXISTS "${VELLOMAR_WEB_ASSETS}/image/plist/figures.plist" OR
   NOT EXISTS "${VELLOMAR_WEB_ASSETS}/Font/BPreplay.ttf")
    message(FATAL_ERROR "VELLOMAR_WEB_ASSETS (${VELLOMAR_WEB_ASSETS}) holds no generated "
                        "assets: build the native targets vellomar_art_assets and sounds first "
                        "(make web does)")
endif()

# RapidJSON is header-only: the host's copy, through a folder that holds nothing else.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
if(NOT EXISTS "${host_headers}/rapidjson")
    file(CREATE_LINK /usr/include/rapidjson "${host_headers}/rapidjson" SYMBOLIC)
endif()
set(RAPIDJSON_INCLUDE_DIRS "${host_headers}")
# RapidJSON 1.1's member iterators compare with operators that C++20's reversed candidates
# make ambiguous for clang (Emscripten's compiler); GCC accepts them as they are.
add_compile_options(-Wno-ambiguous-reversed-operator)
