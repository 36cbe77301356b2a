# wxWidgets (GTK3 port, with its web view), and the GTK and WebKitGTK that the platform wings
# reach where wx has no call.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview aui core base)
find_package(PkgConfig REQUIRED)

# The WebKitGTK API is the one the installed web view library is linked against (webkit2gtk-4.1
# on libsoup 3, webkit2gtk-4.0 on libsoup 2): a process that loads both libsoups aborts.
set(wx_library_dirs "")
foreach(item IN LISTS wxWidgets_LIBRARIES)
  if(item MATCHES "^-L(.+)$")
    list(APPEND wx_library_dirs "${CMAKE_MATCH_1}")
  endif()
endforeach()
find_library(ORVANTE_WX_WEBVIEW_LIBRARY NAMES wx_gtk3u_webview-3.2 HINTS ${wx_library_dirs} REQUIRED)
find_program(READELF NAMES readelf "${CMAKE_READELF}" REQUIRED)
execute_process(COMMAND "${READELF}" --dynamic "${ORVANTE_WX_WEBVIEW_LIBRARY}"
                OUTPUT_VARIABLE wx_webview_dynamic COMMAND_ERROR_IS_FATAL ANY)
if(NOT wx_webview_dynamic MATCHES "NEEDED[^\n]*\\[libwebkit2gtk-(4\\.[0-9])\\.so")
  message(FATAL_ERROR "${ORVANTE_WX_WEBVIEW_LIBRARY} is linked against no webkit2gtk-4 API")
endif()
set(ORVANTE_WEBKIT_API "webkit2gtk-${CMAKE_MATCH_1}")
set(ORVANTE_WEBKIT_API_EXTENSION "webkit2gtk-web-extension-${CMAKE_MATCH_1}")
message(STATUS "wx's web view uses ${ORVANTE_WEBKIT_API}")
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET ${ORVANTE_WEBKIT_API})
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0)

# wx alone. The native toolkit's headers and libraries are each wing's own choice: GTK
# (PkgConfig::GTK) for those that reach the toolkit itself, WebKitGTK (PkgConfig::WEBKIT, which
# brings GTK) for the web wing, each linked PRIVATE, so that nothing above them can include
# either by accident.
add_library(orvante_wx INTERFACE)
target_include_directories(orvante_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(orvante_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(orvante_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(orvante_wx INTERFACE ${wxWidgets_LIBRARIES})
