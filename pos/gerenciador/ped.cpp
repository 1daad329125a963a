/*
 * Enters, closes and looks up sales that carry a typed fiscal note number. BtnGravarClick has to
 * come first: the sale code it stores in EdtCodigo is the key for the items, the totals and the
 * payment rows. Item changes end in BuscaItens, which rebuilds the list, the totals and the next
 * order number from the database. The closing reads the entry screen through tela_:
 * FormasPagamento sets the amount and the payment rows, the discount methods alter them, and
 * BtnOkClick validates, writes and then clears the entry. The consult keeps its last search so
 * that a cancellation can repeat it.
 */
#include "pos/gerenciador/ped.h"

#include "pos/checkout/cliente.h"
#include "pos/contabil/contabil.h"
#include "pos/core/consulta.h"
#include "pos/paf/prevenda.h"

#include "pos/sale/formas_pagamento.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <limits>

namespace pos::gerenciador {

// Walks the rows in order and accepts them only if the total is reached and no positive row
// follows. To pay 100.00, rows of 60 and 50 pass, 60 and 30 fall short, and 100 followed by 5
// fails because the second row was not needed. An empty list is refused, even when nothing is due.
bool PagamentoPEDValido(const std::vector<FormaPED>& formas, Currency aPagar) {
    Currency soma;
    bool atingido = false;
    for (const FormaPED& f : formas) {
        // Zero and negative rows are skipped here but CalculaTroco adds them. With 100.00 due,
        // rows of 100 and -10 pass this test and leave a change of -10, which BtnOkClick refuses
        // on its own.
        if (f.VALOR <= Currency()) continue;
        if (atingido) return false;  // a positive row after the total was reached
        soma += f.VALOR;
        if (soma >= aPagar) atingido = true;
    }
    return atingido;
}

// The base is the part of the sale outside promotions. Ties go to the even cent: 10% of 33.25 is
// 3.325 and gives 3.32, while 10% of 33.35 is 3.335 and gives 3.34.
Currency DescontoPercentualPED(Currency foraPromocao, Currency percentual) {
    return (foraPromocao * percentual / 100).RoundHalfEven(2);
}

// Both sides are trimmed, so padding in a type does not split a total. No matching row gives zero,
// which BtnOkClick reads as that kind of payment not being used.
Currency TotalizaFormasPagamento(const std::vector<FormaPED>& formas, const std::string& tipo) {
    Currency r;
    for (const FormaPED& f : formas)
        if (util::Trim(f.TIPO) == util::Trim(tipo)) r += f.VALOR;
    return r;
}

// ---- entry screen ----

void TVendasPED::LeCasasDecimais() {
    // Run this before quantities are read, shown or recorded: all three round to CasasQuant.
    CasasQuant = dm_.CasasDaQuantidade();
}

// Text that is not a number gives zero instead of an error, and BtnGravaClick then refuses the
// zero as a missing quantity.
Currency TVendasPED::Quantidade(const std::string& texto) const {
    Currency q;
    return Currency::TryFromString(util::Trim(texto), q) ? q.RoundTo(CasasQuant) : Currency();
}

// Two decimal places is the only special case; any other setting shows three. Rounding first keeps
// the text equal to the value that gets recorded.
std::string TVendasPED::TextoQuantidade(Currency q) const {
    return sys::FormatFloat(CasasQuant == 2 ? ",#0.00" : ",#0.000", q.RoundTo(CasasQuant).ToDouble());
}

// A zero EdtCodigo means no sale has been started. ProximaOrdem also returns to zero, and
// BuscaItens raises it to 1 once the next header is recorded. TabelaPrecoPrazo lives in the shared
// data module and picks the price in EdtCodProExit, so it is reset with the screen.
void TVendasPED::LimpaNovaVenda() {
    dm_.TabelaPrecoPrazo = 0;
    EdtTotalBruto = EdtTotalDesc = EdtTotalLiq = Currency();
    EdtCodcli = EdtCodVend = EdtCodTPV = EdtCodigo = 0;
    EdtNomecli.clear();
    EdtNumero.clear();
    EdtData = sys::Date();
    EdtModelo = std::string("02");
    EdtSerie = std::string("D");
    ProximaOrdem = 0;
    Itens.clear();
}

// MostraSituacao and AtrasoExcedido compare against these two values, so they must be loaded
// before a customer is judged.
void TVendasPED::LeParametros() {
    const paf::TParametrosPreVenda p = paf::ParametrosDAV(dm_.IBDatabaseServer(), dm_.sessao.CodEmp);
    ClientePadrao = p.ClientePadrao;
    AtrasoMaximo = p.AtrasoMaximo;
}

// Depends on EdtCodcliExit having run for the current code, as that is where ClienteAtivo is set.
// The default customer has no situation to show.
bool TVendasPED::MostraSituacao() const { return ClienteAtivo && EdtCodcli != ClientePadrao; }

// The limit itself is still accepted: with AtrasoMaximo at 30, 30 days pass and 31 exceed. A limit
// of zero turns the test off, and a blocked customer is left out because EdtCodcliExit already
// answers for that.
bool TVendasPED::AtrasoExcedido(int dias) const {
    return MostraSituacao() && !ClienteBloqueado && AtrasoMaximo > 0 && dias > AtrasoMaximo;
}

std::string TVendasPED::LiberaAtraso(const std::string& usuario, const std::string& senha) {
    // As the other documents' entry screens release a customer in arrears.
    return checkout::LiberaPorSupervisor(dm_, checkout::TLiberacao::Venda, EdtCodigo, usuario, senha);
}

// An empty answer means the customer can be used, and only then is the name filled. The flags are
// cleared before the query, so a failed read leaves the customer neither active nor blocked. Being
// deactivated is reported ahead of being blocked.
std::string TVendasPED::EdtCodcliExit() {
    EdtNomecli.clear();
    ClienteAtivo = ClienteBloqueado = false;
    try {
        TransactionScope scope(dm_.IBTransaction());
        const auto c = platform::db::QueryRow(
            dm_.IBTransaction(), "SELECT COD_CLI, NOME_CLI, BLOQUEADO_CLI, ATIVO_CLI FROM CLIENTE WHERE COD_CLI = :COD",
            {{"COD", EdtCodcli}});
        std::string r;
        if (!c) r = "Cliente não Cadastrado";
        else if (util::Trim((*c)["ATIVO_CLI"].AsString()) == "N") r = "Cliente Desativado!";
        else if (util::Trim((*c)["BLOQUEADO_CLI"].AsString()) == "S") r = "Cliente Bloqueado";
        else EdtNomecli = (*c)["NOME_CLI"].AsString();
        // A blocked customer still counts as active here. With an active customer, the one message
        // r can hold is the blocked one, which is why the next line needs only to see whether r is
        // empty.
        ClienteAtivo = c && r != "Cliente Desativado!";
        ClienteBloqueado = ClienteAtivo && !r.empty();
        scope.Commit();
        return r;
    } catch (const std::exception&) {
        return "Erro ao Buscar o Cliente";
    }
}

// Only "N" refuses a seller; a blank ATIVO_VEND is accepted. The name stays empty whenever a
// message is returned.
std::string TVendasPED::EdtCodVendExit() {
    EdtNomeVend.clear();
    try {
        TransactionScope scope(dm_.IBTransaction());
        const auto v = platform::db::QueryRow(dm_.IBTransaction(),
                                              "SELECT COD_VEND, NOME_VEND, ATIVO_VEND FROM VENDEDOR WHERE COD_VEND = :COD",
                                              {{"COD", EdtCodVend}});
        std::string r;
        if (!v) r = "Vendedor não Cadastrado";
        else if (util::Trim((*v)["ATIVO_VEND"].AsString()) == "N") r = "Vendedor não Ativo";
        else EdtNomeVend = (*v)["NOME_VEND"].AsString();
        scope.Commit();
        return r;
    } catch (const std::exception&) {
        return "Erro ao Buscar o Vendedor";
    }
}

// The lookup gives no separate sign of a missing row, so a blank name is taken as an unregistered
// type.
std::string TVendasPED::EdtCodTPVExit() {
    EdtNomeTPV = dm_.RetornaStringTabela("NOME_TPV", "TIPO_VENDA", "COD_TPV", EdtCodTPV);
    return util::Trim(EdtNomeTPV).empty() ? "Tipo de Venda não Cadastrado" : "";
}

// Fills p only when the answer is empty; on a refusal p keeps what the caller had in it. The price
// table is settled from the sale type first, because TabelaPrecoPrazo is read further down to
// choose the price.
std::string TVendasPED::EdtCodProExit(const std::string& texto, Produto& p) {
    dm_.TabelaPreco(EdtCodTPV);
    std::string codigo = util::Trim(texto);
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B");
        q.ParamByName("B").SetAsString(codigo);
        q.Open();
        // A bar code wins over a product code with the same digits. If "789" is the bar code of
        // product 12, the search goes on with "12"; if no product has that bar code, 789 itself is
        // tried as the product code.
        if (!q.Eof()) codigo = std::to_string(q.Fields(0).AsInteger());
        q.Close();
        // Must stay ahead of std::stoi, which throws on text it cannot convert; the catch would
        // then answer with its own message instead of this one.
        if (!contabil::NumeroCurto(codigo)) {
            scope.Commit();
            return "Produto nao Cadastrado ou Desativado";
        }
        q.SetSQL("SELECT COD_PRO, NOME_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_PRAZO_PRO FROM PRODUTO WHERE "
                 "COD_PRO = :COD");
        q.ParamByName("COD").SetAsInteger(std::stoi(codigo));
        q.Open();
        std::string r;
        // Stricter than the customer and seller tests: here only "S" counts as active, so a blank
        // mark refuses the product.
        if (q.Eof() || util::Trim(q.FieldByName("ATIVO_PRO").AsString()) != "S") {
            r = "Produto nao Cadastrado ou Desativado";
        } else if (q.FieldByName("VALOR_PRO").AsCurrency() == Currency()) {
            r = "Produto sem valor";
        } else {
            p.COD_PRO = q.FieldByName("COD_PRO").AsInteger();
            p.NOME_PRO = q.FieldByName("NOME_PRO").AsString();
            // Under the term price table no product is flagged as promotional. The flag matters
            // later: an item stored with PRODUTO_PROMOCAO 'S' is left out of the base of the
            // percentage discount.
            if (dm_.TabelaPrecoPrazo == 1) {
                p.Valor = q.FieldByName("PRECO_PRAZO_PRO").AsCurrency();
                p.Promocao = false;
            } else {
                p.Valor = q.FieldByName("VALOR_PRO").AsCurrency();
                p.Promocao = q.FieldByName("PROMOCAO_PRO").AsCurrency() > Currency();
            }
        }
        q.Close();
        scope.Commit();
        return r;
    } catch (const std::exception&) {
        return "Produto não Cadastrado";
    }
}

