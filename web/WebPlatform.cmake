# The web build's side of the top-level list: the host libraries and the platform layer
# as the browser needs them.

# The host's header-only libraries for the web build. They go in with -idirafter: a plain
# -I/usr/include would put the host's libc headers before emscripten's.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_compile_options(nlohmann_json::nlohmann_json INTERFACE
    "SHELL:-idirafter ${ANGLERS_HOST_INCLUDE}")
add_library(glm::glm INTERFACE IMPORTED)
target_compile_options(glm::glm INTERFACE "SHELL:-idirafter ${ANGLERS_HOST_INCLUDE}")

# The platform layer in the browser: where a facility has a web/ folder, its sources there
# take the place of the files of the same name beside it (the store's writer has no thread
# to run on in the page).
function(anglers_web_platform target)
    get_target_property(sources ${target} SOURCES)
    set(kept)
    foreach(source ${sources})
        get_filename_component(dir ${source} DIRECTORY)
        get_filename_component(name ${source} NAME)
        if(NOT dir MATCHES "/web$" AND EXISTS ${dir}/web/${name})
            continue()
        endif()
        list(APPEND kept ${source})
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()
