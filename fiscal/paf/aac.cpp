/*
 * Keeps an encrypted INI file and its copy in memory in step. Opening decrypts the bytes, checks
 * the closing CRC line and parses into scratch values before replacing identPAF_ and params_;
 * saving builds the text from them, encrypts it and swaps the file. mtime_ links the two sides:
 * the lookups and updates first reload a file whose time differs, which invalidates pointers to
 * listed ECFs. GravarDadosSH, GravarDadosPAF and GravarConfigApp govern both directions, so a file
 * saved without a part is refused when opened with that flag on.
 */
#include "aac.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "fiscal/paf/crc16.h"

namespace fiscal::paf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

const char* const kSemNome = "Nome do Arquivo não Informado em: OrviAAC.NomeArquivoAux";
const char* const kSemChave = "Chave não informada ou Evento OrviAAC.OnGetChave não programado";
// Default asked for when reading the numbered lists: getting it back means the key is absent and
// the list has ended.
const char* const kFim = "*FIM*";

// Pads to four digits, so 7 gives "0007". Writing and reading both build their keys here and must
// keep the same form.
std::string Indice4(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", i);
  return buf;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // Goes through unsigned char because tolower is undefined for negative values, which accented
  // bytes can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An INI text held in memory; section and key names are matched without regard to case.
class IniTexto {
 public:
  // Lines before the first section and lines without "=" are ignored. Only the first "=" splits,
  // so "A=b=c" is key "a" with value "b=c".
  explicit IniTexto(std::string_view texto) {
    std::map<std::string, std::string>* atual = nullptr;
    std::istringstream in{std::string(texto)};
    for (std::string linha; std::getline(in, linha);) {
      std::string t = util::Trim(linha);
      if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
        // Creates the section even if no key follows, so Secao finds an empty one. A repeated
        // header goes on filling the same map, and the pointer stays valid because map nodes do
        // not move.
        atual = &secoes_[Lower(util::Trim(t.substr(1, t.size() - 2)))];
        continue;
      }
      std::size_t eq = t.find('=');
      if (!atual || eq == std::string::npos) continue;
      // try_emplace keeps the first value when a key is repeated in its section.
      atual->try_emplace(Lower(util::Trim(t.substr(0, eq))), util::Trim(t.substr(eq + 1)));
    }
  }
  bool Secao(std::string_view s) const { return secoes_.count(Lower(s)) > 0; }
  std::string Le(std::string_view secao, std::string_view chave, std::string_view def = {}) const {
    auto s = secoes_.find(Lower(secao));
    if (s == secoes_.end()) return std::string(def);
    auto k = s->second.find(Lower(chave));
    return k == s->second.end() ? std::string(def) : k->second;
  }
  int LeInt(std::string_view secao, std::string_view chave, int def) const {
    // A missing key and a value that is not an integer both give def.
    return sys::StrToIntDef(Le(secao, chave), def);
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> secoes_;
};

// The INI text as the file holds it: sections in order, one empty line after
// each; a section without keys is left out, as the INI writer of the stations does.
class IniEscrita {
 public:
  // The name is only held back here; the first Valor writes the header. Another Secao before that
  // drops it.
  void Secao(std::string_view nome) {
    Fecha();
    pendente_ = std::string(nome);
  }
  void Valor(std::string_view chave, std::string_view valor) {
    if (!pendente_.empty()) {
      texto_ += "[" + pendente_ + "]\r\n";
      pendente_.clear();
      aberta_ = true;
    }
    texto_ += std::string(chave) + "=" + std::string(valor) + "\r\n";
  }
  std::string Texto() {
    Fecha();
    return texto_;
  }

 private:
  // Adds the empty line only after a section that was really written, and forgets a name still
  // waiting.
  void Fecha() {
    if (aberta_) texto_ += "\r\n";
    aberta_ = false;
    pendente_.clear();
  }
  std::string texto_, pendente_;
  bool aberta_ = false;
};

// Gives local time, with nanoseconds cut down to milliseconds: 123456789 becomes 123. That loses
// precision, which is why reload checks compare the timespec and not this value.
TDateTime TimespecParaDateTime(const struct timespec& ts) {
  time_t secs = ts.tv_sec;
  struct tm lt {};
  localtime_r(&secs, &lt);
  return sys::EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) +
         sys::EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

std::string LeArquivo(const std::string& nome) {
  // Binary mode, since the content is encrypted and no byte may be translated.
  std::ifstream in(nome, std::ios::binary);
  if (!in) throw sys::Exception("Não foi possível abrir o arquivo \"" + nome + "\"");
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw sys::Exception("Erro ao ler o arquivo \"" + nome + "\"");
  return ss.str();
}

// Reads errno, so it must be called before another system call can change it.
std::string ErroSistema(const std::string& acao, const std::string& nome) {
  return acao + " \"" + nome + "\": " + std::strerror(errno);
}

// Writes all bytes to fd, retrying short writes.
bool GravaTudo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal that interrupts the call before any byte was written is no failure. A result of 0
    // is treated as one below, which keeps the loop from running forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes the bytes to a temporary file beside `nome`, forced to disk when asked,
// and only then puts it in place of `nome`. Nothing changes at `nome` on failure.
void SubstituiArquivo(const std::string& nome, std::string_view bytes, bool flush) {
  // The temporary file sits in the same folder because rename replaces a file in one step only
  // within one file system. mkstemp writes the final name into `modelo`.
  std::string modelo = nome + ".XXXXXX";
  int fd = ::mkstemp(modelo.data());
  if (fd < 0) throw sys::Exception(ErroSistema("Não foi possível gravar o arquivo", nome));
  struct stat st {};
  // mkstemp creates the file for its owner alone, so the permissions of the file being replaced
  // are carried over, or 0644 is used for a new one.
  mode_t modo = ::stat(nome.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // The content reaches the disk before the rename; the other order could leave the name pointing
  // at an incomplete file after a crash.
  bool ok = ::fchmod(fd, modo) == 0 && GravaTudo(fd, bytes) && (!flush || ::fsync(fd) == 0);
  int erro = errno;
  // close stands first in the expression so that the descriptor is released even when an earlier
  // step failed. Its own failure counts as a failed write.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(modelo.c_str(), nome.c_str()) != 0) {
    ok = false;
    erro = errno;
  }
  if (!ok) {
    ::unlink(modelo.c_str());
    // unlink may have changed errno, and the message is built from it.
    errno = erro;
    throw sys::Exception(ErroSistema("Erro ao gravar o arquivo", nome));
  }
  // The rename is an entry in the folder, so the folder has to be flushed as well for the new name
  // to survive a crash. The new file is already in place, so a failure here is not reported.
  if (flush) {
    int dir = ::open(sys::ExtractFilePath(nome).empty() ? "." : sys::ExtractFilePath(nome).c_str(), O_RDONLY);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
}

}  // namespace

TOrviAAC::TOrviAAC() = default;

void TOrviAAC::SetNomeArquivoAux(std::string_view nome) {
  if (nome == nomeArquivoAux_) return;
  nomeArquivoAux_ = std::string(nome);
  // A name with a backslash is mapped as a Windows path, one with a slash is used as given, and a
  // bare name such as "aux.dat" is looked for in the program folder.
  if (nome.find('\\') != std::string_view::npos)
    nomeCompleto_ = sys::MapWindowsPath(nome);
  else if (nome.find('/') != std::string_view::npos)
    nomeCompleto_ = nomeArquivoAux_;
  else
    nomeCompleto_ = sys::ProgramFolder() + nomeArquivoAux_;
}

// Without a handler the key is empty; ChaveObrigatoria turns that into an exception for the
// built-in cipher.
std::string TOrviAAC::Chave() const {
  std::string chave;
  if (OnGetChave) OnGetChave(chave);
  return chave;
}

std::string TOrviAAC::ChaveObrigatoria() const {
  std::string chave = Chave();
  if (chave.empty()) throw EOrviAAC_SemChave(kSemChave);
  return chave;
}

// XOR with the repeated key, so the same call encrypts and decrypts: 'A' (65) with 'B' (66) gives
// 3, and 3 with 66 gives 65 again. The text must hold no zero byte, because one would become the
// key byte and be read back as that. An empty key returns the text as it is.
std::string TOrviAAC::Cifra(std::string_view texto, std::string_view chave) {
  std::string out(texto);
  if (chave.empty()) return out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    char k = chave[i % chave.size()];
    // Equal bytes stay: the scramble never produces a zero byte.
    if (out[i] != k) out[i] = static_cast<char>(out[i] ^ k);
  }
  return out;
}

