/*
 * Lays out a sale's non-fiscal receipt as a character grid and reads the company, customer, items
 * and receivables from the database. Corpo prints the part both layouts share, driven by a table
 * of columns, and returns its last line; ReciboVenda55 and ReciboVenda80 add their closing lines
 * relative to it. The layout functions take a filled ReciboVenda and touch no database, while
 * ReciboVendaService does the reading and throws ErroReciboVenda when the company, customer or
 * items are missing. VariaveisModeloVenda turns the same kind of data into named texts for report
 * templates.
 */
#include "backoffice/sales/recibo_venda.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <platform/db/lookup.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::sales {

using common::EstiloMatriz;
using common::TMatriz;

namespace {

using colunas::Texto;
using colunas::Valor;
// ImpVal is handed doubles; sums and subtractions stay in Currency and are converted just for
// printing.
double D(Currency c) { return c.ToDouble(); }

// CALC_TOTAL is the line net of its discount: 3 x 10.50 with a discount of 1.50 gives 30.00.
// Without COALESCE a NULL discount would make the total NULL. The inner joins drop an item whose
// product or unit has no row.
constexpr const char* kItensRecibo =
    "SELECT I.*, P.NOME_PRO, P.DESC_CUPOM, P.CST_CF_EST, P.CST_CF_FORA, P.ICMS_CF_EST, P.ICMS_CF_FORA, "
    "P.RED_CF_EST, P.RED_CF_FORA, P.CFOP_VENDAS_CF_EST, P.CFOP_VENDAS_CF_FORA, U.DESCRICAO, "
    "CAST(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0) AS NUMERIC(18,4)) AS CALC_TOTAL "
    "FROM ITENS_VENDA I INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
    "INNER JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE I.COD_VEN = :V ORDER BY I.ORDEM";

// Where the two receipts differ: 55 or 80 columns.
struct Colunas {
    // The width and middle of the paper, then the heading and the columns where the unit, prices
    // and totals start. They belong together: moving a column means moving its word in cabecalho.
    int largura, centro;
    const char* cabecalho;
    int unidade, unitario, subtotal, valores, pagar;
};
// Counting letters and not bytes, UN starts at column 35, Unitário at 38 and Sub-Total at 47,
// ending exactly at 55. The wide heading has 33 spaces more or less in the same place, which puts
// them at 60, 63 and 72, ending at 80.
constexpr Colunas k55{55, 28, "Qte Descrição dos Produtos        UN Unitário Sub-Total", 35, 38, 47, 42, 33};
constexpr Colunas k80{80, 40, "Qte Descrição dos Produtos                                 UN Unitário Sub-Total", 60,
                      63, 72, 67, 58};

// The receipt down to the change line's dashes; returns M + 1, the line of those dashes.
int Corpo(TMatriz& m, const ReciboVenda& r, const Colunas& c) {
    const auto& e = r.empresa;
    const std::string traco(static_cast<std::size_t>(c.largura), '-');
    const auto razao = e.razao;
    // The length is taken after Translitera so that accented letters count as printed characters.
    // A name of 32 characters still gets the larger style; from 33 on it takes the narrower one.
    m.ImpC(2, c.centro, razao,
           TMatriz::Translitera(razao).size() < 33 ? EstiloMatriz::NegritoComp12 : EstiloMatriz::NegritoComp17);
    m.ImpC(3, c.centro, e.endereco + "," + e.numero, EstiloMatriz::Comp12);
    m.ImpC(4, c.centro, e.cep + " - " + e.cidade + " - " + e.estado, EstiloMatriz::Comp12);
    m.ImpC(5, c.centro, "Fone " + e.telefone, EstiloMatriz::Comp12);
    m.Imp(7, 1,
          "Nº " + std::to_string(r.codVen) + "   " + sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", r.agora) +
              "    Op.: " + r.vendedor);
    for (int l : {8, 12, 14}) m.Imp(l, 1, traco);
    m.ImpF(9, 1, r.cliente.nome, EstiloMatriz::Comp12);
    m.ImpF(10, 1, r.cliente.endereco + "," + r.cliente.numero, EstiloMatriz::Comp12);
    m.ImpF(11, 1, r.cliente.cep + " - " + r.cliente.cidade + " - " + r.cliente.estado, EstiloMatriz::Comp12);
    m.Imp(13, 1, c.cabecalho);
    int l = 15;
    for (const auto& i : r.itens) {
        m.ImpVal(l, 1, "##0", D(i.quant));
        m.Imp(l, 5, i.descCupom);
        m.Imp(l, c.unidade, i.unidade);
        m.ImpVal(l, c.unitario, "#,##0.00", D(i.valor));
        // The sub-total is net of the item's discount, which has no column of its own, so it can
        // be less than quantity times unit price.
        m.ImpVal(l, c.subtotal, "##,##0.00", D(i.Total()));
        ++l;
    }
    const Currency total = TotalGeralRecibo(r.itens);
    m.Imp(l, 1, traco);
    m.Imp(l + 1, 1, "Total Geral do Cupom");
    m.ImpVal(l + 1, c.valores, "###,###,##0.00", D(total));
    m.Imp(l + 2, 1, "(-) Desconto Global");
    // The minus sign belongs to the mask: the discount is held as a positive amount and shown as a
    // deduction.
    m.ImpVal(l + 2, c.valores, "-##,###,##0.00", D(r.desconto));
    m.ImpF(l + 3, 1, "VALOR A PAGAR R$", EstiloMatriz::NegritoComp12);
    m.ImpVal(l + 3, c.pagar, "###,###,##0.00", D(total - r.desconto), EstiloMatriz::NegritoComp12);
    m.Imp(l + 4, 1, traco);
    m.ImpF(l + 5, 1, "Formas de pagamento", EstiloMatriz::NegritoComp12);
    l += 6;
    for (const auto& f : r.formas) {
        // A payment form with no amount takes up no line.
        if (f.valor <= Currency()) continue;
        m.Imp(l, 1, f.descricao);
        m.ImpVal(l, c.valores, "###,###,##0.00", D(f.valor));
        ++l;
    }
    m.Imp(l, 1, "Troco");
    m.ImpVal(l, c.valores, "###,###,##0.00", D(r.troco));
    m.Imp(l + 1, 1, traco);
    return l + 1;
}

}  // namespace

