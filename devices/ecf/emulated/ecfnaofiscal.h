#pragma once
// The non-fiscal printer: an ordinary text printer on a real port made to
// behave as an ECF. Counters, totals and tables live in the state file
// OrviECF<NNN>.INI next to the program; every document is composed in a
// buffer that is first written to the ".BUF" recovery file and then sent,
// so lines a power cut left unprinted come out at the next activation.
#include <string>
#include <vector>

#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>

#include "devices/ecf/driver/ecfclass.h"
#include "devices/ecf/emulated/sem_memoria_fiscal.h"

namespace devices::ecf {

struct TOrviECFNaoFiscalAliquota {
  double Aliquota = 0;
  bool Iss = false;
  double TotalDia = 0;
  std::string Descricao;
};
struct TOrviECFNaoFiscalFormaPagamento {
  std::string Indice, Descricao;
  double TotalDia = 0;
};
struct TOrviECFNaoFiscalComprovanteNaoFiscal {
  std::string Indice, Descricao;
  double TotalDia = 0;
};
struct TOrviECFNaoFiscalItemCupom {
  std::string Codigo, Descricao;
  double Qtd = 0, ValorUnit = 0;
  int PosAliq = 0;
  double BaseICMS = 0, Desconto = 0;
};
struct TOrviECFNaoFiscalPagamentoCupom {
  int PosFPG = 0;
  double ValorPago = 0;
};
struct TOrviECFNaoFiscalCNFCupom {
  int PosCNF = 0;
  double Valor = 0;
};

class TOrviECFNaoFiscal : public TOrviECFSemMemoriaFiscal<TOrviECFClass> {
 public:
  explicit TOrviECFNaoFiscal(platform::device::TOrviDevice* device);
  ~TOrviECFNaoFiscal() override;

  std::string NomeArqINI() const;
  void SetNomeArqINI(const std::string& nome);
  std::string ArqBuf() const;

  // Printer command strings (8-bit bytes).
  std::string GavetaCmd, CortaPapelCompletoCmd, CortaPapelParcialCmd;
  std::string CmdImpZera = "\x1b@", CmdImpCondensado = "\x0f", CmdImpExpandidoUmaLinha = "\x0e",
              CmdImpFimExpandido = "\x14";
  // Installation setting: only a station allowed to run the emulator may
  // skip the legal warning (with Aviso_Legal other than "SIM").
  bool PermiteEmulador = false;
  // Numbers and dates of the state file and of the printed amounts.
  platform::sys::FormatSettings Formato = platform::sys::DefaultFormatSettings();
  // Longest wait for the printer to come back on line after a text, seconds.
  int EsperaEmLinha = 5;

  // Layout helpers.
  static std::string LinhaCentralizada(const std::string& texto, int largura, char preenche = ' ');
  static std::string LinhaEsquerda(const std::string& texto, int largura);
  static std::string LinhaJustificada(const std::string& texto, int largura);
  int ColunasExpandidas() const;
  std::string LinhaExpandida(const std::string& conteudo) const;

  // The shop's own identification (its header lines, CNPJ and IE), given before
  // activation: it takes the place of the state file's header and of the sample
  // data, and the file is brought in line with it.
  void IdentificaLoja(std::vector<std::string> cabecalho, std::string cnpj, std::string ie);

  const std::vector<std::string>& Buffer() const { return buffer_; }
  const std::vector<TOrviECFNaoFiscalAliquota>& AliquotasNF() const { return aliquotas_; }
  const std::vector<TOrviECFNaoFiscalItemCupom>& ItensCupom() const { return itens_; }