void TOrviAAC::GravaLog(std::string_view texto) const {
  // An empty ArqLOG turns logging off. A log that cannot be opened is skipped, so logging does not
  // stop the operation being logged.
  if (ArqLOG.empty()) return;
  std::string linha = sys::FormatDateTime("dd/mm hh:nn:ss:zzz", sys::Now()) + " - " + std::string(texto) + "\r\n";
  if (std::FILE* f = std::fopen(ArqLOG.c_str(), "ab")) {
    std::fwrite(linha.data(), 1, linha.size(), f);
    std::fclose(f);
  }
}

// On failure mtime is left untouched.
bool TOrviAAC::LeDataHoraArquivo(struct timespec& mtime) const {
  struct stat st {};
  if (nomeCompleto_.empty() || ::stat(nomeCompleto_.c_str(), &st) != 0) return false;
  mtime = st.st_mtim;
  return true;
}

void TOrviAAC::AbrirArquivo() {
  GravaLog("AbrirArquivo");
  bool continua = true;
  if (OnAntesAbrirArquivo) OnAntesAbrirArquivo(continua);
  // A handler that refuses ends the call without an exception, and the data in memory stays as it
  // was.
  if (!continua) {
    GravaLog("AbrirArquivo abortado");
    return;
  }
  if (nomeArquivoAux_.empty()) throw EOrviAAC_SemNomeArquivo(kSemNome);
  struct timespec mtime {};
  // The time is taken before the content is read. If the file changes in between, the older time
  // is the one remembered and the next check reloads it.
  if (!sys::FileExists(nomeCompleto_) || !LeDataHoraArquivo(mtime))
    throw EOrviAAC_ArqNaoEncontrado("Arquivo Auxiliar Criptografado\r\n\"" + nomeArquivoAux_ + "\"\r\nnão encontrado");
  std::string bytes = LeArquivo(nomeCompleto_);

  std::string texto;
  // The handler takes the place of the built-in cipher, so no key is asked for on this path.
  if (OnDeCrypt) {
    OnDeCrypt(bytes, texto);
    if (texto.empty()) throw EOrviAAC_SemResposta("Evento OrviACC.OnDeCrypt não informou a resposta");
  } else {
    texto = Cifra(bytes, ChaveObrigatoria());
  }
  // Removes the line break after the check line, so that its digits run to the end of the text.
  texto = std::string(util::Trim(texto));

  // The check line is the text's last line, "CRC:" and digits only: a value holding the
  // same text cannot shadow it, and a file whose check line was cut off is no valid file.
  bool valido = false;
  std::size_t pos = texto.rfind("CRC:");
  if (pos != std::string::npos && (pos == 0 || texto[pos - 1] == '\n')) {
    const std::string numero = texto.substr(pos + 4);
    // Five digits are enough for 65535, the largest 16-bit CRC, and keep stoi within range.
    const bool digitos = !numero.empty() && numero.size() <= 5 &&
                         numero.find_first_not_of("0123456789") == std::string::npos;
    // The CRC covers everything before "CRC:", including the preceding line break, which is the
    // same range TextoArquivo sums. It is taken on the Cp1252 bytes, before the conversion below.
    valido = digitos && std::stoi(numero) == CRC16ARC(std::string_view(texto).substr(0, pos));
  }

  // Everything is read into scratch objects first; only a good file is taken over.
  IniTexto ini(sys::Cp1252ToUtf8(texto));
  TOrviECFEmpresa empresa = identPAF_.Empresa;
  TOrviECFInfoPaf paf = identPAF_.Paf;
  std::string laudo = identPAF_.NumeroLaudo, credenciamento = identPAF_.NumeroCredencimento,
              versaoER = identPAF_.VersaoER;
  TDateTime dataLaudo = identPAF_.DataLaudo;

  if (GravarDadosSH) {
    if (ini.Secao("SH")) {
      empresa.SetCNPJ(ini.Le("SH", "CNPJ"));
      empresa.RazaoSocial = ini.Le("SH", "Nome");
      empresa.Cep = ini.Le("SH", "Cep");
      empresa.Cidade = ini.Le("SH", "Cidade");
      empresa.Contato = ini.Le("SH", "Contato");
      empresa.Email = ini.Le("SH", "Email");
      empresa.Endereco = ini.Le("SH", "Endereco");
      empresa.SetIE(ini.Le("SH", "IE"));
      empresa.SetIM(ini.Le("SH", "IM"));
      empresa.Telefone = ini.Le("SH", "Telefone");
      empresa.Uf = ini.Le("SH", "Uf");
    } else {
      // A section that the flags require but the file lacks makes the file invalid, even when the
      // CRC matches.
      valido = false;
    }
  }
  if (GravarDadosPAF && valido) {
    if (ini.Secao("PAF")) {
      paf.Nome = ini.Le("PAF", "Nome");
      paf.SetVersao(ini.Le("PAF", "Versao"));
      paf.Linguagem = ini.Le("PAF", "Linguagem");
      paf.BancoDados = ini.Le("PAF", "BancoDados");
      paf.SistemaOperacional = ini.Le("PAF", "SistemaOperacional");
      laudo = ini.Le("PAF", "NumeroLaudo");
      // A date that cannot be read becomes 0 rather than keeping the one already in memory.
      if (!sys::TryStrToDate(ini.Le("PAF", "EmissaoLaudo"), dataLaudo)) dataLaudo = 0;
      credenciamento = ini.Le("PAF", "NumeroCredencimento");
      versaoER = ini.Le("PAF", "VersaoER");
      paf.PrincipalExe.SetNome(ini.Le("PAF", "NomeExe"));
      paf.PrincipalExe.SetMD5(ini.Le("PAF", "MD5Exe"));
      int tf = ini.LeInt("PAF", "TipoFuncionamento", 0), td = ini.LeInt("PAF", "TipoDesenvolvimento", 0),
          ti = ini.LeInt("PAF", "IntegracaoPAFECF", 0);
      // Numbers outside the known values fall back to 0: a stored 7 is read as 0. This keeps the
      // casts within the enums.
      paf.TipoFuncionamento = static_cast<TOrviPAFTipoFuncionamento>(tf >= 0 && tf <= 2 ? tf : 0);
      paf.TipoDesenvolvimento = static_cast<TOrviPAFTipoDesenvolvimento>(td >= 0 && td <= 2 ? td : 0);
      paf.IntegracaoPAFECF = static_cast<TOrviPAFTipoIntegracao>(ti >= 0 && ti <= 3 ? ti : 0);
      paf.PerfilRequisitos = ini.Le("PAF", "PerfilRequisitos");
      paf.UFContribuinte = ini.Le("PAF", "UFContribuinte");
    } else {
      valido = false;
    }
  }
  if (GravarConfigApp && valido) {
    if (ini.Secao("PAF")) {
      // A requirement missing from the file is read as off.
      for (std::size_t i = 0; i < kRequisitosPAF.size(); ++i)
        paf.Requisito(i) = ini.LeInt("PAF", kRequisitosPAF[i], 0) != 0;
    } else {
      valido = false;
    }
  }
  if (!valido) {
    // Only the displayed file time is reset; identPAF_ and params_ keep what they held before the
    // call.
    dtHrArquivo_ = 0;
    throw EOrviAAC_ArquivoInvalido("Arquivo: " + nomeArquivoAux_ + " inválido");
  }

  TOrviAACECFs ecfs;
  // Reading stops at the first missing number: with ECF_0000, ECF_0001 and ECF_0003 two entries
  // are loaded. The writer therefore numbers without gaps, starting at 0.
  for (int i = 0;; ++i) {
    std::string linha = ini.Le("ECFs", "ECF_" + Indice4(i), kFim);
    if (linha == kFim) break;
    ecfs.New()->SetLinhaDados(linha);
  }
  std::vector<std::string> params;
  for (int i = 0;; ++i) {
    std::string linha = ini.Le("Params", "L_" + Indice4(i), kFim);
    if (linha == kFim) break;
    params.push_back(linha);
  }

  // From here on the file has been accepted and the scratch values replace the old ones. The ECF
  // list is replaced too, so pointers handed out by AchaECF end here.
  identPAF_.Empresa = empresa;
  identPAF_.Paf = paf;
  identPAF_.NumeroLaudo = laudo;
  identPAF_.DataLaudo = dataLaudo;
  identPAF_.NumeroCredencimento = credenciamento;
  identPAF_.VersaoER = versaoER;
  identPAF_.ArquivoListaAutenticados.SetMD5(ini.Le("PAF", "MD5"));
  identPAF_.ECFsAutorizados = std::move(ecfs);
  params_ = std::move(params);
  mtime_ = mtime;
  dtHrArquivo_ = TimespecParaDateTime(mtime);
  if (OnDepoisAbrirArquivo) OnDepoisAbrirArquivo();
}

