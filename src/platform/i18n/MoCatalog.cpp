/*
 * Decodes a compiled catalog held in memory into a map from source text to translation. ParseMo
 * first settles the byte order from the magic number, then reads the header words and walks two
 * parallel tables whose entries point at strings. Those reads go through Reader, which checks
 * bounds and reports failure instead of reading past the end.
 */
#include "platform/i18n/MoCatalog.h"

#include <cstdint>

namespace eng {

namespace {

constexpr uint32_t kMagic = 0x950412de;

struct Reader {
  std::string_view bytes;
  bool swap = false;
  bool U32(size_t at, uint32_t& out) const {
    // Subtracting after the first test cannot wrap, whereas at + 4 could. With 20 bytes, at = 18
    // leaves 2 and is refused.
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    out = swap ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)) : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
    return true;
  }
  // The string described by the (length, offset) pair at table entry `at`.
  bool String(size_t at, std::string_view& out) const {
    uint32_t len = 0, off = 0;
    if (!U32(at, len) || !U32(at + 4, off)) return false;
    if (off > bytes.size() || bytes.size() - off < len) return false;
    out = bytes.substr(off, len);
    return true;
  }
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::optional<MoEntries> ParseMo(std::string_view bytes, std::string* error) {
  Reader r{bytes};
  uint32_t magic = 0;
  if (!r.U32(0, magic)) return Fail(error, "too short for a catalog"), std::nullopt;
  if (magic != kMagic) {
    // The first read assumed little-endian; a big-endian file matches only with the bytes
    // reversed, and later reads keep this setting.
    r.swap = true;
    r.U32(0, magic);
    if (magic != kMagic) return Fail(error, "not a compiled catalog (bad magic number)"), std::nullopt;
  }
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!r.U32(4, revision) || !r.U32(8, count) || !r.U32(12, originals) || !r.U32(16, translations))
    return Fail(error, "its header is cut short"), std::nullopt;
  // The major revision is the upper half: 0x00010002 gives 1 and passes, 0x00020000 gives 2 and is
  // refused.
  if ((revision >> 16) > 1) return Fail(error, "an unknown major revision"), std::nullopt;
  // Each table entry is 8 bytes: the tables must lie inside the file.
  if (count > bytes.size() / 8) return Fail(error, "more entries than the file can hold"), std::nullopt;
  MoEntries entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view id, str;
    if (!r.String(size_t{originals} + size_t{i} * 8, id) || !r.String(size_t{translations} + size_t{i} * 8, str))
      return Fail(error, "an entry lies outside the file"), std::nullopt;
    if (id.empty()) continue;  // the header
    // Plurals: "singular\0plural" -> "form0\0form1...": keep the first of each.
    id = id.substr(0, id.find('\0'));
    str = str.substr(0, str.find('\0'));
    if (str.empty()) continue;
    // emplace keeps the existing entry, so the first of two equal ids wins.
    entries.emplace(std::string(id), std::string(str));
  }
  return entries;
}

}  // namespace eng
