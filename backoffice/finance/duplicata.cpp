/*
 * Reads a sale, its instalments and its items from the database and turns them into duplicate
 * pages or into the memory tables of a payment booklet. For duplicates, PaginaDaParcela joins an
 * instalment with its sale into one page record, and MontaDuplicatas lays the records out on a
 * matrix. For the booklet, MontaParcelasCarne and MontaItensCarne copy the rows read by Parcelas
 * and Itens into datasets. Numera obtains the duplicate numbers, so it has to run before pages
 * that are to carry them are built.
 */
#include "backoffice/finance/duplicata.h"
#include "backoffice/finance/comum_pagar.h"

#include <common/amount_words.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

namespace {

// Pads on the left and never cuts: "123" with n = 6 gives "000123", while "1234567" comes back
// unchanged.
std::string Zeros(std::string s, std::size_t n) {
    if (s.size() < n) s.insert(0, n - s.size(), '0');
    return s;
}

}  // namespace

// The invoice wins over the coupon when a sale has both. Invoice "1234", instalment 2 of 3, gives
// "NF-001234-2/3"; with no invoice and coupon 57 it is "C-000057-2/3". With neither, the result is
// empty and the instalment suffix is left out too.
std::string ReferenciaDuplicata(const std::string& notaFiscal, int cupom, int parcela, int numeroParcelas) {
    const std::string nf = Trim(notaFiscal);
    const std::string fim = "-" + std::to_string(parcela) + "/" + std::to_string(numeroParcelas);
    if (!nf.empty()) return "NF-" + Zeros(nf, 6) + fim;
    if (cupom > 0) return "C-" + Zeros(std::to_string(cupom), 6) + fim;
    return "";
}

// Combines two sources: the total and the fiscal document come from the sale, while the dates, the
// amount and the customer's data come from the instalment. The argument numero is the duplicate's
// number; it is not p.numero, which LeParcela reads from NUMRES_CLI and which is not copied here.
PaginaDuplicata PaginaDaParcela(const ParcelaDuplicata& p, const VendaDuplicata& v, int numeroParcelas, int numero) {
    PaginaDuplicata g;
    g.emissao = p.data;
    g.vencto = p.vencto;
    // The top amount is the total of the sale and the next one is that of this instalment: a sale
    // of 300,00 in three equal parts has 300,00 here and 100,00 in valor.
    g.valorTopo = v.total;
    g.valor = p.valor;
    g.referencia = ReferenciaDuplicata(v.notaFiscal, v.cupom, p.parcela, numeroParcelas);
    g.numero = numero;
    g.codCli = p.codCli;
    g.nome = p.nome;
    g.endereco = p.endereco;
    g.bairro = p.bairro;
    g.cidade = p.cidade;
    g.cep = p.cep;
    g.uf = p.uf;
    g.cnpj = p.cnpj;
    g.ie = p.ie;
    g.fj = p.fj;
    return g;
}

common::TMatriz MontaDuplicatas(const std::vector<PaginaDuplicata>& paginas) {
    common::TMatriz m(kColunasDuplicata, kCpiDuplicata, kLinhasDuplicata);
    bool primeira = true;
    for (const auto& p : paginas) {
        // Breaks before each page but the first, so no blank page follows the last one. An empty
        // list returns a matrix on which nothing has been printed.
        if (!primeira) m.NovaPagina();
        primeira = false;
        ImprimeDuplicata(m, p);
    }
    return m;
}

