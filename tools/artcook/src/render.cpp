// Rendering SVG layers with librsvg's C API into cairo image surfaces,
// cropping, and PNG files.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "artcook.hpp"

namespace artcook {

namespace {

// Binary mode keeps the bytes exactly as stored, and the error names the file because the caller
// may be loading one of many layers.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CookError(file.string() + ": cannot read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An RsvgHandle is a GObject, so ownership ends by dropping a reference, not with delete or free.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Turns a layer's template into a parsed SVG. The slots are filled in as text before librsvg sees
// the document, so the expanded result has to be valid SVG.
Handle Load(const Layer& layer, std::set<fs::path>* reads) {
  // Absolute, normalised paths make one file reached by different spellings a single entry in the
  // set of reads.
  fs::path file = fs::absolute(layer.file).lexically_normal();
  // Recorded before the file is opened. Callers that do not track inputs pass null.
  if (reads) reads->insert(file);
  std::string text = ExpandTemplate(ReadText(file), WithDerivedShades(layer.slots), file.string());
  GError* error = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!h) {
    std::string msg = file.string() + ": " + (error ? error->message : "not an SVG");
    if (error) g_error_free(error);
    throw CookError(msg);
  }
  // Fixes how physical units turn into pixels: at 96 dpi, a width of 1in is 96 pixels. It has to
  // be set before SizeOf asks for the pixel size.
  rsvg_handle_set_dpi(h, 96.0);
  return Handle(h);
}

// Prefers the pixel size from width and height, then falls back to the viewBox. With only
// viewBox="0 0 200 100" the result is 200 x 100. Zero or negative sizes are refused, since Render
// divides by the tile's size.
std::pair<double, double> SizeOf(RsvgHandle* h, const fs::path& file) {
  gdouble w = 0, hgt = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) && w > 0 && hgt > 0) return {w, hgt};
  gboolean hasW, hasH, hasVb;
  RsvgLength lw, lh;
  RsvgRectangle vb;
  rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
  if (hasVb && vb.width > 0 && vb.height > 0) return {vb.width, vb.height};
  throw CookError(file.string() + ": the SVG gives no size (set width/height or viewBox)");
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Draws at the SVG's own size in user units; any scaling comes from the transform the caller has
// already set on the context.
void Draw(cairo_t* cr, RsvgHandle* handle, const Layer& layer, double w, double h) {
  RsvgRectangle viewport{0, 0, w, h};
  GError* error = nullptr;
  // A translucent layer is drawn into a group first and faded as one picture. At opacity 0.5, two
  // overlapping opaque shapes then both end up at half strength, without the lower one showing
  // through the upper.
  if (layer.opacity < 1.0) cairo_push_group(cr);
  if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
    std::string msg = layer.file.string() + ": " + (error ? error->message : "render failed");
    if (error) g_error_free(error);
    throw CookError(msg);
  }
  if (layer.opacity < 1.0) {
    // Closes the group opened above, so both conditions must stay the same.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, layer.opacity);
  }
}

// Copies the pixels into an Image that outlives the surface. The surface must hold 32-bit ARGB
// pixels, which stay premultiplied by alpha.
Image FromSurface(cairo_surface_t* s) {
  // Pending drawing must be finished before the pixel memory is read directly.
  cairo_surface_flush(s);
  Image img;
  img.w = cairo_image_surface_get_width(s);
  img.h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  img.argb.resize(static_cast<size_t>(img.w) * img.h);
  // Copied row by row because cairo's stride may be longer than the width times four, while Image
  // rows are tightly packed.
  for (int y = 0; y < img.h; ++y)
    std::memcpy(&img.argb[static_cast<size_t>(y) * img.w], data + static_cast<size_t>(y) * stride,
                static_cast<size_t>(img.w) * 4);
  return img;
}

}  // namespace

// Rounds to the nearest whole pixel, so a width of 100.5 becomes 101.
std::pair<int, int> CanvasSize(const Layer& layer, std::set<fs::path>* reads) {
  Handle h = Load(layer, reads);
  auto [w, hgt] = SizeOf(h.get(), layer.file);
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(hgt))};
}

