#include "swedastx.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devices/ecf/sweda/sweda_texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using sweda::Car;
using sweda::Copia;

namespace {

constexpr char STX = 0x02, ETX = 0x03, ESC = 0x1B;
constexpr unsigned char ACK = 0x06, NAK = 0x15;
constexpr double kSeg = 1.0 / 86400.0;

void Dorme(int ms) { Pausa(ms); }
std::string Hora() { return sys::FormatDateTime("hh:nn:ss:zzz", sys::Now()); }
unsigned char Byte(const std::string& s, int pos) { return static_cast<unsigned char>(Car(s, pos)); }

// A four-digit code; not a number reads as def.
int Codigo(const std::string& texto, int def) {
  if (texto.empty()) return def;
  for (char c : texto)
    if (c < '0' || c > '9') return def;
  return std::stoi(texto);
}

// One byte within the time-out; 0 when none came.
unsigned char LeUmByte(dev::TOrviDevice* d, int segundos) {
  try {
    return d->LeByte(segundos * 1000);
  } catch (const dev::EOrviDevice&) {
    return 0;
  }
}

// The purge before a frame drops only the input waiting: a purge of the output could drop
// the acknowledgement just written for the last block before it left the port.
void DescartaEntrada(dev::TOrviDevice* d) {
  try {
    // Bounded: a line that never stops talking must not hold the sender for ever.
    for (int i = 0, n = d->BytesParaLer(); n > 0 && i < 64; ++i, n = d->BytesParaLer()) d->LeString(10, n);
  } catch (const std::exception&) {
  }
}

// The flags byte of a status block (its place 12); 0 when the block's data is too short to
// hold it, so the checksum byte after the ETX is never taken for paper flags.
unsigned char Flags(const std::string& bloco) {
  const std::size_t etx = bloco.find(ETX);
  return etx != std::string::npos && etx > 11 ? Byte(bloco, 12) : 0;
}

}  // namespace

int TOrviECFSwedaCache::AchaSecao(const std::string& secao) const {
  for (std::size_t i = 0; i < itens_.size(); ++i)
    if (itens_[i].Secao == secao) return static_cast<int>(i);
  return -1;
}

TOrviECFSwedaSTX::TOrviECFSwedaSTX(dev::TOrviDevice* device)
    : TOrviECFProtocoloClass(device, ProtocoloSwedaSTX()),
      fsApplicationPath(sys::IncludeTrailingPathDelimiter(sys::ProgramFolder())) {}

unsigned char TOrviECFSwedaSTX::CalcCheckSum(std::string_view bytes) {
  unsigned int soma = 0;
  for (char c : bytes) soma += static_cast<unsigned char>(c);
  return static_cast<unsigned char>(soma & 0xFF);
}

std::string TOrviECFSwedaSTX::PreparaCmd(const std::string& cmd) {
  if (cmd.empty()) return "";
  const TOrviECFQuadro& q = Protocolo().Quadro;
  if (++fsSEQ == q.SequenciaFinal + 1) fsSEQ = q.SequenciaInicial;
  return MontaQuadro(q, cmd, fsSEQ);
}

std::string TOrviECFSwedaSTX::RemoveBlocosStatus(const std::string& resposta) {
  if (resposta.size() <= 4) return resposta;
  std::size_t p = resposta.find(STX);
  if (p == std::string::npos) return "";
  std::string r = resposta.substr(p);
  std::size_t i = 0;
  while (i < r.size()) {
    const std::size_t ini = r.find(STX, i);
    if (ini == std::string::npos) break;
    const std::size_t fim = r.find(ETX, ini);
    if (fim == std::string::npos) break;
    const std::size_t tam = std::min(fim + 2, r.size()) - ini;
    const std::string bloco = r.substr(ini, tam);
    if (Car(bloco, 5) == '!' && Codigo(Copia(bloco, 6, 4), 0) != 110) {
      r.erase(ini, tam);
      i = ini >= 2 ? ini - 2 : 0;
    } else {
      i = ini + tam;
    }
  }
  return r;
}

