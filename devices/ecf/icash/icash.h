#pragma once
// TOrviECFICash: ICash fiscal printers, described in descricao_icash.cpp (model row, ST2
// error table, ST1 states). The frame and the send cycle stay here: the status bytes come
// before the answer's frame and the sum is high byte first, which the description's frame
// cannot say.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloICash();

// A row of ST1, the printer's state: its text and the driver's state.
struct TOrviECFICashST1 {
  int Codigo = 0;
  std::string Texto{};
  TOrviECFEstado Estado = TOrviECFEstado::estDesconhecido;
};
const std::vector<TOrviECFICashST1>& EstadosICash();
// An ST1 missing from the table: %s the model, %d the code.
extern const char* const kST1DesconhecidoICash;

// The texts of the status bytes ("" for none); ST2 with a text is an error.
std::string TextoST1ICash(int st1, const std::string& modelo);
std::string TextoST2ICash(int st2, const std::string& modelo);

// The printer's registers, read with "67" + the number in 3 digits; the tables are read
// at their number + the position (rates 1-17, receipts 1-20, forms 1-10), the totals of the
// non-taxed kinds at their number and the next.
enum class TOrviECFICashRegistro {
  CRO = 0, CRZ = 1,
  COO = 2,  // the day's first 1-6, the current 7-12
  GNF = 3, CCF = 4, GRG = 5, CDC = 8,
  GrandeTotal = 9, VendaBruta = 10, Cancelamentos = 11, Descontos = 12, Acrescimos = 13,
  Aliquotas = 18,
  SubstituicaoTributaria = 36, Isencao = 38, NaoTributado = 40,
  Comprovantes = 44, Formas = 64,
  Relogio = 81,
  Sinais = 82,  // drawer "1" open, paper "0" low, summer time "1"
  Movimento = 83, Loja = 85, ECF = 86, Versao = 89, Operador = 90, Serie = 91, CNPJ = 94, IE = 95
};

class TOrviECFICash : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFICash(platform::device::TOrviDevice* device);

  static std::string PreparaCmd(const std::string& cmd);
  static std::string RemoveNulos(std::string texto);
  int ST1() const { return fsST1; }
  int ST2() const { return fsST2; }
  int UltimoACK() const { return fsACK; }

  // departs: serial ports only, and a printer that gives no version is not there.
  void Ativar() override;
  // departs: the acknowledgement comes alone (three tries 100 ms apart, then the retry question),
  // the answer's ST2 names the error with ST1's text beside it, and a report's text comes unframed.
  std::string EnviaComando_ECF(const std::string& cmd) override;
  // departs: a whole frame is acknowledged here and a broken one refused with NAK, so the printer sends it again.
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;

  // Readers (operacoes_icash.cpp).
  TDateTime GetDataHora() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalIsencao() override;
  double GetTotalNaoTributado() override;
  TOrviECFEstado GetEstado() override;

  // Tables.
  void CarregaAliquotas() override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  using TOrviECFClass::AchaICMSAliquota;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void CarregaFormasPagamento() override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                    const std::string& posicao) override;

  // Coupon and non-fiscal receipts.
  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void FechaNaoFiscal(const std::string& observacao, int indiceBMP) override;
  void Sangria(double valor, const std::string& obs, const std::string& descricaoCNF, const std::string& descricaoFPG,
               int indiceBMP) override;
  void Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                  const std::string& descricaoFPG, int indiceBMP) override;

  // Reports, readings and the rest.
  void LeituraXSerial(std::vector<std::string>& linhas) override;
  void ReducaoZ(TDateTime dataHora) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void LinhaCupomVinculado(const std::string& linha) override;
  void FechaRelatorio() override;
  void LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                  bool simplificada) override;
  void IdentificaOperador(const std::string& nome) override;

  // The command of the clock correction at the Z ("7200", "7213", "7205" ...).
  std::string ComandoReducaoZ(TDateTime dataHora);
  // Observation blocks of 4 lines of "0" + 48 characters (none for an empty text).
  std::vector<std::string> BlocosObservacao(const std::string& observacao) const;
  // The consumer's document field: 18 blanks + CPF, or CNPJ + 14 blanks.
  static std::string CampoDocumento(const std::string& documento);

 private:
  std::string Envia(const std::string& cmd, int timeOut = 0);
  std::string Le(TOrviECFICashRegistro registro, int posicao = 0);
  // A named command with its texts in the printer's code page.
  std::string Comando(const std::string& nome, TOrviECFValores valores = {}, int timeOut = 0);
  std::string LeRelatorio(const std::string& nome);
  // The Z's clock correction as the command's values.
  TOrviECFValores AjusteReducaoZ(TDateTime dataHora);
  void EnviaConsumidor();
  void Fecha(const char* bloco, const char* fecha, const std::string& observacao);

  int fsACK = 0, fsST1 = 0, fsST2 = 0;
  bool fsLeDadosSerial = false;
};

}  // namespace devices::ecf
