#include "common/consulta_produto.h"

#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace common::consultas {

using platform::util::Trim;

namespace {

// The joined names, the company's stock sums and the PIS/COFINS text after the
// PRODUTO columns `colunas`, over the product table and its code tables.
std::string SqlConsProd(const std::string& colunas) {
    return
        "SELECT " + colunas + ", "
        // Per row fetched, each name is one key lookup, and none for a code the
        // product lacks: a product saved or imported without section,
        // manufacturer, sectors or groups is still found, with the name empty,
        // and the product table drives the query in the order of its name
        // index (instead of being joined and sorted whole).
        "L.NOME_LAB, S.NOME_SEC, "
        "CASE WHEN P.COD_SETOR IS NULL THEN NULL ELSE "
        "(SELECT SB.NOME_SET FROM SETOR_BALANCA SB WHERE SB.COD_SET = P.COD_SETOR) END AS NOME_SET, "
        "G.NOME_GRP, G.ALIQUOTA_GRP, "
        "CASE WHEN P.COD_SEC IS NULL OR P.COD_GRUPO IS NULL THEN NULL ELSE "
        "(SELECT SG.DESCRICAO FROM SECAO_GRUPO SG WHERE SG.COD_SEC = P.COD_SEC AND SG.COD_GRUPO = P.COD_GRUPO) END "
        "AS DESCRICAO, "
        "CASE WHEN P.COD_SEC IS NULL OR P.COD_GRUPO IS NULL OR P.SUB_GRUPO IS NULL THEN NULL ELSE "
        "(SELECT SSG.DESCRICAO FROM SECAO_GRUPO_SUBGRUPO SSG WHERE SSG.COD_SEC = P.COD_SEC AND "
        "SSG.COD_GRUPO = P.COD_GRUPO AND SSG.COD_SUBGRUPO = P.SUB_GRUPO) END AS DESCRICAO1, "
        // The units are mostly one: the exit unit's row serves the entry too.
        "CASE WHEN P.CODIGO_UNIDADE_ENTRADA = P.CODIGO_UNIDADE_SAIDA THEN US.DESCRICAO ELSE "
        "(SELECT UE.DESCRICAO FROM UNIDADE_MEDIDA UE WHERE UE.CODIGO = P.CODIGO_UNIDADE_ENTRADA) END AS UND_ENTRADA, "
        "US.DESCRICAO AS UND_SAIDA, SE.DESCRICAO AS SETOR_ESTOQUE, "
        "(SELECT SUM(E.ESTOQUE) FROM ESTOQUE E WHERE E.COD_PRO = P.COD_PRO AND E.COD_EMP = :CODEMP) AS ESTOQUE, "
        "(SELECT SUM(EC.QUANT) FROM ESTOQUE_CONSIGNADO EC WHERE EC.COD_PRO = P.COD_PRO AND EC.COD_EMP = :CODEMP) "
        "AS ESTOQUE_CONSIGNADO, "
        "CASE WHEN TRIM(P.ISENTO_PIS_COFINS_PRO) = 'S' THEN 'ISENTO' ELSE 'NORMAL' END AS CALC_PIS_COFINS "
        "FROM PRODUTO P "
        "INNER JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST "
        // Only products whose entry unit exists, as a join on it kept them.
        "INNER JOIN UNIDADE_MEDIDA US ON US.CODIGO = P.CODIGO_UNIDADE_SAIDA AND "
        "(P.CODIGO_UNIDADE_ENTRADA = P.CODIGO_UNIDADE_SAIDA OR "
        "EXISTS (SELECT 1 FROM UNIDADE_MEDIDA UE WHERE UE.CODIGO = P.CODIGO_UNIDADE_ENTRADA)) "
        "LEFT JOIN LABORATORIO L ON L.COD_LAB = P.COD_LAB "
        "LEFT JOIN SECAO S ON S.COD_SEC = P.COD_SEC "
        "LEFT JOIN SETORES_ESTOQUE SE ON SE.CODIGO = P.CODIGO_SETOR_ESTOQUE";
}

ConsultaProduto Monta(const std::string& base, const FiltroConsProd& f, int codEmp);

// A LIKE on a parameter walks the whole index: every match starts with the
// pattern's text before its first wildcard, so STARTING WITH that text (the
// same rows) gives the index its range; the LIKE keeps "%" and "_" as typed.
std::string PrefixoDoPadrao(const std::string& padrao) { return padrao.substr(0, padrao.find_first_of("%_")); }

}  // namespace

const std::string& SqlBaseConsProd() {
    static const std::string s = SqlConsProd("P.*");
    return s;
}

const std::string& SqlListaConsProd() {
    // Fetching the product's hundred-odd columns for every row listed cost as
    // much as the name-index walk itself; the grid shows these.
    static const std::string s = SqlConsProd(
        "P.COD_PRO, P.NOME_PRO, P.ATIVO_PRO, P.CODIGO_BARRA_PRO, P.REFERENCIA_PRO, P.LOCALIZACAO_PRO, P.TAMANHO, "
        "P.COR, P.VALOR_PRO, P.PROMOCAO_PRO, P.PRECO_PRAZO_PRO, P.PRECO_PROGRAMADO, P.PRECO_PROGRAMADO_PRAZO, "
        "P.DATA_VALIDADE");
    return s;
}

ConsultaProduto MontaConsProd(const FiltroConsProd& f, int codEmp) { return Monta(SqlBaseConsProd(), f, codEmp); }

ConsultaProduto MontaListaConsProd(const FiltroConsProd& f, int codEmp) {
    return Monta(SqlListaConsProd(), f, codEmp);
}

