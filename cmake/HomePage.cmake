# The home page address must be an http or https address with a host (and an optional port)
# and nothing after it: the program appends its own path and opens the result.
function(jovilabe_check_home_page address)
  if(NOT address MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(
      FATAL_ERROR
        "JOVILABE_HOME_PAGE must be an http or https address with a host and nothing after "
        "it, such as https://example.org; got '${address}'")
  endif()
endfunction()

# Run as a script (cmake -DJOVILABE_HOME_PAGE=... -P HomePage.cmake), it checks that value.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  jovilabe_check_home_page("${JOVILABE_HOME_PAGE}")
endif()
