#pragma once
// Writer of one NF-e (model 55) or NFC-e (model 65) as the XML of the
// published layout 4.00 with the IBS/CBS groups (schema package PL_010).
// Every leaf goes through the field engine of TOrviXmlWriter: the writer
// never refuses a document; what the layout would reject becomes a line of
// ListaDeAlertas and the XML is produced all the same. The layout version is
// infNFe.Versao (4.00; the branches of 2.00, 3.00 and 3.10 are kept).
//
// GerarXml writes back into the document: infNFe.ID, Ide.cDV and Ide.cNF
// (a drawn code stays), the recipient's name and the first NFC-e item's
// description in homologation, "SEM GTIN" for empty barcodes, "999" for an
// empty IPI cEnq, and the signature's URI.

#include "nfe.h"

#include <fiscal/dfe/xmlwriter.h>

#include <string>
#include <vector>

namespace fiscal::nfe {

using platform::xml::Node;

class TNFeXmlWriterOptions : public dfe::TOrviXmlWriterOptions {
 public:
  bool AjustarTagNro = false;
  bool GerarTagIPIparaNaoTributado = true;
  bool NormatizarMunicipios = false;
  std::string PathArquivoMunicipios;
  dfe::TOrviTagAssinatura GerarTagAssinatura = dfe::taSomenteSeAssinada;
  bool ValidarInscricoes = false;
  bool ValidarListaServicos = false;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
};

inline constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

class TNFeXmlWriter : public dfe::TOrviXmlWriter {
 public:
  // The document is not owned; it must outlive the writer.
  explicit TNFeXmlWriter(TNFe& nfe);

  TNFe& NFe;
  // Technical responsible's code and its identifier (0 = none), set by the
  // document list from the configuration before each run.
  int IdCSRT = 0;
  std::string CSRT;

  TNFeXmlWriterOptions& Opcoes() { return static_cast<TNFeXmlWriterOptions&>(TOrviXmlWriter::Opcoes()); }
  // The digits of infNFe's ID followed by "-nfe.xml".
  std::string ObterNomeArquivo() override;
  // Builds the whole document; always returns false (the caller reads the
  // document and the alerts).
  bool GerarXml() override;
  // The written document as UTF-8 text with the XML declaration. For a read
  // document (TNFe::XMLOriginal) whose content did not change: the text read,
  // byte for byte, or its NFe element under a new protocol.
  std::string Xml() const;
  // The 44-digit key computed by the last GerarXml.
  const std::string& ChaveNFe() const { return FpChaveNFe; }

  // --- frame, identification and parties ---
  Node GerarGrupoInfNFe();
  Node GerarGrupoIde();
  std::vector<Node> GerarGrupoNFref();
  Node GerarGrupoRefNFe(int i);
  Node GerarGrupoRefNF(int i);
  Node GerarGrupoRefNFP(int i);
  Node GerarGrupoRefCTe(int i);
  Node GerarGrupoRefECF(int i);
  Node GerarGrupoEmit();
  Node GerarGrupoEnderEmit();
  Node GerarGrupoAvulsa();
  Node GerarGrupoDest();
  Node GerarGrupoEnderDest(std::string& ufPreparada);
  Node GerarGrupoRetirada();
  Node GerarGrupoEntrega();
  std::vector<Node> GerarGrupoAutXML();
  Node GerarGrupoAgropecuario();
  std::vector<Node> GerarGrupoDefensivo();
  // Code, name and state to write for an address (abroad, or completed from
  // the municipality list with NormatizarMunicipios).
  void PrepararMunicipioUF(int& cMun, std::string& xMun, std::string& UF, int cPais);

  // --- items and products ---
  std::vector<Node> GerarGrupoDet();
  Node GerarGrupoProd(int i);
  std::vector<Node> GerarGrupoNVE(int i);
  std::vector<Node> GerarGrupoDI(int i);
  std::vector<Node> GerarGrupoAdi(int i, int j);
  std::vector<Node> GerarGrupoDetExport(int i);
  std::vector<Node> GerarGrupoRastro(int i);
  Node GerarGrupoVeicProd(int i);
  std::vector<Node> GerarGrupoMed(int i);
  std::vector<Node> GerarGrupoArma(int i);
  Node GerarGrupoComb(int i);
  Node GerarGrupoCIDE(int i);
  Node GerarGrupoEncerrante(int i);
  std::vector<Node> GerarGrupoOrigComb(int i);
  Node GerarGrupoICMSComb(int i);
  Node GerarGrupoICMSInter(int i);
  Node GerarGrupoICMSCons(int i);
  Node GerarGrupoImposto(int i);

  // --- item taxes ---
  Node GerarGrupoICMS(int i);
  Node GerarGrupoIPI(int i);
  Node GerarGrupoII(int i);
  Node GerarGrupoPIS(int i);
  Node GerarGrupoPISST(int i);
  Node GerarGrupoCOFINS(int i);
  Node GerarGrupoCOFINSST(int i);
  Node GerarGrupoISSQN(int i);
  Node GerarGrupoICMSUFDest(int i);
  Node GerarImpostoDevol(int i);
  Node GerarObsItem(int i);
  std::vector<Node> GerarGruposCredPresumido(int i);