// Checks the typed fields, then lets SP_INICIA_VENDA create the sale and hand back its code. The
// number has to pass NumeroCurto before std::stoi converts it below. An empty answer means the
// sale exists and items can be added.
std::string TVendasPED::BtnGravarClick() {
    if (util::Trim(EdtNumero).empty()) return "Digite o Número da Nota Fiscal";
    if (util::Trim(EdtModelo).empty()) return "Digite o Modelo da Nota Fiscal";
    if (!contabil::NumeroCurto(util::Trim(EdtNumero))) return "Erro ao Gravar a Venda";
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("select * from SP_INICIA_VENDA(:DATAVEN, :CODEMP, :CODCAI, :DATAHORA, :CODUSU, :CUPOM, :CODCLI, "
                 ":CODVEND, :CODTPV, :MODELO, :SERIE, :NUMERO, :CANCELADA, :CCF, :CER, :CONSIGNADA)");
        q.ParamByName("DATAVEN").SetAsDate(EdtData);
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ParamByName("CODCAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("DATAHORA").SetAsDateTime(sys::Now());
        q.ParamByName("CODUSU").SetAsInteger(dm_.sessao.CodUsu);
        q.ParamByName("CUPOM").Clear();
        q.ParamByName("CODCLI").SetAsInteger(EdtCodcli);
        q.ParamByName("CODVEND").SetAsInteger(EdtCodVend);
        q.ParamByName("CODTPV").SetAsInteger(EdtCodTPV);
        q.ParamByName("MODELO").SetAsString(util::Trim(EdtModelo));
        // A blank series goes to the database as null, not as an empty string.
        if (util::Trim(EdtSerie).empty()) q.ParamByName("SERIE").Clear();
        else q.ParamByName("SERIE").SetAsString(util::Trim(EdtSerie));
        q.ParamByName("NUMERO").SetAsInteger(std::stoi(util::Trim(EdtNumero)));
        q.ParamByName("CANCELADA").SetAsInteger(0);
        q.ParamByName("CCF").SetAsInteger(0);
        q.ParamByName("CER").SetAsInteger(0);
        q.ParamByName("CONSIGNADA").SetAsString("N");
        q.Open();
        EdtCodigo = q.FieldByName("CODVEN").AsInteger();
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao Gravar a Venda";
    }
    // Runs after the commit and outside the try, so an error in it reaches the caller although the
    // sale is already recorded. For a sale without items it sets ProximaOrdem to 1.
    BuscaItens();
    return "";
}

