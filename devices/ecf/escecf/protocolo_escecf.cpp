#include "protocolo_escecf.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "devices/ecf/daruma/daruma.h"
#include "devices/ecf/driver/erros.h"
#include "devices/ecf/epson/quadro_epson.h"
#include "devices/ecf/escecf/escecf.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

constexpr char SOH = 0x01, ENQ = 0x05, ACK = 0x06, WAK = 0x11, NAK = 0x15, SYN = 0x16;
constexpr double kMs = 1.0 / 86400000.0;
constexpr std::size_t kMaxBRS = 512;

void Dorme(int ms) { Pausa(ms); }

int Hex(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Every "\xHH" becomes its byte again.
std::string ExpandeEscapes(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && Hex(s[i + 2]) >= 0 && Hex(s[i + 3]) >= 0) {
      out += static_cast<char>(Hex(s[i + 2]) * 16 + Hex(s[i + 3]));
      i += 3;
      continue;
    }
    out += s[i];
  }
  return out;
}

unsigned Soma(const std::string& s, std::size_t de, std::size_t ate) {
  unsigned soma = 0;
  for (std::size_t i = de; i <= ate && i < s.size(); ++i) soma += static_cast<unsigned char>(s[i]);
  return soma & 0xFF;
}

}  // namespace

// ---- return block, command, answer -----------------------------------------

void TOrviECFEscECFRET::Clear() {
  fsECF_ = fsFabricante_ = fsFisco_ = fsSPR_ = 0;
  fsRET_.clear();
}

void TOrviECFEscECFRET::SetRET(const std::string& valor) {
  if (valor == fsRET_) return;
  if (valor.size() < 4) throw EOrviECFErro("RET deve ter tamanho de 4 bytes");
  fsRET_ = valor;
  fsECF_ = static_cast<unsigned char>(valor[0]);
  fsFisco_ = static_cast<unsigned char>(valor[1]);
  fsSPR_ = static_cast<unsigned char>(valor[2]);
  fsFabricante_ = static_cast<unsigned char>(valor[3]);
}

void TOrviECFEscECFRET::SetCampos(int ecf, int fisco, int spr, int fabricante) {
  fsECF_ = static_cast<unsigned char>(ecf);
  fsFisco_ = static_cast<unsigned char>(fisco);
  fsSPR_ = static_cast<unsigned char>(spr);
  fsFabricante_ = static_cast<unsigned char>(fabricante);
}

void TOrviECFEscECFComando::SetCMD(int cmd) {
  fsCMD_ = static_cast<unsigned char>(cmd);
  fsEXT_ = 0;
  TimeOut = 0;
  fsParams_.clear();
}

// departs: bytes below 20h and from 80h up are held as "\xHH" until framed, so the library text and the raw
// command text keep one form.
void TOrviECFEscECFComando::AddParamString(const std::string& texto) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string s;
  s.reserve(texto.size());
  for (char ch : texto) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x80) {
      s += "\\x";
      s += kHex[c >> 4];
      s += kHex[c & 0xF];
    } else {
      s += ch;
    }
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  fsParams_.push_back(s);
}

void TOrviECFEscECFComando::AddParamInteger(long long valor) { fsParams_.push_back(std::to_string(valor)); }

void TOrviECFEscECFComando::AddParamDouble(double valor, int decimais) { fsParams_.push_back(TextoValor(valor, decimais)); }

std::string TOrviECFEscECFComando::TextoValor(double valor, int decimais) {
  double v = valor * std::pow(10.0, decimais);
  // Round at 9 places first so 2.5 * 100 = 249.99999... still gives 250.
  v = std::round(v * 1e9) / 1e9;
  return std::to_string(static_cast<long long>(std::trunc(v)));
}

void TOrviECFEscECFComando::AddParamDateTime(TDateTime data, char tipo, const std::string& flagHV) {
  const char* mascara = tipo == 'D' ? "ddmmyyyy" : (tipo == 'H' || tipo == 'T') ? "hhnnss" : "ddmmyyyyhhnnss";
  fsParams_.push_back(sys::FormatDateTime(mascara, data) + flagHV);
}

