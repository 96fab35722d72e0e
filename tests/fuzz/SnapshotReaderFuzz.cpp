// libFuzzer target for the snapshot reader: any bytes must give a snapshot or a refusal, never a
// crash, a leak or undefined behaviour; an accepted snapshot must write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Utils/GameSaveData.h"

namespace {

int FuzzSnapshotReader(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto snapshot = Quillfen::Utils::GameSaveData::FromJsonText(text);
    if (!snapshot) return 0;
    const std::string written = snapshot->ToJsonText();
    const auto again = Quillfen::Utils::GameSaveData::FromJsonText(written);
    if (!again || again->ToJsonText() != written) std::abort();
    return 0;
}

}  // namespace

#ifndef QUILLFEN_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzSnapshotReader(data, size); }
#endif
