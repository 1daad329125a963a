/*
 * Holds the settings of the fiscal document component in five groups and moves them between
 * memory, the INI file and the live SSL object. TConfiguracoes creates the groups and runs their
 * LerIni, GravarIni and Assign in a fixed order. Setters that concern the connection store the
 * value and then pass it to the owner's SSL object, when there is one. Passwords go through
 * GravarSegredo and LerSegredo, which use the key from ChaveSegredos; values found in an older
 * form are queued while reading and rewritten sealed at the end of LerIni.
 */
#include "configuracoes.h"

#include "exceptions.h"
#include "orvidfe.h"
#include "pcnconversao.h"
#include "recursos.h"

#include <platform/cert/crypto.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace fiscal::dfe {

namespace {

using platform::util::Trim;
namespace sys = platform::sys;

// These two sections are shared: they are read and written even when SessaoIni is empty. The
// settings kept under the SessaoIni section are skipped in that case.
constexpr const char* kDFe = "DFe";
constexpr const char* kProxy = "Proxy";
// Marks a value sealed by this program; anything else is the older scramble.
constexpr const char* kSelado = "gcm1:";

// Gives null when there is no configuration or it has no owner. The setters then just store the
// value, so a configuration can be used without a component behind it.
platform::net::TDFeSSL* SSLDe(TConfiguracoes* conf) {
  return conf && conf->Owner() ? &conf->Owner()->SSL() : nullptr;
}

// Windows forms ("c:\x", "\\srv\x", "a\b") map below the data root.
std::string MapearPasta(const std::string& p) {
  // A backslash anywhere or a leading drive letter marks a Windows path, so "C:/docs" is mapped as
  // well, while "/var/docs" is returned unchanged. The cast is needed because isalpha is undefined
  // for negative char values.
  const bool windows = p.find('\\') != std::string::npos ||
                       (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0])));
  return windows ? sys::MapWindowsPath(p) : p;
}

// Trimming comes before the mapping, since a leading blank would hide the drive letter at position
// 1.
std::string Pasta(const std::string& p) {
  return sys::IncludeTrailingPathDelimiter(MapearPasta(Trim(p)));
}

// Drops whatever is not a letter or digit, path separators included, so the result can serve as
// one folder name: "12.345.678/0001-90" gives "12345678000190".
std::string LetrasEDigitos(const std::string& s, bool upper) {
  std::string r;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c)))
      r += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
  return r;
}

// Two digits make the month and day folders sort in date order: 3 becomes "03".
std::string Dois(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// Reads an enumeration stored as its ordinal. A missing key, a negative number or one above maximo
// leaves the current value, so maximo has to be the last enumerator the caller accepts. The
// ordinals are the file format: reordering an enumeration changes the meaning of existing files.
template <class E>
E LerEnum(const TIniFile& ini, const char* secao, const char* chave, E atual, int maximo) {
  int v = ini.ReadInteger(secao, chave, static_cast<int>(atual));
  return v >= 0 && v <= maximo ? static_cast<E>(v) : atual;
}

}  // namespace

std::string OrdenacaoPathToDisplay(TTagOrdenacaoPath v) {
  switch (v) {
    case opCNPJ: return "CNPJ";
    case opModelo: return "Modelo";
    case opData: return "Data";
    case opLiteral: return "Literal";
    case opIE: return "IE";
    // Leaves the switch so that opNenhum and a number outside the enumeration share the final
    // return.
    case opNenhum: break;
  }
  return "(nenhum)";
}

namespace detail {
// Byte-wise exclusive-or with the repeating key; the same call scrambles and restores. 'A' (0x41)
// with key '1' (0x31) gives 0x70, and 0x70 with 0x31 gives 0x41 again. A byte equal to its key
// byte is left alone, because the result would be a zero byte.
std::string StrCrypt(const std::string& texto, const std::string& chave) {
  if (chave.empty()) return texto;
  std::string r = texto;
  for (std::size_t i = 0; i < r.size(); ++i) {
    char k = chave[i % chave.size()];
    if (r[i] != k) r[i] = static_cast<char>(r[i] ^ k);
  }
  return r;
}
}  // namespace detail

// --- TGeralConf ---

namespace {
struct TripleSSL {
  TSSLLib lib;
  TSSLCryptLib cry;
  TSSLHttpLib http;
  TSSLXmlSignLib xs;
};
// Read in both directions: SetSSLLib goes from lib to the three parts, RecalcularSSLLib from the
// three parts back to lib. The combinations must stay distinct, or the last match would win in the
// second direction.
constexpr TripleSSL kLibs[] = {
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
};
}  // namespace

void TGeralConf::SetSSLLib(TSSLLib v) {
  // Each of the three setters recalculates sslLib_, and halfway through the parts belong to no
  // row. The flag holds that back until the chosen value is stored at the end. A value without a
  // row, such as libCustom, leaves the three parts as they are.
  suspenderRecalculo_ = true;
  for (const TripleSSL& t : kLibs)
    if (t.lib == v) {
      SetSSLCryptLib(t.cry);
      SetSSLHttpLib(t.http);
      SetSSLXmlSignLib(t.xs);
    }
  suspenderRecalculo_ = false;
  sslLib_ = v;
}

void TGeralConf::RecalcularSSLLib() {
  if (suspenderRecalculo_) return;
  // Starts from libCustom, which remains if no row has exactly the current three parts.
  sslLib_ = libCustom;
  for (const TripleSSL& t : kLibs)
    if (t.cry == sslCryptLib_ && t.http == sslHttpLib_ && t.xs == sslXmlSignLib_) sslLib_ = t.lib;
}

