/*
 * Prepares customer statements and receipts, either as report templates filled with variables and
 * data sets or as a text grid for the matrix printer. ClienteExtrato carries the customer's texts,
 * already joined, from the CLIENTE row to the report builders. BuscaParcelasPendentes opens the
 * query of unpaid instalments, and ParcelasPendentesDe copies its rows into plain values. The
 * builders return their result without showing or printing it, which is left to the caller.
 */
#include "backoffice/finance/extratos.h"

#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/db/transaction.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace rp = platform::report;
using platform::sys::Currency;
using platform::util::Trim;

// Joins the parts with fixed separators: code 12 and name ANA give "12 - ANA", street RUA A and
// number 10 give "RUA A, 10". An empty part leaves its separator in place, so no number gives "RUA
// A, ".
ClienteExtrato TextosClienteExtrato(int codCli, const std::string& nome, const std::string& rua,
                                    const std::string& numero, const std::string& cep, const std::string& cidade,
                                    const std::string& uf) {
    ClienteExtrato c;
    c.cliente = std::to_string(codCli) + " - " + nome;
    c.endereco = rua + ", " + numero;
    c.enderecoCep = c.endereco + " CEP: " + cep;
    c.municipio = cidade + " - " + uf;
    return c;
}

// Gives none when the customer does not exist. Texts are trimmed before they are joined, so
// padding from the table does not end up in front of a separator.
std::optional<ClienteExtrato> LeClienteExtrato(db::Database& banco, int codCli) {
    auto r = db::QueryRow(banco,
                          "SELECT COD_CLI, NOME_CLI, ENDRES_CLI, NUMRES_CLI, CEPRES_CLI, CIDRES_CLI, ESTRES_CLI, CNPJ_CLI "
                          "FROM CLIENTE WHERE COD_CLI = :C",
                          {{"C", codCli}});
    if (!r) return std::nullopt;
    auto s = [&](const char* c) { return Trim((*r)[c].AsString()); };
    auto c = TextosClienteExtrato((*r)["COD_CLI"].AsInteger(), s("NOME_CLI"), s("ENDRES_CLI"), s("NUMRES_CLI"),
                                  s("CEPRES_CLI"), s("CIDRES_CLI"), s("ESTRES_CLI"));
    // Set apart because TextosClienteExtrato does not receive the document number.
    c.cpf = s("CNPJ_CLI");
    return c;
}

namespace {

rp::Report Modelo(const char* arquivo, const std::string& mensagem) {
    return rp::loadTemplate(rp::reportFolder() + arquivo, mensagem);
}

// Built on the first call and never deleted, so a report may refer to it at any later time. All
// callers share it, so it must stay empty. Its fields carry the names that BuscaParcelasPendentes
// gives the same columns.
db::DataSet& SemPendentes() {
    static db::MemDataSet* vazio = [] {
        auto* m = new db::MemDataSet;
        m->AddFieldDef("QTD_PARC", db::DataType::String, 24);
        m->AddFieldDef("VENCTO_CTR", db::DataType::Date);
        m->AddFieldDef("VALOR_CTR", db::DataType::Currency);
        m->AddFieldDef("VALOR_PENDENTE", db::DataType::Currency);
        m->CreateDataSet();
        return m;
    }();
    return *vazio;
}

}  // namespace

rp::Report MontaRecibo40(const DadosRecibo40& d, db::DataSet& recebidas) {
    auto r = Modelo("ReciboConvenio_40.fr3", "Arquivo %s não encontrado!");
    r.setVariable("EMPRESA", d.empresa);
    r.setVariable("RECEBIMENTO", d.recebimento);
    r.setVariable("CLIENTE", d.cliente);
    r.setVariable("CPF", d.cpf);
    r.setVariable("VALOR", d.valor);
    r.bindDataSet("RECIBO", recebidas);
    // Without the open instalments their bands stay hidden over an empty set of the same fields.
    r.bindDataSet("RELPENDENTE", d.pendentes ? *d.pendentes : SemPendentes());
    // visible is written in both cases, not just to hide. A band the template does not have is
    // skipped.
    for (const char* b : {"MasterPendente", "CabPendente", "RodapePendente"})
        if (auto* band = r.findBand(b)) band->visible = d.pendentes != nullptr;
    return r;
}

rp::Report MontaExtrato40(const ClienteExtrato& c, db::DataSet& extrato) {
    auto r = Modelo("Extrato_Cliente.fr3", "Arquivo Extrato_Cliente.fr3 não encontrado!");
    r.setVariable("CLIENTE", c.cliente);
    r.setVariable("ENDERECO", c.endereco);
    r.setVariable("MUNICIPIO", c.municipio);
    r.bindDataSet("EXTRATO", extrato);
    return r;
}

