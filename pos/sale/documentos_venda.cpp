/*
 * Turns a stored pre-sale, budget or service order into an open sale. A lookup finds the document
 * while it is still open and copies its customer, sale type and sequence into the shared state
 * returned by Venda(); AbreVenda then opens the sale, and Vende reads the items and hands them to
 * the screen as one list. The document's code must be in that state before the items are read,
 * since the item selects and the status updates take it from there. A true result from AbreVenda
 * is handled as a sale that did not open, and the code goes back to zero.
 */
#include "pos/sale/documentos_venda.h"
#include "pos/sale/venda.h"
#include "pos/core/consulta.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

namespace pos {

namespace pdb = platform::db;
using pdb::Query;
using pdb::TransactionScope;

namespace {

// The item columns of every source: the product's coupon text, tax group,
// barcode and sale unit.
constexpr const char* kColunasProduto =
    "P.DESC_CUPOM, P.ICMS_CF_EST, P.CODIGO_BARRA_PRO, U.DESCRICAO AS UNIDADE FROM %s I "
    "JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA ";

// A parameter cannot stand for a table name, so the name is put into the text. With
// ITENS_ORCAMENTO the text reads "FROM ITENS_ORCAMENTO I", and the callers' WHERE clauses depend
// on that alias I. A product without a sale unit still comes, with a null UNIDADE.
std::string ComProduto(const std::string& tabela) {
    std::string s = kColunasProduto;
    return s.replace(s.find("%s"), 2, tabela);
}

// Null reads as 0, the value the rest of the code takes for "none" in customer, sale type and
// document codes.
long long N(const pdb::Row& r, const char* c) { return r[c].IsNull() ? 0 : r[c].AsInt64(); }
int I(const pdb::Row& r, const char* c) { return static_cast<int>(N(r, c)); }

}  // namespace

// The hooks capture this object, so it must live as long as the screen can call them. The pre-sale
// hook drops its first argument, because AtualizaPreVenda takes the code from the sale state.
void TDocumentosVenda::Liga() {
    v_.AtualizaPreVenda = [this](int, int status) { AtualizaPreVenda(status); };
    v_.AtualizaOrcamento = [this](int status) { AtualizaOrcamento(status); };
    v_.AtualizaOrdemServico = [this] { AtualizaOrdemServico(); };
}

// A sale type with no instalments, or a document whose sale type has no row (null, read as 0),
// gets the "DN" form; 1 or more gets "PR".
int TDocumentosVenda::FormaPagamento(int parcelas) { return dm_.BuscaFormaPagamento(parcelas <= 0 ? "DN" : "PR"); }

int TDocumentosVenda::BuscaDocumento(const std::string& sql, const pdb::Binds& binds, const char* campoCodigo, bool dav,
                                     const char* erro, const std::function<void(const pdb::Row&)>& le) {
    // A result of 0 covers both a document not found and a failed read; the failed read has
    // already shown its own message.
    EstadoVenda& v = Venda();
    try {
        auto r = pdb::QueryRow(dm_.IBDatabaseServer(), sql, binds);
        if (!r) return 0;
        // Only selects that bring the customer and sale type columns may pass dav as true. The
        // customer account passes false, and those fields of the sale stay as they were.
        if (dav) {
            v.CodCliente = I(*r, "COD_CLI");
            v.CodTipoVenda = I(*r, "COD_TPV");
        }
        le(*r);
        if (dav) v.CodFormaPagamento = FormaPagamento(I(*r, "QTDPARCELAS_TPV"));
        return I(*r, campoCodigo);
    } catch (const std::exception&) {
        Mostra(erro);
        return 0;
    }
}

// A pre-sale is open while STATUS_PRE is 0, so once AtualizaPreVenda writes another status the
// same password no longer finds it.
int TDocumentosVenda::BuscaCodigoPreVenda(const std::string& senha) {
    return BuscaDocumento("SELECT P.COD_PRE, P.SEQUENCIA_PAF, P.COD_CLI, P.COD_TPV, P.COD_VEND, P.DESCONTO_PRE, "
                          "T.QTDPARCELAS_TPV FROM PRE_VENDA P LEFT JOIN TIPO_VENDA T ON T.COD_TPV = P.COD_TPV "
                          "WHERE P.SENHA_FECHAR_VENDA = :SENHA AND P.STATUS_PRE = 0 AND P.COD_EMP = :EMP",
                          {{"SENHA", senha}, {"EMP", dm_.sessao.CodEmp}}, "COD_PRE", true,
                          "Erro ao buscar o código da pré-venda", [this](const pdb::Row& r) {
                              EstadoVenda& v = Venda();
                              v.SequenciaPreVenda = N(r, "SEQUENCIA_PAF");
                              v_.iCodVendedor = I(r, "COD_VEND");
                              v.DescontoPreVenda = r["DESCONTO_PRE"].AsCurrency();
                          });
}

// Both status 0 and status 3 count as open here. The seller goes to the screen and to the sale
// state alike.
int TDocumentosVenda::BuscaCodigoOrcamento(long long sequencia) {
    return BuscaDocumento("SELECT O.CODIGO, O.SEQUENCIA_DAV, O.COD_CLI, O.COD_TPV, O.COD_VEND, T.QTDPARCELAS_TPV "
                          "FROM ORCAMENTO O LEFT JOIN TIPO_VENDA T ON T.COD_TPV = O.COD_TPV "
                          "WHERE O.SEQUENCIA_DAV = :SEQ AND O.STATUS IN (0, 3) AND O.COD_EMP = :EMP",
                          {{"SEQ", static_cast<std::int64_t>(sequencia)}, {"EMP", dm_.sessao.CodEmp}}, "CODIGO", true,
                          "Erro ao buscar o código do Orçamento", [this](const pdb::Row& r) {
                              EstadoVenda& v = Venda();
                              v.SequenciaOrcamento = N(r, "SEQUENCIA_DAV");
                              v_.iCodVendedor = v.VendedorAtual = I(r, "COD_VEND");
                          });
}

// Open means no closing date and not transferred, with a null flag read as not transferred. No
// seller is taken from the order, since VendeItensOrdemServico reads one for each item.
int TDocumentosVenda::BuscaCodigoOrdemServico(long long sequencia) {
    return BuscaDocumento("SELECT O.CODIGO, O.SEQUENCIA_DAV, O.COD_CLI, O.COD_TPV, T.QTDPARCELAS_TPV FROM ORDEM_SERVICO O "
                          "LEFT JOIN TIPO_VENDA T ON T.COD_TPV = O.COD_TPV WHERE O.SEQUENCIA_DAV = :SEQ AND "
                          "O.DATA_FECHAMENTO IS NULL AND COALESCE(O.FLAG_TRANSFERIDA, 0) = 0 AND O.COD_EMP = :EMP",
                          {{"SEQ", static_cast<std::int64_t>(sequencia)}, {"EMP", dm_.sessao.CodEmp}}, "CODIGO", true,
                          "Erro ao buscar o código da OS",
                          [](const pdb::Row& r) { Venda().SequenciaOrdemServico = N(r, "SEQUENCIA_DAV"); });
}

int TDocumentosVenda::BuscaCodigoContaCliente(int conta) {
    return BuscaDocumento("SELECT CODIGO, COO, CER, COD_CAI FROM CONTA_CLIENTE WHERE CONTA = :CONTA AND STATUS = 0 "
                          "AND COD_EMP = :EMP",
                          {{"CONTA", conta}, {"EMP", dm_.sessao.CodEmp}}, "CODIGO", false,
                          "Erro ao buscar o código da conta do cliente", [](const pdb::Row& r) {
                              EstadoVenda& v = Venda();
                              v.CooConta = I(r, "COO");
                              v.CerConta = I(r, "CER");
                              v.CaixaConta = I(r, "COD_CAI");
                          });
}

// Runs after a lookup has filled the sale state. A code of 0 leaves its information line as it
// was.
void TDocumentosVenda::MostraClienteETipo() {
    const EstadoVenda& v = Venda();
    if (v.CodCliente > 0)
        v_.info2 = "Cliente : " + pdb::QueryString(dm_.IBDatabaseServer(), "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :COD",
                                                   {{"COD", v.CodCliente}});
    if (v.CodTipoVenda > 0) {
        try {
            v_.info3 = "Tipo venda : " + pdb::QueryString(dm_.IBDatabaseServer(),
                                                          "SELECT NOME_TPV FROM TIPO_VENDA WHERE COD_TPV = :CODTPV",
                                                          {{"CODTPV", v.CodTipoVenda}});
        } catch (const std::exception&) {
            Mostra("Erro ao buscar os dados do tipo de venda");
        }
    }
}

bool TDocumentosVenda::EdtAuxVendaEnter(int tag, const std::string& texto) {
    const std::string t = util::Trim(texto);
    if (t.empty()) return false;
    EstadoVenda& v = Venda();
    // Tested before any lookup, because the lookups overwrite the customer, sale type and seller
    // of the sale state.
    if (!v_.SemDocumento()) {
        Mostra("Venda Aberta!");
        return false;
    }
    if (tag == 0) {
        v.CodPreVenda = BuscaCodigoPreVenda(t);
        if (v.CodPreVenda == 0) {
            Mostra("pré-venda não encontrada");
            return false;
        }
        MostraClienteETipo();
        if (v_.AbreVenda()) {
            v.CodPreVenda = 0;
            return false;
        }
        return VendeItensPreVenda();
    }
    long long seq = 0;
    try {
        std::size_t lidos = 0;
        seq = std::stoll(t, &lidos);
        // stoll stops at the first character that is not part of the number: "12a" gives 12 with 2
        // characters read out of 3. The exception thrown here is caught just below and shown as an
        // invalid number.
        if (lidos != t.size()) throw std::invalid_argument(t);
    } catch (const std::exception&) {
        Mostra("'" + t + "' não é um número válido");
        return false;
    }
    return ImprimeOrcamento(seq);
}

// Does not test for a sale already open, so the caller must; EdtAuxVendaEnter has done it before
// coming here.
bool TDocumentosVenda::ImprimeOrcamento(long long sequencia) {
    EstadoVenda& v = Venda();
    v.CodOrcamento = BuscaCodigoOrcamento(sequencia);
    if (v.CodOrcamento == 0) {
        Mostra("Orçamento não encontrado");
        return false;
    }
    MostraClienteETipo();
    if (v_.AbreVenda()) {
        v.CodOrcamento = 0;
        return false;
    }
    return VendeItensOrcamento();
}

bool TDocumentosVenda::VendeOrdemServico(long long sequencia) {
    EstadoVenda& v = Venda();
    // An open sale or an order not found returns false without a message; only a failed read shows
    // one.
    if (!v_.SemDocumento()) return false;
    v.CodOrdemServico = BuscaCodigoOrdemServico(sequencia);
    if (v.CodOrdemServico == 0) return false;
    MostraClienteETipo();
    if (v_.AbreVenda()) {
        v.CodOrdemServico = 0;
        return false;
    }
    return VendeItensOrdemServico();
}

bool TDocumentosVenda::Vende(const std::string& sql, long long codigo, const std::string& documento,
                             bool porVendedorDoItem, bool confereEstoque, bool promocaoNoDesconto) {
    // Read whole first: the items' own statements must not run inside this read.
    std::vector<TVendasCaixa::ItemDocumento> itens;
    try {
        pdb::Transaction tr(dm_.IBDatabaseServer(), pdb::Isolation::ReadOnlyCommitted);
        TransactionScope s(tr);
        Query q(dm_.IBDatabaseServer(), tr);
        q.SetSQL(sql);
        q.ParamByName("COD").SetAsInteger(static_cast<int>(codigo));
        // Only the budget's select has the EMP parameter, for its stock sum, so it is set under
        // the same flag that reads ESTOQUE.
        if (confereEstoque) q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TVendasCaixa::ItemDocumento i;
            i.codPro = q.FieldByName("COD_PRO").AsInteger();
            i.codIcms = q.FieldByName("ICMS_CF_EST").AsInteger();
            i.barras = util::Trim(q.FieldByName("CODIGO_BARRA_PRO").AsString());
            i.descricao = util::Trim(q.FieldByName("DESC_CUPOM").AsString());
            i.unidade = q.FieldByName("UNIDADE").AsString();
            i.valor = q.FieldByName("VALOR").AsCurrency();
            i.quant = q.FieldByName("QUANT").AsCurrency();
            i.desconto = q.FieldByName("DESCONTO").AsCurrency();
            i.promocao = util::Trim(q.FieldByName("PRODUTO_PROMOCAO").AsString()) == "S";
            // A cancelled item stays in the list with its mark; it is not skipped here.
            i.cancelado = q.FieldByName("CANCELADO").AsInteger() == 1;
            // A pre-sale writes a promotion as a discount on the full price.
            if (promocaoNoDesconto && i.promocao) {
                const Currency promocao = q.FieldByName("PROMOCAO_PRO").AsCurrency();
                // With a full price of 10,00 and a promotion of 8,00 the unit discount is 2,00. A
                // promotion of zero, or one not below the item's price, gives none.
                if (promocao > Currency() && promocao < i.valor) i.promocaoPorUnidade = i.valor - promocao;
            }
            if (porVendedorDoItem) i.vendedor = q.FieldByName("COD_VEND").AsInteger();
            // A product with no stock rows sums to null and does not count as out of stock; a sum
            // of zero or less does.
            if (confereEstoque) i.semEstoque = !q.FieldByName("ESTOQUE").IsNull() && q.FieldByName("ESTOQUE").AsCurrency() <= Currency();
            itens.push_back(std::move(i));
        }
        q.Close();
        s.Commit();
    } catch (const std::exception&) {
        // A failure halfway leaves some items already collected, and part of a document must not
        // be sold.
        itens.clear();
    }
    // Unread or empty, the sale just opened for it goes and the document stays open.
    return v_.VendeItensDocumento(itens, documento);
}

