#include "integrador/processos.h"

#include <platform/sys/error.h>
#include <platform/sys/process.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace integrador {

namespace fs = std::filesystem;

namespace {

std::string Resolvido(const std::string& caminho) {
    std::error_code ec;
    const auto p = fs::weakly_canonical(fs::absolute(caminho, ec), ec);
    return ec ? caminho : p.string();
}

// Pids of this user's live processes whose executable is `alvo`, in pid order.
std::vector<int> Processos(const std::string& caminho) {
    const std::string alvo = Resolvido(caminho);
    std::vector<int> pids;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string nome = e.path().filename().string();
        if (nome.empty() || nome.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec2;
        const auto exe = fs::read_symlink(e.path() / "exe", ec2);
        if (ec2 || exe.string() != alvo) continue;
        pids.push_back(std::stoi(nome));
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool Vivo(int pid) {
    std::error_code ec;
    (void)fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    return !ec;
}

}  // namespace

int ContaProcessos(const std::string& caminho) { return static_cast<int>(Processos(caminho).size()); }

bool EncerraProcesso(const std::string& caminho, int n, int esperaMs) {
    std::vector<int> alvos;
    for (int pid : Processos(caminho)) {
        if (static_cast<int>(alvos.size()) >= n) break;
        if (pid == ::getpid()) continue;
        if (::kill(pid, SIGTERM) == 0) alvos.push_back(pid);
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    for (;;) {
        bool algum = false;
        for (int pid : alvos) algum = algum || Vivo(pid);
        if (!algum) return true;
        if (std::chrono::steady_clock::now() >= limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool AguardaSemProcessos(const std::string& caminho, int limiteMs, int passoMs) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    while (ContaProcessos(caminho) > 0) {
        if (std::chrono::steady_clock::now() >= limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(passoMs));
    }
    return true;
}

bool IniciaPrograma(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(caminho.c_str(), X_OK) != 0)
        return false;
    const std::string pasta = fs::path(caminho).parent_path().string();
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    if (!pasta.empty()) posix_spawn_file_actions_addchdir_np(&acoes, pasta.c_str());
    platform::sys::ChildSpawnAttributes atributos;
    std::string arg0 = caminho;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, caminho.c_str(), &acoes, atributos.Get(), argv, environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (rc != 0) return false;
    // Reaped when it ends, so that a closed monitor is seen as gone.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool ArquivoEmUso(const std::string& caminho) {
    std::error_code ec;
    if (!fs::exists(caminho, ec)) throw platform::sys::Exception("O arquivo \"" + caminho + "\" não existe");
    const std::string alvo = Resolvido(caminho);
    // Anyone else with the file open: its writer has not finished.
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string nome = e.path().filename().string();
        if (nome.empty() || nome.find_first_not_of("0123456789") != std::string::npos) continue;
        if (std::stoi(nome) == ::getpid()) continue;
        std::error_code ec2;
        for (const auto& fd : fs::directory_iterator(e.path() / "fd", ec2)) {
            std::error_code ec3;
            if (fs::read_symlink(fd.path(), ec3).string() == alvo && !ec3) return true;
        }
    }
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool travado = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return travado;
}

}  // namespace integrador
