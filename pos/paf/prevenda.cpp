/*
 * Keeps a pre-sale from its first save to its end: header and lines, prices, closing password,
 * joining into another one, and registration on the fiscal printer followed by cancellation.
 * STATUS_PRE rules it: 0 is open, and the updates and the delete on PRE_VENDA match just that
 * status. TPreVenda carries codPre_ and sequencia_, set by GravaCabecalho, which must run before a
 * line can be saved. Junta and RegistraPreVendaECF share the printer path: LePreVendaECF loads the
 * pre-sale, CupomPreVenda issues and cancels its coupon, and MarcaCancelada then sets the status.
 */
#include "pos/paf/prevenda.h"
#include "pos/paf/dav.h"
#include "pos/paf/leitura.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace pos::paf {

using namespace leitura;

// Stores the total, discount, password and note but leaves STATUS_PRE at 0: the pre-sale stays
// open, and Junta can find it by this password.
std::string FechaPreVenda(ContextoJanelas& dm, int codPre, Currency subtotal, Currency desconto, const std::string& senha,
                          const std::string& observacao) {
    const std::string s = util::Trim(senha);
    if (s.empty()) return "Digite a Senha";
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        // Any open pre-sale holding that password blocks it, whatever the company.
        q.SetSQL("SELECT FIRST 1 COD_PRE FROM PRE_VENDA WHERE STATUS_PRE = 0 AND TRIM(SENHA_FECHAR_VENDA) = :S AND "
                 "COD_PRE <> :C");
        q.ParamByName("S").SetAsString(s);
        q.ParamByName("C").SetAsInteger(codPre);
        bool repetida = false;
        // The check has its own try so that its failure gets its own message instead of the
        // update's.
        try {
            q.Open();
            repetida = !q.Eof();
            q.Close();
        } catch (const std::exception&) {
            // Unchecked, the password could end up shared by two open pre-sales.
            return "Erro ao verificar se existe pre-venda com a mesma senha";
        }
        if (repetida) return "Tem pré-venda aberta com a mesma senha";
        q.SetSQL("UPDATE PRE_VENDA SET TOTAL_PRE = :T, DESCONTO_PRE = :D, SENHA_FECHAR_VENDA = :S, OBS_PRE = :O WHERE "
                 "COD_PRE = :C AND COD_EMP = :E AND STATUS_PRE = 0");
        // TOTAL_PRE is stored net: a subtotal of 100 with a discount of 10 saves 90 and 10.
        Liga(q, {{"T", subtotal - desconto}, {"D", desconto}, {"S", s}});
        // The trimmed copy decides whether there is a note at all; what is stored is the first 100
        // characters of the text as typed, leading blanks included.
        const std::string obs = util::Trim(observacao);
        if (obs.empty()) q.ParamByName("O").Clear();
        else q.ParamByName("O").SetAsString(util::Copy(observacao, 1, 100));
        q.ParamByName("C").SetAsInteger(codPre);
        q.ParamByName("E").SetAsInteger(dm.sessao.CodEmp);
        q.ExecSQL();
        // No row matches when the pre-sale is no longer open or belongs to another company.
        // Returning here skips the Commit.
        if (q.RowsAffected() != 1) return "Erro ao atualizar a pre-venda";
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao atualizar a pre-venda";
    }
    return "";
}

// Pads with zeros to ten digits, so 123 becomes "0000000123"; a number of ten digits or more is
// left whole.
std::string NumeroPreVenda(std::int64_t sequencia) {
    std::string s = std::to_string(sequencia);
    return s.size() >= 10 ? s : std::string(10 - s.size(), '0') + s;
}

// The product is rounded before the discount comes off: 3 x 2.50 less 0.50 gives 7.00. A cancelled
// line still has its value here; TPreVenda::Total is what skips it.
Currency TItemPreVenda::Total() const { return (Quant * Valor).RoundHalfEven(4) - Desconto; }

