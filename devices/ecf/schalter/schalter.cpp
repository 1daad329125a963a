#include "schalter.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/device/portmap.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <thread>

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using E = TOrviECFEstado;

namespace {

constexpr char ESC = 0x1B, EOT = 0x04;

void Dorme(int ms) { Pausa(ms); }

unsigned char U(char c) { return static_cast<unsigned char>(c); }

std::string Copia(const std::string& s, std::size_t pos, std::size_t n) {
  return pos >= 1 && pos - 1 < s.size() ? s.substr(pos - 1, n) : std::string();
}

struct RestauraBytes {
  int& b;
  ~RestauraBytes() { b = 1; }
};

}  // namespace

std::string MensagemErroSchalter(int n, const std::string& modelo) {
  if (n == 0 || n == ESC) return "";
  const TOrviECFStatus& st = ProtocoloSchalter()->Status;
  if (const TOrviECFCodigoErro* e = st.Erro(n)) return e->Mensagem;
  return TextoErroDesconhecido(st.ErroDesconhecido, n, modelo);
}

TOrviECFSchalter::TOrviECFSchalter(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloSchalter()) {
  // The result code (or the data) comes at once; a reading's printing is followed by
  // the short status request.
  RespostaImediata = true;
}

std::string TOrviECFSchalter::MontaComando(const std::string& cmd) {
  return cmd.empty() ? std::string() : MontaQuadroDoComando(*ProtocoloSchalter(), cmd);
}

std::string TOrviECFSchalter::EnviaComando_ECF(const std::string& cmd) {
  RestauraBytes restaura{fsBytesResp};
  ComandoEnviado.clear();
  RespostaComando.clear();
  const std::string quadro = MontaComando(cmd);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  while (ComandoEnviado.empty()) {
    d->Limpar();
    if (TransmiteComando(quadro)) ComandoEnviado = quadro;
  }
  Dorme(20);
  LeResposta();
  const std::string r = RespostaComando;
  if (r.empty()) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde");
  int codigo = 0;
  if (fsBytesResp >= 0)
    codigo = U(r[0]);
  else
    codigo = r.size() == 1 ? U(r[0]) : 0;
  // Code 0 (NUL) is also what noise and a wrong speed give: it is success only as the
  // protocol's whole answer, a command's lone code with the line quiet after it, never
  // in the place of the data a command asked for.
  if (codigo == 0 && r.size() == 1 && fsBytesResp != 1)
    RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida\r\n (código 0 no lugar dos dados)");
  if (codigo == 0 && fsBytesResp == 1) {
    if (r.size() == 1) Dorme(20);
    if (r.size() > 1 || Device()->BytesParaLer() > 0)
      RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida\r\n (código 0 seguido de outros bytes)");
  }
  std::string erro;
  if (codigo == ESC) {
    if (r.size() < 4 || MontaComando(r.substr(2, r.size() - 3)) != r) erro = "CheckSum do Retorno não é válido.";
  } else {
    erro = MensagemErroSchalter(codigo, ModeloStr());
    // A code outside the protocol's table is as likely noise or the port's speed.
    if (!erro.empty() && !Protocolo().Status.Erro(codigo))
      erro += "\r\n(código fora da tabela do protocolo: verifique a velocidade e a paridade da " + DescricaoPorta() +
              ")";
  }
  if (!erro.empty()) {
    const TOrviECFCodigoErro* e = Protocolo().Status.Erro(codigo);
    if (e && e->Classe == TOrviECFClasseErro::SemPapel) {
      DoOnErrorSemPapel();
      return r;
    }
    throw EOrviECFSemResposta("Erro retornado pela Impressora: " + ModeloStr() + "\n\n" + erro);
  }
  if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
  return r;
}

bool TOrviECFSchalter::VerificaFimLeitura(std::string& r, TDateTime&) {
  if (fsBytesResp == -1) {
    const std::size_t n = r.size();
    bool fim = n > 0 && r.substr(n >= 3 ? n - 3 : 0).find(EOT) != std::string::npos && Device()->BytesParaLer() == 0;
    if (!fim) Dorme(100);
    return fim;
  }
  if (static_cast<int>(r.size()) >= fsBytesResp) return true;
  if (fsBytesResp != 1 && r.size() == 1 && r[0] != ESC) {
    AguardaImpressao = false;
    return true;
  }
  return false;
}

