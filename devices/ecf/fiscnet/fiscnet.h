#pragma once
// TOrviECFFiscNET: printers of the FiscNET protocol. A command is a name with named
// parameters in one text line "{counter;Name;params;L}", the answer comes back in the
// same shape with a return code and named values. The description (descricao_fiscnet.cpp)
// holds the model row, the commands with their parameters, the readers and the tables; the
// line and its answer are the driver's, as they fit none of the engine's byte frames.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloFiscNET();

// A register's value and what it means (descricao_fiscnet.cpp).
template <class T>
struct TOrviECFFiscNETValor {
  int Valor;
  T Significado;
};
// The meaning of `valor` in the table; a value missing from it gives `padrao`.
template <class T>
T SignificadoFiscNET(const std::vector<TOrviECFFiscNETValor<T>>& tabela, int valor, T padrao) {
  for (const auto& v : tabela)
    if (v.Valor == valor) return v.Significado;
  return padrao;
}
// The fiscal state register ("EstadoFiscal") holds one value, never a set of bits.
const std::vector<TOrviECFFiscNETValor<TOrviECFEstado>>& EstadosFiscaisFiscNET();
// The type register of the last document ("TipoUltimoDocEmitido").
const std::vector<TOrviECFFiscNETValor<TOrviECFTipoDocumento>>& DocumentosFiscNET();
// The document codes a detail reading takes for each kind of document.
const std::vector<std::pair<TOrviECFTipoDocumento, const char*>>& CodigosDocumentoFiscNET();
// Whether the model the printer reported is one of the 48-column models (ESC "!" print modes).
bool Modelo48FiscNET(const std::string& modelo);
struct TOrviECFFiscNETTag {
  const char* Tag;
  std::string Modelo48, Outros;  // the bytes on the 48-column models and on the others
};
const std::vector<TOrviECFFiscNETTag>& TagsFiscNET();
// The bar-code tags and the printer's symbology numbers (GS k).
const std::vector<std::pair<const char*, char>>& CodigosBarrasFiscNET();
// The formatting sequences taken out of a text the printer sends to the computer.
const std::vector<const char*>& SequenciasImpressaoFiscNET();

class TOrviECFFiscNETComando {
 public:
  // Naming a command starts a new one with a fresh counter (1 to 250, then 1 again).
  void SetNomeComando(const std::string& nome);
  const std::string& NomeComando() const { return fsNomeComando_; }
  int TimeOut = 0;  // seconds; 0: the component's
  unsigned char Cont() const { return fsCont_; }
  const std::vector<std::string>& Params() const { return fsParams_; }
  std::vector<std::string>& Params() { return fsParams_; }

  void AddParamString(const std::string& nome, const std::string& valor);
  void AddParamDouble(const std::string& nome, double valor);
  void AddParamInteger(const std::string& nome, long long valor);
  void AddParamBool(const std::string& nome, bool valor);
  void AddParamDateTime(const std::string& nome, char tipo, TDateTime valor);

  std::string Comando() const;

 private:
  std::string fsNomeComando_;
  std::vector<std::string> fsParams_;
  unsigned char fsCont_ = 0;
};

class TOrviECFFiscNETResposta {
 public:
  // Clears the object and parses the answer; an empty one only clears it.
  void SetResposta(const std::string& resposta);
  const std::string& Resposta() const { return fsResposta_; }
  int CodRetorno() const { return fsCodRetorno_; }
  int Cont() const { return fsCont_; }
  int Tamanho() const { return fsTamanho_; }
  const std::vector<std::string>& Params() const { return fsParams_; }
  // A value by its name, case-insensitively; the first wins, an absent one is empty.
  std::string Valor(const std::string& nome) const;

 private:
  std::vector<std::string> fsParams_;
  int fsCont_ = 0, fsCodRetorno_ = 0, fsTamanho_ = 0;
  std::string fsResposta_;
};

