#pragma once
// TOrviDFeDANFeReport (the base of the NF-e and NFC-e prints) and
// TOrviNFeDANFEClass (the A4 DANFE options): options, the column values of
// the item grid, the texts under each product and the additional data, and
// the print entry points a concrete printer implements.
//
// The printers read the NF-e component through TOrviNFeDANFELink, so this
// library links no web service; the component implements it and sets itself
// with setOrviNFe. TDANFEFonte is a plain holder of the same data.

#include "dfereport.h"

#include <fiscal/nfe/danfetextos.h>
#include <fiscal/nfe/events/eventonfe.h>
#include <fiscal/nfe/exceptions.h>
#include <fiscal/nfe/nfe.h>
#include <fiscal/nfe/webservices/danfebase.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::nfe::danfe {

using fiscal::nfe::TNFe;

enum TpcnTributos : uint8_t { trbNenhum, trbNormal, trbSeparadamente };
enum TinfAdcProd : uint8_t { infNenhum, infDescricao, infSeparadamente };
enum TPosRecibo : uint8_t { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout : uint8_t { prlPadrao, prlBarra };
enum TValorLiquido : uint8_t { TVLFrete, TVLDesconto, TVLOutros, TVLSeguros };

enum TDetVeiculo : uint8_t {
  dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie,
  dv_tpComb, dv_nMotor, dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic,
  dv_espVeic, dv_VIN, dv_condVeic, dv_cMod, dv_cCorDENATRAN, dv_lota, dv_tpRest
};
enum TDetMedicamento : uint8_t { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento : uint8_t { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel : uint8_t {
  dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE
};
enum TDetRastro : uint8_t { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };

// A small set of an enumeration (bit n for the member of ordinal n).
template <class E>
class TConjunto {
 public:
  TConjunto() = default;
  TConjunto(std::initializer_list<E> membros) { for (E e : membros) Incluir(e); }
  static TConjunto Todos(E ultimo) {
    TConjunto c;
    for (int i = 0; i <= static_cast<int>(ultimo); ++i) c.Incluir(static_cast<E>(i));
    return c;
  }
  bool Contem(E e) const { return (bits_ >> static_cast<int>(e)) & 1u; }
  void Incluir(E e) { bits_ |= uint32_t{1} << static_cast<int>(e); }
  void Excluir(E e) { bits_ &= ~(uint32_t{1} << static_cast<int>(e)); }
  bool Vazio() const { return bits_ == 0; }

 private:
  uint32_t bits_ = 0;
};

// What a printed voiding shows: the request's Id and the authority's answer.
struct TInutilizacaoDANFE {
  std::string IDInutilizacao;  // Id of the request ("ID" + 41 digits)
  std::string Id, versao, verAplic, xMotivo, xJust, CNPJ, nProt;
  dfe::TOrviTipoAmbiente tpAmb = dfe::taProducao;
  int cStat = 0, cUF = 0, ano = 0, modelo = 0, serie = 0, nNFIni = 0, nNFFin = 0;
  platform::sys::TDateTime dhRecbto = 0;
};

class TOrviDFeDANFeReport;

// What the DANFE printers read of the NF-e component.
class TOrviNFeDANFELink {
 public:
  virtual ~TOrviNFeDANFELink() = default;
  virtual int NotasFiscaisCount() const = 0;
  virtual const TNFe& NotaFiscal(int indice) const = 0;
  virtual const TEventoNFe* EventoNFe() const = 0;            // none: no batch
  virtual const TInutilizacaoDANFE* InutNFe() const = 0;      // none: no voiding
  virtual std::string QuebradeLinha() const { return "|"; }
  // The 36-digit key of a document issued in FS-DA or contingency.
  virtual std::string GerarChaveContingencia(const TNFe& nfe) const;
  virtual std::string GetNomeModeloDFe() const { return "NFe"; }
  virtual std::string GetURLConsultaNFCe(int /*cUF*/, dfe::TOrviTipoAmbiente, double /*versao*/) const {
    return {};
  }
  virtual std::string GetURLQRCode(const TNFe& nfe) const { return nfe.infNFeSupl.qrCode; }
  // Folder of the file settings (dated, per-issuer sub-folders); the base
  // adds nothing to the folder given.
  virtual bool EmissaoPathNFe() const { return false; }
  virtual bool AdicionarLiteral() const { return false; }
  virtual std::string GetPath(const std::string& pasta, const std::string& /*literal*/,
                              const std::string& /*cnpj*/, const std::string& /*ie*/,
                              platform::sys::TDateTime /*data*/) const {
    return pasta;
  }
  // The component's link to its printer; the printer sets and clears it.
  TOrviDFeDANFeReport* DANFE = nullptr;
};

// A holder of documents, events and a voiding for the printers.
class TDANFEFonte : public TOrviNFeDANFELink {
 public:
  std::vector<TNFe> NotasFiscais;
  std::unique_ptr<TEventoNFe> Evento;  // none until events are set
  std::unique_ptr<TInutilizacaoDANFE> Inutilizacao;
  std::string Quebra = "|";

