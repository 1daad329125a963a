#include "ecfclass.h"
#include "devices/ecf/util/pausa.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/protocol/descricao.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

std::string TOrviECFClass::EnderecoForum;

namespace {

constexpr double kSegundo = 1.0 / 86400.0;

void Dorme(int ms) { Pausa(ms); }

// All of a text but its last two characters as "*".
std::string OcultaDocumento(const std::string& doc) {
  std::size_t n = doc.size();
  return n <= 2 ? std::string(n, '*') : std::string(n - 2, '*') + doc.substr(n - 2);
}

void Substitui(std::string& texto, const std::string& de, const std::string& por) {
  if (de.empty()) return;
  for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + por.size()))
    texto.replace(p, de.size(), por);
}

}  // namespace

TOrviECFClass::TOrviECFClass(platform::device::TOrviDevice* device) : device_(device) {
  if (device_) device_->SetDefaultValues();
}

TOrviECFClass::~TOrviECFClass() {
  try {
    Desativar();
  } catch (...) {
  }
}

std::string TOrviECFClass::PathDLL() const {
  std::string p = util::Trim(pathDLL_);
  if (!p.empty() && p.back() != '\\' && p.back() != '/') p += '/';
  return p;
}

void TOrviECFClass::Ativar() {
  if (ativo_) return;
  if (device_) {
    GravaLog("\r\n" + std::string(80, '-') + "\r\nATIVAR - " + sys::FormatDateTime("dd/mm/yy hh:nn:ss:zzz", sys::Now()) +
             " - Modelo: " + ModeloStr() + " - Porta: " + device_->Porta() + " - TimeOut: " +
             std::to_string(TimeOut()) + "\r\n         Device: " + device_->DeviceToString() + "\r\n" +
             std::string(80, '-') + "\r\n");
    device_->Ativar();
  }
  estado_ = TOrviECFEstado::estDesconhecido;
  ativo_ = true;
}

void TOrviECFClass::Desativar() {
  SetAguardandoResposta(false);
  AguardaImpressao = false;
  estado_ = TOrviECFEstado::estNaoInicializada;
  if (ativo_) {
    if (device_) device_->Desativar();
    ativo_ = false;
  }
}

void TOrviECFClass::SetAguardandoResposta(bool v) {
  if (v == aguardandoResposta_) return;
  aguardandoResposta_ = v;
  if (OnAguardandoRespostaChange) OnAguardandoRespostaChange();
}

// ---- command frame ---------------------------------------------------------

std::string TOrviECFClass::EnviaComando(const std::string& cmd) {
  std::string resposta;
  try {
    AtivaPorta();
    GravaLog(ComandoLOG, true);
    if (device_ && !device_->Ativo()) throw EOrviECFNaoInicializado("Componente OrviECF não está Ativo");
    if (aguardandoResposta_)
      throw EOrviECFOcupado("Componente OrviECF ocupado\r\nAguardando resposta do comando anterior");
    VerificaEmLinha(3);
    bytesRec_ = 0;
    interromper_ = false;
    SetAguardandoResposta(true);
    try {
      resposta = EnviaComando_ECF(cmd);
    } catch (...) {
      SetAguardandoResposta(false);
      IgnorarErroSemPapel = false;
      GravaLog("    RX <- " + RespostaComando, true);
      if (ControlePorta) DesativaPorta();
      throw;
    }
    SetAguardandoResposta(false);
    IgnorarErroSemPapel = false;
    GravaLog("    RX <- " + RespostaComando, true);
    if (ControlePorta) DesativaPorta();
  } catch (const std::exception& e) {
    GravaLog("\r\n----------------- ERRO -----------------\r\n" + std::string(e.what()) + "\r\n" +
             std::string(40, '-') + "\r\n");
    ComandoLOG.clear();
    throw;
  }
  ComandoLOG.clear();
  return resposta;
}

