/*
 * Reads and writes staff vouchers in VALES_FUNCIONARIO, where a null DATA_PAGTO is what makes a
 * voucher open. Lista and BuscaPago share one select and one row reader; Baixa fills the payment
 * date and CancelaBaixa empties it, both checking the number of rows changed so that a voucher in
 * the wrong state is refused. These four check the access right before they touch the database.
 * The two functions at the end gather the receipt's texts and hand them to the report template.
 */
#include "backoffice/finance/vales.h"

#include <common/amount_words.h>
#include <common/register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

common::DefinicaoCadastro Vales() {
    using common::Conversao;
    return {"VALES_FUNCIONARIO",
            "COD_VALE",
            {},
            kAcessoVales,
            {{"COD_FUN", Conversao::Inteiro}, {"DATA_VALE", Conversao::Data}, {"VALOR_VALE", Conversao::Decimal},
             {"AUTORIZADO_VALE", Conversao::TextoAparado}},
            {},
            "Erro ao Gravar o Lançamento"};
}

std::optional<std::string> ValesService::NomeFuncionario(int codFun) {
    auto v = db::QueryRow(db_, "SELECT NOME_FUN FROM FUNCIONARIO WHERE COD_FUN = :C", {{"C", codFun}});
    if (!v) return std::nullopt;
    return v->At(0).AsString();
}

namespace {

// Inner join: a voucher whose employee row is missing appears neither in the list nor in the
// search.
const char* kSelectVale =
    "SELECT V.COD_VALE, V.COD_FUN, V.DATA_VALE, V.DATA_PAGTO, V.VALOR_VALE, V.AUTORIZADO_VALE, F.NOME_FUN"
    " FROM VALES_FUNCIONARIO V JOIN FUNCIONARIO F ON F.COD_FUN = V.COD_FUN";

ValeFuncionario LeVale(const db::Query& q) {
    ValeFuncionario v;
    v.codigo = q.FieldByName("COD_VALE").AsInteger();
    v.codFun = q.FieldByName("COD_FUN").AsInteger();
    v.data = q.FieldByName("DATA_VALE").AsDateTime();
    if (!q.FieldByName("DATA_PAGTO").IsNull()) v.pagamento = q.FieldByName("DATA_PAGTO").AsDateTime();
    v.valor = q.FieldByName("VALOR_VALE").AsCurrency();
    v.autorizado = q.FieldByName("AUTORIZADO_VALE").AsString();
    v.funcionario = q.FieldByName("NOME_FUN").AsString();
    return v;
}

}  // namespace

std::vector<ValeFuncionario> ValesService::Lista(const FiltroVales& f) {
    ExigeAcesso(kAcessoVales, "C");
    // The condition that is true for every row lets each optional one start with AND. Employee 31
    // with state 0 adds two conditions; employee 0 with state 2 adds none.
    std::string sql = std::string(kSelectVale) + " WHERE 1 = 1";
    if (f.codFun) sql += " AND V.COD_FUN = :FUN";
    if (f.estado == 0) sql += " AND V.DATA_PAGTO IS NULL";
    if (f.estado == 1) sql += " AND V.DATA_PAGTO IS NOT NULL";
    sql += " ORDER BY V.DATA_VALE, V.COD_VALE";
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL(sql);
    // Bound under the same test that put :FUN into the SQL; the two must change together.
    if (f.codFun) q.ParamByName("FUN").SetAsInteger(f.codFun);
    std::vector<ValeFuncionario> r;
    for (q.Open(); !q.Eof(); q.Next()) r.push_back(LeVale(q));
    q.Close();
    t.Commit();
    return r;
}

void ValesService::Baixa(const std::vector<int>& codigos, TDateTime data) {
    ExigeAcesso(kAcessoBaixaVales, "I");
    if (codigos.empty()) throw ErroFinanceiro("Selecione o(s) Vale(s)");
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        db::Query q(db_, t);
        // The IS NULL test and the write are one statement: a voucher settled meanwhile, a missing
        // one or a code listed twice changes no row and is caught by the count below.
        q.SetSQL("UPDATE VALES_FUNCIONARIO SET DATA_PAGTO = :D WHERE COD_VALE = :C AND DATA_PAGTO IS NULL");
        for (int c : codigos) {
            q.ParamByName("D").SetAsDate(platform::sys::DateOf(data));
            q.ParamByName("C").SetAsInteger(c);
            q.ExecSQL();
            // Thrown before Commit, so the vouchers already updated in this loop go back to open
            // as well.
            if (q.RowsAffected() != 1) throw ErroFinanceiro("Erro ao baixar os vales");
        }
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro("Erro ao baixar os vales");
    }
}

std::optional<ValeFuncionario> ValesService::BuscaPago(int codigo) {
    ExigeAcesso(kAcessoCancelaBaixaVale, "C");
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL(std::string(kSelectVale) + " WHERE V.COD_VALE = :C AND V.DATA_PAGTO IS NOT NULL");
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
    std::optional<ValeFuncionario> r;
    if (!q.Eof()) r = LeVale(q);
    q.Close();
    t.Commit();
    return r;
}

void ValesService::CancelaBaixa(int codigo) {
    ExigeAcesso(kAcessoCancelaBaixaVale, "I");
    db::Transaction t(db_);
    db::TransactionScope s(t);
    if (db::Execute(t, "UPDATE VALES_FUNCIONARIO SET DATA_PAGTO = NULL WHERE COD_VALE = :C AND DATA_PAGTO IS NOT NULL",
                    {{"C", codigo}}) != 1)
        throw ErroFinanceiro("Lançamento não encontrado");
    s.Commit();
}

ReciboVale MontaReciboVale(db::Database& banco, int codEmp, Currency valor, const std::string& funcionario,
                           TDateTime agora) {
    ReciboVale r;
    // With no company row, empresa and local stay empty and the receipt is still made.
    const auto e = db::QueryRow(banco, "SELECT RAZAO_EMP, CID_EMP, EST_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp}});
    if (e) {
        r.empresa = Trim(e->At(0).AsString());
        r.local = Trim(e->At(1).AsString()) + " - " + Trim(e->At(2).AsString());
    }
    r.valor = platform::sys::FormatFloat("0.00", valor.ToDouble());
    r.funcionario = funcionario;
    r.dataExtenso = platform::sys::FormatDateTime("dddddd", agora);
    // Takes the formatted text, so figures and words agree: 150.25 becomes "150,25" and then
    // "cento e cinquenta reais e vinte e cinco centavos".
    r.valorExtenso = common::Extenso(r.valor);
    return r;
}

platform::report::Report PreparaReciboVale(const ReciboVale& v) {
    auto r = platform::report::loadTemplate("vale.rpt", "Arquivo vale.rpt não encontrado");
    r.setVariable("empresa", v.empresa);
    r.setVariable("valor", v.valor);
    r.setVariable("funcionario", v.funcionario);
    r.setVariable("local", v.local);
    r.setVariable("data_extenso", v.dataExtenso);
    r.setVariable("valor_extenso", v.valorExtenso);
    return r;
}

}  // namespace backoffice::finance