// Paints the tile first, then the layers in list order, each over the ones before. Without a view
// the layers are drawn unscaled from the top left corner; with one, the view is fitted and centred
// inside the inset area.
Image Render(const std::vector<Layer>& layers, int outW, int outH, const std::optional<View>& view,
             const std::optional<Layer>& tile, std::set<fs::path>* reads, double inset, double radius) {
  if (outW <= 0 || outH <= 0) throw CookError("render: output size must be positive");
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outW, outH));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  if (tile) {
    Handle h = Load(*tile, reads);
    auto [tw, th] = SizeOf(h.get(), tile->file);
    cairo_save(cr.get());
    // The two axes scale separately so the tile fills the whole output: a 100 x 50 tile on a 200 x
    // 200 output is stretched by 2 and 4.
    cairo_scale(cr.get(), outW / tw, outH / th);
    Draw(cr.get(), h.get(), *tile, tw, th);
    cairo_restore(cr.get());
  }
  // The rounded clip is set after the tile is painted, so the tile still covers the border and
  // only the layers are cut.
  if (inset > 0) {
    double x = inset, y = inset, w = outW - 2 * inset, h = outH - 2 * inset;
    // The radius is capped at half the shorter side, or the corner arcs would overlap. A 100 x 60
    // output with inset 10 leaves 80 x 40, so at most 20.
    double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr.get());
    // With y pointing down, the angles run clockwise: top right, bottom right, bottom left, top
    // left. Cairo joins each arc to the next with a straight edge.
    cairo_arc(cr.get(), x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr.get(), x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr.get(), x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr.get(), x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr.get());
    // Set outside the save and restore pair in the loop, so it holds for every layer.
    cairo_clip(cr.get());
  }
  const double innerW = outW - 2 * inset, innerH = outH - 2 * inset;
  for (const Layer& layer : layers) {
    cairo_save(cr.get());
    Handle h = Load(layer, reads);
    auto [w, hgt] = SizeOf(h.get(), layer.file);
    if (view) {
      // The smaller ratio keeps the proportions and shows the whole view: a 200 x 100 view in a
      // 100 x 100 area gets 0.5.
      double s = std::min(innerW / view->w, innerH / view->h);
      // These transforms act on points in reverse order: the view's centre moves to the origin, is
      // scaled, then moves to the output's centre. The inset is equal on all sides, so that is its
      // centre too.
      cairo_translate(cr.get(), outW / 2.0, outH / 2.0);
      cairo_scale(cr.get(), s, s);
      cairo_translate(cr.get(), -(view->x + view->w / 2.0), -(view->y + view->h / 2.0));
    }
    Draw(cr.get(), h.get(), layer, w, hgt);
    cairo_restore(cr.get());
  }
  return FromSurface(surface.get());
}

