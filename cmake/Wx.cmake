# wxWidgets (GTK3 port, with its web view) and the GTK and WebKitGTK headers that the platform
# layer reaches where wx has no call, on one interface target.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview aui core base)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0 gtk+-3.0)

add_library(orvante_wx INTERFACE)
target_include_directories(orvante_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(orvante_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(orvante_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(orvante_wx INTERFACE ${wxWidgets_LIBRARIES} PkgConfig::WEBKIT)
