// libFuzzer target for the simulated store's ledger: any bytes give a ledger (with a count of the
// records that could not be read) or a refusal, never a throw or a crash; what was read writes
// back as a clean ledger that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/StoreSimulator.h"

namespace {

int FuzzStoreLedger(const uint8_t* data, size_t size) {
    using Platform::StoreSimulator;
    const auto state = StoreSimulator::ParseState(std::string(reinterpret_cast<const char*>(data), size));
    if (!state) return 0;
    const std::string written = StoreSimulator::StateText(*state);
    const auto again = StoreSimulator::ParseState(written);
    if (!again || again->unreadable != 0 || StoreSimulator::StateText(*again) != written) std::abort();
    return 0;
}

}  // namespace

#ifndef QUILLFEN_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzStoreLedger(data, size); }
#endif
