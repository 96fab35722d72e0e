#include "game/Utils/SQLiteSaveStore.h"

namespace Quillfen::Utils {

SQLiteSaveStore::SQLiteSaveStore(std::filesystem::path databasePath, std::filesystem::path legacyPath)
    : databasePath_(std::move(databasePath)), legacyPath_(std::move(legacyPath)) {}

}  // namespace Quillfen::Utils
