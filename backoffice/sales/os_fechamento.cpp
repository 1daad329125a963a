/*
 * Ends a service order in the database: splits its amount into receivables, delivers it or copies
 * it into a sale, and keeps the entry and exit terms. Fecha and ExportaParaVenda both lock the
 * order's row, check its status and commit once at the end, so the steps of either stand or fall
 * together. ParcelasDoFechamentoOS touches no table; the closing window runs it as a check, and
 * Fecha runs it again on the stored amount. The methods that write call Pede before they open
 * their transaction.
 */
#include "backoffice/sales/os_fechamento.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {

// Raw() counts ten-thousandths, so dividing by 100 leaves cents. The rounding comes first because
// the division would merely cut digits: 12.345 becomes 12.34 (half to even), raw 123400, 1234
// cents. DeCentavos goes back the same way, 1234 to raw 123400.
std::int64_t Centavos(Currency c) { return c.RoundHalfEven(2).Raw() / 100; }
Currency DeCentavos(std::int64_t c) { return Currency::FromRaw(c * 100); }

}  // namespace

std::vector<Parcela> ParcelasDoFechamentoOS(const PedidoFechamentoOS& p, TDateTime hoje) {
    if (p.entrada < Currency() || p.total < Currency() || p.parcelas < 0 || p.dias < 0)
        throw ErroOS("Valor informado é inválido");
    // Compared before rounding; since rounding keeps the order of two amounts, `resto` below
    // cannot be negative.
    if (p.entrada > p.total) throw ErroOS(kOSEntradaMaior);
    const std::int64_t total = Centavos(p.total), entrada = Centavos(p.entrada), resto = total - entrada;
    std::vector<Parcela> r;
    // Nothing is left to spread, so `parcelas` and `dias` are ignored. A total of zero returns an
    // empty list: Fecha then writes no receivable but still delivers the order.
    if (resto == 0) {
        if (total > 0) r.push_back({1, total, hoje, true});
        return r;
    }
    if (p.parcelas <= 0) throw ErroOS(kOSSemParcelas);
    if (entrada > 0) r.push_back({1, entrada, hoje, true});
    PlanoVenda plano;
    plano.parcelas = p.parcelas;
    // The first instalment waits as many days as the later ones wait for each other.
    plano.diasPrimeira = p.dias;
    plano.diasEntre = p.dias;
    const int base = static_cast<int>(r.size());
    for (auto x : Parcelamento(resto, plano, hoje)) {
        // Number 1 belongs to the down payment when there is one, so the instalments move up by
        // one; without it `base` is 0 and they keep their numbers.
        x.numero += base;
        r.push_back(x);
    }
    return r;
}

// No thousands separators; a negative amount keeps its sign, which the change window relies on
// when the cash is short.
std::string ReaisOS(Currency v) { return "R$ " + platform::sys::FormatCurr("0.00", v); }

FechamentoOSService::FechamentoOSService(db::Database& db, ContextoOS ctx) : db_(db), ctx_(ctx) {}

// Throws with the text kSemPermissao, by which the windows recognise a refusal and show the
// permission message instead of a plain one.
void FechamentoOSService::Pede(const char* tipo) {
    if (!common::Acesso(kAcessoOS, tipo)) throw ErroOS(common::kSemPermissao);
}

