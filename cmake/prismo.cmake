# Building blocks shared by every reader and deliverable, so that a new
# format is a readers/<fmt>/ and a plugins/<name>/ folder and nothing more.

include(${CMAKE_SOURCE_DIR}/core/frame/exports.cmake)

# The plug-in file's ending: Susie hosts look for .spi in a 32-bit process and
# .sph in a 64-bit one; the native build loads shared objects.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(PRISMO_PLUGIN_SUFFIX .sph)
elseif(WIN32)
    set(PRISMO_PLUGIN_SUFFIX .spi)
else()
    set(PRISMO_PLUGIN_SUFFIX .so)
endif()

# Adds every direct subfolder of `parent` that has a CMakeLists.txt.
function(prismo_add_subfolders parent)
    file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${parent} ${CMAKE_SOURCE_DIR}/${parent}/*/CMakeLists.txt)
    list(SORT children)
    foreach(child ${children})
        get_filename_component(folder ${child} DIRECTORY)
        add_subdirectory(${parent}/${folder})
    endforeach()
endfunction()

# prismo_reader(NAME fmt SOURCES ...): the static library reader_<fmt>.
function(prismo_reader)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
    add_library(reader_${ARG_NAME} STATIC ${ARG_SOURCES})
    target_link_libraries(reader_${ARG_NAME} PUBLIC prismo_io prismo_model ${ARG_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY PRISMO_READERS reader_${ARG_NAME})
endfunction()

# Writes the .def of plug-in `name` from PRISMO_EXPORTS. A 32-bit stdcall
# symbol carries its argument bytes (the link's --kill-at exports it bare); a
# 64-bit one carries none.
function(prismo_write_def name file)
    set(text "LIBRARY ${name}${PRISMO_PLUGIN_SUFFIX}\nEXPORTS\n")
    foreach(export ${PRISMO_EXPORTS})
        if(CMAKE_SIZEOF_VOID_P EQUAL 8)
            string(REGEX REPLACE "@[0-9]+$" "" export ${export})
        endif()
        string(APPEND text "    ${export}\n")
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()

# prismo_plugin(NAME name READER reader_fmt): the deliverable <name>.spi or
# <name>.sph (a 32- or 64-bit DLL) or <name>.so (native), made of the shared
# frame and <name>_format.cpp, which defines `const FormatPlugin <name>Format`.
function(prismo_plugin)
    cmake_parse_arguments(ARG "" "NAME;READER" "" ${ARGN})
    set(name ${ARG_NAME})
    add_library(${name}_format OBJECT ${name}_format.cpp)
    target_link_libraries(${name}_format PUBLIC ${ARG_READER})
    set_property(GLOBAL APPEND PROPERTY PRISMO_FORMATS ${name})
    if(PRISMO_READERS_ONLY)
        return()
    endif()

    add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/core/frame/this_plugin.cpp)
    target_compile_definitions(${name} PRIVATE PRISMO_PLUGIN_FORMAT=${name}Format)
    target_link_libraries(${name} PRIVATE ${name}_format prismo_frame)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ${PRISMO_PLUGIN_SUFFIX}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
    if(WIN32)
        prismo_write_def(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
        target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.def
            ${CMAKE_SOURCE_DIR}/core/dialog/cfgdlg.rc)
        target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--kill-at)
    else()
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# Links every reader and format descriptor into a program that reads models
# without a plug-in (unit tests, benchmarks, fuzz targets, the prismo tool).
function(prismo_link_all_formats target)
    get_property(readers GLOBAL PROPERTY PRISMO_READERS)
    get_property(formats GLOBAL PROPERTY PRISMO_FORMATS)
    foreach(format ${formats})
        target_link_libraries(${target} PRIVATE ${format}_format)
    endforeach()
    target_link_libraries(${target} PRIVATE ${readers})
endfunction()
