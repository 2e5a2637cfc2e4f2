// Choosing the renderer from the machine's render nodes, Mesa's switches,
// the option and the environment.
#include "desktop/renderer_choice.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace quarry::desktop {

namespace {

// Only text is folded to lower case, and only its ASCII letters, so word has to be given in lower
// case: "LLVMpipe" contains "llvmpipe", but nothing contains "LLVM". An empty word is found in
// every text.
bool Contains(std::string_view text, std::string_view word) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < word.size() && match; ++k) match = lower(text[i + k]) == word[k];
    if (match) return true;
  }
  return false;
}

// Render nodes that only ever rasterise in software.
bool IsSoftwareNode(std::string_view driver) { return driver == "vgem" || driver == "vkms"; }

}  // namespace

bool IsRendererName(std::string_view name) {
  return name.empty() || name == "auto" || name == "software" || name == "gl";
}

bool IsSoftwareGl(std::string_view glRenderer) {
  return Contains(glRenderer, "llvmpipe") || Contains(glRenderer, "softpipe") || Contains(glRenderer, "swrast") ||
         Contains(glRenderer, "software rasterizer");
}

GpuFacts ReadGpuFacts() {
  GpuFacts f;
  if (const char* env = std::getenv("QUARRY_RENDERER")) f.environment = env;
  const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  const char* gallium = std::getenv("GALLIUM_DRIVER");
  // Set but empty, or exactly "0", leaves LIBGL_ALWAYS_SOFTWARE off; any other value, even
  // "false", turns it on. "swr" is compared whole, since as a part it would also match longer
  // names.
  f.forcedSoftware = (always && *always && std::string_view(always) != "0") ||
                     (gallium && (IsSoftwareGl(gallium) || std::string_view(gallium) == "swr"));
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder that is missing or cannot be read sets ec, which ends the loop with the nodes found
  // so far.
  for (fs::directory_iterator it("/sys/class/drm", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) != 0) continue;
    std::error_code linkError;
    // The link's last component is the driver's name: a target ending in drivers/i915 gives
    // "i915". An unreadable link gives "unknown", which ChooseRenderer counts as a GPU.
    const fs::path driver = fs::read_symlink(it->path() / "device" / "driver", linkError);
    f.renderNodes.push_back(linkError ? std::string("unknown") : driver.filename().string());
  }
  // NVIDIA's own driver may run without a render node.
  if (fs::exists("/dev/nvidiactl", ec)) f.renderNodes.push_back("nvidia");
  // Directory order is unspecified; sorting keeps the reason's text the same from run to run.
  std::sort(f.renderNodes.begin(), f.renderNodes.end());
  return f;
}

// The first rule that matches decides, so an explicit "gl" wins even over the offscreen driver and
// Mesa's switches.
RendererChoice ChooseRenderer(const GpuFacts& f) {
  // An option of "auto" still hides the environment: with QUARRY_RENDERER=gl it matches neither
  // name below and goes on to detection.
  const std::string& asked = !f.option.empty() ? f.option : f.environment;
  const char* from = !f.option.empty() ? "--renderer" : "QUARRY_RENDERER";
  if (asked == "software") return {true, std::string(from) + " software"};
  if (asked == "gl") return {false, std::string(from) + " gl"};
  if (f.videoDriver == "offscreen" || f.videoDriver == "dummy")
    return {true, "the " + f.videoDriver + " video driver has no GPU"};
  if (f.forcedSoftware) return {true, "Mesa is told to rasterise in software (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER)"};
  std::string gpus;
  // Nodes vgem and i915 give "i915"; vgem alone leaves gpus empty, hence software.
  for (const std::string& node : f.renderNodes) {
    if (IsSoftwareNode(node)) continue;
    gpus += gpus.empty() ? node : ", " + node;
  }
  if (gpus.empty()) return {true, "no GPU: no render node in /dev/dri, GL would be a software rasterizer"};
  return {false, "GPU render node (" + gpus + ")"};
}

}  // namespace quarry::desktop