namespace {

// True for one to nine digits and nothing else. Nine digits at most means 999999999, which fits a
// 32-bit int, so the stoi in BuscaProduto cannot overflow.
bool Numero(const std::string& t) {
    return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}

// The items of a pre-sale in order, as the printer gets them.
struct ItemECF {
    // ordem is also the number by which CupomPreVenda cancels the item on the printer; cancelado 1
    // asks for that.
    int ordem = 0, produto = 0, cancelado = 0;
    std::string codigo, descricao, unidade, indice;
    Currency quant, valor, desconto;
};
// Holds the whole pre-sale in memory, so the reading transaction is over before the first printer
// command.
struct PreVendaECF {
    int cod = 0, status = 0, cliente = 0, vendedor = 0, tipoVenda = 0;
    std::int64_t sequencia = 0;
    std::string nome, cnpj, cidade, uf;
    std::vector<ItemECF> itens;
};

// The pre-sale of this company and its items; false when there is none.
bool LePreVendaECF(ContextoJanelas& dm, int codPre, PreVendaECF& p) {
    TransactionScope scope(dm.IBTRServer());
    Query q(dm.IBDatabaseServer(), dm.IBTRServer());
    q.SetSQL("SELECT P.COD_PRE, P.STATUS_PRE, P.COD_CLI, P.COD_VEND, P.COD_TPV, P.SEQUENCIA_PAF, C.NOME_CLI, "
             "C.CNPJ_CLI, C.CIDRES_CLI, C.ESTRES_CLI FROM PRE_VENDA P LEFT JOIN CLIENTE C ON C.COD_CLI = P.COD_CLI "
             "WHERE P.COD_PRE = :COD AND P.COD_EMP = :CODEMP");
    q.ParamByName("COD").SetAsInteger(codPre);
    q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
    q.Open();
    // Leaves p untouched when there is no such pre-sale.
    if (q.Eof()) return false;
    p.cod = codPre;
    p.status = Inteiro(q, "STATUS_PRE");
    p.cliente = Inteiro(q, "COD_CLI");
    p.vendedor = Inteiro(q, "COD_VEND");
    p.tipoVenda = Inteiro(q, "COD_TPV");
    p.sequencia = q.FieldByName("SEQUENCIA_PAF").IsNull() ? 0 : q.FieldByName("SEQUENCIA_PAF").AsInt64();
    // As read: the coupon's consumer text is not trimmed.
    auto cru = [&](const char* c) { return q.FieldByName(c).IsNull() ? std::string() : q.FieldByName(c).AsString(); };
    p.nome = cru("NOME_CLI");
    p.cnpj = cru("CNPJ_CLI");
    p.cidade = cru("CIDRES_CLI");
    p.uf = cru("ESTRES_CLI");
    q.Close();
    // A product without a unit or without an index still yields its line: the unit comes by a left
    // join and the index by a subselect, which is null when no row fits this register, company and
    // ICMS_CF_EST.
    q.SetSQL("SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.CANCELADO, P.DESC_CUPOM, P.CODIGO_BARRA_PRO, "
             "U.DESCRICAO AS UNIDADE, (SELECT E.INDICE_ECF FROM INDICE_ECF E WHERE E.COD_CAI = :CODCAI AND "
             "E.COD_EMP = :CODEMP AND E.COD_GRP = P.ICMS_CF_EST) AS INDICE FROM ITENS_PRE_VENDA I "
             "JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = "
             "P.CODIGO_UNIDADE_SAIDA WHERE I.COD_PRE = :COD ORDER BY I.ORDEM");
    Liga(q, {{"CODCAI", dm.sessao.CodCaixa}, {"CODEMP", dm.sessao.CodEmp}, {"COD", codPre}});
    q.Open();
    // A width of 0 or less means descriptions are not cut. With 20, a description of 25 characters
    // keeps its first 20.
    const int largura = dm.sessao.TamanhoDescCupom;
    for (; !q.Eof(); q.Next()) {
        ItemECF i;
        i.ordem = q.FieldByName("ORDEM").AsInteger();
        i.cancelado = Inteiro(q, "CANCELADO");
        i.produto = q.FieldByName("COD_PRO").AsInteger();
        i.codigo = Aparado(q, "CODIGO_BARRA_PRO");
        i.descricao = Aparado(q, "DESC_CUPOM");
        if (largura > 0 && static_cast<int>(i.descricao.size()) > largura) i.descricao = util::Copy(i.descricao, 1, largura);
        i.unidade = Aparado(q, "UNIDADE");
        i.indice = Aparado(q, "INDICE");
        // The warning does not stop the reading; the item stays in the list with an empty index.
        if (i.indice.empty() && dm.Aviso) dm.Aviso("erro ao buscar o indice", "", "ERRO");
        i.quant = Moeda(q, "QUANT");
        i.valor = Moeda(q, "VALOR");
        i.desconto = Moeda(q, "DESCONTO");
        p.itens.push_back(i);
    }
    q.Close();
    scope.Commit();
    return true;
}

// STATUS_PRE 2 for an open pre-sale of this company, in the caller's unit of work.
void MarcaCancelada(ContextoJanelas& dm, Query& q, int codPre) {
    q.SetSQL("UPDATE PRE_VENDA SET STATUS_PRE = 2 WHERE COD_PRE = :COD AND COD_EMP = :CODEMP AND STATUS_PRE = 0");
    q.ParamByName("COD").SetAsInteger(codPre);
    q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
    q.ExecSQL();
    // An update that matches nothing is no database error, so it is turned into one here. The
    // throw takes the caller past its Commit, which in Junta also drops the lines just copied.
    if (q.RowsAffected() != 1) throw std::runtime_error("Erro ao cancelar a pre-venda");
}

// The registration coupon of a pre-sale: opened, its items, paid in cash and
// closed, then cancelled. 0 when the printer cancelled it.
int CupomPreVenda(ContextoJanelas& dm, TFiscalECF& ecf, const PreVendaECF& p, std::vector<std::string>* cupom) {
    // Returns 1 when a step is refused. Once the coupon is open, each of those early returns
    // cancels it first, and a new step added below must do the same.
    if (!ecf.VerificaGTECF(1) || !ecf.VerificaGTECF2(1)) return 1;
    if (ecf.AbreCupomECF("", "", "") != 0) return 1;
    const TVendaPreVenda& venda = ecf.VendaPreVenda;
    int codVenda = 0;
    // The callbacks are optional. Without AbreVenda codVenda stays 0, and that 0 is what the later
    // callbacks receive.
    if (venda.AbreVenda) {
        codVenda = venda.AbreVenda(ecf.COOAtual(), sys::StrToIntDef(ecf.NumeroCCFECF(), 0), p.cliente, p.vendedor,
                                   p.tipoVenda);
        if (codVenda < 1) {
            // No sale row: the coupon must not stay open.
            ecf.CancelaCupomECF();
            return 1;
        }
    }
    Currency total;
    for (const ItemECF& i : p.itens) {
        // Same rounding as TItemPreVenda::Total, so the amount paid on the coupon agrees with the
        // pre-sale's own total.
        Currency linha = (i.quant * i.valor).RoundHalfEven(4) - i.desconto;
        if (ecf.VendeItemECF(i.codigo, i.descricao, i.indice, i.unidade, i.quant, i.valor, i.desconto) != 0) {
            ecf.CancelaCupomECF();
            return 1;
        }
        if (cupom)
            cupom->push_back(std::to_string(i.ordem) + " " + i.descricao + " " + sys::FormatCurr(",0.000", i.quant) +
                             " x " + sys::FormatCurr(",0.00", i.valor));
        total += linha;
        // A cancelled line is sold first and cancelled right after, because skipping it would
        // shift the printer's item count against ORDEM. Its value goes in and out again: a line of
        // 20 and a cancelled one of 15 take the total through 20, 35 and back to 20.
        if (i.cancelado == 1) {
            if (ecf.CancelaItemECF(i.ordem) != 0) {
                ecf.CancelaCupomECF();
                return 1;
            }
            if (cupom) cupom->push_back("     Cancelamento do Item: " + std::to_string(i.ordem));
            total -= linha;
        }
        // Cancelled lines are recorded too, with their flag.
        if (venda.RegistraItem)
            venda.RegistraItem(codVenda, i.produto, i.ordem, p.vendedor, i.cancelado, i.quant, i.valor, i.desconto);
    }
    const int formaDN = dm.BuscaFormaPagamento("DN");
    const std::string indiceDN = dm.BuscaIndiceForma(formaDN);
    const std::string descricaoDN = dm.BuscaDescricaoFormaNaECF(formaDN);
    const int coo = ecf.COOAtual(), ccf = sys::StrToIntDef(ecf.NumeroCCFECF(), 0);
    // The separators are put in whatever the fields hold, so a pre-sale without customer data
    // gives "---".
    const std::string consumidor = p.nome + "-" + p.cnpj + "-" + p.cidade + "-" + p.uf;
    // The || chain runs the steps in order and stops at the first refusal: totals, subtotal,
    // payment, closing. The closing text ends with the pre-sale's number on a line of its own,
    // "PV0000000042" for sequence 42.
    if (ecf.TotalizaCupomECF(Currency()) != 0 || ecf.SubtotalizaCupomECF(ecf.DescontoSubtotal) != 0 ||
        ecf.EfetuaFormaPagamentoECF(coo, ccf, total, indiceDN, descricaoDN) != 0 ||
        ecf.FechaCupomFiscal(consumidor + "\nPV" + NumeroPreVenda(p.sequencia)) != 0) {
        ecf.CancelaCupomECF();
        return 1;
    }
    if (venda.AtualizaTotal) venda.AtualizaTotal(codVenda, p.nome, p.cnpj, total);
    // The result is kept instead of returned at once, so that PosComandoECF runs whether or not
    // the printer accepted the cancellation.
    const int r = ecf.CancelaCupomECF();
    if (ecf.PosComandoECF) ecf.PosComandoECF(dm.sessao.ModeloECF);
    return r;
}

}  // namespace

