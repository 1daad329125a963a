#include "epson.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "devices/ecf/epson/biblioteca_epson.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;

namespace {

constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15;
constexpr double kSegundo = 1.0 / 86400.0;

void Dorme(int ms) { Pausa(ms); }

std::string Apara(const std::string& s) {
  std::size_t i = s.find_first_not_of(' '), f = s.find_last_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}
std::string AparaDireita(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

int HexDef(const std::string& s, int padrao) {
  if (s.empty()) return padrao;
  int v = 0;
  for (char c : s) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : -1;
    if (d < 0) return padrao;
    v = v * 16 + d;
  }
  return v;
}

// A printer answer is STX ... ETX and four checksum characters.
bool FrameCompleto(const std::string& r) {
  if (r.size() <= 6 || r[0] != STX) return false;
  const std::size_t etx = r.rfind(ETX);
  return etx != std::string::npos && etx + 5 == r.size();
}

const std::string kProgresso(
    "\x02\x80\x03"
    "0085",
    7);

// Drops the input waiting, keeping the output: a purge of both could drop the
// acknowledgement just written for the previous answer before it left the port.
void DescartaEntrada(dev::TOrviDevice* d) {
  try {
    // Bounded: a line that never stops talking must not hold the sender for ever.
    for (int i = 0, n = d->BytesParaLer(); n > 0 && i < 64; ++i, n = d->BytesParaLer()) d->LeString(10, n);
  } catch (const std::exception&) {
  }
}

}  // namespace

TOrviECFEpson::TOrviECFEpson(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloEpson()) {
  if (device) {
    device->SetStop(dev::TStopBits::s1);
    device->SetData(8);
  }
  colunas_ = -1;  // known after the first activation
  fsDataHoraSB_ = sys::Now();
}

// The library binding (Biblioteca) is a type of this file alone.
TOrviECFEpson::~TOrviECFEpson() = default;

void TOrviECFEpson::CarregaFuncoesEpsonDLL() {
  if (!dll_) dll_ = std::make_unique<Biblioteca>(PathDLL());
  Biblioteca& b = *dll_;
  auto liga = [&b](auto*& f, const char* nome) {
    if (f) return;
    f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(b.lib.Function(nome));
    if (!f) throw EOrviECFErro(std::string("Erro ao carregar a função:") + nome + " de: " + "InterfaceEpson.dll");
  };
  liga(b.ObterDados, "EPSON_Obter_Dados_MF_MFD");
  liga(b.Abrir, "EPSON_Serial_Abrir_Porta");
  liga(b.Fechar, "EPSON_Serial_Fechar_Porta");
  liga(b.Enviar, "EPSON_Send_From_FileEXX");
  liga(b.Binarios, "EPSON_Obter_Arquivos_Binarios");
  liga(b.BinarioMF, "EPSON_Obter_Arquivo_Binario_MF");
  liga(b.BinarioMFD, "EPSON_Obter_Arquivo_Binario_MFD");
  liga(b.HabilitaEAD, "EPSON_Config_Habilita_EAD");
}

void TOrviECFEpson::AbrePortaDLL() {
  if (fsUsarDLL_ && Ativo()) return;
  std::string digitos;
  for (char c : Device()->Porta())
    if (c >= '0' && c <= '9') digitos += c;
  const int porta = sys::StrToIntDef(digitos, 0);
  GravaLog("   Desativando OrviECF");
  if (!fsUsarDLL_) Desativar();
  GravaLog("   xEPSON_Serial_Abrir_Porta");
  const int baud = Device()->Baud();
  int ret = dll_->Abrir(baud, porta);
  if (ret != 0)
    throw EOrviECFErro("Erro: " + std::to_string(ret) + " ao abrir a Porta com:\r\nEPSON_Serial_Abrir_Porta(" +
                       std::to_string(baud) + ", " + std::to_string(porta) + ")");
  ret = dll_->HabilitaEAD(0);
  if (ret != 0) throw EOrviECFErro("Erro ao executar xEPSON_Config_Habilita_EAD.\r\nCod.: " + std::to_string(ret));
}