namespace {

ConsultaProduto Monta(const std::string& base, const FiltroConsProd& f, int codEmp) {
    ConsultaProduto c;
    std::string onde, ordem;
    auto condicao = [&](const std::string& texto) { onde += (onde.empty() ? " WHERE " : " AND ") + texto; };
    auto parametro = [&](const char* nome, platform::db::Value v) { c.parametros.emplace_back(nome, std::move(v)); };
    if (f.classificacao != 0) {
        condicao("P.CODIGO_TIPO = :CLASSIF");
        parametro("CLASSIF", f.classificacao);
    }
    if (f.ativo == Ativos) condicao("P.ATIVO_PRO = 'S'");
    else if (f.ativo == Desativados) condicao("P.ATIVO_PRO = 'N'");
    const std::string texto = Trim(f.texto);
    switch (f.modo) {
    case Codigo:
        if (texto.empty()) {
            ordem = " ORDER BY P.COD_PRO";
        } else {
            // Not a whole number: nothing can match, so nothing is listed.
            int n = 0;
            condicao("P.COD_PRO = :COD");
            if (platform::sys::TryStrToInt(texto, n)) parametro("COD", n);
            else parametro("COD", platform::db::Value());
        }
        break;
    case Nome:
    case Referencia:
    case CodBarra: {
        const char* coluna = f.modo == Nome ? "P.NOME_PRO" : f.modo == Referencia ? "P.REFERENCIA_PRO" : "P.CODIGO_BARRA_PRO";
        const std::string padrao = f.modo == Nome ? f.texto + "%" : f.modo == Referencia ? f.texto : texto;
        condicao(std::string(coluna) + " STARTING WITH :PREFIXO");
        condicao(std::string(coluna) + " LIKE :TEXTO");
        parametro("PREFIXO", PrefixoDoPadrao(padrao));
        parametro("TEXTO", padrao);
        if (f.modo == Nome) ordem = " ORDER BY P.NOME_PRO";
        break;
    }
    case PorFabricante:
    case Secao: {
        const std::string cod = Trim(f.codigo);
        int n = 0;
        if (cod.empty() || !platform::sys::TryStrToInt(cod, n)) {
            c.mensagem = f.modo == PorFabricante ? "Digite o código do fabricante" : "Digite o código da seção";
            return c;
        }
        condicao(f.modo == PorFabricante ? "P.COD_LAB = :COD" : "P.COD_SEC = :COD");
        parametro("COD", n);
        ordem = " ORDER BY P.NOME_PRO";
        break;
    }
    case PalavraChave:
        condicao("P.NOME_PRO LIKE :TEXTO");
        parametro("TEXTO", "%" + f.texto + "%");
        ordem = " ORDER BY P.NOME_PRO";
        break;
    }
    parametro("CODEMP", codEmp);
    c.sql = base + onde + ordem;
    return c;
}

}  // namespace

bool AbreConsProd(platform::db::Query& q, const ConsultaProduto& c) {
    if (!c.mensagem.empty()) return false;
    q.Close();
    q.SetSQL(c.sql);
    for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();
    return true;
}

common::Escolha EscolhaConsProd(platform::db::Query& lista, int codEmp) {
    common::Escolha e = common::EscolhaAtual(lista, "COD_PRO", "NOME_PRO");
    if (e.codigo.empty()) return e;
    platform::db::Query q(lista.GetTransaction().Owner(), lista.GetTransaction());
    AbreConsProd(q, MontaConsProd({Codigo, e.codigo, "", 0, Todos}, codEmp));
    // Gone since it was listed: the listed row is all there is.
    if (!q.Eof()) e = common::EscolhaAtual(q, "COD_PRO", "NOME_PRO");
    q.Close();
    return e;
}

const common::DefinicaoConsulta& ConsProd() {
    static const common::DefinicaoConsulta d{"FrmConsProd", "dovuzazodav.ini", SqlBaseConsProd(), "NOME_PRO", "COD_PRO",
                                     false, {},
                                     {0,  1,  2,  4,  6,  7,  9,  10, 13, 14, 15, 16, 17, 20, 21, 22, 23, 27, 28, 29,
                                      30, 31, 32, 33, 98, 99, 100, 101, 102, 103, 104, 105}};
    return d;
}

common::Regra RegraConsProd(bool permiteEstoqueNegativo) {
    return [permiteEstoqueNegativo](int tag, const common::Escolha& e) -> std::optional<common::Recusa> {
        if (tag == 2 && Trim(e["ATIVO_PRO"]) == "N") return common::Recusa{"Produto não Ativo", false};
        if ((tag == 9 || tag == 16) && !permiteEstoqueNegativo) {
            platform::sys::Currency estoque;
            const std::string s = Trim(e["ESTOQUE"]);
            if (s.empty() || !platform::sys::Currency::TryFromString(s, estoque)) estoque = {};
            if (estoque <= platform::sys::Currency()) return common::Recusa{"Produto sem estoque", false};
        }
        return std::nullopt;
    };
}

namespace {
DefinicaoConsulta Simples(std::string nome, std::string select, std::string colNome, std::string colCod,
                          std::vector<int> tags) {
    return {std::move(nome), "dovuzazodav.ini", std::move(select), std::move(colNome), std::move(colCod),
            false, {}, std::move(tags)};
}
}  // namespace

DefinicaoConsulta ConsFabricante() {
    return Simples("FrmConsLab", "SELECT * FROM LABORATORIO", "NOME_LAB", "COD_LAB", {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11});
}
DefinicaoConsulta ConsSecao() {
    return Simples("FrmConsSecao", "SELECT * FROM SECAO", "NOME_SEC", "COD_SEC",
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 16, 17, 19, 20, 21, 22});
}

}  // namespace common::consultas
