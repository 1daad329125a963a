/*
 * Gives each test its own database by copying a template file that is built from the scripts on
 * first request. Templates keeps one file per kind for the life of the process, and TempDatabase
 * owns its copy, the folder around it and a connection opened on demand.
 */
#include <db/create_database.h>
#include <db/testing/temp_database.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <unistd.h>

namespace db::testing {

namespace fs = std::filesystem;

namespace {

std::string MakeFolder(const char* prefix) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in tmpl itself, so tmpl then holds the real folder name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    return tmpl + "/";
}

// The file made from the scripts, once per process and kind; removed at exit.
class Templates {
public:
    ~Templates() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    const std::string& Get(bool demo) {
        // Held while the file is built, so a second thread waits for it instead of building
        // another.
        std::lock_guard lock(mutex_);
        std::string& path = demo ? demo_ : plain_;
        if (path.empty()) {
            if (folder_.empty()) folder_ = MakeFolder("mvdbtemplate");
            const std::string file = folder_ + (demo ? "demo.fdb" : "plain.fdb");
            CreateOptions options;
            options.adminPassword = kAdminPassword;
            options.demo = demo;
            options.hashIterations = 1000;  // the hash format is the same; tests need no strength
            CreateDatabase(file, options);
            // Set only after CreateDatabase returns, so a failed build is not taken for a finished
            // template.
            path = file;
        }
        return path;
    }

private:
    std::mutex mutex_;
    std::string folder_, demo_, plain_;
};

Templates& TheTemplates() {
    static Templates templates;
    return templates;
}

}  // namespace

TempDatabase::TempDatabase(bool demo) {
    const std::string& source = TheTemplates().Get(demo);
    folder_ = MakeFolder("mvdbtest");
    path_ = folder_ + "test.fdb";
    fs::copy_file(source, path_);
}

TempDatabase::~TempDatabase() {
    // The connection goes first; left to member destruction, it would outlive the folder removed
    // below.
    db_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

platform::db::ConnectionSettings TempDatabase::Settings() const {
    platform::db::ConnectionSettings s;
    s.database = path_;
    return s;
}

platform::db::Database& TempDatabase::Db() {
    if (!db_) {
        db_ = std::make_unique<platform::db::Database>(Settings());
        db_->Open();
    }
    return *db_;
}

}  // namespace db::testing