std::string TVendasPED::BtnGravaClick(int codPro, Currency quant, Currency valorUnit, Currency descontoVr,
                                      bool promocao) {
    // Rounded before the zero test, so 0.004 with two decimal places becomes zero and is refused
    // instead of being stored as an empty quantity.
    quant = quant.RoundTo(CasasQuant);
    if (quant == Currency()) return "Digite a Quantidade";
    if (valorUnit == Currency()) return "Digite o Valor Unitário";
    std::string erro;
    try {
        TransactionScope scope(dm_.IBTransaction());
        db::Execute(dm_.IBTransaction(),
                    "INSERT INTO ITENS_VENDA (COD_VEN, COD_PRO, ORDEM, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
                    "CANCELADO, COD_VEND, STATUS_EXPORTA, VENDA_CANCELADA) VALUES (:COD_VEN, :COD_PRO, :ORDEM, :DESCONTO, "
                    ":COD_EMP, :QUANT, :VALOR, :PROMOCAO, 0, :COD_VEND, 0, 0)",
                    {{"COD_VEN", EdtCodigo},
                     {"COD_PRO", codPro},
                     {"ORDEM", ProximaOrdem},
                     {"DESCONTO", descontoVr},
                     {"COD_EMP", dm_.sessao.CodEmp},
                     {"QUANT", quant},
                     {"VALOR", valorUnit},
                     {"PROMOCAO", promocao ? "S" : "N"},
                     {"COD_VEND", EdtCodVend}});
        // BaixaItem receives only the sale and the order number, not the product or the quantity,
        // so the item row must be inserted first. Both share one commit, which keeps the item and
        // its stock movement together.
        fiscal_.EstoqueVenda().BaixaItem(EdtCodigo, ProximaOrdem);
        scope.Commit();
    } catch (const std::exception&) {
        erro = "Erro ao Gravar o Item";
    }
    // Reloads after a failure too, so the list and ProximaOrdem follow what the database holds
    // rather than what was attempted.
    BuscaItens();
    return erro;
}

