#include "dataregis.h"
#include "devices/ecf/util/pausa.h"

#include "devices/ecf/util/texto.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using E = TOrviECFEstado;

namespace {

constexpr char EOT = 0x04, ACK = 0x06, DADOS = 0x08, CR = 0x0D, SUB = 0x1A;

void Dorme(int ms) { Pausa(ms); }

unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Drops the input waiting, keeping the output: a purge of both would drop the EOT just
// written for the last block of the previous answer before it left the port.
void DescartaEntrada(dev::TOrviDevice* d) {
  try {
    for (int i = 0, n = d->BytesParaLer(); n > 0 && i < 64; ++i, n = d->BytesParaLer()) d->LeString(10, n);
  } catch (const std::exception&) {
  }
}

// A place of the status data "R" in the description.
std::size_t LugarDoStatus(const char* campo) {
  return static_cast<std::size_t>(ProtocoloDataRegis()->Comando("Status")->Campo(campo)->Inicio);
}

// The result letter of a status answer; 2 when the status is too short to hold it.
int Letra(const std::string& status) {
  const std::size_t r = LugarDoStatus("resultado");
  return status.size() > r ? static_cast<unsigned char>(status[r]) : 2;
}

struct RestauraRetentar {
  bool& r;
  bool antes;
  ~RestauraRetentar() { r = antes; }
};

}  // namespace

// The letter's text from the description's table; an unknown one names its character.
std::string MensagemErroDataRegis(int l) {
  if (l == 'K') return "";
  const TOrviECFStatus& st = ProtocoloDataRegis()->Status;
  if (const TOrviECFCodigoErro* e = st.Erro(l)) return e->Mensagem;
  return FormataMsg(st.ErroDesconhecido, {std::string(1, static_cast<char>(l))});
}

TOrviECFDataRegis::TOrviECFDataRegis(dev::TOrviDevice* device)
    : TOrviECFProtocoloClass(device, ProtocoloDataRegis()) {
  // Every command is acknowledged at once (EOT, ACK or 08); the printing of a reading
  // is followed by the status requests, so only then may the command's time pass.
  RespostaImediata = true;
}

std::string TOrviECFDataRegis::PreparaCmd(const std::string& cmd) {
  if (cmd.empty()) return "";
  const TOrviECFQuadro& q = Protocolo().Quadro;
  fsSEQ = fsSEQ >= q.SequenciaFinal ? q.SequenciaInicial : fsSEQ + 1;
  // The length byte comes after the letter and the sum leaves the sequence out: MontaQuadro
  // puts both elsewhere, so the frame is laid out here from the description's bytes.
  const std::string params = cmd.substr(1);
  std::string corpo = std::string(1, cmd[0]) + static_cast<char>(params.size() & 0xFF) + params;
  unsigned soma = 0;
  for (char c : corpo) soma += U(c);
  return q.Inicio + static_cast<char>(fsSEQ) + corpo + static_cast<char>(soma & 0xFF);
}

// A block is FE, sequence, letter, LEN, data, sum of letter to data, [SUB] CR. The sequence
// and the sum are checked when asked (valida), so that a garbled answer is asked again.
std::string TOrviECFDataRegis::ExtraiRetorno(std::string r, bool* valida, int seq) {
  std::string resultado;
  if (valida) *valida = true;
  while (!r.empty()) {
    const std::size_t fe = r.find(ProtocoloDataRegis()->Quadro.Inicio);
    if (fe == std::string::npos) break;
    const std::string cabeca = r.substr(fe + 1, 3);
    r.erase(0, fe + 4);
    std::size_t p = r.find(CR);
    p = p == std::string::npos ? r.size() : p + 1;  // 1-based position of the CR
    const bool fim = p >= 2 && r[p - 2] == SUB;
    const std::size_t n = p >= (fim ? 3u : 2u) ? p - (fim ? 3 : 2) : 0;
    const std::string dados = r.substr(0, n);
    if (valida) {
      unsigned soma = 0;
      if (cabeca.size() == 3) soma = U(cabeca[1]) + U(cabeca[2]);
      for (char c : dados) soma += U(c);
      const bool temSoma = n < r.size() && n + 1 <= p;
      if (cabeca.size() < 3 || !temSoma || (soma & 0xFF) != U(r[n]) || (seq >= 0 && U(cabeca[0]) != seq))
        *valida = false;
    }
    resultado += dados;
    r.erase(0, std::min(p, r.size()));
  }
  return resultado;
}

