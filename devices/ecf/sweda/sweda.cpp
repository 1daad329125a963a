#include "sweda.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "devices/ecf/sweda/sweda_texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using V = TOrviECFSwedaVersao;
using E = TOrviECFEstado;

namespace {

constexpr double kSeg = 1.0 / 86400.0;

void Dorme(int ms) { Pausa(ms); }

const char* const kChecklist =
    "\r\nVerifique:\r\n- A impressora está ligada ? \r\n- A tampa está aberta ?\r\n- Os cabos estão conectados ?";

}  // namespace

TOrviECFSweda::TOrviECFSweda(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloSweda()) {
  // Every command is answered at once; the printing is followed by the status requests.
  RespostaImediata = true;
}

int TOrviECFSweda::SegundosEsperaMinima(int timeOut) {
  if (timeOut <= 5) return 0;
  return std::min(std::max(timeOut / 5, 1), 10);
}

// A port without modem lines (some USB adapters) still carries the protocol: the toggle
// only tells the printer a command is coming.
void TOrviECFSweda::Linha(bool alta) {
  dev::TOrviDevice* d = Device();
  try {
    if (d->HandShake() == dev::THandShake::hsDTR_DSR) d->SetDTR(alta);
    if (d->HandShake() == dev::THandShake::hsRTS_CTS) d->SetRTS(alta);
  } catch (const dev::EOrviDevice&) {
  }
}

// The texts are the description's status table; the places of the digits, model B's fifth
// place and the paper token of the last good answer are beyond what the table can say.
std::string TOrviECFSweda::TextoErroResposta(const std::string& resposta) {
  const std::string& r = resposta;
  const TOrviECFStatus& st = Protocolo().Status;
  std::string erro;
  if (r.empty()) {
    erro = "^TIMEOUT";
  } else if (r.size() == 7 && r.starts_with(".-P00")) {
    if (r[5] >= '0' && r[5] <= '9')
      if (const TOrviECFCodigoErro* e = st.Erro(100 + (r[5] - '0'))) erro = e->Mensagem;
    erro += kChecklist;
  } else if (r.starts_with(".-P")) {
    const char c4 = sweda::Car(r, 4), c6 = sweda::Car(r, 6);
    // Model B printers put something else in the fifth place.
    const char c5 = fsModeloSweda == 'B' ? ' ' : sweda::Car(r, 5);
    auto algum = [&](char c) { return c4 == c || c5 == c || c6 == c; };
    for (const TOrviECFCodigoErro& e : st.Erros)
      if (e.Codigo < 10 && algum(static_cast<char>('0' + e.Codigo))) {
        erro = e.Mensagem + kChecklist;
        break;
      }
    if (c6 == '5') {
      // The same token as the last good answer: the paper has run out on this command.
      if (sweda::Copia(r, 9, 4) != fsOldSeq)
        DoOnMsgPoucoPapel("Papel acabando");
      else
        erro = "FIM DE PAPEL";
    }
  } else if (r.starts_with(".-")) {
    erro = r.size() > 7 ? r.substr(6, r.size() - 7) : std::string();
  } else if (r.starts_with(".+")) {
    fsOldSeq = sweda::Copia(r, 3, 4);
  }
  return erro;
}

std::string TOrviECFSweda::EnviaComando_ECF(const std::string& cmd) {
  struct Zera {
    TDateTime& t;
    ~Zera() { t = 0; }
  } zera{fsEsperaMinima};
  const bool continuacao = cmd == "++";
  ComandoEnviado.clear();
  RespostaComando.clear();
  if (AguardaImpressao && !MFD() && fsEsperaMinima == 0 && TimeOut() > 5)
    fsEsperaMinima = sys::Now() + SegundosEsperaMinima(TimeOut()) * kSeg;
  std::string quadro;
  try {
    quadro = MontaQuadro(Protocolo().Quadro, cmd, 0);
  } catch (...) {
    AguardaImpressao = false;  // nothing went, so nothing prints
    throw;
  }
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  Linha(false);
  while (ComandoEnviado.empty()) {
    if (!continuacao) d->Limpar();
    if (TransmiteComando(quadro)) ComandoEnviado = quadro;
  }
  Linha(true);
  LeResposta();
  std::string resposta = RespostaComando;
  resposta.erase(0, std::min(resposta.find_first_not_of(" \t\r\n"), resposta.size()));
  const std::string erro = TextoErroResposta(resposta);
  if (!erro.empty()) {
    if (erro == "FIM DE PAPEL") {
      DoOnErrorSemPapel();
      return resposta;
    }
    throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\r\n\r\n" + erro);
  }
  if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  return resposta;
}