// A company without a PARAMETROS row gets the struct's defaults. In a row, null numbers read as 0,
// and negative stock is allowed by "S" alone, so null refuses it.
TParametrosPreVenda ParametrosDAV(platform::db::Database& db, int codEmp) {
    TParametrosPreVenda r;
    const auto l = platform::db::QueryRow(
        db, "SELECT CLIENTE_PADRAO_VENDA, ATRASO_MAXIMO, SAIDAS_ESTOQUE_NEGATIVO FROM PARAMETROS WHERE COD_EMP = :CODEMP",
        {{"CODEMP", codEmp}});
    if (l) {
        const auto inteiro = [&](const char* c) { return (*l)[c].IsNull() ? 0 : (*l)[c].AsInteger(); };
        r.ClientePadrao = inteiro("CLIENTE_PADRAO_VENDA");
        r.AtrasoMaximo = inteiro("ATRASO_MAXIMO");
        r.EstoqueNegativo = !(*l)["SAIDAS_ESTOQUE_NEGATIVO"].IsNull() &&
                            util::Trim((*l)["SAIDAS_ESTOQUE_NEGATIVO"].AsString()) == "S";
    }
    return r;
}

// ParametrosDAV with its errors turned into a message; the caller then gets the defaults and can
// go on.
TParametrosPreVenda ParametrosPreVenda(ContextoJanelas& dm) {
    try {
        return ParametrosDAV(dm.IBDatabaseServer(), dm.sessao.CodEmp);
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao buscar o código do cliente a vista", "", "ERRO");
    }
    return {};
}

