/*
 * Checks process starting, listing and killing, the per-name instance lock and the log writer
 * against the real system: real children, signals, files and threads, with no mocks. Tests that
 * touch files work in a TempFolder of their own. A child started without waiting has to be
 * collected with WaitProcess, which also yields the exit code the test checks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/sys/log.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/sys/single_instance.h>

namespace platform::sys {
namespace {

// Binary mode keeps line ends as written, so comparisons are byte for byte. A file that cannot be
// opened reads as an empty string, not as an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Process, ExitCodeAndLiteralArguments) {
    TempFolder tmp("proctest");
    EXPECT_EQ(StartProcess("/bin/sh", {"-c", "exit 3"}, true).exitCode, 3);
    // The argument reaches the program as one literal value, never a shell line.
    const std::string out = tmp.File("out.txt");
    const std::string tricky = "a b; rm -rf x $(id) 'q'";
    // After -c and the script, sh takes the next argument as $0, so tricky lands in $1 and out in
    // $2. printf '%s' adds no newline, which lets the file equal tricky exactly.
    StartProcess("sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", tricky, out}, true);
    EXPECT_EQ(ReadAll(out), tricky);
    EXPECT_THROW(StartProcess(tmp.File("no-such-program"), {}, true), Exception);
}

// A program that blocks SIGTERM for its event loop does not pass the block on.
TEST(Process, AChildOfABlockingProgramCanBeEnded) {
    sigset_t term, old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &term, &old), 0);
    // A signal mask survives fork and exec, so the child must start while SIGTERM is still blocked
    // here; otherwise the test would prove nothing.
    const ProcessResult child = StartProcess("sleep", {"30"}, false);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
    // Death by signal is reported the shell's way: SIGTERM is 15, so 143 is expected.
    EXPECT_EQ(WaitProcess(child.pid), 128 + SIGTERM);
}

TEST(Process, ListAndKillByName) {
    TempFolder tmp("proctest");
    // A uniquely named program, so no other process of the machine matches.
    const std::string name = "mvchild" + std::to_string(::getpid());
    const std::string link = tmp.File(name);
    ASSERT_EQ(::symlink("/bin/sleep", link.c_str()), 0);
    const ProcessResult child = StartProcess(link, {"30"}, false);
    ASSERT_GT(child.pid, 0);

    std::vector<ProcessInfo> found;
    for (int i = 0; i < 200 && found.empty(); ++i) {  // until the child has exec'd
        // The name matches with an .EXE ending that the link lacks. At most 200 tries of 5 ms give
        // the child about a second to appear.
        found = ListProcesses(name + ".EXE");
        if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pid, child.pid);
    EXPECT_EQ(KillProcessByName(name), 1);
    EXPECT_EQ(WaitProcess(child.pid), 128 + SIGTERM);
    EXPECT_TRUE(ListProcesses(name).empty());
}

TEST(SingleInstance, SecondHolderSeesItRunning) {
    TempFolder tmp("locktest");
    {
        SingleInstance first("MVNFCe", tmp.Path());
        EXPECT_FALSE(first.AlreadyRunning());
        SingleInstance second("MVNFCe", tmp.Path());
        EXPECT_TRUE(second.AlreadyRunning());
        SingleInstance other("MVNFe", tmp.Path());
        EXPECT_FALSE(other.AlreadyRunning());
    }
    // The inner scope has destroyed the first holder, so the same name can be taken again.
    SingleInstance again("MVNFCe", tmp.Path());
    EXPECT_FALSE(again.AlreadyRunning());
    SingleInstance odd("../../etc/x", tmp.Path());  // stays inside the lock folder
    EXPECT_FALSE(odd.AlreadyRunning());
    // Each slash of the name becomes an underscore while the dots stay.
    EXPECT_TRUE(FileExists(tmp.File(".._.._etc_x.lock")));
}

TEST(AppendLog, OneLinePerEntryWithDateAndTime) {
    TempFolder tmp("logtest");
    const std::string file = tmp.File("logPDV.txt");
    SetFixedNow(EncodeDateTime(2024, 5, 10, 14, 30, 5));
    AppendLog(file, "TDM.DestroyImg: erro");
    // CR and LF each turn into one space, so the lone \r leaves one and \r\n leaves two.
    AppendLog(file, "Erro ao Enviar Nota:\rRejeição\r\nfim");
    ClearFixedNow();
    EXPECT_EQ(ReadAll(file),
              "10/05/2024 14:30:05: TDM.DestroyImg: erro\n"
              "10/05/2024 14:30:05: Erro ao Enviar Nota: Rejeição  fim\n");
    EXPECT_THROW(AppendLog(tmp.File("no/such/dir/log.txt"), "x"), Exception);
}

TEST(AppendLog, ThreadsKeepLinesWhole) {
    TempFolder tmp("logtest");
    const std::string file = tmp.File("log.txt");
    const std::string text(200, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) AppendLog(file, text);
        });
    for (auto& th : threads) th.join();
    std::ifstream in(file);
    int lines = 0;
    // The prefix is 19 characters of date and time plus a colon and a space, 21 in all, so each
    // line has 221. Interleaved writes would change a length or the count of 8 x 100 lines.
    for (std::string line; std::getline(in, line); ++lines) ASSERT_EQ(line.size(), 21 + text.size());
    EXPECT_EQ(lines, 800);
}

}  // namespace
}  // namespace platform::sys