std::string TOrviECFClass::EnviaComando(const std::string& cmd, int lTimeOut) {
  int antes = TimeOut();
  const int portaAntes = timeOutPorta_;
  if (timeOutPorta_ <= 0) timeOutPorta_ = antes;
  if (lTimeOut > antes) SetTimeOut(lTimeOut);
  try {
    std::string r = EnviaComando(cmd);
    SetTimeOut(antes);
    timeOutPorta_ = portaAntes;
    return r;
  } catch (...) {
    SetTimeOut(antes);
    timeOutPorta_ = portaAntes;
    throw;
  }
}

std::string TOrviECFClass::DescricaoPorta() const {
  if (!device_) return "porta não definida";
  return "porta " + device_->Porta() + " a " + std::to_string(device_->Baud()) + " bps";
}

void TOrviECFClass::RespostaForaDoProtocolo(const std::string& texto) const {
  throw EOrviECFSemResposta(texto + "\r\nA resposta não segue o protocolo da impressora: verifique a velocidade "
                            "e a paridade da " + DescricaoPorta() + ".");
}

std::string TOrviECFClass::EnviaComando(const std::string& cmd, int lTimeOut, int lTempoInicioMsg) {
  int antes = TempoInicioMsg;
  if (lTempoInicioMsg > antes) TempoInicioMsg = lTempoInicioMsg;
  try {
    std::string r = EnviaComando(cmd, lTimeOut);
    TempoInicioMsg = antes;
    return r;
  } catch (...) {
    TempoInicioMsg = antes;
    throw;
  }
}

std::string TOrviECFClass::EnviaComando_ECF(const std::string&) { ErroNaoImplementado("EnviaComando_ECF"); }

bool TOrviECFClass::TransmiteComando(const std::string& bytes) {
  if (!device_) return true;
  AtivaPorta();
  GravaLog("                TX -> " + bytes, true);
  try {
    device_->EnviaString(bytes);
    return true;
  } catch (const std::exception&) {
    if (DoOnMsgRetentar(FormataMsg("Comandos não estão sendo enviados para Impressora %s ", {ModeloStr()}),
                        "TransmitirComando"))
      return false;
    throw EOrviECFSemResposta(FormataMsg("Erro ao enviar comandos para a Impressora %s ", {ModeloStr()}));
  }
}

bool TOrviECFClass::VerificaFimLeitura(std::string&, TDateTime&) {
  throw EOrviECFErro(FormataMsg("Erro Function VerificaFimLeitura não implementada em %s ", {ModeloStr()}));
}

bool TOrviECFClass::VerificaFimImpressao(TDateTime&) { return EmLinha(1); }

bool TOrviECFClass::EmLinha(int lTimeOut) { return device_ ? device_->EmLinha(lTimeOut) : true; }

void TOrviECFClass::VerificaEmLinha(int timeOut) {
  for (;;) {
    if (EmLinha(timeOut)) return;
    if (!Retentar) break;
    if (!DoOnMsgRetentar(FormataMsg("A impressora %s não está pronta.", {ModeloStr()}), "VerEmLinha")) break;
  }
  throw EOrviECFSemResposta(FormataMsg("Impressora %s não está em linha", {ModeloStr()}));
}

void TOrviECFClass::LeResposta() {
  bool usaJanela = ExibeMensagem || BloqueiaMouseTeclado;
  if (!AguardaImpressao && TimeOut() - TempoInicioMsg < 2) usaJanela = false;
  usaJanela = usaJanela && FormMsgControla && Janela && Janela->AplicacaoVisivel();
  // Desktop input blocking is unavailable here, so the window stands in for it.
  if (usaJanela)
    FormMsgDoProcedure([this] { AguardaResposta(); }, 0);  // Esc: see FormMsgTeclaPressionada
  else
    AguardaResposta();
  if (interromper_) {
    interromper_ = false;
    throw EOrviECFTimeOut(FormataMsg("Espera pela impressora %s interrompida pelo operador", {ModeloStr()}));
  }
  if (RespostaComando.starts_with("OrviErro:")) {
    RespostaComando.erase(0, 10);
    GravaLog("RespostaComando: " + RespostaComando, true);
    std::string texto = FormataMsg("Impressora %s não está respondendo", {ModeloStr()});
    // Bytes came that never made an answer: line noise or the port's speed.
    if (!RespostaComando.empty())
      texto += "\r\nA resposta recebida não segue o protocolo da impressora: verifique a velocidade e a paridade "
               "da " + DescricaoPorta() + ".";
    throw EOrviECFTimeOut(texto);
  }
}