bool TDocumentosVenda::VendeItensPreVenda() {
    // The last flag is true here, so the select must bring PROMOCAO_PRO. The other two selects do
    // not have it and pass false.
    return Vende("SELECT I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.PRODUTO_PROMOCAO, I.CANCELADO, P.PROMOCAO_PRO, " +
                     ComProduto("ITENS_PRE_VENDA") + "WHERE I.COD_PRE = :COD ORDER BY I.ORDEM",
                 Venda().CodPreVenda, "Pré-venda não importada", false, false, true);
}

bool TDocumentosVenda::VendeItensOrcamento() {
    return Vende("SELECT I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.PRODUTO_PROMOCAO, I.CANCELADO, "
                 "(SELECT SUM(E.ESTOQUE) FROM ESTOQUE E WHERE E.COD_PRO = I.COD_PRO AND E.COD_EMP = :EMP) AS ESTOQUE, " +
                     ComProduto("ITENS_ORCAMENTO") + "WHERE I.CODIGO = :COD ORDER BY I.ORDEM",
                 Venda().CodOrcamento, "Orçamento não importado", false, true, false);
}

bool TDocumentosVenda::VendeItensOrdemServico() {
    // COD_VEND is in this select because the flag porVendedorDoItem is true for service orders
    // alone.
    return Vende("SELECT I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.PRODUTO_PROMOCAO, I.CANCELADO, I.COD_VEND, " +
                     ComProduto("ITENS_ORDEM_SERVICO") + "WHERE I.CODIGO = :COD ORDER BY I.ORDEM",
                 Venda().CodOrdemServico, "OS não importada", true, false, false);
}