// Adds the same Total() that the receipt prints on the item lines. The sale's own discount is not
// part of it; Corpo subtracts that for the amount to pay.
Currency TotalGeralRecibo(const std::vector<ItemRecibo>& itens) {
    Currency t;
    for (const auto& i : itens) t += i.Total();
    return t;
}

TMatriz ReciboVenda55(const ReciboVenda& r) {
    TMatriz m(55, 20);
    const int m1 = Corpo(m, r, k55);
    const int linha = m1 - 1;  // M, the change line
    m.ImpC(linha + 2, 28, "Obrigado pela preferência", EstiloMatriz::Comp12);
    m.ImpC(linha + 4, 28, "VOLTE SEMPRE", EstiloMatriz::Normal);
    m.ImpC(linha + 6, 28, "***  SEM VALOR FISCAL  ***");
    // The page ends on this line.
    m.Imp(linha + 13, 1, " ");
    return m;
}

// The text is transliterated first, so that positions count printed characters. The first part is
// shorter because it prints from column 14: 66 characters end at column 79. The others have a full
// line, and 66 + 80 + 80 + 30 makes 256, beyond which the text is cut.
std::vector<std::string> PartesObservacao(const std::string& obs) {
    const std::string t = TMatriz::Translitera(obs);
    return {platform::util::Copy(t, 1, 66), platform::util::Copy(t, 67, 80), platform::util::Copy(t, 147, 80),
            platform::util::Copy(t, 227, 30)};
}

TMatriz ReciboVenda80(const ReciboVenda& r) {
    // 66 lines a page: the grid is continuous and the form feed after it
    // takes the paper to the next page.
    TMatriz m(80, 20);
    const int m1 = Corpo(m, r, k80);
    // The line below the dashes. With Corpo at 27 and two filled parts, the heading is on 28, the
    // parts on 29 and 30, and the thanks on 31; without an observation n stays 28 and the thanks
    // go on 29.
    int n = m1 + 1;  // M + 2
    if (!Trim(r.obs).empty()) {
        const auto partes = PartesObservacao(r.obs);
        if (!Trim(partes[0]).empty()) {
            m.ImpF(n, 1, "Observacoes :", EstiloMatriz::NegritoComp12);
            m.Imp(++n, 14, partes[0]);
            for (std::size_t i = 1; i < partes.size(); ++i)
                if (!Trim(partes[i]).empty()) m.Imp(++n, 1, partes[i]);
        }
    }
    m.ImpC(n + 1, 40, "Obrigado pela preferência", EstiloMatriz::Comp12);
    m.ImpC(n + 3, 40, "VOLTE SEMPRE", EstiloMatriz::Normal);
    m.ImpC(n + 5, 40, "***  SEM VALOR FISCAL  ***");
    m.Imp(n + 12, 1, " ");
    return m;
}