std::string TOrviECFEscECFComando::ParametrosExpandidos() const {
  std::string brs;
  for (const std::string& p : fsParams_) brs += ExpandeEscapes(p) + "|";
  return brs;
}

std::string TOrviECFEscECFComando::Comando() const {
  if (fsCMD_ == 255 && fsEXT_ == 0) throw EOrviECFErro("Para comandos 255, EXT deve ser especificado");
  std::string brs = ParametrosExpandidos();
  if (brs.size() > kMaxBRS) brs.resize(kMaxBRS);
  return MontaQuadro(ProtocoloEscECF()->Quadro, std::string{static_cast<char>(fsCMD_), static_cast<char>(fsEXT_)} + brs,
                     fsSEQ_);
}

void TOrviECFEscECFResposta::Clear(bool clearParams) {
  if (clearParams) fsParams_.clear();
  fsRET_.Clear();
  fsSEQ_ = 5;
  fsCMD_ = fsEXT_ = fsCAT_ = fsCHK_ = 0;
  fsTBR_ = 0;
  fsBRS_.clear();
}

// departs: the answer holds category and return block before its length, and WAK / NAK come as 6 bytes alone.
void TOrviECFEscECFResposta::SetResposta(const std::string& valor) {
  Clear(false);
  if (valor.size() == 6 || (!valor.empty() && (valor[0] == WAK || valor[0] == NAK))) {
    fsResposta_ = valor;
    if (valor.size() >= 2) fsCAT_ = static_cast<unsigned char>(valor[1]);
    fsRET_.SetRET(valor.size() >= 6 ? valor.substr(2, 4) : valor.substr(std::min<std::size_t>(2, valor.size())));
    return;
  }
  if (valor.size() < 12)
    throw EOrviECFSemResposta("Tamanho de Resposta muito curto: " + std::to_string(valor.size()) + " bytes");
  fsResposta_ = valor;
  fsSEQ_ = static_cast<unsigned char>(valor[1]);
  fsCMD_ = static_cast<unsigned char>(valor[2]);
  fsEXT_ = static_cast<unsigned char>(valor[3]);
  fsCAT_ = static_cast<unsigned char>(valor[4]);
  fsRET_.SetRET(valor.substr(5, 4));
  fsTBR_ = static_cast<unsigned char>(valor[9]) | (static_cast<unsigned char>(valor[10]) << 8);
  fsBRS_ = valor.substr(11, static_cast<std::size_t>(fsTBR_));
  const std::size_t posCHK = 11 + static_cast<std::size_t>(fsTBR_);
  // A frame shorter than its TBR says has no checksum byte: it cannot be the printer's.
  if (posCHK >= valor.size())
    throw EOrviECFSemResposta("Tamanho de Resposta muito curto: " + std::to_string(valor.size()) + " bytes");
  fsCHK_ = static_cast<unsigned char>(valor[posCHK]);
  const unsigned calculado = Soma(valor, 1, posCHK - 1);
  if (calculado != fsCHK_)
    throw EOrviECFSemResposta("Erro CHK Resposta. Calculado:" + std::to_string(calculado) +
                              " Recebido:" + std::to_string(fsCHK_));
  std::size_t i = 0;
  for (std::size_t p = fsBRS_.find('|'); p != std::string::npos; p = fsBRS_.find('|', i)) {
    fsParams_.push_back(fsBRS_.substr(i, p - i));
    i = p + 1;
  }
  if (i < fsBRS_.size()) fsParams_.push_back(fsBRS_.substr(i));
}

