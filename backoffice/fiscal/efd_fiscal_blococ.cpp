// Block C of the EFD ICMS/IPI file: the company's NFC-e, invoices, purchases
// and fiscal-printer days, by the profile of register 0000.
#include "backoffice/fiscal/efd_fiscal_run.h"

#include <backoffice/base/liga.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>
#include <backoffice/fiscal/regras_sped.h>
#include <common/nota_calculo.h>

#include <algorithm>
#include <cctype>
#include <tuple>
#include <cstdlib>

namespace backoffice::fiscal {

namespace pdb = platform::db;
using platform::sys::Currency;
using platform::util::Trim;

namespace {

// The width is a minimum, not a limit: 1234 becomes "000001234", while a ten-digit number comes
// out whole. The 32-byte buffer holds the longest 64-bit value with its sign.
std::string Nove(long long n) {
    char b[32];
    std::snprintf(b, sizeof b, "%09lld", n);
    return b;
}

// Used for the item values of the fiscal printer (C425 and C470), where a negative amount is
// written without its sign.
Currency Abs(Currency c) { return c < Currency() ? -c : c; }

// Cur, Num and Txt read a null column as zero or as an empty text. Callers therefore test IsNull
// themselves only where null must lead to something else, such as another date, another status or
// no assignment at all.
Currency Cur(const pdb::Field& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }
double Num(const pdb::Field& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }
std::string Txt(const pdb::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
// A column holding only blanks counts as empty too, so an INF_COMPL_NF made of spaces produces no
// C110.
bool Vazio(const pdb::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

// A C100's money field and the column of the document it is read from.
struct ValorC100 {
    // A pointer to member lets one list of pairs drive the copy, so each call shows which register
    // field takes which column. Both must stay on the same pair when a list is edited, since
    // nothing else ties them together.
    Currency efd::TRegistroC100::*campo;
    const char* coluna;
};
using C = efd::TRegistroC100;

// Fields not listed keep the value they had in the register; a listed column that is null writes
// zero over it.
void ValoresC100(C& n, const pdb::Query& q, std::initializer_list<ValorC100> valores) {
    for (const auto& v : valores) n.*v.campo = Cur(q.FieldByName(v.coluna));
}

// Cancelled and voided documents are treated alike here: they keep their C100 but get no amounts
// and no C190. The callers test this after COD_SIT is set, so the status has to be decided first.
bool Cancelada(efd::TOrviCodSit s) {
    return s == efd::TOrviCodSit::sdCancelado || s == efd::TOrviCodSit::sdDoctoNumInutilizada;
}

// C190 from a grouped query (TOTAL, BC_ICMS, ICMS, BC_SUBS, SUBS, REDUCAO, IPI). Its
// operation starts as the items' goods (with their ST unless the total holds it already)
// and IPI; `OperacoesDoDocumento` then adds the header's share.
efd::TRegistroC190& C190DoGrupo(efd::TBloco_C& b, pdb::Query& q, const std::string& cst, const char* aliq,
                                ApuracaoIcms& a, bool totalComSt) {
    // No parent is passed to the writer, so the document's C100 must already have been created
    // when this runs.
    auto& t = b.RegistroC190New();
    t.CST_ICMS = cst;
    t.CFOP = Txt(q.FieldByName("CFO"));
    t.ALIQ_ICMS = Cur(q.FieldByName(aliq));
    // With TOTAL 100.00, IPI 5.00 and SUBS 8.00 this gives 113.00, or 105.00 when `totalComSt`
    // says the 100.00 already includes the ST, which would otherwise be counted twice.
    t.VL_OPR = Cur(q.FieldByName("TOTAL")) + Cur(q.FieldByName("IPI")) +
               (totalComSt ? Currency() : Cur(q.FieldByName("SUBS")));
    t.VL_BC_ICMS = Cur(q.FieldByName("BC_ICMS"));
    t.VL_ICMS = Cur(q.FieldByName("ICMS"));
    t.VL_BC_ICMS_ST = Cur(q.FieldByName("BC_SUBS"));
    t.VL_ICMS_ST = Cur(q.FieldByName("SUBS"));
    t.VL_RED_BC = Cur(q.FieldByName("REDUCAO"));
    t.VL_IPI = Cur(q.FieldByName("IPI"));
    // The run's tax totals take exactly the CFOP and taxes written in the row, so they follow the
    // C190 rows and not the document's header.
    a.Soma(t.CFOP, t.VL_ICMS, t.VL_ICMS_ST);
    return t;
}

// A document's C190 of its groups, their goods (`pesos`) in the same order.
void GruposDoDocumento(efd::TBloco_C& b, pdb::Query& grupos, int cod, const char* aliq, ApuracaoIcms& a,
                       bool totalComSt, Currency vlDoc) {
    // The rows are kept by pointer because VL_OPR can be settled only once all groups are known.
    // This relies on the writer leaving earlier C190 rows in place while later ones are created.
    std::vector<efd::TRegistroC190*> c190;
    std::vector<Currency> pesos;
    // The parameter is called CODNF whatever the document: BlocoC_Entradas passes a COD_ENT here,
    // and its grouped query names the parameter to match.
    grupos.ParamByName("CODNF").SetAsInteger(cod);
    grupos.Open();
    for (; !grupos.Eof(); grupos.Next()) {
        c190.push_back(&C190DoGrupo(b, grupos, Txt(grupos.FieldByName("CST")), aliq, a, totalComSt));
        pesos.push_back(Cur(grupos.FieldByName("TOTAL")));
    }
    grupos.Close();
    std::vector<Currency> operacoes;
    for (const auto* t : c190) operacoes.push_back(t->VL_OPR);
    // The three vectors are matched by position, so entry i of each must come from the same group;
    // skipping a row in one loop would shift the shares. Only VL_OPR is written back: the bases
    // and taxes already given to the run's totals do not change.
    OperacoesDoDocumento(operacoes, pesos, vlDoc);
    for (std::size_t i = 0; i < c190.size(); ++i) c190[i]->VL_OPR = operacoes[i];
}

// An invoice's C190, one per CST, CFOP and rate of its items, each summed from the items
// as their NF-e declares them: VL_OPR their goods − discount + freight, insurance and other
// shares + ST + IPI (so the C190s add up to VL_DOC with nothing spread), the bases and
// taxes stored on them, VL_RED_BC the amount their reductions left out of the base.
void GruposDaNota(efd::TBloco_C& b, pdb::Query& itens, int codNf, Currency seguro, Currency outras,
                  ApuracaoIcms& a) {
    // The same shape serves twice: first for one item as read, then for the sum of the items that
    // share CST, CFOP and rate.
    struct Grupo {
        std::string cst;
        int cfop = 0;
        Currency aliq, opr, bc, icms, bcSt, st, red, ipi;
    };
    // `lidos` and `gravados` get one entry per item in the same pass, and the results are later
    // read by the same index, so an item must enter both or neither.
    std::vector<Grupo> lidos;
    std::vector<common::notas::ItemGravadoNota> gravados;
    itens.ParamByName("CODNF").SetAsInteger(codNf);
    for (itens.Open(); !itens.Eof(); itens.Next()) {
        Grupo g;
        g.cst = Txt(itens.FieldByName("CST"));
        // A null CFOP is held as 0, which is turned into an empty text when the C190 is written,
        // instead of a "0" in the file.
        g.cfop = itens.FieldByName("COD_CFO").IsNull() ? 0 : itens.FieldByName("COD_CFO").AsInteger();
        g.aliq = Cur(itens.FieldByName("ALIQ"));
        g.bc = Cur(itens.FieldByName("BASE_CALCULO"));
        g.icms = Cur(itens.FieldByName("VALOR_ICMS"));
        g.bcSt = Cur(itens.FieldByName("BASE_SUBTRIB"));
        g.st = Cur(itens.FieldByName("VALOR_SUBTRIB"));
        g.ipi = Cur(itens.FieldByName("VALOR_IPI"));
        // The values go in by position, so their order has to follow the declaration of
        // ItemGravadoNota. They are taken from `g` before it is moved into `lidos`.
        gravados.push_back({Cur(itens.FieldByName("QUANT")), Cur(itens.FieldByName("UNIT")),
                            Cur(itens.FieldByName("DESCONTO")), Cur(itens.FieldByName("FRETE")),
                            Cur(itens.FieldByName("VALOR_TOTAL")), g.st, g.ipi, g.bc,
                            Cur(itens.FieldByName("REDUCAO_ICMS"))});
        lidos.push_back(std::move(g));
    }
    itens.Close();
    // Insurance and other charges arrive as single amounts for the whole invoice, while freight
    // and discount are read from the items. That is why all items are collected first and worked
    // out in one call, rather than one by one inside the reading loop.
    const auto operacoes = common::notas::OperacoesGravadas(gravados, seguro, outras);
    std::vector<Grupo> grupos;
    for (std::size_t k = 0; k < lidos.size(); ++k) {
        const Grupo& i = lidos[k];
        // The key is passed with zeroed sums, so each item is added once, by the lines below,
        // whether its group is new or not. Two items of CST 000, CFOP 5102 and rate 18 with bases
        // 100.00 and 50.00 end as one C190 with base 150.00; a third at rate 12 opens its own. The
        // reference is good only until the next call, which may grow the vector.
        Grupo& g = GrupoOrdenado(grupos, Grupo{i.cst, i.cfop, i.aliq, {}, {}, {}, {}, {}, {}, {}},
                                 [](const Grupo& x) { return std::tie(x.cst, x.cfop, x.aliq); });
        g.opr += operacoes[k].operacao;
        g.bc += i.bc;
        g.icms += i.icms;
        g.bcSt += i.bcSt;
        g.st += i.st;
        // The reduction is the amount worked out per item by OperacoesGravadas, not the percentage
        // stored in REDUCAO_ICMS.
        g.red += operacoes[k].reducaoBase;
        g.ipi += i.ipi;
    }
    for (const auto& g : grupos) {
        auto& t = b.RegistroC190New();
        t.CST_ICMS = g.cst;
        t.CFOP = g.cfop > 0 ? std::to_string(g.cfop) : std::string();
        t.ALIQ_ICMS = g.aliq;
        t.VL_OPR = g.opr;
        t.VL_BC_ICMS = g.bc;
        t.VL_ICMS = g.icms;
        t.VL_BC_ICMS_ST = g.bcSt;
        t.VL_ICMS_ST = g.st;
        t.VL_RED_BC = g.red;
        t.VL_IPI = g.ipi;
        // ST is passed along with the ICMS, after the group is complete, so each group enters the
        // run's totals once.
        a.Soma(t.CFOP, t.VL_ICMS, t.VL_ICMS_ST);
    }
}

}  // namespace

// Compares the prefixed code ("C15" for customer 15, "F7" for supplier 7) with the set collected
// in the run, which must be filled before block C starts. An empty code passes, since an invoice
// may have neither customer nor supplier. `linha` names the source row, so that the message leads
// the user to the record to correct.
void TdmEFDFiscal::ParticipanteConhecido(const std::string& codPart, const std::string& linha) {
    // Profile C lists no suppliers in block 0.
    if (codPart.empty() || (codPart[0] == 'F' && run_->perfil == efd::TOrviIndPerfil::pfPerfilC)) return;
    if (!run_->participantes.count(codPart))
        throw EEFDFiscalDados({linha + ": participante " + codPart + " sem registro 0150 (falta o CNPJ/CPF)"});
}

// Fills the whole block in memory and writes it once at the end. The four cursors it tests belong
// to the run and must be open by now; the steps it calls read them forward to their end.
void TdmEFDFiscal::Bloco_C() {
    auto& r = *run_;
    auto& b = writer_.Bloco_C();
    // Puts the invoices back on their first row, so that the Eof test below and the loop in
    // BlocoC_Notas see the full set. The other three cursors are used from where they stand.
    r.nfSaidas->First();
    // The test looks at the source rows, not at what will be written: a month whose only document
    // is a cancelled NFC-e still counts as having data, because its C100 is written. With all four
    // empty, the block is just its opening register with the "no data" mark.
    if (r.nfSaidas->Eof() && r.nfEntradas->Eof() && r.qCaixa->Eof() && r.qNFCe->Eof()) {
        b.RegistroC001New().IND_MOV = efd::TOrviIndMov::imSemDados;
        writer_.WriteBloco_C(true);
        return;
    }
    b.RegistroC001New().IND_MOV = efd::TOrviIndMov::imComDados;
    // The first three steps add C100 documents and the last adds the C400 printers, which come
    // after them in the layout. All four share the writer and the run's tax totals.
    BlocoC_NFCe();
    BlocoC_Notas();
    BlocoC_Entradas();
    BlocoC_ECF();
    writer_.WriteBloco_C(true);
}

// Each sale becomes a C100 with its C190 rows and no item rows. The amounts come from the reader,
// which works them out from the sale's items, total and discount, so the header and the groups
// share one source.
void TdmEFDFiscal::BlocoC_NFCe() {
    auto& r = *run_;
    auto& b = writer_.Bloco_C();
    const auto& tipoEmp = r.qEmpresa->FieldByName("TIPO_EMP");
    // A null TIPO_EMP is treated like 0. The flag goes to the reader with each sale and so affects
    // the figures it returns.
    const bool simples = tipoEmp.IsNull() || tipoEmp.AsInteger() == 0;
    // Built once for the whole loop, on the run's own database and transaction, so the sale
    // details are read in the same transaction as the list of sales.
    LeitorNFCe leitor(r.db, r.tr);
    for (auto& q = *r.qNFCe; !q.Eof(); q.Next()) {
        Documento("Processando NFCe: " + Txt(q.FieldByName("NFCE_NUM")));
        auto& n = b.RegistroC100New();
        n.IND_OPER = efd::TOrviIndOper::tpSaidaPrestacao;
        n.IND_EMIT = efd::TOrviIndEmit::edEmissaoPropria;
        n.COD_MOD = "65";
        const bool semChave = q.FieldByName("CHAVE_NFCE").IsNull();
        // Cancellation is tested first: a cancelled sale without a key is reported as cancelled,
        // and only an uncancelled one with a null key counts as a voided number.
        n.COD_SIT = !q.FieldByName("CANCELADA_VEN").IsNull() && q.FieldByName("CANCELADA_VEN").AsInteger() == 1
                        ? efd::TOrviCodSit::sdCancelado
                    : semChave ? efd::TOrviCodSit::sdDoctoNumInutilizada
                               : efd::TOrviCodSit::sdRegular;
        n.SER = Txt(q.FieldByName("NFCE_SERIE"));
        n.NUM_DOC = Nove(q.FieldByName("NFCE_NUM").AsInt64());
        // A voided number has no key to declare, whereas a cancelled NFC-e still carries its own.
        n.CHV_NFE = n.COD_SIT == efd::TOrviCodSit::sdDoctoNumInutilizada ? "" : ProcessaChave(Txt(q.FieldByName("CHAVE_NFCE")));
        n.DT_DOC = q.FieldByName("DATA_VEN").AsDateTime();
        // Without an insertion time the field is left as the new register had it, rather than
        // taking DATA_VEN.
        if (!q.FieldByName("DATA_HORA_INS").IsNull()) n.DT_E_S = q.FieldByName("DATA_HORA_INS").AsDateTime();
        // Leaves before the reader is called: a cancelled or voided NFC-e has only its
        // identification, with no amounts, no C190 and nothing in the tax totals.
        if (Cancelada(n.COD_SIT)) continue;
        n.IND_PGTO = efd::TOrviIndPgto::tpVista;
        // The figures the NFC-e itself declares (the same the EFD Contribuições file gives).
        const DocumentoNFCe d = leitor.Le(q.FieldByName("COD_VEN").AsInteger(), Cur(q.FieldByName("TOTAL_VEN")),
                                          Cur(q.FieldByName("DESCONTO_VEN")), simples);
        n.VL_DOC = d.vlDoc;
        n.VL_DESC = d.vlDesc;
        n.VL_MERC = d.vlMerc;
        n.VL_OUT_DA = d.vlOutDa;
        n.VL_BC_ICMS = d.vlBcIcms;
        n.VL_ICMS = d.vlIcms;
        n.IND_FRT = efd::TOrviIndFrt::tfSemCobrancaFrete;
        // One C190 per CST, CFOP and rate, in that order.
        struct Grupo {
            // CFOP is a text here because the reader supplies it that way, unlike the numeric one
            // in GruposDaNota; groups are therefore ordered by its characters.
            std::string cst, cfop;
            Currency aliq, opr, bc, icms;
        };
        std::vector<Grupo> grupos;
        for (const auto& i : d.itens) {
            Grupo& g = GrupoOrdenado(grupos, Grupo{i.cst, i.cfop, i.aliqIcms, {}, {}, {}},
                                     [](const Grupo& x) { return std::tie(x.cst, x.cfop, x.aliq); });
            // The net value of the item is summed, so the sale's discount must already be shared
            // among the items when they leave the reader.
            g.opr += i.liquido;
            g.bc += i.baseIcms;
            g.icms += i.icms;
        }
        for (const auto& g : grupos) {
            auto& t = b.RegistroC190New();
            t.CST_ICMS = g.cst;
            t.CFOP = g.cfop;
            t.ALIQ_ICMS = g.aliq;
            t.VL_OPR = g.opr;
            t.VL_BC_ICMS = g.bc;
            t.VL_ICMS = g.icms;
            // No ST is passed, as the NFC-e groups do not carry one; VL_BC_ICMS_ST and VL_ICMS_ST
            // stay untouched in the row too.
            r.apuracao.Soma(t.CFOP, t.VL_ICMS);
        }
    }
}

// Handles the documents the company issues itself, which include entry notes. The header comes
// from NOTA_FISCAL, while the C190 rows are summed from the items by GruposDaNota.
void TdmEFDFiscal::BlocoC_Notas() {
    auto& r = *run_;
    auto& b = writer_.Bloco_C();
    // The query is obtained once, before the loop; for each invoice only CODNF changes.
    // GruposDaNota opens and closes it, so it is free again for the next one.
    auto& itens = r.Cache(
        "SELECT CST, COD_CFO, ALIQ, QUANT, UNIT, DESCONTO, FRETE, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS,"
        " BASE_SUBTRIB, VALOR_SUBTRIB, REDUCAO_ICMS, VALOR_IPI FROM ITENS_NOTA_FISCAL WHERE COD_NF = :CODNF"
        " ORDER BY ORDEM");
    // Only "S", with or without blanks around it, means yes; null and other texts mean no.
    const auto sim = [](const pdb::Field& f) { return Trim(Txt(f)) == "S"; };
    for (auto& q = *r.nfSaidas; !q.Eof(); q.Next()) {
        Documento("Processando Nota Saida: " + Txt(q.FieldByName("NUMERO_NOTA_NF")));
        const int codNf = q.FieldByName("COD_NF").AsInteger();
        auto& n = b.RegistroC100New();
        // Types 5 and above are entries that the company itself issued; 4 and below, or a null
        // type, are outgoing. IND_EMIT stays "own" in both cases.
        n.IND_OPER = !q.FieldByName("TIPO_NOTA_FISCAL").IsNull() && q.FieldByName("TIPO_NOTA_FISCAL").AsInteger() >= 5
                         ? efd::TOrviIndOper::tpEntradaAquisicao
                         : efd::TOrviIndOper::tpSaidaPrestacao;
        n.IND_EMIT = efd::TOrviIndEmit::edEmissaoPropria;
        n.COD_MOD = Trim(Txt(q.FieldByName("CODIFICACAO_FISCAL")));
        n.COD_SIT = efd::TOrviCodSit::sdRegular;
        // A cancelled mark in either column wins over the voided one, so an invoice holding both
        // is reported as cancelled and keeps its access key.
        if (sim(q.FieldByName("CANCELADA_NF")) || sim(q.FieldByName("STATUS_CANCELADO")))
            n.COD_SIT = efd::TOrviCodSit::sdCancelado;
        else if (sim(q.FieldByName("STATUS_INUTILIZADO")))
            n.COD_SIT = efd::TOrviCodSit::sdDoctoNumInutilizada;
        n.SER = Trim(Txt(q.FieldByName("SERIE_NOTA")));
        n.NUM_DOC = Nove(q.FieldByName("NUMERO_NOTA_NF").AsInt64());
        n.CHV_NFE = n.COD_SIT == efd::TOrviCodSit::sdDoctoNumInutilizada
                        ? ""
                        : ProcessaChave(Txt(q.FieldByName("CHAVE_ACESSO_NFE")));
        n.DT_DOC = q.FieldByName("DATA_EMISSAO_NF").AsDateTime();
        // When no exit date was stored, the issue date stands in for it, so DT_E_S does not depend
        // on a null column.
        n.DT_E_S = q.FieldByName("DATA_SAIDA_NF").IsNull() ? n.DT_DOC : q.FieldByName("DATA_SAIDA_NF").AsDateTime();
        if (!Cancelada(n.COD_SIT)) {
            // The customer is preferred when both codes are present. The "C" and "F" prefixes keep
            // customer 15 and supplier 15 apart, and must match the codes used when the 0150
            // registers are written.
            n.COD_PART = !q.FieldByName("COD_CLI").IsNull() ? "C" + Txt(q.FieldByName("COD_CLI"))
                         : !q.FieldByName("COD_FOR").IsNull() ? "F" + Txt(q.FieldByName("COD_FOR"))
                                                              : "";
            ParticipanteConhecido(n.COD_PART, "NOTA_FISCAL " + std::to_string(codNf));
            // Payment data found for the invoice means a term sale; none found means cash.
            n.IND_PGTO = BuscaPag(codNf) ? efd::TOrviIndPgto::tpPrazo : efd::TOrviIndPgto::tpVista;
            n.VL_ABAT_NT = Currency();
            n.IND_FRT = IndFrtDaNota(Txt(q.FieldByName("FRETE_CONTA_NF")));
            ValoresC100(n, q,
                        {{&C::VL_DOC, "VALOR_TOTAL_NF"}, {&C::VL_DESC, "DESCONTO_NF"},
                         {&C::VL_MERC, "VALOR_TOTAL_PROD_NF"}, {&C::VL_FRT, "VALOR_FRETE_NF"},
                         {&C::VL_SEG, "VALOR_SEGURO_NF"}, {&C::VL_OUT_DA, "OUTRAS_DESPESAS_NF"},
                         {&C::VL_BC_ICMS, "BASE_CALCULO_ICMS_NF"}, {&C::VL_ICMS, "VALOR_ICMS_NF"},
                         {&C::VL_BC_ICMS_ST, "BASE_SUBST_NF"}, {&C::VL_ICMS_ST, "VALOR_SUBST_NF"},
                         {&C::VL_IPI, "VALOR_IPI_NF"}, {&C::VL_PIS, "VALOR_PIS"}, {&C::VL_COFINS, "VALOR_COFINS"}});
        }
        // Placed before the cancellation test on purpose of order: a cancelled invoice with a
        // complementary text still gets its C110. COD_INF refers to a 0450 entry, so the form
        // "I120" for COD_NF 120 has to be the same where those entries are written.
        if (!Vazio(q.FieldByName("INF_COMPL_NF"))) b.RegistroC110New().COD_INF = "I" + std::to_string(codNf);
        if (Cancelada(n.COD_SIT)) continue;
        // Insurance and other charges are passed from the header because GruposDaNota spreads them
        // over the items; freight is not passed, since each item holds its own.
        GruposDaNota(b, itens, codNf, Cur(q.FieldByName("VALOR_SEGURO_NF")), Cur(q.FieldByName("OUTRAS_DESPESAS_NF")),
                     r.apuracao);
    }
}

// Documents issued by suppliers. Each gets a C100, then its item rows unless the profile is C,
// then the C190 groups, which are written for all profiles.
void TdmEFDFiscal::BlocoC_Entradas() {
    auto& r = *run_;
    auto& b = writer_.Bloco_C();
    // The profile is read back from register 0000 in the writer, so block 0 must have been filled
    // before this runs.
    const bool itens = writer_.Bloco_0().Registro0000().IND_PERFIL != efd::TOrviIndPerfil::pfPerfilC;
    // The product's CST columns are renamed with _PRO because I.* may bring columns of the same
    // name from the entry. The LEFT JOIN keeps an item whose product has no ICMS group.
    auto& qItens = r.Cache(
        "SELECT I.*, P.NOME_PRO, P.CST_IPI AS CST_IPI_PRO, P.CST_PIS AS CST_PIS_PRO, P.CST_COFINS AS CST_COFINS_PRO,"
        " G.ALIQUOTA_GRP AS ALIQ_ICMS," + std::string(kColunasQuantidadeEntrada) + "," + kColunasPisCofinsEntrada +
        " FROM ITENS_ENTRADA I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST WHERE I.COD_ENT = :CODENT ORDER BY I.ORDEM");
    // The aliases CFO, BC_ICMS, BC_SUBS, SUBS and the rest are the names C190DoGrupo reads, so
    // both must change together. REDUCAO turns a percentage into an amount: 200.00 with PERC_BCR
    // 10 adds 20.00, and a null percentage adds nothing.
    auto& grupos = r.Cache(
        "SELECT CST, COD_CFOP AS CFO, PERC_ICMS, SUM(VALOR_TOTAL) AS TOTAL, SUM(BASE_CALCULO) AS BC_ICMS,"
        " SUM(VALOR_ICMS) AS ICMS, SUM(BC_ST) AS BC_SUBS, SUM(VALOR_SUB_TRIBUTARIA) AS SUBS,"
        " SUM(VALOR_TOTAL * COALESCE(PERC_BCR, 0) / 100) AS REDUCAO, SUM(VALOR_IPI) AS IPI FROM ITENS_ENTRADA"
        " WHERE COD_ENT = :CODNF GROUP BY CST, COD_CFOP, PERC_ICMS");
    for (auto& q = *r.nfEntradas; !q.Eof(); q.Next()) {
        Documento("Processando Nota Ent: " + Txt(q.FieldByName("NUMNF_ENT")));
        const int codEnt = q.FieldByName("COD_ENT").AsInteger();
        const std::string linha = "ENTRADAS " + std::to_string(codEnt);
        const std::string numero = Trim(Txt(q.FieldByName("NUMNF_ENT")));
        char* fim = nullptr;
        const long long num = numero.empty() ? 0 : std::strtoll(numero.c_str(), &fim, 10);
        // The empty test has to come first, since strtoll is not called then and `fim` is still
        // null. A number with anything after its digits is refused: for "123-A" the reading stops
        // at the "-", and the run ends with a message naming the entry.
        if (numero.empty() || *fim != '\0')
            throw EEFDFiscalDados({linha + ": número da nota (NUMNF_ENT) \"" + numero + "\" não é um número"});
        auto& n = b.RegistroC100New();
        n.IND_OPER = efd::TOrviIndOper::tpEntradaAquisicao;
        n.IND_EMIT = efd::TOrviIndEmit::edTerceiros;
        n.COD_PART = "F" + Txt(q.FieldByName("COD_FOR"));
        // Checked for each entry before its amounts are read; under profile C the check lets
        // supplier codes through.
        ParticipanteConhecido(n.COD_PART, linha);
        n.COD_MOD = Txt(q.FieldByName("CODIFICACAO_FISCAL"));
        n.SER = Txt(q.FieldByName("SERIE_ENT"));
        n.COD_SIT = efd::TOrviCodSit::sdRegular;
        n.NUM_DOC = Nove(num);
        n.CHV_NFE = ProcessaChave(Txt(q.FieldByName("CHAVE_NFE")));
        n.DT_DOC = q.FieldByName("DATAEMI_ENT").AsDateTime();
        n.DT_E_S = q.FieldByName("DATAENT_ENT").AsDateTime();
        n.IND_PGTO = BuscaPagENT(codEnt) ? efd::TOrviIndPgto::tpPrazo : efd::TOrviIndPgto::tpVista;
        // A fixed value for purchases: the freight is declared as borne by the recipient, whatever
        // FRETE_ENT holds.
        n.IND_FRT = efd::TOrviIndFrt::tfPorContaDestinatario;
        ValoresC100(n, q,
                    {{&C::VL_DOC, "TOTAL_ENT"}, {&C::VL_DESC, "DESC_ENT"}, {&C::VL_MERC, "TOTAL_PRODUTOS"},
                     {&C::VL_FRT, "FRETE_ENT"}, {&C::VL_SEG, "VL_SEG"}, {&C::VL_OUT_DA, "ACRES_ENT"},
                     {&C::VL_BC_ICMS, "BC_ICMS"}, {&C::VL_ICMS, "VL_ICMS"}, {&C::VL_BC_ICMS_ST, "BASE_SUB_TRIB"},
                     {&C::VL_ICMS_ST, "VALOR_ICMS_SUB"}, {&C::VL_IPI, "VL_IPI"}, {&C::VL_PIS, "VALOR_PIS"},
                     {&C::VL_COFINS, "VALOR_COFINS"}});
        if (itens) {
            qItens.ParamByName("CODENT").SetAsInteger(codEnt);
            qItens.Open();
            int numItem = 0;
            for (; !qItens.Eof(); qItens.Next()) {
                char nn[16];
                // The counter starts again for each purchase, giving "001", "002" and so on in the
                // order of ORDEM.
                std::snprintf(nn, sizeof nn, "%03d", ++numItem);
                auto& i = b.RegistroC170New();
                i.NUM_ITEM = nn;
                i.COD_ITEM = CodItem(Txt(qItens.FieldByName("COD_PRO")));
                i.DESCR_COMPL = Txt(qItens.FieldByName("NOME_PRO"));
                // Quantity and unit come out of one call and must be used as a pair, since a
                // quantity from one source with the unit of the other would describe different
                // goods.
                const QuantidadeEfd qtd =
                    QuantidadeDaEntrada(qItens.FieldByName("QTD_EFD_PRO"), qItens.FieldByName("QTD_EFD_NOTA"),
                                        qItens.FieldByName("UNID_EFD_PRO"), qItens.FieldByName("UNID_EFD_ENT"));
                i.QTD = qtd.qtd;
                i.UNID = qtd.unid;
                // The stored line total already contains the ST, so the value of the goods is
                // derived from total, discount and ST instead of being copied. The discount and
                // the ST are then declared in their own fields.
                i.VL_ITEM = MercadoriaDaEntrada(Cur(qItens.FieldByName("VALOR_TOTAL")),
                                                Cur(qItens.FieldByName("VALOR_DESCONTO")),
                                                Cur(qItens.FieldByName("VALOR_SUB_TRIBUTARIA")));
                i.VL_DESC = Cur(qItens.FieldByName("VALOR_DESCONTO"));
                i.IND_MOV = efd::TOrviIndMovFisica::mfSim;
                i.CST_ICMS = Txt(qItens.FieldByName("CST"));
                // The CFOP also serves as the code of the nature of operation, so the 0400 entries
                // must be keyed by the same CFOP codes.
                i.CFOP = i.COD_NAT = Txt(qItens.FieldByName("COD_CFOP"));
                i.VL_BC_ICMS = Cur(qItens.FieldByName("BASE_CALCULO"));
                i.ALIQ_ICMS = Cur(qItens.FieldByName("PERC_ICMS"));
                i.VL_ICMS = Cur(qItens.FieldByName("VALOR_ICMS"));
                i.VL_BC_ICMS_ST = Cur(qItens.FieldByName("BC_ST"));
                i.ALIQ_ST = Cur(qItens.FieldByName("PERC_ST"));
                i.VL_ICMS_ST = Cur(qItens.FieldByName("VALOR_SUB_TRIBUTARIA"));
                i.IND_APUR = efd::TOrviApuracaoIPI::iaMensal;
                i.CST_IPI = Txt(qItens.FieldByName("CST_IPI_PRO"));
                i.VL_BC_IPI = Cur(qItens.FieldByName("BASE_CALCULO"));
                i.ALIQ_IPI = Cur(qItens.FieldByName("PERC_IPI"));
                i.VL_IPI = Cur(qItens.FieldByName("VALOR_IPI"));
                // An entry's own situations, as the EFD Contribuições file declares them.
                i.CST_PIS = SituacaoPisCofinsEntrada(Txt(qItens.FieldByName("CST_PIS")),
                                                     Txt(qItens.FieldByName("CST_PIS_TRIB_ENT")));
                // The base is declared only when the resolved situation gives a credit; otherwise
                // it is zero. The test uses CST_PIS as just set, so that assignment must come
                // first. COFINS below follows the same pattern with its own situation.
                i.VL_BC_PIS = SituacaoEntradaComCredito(i.CST_PIS) ? Cur(qItens.FieldByName("BASE_CALCULO")) : Currency();
                i.ALIQ_PIS_PERC = Cur(qItens.FieldByName("ALIQ_PIS"));
                i.VL_PIS = Cur(qItens.FieldByName("VALOR_PIS"));
                i.CST_COFINS = SituacaoPisCofinsEntrada(Txt(qItens.FieldByName("CST_COFINS")),
                                                        Txt(qItens.FieldByName("CST_COFINS_TRIB_ENT")));
                i.VL_BC_COFINS =
                    SituacaoEntradaComCredito(i.CST_COFINS) ? Cur(qItens.FieldByName("BASE_CALCULO")) : Currency();
                i.ALIQ_COFINS_PERC = Cur(qItens.FieldByName("ALIQ_COFINS"));
                i.VL_COFINS = Cur(qItens.FieldByName("VALOR_COFINS"));
                i.COD_CTA = "01";
            }
            // Closed here so that the next purchase can bind another CODENT and open the query
            // again.
            qItens.Close();
        }
        // The line total holds its ST already.
        GruposDoDocumento(b, grupos, codEnt, "PERC_ICMS", r.apuracao, true, n.VL_DOC);
    }
}

// Walks from register to day to detail: a C400 per printer, a C405 per daily reduction in the
// period, then its totalizers, its coupons under profile A, and its C490 summary. Children are
// created right after their parent, so the nesting of the loops is also the order of the
// registers.
void TdmEFDFiscal::BlocoC_ECF() {
    auto& r = *run_;
    auto& b = writer_.Bloco_C();
    // Profile and state come from register 0000, which must already be filled. The profile decides
    // the detail: B gives items per totalizer, A gives coupons with their items.
    const auto perfil = writer_.Bloco_0().Registro0000().IND_PERFIL;
    const bool bahia = Trim(writer_.Bloco_0().Registro0000().UF) == "BA";
    auto& reducoes = r.Cache(
        "SELECT CODIGO, DATA, CONTADOR_REINICIO_OPERACAO AS CRO, CONT_REDUCAO AS CRZ, COO_FINAL, GT_FINAL, VENDA_BRUTA"
        " FROM MAPA_RESUMO WHERE CHECKOUT = :CODCAI AND COD_EMP = :CODEMP AND DATA BETWEEN :DATAINI AND :DATAFIN"
        " ORDER BY DATA, CODIGO");
    auto& totalizadores = r.Cache(
        "SELECT I.COD_GRP, I.VALOR, I.INDICE_R03, G.ALIQUOTA_GRP FROM ITENS_MAPA_RESUMO I"
        " LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP WHERE I.CODIGO = :COD ORDER BY I.COD_GRP");
    // Sums one product's sales on a single day, at one register, for one ICMS group. DATAINI is
    // compared with "=" and receives the day of the reduction, not the start of the period.
    auto& itensTot = r.Cache(
        "SELECT I.COD_PRO, U.DESCRICAO, SUM(I.QUANT) AS QUANT, SUM(I.QUANT * (I.VALOR - COALESCE(I.DESCONTO, 0)))"
        " AS VALOR FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE V.DATA_VEN = :DATAINI"
        " AND P.ICMS_CF_EST = :COD_GRP AND V.COD_CAI = :CODCAI AND V.COD_EMP = :CODEMP"
        " AND COALESCE(V.CANCELADA_VEN, 0) = 0 AND COALESCE(I.CANCELADO, 0) = 0 GROUP BY I.COD_PRO, U.DESCRICAO");
    // Cancelled coupons are deliberately not filtered out by this query, because each still needs
    // a C460 with its status.
    auto& vendas = r.Cache(
        "SELECT * FROM VENDAS WHERE DATA_VEN = :DATAINI AND COD_CAI = :COD_CAI AND COD_EMP = :CODEMP"
        " AND CODIFICACAO_FISCAL = '2D' ORDER BY CUPOM_FISCAL_VEN, COD_VEN");
    auto& itensVenda = r.Cache(
        "SELECT I.*, P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP, U.DESCRICAO AS UNID FROM ITENS_VENDA I"
        " JOIN VENDAS V ON V.COD_VEN = I.COD_VEN JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO ="
        " P.CODIGO_UNIDADE_SAIDA WHERE I.COD_VEN = :CODVEN AND V.COD_EMP = :CODEMP ORDER BY I.ORDEM");
    // One register's day: its own sales only (two printers would otherwise count each other's).
    auto& c490 = r.Cache(
        "SELECT P.CST_CF_EST AS CST, P.CFOP_VENDAS_CF_EST AS CFOP, G.ALIQUOTA_GRP AS ALIQ,"
        " SUM(I.VALOR * I.QUANT - COALESCE(I.DESCONTO, 0)) AS TOTAL, SUM(I.VALOR * I.QUANT - COALESCE(I.DESCONTO, 0))"
        " AS BC_ICMS, SUM((I.VALOR * I.QUANT - COALESCE(I.DESCONTO, 0)) * COALESCE(G.ALIQUOTA_GRP, 0) / 100) AS ICMS"
        " FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST WHERE V.COD_EMP = :CODEMP AND V.DATA_VEN = :DATAINI"
        " AND V.COD_CAI = :CODCAI AND V.CODIFICACAO_FISCAL = '2D' AND COALESCE(V.CANCELADA_VEN, 0) = 0"
        " AND COALESCE(I.CANCELADO, 0) = 0 GROUP BY P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP");
    for (auto& cx = *r.qCaixa; !cx.Eof(); cx.Next()) {
        const int codCai = cx.FieldByName("COD_CAI").AsInteger();
        Linha("Processando ECF: " + Txt(cx.FieldByName("R01_MODELO_ECF")) + " - " +
                  Txt(cx.FieldByName("R01_NUMERO_SERIE")),
              kIconeDocumento);
        auto& c400 = b.RegistroC400New();
        c400.COD_MOD = Txt(cx.FieldByName("MODELO"));
        c400.ECF_MOD = Txt(cx.FieldByName("R01_MODELO_ECF"));
        c400.ECF_FAB = Txt(cx.FieldByName("R01_NUMERO_SERIE"));
        c400.ECF_CX = Txt(cx.FieldByName("R01_NUMERO_USUARIO"));
        // Here DATAINI and DATAFIN are the limits of the whole period, while in the queries opened
        // per day below DATAINI is that one day.
        Liga(reducoes, {{"CODCAI", codCai}, {"CODEMP", EmpresaGerada},
                        {"DATAINI", platform::db::Value::Date(FDataIni)},
                        {"DATAFIN", platform::db::Value::Date(FDataFim)}});
        reducoes.Open();
        struct Mapa {
            int codigo;
            platform::sys::TDateTime data;
            int cro, crz, coo;
            Currency gt, bruta;
        };
        // The days are copied out and the query closed before the day's own queries are opened, so
        // its cursor is not held during the nested work. Totalizers and coupons are handled the
        // same way further down.
        std::vector<Mapa> mapas;
        for (; !reducoes.Eof(); reducoes.Next())
            mapas.push_back({reducoes.FieldByName("CODIGO").AsInteger(), reducoes.FieldByName("DATA").AsDateTime(),
                             reducoes.FieldByName("CRO").IsNull() ? 0 : reducoes.FieldByName("CRO").AsInteger(),
                             reducoes.FieldByName("CRZ").IsNull() ? 0 : reducoes.FieldByName("CRZ").AsInteger(),
                             reducoes.FieldByName("COO_FINAL").IsNull() ? 0 : reducoes.FieldByName("COO_FINAL").AsInteger(),
                             Cur(reducoes.FieldByName("GT_FINAL")), Cur(reducoes.FieldByName("VENDA_BRUTA"))});
        reducoes.Close();
        for (const auto& m : mapas) {
            const std::string linhaMapa = "MAPA_RESUMO " + std::to_string(m.codigo);
            // The Bahia C495 needs the day's items by rate; none are made up.
            if (bahia)
                throw EEFDFiscalDados({linhaMapa + ": o registro C495 (Bahia) exige os itens do dia por alíquota,"
                                                   " que a geração não calcula"});
            // One C405 per reduction row, created before the C420, C460 and C490 rows that detail
            // that day.
            auto& c405 = b.RegistroC405New();
            c405.DT_DOC = m.data;
            c405.CRO = m.cro;
            c405.CRZ = m.crz;
            c405.NUM_COO_FIN = m.coo;
            c405.GT_FIN = m.gt;
            c405.VL_BRT = m.bruta;
            totalizadores.ParamByName("COD").SetAsInteger(m.codigo);
            totalizadores.Open();
            struct Tot {
                // The rate comes through a LEFT JOIN, so a totalizer without a matching group has
                // rate zero and gets only its code and value below.
                int grp;
                Currency valor, aliq;
                std::string indice;
            };
            std::vector<Tot> tots;
            for (; !totalizadores.Eof(); totalizadores.Next())
                tots.push_back({totalizadores.FieldByName("COD_GRP").AsInteger(), Cur(totalizadores.FieldByName("VALOR")),
                                Cur(totalizadores.FieldByName("ALIQUOTA_GRP")),
                                Txt(totalizadores.FieldByName("INDICE_R03"))});
            totalizadores.Close();
            for (const auto& t : tots) {
                // Totalizers without movement are left out of the file.
                if (t.valor == Currency()) continue;
                auto& c420 = b.RegistroC420New();
                c420.COD_TOT_PAR = t.indice;
                c420.VLR_ACUM_TOT = t.valor;
                // Only taxed totalizers carry a number and description. "01T1800" with a positive
                // rate enters here; a short code such as "F1", or one with rate zero, stays with
                // just its code and accumulated value.
                if (t.aliq > Currency() && t.indice.find('T') != std::string::npos && t.indice.size() > 4) {
                    // The first two characters must be the totalizer's number. "T1800" passes the
                    // length and "T" tests above but does not begin with a digit, so the run stops
                    // and names the daily map.
                    if (t.indice.size() < 2 || !std::isdigit(static_cast<unsigned char>(t.indice[0])) ||
                        !std::isdigit(static_cast<unsigned char>(t.indice[1])))
                        throw EEFDFiscalDados({linhaMapa + ": totalizador \"" + t.indice + "\" sem número"});
                    // Converts the two leading digits by hand: "12T0700" gives 1 × 10 + 2 = 12.
                    c420.NR_TOT = (t.indice[0] - '0') * 10 + (t.indice[1] - '0');
                    c420.DESCR_NR_TOT = "TOTALIZADOR " + t.indice;
                    if (perfil == efd::TOrviIndPerfil::pfPerfilB) {
                        // The group of the totalizer selects the products sold under it, since the
                        // query compares COD_GRP with the product's ICMS_CF_EST.
                        Liga(itensTot, {{"DATAINI", platform::db::Value::Date(m.data)}, {"COD_GRP", t.grp},
                                        {"CODCAI", codCai}, {"CODEMP", EmpresaGerada}});
                        itensTot.Open();
                        for (; !itensTot.Eof(); itensTot.Next()) {
                            auto& c425 = b.RegistroC425New();
                            c425.COD_ITEM = CodItem(Txt(itensTot.FieldByName("COD_PRO")));
                            c425.QTD = Num(itensTot.FieldByName("QUANT"));
                            c425.UNID = Txt(itensTot.FieldByName("DESCRICAO"));
                            c425.VL_ITEM = Abs(Cur(itensTot.FieldByName("VALOR")));
                        }
                        itensTot.Close();
                    }
                }
            }
            // Coupon by coupon detail exists only for profile A. The day and the register select
            // the coupons, so those of another printer are not listed under this C405.
            if (perfil == efd::TOrviIndPerfil::pfPerfilA) {
                Liga(vendas, {{"DATAINI", platform::db::Value::Date(m.data)}, {"COD_CAI", codCai},
                              {"CODEMP", EmpresaGerada}});
                vendas.Open();
                struct Cupom {
                    int codVen;
                    bool cancelado;
                    std::string num;
                    platform::sys::TDateTime data;
                    Currency total;
                };
                std::vector<Cupom> cupons;
                for (; !vendas.Eof(); vendas.Next())
                    cupons.push_back({vendas.FieldByName("COD_VEN").AsInteger(),
                                      !vendas.FieldByName("CANCELADA_VEN").IsNull() &&
                                          vendas.FieldByName("CANCELADA_VEN").AsInteger() == 1,
                                      Txt(vendas.FieldByName("CUPOM_FISCAL_VEN")),
                                      vendas.FieldByName("DATA_VEN").AsDateTime(), Cur(vendas.FieldByName("TOTAL_VEN"))});
                vendas.Close();
                for (const auto& c : cupons) {
                    auto& c460 = b.RegistroC460New();
                    c460.COD_MOD = "2D";
                    c460.COD_SIT = c.cancelado ? efd::TOrviCodSit::sdCancelado : efd::TOrviCodSit::sdRegular;
                    c460.NUM_DOC = c.num;
                    // A cancelled coupon declares only its model, status and number; date, value
                    // and items are skipped.
                    if (c.cancelado) continue;
                    c460.DT_DOC = c.data;
                    c460.VL_DOC = c.total;
                    Liga(itensVenda, {{"CODVEN", c.codVen}, {"CODEMP", EmpresaGerada}});
                    itensVenda.Open();
                    for (; !itensVenda.Eof(); itensVenda.Next()) {
                        const auto& canc = itensVenda.FieldByName("CANCELADO");
                        // Cancelled items of a valid coupon are skipped; a null mark counts as not
                        // cancelled. This is why QTD_CANC is always zero in the rows that remain.
                        if (!canc.IsNull() && canc.AsInteger() == 1) continue;
                        auto& c470 = b.registroC470New();
                        c470.COD_ITEM = CodItem(Txt(itensVenda.FieldByName("COD_PRO")));
                        c470.QTD = Num(itensVenda.FieldByName("QUANT"));
                        c470.QTD_CANC = 0;
                        c470.UNID = Txt(itensVenda.FieldByName("UNID"));
                        const Currency valor = Cur(itensVenda.FieldByName("VALOR")) -
                                               Cur(itensVenda.FieldByName("DESCONTO"));
                        c470.VL_ITEM = Abs(Currency::FromDouble(valor.ToDouble() * c470.QTD));
                        c470.CST_ICMS = Txt(itensVenda.FieldByName("CST_CF_EST"));
                        c470.CFOP = Txt(itensVenda.FieldByName("CFOP_VENDAS_CF_EST"));
                        c470.ALIQ_ICMS = Cur(itensVenda.FieldByName("ALIQUOTA_GRP"));
                    }
                    itensVenda.Close();
                }
            }
            // Runs for all profiles, after the day's details. It is bound to both the day and the
            // register, so the groups belong to this C405 alone.
            Liga(c490, {{"CODEMP", EmpresaGerada}, {"DATAINI", platform::db::Value::Date(m.data)}, {"CODCAI", codCai}});
            c490.Open();
            for (; !c490.Eof(); c490.Next()) {
                auto& g = b.RegistroC490New();
                g.CST_ICMS = Txt(c490.FieldByName("CST"));
                g.CFOP = Txt(c490.FieldByName("CFOP"));
                g.ALIQ_ICMS = Cur(c490.FieldByName("ALIQ"));
                g.VL_OPR = Cur(c490.FieldByName("TOTAL"));
                g.VL_BC_ICMS = Cur(c490.FieldByName("BC_ICMS"));
                g.VL_ICMS = Cur(c490.FieldByName("ICMS"));
                // For printer sales only the C490 feeds the tax totals. C420, C425, C460 and C470
                // show the same sales in other cuts, and adding them too would count the tax more
                // than once.
                r.apuracao.Soma(g.CFOP, g.VL_ICMS);
            }
            c490.Close();
        }
    }
}

}  // namespace backoffice::fiscal
