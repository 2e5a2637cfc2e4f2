// Opening web addresses and reading the numeric locale.
#include "desktop/system.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <string>

namespace quarry::desktop {

bool IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

void XdgUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    log_.Warning("not opening '" + std::string(url) + "': only http and https addresses are opened");
    return;
  }
  const std::string address(url);
  // Fork twice so that the browser is not our child and leaves no zombie.
  const pid_t child = fork();
  if (child < 0) {
    log_.Warning("cannot open " + address + ": fork failed");
    return;
  }
  if (child == 0) {
    if (fork() == 0) {
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
      execvp("xdg-open", argv);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

char LocaleDecimalSeparator() {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  // A separator of more than one byte cannot be shown as one char; keep '.'.
  char sep = (radix && radix[0] && !radix[1]) ? radix[0] : '.';
  freelocale(user);
  return sep;
}

}  // namespace quarry::desktop
