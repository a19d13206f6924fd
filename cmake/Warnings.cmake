option(JOVILABE_WERROR "Treat warnings as errors" OFF)

# Warnings for the project's own targets, linked PRIVATE so that nothing leaks to dependants.
add_library(jovilabe_warnings INTERFACE)
target_compile_options(
  jovilabe_warnings
  INTERFACE -Wall
            -Wextra
            -Wpedantic
            -Wshadow
            -Wconversion
            -Wsign-conversion
            -Wold-style-cast
            -Wnon-virtual-dtor
            -Woverloaded-virtual
            -Wnull-dereference
            -Wdouble-promotion
            $<$<BOOL:${JOVILABE_WERROR}>:-Werror>)
