/*
 * Helpers that turn OpenSSL errors and public keys into text.
 */
#include "platform/services/detail/OpenSslKey.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>

namespace services_detail {
std::string OpenSslError() {
    // Takes the oldest queued error and drops the rest, so that a later failure does not report
    // them.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown OpenSSL error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

std::string PublicPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1) return {};
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    // Copied because the BIO frees its buffer on return.
    return std::string(data, size_t(size));
}
}  // namespace services_detail