// Writes the keys that AbrirArquivo reads; a key renamed on one side only would come back empty.
std::string TOrviAAC::TextoArquivo() const {
  const TOrviECFEmpresa& sh = identPAF_.Empresa;
  const TOrviECFInfoPaf& paf = identPAF_.Paf;
  IniEscrita ini;
  if (GravarDadosSH) {
    ini.Secao("SH");
    ini.Valor("CNPJ", sh.CNPJ());
    ini.Valor("Nome", sh.RazaoSocial);
    ini.Valor("Cep", sh.Cep);
    ini.Valor("Cidade", sh.Cidade);
    ini.Valor("Contato", sh.Contato);
    ini.Valor("Email", sh.Email);
    ini.Valor("Endereco", sh.Endereco);
    ini.Valor("IE", sh.IE());
    ini.Valor("IM", sh.IM());
    ini.Valor("Telefone", sh.Telefone);
    ini.Valor("Uf", sh.Uf);
  }
  ini.Secao("PAF");
  if (GravarDadosPAF) {
    ini.Valor("Nome", paf.Nome);
    ini.Valor("Versao", paf.Versao());
    ini.Valor("Linguagem", paf.Linguagem);
    ini.Valor("BancoDados", paf.BancoDados);
    ini.Valor("SistemaOperacional", paf.SistemaOperacional);
    ini.Valor("NumeroLaudo", identPAF_.NumeroLaudo);
    ini.Valor("EmissaoLaudo", sys::DateToStr(identPAF_.DataLaudo));
    ini.Valor("NumeroCredencimento", identPAF_.NumeroCredencimento);
    ini.Valor("VersaoER", identPAF_.VersaoER);
    ini.Valor("NomeExe", paf.PrincipalExe.Nome());
    ini.Valor("MD5Exe", paf.PrincipalExe.MD5());
    ini.Valor("TipoFuncionamento", std::to_string(static_cast<int>(paf.TipoFuncionamento)));
    ini.Valor("TipoDesenvolvimento", std::to_string(static_cast<int>(paf.TipoDesenvolvimento)));
    ini.Valor("IntegracaoPAFECF", std::to_string(static_cast<int>(paf.IntegracaoPAFECF)));
    ini.Valor("PerfilRequisitos", paf.PerfilRequisitos);
    ini.Valor("UFContribuinte", paf.UFContribuinte);
  }
  if (GravarConfigApp)
    for (std::size_t i = 0; i < kRequisitosPAF.size(); ++i) ini.Valor(kRequisitosPAF[i], paf.Requisito(i) ? "1" : "0");
  // Written whatever the flags say, so the [PAF] header appears in the file even when the other
  // two groups are off.
  ini.Valor("MD5", identPAF_.ArquivoListaAutenticados.MD5());
  ini.Secao("ECFs");
  for (int i = 0; i < identPAF_.ECFsAutorizados.Count(); ++i)
    ini.Valor("ECF_" + Indice4(i), identPAF_.ECFsAutorizados[i]->LinhaDados());
  ini.Secao("Params");
  for (std::size_t i = 0; i < params_.size(); ++i) ini.Valor("L_" + Indice4(static_cast<int>(i)), params_[i]);
  // Needs both groups, since the sum joins fields of each. AbrirArquivo does not read this
  // section.
  if (GravarDadosPAF && GravarDadosSH) {
    std::string chk = sys::Utf8ToCp1252(sh.RazaoSocial + sh.CNPJ() + sh.IE() + sh.IM() + paf.Nome + paf.Versao() +
                                        paf.PrincipalExe.MD5());
    ini.Secao("CHK");
    ini.Valor("CRC16", std::to_string(CRC16ARC(chk)));
  }
  std::string texto = sys::Utf8ToCp1252(ini.Texto());
  // The sum is taken on the converted bytes and added last, because opening accepts the check line
  // only at the end of the text.
  return texto + "CRC:" + std::to_string(CRC16ARC(texto)) + "\r\n";
}

