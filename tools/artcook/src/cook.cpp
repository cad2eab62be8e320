// Cook units: a plain SVG gives one picture; a recipe (*.cook.json) gives
// template variants, their icons and composed pictures.
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "artcook.hpp"

namespace artcook {

using nlohmann::json;

namespace {

// Turns one source file into PNGs plus the Picture records that describe them. CookUnit picks the
// path by file name: CookSvg draws and crops a single picture, while CookRecipe first resolves the
// recipe into variant layers, then renders each variant with its optional icon, and the
// compositions last. Save writes every picture as soon as it is rendered. A set of read paths is
// passed down through loading and rendering, so that WriteDepfile can list what the output depends
// on. Bad recipe data is reported by throwing CookError, which ends the unit.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CookError(file.string() + ": cannot read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Rethrows parse errors as CookError with the file name in front, which the JSON library does not
// know.
json ReadJson(const fs::path& file) {
  try {
    return json::parse(Slurp(file));
  } catch (const json::exception& e) {
    throw CookError(file.string() + ": " + e.what());
  }
}

// Writes the PNG and records where its pixels sit in the canvas. If a 1080 x 1920 canvas shows
// only a 200 x 300 shape at (100, 50), the file is 200 x 300 and rect is {100, 50, 200, 300},
// while canvasW and canvasH stay 1080 and 1920. Without crop, rect covers the whole image.
Picture Save(const std::string& name, const Image& image, bool crop, const fs::path& outDir, const fs::path& source) {
  Rect area{0, 0, image.w, image.h};
  if (crop) {
    area = VisibleBounds(image);
    // A fully transparent picture has no rectangle to crop to. The test applies only when
    // cropping.
    if (area.Empty()) throw CookError(source.string() + ": picture '" + name + "' has no visible pixels");
  }
  Picture p;
  p.name = name;
  p.file = name + ".png";
  p.rect = area;
  p.canvasW = image.w;
  p.canvasH = image.h;
  p.source = source.filename().string();
  Image out = crop ? Crop(image, area) : image;
  // Judged after cropping, so a transparent margin that was cut away does not stop a picture from
  // counting as opaque.
  p.opaque = IsOpaque(out);
  WritePng(out, outDir / p.file);
  return p;
}

Slots SlotsOf(const json& j, const fs::path& where) {
  Slots slots;
  // Callers pass a null json for a missing "slots" key, which means no slots rather than an error.
  if (j.is_null()) return slots;
  if (!j.is_object()) throw CookError(where.string() + ": \"slots\" must be an object");
  // Slot values end up as template text, so a number is stored as its JSON spelling: 12 becomes
  // "12".
  for (const auto& [k, v] : j.items()) {
    if (v.is_string())
      slots[k] = v.get<std::string>();
    else if (v.is_number())
      slots[k] = v.dump();
    else
      throw CookError(where.string() + ": slot '" + k + "' must be a string or a number");
  }
  return slots;
}

// On a shared key the value from `over` wins. `base` is taken by value, so the caller's map stays
// as it was.
Slots Merged(Slots base, const Slots& over) {
  for (const auto& [k, v] : over) base[k] = v;
  return base;
}

// No view is a meaningful result: Render then draws the layers at their own size instead of
// fitting a rectangle to the output.
std::optional<View> ViewOf(const json& j, const fs::path& where) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_array() || j.size() != 4) throw CookError(where.string() + ": \"view\" must be [x, y, w, h]");
  View v{j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
  if (v.w <= 0 || v.h <= 0) throw CookError(where.string() + ": \"view\" needs a positive size");
  return v;
}

// 200 means 200 x 200 and [300, 200] means 300 wide by 200 high; a missing size gives `fallback`.
std::pair<int, int> SizeOfJson(const json& j, std::pair<int, int> fallback, const fs::path& where) {
  if (j.is_null()) return fallback;
  if (j.is_number_integer()) return {j.get<int>(), j.get<int>()};
  if (j.is_array() && j.size() == 2) return {j[0].get<int>(), j[1].get<int>()};
  throw CookError(where.string() + ": \"size\" must be N or [w, h]");
}

/// A parsed recipe: the variant layers by picture name, in order.
struct Recipe {
  fs::path file;
  json doc;
  // Template paths and slots are already resolved here, so a layer can be used from another recipe
  // without knowing this one's folder or defaults.
  std::vector<std::pair<std::string, Layer>> variants;
};

// Only resolves the variants and draws nothing, which lets LayerOf load another recipe just to
// borrow a layer.
Recipe LoadRecipe(const fs::path& file, std::set<fs::path>& reads) {
  Recipe r;
  // The absolute path gives a full base folder for the templates, and normalising it makes two
  // spellings of the same recipe one entry in `reads`.
  r.file = fs::absolute(file).lexically_normal();
  reads.insert(r.file);
  r.doc = ReadJson(r.file);
  if (!r.doc.is_object()) throw CookError(r.file.string() + ": a recipe is a JSON object");
  fs::path dir = r.file.parent_path();
  Slots defaults = SlotsOf(r.doc.value("slots", json()), r.file);
  std::string tpl = r.doc.value("template", "");
  for (const json& p : r.doc.value("pictures", json::array())) {
    std::string name = p.value("name", "");
    if (name.empty()) throw CookError(r.file.string() + ": every picture needs a \"name\"");
    std::string t = p.value("template", tpl);
    if (t.empty()) throw CookError(r.file.string() + ": picture '" + name + "' has no template");
    // The picture's slots override the recipe's: defaults {body: #fff, trim: #000} with picture
    // slots {trim: #f00} give body #fff and trim #f00.
    Layer layer{dir / t, Merged(defaults, SlotsOf(p.value("slots", json()), r.file)), 1.0};
    r.variants.emplace_back(name, std::move(layer));
  }
  return r;
}

// Returns a copy, so LayerOf can change slots and opacity without touching the recipe. If a name
// occurs twice, the first one is found.
Layer VariantOf(const Recipe& r, const std::string& name) {
  for (const auto& [n, layer] : r.variants)
    if (n == name) return layer;
  throw CookError(r.file.string() + ": no picture named '" + name + "'");
}

// Accepts a bare file name, an object with "picture" or an object with "file"; "picture" wins if
// both are present. Paths are relative to the folder of the recipe that holds the layer.
Layer LayerOf(const json& j, const Recipe& self, std::set<fs::path>& reads) {
  fs::path dir = self.file.parent_path();
  if (j.is_string()) return Layer{dir / j.get<std::string>(), {}, 1.0};
  if (!j.is_object()) throw CookError(self.file.string() + ": a layer is a file name or an object");
  Layer layer;
  if (j.contains("picture")) {
    std::string name = j["picture"].get<std::string>();
    if (j.contains("recipe")) {
      // Loading adds the other recipe to `reads`, so a change to it counts as a change to this
      // unit's input.
      Recipe other = LoadRecipe(dir / j["recipe"].get<std::string>(), reads);
      layer = VariantOf(other, name);
    } else {
      layer = VariantOf(self, name);
    }
  } else if (j.contains("file")) {
    layer.file = dir / j["file"].get<std::string>();
  } else {
    throw CookError(self.file.string() + ": a layer needs \"file\" or \"picture\"");
  }
  // The layer's own slots come last, which completes the order of precedence: recipe defaults,
  // then picture, then layer.
  layer.slots = Merged(layer.slots, SlotsOf(j.value("slots", json()), self.file));
  layer.opacity = j.value("opacity", 1.0);
  return layer;
}

// Keeps the order of the JSON array, which is the drawing order: later layers cover earlier ones.
std::vector<Layer> LayersOf(const json& j, const Recipe& self, std::set<fs::path>& reads) {
  std::vector<Layer> out;
  if (j.is_null()) return out;
  for (const json& l : j) out.push_back(LayerOf(l, self, reads));
  return out;
}

std::optional<Layer> TileOf(const json& j, const Recipe& self, std::set<fs::path>& reads) {
  if (j.is_null()) return std::nullopt;
  return LayerOf(j, self, reads);
}

}  // namespace

