#include "backoffice/finance/venda_receber.h"
#include "backoffice/finance/comum_receber.h"

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::finance {

namespace db = platform::db;
using platform::sys::Currency;
using platform::util::Trim;

std::optional<DadosVenda> DadosDaVenda(db::Database& base, int codVenda) {
    try {
        auto r = db::QueryRow(base, "SELECT DESC_PESSOA_AUTORIZADA, DESCONTO_VEN, ACRESCIMO_VEN FROM VENDAS WHERE COD_VEN = :V",
                              {{"V", codVenda}});
        if (!r) return std::nullopt;
        return DadosVenda{Trim((*r)["DESC_PESSOA_AUTORIZADA"].AsString()), (*r)["DESCONTO_VEN"].AsCurrency(),
                          (*r)["ACRESCIMO_VEN"].AsCurrency()};
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao buscar os dados da venda");
    }
}

void BuscaItensVenda(db::Query& q, int codVenda) {
    detail::Reabre(q,
                   "SELECT I.*, P.NOME_PRO, V.DATA_VEN, V.COD_CAI, V.DATA_HORA_VEN, V.DESCONTO_VEN, "
                   "CAST(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0) AS NUMERIC(18,4)) AS CALC_TOTAL "
                   "FROM ITENS_VENDA I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO JOIN VENDAS V ON V.COD_VEN = I.COD_VEN "
                   "WHERE I.COD_VEN = :V ORDER BY I.ORDEM",
                   {{"V", codVenda}});
}

Comprovante ComprovanteDaVenda(db::Database& base, int codEmp, int codVenda) {
    Comprovante c;
    c.codVenda = codVenda;
    try {
        auto p = db::QueryRow(base, "SELECT IMP_CABECALHO, LINHAS_FINAL FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp}});
        if (p) {
            c.cabecalho = Trim((*p)["IMP_CABECALHO"].AsString()) == "S";
            c.linhasFinal = (*p)["LINHAS_FINAL"].AsInteger();
        }
    } catch (const std::exception&) {
        c.cabecalho = false;
        c.linhasFinal = 0;
    }
    if (auto e = db::QueryRow(base, "SELECT RAZAO_EMP, TEL_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp}})) {
        c.razao = Trim((*e)["RAZAO_EMP"].AsString());
        c.telefone = Trim((*e)["TEL_EMP"].AsString());
    }
    db::Transaction tr(base, db::Isolation::ReadOnlyCommitted);
    db::Query q(base, tr);
    BuscaItensVenda(q, codVenda);
    for (; !q.Eof(); q.Next()) {
        c.data = q.FieldByName("DATA_VEN").AsDateTime();
        c.hora = q.FieldByName("DATA_HORA_VEN").AsDateTime();
        c.codCaixa = q.FieldByName("COD_CAI").AsInteger();
        c.descontoVenda = q.FieldByName("DESCONTO_VEN").AsCurrency();
        c.itens.push_back({q.FieldByName("ORDEM").AsInteger(), q.FieldByName("COD_PRO").AsInteger(),
                           Trim(q.FieldByName("NOME_PRO").AsString()), q.FieldByName("QUANT").AsFloat(),
                           q.FieldByName("VALOR").AsCurrency(), q.FieldByName("DESCONTO").AsCurrency(),
                           q.FieldByName("CANCELADO").AsInteger() == 1});
    }
    q.Close();
    tr.Commit();
    return c;
}

common::TMatriz MontaComprovanteVenda(const Comprovante& c) {
    common::TMatriz m(55, 20);
    const std::string igual(53, '='), traco(53, '-');
    const char* kNumero = "#,##0.00";
    int l = 1;
    if (c.cabecalho) {
        m.ImpC(1, 28, c.razao);
        m.ImpC(2, 28, c.telefone);
        l = 4;
    }
    m.Imp(l++, 1, igual);
    m.Imp(l++, 1, platform::sys::FormatDateTime("dddd, d \"de\" mmmm \"de\" yyyy", c.data));
    m.Imp(l, 1, "Orcamento....: " + std::to_string(c.codVenda));
    m.Imp(l++, 40, "Caixa: " + std::to_string(c.codCaixa));
    m.Imp(l++, 40, platform::sys::FormatDateTime("hh:mm:ss", c.hora));
    m.Imp(l++, 1, igual);
    m.Imp(l++, 1, "Cod.       Descricao         Quant.   Unit.    Total ");
    m.Imp(l++, 1, traco);
    Currency soma;
    for (const auto& i : c.itens) {
        const Currency total = Currency::FromDouble(i.quant) * i.valor - i.desconto;
        m.Imp(l, 1, std::to_string(i.codPro));
        m.Imp(l, 7, common::TMatriz::Translitera(i.nome).substr(0, 20));
        m.ImpVal(l, 27, kNumero, i.quant);
        m.ImpVal(l, 36, kNumero, i.valor.ToDouble());
        m.ImpVal(l++, 46, kNumero, (Currency::FromDouble(i.quant) * i.valor).ToDouble());
        if (i.desconto > Currency()) {
            m.Imp(l, 7, "Desconto");
            m.ImpVal(l++, 46, kNumero, -i.desconto.ToDouble());
        }
        if (i.cancelado) {
            m.Imp(l, 7, "Cancelado Item " + std::to_string(i.ordem));
            m.ImpVal(l++, 46, kNumero, total.ToDouble());
        } else {
            soma += total;
        }
    }
    m.Imp(l++, 1, traco);
    if (c.descontoVenda <= Currency()) {
        m.Imp(l, 1, "                              Total.....:");
        m.ImpVal(l++, 46, kNumero, soma.ToDouble());
    } else {
        m.Imp(l, 1, "                              SubTotal..:");
        m.ImpVal(l++, 46, kNumero, soma.ToDouble());
        m.Imp(l, 1, "                              Desconto..:");
        m.ImpVal(l++, 46, kNumero, c.descontoVenda.ToDouble());
        m.Imp(l, 1, "                              Total.....:");
        m.ImpVal(l++, 46, kNumero, (soma - c.descontoVenda).ToDouble());
    }
    // The blank line that feeds the paper past the voucher.
    m.Imp(l + c.linhasFinal, 1, " ");
    return m;
}

}  // namespace backoffice::finance