// The libraries are fixed here (OpenSSL, libcurl, xmlsec); the choices are
// kept for the settings file and the callers that read them.
void TGeralConf::SetSSLCryptLib(TSSLCryptLib v) {
  sslCryptLib_ = v;
  RecalcularSSLLib();
}
void TGeralConf::SetSSLHttpLib(TSSLHttpLib v) {
  sslHttpLib_ = v;
  RecalcularSSLLib();
}
void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib v) {
  sslXmlSignLib_ = v;
  RecalcularSSLLib();
}

// Converts through the text code, because the enumeration's ordinal, which GravarIni stores, need
// not be the official number.
int TGeralConf::FormaEmissaoCodigo() const {
  return std::atoi(TipoEmissaoToStr(FormaEmissao).c_str());
}

// A format without any of the placeholders would give the same text for every alert, so the
// default replaces it, as it does for an empty format. The stored text itself is not changed.
std::string TGeralConf::FormatoAlerta() const {
  for (const char* p : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
    if (formatoAlerta_.find(p) != std::string::npos) return formatoAlerta_;
  return kFormatoAlertaPadrao;
}

void TGeralConf::Assign(const TGeralConf& src) {
  // The parts go through their setters so that sslLib_ is worked out again; it is not copied and
  // not stored in the file either.
  SetSSLCryptLib(src.sslCryptLib_);
  SetSSLHttpLib(src.sslHttpLib_);
  SetSSLXmlSignLib(src.sslXmlSignLib_);
  FormaEmissao = src.FormaEmissao;
  Salvar = src.Salvar;
  ExibirErroSchema = src.ExibirErroSchema;
  formatoAlerta_ = src.formatoAlerta_;
  RetirarAcentos = src.RetirarAcentos;
  RetirarEspacos = src.RetirarEspacos;
  ValidarDigest = src.ValidarDigest;
}

void TGeralConf::GravarIni(TIniFile& ini) const {
  ini.WriteInteger(kDFe, "SSLCryptLib", sslCryptLib_);
  ini.WriteInteger(kDFe, "SSLHttpLib", sslHttpLib_);
  ini.WriteInteger(kDFe, "SSLXmlSignLib", sslXmlSignLib_);
  const std::string& s = fpConfiguracoes->SessaoIni();
  // With no section name there is nowhere to put the settings of this document type, so just the
  // shared library choices are written.
  if (s.empty()) return;
  ini.WriteInteger(s, "FormaEmissao", FormaEmissao);
  ini.WriteBool(s, "SalvarGer", Salvar);
  ini.WriteBool(s, "ExibirErroSchema", ExibirErroSchema);
  // Writes the effective format, so a stored text without placeholders reaches the file as the
  // default.
  ini.WriteString(s, "FormatoAlerta", FormatoAlerta());
  ini.WriteBool(s, "RetirarAcentos", RetirarAcentos);
  ini.WriteBool(s, "RetirarEspacos", RetirarEspacos);
  ini.WriteBool(s, "IdentarXML", IdentarXML);
  ini.WriteBool(s, "ValidarDigest", ValidarDigest);
}

void TGeralConf::LerIni(const TIniFile& ini) {
  // The current value is the fallback for each key: a file that lacks some of them changes the
  // others and leaves these alone. The setters also bring sslLib_ up to date.
  SetSSLCryptLib(LerEnum(ini, kDFe, "SSLCryptLib", sslCryptLib_, cryCNGCrypt));
  SetSSLHttpLib(LerEnum(ini, kDFe, "SSLHttpLib", sslHttpLib_, httpIndy));
  SetSSLXmlSignLib(LerEnum(ini, kDFe, "SSLXmlSignLib", sslXmlSignLib_, xsLibXml2));
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  FormaEmissao = LerEnum(ini, s.c_str(), "FormaEmissao", FormaEmissao, teOffLine);
  Salvar = ini.ReadBool(s, "SalvarGer", Salvar);
  ExibirErroSchema = ini.ReadBool(s, "ExibirErroSchema", ExibirErroSchema);
  formatoAlerta_ = ini.ReadString(s, "FormatoAlerta", formatoAlerta_);
  RetirarAcentos = ini.ReadBool(s, "RetirarAcentos", RetirarAcentos);
  RetirarEspacos = ini.ReadBool(s, "RetirarEspacos", RetirarEspacos);
  IdentarXML = ini.ReadBool(s, "IdentarXML", IdentarXML);
  ValidarDigest = ini.ReadBool(s, "ValidarDigest", ValidarDigest);
}

// --- TWebServicesConf ---

void TWebServicesConf::SetUF(const std::string& uf) {
  // The abbreviation and its numeric code change together. An unknown or empty UF is ignored and
  // the previous pair stays.
  int codigo = UFToCodigoUF(uf);
  if (codigo <= 0) return;
  uf_ = uf;
  ufCodigo_ = codigo;
}

namespace {
// Sends the four proxy values together, even when one changed. A load that changes all four
// therefore calls SetProxy four times, and the last call carries the complete set.
void EnviarProxy(TConfiguracoes* conf, const TWebServicesConf& ws) {
  if (auto* ssl = SSLDe(conf)) ssl->SetProxy(ws.ProxyHost(), ws.ProxyPort(), ws.ProxyUser(), ws.ProxyPass());
}
}  // namespace

void TWebServicesConf::SetProxyHost(const std::string& v) {
  // An unchanged value returns early, so the SSL object is not configured again for nothing. The
  // other connection setters follow the same pattern.
  if (v == proxyHost_) return;
  proxyHost_ = v;
  EnviarProxy(fpConfiguracoes, *this);
}
void TWebServicesConf::SetProxyPort(const std::string& v) {
  if (v == proxyPort_) return;
  proxyPort_ = v;
  EnviarProxy(fpConfiguracoes, *this);
}
void TWebServicesConf::SetProxyUser(const std::string& v) {
  if (v == proxyUser_) return;
  proxyUser_ = v;
  EnviarProxy(fpConfiguracoes, *this);
}
void TWebServicesConf::SetProxyPass(const std::string& v) {
  if (v == proxyPass_) return;
  proxyPass_ = v;
  EnviarProxy(fpConfiguracoes, *this);
}

void TWebServicesConf::SetTimeOut(int ms) {
  if (ms == timeOut_) return;
  timeOut_ = ms;
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetTimeOut(ms);
}

void TWebServicesConf::SetTimeOutPorThread(bool v) {
  if (v == timeOutPorThread_) return;
  timeOutPorThread_ = v;
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetTimeOutPorThread(v);
}

// The check comes before the assignment, so a refused protocol leaves both sslType_ and the SSL
// object as they were.
void TWebServicesConf::SetSSLType(TSSLType v) {
  // The tax services and lookups speak TLS 1.2 or later; older protocols
  // are not offered, whatever a settings file asks for.
  if (v != TSSLType::LT_all && v != TSSLType::LT_TLSv1_2 && v != TSSLType::LT_TLSv1_3)
    throw EOrviDFeException("SSLType não suportado: use TLS 1.2 ou superior (LT_TLSv1_2, LT_TLSv1_3 ou LT_all)");
  if (v == sslType_) return;
  sslType_ = v;
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetSSLType(v);
}

std::vector<std::string> TWebServicesConf::LerParamsDoArquivo(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw EOrviDFeException("Arquivo de Parâmetro não encontrado: " + arquivo);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removes a UTF-8 byte order mark, which would otherwise become part of the first line. For
  // fewer than three bytes the comparison is unequal and nothing is erased.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  return DividirLinhas(sys::DecodeText(bytes, sys::TextEncoding::Utf8));
}

std::vector<std::string> TWebServicesConf::LerParamsDoRecurso() {
  return DividirLinhas(ObterRecurso(ResourceName));
}

void TWebServicesConf::LerParams() {
  // IniServicos supplies a default path when none was set, so the file in the program folder is
  // tried as well. An existing file takes precedence over the built-in resource.
  const std::string arquivo = Trim(fpConfiguracoes->Arquivos().IniServicos());
  if (!arquivo.empty() && sys::FileExists(arquivo))
    Params = LerParamsDoArquivo(arquivo);
  else
    Params = LerParamsDoRecurso();
}

void TWebServicesConf::Assign(const TWebServicesConf& src) {
  ResourceName = src.ResourceName;
  Visualizar = src.Visualizar;
  // Through the setter, so a source without a valid UF leaves the current one in place.
  SetUF(src.uf_);
  Ambiente = src.Ambiente;
  // The setters pass the copied values on to this object's own SSL connection; a plain member copy
  // would leave it with the old ones.
  SetProxyHost(src.proxyHost_);
  SetProxyPort(src.proxyPort_);
  SetProxyUser(src.proxyUser_);
  SetProxyPass(src.proxyPass_);
  AguardarConsultaRet = src.AguardarConsultaRet;
  tentativas_ = src.tentativas_;
  intervaloTentativas_ = src.intervaloTentativas_;
  AjustaAguardaConsultaRet = src.AjustaAguardaConsultaRet;
  Salvar = src.Salvar;
  QuebradeLinha = src.QuebradeLinha;
  SetSSLType(src.sslType_);
  SetTimeOut(src.timeOut_);
  SetTimeOutPorThread(src.timeOutPorThread_);
  Params = src.Params;
  TimeZoneConf = src.TimeZoneConf;
}

void TWebServicesConf::GravarIni(TIniFile& ini) const {
  ini.WriteString(kDFe, "UF", uf_);
  ini.WriteInteger(kDFe, "TimeZone.Modo", TimeZoneConf.ModoDeteccao);
  ini.WriteString(kDFe, "TimeZone.Str", TimeZoneConf.TimeZoneStr);
  ini.WriteString(kProxy, "Servidor", proxyHost_);
  ini.WriteString(kProxy, "Porta", proxyPort_);
  ini.WriteString(kProxy, "Usuario", proxyUser_);
  // Sealed on writing, unlike the host, port and user name, which are stored as readable text.
  fpConfiguracoes->GravarSegredo(ini, kProxy, "Senha", proxyPass_);
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  ini.WriteInteger(s, "Ambiente", Ambiente);
  ini.WriteBool(s, "SalvarWS", Salvar);
  ini.WriteInteger(s, "Timeout", timeOut_);
  ini.WriteBool(s, "TimeoutPorThread", timeOutPorThread_);
  ini.WriteBool(s, "Visualizar", Visualizar);
  ini.WriteBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  ini.WriteInteger(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet));
  ini.WriteInteger(s, "IntervaloTentativas", static_cast<int>(intervaloTentativas_));
  ini.WriteInteger(s, "Tentativas", tentativas_);
  ini.WriteInteger(s, "SSLType", static_cast<int>(sslType_));
  ini.WriteString(s, "QuebradeLinha", QuebradeLinha);
}

