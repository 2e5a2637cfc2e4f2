// The desktop game's entry point: options, then the window and its loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/save_files.h"
#include "desktop/app.h"
#include "desktop/options.h"
#include "desktop/renderer_choice.h"
#include "desktop/sprite_workshop.h"
#include "platform/stop_signal.h"

int main(int argc, char** argv) {
  quarry::BlockStopSignals();
  using namespace quarry::desktop;
  KeepMemorySmall();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  Options options;
  std::string error;
  if (!ParseOptions(args, options, error)) {
    std::fprintf(stderr, "quarry: %s\n%.*s", error.c_str(), static_cast<int>(UsageText().size()), UsageText().data());
    return 2;
  }
  if (options.help) {
    std::fwrite(UsageText().data(), 1, UsageText().size(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("quarry %s\n", QUARRY_VERSION);
    if (options.verbose) {
      // What the game would draw with here, as far as it can tell without a
      // window; the log says the final word.
      GpuFacts facts = ReadGpuFacts();
      facts.option = options.renderer;
      if (const char* driver = std::getenv("SDL_VIDEODRIVER")) facts.videoDriver = driver;
      if (!IsRendererName(facts.environment)) facts.environment.clear();
      const RendererChoice choice = ChooseRenderer(facts);
      std::printf("renderer: %s (%s)\n", choice.software ? "software" : "accelerated", choice.reason.c_str());
    }
    return 0;
  }
  if (!options.exportPath.empty() || !options.importPath.empty()) {
    // The save moved without a window: the store as the game opens it, and
    // warnings about it on standard error.
    quarry::StderrLog log(quarry::LogLevel::Warning);
    std::string message;
    const int status = options.exportPath.empty()
                           ? quarry::ImportSaveFile(options.storePath, options.importPath, log, message)
                           : quarry::ExportSaveFile(options.storePath, options.exportPath, log, message);
    std::fprintf(status == 0 ? stdout : stderr, "quarry: %s\n", message.c_str());
    return status;
  }
  App app(options);
  if (!app.Init(error)) {
    std::fprintf(stderr, "quarry: %s\n", error.c_str());
    app.ShowRefusal(error);
    return app.InitFailureStatus();
  }
  return app.Run();
}