CookResult CookSvg(const fs::path& svg, const fs::path& outDir) {
  CookResult result;
  fs::path file = fs::absolute(svg).lexically_normal();
  Layer layer{file, {}, 1.0};
  // The output takes the SVG's declared size, so one unit is one pixel and the crop offsets are in
  // canvas units.
  auto [w, h] = CanvasSize(layer, &result.reads);
  Image image = Render({layer}, w, h, std::nullopt, std::nullopt, &result.reads);
  Picture p = Save(file.stem().string(), image, true, outDir, file);
  // Compiled once and reused for later SVGs. It searches the raw text and takes the first match:
  // data-slice="24" gives 24, and no match leaves the border at 0.
  static const std::regex slice(R"re(data-slice\s*=\s*"(\d+)")re");
  std::smatch m;
  std::string text = Slurp(file);
  if (std::regex_search(text, m, slice)) p.slice = std::stoi(m[1].str());
  result.pictures.push_back(p);
  return result;
}

CookResult CookRecipe(const fs::path& recipeFile, const fs::path& outDir) {
  CookResult result;
  Recipe r = LoadRecipe(recipeFile, result.reads);
  bool crop = r.doc.value("crop", true);
  // One icon block serves all the variants of the recipe, so each variant gets an icon with the
  // same framing.
  const json icon = r.doc.value("icon", json());
  for (const auto& [name, layer] : r.variants) {
    auto [w, h] = CanvasSize(layer, &result.reads);
    Image image = Render({layer}, w, h, std::nullopt, std::nullopt, &result.reads);
    result.pictures.push_back(Save(name, image, crop, outDir, r.file));
    if (!icon.is_null()) {
      auto [iw, ih] = SizeOfJson(icon.value("size", json()), {200, 200}, r.file);
      std::vector<Layer> layers = LayersOf(icon.value("under", json()), r, result.reads);
      // The variant is copied before the icon's slots are merged in. It goes between the "under"
      // and "over" layers, so the drawing order is under, garment, over.
      Layer self = layer;
      self.slots = Merged(self.slots, SlotsOf(icon.value("slots", json()), r.file));
      layers.push_back(self);
      for (Layer& l : LayersOf(icon.value("over", json()), r, result.reads)) layers.push_back(std::move(l));
      Image ic = Render(layers, iw, ih, ViewOf(icon.value("view", json()), r.file),
                        TileOf(icon.value("tile", json()), r, result.reads), &result.reads, icon.value("inset", 0.0),
                        icon.value("radius", 0.0));
      // A variant "hat" gives "hat_icon" unless a suffix is set. Icons are not cropped by default,
      // which keeps them all at the full icon size, margins included.
      result.pictures.push_back(
          Save(name + icon.value("suffix", std::string("_icon")), ic, icon.value("crop", false), outDir, r.file));
    }
  }
  for (const json& c : r.doc.value("compositions", json::array())) {
    std::string name = c.value("name", "");
    if (name.empty()) throw CookError(r.file.string() + ": every composition needs a \"name\"");
    std::vector<Layer> layers = LayersOf(c.value("layers", json()), r, result.reads);
    if (layers.empty()) throw CookError(r.file.string() + ": composition '" + name + "' has no layers");
    // Without a "size" the composition takes the canvas of its first layer, so changing which
    // layer comes first can change the output size.
    auto [w, h] = SizeOfJson(c.value("size", json()), CanvasSize(layers.front(), &result.reads), r.file);
    Image image =
        Render(layers, w, h, ViewOf(c.value("view", json()), r.file), TileOf(c.value("tile", json()), r, result.reads),
               &result.reads, c.value("inset", 0.0), c.value("radius", 0.0));
    result.pictures.push_back(Save(name, image, c.value("crop", false), outDir, r.file));
  }
  // Reached when the recipe lists neither pictures nor compositions.
  if (result.pictures.empty()) throw CookError(r.file.string() + ": the recipe makes no pictures");
  return result;
}

