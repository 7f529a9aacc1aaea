#pragma once
#include <memory>
#include <string>
#include <string_view>

// Checks a store receipt's signature against the store's public key (RSA PKCS#1 v1.5 over SHA-256,
// signature in base64). The key is a PEM file named by the settings.
class ReceiptVerifier {
public:
    ~ReceiptVerifier();
    ReceiptVerifier(ReceiptVerifier&&) noexcept;

    // Null, with `error` set, when the file is missing or holds no public key.
    static std::unique_ptr<ReceiptVerifier> FromPemFile(const std::string& path, std::string* error);
    static std::unique_ptr<ReceiptVerifier> FromPem(std::string_view pem, std::string* error);
    // The key the settings name (store_public_key), else the local store's key in the data folder.
    static std::string PublicKeyPathFromSettings();

    // True only when `signatureBase64` is a valid signature of exactly `signedData`.
    bool Verify(std::string_view signedData, std::string_view signatureBase64) const;

private:
    struct Key;
    explicit ReceiptVerifier(std::unique_ptr<Key> key);
    std::unique_ptr<Key> key_;
};
