/*
 * Holds a manifest as one tree of values rooted in TMDFe, which TMDFeXmlReader fills from the XML.
 * Repeated elements become TOrviCollection lists of an item type, and small types such as Tprop,
 * TlacresCollection and TinfUnidTranspCollectionItem serve several parents, so a change to one
 * reaches all of its users. Ide.modal tells which of the four transport groups the reader filled.
 * The event header builds on these types as well: its payment detail is the same TinfPagCollection
 * as here. Numbers and dates start at 0 and enums at a fixed member, so a default cannot be told
 * from the same value read from a file.
 */
#pragma once
// One electronic cargo manifest (MDF-e, model 58) in memory, layouts 1.00 and
// 3.00. Every group is a plain value that owns its sub-groups and lists; the
// model checks and computes nothing. Several names repeat the NF-e model's
// (TIde, Temit, TinfRespTec...) as distinct types of this namespace.
#include "conversaomdfe.h"

#include <fiscal/dfe/collection.h>
#include <fiscal/dfe/procdfe.h>
#include <fiscal/dfe/signature.h>
#include <platform/sys/datetime.h>

#include <string>

namespace fiscal::mdfe {

using dfe::TIndicadorEx;
using dfe::TOrviCollection;
using dfe::TOrviGroup;
using dfe::TOrviProcessoEmissao;
using dfe::TOrviTipoAmbiente;
using dfe::TOrviTipoEmissao;
using platform::sys::TDateTime;

// Namespace URI of the published MDF-e schemas.
inline constexpr const char* kNamespaceMDFe = "http://www.portalfiscal.inf.br/mdfe";

struct TinfMDFe : TOrviGroup<TinfMDFe> {
  std::string Id;     // "MDFe" + access key
  // The reader sets this before it reads ide, because it compares the number with 3.0 to decide
  // whether indCanalVerde and indCarregaPosterior are read at all.
  double versao = 0;  // 1.00 or 3.00; 0 until set
};

struct TinfMunCarregaCollectionItem : TOrviGroup<TinfMunCarregaCollectionItem> {
  int cMunCarrega = 0;
  std::string xMunCarrega;
};
using TinfMunCarregaCollection = TOrviCollection<TinfMunCarregaCollectionItem>;

struct TinfPercursoCollectionItem : TOrviGroup<TinfPercursoCollectionItem> {
  std::string UFPer;
};
using TinfPercursoCollection = TOrviCollection<TinfPercursoCollectionItem>;

// Codes are stored as enums, so the original code text is not kept; whatever the converter
// returned is all that remains of it.
struct TIde : TOrviGroup<TIde> {
  int cUF = 0;
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  TTpEmitenteMDFe tpEmit = teTransportadora;
  TTransportadorMDFe tpTransp = ttNenhum;
  // Text, but the reader passes it through an integer, so "058" arrives as "58" and the field is
  // not empty once an ide group has been read.
  std::string modelo;  // element mod
  int serie = 0;
  int nMDF = 0;
  int cMDF = 0;
  int cDV = 0;
  // Chooses the transport group: with moAereo the reader fills TMDFe.aereo and leaves rodo, aquav
  // and ferrov as they were.
  TModalMDFe modal = moRodoviario;
  TDateTime dhEmi = 0;
  TOrviTipoEmissao tpEmis = dfe::teNormal;
  TOrviProcessoEmissao procEmi = dfe::peAplicativoContribuinte;
  std::string verProc;
  std::string UFIni;
  std::string UFFim;
  TinfMunCarregaCollection infMunCarrega;
  TinfPercursoCollection infPercurso;
  TDateTime dhIniViagem = 0;
  // This flag and the next are read from layout 3.00 on. For a 1.00 document they keep the value
  // they had, which is tiNao in a new TMDFe.
  TIndicador indCanalVerde = dfe::tiNao;
  TIndicador indCarregaPosterior = dfe::tiNao;
};

struct TenderEmit : TOrviGroup<TenderEmit> {
  std::string xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  // A number, so leading zeros are not held: the postal code 01310100 is stored as 1310100 and has
  // to be padded to eight digits when shown or written.
  int CEP = 0;
  std::string UF, fone, email;
};

struct Temit : TOrviGroup<Temit> {
  // Which of the two elements it came from is not recorded; only the length tells, 14 characters
  // for a CNPJ and 11 for a CPF.
  std::string CNPJCPF;  // element CNPJ or CPF
  std::string IE, xNome, xFant;
  TenderEmit enderEmit;
};

// --- road modal ---

struct TinfCIOTCollectionItem : TOrviGroup<TinfCIOTCollectionItem> {
  std::string CIOT, CNPJCPF;
};
using TinfCIOTCollection = TOrviCollection<TinfCIOTCollectionItem>;

struct TinfContrato : TOrviGroup<TinfContrato> {
  std::string NroContrato;
  double vContratoGlobal = 0;
};

struct TinfContratanteCollectionItem : TOrviGroup<TinfContratanteCollectionItem> {
  // The reader copies CNPJCPF and idEstrangeiro independently and does not choose between them, so
  // code that needs one identification must test which is filled.
  std::string xNome, CNPJCPF, idEstrangeiro;
  TinfContrato infContrato;
};
using TinfContratanteCollection = TOrviCollection<TinfContratanteCollectionItem>;

struct TdispCollectionItem : TOrviGroup<TdispCollectionItem> {
  std::string CNPJForn;
  // Under infANTT the reader takes CNPJPg first and CPFPg when that is empty; in the group
  // directly under rodo it looks at CNPJPg alone.
  std::string CNPJPg;  // element CNPJPg or CPFPg
  std::string nCompra;
  double vValePed = 0;
  TtpValePed tpValePed = tvpNenhum;
};
using TdispCollection = TOrviCollection<TdispCollectionItem>;

// Used in two places, TinfANTT and Trodo. The reader fills categCombVeic, vValePed and tpValePed
// only for the one in TinfANTT, so in the other they stay at their defaults.
struct TvalePed : TOrviGroup<TvalePed> {
  TdispCollection disp;
  TcategCombVeic categCombVeic = tcNenhum;
};

struct TCompCollectionItem : TOrviGroup<TCompCollectionItem> {
  TComp tpComp = tcValePedagio;
  double vComp = 0;
  std::string xComp;
};
using TCompCollection = TOrviCollection<TCompCollectionItem>;

struct TInfPrazoCollectionItem : TOrviGroup<TInfPrazoCollectionItem> {
  int nParcela = 0;
  TDateTime dVenc = 0;
  double vParcela = 0;
};
using TInfPrazoCollection = TOrviCollection<TInfPrazoCollectionItem>;

struct TinfBanc : TOrviGroup<TinfBanc> {
  std::string codBanco, codAgencia, CNPJIPEF, PIX;
};

// Shared by TinfANTT and the event detail TDetEvento, so a field added or changed here affects the
// manifest and the payment event alike.
struct TinfPagCollectionItem : TOrviGroup<TinfPagCollectionItem> {
  std::string xNome, CNPJCPF, idEstrangeiro;
  TCompCollection Comp;
  double vContrato = 0;
  TIndicador indAltoDesemp = dfe::tiNao;
  TIndPag indPag = ipVista;
  double vAdiant = 0;
  // The reader assigns this only when the element has text; otherwise tiNao stays. The
  // neighbouring enums are overwritten with the converter's result even when their element is
  // missing.
  TIndicador indAntecipaAdiant = dfe::tiNao;
  TInfPrazoCollection infPrazo;
  TtpAntecip tpAntecip = taNenhum;
  TinfBanc infBanc;
};
using TinfPagCollection = TOrviCollection<TinfPagCollectionItem>;

struct TinfANTT : TOrviGroup<TinfANTT> {
  std::string RNTRC;
  TinfCIOTCollection infCIOT;
  TinfContratanteCollection infContratante;
  TvalePed valePed;
  TinfPagCollection infPag;
};

// Serves both the traction vehicle and the trailers. Without a prop element the reader leaves the
// group alone, so tpProp reads tpTACAgregado although no owner was given; look at the text fields
// to see whether there is one.
struct Tprop : TOrviGroup<Tprop> {
  std::string CNPJCPF, RNTRC, xNome, IE, UF;
  dfe::TtpProp tpProp = dfe::tpTACAgregado;
};

struct TcondutorCollectionItem : TOrviGroup<TcondutorCollectionItem> {
  std::string xNome, CPF;
};
using TcondutorCollection = TOrviCollection<TcondutorCollectionItem>;

// Filled from the element veicTracao or from veicPrincipal, both into the same fields.
struct TveicTracao : TOrviGroup<TveicTracao> {
  std::string cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  TcondutorCollection condutor;
  dfe::TTipoRodado tpRod = dfe::trNaoAplicavel;
  dfe::TTipoCarroceria tpCar = dfe::tcNaoAplicavel;
  std::string UF;
};

// Repeats the fields of TveicTracao except condutor and tpRod. The two types have no common base,
// so a field that both vehicles need is added here, there and in both parts of the reader.
struct TveicReboqueCollectionItem : TOrviGroup<TveicReboqueCollectionItem> {
  std::string cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  dfe::TTipoCarroceria tpCar = dfe::tcNaoAplicavel;
  std::string UF;
};
using TveicReboqueCollection = TOrviCollection<TveicReboqueCollectionItem>;

struct TlacresCollectionItem : TOrviGroup<TlacresCollectionItem> {
  std::string nLacre;
};
using TlacresCollection = TOrviCollection<TlacresCollectionItem>;

// Carries the positions of both layouts side by side. The reader fills RNTRC here and
// infANTT.RNTRC each from its own element and copies neither into the other, so a consumer that
// wants the number whatever the layout has to look at both. The same holds for CIOT and the list
// infANTT.infCIOT.
struct Trodo : TOrviGroup<Trodo> {
  std::string RNTRC;  // layout 1.00 positions
  std::string CIOT;
  TinfANTT infANTT;
  TveicTracao veicTracao;
  TveicReboqueCollection veicReboque;
  TvalePed valePed;  // layout 1.00 position; infANTT.valePed is another group
  std::string codAgPorto;
  TlacresCollection lacRodo;
};

// --- air, waterway and rail modals ---

struct Taereo : TOrviGroup<Taereo> {
  std::string nac, matr, nVoo, cAerEmb, cAerDes;
  TDateTime dVoo = 0;
};

struct TinfTermCarregCollectionItem : TOrviGroup<TinfTermCarregCollectionItem> {
  std::string cTermCarreg, xTermCarreg;
};
struct TinfTermDescarregCollectionItem : TOrviGroup<TinfTermDescarregCollectionItem> {
  std::string cTermDescarreg, xTermDescarreg;
};
struct TinfEmbCombCollectionItem : TOrviGroup<TinfEmbCombCollectionItem> {
  std::string cEmbComb, xBalsa;
};
struct TinfUnidCargaVaziaCollectionItem : TOrviGroup<TinfUnidCargaVaziaCollectionItem> {
  std::string idUnidCargaVazia;
  dfe::TUnidCarga tpUnidCargaVazia = dfe::ucContainer;
};
struct TinfUnidTranspVaziaCollectionItem : TOrviGroup<TinfUnidTranspVaziaCollectionItem> {
  std::string idUnidTranspVazia;
  dfe::TUnidTransp tpUnidTranspVazia = dfe::utRodoTracao;
};
using TinfTermCarregCollection = TOrviCollection<TinfTermCarregCollectionItem>;
using TinfTermDescarregCollection = TOrviCollection<TinfTermDescarregCollectionItem>;
using TinfEmbCombCollection = TOrviCollection<TinfEmbCombCollectionItem>;
using TinfUnidCargaVaziaCollection = TOrviCollection<TinfUnidCargaVaziaCollectionItem>;
using TinfUnidTranspVaziaCollection = TOrviCollection<TinfUnidTranspVaziaCollectionItem>;

struct Taquav : TOrviGroup<Taquav> {
  std::string CNPJAgeNav, irin, tpEmb, cEmbar, xEmbar;
  std::string nViagem;  // element nViag
  std::string cPrtEmb, cPrtDest, prtTrans;
  dfe::TTipoNavegacao tpNav = dfe::tnInterior;
  TinfTermCarregCollection infTermCarreg;
  TinfTermDescarregCollection infTermDescarreg;
  TinfEmbCombCollection infEmbComb;
  TinfUnidCargaVaziaCollection infUnidCargaVazia;
  TinfUnidTranspVaziaCollection infUnidTranspVazia;
  std::string MMSI;
};

struct TvagCollectionItem : TOrviGroup<TvagCollectionItem> {
  double pesoBC = 0, pesoR = 0;
  std::string tpVag, serie;
  int nVag = 0, nSeq = 0;
  double TU = 0;
};
using TvagCollection = TOrviCollection<TvagCollectionItem>;

struct Tferrov : TOrviGroup<Tferrov> {
  std::string xPref;
  TDateTime dhTrem = 0;
  std::string xOri, xDest;
  // The count stated in the trem element, not the size of vag; nothing here keeps the two equal.
  int qVag = 0;
  TvagCollection vag;
};

// --- documents per unloading municipality ---

struct TinfUnidCargaCollectionItem : TOrviGroup<TinfUnidCargaCollectionItem> {
  dfe::TUnidCarga tpUnidCarga = dfe::ucContainer;
  std::string idUnidCarga;
  TlacresCollection lacUnidCarga;
  double qtdRat = 0;
};
using TinfUnidCargaCollection = TOrviCollection<TinfUnidCargaCollectionItem>;

// One unit type for all five document kinds of TinfMunDescargaCollectionItem, although its list
// alias mentions CTe only. Seals can sit at both levels: lacUnidTransp for this unit, lacUnidCarga
// for each cargo unit inside it.
struct TinfUnidTranspCollectionItem : TOrviGroup<TinfUnidTranspCollectionItem> {
  dfe::TUnidTransp tpUnidTransp = dfe::utRodoTracao;
  std::string idUnidTransp;
  TlacresCollection lacUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
  double qtdRat = 0;
};
using TinfUnidTranspCTeCollection = TOrviCollection<TinfUnidTranspCollectionItem>;

// Dangerous goods; the quantities are kept as text.
struct TPeriCollectionItem : TOrviGroup<TPeriCollectionItem> {
  // nONU is text too, so a number such as 0004 keeps its zeros.
  std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo;
};
using TPeriCTeCollection = TOrviCollection<TPeriCollectionItem>;

struct TinfEntregaParcial : TOrviGroup<TinfEntregaParcial> {
  double qtdTotal = 0, qtdParcial = 0;
};

struct TinfNFePrestParcialCollectionItem : TOrviGroup<TinfNFePrestParcialCollectionItem> {
  std::string chNFe;
};
using TinfNFePrestParcialCollection = TOrviCollection<TinfNFePrestParcialCollectionItem>;

struct TinfCTeCollectionItem : TOrviGroup<TinfCTeCollectionItem> {
  std::string chCTe, SegCodBarra;
  std::string indReentrega;  // kept as its code text
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
  TinfEntregaParcial infEntregaParcial;
  TIndicadorEx indPrestacaoParcial = dfe::tieNenhum;
  TinfNFePrestParcialCollection infNFePrestParcial;
};
using TinfCTeCollection = TOrviCollection<TinfCTeCollectionItem>;

// A document without an access key: number, series and date identify it, as they do in
// TinfNFCollectionItem. Neither of the two has a list of dangerous goods.
struct TinfCTCollectionItem : TOrviGroup<TinfCTCollectionItem> {
  std::string nCT;
  int serie = 0, subser = 0;
  TDateTime dEmi = 0;
  double vCarga = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfCTCollection = TOrviCollection<TinfCTCollectionItem>;

struct TinfNFeCollectionItem : TOrviGroup<TinfNFeCollectionItem> {
  std::string chNFe, SegCodBarra, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
using TinfNFeCollection = TOrviCollection<TinfNFeCollectionItem>;

struct TinfNFCollectionItem : TOrviGroup<TinfNFCollectionItem> {
  std::string CNPJ, UF;
  int nNF = 0, serie = 0;
  TDateTime dEmi = 0;
  double vNF = 0;
  int PIN = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfNFCollection = TOrviCollection<TinfNFCollectionItem>;

struct TinfMDFeTranspCollectionItem : TOrviGroup<TinfMDFeTranspCollectionItem> {
  std::string chMDFe, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
using TinfMDFeTranspCollection = TOrviCollection<TinfMDFeTranspCollectionItem>;

// The five lists are independent and several may be filled for the same municipality. The path to
// a document is infDoc, infMunDescarga item, then the list of its kind.
struct TinfMunDescargaCollectionItem : TOrviGroup<TinfMunDescargaCollectionItem> {
  int cMunDescarga = 0;
  std::string xMunDescarga;
  TinfCTeCollection infCTe;
  TinfCTCollection infCT;
  TinfNFeCollection infNFe;
  TinfNFCollection infNF;
  TinfMDFeTranspCollection infMDFeTransp;
};
using TinfMunDescargaCollection = TOrviCollection<TinfMunDescargaCollectionItem>;

struct TinfDoc : TOrviGroup<TinfDoc> {
  TinfMunDescargaCollection infMunDescarga;
};

// --- insurance, product, totals and closing groups ---

struct TAverCollectionItem : TOrviGroup<TAverCollectionItem> {
  std::string nAver;
};
using TAverCollection = TOrviCollection<TAverCollectionItem>;

struct TSegCollectionItem : TOrviGroup<TSegCollectionItem> {
  TRspSegMDFe respSeg = rsEmitente;
  // CNPJCPF belongs to the party responsible for the insurance (element infResp) and CNPJ to the
  // insurer (infSeg); flattened into one item, they are easy to swap.
  std::string CNPJCPF, xSeg, CNPJ, nApol;
  TAverCollection aver;
};
using TSegCollection = TOrviCollection<TSegCollectionItem>;

struct TinfLocal : TOrviGroup<TinfLocal> {
  int CEP = 0;
  // 0 is both the default and a real coordinate, so a missing position looks the same as one on
  // the equator or the prime meridian.
  double latitude = 0, longitude = 0;
};

// In the XML the two places sit inside an infLotacao element; the model leaves that level out.
struct TprodPred : TOrviGroup<TprodPred> {
  TCarga tpCarga = tcGranelSolido;
  std::string xProd, cEAN, NCM;
  TinfLocal infLocalCarrega;
  TinfLocal infLocalDescarrega;
};

// Totals as the file states them. To check one against the documents, add up the lists over all
// municipalities: two items with 3 and 2 entries in infCTe make 5, while qCTe holds whatever was
// read.
struct Ttot : TOrviGroup<Ttot> {
  int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;
  double vCarga = 0;
  dfe::TUnidMed cUnid = dfe::uM3;
  double qCarga = 0;
};

struct TautXMLCollectionItem : TOrviGroup<TautXMLCollectionItem> {
  std::string CNPJCPF;
};
using TautXMLCollection = TOrviCollection<TautXMLCollectionItem>;

struct TinfAdic : TOrviGroup<TinfAdic> {
  std::string infAdFisco, infCpl;
};

struct TinfRespTec : TOrviGroup<TinfRespTec> {
  std::string CNPJ, xContato, email, fone;
  int idCSRT = 0;
  std::string hashCSRT;  // filled by the reader only
};

struct TinfMDFeSupl : TOrviGroup<TinfMDFeSupl> {
  std::string qrCodMDFe;  // without CDATA markers
};

// The member order is not that of the XML. The reader overwrites what it finds and resets nothing
// else, so reading into an instance already used can leave groups of the earlier document in
// place; start from a new one.
struct TMDFe {
  TinfMDFe infMDFe;
  TIde Ide;
  Temit emit;
  Trodo rodo;
  Taereo aereo;
  Taquav aquav;
  Tferrov ferrov;
  TinfDoc infDoc;
  TSegCollection seg;
  Ttot tot;
  TlacresCollection lacres;
  TautXMLCollection autXML;
  TinfAdic infAdic;
  TinfRespTec infRespTec;
  TinfMDFeSupl infMDFeSupl;
  TprodPred prodPred;
  // "3.00" whatever the document's own layout, as the distribution group has it.
  dfe::TProcDFe procMDFe{"3.00", std::string("xmlns=\"") + kNamespaceMDFe + "\"", "mdfeProc", "MDFe"};
  // Filled only when the document has a Signature element, which stands beside infMDFe and not
  // inside it.
  dfe::TSignature signature;
};

}  // namespace fiscal::mdfe
