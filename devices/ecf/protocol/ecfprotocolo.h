#pragma once
// TOrviECFProtocoloClass: the driver of any maker given by a protocol description.
// The base keeps the frame of every command (log, busy guard, on-line check, read loop,
// retries); this class frames the bytes, sends them again on NAK, takes the answer
// apart, raises the error its status names and runs the operations the description
// carries. An operation missing from the description keeps the base's behaviour, so a
// description with no frame and no commands is only a model's settings.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devices/ecf/driver/ecfclass.h"
#include "devices/ecf/protocol/descricao.h"

namespace devices::ecf {

class TOrviECFProtocoloClass : public TOrviECFClass {
 public:
  // The description is checked here (EOrviECFErro when broken); its model row sets up the
  // device and the printer settings.
  TOrviECFProtocoloClass(platform::device::TOrviDevice* device, std::shared_ptr<const TOrviECFProtocolo> protocolo);

  const TOrviECFProtocolo& Protocolo() const { return *protocolo_; }
  // The status bytes and the data of the last answer.
  const std::string& UltimoStatus() const { return status_; }
  const std::string& UltimosDados() const { return dados_; }
  bool Sinal(TOrviECFSinal s) const;
  // The sequence number of the last frame (ASCII sequences); setting it, the next is one more.
  int NumeroSequencia() const { return numero_; }
  void SetNumeroSequencia(int n) { numero_ = n; }

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;

  TOrviECFEstado GetEstado() override;
  std::string GetNumCupom() override;
  std::string GetNumSerie() override;
  void CarregaFormasPagamento() override;
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaICMS, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaCupom(int numCOOCancelar) override;
  void CancelaItemVendido(int numItem) override;
  void LeituraX() override;
  void ReducaoZ(TDateTime dataHora) override;

  // ---- register reads (the description's Registradores)
  // Sends the register's command; its answer, or "" when it lacks the register's prefix.
  std::string LeRegistrador(const std::string& codigo);
  // A field of such an answer, untrimmed ("" when the answer is too short).
  std::string CampoDe(const std::string& codigo, const std::string& nome, const std::string& resposta) const;
  // The field of a fresh answer.
  std::string Registrador(const std::string& codigo, const std::string& nome);

  // ---- status digits (TOrviECFProtocolo::Digitos) of the last answer of a named command
  bool SinalDe(const std::string& comando, TOrviECFSinal s) const;
  // The state of the first row that holds, rows in the order of priority (the signs of paper,
  // drawer and printing name no state and are passed over); nullopt: no such row holds.
  std::optional<TOrviECFEstado> EstadoDosDigitos(const std::string& comando) const;

  // ---- readers: a row of the description's Leitores, else the base's reader
  std::string GetNumECF() override; std::string GetNumLoja() override; std::string GetNumSerieMFD() override;
  std::string GetNumVersao() override; std::string GetNumReducoesZRestantes() override;
  std::string GetCNPJ() override; std::string GetIE() override; std::string GetIM() override;
  std::string GetCliche() override; std::string GetUsuarioAtual() override; std::string GetSubModeloECF() override;
  std::string GetPAF() override; std::string GetNumCRO() override; std::string GetNumCCF() override;
  std::string GetNumGNF() override; std::string GetNumGRG() override; std::string GetNumCDC() override;
  std::string GetNumCFC() override; std::string GetNumGNFC() override; std::string GetNumCRZ() override;
  std::string GetNumCFD() override; std::string GetNumNCN() override; std::string GetNumCCDC() override;
  std::string GetNumCOOInicial() override;
  double GetSubtotal() override; double GetTotalPago() override; double GetGrandeTotal() override;
  double GetVendaBruta() override; double GetTotalTroco() override; double GetTotalAcrescimos() override;
  double GetTotalCancelamentos() override; double GetTotalCancelamentosEmAberto() override;
  double GetTotalDescontos() override; double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override; double GetTotalIsencao() override; double GetTotalNaoFiscal() override;
  double GetTotalAcrescimosISSQN() override; double GetTotalCancelamentosISSQN() override;
  double GetTotalCancelamentosEmAbertoISSQN() override; double GetTotalDescontosISSQN() override;
  double GetTotalIsencaoISSQN() override; double GetTotalNaoTributadoISSQN() override;
  double GetTotalSubstituicaoTributariaISSQN() override; double GetTotalAcrescimosOPNF() override;
  double GetTotalCancelamentosOPNF() override; double GetTotalDescontosOPNF() override;
  TDateTime GetDataHora() override; TDateTime GetDataHoraSB() override; TDateTime GetDataMovimento() override;
  TDateTime GetDataHoraUltimaReducaoZ() override;
  int GetNumUltItem() override;
  bool GetGavetaAberta() override; bool GetPoucoPapel() override; bool GetHorarioVerao() override;
  bool GetArredonda() override; bool GetChequePronto() override; bool GetParamDescontoISSQN() override;