// The company is part of the search, so another company's code finds no note.
std::string ObservacaoPreVenda(platform::db::Database& db, int codPre, int codEmp) {
    return platform::db::QueryString(db, "SELECT OBS_PRE FROM PRE_VENDA WHERE COD_PRE = :C AND COD_EMP = :E",
                                     {{"C", codPre}, {"E", codEmp}});
}

void TPreVenda::GravaCabecalho(int codCli, int codVend, int codTpv, sys::TDateTime data) {
    // codPre_ chooses the path: 0 inserts through the procedure, any other value updates that open
    // pre-sale. data and the current time are used just by the insert, so saving again keeps the
    // original date.
    const bool novo = codPre_ == 0;
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        if (novo) {
            q.SetSQL("SELECT CODPRE, SEQUENCIA FROM SP_INSERT_PREVENDA(:DATA, :CODCLI, :CODTPV, :CODEMP, :HORAPRE, "
                     ":DOC, :CODVEND)");
            q.ParamByName("DATA").SetAsDate(data);
            q.ParamByName("HORAPRE").SetAsTime(sys::Now());
            q.ParamByName("DOC").Clear();
            q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        } else {
            q.SetSQL("UPDATE PRE_VENDA SET COD_CLI = :CODCLI, COD_VEND = :CODVEND, COD_TPV = :CODTPV WHERE COD_PRE = "
                     ":COD AND COD_EMP = :CODEMP AND STATUS_PRE = 0");
            q.ParamByName("COD").SetAsInteger(codPre_);
            q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        }
        // These three names occur in both statements; the rest were bound in their own branch.
        Liga(q, {{"CODCLI", codCli}, {"CODTPV", codTpv}, {"CODVEND", codVend}});
        // The new key waits in locals until the Commit. If anything fails before that, codPre_ is
        // unchanged, and a retry of a new pre-sale inserts again instead of updating a row that
        // was never kept.
        int cod = codPre_;
        std::int64_t seq = sequencia_;
        if (novo) {
            q.Open();
            if (q.Eof()) throw std::runtime_error("sem resposta");
            cod = q.FieldByName("CODPRE").AsInteger();
            seq = q.FieldByName("SEQUENCIA").AsInt64();
            q.Close();
        } else {
            q.ExecSQL();
            // Without this test, saving over a closed or cancelled pre-sale would pass for a
            // success.
            if (q.RowsAffected() != 1) throw std::runtime_error("pré-venda não está aberta");
        }
        scope.Commit();
        codPre_ = cod;
        sequencia_ = seq;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(novo ? "Erro ao Gravar a Pré-venda" : "Erro ao Gravar a Pré_venda") +
                                 "\r" + e.what());
    }
}