std::string TOrviECFSwedaSTX::DescompactaResposta(const std::string& resposta) {
  std::string r;
  r.reserve(resposta.size());
  for (std::size_t i = 0; i < resposta.size(); ++i) {
    const char c = resposta[i];
    // After an ETX the ESC is the block's checksum byte.
    if (c == ESC && !r.empty() && r.back() != ETX && i + 1 < resposta.size()) {
      const int n = (static_cast<unsigned char>(resposta[i + 1]) - 31 + 256) % 256;
      r.append(static_cast<std::size_t>(n), r.back());
      ++i;
    } else {
      r += c;
    }
  }
  return r;
}

std::string TOrviECFSwedaSTX::ExtraiTextoRelatorio(const std::string& resposta) {
  std::string texto;
  std::size_t i = 0;
  while (true) {
    const std::size_t ini = resposta.find(STX, i);
    if (ini == std::string::npos) break;
    const std::size_t fim = resposta.find(ETX, ini);
    if (fim == std::string::npos) break;
    if (fim > ini + 5 && resposta[ini + 4] == '>') texto += resposta.substr(ini + 6, fim - ini - 6);
    i = fim + 2;
  }
  for (char& c : texto)
    if (static_cast<unsigned char>(c) == 0x97) c = '-';
  return texto;
}

std::string TOrviECFSwedaSTX::LimpaRetorno(const std::string& texto) {
  std::string r = texto.substr(0, texto.find(ETX));
  for (char& c : r)
    if (c == '\0') c = ' ';
  return r;
}

std::string TOrviECFSwedaSTX::FormataValor(int decimais, double valor) {
  TOrviECFFormato f = ProtocoloSwedaSTX()->Formatos.at("valor");
  f.Decimais = std::max(decimais, 0);
  return FormataParametro("valor", f, valor);
}

// departs: the frame is acknowledged alone, then the answer comes in blocks the host acknowledges
// one by one, "!" blocks among them reporting state, runs compressed as byte, ESC, count.
std::string TOrviECFSwedaSTX::EnviaComando_ECF(const std::string& cmd) {
  ComandoEnviado.clear();
  RespostaComando.clear();
  fsRespostasComando.clear();
  fsFalhasRX = 0;
  fsPoucoPapel = false;
  GuardaResposta("", "");
  // The expanded answer, its task, type and code and its data kept for the named commands' fields.
  auto guarda = [this](std::string r) {
    GuardaResposta(Copia(r, 3, 7), r.size() > 11 ? r.substr(9, r.size() - 11) : std::string());
    return r;
  };
  const bool status = cmd == "34";
  // Anything but an information query may change what the printer reports.
  if (cmd.substr(0, 2) != "34") fsCache34.Clear();
  const std::string quadro = PreparaCmd(cmd);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  int falhas = 0;
  unsigned char ack = 0;
  while (ack != ACK) {
    try {
      DescartaEntrada(d);
      if (!TransmiteComando(quadro)) continue;
      ack = LeUmByte(d, TimeOut());
      GravaLog("   " + Hora() + " RX <- ACK = " + std::to_string(ack) + " Falha: " + std::to_string(falhas));
      if (ack == 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
      if (ack == NAK)
        throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando\r\n (ACK = 21). Falha: " +
                                  std::to_string(falhas));
      if (ack != ACK)
        RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida\r\n (ACK = " +
                                  std::to_string(ack) + ")");
    } catch (const EOrviECFSemResposta& e) {
      ack = 0;
      DescartaEntrada(d);
      ++falhas;
      if (falhas < 3) {
        Dorme(100);
        continue;
      }
      if (!DoOnMsgRetentar(std::string(e.what()) +
                               "\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\n"
                               "experimente desligar a impressora durante 5 seg,\r\n"
                               "liga-la novamente, e repetir a operação...",
                           "LerACK"))
        throw;
    }
  }
  ComandoEnviado = quadro;
  LeResposta();
  const std::string erro = Copia(RespostaComando, 6, 4);
  RespostaComando = RemoveBlocosStatus(fsRespostasComando);
  const std::string texto = DescricaoErro(Codigo(erro, -1));
  if (!texto.empty()) {
    const std::string msg =
        "Erro retornado pela Impressora: " + ModeloStr() + "\r\n\r\nErro (" + erro + ") " + texto;
    if (erro != "0125") throw EOrviECFSemResposta(msg);
    DoOnErrorSemPapel();
    return guarda(DescompactaResposta(RespostaComando));
  }
  if (status) {
    const unsigned char b = Flags(RespostaComando);
    if (b & 0x40)
      DoOnErrorSemPapel();
    else
      fsPoucoPapel = (b & 0x20) != 0;
  }
  if (fsPoucoPapel) DoOnMsgPoucoPapel();
  if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  return guarda(DescompactaResposta(RespostaComando));
}

