// Block C of the EFD Contribuições file: per company one C010 with its invoices and
// purchases (C100/C170) and its fiscal printers' daily summaries (C400/C405 with the
// PIS and COFINS of each product, C481/C485). The NF-e program's block has no
// fiscal printers and closes itself when the company has no document.
#include "backoffice/fiscal/efd_contrib.h"

#include "backoffice/fiscal/efd_contrib_consulta.h"
#include "backoffice/fiscal/efd_contrib_regras.h"
#include "backoffice/fiscal/regras_sped.h"

#include <common/nota_calculo.h>
#include <platform/db/lookup.h>

#include <tuple>

namespace backoffice::fiscal {

using namespace efd_contrib_detail;
using namespace ::fiscal::sped::efdcontrib;

namespace {

// A note cancelled at SEFAZ stays declared ("02") after its cancellation here marked it too.
const std::string kSqlNFSaidas =
    "select N.* from NOTA_FISCAL N where " + NotaDoPeriodo("N", true) + " order by N.NUMERO_NOTA_NF";

// The left join keeps an item whose product is missing; its product columns then read as empty.
// The product's codes get aliases of their own (CSOSN1, the _PRO ones) because I.* already brings
// columns with the plain names, and NotasSaida needs both to fall back from one to the other.
const std::string kSqlItensNFSaida =
    "select I.*, P.NOME_PRO, P.CSOSN as CSOSN1, P.CST_IPI as CST_IPI_PRO, P.CST_PIS as CST_PIS_PRO, "
    "P.CST_COFINS as CST_COFINS_PRO from ITENS_NOTA_FISCAL I left join PRODUTO P on P.COD_PRO = I.COD_PRO "
    "where I.COD_NF = :CODNF order by I.ORDEM";

// Purchases enter the period by their entry date, whereas NotaDoPeriodo selects invoices by issue
// date. A purchase issued on 30 January and entered on 2 February therefore belongs to February,
// with January still shown as its DT_DOC.
const std::string kSqlNFEntradas =
    "select E.* from ENTRADAS E where E.COD_EMP = :CODEMP and E.DATAENT_ENT between :DATAINI and :DATAFIN "
    "order by E.DATAENT_ENT, E.COD_ENT";

const std::string kSqlItensNFEntradas =
    "select I.*, P.NOME_PRO, P.CST_IPI as CST_IPI_PRO, P.CST_PIS as CST_PIS_PRO, P.CST_COFINS as CST_COFINS_PRO, "
    "G.ALIQUOTA_GRP as ALIQ_ICMS," + std::string(kColunasQuantidadeEntrada) + "," + kColunasPisCofinsEntrada +
    " from ITENS_ENTRADA I left join PRODUTO P on P.COD_PRO = I.COD_PRO left join GRUPO_ICMS G on G.COD_GRP = "
    "I.COD_GRP where I.COD_ENT = :CODENT order by I.ORDEM";

// The exists test gives one row per register however many daily maps it has, and leaves out a
// register without a map in the period, so no C400 is opened without a C405 to go under it.
const std::string kSqlCaixa =
    "select C.COD_CAI, C.R01_MODELO_ECF, C.R01_NUMERO_SERIE, C.R01_NUMERO_USUARIO, '2D' as MODELO from CAIXA C "
    "where C.COD_EMP = :CODEMP and exists (select 1 from MAPA_RESUMO M where M.CHECKOUT = C.COD_CAI and "
    "M.COD_EMP = :CODEMP and M.DATA between :DATAINI and :DATAFIN) order by C.COD_CAI";

// One row becomes one C405, in date order; CODIGO keeps the order stable when two rows share a
// date.
const std::string kSqlReducoes =
    "select CODIGO, DATA, CONTADOR_REINICIO_OPERACAO as CRO, CONT_REDUCAO as CRZ, COO_FINAL, GT_FINAL, "
    "VENDA_BRUTA from MAPA_RESUMO where CHECKOUT = :CODCAI and COD_EMP = :CODEMP and DATA between :DATAINI and "
    ":DATAFIN order by DATA, CODIGO";

// The register's fiscal-printer coupons of one day per product and CST: the net amount
// of each item (quantity times price less its discount), cancelled sales and items left
// out. Only coupons (model 2D): an NFC-e of the register is in C100/C175 already.
std::string SqlC48x(const char* cst, const char* aliq) {
    // The two arguments are pasted into the SQL as column names, so they must stay literals from
    // this code and never data. The discount needs its coalesce: a null would make the whole
    // expression null and sum would skip the item. An item of 3 x 10.00 with 2.00 off adds 28.00.
    // The date bounds come from kVendaValida, which lets Ecfs narrow them to one day.
    return std::string("select P.") + cst + " as CST, P." + aliq + " as ALIQ, P.COD_PRO, "
           "sum(IV.QUANT * IV.VALOR - coalesce(IV.DESCONTO, 0)) as TOTAL from ITENS_VENDA IV "
           "join VENDAS V on V.COD_VEN = IV.COD_VEN join PRODUTO P on P.COD_PRO = IV.COD_PRO "
           "where V.COD_CAI = :CODCAI and V.CODIFICACAO_FISCAL = '2D' and " + kVendaValida + " group by P." + cst + ", P." + aliq +
           ", P.COD_PRO order by P.COD_PRO";
}

// The NFC-e of the company's period (sent ones: an off-line sale has no authorised key yet).
const std::string kSqlNFCe =
    "select V.COD_VEN, V.NFCE_NUM, V.NFCE_SERIE, V.CHAVE_NFCE, V.DATA_VEN, V.DATA_HORA_INS, V.CANCELADA_VEN, "
    "V.TOTAL_VEN, V.DESCONTO_VEN from VENDAS V where V.COD_EMP = :CODEMP and V.DATA_VEN between :DATAINI and "
    ":DATAFIN and coalesce(V.OFFLINE, 0) <> 1 and V.NFCE_NUM is not null order by V.NFCE_SERIE, V.NFCE_NUM, "
    "V.COD_VEN";

// Documents in either situation are declared by their identification alone: NotasSaida and NFCe
// test this after the number, key and dates, then move on without values or child registers.
bool Cancelada(TOrviCodSit s) { return s == TOrviCodSit::sdfCancelado || s == TOrviCodSit::sdfInutilizado; }

// The invoice's situation: cancelled first, then voided numbering, else regular.
TOrviCodSit SituacaoNota(const db::DataSet& q) {
    // Either mark is enough. The query admits a note with CANCELADA_NF 'N' or STATUS_CANCELADO
    // 'S', so one marked 'S' in both columns arrives here and is declared cancelled, while one
    // with CANCELADA_NF 'S' alone was already left out by the query.
    if (Txt(q, "CANCELADA_NF") == "S" || Txt(q, "STATUS_CANCELADO") == "S") return TOrviCodSit::sdfCancelado;
    if (Txt(q, "STATUS_INUTILIZADO") == "S") return TOrviCodSit::sdfInutilizado;
    return TOrviCodSit::sdfRegular;
}

// Everything other than "2", "3" and "4" falls to the issuer, including "1" and an empty or null
// column.
TOrviIndFrt FreteNota(const std::string& conta) {
    if (conta == "2") return TOrviIndFrt::tfPorContaDestinatario;
    if (conta == "3") return TOrviIndFrt::tfPorContaTerceiros;
    if (conta == "4") return TOrviIndFrt::tfSemCobrancaFrete;
    return TOrviIndFrt::tfPorContaEmitente;
}

// The PIS and COFINS of one C170: their CSTs through the converters, base, rate and
// amount; no quantity base.
struct PisCofinsItem {
    // Callers fill this by position in a braced list, and the PIS and COFINS halves have the same
    // types. Changing the order of the fields would still compile and would put one tax's figures
    // under the other.
    std::string cstPis;
    Currency bcPis, aliqPis, vlPis;
    std::string cstCofins;
    Currency bcCofins, aliqCofins, vlCofins;
};

// Shared by invoices and purchases so that both fill the tax part of a C170 alike. It copies base,
// rate and amount as given and recalculates nothing; the callers decide which base applies.
void PreenchePisCofins(TRegistroC170& i, const PisCofinsItem& t) {
    i.CST_PIS = ConverteCSTPIS(t.cstPis);
    i.VL_BC_PIS = t.bcPis;
    i.ALIQ_PIS_PERC = t.aliqPis;
    i.QUANT_BC_PIS = Currency();
    i.ALIQ_PIS_R = Currency();
    i.VL_PIS = t.vlPis;
    i.CST_COFINS = ConverteCSTCOFINS(t.cstCofins);
    i.VL_BC_COFINS = t.bcCofins;
    i.ALIQ_COFINS_PERC = t.aliqCofins;
    i.QUANT_BC_COFINS = Currency();
    i.ALIQ_COFINS_R = Currency();
    i.VL_COFINS = t.vlCofins;
    i.COD_CTA = "01";
}

// Each group of a C481/C485 query: total, rate, the tax on the total, CST as stored
// and the product.
template <class F>
void Grupos(db::DataSet& q, F&& f) {
    for (; !q.Eof(); q.Next()) {
        // The total is rounded before the tax is taken, so the declared base times the declared
        // rate reproduces the declared amount. Half-even rounding settles exact halves: 10.00 at
        // 1.65% is 0.165 and becomes 0.16.
        const Currency total = Val(q, "TOTAL").RoundHalfEven(2);
        const Currency aliq = Val(q, "ALIQ");
        f(total, aliq, (total * aliq / Currency(100)).RoundHalfEven(2), Bruto(q, "CST"), Int(q, "COD_PRO"));
    }
}

}  // namespace

// Handles the single company in EmpresaGera and is meant to run once per company. All the lists
// are opened first, because the block's indicator depends on whether any of them has a row. The
// New calls take no parent, so the order of the calls is what places documents under their C010
// and items under their document.
void TDMefd::Bloco_C() {
    Linha("Processando bloco C", kIconeEtapa);
    auto& bc = PisCofins_->Bloco_C();
    Consulta notas(*db_, *TREfd_, kSqlNFSaidas);
    notas.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    Consulta entradas(*db_, *TREfd_, kSqlNFEntradas);
    entradas.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    Consulta caixas(*db_, *TREfd_, kSqlCaixa);
    // In the NF-e program this query and the NFC-e one stay closed. Code below must test
    // ProgramaNFe before touching either, as the condition of the empty case does through its
    // short circuit.
    if (!ProgramaNFe) caixas.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    Consulta nfce(*db_, *TREfd_, kSqlNFCe);
    if (!ProgramaNFe) nfce.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    if (notas.Eof() && entradas.Eof() && (ProgramaNFe || (caixas.Eof() && nfce.Eof()))) {
        // A company without documents leaves the indicator to the others of the run:
        // the block has data as soon as one company has documents.
        if (!cComDados_) bc.RegistroC001New().IND_MOV = TOrviIndMov::imSemDados;
        if (ProgramaNFe) PisCofins_->WriteBloco_C(true);
        return;
    }
    // Remembered across the companies of the run. If the first company is empty, the second has
    // invoices and the third is empty, the indicator is set to no data, then to with data, and the
    // third leaves it alone.
    cComDados_ = true;
    bc.RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
    auto& c010 = bc.RegistroC010New();
    // The CNPJ is stored with its punctuation and declared without it.
    c010.CNPJ = Trim(common::RetiraMascara(
        db::QueryString(*TREfd_, "select CNPJ_EMP from EMPRESA where COD_EMP = :CODEMP",
                        {{"CODEMP", db::Value(EmpresaGera)}})));
    c010.IND_ESCRI = TOrviIndEscrituracao::IndEscriIndividualizado;
    // Each list was opened above and is read once, forward, from its first row. The C100 registers
    // of all three kinds come before the fiscal printers' C400.
    NotasSaida(notas);
    if (!ProgramaNFe) NFCe(nfce);
    NotasEntrada(entradas);
    if (!ProgramaNFe) Ecfs(caixas);
}

// Writes a C100 for each invoice and, unless it is cancelled or voided, a C170 for each of its
// items. One item query serves the whole loop and is reopened with each invoice's COD_NF.
void TDMefd::NotasSaida(db::DataSet& notas) {
    auto& bc = PisCofins_->Bloco_C();
    Consulta itens(*db_, *TREfd_, kSqlItensNFSaida);
    for (; !notas.Eof(); notas.Next()) {
        if (ProgramaNFe)
            Linha("Processando Nota: " + Txt(notas, "NUMERO_NOTA_NF"), kIconeEtapa);
        else
            Linha("Processando Nota Saida: " + Txt(notas, "NUMERO_NOTA_NF"), kIconeDocumento);
        auto& c = bc.RegistroC100New();
        // Types below 5 are exits and the rest are entries issued by the company itself. A null
        // type reads as 0 and so counts as an exit.
        c.IND_OPER = Int(notas, "TIPO_NOTA_FISCAL") < 5 ? TOrviIndTipoOper::tpSaidaPrestacao
                                                         : TOrviIndTipoOper::tpEntradaAquisicao;
        c.IND_EMIT = TOrviEmitente::edEmissaoPropria;
        c.COD_MOD = Txt(notas, "CODIFICACAO_FISCAL");
        c.COD_SIT = SituacaoNota(notas);
        c.SER = Txt(notas, "SERIE_NOTA");
        c.NUM_DOC = Nove(Int(notas, "NUMERO_NOTA_NF"));
        c.CHV_NFE = ProcessaChave(Txt(notas, "CHAVE_ACESSO_NFE"));
        c.DT_DOC = Data(notas, "DATA_EMISSAO_NF");
        // A note without an exit date takes its issue date, so DT_E_S is not left at zero for it.
        c.DT_E_S = notas.FieldByName("DATA_SAIDA_NF").IsNull() ? c.DT_DOC : Data(notas, "DATA_SAIDA_NF");
        // This must come before the participant check: a cancelled or voided note may have neither
        // customer nor supplier, and that must not stop the run.
        if (Cancelada(c.COD_SIT)) continue;
        const int codNF = Int(notas, "COD_NF");
        // Customers and suppliers are numbered separately, so suppliers carry an "F": customer 12
        // is "12" and supplier 12 is "F12". The customer wins when both are filled. The
        // participant register has to use the same codes.
        c.COD_PART = notas.FieldByName("COD_CLI").IsNull() ? "F" + Txt(notas, "COD_FOR") : Txt(notas, "COD_CLI");
        // A lone "F" means that both codes were null. Raising here ends the whole run, which Gera
        // then undoes, instead of declaring an invoice with no participant.
        if (c.COD_PART == "F")
            throw sys::Exception("A nota fiscal " + Txt(notas, "NUMERO_NOTA_NF") +
                                 " não tem cliente nem fornecedor: informe o destinatário antes de gerar o Sped "
                                 "Pis Cofins.");
        c.VL_DOC = Val(notas, "VALOR_TOTAL_NF");
        c.IND_PGTO = BuscaPag(codNF) ? TOrviIndPgto::tpPrazo : TOrviIndPgto::tpVista;
        c.VL_DESC = Val(notas, "DESCONTO_NF");
        c.VL_ABAT_NT = Currency();
        c.VL_MERC = Val(notas, "VALOR_TOTAL_PROD_NF");
        c.IND_FRT = FreteNota(Txt(notas, "FRETE_CONTA_NF"));
        c.VL_FRT = Val(notas, "VALOR_FRETE_NF");
        c.VL_SEG = Val(notas, "VALOR_SEGURO_NF");
        c.VL_OUT_DA = Val(notas, "OUTRAS_DESPESAS_NF");
        c.VL_BC_ICMS = Val(notas, "BASE_CALCULO_ICMS_NF");
        c.VL_ICMS = Val(notas, "VALOR_ICMS_NF");
        c.VL_BC_ICMS_ST = Val(notas, "BASE_SUBST_NF");
        c.VL_ICMS_ST = Val(notas, "VALOR_SUBST_NF");
        c.VL_IPI = Val(notas, "VALOR_IPI_NF");
        c.VL_PIS = Val(notas, "VALOR_PIS");
        c.VL_COFINS = Val(notas, "VALOR_COFINS");
        c.VL_PIS_ST = Currency();
        c.VL_COFINS_ST = Currency();
        // The query is still open from the previous invoice; it is closed so that the next Open
        // runs again with the new COD_NF.
        itens.Close();
        itens.P("CODNF", codNF).Open();
        // The item number is counted here and not taken from ORDEM, which gives the sequence
        // alone. Items with ORDEM 1, 3 and 7 become "001", "002" and "003".
        for (int n = 1; !itens.Eof(); itens.Next(), ++n) {
            auto& i = bc.RegistroC170New();
            i.NUM_ITEM = Tres(n);
            i.COD_ITEM = CodItemEfd(Int(itens, "COD_PRO"), ProgramaNFe);
            i.DESCR_COMPL = Txt(itens, "NOME_PRO");
            i.QTD = Val(itens, "QUANT");  // with its decimals, as the invoice has it
            i.UNID = Txt(itens, "UNIDADE");
            // The item's goods (its NF-e's vProd) and its discount, whichever program wrote the note:
            // VALOR_TOTAL holds more (IPI, ST, and in the back office the discount taken off).
            const Currency mercadoria = common::notas::MercadoriaDoItem(Val(itens, "QUANT"), Val(itens, "UNIT"));
            // The goods value stays gross and the discount goes in its own field, so the discount
            // must not be subtracted here as well.
            i.VL_ITEM = mercadoria;
            i.VL_DESC = Val(itens, "DESCONTO").RoundHalfEven(2);
            i.IND_MOV = TOrviIndMovFisica::mfSim;
            // The item's codes as its NF-e declares them: the item's, else (a note stored without
            // them) its product's. A CFOP of the Simples Nacional takes the CSOSN, any other the CST.
            const auto codigo = [&](const char* doItem, const char* doProduto) {
                // Inside the lambda, c is the code's text and hides the C100 of the same name. Txt
                // trims, so a column holding just blanks counts as empty and gives way to the
                // product's.
                const std::string c = Txt(itens, doItem);
                return c.empty() ? Txt(itens, doProduto) : c;
            };
            const std::string csosn = codigo("CSOSN", "CSOSN1");
            // CSOSN(...) is the member function that looks at the CFOP, while csosn is the code
            // found above. Only the CSOSN falls back to the product; the CST is taken from the
            // item as it stands.
            i.CST_ICMS = ConverteCST(CSOSN(Int(itens, "COD_CFO")) ? csosn : Txt(itens, "CST"));
            i.CFOP = Txt(itens, "COD_CFO");
            i.COD_NAT.clear();
            i.VL_BC_ICMS = Val(itens, "BASE_CALCULO");
            i.ALIQ_ICMS = Val(itens, "ALIQ");
            i.VL_ICMS = Val(itens, "VALOR_ICMS");
            i.VL_BC_ICMS_ST = Val(itens, "BASE_SUBTRIB");
            i.ALIQ_ST = Val(itens, "VR_AGREGADO");
            i.VL_ICMS_ST = Val(itens, "VALOR_SUBTRIB");
            i.IND_APUR = TOrviApuracaoIPI::iaMensal;
            const std::string cstIpi = codigo("CST_IPI", "CST_IPI_PRO");
            i.CST_IPI = ConverteIPI(cstIpi);
            i.COD_ENQ.clear();
            // The IPI's base is the goods, as the NF-e declares it (vIPI = vBC × pIPI); under a CST
            // without IPI neither base nor rate.
            if (common::notas::IpiTributado(cstIpi)) i.ALIQ_IPI = Val(itens, "ALIQ_IPI");
            // This reads the rate set just above, so that step has to come first. Without a taxed
            // CST the new register's rate stays zero and so does the base; a taxed CST with a zero
            // rate gives the same. Goods of 200.00 at 5% declare a base of 200.00. The amount
            // below comes from the item as stored.
            i.VL_BC_IPI = i.ALIQ_IPI > Currency() ? mercadoria : Currency();
            i.VL_IPI = Val(itens, "VALOR_IPI");
            // The bases are those stored on the item for each tax, unlike NotasEntrada, where both
            // taxes start from one base. The list follows the field order of PisCofinsItem.
            PreenchePisCofins(i, {codigo("CST_PIS", "CST_PIS_PRO"), Val(itens, "BC_PIS"), Val(itens, "ALIQ_PIS"),
                                  Val(itens, "VALOR_PIS"), codigo("CST_COFINS", "CST_COFINS_PRO"), Val(itens, "BC_COFINS"),
                                  Val(itens, "ALIQ_COFINS"), Val(itens, "VALOR_COFINS")});
        }
    }
    itens.Close();
}

// Declares each NFC-e as a C100 without a participant or item registers. Its items are summed into
// C175 groups, and the PIS and COFINS of the C100 are the sums of those groups.
void TDMefd::NFCe(db::DataSet& vendas) {
    auto& bc = PisCofins_->Bloco_C();
    // Type 0, or a company with no type filled in, counts as Simples. It is read once because
    // every sale in this list belongs to the same company.
    const bool simples = db::QueryValue(*TREfd_, "select coalesce(TIPO_EMP, 0) from EMPRESA where COD_EMP = :CODEMP",
                                        {{"CODEMP", db::Value(EmpresaGera)}})
                             ->AsInteger() == 0;
    LeitorNFCe leitor(*db_, *TREfd_);
    for (; !vendas.Eof(); vendas.Next()) {
        Linha("Processando NFCe: " + Txt(vendas, "NFCE_NUM"), kIconeDocumento);
        auto& c = bc.RegistroC100New();
        c.IND_OPER = TOrviIndTipoOper::tpSaidaPrestacao;
        c.IND_EMIT = TOrviEmitente::edEmissaoPropria;
        c.COD_MOD = "65";
        const bool semChave = vendas.FieldByName("CHAVE_NFCE").IsNull();
        // Cancellation is tested first, so a cancelled sale without a key is still declared
        // cancelled. A missing key can be read as a voided number because the query has already
        // left out the off-line sales.
        c.COD_SIT = !vendas.FieldByName("CANCELADA_VEN").IsNull() && Int(vendas, "CANCELADA_VEN") == 1
                        ? TOrviCodSit::sdfCancelado
                    : semChave ? TOrviCodSit::sdfInutilizado
                               : TOrviCodSit::sdfRegular;
        c.SER = Txt(vendas, "NFCE_SERIE");
        c.NUM_DOC = Nove(vendas.FieldByName("NFCE_NUM").AsInt64());
        c.CHV_NFE = semChave ? std::string() : ProcessaChave(Txt(vendas, "CHAVE_NFCE"));
        c.DT_DOC = Data(vendas, "DATA_VEN");
        c.DT_E_S = c.DT_DOC;
        // Skips the reader too, so the items of a cancelled or voided sale are not read and no
        // C175 is written for it.
        if (Cancelada(c.COD_SIT)) continue;
        // The figures the NFC-e itself declares (the same the EFD ICMS/IPI file gives).
        const DocumentoNFCe d =
            leitor.Le(Int(vendas, "COD_VEN"), Val(vendas, "TOTAL_VEN"), Val(vendas, "DESCONTO_VEN"), simples);
        c.VL_DOC = d.vlDoc;
        c.VL_DESC = d.vlDesc;
        c.VL_MERC = d.vlMerc;
        c.VL_OUT_DA = d.vlOutDa;
        c.VL_BC_ICMS = d.vlBcIcms;
        c.VL_ICMS = d.vlIcms;
        c.IND_PGTO = TOrviIndPgto::tpVista;
        c.IND_FRT = TOrviIndFrt::tfSemCobrancaFrete;
        // One C175 per CFOP and the products' PIS and COFINS, on the items' net.
        struct Grupo {
            // The first five fields form the key and total is what accumulates. A field added to
            // the key must also go into the std::tie below, or groups that differ in it would be
            // merged.
            std::string cfop, cstPis, cstCofins;
            Currency aliqPis, aliqCofins, total;
        };
        std::vector<Grupo> grupos;
        for (const auto& i : d.itens)
            GrupoOrdenado(grupos, Grupo{i.cfop, i.cstPis, i.cstCofins, i.aliqPis, i.aliqCofins, {}}, [](const Grupo& x) {
                // Two items of CFOP 5102 with the same CSTs and rates, net 10.00 and 5.00, share
                // one group of 15.00. If the second had another PIS CST or rate, it would open a
                // group of its own.
                return std::tie(x.cfop, x.cstPis, x.cstCofins, x.aliqPis, x.aliqCofins);
            }).total += i.liquido;
        Currency pis, cofins;
        for (const auto& g : grupos) {
            // Items are added unrounded and the group is rounded once, before the taxes. A group
            // of 15.00 at 1.65% gives 0.2475, declared as 0.25, and at 7.6% gives 1.14.
            const Currency total = g.total.RoundHalfEven(2);
            const Currency vlPis = (total * g.aliqPis / Currency(100)).RoundHalfEven(2);
            const Currency vlCofins = (total * g.aliqCofins / Currency(100)).RoundHalfEven(2);
            auto& r = bc.RegistroC175New();
            r.CFOP = g.cfop;
            r.VL_OPR = total;
            // The total is already net of discounts, so declaring a discount here would count it
            // twice.
            r.VL_DESC = Currency();
            r.CST_PIS = ConverteCSTPIS(g.cstPis);
            r.VL_BC_PIS = total;
            r.ALIQ_PIS = g.aliqPis;
            r.VL_PIS = vlPis;
            r.CST_COFINS = ConverteCSTCOFINS(g.cstCofins);
            r.VL_BC_COFINS = total;
            r.ALIQ_COFINS = g.aliqCofins;
            r.VL_COFINS = vlCofins;
            r.COD_CTA = "01";
            pis += vlPis;
            cofins += vlCofins;
        }
        // Adding up the rounded group amounts makes the C100 agree with its C175 to the cent. The
        // reference c is used here after the C175 registers were created, so the writer must not
        // move a C100 when it adds children.
        c.VL_PIS = pis;
        c.VL_COFINS = cofins;
    }
}

// Writes one C100 per purchase, each declared regular and issued by a third party, with a C170 for
// each item. It follows the pattern of NotasSaida, but the amounts come from the entry's own
// columns.
void TDMefd::NotasEntrada(db::DataSet& entradas) {
    auto& bc = PisCofins_->Bloco_C();
    Consulta itens(*db_, *TREfd_, kSqlItensNFEntradas);
    for (; !entradas.Eof(); entradas.Next()) {
        const std::string numero = Txt(entradas, "NUMNF_ENT");
        Linha("Processando Nota Ent: " + numero, ProgramaNFe ? kIconeEtapa : kIconeDocumento);
        std::int64_t num = 0;
        // The number is stored as text, so it is checked before conversion. Empty text, or a value
        // such as "12A", raises and ends the run. The limit of 18 digits keeps std::stoll within
        // 64 bits, whose largest value has 19.
        if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos ||
            numero.size() > 18)
            throw sys::Exception("'" + numero + "' is not a valid integer value");
        num = std::stoll(numero);
        const int codEnt = Int(entradas, "COD_ENT");
        auto& c = bc.RegistroC100New();
        c.IND_OPER = TOrviIndTipoOper::tpEntradaAquisicao;
        c.IND_EMIT = TOrviEmitente::edTerceiros;
        c.COD_PART = "F" + Txt(entradas, "COD_FOR");
        c.COD_MOD = Txt(entradas, "CODIFICACAO_FISCAL");
        c.COD_SIT = TOrviCodSit::sdfRegular;
        c.SER = Txt(entradas, "SERIE_ENT");
        c.NUM_DOC = Nove(num);
        c.CHV_NFE = ProcessaChave(Txt(entradas, "CHAVE_NFE"));
        c.DT_DOC = Data(entradas, "DATAEMI_ENT");
        c.DT_E_S = Data(entradas, "DATAENT_ENT");
        c.VL_DOC = Val(entradas, "TOTAL_ENT");
        c.IND_PGTO = BuscaPagENT(codEnt) ? TOrviIndPgto::tpPrazo : TOrviIndPgto::tpVista;
        c.VL_DESC = Val(entradas, "DESC_ENT");
        c.VL_ABAT_NT = Currency();
        c.VL_MERC = Val(entradas, "TOTAL_PRODUTOS");
        c.IND_FRT = TOrviIndFrt::tfPorContaDestinatario;
        c.VL_FRT = Val(entradas, "FRETE_ENT");
        c.VL_SEG = Val(entradas, "VL_SEG").RoundHalfEven(2);
        c.VL_OUT_DA = Val(entradas, "ACRES_ENT");
        c.VL_BC_ICMS = Val(entradas, "BC_ICMS").RoundHalfEven(2);
        c.VL_ICMS = Val(entradas, "VL_ICMS").RoundHalfEven(2);
        c.VL_BC_ICMS_ST = Val(entradas, "BASE_SUB_TRIB");
        c.VL_ICMS_ST = Val(entradas, "VALOR_ICMS_SUB");
        c.VL_IPI = Val(entradas, "VL_IPI").RoundHalfEven(2);
        c.VL_PIS = Val(entradas, "VALOR_PIS");
        c.VL_COFINS = Val(entradas, "VALOR_COFINS");
        c.VL_PIS_ST = Currency();
        c.VL_COFINS_ST = Currency();
        itens.Close();
        itens.P("CODENT", codEnt).Open();
        for (int n = 1; !itens.Eof(); itens.Next(), ++n) {
            auto& i = bc.RegistroC170New();
            i.NUM_ITEM = Tres(n);
            i.COD_ITEM = CodItemEfd(Int(itens, "COD_PRO"), ProgramaNFe);
            i.DESCR_COMPL = Txt(itens, "NOME_PRO");
            // The fields themselves are passed, not their values through Val or Txt, so a null
            // quantity or unit can still be told from zero or empty text.
            const QuantidadeEfd qtd =
                QuantidadeDaEntrada(itens.FieldByName("QTD_EFD_PRO"), itens.FieldByName("QTD_EFD_NOTA"),
                                    itens.FieldByName("UNID_EFD_PRO"), itens.FieldByName("UNID_EFD_ENT"));
            i.QTD = Currency::FromDouble(qtd.qtd);
            i.UNID = qtd.unid;
            i.VL_ITEM = MercadoriaDaEntrada(Val(itens, "VALOR_TOTAL"), Val(itens, "VALOR_DESCONTO"),
                                            Val(itens, "VALOR_SUB_TRIBUTARIA"));
            i.VL_DESC = Val(itens, "VALOR_DESCONTO");
            i.IND_MOV = TOrviIndMovFisica::mfSim;
            i.CST_ICMS = ConverteCST(Txt(itens, "CST"));
            i.CFOP = Txt(itens, "COD_CFOP");
            i.COD_NAT.clear();
            // The item's one base serves ICMS, IPI, PIS and COFINS.
            const Currency base = Val(itens, "BASE_CALCULO").RoundHalfEven(2);
            i.VL_BC_ICMS = base;
            i.ALIQ_ICMS = Val(itens, "PERC_ICMS");
            i.VL_ICMS = Val(itens, "VALOR_ICMS").RoundHalfEven(2);
            i.VL_BC_ICMS_ST = Val(itens, "BC_ST").RoundHalfEven(2);
            i.ALIQ_ST = Val(itens, "PERC_ST").RoundHalfEven(2);
            i.VL_ICMS_ST = Val(itens, "VALOR_SUB_TRIBUTARIA").RoundHalfEven(2);
            i.IND_APUR = TOrviApuracaoIPI::iaMensal;
            // The IPI situation is the product's, while the rate and amount below are the item's.
            i.CST_IPI = ConverteIPI(Txt(itens, "CST_IPI_PRO"));
            i.COD_ENQ.clear();
            i.VL_BC_IPI = base;
            i.ALIQ_IPI = Val(itens, "PERC_IPI");
            i.VL_IPI = Val(itens, "VALOR_IPI");
            // An entry's own situation (never the product's exit one); no credit, no base.
            const std::string cstPis = SituacaoPisCofinsEntrada(Txt(itens, "CST_PIS"), Txt(itens, "CST_PIS_TRIB_ENT"));
            const std::string cstCofins =
                SituacaoPisCofinsEntrada(Txt(itens, "CST_COFINS"), Txt(itens, "CST_COFINS_TRIB_ENT"));
            // Each tax decides on its own base: with credit for PIS but not for COFINS, PIS gets
            // the item's base and COFINS gets zero. The rates and amounts are passed as stored in
            // both cases.
            PreenchePisCofins(i, {cstPis, SituacaoEntradaComCredito(cstPis) ? base : Currency(), Val(itens, "ALIQ_PIS"),
                                  Val(itens, "VALOR_PIS"), cstCofins,
                                  SituacaoEntradaComCredito(cstCofins) ? base : Currency(), Val(itens, "ALIQ_COFINS"),
                                  Val(itens, "VALOR_COFINS")});
        }
    }
    itens.Close();
}

