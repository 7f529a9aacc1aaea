#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace services_detail {
// Standard base64 with padding.
std::string Base64Encode(std::string_view bytes);
// Strict: the standard alphabet, padding only at the end, length a multiple of 4; else nullopt.
std::optional<std::string> Base64Decode(std::string_view text);
}  // namespace services_detail