// Rebuilds the table's fields and adds one row per instalment, in the order received. The field
// names in the definition and in the rows are matched by text and have to change together.
void MontaParcelasCarne(const std::vector<ParcelaDuplicata>& parcelas, db::MemDataSet& m) {
    using T = db::DataType;
    m.ClearFieldDefs();
    CriaCampos(m, {
        {"COD_AUT", T::Integer},       {"COD_CTR", T::Integer},        {"PARCELA_CTR", T::Integer},
        {"DATA_CTR", T::Date},         {"VENCTO_CTR", T::Date},        {"VALOR_CTR", T::Currency},
        {"NUMDOCUMENTO_CTR", T::String}, {"SEQUENCIA_CTR", T::Integer}, {"COD_VENDA", T::Integer},
        {"NOME_CLI", T::String},       {"ENDRES_CLI", T::String},      {"BAIRES_CLI", T::String},
        {"CIDRES_CLI", T::String},     {"CEPRES_CLI", T::String},      {"ESTRES_CLI", T::String},
        {"CNPJ_CLI", T::String},       {"DOC_CLI", T::String},         {"CODIGO_DUPLICATA", T::String},
        {"COD_CLI", T::Integer},       {"INSC_ESTADUAL", T::String},   {"FJ_CLI", T::String},
        {"DESCRICAO", T::String},      {"NUMRES_CLI", T::String},      {"VLRPAGO_CTR", T::Currency},
        {"DTPAGTO_CTR", T::Date},      {"FANTASIA_EMP", T::String},    {"TOTAL_VEN", T::Currency},
        {"VIA", T::String},            {"NUMERO_PARCELAS", T::Integer}}, 100);
    // Numbers the rows 1, 2, 3 within this table. It is independent of PARCELA_CTR, which comes
    // from the database.
    int aut = 0;
    for (const auto& p : parcelas) {
        using V = db::Value;
        // CODIGO_DUPLICATA is a text field here, so an instalment without a number gets an empty
        // string, whereas a missing payment amount becomes null. NUMERO_PARCELAS is the size of
        // the list received: passing two of a sale's five instalments would write 2, so the caller
        // should pass the complete set.
        PoeLinha(m, {{"COD_AUT", V(++aut)}, {"COD_CTR", V(p.codCtr)}, {"PARCELA_CTR", V(p.parcela)},
                     {"DATA_CTR", V::DateTime(p.data)}, {"VENCTO_CTR", V::DateTime(p.vencto)},
                     {"VALOR_CTR", V(p.valor)}, {"NUMDOCUMENTO_CTR", V(p.numDocumento)}, {"SEQUENCIA_CTR", V(p.seq)},
                     {"COD_VENDA", V(p.codVenda)}, {"NOME_CLI", V(p.nome)}, {"ENDRES_CLI", V(p.endereco)},
                     {"BAIRES_CLI", V(p.bairro)}, {"CIDRES_CLI", V(p.cidade)}, {"CEPRES_CLI", V(p.cep)},
                     {"ESTRES_CLI", V(p.uf)}, {"CNPJ_CLI", V(p.cnpj)}, {"DOC_CLI", V(p.doc)},
                     {"CODIGO_DUPLICATA", V(p.duplicata ? std::to_string(*p.duplicata) : "")},
                     {"COD_CLI", V(p.codCli)}, {"INSC_ESTADUAL", V(p.ie)}, {"FJ_CLI", V(p.fj)},
                     {"DESCRICAO", V(p.classificacao)}, {"NUMRES_CLI", V(p.numero)},
                     {"VLRPAGO_CTR", p.vlrPago ? V(*p.vlrPago) : V::Null()}, {"DTPAGTO_CTR", DataOuNulo(p.dtPagto)},
                     {"FANTASIA_EMP", V(p.fantasiaEmp)}, {"TOTAL_VEN", V(p.totalVenda)}, {"VIA", V("1ª VIA")},
                     {"NUMERO_PARCELAS", V(static_cast<int>(parcelas.size()))}});

    }
    // Leaves the cursor on the first row for whoever reads the table next; appending had moved it
    // on.
    m.First();
}