  // --- totals, transport, billing and payment ---
  Node GerarGrupoTotal();
  Node GerarGrupoICMSTot();
  Node GerarGrupoISSQNtot();
  Node GerarGrupoRetTrib();
  Node GerarGrupoTransp();
  Node GerarGrupoTransporta();
  Node GerarGrupoRetTransp();
  Node GerarGrupoVeicTransp();
  std::vector<Node> GerarGrupoReboque();
  std::vector<Node> GerarGrupoVol();
  std::vector<Node> GerarGrupoLacres(int i);
  Node GerarGrupoCobr();
  Node GerarGrupoFat();
  std::vector<Node> GerarGrupoDup();
  // From 4.00 one pag holding every detPag; before, one pag per payment.
  std::vector<Node> GerarGrupoPag();

  // --- closing groups and protocol ---
  Node GerarGrupoInfIntermed();
  Node GerarGrupoInfAdic();
  std::vector<Node> GerarGrupoObsCont();
  std::vector<Node> GerarGrupoObsFisco();
  std::vector<Node> GerarGrupoProcRef();
  Node GerarGrupoExporta();
  Node GerarGrupoCompra();
  Node GerarGrupoCana();
  std::vector<Node> GerarGrupoForDia();
  std::vector<Node> GerarGrupoDeduc();
  Node GerarGrupoInfRespTec();
  Node GerarGrupoProtNFe();

  // --- IBS/CBS ---
  Node GerarGrupoGCompraGov();
  Node GerarGrupoGPagAntecipado();
  Node GerarGrupoIBSCBS(int i);
  Node GerarGrupoDFeReferenciado(int i);
  Node GerarGrupoIBSCBSTot();
  // Selective tax (IS) of an item and its total.
  Node GerarGrupoIS(int i);
  Node GerarGrupoISTot();

 protected:
  std::unique_ptr<dfe::TOrviXmlWriterOptions> CriarOpcoes() override;

 private:
  // Short forms of the field engine used by every group.
  Node Campo(dfe::TOrviTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max,
             int occ, const dfe::TOrviValor& valor, std::string_view descricao = {},
             bool parseTexto = true);
  void Alerta(std::string_view id, std::string_view tag, std::string_view descricao,
              std::string_view msg);
  // Appends every node of the list.
  static void AppendAll(Node& parent, const std::vector<Node>& nodes);
  // The count alert "Número de ocorrências maior que o máximo permitido - Máximo N".
  void AlertaOcorrencias(std::string_view id, std::string_view tag, std::string_view descricao,
                         int maximo);
  bool IsNFe() const { return NFe.Ide.modelo == 55; }
  // True when the layout version is at least v (2.00, 3.00, 3.10, 4.00).
  bool Desde(double v) const { return NFe.infNFe.Versao >= v - 1e-6; }
  bool CompraGovernamental() const;
  void DIImportacao(Node& g, const TDICollectionItem& di);
  void GerarDetPag(Node& det, const TpagCollectionItem& p);
  template <class Local>
  Node GerarLocal(std::string_view nome, char p, const Local& l);

  // ICMS helpers (nfexmlwriter_icms.cpp).
  void IcmsRegimeNormal(Node& grupo, const TICMS& icms);
  void IcmsMonofasico(Node& grupo, const TICMS& icms);
  void IcmsSimplesNacional(Node& grupo, const TICMS& icms);
  void BlocoFCP(Node& g, const TICMS& icms, int occ = 1);
  void BlocoST(Node& g, const TICMS& icms, bool pMVASTDuasCasas = false);
  void BlocoFCPST(Node& g, const TICMS& icms, int occ = 1);
  void BlocoDESON(Node& g, const TICMS& icms);
  void BlocoDESONST(Node& g, const TICMS& icms);
  void BlocoRET(Node& g, const TICMS& icms);
  void BlocoFCPSTRET(Node& g, const TICMS& icms);
  void BlocoEFET(Node& g, const TICMS& icms);
  void BlocoFCPDIF(Node& g, const TICMS& icms);
  bool Forcar(TForcarGeracaoTag opcao) const;
  // A percentage: tcDe4 with size 1-7 from 3.10, tcDe2 with size 1-5 before.
  void Percentual(Node& g, std::string_view id, std::string_view tag, int occ, Currency v,
                  std::string_view descricao);

  // IBS/CBS helpers (nfexmlwriter_ibscbs.cpp).
  Node GerarGrupoGIBSCBS(const TgIBSCBS& g);
  Node GerarGrupoGIBSCBSMono(const TgIBSCBSMono& g);
  Node GerarGrupoGCredPresOper(const TgCredPresOper& g);
  Node GerarGrupoGCredPres(const TgIBSCBSCredPres& g, std::string_view nome);
  Node GerarGrupoGCredPresIBSZFM(const TCredPresIBSZFM& g);
  Node GerarGrupoGEstornoCred(const TgEstornoCred& g);

  // Decides how a read document is written again (see Xml); false when its
  // content changed, and the old signature and protocol must not be written.
  bool ManterAssinaturaLida();
  // The document written with the default options and no signature (nor
  // protocol unless comProtocolo): equal texts mean an unchanged document.
  std::string Conteudo(const TNFe& nfe, bool comProtocolo) const;

  std::string FpChaveNFe;
  std::string FpXmlOriginal;  // the whole text read, given back as it is
  std::string FpNFeOriginal;  // its NFe element, put under a new protocol
  bool FpGerarGrupoIBSCBSTot = false;
  bool FpGerarGrupoISTot = false;
};

}  // namespace fiscal::nfe
