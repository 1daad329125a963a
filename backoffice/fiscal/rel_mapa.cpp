/*
 * Produces the summary-map reports. For the official map, MontaMapaOficial reads a day's maps and
 * turns them into texts with a line and a column, and PaginaMapaOficial then writes those cells on
 * a printer page; keeping the steps apart lets the layout be examined without a printer. The other
 * reports only build a query with its parameters, title and template, to be run by the caller.
 * CaixasDoMapa reads the cash registers offered for the detailed map.
 */
#include "backoffice/fiscal/rel_mapa.h"

#include <backoffice/base/liga.h>
#include <common/text_helpers.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::fiscal {

namespace db = platform::db;
using platform::sys::Currency;
using platform::util::Trim;

namespace {

// Collects the cells in the order they are added, which is not always line order. Celulas() can be
// called only on an rvalue and moves the list out, leaving the object spent.
class Mapa {
public:
    void Texto(int l, int c, std::string t) { celulas_.push_back({l, c, std::move(t), false}); }
    // Formats the amount at once and marks the cell, because the page aligns values differently
    // from texts.
    void Valor(int l, int c, Currency v) {
        celulas_.push_back({l, c, platform::sys::FormatFloat("#,##0.00", v.ToDouble()), true});
    }
    std::vector<CelulaMapaOficial> Celulas() && { return std::move(celulas_); }

private:
    std::vector<CelulaMapaOficial> celulas_;
};

// Zeros(7, 3) gives "007". The width is turned into text because CompletaEsquerda is given it in
// that form.
std::string Zeros(int n, int largura) { return common::CompletaEsquerda(std::to_string(n), std::to_string(largura), "0"); }

}  // namespace

std::vector<CelulaMapaOficial> MontaMapaOficial(db::Database& banco, int codEmp, const OpcoesMapaOficial& o) {
    Mapa m;
    m.Texto(2, 79, common::CompletaEsquerda(Trim(o.numero), "6", "0"));
    m.Texto(4, 79, platform::sys::DateToStr(o.dia));
    // The next free line. A map starting at 9 with three taxed groups fills 9 to 11 and the next
    // starts at max(12, 10) + 1 = 13; with one taxed group or none the next starts at 11.
    int atual = 9;
    Currency bruto, cancDesc, liquido, isentas, st, tributado, icms;
    db::Transaction t(banco, db::Isolation::ReadOnlyCommitted);
    db::TransactionScope escopo(t);
    db::Query mapas(banco, t);
    mapas.SetSQL("SELECT CODIGO, CHECKOUT, COO_FINAL, CONT_REDUCAO, CONT_CANCEL, GT_INICIAL, GT_FINAL FROM MAPA_RESUMO"
                 " WHERE DATA = :DIA AND COD_EMP = :CODEMP ORDER BY CHECKOUT, CODIGO");
    Liga(mapas, {{"DIA", db::Value::Date(o.dia)}, {"CODEMP", codEmp}});
    // One query serves all the maps: it is reopened for each with another MAPA, and closed at the
    // end of that map's items.
    db::Query itens(banco, t);
    itens.SetSQL("SELECT I.VALOR, G.TIPO_GRP, G.ALIQUOTA_GRP FROM ITENS_MAPA_RESUMO I JOIN GRUPO_ICMS G ON"
                 " (G.COD_GRP = I.COD_GRP) WHERE I.CODIGO = :MAPA ORDER BY I.COD_GRP");
    for (mapas.Open(); !mapas.Eof(); mapas.Next()) {
        // Stays fixed for the whole block, while `atual` moves down with each taxed group; the
        // cells of the map's first two lines are placed from it.
        const int linhaMapa = atual;
        // The day's gross is the difference between the two readings: 1,500.00 less 1,200.00 gives
        // 300.00. The net starts equal to it and is lowered by the items.
        const Currency brutoMapa = mapas.FieldByName("GT_FINAL").AsCurrency() - mapas.FieldByName("GT_INICIAL").AsCurrency();
        Currency liquidoMapa = brutoMapa;
        m.Texto(linhaMapa, 5, Zeros(mapas.FieldByName("CHECKOUT").AsInteger(), 3));
        m.Texto(linhaMapa, 11, Zeros(mapas.FieldByName("COO_FINAL").AsInteger(), 6));
        m.Texto(linhaMapa, 19, Zeros(mapas.FieldByName("CONT_REDUCAO").AsInteger(), 6));
        m.Texto(linhaMapa, 27, Zeros(mapas.FieldByName("CONT_CANCEL").AsInteger(), 6));
        m.Valor(linhaMapa, 39, brutoMapa);
        itens.ParamByName("MAPA").SetAsInteger(mapas.FieldByName("CODIGO").AsInteger());
        for (itens.Open(); !itens.Eof(); itens.Next()) {
            // Trimmed so that a type padded with spaces still matches. A type not tested below
            // adds no cell and enters no total.
            const std::string tipo = Trim(itens.FieldByName("TIPO_GRP").AsString());
            const Currency valor = itens.FieldByName("VALOR").AsCurrency();
            const Currency aliq = itens.FieldByName("ALIQUOTA_GRP").AsCurrency();
            if (tipo == "TRI") {
                // The rate is a percentage: 18.00 on 250.00 gives 45.00. The tax is worked out per
                // group and then summed, not taken from the summed base.
                const Currency imposto = Currency::FromDouble(aliq.ToDouble() * valor.ToDouble() / 100.0);
                tributado += valor;
                icms += imposto;
                m.Valor(atual, 104, valor);
                m.Valor(atual, 114, aliq);
                m.Valor(atual, 125, imposto);
                ++atual;
            } else if (tipo == "ISE" || tipo == "NT") {
                // ISE and NT share one column and one total; only their line tells them apart.
                isentas += valor;
                m.Valor(tipo == "ISE" ? linhaMapa : linhaMapa + 1, 76, valor);
            } else if (tipo == "ST") {
                st += valor;
                m.Valor(linhaMapa, 90, valor);
            } else if (tipo == "CAN" || tipo == "DES") {
                // Cancellations and discounts both lower the net: a gross of 300.00 with 20.00 of
                // CAN and 5.00 of DES leaves 275.00 and adds 25.00 to the joint total.
                liquidoMapa -= valor;
                cancDesc += valor;
                m.Valor(tipo == "CAN" ? linhaMapa : linhaMapa + 1, 50, valor);
            }
        }
        itens.Close();
        // Placed after the items, since the net is known only then, but on the map's first line.
        m.Valor(linhaMapa, 65, liquidoMapa);
        bruto += brutoMapa;
        liquido += liquidoMapa;
        // The map's second line (not taxed, discounts) is its own even
        // without a taxed group below the first.
        atual = std::max(atual, linhaMapa + 1) + 1;
    }
    mapas.Close();
    escopo.Commit();
    // The totals go to fixed lines, whatever the number of maps. The rate column, 114, has none,
    // as rates do not add up.
    m.Valor(76, 38, bruto);
    m.Valor(76, 50, cancDesc);
    m.Valor(76, 65, liquido);
    m.Valor(76, 76, isentas);
    m.Valor(76, 90, st);
    m.Valor(76, 104, tributado);
    m.Valor(76, 125, icms);
    m.Texto(80, 65, Trim(o.responsavel));
    m.Texto(82, 61, Trim(o.funcao));
    return std::move(m).Celulas();
}

