# The two host names are build-time settings; anything but a bare DNS host name (no scheme,
# port, path, slash or empty value) stops configuration with a message that says why.

function(orvante_check_site_host name value example)
  set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
  if(value STREQUAL "")
    message(FATAL_ERROR "${name} is empty: give a host name, for example -D${name}=${example}")
  endif()
  string(LENGTH "${value}" length)
  if(length GREATER 253 OR NOT value MATCHES "^${label}(\\.${label})*$")
    message(FATAL_ERROR "${name} is \"${value}\", which is not a bare host name: give only the "
                        "host, without scheme, port, path or slash (for example ${example})")
  endif()
endfunction()

function(orvante_site_host name default description)
  set(${name} "${default}" CACHE STRING "Host name of the ${description}")
  orvante_check_site_host(${name} "${${name}}" "${default}")
endfunction()

# Script mode, used by the tests: cmake -DHOST=<value> -P SiteHosts.cmake
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED HOST)
  orvante_check_site_host(HOST "${HOST}" "www.example.com")
  message(STATUS "accepted: ${HOST}")
endif()
