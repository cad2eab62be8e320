// Contact sheet: composes cooked pictures at their offsets, the way the game
// stacks the model's layers, to look at many combinations at once.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "artcook.hpp"

namespace artcook {

// Fills a grid of equal cells from left to right and top to bottom, one look per cell, and returns
// the pixels as an Image. Names are looked up in the index and the files are read from cookedDir.
Image ContactSheet(const std::vector<std::vector<std::string>>& looks, const std::map<std::string, Picture>& pictures,
                   const fs::path& cookedDir, int canvasW, int canvasH, double scale, std::optional<View> view,
                   int columns, int gap) {
  // With no looks, cols would be zero and the row count would divide by it.
  if (looks.empty()) throw CookError("sheet: no looks given");
  View v = view.value_or(View{0, 0, static_cast<double>(canvasW), static_cast<double>(canvasH)});
  gap = std::max(0, gap);
  int cellW = static_cast<int>(std::lround(v.w * scale)), cellH = static_cast<int>(std::lround(v.h * scale));
  // Never more columns than looks and never fewer than one: 3 looks with 6 columns asked for give
  // a sheet 3 wide.
  int cols = static_cast<int>(std::min<size_t>(looks.size(), static_cast<size_t>(std::max(1, columns))));
  // Rounds up, so 7 looks in 3 columns take 3 rows.
  int rows = static_cast<int>((looks.size() + cols - 1) / cols);
  // There is one more gap than cells, to frame the outer edges: 3 cells of 378 with gap 16 make
  // 1134 + 64 = 1198.
  int outW = cols * cellW + (cols + 1) * gap, outH = rows * cellH + (rows + 1) * gap;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outW, outH);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1.0, 0.965, 0.925);
  cairo_paint(cr);
  for (size_t i = 0; i < looks.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    cairo_save(cr);
    cairo_translate(cr, gap + col * (cellW + gap), gap + row * (cellH + gap));
    // Clipped in sheet pixels before scaling, so art outside the view cannot spill into
    // neighbouring cells.
    cairo_rectangle(cr, 0, 0, cellW, cellH);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.99, 0.92, 0.94);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    // Applied inside the scale, so the view's corner is given in canvas units and lands on the
    // cell's corner.
    cairo_translate(cr, -v.x, -v.y);
    for (const std::string& name : looks[i]) {
      auto it = pictures.find(name);
      if (it == pictures.end()) {
        // These are raw cairo pointers, so each throw must release them by hand first.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw CookError("sheet: no cooked picture named '" + name + "'");
      }
      fs::path file = cookedDir / it->second.file;
      cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
      if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw CookError(file.string() + ": cannot read PNG");
      }
      // The stored offset puts the picture back at its place on the canvas.
      cairo_set_source_surface(cr, png, it->second.rect.x, it->second.rect.y);
      cairo_paint(cr);
      // The context keeps its own reference to the source, so ours can go now.
      cairo_surface_destroy(png);
    }
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Image img;
  img.w = outW;
  img.h = outH;
  img.argb.resize(static_cast<size_t>(outW) * outH);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < outH; ++y)
    std::memcpy(&img.argb[static_cast<size_t>(y) * outW], cairo_image_surface_get_data(surface) + y * stride,
                static_cast<size_t>(outW) * 4);
  cairo_surface_destroy(surface);
  return img;
}

}  // namespace artcook
