#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The documents opened or saved last, newest first, kept in recent.xml beside config.xml:
//     <RECENT><FILE PATH="/home/me/piece.ptt"/>...</RECENT>
// A list that cannot be read starts empty; one that cannot be written is kept for this run only.
class TRecentFiles {
public:
    static constexpr std::size_t LIMIT = 10;

    // `file` empty: the list lives in memory only.
    explicit TRecentFiles(std::filesystem::path file);

    [[nodiscard]] const std::vector<std::string>& entries() const { return entries_; }
    // Puts `path` first (an entry already there moves up), keeps the newest ten, and writes the list.
    void add(const std::string& path);
    void remove(const std::string& path);
    void clear();

private:
    void load();
    void save() const;

    std::filesystem::path file_;
    std::vector<std::string> entries_;
};
