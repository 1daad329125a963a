/*
 * Declares the record tree a caller fills for this block and the class that turns it into lines.
 * The tree hangs from one TRegistroE001 owned by the class, and child records sit in lists inside
 * their parent. Callers work from the top down: a period record is added before its children,
 * because RegistroE110New, for one, hands back the child of the last E100. The writing methods are
 * laid out along the same tree, the nested ones taking one of its records by reference. Records of
 * equal shape share a base struct, so that one formatting method can serve several of them.
 */
#pragma once
// Block E of the EFD ICMS/IPI file: the period's assessments of own ICMS (E100),
// ICMS-ST per state (E200), rate difference and poverty fund per state (E300) and IPI
// (E500). Nothing is computed: every amount is written as the caller set it.
#include <memory>
#include <string>

#include "fiscal/sped/efdicms/bloco.h"

namespace fiscal::sped::efdicms {

// The enumerators count from 0 in this order, so odOutros is 4. Inserting one in the middle
// renumbers those after it, which matters to code that uses the ordinal.
enum class TOrviOrigemDocto { odPorcessoJudicial, odProcessoAdministrativo, odPerDcomp, odDocumentoFiscal, odOutros };

// The records named here derive from this struct and add nothing. Their lists therefore keep
// distinct element types while CamposProcesso accepts any of them, and a field added here appears
// in all three.
struct TProcessoE {  // E112, E230, E312
  std::string NUM_DA, NUM_PROC;
  TOrviOrigemProcesso IND_PROC = TOrviOrigemProcesso::opSefaz;
  std::string PROC, TXT_COMPL;
};
struct TDocumentoAjusteE {  // E113, E240, E531
  std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  std::string COD_ITEM;
  Currency VL_AJ_ITEM;
  std::string CHV_NFE;
};
// Works like TProcessoE, with CamposObrigacao as the shared formatter. MES_REF is present in all
// three derived records, whichever of them is being filled.
struct TObrigacaoE {  // E116, E250, E316
  std::string COD_OR;
  Currency VL_OR;
  TDateTime DT_VCTO = 0;
  std::string COD_REC, NUM_PROC;
  TOrviOrigemProcesso IND_PROC = TOrviOrigemProcesso::opSefaz;
  std::string PROC, TXT_COMPL, MES_REF;
};
struct TAjusteE {  // E111, E220, E311
  std::string COD_AJ_APUR, DESCR_COMPL_AJ;
  Currency VL_AJ_APUR;
};

struct TRegistroE112 : TProcessoE {};
struct TRegistroE113 : TDocumentoAjusteE {};
struct TRegistroE111 : TAjusteE {
  RegistroList<TRegistroE112> RegistroE112;
  RegistroList<TRegistroE113> RegistroE113;
};
struct TRegistroE115 {
  std::string COD_INF_ADIC;
  Currency VL_INF_ADIC;
  std::string DESCR_COMPL_AJ;
};
struct TRegistroE116 : TObrigacaoE {};
struct TRegistroE110 {
  Currency VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS,
      VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, VL_TOT_DED, VL_ICMS_RECOLHER,
      VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP;
  RegistroList<TRegistroE111> RegistroE111;
  RegistroList<TRegistroE115> RegistroE115;
  RegistroList<TRegistroE116> RegistroE116;
};
struct TRegistroE100 {
  TDateTime DT_INI = 0, DT_FIN = 0;
  TRegistroE110 RegistroE110;  // exactly one per E100
};

struct TRegistroE230 : TProcessoE {};
struct TRegistroE240 : TDocumentoAjusteE {};
struct TRegistroE220 : TAjusteE {
  RegistroList<TRegistroE230> RegistroE230;
  RegistroList<TRegistroE240> RegistroE240;
};
struct TRegistroE250 : TObrigacaoE {};
struct TRegistroE210 {
  // A new E210 starts as having no ST operation. Filling the amounts below does not change the
  // indicator, so the caller has to set both.
  TOrviMovimentoST IND_MOV_ST = TOrviMovimentoST::mstSemOperacaoST;
  Currency VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST, VL_RETENCAO_ST,
      VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST,
      VL_SLD_CRED_ST_TRANSPORTAR, DEB_ESP_ST;
  RegistroList<TRegistroE220> RegistroE220;
  RegistroList<TRegistroE250> RegistroE250;
};
struct TRegistroE200 {
  std::string UF;
  TDateTime DT_INI = 0, DT_FIN = 0;
  RegistroList<TRegistroE210> RegistroE210;
};

struct TRegistroE312 : TProcessoE {};
// Stands apart from TDocumentoAjusteE because the document key is CHV_DOCe and comes before
// DT_DOC, where the shared struct ends with CHV_NFE.
struct TRegistroE313 {
  std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC, CHV_DOCe;
  TDateTime DT_DOC = 0;
  std::string COD_ITEM;
  Currency VL_AJ_ITEM;
};
struct TRegistroE311 : TAjusteE {
  RegistroList<TRegistroE312> RegistroE312;
  RegistroList<TRegistroE313> RegistroE313;
};
struct TRegistroE316 : TObrigacaoE {};
// Holds the fields of the short and the long layout side by side. VL_RECOL, for example, has the
// counterparts VL_RECOL_DIFAL and VL_RECOL_FCP. These are independent members and setting one
// leaves the others as they were, so the caller fills those that belong to the period being
// written.
struct TRegistroE310 {
  TOrviMovimentoDIFAL IND_MOV_DIFAL = TOrviMovimentoDIFAL::mDifalSemOperacaoICMS;
  Currency VL_SLD_CRED_ANT_DIF, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL, VL_TOT_DEB_FCP, VL_TOT_CREDITOS_DIFAL,
      VL_TOT_CRED_FCP, VL_OUT_CRED_DIFAL, VL_SLD_DEV_ANT_DIFAL, VL_DEDUCOES_DIFAL, VL_RECOL, VL_SLD_CRED_TRANSPORTAR,
      DEB_ESP_DIFAL;
  // The separate assessments of the long layout (periods ending after 2016).
  Currency VL_RECOL_DIFAL, VL_SLD_CRED_TRANSPORTAR_DIFAL, VL_SLD_CRED_ANT_FCP, VL_OUT_DEB_FCP, VL_OUT_CRED_FCP,
      VL_SLD_DEV_ANT_FCP, VL_DEDUCOES_FCP, VL_RECOL_FCP, VL_SLD_CRED_TRANSPORTAR_FCP, DEB_ESP_FCP;
  RegistroList<TRegistroE311> RegistroE311;
  RegistroList<TRegistroE316> RegistroE316;
};
struct TRegistroE300 {
  std::string UF;
  TDateTime DT_INI = 0, DT_FIN = 0;
  RegistroList<TRegistroE310> RegistroE310;
};

struct TRegistroE510 {
  std::string CFOP, CST_IPI;
  Currency VL_CONT_IPI, VL_BC_IPI, VL_IPI;
};
struct TRegistroE531 : TDocumentoAjusteE {};
struct TRegistroE530 {
  TOrviTipoAjuste IND_AJ = TOrviTipoAjuste::ajDebito;
  Currency VL_AJ;
  std::string COD_AJ;
  TOrviOrigemDocto IND_DOC = TOrviOrigemDocto::odPorcessoJudicial;
  std::string NUM_DOC, DESCR_AJ;
  RegistroList<TRegistroE531> RegistroE531;
};
struct TRegistroE520 {
  Currency VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI;
  RegistroList<TRegistroE530> RegistroE530;
};
struct TRegistroE500 {
  TOrviApuracaoIPI IND_APUR = TOrviApuracaoIPI::iaMensal;
  TDateTime DT_INI = 0, DT_FIN = 0;
  RegistroList<TRegistroE510> RegistroE510;
  RegistroList<TRegistroE520> RegistroE520;
};

// Deriving from TOpenBlocos is what lets Abertura hand this root out as the generic opening record
// of the block.
struct TRegistroE001 : TOpenBlocos {
  RegistroList<TRegistroE100> RegistroE100;
  RegistroList<TRegistroE200> RegistroE200;
  RegistroList<TRegistroE300> RegistroE300;
  RegistroList<TRegistroE500> RegistroE500;
};

struct TEventsBloco_E {
  RegistroEvents RegistroE990;
};

class TBloco_E : public TBlocoEFD {
 public:
  TBloco_E();

