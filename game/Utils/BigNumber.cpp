#include "game/Utils/BigNumber.h"

#include <cmath>

#include "engine/Math/DecimalDigits.h"
#include "engine/Text/NumberText.h"

namespace Quillfen::Utils {

namespace {
constexpr const char* Pattern = "0.##";

// Whether the two-decimal text of this magnitude would read 1000 or more.
bool ShowsAtLeastOneThousand(double magnitude) {
    Engine::DecimalDigits d = Engine::DecimalDigits::FromDouble(magnitude, 15);
    d.RoundToDecimals(2, Engine::DecimalDigits::Tie::AwayFromZero);
    return !d.IsZero() && d.pointPosition >= 4;
}
}  // namespace

std::string BigNumber::Format(double value) {
    if (!std::isfinite(value)) return Engine::NumberText::Format(value, Pattern);
    const double a = std::fabs(value);
    if (a < SuffixStep) return Engine::NumberText::Format(value, Pattern);
    int k = static_cast<int>(std::floor(std::log(a) / std::log(SuffixStep)));
    double m = value / std::pow(SuffixStep, k);
    // The carry is decided on the digits that will be shown, so a mantissa printing as 1000 moves on.
    if (ShowsAtLeastOneThousand(std::fabs(m))) {
        ++k;
        m = value / std::pow(SuffixStep, k);
    }
    return Engine::NumberText::Format(m, Pattern) + GetSuffix(k);
}

std::string BigNumber::GetSuffix(int index) {
    std::string suffix;
    while (index > 0) {
        suffix.insert(suffix.begin(), static_cast<char>('a' + (index - 1) % 26));
        index = (index - 1) / 26;
    }
    return suffix;
}

}  // namespace Quillfen::Utils
