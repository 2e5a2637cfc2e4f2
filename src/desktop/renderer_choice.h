// Which SDL renderer draws the game: the accelerated one on a real GPU, and
// SDL's software renderer, presenting straight to the window's surface, where
// GL would only be a software rasterizer (it costs more there, and loading it
// brings Mesa and LLVM into memory).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarry::desktop {

struct RendererChoice {
  bool software = false;
  std::string reason;  // for the log and --version --verbose
};

// What the machine says before any window opens.
struct GpuFacts {
  std::string option;                    // --renderer: "", "auto", "software" or "gl"
  std::string environment;               // QUARRY_RENDERER, same values
  std::string videoDriver;               // SDL's: "x11", "wayland", "offscreen", ...
  std::vector<std::string> renderNodes;  // kernel drivers of /dev/dri/renderD*: "i915", "amdgpu", ...
  bool forcedSoftware = false;           // LIBGL_ALWAYS_SOFTWARE or a software GALLIUM_DRIVER
};

// True for "", "auto", "software" and "gl".
bool IsRendererName(std::string_view name);
// The kernel drivers of this machine's render nodes and Mesa's own
// switches; the option and the video driver are the caller's.
GpuFacts ReadGpuFacts();
RendererChoice ChooseRenderer(const GpuFacts& facts);
// A GL_RENDERER string of a software rasterizer (llvmpipe, softpipe, swrast).
bool IsSoftwareGl(std::string_view glRenderer);

}  // namespace quarry::desktop