common::TMatriz PaginaMapaOficial(const std::vector<CelulaMapaOficial>& celulas) {
    common::TMatriz p(140, 17, 88);
    for (const auto& c : celulas) {
        // A blank signature field writes nothing on the page.
        if (c.texto.empty()) continue;
        if (c.valor) {
            std::string t = c.texto;
            // Right-aligns to 8 characters: "45.00" gets three spaces and ends at column + 7. A
            // longer value such as "12,345.67" is not cut; it starts at the column and runs
            // further right.
            if (t.size() < 8) t.insert(0, 8 - t.size(), ' ');
            p.Imp(c.linha, c.coluna, t);
        } else {
            p.Imp(c.linha, c.coluna, c.texto);
        }
    }
    return p;
}

RelResumoMapa MontaRelResumoMapa(int forma, int codEmp, platform::sys::TDateTime inicio, platform::sys::TDateTime fim) {
    RelResumoMapa r;
    // A `forma` other than 1, including an empty selection, gives the maps' report.
    if (forma == 1) {
        // Each item bears its share of the invoice discount, measured against total plus discount.
        // With a total of 90.00 and a discount of 10.00, an item of 50.00 loses 10% and counts
        // 45.00. The CASE avoids dividing by zero when the two add up to 0. The LEFT JOIN keeps
        // products whose ICMS group has no record.
        r.consulta = reports::ConsultaRelatorio(
            "SELECT I.COD_CFO, P.ICMS_CF_EST, G.NOME_GRP, SUM(CAST(I.QUANT AS DOUBLE PRECISION) * I.UNIT - CASE WHEN"
            " COALESCE(N.VALOR_TOTAL_NF, 0) + COALESCE(N.DESCONTO_NF, 0) = 0 THEN 0 ELSE (CAST(I.QUANT AS DOUBLE"
            " PRECISION) * I.UNIT) * ((COALESCE(N.DESCONTO_NF, 0) * 100) / (CAST(N.VALOR_TOTAL_NF AS DOUBLE PRECISION) +"
            " COALESCE(N.DESCONTO_NF, 0))) / 100 END) TOTAL FROM ITENS_NOTA_FISCAL I JOIN NOTA_FISCAL N ON"
            " (N.COD_NF = I.COD_NF) JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) JOIN CFOP C ON (C.COD_CFO = I.COD_CFO)"
            " LEFT JOIN GRUPO_ICMS G ON (G.COD_GRP = P.ICMS_CF_EST) WHERE N.DATA_EMISSAO_NF BETWEEN :DATAINI AND"
            " :DATAFIN AND N.CANCELADA_NF = 'N' AND C.SAIR_REL_RESUMO_ALIQ = 'S' AND I.COD_EMP = :CODEMP GROUP BY"
            " I.COD_CFO, P.ICMS_CF_EST, G.NOME_GRP ORDER BY I.COD_CFO, P.ICMS_CF_EST");
        r.titulo = "Resumo por Alíquota (NFs Mod.1) no período: ";
        r.modelo = "RelResumoAliquotaNF.rpt";
    } else {
        // TOTAL holds the stored sum of every group, while the calculated columns select: TRI
        // 100.00, ISE 40.00 and CAN 10.00 give a base of 100.00, 0 and 0, and a CALC_CONTABIL of
        // 100.00, 40.00 and 0.
        r.consulta = reports::ConsultaRelatorio(
            "SELECT I.COD_GRP, G.NOME_GRP, G.TIPO_GRP, SUM(I.VALOR) TOTAL, CASE WHEN TRIM(G.TIPO_GRP) = 'TRI' THEN"
            " SUM(I.VALOR) ELSE 0 END CALC_BASE_ICMS, CASE WHEN TRIM(G.TIPO_GRP) IN ('DES', 'CAN') THEN 0 ELSE"
            " SUM(I.VALOR) END CALC_CONTABIL FROM ITENS_MAPA_RESUMO I JOIN MAPA_RESUMO M ON (M.CODIGO = I.CODIGO)"
            " JOIN GRUPO_ICMS G ON (G.COD_GRP = I.COD_GRP) WHERE M.DATA BETWEEN :DATAINI AND :DATAFIN AND"
            " M.COD_EMP = :CODEMP GROUP BY I.COD_GRP, G.NOME_GRP, G.TIPO_GRP ORDER BY G.NOME_GRP");
        r.titulo = "Relatório do Resumo por Alíquota no período: ";
        r.modelo = "RelResumoAliquota.rpt";
    }
    // Bound after the branches because each assigns a new `consulta`; both queries use these same
    // three names.
    r.consulta.Parametro("DATAINI", db::Value::Date(inicio))
        .Parametro("DATAFIN", db::Value::Date(fim))
        .Parametro("CODEMP", codEmp);
    // Until here `titulo` holds only the caption chosen by the branch.
    r.titulo = reports::TituloComPeriodo(r.titulo, inicio, fim);
    return r;
}