std::string TPreVenda::BuscaProduto(const std::string& digitado, int codTpv, TProdutoPreVenda& p) {
    // Starts from an empty product, so nothing from an earlier search survives a refusal.
    p = {};
    const std::string t = util::Trim(digitado);
    try {
        dm_.TabelaPreco(codTpv);
        if (t.empty()) return "Produto não Cadastrado";
        // A barcode (or any longer code) names the product by its barcode first.
        const int porBarra = dm_.BuscaCodigoProduto(t);
        // Text that matches no barcode must be a plain product code. "15" without a barcode match
        // goes on to look up COD_PRO 15, while "AB15" stops here.
        if (porBarra == 0 && !Numero(t)) return "Produto não Cadastrado";
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT COD_PRO, NOME_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_PRAZO_PRO FROM PRODUTO "
                 "WHERE COD_PRO = :C");
        q.ParamByName("C").SetAsInteger(porBarra > 0 ? porBarra : std::stoi(t));
        q.Open();
        if (q.Eof() || Aparado(q, "ATIVO_PRO") != "S") return "Produto nao Cadastrado ou Desativado";
        p.CodPro = q.FieldByName("COD_PRO").AsInteger();
        p.Nome = Aparado(q, "NOME_PRO");
        const Currency valor = Moeda(q, "VALOR_PRO"), promocao = Moeda(q, "PROMOCAO_PRO"), prazo = Moeda(q, "PRECO_PRAZO_PRO");
        q.Close();
        scope.Commit();
        // p already carries the code and name at this point, but no price, so callers must go by
        // the returned text and not by CodPro.
        if (valor == Currency()) return "Produto sem valor";
        // With a full price of 10, a term price of 12 and a promotional price of 8, a term sale
        // gives Valor 12 and no discount. Another sale gives Valor 10 with DescontoPromocao 2, and
        // without a promotion plain 10.
        if (dm_.TabelaPrecoPrazo == 1) {
            p.Valor = prazo;
        } else if (promocao > Currency()) {
            // The promotional price goes as a discount on the full price.
            p.Promocao = true;
            p.Valor = valor;
            p.DescontoPromocao = valor - promocao;
        } else {
            p.Valor = valor;
        }
    } catch (const std::exception&) {
        p = {};
        return "Produto não Cadastrado";
    }
    return "";
}

