// The web addresses the game opens: its store page, its website and its
// privacy page, set by the build.
#pragma once

#include <string_view>

namespace quarry {

// Opened by the rating window's rate button.
std::string_view StorePageAddress();
// Bound to the start menu's two link buttons.
std::string_view WebsiteAddress();
std::string_view PrivacyAddress();

}  // namespace quarry