bool TOrviECFDataRegis::VerificaFimLeitura(std::string& b, TDateTime&) {
  if (b.size() < 2 || b.back() != CR) return false;
  // The EOT and the status request ask the printer for more: one for each thing received,
  // not one for every look at the same bytes (each EOT would skip a block).
  const bool novo = b.size() != fsTamanhoVisto;
  fsTamanhoVisto = b.size();
  dev::TOrviDevice* d = Device();
  if (b.size() > 2) {
    if (novo) d->EnviaByte(EOT);
    return b.ends_with(std::string{SUB, CR});
  }
  if (b[0] == EOT) return true;
  if (b[0] == DADOS) return false;
  if (b[0] == ACK) {
    if (novo) {
      const TOrviECFQuadro& q = Protocolo().Quadro;
      fsSEQ = fsSEQ >= q.SequenciaFinal ? q.SequenciaInicial : fsSEQ + 1;
      const std::string r = PreparaCmd("R");
      fsSeqResposta = fsSEQ;
      DescartaEntrada(d);
      d->EnviaString(r);
    }
    return false;
  }
  return true;
}

bool TOrviECFDataRegis::VerificaFimImpressao(TDateTime&) {
  if (!EmLinha(1)) {
    Dorme(100);
    return false;
  }
  dev::TOrviDevice* d = Device();
  const TOrviECFQuadro& q = Protocolo().Quadro;
  const int seq = fsSEQ >= q.SequenciaFinal ? q.SequenciaInicial : fsSEQ + 1;
  try {
    const std::string r = PreparaCmd("R");
    DescartaEntrada(d);
    d->EnviaString(r);
  } catch (const std::exception&) {
  }
  std::string b;
  TDateTime t = 0;
  const std::size_t visto = fsTamanhoVisto;
  fsTamanhoVisto = 0;
  bool completo = false;
  for (int i = 0; i < 10 && !(completo = VerificaFimLeitura(b, t)); ++i) {
    try {
      b += d->LeString(100);
    } catch (const std::exception&) {
    }
  }
  fsTamanhoVisto = visto;
  if (!completo) return false;
  bool valida = true;
  const std::string dados = ExtraiRetorno(b, &valida, seq);
  return valida && !dados.empty() && dados[0] != 'X';
}

std::string TOrviECFDataRegis::EnviaComando_ECF(const std::string& cmd) {
  ComandoEnviado.clear();
  RespostaComando.clear();
  RestauraRetentar restaura{Retentar, Retentar};
  if (cmd == "R") Retentar = false;
  dev::TOrviDevice* d = Device();
  // A garbled answer is asked again while within the time-out, a few times at most.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(TimeOut(), 1));
  int tentativas = 0;
  bool soStatus = false;  // asking only for the result of a command already taken
  std::string resultado;
  int letra = 'K';
  for (;;) {
    const std::string quadro = PreparaCmd(soStatus ? "R" : cmd);
    fsSeqResposta = fsSEQ;
    fsTamanhoVisto = 0;
    d->SetDeadLockTimeOut(2000);
    DescartaEntrada(d);
    // A write the operator chose to retry is made again, never dropped.
    while (!TransmiteComando(quadro)) {
    }
    ComandoEnviado = quadro;
    try {
      if (!d->CTS()) d->SetRTS(false);
    } catch (const dev::EOrviDevice&) {
    }
    LeResposta();
    const std::string& a = RespostaComando;
    resultado.clear();
    letra = 'K';
    bool valida = true;
    if (soStatus) {
      resultado = ExtraiRetorno(a, &valida, fsSeqResposta);
      letra = Letra(resultado);
    } else if (a.size() >= 2) {
      if (a[0] == ACK) {
        resultado = ExtraiRetorno(a, &valida, fsSeqResposta);
        letra = Letra(resultado);
        soStatus = true;  // should it be garbled, the result is asked for again, not the command
      } else if (a[0] == DADOS) {
        resultado = ExtraiRetorno(a, &valida, fsSeqResposta);
        if (a.size() < 5 || a[4] != quadro[2]) letra = 1;
      }
    }
    if (valida) break;
    if (++tentativas >= Protocolo().Quadro.Tentativas || std::chrono::steady_clock::now() >= limite) {
      letra = 1;
      break;
    }
    GravaLog("   Resposta inválida (sequência ou soma): perguntando de novo");
  }
  GuardaResposta("", resultado);  // for the description's answer fields
  if (letra != 'K') {
    const TOrviECFCodigoErro* e = Protocolo().Status.Erro(letra);
    // Paper end goes to the paper handling; every other letter is a refusal of the printer.
    if (e && e->Classe == TOrviECFClasseErro::SemPapel)
      DoOnErrorSemPapel();
    else
      throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\n\n" +
                                MensagemErroDataRegis(letra));
  }
  Dorme(std::max(IntervaloAposComando, Versao03() ? 300 : 100));
  return resultado;
}