// departs: each block is acknowledged or refused (NAK on a bad checksum, four at most), blocks of
// an older sequence dropped and progress "!" blocks passed over while the answer is awaited.
bool TOrviECFSwedaSTX::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  if (retorno.size() < 5) return false;
  const std::size_t ini = retorno.find(STX);
  if (ini == std::string::npos) return false;
  retorno.erase(0, ini);
  const std::size_t fim = retorno.find(ETX);
  if (fim == std::string::npos || fim + 1 >= retorno.size()) return false;
  const std::string bloco = retorno.substr(0, fim + 2);
  const unsigned char seq = Byte(bloco, 2);
  const std::string tarefa = Copia(bloco, 3, 2);
  const char tipo = Car(bloco, 5);
  const int erro = Codigo(Copia(bloco, 6, 4), 0);
  tempoLimite = sys::Now() + TimeOut() * kSeg;
  GravaLog("                TimeOut estendido");
  std::string nota;
  bool tomado = true, final = tipo == '+' || tipo == '-';
  if (seq != fsSEQ && tipo != '!') {
    tomado = false;
    nota = "Sequencia diferente da enviada (" + std::to_string(fsSEQ) + ")";
  }
  if (tomado && tipo == '!') {
    // Progress and prompt messages: the answer is still to come.
    static const int kMensagens[] = {0,   40,  54,  74,  98,  99,  103, 104, 105, 109,
                                     127, 159, 172, 198, 200, 207, 217, 220, 228};
    bool mensagem = false;
    for (int c : kMensagens) mensagem = mensagem || c == erro;
    tomado = !mensagem;
    final = tomado;
    if (erro == 217) fsPoucoPapel = true;
    GravaLog("                Alteração de Estado: " + std::to_string(erro) + "-" + DescricaoErro(erro));
  }
  unsigned char resposta = ACK;
  if (tomado && CalcCheckSum(std::string_view(bloco).substr(0, bloco.size() - 1)) != Byte(bloco, bloco.size())) {
    if (fsFalhasRX > 3)
      throw EOrviECFSemResposta("Erro no digito Verificador da Resposta.\r\nFalha: " + std::to_string(fsFalhasRX));
    resposta = NAK;
    tomado = false;
    nota = "Erro no CheckSum, NACK retornado";
    ++fsFalhasRX;
  }
  Device()->EnviaByte(resposta);
  GravaLog("   " + Hora() + " RX <- (Bloco) = " + bloco, true);
  GravaLog("                TX -> ACK = " + std::to_string(resposta) + " Falha: " + std::to_string(fsFalhasRX));
  if (tomado) fsRespostasComando += bloco;
  if (resposta == ACK) {
    if (tipo == '-') AguardaImpressao = false;
    if (tomado && tipo == '!') nota = "Bloco \"!\" considerado";
  }
  final = final && tomado && resposta == ACK;
  if (!final) {
    retorno.erase(0, bloco.size());
    if (tipo == '+' || tipo == '-') nota += " - Bloco removido:";
  }
  if (!nota.empty())
    GravaLog("         VerificaFimLeitura, " + nota + " Seq:" + std::to_string(seq) + " Tipo:" + std::string(1, tipo) +
                 " Tarefa:" + tarefa + " Erro:" + std::to_string(erro) + " - Bloco:" + bloco,
             true);
  return final;
}

