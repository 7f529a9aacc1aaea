/*
 * Checks base64 signatures against a public key held in memory. FromPemFile() reads a file and
 * passes its text to FromPem(), which parses the key and builds the verifier, so Verify() can
 * count on a loaded key. PublicKeyPathFromSettings() only picks a path, which the caller hands to
 * FromPemFile(). Verify() logs nothing: false covers malformed text, a wrong signature and an
 * OpenSSL failure alike.
 */
#include "platform/services/ReceiptVerifier.h"

#include <openssl/bio.h>
#include <openssl/pem.h>

#include "platform/device/DataFiles.h"
#include "platform/device/DataPaths.h"
#include "platform/services/LocalStore.h"
#include "platform/services/detail/Base64.h"
#include "platform/services/detail/OpenSslKey.h"
#include "platform/web/HostSettings.h"

using namespace services_detail;

struct ReceiptVerifier::Key {
    PkeyPtr pkey;
};

ReceiptVerifier::ReceiptVerifier(std::unique_ptr<Key> key) : key_(std::move(key)) {}
ReceiptVerifier::~ReceiptVerifier() = default;
ReceiptVerifier::ReceiptVerifier(ReceiptVerifier&&) noexcept = default;

std::unique_ptr<ReceiptVerifier> ReceiptVerifier::FromPem(std::string_view pem, std::string* error) {
    // The BIO reads the text in place, so it needs no terminating null and must only last through
    // this call.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), BIO_free);
    auto key = std::make_unique<Key>();
    if (bio) key->pkey.reset(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key->pkey) {
        if (error) *error = "no public key in the text: " + OpenSslError();
        return nullptr;
    }
    return std::unique_ptr<ReceiptVerifier>(new ReceiptVerifier(std::move(key)));
}

std::unique_ptr<ReceiptVerifier> ReceiptVerifier::FromPemFile(const std::string& path, std::string* error) {
    auto file = DataFiles::ReadSmall(path, 64 * 1024);
    if (file.status != DataFiles::ReadResult::Status::Ok) {
        if (error) *error = "could not read the store's public key " + path + ": " + file.error;
        return nullptr;
    }
    return FromPem(file.data, error);
}

std::string ReceiptVerifier::PublicKeyPathFromSettings() {
    const std::string& configured = HostSettings::Current().storePublicKey;
    return configured.empty() ? DataPaths::DataFile(LocalStore::kPublicKeyFile) : configured;
}

bool ReceiptVerifier::Verify(std::string_view signedData, std::string_view signatureBase64) const {
    auto signature = Base64Decode(signatureBase64);
    // Malformed base64 and an empty signature are refused before OpenSSL is asked.
    if (!signature || signature->empty()) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // EVP_DigestVerify answers 0 for a mismatch and may go negative on other errors, so only
    // exactly 1 counts as valid.
    bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_->pkey.get()) == 1 &&
              EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                               reinterpret_cast<const unsigned char*>(signedData.data()), signedData.size()) == 1;
    // A failed check can leave entries in OpenSSL's per-thread queue, which a later failure would
    // report as its own.
    if (!ok) OpenSslError();  // clears the error queue
    return ok;
}