void TOrviAAC::SalvarArquivo() {
  GravaLog("GravarArqRegistro");
  bool continua = true;
  if (OnAntesGravarArquivo) OnAntesGravarArquivo(continua);
  if (!continua) {
    GravaLog("GravarArqRegistro abortado");
    return;
  }
  if (nomeArquivoAux_.empty()) throw EOrviAAC_SemNomeArquivo(kSemNome);
  // These checks come before anything is written, so a refusal leaves the file and its backup as
  // they were.
  if (GravarDadosSH && (identPAF_.Empresa.RazaoSocial.empty() || identPAF_.Empresa.CNPJ().empty()))
    throw EOrviAAC_ArquivoInvalido("SH_RazaoSocial e/ou SH_CNPJ não informados");
  if (GravarDadosPAF && (identPAF_.Paf.Nome.empty() || identPAF_.Paf.Versao().empty()))
    throw EOrviAAC_ArquivoInvalido("PAF_Nome e/ou PAF_Versao não informados");

  // Text and encryption are finished before the disk is touched, so a missing key or an empty
  // handler answer leaves the current file in place.
  std::string texto = TextoArquivo();
  std::string cifrado;
  if (OnCrypt) {
    OnCrypt(texto, cifrado);
    if (cifrado.empty()) throw EOrviAAC_SemResposta("Evento OrviACC.OnCrypt não informou a resposta");
  } else {
    cifrado = Cifra(texto, ChaveObrigatoria());
  }

  if (CriarBAK && sys::FileExists(nomeCompleto_)) {
    std::string bak = sys::ChangeFileExt(nomeCompleto_, ".bak");
    // link does not overwrite an existing name, so the former backup has to go first.
    sys::DeleteFile(bak);
    // A second name for the file (a copy where links are not possible), so that the
    // file itself stays in place until the new one replaces it.
    if (::link(nomeCompleto_.c_str(), bak.c_str()) != 0) SubstituiArquivo(bak, LeArquivo(nomeCompleto_), EfetuarFlush);
  }
  // Swaps in a new file instead of writing into the old one; writing in place would also change
  // the .bak, which can be a second name for the same file.
  SubstituiArquivo(nomeCompleto_, cifrado, EfetuarFlush);

  // Remembers the time of our own write, so the next lookup does not take it for an outside change
  // and reload.
  LeDataHoraArquivo(mtime_);
  dtHrArquivo_ = TimespecParaDateTime(mtime_);
  if (OnDepoisGravarArquivo) OnDepoisGravarArquivo();
}