std::string TOrviECFDataRegis::GetNumVersao() {
  if (!fsNumVersao.empty()) return fsNumVersao;
  RestauraRetentar restaura{Retentar, Retentar};
  Retentar = false;
  fsErroVersao.clear();
  // The last failure is kept: it names the port's settings when noise came.
  auto tenta = [this](const std::function<std::string()>& leitura) {
    try {
      fsNumVersao = leitura();
      return true;
    } catch (const std::exception& e) {
      fsErroVersao = e.what();
      return false;
    }
  };
  tenta([this] { return EnviaComando("PS").substr(0, 5); });
  if (fsNumVersao.empty() && !tenta([this] {
        const std::string r = EnviaComando("l");
        return r.size() >= 39 ? r.substr(38, 5) : std::string();
      }))
    tenta([this] { return EnviaComando("PA").substr(0, 5); });
  if (!fsNumVersao.empty()) fsErroVersao.clear();
  SetVariante(Versao03() ? "03" : Versao04() ? "04" : Versao0506() ? "0506" : "");
  return fsNumVersao;
}

// ---- state file ----

void TOrviECFDataRegis::GravaArqINI() {
  if (fsNumSerie.empty()) GetNumSerie();
  // The file is taken back only by the printer that wrote it: without its number it never would be.
  const std::string ecf = GetNumECF();  // asked once per activation
  sys::TIniFile ini(fsArqINI);
  ini.WriteString("ECF", "NumECF", ecf);
  ini.WriteString("ECF", "NumSerie", fsNumSerie);
  ini.WriteFloat("Variaveis", "TotalPago", fsTotalPago);
  ini.WriteFloat("Variaveis", "DescontoAcrescimo", fsDescontoAcrescimo);
  ini.WriteFloat("Variaveis", "TotalAcumulado", fsTotalAcumulado);
  ini.EraseSection("Itens");
  if (fsTotalPago != 0) {
    fsItensCupom.clear();
  } else {
    for (std::size_t i = 0; i < fsItensCupom.size(); ++i) {
      std::string k = std::to_string(i);
      ini.WriteString("Itens", std::string(3 - std::min<std::size_t>(3, k.size()), '0') + k, fsItensCupom[i]);
    }
  }
}

void TOrviECFDataRegis::LeArqINI() {
  fsItensCupom.clear();
  fsDescontoAcrescimo = fsTotalPago = fsTotalAcumulado = 0;
  const E estado = GetEstado();
  if (!std::filesystem::exists(fsArqINI)) {
    if (estado == E::estVenda) fsTotalAcumulado = GetSubtotal();
    return;
  }
  const std::string ecf = GetNumECF();
  const std::string serie = fsNumSerie.empty() ? GetNumSerie() : fsNumSerie;
  sys::TIniFile ini(fsArqINI);
  // A file of another printer is left as it is.
  if (platform::util::Trim(ini.ReadString("ECF", "NumECF")) != ecf ||
      platform::util::Trim(ini.ReadString("ECF", "NumSerie")) != serie)
    return;
  fsTotalPago = ini.ReadFloat("Variaveis", "TotalPago");
  fsDescontoAcrescimo = ini.ReadFloat("Variaveis", "DescontoAcrescimo");
  fsTotalAcumulado = ini.ReadFloat("Variaveis", "TotalAcumulado");
  if (fsTotalAcumulado > 0) {
    const double sub = GetSubtotal();
    if (sub != fsTotalAcumulado) fsTotalAcumulado = sub;
  }
  if (estado == E::estVenda) {
    for (int i = 0;; ++i) {
      std::string k = std::to_string(i);
      k = std::string(3 - std::min<std::size_t>(3, k.size()), '0') + k;
      const std::string item = ini.ReadString("Itens", k, "*FIM*");
      if (item == "*FIM*") break;
      fsItensCupom.push_back(item);
    }
  } else {
    ini.EraseSection("Itens");
    ini.WriteFloat("Variaveis", "TotalAcumulado", 0);
  }
}

void TOrviECFDataRegis::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("Esse modelo de impressora requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  Device()->SetHandShake(dev::THandShake::hsDTR_DSR);
  TOrviECFProtocoloClass::Ativar();
  fsNumVersao.clear();
  fsNumSerie.clear();
  SetVariante("");
  try {
    if (GetNumVersao().empty())
      throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr() +
                                    (fsErroVersao.empty() ? "" : "\r\n" + fsErroVersao));
    if (!fsNomeArqINI.empty()) {
      fsArqINI = fsNomeArqINI;
    } else {
      std::string n = platform::util::Trim(GetNumECF());
      if (n.size() < 3) n = std::string(3 - n.size(), '0') + n;
      fsArqINI = sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "OrviECFDataRegis" + n + ".ini";
    }
    LeArqINI();
  } catch (...) {
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
