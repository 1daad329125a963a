// SIGTERM and SIGINT end the back office as its own exit does: exit code 0
// within 5 s, no lock file of the embedded engine left, and the database
// opens again at once. Once at the sign-in (the connection is made, so the
// Firebird client's handlers are installed) and once at the main window.
#include <db/demo_station.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It stays outside the unnamed namespace, where it
// would name a different variable.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Names come in directory order, without those starting with a dot. A folder that can't be opened
// gives an empty list, so HasOpen answers false for a process that has gone.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

// True while pid has the file open.
bool HasOpen(pid_t pid, const std::string& file) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    for (const auto& fd : Entries(fds)) {
        // A descriptor may be closed between the listing and this read. With the error code the
        // call then yields an empty path, which matches nothing, where the other overload would
        // throw.
        std::error_code ec;
        if (std::filesystem::read_symlink(fds + fd, ec).string() == file) return true;
    }
    return false;
}

// The parameter is the signal number. The fixture owns the child process and the read end of its
// output pipe.
class Signals : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path());
        platform::sys::ForceDirectories(home_.Path() + "SCRIPTS");
        std::ofstream(home_.Path() + "SCRIPTS/cest_tab.sql")
            << "INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100100', '38151210', 'Catalisadores');\n";
    }
    void TearDown() override {
        // Reached with a pid only when a test stopped early, since a child that was waited for has
        // its pid_ set to 0. Killing and reaping here keeps a failed test from leaving the program
        // running.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    void Start(const char* exe) {
        // The test's four settings go in first and the inherited ones with the same names are
        // skipped, so the child finds each name once, with the test's value.
        std::vector<std::string> env = {"MV_HOME=" + home_.Path(), "MV_DATA=" + data_.Path(),
                                        "FIREBIRD_LOCK=" + lock_.Path(), "QT_QPA_PLATFORM=offscreen"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "MV_HOME=", 8) && std::strncmp(*e, "MV_DATA=", 8) &&
                std::strncmp(*e, "FIREBIRD_LOCK=", 14) && std::strncmp(*e, "QT_QPA_PLATFORM=", 16))
                env.emplace_back(*e);
        std::vector<char*> envp;
        // These pointers lead into the strings of env, which must not change until the spawn is
        // done. The null pointer ends the list.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int fds[2];
        // Close-on-exec keeps the two pipe ends out of the child. The copy made on its standard
        // output doesn't carry the flag and stays open.
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addchdir_np(&actions, home_.Path().c_str());
        char* argv[] = {const_cast<char*>(exe), nullptr};
        const platform::sys::ChildSpawnAttributes attributes;
        ASSERT_EQ(::posix_spawn(&pid_, exe, &actions, attributes.Get(), argv, envp.data()), 0);
        // The parent then closes its own write end. While that stayed open, reading would not
        // report the end of the output after the child had gone.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }

    // What the program printed within ms (all of it once it ended).
    std::string ReadOutput(int ms, const std::string& until = {}) {
        // Output gathers in output_ over all calls, so a marker split between two reads is still
        // found and a later call returns the earlier text too.
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end && (until.empty() || output_.find(until) == std::string::npos)) {
            pollfd p{out_, POLLIN, 0};
            // Waits in slices of 50 ms so that the deadline is looked at again even when the child
            // prints nothing.
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, static_cast<std::size_t>(n));
        }
        return output_;
    }

    // Sends the signal and waits up to 5 s for the end; true when it ended with 0.
    void SignalAndExpectCleanExit(int sig) {
        ASSERT_EQ(::kill(pid_, sig), 0);
        const auto sent = Clock::now();
        int status = 0;
        pid_t done = 0;
        // With WNOHANG the call returns 0 while the child runs and its pid once it has ended, so
        // the loop can watch the clock too.
        while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() - sent < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(done, pid_) << "still running 5 s after the signal";
        // The child is reaped and its number may be reused, so TearDown must not signal it.
        pid_ = 0;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
        // A signal that isn't handled ends the process without an exit code, so this is told apart
        // before the code is read.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_LT(ms, 5000);
        // The engine's lock files of the database go with the last attachment.
        for (const auto& f : Entries(lock_.Path()))
            EXPECT_TRUE(f == "fb_init") << "left behind: " << f;
        // No other process holds the database: it opens here at once.
        platform::db::ConnectionSettings s;
        s.database = station_.database;
        platform::db::Database base(s);
        ASSERT_NO_THROW(base.Open());
        platform::db::Query q(base);
        q.SetSQL("SELECT COUNT(*) FROM EMPRESA");
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    }

    platform::sys::TempFolder home_{"mvsighome"}, data_{"mvsigdata"}, lock_{"mvsiglock"};
    db::DemoStation station_;
    // 0 means no child to end and -1 no pipe to close.
    pid_t pid_ = 0;
    int out_ = -1;
    std::string output_;
};

TEST_P(Signals, AtTheSignInTheProgramEndsCleanly) {
    Start(MV_MIRVANEL_EXE);
    // Nobody answers the sign-in, so the program waits there. The open database file, seen through
    // /proc, is the sign that it has connected.
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (!HasOpen(pid_, station_.database) && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(HasOpen(pid_, station_.database)) << "the program never connected";
    SignalAndExpectCleanExit(GetParam());
}

TEST_P(Signals, AtTheMainWindowTheProgramEndsCleanly) {
    Start(MV_SIGNAL_PROBE_EXE);
    ASSERT_NE(ReadOutput(30000, "ready\n").find("ready\n"), std::string::npos) << output_;
    SignalAndExpectCleanExit(GetParam());
    // Reads what was printed after "ready". For SIGTERM, 15 on Linux, the probe must print "signal
    // 15", which shows that the program noticed the signal and didn't end for another reason.
    EXPECT_NE(ReadOutput(1000).find("signal " + std::to_string(GetParam())), std::string::npos) << output_;
}

// Googletest needs a different suffix for each value, so a third signal would need a name of its
// own here.
INSTANTIATE_TEST_SUITE_P(TermAndInt, Signals, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

}  // namespace