RelResumoMapa MontaRelMapaDetalhado(int caixa, int codEmp, platform::sys::TDateTime inicio,
                                    platform::sys::TDateTime fim) {
    RelResumoMapa r;
    // Groups as the maps' summary does, but for one CHECKOUT and without the calculated columns,
    // so cancellations and discounts appear as stored amounts.
    r.consulta = reports::ConsultaRelatorio(
        "SELECT I.COD_GRP, G.NOME_GRP, G.TIPO_GRP, SUM(I.VALOR) TOTAL FROM ITENS_MAPA_RESUMO I JOIN MAPA_RESUMO M ON"
        " (M.CODIGO = I.CODIGO) JOIN GRUPO_ICMS G ON (G.COD_GRP = I.COD_GRP) WHERE M.CHECKOUT = :CAIXA AND M.DATA"
        " BETWEEN :DATAINI AND :DATAFIN AND M.COD_EMP = :CODEMP GROUP BY I.COD_GRP, G.NOME_GRP, G.TIPO_GRP ORDER BY"
        " G.NOME_GRP");
    r.consulta.Parametro("CAIXA", caixa)
        .Parametro("DATAINI", db::Value::Date(inicio))
        .Parametro("DATAFIN", db::Value::Date(fim))
        .Parametro("CODEMP", codEmp);
    r.titulo = reports::TituloComPeriodo("Relatório do Mapa Resumo no período: ", inicio, fim);
    r.modelo = "RelMapaDetalhado.rpt";
    return r;
}

std::vector<CaixaDoMapa> CaixasDoMapa(db::Database& banco, int codEmp) {
    std::vector<CaixaDoMapa> r;
    // Uses its own read-only transaction, so filling the list does not depend on the transaction
    // of a report.
    db::Transaction t(banco, db::Isolation::ReadOnlyCommitted);
    db::TransactionScope escopo(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT COD_CAI, DESC_CAI FROM CAIXA WHERE COD_EMP = :CODEMP ORDER BY COD_CAI");
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    for (q.Open(); !q.Eof(); q.Next()) {
        const int c = q.FieldByName("COD_CAI").AsInteger();
        // Register 3 gives a text starting with "03-". The code is kept beside it, so a choice
        // never has to be parsed back from the text.
        r.push_back({c, Zeros(c, 2) + "-" + q.FieldByName("DESC_CAI").AsString()});
    }
    q.Close();
    escopo.Commit();
    return r;
}

}  // namespace backoffice::fiscal
