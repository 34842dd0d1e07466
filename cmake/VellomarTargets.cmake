# Helpers that keep the per-folder CMake files short. Sources are collected by folder, so
# adding a file to a layer needs no edit here; CONFIGURE_DEPENDS re-globs on every build.

# vellomar_sources(<var> <dir>...): every .cpp below the given folders.
function(vellomar_sources out)
    set(all "")
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
        list(APPEND all ${found})
    endforeach()
    list(SORT all)
    set(${out} ${all} PARENT_SCOPE)
endfunction()
