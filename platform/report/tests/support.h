#pragma once
// Helpers of the report tests: unique temporary folders, the command-line
// tools that read outputs back (pdftotext, pdfinfo, zbarimg), a fresh
// Firebird file and small in-memory datasets.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace reporttest {

// Midday of 2026-12-19, so dates and times print the same on every run.
inline constexpr double kFixedNow = 46375.5;

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "report";
        path_ = std::filesystem::temp_directory_path() /
                ("mvreport_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" + sanitize(name));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    static std::string sanitize(std::string s) {
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    }
    std::filesystem::path path_;
};

inline std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
    return out;
}

inline bool haveTool(const std::string& tool) { return !run("command -v " + tool + " 2>/dev/null").empty(); }

inline std::string pdfText(const std::string& pdf) { return run("pdftotext -layout '" + pdf + "' - 2>/dev/null"); }

inline int pdfPages(const std::string& pdf) {
    const std::string info = run("pdfinfo '" + pdf + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// "QR-Code:..." / "CODE-128:..." lines of zbarimg, one per symbol found.
inline std::vector<std::string> zbar(const std::string& image) {
    std::vector<std::string> lines;
    std::string out = run("zbarimg --quiet '" + image + "' 2>/dev/null");
    size_t start = 0;
    for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(out.substr(start, nl - start));
    return lines;
}

inline size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A new, empty database file with the embedded engine.
class FirebirdFile {
public:
    FirebirdFile() : db_(settings(dir_.file("report.fdb"))) { db_.Create(); }
    platform::db::Database& db() { return db_; }
    void exec(const std::string& sql) {
        platform::db::Query q(db_);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    void commit() { db_.DefaultTransaction().Commit(); }
    const TempDir& dir() const { return dir_; }

private:
    static platform::db::ConnectionSettings settings(const std::string& path) {
        platform::db::ConnectionSettings s;
        s.database = path;
        return s;
    }
    TempDir dir_;
    platform::db::Database db_;
};

}  // namespace reporttest