  TEventsBloco_E Events;

  TRegistroE001& RegistroE001() { return *e001_; }
  // Creates nothing in spite of its name: it returns the same root as RegistroE001, with whatever
  // has already been filled in.
  TRegistroE001& RegistroE001New() { return *e001_; }
  TRegistroE100& RegistroE100New() { return e001_->RegistroE100.New(); }
  // E110 is a plain member of E100, so no record is added here. After two calls of RegistroE100New
  // this returns the E110 of the second period, and calling it again returns that same record with
  // its values kept. An E100 has to be added first.
  TRegistroE110& RegistroE110New() { return e001_->RegistroE100.Last().RegistroE110; }
  TRegistroE111& RegistroE111New();
  TRegistroE112& RegistroE112New();
  TRegistroE113& RegistroE113New();
  TRegistroE115& RegistroE115New();
  TRegistroE116& RegistroE116New();
  TRegistroE200& RegistroE200New() { return e001_->RegistroE200.New(); }
  TRegistroE210& RegistroE210New();
  TRegistroE220& RegistroE220New();
  TRegistroE230& RegistroE230New();
  TRegistroE240& RegistroE240New();
  TRegistroE250& RegistroE250New();
  TRegistroE300& RegistroE300New() { return e001_->RegistroE300.New(); }
  TRegistroE310& RegistroE310New();
  TRegistroE311& RegistroE311New();
  TRegistroE312& RegistroE312New();
  TRegistroE313& RegistroE313New();
  TRegistroE316& RegistroE316New();
  TRegistroE500& RegistroE500New() { return e001_->RegistroE500.New(); }
  TRegistroE510& RegistroE510New();
  TRegistroE520& RegistroE520New();
  TRegistroE530& RegistroE530New();
  TRegistroE531& RegistroE531New();