void MontaItensCarne(const std::vector<ItemCarne>& itens, db::MemDataSet& m) {
    using T = db::DataType;
    m.ClearFieldDefs();
    m.AddFieldDef("COD_PRO", T::Integer);
    m.AddFieldDef("NOME_PRO", T::String, 100);
    m.AddFieldDef("QUANT", T::Float);
    m.AddFieldDef("VALOR", T::Currency);
    // Holds the total of the whole sale, repeated on each item row. It is not the item's own total
    // and must not be summed.
    m.AddFieldDef("TOTAL_VEN", T::Currency);
    m.CreateDataSet();
    for (const auto& i : itens)
        PoeLinha(m, {{"COD_PRO", db::Value(i.codPro)},
                     {"NOME_PRO", db::Value(i.nome)},
                     {"QUANT", db::Value(i.quant)},
                     {"VALOR", db::Value(i.valor)},
                     {"TOTAL_VEN", db::Value(i.totalVenda)}});
    m.First();
}

// Returns nullopt when no row matches and throws kErroBuscarVenda on a failure, so callers can
// tell the two apart. Customer and sale type are inner joins, so a sale lacking either counts as
// not found; the invoice is a left join because a sale may have none.
std::optional<VendaDuplicata> DuplicataService::Venda(int codVenda) {
    try {
        const auto r = db::QueryRow(
            db_,
            "SELECT V.COD_VEN, V.DATA_VEN, V.TOTAL_VEN, V.COD_CLI, V.COD_TPV, V.CUPOM_FISCAL_VEN, C.NOME_CLI,"
            " T.NOME_TPV, N.NUMERO_NOTA_NF FROM VENDAS V INNER JOIN CLIENTE C ON (C.COD_CLI = V.COD_CLI)"
            " INNER JOIN TIPO_VENDA T ON (T.COD_TPV = V.COD_TPV) LEFT JOIN NOTA_FISCAL N ON (N.COD_NF = V.COD_NF)"
            " WHERE V.COD_VEN = :V",
            {{"V", codVenda}});
        if (!r) return std::nullopt;
        VendaDuplicata v;
        v.cod = r->At(0).AsInteger();
        // Columns are read by position, so the order of the SELECT list matters. Nulls become zero
        // or empty values, and ReferenciaDuplicata depends on that: a cupom of 0 and an empty
        // notaFiscal mean there is no such document.
        v.data = r->At(1).IsNull() ? 0.0 : r->At(1).AsDateTime();
        v.total = r->At(2).IsNull() ? Currency() : r->At(2).AsCurrency();
        v.codCli = r->At(3).IsNull() ? 0 : r->At(3).AsInteger();
        v.codTpv = r->At(4).IsNull() ? 0 : r->At(4).AsInteger();
        v.cupom = r->At(5).IsNull() ? 0 : r->At(5).AsInteger();
        v.cliente = Trim(r->At(6).AsString());
        v.tipoVenda = Trim(r->At(7).AsString());
        v.notaFiscal = r->At(8).IsNull() ? "" : Trim(r->At(8).AsString());
        return v;
    } catch (const std::exception&) {
        throw ErroFinanceiro(kErroBuscarVenda);
    }
}

