#pragma once
#include <optional>
#include <string>

// Ed25519 signatures (OpenSSL) and the base64 text they travel in.
namespace Platform::Ed25519 {

struct KeyPair {
    std::string privateKeyPem;
    std::string publicKeyPem;
};

std::optional<KeyPair> Generate();
// The public key of a private key.
std::optional<std::string> PublicKeyOf(const std::string& privateKeyPem);
std::optional<std::string> Sign(const std::string& privateKeyPem, const std::string& message);
bool Verify(const std::string& publicKeyPem, const std::string& message, const std::string& signature);

std::string Base64Encode(const std::string& bytes);
// Empty on malformed input.
std::optional<std::string> Base64Decode(const std::string& text);

}  // namespace Platform::Ed25519
