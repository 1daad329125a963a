/*
 * Fills the CFOP table from a fixed list of codes held in memory. CfopFaltando reads the codes
 * already stored and returns the listed ones that are absent; CarregaCfop calls it first and
 * inserts a row for each of those. The flags of a new row come from the code itself, through
 * CalculaPisCofins and DestacaIcms, and from the company's regime. Rows already in the table are
 * never updated.
 */
#include "backoffice/products/cfop_lista.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <algorithm>
#include <set>

namespace backoffice::products {

namespace db = platform::db;

// Codes ascend and none repeats. CfopFaltando hands its result back in this order, and the count
// CarregaCfop returns holds because one listed code means one inserted row.
const std::vector<CfopPadrao>& ListaCfop() {
    static const std::vector<CfopPadrao> l{
        {1101, "COMPRA P/ INDUSTRIALIZACAO"}, {1102, "COMPRA P/ COMERCIALIZACAO"}, {1124, "INDUSTRIALIZACAO"},
        {1202, "DEVOLUCAO DE MERCADORIA"}, {1252, "ENERGIA ELETRICA ESTAB IND."}, {1253, "ENERGIA ELETRICA ESTAB COMERCI"},
        {1302, "AQUIS. SERV. COMUNICACAO"}, {1352, "AQUIS. SERV. TRANSPORTES"}, {1353, "AQUIS. SERV. TRANSPORTES COMER"},
        {1403, "COMPRA MERC. SUJ. SUBST TRIB"}, {1411, "DEVOLUCAO MERC. SUBST. TRIBUTA"},
        {1551, "COMPRA DE BEM PARA O ATIVO IMO"}, {1601, "RECEB. POR TRANSFERENCIA"}, {1902, "RETORNO INDUSTRIALIZACAO"},
        {1910, "ENTRADA DE BONIFICACAO, DOACAO"}, {1915, "ENTRADA DE MERC. OU BEM RECEB"},
        {1916, "RETORNO DE MERC. OU BEM REMET"}, {2101, "COMPRA P/ INDUSTRIALIZACAO"}, {2102, "COMPRA P/ COMERCIALIZACAO"},
        {2201, "DEVOLUCAO DE VENDA DE PRODUCAO"}, {2202, "DEVOLUCAO DE MERCADORIA"}, {2352, "AQUIS. SERV. TRANSPORTES"},
        {2353, "AQUIS. SERV. TRANSPORTES COMER"}, {2403, "COMPRA MERC. SUJ. SUBST TRIB"},
        {2411, "DEVOLUCAO MERC. SUBST. TRIBUTA"}, {2551, "COMPRA DE BEM PARA O ATIVO IMO"},
        {2910, "ENTRADA DE BONIFICACAO, DOACAO"}, {2915, "ENTRADA DE MERC. OU BEM RECEB"},
        {2916, "RETORNO DE MERC. OU BEM REMET"}, {5101, "VENDAS PROD/ESTABELEC."}, {5102, "VENDAS MERCADORIA"},
        {5117, "RETIRADA"}, {5202, "DEVOLUCAO DE MERCADORIA"}, {5405, "VENDAS MERC. SUBST"},
        {5411, "DEVOL. COMPRA COMERC SUBS. TRI"}, {5656, "VENDAS MERC. SUBST"}, {5901, "REMESSA INDUSTRIALIZACAO"},
        {5910, "REMESSA EM BONIFICACAO/DOACAO"}, {5915, "REMESSA DE MERC. OU BEM RECEB"},
        {5916, "RETORNO DE MERC. OU BEM REMET"}, {5922, "PAGO A RETIRAR"}, {5929, "VENDA P/ ENCOBERTAR ECF"},
        {5933, "PRESTACAO DE SERVICO TRIBUTADO"}, {6101, "VENDAS PROD/ESTABELEC."}, {6102, "VENDAS MERCADORIA"},
        {6109, "VENDA PRODUCAO ESTAB DEST"}, {6117, "RETIRADA"}, {6119, "VENDA MERC. ENTR. DEST POR CON"},
        {6202, "DEVOLUCAO DE MERCADORIA"}, {6403, "VENDA SUBSTUITUICAO FORA DO ESTADO"}, {6404, "VENDAS MERC. SUBST"},
        {6405, "VENDAS MERC. SUBST"}, {6411, "DEVOL. COMPRA COMERC SUBS. TRI"}, {6656, "VENDAS MERC. SUBST"},
        {6910, "REMESSA EM BONIFICACAO/DOACAO"}, {6915, "REMESSA DE MERC. OU BEM RECEB"},
        {6916, "RETORNO DE MERC. OU BEM REMET"}, {6922, "PAGO A RETIRAR"}, {6923, "REMESSA DE MERC. POR CONTA E O"},
        {6949, "SIMPLES REMESSA"}};
    return l;
}

// Works by exclusion: a code outside the set, even one that is not in ListaCfop, answers true. So
// 5102 gives true and 5910 false. A code added to the list without PIS/COFINS has to be entered
// here as well.
bool CalculaPisCofins(int codigo) {
    static const std::set<int> nao{1124, 1551, 1601, 1902, 1910, 1915, 1916, 2551, 2910, 2915, 2916, 5117, 5901, 5910,
                                   5915, 5916, 5922, 5929, 5933, 6109, 6117, 6119, 6910, 6915, 6916, 6922, 6923, 6949};
    return !nao.count(codigo);
}

bool DestacaIcms(int codigo) { return codigo != 5929 && codigo != 6403; }

std::vector<int> CfopFaltando(db::Database& banco) {
    db::Transaction tr(banco);
    db::Query q(banco, tr);
    tr.StartTransaction();
    q.SetSQL("SELECT COD_CFO FROM CFOP");
    q.Open();
    // The comparison is made in memory, so the query needs no parameters; with an empty table the
    // set stays empty and the whole list comes back as missing.
    std::set<int> existentes;
    for (; !q.Eof(); q.Next()) existentes.insert(q.Fields(0).AsInteger());
    q.Close();
    tr.Commit();
    std::vector<int> r;
    for (const auto& c : ListaCfop())
        if (!existentes.count(c.codigo)) r.push_back(c.codigo);
    return r;
}

int CarregaCfop(db::Database& banco, int tipoEmp) {
    // Runs before the insert transaction starts, since CfopFaltando opens and commits one of its
    // own.
    const auto faltando = CfopFaltando(banco);
    db::Transaction tr(banco);
    db::Query q(banco, tr);
    try {
        tr.StartTransaction();
        q.SetSQL("INSERT INTO CFOP (COD_CFO, NOME_CFO, INF_COMPL_NF, DESTACA_ICMS, SAIR_REL_RESUMO_ALIQ, TIPO, "
                 "REGISTRADO_ECF, CALCULA_PIS_COFINS, USA_CSOSN) VALUES (:COD, :NOME, NULL, :DESTACA, :SAIR, :TIPO, 'N', "
                 ":PIS, :CSOSN)");
        // Walks the full list rather than the missing codes because the name is kept only there.
        // With nothing missing every entry is skipped, an empty transaction is committed and the
        // result is 0.
        for (const auto& c : ListaCfop()) {
            if (std::find(faltando.begin(), faltando.end(), c.codigo) == faltando.end()) continue;
            q.ParamByName("COD").SetAsInteger(c.codigo);
            q.ParamByName("NOME").SetAsString(c.nome);
            q.ParamByName("DESTACA").SetAsString(DestacaIcms(c.codigo) ? "S" : "N");
            // Regimes 0 and 2 get "S" here and regime 1 gets "N", while USA_CSOSN below is "S" for
            // regime 0 alone.
            q.ParamByName("SAIR").SetAsString(tipoEmp == 0 || tipoEmp == 2 ? "S" : "N");
            // The integer division leaves the first digit: 2910 gives 2, an entry "E"; 5102 gives
            // 5, an exit "S".
            q.ParamByName("TIPO").SetAsString(c.codigo / 1000 <= 3 ? "E" : "S");
            q.ParamByName("PIS").SetAsString(CalculaPisCofins(c.codigo) ? "S" : "N");
            q.ParamByName("CSOSN").SetAsString(tipoEmp == 0 ? "S" : "N");
            q.ExecSQL();
        }
        tr.Commit();
    } catch (...) {
        // StartTransaction itself may have thrown, in which case there is nothing to roll back.
        if (tr.InTransaction()) tr.Rollback();
        throw;
    }
    return static_cast<int>(faltando.size());
}

}  // namespace backoffice::products