bool TOrviECFSchalter::VerificaFimImpressao(TDateTime&) {
  if (!EmLinha(1)) {
    Dorme(100);
    return false;
  }
  RestauraBytes restaura{fsBytesResp};
  const TOrviECFComando& status = *Protocolo().Comando(std::string_view("StatusCurto"));
  fsBytesResp = status.BytesResposta;
  dev::TOrviDevice* d = Device();
  try {
    d->Limpar();
    d->EnviaString(MontaComando(CorpoDe(status.Nome)));
  } catch (const std::exception&) {
  }
  Dorme(100);
  std::string b;
  TDateTime t = 0;
  for (int i = 0; i < 10 && !VerificaFimLeitura(b, t); ++i) {
    try {
      b += d->LeString(100);
    } catch (const std::exception&) {
    }
  }
  const bool aguarda = AguardaImpressao;
  const bool fim = VerificaFimLeitura(b, t);
  AguardaImpressao = aguarda;
  return fim;
}

std::string TOrviECFSchalter::EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) {
  RestauraBytes restaura{fsBytesResp};
  fsBytesResp = c.BytesResposta != 0 ? c.BytesResposta : 1;
  const std::string r = TOrviECFProtocoloClass::EnviaDescrito(c, valores, timeOut);
  GuardaResposta("", r);
  return r;
}

std::string TOrviECFSchalter::Consulta(const std::string& nome, const std::string& indice) {
  return indice.empty() ? Executa(nome) : Executa(nome, {{"indice", indice}});
}

std::string TOrviECFSchalter::Campo(const std::string& r, const std::string& consulta, const std::string& campo) {
  const TOrviECFComando* c = ProtocoloSchalter()->Comando(std::string_view(consulta));
  if (const TOrviECFCampo* f = c ? c->Campo(campo) : nullptr)
    return Copia(r, static_cast<std::size_t>(f->Inicio) + 1, static_cast<std::size_t>(f->Tamanho));
  throw EOrviECFErro("Campo " + campo + " desconhecido em " + consulta);
}

char TOrviECFSchalter::Letra(const std::string& r, const std::string& consulta, const std::string& campo) {
  const std::string c = Campo(r, consulta, campo);
  return c.empty() ? ' ' : c[0];
}

TOrviECFEstado TOrviECFSchalter::GetEstado() {
  if (fsEmPagamento && Ativo()) return estado_ = E::estPagamento;
  return TOrviECFProtocoloClass::GetEstado();
}

std::string TOrviECFSchalter::GetNumVersao() {
  if (fsNumVersao.empty()) {
    try {
      const std::string r = Consulta("Identificacao");
      if (r.starts_with("\x1B" "f\xE4")) fsNumVersao = Campo(r, "Identificacao", "versao");
    } catch (const EOrviECFErro&) {
      fsNumVersao = "2.04";
    }
    const char sep = sys::DefaultFormatSettings().DecimalSeparator;
    for (char& c : fsNumVersao)
      if (c == ',' || c == '.') c = sep;
  }
  // Firmware above 3 takes the current forms of the commands bound to variants.
  SetVariante(sys::StrToFloatDef(fsNumVersao, 0) > 3 ? "atual" : "antiga");
  return fsNumVersao;
}

double TOrviECFSchalter::Versao() { return sys::StrToFloatDef(GetNumVersao(), 0); }

void TOrviECFSchalter::Ativar() {
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  Device()->SetHandShake(dev::THandShake::hsRTS_CTS);
  TOrviECFProtocoloClass::Ativar();
  fsNumVersao.clear();
  fsDadosUsuario.clear();
  fsDadosLeituraX.clear();
  fsBytesResp = 1;
  try {
    if (GetNumSerie().empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
  } catch (...) {
    Desativar();
    throw;
  }
}

}  // namespace devices::ecf
