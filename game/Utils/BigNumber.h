#pragma once
#include <string>

namespace Quillfen::Utils {

// Display text of every large amount: up to two decimals below 1000, else a mantissa and a
// bijective base-26 suffix ("a" thousands, "b" millions ... "z", then "aa").
class BigNumber {
public:
    static constexpr double SuffixStep = 1000.0;

    static std::string Format(double value);
    // The suffix of 1000^index; empty for 0 or less.
    static std::string GetSuffix(int index);
};

}  // namespace Quillfen::Utils