void TDocumentosVenda::AtualizaPreVenda(int status) {
    // The sale and document codes come from the sale state, so the update must run before that
    // state moves on to another sale.
    const EstadoVenda& v = Venda();
    try {
        pdb::Transaction tr(dm_.IBDatabaseServer());
        TransactionScope s(tr);
        Query q(dm_.IBDatabaseServer(), tr);
        // A paid sale also links itself to its pre-sale.
        q.SetSQL(status == 1 ? "UPDATE PRE_VENDA SET STATUS_PRE = :STATUS, COD_VENDA = :VENDA WHERE COD_PRE = :CODPRE"
                             : "UPDATE PRE_VENDA SET STATUS_PRE = :STATUS WHERE COD_PRE = :CODPRE");
        q.ParamByName("STATUS").SetAsInteger(status);
        // The parameter VENDA exists only in the statement for status 1.
        if (status == 1) q.ParamByName("VENDA").SetAsInteger(v.CodVenda);
        q.ParamByName("CODPRE").SetAsInteger(v.CodPreVenda);
        q.ExecSQL();
        s.Commit();
    } catch (const std::exception&) {
        // The failure is shown and goes no further, so the caller carries on as if the status had
        // been written.
        Mostra("Erro ao atualizar a pré-venda");
    }
}

