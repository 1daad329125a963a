/*
 * Rebuilds the stock of a sector's products in one location by zeroing ESTOQUE and replaying dated
 * movements through SP_ATUALIZA_ESTOQUE. Passos is the table of movement kinds, Movimentos turns
 * one row of it into SQL and a map of signed totals per product, and RecalculaEstoque applies
 * those maps product by product. The start date and the sales location are read first because the
 * steps depend on them, and the zeroing must come before the first procedure call. One transaction
 * spans it all.
 */
#include "backoffice/stock/recalculo.h"

#include "backoffice/stock/movimentos.h"

#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/db/transaction.h>

#include <map>
#include <vector>

namespace backoffice::stock {

namespace db = platform::db;

namespace {

// The sector's products whose stock is controlled, joined in every step.
constexpr const char* kProdutoDoSetor =
    " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO AND P.CODIGO_SETOR_ESTOQUE = :SETOR"
    " AND TRIM(P.CONTROLA_ESTOQUE_PRO) = 'S'";
// The same for a component, whose composed product must be controlled too.
constexpr const char* kComponenteDoSetor =
    " JOIN PRODUTO PP ON PP.COD_PRO = I.COD_PRO AND TRIM(PP.CONTROLA_ESTOQUE_PRO) = 'S'"
    " JOIN PRODUTOS_COMPOSICAO PC ON PC.COD_PRO = I.COD_PRO"
    " JOIN PRODUTO P ON P.COD_PRO = PC.COD_PRO_COMPOSICAO AND P.CODIGO_SETOR_ESTOQUE = :SETOR"
    " AND TRIM(P.CONTROLA_ESTOQUE_PRO) = 'S'";

// One kind of movement, as data from which Movimentos builds its SELECT. FROM and WHERE are kept
// apart because the product joins go between them, so neither text may use the aliases P, PP or
// PC. Rows are filled by position, so the field order matters.
struct Passo {
    const char* rotulo;
    int sinal;
    bool componentes;              // rows are (component, line quantity, quantity per unit)
    bool soLocalVendas;            // only when the location is the sales location
    std::vector<const char*> tabelas;  // the step runs when they all exist
    std::string de;                // FROM ... (aliases I for the line)
    std::string onde;              // WHERE ...
};

// Sales and production appear twice, once for the product itself and once for its components.
// Production adds what was made and takes the components used; a sale takes both.
std::vector<Passo> Passos() {
    const std::string vendas = " FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN";
    // Sales lines are not filtered by location here, which is why both sales steps carry
    // soLocalVendas: without it every location would lose the same sales.
    const std::string ondeVendas = " WHERE V.DATA_VEN >= :INICIO AND I.COD_EMP = :EMP"
                                   " AND COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0";
    const std::string producao = " FROM ITENS_REGISTRO_PRODUCAO I JOIN REGISTRO_PRODUCAO R ON R.CODIGO = I.CODIGO";
    const std::string ondeProducao = " WHERE R.DATA >= :INICIO AND I.COD_EMP = :EMP AND I.CODIGO_LOCAL_ESTOQUE = :LOCAL";
    const std::string acerto = " FROM ITENS_ACERTO_ESTOQUE I JOIN ACERTO_ESTOQUE A ON A.COD_ACE = I.COD_ACE"
                               " JOIN MOTIVO_ACERTO M ON M.COD_MOT = A.COD_MOT";
    // Ends in an open comparison that the two steps complete with 'E' or 'S'.
    const std::string ondeAcerto =
        " WHERE A.DATA_ACE >= :INICIO AND I.COD_EMP = :EMP AND I.CODIGO_LOCAL_ESTOQUE = :LOCAL AND TRIM(M.ENTSAI_MOT) = ";
    auto outras = [](const char* tabela, const char* itens) {
        return std::string(" FROM ") + itens + " I JOIN " + tabela + " O ON O.COD_OUTRA = I.COD_OUTRA";
    };
    const std::string ondeOutras = " WHERE O.DATA_OUTRA >= :INICIO AND I.COD_EMP = :EMP"
                                   " AND I.CODIGO_LOCAL_ESTOQUE = :LOCAL AND COALESCE(I.CANCELADO, 0) = 0";
    const std::string transf = " FROM ITENS_TRANSF_LOCAIS_ESTOQUE I JOIN TRANSFERENCIA_LOCAL_ESTOQUE T"
                               " ON T.CODIGO = I.CODIGO";
    // Ends in the middle of a column name: DESTINO makes the step that adds, ORIGEM the one that
    // subtracts. A transfer of 5 from location 1 to 2 counts -5 when 1 is recalculated and 5 when
    // 2 is.
    const std::string ondeTransf = " WHERE T.DATA >= :INICIO AND I.COD_EMP = :EMP AND I.CODIGO_LOCAL_";
    return {
        {"Entradas", 1, false, false, {"ENTRADAS", "ITENS_ENTRADA"},
         " FROM ITENS_ENTRADA I JOIN ENTRADAS E ON E.COD_ENT = I.COD_ENT AND E.COD_EMP = I.COD_EMP",
         " WHERE E.DATAENT_ENT >= :INICIO AND I.COD_EMP = :EMP AND I.CODIGO_LOCAL_ESTOQUE = :LOCAL"},
        {"Vendas", -1, false, true, {}, vendas, ondeVendas},
        {"Vendas", -1, true, true, {"PRODUTOS_COMPOSICAO"}, vendas, ondeVendas},
        {"Acerto de Estoque - Entradas", 1, false, false, {}, acerto, ondeAcerto + "'E'"},
        {"Acerto de Estoque - Saídas", -1, false, false, {}, acerto, ondeAcerto + "'S'"},
        {"Outras Entradas", 1, false, false, {"OUTRAS_ENTRADAS", "ITENS_OUTRAS_ENTRADAS"},
         outras("OUTRAS_ENTRADAS", "ITENS_OUTRAS_ENTRADAS"), ondeOutras},
        {"Outras Saidas", -1, false, false, {"OUTRAS_SAIDAS", "ITENS_OUTRAS_SAIDAS"},
         outras("OUTRAS_SAIDAS", "ITENS_OUTRAS_SAIDAS"), ondeOutras},
        {"Produção", 1, false, false, {}, producao, ondeProducao},
        {"Produção", -1, true, false, {"PRODUTOS_COMPOSICAO"}, producao, ondeProducao},
        {"Transferências", 1, false, false, {}, transf, ondeTransf + "DESTINO = :LOCAL"},
        {"Transferências", -1, false, false, {}, transf, ondeTransf + "ORIGEM = :LOCAL"},
    };
}

// Picks the quantity column by searching the step's FROM text, as the item tables name it
// differently. The two searches do not overlap: ITENS_OUTRAS_ENTRADAS does not contain
// ITENS_ENTRADA. A new step gets I.QUANT unless its table is added here.
const char* ColunaQuantidade(const Passo& p) {
    if (p.de.find("ITENS_ENTRADA") != std::string::npos) return "I.QTD_PRO";
    if (p.de.find("ITENS_OUTRAS_") != std::string::npos) return "I.QUANT_ITEM";
    return "I.QUANT";
}

// Binds whichever of the four parameters the statement has, since the zeroing has no INICIO and
// sales have no LOCAL. A name misspelled in the SQL is passed over here without an error.
void DefineParametros(db::Query& q, const ParametrosRecalculo& p, TDateTime inicio) {
    if (auto* x = q.FindParam("SETOR")) x->SetAsInteger(p.setor);
    if (auto* x = q.FindParam("EMP")) x->SetAsInteger(p.codEmp);
    if (auto* x = q.FindParam("LOCAL")) x->SetAsInteger(p.local);
    if (auto* x = q.FindParam("INICIO")) x->SetAsDate(inicio);
}

// The signed quantity per product of one step.
std::map<int, Currency> Movimentos(db::Transaction& t, const Passo& passo, const ParametrosRecalculo& p,
                                   TDateTime inicio) {
    std::map<int, Currency> r;
    db::Query q(t.Owner(), t);
    const std::string quant = ColunaQuantidade(passo);
    // Component rows come one per line, not summed in SQL, so that each can be rounded. Three
    // lines of 0.333 with 0.15 per unit give 0.04995 each, rounded to 0.0500, and 0.1500 together;
    // rounding the sum 0.14985 would give 0.1498. The += also joins a component used by several
    // products.
    if (passo.componentes) {
        q.SetSQL("SELECT PC.COD_PRO_COMPOSICAO AS COD_PRO, " + quant + " AS IQ, PC.QUANT AS CQ" + passo.de +
                 kComponenteDoSetor + passo.onde);
        DefineParametros(q, p, inicio);
        q.Open();
        // Each line's use of the component is rounded before it is added, as it was booked.
        for (; !q.Eof(); q.Next())
            r[q.FieldByName("COD_PRO").AsInteger()] +=
                (q.FieldByName("IQ").AsCurrency() * q.FieldByName("CQ").AsCurrency()).RoundHalfEven(4) * passo.sinal;
    } else {
        q.SetSQL("SELECT I.COD_PRO, SUM(" + quant + ") AS Q" + passo.de + kProdutoDoSetor + passo.onde +
                 " GROUP BY I.COD_PRO");
        DefineParametros(q, p, inicio);
        q.Open();
        for (; !q.Eof(); q.Next()) r[q.FieldByName("COD_PRO").AsInteger()] = q.FieldByName("Q").AsCurrency() * passo.sinal;
    }
    return r;
}

}  // namespace

int RecalculaEstoque(db::Database& banco, const ParametrosRecalculo& p, const StatusRecalculo& status) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    auto mostra = [&](const std::string& s) {
        if (status) status(s);
    };

