// The built-in demo: a play-testing script run by `makeover --demo DIR`.
#pragma once

#include <string>
#include <vector>

namespace app {

/// The demo script's text (screenshot paths are relative to DIR).
const std::string& DemoScript();

/// The screen width the demo's drags are written for.
inline constexpr int kDemoScreenWidth = 540;

/// The demo for a headless screen `screenWidth` pixels wide: its drags
/// scaled to that width, so each gesture moves what it moves on the 540
/// pixel screen.
std::string DemoScriptFor(int screenWidth);

}  // namespace app
