// What the desktop takes from the operating system: opening web addresses
// in the browser and the user's decimal separator.
#pragma once

#include <string_view>

#include "platform/services.h"

namespace quarry::desktop {

// True for an http or https address without spaces or control characters.
bool IsWebAddress(std::string_view url);

// Hands web addresses to xdg-open, started directly (no shell); anything
// else is refused with a log line.
class XdgUrlOpener : public UrlOpener {
 public:
  explicit XdgUrlOpener(Log& log) : log_(log) {}
  void Open(std::string_view url) override;

 private:
  Log& log_;
};

// The decimal separator of the user's numeric locale ('.' when unknown).
char LocaleDecimalSeparator();

}  // namespace quarry::desktop
