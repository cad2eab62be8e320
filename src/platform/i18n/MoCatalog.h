// A compiled gettext catalog (the .mo format of GNU gettext's msgfmt):
// English texts to their translation, read from the file's bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

/// The translations of one catalog. A key is the English text, or
/// context + '\x04' + text for a text with a context (gettext's msgctxt);
/// a plural entry is keyed by its singular and gives its first form.
/// Entries without a translation (empty msgstr) and the header are left out.
using MoEntries = std::unordered_map<std::string, std::string>;

/// Parses the bytes of a .mo file (either byte order). On damage (a bad
/// magic number, a table or string outside the file) returns nothing and
/// says why in `error` when given.
std::optional<MoEntries> ParseMo(std::string_view bytes, std::string* error = nullptr);

}  // namespace eng
