/*
 * Wraps OpenSSL so that keys are passed as PEM text and signatures as raw bytes. ReadPrivate and
 * ReadPublic turn PEM into an owned key object, and PublicKeyOf, Sign and Verify start from them,
 * parsing the key anew on each call. Failures come back as nullopt or false, and base64 is a
 * separate step left to the caller.
 */
#include "platform/Ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cctype>
#include <memory>
#include <vector>

namespace Platform::Ed25519 {
namespace {

// One deleter with an overload per OpenSSL type, so Owned works for these four; another type needs
// its own overload here.
struct Free {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
    void operator()(BIO* b) const { BIO_free(b); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

// BIO_get_mem_data yields a pointer into the BIO's own buffer, so the text is copied while the BIO
// is still alive.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

Owned<EVP_PKEY> ReadPrivate(const std::string& pem) {
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    Owned<EVP_PKEY> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    // The PEM reader accepts other key types too, such as RSA, so the type is checked here. Text
    // that can't be parsed leaves key null, which is returned as it is.
    if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

// Expects a public-key PEM block as PublicPem writes it; a private key's PEM gives null.
Owned<EVP_PKEY> ReadPublic(const std::string& pem) {
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    Owned<EVP_PKEY> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

std::optional<std::string> PublicPem(EVP_PKEY* key) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1) return std::nullopt;
    return BioText(bio.get());
}

}  // namespace

std::optional<KeyPair> Generate() {
    Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1) return std::nullopt;
    // Ownership is taken at once so that the early returns below free the key.
    Owned<EVP_PKEY> key(raw);
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    // The null cipher and passphrase leave the PEM unencrypted, which suits ReadPrivate, as it
    // supplies no passphrase.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return std::nullopt;
    auto pub = PublicPem(key.get());
    if (!pub) return std::nullopt;
    return KeyPair{BioText(bio.get()), *pub};
}

std::optional<std::string> PublicKeyOf(const std::string& privateKeyPem) {
    auto key = ReadPrivate(privateKeyPem);
    if (!key) return std::nullopt;
    return PublicPem(key.get());
}

std::optional<std::string> Sign(const std::string& privateKeyPem, const std::string& message) {
    auto key = ReadPrivate(privateKeyPem);
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    // The digest argument must be null: Ed25519 does its own hashing and takes the whole message
    // in one call.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return std::nullopt;
    size_t size = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    // With a null buffer the call only reports the size needed, 64 bytes for Ed25519; the second
    // call signs.
    if (EVP_DigestSign(ctx.get(), nullptr, &size, data, message.size()) != 1) return std::nullopt;
    std::string signature(size, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, data, message.size()) != 1)
        return std::nullopt;
    signature.resize(size);
    return signature;
}

bool Verify(const std::string& publicKeyPem, const std::string& message, const std::string& signature) {
    auto key = ReadPublic(publicKeyPem);
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // The result is 1 only for a match; 0 and negative values mean a mismatch or an error, so
    // testing for non-zero would accept errors.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::string Base64Encode(const std::string& bytes) {
    if (bytes.empty()) return {};
    // Each started group of 3 bytes gives 4 characters, plus one for the terminating NUL that
    // EVP_EncodeBlock writes. For 5 bytes that is 4 * 2 + 1 = 9, and n is 8.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

std::optional<std::string> Base64Decode(const std::string& text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    // Spaces and line breaks are refused here because EVP_DecodeBlock would trim them at the ends
    // instead of failing.
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) return std::nullopt;
    std::vector<unsigned char> out(3 * (text.size() / 4) + 1);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // "QUI=" decodes to a count of 3 and loses one byte, leaving "AB"; "QQ==" loses two, leaving
    // "A".
    size_t size = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding as data.
    if (text.size() >= 1 && text[text.size() - 1] == '=') --size;
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    return std::string(reinterpret_cast<const char*>(out.data()), size);
}

}  // namespace Platform::Ed25519
