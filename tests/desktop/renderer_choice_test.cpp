// The renderer the game draws with: the software one wherever GL would
// rasterise in software, the GPU's elsewhere, and what the player asks for.
#include "desktop/renderer_choice.h"

#include <gtest/gtest.h>

#include "desktop/options.h"

namespace quarry::desktop {
namespace {

TEST(RendererChoice, SoftwareWithoutAGpuAcceleratedWithOneAndTheOptionBeforeTheEnvironment) {
  struct Case {
    const char* what;
    GpuFacts facts;
    bool software;
  };
  // The facts are, in order, the option's word, the environment's word, the video driver, the
  // render nodes' drivers and whether Mesa is told to rasterise in software. Rows are best read in
  // pairs: x11 with no render node gives software, yet the same machine with gl in the environment
  // gives GL. One real driver is enough, so amdgpu beside vkms is accelerated while vgem alone is
  // not.
  const Case cases[] = {
      {"no render node", {"", "", "x11", {}, false}, true},
      {"only a virtual render node", {"", "", "x11", {"vgem"}, false}, true},
      {"a GPU", {"", "", "x11", {"i915"}, false}, false},
      {"a GPU and a virtual one", {"", "", "wayland", {"amdgpu", "vkms"}, false}, false},
      {"Mesa told to rasterise in software", {"", "", "x11", {"i915"}, true}, true},
      {"the offscreen driver", {"", "", "offscreen", {"i915"}, false}, true},
      {"the environment asks for GL", {"", "gl", "x11", {}, false}, false},
      {"the environment asks for software", {"", "software", "x11", {"i915"}, false}, true},
      {"the option wins over the environment", {"gl", "software", "x11", {}, false}, false},
      {"auto is the machine's choice", {"auto", "", "x11", {"nouveau"}, false}, false},
  };
  for (const Case& c : cases) {
    const RendererChoice choice = ChooseRenderer(c.facts);
    EXPECT_EQ(choice.software, c.software) << c.what << ": " << choice.reason;
    // The choice carries a reason on every row, whichever renderer it picks.
    EXPECT_FALSE(choice.reason.empty()) << c.what;
  }
}

TEST(RendererChoice, KnowsMesasSoftwareRasterizersByName) {
  // The llvmpipe name carries a version and a vector width, so comparing whole names for equality
  // would miss it.
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "swrast"})
    EXPECT_TRUE(IsSoftwareGl(name)) << name;
  for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600", ""})
    EXPECT_FALSE(IsSoftwareGl(name)) << name;
}

TEST(RendererChoice, TheOptionTakesAutoSoftwareOrGlAndVerboseIsAFlag) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--renderer", "software", "--verbose"}, o, error)) << error;
  EXPECT_EQ(o.renderer, "software");
  EXPECT_TRUE(o.verbose);
  Options bad;
  // The refusal has to name the accepted words, so a renderer added to the option changes the text
  // looked for below.
  EXPECT_FALSE(ParseOptions({"--renderer", "vulkan"}, bad, error));
  EXPECT_NE(error.find("auto, software or gl"), std::string::npos) << error;
  // Names are matched by case: GL is refused although gl is a choice.
  EXPECT_TRUE(IsRendererName("auto") && IsRendererName("") && !IsRendererName("GL"));
}

}  // namespace
}  // namespace quarry::desktop
