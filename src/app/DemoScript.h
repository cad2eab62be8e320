// The built-in demo: a play-testing script run by `makeover --demo DIR`.
#pragma once

#include <string>

namespace app {

/// The demo script's text (screenshot paths are relative to DIR).
const std::string& DemoScript();

}  // namespace app