namespace {

// Shared by two queries with different column lists. The first group of fields is present in both;
// the second is read only when daVenda is true, because the SELECT of Lancamento does not return
// columns such as COD_VENDA or TOTAL_VEN.
ParcelaDuplicata LeParcela(db::Query& q, bool daVenda) {
    using P = ParcelaDuplicata;
    P p;
    LeCampos<P>(q, p,
                {{"COD_CTR", &P::codCtr}, {"SEQUENCIA_CTR", &P::seq}, {"PARCELA_CTR", &P::parcela},
                 {"COD_CLI", &P::codCli}, {"VALOR_CTR", &P::valor}, {"DATA_CTR", &P::data},
                 {"VENCTO_CTR", &P::vencto}, {"NUMDOCUMENTO_CTR", &P::numDocumento, true},
                 {"CODIGO_DUPLICATA", &P::duplicata}, {"NOME_CLI", &P::nome, true}, {"CNPJ_CLI", &P::cnpj, true},
                 {"INSC_ESTADUAL", &P::ie, true}});
    if (!daVenda) return p;
    LeCampos<P>(q, p,
                {{"COD_VENDA", &P::codVenda}, {"VLRPAGO_CTR", &P::vlrPago}, {"DTPAGTO_CTR", &P::dtPagto},
                 {"ENDRES_CLI", &P::endereco, true}, {"BAIRES_CLI", &P::bairro, true},
                 {"CIDRES_CLI", &P::cidade, true}, {"CEPRES_CLI", &P::cep, true}, {"ESTRES_CLI", &P::uf, true},
                 {"DOC_CLI", &P::doc, true}, {"FJ_CLI", &P::fj, true}, {"NUMRES_CLI", &P::numero, true},
                 {"DESCRICAO", &P::classificacao, true}, {"FANTASIA_EMP", &P::fantasiaEmp, true},
                 {"TOTAL_VEN", &P::totalVenda}});
    return p;
}

}  // namespace

// An instalment appears only if its customer, classification, company and sale all exist, since
// these are inner joins; one with a null CODIGO_CLASSIFICACAO, for example, is left out. The fixed
// order by code and sequence carries through to the rows of the booklet.
std::vector<ParcelaDuplicata> DuplicataService::Parcelas(int codVenda) {
    return LeTodos<ParcelaDuplicata>(
        db_,
        "SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.VALOR_CTR, R.DATA_CTR, R.VENCTO_CTR, R.PARCELA_CTR, R.COD_CLI,"
        " R.NUMDOCUMENTO_CTR, R.COD_VENDA, R.CODIGO_DUPLICATA, R.VLRPAGO_CTR, R.DTPAGTO_CTR, C.NOME_CLI,"
        " C.ENDRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI, C.CEPRES_CLI, C.ESTRES_CLI, C.CNPJ_CLI, C.DOC_CLI,"
        " C.INSC_ESTADUAL, C.FJ_CLI, C.NUMRES_CLI, CL.DESCRICAO, E.FANTASIA_EMP, VV.TOTAL_VEN"
        " FROM CONTAS_RECEBER R INNER JOIN CLIENTE C ON (C.COD_CLI = R.COD_CLI)"
        " INNER JOIN CLASSIFICACAO_CONTAS_RECEBER CL ON (CL.CODIGO = R.CODIGO_CLASSIFICACAO)"
        " INNER JOIN EMPRESA E ON (E.COD_EMP = R.COD_EMP) INNER JOIN VENDAS VV ON (VV.COD_VEN = R.COD_VENDA)"
        " WHERE R.COD_VENDA = :V ORDER BY R.COD_CTR, R.SEQUENCIA_CTR",
        {{"V", codVenda}}, [](db::Query& q) { return LeParcela(q, true); });
}

// Cancelled items are left out, and the rest keep the order given by ORDEM.
std::vector<ItemCarne> DuplicataService::Itens(int codVenda) {
    return LeTodos<ItemCarne>(
        db_,
        "SELECT V.COD_PRO, P.NOME_PRO, V.QUANT, V.VALOR, VV.TOTAL_VEN FROM ITENS_VENDA V"
        " INNER JOIN PRODUTO P ON (P.COD_PRO = V.COD_PRO) INNER JOIN VENDAS VV ON (VV.COD_VEN = V.COD_VEN)"
        " WHERE V.COD_VEN = :V AND V.CANCELADO = 0 ORDER BY V.ORDEM",
        {{"V", codVenda}}, [](db::Query& q) {
            // The values are positional, so they must follow the order of the members of
            // ItemCarne.
            return ItemCarne{q.FieldByName("COD_PRO").AsInteger(), Trim(q.FieldByName("NOME_PRO").AsString()),
                             q.FieldByName("QUANT").AsFloat(), q.FieldByName("VALOR").AsCurrency(),
                             q.FieldByName("TOTAL_VEN").AsCurrency()};
        });
}

