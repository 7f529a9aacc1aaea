#pragma once
#include <memory>
#include <string>
#include <string_view>

// The local store's signing key: an RSA-2048 key pair made on first use. The private key is a PEM
// file only this user may read (0600); the public key is written beside it for the game's receipt
// check, once, when that file is missing. Signatures are RSA PKCS#1 v1.5 over SHA-256, in base64.
class ReceiptSigner {
public:
    ~ReceiptSigner();
    ReceiptSigner(ReceiptSigner&&) noexcept;

    // Loads the private key, or makes and stores a new pair when there is none. Null, with `error`
    // set, when the key file cannot be read, parsed or written.
    static std::unique_ptr<ReceiptSigner> LoadOrCreate(const std::string& privateKeyPath,
                                                       const std::string& publicKeyPath, std::string* error);

    std::string Sign(std::string_view data) const;
    // The public key as PEM text.
    std::string PublicKeyPem() const;

private:
    struct Key;
    explicit ReceiptSigner(std::unique_ptr<Key> key);
    std::unique_ptr<Key> key_;
};