void TOrviAAC::VerificaReCarregarArquivo() {
  struct timespec atual {};
  // Compares seconds and nanoseconds for any difference, so a file restored with an older date is
  // reloaded too. A file that cannot be found counts as changed, which leaves it to AbrirArquivo
  // to report.
  bool mudou = !LeDataHoraArquivo(atual) || atual.tv_sec != mtime_.tv_sec || atual.tv_nsec != mtime_.tv_nsec;
  if (ArquivoInvalido() || mudou) AbrirArquivo();
}

// Reloads if needed, then compares serial numbers without their outer spaces. The pointer belongs
// to the list and holds only until the list is reloaded or cleared; null means not found.
TOrviAACECF* TOrviAAC::AchaECF(std::string_view numSerie) {
  GravaLog("AchaECF( " + std::string(numSerie) + " )");
  VerificaReCarregarArquivo();
  std::string procurado = util::Trim(numSerie);
  for (const auto& ecf : identPAF_.ECFsAutorizados) {
    if (util::Trim(ecf->NumeroSerie) == procurado) {
      GravaLog("  Ok");
      return ecf.get();
    }
  }
  GravaLog("  Falha");
  return nullptr;
}

// Compares the serial number exactly as given, without trimming, and returns -1 when there is
// none.
int TOrviAAC::AchaIndiceECF(std::string_view numSerie) {
  VerificaReCarregarArquivo();
  for (int i = 0; i < identPAF_.ECFsAutorizados.Count(); ++i)
    if (identPAF_.ECFsAutorizados[i]->NumeroSerie == numSerie) return i;
  return -1;
}

