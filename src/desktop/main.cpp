// The desktop game's entry point: options, then the window and its loop.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/app.h"
#include "desktop/options.h"

int main(int argc, char** argv) {
  using namespace quarry::desktop;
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
    return 0;
  }
  App app(options);
  if (!app.Init(error)) {
    std::fprintf(stderr, "quarry: %s\n", error.c_str());
    return app.InitFailureStatus();
  }
  return app.Run();
}
