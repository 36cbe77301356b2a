#pragma once

/// Turns WebKit's DMA-BUF renderer off where the desktop's GL renders in software (Mesa's
/// llvmpipe or softpipe, SwiftShader), unless WEBKIT_DISABLE_DMABUF_RENDERER is set already:
/// there it costs about 120 MiB and several times the CPU of the renderer WebKit falls back to,
/// for the same frames (docs/PERFORMANCE.md). A real GPU keeps WebKit's own choice. Call once
/// the display is open and before anything starts WebKit: its processes inherit the setting.
void TurnDmaBufRendererOffOnSoftwareGl();