std::string TPreVenda::GravaItem(int ordem, const TProdutoPreVenda& p, Currency quant, Currency valor,
                                 Currency descontoLinha, bool estoqueNegativo) {
    if (quant == Currency()) return "Digite a Quantidade";
    if (valor == Currency()) return "Digite o Valor Unitário";
    if (codPre_ == 0 || p.CodPro == 0) return "Erro ao Gravar o Item";
    try {
        // Stock is looked up just when negative stock is not allowed. Using up the last unit is
        // accepted: with 5 in stock, 5 passes and 6 is refused.
        if (!estoqueNegativo && dm_.BuscaEstoqueProduto(p.CodPro, dm_.sessao.CodEmp) - quant < Currency())
            return "Verifique o Estoque do Produto";
    } catch (const std::exception&) {
        return "Erro ao Gravar o Item";
    }
    // Insert and update use the same parameter names. ORDEM is named apart from the values because
    // its number comes from ordem or from the first query, which gives 1 for a pre-sale without
    // lines.
    return GravaLinhaDAV(
        dm_,
        {"SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_PRE_VENDA WHERE COD_PRE = :C",
         "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
         "CANCELADO) VALUES (:COD, :ORDEM, :PRO, :DESC, :EMP, :QUANT, :VALOR, :PROMO, 0)",
         "UPDATE ITENS_PRE_VENDA SET COD_PRO = :PRO, DESCONTO = :DESC, COD_EMP = :EMP, QUANT = :QUANT, VALOR = :VALOR, "
         "PRODUTO_PROMOCAO = :PROMO WHERE COD_PRE = :COD AND ORDEM = :ORDEM",
         "ORDEM"},
        codPre_, ordem,
        {{"COD", codPre_}, {"PRO", p.CodPro}, {"DESC", descontoLinha}, {"EMP", dm_.sessao.CodEmp}, {"QUANT", quant},
         {"VALOR", valor}, {"PROMO", p.Promocao ? "S" : "N"}});
}

std::string TPreVenda::CancelaItem(int ordem) {
    // The update skips a line that is already cancelled, and the callback adds the pre-sale's own
    // condition to the shared cancel.
    return CancelaLinhaDAV(
        dm_, "UPDATE ITENS_PRE_VENDA SET CANCELADO = 1 WHERE COD_PRE = :C AND ORDEM = :ORDEM AND COALESCE(CANCELADO, 0) = 0",
        codPre_, ordem, [this](Query& q) {
            // The last valid line stays: the pre-sale itself is cancelled instead.
            q.SetSQL("SELECT COUNT(*) FROM ITENS_PRE_VENDA WHERE COD_PRE = :COD AND COALESCE(CANCELADO, 0) = 0");
            q.ParamByName("COD").SetAsInteger(codPre_);
            q.Open();
            const int validos = q.Fields(0).AsInteger();
            q.Close();
            // Two or more valid lines give an empty text and let the cancel proceed; with one or
            // none the message refuses it.
            return std::string(validos < 2 ? "Não pode cancelar todos os itens, cancele a pré-venda." : "");
        });
}

// Cancelled lines are returned too, so a caller that adds up must test Cancelado as Total does.
// The unit comes by a left join and may be missing without losing the line.
std::vector<TItemPreVenda> TPreVenda::Itens() {
    return LeLinhasDAV<TItemPreVenda>(
        dm_,
        "SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.PRODUTO_PROMOCAO, I.CANCELADO, P.NOME_PRO, "
        "U.DESCRICAO FROM ITENS_PRE_VENDA I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U "
        "ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE I.COD_PRE = :COD ORDER BY I.ORDEM",
        codPre_, [](Query& q, TItemPreVenda& i) {
            LeTextos(q, i, {{"NOME_PRO", &TItemPreVenda::Nome}, {"DESCRICAO", &TItemPreVenda::Unidade}});
            LeMoedas(q, i,
                     {{"QUANT", &TItemPreVenda::Quant},
                      {"VALOR", &TItemPreVenda::Valor},
                      {"DESCONTO", &TItemPreVenda::Desconto}});
        });
}

// Reads the saved lines from the database at each call; a pre-sale with no valid line totals 0.
Currency TPreVenda::Total() {
    Currency t;
    for (const TItemPreVenda& i : Itens())
        if (!i.Cancelado) t += i.Total();
    return t;
}

