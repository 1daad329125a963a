/*
 * Keeps the quick-key groups and their products in two tables. A group is written and deleted
 * through grupo_, the generic register set up by GrupoTeclas(), while a product row is written by
 * SQL of its own through Executa. Both product writes ask for the right before they touch the
 * database, and GravaTecla also converts and bounds its input first. The two reads, Produto and
 * Teclas, ask for no right and query the database at each call, so nothing read is kept here.
 */
#include "backoffice/stations/teclas_atalho.h"
#include "backoffice/stations/comandos.h"

#include <common/register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace backoffice::stations {

namespace db = platform::db;
using common::Resultado;
using platform::util::Trim;

using detail::Falha;

namespace {

// The statements share one set of binds, and erro is the text the caller gets back when they fail.
Resultado Executa(db::Database& banco, std::initializer_list<std::string> sqls, const db::Binds& binds,
                  const std::string& erro) {
    return detail::Tenta([&] { detail::ExecutaJuntos(banco, sqls, binds); }, erro);
}

}  // namespace

common::DefinicaoCadastro GrupoTeclas() {
    common::DefinicaoCadastro d{"GRUPO_TECLAS", "TECLA", {}, kAcessoTeclas, {{"DESCRICAO"}}, {}, kErroGravarGrupo};
    // Deleting group Q also deletes the GRUPO_TECLAS_DETALHES rows whose TECLA is Q.
    d.excluiJunto = {{"GRUPO_TECLAS_DETALHES", {"TECLA"}}};
    d.erroExcluir = kErroExcluirGrupo;
    return d;
}

TeclasAtalho::TeclasAtalho(db::Database& banco) : db_(banco), grupo_(banco, GrupoTeclas()) {}

Resultado TeclasAtalho::GravaGrupo(bool inserindo, const std::string& tecla, const std::string& descricao) {
    return grupo_.GravarTexto(inserindo, {{"DESCRICAO", descricao}}, tecla);
}

Resultado TeclasAtalho::ExcluiGrupo(const std::string& tecla) { return grupo_.ExcluirTexto(tecla); }

// The join is an inner one, so a product whose output unit is missing yields no row and counts as
// unknown.
std::optional<std::string> TeclasAtalho::Produto(int codigo) {
    auto r = db::QueryRow(db_,
                          "SELECT P.NOME_PRO FROM PRODUTO P JOIN UNIDADE_MEDIDA U ON P.CODIGO_UNIDADE_SAIDA = U.CODIGO"
                          " WHERE P.COD_PRO = :COD",
                          {{"COD", codigo}});
    if (!r) return std::nullopt;
    return (*r)["NOME_PRO"].AsString();
}

// Asks for right "A" although it inserts, as a product row counts as a change to its group.
Resultado TeclasAtalho::GravaTecla(const std::string& tecla, const std::string& numero, const std::string& codPro) {
    if (!common::Acesso(kAcessoTeclas, "A")) return common::RegistroCadastro::Recusado();
    db::Value num, cod;
    try {
        num = common::Converte(common::Conversao::Inteiro, numero);
        cod = common::Converte(common::Conversao::Inteiro, codPro);
    } catch (const std::exception&) {
        return Falha(kErroGravarTecla);
    }
    // One digit: the point of sale offers slots 0 to 9 only.
    if (num.AsInteger() < 0 || num.AsInteger() > 9) return Falha(kErroGravarTecla);
    // A slot already taken is not looked up beforehand: a second product for slot 1 of group Q
    // fails in this INSERT and returns kErroGravarTecla.
    return Executa(db_,
                   {"INSERT INTO GRUPO_TECLAS_DETALHES (NUMERO, TECLA, COD_PRO) VALUES (:NUMERO, :TECLA, :CODPRO)"},
                   {{"NUMERO", num}, {"TECLA", tecla}, {"CODPRO", cod}}, kErroGravarTecla);
}

// Group and slot are enough to find the row, since a slot holds one product.
Resultado TeclasAtalho::ExcluiTecla(const std::string& tecla, int numero) {
    if (!common::Acesso(kAcessoTeclas, "A")) return common::RegistroCadastro::Recusado();
    return Executa(db_, {"DELETE FROM GRUPO_TECLAS_DETALHES WHERE TECLA = :TECLA AND NUMERO = :NUMERO"},
                   {{"TECLA", tecla}, {"NUMERO", numero}}, "Erro ao excluir");
}

// The text here is DESC_CUPOM while Produto gives NOME_PRO, so one code can read differently in
// the list and beside the code field.
std::vector<TeclasAtalho::Tecla> TeclasAtalho::Teclas(const std::string& tecla) {
    return detail::Linhas<Tecla>(db_,
                                 "SELECT D.NUMERO, D.COD_PRO, P.DESC_CUPOM FROM GRUPO_TECLAS_DETALHES D"
                                 " JOIN PRODUTO P ON P.COD_PRO = D.COD_PRO WHERE D.TECLA = :TECLA ORDER BY D.NUMERO",
                                 {{"TECLA", tecla}}, [](db::Query& q) {
                                     return Tecla{q.FieldByName("NUMERO").AsInteger(),
                                                  q.FieldByName("COD_PRO").AsInteger(),
                                                  q.FieldByName("DESC_CUPOM").AsString()};
                                 });
}

common::DefinicaoConsulta ConsTeclasAtalho() {
    return {"frmConsTeclasAtalho", "dovuzazodav.ini", "SELECT * FROM GRUPO_TECLAS", "DESCRICAO", "TECLA", true, {}, {0}};
}

}  // namespace backoffice::stations