void TOrviECFClass::AguardaResposta() {
  if (!device_) return;
  struct Fim {
    TOrviECFClass* d;
    ~Fim() {
      d->AguardaImpressao = false;
      if (d->OnMsgAguarde) d->OnMsgAguarde("");
    }
  } fim{this};
  RespostaComando.clear();
  bool usandoJanela = janelaAberta_ && FormMsgControla;
  // Until the first byte only the port's time-out: a dead line fails at once.
  TDateTime tempoLimite = sys::Now() + (RespostaImediata ? TimeOutDaPorta() : TimeOut()) * kSegundo;
  TDateTime inicioMsg = sys::Now() + TempoInicioMsg * kSegundo;
  bool terminou = false, saida = false;
  do {
    if (interromper_) break;
    TDateTime agora = sys::Now();
    if (usandoJanela && agora >= inicioMsg) {
      int restante = static_cast<int>((tempoLimite - agora) / kSegundo);
      FormMsgPinta(TimeOut() - restante < 2 ? MsgTrabalhando : FormataMsg(MsgAguarde, {std::to_string(restante)}));
    }
    if (sys::Now() > tempoLimite) {
      if (Retentar) {
        if (usandoJanela && Janela) Janela->Encolhe();
        if (DoOnMsgRetentar(FormataMsg("A impressora %s não está repondendo.", {ModeloStr()}), "LerResposta"))
          tempoLimite = sys::Now() + TimeOut() * kSegundo;
      }
      if (sys::Now() > tempoLimite) {
        RespostaComando = "OrviErro: " + RespostaComando;
        break;
      }
    }
    saida = true;
    if (!terminou) {
      saida = false;
      try {
        RespostaComando += device_->LeString(100);
      } catch (const platform::device::EOrviDeviceTimeOut&) {
      } catch (const std::exception&) {
        Dorme(10);
      }
      if (static_cast<int>(RespostaComando.size()) != bytesRec_) {
        tempoLimite = sys::Now() + (RespostaImediata ? TimeOutDaPorta() : TimeOut()) * kSegundo;
        bytesRec_ = static_cast<int>(RespostaComando.size());
      }
      terminou = VerificaFimLeitura(RespostaComando, tempoLimite);
      // The answer is whole: the printing may now take the command's time.
      if (terminou && RespostaImediata) tempoLimite = sys::Now() + TimeOut() * kSegundo;
    } else if (AguardaImpressao) {
      saida = VerificaFimImpressao(tempoLimite);
      if (!saida) Dorme(200);
    }
    if (device_->ProcessaMensagens && Janela) Janela->ProcessaMensagens();
  } while (!saida);
}

// ---- services --------------------------------------------------------------

bool TOrviECFClass::DoOnMsgRetentar(const std::string& mensagem, const std::string& situacao) {
  bool result = false;
  if (OnMsgRetentar)
    OnMsgRetentar(mensagem, situacao, result);
  else if (Retentar && Mensagens)
    result = Mensagens->Pergunta(mensagem + "\r\n\r\nDeseja tentar novamente ?");
  return result;
}

void TOrviECFClass::DoOnMsgPoucoPapel(const std::string& mensagem) {
  if (MsgPoucoPapel < 0) return;
  TDateTime agora = sys::Now();
  if (ultimaMsgPoucoPapel_ != 0 && agora <= ultimaMsgPoucoPapel_ + MsgPoucoPapel * kSegundo) return;
  if (OnMsgPoucoPapel)
    OnMsgPoucoPapel();
  else if (Mensagens)
    Mensagens->Erro(mensagem.empty() ? "Detectado pouco papel" : mensagem);
  ultimaMsgPoucoPapel_ = agora;
}