  int NotasFiscaisCount() const override { return static_cast<int>(NotasFiscais.size()); }
  const TNFe& NotaFiscal(int i) const override { return NotasFiscais.at(static_cast<size_t>(i)); }
  const TEventoNFe* EventoNFe() const override { return Evento.get(); }
  const TInutilizacaoDANFE* InutNFe() const override { return Inutilizacao.get(); }
  std::string QuebradeLinha() const override { return Quebra; }
};

// The FS-DA/contingency key: cUF, tpEmis, CNPJ/CPF (14), vNF (14 digits of
// cents), own ICMS "1"/"2", ST ICMS "1"/"2", day of issue, check digit.
std::string ChaveContingenciaNFe(const TNFe& nfe);

// Document texts shared by the layouts.
std::string FormatarCNPJouCPF(const std::string& doc);  // 11 CPF, 14 CNPJ, else as is
std::string FormatarCEP(int cep);
std::string FormatarFone(const std::string& fone);
// Municipality names without accents, upper case, only A-Z, digits, blank, ' and -.
std::string TextoSimples(const std::string& s);
std::string FormatarData(platform::sys::TDateTime d);        // dd/mm/yyyy
std::string FormatarDataHora(platform::sys::TDateTime d);    // dd/mm/yyyy hh:nn:ss
std::string ChaveDoId(const std::string& id);                // digits of infNFe Id
bool VersaoAte(double versao, double limite);                // versao below limite
// The payment form's name; for "other" with a free description, that description.
std::string DescricaoPagamento(TpcnFormaPagamento tPag, const std::string& xPag);

class TOrviNFeDANFEComponente;

class TOrviDFeDANFeReport : public TOrviDFeReport, public TOrviNFeDANFEBase {
 public:
  TOrviDFeDANFeReport();
  ~TOrviDFeDANFeReport() override;

  TOrviNFeDANFELink* OrviNFe() const { return orviNFe_; }
  // Two-way link: the old component loses this printer as its DANFE, the
  // new one gets it. The component calls this with none when it goes.
  void setOrviNFe(TOrviNFeDANFELink* nfe);

  TOrviTipoImpressao TipoDANFE() const override { return tipoDANFE_; }
  const std::string& ArquivoPDF() const override { return TOrviDFeReport::ArquivoPDF(); }
  virtual void SetTipoDANFE(TOrviTipoImpressao v) { tipoDANFE_ = v; }

  bool QuebraLinhaEmDetalhamentos = true;
  bool ImprimeTotalLiquido = false;
  TpcnTributos ImprimeTributos = trbNormal;
  bool ExibeICMSDesoneradoComoDesconto = false;
  bool ExibeTotalTributosItem = false;
  TinfAdcProd ExibeInforAdicProduto = infDescricao;
  bool ImprimeCodigoEan = false;
  bool ImprimeInfContr = true;
  bool ImprimeNomeFantasia = false;
  bool ImprimeXPedNItemPed = false;