// Cancelled items stay in the list but count in neither total. Items of 2 x 10.00 with 1.00 off
// and 1 x 5.00 give 25.00 gross, 1.00 discount and 24.00 net; DESCONTO is an amount for the whole
// row, not per unit. Errors are not caught here.
void TVendasPED::BuscaItens() {
    EdtTotalBruto = EdtTotalDesc = Currency();
    ProximaOrdem = 1;
    Itens.clear();
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    q.SetSQL("SELECT ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO FROM ITENS_VENDA WHERE COD_VEN = :CODVEN ORDER BY "
             "ORDEM");
    q.ParamByName("CODVEN").SetAsInteger(EdtCodigo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        Itens.push_back({q.FieldByName("ORDEM").AsInteger(), q.FieldByName("COD_PRO").AsInteger(),
                         q.FieldByName("QUANT").AsCurrency(), q.FieldByName("VALOR").AsCurrency(),
                         q.FieldByName("DESCONTO").AsCurrency(), q.FieldByName("CANCELADO").AsInteger() != 0});
        if (q.FieldByName("CANCELADO").AsInteger() == 0) {
            EdtTotalBruto += q.FieldByName("QUANT").AsCurrency() * q.FieldByName("VALOR").AsCurrency();
            EdtTotalDesc += q.FieldByName("DESCONTO").AsCurrency();
        }
        // The query sorts by ORDEM, so the last row read has the highest number. Cancelled rows
        // count as well: orders 1, 2 and 4 lead to 5 whatever their state, and a number is not
        // given to a second item.
        ProximaOrdem = q.FieldByName("ORDEM").AsInteger() + 1;
    }
    q.Close();
    scope.Commit();
    EdtTotalLiq = EdtTotalBruto - EdtTotalDesc;
}

// Meant to be called twice: unconfirmed, an empty answer says the item may be cancelled and the
// operator can be asked; confirmed, an empty answer says it was done. The count is taken again on
// the second call, so a change in between is noticed.
std::string TVendasPED::BtnCancelarClick(int ordem, bool confirmado) {
    int ativos = 0;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = :CODVEN AND CANCELADO = 0");
        q.ParamByName("CODVEN").SetAsInteger(EdtCodigo);
        q.Open();
        ativos = q.Fields(0).AsInteger();
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        // Told at once; the count of 0 then refuses the cancellation too.
        if (dm_.Aviso) dm_.Aviso("Erro ao verificar se pode cancelar o item", "MVPDV - Erro", "ERRO");
        ativos = 0;
    }
    // At least one active item must remain. With three items and two already cancelled the count
    // is 1, and the sale has to be cancelled as a whole.
    if (ativos < 2) {
        BuscaItens();
        return "Não pode cancelar todos os itens, cancele a venda.";
    }
    if (!confirmado) return "";
    std::string erro;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        // The order number limits the reversal to this item; TConsVendasPED::Cancela leaves it out
        // for the whole sale. The reversal and the CANCELADO mark are committed together.
        fiscal_.EstoqueVenda().EstornaItens(EdtCodigo, ordem);
        q.SetSQL("UPDATE ITENS_VENDA SET CANCELADO = 1 WHERE COD_VEN = :CODVEN AND ORDEM = :ORDEM");
        q.ParamByName("CODVEN").SetAsInteger(EdtCodigo);
        q.ParamByName("ORDEM").SetAsInteger(ordem);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        erro = "Erro ao Cancelar o Item";
    }
    BuscaItens();
    return erro;
}

