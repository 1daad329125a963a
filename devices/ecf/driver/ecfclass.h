#pragma once
// TOrviECFClass: the abstract fiscal-printer driver. Every command goes
// through EnviaComando: log, busy guard, on-line check, the driver's
// EnviaComando_ECF (frame, TransmiteComando, LeResposta) and the ERRO banner
// on failure. LeResposta polls the device in 100 ms slices until the driver's
// VerificaFimLeitura says the answer is whole; every byte that arrives
// starts TimeOut again. The device belongs to the owning component.
//
// The toolkit side of the wait window and the message boxes are interfaces
// (TOrviECFJanela, TOrviECFMensagens) the user-interface layer provides;
// without them the wait runs in place and no dialog is shown. Desktop input
// blocking does not exist on this platform: it is reported unavailable.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <platform/device/device.h>
#include <platform/sys/datetime.h>

#include "devices/ecf/driver/dadosrz.h"
#include "devices/ecf/driver/erros.h"
#include "devices/ecf/driver/rodape.h"
#include "devices/ecf/driver/tabelas.h"

namespace devices::ecf {

enum class TOrviECFEstado {
  estNaoInicializada, estDesconhecido, estLivre, estVenda, estPagamento, estRelatorio, estBloqueada, estRequerZ,
  estRequerX, estNaoFiscal
};
enum class TOrviFormMsgEstado { fmsNenhum, fmsProcessando, fmsConcluido, fmsAbortado };
enum class TOrviECFCHQEstado { chqIdle, chqPosicione, chqImprimindo, chqRetire, chqAutenticacao };

// The toolkit side of the wait window: a borderless window in front of the
// application (a headless one in tests).
class TOrviECFJanela {
 public:
  virtual ~TOrviECFJanela() = default;
  // The application shows its main window (the wait window may open).
  virtual bool AplicacaoVisivel() const = 0;
  // Opens the window, 0 x 0 until painted, and runs `executa` in its turn
  // (modal: from a timer of the window's own loop); returns once it closed.
  virtual void Mostra(const std::function<void()>& executa, bool modal) = 0;
  virtual void Pinta(const std::string& texto) = 0;
  virtual void Encolhe() = 0;
  virtual void Fecha() = 0;
};

// Message boxes: a Yes/No question and an error with OK.
class TOrviECFMensagens {
 public:
  virtual ~TOrviECFMensagens() = default;
  virtual bool Pergunta(const std::string& texto) = 0;
  virtual void Erro(const std::string& texto) = 0;
};

class TOrviECFClass {
 public:
  using TOrviECFMsgAguarde = std::function<void(const std::string& mensagem)>;
  using TOrviECFMsgRetentar = std::function<void(const std::string& mensagem, const std::string& situacao, bool& result)>;
  using TOrviECFOnChequeEstado = std::function<void(TOrviECFCHQEstado estado, bool& continuar)>;
  using TOrviGravarLog = std::function<void(const std::string& linha, bool& tratado)>;
  using TNotifyEvent = std::function<void()>;

  // device: the owning component's (none for the virtual ECF); its default values are applied.
  explicit TOrviECFClass(platform::device::TOrviDevice* device);
  virtual ~TOrviECFClass();
  TOrviECFClass(const TOrviECFClass&) = delete;
  TOrviECFClass& operator=(const TOrviECFClass&) = delete;

  platform::device::TOrviDevice* Device() const { return device_; }
  bool Ativo() const { return ativo_; }
  void SetAtivo(bool v) { v ? Ativar() : Desativar(); }
  virtual void Ativar();
  virtual void Desativar();

  // Settings (Part of the driver's state; the component forwards to them).
  bool Retentar = true, ControlePorta = false, BloqueiaMouseTeclado = true, ExibeMensagem = true;
  int TempoInicioMsg = 3, IntervaloAposComando = 100;
  std::string MsgAguarde = "Aguardando a resposta da Impressora: %d segundos";
  std::string MsgTrabalhando = "Impressora está trabalhando";
  std::string MsgRelatorio = "Imprimindo %s  %dª Via ";
  int PausaRelatorio = 5, LinhasEntreCupons = 7, MaxLinhasBuffer = 0;
  std::string MsgPausaRelatorio = "Destaque a %dª via, <ENTER> proxima, %d seg.";
  int MsgPoucoPapel = 30;
  bool DescricaoGrande = false;
  std::string Operador;
  bool ArredondaPorQtd = false, ArredondaItemMFD = false, IgnorarErroSemPapel = false, IgnorarTagsFormatacao = false;
  std::string ArqLOG;
  std::string ComandoLOG;
  bool AguardaImpressao = false;
  bool FormMsgControla = true;
  int PaginaDeCodigo = 0;
  bool ModoPreVenda = false;
  std::string ComandoEnviado, RespostaComando;