// An instalment is addressed by code and sequence together; the code alone could reach several
// rows.
void DuplicataService::GravaNumDocumento(int codCtr, int seq, const std::string& texto) {
    ExecutaSozinho(db_, "UPDATE CONTAS_RECEBER SET NUMDOCUMENTO_CTR = :N WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S",
                   {{"N", TextoOuNulo(texto)}, {"C", codCtr}, {"S", seq}}, kErroNumDocumento);
}

// Returns one number per pair, in the order received, so the caller can match them by index. The
// whole list shares one transaction: if the third of five fails, Commit is not reached and no
// partial list is returned. An empty list gives an empty result.
std::vector<int> DuplicataService::Numera(const std::vector<std::pair<int, int>>& parcelas) {
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        std::vector<int> r;
        for (auto [cod, seq] : parcelas) {
            const auto v = db::QueryValue(t, "SELECT COD_DUPLICATA FROM SP_DUPLICATA(:C, :S)", {{"C", cod}, {"S", seq}});
            // No row, a null and a number of zero or less are all treated as failures, so a
            // duplicate never gets such a number.
            if (!v || v->IsNull() || v->AsInteger() <= 0) throw ErroFinanceiro(kErroNumeroDuplicata);
            r.push_back(v->AsInteger());
        }
        // Must come after the loop: committing inside it would keep the first numbers when a later
        // instalment fails.
        s.Commit();
        return r;
    } catch (const std::exception&) {
        // Also catches the ErroFinanceiro thrown in the loop, so callers see the same message
        // whether the database failed or the number was invalid.
        throw ErroFinanceiro(kErroNumeroDuplicata);
    }
}

// Reads a single instalment by its code and sequence, without going through a sale. Nothing is
// joined from VENDAS, so codVenda, totalVenda and the payment fields keep their initial values,
// and a page built from the result needs its sale data from elsewhere.
std::optional<ParcelaDuplicata> DuplicataService::Lancamento(int codCtr, int seq) {
    try {
        auto r = LeTodos<ParcelaDuplicata>(
            db_,
            "SELECT R.COD_CTR, R.COD_CLI, R.SEQUENCIA_CTR, R.DATA_CTR, R.VENCTO_CTR, R.PARCELA_CTR,"
            " R.NUMDOCUMENTO_CTR, R.CODIGO_DUPLICATA, R.VALOR_CTR, C.NOME_CLI, C.CNPJ_CLI, C.INSC_ESTADUAL,"
            " C.ENDRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI, C.CEPRES_CLI, C.ESTRES_CLI, C.FJ_CLI"
            " FROM CONTAS_RECEBER R INNER JOIN CLIENTE C ON (C.COD_CLI = R.COD_CLI)"
            " WHERE R.COD_CTR = :C AND R.SEQUENCIA_CTR = :S",
            {{"C", codCtr}, {"S", seq}}, [](db::Query& q) {
                using P = ParcelaDuplicata;
                // Passing false skips the sale's columns, which this query does not select. The
                // address fields it does select are read by the second LeCampos call.
                P p = LeParcela(q, false);
                LeCampos<P>(q, p,
                            {{"ENDRES_CLI", &P::endereco, true}, {"BAIRES_CLI", &P::bairro, true},
                             {"CIDRES_CLI", &P::cidade, true}, {"CEPRES_CLI", &P::cep, true},
                             {"ESTRES_CLI", &P::uf, true}, {"FJ_CLI", &P::fj, true}});
                return p;
            });
        // No match is an ordinary result and gives nullopt; only a failure of the query or of the
        // reading becomes kErroBuscarLancamento.
        if (r.empty()) return std::nullopt;
        return r.front();
    } catch (const std::exception&) {
        throw ErroFinanceiro(kErroBuscarLancamento);
    }
}

}  // namespace backoffice::finance
