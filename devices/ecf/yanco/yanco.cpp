#include "yanco.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/currency.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <chrono>
#include <map>
#include <thread>

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using E = TOrviECFEstado;

namespace {

constexpr char STX = 0x02, ETX = 0x03, ACK = 0x14, NAK = 0x15;

void Dorme(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

unsigned char U(char c) { return static_cast<unsigned char>(c); }

char Car(const std::string& s, std::size_t pos) { return pos >= 1 && pos <= s.size() ? s[pos - 1] : ' '; }

std::string Soma16(const std::string& corpo) {
  unsigned s = 0;
  for (char c : corpo) s += U(c);
  s %= 65536;
  return std::string{static_cast<char>(s >> 8), static_cast<char>(s & 0xFF)};
}

const char* const kDica =
    "\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\nexperimente desligar a impressora durante 5 "
    "seg,\r\nliga-la novamente, e repetir a operação...";

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloYanco() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsRTS_CTS, .ModeloStr = "Yanco", .RFDID = "YA"};
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

std::string MensagemErroYanco(const std::string& c) {
  static const std::map<std::string, std::string> t = {
      {"00", ""},
      {"10", "Fim de Papel"},
      {"31", "Função não permitida após totalização"},
      {"32", "Função não permitida sem totalização"},
      {"34", "Situação tributária inválida"},
      {"35", "Campo numérico inválido"},
      {"36", "Números não permitidos neste campo"},
      {"37", "Mensagem inválida"},
      {"38", "Tamanho Máximo do Valor Inválido"},
      {"39", "Campo deve conter, no mínimo, um caractere"},
      {"40", "Função inexistente"},
      {"41", "Função não permitida sem inicio de operação Fiscal"},
      {"42", "Função não permitida sem início de operação Não Fiscal"},
      {"43", "Função não permitida durante operação Fiscal ou Não Fiscal"},
      {"44", "Função não permitida sem início do Dia"},
      {"45", "Função não permitida sem status de intervenção ou durante operação Fiscal ou Não-Fiscal"},
      {"46", "Função não permitida com status de intervenção"},
      {"47", "Função não permitida após o Início do Dia"},
      {"48", "Não são permitidos mais comentários"},
      {"49", "Não é permitido o Inicio do Dia após Redução Z"},
      {"50", "Necessita Redução Z"},
      {"51", "Hora / Data inválida"},
      {"52", "Data menor que a da Memória Fiscal"},
      {"53", "Última função não permite a execução deste comando"},
      {"54", "Cupom aberto mas não finalizado"},
      {"55", "Função não permitida sem abertura de Relatório X ou Z"},
      {"56", "É permitido apenas quatro validações"},
      {"57", "Tempo esgotado para este comando"},
      {"62", "Memória Fiscal Esgotada"},
      {"63", "Memória fiscal não disponível ou erro de leitura/gravação"},
      {"64", "Equipamento necessita Intervenção Técnica"},
      {"65", "Palavra de uso exclusivo do firmware fiscal"},
      {"67", "Leitura da Memória Fiscal chegou ao fim"},
      {"68", "Memória Fiscal não está esgotada"},
      {"69", "Impressora de cheque não está pronta"},
      {"70", "Impossível cancelar item"},
      {"71", "Excedido limite de cupons não fiscais vinculados"},
      {"EE", "Retorno da Impressora inválido."},
  };
  auto it = t.find(c);
  return it != t.end() ? it->second : "Erro Código (" + c + ")";
}

TOrviECFYanco::TOrviECFYanco(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloYanco()) {
  SetNomeArqINI(sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "OrviECFYanco.ini");
}

void TOrviECFYanco::SetNomeArqINI(const std::string& v) {
  fsININame = v;
  fsTotalPago = sys::TIniFile(fsININame).ReadFloat("Variaveis", "TotalPago", 0);
}

void TOrviECFYanco::GravaTotalPago(double valor) {
  fsTotalPago = valor != 0 ? sys::RoundABNT(fsTotalPago + valor, 2) : 0;
  sys::TIniFile(fsININame).WriteFloat("Variaveis", "TotalPago", fsTotalPago);
}

std::string TOrviECFYanco::MontaFrame(const std::string& cmd) {
  if (cmd.empty()) return "";
  fsSEQ = fsSEQ >= 9999 ? 1 : fsSEQ + 1;
  std::string s = std::to_string(fsSEQ);
  const std::string corpo = std::string(1, STX) + std::string(4 - s.size(), '0') + s + cmd + ETX;
  return corpo + Soma16(corpo);
}

bool TOrviECFYanco::VerificaFimLeitura(std::string& r, TDateTime&) {
  const std::size_t n = r.size();
  if (n < 11 || r[n - 3] != ETX) return false;
  // The answer's sum is checked: a garbled one is dropped and the printer's next one awaited
  // (one sent again may already follow it in the buffer).
  for (std::size_t p = r.find(STX); p != std::string::npos && p + 11 <= n; p = r.find(STX, p + 1)) {
    if (Soma16(r.substr(p, n - 2 - p)) == r.substr(n - 2)) {
      if (p > 0) {
        GravaLog("   Resposta com soma inválida descartada: " + r.substr(0, p), true);
        r.erase(0, p);
      }
      return true;
    }
  }
  GravaLog("   Resposta com soma inválida descartada: " + r, true);
  r.clear();
  fsRespostaInvalida = true;
  return false;
}

std::string TOrviECFYanco::EnviaComando_ECF(const std::string& cmd) {
  ComandoEnviado.clear();
  RespostaComando.clear();
  fsRespostaInvalida = false;
  const std::string quadro = MontaFrame(cmd);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  d->Limpar();
  const int limiteAck = std::min(TimeOut(), 5);
  for (;;) {
    try {
      while (!TransmiteComando(quadro)) {
      }
      const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(limiteAck);
      int b = -1;
      do {
        try {
          b = d->LeByte(1500);
        } catch (const dev::EOrviDevice&) {
        }
      } while (b < 0 && std::chrono::steady_clock::now() < fim);
      if (b == ACK) break;
      if (b < 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
      if (b == NAK) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando");
      RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida");
    } catch (const EOrviECFSemResposta& e) {
      d->Limpar();
      if (!DoOnMsgRetentar(e.what() + std::string(kDica), "LerACK")) throw;
    }
  }
  ComandoEnviado = quadro;
  try {
    LeResposta();
  } catch (const EOrviECFTimeOut&) {
    // Only garbled answers came: they are the printer's failure, not silence.
    if (!fsRespostaInvalida) throw;
    throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\n\n" + MensagemErroYanco("EE"));
  }
  const std::string& a = RespostaComando;
  const std::string dados = a.size() >= 10 ? a.substr(7, a.size() - 10) : std::string();
  std::string codigo;
  if (a.substr(0, 5) != quadro.substr(0, 5))
    codigo = "EE";
  else if (dados.size() == 2)
    codigo = dados;
  else
    codigo = "00";
  if (codigo == "00") {
    if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  } else if (codigo == "10") {
    DoOnErrorSemPapel();
  } else {
    throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\n\n" + MensagemErroYanco(codigo));
  }
  return dados;
}

TOrviECFEstado TOrviECFYanco::GetEstado() {
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  const std::string r = EnviaComando("25");
  E e = E::estDesconhecido;
  switch (Car(r, 3)) {
    case '3': e = E::estRequerX; break;
    case '4': e = E::estBloqueada; break;
    case '2': e = E::estLivre; break;
    default: break;
  }
  if (Car(r, 11) == '2') e = E::estVenda;
  if (Car(r, 11) == '4') e = E::estPagamento;
  if (fsEmPagamento) e = E::estPagamento;
  estado_ = e;
  return e;
}

bool TOrviECFYanco::GetGavetaAberta() { return Car(EnviaComando("25"), 7) == '0'; }
bool TOrviECFYanco::GetPoucoPapel() { return Car(EnviaComando("25"), 9) == '1'; }

void TOrviECFYanco::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("Esse modelo de impressora requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  Device()->SetHandShake(dev::THandShake::hsRTS_CTS);
  TOrviECFClass::Ativar();
  fsNumVersao.clear();
  fsNumECF.clear();
  fsNumCRO.clear();
  fsNumCRZ.clear();
  try {
    if (EnviaComando("1FORVI") != "ORVI") throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
  } catch (...) {
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
