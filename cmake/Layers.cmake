# The game's folders as layers. Each folder is one static library that sees only its own headers and those
# of the layers below it: its include path is a folder of links to exactly those source folders, so an
# include of a folder it may not see is a compile error, not a review comment. Every header is also
# compiled on its own with its layer's path, so a header nobody includes yet is held to the same rule.
#
# corvane_layer(NAME SEES layer...)
#   NAME    the folder (and the library corvane_NAME); SEES the layers it may include, each with what it
#           sees in turn (the links are made transitively).
set(CORVANE_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

function(corvane_layer name)
    cmake_parse_arguments(L "" "" "SEES" ${ARGN})
    set(seen ${name})
    foreach(dep ${L_SEES})
        get_property(dep_seen GLOBAL PROPERTY CORVANE_LAYER_SEES_${dep})
        list(APPEND seen ${dep} ${dep_seen})
    endforeach()
    list(REMOVE_DUPLICATES seen)
    set_property(GLOBAL PROPERTY CORVANE_LAYER_SEES_${name} ${seen})

    set(dir ${CORVANE_LAYER_ROOT}/${name})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    foreach(folder ${seen})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
    endforeach()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.h)
    if(sources)
        add_library(corvane_${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(corvane_${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(corvane_${name} BEFORE PRIVATE ${dir})
    foreach(dep ${L_SEES})
        target_link_libraries(corvane_${name} ${scope} corvane_${dep})
    endforeach()

    # One translation unit per header, compiled with the layer's own include path.
    set(checks)
    foreach(header ${headers})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
        string(MAKE_C_IDENTIFIER ${rel} id)
        set(check ${CMAKE_BINARY_DIR}/header_checks/${name}/${id}.cpp)
        if(NOT EXISTS ${check})
            file(WRITE ${check} "#include \"${rel}\"\n")
        endif()
        list(APPEND checks ${check})
    endforeach()
    if(checks)
        add_library(corvane_${name}_headers OBJECT ${checks})
        target_include_directories(corvane_${name}_headers BEFORE PRIVATE ${dir})
        target_link_libraries(corvane_${name}_headers PRIVATE corvane_${name})
    endif()
endfunction()