// Moves the open pre-sale that holds the password into this one: find it, register it on the
// printer if there is one, then copy its lines and cancel it.
std::string TPreVenda::Junta(const std::string& senha, TFiscalECF* ecf, std::vector<std::string>* cupom) {
    const std::string s = util::Trim(senha);
    if (s.empty()) return "Digite a senha";
    // A password made of digits may be this pre-sale's own number. Numero comes first because
    // stoll throws on text that is not a number.
    if (Numero(s) && std::stoll(s) == sequencia_) return "Verifique o Número da Pré Venda";
    int origem = 0;
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        // COD_PRE <> :COD keeps a pre-sale from being joined to itself, and the ordering makes the
        // lowest code win if several match.
        origem = CodigoDAV(q,
                           "SELECT FIRST 1 COD_PRE FROM PRE_VENDA WHERE STATUS_PRE = 0 AND COD_EMP = :CODEMP AND "
                           "TRIM(SENHA_FECHAR_VENDA) = :S AND COD_PRE <> :COD ORDER BY COD_PRE",
                           {{"CODEMP", dm_.sessao.CodEmp}, {"S", s}, {"COD", codPre_}});
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao buscar o código da pré-venda";
    }
    // An empty text also means that no pre-sale has this password, so it does not by itself tell
    // the caller that lines were added.
    if (origem == 0) return "";
    // On a printer the source is registered and cancelled on it first: a
    // refusal there leaves both pre-sales as they were.
    if (ecf && !ecf->SemImpressora()) {
        PreVendaECF p;
        try {
            if (!LePreVendaECF(dm_, origem, p)) return "";
        } catch (const std::exception&) {
            return "Erro ao buscar os itens da pré-venda";
        }
        if (CupomPreVenda(dm_, *ecf, p, cupom) != 0) return "Pré-venda não registrada na impressora";
    }
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        // The lines continue this pre-sale's numbering; the source, emptied
        // into this one, is cancelled with the copy so it is never sold twice.
        const int ultima =
            UltimaOrdem(q, "SELECT COALESCE(MAX(ORDEM), 0) FROM ITENS_PRE_VENDA WHERE COD_PRE = :C", codPre_);
        q.SetSQL("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, "
                 "PRODUTO_PROMOCAO, CANCELADO) SELECT :COD, :ULTIMA + ROW_NUMBER() OVER (ORDER BY I.ORDEM), I.COD_PRO, "
                 "I.DESCONTO, :EMP, I.QUANT, I.VALOR, I.PRODUTO_PROMOCAO, I.CANCELADO FROM ITENS_PRE_VENDA I WHERE "
                 "I.COD_PRE = :ORIGEM");
        Liga(q, {{"COD", codPre_}, {"ULTIMA", ultima}, {"EMP", dm_.sessao.CodEmp}, {"ORIGEM", origem}});
        q.ExecSQL();
        // Must stay in the same transaction as the copy: if the source is no longer open this
        // throws, and the copied lines are not kept.
        MarcaCancelada(dm_, q, origem);
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao buscar os itens da pré-venda";
    }
    return "";
}

bool TPreVenda::ExcluiSeVazia() {
    // True without deleting when there is no pre-sale or its total is not zero. Total skips
    // cancelled lines, so they do not make a pre-sale count as filled.
    if (codPre_ == 0 || Total() != Currency()) return true;
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        // The lines go before their header, and one Commit covers both, so a failure between the
        // two deletes neither.
        q.SetSQL("DELETE FROM ITENS_PRE_VENDA WHERE COD_PRE = :COD");
        q.ParamByName("COD").SetAsInteger(codPre_);
        q.ExecSQL();
        q.SetSQL("DELETE FROM PRE_VENDA WHERE COD_PRE = :COD AND COD_EMP = :CODEMP AND STATUS_PRE = 0");
        q.ParamByName("COD").SetAsInteger(codPre_);
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        return false;
    }
    // With the key back at 0, the next GravaCabecalho inserts a new pre-sale instead of updating
    // the deleted one.
    codPre_ = 0;
    sequencia_ = 0;
    return true;
}

std::string TextoStatusPreVenda(int status) {
    switch (status) {
    case 0: return "ABERTA";
    case 1: return "FECHADA";
    case 2: return "CANCELADA";
    // An unknown status gives an empty text, not an error.
    default: return "";
    }
}

