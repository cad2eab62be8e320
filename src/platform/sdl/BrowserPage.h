// The game's page in a web browser (the WebAssembly build only): what a
// phone's browser needs beyond SDL's canvas. The page's script
// (web/page.js) does the browser's side; these are the game's calls into it
// and the events it sends back.
//
// - The data folder lives in IndexedDB: SyncDataFolder() after every store
//   commit copies it there; a failed copy is logged and tried again until
//   it succeeds, and later commits wait behind it, so no committed value is
//   lost while the page stays open.
// - Text entry: a hidden text field takes the focus while an input field of
//   the game wants text, which opens a phone's on-screen keyboard; what is
//   typed there reaches the game as SDL text and key events.
// - A tap on an input field focuses that text field inside the tap itself
//   (the page asks TextFieldAt()), as browsers open the keyboard only for a
//   focus made in the player's gesture.
// - The browser's back gesture arrives as the device back key.
// - The page hidden is the app in the background (SetPauseHandler).
// - Pictures go to the phone's share sheet, or download (ShareFile).
// - Sound starts on the first touch, click or key (browsers keep it
//   suspended until then).
// - Addresses open in a new tab; keep-screen-on takes a wake lock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Device.h"

namespace eng::browser {

/// True when running in a page (false under node, in the tests).
bool InPage();

/// Runs `frame(seconds since the last frame)` as the browser's
/// animation-frame callback until it returns false; then calls `ended`
/// once. Returns at once: the page keeps running after main() returns.
void RunAnimationFrames(std::function<bool(double)> frame, std::function<void()> ended);

/// Copies the data folder into the browser's storage (after a commit).
void SyncDataFolder();

/// Shows or hides the on-screen keyboard's text field.
void SetTextEntry(bool on);

/// Keeps the screen from dimming (a wake lock, where the browser has them).
void KeepScreenOn(bool on);

/// Opens `url` in a new tab. False when the browser blocked it.
bool OpenInNewTab(const std::string& url);

/// The browser's preferred languages, best first (navigator.languages).
std::vector<std::string> PreferredLanguages();

/// The game has quit: the page says so and offers to play again.
void ShowEnded();

/// True when every picture scene `name` may open is in the game's files. A
/// page starts with the splash's and home's and fetches the others in the
/// background; until a scene's have arrived, the page shows their progress
/// over the scene-change curtain. Under node every file is there (a run
/// that traces which files each scene opens notes the scene here).
bool SceneFilesReady(const std::string& name);

/// `handler(true)` when the page is hidden, `handler(false)` when shown
/// again; called by the page between frames. Empty: none.
void SetPauseHandler(std::function<void(bool paused)> handler);

/// Offers the file at `path` (a PNG) to the phone: its share sheet where
/// the browser shares files, else a download. `done` runs when the player
/// has chosen (Cancelled: she closed the share sheet).
void ShareFile(const std::string& path, Device::ShareDone done);

}  // namespace eng::browser