    db::Query q(banco, t);
    q.SetSQL("SELECT CODIGO_LOCAL_ESTOQUE_VENDAS FROM PARAMETROS WHERE COD_EMP = :EMP");
    q.ParamByName("EMP").SetAsInteger(p.codEmp);
    q.Open();
    // Without a PARAMETROS row the sales location counts as 0, so recalculating a location with
    // another code leaves the sales steps out.
    const int localVendas = q.Eof() ? 0 : q.FieldByName("CODIGO_LOCAL_ESTOQUE_VENDAS").AsInteger();
    q.Close();

    q.SetSQL("SELECT DATA_INICIO_ESTOQUE FROM SETORES_ESTOQUE WHERE CODIGO = :SETOR");
    q.ParamByName("SETOR").SetAsInteger(p.setor);
    q.Open();
    if (q.Eof() || q.FieldByName("DATA_INICIO_ESTOQUE").IsNull())
        throw ErroMovimento("Setor de Estoque sem data de início do estoque");
    const TDateTime inicio = q.FieldByName("DATA_INICIO_ESTOQUE").AsDateTime();
    q.Close();

    try {
        q.SetSQL("UPDATE ESTOQUE SET ESTOQUE = 0 WHERE COD_EMP = :EMP AND CODIGO_LOCAL_ESTOQUE = :LOCAL"
                 " AND COD_PRO IN (SELECT COD_PRO FROM PRODUTO WHERE CODIGO_SETOR_ESTOQUE = :SETOR)");
        DefineParametros(q, p, inicio);
        q.ExecSQL();
    } catch (const std::exception&) {
        throw ErroMovimento("Erro ao limpar o estoque");
    }