std::string DescreveErroEscECF(int cat, int ecf, int spr, TOrviECFEscECFMarca marca) {
  const TOrviECFProtocolo& p = *ProtocoloEscECF();
  const TOrviECFCodigoErro* categoria = p.TabelaErro("categorias")->Erro(cat);
  const std::string textoCat = categoria ? categoria->Mensagem : "";
  std::string textoMotivo;
  if (const TOrviECFTabelaErros* motivos = p.TabelaErro("categoria " + std::to_string(cat)))
    if (const TOrviECFCodigoErro* m = motivos->Erro(ecf)) textoMotivo = m->Mensagem;
  // The maker's category reads the maker's own table.
  if (cat == 16) {
    if (marca == TOrviECFEscECFMarca::Epson)
      textoMotivo = DescricaoRetornoEpson(spr, ecf);
    else if (marca == TOrviECFEscECFMarca::Daruma)
      textoMotivo = DescricaoErroFabricanteDaruma(ecf);
  }
  std::string r = "Categoria: " + std::to_string(cat) + "-" + textoCat + "\r\nMotivo: " + std::to_string(ecf);
  if (!textoMotivo.empty()) r += "-" + textoMotivo;
  return r;
}

// ---- the serial transport --------------------------------------------------

void TOrviECFEscECFProtocolo::Ativar() {
  TOrviECFEscECF& e = *fpECFEscECF_;
  auto* d = e.Device();
  if (!d->IsSerialPort())
    throw EOrviECFErro("A impressora: " + e.ModeloStr() + " requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  e.AtivarBase();
  using H = platform::device::THandShake;
  if (!e.EmLinha(e.TimeOut())) {
    if (d->HandShake() != H::hsDTR_DSR) d->SetHandShake(H::hsDTR_DSR);
    if (!e.EmLinha(e.TimeOut()) && d->HandShake() != H::hsNenhum) d->SetHandShake(H::hsNenhum);
  }
  fsSincronizou_ = false;
  fsTentativasSincronizacao_ = 0;
  fsTimeOutStatus_ = 0;
  e.RespostasComando.clear();
  SincronizaSequencia();
}

void TOrviECFEscECFProtocolo::Desativar() { fpECFEscECF_->DesativarBase(); }

// departs: the sequence is the printer's, asked with SYN before each exchange until it answers one.
void TOrviECFEscECFProtocolo::SincronizaSequencia() {
  TOrviECFEscECF& e = *fpECFEscECF_;
  auto* d = e.Device();
  fsFalhas_ = 0;
  while (!fsSincronizou_ && fsFalhas_ <= 5) {
    e.GravaLog("    Sincronismo TX -> " + std::string(1, SYN), true);
    d->EnviaByte(SYN);
    const std::string r = d->LeString(2000, 2);
    e.GravaLog("    Sincronismo RX <- " + r, true);
    if (r.size() == 2 && r[0] == SYN) {
      e.EscECFComando().SetSEQ((static_cast<unsigned char>(r[1]) + 1) & 0xFF);
      fsSincronizou_ = true;
    } else {
      ++fsFalhas_;
      e.GravaLog("     Falha SYN: " + std::to_string(fsFalhas_));
      d->Limpar();
      Dorme(100);
    }
  }
  // A command sent with a sequence the printer does not expect would be refused or,
  // worse, taken as an answer to an earlier one.
  if (!fsSincronizou_)
    throw EOrviECFSemResposta("Falha de sincronismo com a Impressora: " + e.ModeloStr() + "\r\n" +
                              std::to_string(kFalhasSincronismo) + " respostas inválidas ao SYN");
}

// departs: a raw command is CMD and EXT as bytes, then a parameter a line, not a description row.
void TOrviECFEscECFProtocolo::InterpretaComandoTexto(const std::string& cmd) {
  if (cmd.size() < 7) throw EOrviECFErro("Comando EscECF inválido");
  const int c = static_cast<unsigned char>(cmd[0]), ext = static_cast<unsigned char>(cmd[1]);
  if (c == 255 && ext == 0) throw EOrviECFErro("Erro ! CMD = 255 e EXT = 0");
  if (c != 255 && ext != 0) throw EOrviECFErro("Erro ! EXT deve ser 0 quando comando <> 255");
  TOrviECFEscECFComando& k = fpECFEscECF_->EscECFComando();
  k.SetCMD(c);
  k.SetEXT(ext);
  for (std::string& linha : util::SplitLines(cmd.substr(2))) k.Params().push_back(linha);
}

void TOrviECFEscECFProtocolo::TrataErro(const std::string& textoErro) {
  TOrviECFEscECF& e = *fpECFEscECF_;
  const std::string msg = "Erro retornado pela Impressora: " + e.ModeloStr() + "\r\n\r\n" + textoErro;
  const TOrviECFCodigoErro* categoria = ProtocoloEscECF()->TabelaErro("categorias")->Erro(e.EscECFResposta().CAT());
  if (categoria && categoria->Classe == TOrviECFClasseErro::FimDePapel)
    e.DoOnErrorSemPapel();
  else
    throw EOrviECFSemResposta(msg);
}

// departs: a protocol error (15/1) or Daruma's 16/140 synchronises again and sends the command again.
void TOrviECFEscECFProtocolo::EnviaComando_ECF(const std::string& cmd, std::string& resposta) {
  TOrviECFEscECF& e = *fpECFEscECF_;
  auto* d = e.Device();
  resposta.clear();
  const int timeOutAntes = e.TimeOut();
  struct Fim {
    TOrviECFEscECFProtocolo* p;
    TOrviECFEscECF& e;
    int timeOut;
    ~Fim() {
      e.SetTimeOut(timeOut);
      p->fsTentativasSincronizacao_ = 0;
    }
  };
  const int nivel = fsTentativasSincronizacao_;
  std::unique_ptr<Fim> fim;
  if (nivel == 0) fim = std::make_unique<Fim>(Fim{this, e, timeOutAntes});
  fsWAKCounter_ = 0;
  fsTimeOutStatus_ = 0;
  SincronizaSequencia();
  if (!cmd.empty()) InterpretaComandoTexto(cmd);
  TOrviECFEscECFComando& k = e.EscECFComando();
  TOrviECFEscECFResposta& r = e.EscECFResposta();
  r.Clear(true);
  const std::string quadro = k.Comando();
  if (fsTentativasSincronizacao_ > 0) e.GravaLog("         Status TX -> " + quadro, true);
  fsACK_ = false;
  fsFalhas_ = 0;
  fsSPR_ = 0;
  e.ComandoEnviado.clear();
  e.RespostaComando.clear();
  if (k.TimeOut > e.TimeOut()) e.SetTimeOut(k.TimeOut);
  d->SetDeadLockTimeOut(2000);
  d->Limpar();
  while (e.ComandoEnviado.empty()) {
    d->Limpar();
    if (e.TransmiteComando(quadro)) e.ComandoEnviado = quadro;
  }
  e.LeResposta();
  e.GravaLog("            Resposta: SEQ:" + std::to_string(r.SEQ()) + " CMD:" + std::to_string(r.CMD()) +
                 " EXT:" + std::to_string(r.EXT()) + " CAT:" + std::to_string(r.CAT()) + " RET:" + r.RET().RET() +
                 " TBR:" + std::to_string(r.TBR()) + " BRS:\"" + r.BRS() + "\" CHK:" + std::to_string(r.CHK()),
             true);
  k.SetSEQ((k.SEQ() + 1) & 0xFF);
  std::string textoErro;
  if (r.CAT() != 0) {
    try {
      textoErro = e.DescreveErroRetorno(r);
    } catch (const std::exception& x) {
      textoErro = std::string("Resposta do ECF inválida\r\n") + x.what();
    }
  } else if (!r.Resposta().empty() && r.Resposta()[0] == NAK) {
    // A refusal without a category is still a refusal: the command was not carried out.
    throw EOrviECFSemResposta("Impressora " + e.ModeloStr() + " não reconheceu o Comando\r\n (NACK)");
  }
  if (!textoErro.empty()) {
    const bool resync = r.CAT() == 15 && r.RET().ECF() == 1;
    const bool daruma = !resync && e.IsDaruma() && r.CAT() == 16 && r.RET().ECF() == 140;
    if ((resync || daruma) && fsTentativasSincronizacao_ < 5) {
      if (resync) {
        e.GravaLog("    Falha SYN - RX <- " + r.Resposta(), true);
      } else {
        e.GravaLog("    Daruma Erro:140 - RX <- " + r.Resposta(), true);
        Dorme(200);
      }
      fsSincronizou_ = false;
      ++fsTentativasSincronizacao_;
      EnviaComando_ECF("", resposta);
      return;
    }
    TrataErro(textoErro);
  } else {
    Dorme(e.IntervaloAposComando);
  }
}

// departs: each answer block is asked for with ENQ and its number, after the ACK.
void TOrviECFEscECFProtocolo::SolicitaStatus(std::string& retorno, TDateTime& tempoLimite) {
  TOrviECFEscECF& e = *fpECFEscECF_;
  std::string enq;
  enq += ENQ;
  enq += static_cast<char>(fsSPR_);
  e.GravaLog("         Status TX -> " + enq, true);
  e.Device()->EnviaString(enq);
  retorno.clear();
  fsTimeOutStatus_ = sys::Now() + 1000 * kMs;
  tempoLimite = sys::Now() + e.TimeOut() * 1000 * kMs;
}

void TOrviECFEscECFProtocolo::Reenvia() {
  TOrviECFEscECF& e = *fpECFEscECF_;
  e.GravaLog("        Reenvio TX -> " + e.ComandoEnviado, true);
  e.Device()->EnviaString(e.ComandoEnviado);
}

// departs: ACK, WAK (busy, asked again), blocks with an even ECF byte (more follow) and a wrong sequence
// (dropped, asked again) decide the exchange, not one answer frame.
bool TOrviECFEscECFProtocolo::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  TOrviECFEscECF& e = *fpECFEscECF_;
  TOrviECFEscECFComando& k = e.EscECFComando();
  TOrviECFEscECFResposta& r = e.EscECFResposta();
  const std::size_t n = retorno.size();
  bool completo = false;
  const char f = n ? retorno[0] : 0;
  if (n == 0) {
  } else if (f == SOH) {
    if (n >= 11) {
      const std::size_t tbr = static_cast<unsigned char>(retorno[9]) | (static_cast<unsigned char>(retorno[10]) << 8);
      completo = n >= tbr + 12;
    }
  } else if (f == ACK) {
    fsSPR_ = 0;
    fsACK_ = true;
    e.GravaLog("                RX <- " + retorno, true);
    SolicitaStatus(retorno, tempoLimite);
  } else if (f == WAK) {
    completo = n > 5;
    if (completo && !fsACK_) {
      e.GravaLog("                RX <- " + retorno, true);
      Dorme(100);
      Reenvia();
      retorno.clear();
      tempoLimite = sys::Now() + e.TimeOut() * 1000 * kMs;
      completo = false;
    }
  } else if (f == NAK) {
    completo = n > 5;
  }
  if (completo) {
    try {
      r.SetResposta(retorno);
      if (f == SOH && r.SEQ() != k.SEQ())
        throw EOrviECFCMDInvalido("Sequencia de Resposta (" + std::to_string(r.SEQ()) + ")" + "diferente da enviada (" +
                                  std::to_string(k.SEQ()) + "). Bloco Desprezado");
    } catch (const EOrviECFCMDInvalido& x) {
      e.GravaLog(std::string("              Erro <- ") + x.what() + " - " + retorno, true);
      retorno.clear();
      ++fsFalhas_;
      e.GravaLog("         Falha: " + std::to_string(fsFalhas_));
      if (fsFalhas_ <= 5) {
        e.Device()->Limpar();
        SolicitaStatus(retorno, tempoLimite);
      }
      completo = false;
    }
  }
  if (!completo) {
    if (fsTimeOutStatus_ > 0 && sys::Now() > fsTimeOutStatus_ && fsFalhas_ < 5) {
      ++fsFalhas_;
      e.GravaLog("         Falha: " + std::to_string(fsFalhas_));
      e.Device()->Limpar();
      Dorme(50);
      if ((fsFalhas_ == 1 && k.CMD() == 26) || k.CMD() == 21) {
        SolicitaStatus(retorno, tempoLimite);
      } else {
        Reenvia();
        fsTimeOutStatus_ = sys::Now() + 1000 * kMs;
      }
    }
    return false;
  }
  if (f == WAK) {
    const int cmd = k.CMD();
    if (fsWAKCounter_ > 0 && (cmd == 20 || cmd == 22 || cmd == 26) && (e.IsBematech() || e.IsDaruma()) &&
        fsWAKCounter_ * 50 >= e.TimeOut() * 1000) {
      e.GravaLog("*** ECF em possível loop infinito: " + std::to_string(fsWAKCounter_) +
                 " respostas de ocupado. Reenviando o último comando");
      Reenvia();
      retorno.clear();
      fsWAKCounter_ = 0;
      tempoLimite = sys::Now() + e.TimeOut() * 1000 * kMs;
      return false;
    }
    ++fsWAKCounter_;
    e.GravaLog("                RX <- " + retorno + " (" + std::to_string(fsWAKCounter_) + ")", true);
    Dorme(50);
    SolicitaStatus(retorno, tempoLimite);
    return false;
  }
  fsWAKCounter_ = 0;
  if (f == SOH && r.CAT() == 0 && (r.RET().ECF() & 1) == 0) {
    e.GravaLog("     " + util::PadLeft(std::to_string(r.TBR()), 4, '0') + " bytes RX <- " + retorno, true);
    ++fsSPR_;
    SolicitaStatus(retorno, tempoLimite);
    return false;
  }
  return true;
}

