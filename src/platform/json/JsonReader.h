#pragma once
#include <string_view>

#include "platform/json/JsonValue.h"

// The tolerant reader for server replies and stored records. Never throws: text that is not JSON
// gives a value with IsValid() false and Error() set, which reads as empty everywhere.
// Invalid UTF-8 inside the text is replaced by U+FFFD first; a leading byte-order mark and
// comments are skipped; nesting deeper than kMaxDepth is refused.
struct JsonReader {
    static constexpr int kMaxDepth = 256;
    static JsonValue Parse(std::string_view text);
};