void TWebServicesConf::LerIni(const TIniFile& ini, bool validarAmbiente) {
  SetUF(ini.ReadString(kDFe, "UF", uf_));
  TimeZoneConf.ModoDeteccao = LerEnum(ini, kDFe, "TimeZone.Modo", TimeZoneConf.ModoDeteccao, tzManual);
  TimeZoneConf.TimeZoneStr = ini.ReadString(kDFe, "TimeZone.Str", TimeZoneConf.TimeZoneStr);
  // The host has to be read before the password: an older password entry is unscrambled with
  // proxyHost_, and LerSegredo receives its address below.
  SetProxyHost(ini.ReadString(kProxy, "Servidor", proxyHost_));
  SetProxyPort(ini.ReadString(kProxy, "Porta", proxyPort_));
  SetProxyUser(ini.ReadString(kProxy, "Usuario", proxyUser_));
  // The older scramble keyed a proxy password with the proxy host.
  SetProxyPass(fpConfiguracoes->LerSegredo(ini, kProxy, "Senha", proxyPass_, &proxyHost_, false));
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  // Only 0 and 1 are accepted. With validarAmbiente any other number throws, and the values read
  // before this point stay applied; without it the current environment is kept.
  int ambiente = ini.ReadInteger(s, "Ambiente", Ambiente);
  if (ambiente == 0 || ambiente == 1)
    Ambiente = static_cast<TOrviTipoAmbiente>(ambiente);
  else if (validarAmbiente)
    throw EOrviConversaoEnumeradoException(std::to_string(ambiente) + " não é valor válido para Ambiente");
  Salvar = ini.ReadBool(s, "SalvarWS", Salvar);
  SetTimeOut(ini.ReadInteger(s, "Timeout", timeOut_));
  SetTimeOutPorThread(ini.ReadBool(s, "TimeoutPorThread", timeOutPorThread_));
  Visualizar = ini.ReadBool(s, "Visualizar", Visualizar);
  AjustaAguardaConsultaRet = ini.ReadBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  // A negative number in the file would wrap to a huge unsigned wait, -1 to 4294967295 with 32
  // bits, so it is raised to 0 first. The retry interval below is treated alike.
  AguardarConsultaRet = static_cast<unsigned>(
      std::max(0, ini.ReadInteger(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet))));
  SetIntervaloTentativas(static_cast<unsigned>(
      std::max(0, ini.ReadInteger(s, "IntervaloTentativas", static_cast<int>(intervaloTentativas_)))));
  SetTentativas(ini.ReadInteger(s, "Tentativas", tentativas_));
  // LerEnum replaces numbers outside the enumeration with the current type, but an older protocol
  // within it reaches SetSSLType, which throws and so stops the load.
  SetSSLType(LerEnum(ini, s.c_str(), "SSLType", sslType_, static_cast<int>(TSSLType::LT_SSHv2)));
  QuebradeLinha = ini.ReadString(s, "QuebradeLinha", QuebradeLinha);
}

