/*
 * Keeps an RSA key pair on disk and signs text with its private half. LoadOrCreate() is the way
 * in: it reads the private key, or makes and stores one, then writes the public half if a path is
 * given and no file is there, and only then builds the signer. Sign() and PublicKeyPem() therefore
 * count on a loaded key. Moving a signer hands its key over, so the one moved from must not be
 * used to sign again.
 */
#include "platform/services/ReceiptSigner.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "platform/core/Log.h"
#include "platform/device/DataFiles.h"
#include "platform/services/detail/Base64.h"
#include "platform/services/detail/OpenSslKey.h"

using namespace services_detail;

namespace {
constexpr const char* kLog = "ReceiptSigner";
constexpr size_t kMaxKeyFile = 64 * 1024;

// Written without cipher or passphrase, so the mode given to the file is what keeps the key
// private.
std::string PrivatePem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO, so they are copied before it is freed on return.
    return std::string(data, size_t(size));
}
}  // namespace

// Defined here to keep OpenSSL types out of the header. The destructor and move are defaulted
// below it because unique_ptr needs the complete type to delete it.
struct ReceiptSigner::Key {
    PkeyPtr pkey;
};

ReceiptSigner::ReceiptSigner(std::unique_ptr<Key> key) : key_(std::move(key)) {}
ReceiptSigner::~ReceiptSigner() = default;
ReceiptSigner::ReceiptSigner(ReceiptSigner&&) noexcept = default;

std::unique_ptr<ReceiptSigner> ReceiptSigner::LoadOrCreate(const std::string& privateKeyPath,
                                                           const std::string& publicKeyPath, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::unique_ptr<ReceiptSigner>();
    };
    if (privateKeyPath.empty()) return fail("no data folder for the store key");
    auto key = std::make_unique<Key>();
    auto file = DataFiles::ReadSmall(privateKeyPath, kMaxKeyFile);
    if (file.status == DataFiles::ReadResult::Status::Ok) {
        // A key left readable by others (an earlier build, a copy) is the user's alone again.
        if ((file.mode & 077) != 0 && !DataFiles::MakePrivate(privateKeyPath))
            Log::Error(kLog, "the store key " + privateKeyPath + " is readable by others and its mode could not be changed");
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(file.data.data(), int(file.data.size())), BIO_free);
        key->pkey.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
        if (!key->pkey) return fail("the store key file holds no private key: " + OpenSslError());
    } else if (file.status == DataFiles::ReadResult::Status::Missing) {
        // Only a missing file leads here. After another kind of read failure, a new key would
        // overwrite the one on disk, and receipts signed with the old one would no longer match.
        key->pkey.reset(EVP_RSA_gen(2048));
        if (!key->pkey) return fail("could not make a store key: " + OpenSslError());
        std::string why;
        // Stored before the signer exists, so that a failed write ends in null and not in receipts
        // signed with a key the next start cannot load.
        if (!DataFiles::WriteAtomically(privateKeyPath, PrivatePem(key->pkey.get()), 0600, &why))
            return fail("could not store the store key: " + why);
        Log::Debug(kLog, "made a new store key pair");
    } else {
        return fail("could not read the store key file: " + file.error);
    }
    // The public half is written once: a key file already there (another store's, named by the
    // settings) is never replaced, only reported when it does not match.
    std::string publicPem = PublicPem(key->pkey.get());
    // An empty path skips both the write and the comparison.
    if (!publicKeyPath.empty() && !DataFiles::Exists(publicKeyPath)) {
        std::string why;
        if (!DataFiles::WriteAtomically(publicKeyPath, publicPem, 0644, &why))
            return fail("could not store the store's public key: " + why);
    } else if (!publicKeyPath.empty() && DataFiles::ReadSmall(publicKeyPath, kMaxKeyFile).data != publicPem) {
        Log::Error(kLog, "the public key " + publicKeyPath +
                             " is not the local store's: its receipts will not pass the check until that file is removed");
    }
    // The constructor is private, out of make_unique's reach.
    return std::unique_ptr<ReceiptSigner>(new ReceiptSigner(std::move(key)));
}

// Returns empty text, after an error line, when OpenSSL fails; a real signature is never empty, so
// callers can tell the two apart.
std::string ReceiptSigner::Sign(std::string_view data) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t size = 0;
    // With a null buffer, EVP_DigestSign only reports the largest signature size: 256 bytes for a
    // 2048-bit RSA key, which becomes 344 characters of base64.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_->pkey.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        Log::Error(kLog, "could not sign a receipt: " + OpenSslError());
        return {};
    }
    std::string signature(size, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        Log::Error(kLog, "could not sign a receipt: " + OpenSslError());
        return {};
    }
    // The second call sets size to the bytes written, which may be fewer than the bound asked for
    // above.
    signature.resize(size);
    return Base64Encode(signature);
}

std::string ReceiptSigner::PublicKeyPem() const { return PublicPem(key_->pkey.get()); }