void TOrviECFClass::DoOnErrorSemPapel() {
  if (IgnorarErroSemPapel) return;
  if (OnErrorSemPapel) {
    OnErrorSemPapel();
    return;
  }
  throw EOrviECFSemPapel("FIM DE PAPEL");
}

void TOrviECFClass::DoOnChequeEstado(TOrviECFCHQEstado estado, bool& continuar) {
  if (OnChequeEstado) OnChequeEstado(estado, continuar);
}

void TOrviECFClass::ImprimirLinhaALinha(const std::string& texto, const std::string& comando) {
  std::string t = texto.empty() ? std::string(static_cast<std::size_t>(colunas_), ' ') : texto;
  for (const std::string& linha : QuebraLinhas(t, colunas_)) {
    EnviaComando(comando + util::PadRight(linha, static_cast<std::size_t>(colunas_)), 6);
    if (!termica_) Dorme(100);
    try {
      EmLinha(1);
    } catch (...) {
    }
  }
}

void TOrviECFClass::AtivaPorta() {
  if (device_ && !device_->Ativo()) {
    GravaLog("   Ativando a porta: " + device_->Porta());
    device_->Ativar();
  }
}

void TOrviECFClass::DesativaPorta() {
  if (!device_) return;
  GravaLog("   Desativando a porta: " + device_->Porta());
  device_->Desativar();
}

void TOrviECFClass::ErroNaoImplementado(const std::string& nome) const {
  throw EOrviECFNaoImplementado(FormataMsg("Procedure: %s \r\n não implementada para a Impressora: %s\r\n\r\n"
                                        "Ajude no desenvolvimento do OrviECF. \r\nAcesse nosso Forum em: ",
                                        {nome, ModeloStr()}) +
                                EnderecoForum);
}

// The consumer's document, name and address never reach the log whole.
std::string TOrviECFClass::Mascara(std::string texto) const {
  if (!consumidor_.Atribuido()) return texto;
  const std::string* valores[] = {&consumidor_.Documento(), &consumidor_.Nome(), &consumidor_.Endereco()};
  for (const std::string* v : valores) {
    const std::string& valor = *v;
    if (valor.empty()) continue;
    bool documento = v == valores[0];
    std::string oculto = documento ? OcultaDocumento(valor) : std::string(util::Length(valor), '*');
    Substitui(texto, valor, oculto);
    Substitui(texto, sys::Utf8ToCp1252(valor), oculto);
    if (documento) Substitui(texto, util::OnlyNumbers(valor), OcultaDocumento(util::OnlyNumbers(valor)));
  }
  return texto;
}

void TOrviECFClass::GravaLog(const std::string& texto, bool traduz) {
  std::string linha = Mascara(texto);
  if (traduz) linha = StrCtrlLegivel(linha);
  if (OnGravarLog) {
    bool tratado = false;
    OnGravarLog(linha, tratado);
    if (tratado) return;
  }
  if (ArqLOG.empty()) return;
  std::string entrada = "-- " + sys::FormatDateTime("dd/mm hh:nn:ss:zzz", sys::Now()) + " " + linha + "\r\n";
  // A log that cannot be written never stops the printer.
  if (std::FILE* f = std::fopen(ArqLOG.c_str(), "ab")) {
    std::fwrite(entrada.data(), 1, entrada.size(), f);
    std::fclose(f);
  }
}

// ---- wait window -------------------------------------------------------------