// --- TCertificadosConf ---

void TCertificadosConf::SetURLPFX(const std::string& v) {
  if (v == urlPFX_) return;
  urlPFX_ = v;
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetURLPFX(v);
}
void TCertificadosConf::SetArquivoPFX(const std::string& v) {
  if (v == arquivoPFX_) return;
  arquivoPFX_ = v;
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetArquivoPFX(v);
}
void TCertificadosConf::SetDadosPFX(const std::string& v) {
  if (v == dadosPFX_) return;
  dadosPFX_ = v;
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetDadosPFX(v);
}
// The serial number is normalised before it is compared and stored: "0a 1b" becomes "0A1B", so the
// same number typed with blanks or in lower case counts as unchanged.
void TCertificadosConf::SetNumeroSerie(const std::string& v) {
  std::string n;
  for (char c : v)
    if (!std::isspace(static_cast<unsigned char>(c))) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (n == numeroSerie_) return;
  numeroSerie_ = n;
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetNumeroSerie(n);
}

// The password is kept scrambled in memory and restored on each call with the key that SetSenha
// made.
std::string TCertificadosConf::Senha() const {
  return detail::StrCrypt(fSenha_, fK_);
}

void TCertificadosConf::SetSenha(const std::string& v) {
  // Scrambles the new text with the present key to see whether it is the stored password; if so,
  // key and SSL object stay as they are. Before the first call fK_ is empty, so that call goes
  // through even for an empty password.
  if (!fK_.empty() && detail::StrCrypt(v, fK_) == fSenha_) return;
  // A key of the time of day (hhnnsszzz); never the same twice in a row.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Milliseconds since midnight UTC: 86400000 is the length of a day. For 45296789 the next line
  // gives 12, 34, 56 and 789, hence the key "123456789".
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86400000LL;
  char k[16];
  std::snprintf(k, sizeof k, "%02lld%02lld%02lld%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  // Two calls within the same millisecond would give the same key, so the last of the nine digits
  // is moved on by one, with 9 going back to 0.
  if (fK_ == k) k[8] = static_cast<char>('0' + (k[8] - '0' + 1) % 10);
  fK_ = k;
  fSenha_ = detail::StrCrypt(v, fK_);
  // The SSL object receives the plain password, not the scrambled form.
  if (auto* ssl = SSLDe(fpConfiguracoes)) ssl->SetSenha(v);
}

void TCertificadosConf::Assign(const TCertificadosConf& src) {
  SetDadosPFX(src.dadosPFX_);
  // Goes through the plain text, so this object scrambles the password with its own key and does
  // not take over the source's fK_.
  SetSenha(src.Senha());
  SetNumeroSerie(src.numeroSerie_);
  SetArquivoPFX(src.arquivoPFX_);
  SetURLPFX(src.urlPFX_);
  VerificarValidade = src.VerificarValidade;
}

void TCertificadosConf::GravarIni(TIniFile& ini) const {
  ini.WriteString(kDFe, "URLPFX", urlPFX_);
  ini.WriteString(kDFe, "ArquivoPFX", arquivoPFX_);
  // The PFX bytes (with the private key) stay out of the settings file.
  ini.DeleteKey(kDFe, "DadosPFX");
  // Senha() undoes the in-memory scramble first; its key is not stored, so the scrambled form
  // would be useless in a file.
  fpConfiguracoes->GravarSegredo(ini, kDFe, "Senha", Senha());
  ini.WriteString(kDFe, "NumeroSerie", numeroSerie_);
  ini.WriteBool(kDFe, "VerificarValidade", VerificarValidade);
}

void TCertificadosConf::LerIni(const TIniFile& ini) {
  SetURLPFX(ini.ReadString(kDFe, "URLPFX", urlPFX_));
  SetArquivoPFX(ini.ReadString(kDFe, "ArquivoPFX", arquivoPFX_));
  // Files of the older form may still carry the PFX in Base64.
  const std::string dados = ini.ReadString(kDFe, "DadosPFX");
  // An absent or empty entry leaves PFX bytes already in memory untouched.
  if (!dados.empty()) {
    try {
      // Invalid Base64 is reported as a settings error with a readable message. This stops the
      // load before the password and the serial number are read.
      SetDadosPFX(platform::cert::base64Decode(dados));
    } catch (const std::exception&) {
      throw EOrviDFeException("DadosPFX do arquivo de configuração inválido");
    }
  }
  // A missing Senha reads as empty.
  SetSenha(fpConfiguracoes->LerSegredo(ini, kDFe, "Senha", {}, nullptr, true));
  SetNumeroSerie(ini.ReadString(kDFe, "NumeroSerie", numeroSerie_));
  VerificarValidade = ini.ReadBool(kDFe, "VerificarValidade", VerificarValidade);
}

// --- TArquivosConf ---

std::string TArquivosConf::PathSalvar() const {
  // A blank path is filled with the default on first use, even in this const getter, and stays
  // from then on. The member keeps the path as given; the mapped form with its trailing delimiter
  // is made for each caller.
  if (Trim(pathSalvar_).empty()) pathSalvar_ = sys::ProgramFolder() + "Docs";
  return Pasta(pathSalvar_);
}

std::string TArquivosConf::PathSchemas() const {
  if (Trim(pathSchemas_).empty()) pathSchemas_ = sys::ProgramFolder() + "Schemas";
  return Pasta(pathSchemas_);
}

std::string TArquivosConf::IniServicos() const {
  // The default is built from ResourceName at the first call and then stored, so ResourceName has
  // to be set before this is first read.
  if (Trim(iniServicos_).empty())
    iniServicos_ = sys::ProgramFolder() + fpConfiguracoes->WebServices().ResourceName + ".ini";
  return MapearPasta(iniServicos_);
}

void TArquivosConf::SetSepararPorMes(bool v) {
  separarPorMes_ = v;
  // A day folder lies inside a month folder, so turning months off turns days off too, and
  // SetSepararPorDia(true) turns months on. Callers that set both must set the month first.
  if (!v) separarPorDia_ = false;
}

void TArquivosConf::SetSepararPorDia(bool v) {
  separarPorDia_ = v;
  if (v) separarPorMes_ = true;
}

std::string TArquivosConf::GetPath(const std::string& aPath, const std::string& aLiteral, const std::string& cnpj,
                                   const std::string& ie, platform::sys::TDateTime data,
                                   const std::string& modeloDescr) {
  // A blank aPath means the general save folder. The levels are then appended in the order given
  // by OrdenacaoPath, and the finished folder is created.
  std::string dir = Trim(aPath).empty() ? PathSalvar() : MapearPasta(Trim(aPath));
  // The order is derived from the switches only while the list is empty and then kept. An order
  // set by the caller is respected, and a switch turned on later adds no level until the list is
  // cleared.
  if (OrdenacaoPath.empty()) {
    if (SepararPorCNPJ) OrdenacaoPath.push_back(opCNPJ);
    if (SepararPorIE) OrdenacaoPath.push_back(opIE);
    if (SepararPorModelo) OrdenacaoPath.push_back(opModelo);
    if (SepararPorAno || separarPorMes_ || separarPorDia_) OrdenacaoPath.push_back(opData);
    if (AdicionarLiteral) OrdenacaoPath.push_back(opLiteral);
  }
  auto sub = [&dir](const std::string& nome) {
    // An empty name adds no level, so missing data shortens the path instead of leaving a doubled
    // delimiter.
    if (!nome.empty()) dir = sys::IncludeTrailingPathDelimiter(dir) + nome;
  };
  TOrviDFe* owner = fpConfiguracoes->Owner();
  for (TTagOrdenacaoPath item : OrdenacaoPath) {
    switch (item) {
      case opCNPJ: {
        std::string d = LetrasEDigitos(cnpj, true);
        // Without a CNPJ from the caller, the one in the certificate is used, but just when a
        // certificate is configured, so that building a path does not try to load one that is not
        // there.
        if (d.empty() && owner && fpConfiguracoes->Certificados().Configurado())
          d = LetrasEDigitos(owner->SSL().CertCNPJ(), true);
        sub(d);
        break;
      }
      case opIE:
        sub(platform::util::OnlyNumbers(ie));
        break;
      case opModelo:
        // The caller's model name comes first, then the owner's; with neither, the level is left
        // out.
        sub(!modeloDescr.empty() ? modeloDescr : owner ? owner->GetNomeModeloDFe() : std::string());
        break;
      case opData: {
        int y = 0, m = 0, d = 0;
        // A date of 0 means that none was given, and the current date is used.
        sys::DecodeDate(data == 0 ? sys::Now() : data, y, m, d);
        const std::string ano = std::to_string(y);
        if (SepararPorAno) sub(ano);
        if (separarPorMes_) {
          // For 5 March 2024 with the year level the folders are 2024/03/05; without it the month
          // carries the year, 202403/05, so that the months of different years do not mix.
          sub(SepararPorAno ? Dois(m) : ano + Dois(m));
          if (separarPorDia_) sub(Dois(d));
        }
        break;
      }
      case opLiteral: {
        const std::string atual = sys::ExcludeTrailingPathDelimiter(dir);
        // Skips the literal when the path already ends with it, so a base folder ending in "Down"
        // does not become "Down/Down".
        if (!aLiteral.empty() &&
            !(atual.size() >= aLiteral.size() && atual.compare(atual.size() - aLiteral.size(), aLiteral.size(), aLiteral) == 0))
          sub(aLiteral);
        break;
      }
      case opNenhum:
        break;
    }
  }
  // Creation may fail because another process has the same idea or because of missing rights; what
  // counts here is the result reported by ForceDirectories, and a failure throws instead of
  // returning an unusable path.
  if (!sys::DirectoryExists(dir) && !sys::ForceDirectories(dir))
    throw EOrviDFeException("Não foi possível criar a pasta: " + dir);
  return dir;
}

std::string TArquivosConf::BaseDownload(const std::string& xNome) {
  // A blank download folder takes over the save folder and keeps it, so GravarIni writes it out
  // from then on.
  if (Trim(DownloadDFe.PathDownload).empty()) DownloadDFe.PathDownload = PathSalvar();
  std::string base = MapearPasta(DownloadDFe.PathDownload);
  // The name is reduced to letters and digits to make one folder level: "Loja 1 - Sul" gives
  // "Loja1Sul". If nothing is left, the level is omitted.
  const std::string nome = LetrasEDigitos(xNome, false);
  if (DownloadDFe.SepararPorNome && !nome.empty()) base = sys::IncludeTrailingPathDelimiter(base) + nome;
  return base;
}

std::string TArquivosConf::GetPathDownload(const std::string& xNome, const std::string& cnpj, const std::string& ie,
                                           platform::sys::TDateTime data) {
  // No model name is passed on, so a model level takes its name from the owner.
  return GetPath(BaseDownload(xNome), "Down", cnpj, ie, data);
}

std::string TArquivosConf::GetPathDownloadEvento(TOrviTipoEvento tipoEvento, const std::string& xNome,
                                                 const std::string& cnpj, const std::string& ie,
                                                 platform::sys::TDateTime data) {
  // With literals switched on, the event's own folder goes below the "Evento" folder that GetPath
  // has already created.
  return AdicionarLiteralEvento(GetPath(BaseDownload(xNome), "Evento", cnpj, ie, data), tipoEvento);
}

std::string TArquivosConf::AdicionarLiteralEvento(std::string dir, TOrviTipoEvento tipoEvento) const {
  // GetPath has created dir by now. It is returned as it is when literals are off or the event
  // type has none.
  if (!AdicionarLiteral) return dir;
  const std::string literal = TipoEventoToLiteral(tipoEvento);
  if (literal.empty()) return dir;
  dir = sys::IncludeTrailingPathDelimiter(dir) + literal;
  sys::ForceDirectories(dir);
  return dir;
}

void TArquivosConf::Assign(const TArquivosConf& src) {
  // Copies through the getters, so blank paths of the source arrive as its resolved defaults and
  // not as blanks.
  pathSalvar_ = src.PathSalvar();
  pathSchemas_ = src.PathSchemas();
  iniServicos_ = src.IniServicos();
  Salvar = src.Salvar;
  AdicionarLiteral = src.AdicionarLiteral;
  SepararPorCNPJ = src.SepararPorCNPJ;
  SepararPorIE = src.SepararPorIE;
  SepararPorModelo = src.SepararPorModelo;
  // Month before day: the month setter with false would clear a day flag set earlier.
  SetSepararPorMes(src.separarPorMes_);
  SetSepararPorDia(src.separarPorDia_);
  DownloadDFe = src.DownloadDFe;
  OrdenacaoPath = src.OrdenacaoPath;
}

void TArquivosConf::GravarIni(TIniFile& ini) const {
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  // The resolved paths are written, so a default in use becomes an explicit entry and is read back
  // as such next time.
  ini.WriteString(s, "PathSalvar", PathSalvar());
  ini.WriteString(s, "PathSchemas", PathSchemas());
  ini.WriteString(s, "IniServicos", IniServicos());
  ini.WriteBool(s, "SalvarArq", Salvar);
  ini.WriteBool(s, "AdicionarLiteral", AdicionarLiteral);
  ini.WriteBool(s, "SepararPorCNPJ", SepararPorCNPJ);
  ini.WriteBool(s, "SepararPorIE", SepararPorIE);
  ini.WriteBool(s, "SepararPorModelo", SepararPorModelo);
  ini.WriteBool(s, "SepararPorAno", SepararPorAno);
  ini.WriteBool(s, "SepararPorMes", separarPorMes_);
  ini.WriteBool(s, "SepararPorDia", separarPorDia_);
  ini.WriteString(s, "Download.PathDownload", DownloadDFe.PathDownload);
  ini.WriteBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const TIniFile& ini) {
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  pathSalvar_ = ini.ReadString(s, "PathSalvar", pathSalvar_);
  pathSchemas_ = ini.ReadString(s, "PathSchemas", pathSchemas_);
  iniServicos_ = ini.ReadString(s, "IniServicos", iniServicos_);
  Salvar = ini.ReadBool(s, "SalvarArq", Salvar);
  AdicionarLiteral = ini.ReadBool(s, "AdicionarLiteral", AdicionarLiteral);
  SepararPorCNPJ = ini.ReadBool(s, "SepararPorCNPJ", SepararPorCNPJ);
  SepararPorIE = ini.ReadBool(s, "SepararPorIE", SepararPorIE);
  SepararPorModelo = ini.ReadBool(s, "SepararPorModelo", SepararPorModelo);
  SepararPorAno = ini.ReadBool(s, "SepararPorAno", SepararPorAno);
  // The month is applied first, as its setter can clear the day. A file with month off and day on
  // ends with both on, because the day setter turns the month back on.
  SetSepararPorMes(ini.ReadBool(s, "SepararPorMes", separarPorMes_));
  SetSepararPorDia(ini.ReadBool(s, "SepararPorDia", separarPorDia_));
  DownloadDFe.PathDownload = ini.ReadString(s, "Download.PathDownload", DownloadDFe.PathDownload);
  DownloadDFe.SepararPorNome = ini.ReadBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

// --- TRespTecConf ---

void TRespTecConf::Assign(const TRespTecConf& src) {
  IdCSRT = src.IdCSRT;
  CSRT = src.CSRT;
}

void TRespTecConf::GravarIni(TIniFile& ini) const {
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  ini.WriteInteger(s, "IdCSRT", IdCSRT);
  // The CSRT is a secret like the passwords and is sealed, while its number above stays readable.
  fpConfiguracoes->GravarSegredo(ini, s, "CSRT", CSRT);
}

void TRespTecConf::LerIni(const TIniFile& ini) {
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  IdCSRT = ini.ReadInteger(s, "IdCSRT", IdCSRT);
  // Without a ChaveCryptINI an unsealed entry is taken as plain text, since no older key is passed
  // and the bytes flag is off. A missing entry keeps the current value.
  CSRT = fpConfiguracoes->LerSegredo(ini, s, "CSRT", CSRT, nullptr, false);
}

// --- TConfiguracoes ---

TConfiguracoes::TConfiguracoes(TOrviDFe* owner) : owner_(owner) {
  // A call from this constructor uses this class's Criar methods, even where a descendant has its
  // own.
  CriarSubConfiguracoes();
}

TConfiguracoes::TConfiguracoes(TOrviDFe* owner, std::string sessaoIni) : TConfiguracoes(owner) {
  // The groups exist before the section name is set. This works because they ask for SessaoIni at
  // each read or write and do not keep a copy.
  fpSessaoIni = std::move(sessaoIni);
}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::CriarSubConfiguracoes() {
  fpGeral = CriarGeralConf();
  fpWebServices = CriarWebServicesConf();
  fpCertificados = CriarCertificadosConf();
  fpArquivos = CriarArquivosConf();
  fpRespTec = CriarRespTecConf();
}

std::unique_ptr<TGeralConf> TConfiguracoes::CriarGeralConf() { return std::make_unique<TGeralConf>(this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::CriarWebServicesConf() {
  return std::make_unique<TWebServicesConf>(this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CriarCertificadosConf() {
  return std::make_unique<TCertificadosConf>(this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CriarArquivosConf() { return std::make_unique<TArquivosConf>(this); }
std::unique_ptr<TRespTecConf> TConfiguracoes::CriarRespTecConf() { return std::make_unique<TRespTecConf>(this); }

void TConfiguracoes::Assign(const TConfiguracoes& src) {
  // Copies the contents of the five groups into the existing objects. The owner, the section name
  // and the key settings of this object stay its own.
  fpGeral->Assign(*src.fpGeral);
  fpWebServices->Assign(*src.fpWebServices);
  fpCertificados->Assign(*src.fpCertificados);
  fpArquivos->Assign(*src.fpArquivos);
  fpRespTec->Assign(*src.fpRespTec);
}

namespace {
// The file holding secrets is readable by its owner only.
void RestringirPermissoes(const std::string& arquivo) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(arquivo, ec)) {
    sys::ForceDirectories(sys::ExtractFilePath(arquivo));
    // A missing file is created with mode 0600 from the start, so there is no moment in which
    // others could read it. A failure here is caught below, where changing the permissions of a
    // missing file gives an error.
    int fd = ::open(arquivo.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd >= 0) ::close(fd);
  }
  fs::permissions(arquivo, fs::perms::owner_read | fs::perms::owner_write, ec);
  if (ec) throw EOrviDFeException("Não foi possível proteger o arquivo de configuração: " + arquivo);
}
}  // namespace

void TConfiguracoes::GravarIni(TIniFile& ini) const {
  // Done before the groups write, so the permissions are already narrow when the first secret
  // reaches the file. If they cannot be set, the exception stops the saving.
  RestringirPermissoes(ini.FileName());
  fpGeral->GravarIni(ini);
  fpWebServices->GravarIni(ini);
  fpCertificados->GravarIni(ini);
  fpArquivos->GravarIni(ini);
  fpRespTec->GravarIni(ini);
}

void TConfiguracoes::LerIni(TIniFile& ini, bool validarAmbiente) {
  // Filled by LerSegredo while the groups read. Clearing it first drops entries left by a load
  // that ended in an exception, which might belong to another file.
  legados_.clear();
  fpGeral->LerIni(ini);
  fpWebServices->LerIni(ini, validarAmbiente);
  fpCertificados->LerIni(ini);
  fpArquivos->LerIni(ini);
  fpRespTec->LerIni(ini);
  // Secrets of the older form (and the PFX bytes) do not stay in the file.
  const bool pfxNoIni = ini.ValueExists(kDFe, "DadosPFX");
  // A file with neither old secrets nor PFX bytes is left untouched, its permissions included.
  if (legados_.empty() && !pfxNoIni) return;
  RestringirPermissoes(ini.FileName());
  // The rewriting waits until the groups have been read without error, so a file that fails to
  // load is not half converted. The queue holds plain secrets and is emptied straight afterwards.
  for (const Legado& l : legados_) GravarSegredo(ini, l.secao, l.chave, l.valor);
  legados_.clear();
  if (pfxNoIni) ini.DeleteKey(kDFe, "DadosPFX");
}

void TConfiguracoes::LerParams(const std::string& nomeArqParams) {
  if (!sys::FileExists(nomeArqParams))
    throw EOrviDFeException("Arquivo de Parâmetro não encontrado: " + nomeArqParams);
  std::ifstream in(nomeArqParams, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Replaces the whole parameter list; entries loaded earlier by LerParams of the web services are
  // not merged.
  fpWebServices->Params = DividirLinhas(sys::DecodeText(bytes, sys::TextEncoding::Utf8));
}

std::string TConfiguracoes::ChaveSegredos() const {
  // The key material comes from ChaveCryptINI if set, else from the key file, else from a new
  // random key saved to that file. Values sealed with one source cannot be opened with another, so
  // setting ChaveCryptINI later or losing the file makes stored secrets unreadable.
  std::string material = ChaveCryptINI;
  if (material.empty()) {
    const std::string arquivo = ArquivoChaveCrypt.empty() ? sys::DataRoot() + "dfe-ini.key" : ArquivoChaveCrypt;
    std::ifstream in(arquivo, std::ios::binary);
    if (in) material.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (material.empty()) {
      // First use on this installation: a random key, readable by its owner only.
      sys::ForceDirectories(sys::ExtractFilePath(arquivo));
      material = platform::cert::randomBytes(32);
      // O_EXCL makes the creation fail if the file already exists. Of two processes starting
      // together one writes its key and the other reads that key, so they do not seal with
      // different ones.
      int fd = ::open(arquivo.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
      if (fd < 0) {
        // Another process made it meanwhile: use that one.
        std::ifstream again(arquivo, std::ios::binary);
        material.assign(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>());
        // Also reached when the folder does not allow the file to be created: the second read then
        // finds nothing, and the random key in memory must not be used, as it would be lost on
        // exit.
        if (material.empty()) throw EOrviDFeException("Não foi possível criar a chave das senhas: " + arquivo);
      } else {
        // A short write counts as a failure, since the next run would read different key material
        // from the one used now.
        bool ok = ::write(fd, material.data(), material.size()) == static_cast<ssize_t>(material.size());
        ::close(fd);
        if (!ok) throw EOrviDFeException("Não foi possível gravar a chave das senhas: " + arquivo);
      }
    }
  }
  // Hashing brings material of any length to a fixed size. The prefix is part of the key, so
  // changing it would make the values already sealed unreadable.
  return platform::cert::digest("OrviDFe.INI.v1:" + material, platform::cert::HashAlgorithm::Sha256);
}

void TConfiguracoes::GravarSegredo(TIniFile& ini, const std::string& secao, const std::string& chave,
                                   const std::string& valor) const {
  // An empty secret is written as an empty entry. LerSegredo can then tell a cleared secret from a
  // missing one, and no key file is created for it.
  if (valor.empty()) {
    ini.WriteString(secao, chave, "");
    return;
  }
  // The section and key name are passed in as context, and LerSegredo passes the same text when
  // opening. Renaming an entry therefore needs its value sealed again.
  const std::string selado = platform::cert::sealSecret(valor, ChaveSegredos(), secao + "/" + chave);
  ini.WriteString(secao, chave, kSelado + platform::cert::base64Encode(selado));
}

std::string TConfiguracoes::LerSegredo(const TIniFile& ini, const std::string& secao, const std::string& chave,
                                       const std::string& atual, const std::string* chaveLegado,
                                       bool bytes) const {
  // A missing entry keeps the caller's value, while one that is present but empty clears it.
  if (!ini.ValueExists(secao, chave)) return atual;
  const std::string texto = ini.ReadString(secao, chave);
  if (texto.empty()) return {};
  if (texto.rfind(kSelado, 0) == 0) {
    try {
      // Cuts off the marker and undoes the two steps of GravarSegredo in reverse order, Base64
      // first and then the seal.
      return platform::cert::openSecret(platform::cert::base64Decode(texto.substr(std::string(kSelado).size())),
                                        ChaveSegredos(), secao + "/" + chave);
    } catch (const platform::cert::CertError&) {
      // Reported and not treated as an older value: falling through would hand back the sealed
      // text as if it were the password.
      throw EOrviDFeException("Valor de " + secao + "/" + chave +
                              " não pode ser lido: chave das senhas diferente ou arquivo alterado");
    }
  }
  // The older scramble: Base64 of the XOR with ChaveCryptINI (or, without
  // it, with the proxy host, or the plain bytes); read once, rewritten sealed.
  std::string valor = texto;
  // If none of the three conditions holds, the text is already the plain value. Otherwise Base64
  // is tried, and text that is not valid Base64 is used as it stands.
  if (!ChaveCryptINI.empty() || chaveLegado || bytes) {
    try {
      valor = platform::cert::base64Decode(texto);
    } catch (const std::exception&) {
      valor = texto;
    }
    // ChaveCryptINI takes precedence over the caller's older key. With an empty proxy host
    // StrCrypt returns its input, so the decoded bytes are then the password.
    if (!ChaveCryptINI.empty())
      valor = detail::StrCrypt(valor, ChaveCryptINI);
    else if (chaveLegado)
      valor = detail::StrCrypt(valor, *chaveLegado);
  }
  // Queued as plain text for LerIni, which seals it once the groups are read. The INI object is
  // const here, so the entry cannot be rewritten at this point.
  legados_.push_back({secao, chave, valor});
  return valor;
}

}  // namespace fiscal::dfe
