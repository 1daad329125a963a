#pragma once
// The one-time sign-in token a program hands to a program it starts (the
// point of sale to the NF-e program): a file only the user may read, naming
// the user. The command line carries the file's path; a password never goes
// on a command line. Header-only, so programs without the form layer use it.
#include <platform/sys/error.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

namespace common {

// Creates the token file for `usuario` in `pasta`; its path. Raises when
// the file cannot be written.
inline std::string CriaTokenEntrada(const std::string& pasta, const std::string& usuario) {
    namespace sys = platform::sys;
    std::random_device rd;
    static const char* kHex = "0123456789abcdef";
    std::string nome = "entrada-";
    for (int i = 0; i < 32; ++i) nome += kHex[rd() % 16];
    const std::string arquivo = sys::IncludeTrailingPathDelimiter(pasta) + nome + ".tok";
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) throw sys::Exception("Não foi possível criar o arquivo de entrada");
    const std::string conteudo = usuario + "\n";
    const bool ok = ::write(fd, conteudo.data(), conteudo.size()) == static_cast<ssize_t>(conteudo.size());
    ::close(fd);
    if (!ok) {
        ::unlink(arquivo.c_str());
        throw sys::Exception("Não foi possível gravar o arquivo de entrada");
    }
    return arquivo;
}

// True when `arquivo` is such a token for `usuario`: a regular file of this
// user, mode 0600, naming that user. The file is removed in every case.
inline bool ConsomeTokenEntrada(const std::string& arquivo, const std::string& usuario) {
    struct stat st {};
    const bool existe = ::lstat(arquivo.c_str(), &st) == 0;
    bool ok = existe && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0600;
    if (ok) {
        std::ifstream in(arquivo);
        std::string linha;
        std::getline(in, linha);
        ok = !usuario.empty() && platform::util::Trim(linha) == platform::util::Trim(usuario);
    }
    if (existe) ::unlink(arquivo.c_str());
    return ok;
}

}  // namespace common
