/*
 * Turns a customer's debts into a pending total, delays and a situation word, words the status of
 * each receivable, and runs the reads behind the customer sheet. The calculations are plain
 * functions that touch no database; each service method demands its access right before it reads.
 * Detail lists are copied into a memory dataset by one helper whose transaction ends with the
 * call, while the purchases stay open in the caller's query and depend on the caller's
 * transaction. Debts and cheque balances carry no company filter here; purchases, instalments,
 * items and cheques do.
 */
#include "backoffice/sales/ficha_cliente.h"

#include "backoffice/base/empresas_usuario.h"

#include "backoffice/sales/nomes.h"

#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <cmath>
#include <functional>

namespace backoffice::sales {

namespace {

// Throws instead of returning a flag, so a method that calls it first cannot reach the database
// without the right.
void ExigeConsulta() {
    if (!common::Acesso(kAcessoFichaCliente, "C")) throw SemPermissaoFicha();
}

// Drops the time of day so that dates compare by calendar day: 45000.9 and 45001.1 count as one
// day apart, though only 0.2 of a day separates them.
int Dia(TDateTime d) { return static_cast<int>(std::floor(d)); }

// The rows of `sql` into `ds`, with one calculated column filled by `calc`
// from the row just copied.
void Copia(pdb::Database& db, pdb::MemDataSet& ds, const std::string& sql, const pdb::Binds& binds,
           const char* calculado, pdb::DataType tipo,
           const std::function<void(pdb::DataSet&, pdb::Field&)>& calc) {
    // The transaction lives only for this call; afterwards `ds` holds its own copy of the rows.
    pdb::Transaction tr(db);
    pdb::TransactionScope scope(tr);
    pdb::Query q(db, tr);
    q.SetSQL(sql);
    for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
    q.Open();
    // Reached only once the query has opened, so a query that fails to open leaves `ds` as it was.
    // The old field definitions must go because the dataset is refilled on later calls.
    ds.Close();
    ds.ClearFieldDefs();
    // The structure follows the query, so a column added to the SELECT reaches `ds` without a
    // change here.
    for (std::size_t i = 0; i < q.FieldCount(); ++i)
        ds.AddFieldDef(q.Fields(i).FieldName(), q.Fields(i).DataType(), q.Fields(i).Size());
    // The size of 40 must hold the longest status text; "Pg. c/atraso de 1000 dias" takes 25.
    if (calculado) ds.AddFieldDef(calculado, tipo, 40);
    ds.CreateDataSet();
    for (; !q.Eof(); q.Next()) {
        ds.Append();
        // Values are matched by name: the query's columns need distinct names, none equal to
        // `calculado`.
        for (std::size_t i = 0; i < q.FieldCount(); ++i)
            ds.FieldByName(q.Fields(i).FieldName()).SetValue(q.Fields(i).GetValue());
        // Runs after the row's columns are filled and before Post, because `calc` reads them from
        // `ds` and writes to the row still being appended.
        if (calculado) calc(ds, ds.FieldByName(calculado));
        ds.Post();
    }
    q.Close();
    scope.Commit();
    // The appends leave the dataset on its last row; the list should open on the first.
    ds.First();
}

// Computes STATUS for Copia. A null payment date becomes an empty optional, which
// StatusParcelaFicha words as "".
void StatusDaLinha(pdb::DataSet& ds, pdb::Field& f) {
    std::optional<TDateTime> pago;
    if (!ds.FieldByName("DTPAGTO_CTR").IsNull()) pago = ds.FieldByName("DTPAGTO_CTR").AsDateTime();
    f.SetAsString(StatusParcelaFicha(pago, ds.FieldByName("VENCTO_CTR").AsDateTime()));
}

// Shared by instalments and loose receivables, so both fit the same grid. It must keep DTPAGTO_CTR
// and VENCTO_CTR, which StatusDaLinha reads, and the final space, since the WHERE is joined
// straight on.
constexpr const char* kColunasReceber =
    "SELECT COD_CTR, PARCELA_CTR, SEQUENCIA_CTR, VENCTO_CTR, VALOR_CTR, VLRPAGO_CTR, DTPAGTO_CTR, DEVOLUCAO_CTR, "
    "DESCONTO_CONCEDIDO_CTR, ACRESCIMO_RECEBIDO_CTR FROM CONTAS_RECEBER ";

}  // namespace

// The type of its own lets a form catch a refusal apart from database errors.
SemPermissaoFicha::SemPermissaoFicha() : std::runtime_error(common::kSemPermissao) {}

double JurosDeAtraso(double base, double taxaMensal, double dias, int diasCarencia) {
    // The grace days are a threshold, not a deduction: once passed, interest runs over the whole
    // delay. With 1000 at 3% a month and 5 grace days, 5 days late give 0, but 10 days give 1000 ×
    // 0.1 × 10 ÷ 100 = 10.
    if (!(dias > diasCarencia)) return 0;
    return base * (taxaMensal / 30.0) * dias / 100.0;
}

// Only the interest passes through double; the gross amount stays in Currency, so a debt without
// interest keeps its exact value.
Currency TotalDoDebito(const DebitoFicha& d) {
    const double juros = JurosDeAtraso(d.valorBruto.ToDouble(), d.taxaJuros, d.diasAtraso, d.diasCarencia);
    return d.valorBruto + Currency::FromDouble(juros);
}

// Delays of 10, 0 and 5 days give a worst delay of 10 and an average of 15 ÷ 3 = 5.
PendenciasFicha SomaPendencias(const std::vector<DebitoFicha>& debitos) {
    PendenciasFicha p;
    double positivos = 0;
    for (const auto& d : debitos) {
        p.total += TotalDoDebito(d);
        if (d.diasAtraso > 0) positivos += d.diasAtraso;
        // The first row sets the maximum whatever its sign; later rows only raise it.
        if (p.linhas == 0 || d.diasAtraso > p.maiorAtraso) p.maiorAtraso = d.diasAtraso;
        ++p.linhas;
    }
    // Divides by all rows, including those not late, and drops the fraction: delays of 10, 0 and 0
    // give 3. An empty list skips the division.
    p.atrasoMedio = p.linhas ? static_cast<int>(std::trunc(positivos / p.linhas)) : 0;
    return p;
}

std::string SituacaoFicha(const std::string& atual, const PendenciasFicha& p, int diasNegativacao) {
    if (atual == "BLOQUEADO") return atual;
    // The order of the tests is the order of severity, each overwriting the one before. A total of
    // 500 with 12 days' delay and a limit of 30 goes through "PENDENTE" to "ATRASADO"; at 31 days
    // it ends as "NEGATIVADO", at exactly 30 it does not.
    std::string s = atual;
    if (p.total > Currency()) s = "PENDENTE";
    if (p.maiorAtraso > 0) s = "ATRASADO";
    if (p.maiorAtraso > diasNegativacao) s = "NEGATIVADO";
    return s;
}

bool SituacaoEmVermelho(const std::string& situacao) { return situacao == "BLOQUEADO" || situacao == "NEGATIVADO"; }

std::string StatusParcelaFicha(std::optional<TDateTime> pagamento, TDateTime vencimento) {
    if (!pagamento) return "";
    // Whole days, so a payment late in the evening of the due date still counts as paid on the
    // day.
    const int d = Dia(*pagamento) - Dia(vencimento);
    if (d > 0) return "Pg. c/atraso de " + std::to_string(d) + " dias";
    if (d < 0) return "Pg. adiantado " + std::to_string(d) + " dias";
    return "Pago no vencimento";
}

// The limit is set per company; the caller hands it to SituacaoFicha.
int FichaClienteService::DiasNegativacao() {
    ExigeConsulta();
    return static_cast<int>(
        pdb::QueryInt(db_, "SELECT DIAS_NEGATIVACAO FROM PARAMETROS WHERE COD_EMP = :EMP", {{"EMP", codEmp_}}));
}

// An empty result means the code does not exist; a missing right throws instead.
std::optional<ClienteFicha> FichaClienteService::LeCliente(int codCli) {
    ExigeConsulta();
    const auto r = pdb::QueryRow(db_,
                                 "SELECT NOME_CLI, LIMITE_CLI, BLOQUEADO_CLI, DATACADASTRO_CLI, RENDA_CLI, "
                                 "DATA_CONSULTA_SPC FROM CLIENTE WHERE COD_CLI = :COD",
                                 {{"COD", codCli}});
    if (!r) return std::nullopt;
    ClienteFicha c;
    c.nome = (*r)["NOME_CLI"].AsString();
    c.limite = (*r)["LIMITE_CLI"].AsCurrency();
    // Trimmed first, so blanks around the "S" do not hide a block.
    c.bloqueado = Trim((*r)["BLOQUEADO_CLI"].AsString()) == "S";
    // A null date stays an empty optional, so the form can show a blank instead of a zero date.
    if (!(*r)["DATACADASTRO_CLI"].IsNull()) c.cadastro = (*r)["DATACADASTRO_CLI"].AsDateTime();
    c.renda = (*r)["RENDA_CLI"].AsCurrency();
    if (!(*r)["DATA_CONSULTA_SPC"].IsNull()) c.consultaSpc = (*r)["DATA_CONSULTA_SPC"].AsDateTime();
    return c;
}

std::vector<DebitoFicha> FichaClienteService::Debitos(int codCli) {
    ExigeConsulta();
    std::vector<DebitoFicha> out;
    // Read by position: the SELECT order must match the field order of DebitoFicha.
    for (const auto& r : pdb::QueryRows(
             db_, "SELECT VALOR_BRUTO, TAXA_JUROS, DIAS_ATRASO, DIAS_CARENCIA FROM SP_SALDO_CREDITO_CLIENTE(:CODCLI)",
             {{"CODCLI", codCli}}))
        out.push_back({r.At(0).AsCurrency(), r.At(1).AsFloat(), r.At(2).AsFloat(), r.At(3).AsInteger()});
    return out;
}

int FichaClienteService::QuantidadeCheques(int codCli, bool todas) {
    ExigeConsulta();
    std::string sql = "SELECT COUNT(COD_CHE) AS QTDCHEQUES FROM CHEQUE WHERE COD_CLI = :COD";
    pdb::Binds b{{"COD", codCli}};
    // Receives both the text and the binds, so that the condition and its parameters stay in step.
    AcrescentaEmpresas(sql, b, "COD_EMP", todas, codEmp_, codUsu_, "EMP");
    return static_cast<int>(pdb::QueryInt(db_, sql, b));
}

Currency FichaClienteService::SaldoCheques(int codCli, int tipo) {
    ExigeConsulta();
    const auto v = pdb::QueryValue(db_, "SELECT TOTAL_CHEQUES FROM SP_SALDO_CHEQUE_CLIENTE(:CODCLI, :TIPO)",
                                   {{"CODCLI", codCli}, {"TIPO", tipo}});
    // No row counts as a zero balance.
    return v ? v->AsCurrency() : Currency();
}

// Leaves `q` open on return, so its transaction must be active before the call and stay so while
// the rows are in use. The LEFT JOIN keeps sales whose type has no row in TIPO_VENDA.
void FichaClienteService::AbreCompras(pdb::Query& q, int codCli, bool todas) {
    ExigeConsulta();
    std::string sql =
        "SELECT V.COD_VEN, V.DATA_VEN, V.COD_TPV, V.TOTAL_VEN, T.NOME_TPV FROM VENDAS V "
        "LEFT JOIN TIPO_VENDA T ON T.COD_TPV = V.COD_TPV WHERE V.COD_CLI = :COD AND V.CANCELADA_VEN = 0";
    pdb::Binds b{{"COD", codCli}};
    AcrescentaEmpresas(sql, b, "V.COD_EMP", todas, codEmp_, codUsu_, "EMP");
    // Must come after the company condition, which belongs to the WHERE.
    sql += " ORDER BY V.DATA_VEN";
    // The same query object serves one customer after another, so it is closed before its text
    // changes.
    q.Close();
    q.SetSQL(sql);
    for (const auto& [nome, valor] : b) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

// Sale codes are shared by all companies, and the loose receivables follow
// no box: all three detail lists stop at the user's companies.
void FichaClienteService::AbrePrestacoes(pdb::MemDataSet& ds, int codVen) {
    ExigeConsulta();
    // The company condition brings its own parameter, hence the user's code bound beside the
    // sale's.
    Copia(db_, ds,
          std::string(kColunasReceber) + "WHERE COD_VENDA = :VEN AND " + EmpresasDoUsuario("COD_EMP") +
              " ORDER BY COD_CTR, SEQUENCIA_CTR",
          {{"VEN", codVen}, {kParamUsuarioEmpresas, codUsu_}}, "STATUS", pdb::DataType::String, StatusDaLinha);
}

void FichaClienteService::AbreAvulsas(pdb::MemDataSet& ds, int codCli) {
    ExigeConsulta();
    // COD_VENDA IS NULL is what makes a receivable loose; such a row can never match the equality
    // in AbrePrestacoes, so the two lists do not overlap.
    Copia(db_, ds,
          std::string(kColunasReceber) + "WHERE COD_CLI = :COD AND COD_VENDA IS NULL AND " +
              EmpresasDoUsuario("COD_EMP") + " ORDER BY DATA_CTR, COD_CTR, SEQUENCIA_CTR",
          {{"COD", codCli}, {kParamUsuarioEmpresas, codUsu_}}, "STATUS", pdb::DataType::String, StatusDaLinha);
}

void FichaClienteService::AbreItens(pdb::MemDataSet& ds, int codVen) {
    ExigeConsulta();
    Copia(db_, ds,
          "SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, I.CANCELADO, P.NOME_PRO FROM ITENS_VENDA I "
          "LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :VEN AND " +
              EmpresasDoUsuario("I.COD_EMP") + " ORDER BY I.ORDEM",
          {{"VEN", codVen}, {kParamUsuarioEmpresas, codUsu_}}, "TOTAL", pdb::DataType::Currency,
          [](pdb::DataSet& d, pdb::Field& f) {
              // Multiplied in Currency, row by row: 2.5 at 10.00 gives 25.00. Cancelled items are
              // listed too, with their own total.
              f.SetAsCurrency((d.FieldByName("QUANT").AsCurrency() * d.FieldByName("VALOR").AsCurrency()));
          });
}

void FichaClienteService::AbreCheques(pdb::MemDataSet& ds, int codCli, bool todas) {
    ExigeConsulta();
    std::string sql =
        "SELECT C.AGENCIA_CHE, C.COD_CHE, C.CONTA_CHE, C.EMISSAO_CHE, C.EMITENTE_CHE, C.NUMERO_CHE, C.PAGTODEV_CHE, "
        "C.PRIDEP_CHE, C.PRIDEV_CHE, C.SEGDEP_CHE, C.SEGDEV_CHE, C.VALOR_CHE, C.VENCTO_CHE, B.NOME_BAN FROM CHEQUE C "
        "LEFT JOIN BANCO B ON C.COD_BANCO = B.COD_BAN WHERE C.COD_CLI = :COD";
    pdb::Binds binds{{"COD", codCli}};
    AcrescentaEmpresas(sql, binds, "C.COD_EMP", todas, codEmp_, codUsu_, "EMP");
    sql += " ORDER BY C.VENCTO_CHE";
    // Without a calculated column Copia never calls the empty function passed last.
    Copia(db_, ds, sql, binds, nullptr, pdb::DataType::String, {});
}

void FichaClienteService::AbreFichasCV(pdb::MemDataSet& ds) {
    // Opened from the settings window: its right, not the sheet's.
    if (!common::Acesso(kAcessoConsFicha, "C")) throw SemPermissaoFicha();
    // The limit of 15 applies after the descending sort, so it keeps the highest IDFICHACV values.
    Copia(db_, ds, "SELECT FIRST 15 IDFICHACV, DATA, CODIGO FROM FICHA_CV ORDER BY IDFICHACV DESC", {}, nullptr,
          pdb::DataType::String, {});
}

}  // namespace backoffice::sales
