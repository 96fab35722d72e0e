// libFuzzer target for the receipt check. The first byte chooses what the rest is: a whole receipt
// (the outer record, its base64 and the signature check), or a payload that the target signs with
// a test key, so the fields behind a good signature are fuzzed too. A receipt may only verify when
// its signed payload names this very transaction, product and app with a completed payment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/AdsKit/ReceiptValidator.h"
#include "platform/Ed25519.h"
#include "platform/StoreSimulator.h"

namespace {

constexpr const char* kTransaction = "SIM.0123456789abcdef-00001";
constexpr const char* kProduct = "com.example.app.diamonds_240";
constexpr const char* kPackage = "com.example.app";

const Platform::Ed25519::KeyPair& TestKey() {
    static const Platform::Ed25519::KeyPair key = *Platform::Ed25519::Generate();
    return key;
}

bool StatesThisPurchase(const std::string& payload) {
    const auto stated = nlohmann::json::parse(payload, nullptr, false);
    if (!stated.is_object()) return false;
    auto text = [&](const char* key) {
        auto it = stated.find(key);
        return it != stated.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto state = stated.find("purchaseState");
    return text("orderId") == kTransaction && text("productId") == kProduct && text("packageName") == kPackage &&
           state != stated.end() && state->is_number_integer() && state->get<int64_t>() == 0;
}

int FuzzReceiptParser(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool signHere = data[0] & 1;
    std::string receipt = rest;
    if (signHere) {
        const auto signature = Platform::Ed25519::Sign(TestKey().privateKeyPem, rest);
        if (!signature) std::abort();
        receipt = Platform::StoreSimulator::ReceiptFor(kTransaction, rest, *signature);
    }
    const auto result = ReceiptValidator::Validate({kProduct, kTransaction, receipt}, kPackage, TestKey().publicKeyPem);
    // Nothing but a payload signed here can carry the test key's signature.
    if (result.valid && (!signHere || !StatesThisPurchase(rest))) std::abort();
    return 0;
}

}  // namespace

#ifndef QUILLFEN_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzReceiptParser(data, size); }
#endif