void TOrviECFEpson::FechaPortaDLL(bool reativar) {
  if (fsUsarDLL_ && reativar) return;
  GravaLog("   xEPSON_Serial_Fechar_Porta");
  const int ret = dll_ && dll_->Fechar ? dll_->Fechar() : 0;
  if (ret != 0)
    throw EOrviECFErro("Erro: " + std::to_string(ret) + " ao Fechar a Porta com:\r\nEPSON_Serial_Fechar_Porta");
  GravaLog(std::string("   Ativar Orvi: ") + (reativar ? "SIM" : "NAO"));
  if (!reativar) return;
  Dorme(1000);
  for (int n = 1; n <= 5 && !Ativo(); ++n) {
    GravaLog("   - Tentativa: " + std::to_string(n));
    try {
      Ativar();
    } catch (const std::exception&) {
      GravaLog("     Falha... Aguardando " + std::to_string(n) + " segundo(s)");
      Dorme(n * 1000);
    }
  }
  if (!Ativo()) Ativar();
}

// departs: a library port binds InterfaceEpson.dll and lends it the port; the first activation reads
// columns, decimals and abilities, and a missing acknowledgement then tries the other speed once.
void TOrviECFEpson::Ativar() {
  if (Ativo()) return;
  GravaLog("OrviDevice.Ativar");
  fsUsarDLL_ = false;
  if (Device()->IsDLLPort()) {
    CarregaFuncoesEpsonDLL();
    PaginaDeCodigo = 852;
    AbrePortaDLL();
    fsUsarDLL_ = true;
  } else if (!Device()->IsSerialPort()) {
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  }
  TOrviECFProtocoloClass::Ativar();
  fsRet0507_.clear();
  fsRet0402_.clear();
  fsDataHoraSB_ = sys::Now();
  LimpaCache(true);
  try {
    try {
      InicializaECF();
    } catch (const EOrviECFErro& e) {
      const int baud = Device()->Baud();
      if (!fsTentaDetectarVelocidade_ || std::string(e.what()).find("(ACK = 0)") == std::string::npos ||
          (baud != 38400 && baud != 115200))
        throw;
      Device()->SetBaud(baud == 38400 ? 115200 : 38400);
      InicializaECF();
    }
  } catch (...) {
    Desativar();
    throw;
  }
}

// departs: a library port is closed by the library's own call, not by the device.
void TOrviECFEpson::Desativar() {
  if (fsUsarDLL_ && Ativo()) {
    try {
      FechaPortaDLL(false);
    } catch (const std::exception&) {
    }
  }
  TOrviECFProtocoloClass::Desativar();
}

void TOrviECFEpson::InicializaECF() {
  try {
    if (Colunas() < 0) {
      Comanda("Colunas");
      fsTentaDetectarVelocidade_ = false;
      colunas_ = std::max(sys::StrToIntDef(Apara(Resposta("Colunas", "colunas")), 0), 48);
      Comanda("Decimais");
      const int qtd = sys::StrToIntDef(Apara(Resposta("Decimais", "quantidade")), -1),
                preco = sys::StrToIntDef(Apara(Resposta("Decimais", "preco")), -1);
      if (qtd >= 0) SetDecimaisQtd(qtd);
      if (preco >= 0) SetDecimaisPreco(preco);
      Comanda("Capacidades");
      fsImprimeCheque_ = Resposta("Capacidades", "cheque") == "S";
      fsLeituraCMC7_ = Resposta("Capacidades", "cmc7") == "S";
    }
    fsIsFBIII_ = GetSubModeloECF().find("FBIII") != std::string::npos;
  } catch (const std::exception& e) {
    throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr() + "\r\n" + e.what());
  }
}

void TOrviECFEpson::Envia(const std::string& comando) {
  comando_.SetComando(comando);
  EnviaComando("");
}

