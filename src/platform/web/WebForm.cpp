/*
 * Collects name and value pairs and joins them into a form body, encoding both sides so that '&'
 * or '=' inside them cannot split a pair.
 */
#include "platform/web/WebForm.h"

#include "platform/web/UrlPath.h"

void WebForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

std::string WebForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        if (!body.empty()) body += '&';
        body += EncodeComponent(name);
        body += '=';
        body += EncodeComponent(value);
    }
    return body;
}

std::string WebForm::EncodeComponent(std::string_view text) { return UrlPath::PercentEncode(text, true); }