// ---- closing ----

void TFechaVendaPED::FormasPagamento() {
    // Starts the closing afresh from the entry's net total, so it also serves to undo a discount:
    // the payment rows dropped by FormasComDesconto come back and typed amounts are lost.
    AValor = tela_.EdtTotalLiq;
    Desconto = Currency();
    CDSFormas.clear();
    std::string credito;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        // Splits the active items by promotion, each net of its own discount. A promotional 2 x
        // 10.00 and an ordinary 1 x 50.00 with 5.00 off give Promocao 20.00 and ForaPromocao
        // 45.00.
        q.SetSQL("SELECT COALESCE(SUM(CASE WHEN PRODUTO_PROMOCAO = 'S' THEN QUANT * VALOR - COALESCE(DESCONTO, 0) "
                 "ELSE 0 END), 0), COALESCE(SUM(CASE WHEN PRODUTO_PROMOCAO = 'S' THEN 0 ELSE QUANT * VALOR - "
                 "COALESCE(DESCONTO, 0) END), 0) FROM ITENS_VENDA WHERE COD_VEN = :CODVEN AND CANCELADO = 0");
        q.ParamByName("CODVEN").SetAsInteger(tela_.EdtCodigo);
        q.Open();
        Promocao = q.Fields(0).AsCurrency();
        ForaPromocao = q.Fields(1).AsCurrency();
        q.Close();
        // Has its own try so that a failure in the parameters leaves a message but still lets the
        // payment forms load. ValorMaximo and DescontoHabilitado may then keep their earlier
        // values.
        try {
            const auto p = platform::db::QueryRow(
                dm_.IBTransaction(), "SELECT VALOR_MAXIMO_VENDAS, DESCONTO_TOTAL_VENDA FROM PARAMETROS WHERE COD_EMP = :EMP",
                {{"EMP", dm_.sessao.CodEmp}});
            // A missing row or a null becomes zero, which ValorAceito takes as no limit. The
            // discount on the next line is likewise allowed unless the parameter says "N".
            ValorMaximo = p && !(*p)["VALOR_MAXIMO_VENDAS"].IsNull() ? (*p)["VALOR_MAXIMO_VENDAS"].AsCurrency() : Currency();
            DescontoHabilitado = !p || util::Trim((*p)["DESCONTO_TOTAL_VENDA"].AsString()) != "N";
        } catch (const std::exception&) {
            Mensagem = "erro ao buscar os parâmetros";
        }
        q.SetSQL("SELECT TIPO_CREDITO_CLI FROM CLIENTE WHERE COD_CLI = :COD");
        q.ParamByName("COD").SetAsInteger(tela_.EdtCodcli);
        q.Open();
        if (!q.Eof()) credito = util::Trim(q.Fields(0).AsString());
        q.Close();
        // Change is not offered as a way to pay: AtualizaVenda adds the "TR" line by itself.
        q.SetSQL("SELECT I.INDICE, I.DESCRICAO_ECF, F.* FROM INDICE_FORMA_PAGAMENTO I INNER JOIN FORMAS_PAGAMENTO F ON "
                 "F.CODIGO = I.COD_FORMA WHERE I.COD_CAIXA = :CAIXA AND I.COD_EMP = :EMP AND F.USAR_PAF_ECF = 'S' AND "
                 "F.TIPO <> 'TR' AND F.TIPO <> 'TV' ORDER BY F.CODIGO");
        q.ParamByName("CAIXA").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        bool dinheiro = false;
        for (; !q.Eof(); q.Next()) {
            FormaPED f;
            f.CODIGO = q.FieldByName("CODIGO").AsInteger();
            f.DESCRICAO = q.FieldByName("DESCRICAO").AsString();
            f.TIPO = util::Trim(q.FieldByName("TIPO").AsString());
            f.USA_TEF = q.FieldByName("USA_TEF").AsString();
            f.INDICE = q.FieldByName("INDICE").AsString();
            f.DESCRICAO_ECF = q.FieldByName("DESCRICAO_ECF").AsString();
            f.CONCEDER_DESCONTO = util::Trim(q.FieldByName("CONCEDER_DESCONTO").AsString());
            const bool sempre = f.TIPO == "DN" || f.TIPO == "CA" || f.TIPO == "CV" || f.TIPO == "TI";
            // These three types depend on the customer's credit. A TIPO_CREDITO_CLI of "CH" admits
            // only "CH", "PC" admits all three, and a blank one admits none.
            const bool credito_ = (f.TIPO == "PR" || f.TIPO == "CH" || f.TIPO == "BO") && (credito == f.TIPO || credito == "PC");
            if (!sempre && !credito_) continue;
            // The first "DN" row starts with the whole amount, so the sale can be confirmed
            // without typing. Further "DN" rows stay at zero, otherwise the amount would be
            // counted twice.
            if (f.TIPO == "DN" && !dinheiro) {
                f.VALOR = AValor;
                dinheiro = true;
            }
            CDSFormas.push_back(std::move(f));
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        Mensagem = "erro ao buscar as formas de pagamento";
    }
}