  // The reader's row read now (EOrviECFErro when the description has none).
  bool TemLeitor(TOrviECFInformacao i) const { return protocolo_->Leitor(i, ConjuntoLeitores()) != nullptr; }
  std::string LeTexto(TOrviECFInformacao i);
  double LeValor(TOrviECFInformacao i);
  long long LeInteiro(TOrviECFInformacao i);
  TDateTime LeDataHora(TOrviECFInformacao i);
  bool LeFlag(TOrviECFInformacao i);
  void Desativar() override;
  // The state of ComandoEstado's (or the Estado operation's) answer by EstadosPorLetras (unknown while it is asked).
  TOrviECFEstado EstadoPorLetras();

  // ---- the model's variant (a generation, a firmware): the parameters bound to variants
  // go only on theirs ("" until the driver knows it).
  const std::string& Variante() const { return variante_; }
  void SetVariante(std::string v) { variante_ = std::move(v); }
  // A command of the description as it goes on this variant (a missing one raises EOrviECFErro).
  std::string CorpoDe(const std::string& nome, const TOrviECFValores& valores = {}) const;
  // The seconds a named command may take on this variant (0: the port's; a missing command: 0).
  int TimeOutDe(const std::string& nome) const;

  // ---- operations beyond the 13: the description's row (TOrviECFProtocolo::Acoes) when it
  // has one, else the base's operation.
  void AbreGaveta() override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                bool imprimeVinculado) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void CancelaNaoFiscal() override;
  void CancelaItemNaoFiscal(int numItem) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override;
  void FechaRelatorio() override;
  void SegundaViaVinculado() override;
  void ReimpressaoVinculado() override;
  void PulaLinhas(int numLinhas = 0) override;
  void CortaPapel(bool corteParcial = false) override;
  void CancelaImpressaoCheque() override;
  // The toggle without a row of its own: the row of the other form with the opposite of
  // GetHorarioVerao(); the other form without one: the toggle, only when GetHorarioVerao() differs.
  void MudaHorarioVerao() override;
  void MudaHorarioVerao(bool entrando) override;
  void MudaArredondamento(bool arredondar) override;
  void IdentificaOperador(const std::string& nome) override;
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) override;
  void LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LerTotaisAliquota() override;
  void LerTotaisFormaPagamento() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo, const std::string& posicao) override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  void CancelaDescontoAcrescimoSubTotal(char tipoAcrescimoDesconto) override;
  bool TemAcao(TOrviECFAcao a) const { return !protocolo_->AcoesDe(a).empty(); }
  // The reports' and the non-taxed totalizers' totals: the rows of their Acoes.
  void LerTotaisRelatoriosGerenciais() override;
  void LerTotaisTotalizadoresNaoTributados() override;
  // Runs the operation's row: false when the description has none. `intervalo` is the range's
  // size of a reading; `dados`, when given, takes the last command's answer data (left unset
  // when the row sends nothing).
  bool ExecutaAcao(TOrviECFAcao a, TOrviECFValores valores = {}, int intervalo = 0,
                   std::optional<std::string>* dados = nullptr);
  // Runs the printer class's operation of that name (AcaoExecutavel) with the values by name.
  void ExecutaComo(TOrviECFAcao a, const TOrviECFValores& valores);

 protected:
  bool Tem(TOrviECFOperacao op) const { return protocolo_->Comando(op) != nullptr; }
  // Sends the operation's command; returns the answer data.
  std::string Executa(TOrviECFOperacao op, const TOrviECFValores& valores = {});
  // Sends a named command of the description (timeOut > 0 in place of the table's); returns the data.
  std::string Executa(const std::string& nome, const TOrviECFValores& valores = {}, int timeOut = 0);
  // A field of the last answer of that operation (of its record number `registro`), trimmed.
  std::string Campo(TOrviECFOperacao op, const std::string& nome, int registro = 0) const;
  bool TemCampo(TOrviECFOperacao op, const std::string& nome) const;

  // A field of the last answer of a named command (TOrviECFComando::Nome).
  std::string Campo(const std::string& comando, const std::string& nome, int registro = 0) const;
  // The frame of a command with the next ASCII sequence (empty command: empty frame).
  std::string MontaQuadroNumerado(const std::string& cmd);

  // ---- makers that read their answers themselves keep them here for Campo() and the
  // status bits.
  void GuardaResposta(std::string status, std::string dados) {
    status_ = std::move(status);
    dados_ = std::move(dados);
  }

 private:
  void VerificaStatus();
  // The frame with the ASCII sequence, the lone acknowledgement and the text result code.
  std::string EnviaQuadroNumerado(const std::string& cmd);
  void VerificaCodigoTexto();
  std::string Campo(const TOrviECFComando* c, const std::string& nome, int registro, const std::string& quem) const;
  int numero_ = 0;
  bool somaErrada_ = false, outraSequencia_ = false;
  std::shared_ptr<const TOrviECFProtocolo> protocolo_;
  unsigned char sequencia_ = 0;
  std::string status_, dados_;

 protected:
  // The source's text of a row: sends its command and takes its field (a maker whose
  // exchange needs more than the command's bytes overrides this).
  virtual std::string LeOrigem(const TOrviECFLeitor& l);
  // The command set whose reader rows apply (TOrviECFLeitor::Conjunto; empty: the rows without a set).
  virtual std::string ConjuntoLeitores() const { return protocolo_->LeitoresPorVariante ? variante_ : std::string(); }

  // ---- makers that frame a described command themselves (each parameter ended by a byte, the
  // answer asked for apart ...): every command of the description, of an operation or run by
  // name, is sent through this. The default sends MontaCorpo's bytes in the description's frame
  // (and arms the print wait of a row marked Imprime once they are built).
  virtual std::string EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut);

 private:
  const TOrviECFLeitor& LeitorDe(TOrviECFInformacao i) const;
  std::string TextoDe(const TOrviECFLeitor& l);
  std::map<TOrviECFInformacao, std::string> memorizados_;
  std::string variante_;

  // ---- readers that ask again (Tentativas), and sums over one answer's fields (Soma)
  std::string LeOrigemTentando(const TOrviECFLeitor& l);
  // Another field of the answer the row's source gave last.
  std::string CampoDaOrigem(const TOrviECFLeitor& l, const std::string& campo) const;
  std::string respostaOrigem_;
  // ---- registers refused in some states (TOrviECFLeitor::Recusa)
  std::string LeOrigemAceita(const TOrviECFLeitor& l);
  // The last read's register did not answer, for a row with SemResposta.
  bool semResposta_ = false;

 protected:
  // Forgets the readings kept for the activation (a maker that starts over while active).
  void EsqueceMemorizados() { memorizados_.clear(); }
  // A kept thing a command made stale (TOrviECFComando::Esquece): the reader kept under that
  // name; a maker keeping answers of its own forgets those of its names too.
  virtual void Esquece(const std::string& nome);

 public:
  // ---- the model within the maker's line, found at detection: the Acoes rows bound to
  // models (TOrviECFAcaoComando::Modelos) go only on theirs ("" until the driver knows it).
  const std::string& ModeloDetectado() const { return modeloDetectado_; }
  void SetModeloDetectado(std::string m) { modeloDetectado_ = std::move(m); }

 private:
  std::string modeloDetectado_;

 public:
  // ---- decimals the printer keeps (TOrviECFFichaModelo::DecimaisDaImpressora): a caller's
  // change is ignored; the driver sets them through TOrviECFClass's.
  void SetDecimaisPreco(int v) override;
  void SetDecimaisQtd(int v) override;

  // ---- the receipts' table: the description's row (e.g. loaded with another table), else the base's
  void CarregaComprovantesNaoFiscais() override;
  // ---- answers kept by name (TOrviECFComando::Guarda)
 public:
  // Field name -> value as the printer sent it, from the accepted commands marked Guarda,
  // until a command forgets them ("RespostasComando") or the driver empties it.
  std::map<std::string, std::string> RespostasComando;
  // The item's steps: the description's rows (TOrviECFAcao), else the base's operation.
  void CancelaItemVendidoParcial(int numItem, double quantidade) override;
  void CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) override;
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  void EstornaPagamento(const std::string& codFormaPagtoEstornar, const std::string& codFormaPagtoEfetivar,
                        double valor, const std::string& observacao) override;

 protected:
  // Makers that take their answers apart themselves give the answer's fields here, in the
  // printer's order, as they read it (else Guarda splits the data by the description).
  void GuardaCampos(std::vector<std::string> campos) { campos_ = std::move(campos); }
  // After an accepted command marked GuardaAvisa, its fields kept or not (GuardaInteira), e.g. a
  // maker that writes the kept answers to a file.
  virtual void AposGuardar(const TOrviECFComando&) {}

 private:
  // Sends a described command; once accepted, forgets and keeps what the command says.
  std::string EnviaAceito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut);
  void GuardaCamposDe(const TOrviECFComando& c, const std::string& dados);
  std::optional<std::vector<std::string>> campos_;
};

}  // namespace devices::ecf