// The names are the keys by which templates find the values, so renaming one here means changing
// the templates too. A total of 100 with a discount of 5 gives a valor_pagar of 95; a default
// ValoresModelo leaves it equal to the total.
std::vector<std::pair<std::string, std::string>> VariaveisModeloVenda(const EmpresaRecibo& e, const ClienteRecibo& c,
                                                                      Currency totalGeral, const std::string& obs,
                                                                      ValoresModelo v) {
    return {{"razao_emp", e.razao},
            {"endereco_emp", e.endereco},
            {"numero_emp", e.numero},
            {"cep_emp", e.cep},
            {"cid_emp", e.cidade},
            {"estado_emp", e.estado},
            {"tel_emp", e.telefone},
            {"logo", e.logo},
            {"nome_cli", c.nome},
            {"end_cli", c.endereco},
            {"numero_cli", c.numero},
            {"cep_cli", c.cep},
            {"cid_cli", c.cidade},
            {"estado_cli", c.estado},
            {"total_geral", sys::FormatCurr("###,###,##0.00", totalGeral)},
            {"desconto", sys::FormatCurr("-###,###,##0.00", v.desconto)},
            {"valor_pagar", sys::FormatCurr("###,###,##0.00", totalGeral - v.desconto)},
            {"troco", sys::FormatCurr("###,###,##0.00", v.troco)},
            {"obs", obs}};
}

ReciboVendaService::ReciboVendaService(db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

EmpresaRecibo ReciboVendaService::Empresa() {
    // The outer join still finds a company that has no settings row; its logo is then NULL.
    const auto r = db::QueryRow(db_,
                                "SELECT E.RAZAO_EMP, E.END_EMP, E.NUMERO_EMP, E.CEP_EMP, E.CID_EMP, E.EST_EMP, E.TEL_EMP, "
                                "P.CAMINHO_LOGOMARCA_DANFE FROM EMPRESA E LEFT OUTER JOIN PARAMETROS P ON P.COD_EMP = "
                                "E.COD_EMP WHERE E.COD_EMP = :E",
                                {{"E", codEmp_}});
    if (!r) throw ErroReciboVenda(kErroEmpresaRecibo);
    // The values fill the struct by position and are all strings, so a swapped pair would compile
    // and print in the wrong place. Cliente depends on its field order in the same way.
    return {Texto((*r)["RAZAO_EMP"]), Texto((*r)["END_EMP"]), Texto((*r)["NUMERO_EMP"]),
            Texto((*r)["CEP_EMP"]),   Texto((*r)["CID_EMP"]), Texto((*r)["EST_EMP"]),
            Texto((*r)["TEL_EMP"]),   Texto((*r)["CAMINHO_LOGOMARCA_DANFE"])};
}

ClienteRecibo ReciboVendaService::Cliente(int codCli) {
    const auto r = db::QueryRow(db_,
                                "SELECT NOME_CLI, ENDRES_CLI, NUMRES_CLI, CEPRES_CLI, CIDRES_CLI, ESTRES_CLI FROM CLIENTE "
                                "WHERE COD_CLI = :C",
                                {{"C", codCli}});
    if (!r) throw ErroReciboVenda(kErroClienteRecibo);
    return {Texto((*r)["NOME_CLI"]),   Texto((*r)["ENDRES_CLI"]), Texto((*r)["NUMRES_CLI"]),
            Texto((*r)["CEPRES_CLI"]), Texto((*r)["CIDRES_CLI"]), Texto((*r)["ESTRES_CLI"])};
}

void ReciboVendaService::AbreItens(db::Query& q, int codVen) {
    AbreCom(q, kItensRecibo, {{"V", codVen}});
    // The query is closed before the throw, so a caller that catches the error is not left with it
    // open. On success it stands on the first row.
    if (q.Eof()) {
        q.Close();
        throw ErroReciboVenda(kErroItensRecibo);
    }
}

std::vector<ItemRecibo> ReciboVendaService::Itens(int codVen) {
    db::Transaction tr(db_);
    db::TransactionScope s(tr);
    db::Query q(db_, tr);
    AbreItens(q, codVen);
    std::vector<ItemRecibo> itens;
    for (; !q.Eof(); q.Next())
        itens.push_back({Valor(q.FieldByName("QUANT").GetValue()), Valor(q.FieldByName("VALOR").GetValue()),
                         Valor(q.FieldByName("DESCONTO").GetValue()), Texto(q.FieldByName("DESC_CUPOM").GetValue()),
                         Texto(q.FieldByName("DESCRICAO").GetValue())});
    // The rows are copied into the vector by now, so the query and its transaction can end before
    // the caller uses them.
    q.Close();
    s.Commit();
    return itens;
}

bool ReciboVendaService::AbreParcelas(db::Query& q, int codVen) {
    // An instalment counts as paid once it has a payment date, whatever the amount. COD_CTR
    // settles the order of receivables with the same instalment number.
    AbreCom(q, "SELECT R.*, C.NOME_CLI, CASE WHEN R.DTPAGTO_CTR IS NULL THEN '' ELSE 'PAGO' END AS PAGO "
               "FROM CONTAS_RECEBER R INNER JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI "
               "WHERE R.COD_VENDA = :V ORDER BY R.PARCELA_CTR, R.COD_CTR",
               {{"V", codVen}});
    if (!q.Eof()) return true;
    q.Close();
    return false;
}

}  // namespace backoffice::sales