void TDocumentosVenda::AtualizaOrcamento(int status) {
    const EstadoVenda& v = Venda();
    try {
        pdb::Transaction tr(dm_.IBDatabaseServer());
        TransactionScope s(tr);
        Query q(dm_.IBDatabaseServer(), tr);
        // The sale's COO and CCF are written with any status, whatever they hold in the sale state
        // at that moment.
        q.SetSQL("UPDATE ORCAMENTO SET STATUS = :STATUS, COO_VENDA = :COOVENDA, CCF_VENDA = :CCFVENDA, STATUS_ALTERADO = 0 "
                 "WHERE CODIGO = :CODIGO");
        q.ParamByName("STATUS").SetAsInteger(status);
        q.ParamByName("COOVENDA").SetAsInteger(v.CooVenda);
        q.ParamByName("CCFVENDA").SetAsInteger(v.CcfVenda);
        q.ParamByName("CODIGO").SetAsInteger(v.CodOrcamento);
        q.ExecSQL();
        s.Commit();
    } catch (const std::exception&) {
        Mostra("Erro ao atualizar o Orçamento");
    }
}

void TDocumentosVenda::AtualizaOrdemServico() {
    const EstadoVenda& v = Venda();
    try {
        pdb::Transaction tr(dm_.IBDatabaseServer());
        TransactionScope s(tr);
        Query q(dm_.IBDatabaseServer(), tr);
        // The closing date is what takes the order out of the open ones, since
        // BuscaCodigoOrdemServico asks for a null date.
        q.SetSQL("UPDATE ORDEM_SERVICO SET DATA_FECHAMENTO = :DATA, COO_VENDA = :COOVENDA, CCF_VENDA = :CCFVENDA "
                 "WHERE CODIGO = :CODIGO");
        q.ParamByName("DATA").SetAsDate(platform::sys::Date());
        q.ParamByName("COOVENDA").SetAsInteger(v.CooVenda);
        q.ParamByName("CCFVENDA").SetAsInteger(v.CcfVenda);
        q.ParamByName("CODIGO").SetAsInteger(v.CodOrdemServico);
        q.ExecSQL();
        s.Commit();
    } catch (const std::exception&) {
        Mostra("Erro ao atualizar a OS");
    }
}

}  // namespace pos
