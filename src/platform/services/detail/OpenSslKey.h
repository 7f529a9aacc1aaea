#pragma once
#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

// OpenSSL stays inside src/platform/services: these helpers are for its sources only.
namespace services_detail {
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

// OpenSSL's last error as text, for a log line.
std::string OpenSslError();
// PEM text of the key's public half (SubjectPublicKeyInfo).
std::string PublicPem(EVP_PKEY* key);
}  // namespace services_detail
