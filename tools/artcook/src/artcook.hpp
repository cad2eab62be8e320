// artcook: the build-time art cook of the game.
//
// Sections
//   1. Errors and small types
//   2. Colour slots and templates
//   3. Rendering and cropping (librsvg + cairo)
//   4. Cook units (plain SVGs and *.cook.json recipes)
//   5. Picture index (parts, merge, read)
//   6. Catalog check
//   7. Contact sheet
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace artcook {

namespace fs = std::filesystem;

// ---- 1. Errors and small types -------------------------------------------

/// Bad art data or a failed file operation; the message names the file.
class CookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Integer rectangle in pixels of a canvas (x, y = top-left corner).
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

/// A view onto a canvas, in canvas units (may be fractional).
struct View {
  double x = 0, y = 0, w = 0, h = 0;
};

using Slots = std::map<std::string, std::string>;

// ---- 2. Colour slots and templates ---------------------------------------

/// Replaces every `{{name}}` in `text` by `slots[name]`. Whitespace inside
/// the braces is ignored. Throws CookError naming `where` for an unknown slot
/// or an unterminated `{{`.
std::string ExpandTemplate(std::string_view text, const Slots& slots, std::string_view where);

/// Adds the derived shades of every "#rrggbb" slot that the slots do not
/// already give: `<name>_light` (45% toward white), `<name>_pale` (75% toward
/// white), `<name>_dark` (20% toward black) and `<name>_deep` (45% toward
/// black). Other values are left alone.
Slots WithDerivedShades(const Slots& slots);

/// Parses "#rgb" or "#rrggbb"; nullopt for anything else.
std::optional<unsigned> ParseHexColour(std::string_view text);

// ---- 3. Rendering and cropping -------------------------------------------

/// Premultiplied ARGB32 pixels owned by value (cairo's native format).
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned> argb;  // w * h, row-major, no padding
  unsigned At(int x, int y) const { return argb[static_cast<size_t>(y) * w + x]; }
};

/// Smallest rectangle holding every pixel whose alpha is above zero; an
/// empty Rect when the image is fully transparent.
Rect VisibleBounds(const Image& image);

/// Copy of `area` of `image` (area must lie inside it).
Image Crop(const Image& image, Rect area);

/// One SVG drawn into a composition. `file` may be a template (its slots
/// come from `slots`, after WithDerivedShades).
struct Layer {
  fs::path file;
  Slots slots;
  double opacity = 1.0;
};

/// Canvas size an SVG declares (width/height or viewBox), in pixels.
std::pair<int, int> CanvasSize(const Layer& layer, std::set<fs::path>* reads = nullptr);

/// Draws `layers` in order into a `outW` x `outH` image. Without a view each
/// layer fills the output at its own canvas size (1 unit = 1 pixel); with a
/// view the rectangle `view` of every layer's canvas is scaled uniformly to
/// fit the output and centred. `tile` (optional) is drawn first, stretched to
/// the whole output. With `inset` > 0 the layers are drawn only inside the
/// output shrunk by `inset` pixels on every side, clipped to a rounded
/// rectangle of corner `radius`, and the view fits that inner area. Every
/// file read is added to `reads`.
Image Render(const std::vector<Layer>& layers, int outW, int outH, const std::optional<View>& view,
             const std::optional<Layer>& tile = std::nullopt, std::set<fs::path>* reads = nullptr,
             double inset = 0, double radius = 0);

/// Whether every pixel has full alpha.
bool IsOpaque(const Image& image);

/// Writes a PNG (straight alpha; an opaque image as RGB) or throws CookError.
void WritePng(const Image& image, const fs::path& file);

/// Reads a PNG written by WritePng (or any PNG cairo reads).
Image ReadPng(const fs::path& file);

// ---- 4. Cook units ---------------------------------------------------------

/// One cooked picture as the index records it: where its cropped pixels sit
/// in the canvas it was drawn in.
struct Picture {
  std::string name;
  std::string file;     // PNG file name, relative to the output folder
  Rect rect;            // offset and size inside the canvas
  int canvasW = 0, canvasH = 0;
  int slice = 0;        // nine-slice border in pixels, 0 = stretch freely
  std::string source;   // the SVG or recipe it came from
  bool opaque = false;  // every pixel fully opaque: the game copies it without blending
};

/// Result of cooking one unit: its pictures and every file it read.
struct CookResult {
  std::vector<Picture> pictures;
  std::set<fs::path> reads;
};

/// Cooks a plain SVG into one picture named after the file stem, cropped to
/// its visible content. A root attribute data-slice="N" is recorded.
CookResult CookSvg(const fs::path& svg, const fs::path& outDir);

/// Cooks a recipe (*.cook.json): template variants and compositions. The
/// format is documented in assets/art/README.md.
CookResult CookRecipe(const fs::path& recipe, const fs::path& outDir);

/// Cooks an SVG or a recipe according to its extension.
CookResult CookUnit(const fs::path& source, const fs::path& outDir);

/// Writes a Makefile-style depfile: "<target>: <reads...>".
void WriteDepfile(const fs::path& depfile, const fs::path& target, const std::set<fs::path>& reads);

// ---- 5. Picture index ------------------------------------------------------

/// Writes the part file of one unit (a JSON array of pictures).
void WritePart(const fs::path& partFile, const std::vector<Picture>& pictures);

/// Merges part files into the index; throws CookError on a name that two
/// parts (or one part twice) define.
std::map<std::string, Picture> MergeParts(const std::vector<fs::path>& parts);

/// Writes / reads index.json (format in assets/art/README.md).
void WriteIndex(const fs::path& indexFile, const std::map<std::string, Picture>& pictures);
std::map<std::string, Picture> ReadIndex(const fs::path& indexFile);

// ---- 6. Catalog check -----------------------------------------------------

/// Checks every JSON file of `catalogDir` against the cooked pictures: each
/// picture it names (keys icon, material, background, picture) must be in
/// `pictures` and its PNG must exist in `cookedDir`; item lists must follow
/// the authoring rules. Returns one line per problem (empty = all good).
std::vector<std::string> CheckCatalog(const fs::path& catalogDir,
                                      const std::map<std::string, Picture>& pictures,
                                      const fs::path& cookedDir);

// ---- 7. Contact sheet ------------------------------------------------------

/// Composes each look (a list of picture names drawn in order at their
/// offsets, on a canvas of `canvasW` x `canvasH`) and lays the looks out side
/// by side, `columns` to a row, scaled by `scale`, on a cream background,
/// `gap` pixels apart (0: one look fills the picture, as an app icon does).
Image ContactSheet(const std::vector<std::vector<std::string>>& looks,
                   const std::map<std::string, Picture>& pictures, const fs::path& cookedDir,
                   int canvasW, int canvasH, double scale, std::optional<View> view = std::nullopt,
                   int columns = 6, int gap = 16);

}  // namespace artcook