// departs: STX may stand in place of the ACK (the answer already begun), input is dropped before each
// send without purging the output, and on a library port the command goes as text through the library.
std::string TOrviECFEpson::EnviaComando_ECF(const std::string& cmd) {
  if (!cmd.empty()) comando_.DefineComandoTexto(cmd);
  resposta_.SetResposta("");
  ComandoEnviado.clear();
  RespostaComando.clear();
  if (fsUsarDLL_) {
    const std::string texto = comando_.FrameEnvioDLL();
    GravaLog("   xEPSON_Send_From_FileEXX -> " + texto, true);
    char status[22] = {};
    std::string dados(4098, '\0');
    const int ret = dll_->Enviar(texto.c_str(), status, dados.data());
    GravaLog("      Ret = " + std::to_string(ret));
    ComandoEnviado = texto;
    const std::string cabeca = AparaDireita(std::string(status, strnlen(status, 21)));
    RespostaComando = cabeca + "|:|" + AparaDireita(std::string(dados.c_str(), strnlen(dados.c_str(), 4097)));
    if (ret != 0 && HexDef(cabeca.size() > 4 ? cabeca.substr(4, 4) : "", 0) != 0)
      throw EOrviECFSemResposta(FormataMsg("Erro ao enviar comandos para a Impressora %s ", {ModeloStr()}));
    resposta_.SetResposta(RespostaComando);
  } else {
    const std::string quadro = comando_.FrameEnvio();
    fsBytesIn_ = 0;
    fsByteACK_ = 0;
    dev::TOrviDevice* d = Device();
    const int antes = TimeOut();
    if (comando_.TimeOut > antes) SetTimeOut(comando_.TimeOut);
    struct Restaura {
      TOrviECFEpson* e;
      int timeOut;
      ~Restaura() {
        e->SetTimeOut(timeOut);
        Dorme(e->IntervaloAposComando);
      }
    } restaura{this, antes};
    d->SetDeadLockTimeOut(2000);
    while (fsByteACK_ != ACK && fsByteACK_ != STX) {
      fsByteACK_ = 0;
      DescartaEntrada(d);
      if (!TransmiteComando(quadro)) continue;
      ComandoEnviado = quadro;
      if (d->HandShake() == dev::THandShake::hsDTR_DSR) {
        try {  // a port without modem lines (a pseudo-terminal) has nothing to set
          d->SetDTR(true);
          if (!d->CTS()) d->SetRTS(false);
        } catch (const std::exception&) {
        }
      }
      try {
        fsByteACK_ = d->LeByte(TimeOut() * 1000);
      } catch (const std::exception&) {
        fsByteACK_ = 0;
      }
      GravaLog("    RX <- ACK = " + std::to_string(fsByteACK_));
      try {
        if (fsByteACK_ == 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
        if (fsByteACK_ == NAK)
          throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando\r\n (NACK)");
        if (fsByteACK_ != ACK && fsByteACK_ != STX)
          RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() +
                                    " inválida\r\n (ACK = " + std::to_string(fsByteACK_) + ")");
      } catch (const EOrviECFSemResposta& e) {
        DescartaEntrada(d);
        if (!DoOnMsgRetentar(std::string(e.what()) + "\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\n"
                                                     "experimente desligar a impressora durante 5 seg,\r\n"
                                                     "liga-la novamente, e repetir a operação...",
                             "LerACK"))
          throw;
      }
    }
    LeResposta();
  }
  if (const TOrviECFCodigoErro* erro = RetornoEpson(resposta_.Retorno())) {
    if (erro->Classe == TOrviECFClasseErro::SemPapel)
      DoOnErrorSemPapel();
    else
      throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\r\n\r\nErro: " +
                                resposta_.Retorno() + " - " + erro->Mensagem);
  }
  return "";
}