// Unlike MontaExtrato40, this uses the address line with the CEP. The two totals go in as text
// with two decimals and no thousands separator.
rp::Report MontaExtratoPagina(const std::string& empresa, const ClienteExtrato& c, Currency vencido, Currency vencer,
                              db::DataSet& extrato) {
    auto r = Modelo("Extrato_Contas_Receber.fr3", "Arquivo Extrato_Contas_Receber.fr3 não encontrado!");
    r.setVariable("EMPRESA", empresa);
    r.setVariable("CLIENTE", c.cliente);
    r.setVariable("ENDERECO", c.enderecoCep);
    r.setVariable("MUNICIPIO", c.municipio);
    r.setVariable("VLR_VENCIDO", platform::sys::FormatCurr("0.00", vencido));
    r.setVariable("VLR_VENCER", platform::sys::FormatCurr("0.00", vencer));
    r.bindDataSet("EXTRATO", extrato);
    return r;
}

// Leaves q open on the customer's unpaid instalments, in a transaction started here. Work still
// pending in the query's old transaction is committed, not rolled back, so q should not share one
// with unfinished changes.
void BuscaParcelasPendentes(db::Query& q, int codCli) {
    db::Transaction& tr = q.GetTransaction();
    q.Close();
    if (tr.InTransaction()) tr.Commit();
    tr.StartTransaction();
    // VALOR_PENDENTE counts a null return as 0: 100.00 with 30.00 returned leaves 70.00. QTD_PARC
    // is "2/3" for an instalment of a sale, where 3 counts all the sale's rows, paid ones
    // included; without a sale it is just the number, cast so that both branches are text.
    q.SetSQL(
        "SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.VALOR_CTR, R.DEVOLUCAO_CTR, R.VENCTO_CTR, R.COD_VENDA, R.PARCELA_CTR, "
        "R.VALOR_CTR - COALESCE(R.DEVOLUCAO_CTR, 0) AS VALOR_PENDENTE, "
        "CASE WHEN COALESCE(R.COD_VENDA, 0) = 0 THEN CAST(R.PARCELA_CTR AS VARCHAR(24)) "
        "ELSE R.PARCELA_CTR || '/' || (SELECT COUNT(*) FROM CONTAS_RECEBER V WHERE V.COD_VENDA = R.COD_VENDA) "
        "END AS QTD_PARC "
        "FROM CONTAS_RECEBER R WHERE R.COD_CLI = :CODCLI AND R.DTPAGTO_CTR IS NULL "
        "ORDER BY R.VENCTO_CTR, R.COD_CTR");
    q.ParamByName("CODCLI").SetAsInteger(codCli);
    q.Open();
}

// A closed data set gives an empty list. Reading moves the cursor, which ends on the first row and
// not where the caller had it.
std::vector<ParcelaPendente> ParcelasPendentesDe(db::DataSet& q) {
    std::vector<ParcelaPendente> v;
    if (!q.Active()) return v;
    for (q.First(); !q.Eof(); q.Next())
        v.push_back({q.FieldByName("COD_CTR").AsInteger(), q.FieldByName("SEQUENCIA_CTR").AsInteger(),
                     q.FieldByName("VENCTO_CTR").AsDateTime(), q.FieldByName("VALOR_CTR").AsCurrency(),
                     q.FieldByName("DEVOLUCAO_CTR").AsCurrency()});
    q.First();
    return v;
}

// Rows 1 to 6 are the heading and the instalments start at row 7, in a layout 56 columns wide.
common::TMatriz MontaExtratoMatriz(const ExtratoMatriz& e) {
    common::TMatriz m(80, 17);
    const char* kNumero = "#,##0.00";
    auto data = [](platform::sys::TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); };
    m.Imp(1, 1, "======================== EXTRATO =======================");
    m.Imp(2, 1, "Extrato da conta: " + std::to_string(e.codCli));
    m.Imp(2, 46, data(e.data));
    m.Imp(3, 1, "Cliente: " + e.cliente);
    m.Imp(4, 1, std::string(56, '='));
    m.Imp(5, 1, "Parcela    Vencto.   Dias     Valor    Juros      Total ");
    m.Imp(6, 1, std::string(56, '-'));
    int l = 7;
    Currency total;
    for (const auto& p : e.linhas) {
        m.Imp(l, 1, NumeroParcela(p.codigo, p.sequencia));
        m.Imp(l, 10, data(p.vencto));
        // Days are printed when above zero, padded to four digits: 5 becomes "0005", while 12345
        // keeps its five.
        if (p.dias > 0) {
            std::string d = std::to_string(p.dias);
            if (d.size() < 4) d.insert(0, 4 - d.size(), '0');
            m.Imp(l, 22, d);
        }
        m.ImpVal(l, 28, kNumero, (p.valor - p.devolucao).ToDouble());
        m.ImpVal(l, 37, kNumero, p.acrescimo.ToDouble());
        // The increment sits in the last cell of the row; the cells before it need the same l. The
        // total is taken from p.total and not recomputed from the two columns beside it.
        m.ImpVal(l++, 48, kNumero, p.total.ToDouble());
        total += p.total;
    }
    m.Imp(l, 1, std::string(56, '-'));
    m.Imp(l + 1, 1, "                         Total a Pagar:");
    m.ImpVal(l + 1, 48, kNumero, total.ToDouble());
    // Writes a space below the total so that linhasFinal rows stay blank between them: with three
    // instalments l is 10, the total is on row 11, and linhasFinal 5 puts the space on row 17.
    m.Imp(l - 1 + e.linhasFinal + 3, 1, " ");
    return m;
}

}  // namespace backoffice::finance