CookResult CookUnit(const fs::path& source, const fs::path& outDir) {
  std::string name = source.filename().string();
  auto ends = [&](std::string_view s) { return name.size() >= s.size() && name.ends_with(s); };
  if (ends(".cook.json")) return CookRecipe(source, outDir);
  // Must be tested before ".svg", which a template's name also ends with; otherwise the template
  // would be drawn with its slots unfilled.
  if (ends(".tpl.svg")) throw CookError(source.string() + ": a template is cooked through its recipe");
  if (ends(".svg")) return CookSvg(source, outDir);
  throw CookError(source.string() + ": not an SVG or a *.cook.json recipe");
}

void WriteDepfile(const fs::path& depfile, const fs::path& target, const std::set<fs::path>& reads) {
  auto escape = [](const std::string& s) {
    std::string out;
    for (char c : s) {
      if (c == ' ' || c == '#' || c == '\\') out += '\\';
      if (c == '$') out += '$';
      out += c;
    }
    return out;
  };
  std::ofstream out(depfile);
  if (!out) throw CookError(depfile.string() + ": cannot write");
  out << escape(target.string()) << ":";
  // Each path goes on its own continued line, in the sorted order of the set, so equal inputs give
  // an equal depfile.
  for (const fs::path& p : reads) out << " \\\n  " << escape(p.string());
  out << "\n";
}

}  // namespace artcook