// ---- the Epson library transport -------------------------------------------

TOrviECFEscECFProtocoloEpsonDLL::TOrviECFEscECFProtocoloEpsonDLL(TOrviECFEscECF* ecf)
    : TOrviECFEscECFProtocolo(ecf), BufferOut(65537, '\0') {
  std::string pasta = ecf->PathDLL();
  lib_ = std::make_unique<platform::lib::TOrviLibrary>("InterfaceEpson.dll", pasta);
  auto liga = [this](auto*& f, const char* nome) {
    if (f) return;
    f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(lib_->Function(nome));
    if (!f) throw EOrviECFErro(std::string("Erro ao carregar a função:") + nome + " de: " + "InterfaceEpson.dll");
  };
  liga(xEPSON_Serial_Abrir_Porta, "EPSON_Serial_Abrir_Porta");
  liga(xEPSON_Serial_Fechar_Porta, "EPSON_Serial_Fechar_Porta");
  liga(xEPSON_Send_From_FileEX, "EPSON_Send_From_FileEX");
}

TOrviECFEscECFProtocoloEpsonDLL::~TOrviECFEscECFProtocoloEpsonDLL() = default;

void TOrviECFEscECFProtocoloEpsonDLL::Ativar() {
  TOrviECFEscECF& e = *fpECFEscECF_;
  e.PaginaDeCodigo = 852;
  e.GravaLog("   xEPSON_Serial_Abrir_Porta( 115200, 0 )");
  const int r = xEPSON_Serial_Abrir_Porta(115200, 0);
  if (r != 0)
    throw EOrviECFErro("Erro: " + std::to_string(r) + " ao abrir a Porta: " + e.Device()->Porta() + ", usando: " +
                       "InterfaceEpson.dll");
  portaAberta_ = true;
  try {
    e.AtivarBase();
  } catch (...) {
    FechaPorta();
    throw;
  }
}

