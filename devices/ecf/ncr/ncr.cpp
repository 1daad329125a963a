/*
 * Frames commands for a serial fiscal printer, carries them through the acknowledge-then-ask cycle
 * and cuts each data answer into fixed-width fields. A described command goes from EnviaDescrito
 * to Envia, which fills fsNCRComando; EnviaComando_ECF builds the frame from that object and
 * leaves the outcome in fsNCRResposta, where Campo reads it. Because command and answer are shared
 * state, fields must be taken before the next command is sent. Ativar has to run Sincronizar
 * before its first command, since answers are matched to commands by sequence number.
 */
#include "ncr.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/datetime.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;

namespace {

// All these values are below 0x80, so they compare equal to unsigned bytes with or without U().
constexpr char SOH = 0x01, ENQ = 0x05, ACK = 0x06, DC1 = 0x11, NAK = 0x15, SYN = 0x16, CAN = 0x18;

void Dorme(int ms) { Pausa(ms); }

// Where plain char is signed, a length byte of 0xC8 would widen to -56; this makes it 200.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

const char* const kDica =
    "\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\nexperimente desligar a impressora durante 5 "
    "seg,\r\nliga-la novamente, e repetir a operação...";

// Pads to at least three digits and never cuts: 12 gives "012", 255 stays "255".
std::string Zeros3(int n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

}  // namespace

std::string DescricaoErroNCR(int grupo, int numero) {
  // Uses the same key as the rows ErrosCAN builds: group 12, number 15 looks up 12015. A number is
  // one byte at most 255 in an answer, so groups cannot overlap.
  return ProtocoloNCR()->TabelaErro("CAN")->Mensagem(grupo * 1000 + numero);
}

// ---- command ----

void TOrviECFNCRComando::SetComando(const std::string& comando) {
  // Zero is never produced here. After a synchronisation that hands over 7, the next command goes
  // out as 8.
  fsSeq = fsSeq >= 255 ? 1 : static_cast<unsigned char>(fsSeq + 1);
  fsParams.clear();
  fsTimeOut = 0;
  fsComando = comando;
}

// departs: the sequence goes before a one-byte code and a one-byte length, each parameter ended by "\".
std::string TOrviECFNCRComando::PacoteEnvio() const {
  // Building changes nothing, so repeated calls give identical bytes until the command object
  // changes. Sequence 2, code 11 and parameter "1" give 01 02 0B 02 31 5C 9C: the length 02 counts
  // the "\" too, and the sum 9C leaves out the leading SOH.
  std::string bloco;
  for (const std::string& p : fsParams) bloco += p + "\\";
  int codigo = 0;
  try {
    // A code that is not a number goes out as 0 instead of throwing.
    codigo = std::stoi(fsComando);
  } catch (const std::exception&) {
  }
  std::string q;
  q += static_cast<char>(fsSeq);
  q += static_cast<char>(codigo & 0xFF);
  q += static_cast<char>(bloco.size() & 0xFF);
  q += bloco;
  unsigned soma = 0;
  for (char c : q) soma += U(c);
  return std::string(1, SOH) + q + static_cast<char>(soma & 0xFF);
}

// ---- answer ----

// The widths are the fields of the command's row in the description.
std::vector<unsigned char> TOrviECFNCRResposta::CarregaPosParam(unsigned char cmd) {
  std::vector<unsigned char> larguras;
  // Finds the row by its numeric code, so it relies on the Resposta rows of the description being
  // named by code.
  if (const TOrviECFComando* c = ProtocoloNCR()->Comando(std::to_string(cmd)))
    for (const TOrviECFCampo& f : c->Campos) larguras.push_back(static_cast<unsigned char>(f.Tamanho));
  return larguras;
}

// departs: an answer is SOH with a two-byte length, or CAN with a group and a number and no sum.
void TOrviECFNCRResposta::SetResposta(const std::string& resposta) {
  // Everything is cleared before any check, so a rejected answer never leaves fields of the
  // previous one behind.
  fsParams.clear();
  fsSeq = 0;
  fsCmd = 0;
  fsRetorno.clear();
  fsChkSum.clear();
  fsResposta.clear();
  fsPosParam.clear();
  if (resposta.empty()) return;
  fsResposta = resposta;
  if (resposta[0] != SOH && resposta[0] != CAN)
    throw EOrviECFErro("Resposta inválida. Não inicia com SOH (01) ou CAN (24) ");
  if (resposta[0] == CAN) {
    // The group and number are the bytes at offsets 3 and 4. Sequence and command stay 0 for a
    // refusal, so there is no sequence to compare.
    fsRetorno = resposta.substr(3, 2);
    return;
  }
  fsChkSum = resposta.substr(resposta.size() - 1);
  const std::string meio = resposta.size() > 2 ? resposta.substr(1, resposta.size() - 2) : std::string();
  // The sum runs over what lies between SOH and the last byte, modulo 256.
  unsigned soma = 0;
  for (char c : meio) soma += U(c);
  if (resposta.size() < 2 || (soma & 0xFF) != U(resposta.back()))
    throw EOrviECFErro(meio + " | " + resposta + "Resposta inválida. CheckSum da Resposta não está correto.");
  if (resposta.size() < 3) throw EOrviECFErro("Resposta inválida. Num.Sequencia inválido");
  fsSeq = U(resposta[1]);
  fsCmd = U(resposta[2]);
  // The length comes low byte first: 04 01 means 260 bytes.
  const std::size_t l =
      resposta.size() > 4 ? U(resposta[3]) + 256u * U(resposta[4]) : (resposta.size() > 3 ? U(resposta[3]) : 0u);
  std::string dados = resposta.size() > 5 ? resposta.substr(5, l) : std::string();
  fsPosParam = CarregaPosParam(fsCmd);
  // Yields one entry per width even when the data runs short; the late ones are then cut or empty.
  // For code 12, widths 6, 6 and 1 split "0102031234561" into "010203", "123456" and "1".
  for (unsigned char w : fsPosParam) {
    fsParams.push_back(dados.substr(0, w));
    dados.erase(0, std::min<std::size_t>(w, dados.size()));
  }
}

std::string TOrviECFNCRResposta::DescRetorno() const {
  if (fsRetorno.size() < 2) return "";
  return DescricaoErroNCR(U(fsRetorno[0]), U(fsRetorno[1]));
}

// ---- driver: transport ----

TOrviECFNCR::TOrviECFNCR(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloNCR()) {}

// The caller keeps the deadline across calls and passes a zero time point to start a new wait.
// Each call either sleeps a second or, once the deadline has passed, throws.
void TOrviECFNCR::AguardaOcupada(std::chrono::steady_clock::time_point& limite) {
  // A printer that stays busy is a printer that stopped answering.
  const auto agora = std::chrono::steady_clock::now();
  if (limite == std::chrono::steady_clock::time_point{}) limite = agora + std::chrono::seconds(TimeOut());
  if (agora >= limite) throw EOrviECFTimeOut(FormataMsg("Impressora %s não está respondendo", {ModeloStr()}));
  Dorme(1000);
}

// departs: two phases, the frame acknowledged and the answer asked for with ENQ, a busy DC1 waited out in either.
std::string TOrviECFNCR::EnviaComando_ECF(const std::string&) {
  // The argument is ignored: the frame is rebuilt from fsNCRComando, which must therefore be
  // filled first.
  const std::string quadro = fsNCRComando.PacoteEnvio();
  ComandoEnviado.clear();
  RespostaComando.clear();
  fsNCRResposta.SetResposta("");
  dev::TOrviDevice* d = Device();
  const int antes = TimeOut();
  // Puts the driver's timeout back on every way out, exceptions included; a command can only
  // lengthen it, not shorten it.
  struct Restaura {
    TOrviECFNCR* e;
    int t;
    ~Restaura() { e->SetTimeOut(t); }
  } restaura{this, antes};
  if (fsNCRComando.TimeOut() > antes) SetTimeOut(fsNCRComando.TimeOut());
  // A port that refuses these control lines does not stop the command.
  try {
    d->SetDTR(false);
    d->SetRTS(false);
  } catch (const dev::EOrviDevice&) {
  }
  d->SetDeadLockTimeOut(2000);

  std::chrono::steady_clock::time_point limite{};
  for (;;) {
    try {
      d->Limpar();
      if (!TransmiteComando(quadro)) continue;
      unsigned char b = 0;
      // A failed read leaves b at 0, which is reported below as no answer.
      try {
        b = d->LeByte(2000);
      } catch (const dev::EOrviDevice&) {
      }
      if (b == ACK) break;
      if (b == DC1) {
        AguardaOcupada(limite);
        continue;
      }
      if (b == 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
      if (b == NAK) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando\r\n (NAK)");
      RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida\r\n (ACK = " +
                                std::to_string(b) + ")");
    } catch (const EOrviECFSemResposta& e) {
      d->Limpar();
      // On a retry the same frame goes out again with the same sequence number; otherwise the
      // original exception continues to the caller.
      if (!DoOnMsgRetentar(e.what() + std::string(kDica), "LerACK")) throw;
    }
  }
  ComandoEnviado = quadro;
  Dorme(100);

  std::string erro;
  // The answer phase gets a full deadline of its own, whatever time the first phase spent on a
  // busy printer.
  limite = {};
  for (;;) {
    // Asked again on each pass, since a DC1 answer carries no data. No retry is offered in this
    // loop: the frame is already acknowledged, and sending it again could run the command twice.
    d->EnviaString(std::string(1, ENQ));
    LeResposta();
    try {
      const unsigned char b = RespostaComando.empty() ? 0 : U(RespostaComando[0]);
      if (b == U(SOH)) {
        fsNCRResposta.SetResposta(RespostaComando);
        // Thrown inside the try, so it ends up in erro like the other failures of this phase.
        if (fsNCRResposta.Seq() != fsNCRComando.Seq())
          throw EOrviECFErro("Sequencia de Resposta diferente da enviada");
        break;
      }
      if (b == U(DC1)) {
        AguardaOcupada(limite);
        continue;
      }
      if (b == U(CAN)) {
        fsNCRResposta.SetResposta(RespostaComando);
        const std::string& r = fsNCRResposta.Retorno();
        // Bytes 12 and 15 read as "012/015", the notation the description's Recusado readers use
        // for a refusal.
        erro = "Erro: " + Zeros3(r.size() > 0 ? U(r[0]) : 0) + "/" + Zeros3(r.size() > 1 ? U(r[1]) : 0) + " - " +
               fsNCRResposta.DescRetorno();
        break;
      }
      if (b == 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (SOH = 0)");
      if (b == U(NAK))
        throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando\r\n (NAK)");
      RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida\r\n (SOH = " +
                                std::to_string(b) + ")");
    } catch (const EOrviECFTimeOut&) {
      // Kept apart from the handler below so that a busy timeout reaches the caller with its own
      // type.
      throw;
    } catch (const std::exception& e) {
      erro = e.what();
      break;
    }
  }
  // Refusals and broken answers both leave as this one type, told apart only by their text.
  if (!erro.empty()) throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\n\n" + erro);
  if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  return RespostaComando;
}

// departs: a busy DC1 is a whole answer by itself; SOH ends at its length, anything else at five bytes.
bool TOrviECFNCR::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  if (retorno.empty()) return false;
  if (retorno[0] == DC1) return true;
  if (retorno.size() < 5) return false;
  // The 6 is SOH, sequence, command, two length bytes and the sum: 3 data bytes make a complete
  // answer of 9. The size check above guarantees that both length bytes are there.
  if (retorno[0] == SOH) return retorno.size() >= U(retorno[3]) + 256u * U(retorno[4]) + 6u;
  return true;
}

// departs: the SYN exchange hands over the printer's sequence number.
void TOrviECFNCR::Sincronizar() {
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  std::chrono::steady_clock::time_point limite{};
  for (;;) {
    try {
      d->Limpar();
      d->EnviaString(std::string(1, SYN));
      unsigned char b = 0;
      try {
        b = d->LeByte(200);
      } catch (const dev::EOrviDevice&) {
      }
      if (b == SYN) {
        try {
          // If no byte follows the SYN, the current sequence number is kept and the exchange still
          // counts as done.
          fsNCRComando.SetSeq(d->LeByte(200));
        } catch (const dev::EOrviDevice&) {
        }
        return;
      }
      if (b == DC1) {
        AguardaOcupada(limite);
        continue;
      }
      // A byte that is neither: noise on the line or another speed.
      if (b != 0) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X", b);
        RespostaForaDoProtocolo("Impressora " + ModeloStr() + " não responde ao sincronismo (SYN = " + hex + ")");
      }
      throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde ");
    } catch (const EOrviECFSemResposta& e) {
      d->Limpar();
      if (!DoOnMsgRetentar(e.what() + std::string(kDica), "Sincronismo")) throw;
    }
  }
}

void TOrviECFNCR::Envia(const std::string& comando, const std::vector<std::string>& params, int timeOut) {
  // Must come first, because it clears the parameters and timeout that the next lines set.
  fsNCRComando.SetComando(comando);
  // Encoding happens before the frame is built, so its length and sum count the bytes really sent.
  for (const std::string& p : params) fsNCRComando.AddParam(CodificarPaginaDeCodigoECF(p));
  if (timeOut > 0) fsNCRComando.SetTimeOut(timeOut);
  EnviaComando(fsNCRComando.PacoteEnvio());
}

// departs: the printer's own frame (sequence before a one-byte code, each parameter ended by "\",
// the answer asked for with ENQ), each parameter in the printer's code page.
std::string TOrviECFNCR::EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) {
  Envia(c.Codigo, ParametrosDoComando(Protocolo(), c, valores), timeOut);
  return RespostaComando;
}

