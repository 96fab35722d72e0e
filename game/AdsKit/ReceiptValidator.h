#pragma once
#include <string>

#include "platform/StoreService.h"

// Checks a delivered purchase against the store's signature before anything is granted: the
// receipt must be signed by the key of the store's public-key setting and must state this very
// transaction, product and app.
class ReceiptValidator {
public:
    struct Result {
        bool valid = false;
        std::string error;          // why it did not verify
        bool acknowledged = false;  // the store had completed this transaction before (a restore)
    };

    static Result Validate(const Platform::StorePurchase& purchase, const std::string& packageName,
                           const std::string& publicKeyPem);
};
