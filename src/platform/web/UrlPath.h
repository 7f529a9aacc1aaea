#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Putting values that come from outside (a server's reply, a stored setting) into a request address: a
// value is checked against its form before it goes into a path, and URL-encoded.
struct UrlPath {
    // RFC 3986 unreserved characters (letters, digits, "-._~") as they are, every other byte (UTF-8
    // included) as "%" and two upper-case hexadecimal digits; a space as "+" when `spaceAsPlus` (form
    // fields), else as "%20".
    static std::string PercentEncode(std::string_view text, bool spaceAsPlus = false);

    // One path segment, URL-encoded: a '/', '?' or '#' in it cannot start another segment, a query or
    // a fragment, and "." or ".." cannot walk up the path.
    static std::string Segment(std::string_view value);

    // A plain file name: letters, digits, '.', '_' and '-', starting with a letter or digit, without
    // "..", 1 to `maxLength` bytes.
    static bool IsPlainFileName(std::string_view name, size_t maxLength);
};