// Works in three levels: a C400 per register, a C405 per daily map, and under each map the
// products' C481 and C485. The three queries are built once and reopened with new parameters as
// the loops advance.
void TDMefd::Ecfs(db::DataSet& caixas) {
    auto& bc = PisCofins_->Bloco_C();
    Consulta reducoes(*db_, *TREfd_, kSqlReducoes);
    Consulta pis(*db_, *TREfd_, SqlC48x("CST_PIS", "ALIQUOTA_PIS"));
    Consulta cofins(*db_, *TREfd_, SqlC48x("CST_COFINS", "ALIQUOTA_COFINS"));
    for (; !caixas.Eof(); caixas.Next()) {
        Linha("Processando ECF: " + Txt(caixas, "R01_MODELO_ECF") + " - " + Txt(caixas, "R01_NUMERO_SERIE"),
              kIconeDocumento);
        const int codCai = Int(caixas, "COD_CAI");
        auto& c400 = bc.RegistroC400New();
        c400.COD_MOD = Txt(caixas, "MODELO");
        c400.ECF_MOD = Txt(caixas, "R01_MODELO_ECF");
        c400.ECF_FAB = Txt(caixas, "R01_NUMERO_SERIE");
        c400.ECF_CX = Int(caixas, "R01_NUMERO_USUARIO");
        reducoes.Close();
        reducoes.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).P("CODCAI", codCai).Open();
        for (; !reducoes.Eof(); reducoes.Next()) {
            auto& c405 = bc.RegistroC405New();
            const TDateTime dia = Data(reducoes, "DATA");
            c405.DT_DOC = dia;
            c405.CRO = Int(reducoes, "CRO");
            c405.CRZ = Int(reducoes, "CRZ");
            c405.NUM_COO_FIN = Int(reducoes, "COO_FINAL");
            c405.GT_FIN = Val(reducoes, "GT_FINAL");
            c405.VL_BRT = Val(reducoes, "VENDA_BRUTA");
            // Each map takes the items of its own day.
            for (Consulta* q : {&pis, &cofins}) {
                q->Close();
                // Both bounds are the map's day. With the run's whole period here, every C405 of
                // the month would repeat the sales of all its days.
                q->Periodo(dia, dia, EmpresaGera).P("CODCAI", codCai).Open();
            }
            // The declared base is the item total itself, since the query has already taken the
            // discounts off.
            Grupos(pis, [&](Currency total, Currency aliq, Currency valor, const std::string& cst, int pro) {
                auto& r = bc.RegistroC481New();
                r.CST_PIS = StrToCstPisEFD(cst);
                r.VL_ITEM = total;
                r.VL_BC_PIS = total;
                r.ALIQ_PIS = aliq;
                r.QUANT_BC_PIS = r.ALIQ_PIS_QUANT = Currency();
                r.VL_PIS = valor;
                r.COD_ITEM = CodItemEfd(pro);
                r.COD_CTA = "01";
            });
            // COFINS has a query of its own because its CST and rate are separate product columns.
            // All the day's C481 registers are written before its first C485.
            Grupos(cofins, [&](Currency total, Currency aliq, Currency valor, const std::string& cst, int pro) {
                auto& r = bc.RegistroC485New();
                r.CST_COFINS = StrToCstCofinsEFD(cst);
                r.VL_ITEM = total;
                r.VL_BC_COFINS = total;
                r.ALIQ_COFINS = aliq;
                r.QUANT_BC_COFINS = r.ALIQ_COFINS_QUANT = Currency();
                r.VL_COFINS = valor;
                r.COD_ITEM = CodItemEfd(pro);
                r.COD_CTA = "01";
            });
        }
    }
    // They read through the run's transaction, so they are closed here rather than left open on
    // the last register's rows.
    for (Consulta* q : {&reducoes, &pis, &cofins}) q->Close();
}

}  // namespace backoffice::fiscal