  // Readers.
  std::string GetNumCupom() override;
  std::string GetNumECF() override { return numECF_; }
  std::string GetNumSerie() override { return numSerie_; }
  std::string GetNumVersao() override { return "0.9.0a"; }
  double GetSubtotal() override;
  double GetTotalPago() override;
  std::string GetCNPJ() override { return cnpj_; }
  std::string GetIE() override { return ie_; }
  std::string GetIM() override { return im_; }
  std::string GetCliche() override;
  std::string GetUsuarioAtual() override { return "0001"; }
  TDateTime GetDataHoraSB() override;
  std::string GetSubModeloECF() override { return "BETA"; }
  std::string GetPAF() override { return paf_; }
  TDateTime GetDataMovimento() override { return dia_; }
  double GetGrandeTotal() override;
  std::string GetNumCRO() override;
  std::string GetNumCCF() override;
  std::string GetNumGNF() override;
  std::string GetNumGRG() override;
  std::string GetNumCDC() override;
  double GetVendaBruta() override;
  double GetTotalSubstituicaoTributaria() override;
  double GetTotalNaoTributado() override;
  double GetTotalIsencao() override;
  int GetNumUltItem() override { return static_cast<int>(itens_.size()); }
  TOrviECFEstado GetEstado() override;
  bool GetHorarioVerao() override { return verao_; }
  bool GetArredonda() override { return ArredondaItemMFD; }

  std::string EnviaComando_ECF(const std::string& cmd) override;
  void Ativar() override;
  void Desativar() override;

  void CarregaAliquotas() override;
  void LerTotaisAliquota() override { CarregaAliquotas(); }
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override { CarregaFormasPagamento(); }
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override { CarregaComprovantesNaoFiscais(); }
  // One report, the general one, under which every index prints; its counter is the CER.
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override { CarregaRelatoriosGerenciais(); }
  // Any index prints already: nothing to program.
  void ProgramaRelatorioGerencial(std::string&, const std::string&) override {}

