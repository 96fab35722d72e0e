/*
 * Turns the command line into an Options value or an error message. The arguments are read from
 * left to right, a flag with a value consumes the next argument, and the first bad one ends the
 * parse. The first entry is already taken as a flag, so the caller must leave out the program
 * name. When a flag is repeated, the last value stands.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <set>

namespace App {
namespace {

// from_chars stops at the first character that doesn't fit, so the end is compared too: "12a"
// stops after 12 and is refused. Empty text, a leading space or plus sign and a value outside T's
// range fail as well.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920, while "10x20x30" fails on its second
// half. A failure may already have changed w or h, so only the return value tells whether they can
// be used.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

}  // namespace

const char* UsageText() {
    return "usage: quillfen [--headless] [--data-dir DIR] [--cloud-dir DIR] [--offline] [--connectivity-url URL]\n"
           "                [--seconds S | --frames N]\n"
           "                [--fast] [--seed N] [--autoplay] [--screenshot FILE.png] [--window WxH]\n"
           "                [--show-ad rewarded|interstitial|banner|adaptive-banner|mrec|app-open|native-banner|\n"
           "                           native-mrec|native-interstitial]\n"
#if QUILLFEN_DEV_TOOLS
           "developer build: [--dev-checkpoints] runs every checkpoint against the live game (it changes the save);\n"
           "                 [--dev-console] shows the Economy Debug console (F1 shows and hides it in a window)\n"
#endif
           ;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Options read before the mistake go back along with the message, so the caller has to look at
    // the error first.
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Refers to the element itself, so messages still name the flag after value() has moved i
        // on.
        const std::string& flag = args[i];
        // Moves i onto the value, so the loop doesn't read it as a flag next. False when the flag
        // is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--fast") {
            o.fast = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--offline") {
            o.offline = true;
#if QUILLFEN_DEV_TOOLS
        } else if (flag == "--dev-checkpoints") {
            // Without the developer tools these two branches are gone and the flags are refused as
            // unknown.
            o.devCheckpoints = true;
        } else if (flag == "--dev-console") {
            o.devConsole = true;
#endif
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--data-dir" || flag == "--cloud-dir") {
            if (!value(v) || v.empty()) return fail(flag + " needs a folder");
            (flag == "--data-dir" ? o.dataDir : o.cloudDir) = std::filesystem::path(v);
        } else if (flag == "--connectivity-url") {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (!value(v) || (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0))
                return fail("--connectivity-url needs an http:// or https:// address");
            o.connectivityUrl = v;
        } else if (flag == "--seconds") {
            double s = 0;
            // from_chars also reads "inf" and "nan" as doubles, and nan would pass the s <= 0
            // test, hence isfinite.
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s <= 0)
                return fail("--seconds needs a positive number of seconds");
            o.seconds = s;
        } else if (flag == "--frames") {
            int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n <= 0) return fail("--frames needs a positive whole number");
            o.frames = n;
        } else if (flag == "--seed") {
            // The type sets the range: 4294967296 overflows it, and a minus sign isn't accepted
            // for an unsigned number.
            uint32_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = seed;
        } else if (flag == "--screenshot") {
            // Five characters at least, so ".png" without a name is refused.
            if (!value(v) || v.size() < 5 || v.substr(v.size() - 4) != ".png")
                return fail("--screenshot needs a file name ending in .png");
            o.screenshot = std::filesystem::path(v);
        } else if (flag == "--show-ad") {
            static const std::set<std::string> formats{"rewarded",      "interstitial", "banner",
                                                       "adaptive-banner", "mrec",       "app-open",
                                                       "native-banner", "native-mrec", "native-interstitial"};
            if (!value(v) || !formats.count(v))
                return fail("--show-ad needs rewarded, interstitial, banner, adaptive-banner, mrec, app-open, "
                            "native-banner, native-mrec or native-interstitial");
            o.showAd = v;
        } else if (flag == "--window") {
            if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs a size such as 1080x1920");
        } else {
            return fail("unknown flag '" + flag + "'");
        }
    }
    // Checked after the loop, so the order of the two flags doesn't matter.
    if (o.seconds && o.frames) return fail("--seconds and --frames can't be used together");
    return result;
}

}  // namespace App