// departs: a progress frame STX 80 ETX may precede the answer, an answer of another sequence is
// acknowledged and dropped, and a broken one is answered with NAK.
bool TOrviECFEpson::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  if (fsUsarDLL_) return true;
  if (fsByteACK_ == STX) {
    retorno.insert(retorno.begin(), STX);
    fsByteACK_ = 0;
  }
  bool completo = FrameCompleto(retorno);
  if (retorno.size() > fsBytesIn_) tempoLimite = sys::Now() + TimeOut() * kSegundo;
  fsBytesIn_ = retorno.size();
  if (!completo) return false;
  if (retorno.starts_with(kProgresso)) {
    retorno.erase(0, kProgresso.size());
    fsBytesIn_ = retorno.size();
    completo = FrameCompleto(retorno);
    GravaLog(std::string(16, ' ') + "RI" + (completo ? "+" : "-"), true);
    if (!completo) return false;
  }
  try {
    resposta_.SetResposta(retorno);
    Device()->EnviaByte(ACK);
    if (resposta_.Seq() != comando_.Seq()) {
      GravaLog("   Sequencia de Resposta (" + std::to_string(resposta_.Seq()) + ")" + "diferente da enviada (" +
                   std::to_string(comando_.Seq()) + "). Bloco Desprezado: " + retorno,
               true);
      retorno.clear();
      fsBytesIn_ = 0;
      return false;
    }
  } catch (const std::exception& e) {
    GravaLog(std::string("   ") + e.what());
    GravaLog("   Pacote Inválido, NACK enviado: " + retorno, true);
    DescartaEntrada(Device());
    Device()->EnviaByte(NAK);
    retorno.clear();
    fsBytesIn_ = 0;
    return false;
  }
  return true;
}

void TOrviECFEpson::LimpaCache(bool zerarRespostas) {
  fsRet0906_.clear();
  fsRet0907_.clear();
  fsRet080A_.clear();
  if (zerarRespostas) RespostasComando.clear();
}

void TOrviECFEpson::Esquece(const std::string& nome) {
  if (nome == "Totais")
    fsRet0906_.clear();
  else if (nome == "Contadores")
    fsRet0907_.clear();
  else if (nome == "Jornada")
    fsRet080A_.clear();
  else if (nome == "TotalPago")
    fsTotalPago_ = 0;
  else
    TOrviECFProtocoloClass::Esquece(nome);
}

std::string TOrviECFEpson::LeRet(const char* comando, std::string& cache) {
  if (cache.empty()) {
    Comanda(comando);
    cache = resposta_.Resposta();
  }
  return cache;
}

// departs: the state is the fiscal status word of the answer's head (bits 14-15 valid, low nibble the
// document), the coupon's phase from "0A0A", the day from "0810"'s first field; 0106 reads unknown.
TOrviECFEstado TOrviECFEpson::GetEstado() {
  estado_ = TOrviECFEstado::estNaoInicializada;
  if (!Ativo()) return estado_;
  estado_ = TOrviECFEstado::estDesconhecido;
  try {
    Comanda("EstadoFiscal");
  } catch (const EOrviECFErro& e) {
    if (std::string(e.what()).find("0106") != std::string::npos) return estado_;
    throw;
  }
  const unsigned fiscal = resposta_.StatusFiscal();
  if (((fiscal >> 14) & 3) != 3) return estado_;
  const std::string campo0 = Resposta("EstadoFiscal", "jornada");
  using E = TOrviECFEstado;
  E e = E::estDesconhecido;
  switch (fiscal & 0xF) {
    case 0x1:
      Comanda("EstadoCupom");
      e = fsEmPagamento_ || Resposta("EstadoCupom", "fase") >= "2" ? E::estPagamento : E::estVenda;
      break;
    case 0x8:
      e = E::estNaoFiscal;
      break;
    case 0x2:
    case 0x3:
    case 0x4:
      e = E::estRelatorio;
      break;
    default:
      if (campo0 == "2")
        e = E::estBloqueada;
      else if (campo0 == "4")
        e = E::estRequerZ;
      else if (campo0 == "3")
        e = E::estRequerX;
      else if ((fiscal & 0xF) == 0)
        e = E::estLivre;
  }
  estado_ = e;
  return e;
}

// departs: a tag becomes ESC + an attribute byte that adds to the bold/underline/expanded state held.
std::string TOrviECFEpson::TraduzirTag(const std::string& tag) {
  return TraduzirTagEpson(tag, atributos_, Device() && Device()->IsDLLPort());
}

// departs: bar codes and QR codes are built from the block's content and the library-port flag.
std::string TOrviECFEpson::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  return TraduzirTagBlocoEpson(tag, conteudo, ConfigBarras);
}

}  // namespace devices::ecf