void TOrviECFEscECFProtocoloEpsonDLL::FechaPorta() {
  if (!portaAberta_) return;
  TOrviECFEscECF& e = *fpECFEscECF_;
  e.GravaLog("   xEPSON_Serial_Fechar_Porta");
  const int r = xEPSON_Serial_Fechar_Porta();
  // Whatever the answer, the port is not ours any more: the next activation opens it again.
  portaAberta_ = false;
  if (r != 0)
    throw EOrviECFErro("Erro: " + std::to_string(r) + " ao Fechar a PortaPorta: " + e.Device()->Porta() +
                       ", usando: " + "InterfaceEpson.dll");
}

void TOrviECFEscECFProtocoloEpsonDLL::Desativar() {
  try {
    FechaPorta();
  } catch (...) {
    TOrviECFEscECFProtocolo::Desativar();
    throw;
  }
  TOrviECFEscECFProtocolo::Desativar();
}

std::string TOrviECFEscECFProtocoloEpsonDLL::TextoComando(const TOrviECFEscECFComando& c) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string t;
  t += kHex[(c.CMD() >> 4) & 0xF];
  t += kHex[c.CMD() & 0xF];
  t += "|";
  t += c.ParametrosExpandidos();
  return util::StringReplace(t, std::string_view("\0", 1), "[NULL]", 1);
}

