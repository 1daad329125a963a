/*
 * Answers the code fields of the purchase and invoice forms with single-row reads. The plain name
 * lookups go through Nome, while the others run their own query and reshape the row into a small
 * struct. A missing row comes back as nullopt for the caller to report, but the stock sum falls
 * back to zero. AbreGrade and FechaGrade manage a grid's query together with the transaction it
 * reads in.
 */
#include <backoffice/purchases/codigos.h>

#include <backoffice/purchases/importacao.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;

namespace {

std::string Apara(const std::string& s) { return platform::util::Trim(s); }

// nullopt means the query gave no value; a name that is blank after trimming still comes back as
// an empty string, so the two cases stay distinct.
std::optional<std::string> Nome(db::Database& banco, const char* sql, const db::Binds& binds) {
    auto v = db::QueryValue(banco, sql, binds);
    if (!v) return std::nullopt;
    return Apara(v->AsString());
}

}  // namespace

std::optional<std::string> NomeCliente(db::Database& banco, int codCli) {
    return Nome(banco, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}});
}

std::optional<std::string> NomeFornecedor(db::Database& banco, int codFor) {
    return Nome(banco, "SELECT RAZAO_FOR FROM FORNECEDOR WHERE COD_FOR = :C", {{"C", codFor}});
}

std::optional<std::string> NomeTransportadora(db::Database& banco, int codTra) {
    return Nome(banco, "SELECT NOME_TRA FROM TRANSPORTADORA WHERE COD_TRA = :C", {{"C", codTra}});
}

std::optional<std::string> NomeTipoVenda(db::Database& banco, int codTpv) {
    return Nome(banco, "SELECT NOME_TPV FROM TIPO_VENDA WHERE COD_TPV = :C", {{"C", codTpv}});
}

std::optional<CodigoNome> FornecedorDaEntrada(db::Database& banco, const std::string& codigoOuCnpj) {
    const std::string t = Apara(codigoOuCnpj);
    std::optional<db::Row> r;
    // Only the trimmed length decides: 14 characters are searched as a CNPJ, 11222333000181
    // becoming 11.222.333/0001-81, and every other length is taken as a supplier code.
    if (t.size() == 14)
        r = db::QueryRow(banco, "SELECT COD_FOR, INSC_FOR, RAZAO_FOR FROM FORNECEDOR WHERE CNPJ_FOR = :CNPJ",
                         {{"CNPJ", FormataCNPJ(t)}});
    else
        r = db::QueryRow(banco, "SELECT COD_FOR, INSC_FOR, RAZAO_FOR FROM FORNECEDOR WHERE COD_FOR = :COD",
                         {{"COD", platform::sys::StrToInt(t)}});
    if (!r) return std::nullopt;
    return CodigoNome{r->At(0).AsString(), r->At(1).AsString() + " - " + r->At(2).AsString()};
}

// The kind is part of the key, so a code that exists only under the other kind gives nullopt.
std::optional<std::string> NomeTipoES(db::Database& banco, int codEs, const std::string& tipo) {
    auto v = db::QueryValue(banco, "SELECT NOME_ES FROM TIPO_ES WHERE COD_ES = :COD AND TIPO_ES = :TIPO",
                            {{"COD", codEs}, {"TIPO", tipo}});
    if (!v) return std::nullopt;
    return v->AsString();
}

std::optional<CodigoNome> ModeloDocumento(db::Database& banco, const std::string& codigo) {
    auto r = db::QueryRow(banco, "SELECT CODIGO, DESCRICAO FROM CODIFICACAO_DOCUMENTOS WHERE CODIGO = :C",
                          {{"C", Apara(codigo)}});
    if (!r || r->At(0).IsNull()) return std::nullopt;
    return CodigoNome{Apara(r->At(0).AsString()), r->At(1).AsString()};
}

std::optional<GrupoIcms> LeGrupoIcms(db::Database& banco, int codGrp) {
    auto r = db::QueryRow(banco, "SELECT NOME_GRP, ALIQUOTA_GRP, TIPO_GRP FROM GRUPO_ICMS WHERE COD_GRP = :C",
                          {{"C", codGrp}});
    if (!r) return std::nullopt;
    // Filled by position: nome and tipo are both strings, so a swap would still compile. tipo is
    // not trimmed here; the cost code trims it before comparing.
    return GrupoIcms{(*r)["NOME_GRP"].AsString(), (*r)["TIPO_GRP"].AsString(), (*r)["ALIQUOTA_GRP"].AsCurrency()};
}

std::optional<CfopNota> LeCfop(db::Database& banco, int codCfo) {
    auto r = db::QueryRow(banco,
                          "SELECT NOME_CFO, DESTACA_ICMS, CALCULA_PIS_COFINS, INF_COMPL_NF FROM CFOP WHERE COD_CFO = :C",
                          {{"C", codCfo}});
    if (!r) return std::nullopt;
    // Only "N" sets a flag; a blank or any other text leaves it false.
    return CfopNota{Apara((*r)["NOME_CFO"].AsString()), Apara((*r)["DESTACA_ICMS"].AsString()) == "N",
                    Apara((*r)["CALCULA_PIS_COFINS"].AsString()) == "N", Apara((*r)["INF_COMPL_NF"].AsString())};
}

Currency EstoqueDoProduto(db::Database& banco, int codPro, int codEmp) {
    // A sum without GROUP BY yields one row even when nothing matches, and COALESCE turns its null
    // into 0.
    auto v = db::QueryValue(banco, "SELECT COALESCE(SUM(ESTOQUE), 0) FROM ESTOQUE WHERE COD_PRO = :P AND COD_EMP = :E",
                            {{"P", codPro}, {"E", codEmp}});
    return v ? v->AsCurrency() : Currency();
}

// `sql` must contain a parameter named C, which receives the code.
void AbreGrade(db::Query& grade, const std::string& sql, int codigo) {
    FechaGrade(grade);
    grade.SetSQL(sql);
    grade.ParamByName("C").SetAsInteger(codigo);
    grade.Open();
}

void FechaGrade(db::Query& grade) {
    grade.Close();
    // This commits whatever else is pending in the grid's transaction. The test lets AbreGrade
    // call here before the first opening too.
    if (grade.GetTransaction().InTransaction()) grade.GetTransaction().Commit();
}

}  // namespace backoffice::purchases