  using TOrviECFClass::AchaICMSAliquota;
  TOrviECFAliquota* AchaICMSAliquota(std::string& aliquotaICMS) override;
  void ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) override;
  TOrviECFFormaPagamento* AchaFPGDescricao(const std::string& descricao, bool buscaExata = false,
                                           bool ignorarCase = true, bool ignorarAcentos = false) override;
  void ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) override;
  TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(const std::string& descricao, bool buscaExata = false,
                                                 bool ignorarCase = true) override;
  void ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo, const std::string& posicao) override;

  void AbreCupom() override;
  void VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF, double qtd,
                 double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                 int codDepartamento) override;
  void SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) override;
  void EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                       bool imprimeVinculado, int codMeioPagamento) override;
  void FechaCupom(const std::string& observacao, int indiceBMP) override;
  void CancelaItemVendido(int numItem) override;
  void CancelaCupom(int numCOOCancelar) override;
  void AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) override;
  void RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) override;
  void AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                          const std::string& codComprovanteNaoFiscal, double valor) override;
  void LinhaCupomVinculado(const std::string& linha) override { LinhaRelatorioGerencial(linha, 0); }
  void MudaHorarioVerao() override;
  void MudaHorarioVerao(bool horarioVerao) override;
  void AbreRelatorioGerencial(int indice) override;
  void LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) override;
  void FechaRelatorio() override;
  void LeituraX() override;
  void ReducaoZ(TDateTime dataHora) override;
  void AbreGaveta() override;
  void CortaPapel(bool corteParcial = false) override;

 private:
  struct Copia {
    bool verao = false;
    TDateTime dia = 0;
    TOrviECFEstado estado = TOrviECFEstado::estNaoInicializada;
    int reducoesZ = 0, leiturasX = 0, cuponsCancelados = 0;
    double cuponsCanceladosTotal = 0;
    int cooInicial = 0, cooFinal = 0, numCupom = 0, numGNF = 0, numGRG = 0, numCDC = 0, numCER = 0, numCCF = 0;
    double grandeTotal = 0, vendaBruta = 0, subTotal = 0, totalPago = 0;
    std::vector<TOrviECFNaoFiscalAliquota> aliquotas;
    std::vector<TOrviECFNaoFiscalFormaPagamento> formas;
    std::vector<TOrviECFNaoFiscalComprovanteNaoFiscal> comprovantes;
    std::vector<TOrviECFNaoFiscalItemCupom> itens;
    std::vector<TOrviECFNaoFiscalPagamentoCupom> pagamentos;
  };
  void GuardaCopia();
  void RestauraCopia();
  void AvisoLegal();
  void CarregaEstado();
  void SalvaEstado();
  std::string TextoMemoria() const;
  std::string TextoItem(std::size_t i) const;
  bool GravaNoLugar(const std::string& memoria);
  void ReescreveEstado(const std::string& memoria);
  void AbreBuffer();
  void ZeraBuffer();
  void GravaBuffer();
  void ImprimeBuffer();
  void ImprimeLista(const std::vector<std::string>& lista);
  void EnviaTexto(const std::string& texto);
  void InsereCabecalho(std::vector<std::string>& lista);
  void Rodape();
  void CabecalhoItens();
  void IniciaDocumento(bool abreDia);
  void AdicionaPedacos(const std::string& texto);
  void MontaRelatorioLeitura();
  void AbreDocumento(TOrviECFEstado novo, bool abreDia);
  double TotalItem(const TOrviECFNaoFiscalItemCupom& item) const;
  int AchaFPG(const std::string& indice) const;
  int AchaCNF(const std::string& indice) const;
  std::string Valor(const char* mascara, double v) const;

  std::string nomeArqINI_, arqINI_;
  std::vector<std::string> buffer_;
  // A write ran out its wait: until the port takes bytes again, each further
  // write of the job fails at once, so the job fails within one write's bound
  // instead of one per line.
  bool parada_ = false;
  std::string numSerie_, numECF_, ie_ = "012.345.678.90", cnpj_ = "01.234.567/0001-22",
              paf_ = "PROGRAMA APLICATIVO", im_ = "1234-0", avisoLegal_ = "SIM";
  int cro_ = 1;
  std::vector<std::string> cabecalho_, cabecalhoItem_;
  struct Loja {
    bool definida = false;
    std::vector<std::string> cabecalho;
    std::string cnpj, ie;
  } loja_;
  // Puts the shop's identification in place of what the state file holds; true when it changed any.
  bool AplicaLoja();
  std::string mascaraItem_ =
      "III CCCCCCCCCCCCC DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD QQQQQQQQ UUxVVVVVVVVV AAAAAAA TTTTTTTTTTT";
  bool verao_ = false;
  TDateTime dia_;
  int reducoesZ_ = 0, leiturasX_ = 0, cuponsCancelados_ = 0;
  double cuponsCanceladosTotal_ = 0;
  int cooInicial_ = 0, cooFinal_ = 0, numCupom_ = 0, numGNF_ = 0, numGRG_ = 0, numCDC_ = 0, numCER_ = 0, numCCF_ = 0;
  double grandeTotal_ = 0, vendaBruta_ = 0, subTotal_ = 0, totalPago_ = 0;
  std::vector<TOrviECFNaoFiscalAliquota> aliquotas_;
  std::vector<TOrviECFNaoFiscalFormaPagamento> formas_;
  std::vector<TOrviECFNaoFiscalComprovanteNaoFiscal> comprovantes_;
  std::vector<TOrviECFNaoFiscalItemCupom> itens_;
  std::vector<TOrviECFNaoFiscalPagamentoCupom> pagamentos_;
  std::vector<TOrviECFNaoFiscalCNFCupom> cnfs_;
  // Items of the coupon as the state file holds them (-1: to be written whole).
  int itensCount_ = 0;
  // The state file as this driver last wrote it: the memory sections first,
  // padded to `capacidade` so they are rewritten in place, the sections that
  // belong to the user, then the items, one appended per item sold.
  struct ArquivoEstado {
    bool conhecido = false;
    std::size_t capacidade = 0, fim = 0;
    unsigned long long dispositivo = 0, inode = 0;
  };
  ArquivoEstado arquivo_;
  std::vector<std::string> variaveisDoUsuario_;  // keys of [Variaveis] this driver does not keep
  Copia copia_;
};

}  // namespace devices::ecf