const std::string& TOrviECFNCR::Campo(std::size_t i) const {
  // Counts from 0, while the error text counts from 1. The reference is valid only until the next
  // command, which clears the fields.
  const auto& p = fsNCRResposta.Params();
  if (i >= p.size())
    throw EOrviECFErro("Resposta da Impressora " + ModeloStr() + " ao comando " + fsNCRComando.Comando() +
                       " não tem o campo " + std::to_string(i + 1));
  return p[i];
}

std::string TOrviECFNCR::LeOrigem(const TOrviECFLeitor& l) {
  if (l.Comando.empty()) return TOrviECFProtocoloClass::LeOrigem(l);
  Executa(l.Comando, l.Valores);
  // Reader fields count from 1, so ChequePronto's "3" is index 2 of the Sensores answer.
  return Campo(static_cast<std::size_t>(std::stoi(l.Campo)) - 1);
}

// departs: a printer in technical intervention is refused; the columns and options come from one answer.
void TOrviECFNCR::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFClass::Ativar();
  // Drops what an earlier activation left, even if this one then fails.
  fsNumLoja.clear();
  fsCNPJ.clear();
  fsIE.clear();
  fsHorarioVerao.clear();
  fsImprimeCheque = false;
  fsLeituraCMC7 = false;
  try {
    Sincronizar();
    Executa("ModoIntervencao");
    if (Campo(0) != "0")
      throw EOrviECFErro("Impressora " + ModeloStr() + " em modo de Intervenção Técnica");
    Executa("Opcoes");
    // Twelfth field of code 187's row, two characters wide.
    const std::string col = Campo(11);
    try {
      std::size_t fim = 0;
      const int c = std::stoi(col, &fim);
      // Only a wholly numeric field counts: "40" gives 40, while "4x" stops after one character
      // and falls back to 48, as does a blank one.
      colunas_ = fim == col.size() ? c : 48;
    } catch (const std::exception&) {
      colunas_ = 48;
    }
    fsImprimeCheque = Campo(2) == "1";
    fsLeituraCMC7 = Campo(5) == "1";
  } catch (const std::exception& e) {
    GravaLog(e.what());
    // Undoes the base activation above, so a failed start does not leave the driver active.
    TOrviECFClass::Desativar();
    // The cause names the port's settings when the answer was noise.
    throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr() + "\r\n" + e.what());
  }
}

}  // namespace devices::ecf