class TOrviECFFiscNET : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFFiscNET(platform::device::TOrviDevice* device);

  TOrviECFFiscNETComando& FiscNETComando() { return fsFiscNETComando_; }
  const TOrviECFFiscNETResposta& FiscNETResposta() const { return fsFiscNETResposta_; }
  const std::string& MarcaECF() const { return fsMarcaECF_; }
  const std::string& ModeloECF() const { return fsModeloECF_; }
  bool EmPagamento() const { return fsEmPagamento_; }

  // departs: a serial port only; the version, brand and model read here pick the columns.
  void Ativar() override;
  // departs: the text line and its answer (return code, named values), not the engine's frame.
  std::string EnviaComando_ECF(const std::string& cmd) override;
  // departs: answers are told apart by their counter and length, stale or broken ones dropped.
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  // departs: the state is a register's value, the indicators a register of their own.
  TOrviECFEstado GetEstado() override;
  std::string GetPAF() override;

  // The readers are the description's rows; these depart from them (leituras_fiscnet.cpp).
  std::string GetSubModeloECF() override;  // departs: the model the activation read, not a fresh one
  bool GetPoucoPapel() override;           // departs: firmware 01.00.01 refuses the indicator: off
  bool GetHorarioVerao() override;         // departs: firmware 01.00.01 refuses the indicator: off
  bool GetArredonda() override;            // departs: two register values (0, 2) mean rounding; read once, none: truncates
  // departs: the register's value through DocumentosFiscNET (no reader gives a document type).
  TOrviECFTipoDocumento GetTipoUltimoDocumento() override;
  TDateTime GetDataHora() override;  // departs: date and time are two registers (no time on 01.00.01)
  TDateTime GetDataMovimento() override;  // departs: two indicators pick the date register
  TDateTime GetDataHoraUltimaReducaoZ() override;  // departs: registers indexed by the CRZ
  std::string GetDadosUltimaReducaoZ() override;   // departs: the layout goes by the text's length

  // The tables (leituras_fiscnet.cpp). departs: read entry by entry, the codes the printer
  // names undefined skipped; totals are registers indexed by the entry; a programmed entry
  // joins a loaded table with the code the printer answers.
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TOrviECFClass::AchaICMSAliquota;
  // departs: the non-taxed kinds are negative codes of the printer's own.
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override;
  void ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // The documents, reports and readings (documentos_fiscnet.cpp): the printer's own sequences
  // (a retry under another name, reversals before a cancel, the report in pieces, readings
  // collected piece by piece), each saying at its definition why it departs.
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     const std::string& tipoDescontoAcrescimo, int numItem) override;
  void CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaCupom(int numCOOCancelar) override;
  void NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                         const std::string& obs, int indiceBMP) override;
  int EstornaCCD(bool todos) override;
  void LeituraX() override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void CorrigeEstadoErro(bool reducao = true) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  void LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                        const TOrviECFTipoDocumentoSet& documentos) override;
  // departs: these printers print no cheque, and the call is accepted doing nothing where the base refuses it.
  void ImprimeCheque(const std::string&, double, const std::string&, const std::string&, TDateTime,
                     const std::string&) override {}
  std::string LeituraCMC7() override;
  void IdentificaPAF(const std::string& nomeVersao, const std::string& md5) override;
  // departs: the tags' bytes hang on the model the printer reported.
  std::string TraduzirTag(const std::string& tag) override;
  std::string TraduzirTagBloco(const std::string& tag, const std::string& conteudo) override;
  // The printer's document codes of a set ("" for all documents).
  static std::string ListaTiposDocumento(const TOrviECFTipoDocumentoSet& documentos);

  // departs: the memory files through the makers' libraries (arquivos_fiscnet.cpp): DataRegis and
  // Termoprinter printers use DLLG2_Gerador.dll, Elgin ones Elgin.dll, the others
  // Leitura.dll with ATO17.dll; the port is lent to the library for each call.
  void EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  void EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos) override;
  void ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade) override;
  void ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                      const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade,
                      TOrviECFTipoContador tipoContador) override;
  void ArquivoMF_Binario_DLL(const std::string& nomeArquivo) override;
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                              const std::string& stringInicial, const std::string& stringFinal) override;
  // The text of a DLLG2_Gerador.dll, Leitura.dll or ATO17.dll result (-1 to -17; else empty).
  static std::string DescricaoErroDLL(int codigo);

  // Sends a command of the description (timeOut > 0 in place of the table's); the answer's
  // values are in FiscNETResposta(). The line is named parameters, not the engine's byte frame,
  // so the table's command becomes a FiscNET line here.
  void Executa(const std::string& nome, const TOrviECFValores& valores = {}, int timeOut = 0);

  // The registers the departing code reads by a name it composes (an index, a CRZ).
  int LeRegistradorInteiro(const std::string& nome);
  double LeRegistradorMoeda(const std::string& nome);
  std::string LeRegistradorTexto(const std::string& nome);
  // The printer's formatting sequences out, wrapped to the text's own ruler width.
  std::string LimpaTextoImpressao(const std::string& texto) const;

 protected:
  std::string fsNumVersao_, fsPAF_;
  int fsBaseTotalDiaMeioPagamento_ = 99, fsBaseTotalDiaNaoFiscal_ = 99, fsArredonda_ = -1;
  std::string fsComandoVendeItem_;
  bool fsEmPagamento_ = false;
  std::string fsMarcaECF_, fsModeloECF_;

  // departs: the answer names its values, and integers and amounts come in the printer's
  // own spelling (a sign, thousands points), read as LeRegistradorInteiro / Moeda read them.
  std::string LeOrigem(const TOrviECFLeitor& l) override;
  std::string EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) override;

 private:
  std::string LeIndicador(const std::string& nome, const char* valor = "ValorNumericoIndicador");
  TDateTime LeData(const std::string& nome);
  TDateTime LeHora(const std::string& nome, TDateTime data);
  int BaseTotalDia(int& base, const char* registrador);
  void DecompoeComando(const std::string& cmd);
  // Names the table's command (`codigo`, when not empty, in place of its code) and adds the
  // parameters the values hold, in the table's order.
  void PreparaComando(const std::string& nome, const TOrviECFValores& valores, int timeOut,
                      const std::string& codigo = "");
  void PreparaComando(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut,
                      const std::string& codigo = "");
  static TOrviECFValores ValoresConsumidor(const std::string& documento, const std::string& nome,
                                           const std::string& endereco);
  // Collects what a reading sent to the computer: "LeImpressao" until it comes back empty.
  std::string ColetaImpressao(int pausaInicial);
  // Makers' libraries: bound on first use, kept bound for the driver's life.
  struct BibliotecasFiscNET;
  void CarregaFuncoesDLL();
  void AbrePortaSerialDLL(const std::string& porta, const std::string& pasta);
  // Runs `chamada` with the port handed over; the activity is restored on every path.
  void EntregaPortaDLL(const std::function<void()>& chamada);
  // Elgin.dll's port opened around `chamada` and closed again on every path.
  void ComPortaElgin(const std::string& porta, const std::string& pasta, const std::function<void()>& chamada);
  void EspelhoElginDLL(const std::string& inicio, const std::string& fim, bool porCOO, const std::string& nomeArquivo);
  // By dates, or by counters when `porContador`.
  void ArquivoCotepeDLL(bool porContador, TDateTime dataInicial, TDateTime dataFinal, int contInicial, int contFinal,
                        const std::string& nomeArquivo, TOrviECFFinalizaArqMFD finalidade);
  void BinarioDLL(bool mfd, const std::string& nomeArquivo, const std::string& inicio, const std::string& fim);
  std::shared_ptr<BibliotecasFiscNET> dll_;
  TOrviECFFiscNETComando fsFiscNETComando_;
  TOrviECFFiscNETResposta fsFiscNETResposta_;
  bool descartou_ = false;
  TDateTime limiteLeitura_ = 0;
};

}  // namespace devices::ecf