// A missing or null limit is stored as zero, which DescontoMaximoAplicavel treats as no limit. On
// a failed read the previous limit stays and only the message changes.
void TFechaVendaPED::FormShow() {
    try {
        const auto p = db::QueryValue(db::Scoped{dm_.IBTransaction()},
                                      "SELECT DESCONTO_MAXIMO_VENDA FROM PARAMETROS WHERE COD_EMP = :EMP",
                                      {{"EMP", dm_.sessao.CodEmp}});
        DescontoMaximo = p && !p->IsNull() ? p->AsCurrency() : Currency();
    } catch (const std::exception&) {
        Mensagem = "Erro ao buscar os Parâmetros";
    }
}

// Tells only whether there is a limit to respect; it compares no discount. It needs ForaPromocao
// from FormasPagamento and DescontoMaximo from FormShow.
bool TFechaVendaPED::DescontoMaximoAplicavel() const {
    return ForaPromocao > Currency() && DescontoMaximo > Currency();
}

// An empty message from the supervisor check means release. It then enables the discount even
// where the parameter had disabled it; a refusal leaves DescontoHabilitado as it was.
bool TFechaVendaPED::LiberaDesconto(const std::string& usuario, const std::string& senha) {
    Mensagem = checkout::LiberaPorSupervisor(dm_, checkout::TLiberacao::Desconto, tela_.EdtCodigo, usuario, senha);
    DescontoLiberado = Mensagem.empty();
    if (DescontoLiberado) DescontoHabilitado = true;
    return DescontoLiberado;
}

// Disables the discount even if the parameter allows it, until FormasPagamento reads that
// parameter again.
void TFechaVendaPED::RetiraLiberacao() { DescontoLiberado = DescontoHabilitado = false; }

// The limit is inclusive: with 500.00 set, 500.00 is accepted and 500.01 is not.
bool TFechaVendaPED::ValorAceito(Currency valor) const { return !(ValorMaximo > Currency() && valor > ValorMaximo); }

// Expects the caller to have set Desconto already. One form marked "S" is needed for the discount
// to stand; after that only forms marked "N" are dropped, so a blank mark stays in the list.
void TFechaVendaPED::FormasComDesconto() {
    bool concede = false;
    for (const FormaPED& f : CDSFormas) concede = concede || f.CONCEDER_DESCONTO == "S";
    if (!concede) {
        // The discount was stored before this test, so it has to be taken back here or the amount
        // due would still be reduced.
        Desconto = Currency();
        DescontoHabilitado = false;
        Mensagem = "Formas de Pagamento não concedem desconto";
        return;
    }
    std::vector<FormaPED> ficam;
    for (FormaPED& f : CDSFormas)
        if (f.CONCEDER_DESCONTO != "N") ficam.push_back(f);
    CDSFormas = std::move(ficam);
    // With 100.00 to pay and 10.00 off, the first remaining row receives 90.00. The other rows
    // keep the amounts they had.
    if (!CDSFormas.empty()) CDSFormas.front().VALOR = AValor - Desconto;
}

// A negative value changes nothing but the message, and zero withdraws the discount by reloading
// the forms. The change is zeroed because the amounts behind it were rewritten; CalculaTroco works
// it out again.
void TFechaVendaPED::DescontoPorValor(Currency valor) {
    if (valor < Currency()) {
        Mensagem = "Valor do Desconto não pode ser negativo";
        return;
    }
    if (valor > Currency()) {
        Desconto = valor;
        FormasComDesconto();
    } else {
        FormasPagamento();
    }
    EdtTroco = Currency();
}