  int DecimaisPreco() const { return decimaisPreco_; }
  virtual void SetDecimaisPreco(int v) { decimaisPreco_ = v; }
  int DecimaisQtd() const { return decimaisQtd_; }
  virtual void SetDecimaisQtd(int v) { decimaisQtd_ = v; }
  int TimeOut() const { return device_ ? device_->TimeOut() : 0; }
  void SetTimeOut(int segundos) {
    if (device_) device_->SetTimeOut(segundos);
  }
  std::string PathDLL() const;
  void SetPathDLL(std::string_view v) { pathDLL_ = std::string(v); }

  TOrviECFMsgAguarde OnMsgAguarde;
  TNotifyEvent OnAguardandoRespostaChange, OnMsgPoucoPapel, OnErrorSemPapel;
  TOrviECFMsgRetentar OnMsgRetentar;
  TOrviECFOnChequeEstado OnChequeEstado;
  TOrviGravarLog OnGravarLog;

  // The user-interface layer's window and message boxes (may stay null).
  TOrviECFJanela* Janela = nullptr;
  TOrviECFMensagens* Mensagens = nullptr;

  int Colunas() const { return colunas_; }
  int NumMaxLinhasRodape() const { return numMaxLinhasRodape_; }
  const std::string& RFDID() const { return rfdid_; }
  std::string ModeloStr() const { return GetModeloStr(); }
  bool MFD() const { return mfd_; }
  bool Termica() const { return termica_; }
  bool IdentificaConsumidorRodape() const { return identificaConsumidorRodape_; }
  TOrviFormMsgEstado FormMsgEstado() const { return formMsgEstado_; }
  bool AguardandoResposta() const { return aguardandoResposta_; }
  void SetAguardandoResposta(bool v);
  virtual TOrviECFEstado GetEstado() { return estado_; }
  TOrviECFEstado Estado() { return GetEstado(); }

  TOrviECFRodape& InfoRodapeCupom() { return rodape_; }
  TOrviECFConsumidor& Consumidor() { return consumidor_; }
  TOrviECFDadosRZ& DadosReducaoZClass() { return dadosRZ_; }

  // The command frame.
  std::string EnviaComando(const std::string& cmd);
  std::string EnviaComando(const std::string& cmd, int lTimeOut);
  std::string EnviaComando(const std::string& cmd, int lTimeOut, int lTempoInicioMsg);

  // Slots of the frame a driver overrides.
  virtual std::string EnviaComando_ECF(const std::string& cmd);
  virtual void LeResposta();
  virtual bool TransmiteComando(const std::string& bytes);
  virtual bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite);
  virtual bool VerificaFimImpressao(TDateTime& tempoLimite);
  virtual void VerificaEmLinha(int timeOut = 3);
  virtual bool EmLinha(int lTimeOut = 1);
  virtual std::string GetModeloStr() const { return modeloStr_; }

  // Services for drivers.
  void GravaLog(const std::string& texto, bool traduz = false);
  [[noreturn]] void ErroNaoImplementado(const std::string& nome) const;
  void DoOnMsgPoucoPapel(const std::string& mensagem = "");
  void DoOnErrorSemPapel();
  void DoOnChequeEstado(TOrviECFCHQEstado estado, bool& continuar);
  bool DoOnMsgRetentar(const std::string& mensagem, const std::string& situacao);
  void ImprimirLinhaALinha(const std::string& texto, const std::string& comando);
  void AtivaPorta();
  void DesativaPorta();

  // The wait window.
  bool FormMsgDoProcedure(const std::function<void()>& procedimento, int teclaParaFechar);
  void FormMsgPinta(const std::string& texto);
  void FormMsgTeclaPressionada(int& tecla);
  bool FormMsgPodeFechar() const { return formMsgEstado_ != TOrviFormMsgEstado::fmsProcessando; }
  void AguardaPausaRelatorio(int via);
  // Desktop input blocking is not available here; kept for drivers that ask.
  static bool BloqueioDisponivel() { return false; }

  // The address that ends the not-implemented message.
  static std::string EnderecoForum;

 protected:
  int colunas_ = 48, numMaxLinhasRodape_ = 8;
  std::string rfdid_, modeloStr_ = "Não Definido";
  bool mfd_ = false, termica_ = false, identificaConsumidorRodape_ = false;
  TOrviECFEstado estado_ = TOrviECFEstado::estNaoInicializada;

 private:
  void AguardaResposta();
  void FormMsgExecuta();
  std::string Mascara(std::string texto) const;

  platform::device::TOrviDevice* device_;
  bool ativo_ = false;
  bool aguardandoResposta_ = false;
  int bytesRec_ = 0;
  int decimaisPreco_ = 3, decimaisQtd_ = 3;
  std::string pathDLL_;
  TDateTime ultimaMsgPoucoPapel_ = 0;
  bool janelaAberta_ = false;
  std::function<void()> formMsgProcedimento_;
  int formMsgTeclaParaFechar_ = 0;
  TOrviFormMsgEstado formMsgEstado_ = TOrviFormMsgEstado::fmsNenhum;
  std::string formMsgException_;
  TOrviECFRodape rodape_;
  TOrviECFConsumidor consumidor_;
  TOrviECFDadosRZ dadosRZ_;
};

}  // namespace devices::ecf
