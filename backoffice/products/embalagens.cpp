/*
 * Describes the package register and its search window as data for the shared register classes,
 * and adds the checks that need code. Verifica runs the base's checks first, then the quantity,
 * then the bar code, and stops at the first refusal with its message and field. The bar-code check
 * queries products before packages.
 */
#include "backoffice/products/embalagens.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::products {

using C = common::Conversao;
using platform::util::Trim;

common::DefinicaoCadastro Embalagem() {
    return {"PRODUTO_EMBALAGENS", "CODIGO", {}, "C011",
            {{"DESCRICAO", C::TextoAparado}, {"COD_PRO", C::Inteiro}, {"QUANT", C::Decimal},
             {"UNIDADE", C::TextoAparado}, {"CODIGO_BARRA", C::TextoAparado}, {"VALOR", C::Decimal}},
            {{"DESCRICAO", "Digite a Descrição da Embalagem"}}, "Erro ao Gravar a Embalagem"};
}

common::DefinicaoConsulta ConsEmbalagens() {
    return {"FrmConsEmbalagens", "dovuzazodav.ini",
            "SELECT E.*, P.NOME_PRO FROM PRODUTO_EMBALAGENS E INNER JOIN PRODUTO P ON P.COD_PRO = E.COD_PRO",
            "DESCRICAO", "CODIGO", false, {}, {0, 1}};
}

std::string ConflitoCodigoBarra(platform::db::Database& db, const std::string& codigoBarra, int pacoteAtual) {
    const std::string barra = Trim(codigoBarra);
    // A blank bar code leaves before the queries, so packages without one do not clash with each
    // other.
    if (barra.empty()) return {};
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    // Gives the first column of the first row, or 0 for no row, which the conditions below read as
    // no clash. Just the package query has an ATUAL parameter, hence the FindParam test.
    auto primeiro = [&](const char* sql) {
        q.SetSQL(sql);
        q.ParamByName("BARRA").SetAsString(barra);
        if (q.FindParam("ATUAL")) q.ParamByName("ATUAL").SetAsInteger(pacoteAtual);
        q.Open();
        const int n = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        return n;
    };
    std::string r;
    if (const int p = primeiro("SELECT FIRST 1 COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :BARRA"))
        r = "Codigo de Barras cadastrado no Produto cod.: " + std::to_string(p);
    else if (const int e = primeiro("SELECT FIRST 1 CODIGO FROM PRODUTO_EMBALAGENS WHERE CODIGO_BARRA = :BARRA "
                                    "AND CODIGO <> :ATUAL"))
        r = "Codigo de Barras cadastrado na Embalagem cod.: " + std::to_string(e);
    tr.Commit();
    return r;
}

common::Resultado RegistroEmbalagem::Verifica(const common::Valores& v) const {
    auto r = common::RegistroCadastro::Verifica(v);
    if (!r.ok) return r;
    // A field absent from the map reads as an empty string.
    auto texto = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : Trim(it->second);
    };
    // Empty or unreadable text counts as 0, so "abc" is refused just like a zero or negative
    // quantity.
    if (platform::sys::StrToFloatDef(texto("QUANT"), 0) <= 0) {
        r.ok = false;
        r.mensagem = "Digite a quantidade";
        r.campo = "QUANT";
        return r;
    }
    // Checked again here: a clash typed without leaving the field is no package either.
    const std::string conflito =
        ConflitoCodigoBarra(Banco(), texto("CODIGO_BARRA"),
                            platform::sys::StrToIntDef(texto("CODIGO"), 0));
    if (!conflito.empty()) {
        r.ok = false;
        r.mensagem = conflito;
        r.campo = "CODIGO_BARRA";
    }
    return r;
}

}  // namespace backoffice::products