void FechamentoOSService::Fecha(int codOS, const PedidoFechamentoOS& p) {
    Pede("A");
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // The lock holds the row until the transaction ends, so two stations cannot both find the
    // order in PRONTO and write its receivables twice.
    auto o = db::QueryRow(t,
                          "SELECT STATUS, COD_CLI, CAST(SUB_TOTAL AS NUMERIC(18,4)) AS SUB_TOTAL FROM MMA_ORDEM_SERVICO "
                          "WHERE COD = :C AND COD_EMP = :E WITH LOCK",
                          {{"C", codOS}, {"E", ctx_.codEmp}});
    if (!o) throw ErroOS("Ordem de serviço não encontrada!");
    if (Trim((*o)["STATUS"].AsString()) != "PRONTO") throw ErroOS("Somente uma OS pronta é entregue!");
    if ((*o)["COD_CLI"].IsNull()) throw ErroOS("OS sem cliente não gera contas a receber!");
    if (db::QueryExists(t, "SELECT 1 FROM CONTAS_RECEBER WHERE COD_OS_MMA = :C", {{"C", codOS}}))
        throw ErroOS(kOSNaoEditavel);
    PedidoFechamentoOS pedido = p;
    // The caller's total is replaced by the stored SUB_TOTAL, so what the window showed never
    // decides the amount; a null counts as zero. The down payment is then checked against this
    // value.
    pedido.total = (*o)["SUB_TOTAL"].IsNull() ? Currency() : (*o)["SUB_TOTAL"].AsCurrency();
    const auto hoje = platform::sys::Date();
    const auto parcelas = ParcelasDoFechamentoOS(pedido, hoje);  // checked before anything is written
    const int codCli = (*o)["COD_CLI"].AsInteger();
    // The down payment's row is born settled, with payment date, paid value and cash register. An
    // instalment starts with a null DTPAGTO_CTR, zero paid and a null COD_CAI. CAIXA_EMISSAO_CTR
    // is filled for both when the context has a register.
    for (const auto& x : parcelas) {
        const Currency valor = DeCentavos(x.centavos);
        ExecutaEm(db_, t,
                  "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                  "DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, DESCONTO_CONCEDIDO_CTR, DESCONTO_CTR, ACRESCIMO_CTR, "
                  "ACRESCIMO_RECEBIDO_CTR, CAIXA_EMISSAO_CTR, COD_CAI, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO, "
                  "COD_OS_MMA) VALUES (GEN_ID(GNT_COD_CONTAS_RECEBER, 1), 1, :E, :D, :C, :VENC, :VL, :PAG, :PAGO, 1, 0, 0, "
                  "0, 0, :CX, :CAI, :P, 0, 1, :OS)",
                  {{"E", ctx_.codEmp},
                   {"D", db::Value::Date(hoje)},
                   {"C", codCli},
                   {"VENC", db::Value::Date(x.vencimento)},
                   {"VL", valor},
                   {"PAG", x.entrada ? db::Value::Date(hoje) : db::Value()},
                   {"PAGO", x.entrada ? valor : Currency()},
                   {"CX", ctx_.codCaixa > 0 ? db::Value(ctx_.codCaixa) : db::Value()},
                   {"CAI", x.entrada && ctx_.codCaixa > 0 ? db::Value(ctx_.codCaixa) : db::Value()},
                   {"P", x.numero},
                   {"OS", codOS}});
    }
    // Compared in cents, the same test that makes ParcelasDoFechamentoOS return no instalments, so
    // the history line agrees with the rows written.
    const bool aVista = Centavos(pedido.entrada) == Centavos(pedido.total);
    ExecutaEm(db_, t,
              "UPDATE MMA_ORDEM_SERVICO SET STATUS = 'ENTREGUE PRONTO', DATA_FECHAMENTO = CURRENT_DATE WHERE COD = :C",
              {{"C", codOS}});
    ExecutaEm(db_, t, "INSERT INTO MMA_ORDEM_HISTORICO (COD_OS, DATA, DESCRICAO) VALUES (:C, CURRENT_DATE, :D)",
              {{"C", codOS}, {"D", aVista ? "ENTREGUE PAGAMENTO À VISTA" : "ENTREGUE PAGAMENTO À PRAZO"}});
    s.Commit();
}