std::vector<TLinhaConsPreVenda> ConsultaPreVendas(ContextoJanelas& dm, int tipo, std::int64_t sequencia, sys::TDateTime inicio,
                                                  sys::TDateTime fim) {
    std::vector<TLinhaConsPreVenda> r;
    // The WHERE texts stand in the order of tipo: 0 by number, 1 by date, 2 the open ones whatever
    // their date. The inner joins leave out pre-sales whose customer, sale type or seller is not
    // on record.
    ConsultaDAV(dm, dm.IBTransaction(),
                "SELECT P.COD_PRE, P.STATUS_PRE, P.SEQUENCIA_PAF, P.DATA_PRE, P.TOTAL_PRE, C.NOME_CLI, V.NOME_VEND, "
                "T.NOME_TPV FROM PRE_VENDA P INNER JOIN CLIENTE C ON C.COD_CLI = P.COD_CLI INNER JOIN TIPO_VENDA T ON "
                "T.COD_TPV = P.COD_TPV INNER JOIN VENDEDOR V ON V.COD_VEND = P.COD_VEND",
                {" WHERE P.SEQUENCIA_PAF = :SEQ AND P.COD_EMP = :CODEMP",
                 " WHERE P.DATA_PRE BETWEEN :DATAINI AND :DATAFIN AND  P.COD_EMP = :CODEMP ORDER BY P.COD_PRE",
                 " WHERE P.STATUS_PRE = 0 AND P.COD_EMP = :CODEMP ORDER BY P.COD_PRE"},
                tipo, sequencia, inicio, fim, [&r](Query& q) {
        TLinhaConsPreVenda l;
        l.CodPre = q.FieldByName("COD_PRE").AsInteger();
        l.Status = Inteiro(q, "STATUS_PRE");
        l.Sequencia = q.FieldByName("SEQUENCIA_PAF").IsNull() ? 0 : q.FieldByName("SEQUENCIA_PAF").AsInt64();
        l.Data = Data(q, "DATA_PRE");
        l.Total = Moeda(q, "TOTAL_PRE");
        LeTextos(q, l,
                 {{"NOME_CLI", &TLinhaConsPreVenda::Cliente},
                  {"NOME_VEND", &TLinhaConsPreVenda::Vendedor},
                  {"NOME_TPV", &TLinhaConsPreVenda::TipoVenda}});
        r.push_back(l);
    });
    return r;
}

int RegistraPreVendaECF(ContextoJanelas& dm, TFiscalECF& ecf, int codPre, std::vector<std::string>* cupom) {
    PreVendaECF p;
    // p.status is tested after the reading succeeded, since p holds just its defaults until then,
    // and a default status of 0 would look open.
    if (!LePreVendaECF(dm, codPre, p) || p.status != 0) return 1;
    if (CupomPreVenda(dm, ecf, p, cupom) != 0) return 1;
    // The status changes after the printer has done its part, so a refused coupon leaves the
    // pre-sale open and it can be tried again.
    try {
        TransactionScope scope(dm.IBTRServer());
        Query q(dm.IBDatabaseServer(), dm.IBTRServer());
        MarcaCancelada(dm, q, codPre);
        scope.Commit();
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao cancelar a pre-venda", "", "ERRO");
        return 1;
    }
    return 0;
}

std::string CancelaPreVendaConsulta(ContextoJanelas& dm, TFiscalECF& ecf, int codPre, std::vector<std::string>* cupom) {
    // Without a printer nothing is cancelled, and the answer is still an empty text, as it is for
    // a code that is not found.
    if (ecf.SemImpressora()) return "";
    PreVendaECF p;
    try {
        if (!LePreVendaECF(dm, codPre, p)) return "";
    } catch (const std::exception& e) {
        return e.what();
    }
    // The two finished states are told apart here for their messages. RegistraPreVendaECF reads
    // the pre-sale afresh and would answer both with the same 1.
    if (p.status == 1) return "Pre-Venda Fechada,   não pode ser Cancelada";
    if (p.status == 2) return "Pre-Venda cancelada";
    if (RegistraPreVendaECF(dm, ecf, codPre, cupom) != 0) return "Erro ao cancelar a pre-venda";
    return "";
}

}  // namespace pos::paf