// departs: printing is over when the document letter of a status asked in a frame of its own says so.
bool TOrviECFSwedaSTX::VerificaFimImpressao(TDateTime& tempoLimite) {
  if (!EmLinha(1)) {
    Dorme(100);
    GravaLog("         VerificaFimImpressao: ECF fora de linha");
    return false;
  }
  dev::TOrviDevice* d = Device();
  try {
    const std::string quadro = PreparaCmd("34");
    DescartaEntrada(d);
    d->EnviaString(quadro);
    GravaLog("   " + Hora() + " TX -> (Status) " + quadro, true);
    const unsigned char ack = LeUmByte(d, TimeOut());
    GravaLog("   " + Hora() + " RX <- ACK = " + std::to_string(ack));
    if (ack != ACK) return false;
    GravaLog("                OK... Aguardando Bloco");
    std::string buffer;
    bool completo = false;
    for (int vazios = 0; vazios < 30 && !completo;) {
      tempoLimite = sys::Now() + TimeOut() * kSeg;
      std::string pacote;
      try {
        pacote = d->LeString(200);
      } catch (const dev::EOrviDeviceTimeOut&) {
      }
      if (!pacote.empty()) {
        buffer += pacote;
        vazios = 0;
      } else {
        ++vazios;
      }
      completo = VerificaFimLeitura(buffer, tempoLimite);
    }
    if (!completo) return false;
    fsPoucoPapel = (Flags(buffer) & 0x20) != 0;
    if (Codigo(Copia(buffer, 6, 4), 0) != 0) {
      RespostaComando = buffer;
      return true;
    }
    const char doc = Car(buffer, 11);
    return doc == 'A' || doc == 'C' || doc == 'D' || doc == 'G' || doc == 'I';
  } catch (const std::exception& e) {
    GravaLog(std::string("         VerificaFimImpressao: Exception:") + e.what());
    return false;
  }
}

// departs: a section is asked once and kept until a command that is no query; the clock (I8) never.
std::string TOrviECFSwedaSTX::RetornaInfoECF(const std::string& registrador) {
  const int i = fsCache34.AchaSecao(registrador);
  if (i >= 0) return fsCache34.Objects(i).Dados;
  const std::string r = EnviaComando(registrador.empty() ? "34" : "34|" + registrador);
  std::string dados;
  if (Copia(r, 3, 2) == "34" && r.size() > 11) dados = r.substr(9, r.size() - 11);
  GravaLog("   Registrador: " + registrador + " Retorno: " + dados, true);
  // The clock changes every second.
  if (registrador.find("I8") == std::string::npos) fsCache34.Add(registrador, dados);
  return dados;
}

// departs: a serial port only; the protocol letter, the decimals of price and quantity and the
// columns (dots over the font's width) are read from I1, H2, U2 and R2.
void TOrviECFSwedaSTX::Ativar() {
  // A simulated port stands in for a serial one (tests, training).
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFClass::Ativar();
  fsVerProtocolo.clear();
  fsSubModelo.clear();
  fsApplicationPath = sys::IncludeTrailingPathDelimiter(sys::ProgramFolder());
  fsCache34.Clear();
  fsRespostasComando.clear();
  fsFalhasRX = 0;
  fsPoucoPapel = false;
  colunas_ = 56;
  mfd_ = true;
  termica_ = true;
  try {
    fsVerProtocolo = sweda::Apara(CampoSecao("I1", "protocolo"));
    if (fsVerProtocolo.empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
    SetDecimaisPreco((CampoSecao("H2", "preco2Decimais") == "S" ? 2 : 0) + (CampoSecao("H2", "preco3Decimais") == "S" ? 1 : 0));
    const char qtd = Car(CampoSecao("U2", "decimaisQtd"), 1);
    if (qtd >= '0' && qtd <= '9') SetDecimaisQtd(qtd - '0');
  } catch (...) {
    Desativar();
    throw;
  }
  try {
    const std::string r2 = RetornaInfoECF("R2");
    const int largura = Codigo(Copia(r2, Car(r2, 36) == 'A' ? 37 : 41, 2), 0);
    const int pontos = Codigo(Copia(r2, 45, 4), 0);
    if (largura > 0 && pontos > 0) colunas_ = pontos / largura;
  } catch (const std::exception&) {
  }
}

}  // namespace devices::ecf