bool TOrviECFSweda::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  const std::size_t n = retorno.size();
  const bool fim = n >= 3 && (retorno.ends_with("}\r\n") || retorno[n - 1] == '}' || retorno[n - 2] == '}');
  // No end-of-print wait follows an error.
  if (AguardaImpressao && retorno.starts_with(".-")) AguardaImpressao = false;
  return fim;
}

bool TOrviECFSweda::VerificaFimImpressao(TDateTime& tempoLimite) {
  if (fsEsperaMinima != 0 && !MFD() && sys::Now() < fsEsperaMinima) {
    Dorme(100);
    return false;
  }
  if (!EmLinha(1)) {
    Dorme(100);
    return false;
  }
  dev::TOrviDevice* d = Device();
  std::string ret;
  try {
    d->Limpar();
    Linha(false);
    d->EnviaString(MontaQuadro(Protocolo().Quadro, fsVersaoSweda == V::swdA ? "271" : "23", 0));
    Linha(true);
    int erros = 0;
    TDateTime limite = tempoLimite;
    while (true) {
      std::string pacote;
      try {
        pacote = d->LeString(200);
      } catch (const dev::EOrviDeviceTimeOut&) {
      }
      if (!pacote.empty()) {
        ret += pacote;
        tempoLimite = sys::Now() + TimeOut() * kSeg;
        erros = 0;
      } else {
        ++erros;
      }
      if (VerificaFimLeitura(ret, limite) || erros > 5) break;
    }
  } catch (const std::exception&) {
  }
  TDateTime t = 0;
  const bool completo = VerificaFimLeitura(ret, t);
  bool fim;
  if (fsVersaoSweda == V::swdA)
    fim = completo && ret.starts_with(".+C") && sweda::Numero(sweda::Copia(ret, 14, 4)) > 0;
  else
    fim = completo && sweda::Copia(ret, 4, 3).find('6') == std::string::npos;
  if (fim) DescartaBuffer("VerificaFimImpressao");
  return fim;
}

void TOrviECFSweda::DescartaBuffer(const std::string& origem) {
  dev::TOrviDevice* d = Device();
  std::string lido;
  int vazios = 0;
  while (vazios < 3) {
    Linha(true);
    Dorme(10);
    std::string pacote;
    try {
      pacote = d->LeString(200);
    } catch (const std::exception&) {
    }
    if (!pacote.empty()) {
      lido += pacote;
      vazios = std::max(vazios - 1, 0);
    } else {
      ++vazios;
    }
  }
  if (!lido.empty()) GravaLog("  Purge " + origem + ": " + lido, true);
  try {
    d->Limpar();
  } catch (const std::exception&) {
  }
}

void TOrviECFSweda::AguardaEstado(const std::set<TOrviECFEstado>& estados, int milissegundos) {
  const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(milissegundos);
  while (std::chrono::steady_clock::now() < fim) {
    try {
      if (estados.contains(GetEstado())) return;
    } catch (const std::exception&) {
    }
    GravaLog("   Esperando Estado");
    Dorme(100);
  }
}

void TOrviECFSweda::LeRelatorioSerial(const std::string& cmd, std::vector<std::string>& linhas) {
  linhas.clear();
  struct Restaura {
    TOrviECFSweda* d;
    bool retentar;
    int inicio;
    ~Restaura() {
      d->Retentar = retentar;
      d->TempoInicioMsg = inicio;
    }
  } restaura{this, Retentar, TempoInicioMsg};
  Retentar = false;
  TempoInicioMsg = 10;
  std::string buffer;
  try {
    buffer = EnviaComando(cmd, 10);
    while (buffer.find(".]}") == std::string::npos) {
      std::string parte;
      try {
        parte = EnviaComando("++", 10);
      } catch (const EOrviECFErro&) {
        EnviaComando("41");
        break;
      }
      buffer += parte;
    }
  } catch (...) {
    try {
      EnviaComando("41");
    } catch (const std::exception&) {
    }
    throw;
  }
  for (std::size_t p = buffer.find(".]}"); p != std::string::npos; p = buffer.find(".]}")) buffer.erase(p, 3);
  while (!buffer.empty()) {
    const std::size_t fecha = buffer.find('}');
    const std::size_t a = fecha == std::string::npos ? buffer.size() : fecha;  // 0-based place of A
    const std::size_t mais = buffer.find(".+");
    // The line follows ".+" and its four characters; with none it is all before the brace.
    const std::size_t inicio = mais == std::string::npos || mais > a ? 0 : std::min(mais + 6, a);
    linhas.push_back(buffer.substr(inicio, a - inicio));
    buffer.erase(0, std::min(a + 1, buffer.size()));
  }
}

std::string TOrviECFSweda::GetNumVersao() {
  if (fsModeloSweda == ' ') {
    const std::string r = LeRegistrador("271");
    if (CampoDe("271", "registro", r) == "1") fsModeloSweda = sweda::Car(CampoDe("271", "modelo", r), 1);
  }
  if (fsNumVersao.empty()) {
    const std::string r = LeRegistrador("27G");
    fsNumVersao = CampoDe("27G", "registro", r) == "G" ? CampoDe("27G", "versao", r) : "0.3";
  }
  return fsNumVersao;
}