// Opens the sale, copies the remark and the lines, then marks the order, all under the row lock.
// The result is the new sale's COD_VEN, or 0 when the order is not found or has another status.
int FechamentoOSService::ExportaParaVenda(int codOS) {
    Pede("A");
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // Locked: a second station's export of the same order waits, then finds it exported.
    auto o = db::QueryRow(t,
                          "SELECT STATUS, COD_CLI, COD_CAI, OBS FROM MMA_ORDEM_SERVICO WHERE COD = :C AND COD_EMP = :E "
                          "WITH LOCK",
                          {{"C", codOS}, {"E", ctx_.codEmp}});
    if (!o || Trim((*o)["STATUS"].AsString()) != "PRONTO FINALIZAR") return 0;
    int codVen = 0;
    try {
        const auto agora = platform::sys::Now();
        auto v = db::QueryRow(
            t,
            "SELECT CODVEN FROM SP_INICIA_VENDA(:DATA, :CODEMP, :CODCAI, :DATAHORA, :CODUSU, 0, :CODCLI, :CODVEND, 1, "
            "'', '', 0, 0, 0, 0, 'N')",
            {{"DATA", db::Value::Date(platform::sys::Date())},
             {"CODEMP", ctx_.codEmp},
             {"CODCAI", ctx_.codCaixa},
             {"DATAHORA", db::Value::DateTime(agora)},
             {"CODUSU", ctx_.codUsu},
             {"CODCLI", (*o)["COD_CLI"]},
             {"CODVEND", (*o)["COD_CAI"]}});
        // No row or a null code means there is no sale to attach lines to; the handler below turns
        // this into the export error.
        if (!v || (*v)["CODVEN"].IsNull()) throw std::runtime_error("a venda não foi aberta");
        codVen = (*v)["CODVEN"].AsInteger();
        // An empty remark is stored as null, a longer one cut to its first 255 bytes.
        const std::string obs = (*o)["OBS"].IsNull() ? std::string() : (*o)["OBS"].AsString();
        ExecutaEm(db_, t, "UPDATE VENDAS SET OBS = :OBS WHERE COD_VEN = :COD_VEN AND COD_EMP = :COD_EMP",
                  {{"OBS", obs.empty() ? db::Value() : db::Value(obs.substr(0, 255))},
                   {"COD_VEN", codVen},
                   {"COD_EMP", ctx_.codEmp}});
        db::Query itens(db_, t);
        itens.SetSQL("SELECT COD_PROD, QUANT, VALOR_UNID, DESCONTO FROM MMA_ORDEM_ITENS WHERE COD_OS = :C ORDER BY COD");
        itens.ParamByName("C").SetAsInteger(codOS);
        itens.Open();
        db::Query ins(db_, t);
        ins.SetSQL(
            "INSERT INTO ITENS_VENDA (COD_VEN, COD_PRO, ORDEM, DESCONTO, COD_EMP, QUANT, VALOR, VALOR_CUSTO, "
            "PRODUTO_PROMOCAO, CANCELADO, VENDA_CANCELADA, COD_VEND) VALUES (:V, :P, :O, :D, :E, :Q, :U, 0, 'N', 0, 0, :VD)");
        // `ins` is set up once and gets new parameters for each line. ORDEM counts from 1 in the
        // order of the lines' COD; null amounts go in as zero, and the order's COD_CAI becomes the
        // COD_VEND of the lines.
        int ordem = 0;
        for (; !itens.Eof(); itens.Next()) {
            const auto valor = [&](const char* c) {
                return itens.FieldByName(c).IsNull() ? Currency() : Currency::FromDouble(itens.FieldByName(c).AsFloat());
            };
            const db::Binds b{{"V", codVen},
                              {"P", itens.FieldByName("COD_PROD").GetValue()},
                              {"O", ++ordem},
                              {"D", valor("DESCONTO")},
                              {"E", ctx_.codEmp},
                              {"Q", valor("QUANT")},
                              {"U", valor("VALOR_UNID")},
                              {"VD", (*o)["COD_CAI"]}};
            for (const auto& [n, x] : b) ins.ParamByName(n).SetValue(x);
            ins.ExecSQL();
        }
        itens.Close();
        ExecutaEm(db_, t, "UPDATE MMA_ORDEM_SERVICO SET STATUS = 'EXPORTADO' WHERE COD = :C", {{"C", codOS}});
        s.Commit();
    } catch (const ErroOS&) {
        // Caught ahead of the general handler so that an ErroOS keeps its own text, without the
        // export prefix.
        throw;
    } catch (const std::exception& e) {
        throw ErroOS(std::string("Erro ao exportar venda\r") + e.what());
    }
    return codVen;
}

// Without a row, or with null columns, the terms come back as empty strings.
ConfigOS FechamentoOSService::LeConfig() {
    auto r = db::QueryRow(db_, "SELECT FIRST 1 TERMO_ENTRADA, TERMO_SAIDA FROM MMA_CONFIG ORDER BY COD");
    ConfigOS c;
    if (r) {
        c.termoEntrada = (*r)["TERMO_ENTRADA"].IsNull() ? "" : (*r)["TERMO_ENTRADA"].AsString();
        c.termoSaida = (*r)["TERMO_SAIDA"].IsNull() ? "" : (*r)["TERMO_SAIDA"].AsString();
    }
    return c;
}

void FechamentoOSService::GravaConfig(const ConfigOS& c) {
    Pede("A");
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // Picks the same row as LeConfig, the lowest COD, so a save changes what the next read
    // returns. In an empty table the new row gets COD 1. Empty terms are stored as null and read
    // back as empty.
    auto cod = db::QueryValue(t, "SELECT FIRST 1 COD FROM MMA_CONFIG ORDER BY COD");
    const db::Binds b{{"E", c.termoEntrada.empty() ? db::Value() : db::Value(c.termoEntrada)},
                      {"S", c.termoSaida.empty() ? db::Value() : db::Value(c.termoSaida)},
                      {"C", cod ? cod->AsInteger() : 1}};
    ExecutaEm(db_, t,
              cod ? "UPDATE MMA_CONFIG SET TERMO_ENTRADA = :E, TERMO_SAIDA = :S WHERE COD = :C"
                : "INSERT INTO MMA_CONFIG (COD, TERMO_ENTRADA, TERMO_SAIDA) VALUES (:C, :E, :S)",
              b);
    s.Commit();
}

}  // namespace backoffice::sales