void TFechaVendaPED::DescontoPorPercentual(Currency percentual) {
    if (percentual < Currency()) {
        Mensagem = "Valor do Desconto não pode ser negativo";
        return;
    }
    if (percentual > Currency()) {
        // With ForaPromocao at 45.00 and 20.00 in promotion, 10% gives 4.50 and leaves 60.50 of
        // the 65.00 to pay.
        Desconto = DescontoPercentualPED(ForaPromocao, percentual);
        FormasComDesconto();
    } else {
        FormasPagamento();
    }
    EdtTroco = Currency();
}

// Sums every row whatever its sign. With 100.00, a discount of 10.00 and rows of 50 and 50, the
// change is 10.00; a negative result means the rows do not cover the amount due.
void TFechaVendaPED::CalculaTroco() {
    Currency soma;
    for (const FormaPED& f : CDSFormas) soma += f.VALOR;
    EdtTroco = soma - (AValor - Desconto);
}

// The three refusals come before the callbacks, so cheques, instalments and card data are not
// asked for while the amounts are wrong. False leaves the entry screen as it is for another
// attempt.
bool TFechaVendaPED::BtnOkClick() {
    PagamentoConfirmado = true;
    const Currency aPagar = AValor - Desconto;
    CalculaTroco();
    if (!PagamentoPEDValido(CDSFormas, aPagar)) {
        Mensagem = "Verifique as formas de pagamento";
        return false;
    }
    if (EdtTroco < Currency()) {
        Mensagem = "O Troco está com valor negativo! \r\nVerifique as formas de pagamento";
        return false;
    }
    // Change cannot come out of a card. With 90.00 due, a single card row of 100.00 passes both
    // earlier tests with 10.00 of change and is stopped here.
    if (TotalizaFormasPagamento(CDSFormas, "CA") > aPagar) {
        Mensagem = "Verifique o total dos cartões";
        return false;
    }
    if (const Currency cheques = TotalizaFormasPagamento(CDSFormas, "CH"); cheques > Currency() && LancaCheques &&
        util::Trim(dm_.RetornaStringTabela("LANCAR_CHEQUE_CAIXA", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp)) == "S")
        LancaCheques(cheques);
    if (const Currency parcelas = TotalizaFormasPagamento(CDSFormas, "PR"); parcelas > Currency()) {
        // The sale waits for its instalments.
        PagamentoConfirmado = false;
        // With no handler set the flag stays false, so a sale with instalments is not closed.
        if (LancaParcelas) PagamentoConfirmado = LancaParcelas(parcelas);
    }
    if (const Currency cartoes = TotalizaFormasPagamento(CDSFormas, "CA"); cartoes > Currency() && DadosAdm)
        DadosAdm(cartoes);
    if (!PagamentoConfirmado) return false;
    // Must precede LimpaNovaVenda, which clears the sale code and customer name this call uses. An
    // exception here also skips the clearing.
    AtualizaVenda();
    tela_.LimpaNovaVenda();
    return true;
}

// Relies on EdtTroco having just been computed by BtnOkClick. The customer read has its own block
// so that its transaction scope ends before the total and the payment rows are written.
void TFechaVendaPED::AtualizaVenda() {
    std::string cnpj;
    {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT CNPJ_CLI FROM CLIENTE WHERE COD_CLI = :COD");
        q.ParamByName("COD").SetAsInteger(tela_.EdtCodcli);
        q.Open();
        if (!q.Eof()) cnpj = q.Fields(0).AsString();
        q.Close();
        scope.Commit();
    }
    fiscal_.AtualizaTotalVenda(tela_.EdtCodigo, tela_.EdtNomecli, cnpj, Desconto, AValor - Desconto);
    std::vector<checkout::TLinhaFormaPagamento> linhas;
    for (const FormaPED& f : CDSFormas)
        if (f.VALOR > Currency()) linhas.push_back({f.CODIGO, f.VALOR, false, "", ""});
    // Written even when the change is zero, and it is the one line with the flag set to true. The
    // rows above it are limited to positive amounts.
    linhas.push_back({dm_.BuscaFormaPagamento("TR"), EdtTroco, true, "", ""});
    GravaFormasPagamento(dm_, tela_.EdtCodigo, linhas);
}

// ---- consult ----

