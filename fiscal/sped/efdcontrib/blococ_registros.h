/*
 * Holds the data of block C as plain structs nested the way the file nests its lines: the C001
 * holds establishments, these hold documents and consolidations, and these hold item, tax and
 * process records. Nothing here checks, sums or formats a value; the one method tells whether an
 * establishment has records waiting. Amounts come in two kinds: a Currency cannot tell "not given"
 * from zero, while a Variant can stay unassigned. The structs run from the leaves up to C001,
 * because a list member needs its element type declared before it.
 */
#pragma once
// Register records of block C of the EFD Contribuições file. A new record holds empty
// texts, zero amounts and dates, unassigned variants and the first member of each
// enumeration; each parent owns its children's lists.
#include <string>

#include "fiscal/sped/efdcontrib/bloco.h"

namespace fiscal::sped::efdcontrib {

// A judicial or administrative process (C111, C188, C198, C489, C499, C509, C609, C830, C890).
struct TRegistroProcesso {
  // The aliases below are one type, so a field added here reaches each of those registers, and two
  // overloads that differ only by alias would be the same function.
  std::string NUM_PROC;
  TOrviOrigemProcesso IND_PROC = TOrviOrigemProcesso::opJusticaFederal;
};
using TRegistroC111 = TRegistroProcesso;
using TRegistroC188 = TRegistroProcesso;
using TRegistroC198 = TRegistroProcesso;
using TRegistroC489 = TRegistroProcesso;
using TRegistroC499 = TRegistroProcesso;
using TRegistroC509 = TRegistroProcesso;
using TRegistroC609 = TRegistroProcesso;
using TRegistroC830 = TRegistroProcesso;
using TRegistroC890 = TRegistroProcesso;

struct TRegistroC110 {
  std::string COD_INF, TXT_COMPL;
};

struct TRegistroC120 {
  TOrviDoctoImporta COD_DOC_IMP = TOrviDoctoImporta::diImportacao;
  std::string NUM_DOC__IMP;
  Currency PIS_IMP, COFINS_IMP;
  std::string NUM_ACDRAW;
};

struct TRegistroC170 {
  std::string NUM_ITEM, COD_ITEM, DESCR_COMPL;
  // Variant, so that an item without a quantity can be told from one with quantity zero.
  Variant QTD;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  // The default is a real answer, not a mark for "unset": an item without physical movement has to
  // change it.
  TOrviIndMovFisica IND_MOV = TOrviIndMovFisica::mfSim;
  // Here the default does stand for no code, unlike the PIS and COFINS codes below, which start as
  // ordinary taxation at the normal rate.
  TOrviCstIcms CST_ICMS = TOrviCstIcms::sticmsNenhum;
  std::string CFOP, COD_NAT;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
  TOrviApuracaoIPI IND_APUR = TOrviApuracaoIPI::iaMensal;
  // Starts as an entry code, so an outgoing item has to set its own.
  TOrviCstIpi CST_IPI = TOrviCstIpi::stipiEntradaRecuperacaoCredito;
  std::string COD_ENQ;
  Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // Two ways to reach the tax: value base by percentage, or quantity by an amount per unit. A base
  // of 200.00 at 1.65 percent gives 3.30; 100 units at 0.05 give 5.00. Variants let the pair that
  // does not apply stay unassigned. VL_PIS is stored as given, not worked out from them.
  Variant VL_BC_PIS, ALIQ_PIS_PERC, QUANT_BC_PIS, ALIQ_PIS_R, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS, ALIQ_COFINS_PERC, QUANT_BC_COFINS, ALIQ_COFINS_R, VL_COFINS;
  std::string COD_CTA;
};

// Totals by CFOP and tax code, with no item code, where C170 describes single items. Value and
// quantity bases sit side by side as they do there.
struct TRegistroC175 {
  std::string CFOP;
  Variant VL_OPR, VL_DESC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA, INFO_COMPL;
};

struct TRegistroC100 {
  // An untouched header declares an entry, issued by the company itself, regular and paid at
  // sight. An outgoing document must therefore set at least IND_OPER.
  TOrviIndTipoOper IND_OPER = TOrviIndTipoOper::tpEntradaAquisicao;
  TOrviEmitente IND_EMIT = TOrviEmitente::edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdfRegular;
  // Text keeps leading zeros in the number, and the access key has 44 digits, more than a 64-bit
  // integer can hold.
  std::string SER, NUM_DOC, CHV_NFE;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC;
  TOrviIndPgto IND_PGTO = TOrviIndPgto::tpVista;
  Currency VL_DESC, VL_ABAT_NT, VL_MERC;
  TOrviIndFrt IND_FRT = TOrviIndFrt::tfPorContaEmitente;
  // Totals come from the caller. Nothing here adds up the C170 list, so changing an item leaves
  // these as they were.
  Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
      VL_PIS_ST, VL_COFINS_ST;
  RegistroList<TRegistroC110> RegistroC110;
  RegistroList<TRegistroC111> RegistroC111;
  RegistroList<TRegistroC120> RegistroC120;
  RegistroList<TRegistroC170> RegistroC170;
  RegistroList<TRegistroC175> RegistroC175;
};

// C181 (PIS) and C185 (COFINS) of a consolidation by item.
struct TRegistroC181 {
  // PIS and COFINS have separate records here, while C170 carries both in one. A caller fills two
  // lists, and nothing in these structs pairs their entries.
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  std::string CFOP;
  Currency VL_ITEM;
  // The discount may be left unassigned, but VL_ITEM above holds a number even when it was not
  // set.
  Variant VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC185 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  std::string CFOP;
  Currency VL_ITEM;
  Variant VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};

// One item summed over a period. C181 and C185 both break down the same sales, once for each tax,
// so adding the two lists counts them twice: 60.00 and 40.00 in C181, repeated in C185, belong to
// a VL_TOT_ITEM of 100.00, not 200.00.
struct TRegistroC180 {
  std::string COD_MOD;
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  std::string COD_ITEM, COD_NCM, EX_IPI;
  Currency VL_TOT_ITEM;
  RegistroList<TRegistroC181> RegistroC181;
  RegistroList<TRegistroC185> RegistroC185;
  RegistroList<TRegistroC188> RegistroC188;
};

struct TRegistroC191 {
  // Splits the item by participant as well, which C181 does not do.
  std::string CNPJ_CPF_PART;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // An int here but text in C181, so code that handles both needs two ways to write it. Zero means
  // it was not filled in.
  int CFOP = 0;
  Currency VL_ITEM;
  Variant VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC195 {
  std::string CNPJ_CPF_PART;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  int CFOP = 0;
  Currency VL_ITEM;
  Variant VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
  // Currency, while VL_PIS in C191 is a Variant: this amount has no unassigned state, and one left
  // alone reads as zero.
  Currency VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC199 {
  TOrviDoctoImporta COD_DOC_IMP = TOrviDoctoImporta::diImportacao;
  std::string NUM_DOC__IMP;
  // Same role as PIS_IMP and COFINS_IMP in C120, but the names differ, so a template written for
  // one struct does not compile for the other.
  Currency VL_PIS_IMP, VL_COFINS_IMP;
  std::string NUM_ACDRAW;
};

// Counterpart of C180 with participants in its children and a list of import documents besides the
// processes.
struct TRegistroC190 {
  std::string COD_MOD;
  TDateTime DT_REF_INI = 0, DT_REF_FIN = 0;
  std::string COD_ITEM, COD_NCM, EX_IPI;
  Currency VL_TOT_ITEM;
  RegistroList<TRegistroC191> RegistroC191;
  RegistroList<TRegistroC195> RegistroC195;
  RegistroList<TRegistroC198> RegistroC198;
  RegistroList<TRegistroC199> RegistroC199;
};

// Groups by tax code and item, with no CFOP, unlike C181.
struct TRegistroC381 {
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  std::string COD_ITEM;
  Currency VL_ITEM;
  Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC385 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  std::string COD_ITEM;
  Currency VL_ITEM;
  Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC380 {
  std::string COD_MOD;
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  // First and last number of a run of notes: 101 to 150 stands for 50 of them. As ints they lose
  // leading zeros.
  int NUM_DOC_INI = 0, NUM_DOC_FIN = 0;
  // The cancelled amount has a field of its own, and neither field is derived from the other.
  Currency VL_DOC, VL_DOC_CANC;
  RegistroList<TRegistroC381> RegistroC381;
  RegistroList<TRegistroC385> RegistroC385;
};

struct TRegistroC396 {
  std::string COD_ITEM;
  Currency VL_ITEM, VL_DESC;
  // The default is the empty choice, so a caller has to name the kind of credit for one to be
  // stated.
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // Currency throughout and no quantity fields: this record can express percentage taxation, and
  // an amount left alone reads as zero.
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC395 {
  std::string COD_MOD, COD_PART, SER, SUB_SER, NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC;
  RegistroList<TRegistroC396> RegistroC396;
};

struct TRegistroC481 {
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_ITEM;
  // An unassigned Variant and a zero are different states. The flags of the C481 hook concern the
  // second: they make a zero come out as an empty field.
  Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_ITEM, COD_CTA;
};
struct TRegistroC485 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_ITEM;
  Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_ITEM, COD_CTA;
};
// One daily reduction of one fiscal printer. The machine's identity is in the C400 that owns it,
// so this record means little when taken out of its list.
struct TRegistroC405 {
  TDateTime DT_DOC = 0;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  // GT_FIN is a running total and VL_BRT the gross sales of the day. With 1000.00 accumulated
  // before and 250.00 sold, they are 1250.00 and 250.00, so the first must not be summed over
  // days.
  Currency GT_FIN, VL_BRT;
  RegistroList<TRegistroC481> RegistroC481;
  RegistroList<TRegistroC485> RegistroC485;
};
struct TRegistroC400 {
  std::string COD_MOD, ECF_MOD, ECF_FAB;
  int ECF_CX = 0;
  RegistroList<TRegistroC405> RegistroC405;
  // Kept per machine and not per day, beside the C405 list instead of inside it.
  RegistroList<TRegistroC489> RegistroC489;
};

struct TRegistroC491 {
  std::string COD_ITEM;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // C481 has no such field. Sales grouped here are split by CFOP too, so one item may need several
  // records.
  int CFOP = 0;
  Currency VL_ITEM;
  Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC495 {
  std::string COD_ITEM;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  int CFOP = 0;
  Currency VL_ITEM;
  Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
// Covers a period without naming a printer, whereas C400 and C405 give machine and day.
struct TRegistroC490 {
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  std::string COD_MOD;
  RegistroList<TRegistroC491> RegistroC491;
  RegistroList<TRegistroC495> RegistroC495;
  RegistroList<TRegistroC499> RegistroC499;
};

struct TRegistroC501 {
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_ITEM;
  // Separate from the one in C505: the PIS and the COFINS record each state the kind of credit, so
  // both have to be set.
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC505 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_ITEM;
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC500 {
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdfRegular;
  std::string SER;
  // Ints, so a number such as 000123 is kept as 123, and zero stands both for zero and for not
  // filled in.
  int SUB = 0, NUM_DOC = 0;
  // Issue and entry dates are independent; setting one does not fill the other.
  TDateTime DT_DOC = 0, DT_ENT = 0;
  Currency VL_DOC, VL_ICMS;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  std::string CHV_DOCe;
  RegistroList<TRegistroC501> RegistroC501;
  RegistroList<TRegistroC505> RegistroC505;
  RegistroList<TRegistroC509> RegistroC509;
};

// Four amounts in Currency: no quantity base, and no unassigned state.
struct TRegistroC601 {
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroC605 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC600 {
  std::string COD_MOD;
  int COD_MUN = 0;
  std::string SER;
  // Plain counts and codes with zero as the starting value. QTD_CANC is held apart from QTD_CONS,
  // and nothing here subtracts one from the other.
  int SUB = 0, COD_CONS = 0, QTD_CONS = 0, QTD_CANC = 0;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_DESC;
  int CONS = 0;
  Currency VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
  RegistroList<TRegistroC601> RegistroC601;
  RegistroList<TRegistroC605> RegistroC605;
  RegistroList<TRegistroC609> RegistroC609;
};

// For items taxed by percentage over a value. C820 is the form for tax per quantity, so the way an
// item is taxed decides which of the two lists it goes to.
struct TRegistroC810 {
  std::string CFOP;
  Currency VL_ITEM;
  std::string COD_ITEM;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC820 {
  std::string CFOP;
  Currency VL_ITEM;
  std::string COD_ITEM;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // Quantity times an amount per unit: 40 units at 0.10 give 4.00. There is no value base here,
  // because C810 has that case.
  Variant QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC800 {
  std::string COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdfRegular;
  int NUM_CFE = 0;
  TDateTime DT_DOC = 0;
  // Variants even for the coupon total, which lets a coupon carry no amounts at all instead of
  // zeros.
  Variant VL_CFE, VL_PIS, VL_COFINS;
  // The SAT number is text here and an int in C860; comparing the two needs a conversion, and
  // leading zeros survive only in this one.
  std::string CNPJ_CPF, NR_SAT, CHV_CFE;
  Variant VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS, VL_PIS_ST, VL_COFINS_ST;
  RegistroList<TRegistroC810> RegistroC810;
  RegistroList<TRegistroC820> RegistroC820;
  RegistroList<TRegistroC830> RegistroC830;
};

struct TRegistroC870 {
  std::string COD_ITEM, CFOP;
  // Variant here, while VL_ITEM in C810 is a Currency, so a summary without an item value stays
  // distinct from one of zero.
  Variant VL_ITEM, VL_DESC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
// VL_DESC is in the official layout of C880 (after VL_ITEM), as in C870.
struct TRegistroC880 {
  std::string COD_ITEM, CFOP;
  Variant VL_ITEM, VL_DESC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // The per-quantity counterpart of C870, split in the same way as C820 from C810.
  Variant QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
};
// Sums up the coupons of one SAT device on one date, from DOC_INI to DOC_FIM. C800 is the form
// that holds a single coupon.
struct TRegistroC860 {
  std::string COD_MOD;
  int NR_SAT = 0;
  TDateTime DT_DOC = 0;
  int DOC_INI = 0, DOC_FIM = 0;
  RegistroList<TRegistroC870> RegistroC870;
  RegistroList<TRegistroC880> RegistroC880;
  RegistroList<TRegistroC890> RegistroC890;
};

struct TRegistroC010 {
  std::string CNPJ;
  // The default announces bookkeeping by consolidation, as in C180 and C190. Nothing here derives
  // it from the lists, so an establishment detailed by C100 documents has to set it.
  TOrviIndEscrituracao IND_ESCRI = TOrviIndEscrituracao::IndEscriConsolidado;
  RegistroList<TRegistroC100> RegistroC100;
  RegistroList<TRegistroC180> RegistroC180;
  RegistroList<TRegistroC190> RegistroC190;
  RegistroList<TRegistroC380> RegistroC380;
  RegistroList<TRegistroC395> RegistroC395;
  RegistroList<TRegistroC400> RegistroC400;
  RegistroList<TRegistroC490> RegistroC490;
  RegistroList<TRegistroC500> RegistroC500;
  RegistroList<TRegistroC600> RegistroC600;
  RegistroList<TRegistroC800> RegistroC800;
  RegistroList<TRegistroC860> RegistroC860;
  // Something not yet written under this establishment.
  bool Pendente() const {
    // Looking at the direct lists is enough, because items and processes hang from an entry of one
    // of them. With a single C860 the last test makes the result true; a new C010 with just its
    // CNPJ gives false. A list added to this struct must be added here too, or its records would
    // not count as waiting.
    return !RegistroC100.Empty() || !RegistroC180.Empty() || !RegistroC190.Empty() || !RegistroC380.Empty() ||
           !RegistroC395.Empty() || !RegistroC400.Empty() || !RegistroC490.Empty() || !RegistroC500.Empty() ||
           !RegistroC600.Empty() || !RegistroC800.Empty() || !RegistroC860.Empty();
  }
};

// Derives from TOpenBlocos so that TBloco_C::Abertura can return it to code that does not know
// block C.
struct TRegistroC001 : TOpenBlocos {
  RegistroList<TRegistroC010> RegistroC010;
};

struct TRegistroC990 {
  // Number of lines in block C; it starts at zero and is not computed by this struct.
  int QTD_LIN_C = 0;
};

}  // namespace fiscal::sped::efdcontrib
