/*
 * Describes the stock registers and their lookups as data: the functions return filled definitions
 * and touch no database. The lookups start from Simples, after which the less plain ones replace
 * the SELECT, the ini name or the filters. RegraGRP adds a check on the chosen ICMS group, and the
 * code lists translate between stored codes, list positions and texts. The initialisers go by
 * position, so a new value has to go in its exact place.
 */
#include "backoffice/stock/registros.h"

#include <platform/util/text.h>

namespace backoffice::stock {

using C = common::Conversao;

// The last list names the columns elsewhere that hold this key. PARAMETROS has three entries
// because three of its columns each hold a location on their own; several columns inside one entry
// form a composite key, as in SecaoGrupo.
DefinicaoCadastro LocaisEstoque() {
    return {"LOCAIS_ESTOQUE", "CODIGO", {}, "C036", {{"DESCRICAO", C::TextoAparado}},
            {{"DESCRICAO", "Digite o Nome da Classificação"}}, "Erro ao Gravar o Local de Estoque",
            {{"TIPO_ES", {"CODIGO_LOCAL_ESTOQUE"}}, {"ESTOQUE", {"CODIGO_LOCAL_ESTOQUE"}},
             {"ACERTO_ESTOQUE", {"CODIGO_LOCAL_ESTOQUE"}}, {"ITENS_ACERTO_ESTOQUE", {"CODIGO_LOCAL_ESTOQUE"}},
             {"ITENS_ENTRADA", {"CODIGO_LOCAL_ESTOQUE"}}, {"PARAMETROS", {"CODIGO_LOCAL_ESTOQUE_VENDAS"}},
             {"PARAMETROS", {"DEFAULT_LOCAL_ORIGEM"}}, {"PARAMETROS", {"DEFAULT_LOCAL_DESTINO"}}}};
}
DefinicaoCadastro Motivo() {
    return {"MOTIVO_ACERTO", "COD_MOT", {}, "C012", {{"NOME_MOT"}, {"ENTSAI_MOT"}},
            {{"NOME_MOT", "Digite o Nome do Motivo", false}}, "Erro ao Gravar o Motivo",
            {{"ACERTO_ESTOQUE", {"COD_MOT"}}, {"ITENS_ACERTO_ESTOQUE", {"COD_MOT"}}}};
}
// PRODUTO refers to an ICMS group by four columns and CFOP_TRIBUTACOES by two, and each has its
// own entry; a new column holding a group code has to be added here.
DefinicaoCadastro GrupoIcms() {
    return {"GRUPO_ICMS", "COD_GRP", {}, "C005",
            {{"NOME_GRP"}, {"ALIQUOTA_GRP", C::Decimal}, {"TIPO_GRP", C::TextoOuNulo}, {"CST"}, {"ICMS_SERVICO_GRP"}, {"ECF"}},
            {{"NOME_GRP", "Digite o Nome do Grupo", false}}, "Erro ao Gravar o Grupo",
            {{"TIPO_ES", {"COD_GRP_ESPECIFICO"}}, {"CFOP_TRIBUTACOES", {"ICMS_DENTRO"}},
             {"CFOP_TRIBUTACOES", {"ICMS_FORA"}}, {"PRODUTO", {"ICMS_CONT_EST"}}, {"PRODUTO", {"ICMS_CF_EST"}},
             {"PRODUTO", {"ICMS_CONT_FORA"}}, {"PRODUTO", {"ICMS_CF_FORA"}}, {"ITENS_ENTRADA", {"COD_GRP"}},
             {"ITENS_NOTA_FISCAL", {"COD_GRP"}}, {"ITENS_OUTRAS_ENTRADAS", {"COD_GRP"}},
             {"ITENS_OUTRAS_SAIDAS", {"COD_GRP"}}}};
}
DefinicaoCadastro Secao() {
    DefinicaoCadastro d{"SECAO", "COD_SEC", {}, "C006",
                        {{"NOME_SEC"}, {"CAMINHO_FOTO_SEC", C::TextoOuNulo}, {"BEBIDAS_FUMO_SEC"}},
                        {{"NOME_SEC", "Digite o Nome da Seção", false}}, "Erro ao Gravar a Seção",
                        {{"SECAO_GRUPO", {"COD_SEC"}}, {"PRODUTO", {"COD_SEC"}}}};
    d.codigoDigitado = true;
    return d;
}
// COD_SEC is the parent key, so a group is identified by section and code together, and the
// references carry both.
DefinicaoCadastro SecaoGrupo() {
    DefinicaoCadastro d{"SECAO_GRUPO", "COD_GRUPO", {"COD_SEC"}, "", {{"DESCRICAO", C::TextoAparado}},
                        {{"DESCRICAO", "Digite o nome do grupo"}}, "Erro ao gravar o grupo",
                        {{"SECAO_GRUPO_SUBGRUPO", {"COD_SEC", "COD_GRUPO"}}, {"PRODUTO", {"COD_SEC", "COD_GRUPO"}}}};
    d.codigoDigitado = true;
    return d;
}
// The reference lists the parent keys first and the own key last; PRODUTO calls that one
// SUB_GRUPO, not COD_SUBGRUPO, so keep this order.
DefinicaoCadastro SecaoSubGrupo() {
    DefinicaoCadastro d{"SECAO_GRUPO_SUBGRUPO", "COD_SUBGRUPO", {"COD_SEC", "COD_GRUPO"}, "",
                        {{"DESCRICAO", C::TextoAparado}}, {{"DESCRICAO", "Digite o nome do subgrupo"}},
                        "Erro ao gravar o SubGrupo", {{"PRODUTO", {"COD_SEC", "COD_GRUPO", "SUB_GRUPO"}}}};
    d.codigoDigitado = true;
    return d;
}
DefinicaoCadastro Marcas() {
    return {"MARCAS", "CODIGO", {}, "C028", {{"DESCRICAO"}}, {{"DESCRICAO", "Digite o Nome da Marca", false}},
            "Erro ao Gravar a Marca"};
}

namespace {
// Common form of a lookup: the whole table and no filters. The table name is joined into the SQL
// text, so callers pass literals.
DefinicaoConsulta Simples(std::string nome, std::string tabela, std::string colNome, std::string colCod,
                          std::vector<int> tags) {
    return {std::move(nome), "dovuzazodav.ini", "SELECT * FROM " + tabela, std::move(colNome), std::move(colCod),
            false, {}, std::move(tags)};
}
}  // namespace

DefinicaoConsulta ConsLocaisEstoque() {
    return Simples("FrmConsLocaisEstoque", "LOCAIS_ESTOQUE", "DESCRICAO", "CODIGO", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}
DefinicaoConsulta ConsMotivo() { return Simples("FrmConsMotivo", "MOTIVO_ACERTO", "NOME_MOT", "COD_MOT", {0, 1, 2}); }
DefinicaoConsulta ConsGRP() {
    auto d = Simples("FrmConsGRP", "GRUPO_ICMS", "NOME_GRP", "COD_GRP",
                     {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    // Replaces the plain SELECT to add a column with the text for the service letter. The CASE
    // repeats the mapping of CalcIcmsServico, so a new letter has to go into both.
    d.select = "SELECT G.*, CASE G.ICMS_SERVICO_GRP WHEN 'I' THEN 'ICMS' WHEN 'S' THEN 'SERVIÇO' "
               "WHEN 'N' THEN 'NÃO FISCAL' ELSE '' END AS CALC_ICMS_SERVICO FROM GRUPO_ICMS G";
    return d;
}
DefinicaoConsulta ConsMarcas() { return Simples("FrmConsMarcas", "MARCAS", "DESCRICAO", "CODIGO", {0}); }
DefinicaoConsulta ConsGrupo() {
    auto d = Simples("FrmConsGrupo", "SECAO_GRUPO", "DESCRICAO", "COD_GRUPO", {1, 2, 3, 4, 5, 6});
    d.ini = "configlocal.ini";
    d.filtros = {"COD_SEC = :SEC"};
    return d;
}
DefinicaoConsulta ConsSubGrupo() {
    auto d = Simples("FrmConsSubGrupo", "SECAO_GRUPO_SUBGRUPO", "DESCRICAO", "COD_SUBGRUPO", {1, 2, 3, 4, 5});
    d.ini = "configlocal.ini";
    d.filtros = {"COD_SEC = :SEC", "COD_GRUPO = :GRUPO"};
    return d;
}

// The two tags differ in the flag alone: ECF "N" gives false for 16 and true for 17. ECF is
// trimmed, so "S " passes.
common::Regra RegraGRP() {
    return [](int tag, const common::Escolha& e) -> std::optional<common::Recusa> {
        if ((tag == 16 || tag == 17) && platform::util::Trim(e["ECF"]) != "S")
            return common::Recusa{"Grupo não usado em ECF", tag == 17};
        return std::nullopt;
    };
}

// The position in this list is what IndiceTipoGrupo returns, so reordering changes the indexes:
// "ST" is 1 and "OUT" is 8. It is built once, so the reference stays valid.
const std::vector<std::pair<std::string, std::string>>& TiposGrupo() {
    static const std::vector<std::pair<std::string, std::string>> t{
        {"TRIBUTADA", "TRI"},     {"SUB.TRIBUTÁRIA", "ST"}, {"ISENTAS", "ISE"},
        {"NÃO TRIBUTADA", "NT"},  {"DESCONTOS", "DES"},     {"ACRÉSCIMOS", "ACR"},
        {"CANCELAMENTOS", "CAN"}, {"OPERAÇÕES NÃO FISCAIS", "ONF"}, {"OUTRAS", "OUT"}};
    return t;
}
// Case counts: "tri" gives -1, as does an empty code.
int IndiceTipoGrupo(const std::string& codigo) {
    const std::string c = platform::util::Trim(codigo);
    for (std::size_t i = 0; i < TiposGrupo().size(); ++i)
        if (TiposGrupo()[i].second == c) return static_cast<int>(i);
    return -1;
}
const std::vector<std::pair<std::string, std::string>>& IcmsServico() {
    static const std::vector<std::pair<std::string, std::string>> t{{"ICMS", "I"}, {"SERVIÇO", "S"}, {"NAO FISCAL", "N"}};
    return t;
}
int IndiceIcmsServico(const std::string& codigo) {
    const std::string c = platform::util::Trim(codigo);
    for (std::size_t i = 0; i < IcmsServico().size(); ++i)
        if (IcmsServico()[i].second == c) return static_cast<int>(i);
    return -1;
}
// Compares without trimming, unlike IndiceIcmsServico, so "I " gives an empty text. The label of
// "N" has a tilde here and none in IcmsServico.
std::string CalcIcmsServico(const std::string& codigo) {
    if (codigo == "I") return "ICMS";
    if (codigo == "S") return "SERVIÇO";
    if (codigo == "N") return "NÃO FISCAL";
    return {};
}

}  // namespace backoffice::stock