  std::string Protocolo;
  bool Cancelada = false;
  double vTribFed = 0, vTribEst = 0, vTribMun = 0;
  std::string FonteTributos, ChaveTributos;

  // Print entry points; a document of none means every document of the component.
  void ImprimirDANFE(const TNFe* nfe = nullptr) override;
  void ImprimirDANFECancelado(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEResumido(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  void ImprimirDANFEResumidoPDF(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEResumidoPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  void ImprimirEVENTO(const TNFe* nfe = nullptr) override;
  void ImprimirEVENTOPDF(const TNFe* nfe = nullptr) override;
  virtual void ImprimirEVENTOPDF(std::ostream& stream, const TNFe* nfe = nullptr);
  void ImprimirINUTILIZACAO(const TNFe* nfe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(const TNFe* nfe = nullptr) override;
  virtual void ImprimirINUTILIZACAOPDF(std::ostream& stream, const TNFe* nfe = nullptr);
  virtual void ImprimirCupomVerde(const std::string& qrCode, const std::string& msgRodape);

  std::string CaractereQuebraDeLinha() const;
  virtual std::string SeparadorDetalhamentos() const;

  virtual std::string ManterCodigo(const std::string& cEAN, const std::string& cProd) const;
  virtual std::string ManterNomeImpresso(const std::string& xNome, const std::string& xFant) const;
  virtual std::string ManterUnidades(const std::string& uCom, const std::string& uTrib) const;
  virtual std::string ManterQuantidades(double qCom, double qTrib) const;
  virtual std::string ManterValoresUnitarios(double vUnCom, double vUnTrib) const;
  virtual std::string ManterInfAdFisco(const TNFe& nfe) const;
  virtual std::string TrataDocumento(const std::string& cnpjcpf) const;
  virtual std::string ManterinfAdProd(const TNFe& nfe, int item) const;
  virtual std::string ManterXPedNItemPed(const TNFe& nfe, int item) const;
  virtual std::string ManterInfCompl(const TNFe& nfe) const;
  virtual std::string ManterInfContr(const TNFe& nfe) const;
  virtual std::string ManterObsFisco(const TNFe& nfe) const;
  virtual std::string ManterProcreferenciado(const TNFe& nfe) const;
  virtual double ManterVprod(double vProd, double vDesc) const;
  virtual std::string ManterCst(TpcnCRT crt, TCSOSNIcms csosn, TCSTIcms cst) const;
  virtual double ManterdvTotTrib(double vTotTrib) const;

  std::string ManterXProd(const TNFe& nfe, int item) const;
  double CalcularValorLiquidoItem(const TNFe& nfe, int item, TConjunto<TValorLiquido> partes) const;
  double CalcularValorLiquidoItem(const TNFe& nfe, int item) const;
  double CalcularValorDescontoItem(const TNFe& nfe, int item) const;
  double CalcularValorDescontoTotal(const TNFe& nfe) const;

  std::string GetSeparadorPathPDF(const std::string& pasta) override;
  // Set by a printer to say which document (1-based, or 0-based for the
  // built-in layouts) and which event is being printed.
  int IndexImpressaoIndividual() const { return FIndexImpressaoIndividual; }
  void setIndexImpressaoIndividual(int v) override { FIndexImpressaoIndividual = v; }
  int IndexImpressaoEventosIndividual() const { return FIndexImpressaoEventosIndividual; }
  void setIndexImpressaoEventosIndividual(int v) { FIndexImpressaoEventosIndividual = v; }
  // Class name the document-folder rule looks at.
  std::string NomeClasse() const override { return "TOrviDFeDANFeReport"; }

 protected:
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;
  // Linked through TOrviNFe::SetDANFE: the printer reads that component
  // through an adapter of its own.
  void VinculoOrviNFe(fiscal::nfe::TOrviNFe* nfe) override;
  TOrviNFeDANFELink* orviNFe_ = nullptr;

 private:
  std::unique_ptr<TOrviNFeDANFEComponente> adaptador_;
  TOrviTipoImpressao tipoDANFE_ = tiRetrato;
};

class TOrviNFeDANFEClass : public TOrviDFeDANFeReport {
 public:
  TOrviNFeDANFEClass();

  TImprimirUnidQtdeValor ImprimeValor = iuComercial;
  bool ImprimeDescPorPercentual = false;
  bool ImprimeDetalhamentoEspecifico = true;
  TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
  TPosRecibo PosCanhoto = prCabecalho;
  TPosReciboLayout PosCanhotoLayout = prlPadrao;
  bool ExibeResumoCanhoto = true;
  std::string TextoResumoCanhoto;
  bool ExibeCampoFatura = true;
  bool ExibeDadosISSQN = false;
  bool ExibeDadosDocReferenciados = true;
  bool ExibeDadosInscricaoSuframa = true;
  TConjunto<TDetVeiculo> DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
  TConjunto<TDetMedicamento> DetMedicamentos = TConjunto<TDetMedicamento>::Todos(dm_vPMC);
  TConjunto<TDetArmamento> DetArmamentos = TConjunto<TDetArmamento>::Todos(da_descr);
  TConjunto<TDetCombustivel> DetCombustiveis = TConjunto<TDetCombustivel>::Todos(dc_vCIDE);
  TConjunto<TDetRastro> DetRastros = TConjunto<TDetRastro>::Todos(dr_cAgreg);
  bool ExpandirDadosAdicionaisAuto = false;
  TpcnInformacoesDePagamento ExibeCampoDePagamento = eipNunca;
  bool Etiqueta = false;
  bool FormatarNumeroDocumento = true;
  bool ExibeCampoDuplicata = true;
  bool LogoemCima = false;

  TpcnPercentualTributos TributosPercentual() const { return tributosPercentual_; }
  void setTributosPercentual(TpcnPercentualTributos v);
  double TributosPercentualPersonalizado() const { return tributosPersonalizado_; }
  void setTributosPercentualPersonalizado(double v);

  std::string ManterinfAdProd(const TNFe& nfe, int item) const override;
  virtual std::string ManterVeiculos(const TNFe& nfe, int item) const;
  virtual std::string ManterMedicamentos(const TNFe& nfe, int item) const;
  virtual std::string ManterArma(const TNFe& nfe, int item) const;
  virtual std::string ManterCombustivel(const TNFe& nfe, int item) const;
  virtual std::string ManterRastro(const TNFe& nfe, int item) const;
  virtual double ManterVDesc(double vDesc, double vUnCom, double qCom) const;
  virtual std::string ManterDocreferenciados(const TNFe& nfe) const;
  virtual std::string ManterContingencia(const TNFe& nfe) const;
  virtual double ManterVTribPerc(double vTotTrib, double vProd, double vNF) const;
  virtual std::string ManterValAprox(const TNFe& nfe, int item) const;

  bool ManterColunaDesconto(double valor) const;
  std::string ManterProtocolo(const TNFe& nfe) const;
  std::string ManterSuframa(const TNFe& nfe) const;
  std::string ManterInformacoesDadosAdicionais(const TNFe& nfe) const;
  std::string ManterPagamentos(const TNFe& nfe) const;

  std::string NomeClasse() const override { return "TOrviNFeDANFEClass"; }

 private:
  TpcnPercentualTributos tributosPercentual_ = ptValorProdutos;
  double tributosPersonalizado_ = 0;
};

// Replaces every occurrence of de (compared without regard to ASCII case).
std::string TrocarSemCaixa(const std::string& s, const std::string& de, const std::string& para);
// Replaces every occurrence of de exactly.
std::string Trocar(const std::string& s, const std::string& de, const std::string& para);

}  // namespace fiscal::nfe::danfe
