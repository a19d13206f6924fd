# jovilabe_system_library(<name> <archive> <shared> [<dependency>...]): an imported target for
# one of Debian's libraries that links its archive into programs (tests and benchmarks too) and
# its shared library into anything else, such as the command line's module. A program then
# carries only the routines it calls and starts without mapping and relocating the library;
# the module needs position-independent code, which not all of Debian's archives are built as.
# The dependencies are linked either way.
function(jovilabe_system_library name archive shared)
  set(program "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(
    ${name} PROPERTIES INTERFACE_LINK_LIBRARIES
                       "$<${program}:${archive}>;$<$<NOT:${program}>:${shared}>;${ARGN}")
endfunction()