bool TOrviECFClass::FormMsgDoProcedure(const std::function<void()>& procedimento, int teclaParaFechar) {
  if (janelaAberta_) throw EOrviECFErro("Erro. Chamada recurssiva de FormMsgDoProcedure");
  janelaAberta_ = true;
  formMsgProcedimento_ = procedimento;
  formMsgTeclaParaFechar_ = teclaParaFechar;
  formMsgEstado_ = TOrviFormMsgEstado::fmsProcessando;
  formMsgException_.clear();
  struct Fecha {
    TOrviECFClass* d;
    ~Fecha() {
      d->janelaAberta_ = false;
      d->formMsgProcedimento_ = nullptr;
    }
  } fecha{this};
  if (Janela)
    Janela->Mostra([this] { FormMsgExecuta(); }, BloqueiaMouseTeclado);
  else
    FormMsgExecuta();
  if (!formMsgException_.empty()) throw EOrviECFErro(formMsgException_);
  return true;
}

void TOrviECFClass::FormMsgExecuta() {
  try {
    formMsgProcedimento_();
  } catch (const std::exception& e) {
    formMsgException_ = e.what();
  }
  if (OnMsgAguarde) OnMsgAguarde("");
  formMsgEstado_ = formMsgEstado_ == TOrviFormMsgEstado::fmsProcessando ? TOrviFormMsgEstado::fmsConcluido
                                                                          : TOrviFormMsgEstado::fmsAbortado;
  if (Janela) Janela->Fecha();
}

void TOrviECFClass::FormMsgTeclaPressionada(int& tecla) {
  int t = tecla >= 'a' && tecla <= 'z' ? tecla - 'a' + 'A' : tecla;
  if (formMsgTeclaParaFechar_ != 0 && t == formMsgTeclaParaFechar_ && formMsgEstado_ != TOrviFormMsgEstado::fmsAbortado) {
    formMsgEstado_ = TOrviFormMsgEstado::fmsAbortado;
    return;
  }
  // Esc ends a wait for the printer's answer.
  if (t == 27 && aguardandoResposta_) interromper_ = true;
  tecla = 0;
}

void TOrviECFClass::FormMsgPinta(const std::string& texto) {
  if (OnMsgAguarde) OnMsgAguarde(texto);
  if (janelaAberta_ && ExibeMensagem && Janela) Janela->Pinta(texto);
  if (device_ && device_->ProcessaMensagens && Janela) Janela->ProcessaMensagens();
}

void TOrviECFClass::AguardaPausaRelatorio(int via) {
  TDateTime limite = sys::Now() + PausaRelatorio * kSegundo;
  formMsgTeclaParaFechar_ = 13;
  int anterior = 0;
  while (sys::Now() < limite && formMsgEstado_ == TOrviFormMsgEstado::fmsProcessando) {
    int s = static_cast<int>((limite - sys::Now()) / kSegundo);
    if (s != anterior) FormMsgPinta(FormataMsg(MsgPausaRelatorio, {std::to_string(via), std::to_string(s)}));
    anterior = s;
    if (Janela) Janela->ProcessaMensagens();
    Dorme(20);
  }
  formMsgTeclaParaFechar_ = 0;
  formMsgEstado_ = TOrviFormMsgEstado::fmsProcessando;
}

void TOrviECFClass::AplicaFichaModelo(const TOrviECFFichaModelo& f) {
  if (device_) {
    device_->SetHandShake(f.HandShake);
    if (f.Baud > 0) device_->SetBaud(f.Baud);
    if (f.Paridade) device_->SetParity(*f.Paridade);
  }
  colunas_ = f.Colunas;
  modeloStr_ = f.ModeloStr;
  rfdid_ = f.RFDID;
  mfd_ = f.MFD;
  termica_ = f.Termica;
  identificaConsumidorRodape_ = f.ConsumidorRodape;
  PaginaDeCodigo = f.PaginaDeCodigo;
  if (f.DecimaisQtd >= 0) SetDecimaisQtd(f.DecimaisQtd);
  if (f.DecimaisPreco >= 0) SetDecimaisPreco(f.DecimaisPreco);
  if (f.LinhasRodape >= 0) numMaxLinhasRodape_ = f.LinhasRodape;
}

}  // namespace devices::ecf
