#pragma once
#include <string>

// Shared pieces of the developer checkpoints: verdict words, tolerances and number texts.
namespace Checkpoints {

// "OK" or "MISMATCH".
const char* Verdict(bool ok);
// |actual - expected| <= max(|expected| x relative, floor).
bool Within(double actual, double expected, double relative, double floor);
// The shortest text that reads back as the same number, as a raw figure in a verdict line.
std::string Raw(double value);
std::string Bool(bool value);  // "True" or "False"
// Logs the line; a failed check also logs errorLine as an error.
void Report(bool ok, const std::string& line, const std::string& errorLine);
// "[v] label → Actual: a  Expected: e", passing when the two texts are equal.
bool LogEqual(const std::string& label, const std::string& actual, const std::string& expected);
// "[v] label → Actual: A (a)  Expected: E (e)" plus tail, with display texts and "0.##" raw figures,
// passing within max(|expected| x tolerance, 0.5).
bool LogNear(const std::string& label, double actual, double expected, double tolerance, const std::string& tail = "");

}  // namespace Checkpoints
