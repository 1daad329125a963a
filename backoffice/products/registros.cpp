/*
 * Builds ready-made definitions for the shared register and lookup code. A register definition
 * names the table, its key column, the columns with their conversions, the checks with their
 * messages and, where there are any, the PRODUTO columns that hold the key. The lookup definitions
 * go through Simples, which turns a table name into a select. These functions keep no state and
 * touch no database. PesquisaCEST is the one that does: it opens a query on the caller's object,
 * using the values CandidatosNCM derives from an NCM.
 */
#include "backoffice/products/registros.h"

#include <common/text_helpers.h>

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::products {

using C = common::Conversao;
using platform::util::Trim;

common::DefinicaoCadastro Fabricante() {
    return {"LABORATORIO", "COD_LAB", {}, "C004", {{"NOME_LAB"}}, {{"NOME_LAB", "Digite a Descrição", false}},
            "Erro ao Gravar", {{"PRODUTO", {"COD_LAB"}}}};
}
// Unlike the other one-column registers, the check here leaves its third value at the default, as
// both checks of SetorEstoque do.
common::DefinicaoCadastro Receita() {
    return {"RECEITAS", "COD_RECEITA", {}, "C034", {{"INGREDIENTES"}}, {{"INGREDIENTES", "Digite a Receita"}},
            "Erro ao Gravar a Receita", {{"PRODUTO", {"INDICE_RECEITA_PRO"}}}};
}
// A product refers to a unit through two columns, so PRODUTO is listed twice, once for each of
// them.
common::DefinicaoCadastro UnidadeMedida() {
    return {"UNIDADE_MEDIDA", "CODIGO", {}, "C027", {{"DESCRICAO"}},
            {{"DESCRICAO", "Digite o Nome da Unidade", false}}, "Erro ao Gravar a Unidade",
            {{"PRODUTO", {"CODIGO_UNIDADE_ENTRADA"}}, {"PRODUTO", {"CODIGO_UNIDADE_SAIDA"}}}};
}
common::DefinicaoCadastro SetorEstoque() {
    return {"SETORES_ESTOQUE", "CODIGO", {}, "C036",
            {{"DESCRICAO", C::TextoAparado}, {"COD_USU", C::Inteiro}, {"DATA_INICIO_ESTOQUE", C::DataOuNula}},
            {{"DESCRICAO", "Digite o Nome da Classificação"}, {"COD_USU", "Informe o código do usuário"}},
            "Erro ao Gravar o Setor do Estoque", {{"PRODUTO", {"CODIGO_SETOR_ESTOQUE"}}}};
}
common::DefinicaoCadastro Funcionario() {
    return {"FUNCIONARIO", "COD_FUN", {}, "C014",
            {{"DATA_ADM_FUN", C::Data}, {"DATA_DEM_FUN", C::DataOuNula}, {"NOME_FUN"}, {"END_FUN", C::TextoOuNulo},
             {"BAI_FUN", C::TextoOuNulo}, {"CID_FUN", C::TextoOuNulo}, {"CEP_FUN", C::Digitos},
             {"EST_FUN", C::TextoOuNulo}, {"CPF_FUN", C::MascaraOuNula}, {"DOC_FUN", C::TextoOuNulo},
             {"TEL_FUN", C::Digitos}, {"CEL_FUN", C::Digitos}, {"OBS", C::TextoOuNulo}},
            {{"NOME_FUN", "Digite o Nome do Funcionário", false}}, "Erro ao Gravar o Funcionário"};
}
// Three columns are saved but only DESCRICAO has a check, so SERVICO and EFD_TIPO get no message
// of their own from here.
common::DefinicaoCadastro TipoProduto() {
    return {"TIPO_PRODUTO", "CODIGO", {}, "C035", {{"DESCRICAO"}, {"SERVICO"}, {"EFD_TIPO"}},
            {{"DESCRICAO", "Digite a Descrição", false}}, "Erro ao Gravar", {{"PRODUTO", {"CODIGO_TIPO"}}}};
}
common::DefinicaoCadastro Modelo() {
    return {"MODELOS", "CODIGO", {}, "C029", {{"DESCRICAO"}}, {{"DESCRICAO", "Digite o Nome do Modelo", false}},
            "Erro ao Gravar o Modelo"};
}
namespace {
// The table name is joined into the SQL text as it stands, so it has to be a name fixed in the
// code, as in the calls below, and not typed input.
common::DefinicaoConsulta Simples(std::string nome, std::string tabela, std::string colNome, std::string colCod,
                          std::vector<int> tags) {
    return {std::move(nome), "dovuzazodav.ini", "SELECT * FROM " + tabela, std::move(colNome), std::move(colCod),
            false, {}, std::move(tags)};
}
}  // namespace

common::DefinicaoConsulta ConsReceitas() { return Simples("FrmConsReceitas", "RECEITAS", "INGREDIENTES", "COD_RECEITA", {0, 1, 2}); }
common::DefinicaoConsulta ConsUnidadeMedida() {
    return Simples("FrmConsUnidadeMedida", "UNIDADE_MEDIDA", "DESCRICAO", "CODIGO", {0, 1, 2});
}
common::DefinicaoConsulta ConsSetorEstoque() {
    auto d = Simples("FrmConsSetorEstoque", "", "DESCRICAO", "CODIGO", {0, 1, 2, 3, 4});
    // Replaces the select made by Simples, because this list also shows the user's name. The inner
    // join leaves out a sector whose COD_USU has no row in USUARIO.
    d.select = "SELECT S.CODIGO, S.DESCRICAO, S.COD_USU, S.DATA_INICIO_ESTOQUE, U.NOME_USU FROM SETORES_ESTOQUE S "
               "INNER JOIN USUARIO U ON U.COD_USU = S.COD_USU";
    return d;
}
common::DefinicaoConsulta ConsFuncionario() { return Simples("FrmConsFunc", "FUNCIONARIO", "NOME_FUN", "COD_FUN", {0, 1, 2, 3, 4}); }
common::DefinicaoConsulta ConsTipoProduto() { return Simples("FrmConsTipoProduto", "TIPO_PRODUTO", "DESCRICAO", "CODIGO", {0}); }
common::DefinicaoConsulta ConsModelos() { return Simples("FrmConsModelos", "MODELOS", "DESCRICAO", "CODIGO", {0}); }
// For "0402" the result is 04020000, 0402, 04020, 040200 and 0402000: widths 2 and 3 are skipped
// because they would cut the code. A full 8-character NCM gives just itself.
std::vector<std::string> CandidatosNCM(const std::string& ncm) {
    auto ajusta = [&](std::size_t w) {
        std::string s = ncm.substr(0, std::min(w, ncm.size()));
        s.resize(w, '0');
        return s;
    };
    // The 8-character value goes in unconditionally, so the result is never empty and the IN list
    // of PesquisaCEST has at least one parameter.
    std::vector<std::string> r{ajusta(8)};
    for (std::size_t w = 2; w <= 7; ++w)
        if (ncm.size() <= w) r.push_back(ajusta(w));
    return r;
}

void PesquisaCEST(platform::db::Query& q, const std::string& ncm) {
    const auto c = CandidatosNCM(ncm);
    std::string in;
    // One parameter per candidate, :N0, :N1 and so on. The number varies from 1 to 7 with the
    // length of the NCM, so the SQL is rebuilt on each call and the values are bound after it.
    for (std::size_t i = 0; i < c.size(); ++i) in += (i ? ", :N" : ":N") + std::to_string(i);
    if (q.Active()) q.Close();
    q.SetSQL("SELECT CEST, DESCRICAO FROM CEST WHERE NCM IN (" + in + ") GROUP BY CEST, DESCRICAO");
    for (std::size_t i = 0; i < c.size(); ++i) q.ParamByName("N" + std::to_string(i)).SetAsString(c[i]);
    // A transaction already running on the query is reused. One started here stays open after the
    // return, since the rows are still to be read, and ending it is left to the caller.
    if (!q.GetTransaction().InTransaction()) q.GetTransaction().StartTransaction();
    q.Open();
}

const std::vector<std::string>& Estados() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> e{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return e;
}

}  // namespace backoffice::products