    struct Lancamentos {
        // Points into passos, which therefore has to outlive lancamentos and not change.
        const Passo* passo;
        std::map<int, Currency> porProduto;
    };
    const auto passos = Passos();
    std::vector<Lancamentos> lancamentos;
    for (const auto& passo : passos) {
        if (passo.soLocalVendas && p.local != localVendas) continue;
        // A step with no tables listed passes this test.
        bool existe = true;
        for (auto* tabela : passo.tabelas) existe = existe && TabelaExiste(t, tabela);
        if (existe) lancamentos.push_back({&passo, Movimentos(t, passo, p, inicio)});
    }

    q.SetSQL("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_SETOR_ESTOQUE = :SETOR AND TRIM(CONTROLA_ESTOQUE_PRO) = 'S'"
             " ORDER BY COD_PRO");
    DefineParametros(q, p, inicio);
    q.Open();
    std::vector<int> produtos;
    for (; !q.Eof(); q.Next()) produtos.push_back(q.FieldByName("COD_PRO").AsInteger());
    q.Close();

    db::StoredProc sp(banco, t, "SP_ATUALIZA_ESTOQUE");
    // One call per product and step, not one per product: entries of 10 and sales of 3 go in as 10
    // and then -3.
    for (int codPro : produtos) {
        for (const auto& l : lancamentos) {
            const auto codigo = std::to_string(codPro);
            // Reported before the test for a movement, so a product shows its steps even where
            // nothing is booked.
            mostra((l.passo->componentes ? "Produto Composição: " : "Produto: ") + codigo + "  [" + l.passo->rotulo +
                   "]");
            auto it = l.porProduto.find(codPro);
            // A step without rows for this product, or whose rows cancel out, needs no call.
            if (it == l.porProduto.end() || it->second == Currency()) continue;
            sp.ParamByName("CODEMP").SetAsInteger(p.codEmp);
            sp.ParamByName("CODPRO").SetAsInteger(codPro);
            sp.ParamByName("QUANT").SetAsCurrency(it->second);
            sp.ParamByName("LOCAL").SetAsInteger(p.local);
            sp.ExecProc();
        }
    }
    scope.Commit();
    return static_cast<int>(produtos.size());
}

}  // namespace backoffice::stock