  TOpenBlocos& Abertura() override { return *e001_; }
  std::span<const std::string_view> OrdemRegistros() const override;
  // Blocks G and H keep the inherited closing; this block replaces it, so a change to the base
  // version does not reach E unless the override calls it.
  void WriteEncerramento() override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  void WriteRegistros() override;
  void WriteRegistroE100();
  void WriteRegistroE110(TRegistroE110& e110);
  void WriteRegistroE111(TRegistroE110& e110);
  void WriteRegistroE113(TRegistroE111& e111);
  void WriteRegistroE116(TRegistroE110& e110);
  void WriteRegistroE200();
  void WriteRegistroE210(TRegistroE200& e200);
  void WriteRegistroE220(TRegistroE210& e210);
  void WriteRegistroE250(TRegistroE210& e210);
  void WriteRegistroE300();
  void WriteRegistroE310(TRegistroE300& e300);
  void WriteRegistroE311(TRegistroE310& e310);
  void WriteRegistroE500();
  void WriteRegistroE520(TRegistroE500& e500);
  // Takes the base struct and returns text instead of adding a line, which leaves the caller free
  // to put the register code and other fields around it.
  std::string CamposProcesso(const TProcessoE& r, bool tabelaInteira) const;
  std::string CamposObrigacao(const TObrigacaoE& r, bool mesRef) const;

 private:
  // Sole owner of the whole tree. The inline accessors dereference it without a test, so it must
  // be filled before any of them is called, and references they returned die with the tree.
  std::unique_ptr<TRegistroE001> e001_;
};

}  // namespace fiscal::sped::efdicms
