// The three web addresses, the one place their build settings reach.
#include "extras/addresses.h"

#if !defined(QUARRY_STORE_URL) || !defined(QUARRY_WEBSITE_URL) || !defined(QUARRY_PRIVACY_URL)
#error "QUARRY_STORE_URL, QUARRY_WEBSITE_URL and QUARRY_PRIVACY_URL come from the build (CMake cache variables)"
#endif

namespace quarry {
namespace {

constexpr std::string_view kStorePage = QUARRY_STORE_URL;
constexpr std::string_view kWebsite = QUARRY_WEBSITE_URL;
constexpr std::string_view kPrivacy = QUARRY_PRIVACY_URL;

// An http or https address with something after the scheme and no blank,
// control character, quote or backslash in it.
constexpr bool PlainWebAddress(std::string_view url) {
  const std::string_view http = "http://", https = "https://";
  const size_t scheme = url.substr(0, http.size()) == http     ? http.size()
                        : url.substr(0, https.size()) == https ? https.size()
                                                               : 0;
  if (scheme == 0 || url.size() == scheme) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '"' || c == '\\') return false;
  return true;
}
static_assert(PlainWebAddress(kStorePage) && PlainWebAddress(kWebsite) && PlainWebAddress(kPrivacy),
              "the game's web addresses are plain http or https addresses");

}  // namespace

std::string_view StorePageAddress() { return kStorePage; }
std::string_view WebsiteAddress() { return kWebsite; }
std::string_view PrivacyAddress() { return kPrivacy; }

}  // namespace quarry