// Finds the smallest rectangle holding every pixel with non-zero alpha, however faint. A fully
// transparent image gives a default Rect.
Rect VisibleBounds(const Image& image) {
  int minX = image.w, minY = image.h, maxX = -1, maxY = -1;
  for (int y = 0; y < image.h; ++y) {
    const unsigned* row = &image.argb[static_cast<size_t>(y) * image.w];
    int first = -1, last = -1;
    for (int x = 0; x < image.w; ++x)
      if (row[x] >> 24) {
        first = x;
        break;
      }
    if (first < 0) continue;
    // Stops at first at the latest, which is known to be visible, so last is always found.
    for (int x = image.w - 1; x >= first; --x)
      if (row[x] >> 24) {
        last = x;
        break;
      }
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    minY = std::min(minY, y);
    // Rows are visited downwards, so the latest visible row is the lowest.
    maxY = y;
  }
  if (maxX < 0) return {};
  // Both edges are inclusive, hence the added one: columns 3 to 7 give a width of 5.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The area must lie inside the image; nothing is clamped here.
Image Crop(const Image& image, Rect area) {
  Image out;
  out.w = area.w;
  out.h = area.h;
  out.argb.resize(static_cast<size_t>(area.w) * area.h);
  for (int y = 0; y < area.h; ++y)
    std::memcpy(&out.argb[static_cast<size_t>(y) * area.w],
                &image.argb[static_cast<size_t>(y + area.y) * image.w + area.x], static_cast<size_t>(area.w) * 4);
  return out;
}

// An image without pixels counts as opaque.
bool IsOpaque(const Image& image) {
  for (unsigned px : image.argb)
    if ((px >> 24) != 0xFF) return false;
  return true;
}

namespace {

/// Writes straight-alpha RGBA (or RGB) rows with libpng: no row filter and
/// the strongest compression. Flat art packs as small as with filters, and
/// the game decodes a picture without filters about twice as fast (a full
/// background five times as fast). False on a libpng error.
bool WritePngRows(const char* path, const std::vector<unsigned char>& rows, int w, int h, bool rgb) {
  FILE* fp = std::fopen(path, "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no error handler given, a libpng error in the calls below jumps back to this setjmp, and
  // the branch cleans up. The null tests come first because the jump buffer lives inside the png
  // struct.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  // Must match how WritePng packs the rows: three or four bytes a pixel, with no padding.
  const size_t stride = static_cast<size_t>(w) * (rgb ? 3 : 4);
  for (int y = 0; y < h; ++y) png_write_row(png, rows.data() + static_cast<size_t>(y) * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may only reach the disk on closing, so a failed close counts as a failed write.
  return std::fclose(fp) == 0;
}

}  // namespace

void WritePng(const Image& image, const fs::path& file) {
  // Premultiplied ARGB to straight alpha, rounding as cairo does when it
  // writes a PNG; an opaque picture is written without its alpha channel.
  const bool rgb = IsOpaque(image);
  const int ch = rgb ? 3 : 4;
  std::vector<unsigned char> rows(static_cast<size_t>(image.w) * image.h * ch);
  for (size_t i = 0; i < image.argb.size(); ++i) {
    unsigned px = image.argb[i], a = px >> 24;
    unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    // Handled apart to avoid dividing by zero.
    if (a == 0) {
      r = g = b = 0;
    } else if (a < 255) {
      // Adding half of alpha rounds to nearest. With alpha 128 and a stored 64, (16320 + 64) / 128
      // gives 128. A premultiplied channel is no larger than alpha, so the result stays within
      // 255.
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    unsigned char* d = &rows[i * ch];
    d[0] = static_cast<unsigned char>(r);
    d[1] = static_cast<unsigned char>(g);
    d[2] = static_cast<unsigned char>(b);
    if (!rgb) d[3] = static_cast<unsigned char>(a);
  }
  // The picture is written beside its target and renamed once complete, so a failed write leaves
  // an existing file untouched.
  fs::path tmp = file;
  tmp += ".tmp";
  if (!WritePngRows(tmp.c_str(), rows, image.w, image.h, rgb)) {
    std::error_code ec;
    // The error_code form does not throw, so a failed removal cannot hide the CookError below.
    fs::remove(tmp, ec);
    throw CookError(file.string() + ": cannot write PNG");
  }
  fs::rename(tmp, file);
}

Image ReadPng(const fs::path& file) {
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> s(cairo_image_surface_create_from_png(file.c_str()));
  // Cairo reports a failed load through the status of the surface it returns, not with a null
  // pointer.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw CookError(file.string() + ": cannot read PNG");
  if (cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_ARGB32) return FromSurface(s.get());
  // Opaque PNGs load as RGB24: repaint into ARGB32.
  int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  // RGB24 leaves the top byte of each pixel unused, so copying it directly would give meaningless
  // alpha. Painting it here yields alpha 255.
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(argb.get()));
  cairo_set_source_surface(cr.get(), s.get(), 0, 0);
  cairo_paint(cr.get());
  return FromSurface(argb.get());
}

}  // namespace artcook