// Returns 0 when the totals agree or were restored, -2 when they differ and -1 when the serial
// number is unknown. On a difference valorGT is overwritten with the stored total, so the caller
// can see it.
int TOrviAAC::VerificarGTECF(std::string_view numSerie, double& valorGT) {
  std::string serie(numSerie);
  GravaLog("VerificarGTECF( " + serie + ", " + sys::FloatToStr(valorGT) + " )");
  int resultado = 0;
  if (TOrviAACECF* ecf = AchaECF(serie)) {
    double armazenado = ecf->ValorGT();
    // Both sides are rounded first, so that floating-point residue does not count as a difference.
    if (ArredondaGT(armazenado) == ArredondaGT(valorGT)) return 0;
    valorGT = armazenado;
    resultado = -2;
    if (identPAF_.Paf.RecompoeGT && VerificarRecomporValorGT) {
      GravaLog("  OnVerificarRecomporValorGT");
      // Starts as the stored value, so a handler that leaves it alone changes nothing and the
      // result stays -2.
      double resposta = armazenado;
      VerificarRecomporValorGT(serie, resposta);
      if (ArredondaGT(resposta) != ArredondaGT(armazenado)) {
        GravaLog("    Recompondo");
        GravaLog("AUDITORIA - GT recomposto pelo sistema - NumSerie: " + serie +
                 " - De:" + sys::FormatFloat("###,###,##0.00", armazenado) +
                 " Para:" + sys::FormatFloat("###,###,##0.00", resposta));
        // This looks the ECF up again and may reload or rebuild the list, so `ecf` must not be
        // used after it.
        AtualizarValorGT(serie, resposta);
        resultado = 0;
      }
    }
    return resultado;
  }
  resultado = -1;
  if (identPAF_.Paf.RecompoeNumSerie && VerificarRecomporNumSerie) {
    GravaLog("  OnVerificarRecomporNumSerie");
    int cro = 0, cni = 0;
    VerificarRecomporNumSerie(serie, valorGT, cro, cni);
    // The handler agrees by giving a CRO above zero; left at 0, nothing is added and the result
    // stays -1.
    if (cro > 0) {
      GravaLog("    Recompondo");
      GravaLog("AUDITORIA - NumSerie recomposto pelo sistema - NumSerie: " + serie + " - CRO: " +
               std::to_string(cro) + " - CNI: " + std::to_string(cni) +
               " - GT: " + sys::FormatFloat("###,###,##0.00", valorGT));
      TOrviAACECF* novo = identPAF_.ECFsAutorizados.New();
      novo->NumeroSerie = serie;
      novo->CRO = cro;
      novo->DtHrAtualizado = sys::Now();
      novo->SetValorGT(valorGT);
      novo->CNI = cni;
      SalvarArquivo();
      resultado = 0;
    }
  }
  return resultado;
}

