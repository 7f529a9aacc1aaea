/*
 * Hands the text to JsonValue together with the nesting limit kMaxDepth.
 */
#include "platform/json/JsonReader.h"

JsonValue JsonReader::Parse(std::string_view text) { return JsonValue::ParseText(text, kMaxDepth); }
