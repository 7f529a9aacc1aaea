#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text fields of a form POST, sent URL-encoded in the order they were added
// (application/x-www-form-urlencoded). Letters, digits and "-._~" are sent as they are, a space as
// "+", every other byte (UTF-8 included) as "%" and two upper-case hexadecimal digits.
class WebForm {
public:
    void AddField(std::string name, std::string value);

    // The request body: name=value pairs joined by "&".
    std::string Encode() const;
    static std::string EncodeComponent(std::string_view text);

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};
