/*
 * Reads, writes and hands out the two keys of an installation. Reading checks that the file
 * exists, is closed to other users and can be opened before it parses any content. Writing goes
 * through a temporary file that replaces the real one once it is on disk.
 */
#include "chaves.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <platform/cert/crypto.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include "fiscal/paf/aac.h"
#include "fiscal/paf/ead.h"

namespace fiscal::paf {

namespace sys = platform::sys;

std::string ArquivoChavesPAF() { return sys::FindFileNoCase(sys::ProgramFolder(), "paf_chaves.ini"); }

TOrviPAFChaves LerChavesPAF(const std::string& arquivo) {
  struct stat st {};
  if (::stat(arquivo.c_str(), &st) != 0)
    throw EOrviPAFChaves("Arquivo de chaves do PAF-ECF \"" + arquivo + "\" não encontrado");
  // Any permission bit for group or others refuses the file: 0600 and 0400 pass, 0640 does not.
  if (st.st_mode & 077)
    throw EOrviPAFChaves("Arquivo de chaves do PAF-ECF \"" + arquivo +
                         "\" pode ser lido por outros usuários: deixe-o legível somente pelo dono (modo 600)");
  if (::access(arquivo.c_str(), R_OK) != 0)
    throw EOrviPAFChaves("Arquivo de chaves do PAF-ECF \"" + arquivo + "\" não pode ser lido");
  sys::TIniFile ini(arquivo);
  TOrviPAFChaves chaves;
  chaves.ChaveAAC = ini.ReadString("PAF", "ChaveAAC");
  std::string pem = ini.ReadString("PAF", "ChavePrivadaPadrao");
  // A decoding error is turned into EOrviPAFChaves, the same type as the other failures here, with
  // the file named in the message.
  try {
    chaves.ChavePrivadaPadrao = pem.empty() ? std::string() : platform::cert::base64Decode(pem);
  } catch (const std::exception&) {
    throw EOrviPAFChaves("Arquivo de chaves do PAF-ECF \"" + arquivo + "\": ChavePrivadaPadrao inválida");
  }
  return chaves;
}

void GravarChavesPAF(const TOrviPAFChaves& chaves, const std::string& arquivo) {
  std::string texto = "[PAF]\r\nChaveAAC=" + chaves.ChaveAAC +
                      "\r\nChavePrivadaPadrao=" + platform::cert::base64Encode(chaves.ChavePrivadaPadrao) + "\r\n";
  // The temporary file lies in the target's folder, and mkstemp overwrites the X's in this string
  // with the real name.
  std::string temp = arquivo + ".XXXXXX";
  int fd = ::mkstemp(temp.data());  // created 0600
  if (fd < 0)
    throw EOrviPAFChaves("Não foi possível gravar o arquivo de chaves \"" + arquivo + "\": " + std::strerror(errno));
  bool ok = ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size()) && ::fsync(fd) == 0;
  // errno is saved at once because the close and unlink below may change it before the message is
  // built.
  int erro = errno;
  // close stands first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  if (ok && !sys::ReplaceFileDurably(temp, arquivo)) {
    ok = false;
    erro = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    throw EOrviPAFChaves("Não foi possível gravar o arquivo de chaves \"" + arquivo + "\": " + std::strerror(erro));
  }
}

void AplicarChavesPAF(const TOrviPAFChaves& chaves, TOrviAAC& aac, TOrviEAD& ead) {
  // The callback captures its own copy of the key, so it stays valid after `chaves` is gone.
  std::string chave = chaves.ChaveAAC;
  aac.OnGetChave = [chave](std::string& resposta) { resposta = chave; };
  ead.ChavePrivadaPadrao = chaves.ChavePrivadaPadrao;
}

}  // namespace fiscal::paf
