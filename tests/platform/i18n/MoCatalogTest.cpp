// The compiled catalog reader: what msgfmt writes reads back, and damaged
// files are refused with a reason instead of read past their end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/i18n/MoCatalog.h"

namespace eng {
namespace {

// Writes a .mo file as msgfmt lays it out: header, the two string tables,
// then the strings (no hash table). `bigEndian` writes the other byte order.
std::string BuildMo(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
  std::string out;
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
  };
  uint32_t n = static_cast<uint32_t>(entries.size());
  uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
  put(0x950412de);
  put(0);
  put(n);
  put(originals);
  put(translations);
  put(0);
  put(0);
  std::string data;
  std::vector<std::pair<uint32_t, uint32_t>> ids, strs;
  for (auto& [id, str] : entries) {
    ids.push_back({static_cast<uint32_t>(id.size()), strings + static_cast<uint32_t>(data.size())});
    data += id + '\0';
  }
  for (auto& [id, str] : entries) {
    strs.push_back({static_cast<uint32_t>(str.size()), strings + static_cast<uint32_t>(data.size())});
    data += str + '\0';
  }
  for (auto& [len, off] : ids) put(len), put(off);
  for (auto& [len, off] : strs) put(len), put(off);
  return out + data;
}

const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Play", "Jugar"},
    {std::string("button") + '\x04' + "Next", "Siguiente"},
    {std::string("{0} coin") + '\0' + "{0} coins", std::string("{0} moneda") + '\0' + "{0} monedas"},
    {"Untranslated", ""},
};

TEST(MoCatalog, ReadsWhatMsgfmtWritesInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    auto entries = ParseMo(BuildMo(kEntries, bigEndian));
    ASSERT_TRUE(entries.has_value()) << "big endian " << bigEndian;
    EXPECT_EQ(entries->size(), 3u);  // no header, no empty translation
    EXPECT_EQ(entries->at("Play"), "Jugar");
    EXPECT_EQ(entries->at(std::string("button") + '\x04' + "Next"), "Siguiente");
    EXPECT_EQ(entries->at("{0} coin"), "{0} moneda");
    EXPECT_FALSE(entries->contains("Untranslated"));
  }
}

TEST(MoCatalog, RefusesDamagedFilesWithAReason) {
  std::string good = BuildMo(kEntries);
  std::string pastTheEnd = good;
  pastTheEnd[28 + 8 + 7] = '\x7f';  // the high byte of the second original's offset
  std::string hugeCount = good;
  hugeCount[11] = '\x7f';
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 10)},
      {"bad magic", "\x01\x02\x03\x04" + good.substr(4)},
      {"string past the end", pastTheEnd},
      {"more entries than bytes", hugeCount},
      {"tables cut short", good.substr(0, 40)},
  };
  for (auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseMo(c.bytes, &why).has_value()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
}  // namespace eng