std::string TConsVendasPED::Busca(const std::string& tipo, const std::string& chave, sys::TDateTime ini,
                                  sys::TDateTime fim) {
    // Kept before any check so that Cancela can repeat the same search. The list is emptied at
    // once too, so a refused search does not leave old rows on view.
    tipo_ = tipo;
    chave_ = chave;
    ini_ = ini;
    fim_ = fim;
    Linhas.clear();
    std::string where;
    const std::string k = util::Trim(chave);
    if (tipo == "CÓDIGO") {
        if (k.empty()) return "Digite o código da venda";
        where = " WHERE V.COD_VEN = :CODVEN AND V.COD_EMP = :CODEMP AND V.NUMERO_NOTA_FISCAL IS NOT NULL";
    } else if (tipo == "PERÍODO") {
        where = " WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN  AND V.COD_EMP = :CODEMP AND V.NUMERO_NOTA_FISCAL IS "
                "NOT NULL ORDER BY V.COD_VEN";
    } else {
        // Any type other than the two above is searched by note number.
        if (k.empty()) return "Digite o número da Nota Fiscal";
        where = " WHERE V.NUMERO_NOTA_FISCAL = :NF AND V.COD_EMP = :CODEMP AND V.NUMERO_NOTA_FISCAL IS NOT NULL";
    }
    // A key that is not an acceptable number looks like a search without results: no message and
    // an empty list. It also keeps such text away from std::stoi below.
    if (tipo != "PERÍODO" && !contabil::NumeroCurto(k)) return "";
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    // The inner join leaves out sales whose customer row does not exist, and each filter demands a
    // note number, so other sales do not appear. Errors are not caught and reach the caller.
    q.SetSQL("SELECT V.COD_VEN, V.DATA_VEN, V.NUMERO_NOTA_FISCAL, V.SERIE_NOTA_FISCAL, V.CODIFICACAO_FISCAL, "
             "V.TOTAL_VEN, V.CANCELADA_VEN, C.NOME_CLI FROM VENDAS V INNER JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI" +
             where);
    q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
    if (tipo == "CÓDIGO") q.ParamByName("CODVEN").SetAsInteger(std::stoi(k));
    else if (tipo == "PERÍODO") {
        q.ParamByName("DATAINI").SetAsDate(ini);
        q.ParamByName("DATAFIN").SetAsDate(fim);
    } else q.ParamByName("NF").SetAsInteger(std::stoi(k));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        Linha l;
        l.COD_VEN = q.FieldByName("COD_VEN").AsInteger();
        l.NUMERO_NOTA_FISCAL = q.FieldByName("NUMERO_NOTA_FISCAL").AsInteger();
        l.CANCELADA_VEN = q.FieldByName("CANCELADA_VEN").AsInteger();
        l.SERIE_NOTA_FISCAL = q.FieldByName("SERIE_NOTA_FISCAL").AsString();
        l.CODIFICACAO_FISCAL = q.FieldByName("CODIFICACAO_FISCAL").AsString();
        l.NOME_CLI = q.FieldByName("NOME_CLI").AsString();
        l.TOTAL_VEN = q.FieldByName("TOTAL_VEN").AsCurrency();
        Linhas.push_back(std::move(l));
    }
    q.Close();
    scope.Commit();
    return "";
}

// An index outside the list and a missing confirmation both answer with empty text and change
// nothing. The cancelled state is judged from the row as last searched, not read again.
std::string TConsVendasPED::Cancela(int linha, bool confirmado) {
    if (linha < 0 || linha >= static_cast<int>(Linhas.size())) return "";
    const Linha l = Linhas[static_cast<std::size_t>(linha)];
    if (l.CANCELADA_VEN == 1) return "Nota Fiscal cancelada";
    if (!confirmado) return "";
    try {
        TransactionScope scope(dm_.IBTransaction());
        // The stock reversal and the marks on the sale and its items are committed together. The
        // items receive VENDA_CANCELADA while CANCELADO is left alone, so those cancelled one by
        // one can still be told apart.
        fiscal_.EstoqueVenda().EstornaItens(l.COD_VEN);
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("UPDATE VENDAS SET CANCELADA_VEN = 1 WHERE COD_VEN = :COD AND COD_EMP = :EMP");
        q.ParamByName("COD").SetAsInteger(l.COD_VEN);
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ExecSQL();
        q.SetSQL("UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1 WHERE COD_VEN = :COD");
        q.ParamByName("COD").SetAsInteger(l.COD_VEN);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        return "erro ao cancelar a nota fiscal";
    }
    // Repeats the stored search after the commit so that the row shows its new state. It lies
    // outside the try, so an error in it does not pass for a failed cancellation.
    Busca(tipo_, chave_, ini_, fim_);
    return "";
}

}  // namespace pos::gerenciador
