# Each library shows its dependants its own headers and nothing beside them: its public include
# folder is one of its own in the build tree, holding links to the headers of its source folder
# under `prefix/`. A source that includes a header of a layer it does not link, or of a layer
# above it, then fails to compile.
function(orvante_public_headers target prefix)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${prefix}")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/${prefix}/${name}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
