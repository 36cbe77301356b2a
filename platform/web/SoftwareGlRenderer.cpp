#include "web/SoftwareGlRenderer.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kVariable[] = "WEBKIT_DISABLE_DMABUF_RENDERER";
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "SwiftShader"};

// EGL on the desktop's own display, where WebKit asks for its GL too. The extension's call, for
// libepoxy ends the program on a call of EGL 1.5 that the library lacks.
EGLDisplay DesktopEglDisplay()
{
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"))
        return EGL_NO_DISPLAY;
    GdkDisplay* display = gdk_display_get_default();
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(display))
        return eglGetPlatformDisplayEXT(EGL_PLATFORM_X11_EXT, gdk_x11_display_get_xdisplay(display), nullptr);
#endif
#ifdef GDK_WINDOWING_WAYLAND
    if (GDK_IS_WAYLAND_DISPLAY(display))
        return eglGetPlatformDisplayEXT(EGL_PLATFORM_WAYLAND_EXT, gdk_wayland_display_get_wl_display(display), nullptr);
#endif
    return EGL_NO_DISPLAY;
}

// The GL renderer's name, from a context that draws nowhere; empty where EGL gives none. The
// display stays initialised: WebKit initialises the same one next.
std::string GlRenderer()
{
    const EGLDisplay egl = DesktopEglDisplay();
    if (egl == EGL_NO_DISPLAY || !eglInitialize(egl, nullptr, nullptr))
        return std::string();
    if (!epoxy_has_egl_extension(egl, "EGL_KHR_surfaceless_context") ||
        !epoxy_has_egl_extension(egl, "EGL_KHR_no_config_context") || !eglBindAPI(EGL_OPENGL_ES_API))
        return std::string();
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLContext context = eglCreateContext(egl, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return std::string();
    std::string renderer;
    if (eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (const GLubyte* name = glGetString(GL_RENDERER))
            renderer = reinterpret_cast<const char*>(name);
        eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(egl, context);
    return renderer;
}

}  // namespace

void TurnDmaBufRendererOffOnSoftwareGl()
{
    if (std::getenv(kVariable) != nullptr)
        return;
    const std::string renderer = GlRenderer();
    for (const char* software : kSoftwareRenderers)
        if (renderer.find(software) != std::string::npos) {
            setenv(kVariable, "1", 0);
            return;
        }
}