// departs: on a library port the command goes as text through the maker's library, one call each.
void TOrviECFEscECFProtocoloEpsonDLL::EnviaComando_ECF(const std::string& cmd, std::string& resposta) {
  TOrviECFEscECF& e = *fpECFEscECF_;
  resposta.clear();
  if (!cmd.empty()) InterpretaComandoTexto(cmd);
  TOrviECFEscECFResposta& r = e.EscECFResposta();
  r.Clear(true);
  const std::string texto = TextoComando(e.EscECFComando());
  std::fill(BufferOut.begin(), BufferOut.end(), '\0');
  e.GravaLog("   xEPSON_Send_From_FileEX -> " + texto, true);
  const int ret = xEPSON_Send_From_FileEX(texto.c_str(), BufferOut.data());
  e.ComandoEnviado = texto;
  std::string lido(BufferOut.data(), strnlen(BufferOut.data(), BufferOut.size()));
  while (!lido.empty() && static_cast<unsigned char>(lido.back()) <= ' ') lido.pop_back();
  e.RespostaComando = lido;
  resposta = lido;
  e.GravaLog("      Resp: " + std::to_string(ret) + "  Retorno:" + lido, true);
  if (ret != 0 && lido.empty()) throw EOrviECFErro("Erro: " + std::to_string(ret) + " ao executar EPSON_Send_From_FileEX");
  std::vector<std::string> campos;
  std::size_t i = 0;
  for (std::size_t p = lido.find('|'); p != std::string::npos; p = lido.find('|', i)) {
    campos.push_back(lido.substr(i, p - i));
    i = p + 1;
  }
  // A closing "|" ends the last field, as in the serial answer.
  if (i < lido.size() || campos.size() < 5) campos.push_back(lido.substr(i));
  if (campos.size() < 5) throw EOrviECFCMDInvalido("Resposta Inválida de EPSON_Send_From_FileEX");
  // The text after the fifth "|" is the data block.
  std::size_t pos = 0;
  for (int k = 0; k < 5 && pos != std::string::npos; ++k) {
    pos = lido.find('|', pos);
    if (pos != std::string::npos) ++pos;
  }
  const std::string brs = pos == std::string::npos ? std::string() : lido.substr(pos);
  r.Define(sys::StrToInt(campos[0]), brs);
  r.RET().SetCampos(sys::StrToInt(campos[1]), sys::StrToInt(campos[2]), sys::StrToInt(campos[3]),
                    sys::StrToInt(campos[4]));
  if (pos != std::string::npos)
    for (std::size_t k = 5; k < campos.size(); ++k) r.Params().push_back(campos[k]);
  std::string textoErro;
  if (r.CAT() != 0) textoErro = e.DescreveErroRetorno(r);
  if (!textoErro.empty())
    TrataErro(textoErro);
  else
    Pausa(e.IntervaloAposComando);
}

}  // namespace devices::ecf
