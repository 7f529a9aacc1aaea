#include "progress/SaveEventRecord.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"

JsonValue SaveEventRecord::Parse(const std::string& text) { return JsonReader::Parse(text); }
