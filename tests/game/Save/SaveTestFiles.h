#pragma once
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Small file helpers the save tests share: raw SQLite access and whole-file bytes.
namespace SaveTest {

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A database in the store's schema holding text in row 1 (no row when text is none).
void MakeDatabase(const std::filesystem::path& path, const std::optional<std::string>& text, int userVersion = 1);
int64_t UserVersion(const std::filesystem::path& path);
std::optional<std::string> RowText(const std::filesystem::path& path);
std::vector<std::string> RecoveryTexts(const std::filesystem::path& path);
void ExecSql(const std::filesystem::path& path, const std::string& sql);

// While it lives, no file of this process can grow: writes fail as they do on a full disk.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace SaveTest
