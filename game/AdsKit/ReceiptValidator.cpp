/*
 * Runs a purchase receipt through a chain of checks and stops at the first that fails, returning
 * its reason. The receipt is JSON holding a Base64 payload and signature; the signature is
 * verified over the decoded payload, and only then are the payload's fields compared with the
 * purchase and the app.
 */
#include "game/AdsKit/ReceiptValidator.h"

#include <nlohmann/json.hpp>

#include "platform/Ed25519.h"

namespace {

using Json = nlohmann::json;

ReceiptValidator::Result Invalid(std::string why) { return {false, std::move(why), false}; }

// A missing key and a value that is not a string both give an empty string, so callers need no
// separate type check.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

ReceiptValidator::Result ReceiptValidator::Validate(const Platform::StorePurchase& purchase,
                                                    const std::string& packageName, const std::string& publicKeyPem) {
    if (publicKeyPem.empty()) return Invalid("no store public key is set");
    if (purchase.transactionId.empty()) return Invalid("the purchase has no transaction id");
    // With exceptions switched off, malformed text yields a discarded value, which the next line
    // turns into a refusal.
    const Json receipt = Json::parse(purchase.receipt, nullptr, false);
    if (receipt.is_discarded() || !receipt.is_object()) return Invalid("the receipt is not readable");
    const auto payload = Platform::Ed25519::Base64Decode(Text(receipt, "Payload"));
    const auto signature = Platform::Ed25519::Base64Decode(Text(receipt, "Signature"));
    if (!payload || payload->empty()) return Invalid("the receipt has no payload");
    if (!signature || signature->empty()) return Invalid("the receipt is not signed");
    if (!Platform::Ed25519::Verify(publicKeyPem, *payload, *signature))
        return Invalid("the signature does not match the store's key");
    // Only what the signature covers is trusted from here on.
    const Json stated = Json::parse(*payload, nullptr, false);
    if (stated.is_discarded() || !stated.is_object()) return Invalid("the signed payload is not readable");
    // The transaction id was found non-empty above, so a field missing here, read as empty, cannot
    // match it.
    if (Text(stated, "orderId") != purchase.transactionId || Text(receipt, "TransactionID") != purchase.transactionId)
        return Invalid("the receipt names another transaction");
    if (Text(stated, "productId") != purchase.productId) return Invalid("the receipt names another product");
    if (Text(stated, "packageName") != packageName) return Invalid("the receipt names another app");
    const auto state = stated.find("purchaseState");
    // The type is tested before get, which would throw on a string. A missing state is refused as
    // well.
    if (state == stated.end() || !state->is_number_integer() || state->get<int64_t>() != 0)
        return Invalid("the receipt does not state a completed payment");
    const auto acknowledged = stated.find("acknowledged");
    return {true, {}, acknowledged != stated.end() && acknowledged->is_boolean() && acknowledged->get<bool>()};
}