// Stores a new total for a known ECF and saves the file. An unknown serial number raises, and a
// total equal after rounding returns without writing.
void TOrviAAC::AtualizarValorGT(std::string_view numSerie, double valorGT) {
  std::string serie(numSerie);
  TOrviAACECF* ecf = AchaECF(serie);
  if (!ecf) {
    GravaLog("AtualizarGTECF - NumSerie: " + serie + " - nao encontrado");
    throw EOrviAAC_NumSerieNaoEncontrado("Erro ao atualivar Valor do G.T.\r\n ECF: " + serie + " não encontrado");
  }
  if (ArredondaGT(valorGT) == ArredondaGT(ecf->ValorGT())) return;
  GravaLog("AtualizarGTECF - NumSerie: " + serie + " - De:" + sys::FormatFloat("###,###,##0.00", ecf->ValorGT()) +
           " Para:" + sys::FormatFloat("###,###,##0.00", valorGT));
  ecf->SetValorGT(valorGT);
  ecf->DtHrAtualizado = sys::Now();
  auto& lista = identPAF_.ECFsAutorizados;
  if (!GravarTodosECFs && lista.Count() > 1) {
    // The copy comes before Clear because Clear destroys the object `ecf` points to. With
    // GravarTodosECFs off, the updated ECF is then the only one left, in memory as well as in the
    // file.
    auto copia = std::make_unique<TOrviAACECF>(*ecf);
    lista.Clear();
    lista.Add(std::move(copia));
  }
  SalvarArquivo();
}

void TOrviAAC::AtualizarMD5(std::string_view md5) {
  GravaLog("AtualizarMD5 - De: " + identPAF_.ArquivoListaAutenticados.MD5() + " Para: " + std::string(md5));
  // Reloading comes first: opening the file replaces the MD5 in memory, and a value set earlier
  // would be lost.
  VerificaReCarregarArquivo();
  if (md5 == identPAF_.ArquivoListaAutenticados.MD5()) return;
  identPAF_.ArquivoListaAutenticados.SetMD5(md5);
  TOrviECFArquivo& exe = identPAF_.Paf.PrincipalExe;
  if (!exe.Nome().empty()) {
    for (const auto& a : identPAF_.OutrosArquivos) {
      // The main executable takes its MD5 from the entry in OutrosArquivos with the same name,
      // ignoring case. The first match wins, and without one its MD5 stays.
      if (util::UpperCase(a->Nome()) == util::UpperCase(exe.Nome())) {
        exe.SetMD5(a->MD5());
        break;
      }
    }
  }
  SalvarArquivo();
}

}  // namespace fiscal::paf