TOrviECFSwedaVersao TOrviECFSweda::GetVersaoSweda() {
  if (fsVersaoSweda != V::swdNenhum) return fsVersaoSweda;
  modeloStr_ = "Sweda";
  fsArredonda = mfd_ = termica_ = false;
  std::string versao = GetNumVersao();
  if (versao.empty() || fsModeloSweda == ' ') return V::swdNenhum;
  const std::string sub = SubModeloSweda(fsModeloSweda);
  modeloStr_ = sweda::Apara("Sweda " + sub);
  fsSubModeloECF = sub;
  if (versao == "1.A") versao = "1.0";
  const long long v =
      static_cast<long long>(std::trunc(sys::SimpleRoundTo(sweda::NumeroPonto(versao) * 10.0, -9)));
  if (v == 0) return V::swdNenhum;
  std::string sufixo;
  if (fsModeloSweda >= 'A' && fsModeloSweda <= 'E') {
    if (v <= 9) {
      fsVersaoSweda = V::swdA;
      fsArredonda = true;
      sufixo = " (A)";
    } else if (v <= 11) {
      fsVersaoSweda = V::swdB;
      fsArredonda = v == 10;
      sufixo = " (B)";
    } else {
      fsVersaoSweda = V::swdC;
      sufixo = " (C)";
    }
  } else if (fsModeloSweda == 'F') {
    fsVersaoSweda = V::swdD;
    sufixo = " (D)";
  } else {
    fsVersaoSweda = V::swdST;
    sufixo = " (ST)";
    mfd_ = termica_ = true;
    const std::string r = LeRegistrador("27H");
    fsNumVersao = CampoDe("27H", "registro", r) == "H" ? CampoDe("27H", "versao", r) : "0.3";
  }
  modeloStr_ += sufixo;
  static const char* const kVariantes[] = {"", "A", "B", "C", "D", "ST"};
  SetVariante(fsVersaoSweda == V::swdB && sweda::Apara(fsNumVersao) == "1.1" ? "B11"
                                                                              : kVariantes[static_cast<int>(fsVersaoSweda)]);
  return fsVersaoSweda;
}

TOrviECFEstado TOrviECFSweda::GetEstado() {
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  estado_ = E::estDesconhecido;
  const std::string r = EnviaComando("28");
  if (r.find('!') == std::string::npos) return estado_;
  const int posLetra = fsVersaoSweda <= V::swdA ? 7 : 10;
  const char letra = sweda::Car(r, posLetra);
  const std::string nome = sweda::Maiusculas(sweda::Apara(sweda::Copia(r, posLetra + 1, 8)));
  auto campo = [&](const char* nome) { return CampoDe("28", nome, r); };
  auto dinheiro = [&](const char* nome) { return sys::SimpleRoundTo(sweda::Numero(campo(nome)) / 100.0, -2); };
  const double subtotal = dinheiro("subtotal"), saldo = dinheiro("saldo"), naoFiscal = dinheiro("naoFiscal");
  const char requerX = sweda::Car(campo("requerX"), 1), diaFechado = sweda::Car(campo("diaFechado"), 1);
  E e = E::estDesconhecido;
  if (letra == 'C' || letra == 'E') {
    if (diaFechado == 'S')
      e = E::estBloqueada;
    else if (diaFechado == 'F')
      e = E::estRequerZ;
    else if (requerX == 'F')
      e = E::estRequerX;
    else
      e = E::estLivre;
  } else if (nome == "N.FISCAL" && naoFiscal > 0) {
    e = E::estNaoFiscal;
  } else if (nome == "N.FISCAL" || nome == "LEIT. X") {
    e = E::estRelatorio;
  } else if (fsTotalPago >= 0) {
    e = E::estPagamento;
  } else if (subtotal != 0 && subtotal != saldo && letra != 'E') {
    e = E::estPagamento;
  } else if (nome == "VENDAS") {
    e = E::estVenda;
  }
  estado_ = e;
  return e;
}

void TOrviECFSweda::Ativar() {
  // A simulated port stands in for a serial one (tests, training).
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFClass::Ativar();
  fsNumVersao.clear();
  EsqueceMemorizados();
  fsSubModeloECF.clear();
  fsModeloSweda = ' ';
  modeloStr_ = "Sweda";
  fsVersaoSweda = V::swdNenhum;
  SetVariante("");
  fsArredonda = false;
  fsEsperaMinima = 0;
  try {
    Device()->Limpar();
    if (GetVersaoSweda() == V::swdNenhum)
      throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
  } catch (...) {
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
