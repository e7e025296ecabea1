# The web build: Debian's emscripten, with what its packaging needs around it. Its linker
# runs JavaScript tools that find their modules only through Debian's node folder, and the
# host's header-only libraries (nlohmann/json, glm, stb) are reached after emscripten's own
# headers, so that its libc stays the one in use.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(ANGLERS_HOST_INCLUDE /usr/include)
# Type lookups of the content loader rely on catching exceptions. What the toolchain's
# libraries lack comes in ahead of every file (compat/WebCompat.h). Its clang takes the
# coroutines from <experimental/coroutine>, and says so on every use; a routine that hands
# over to another (symmetric transfer) is a tail call, which WebAssembly has as a feature
# (Chrome 112, Firefox 121, Safari 18.2).
set(CMAKE_CXX_FLAGS_INIT
    "-fexceptions -mtail-call -include ${CMAKE_CURRENT_LIST_DIR}/compat/WebCompat.h -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mtail-call")
