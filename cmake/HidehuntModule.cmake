# One static library per folder: engine/<subsystem>, sdk, game/<folder>.
#
# A module's headers are reachable only through its own include root, a folder
# in the build tree that holds nothing but a link to the module's sources. A
# module sees its own headers and those of the modules it links, so an include
# of a folder it does not depend on fails to build instead of passing review.
#
#   hidehunt_module(<target> <folder> [DEPS modules...] [LIBS private libraries...])
function(hidehunt_module target folder)
  cmake_parse_arguments(MOD "" "" "DEPS;LIBS" ${ARGN})
  set(source_dir ${PROJECT_SOURCE_DIR}/${folder})
  set(include_root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${include_root}/${parent})
  if(NOT EXISTS ${include_root}/${folder})
    file(CREATE_LINK ${source_dir} ${include_root}/${folder} SYMBOLIC)
  endif()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${include_root})
    target_link_libraries(${target} PUBLIC ${MOD_DEPS} hidehunt_warnings PRIVATE ${MOD_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${include_root})
    target_link_libraries(${target} INTERFACE ${MOD_DEPS})
  endif()
endfunction()
