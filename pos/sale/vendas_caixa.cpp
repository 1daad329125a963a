/*
 * Runs the cashier's sale screen, from the typed code to the cancelled sale, and the quick-key
 * groups that feed it products. A code passes through EntraCodigo, BuscaProduto and BuscaIndice,
 * is checked by PreparaItem, sold on the fiscal printer by RegistraProduto, recorded by
 * GravaProduto and drawn by ImprimeNoMemo. The sale opens on the way, just before its first item
 * reaches the printer. State is shared through Venda() and the screen's own members, so
 * LimpaNovaVenda has to run between one sale and the next. Where a printer is present it acts
 * before the database, and its subtotal becomes the sale's total.
 */
#include "pos/sale/vendas_caixa.h"
#include "pos/core/consulta.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/util/text.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <thread>

namespace pos {

namespace {

// The product with its group's printer index for this register (one statement per item
// instead of two; a group not set reads as group 0, as BuscaIndice asks for it).
const char* kSqlProduto =
    "SELECT P.COD_PRO, P.DESC_CUPOM, P.PROMOCAO_PRO, P.VALOR_PRO, P.CAMINHO_FOTO_PRO, P.ICMS_CF_EST, "
    "P.PRODUTO_PESADO_PRO, P.PRECO_PRAZO_PRO, P.CODIGO_BARRA_PRO, U.DESCRICAO, 1 AS QUANT, X.COD_GRP AS GRUPO_INDICE, "
    "X.INDICE_ECF FROM PRODUTO P "
    "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
    "LEFT JOIN INDICE_ECF X ON X.COD_CAI = :CAI AND X.COD_EMP = :EMP AND X.COD_GRP = COALESCE(P.ICMS_CF_EST, 0) "
    "WHERE P.CODIGO_BARRA_PRO = :CODBAR";
// Gives the same column names as kSqlProduto, so BuscaProduto can read a row of either without
// knowing which one matched. QUANT is here the units in the package, and CODIGO_BARRA_PRO is still
// the product's own code, which is the one that goes to the coupon.
const char* kSqlEmbalagem =
    "SELECT P.COD_PRO, P.DESC_CUPOM, P.PROMOCAO_PRO, P.VALOR_PRO, P.CAMINHO_FOTO_PRO, P.ICMS_CF_EST, "
    "P.PRODUTO_PESADO_PRO, P.PRECO_PRAZO_PRO, P.CODIGO_BARRA_PRO, U.DESCRICAO, E.QUANT, X.COD_GRP AS GRUPO_INDICE, "
    "X.INDICE_ECF FROM PRODUTO_EMBALAGENS E "
    "INNER JOIN PRODUTO P ON P.COD_PRO = E.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
    "LEFT JOIN INDICE_ECF X ON X.COD_CAI = :CAI AND X.COD_EMP = :EMP AND X.COD_GRP = COALESCE(P.ICMS_CF_EST, 0) "
    "WHERE E.CODIGO_BARRA = :CODBAR";

// One whole unit in the raw scale of Currency. It is both the quantity an item starts with and the
// value that BuscaProduto takes to mean that no quantity was typed.
const Currency kUm = Currency::FromRaw(Currency::kScale);

// Trimmed because fixed-width columns come back padded with blanks, which would make a comparison
// with "S" or "P" fail.
std::string Sim(Query& q, const char* campo) { return util::Trim(q.FieldByName(campo).AsString()); }

// A cancellation that would take away money already received: refused whole.
struct RecusaCancelamento : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A row can count as received by its paid value alone, with no payment date, so the message needs
// words for the null case.
std::string Data(Query& q, int campo) {
    return q.Fields(campo).IsNull() ? std::string("data não informada") : sys::DateToStr(q.Fields(campo).AsDateTime());
}

// What stays of the sale's receivables once the open ones are gone: anything
// left was received (or handed on) and names the refusal.
void RecusaSeRecebido(Query& q, int venda, int empresa) {
    // Has to run after the deletes of CancelaVenda and in the same transaction: it has no test of
    // its own for what was paid and takes whatever row it finds as the reason to refuse. Run
    // before them, it would refuse sales whose instalments are still open.
    const std::string sufixo = ". Estorne o recebimento antes de cancelar a venda.";
    q.SetSQL("SELECT FIRST 1 COD_CTR, SEQUENCIA_CTR, PARCELA_CTR, DTPAGTO_CTR FROM CONTAS_RECEBER "
             "WHERE COD_VENDA = :VEN AND COD_EMP = :EMP ORDER BY PARCELA_CTR, COD_CTR, SEQUENCIA_CTR");
    q.ParamByName("VEN").SetAsInteger(venda);
    q.ParamByName("EMP").SetAsInteger(empresa);
    q.Open();
    if (!q.Eof()) {
        // The field numbers follow the select list: 0 code, 1 sequence, 2 instalment, 3 payment
        // date. The text is completed before Close because it reads the current row.
        const std::string t = "Venda com conta a receber já recebida: parcela " + q.Fields(2).AsString() + " (código " +
                              q.Fields(0).AsString() + "/" + q.Fields(1).AsString() + "), recebida em " + Data(q, 3) +
                              sufixo;
        q.Close();
        throw RecusaCancelamento(t);
    }
    q.Close();
    q.SetSQL("SELECT FIRST 1 CODIGO, PARCELA, DATA_PAGAMENTO FROM CONTAS_RECEBER_ADM_CARTAO "
             "WHERE COD_VEN = :VEN AND COD_EMP = :EMP ORDER BY PARCELA, CODIGO");
    q.ParamByName("VEN").SetAsInteger(venda);
    q.ParamByName("EMP").SetAsInteger(empresa);
    q.Open();
    if (!q.Eof()) {
        const std::string t = "Venda com parcela de cartão já recebida da administradora: parcela " +
                              q.Fields(1).AsString() + " (código " + q.Fields(0).AsString() + "), recebida em " +
                              Data(q, 2) + sufixo;
        q.Close();
        throw RecusaCancelamento(t);
    }
    q.Close();
    // The cheques are looked at last and their text carries no date. Only the first row of the
    // first table with something left is named, so after one receipt is reversed the next attempt
    // may name another.
    q.SetSQL("SELECT FIRST 1 COD_CHE, NUMERO_CHE FROM CHEQUE WHERE COD_VENDA = :VEN AND COD_EMP = :EMP ORDER BY COD_CHE");
    q.ParamByName("VEN").SetAsInteger(venda);
    q.ParamByName("EMP").SetAsInteger(empresa);
    q.Open();
    if (!q.Eof()) {
        const std::string t = "Venda com cheque já depositado ou repassado: cheque " + util::Trim(q.Fields(1).AsString()) +
                              " (código " + q.Fields(0).AsString() + ")" + sufixo;
        q.Close();
        throw RecusaCancelamento(t);
    }
    q.Close();
}

}  // namespace

// Goes to the Mensagem hook when one is set and otherwise to the data module's notice box. That
// second call has no test, so one of the two must be set before anything here can report.
void TVendasCaixa::Mostra(const std::string& t) {
    if (Mensagem) Mensagem(t);
    else dm_.Aviso(t, "MVPDV - Aviso", "INFO");
}

// Errors skip the Mensagem hook and go to the data module's box under the error title. With no box
// set they are silent, and the caller's return value is the only sign of the failure.
void TVendasCaixa::Erro(const std::string& t) {
    if (dm_.Aviso) dm_.Aviso(t, "MVPDV - Erro", "ERRO");
}

// Turns the ticker by moving its first character to the end, so the text keeps its length and
// comes round again. Bytes of the form 10xxxxxx continue a UTF-8 character: for "ção" n becomes 2
// and the result is "ãoç". Moving a single byte would split the letter.
void TVendasCaixa::RolaRecado() {
    std::string& r = Venda().RecadoAtual;
    if (r.empty()) return;
    // One character, however many bytes it takes.
    std::size_t n = 1;
    while (n < r.size() && (static_cast<unsigned char>(r[n]) & 0xC0) == 0x80) ++n;
    r = r.substr(n) + r.substr(0, n);
}

// Steps through the messages and starts over. The last one is held for one more call: with two
// messages the calls after Inicia show the second, the second again, then the first. Each call
// writes the text afresh, so whatever RolaRecado had turned is back at its beginning.
void TVendasCaixa::TrocaRecado() {
    if (Mensagens.empty()) return;
    if (fimRecados_) {
        recado_ = 0;
        fimRecados_ = false;
    } else if (recado_ + 1 < Mensagens.size()) {
        ++recado_;
    } else {
        fimRecados_ = true;
    }
    Venda().RecadoAtual = "   > " + Mensagens[recado_] + " <     ";
}

// Prepares the screen at each showing. A database step that fails shows its message and the rest
// goes on; a printer whose grand totals do not check ends the showing early, with FecharTela and
// EncerrarPrograma set for the caller to act on.
void TVendasCaixa::Inicia() {
    EstadoVenda& v = Venda();
    v.TelaVendasAberta = true;
    auto carregando = [this](const char* texto) {
        if (Carregando) Carregando(texto);
    };
    carregando("Carregando Frente de Caixa");
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT U.NOME_USU, E.CAMINHO_FOTO_EMP FROM USUARIO U, EMPRESA E WHERE U.COD_USU = :USU AND "
                 "E.COD_EMP = :EMP");
        q.ParamByName("USU").SetAsInteger(dm_.sessao.CodUsu);
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) {
            v.NomeUsuario = q.Fields(0).AsString();
            v.FotoEmpresa = q.Fields(1).AsString();
        }
        q.Close();
        q.SetSQL("SELECT CASAS_DECIMAIS, IMPRIMIR_COMPROVANTE_ECF FROM CAIXA WHERE COD_CAI = :CODCAI AND "
                 "COD_EMP = :CODEMP");
        q.ParamByName("CODCAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) {
            v.ImprimirComprovanteECF = Sim(q, "IMPRIMIR_COMPROVANTE_ECF") == "S";
            const int casas = q.FieldByName("CASAS_DECIMAIS").AsInteger();
            // Any value other than 2 or 3 leaves CasasDecimais as it was. BuscaProduto uses it
            // when it turns a label's price into a quantity.
            if (casas == 2 || casas == 3) CasasDecimais = casas;
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        Mostra("Erro ao buscar casas decimais");
    }
    // The printer's item totals follow the register's TRUNCAR_CAI, like the coupon line and the NFC-e.
    if (!ecf_.SemImpressora()) {
        // Both driver switches are the opposite of TruncarCaixa: a register that truncates turns
        // them both off. If they differed from the register, the printer's subtotal could part
        // from the lines drawn on the screen by a cent.
        auto& driver = ecf_.ECF().ECF();
        driver.ArredondaPorQtd = driver.ArredondaItemMFD = !dm_.sessao.TruncarCaixa;
    }
    // The mirror-sale state follows the register's TP_EMISSAO, the same at every showing.
    const bool espelho = dm_.config.VendaEspelho;
    // The call answers with the state in force. When that differs from the configuration it can
    // only be its opposite, which is why the log says "desligada" for a configuration that asked
    // for the mirror sale.
    if (dm_.SetVendaEspelho(espelho) != espelho)
        dm_.TextoLog(std::string("Venda espelho ") + (espelho ? "desligada" : "ligada") + " pelo TP_EMISSAO do caixa");
    v.ControlarLimite = true;
    v.NumeroNF = 0;
    ecf_.ConsumidorNoCupom = false;
    carregando("Carregando Interface");
    FecharTela = EncerrarPrograma = false;
    // Every showing checks the printer's grand totals, not only a sale's opening.
    if (!ecf_.SemImpressora() && (!ecf_.VerificaGTECF(1) || !ecf_.VerificaGTECF2(1))) {
        FecharTela = EncerrarPrograma = true;
        return;
    }
    carregando("Verificando vendas");
    // Kept aside because LimpaNovaVenda ends in BuscaPadroes, which puts the company's default
    // customer in CodCliente. An account from the tables needs its own customer back further down.
    const int cliente = v.CodCliente;
    BuscaParametros();
    // The clearing comes before BuscaVendaAberta, which fills the coupon lines, the item amounts
    // and the subtotal that this call empties. The text passed in place of a sale number only
    // names the trace file.
    LimpaNovaVenda("frmshow");
    BuscaVendaAberta();
    lblTaxaEntrega.clear();
    // An account is started only when no sale was taken up from the database, since one sale is
    // open at a time. CodContaCliente and TaxaEntrega are still at hand here because
    // LimpaNovaVenda does not touch them.
    if (Tag == 1 && v.CodVenda == 0 && v.CodContaCliente > 0) {
        // Receiving an account of the tables form: its customer and fee.
        v.CodCliente = cliente;
        if (v.TaxaEntrega > Currency())
            lblTaxaEntrega = "TAXA DE ENTREGA :\n" + sys::FormatCurr(",0.00", v.TaxaEntrega);
        try {
            if (const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                            "SELECT NOME_CLI, ENDRES_CLI, CNPJ_CLI FROM CLIENTE WHERE COD_CLI = :COD",
                                            {{"COD", v.CodCliente}})) {
                v.DadosConsumidor.Nome = (*r)["NOME_CLI"].AsString();
                v.DadosConsumidor.Endereco = (*r)["ENDRES_CLI"].AsString();
                v.DadosConsumidor.Documento = (*r)["CNPJ_CLI"].AsString();
            }
        } catch (const std::exception&) {
            Mostra("Erro ao buscar os dados do cliente");
        }
        info2 = "Cliente : " + v.DadosConsumidor.Nome;
        // AbreVenda answers true when it failed, so the account's items are sold only after an
        // opening that worked. The customer's name was filled in above, which keeps AbreVenda from
        // looking the customer up again.
        if (!AbreVenda() && VendeItensContaCliente) VendeItensContaCliente(v.CodContaCliente);
    } else {
        v.CerConta = 0;
    }
    if (Tag == 3 && v.CodVenda == 0 && VendeItensSelecaoContaCliente) VendeItensSelecaoContaCliente();
    carregando("Finalizando carregamento");
    // The messages are an extra: when they cannot be read the ticker is emptied and no box is
    // shown, so the screen still opens for selling.
    try {
        // The manager's messages of this company (and those written for none), not another company's.
        const auto linhas = db::QueryRows(db::Scoped{dm_.IBTransaction()},
                                          "select * from MENSAGENS where COD_EMP = :EMP or COD_EMP is null order by COD",
                                          {{"EMP", dm_.sessao.CodEmp}});
        Mensagens.clear();
        for (const auto& m : linhas) Mensagens.push_back(m["MENSAGEN"].AsString());
        recado_ = 0;
        fimRecados_ = false;
        v.RecadoAtual = Mensagens.empty() ? std::string() : "   > " + Mensagens.front() + " <     ";
    } catch (const std::exception&) {
        v.RecadoAtual.clear();
    }
    // An account refused whole (its code cleared) is no account without consumption.
    if ((v.CodVenda == 0 || v.TotalVenda == Currency()) && Tag == 1 && v.CodContaCliente > 0) {
        std::string semConsumo;
        // A parameter that cannot be read counts as not set: the account stays on the screen
        // instead of being printed and closed.
        try {
            semConsumo = util::Trim(
                dm_.RetornaStringTabela("IMPRIMIR_SEMCONSUMO", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp));
        } catch (const std::exception&) {
            semConsumo.clear();
        }
        if (semConsumo == "S") {
            if (ImprimirSemConsumo) ImprimirSemConsumo(v.CodContaCliente);
            FecharTela = true;
        }
    }
}

// Looks at the sale, pre-sale, budget and service order but not at the customer account, unlike
// EstadoVenda::NenhumDocumentoAberto. An open account alone therefore does not keep IniciaPrograma
// from starting a program.
bool TVendasCaixa::SemDocumento() const {
    const EstadoVenda& v = Venda();
    return v.CodPreVenda == 0 && v.CodOrcamento == 0 && v.CodOrdemServico == 0 && v.CodVenda == 0;
}

namespace {

// The cashier must not wait for the other program, yet its end has to be collected. A detached
// thread does the waiting and holds nothing but a copy of the process number, so it may outlive
// this call and the screen.
void IniciaSemEsperar(const std::string& exe, const std::vector<std::string>& args) {
    const int pid = sys::StartProcess(exe, args, false).pid;
    std::thread([pid] { sys::WaitProcess(pid); }).detach();
}

}  // namespace

// Starts another program of the same folder, handing it the user, a fresh entry token and the
// company. False means only that a document is open; a program that fails to start is logged and
// still gives true.
bool TVendasCaixa::IniciaPrograma(const std::string& arquivo) {
    if (!SemDocumento()) return false;
    const std::string usuario = Venda().NomeUsuario;
    std::string token;
    try {
        token = CriaTokenEntrada(dm_.Pasta, usuario);
        const std::vector<std::string> args{usuario, token, std::to_string(dm_.sessao.CodEmp)};
        const std::string exe = sys::IncludeTrailingPathDelimiter(dm_.Pasta) + arquivo;
        if (Executar) Executar(exe, args);
        else IniciaSemEsperar(exe, args);
    } catch (const std::exception& e) {
        // A program that cannot start fails quietly, as the shell would; its token goes.
        if (!token.empty()) sys::DeleteFile(token);
        dm_.TextoLog("Não foi possível iniciar " + arquivo + ": " + e.what());
    }
    return true;
}

// An empty result means that the ticket may be printed again; otherwise the text is the reason to
// show. A register without a row, or one that cannot be read, counts as not enabled.
std::optional<std::string> TVendasCaixa::VerificaReimpressaoFicha() {
    if (Venda().CodVenda > 0) return "Venda Aberta";
    std::string imprime;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT IMPRIME_FICHA FROM CAIXA WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP");
        q.ParamByName("CODCAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) imprime = Sim(q, "IMPRIME_FICHA");
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        // The flag may already have been read when the commit fails, so it is emptied here to make
        // the failure end in a refusal.
        imprime.clear();
    }
    if (imprime == "S") return std::nullopt;
    return "Atenção! Caixa não habilitado para imprimir ficha!\rPara utilizar esta função habilite a impressão em "
           "\rMirvanel > Cadastros > Caixa";
}

// Loads the window title and the company's sale rules. A company with no PARAMETROS row keeps the
// values already in memory, and a failure halfway keeps those assigned up to that point.
void TVendasCaixa::BuscaParametros() {
    EstadoVenda& v = Venda();
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = :EMP");
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        Titulo = RotuloProduto + " [ " + (q.Eof() ? "" : q.Fields(0).AsString()) + " ] [ SUPORTE " + TelefoneSuporte +
                 " ]";
        q.Close();
        q.SetSQL("SELECT DESCONTO_ITEM_VENDA, DESCONTO_TOTAL_VENDA, DESCONTO_MAXIMO_VENDA, TAMANHO_CODIGO_BALANCA, "
                 "QUANT_MAXIMA_VENDAS, VALOR_MAXIMO_VENDAS, DIAS_CARENCIA, JUROS_ATRASO, ATRASO_MAXIMO, "
                 "ALTERAR_PARCELAS, TIPO_VENDA_PADRAO_PRAZO, PRECO_PESO_BALANCA, SAIDAS_ESTOQUE_NEGATIVO, "
                 "INICIAR_VENDAS_FORMA_PAGAMENTO, CONSULTAR_PRODUTO FROM PARAMETROS WHERE COD_EMP = :EMP");
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) {
            v.PermiteDescontoItem = Sim(q, "DESCONTO_ITEM_VENDA") == "S";
            v.PermiteDescontoTotal = Sim(q, "DESCONTO_TOTAL_VENDA") == "S";
            v.PermiteAlterarParcelas = Sim(q, "ALTERAR_PARCELAS") == "S";
            bIniciarFormas = Sim(q, "INICIAR_VENDAS_FORMA_PAGAMENTO") == "S";
            bConsultarProduto = Sim(q, "CONSULTAR_PRODUTO") == "S";
            SaidasEstoqueNegativo = Sim(q, "SAIDAS_ESTOQUE_NEGATIVO") == "S";
            v.DescontoMaximo = q.FieldByName("DESCONTO_MAXIMO_VENDA").AsCurrency();
            // This length and iTipoBalanca below decide how EntraCodigo reads a scale label, so a
            // change to either applies from the next showing of the screen.
            iTamCodBalanca = q.FieldByName("TAMANHO_CODIGO_BALANCA").AsInteger();
            cQuantMaxima = q.FieldByName("QUANT_MAXIMA_VENDAS").AsCurrency();
            v.ValorMaximoVenda = q.FieldByName("VALOR_MAXIMO_VENDAS").AsCurrency();
            v.JurosAtraso = q.FieldByName("JUROS_ATRASO").AsCurrency();
            v.DiasCarencia = q.FieldByName("DIAS_CARENCIA").AsInteger();
            v.AtrasoMaximo = q.FieldByName("ATRASO_MAXIMO").AsInteger();
            iTipoBalanca = q.FieldByName("PRECO_PESO_BALANCA").AsInteger();
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        Mostra("Erro ao Buscar os Parâmetros");
    }
}

// Puts back the default customer, seller and sale type together with the three labels that name
// them. It uses the data module's read transaction, unlike the writes of a sale, and leaves it
// open.
void TVendasCaixa::BuscaPadroes() {
    EstadoVenda& v = Venda();
    try {
        // Every sale ends here: the statements are kept prepared on the read transaction,
        // used as it is left open (one started here would cost the next forced-write commit a page).
        dm_.IBTRLeitura().EnsureActive();
        Query& q = dm_.Leitura(
            "SELECT CLIENTE_PADRAO_VENDA, VENDEDOR_PADRAO_VENDA, TIPO_VENDA_PADRAO_VENDA FROM PARAMETROS "
            "WHERE COD_EMP = :EMP");
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) {
            v.CodCliente = v.CodClientePadrao = q.Fields(0).AsInteger();
            v.CodTipoVenda = q.Fields(2).AsInteger();
            // The default seller is used only when none is chosen. One picked through
            // TrocaVendedor therefore stays from one sale to the next.
            if (v.VendedorAtual == 0) v.VendedorAtual = q.Fields(1).AsInteger();
        }
        q.Close();
        iCodVendedor = v.VendedorAtual;
        auto nome = [&](const char* sql, int codigo) {
            Query& q = dm_.Leitura(sql);
            // Set by position because each of the three statements has a single parameter. A code
            // with no row gives an empty name, so the label shows only its heading.
            q.Params(0).SetAsInteger(codigo);
            q.Open();
            std::string r = q.Eof() ? "" : q.Fields(0).AsString();
            q.Close();
            return r;
        };
        Atendido = "Atendido por : \r" + nome("SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = :C", iCodVendedor);
        info2 = "Cliente : " + nome("SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :C", v.CodCliente);
        info3 = "Tipo venda : " + nome("SELECT NOME_TPV FROM TIPO_VENDA WHERE COD_TPV = :C", v.CodTipoVenda);
    } catch (const std::exception&) {
        Mostra("Erro ao buscar os parametros");
    }
    // Outside the try so that a failed read cannot leave the last consumer behind. The empty name
    // is also what makes AbreVenda look up the customer of the next sale.
    v.DadosConsumidor = {};
}

// Returns to the cash price table, under which BuscaProduto applies promotions, and drops the last
// customer's balance. The labels are emptied before BuscaPadroes, which writes them again, so a
// failed read shows blanks and not the former names.
void TVendasCaixa::LimpaDadosCliente() {
    EstadoVenda& v = Venda();
    dm_.TabelaPrecoPrazo = 0;
    v.SaldoCliente = Currency();
    v.ControlarLimite = false;
    info2.clear();
    info3.clear();
    v.CodFormaPagamento = dm_.BuscaFormaPagamento("DN");
    BuscaPadroes();
}

namespace {

// The steps of a sale's reset traced to log/LimpaVenda<sale>.txt, when the
// station keeps a "log" folder; rewritten after every step, so a reset that
// hangs shows the step it stopped in.
class LogLimpaVenda {
public:
    // When the folder is missing, arquivo_ stays empty and each later call returns at once, so a
    // station without a trace pays almost nothing. The sale number is part of the name: a second
    // reset under the same number replaces the first trace.
    LogLimpaVenda(const std::string& pasta, const std::string& nrovenda, Currency total) {
        const std::string log = sys::IncludeTrailingPathDelimiter(pasta) + "log";
        if (pasta.empty() || !sys::DirectoryExists(log)) return;
        arquivo_ = sys::IncludeTrailingPathDelimiter(log) + "LimpaVenda" + nrovenda + ".txt";
        inicio_ = sys::Now();
        linhas_ = {"LimpaVenda - verificacao 0001: " + sys::TimeToStr(inicio_),
                   "Valor da venda       : " + sys::FormatCurr("###,0.00", total),
                   "Data/Hora venda      : " + sys::DateTimeToStr(inicio_), "Nro. Venda           : " + nrovenda};
        Grava();
    }
    // Closes step k and writes the heading of step k + 1 in the same go, so the last heading in
    // the file is the step being run. The start time moves forward at each call: the "Tempo total"
    // line is the length of that one step. A finished reset also ends on a heading, that of 0008.
    void FimDoPasso(int k) {
        if (arquivo_.empty()) return;
        const sys::TDateTime agora = sys::Now();
        linhas_.push_back("fim verificação 00" + std::to_string(k) + ": " + sys::TimeToStr(agora));
        linhas_.push_back("Tempo total: " + sys::FormatDateTime("hh:nn:ss:zzz", agora - inicio_));
        linhas_.emplace_back();
        linhas_.push_back("LimpaVenda - verificacao 000" + std::to_string(k + 1) + ": " + sys::TimeToStr(agora));
        inicio_ = agora;
        Grava();
    }

private:
    void Grava() {
        std::string texto;
        for (const std::string& l : linhas_) texto += l + "\r\n";
        // A trace that cannot be written does not stop the sale's reset.
        (void)sys::WriteFileAtomically(arquivo_, texto);
    }
    std::string arquivo_;
    sys::TDateTime inicio_ = 0;
    std::vector<std::string> linhas_;
};

}  // namespace

// Returns the screen and the shared state to a free till. The trace object comes first because it
// records the total that is cleared below. TaxaEntrega, CodContaCliente and CerConta are left
// alone on purpose of the order in Inicia, which reads the first two after this call.
void TVendasCaixa::LimpaNovaVenda(const std::string& nrovenda) {
    EstadoVenda& v = Venda();
    LogLimpaVenda log(dm_.Pasta, nrovenda, v.TotalVenda);
    v.PedirPreco = v.PedirQuantidade = false;
    v.AdiantamentosLancados = false;
    InfoCliente = false;
    v.NumeroNF = 0;
    log.FimDoPasso(1);
    v.CodFormaPagamento = dm_.BuscaFormaPagamento("DN");
    // GravaProduto adds one before it uses the counter, so the first item of the sale gets order
    // 1, the first number of the printer's coupon.
    iOrdemItens = 0;
    log.FimDoPasso(2);
    v.CodVenda = v.CodPreVenda = v.CodOrcamento = v.CodOrdemServico = 0;
    v.SequenciaPreVenda = v.SequenciaOrcamento = v.SequenciaOrdemServico = 0;
    v.CooVenda = v.CcfVenda = 0;
    dm_.TabelaPrecoPrazo = 0;
    v.DescontoVenda = v.TrocoVenda = v.DescontoImportado = Currency();
    cDesconto = v.TotalDescontosVenda = v.TotalPagoVenda = v.TotalVenda = v.SaldoCliente = cTotalItem = Currency();
    v.DescontoConvenio = v.DescontoPreVenda = Currency();
    v.VendaLiberada = v.PesoLiberado = v.PagamentosRegistrados = v.TaxaNoCupom = false;
    IniciaPagamentos();
    log.FimDoPasso(3);
    v.SemVendaEmAndamento = true;
    log.FimDoPasso(4);
    v.ListaFormas.reset();
    v.ListaParcelas.reset();
    log.FimDoPasso(5);
    PanelNomeProduto = "CAIXA LIVRE";
    Info1.clear();
    log.FimDoPasso(6);
    MemoItens.clear();
    EdtTotalVenda = Currency();
    // The subtotal and liquidoItens_ are kept in step: the first is the sum of the amounts in the
    // second. Clearing or changing one without the other would leave a wrong total on a till
    // without a printer.
    subtotalLocal_ = Currency();
    liquidoItens_.clear();
    LimpaDadosCliente();
    log.FimDoPasso(7);
    LimpaProduto();
}

// Makes the screen ready for another code. The price and quantity prompts, the weight release and
// the IMEI mode hold for one item only and end here. The discount field emptied here is what
// BuscaProduto copies into cDesconto for the item that follows.
void TVendasCaixa::LimpaProduto() {
    EstadoVenda& v = Venda();
    v.PedirPreco = v.PedirQuantidade = false;
    EdtQuant = kUm;
    EdtValorUnitario = EdtDescontoItem = EdtTotalItem = Currency();
    EdtCodBarraHabilitado = true;
    v.PesoLiberado = false;
    fProdutocomIMEI_ = false;
    IMEIPRod.clear();
    EdtCodBarra.clear();
}

void TVendasCaixa::EscreveCabecalho() {
    for (const std::string& l : venda::CabecalhoCupom()) MemoItens.push_back(l);
}

// With a printer the total is what the printer says, including anything sold on the coupon that is
// no item row, such as the delivery fee. The amount added up on the screen serves only a till
// without one.
Currency TVendasCaixa::SubTotal() { return ecf_.SemImpressora() ? subtotalLocal_ : ecf_.SubTotalECF(); }

// Takes up a sale interrupted earlier today on this register, after a restart for instance. Only
// the newest sale is considered, and it counts as open when its total is still zero and it is not
// cancelled. It expects the lines and the subtotal to have been emptied by LimpaNovaVenda.
void TVendasCaixa::BuscaVendaAberta() {
    EstadoVenda& v = Venda();
    v.CodVenda = 0;
    v.TotalPagoVenda = v.TotalDescontosVenda = v.TotalVenda = Currency();
    v.TaxaNoCupom = false;
    try {
        // Each company numbers its registers from 1: another company's register 1 is not this one.
        v.CodVenda = static_cast<int>(
            db::QueryInt(db::Scoped{dm_.IBTransaction()},
                         "SELECT MAX(COD_VEN) CODVEN FROM VENDAS WHERE COD_EMP = :CODEMP AND COD_CAI = :CODCAI AND "
                         "DATA_VEN = :DATA",
                         {{"CODEMP", dm_.sessao.CodEmp}, {"CODCAI", dm_.sessao.CodCaixa}, {"DATA", db::Value::Date(sys::Date())}}));
    } catch (const std::exception&) {
        Mostra("Erro ao buscar o código da última venda");
        v.CodVenda = 0;
    }
    if (v.CodVenda > 0) {
        try {
            TransactionScope scope(dm_.IBTransaction());
            Query q(dm_.IBDatabaseServer());
            q.SetSQL("SELECT TOTAL_VEN, CANCELADA_VEN, TAXA_ENTREGA FROM VENDAS WHERE COD_VEN = :CODVEN");
            q.ParamByName("CODVEN").SetAsInteger(v.CodVenda);
            q.Open();
            if (q.FieldByName("TOTAL_VEN").AsCurrency() > Currency() || q.FieldByName("CANCELADA_VEN").AsInteger() == 1)
                v.CodVenda = 0;
            else
                v.TaxaEntrega = q.FieldByName("TAXA_ENTREGA").AsCurrency();
            q.Close();
            scope.Commit();
        } catch (const std::exception&) {
            Mostra("Erro ao verificar se o total venda é igual a zero");
            v.CodVenda = 0;
        }
    }
    // Tested again because the check above sets the code to 0 for a finished or cancelled sale,
    // and also when that check failed.
    if (v.CodVenda > 0) {
        try {
            TransactionScope scope(dm_.IBTransaction());
            Query q(dm_.IBDatabaseServer());
            // The lines are drawn as they were sold: barcode, unit and the
            // item's adjustment, so that they add up to the sale's total.
            q.SetSQL("SELECT I.*, P.DESC_CUPOM, P.CODIGO_BARRA_PRO, U.DESCRICAO AS UNIDADE FROM ITENS_VENDA I "
                     "LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON "
                     "U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE I.COD_VEN = :CODVEN ORDER BY I.ORDEM");
            q.ParamByName("CODVEN").SetAsInteger(v.CodVenda);
            q.Open();
            EscreveCabecalho();
            // The cancelled orders are collected and their lines drawn after the last item, so the
            // items stay together in the order in which they were sold.
            std::vector<int> cancelados;
            std::string ultimo;
            for (; !q.Eof(); q.Next()) {
                venda::LinhaItem l;
                l.ordem = q.FieldByName("ORDEM").AsInteger();
                l.codigoBarra = Sim(q, "CODIGO_BARRA_PRO");
                l.descricao = util::Trim(q.FieldByName("DESC_CUPOM").AsString());
                l.unidade = util::LeftStr(Sim(q, "UNIDADE"), 2);
                l.promocao = Sim(q, "PRODUTO_PROMOCAO") == "S";
                l.quantidade = q.FieldByName("QUANT").AsCurrency();
                l.unitario = q.FieldByName("VALOR").AsCurrency();
                // The line's total is worked out again from quantity and price, with the
                // register's truncation setting, and is not read from the row. This is the
                // calculation ImprimeNoMemo uses, so a sale taken up shows the figures it had
                // before.
                l.total = venda::TotalItemCupom(l.quantidade, l.unitario, dm_.sessao.TruncarCaixa);
                for (const std::string& s : venda::LinhasItemCupom(l)) MemoItens.push_back(s);
                const Currency ajuste = q.FieldByName("DESCONTO").AsCurrency();
                if (auto linha = venda::LinhaAjusteItem(ajuste)) MemoItens.push_back(*linha);
                // Cancelled items count too, and the rows come in order, so the loop ends on the
                // highest number used. The next item continues from there and does not repeat an
                // ORDEM.
                iOrdemItens = l.ordem;
                if (q.FieldByName("CANCELADO").AsInteger() == 0) {
                    liquidoItens_[l.ordem] = l.total - ajuste;
                    subtotalLocal_ += l.total - ajuste;
                    ultimo = util::LeftStr(l.descricao, 34);
                } else {
                    cancelados.push_back(l.ordem);
                }
            }
            q.Close();
            scope.Commit();
            for (int ordem : cancelados) MemoItens.push_back(venda::LinhaCancelamentoItem(ordem));
            // The screen is not free: it shows the last item still sold.
            PanelNomeProduto = ultimo;
            // Taken after the loop because SubTotal reads subtotalLocal_ when there is no printer.
            // With a printer, what was already paid and discounted on the coupon is also fetched
            // from it.
            v.TotalVenda = SubTotal();
            if (!ecf_.SemImpressora()) {
                v.TotalPagoVenda = Currency::FromDouble(ecf_.ECF().TotalPago());
                v.TotalDescontosVenda = Currency::FromDouble(ecf_.ECF().TotalDescontos());
            }
            EdtTotalVenda = v.TotalVenda;
            v.SemVendaEmAndamento = false;
            // The coupon taken up may hold the fee already: it is sold on it once.
            if (v.TaxaEntrega > Currency() && !ecf_.SemImpressora()) {
                // TotalVenda is the printer's subtotal and subtotalLocal_ the items alone, so the
                // fee shows as the difference. With items of 29,90 and a fee of 5,00, a subtotal
                // of 34,90 leaves 5,00 and the fee is there; a subtotal of 29,90 leaves nothing
                // and the fee is sold now.
                if (v.TotalVenda - subtotalLocal_ >= v.TaxaEntrega) v.TaxaNoCupom = true;
                else InsereTaxaEntregaCupom();
            }
        } catch (const std::exception&) {
            Mostra("Erro ao buscar os itens da venda");
        }
    }
    IniciaPagamentos();
    Info1 = "Venda : " + std::to_string(v.CodVenda);
}

// Opens the sale, and true means that it did not open. The order matters: the printer's totals are
// checked first, the consumer is settled next, then the coupon is opened, and the database row
// comes last because it stores the coupon's numbers.
bool TVendasCaixa::AbreVenda() {
    EstadoVenda& v = Venda();
    // A station without a fiscal printer has no grand total to check.
    if (!ecf_.SemImpressora() && (!ecf_.VerificaGTECF(1) || !ecf_.VerificaGTECF2(1))) {
        // As at the showing: the screen closes and the program ends.
        FecharTela = EncerrarPrograma = true;
        return true;
    }
    // The main form's "Seleciona Cliente Inicio da venda" asks at every sale, Ctrl+C at the next one.
    if ((InfoCliente || dm_.config.SelecionaCliente) && DadosClienteECF) {
        DadosClienteECF();
        info2 = "Cliente : " + v.DadosConsumidor.Nome;
    } else if (v.DadosConsumidor.Nome.empty()) {
        // Reached only when no name is known. A consumer already given, by the account or by a
        // form, is left as it stands.
        try {
            if (const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                            "SELECT COD_CLI, NOME_CLI, ENDRES_CLI, CNPJ_CLI, CIDRES_CLI, ESTRES_CLI FROM CLIENTE "
                                            "WHERE COD_CLI = :COD",
                                            {{"COD", v.CodCliente}})) {
                v.DadosConsumidor.Nome = (*r)["NOME_CLI"].AsString();
                v.DadosConsumidor.Endereco = (*r)["ENDRES_CLI"].AsString() + " - " +
                                             (*r)["CIDRES_CLI"].AsString() + "- " +
                                             (*r)["ESTRES_CLI"].AsString();
                const std::string doc = util::Trim((*r)["CNPJ_CLI"].AsString());
                v.DadosConsumidor.Documento = doc.empty() || doc == "000.000.000-00" ? "999.999.999-99" : doc;
            }
        } catch (const std::exception&) {
            Mostra("Erro ao buscar os dados do cliente");
        }
    }
    // Handed to the printer object before AbreCupomECF, which is called with empty texts and gets
    // no consumer through its arguments.
    ecf_.DocumentoCliente = v.DadosConsumidor.Documento;
    ecf_.NomeCliente = v.DadosConsumidor.Nome;
    ecf_.EnderecoCliente = v.DadosConsumidor.Endereco;
    if (!ecf_.SemImpressora()) {
        // A printer that is busy while no sale is on the screen holds a coupon left from before.
        // It is first offered to FechaCupomDeVendaFechada, and is cancelled only when it does not
        // belong to a sale already paid and recorded.
        if (ecf_.EstadoECF() != devices::ecf::TOrviECFEstado::estLivre && v.CodVenda == 0 &&
            !FechaCupomDeVendaFechada())
            ecf_.CancelaCupomECF();
        if (ecf_.AbreCupomECF("", "", "") != 0) return true;
        // A number that cannot be read becomes 0, the same value that a sale made without a
        // printer carries.
        v.CooVenda = sys::StrToIntDef(util::Trim(ecf_.NumeroCupomECF()), 0);
        v.CcfVenda = sys::StrToIntDef(util::Trim(ecf_.NumeroCCFECF()), 0);
    }
    v.SemVendaEmAndamento = false;
    v.CodVenda = fiscal_.AbreVendaFiscal(v.CooVenda, v.CcfVenda, v.CerConta, v.CodCliente, iCodVendedor,
                                         v.CodTipoVenda, 0);
    // The screen returns to free when no row was made. A coupon opened above is still on the
    // printer then, and the next call meets it as a busy printer with no sale and deals with it
    // there.
    if (v.CodVenda < 1) {
        v.CodVenda = 0;
        v.SemVendaEmAndamento = true;
        return true;
    }
    // "CAIXA LIVRE" is the free screen only.
    if (PanelNomeProduto == "CAIXA LIVRE") PanelNomeProduto.clear();
    EscreveCabecalho();
    v.PagamentosRegistrados = false;
    // The totals start from zero together with the new row, before any item is added.
    // IniciaPagamentos follows so that no payment of an earlier coupon is carried over.
    v.TotalVenda = v.TotalPagoVenda = v.TotalDescontosVenda = Currency();
    IniciaPagamentos();
    Info1 = "Venda : " + std::to_string(v.CodVenda);
    return false;
}

bool TVendasCaixa::FechaCupomDeVendaFechada() {
    // Paid on the printer and recorded with its payments, the sale stopped before the
    // coupon's closing (its NFC-e refused, the till restarted): cancelling the coupon
    // would put a sold sale among the readings' cancellations.
    if (ecf_.EstadoECF() != devices::ecf::TOrviECFEstado::estPagamento) return false;
    const int coo = sys::StrToIntDef(util::Trim(ecf_.NumeroCupomECF()), 0);
    // Without a usable number there is nothing to match. Searching for 0 could find sales made
    // without a coupon, since CooVenda is 0 for those.
    if (coo <= 0) return false;
    std::optional<db::Row> venda;
    try {
        const db::Scoped leitura{dm_.IBTransaction()};
        // Four conditions tell a sale that was really concluded: same register and coupon number,
        // not cancelled, a total above zero and at least one payment row. If several rows share
        // the number, the newest is taken.
        venda = db::QueryRow(leitura,
                             "SELECT FIRST 1 V.COD_VEN, V.R04_NOME_CLIENTE, V.R04_CNPJ_CLIENTE FROM VENDAS V "
                             "WHERE V.COD_EMP = :EMP AND V.COD_CAI = :CAI AND V.CUPOM_FISCAL_VEN = :COO AND "
                             "COALESCE(V.CANCELADA_VEN, 0) = 0 AND COALESCE(V.TOTAL_VEN, 0) > 0 AND EXISTS "
                             "(SELECT 1 FROM VENDAS_FORMAS_PAGAMENTO F WHERE F.COD_VENDA = V.COD_VEN) "
                             "ORDER BY V.COD_VEN DESC",
                             {{"EMP", dm_.sessao.CodEmp}, {"CAI", dm_.sessao.CodCaixa}, {"COO", coo}});
    } catch (const std::exception& e) {
        dm_.TextoLog(std::string("Erro ao buscar a venda do cupom aberto: ") + e.what());
        return false;
    }
    if (!venda) return false;
    EstadoVenda& v = Venda();
    // The closing lines name that sale's operator and seller.
    v.CodVenda = (*venda)["COD_VEN"].AsInteger();
    // The closing gets only the consumer stored with that sale. The document numbers go as zeros,
    // because the shared state no longer knows which pre-sale or budget it came from.
    const int r = fiscal_.FechaCupomNaImpressora(dm_.sessao.ModeloECF, util::Trim((*venda)["R04_NOME_CLIENTE"].AsString()),
                                                 util::Trim((*venda)["R04_CNPJ_CLIENTE"].AsString()), "", 0, 0, 0, 0, 0,
                                                 0, 0);
    // The borrowed code is given back at once: AbreVenda is still on its way to opening a new sale
    // and needs the screen to have none.
    v.CodVenda = 0;
    return r == 0 && ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estLivre;
}

// Entry point for a typed or scanned code and for InsereItensGrupo. It returns nothing; success
// shows in the coupon lines. A printer in the middle of a report and a register that stays closed
// both drop the code before the screen is changed.
void TVendasCaixa::EntraCodigo(const std::string& texto) {
    EstadoVenda& v = Venda();
    if (!ecf_.SemImpressora()) {
        ecf_.VerificaEcfBloqueada(dm_.config.Treinamento);
        if (ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estRelatorio) return;
    }
    if (AbrirCaixaSeFechado && !AbrirCaixaSeFechado()) return;
    if (util::Trim(texto).empty()) {
        EdtCodBarraHabilitado = true;
        return;
    }
    const venda::CodigoDigitado d = venda::Prefixos(util::Trim(texto), dm_.config.PQSempre);
    // The prefixes only switch the prompts on. A prompt already asked for by other means stays on
    // when the code has no prefix, and LimpaProduto switches both off after the item.
    if (d.pedirPreco) v.PedirPreco = true;
    if (d.pedirQuantidade) v.PedirQuantidade = true;
    // Locked while the item is on its way, so that a second code cannot enter between two steps.
    // LimpaProduto or the step that refuses unlocks it.
    EdtCodBarraHabilitado = false;
    std::string codigo = d.codigo;
    if (dm_.config.ColocaZeros) codigo = venda::CompletaZeros(codigo, dm_.config.NumZeros);
    EdtCodBarra = codigo;
    // The limit is checked against the total before this item: with a balance of 100,00 a total of
    // 99,99 still passes and 100,00 asks for the release. A granted release lasts for the whole
    // sale, but the code that caused the question is dropped and has to be entered again.
    if (v.ControlarLimite && v.CodCliente > 0 && v.TotalVenda >= v.SaldoCliente &&
        !v.VendaLiberada) {
        EdtCodBarra.clear();
        EdtCodBarraHabilitado = true;
        if (!LiberaVenda || !LiberaVenda(0)) return;
        v.VendaLiberada = true;
        return;
    }
    // Read from the code after the zeros are filled in, which is why the zero settings are passed
    // along. The result is empty for a code that is no label, and ProcuraProduto tries it only
    // after the code itself.
    const auto etiqueta =
        venda::LeEtiquetaBalanca(codigo, iTamCodBalanca, iTipoBalanca, dm_.config.ColocaZeros, dm_.config.NumZeros);
    // The sale opens with its first item once that item is ready for the
    // printer (BuscaIndice), so that no refused item leaves an empty sale;
    // only a price table asked at the opening must come before the pricing.
    if (v.CodVenda == 0 && EdtTotalVenda == Currency() && bIniciarFormas) {
        // Looks up the product only to learn whether it exists, so that an unknown code opens no
        // sale. BuscaProduto searches again afterwards, because the opening may have changed the
        // price table.
        bool achou = false;
        {
            // The inner block ends the reading before AbreVenda, which may wait on a form and on
            // the printer.
            LeituraDoItem leitura(*this);
            bool deEtiqueta = false;
            achou = ProcuraProduto(codigo, etiqueta, deEtiqueta) != nullptr;
        }
        if (!achou) {
            NaoCadastrado(codigo);
            return;
        }
        if (AbreVenda()) {
            EdtCodBarraHabilitado = true;
            return;
        }
    }
    BuscaProduto(codigo, etiqueta);
    // A refused first item leaves the screen free, and it says so.
    if (v.CodVenda == 0) PanelNomeProduto = "CAIXA LIVRE";
}

// The item's look-ups run on the read-only transaction kept open from one item to
// the next (read committed: each statement sees what is committed): one started
// between two items' commits would cost the next commit a forced page write.
TVendasCaixa::LeituraDoItem::LeituraDoItem(TVendasCaixa& tela) : tela_(tela) { tela.dm_.IBTRLeitura().EnsureActive(); }

TVendasCaixa::LeituraDoItem::~LeituraDoItem() {
    // A statement not used yet has no object and is skipped. Closing gives up the row but keeps
    // the statement prepared for the next item, so a row returned by ProcuraProduto must not be
    // read after this object is gone.
    for (auto* q : {&tela_.qProduto_, &tela_.qEmbalagem_, &tela_.qIndice_})
        if (*q) (*q)->Close();
}

// Returns the open query standing on the product's row, or null. The screen owns the query, and
// the caller must hold a LeituraDoItem for as long as it reads. deEtiqueta has a meaning only when
// a row came back.
Query* TVendasCaixa::ProcuraProduto(const std::string& codigo, const std::optional<venda::EtiquetaBalanca>& etq,
                                    bool& deEtiqueta) {
    for (auto* q : {&qProduto_, &qEmbalagem_})
        if (!*q) {
            *q = std::make_unique<Query>(dm_.IBDatabaseServer(), dm_.IBTRLeitura());
            (*q)->SetSQL(q == &qProduto_ ? kSqlProduto : kSqlEmbalagem);
        }
    auto procura = [&](const std::string& c) -> Query* {
        for (Query* q : {qProduto_.get(), qEmbalagem_.get()}) {
            q->ParamByName("CODBAR").SetAsString(c);
            q->ParamByName("CAI").SetAsInteger(dm_.sessao.CodCaixa);
            q->ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
            q->Open();
            if (!q->Eof()) return q;
            q->Close();
        }
        return nullptr;
    };
    deEtiqueta = false;
    // The whole code is tried first, as a product and then as a package, so a product whose own
    // barcode looks like a label is sold as itself.
    if (Query* q = procura(util::Trim(codigo))) return q;
    if (!etq) return nullptr;
    deEtiqueta = true;
    return procura(etq->codigo);
}

void TVendasCaixa::NaoCadastrado(const std::string& codigo) {
    LimpaProduto();
    if (ProdutoNaoCadastrado) ProdutoNaoCadastrado(util::Trim(codigo));
}

// Reads the product, settles its price and quantity and passes it on to BuscaIndice. The reading
// is held in an optional so that it can end early: it is released before the scale, the release
// form and the stock are consulted, and after that point q may no longer be used.
void TVendasCaixa::BuscaProduto(const std::string& codigo, const std::optional<venda::EtiquetaBalanca>& etq) {
    EstadoVenda& v = Venda();
    std::optional<LeituraDoItem> leitura(std::in_place, *this);
    bool deEtiqueta = false;
    Query* achado = ProcuraProduto(codigo, etq, deEtiqueta);
    if (!achado) {
        leitura.reset();
        NaoCadastrado(codigo);
        return;
    }
    Query& q = *achado;
    // The product statement always gives 1 here and the package statement the units inside. A
    // package recorded with zero or less counts as one unit, since it would otherwise bring the
    // quantity to nothing.
    cQuantEmbalagem = q.FieldByName("QUANT").AsCurrency();
    if (cQuantEmbalagem <= Currency()) cQuantEmbalagem = kUm;
    // Giving up the IMEI form does not refuse the item: the mode is switched off and the item is
    // sold without the extra line on the printer.
    if (fProdutocomIMEI_) {
        std::string imei;
        if (InformaIMEI && InformaIMEI(imei)) {
            IMEIPRod = imei;
        } else {
            fProdutocomIMEI_ = false;
            IMEIPRod.clear();
        }
    }
    const Currency valor = q.FieldByName("VALOR_PRO").AsCurrency();
    const Currency promocao = q.FieldByName("PROMOCAO_PRO").AsCurrency();
    if (util::Trim(q.FieldByName("DESC_CUPOM").AsString()).empty()) {
        Mostra("Produto sem Descrição");
        EdtCodBarraHabilitado = true;
        return;
    }
    // Checked before the reduction is worked out, because a promotion above the price would make
    // it negative and raise the price.
    if (valor < promocao) {
        Mostra("Preço Promocional maior que o Preço de Venda");
        EdtCodBarraHabilitado = true;
        return;
    }
    sDescricao = util::Trim(q.FieldByName("DESC_CUPOM").AsString());
    sCodigoBarra = Sim(q, "CODIGO_BARRA_PRO");
    PanelNomeProduto = util::LeftStr(sDescricao, 34);
    if (q.FieldByName("VALOR_PRO").IsNull() || valor == Currency()) {
        leitura.reset();
        Mostra("Produto sem Valor");
        LimpaProduto();
        return;
    }
    iCodProduto = q.FieldByName("COD_PRO").AsInteger();
    // The promotion is kept as a reduction per unit while the full price stays in cUnitario. A can
    // at 4,50 on promotion for 3,99 gives 0,51, which is multiplied only once the final quantity
    // is known.
    if (dm_.TabelaPrecoPrazo == 0) {
        bPromocao = promocao > Currency();
        cDescontoPromocao = bPromocao ? valor - promocao : Currency();
        cUnitario = valor;
    } else {
        bPromocao = false;
        cDescontoPromocao = Currency();
        // Under a term price table promotions do not apply, and a product without a term price
        // falls back to the cash price.
        const Currency prazo = q.FieldByName("PRECO_PRAZO_PRO").AsCurrency();
        cUnitario = prazo > Currency() ? prazo : valor;
    }
    EdtValorUnitario = cUnitario;
    // The quantity edit, the item row and the printer hold the register's decimals.
    if (deEtiqueta)
        EdtQuant = etq->peso ? etq->valor : venda::QuantidadeDaEtiqueta(etq->valor, cUnitario, CasasDecimais);
    const bool pesado = Sim(q, "PRODUTO_PESADO_PRO") == "P";
    iCodGrupo = q.FieldByName("ICMS_CF_EST").AsInteger();
    sUnidade = util::LeftStr(Sim(q, "DESCRICAO"), 2);
    const std::string foto = Sim(q, "CAMINHO_FOTO_PRO");
    if (!foto.empty() && sys::FileExists(foto)) FotoProduto = foto;
    std::optional<std::string> indice;
    // Two things lead to a missing index: no row for the group, seen as a null GRUPO_INDICE, or a
    // row whose index is null. Either leaves the optional empty, and BuscaIndice then refuses the
    // item.
    if (!q.FieldByName("GRUPO_INDICE").IsNull() && !q.FieldByName("INDICE_ECF").IsNull())
        indice = util::Trim(q.FieldByName("INDICE_ECF").AsString());
    leitura.reset();
    if (pesado && dm_.sessao.IndiceBalanca < 7 && !deEtiqueta) {
        // A quantity other than 1 on a weighed product means that it was typed, which needs a
        // release. Exactly 1 cannot be told from nothing typed and goes to the scale.
        if (EdtQuant != kUm) {
            v.PesoLiberado = false;
            if (!LiberaVenda || !LiberaVenda(3)) {
                EdtCodBarraHabilitado = true;
                return;
            }
            v.PesoLiberado = true;
        } else {
            const LeituraBalanca l = Balanca ? Balanca() : LeituraBalanca{};
            // A reading in error or not above zero sells nothing. The quantity returns to 1 so
            // that the next try asks the scale again and not for a release.
            if (l.ErroBalanca || l.Quant <= Currency()) {
                EdtQuant = kUm;
                EdtCodBarraHabilitado = true;
                return;
            }
            EdtQuant = l.Quant;
        }
    }
    // Packages become units here, so price, stock and coupon work in units: 2 packages of 12 are
    // sold as 24 at the unit price.
    cQuantidade = EdtQuant * cQuantEmbalagem;
    cDesconto = EdtDescontoItem;
    EdtTotalItem = venda::TotalItemEdicao(cQuantidade, cUnitario, cDesconto, sTipoDesc);
    // Selling exactly what is left passes: with 5 in stock, 5 leaves zero and is accepted, while 6
    // is refused. It comes before BuscaIndice so that nothing has been opened or printed yet.
    if (!SaidasEstoqueNegativo && dm_.BuscaEstoqueProduto(iCodProduto, dm_.sessao.CodEmp) - cQuantidade < Currency()) {
        Mostra("Verifique o estoque do produto");
        LimpaProduto();
        return;
    }
    // Hands over the index already read, paired with its group, so BuscaIndice can tell that it
    // belongs to this product and spare a statement.
    indiceDoProduto_.emplace(iCodGrupo, std::move(indice));
    BuscaIndice();
}

// A code of zero makes the next BuscaPadroes take the default seller. Until then iCodVendedor,
// which goes into the item rows, keeps the last valid seller.
void TVendasCaixa::TrocaVendedor(int codigo) {
    Venda().VendedorAtual = codigo;
    if (codigo <= 0) return;
    iCodVendedor = codigo;
    Atendido = "Atendido por : \r" +
               db::QueryString(db::Scoped{dm_.IBTRLeitura()}, "SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = :C", {{"C", codigo}});
}

// Second half of selling an item, shared by typed codes and imported documents. The product,
// group, price, quantity and discount members must be filled in before the call. The steps run
// from the ones without effect to the ones that must be undone.
void TVendasCaixa::BuscaIndice() {
    std::string indice;
    bool nulo = true;
    const auto lido = std::move(indiceDoProduto_);
    // Moving out of an optional leaves it holding an emptied value, so the reset is needed to make
    // the index serve one item only. A document's item finds nothing here and reads the index for
    // its own group.
    indiceDoProduto_.reset();
    if (lido && lido->first == iCodGrupo) {
        nulo = !lido->second;
        if (lido->second) indice = *lido->second;
    } else {
        LeituraDoItem leitura(*this);
        if (!qIndice_) {
            qIndice_ = std::make_unique<Query>(dm_.IBDatabaseServer(), dm_.IBTRLeitura());
            qIndice_->SetSQL("SELECT INDICE_ECF FROM INDICE_ECF WHERE COD_CAI = :CAI AND COD_EMP = :EMP AND COD_GRP = :GRP");
        }
        Query& q = *qIndice_;
        q.ParamByName("CAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ParamByName("GRP").SetAsInteger(iCodGrupo);
        q.Open();
        if (!q.Eof() && !q.Fields(0).IsNull()) {
            nulo = false;
            indice = util::Trim(q.Fields(0).AsString());
        }
    }
    if (nulo) {
        Mostra("Índice do grupo: " + std::to_string(iCodGrupo) + " não está cadastrado! ");
        LimpaProduto();
        return;
    }
    sIndice = indice;
    // The prompts and the discount limit come before the opening and the printer. A refusal here
    // leaves neither a coupon nor a sale to undo.
    if (!PreparaItem()) {
        EdtCodBarraHabilitado = true;
        return;
    }
    if (Venda().CodVenda == 0 && AbreVenda()) {
        EdtCodBarraHabilitado = true;
        return;
    }
    // The printer goes before the row: if it refuses, nothing was recorded. The opposite failure,
    // a row that cannot be written, is undone by GravaProduto.
    if (RegistraProduto() != 0) {
        EdtCodBarraHabilitado = true;
        return;
    }
    GravaProduto();
}

// BuscaIndice returns nothing, so success is read from liquidoItens_, which ImprimeNoMemo extends
// when an item has gone all the way. The result is the item's order in the sale, or 0 when it was
// refused.
int TVendasCaixa::VendeItemDocumento() {
    const std::size_t antes = liquidoItens_.size();
    BuscaIndice();
    return liquidoItens_.size() > antes ? iOrdemItens : 0;
}

// Sells a whole document or none of it: the first refused item undoes the coupon and the sale. On
// success ordens, when given, holds one sale order per document item in the same sequence. After a
// refusal it may hold those of the items sold before it and must not be used.
bool TVendasCaixa::VendeItensDocumento(const std::vector<ItemDocumento>& itens, const std::string& documento,
                                       std::vector<int>* ordens) {
    if (ordens) ordens->clear();
    const auto recusa = [&](const std::string& motivo) {
        EstadoVenda& v = Venda();
        // Nothing of the document counts as sold: its codes go before the undo.
        v.CodPreVenda = v.CodOrcamento = v.CodOrdemServico = v.CodContaCliente = 0;
        // The coupon goes first and the sale after it, the same order as CancelaTudo. CancelaVenda
        // gets the signed-in user as already authorised, so the undo asks for no password.
        if (!ecf_.SemImpressora() && ecf_.EstadoECF() != devices::ecf::TOrviECFEstado::estLivre) ecf_.CancelaCupomECF();
        if (v.CodVenda > 0) CancelaVenda({true, dm_.sessao.NomeUsu, dm_.sessao.CodUsu});
        Mostra(documento + ": " + motivo + ". Nada foi vendido e o documento continua em aberto.");
        return false;
    };
    const auto item = [](const ItemDocumento& i) { return "o item " + i.descricao + " foi recusado"; };
    if (itens.empty()) return recusa("nenhum item a vender");
    // A pass of its own before the sale loop, so a known lack of stock is found while there is
    // still nothing to undo. Items cancelled in the document are exempt, as they take no stock in
    // the end.
    for (const ItemDocumento& i : itens)
        if (i.semEstoque && !i.cancelado) {
            Mostra("Verifique o estoque do produto");
            return recusa(item(i));
        }
    for (const ItemDocumento& i : itens) {
        // From here the same members are filled that BuscaProduto fills for a typed code, so both
        // ways meet in BuscaIndice and obey the same discount and printer rules.
        iCodProduto = i.codPro;
        sCodigoBarra = i.barras.empty() ? std::to_string(i.codPro) : i.barras;
        sDescricao = i.descricao;
        iCodGrupo = i.codIcms;
        sUnidade = util::Copy(util::Trim(i.unidade), 1, 2);
        cUnitario = i.valor;
        cQuantidade = i.quant;
        // The promotion goes as the sale screen's own promotional reduction, so
        // only the operator's part meets the discount limit; the item's whole
        // discount stays the document's.
        const Currency reducao = venda::ReducaoPromocional(i.promocaoPorUnidade, i.quant);
        // The document's discount counts as containing the promotion when it falls short of it by
        // less than a cent. With 5 units at 0,51, the reduction is 2,55: a discount of 3,00
        // becomes 2,55 of promotion and 0,45 typed by the operator, while one of 1,00 is treated
        // as typed in full.
        const bool comPromocao = reducao > Currency() && reducao - i.desconto < Currency::FromRaw(Currency::kScale / 100);
        cDescontoPromocao = comPromocao ? i.promocaoPorUnidade : Currency();
        cDesconto = comPromocao ? i.desconto - reducao : i.desconto;
        sTipoDesc = "$";
        bPromocao = i.promocao;
        if (i.vendedor > 0) iCodVendedor = i.vendedor;
        const int ordem = VendeItemDocumento();
        // Cleared even if the item was refused, so that this item's reduction cannot be added to
        // one sold later.
        cDescontoPromocao = Currency();
        if (ordem <= 0) return recusa(item(i));
        if (ordens) ordens->push_back(ordem);
        // An item cancelled in its document is sold and cancelled at once, as it was.
        if (i.cancelado &&
            !CancelaItem(std::to_string(ordem), [this] { return TAuthUser{true, dm_.sessao.NomeUsu, dm_.sessao.CodUsu}; }))
            return recusa(item(i));
    }
    return true;
}

// Last chance to change or refuse an item before it has any effect outside the screen. True lets
// it through.
bool TVendasCaixa::PreparaItem() {
    EstadoVenda& v = Venda();
    if (v.PedirPreco || v.PedirQuantidade) {
        const TipoPQ tipo = v.PedirPreco && v.PedirQuantidade ? TipoPQ::tPQ : v.PedirPreco ? TipoPQ::tP : TipoPQ::tQ;
        Currency q = cQuantidade, valor = cUnitario;
        // The form works on copies, so giving it up changes nothing. A quantity of zero or less
        // and a price of zero are taken as not filled in, and the product's own values stay.
        if (QuantidadePreco && QuantidadePreco(tipo, q, valor)) {
            if (q > Currency()) cQuantidade = q;
            if (valor != Currency()) cUnitario = valor;
        }
    }
    // Worked out after the form because both parts depend on the final quantity. The typed part is
    // passed on its own beside the whole, so that the promotion does not use up the operator's
    // discount limit.
    const Currency digitado = venda::DescontoDigitado(cQuantidade, cUnitario, cDesconto, sTipoDesc);
    const Currency desconto = digitado + venda::ReducaoPromocional(cDescontoPromocao, cQuantidade);
    // The sale refuses a discount itself, before the printer, and the refused
    // discount goes with the item so that it does not reach the next ones.
    if (auto recusa = venda::RecusaDesconto(cQuantidade * cUnitario, digitado, desconto, v.DescontoMaximo)) {
        Mostra(*recusa);
        LimpaDesconto();
        return false;
    }
    return true;
}

// Sells the delivery fee as a coupon line with no item row. It is not added to subtotalLocal_, and
// that gap is how BuscaVendaAberta recognises a fee already on the coupon. TaxaNoCupom keeps it
// from being sold twice.
void TVendasCaixa::InsereTaxaEntregaCupom() {
    EstadoVenda& v = Venda();
    if (v.CodVenda <= 0 || v.TaxaEntrega <= Currency() || v.TaxaNoCupom || ecf_.SemImpressora()) return;
    // The printer says why it refused: the coupon then lacks the fee and the checkout adds it.
    if (ecf_.VendeItemECF("TX", "TAXA ENTREGA", "II", "UN", Currency(1), v.TaxaEntrega, Currency()) != 0) return;
    v.TaxaNoCupom = true;
    v.TotalVenda = SubTotal();
    EdtTotalVenda = v.TotalVenda;
}

// Zero means that the item may be recorded, which is also the answer without a printer. For a can
// at 4,50 with 0,51 off, changed to 5 units in the form, the printer gets 5 x 4,50 with a discount
// of 2,55.
int TVendasCaixa::RegistraProduto() {
    if (ecf_.SemImpressora()) return 0;
    // The promotional reduction counts the final quantity, on the printer as on the coupon.
    const Currency desconto = venda::DescontoDigitado(cQuantidade, cUnitario, cDesconto, sTipoDesc) +
                              venda::ReducaoPromocional(cDescontoPromocao, cQuantidade);
    const int r =
        ecf_.VendeItemECF(sCodigoBarra, DescricaoImpressora(), sIndice, sUnidade, cQuantidade, cUnitario, desconto);
    if (r != 0) LimpaDesconto();
    return r;
}

// Drops a refused discount from both the working value and the field. The displayed total is then
// worked out again, or it would still show the reduced price.
void TVendasCaixa::LimpaDesconto() {
    cDesconto = EdtDescontoItem = Currency();
    EdtTotalItem = venda::TotalItemEdicao(cQuantidade, cUnitario, cDesconto, sTipoDesc);
}

// The length limit is applied before the IMEI is added, so the number is never cut. sDescricao
// itself is unchanged, and the coupon on the screen shows the full description without the IMEI.
std::string TVendasCaixa::DescricaoImpressora() const {
    std::string d = sDescricao;
    if (dm_.sessao.TamanhoDescCupom > 0) d = util::LeftStr(d, dm_.sessao.TamanhoDescCupom);
    // The IMEI follows the description whole, on a line of its own.
    if (fProdutocomIMEI_) d += "\r\nIMEI:" + IMEIPRod;
    return d;
}

void TVendasCaixa::GravaProduto() {
    EstadoVenda& v = Venda();
    // Counted before the row is written and not taken back on failure, because the printer has
    // already used that number. If item 2 is sold on the printer, refused by the database and
    // cancelled, the next one is 3 on both sides.
    ++iOrdemItens;
    // The row gets the amount of the typed discount and of the whole promotional reduction.
    const Currency desconto = venda::DescontoDigitado(cQuantidade, cUnitario, cDesconto, sTipoDesc) +
                              venda::ReducaoPromocional(cDescontoPromocao, cQuantidade);
    // The discount goes in as an amount, already worked out from whatever type was typed, hence
    // the fixed "$". VALOR stays the full unit price, which is what BuscaVendaAberta relies on
    // when it draws the lines again.
    if (!fiscal_.RegistraItemFiscal(v.CodVenda, iCodProduto, iOrdemItens, iCodVendedor, 0, 0, cQuantidade, cUnitario,
                                    desconto, "$", bPromocao)) {
        // Not recorded: the printer's item goes too, so the coupon and the sale agree.
        if (!ecf_.SemImpressora()) ecf_.CancelaItemECF(iOrdemItens);
        LimpaProduto();
        return;
    }
    ImprimeNoMemo();
}

// Draws the item and adds it to the totals. It runs only after the row is written, so a refused
// item leaves no trace on the screen.
void TVendasCaixa::ImprimeNoMemo() {
    EstadoVenda& v = Venda();
    // The register's setting decides the last cent: 0,309 at 39,90 is 12,3291, which gives 12,32
    // truncated and 12,33 rounded.
    cTotalItem = venda::TotalItemCupom(cQuantidade, cUnitario, dm_.sessao.TruncarCaixa);
    venda::LinhaItem l{iOrdemItens, sCodigoBarra, sDescricao, sUnidade, bPromocao, cQuantidade, cUnitario, cTotalItem};
    for (const std::string& s : venda::LinhasItemCupom(l)) MemoItens.push_back(s);
    const Currency ajuste = venda::ReducaoPromocional(cDescontoPromocao, cQuantidade) +
                            venda::DescontoDigitado(cQuantidade, cUnitario, cDesconto, sTipoDesc);
    if (auto linha = venda::LinhaAjusteItem(ajuste)) MemoItens.push_back(*linha);
    // The net amount is kept under the item's order so that CancelaItem can take off the same
    // figure later. For 5 x 4,50 with 2,55 off it is 19,95.
    liquidoItens_[iOrdemItens] = cTotalItem - ajuste;
    subtotalLocal_ += cTotalItem - ajuste;
    v.TotalVenda = SubTotal();
    EdtTotalVenda = v.TotalVenda;
    // Comes last because it ends the item's one-time modes and resets its fields, which the lines
    // above may still need.
    LimpaProduto();
}

// The quantity is set before each code because BuscaProduto reads it from the edit field, and a
// finished item sets it back to 1. The price carried by the group is not used: the product is
// looked up again, under the current price table.
void TVendasCaixa::InsereItensGrupo(const std::vector<TProdutos>& produtos) {
    for (const TProdutos& p : produtos) {
        EdtCodBarra = p.codigoBarras;
        EdtQuant = Currency::FromDouble(p.Quantidade);
        EntraCodigo(p.codigoBarras);
    }
}

// An empty result allows the cancellation to start, and only then does the panel change. A sale of
// a single item is turned away because it has to be cancelled whole.
std::optional<std::string> TVendasCaixa::VerificaCancelaItem() {
    const EstadoVenda& v = Venda();
    if (v.CodVenda < 1) return std::string("Venda não Aberta");
    const auto n = db::QueryInt(db::Scoped{dm_.IBTransaction()}, "SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = :VEN",
                                {{"VEN", v.CodVenda}});
    if (n == 0) return std::string("Nenhum Item Vendido");
    if (n == 1) return std::string("Venda com 1 Item, tem que cancelar a venda");
    PanelNomeProduto = "CANCELANDO ITEM";
    return std::nullopt;
}

// Cancels one item by its coupon number. The authorisation is a function, so the supervisor is
// asked only after the number was found to be valid text, and even when the item turned out not to
// be cancellable. The change is made on the printer, then in the database, then on the screen.
bool TVendasCaixa::CancelaItem(const std::string& numero, const std::function<TAuthUser()>& autentica) {
    EstadoVenda& v = Venda();
    const std::string n = util::Trim(numero);
    if (n.empty()) {
        Mostra("Digite a Ordem do Item no Cupom Fiscal");
        return false;
    }
    int ordem = 0;
    if (!sys::TryStrToInt(n, ordem)) {
        Mostra("Verifique o Número do item");
        return false;
    }
    bool cancelavel = false;
    try {
        if (const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                        "SELECT COD_PRO, CANCELADO FROM ITENS_VENDA WHERE COD_VEN = :VEN AND ORDEM = :ORDEM",
                                        {{"VEN", v.CodVenda}, {"ORDEM", ordem}})) {
            if ((*r)["CANCELADO"].AsInteger() != 0) Mostra("Este item já esta cancelado");
            else cancelavel = true;
        }
    } catch (const std::exception&) {
        cancelavel = false;
    }
    const TAuthUser sup = autentica ? autentica() : TAuthUser{};
    if (!sup.AUTORIZADO) {
        Mostra("Cancelamento não autorizado");
        return false;
    }
    if (!cancelavel) return false;
    // If the printer refuses, the sale keeps the item, so both still agree.
    if (!ecf_.SemImpressora() && ecf_.CancelaItemECF(ordem) != 0) return false;
    try {
        TransactionScope scope(dm_.IBTransaction());
        // Written in the same transaction as the cancellation, so the name of whoever authorised
        // it is kept or undone together with the change.
        dm_.GravarDadosTrasacaoUsuario(dm_.IBTransaction(), sup.USUARIO, sup.COD_USUARIO);
        // The stock is given back while the item still counts as sold; the flag is set after it.
        // CancelaVenda keeps the same order.
        fiscal_.EstoqueVenda().EstornaItens(v.CodVenda, ordem);
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("UPDATE ITENS_VENDA SET CANCELADO = 1 WHERE COD_VEN = :VEN AND ORDEM = :ORDEM");
        q.ParamByName("VEN").SetAsInteger(v.CodVenda);
        q.ParamByName("ORDEM").SetAsInteger(ordem);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        Mostra("Erro ao cancelar o item");
        return false;
    }
    MemoItens.push_back(venda::LinhaCancelamentoItem(ordem));
    // Takes off the net amount stored when the item was sold, its discount included. Dropping the
    // entry keeps the subtotal equal to the sum of the items still sold.
    subtotalLocal_ -= liquidoItens_[ordem];
    liquidoItens_.erase(ordem);
    v.TotalVenda = SubTotal();
    EdtTotalVenda = v.TotalVenda;
    PanelNomeProduto.clear();
    if (ItemCancelado) ItemCancelado(ordem);
    return true;
}

// Cancels the coupon and then the sale. With pedirSenha false the signed-in user replaces whatever
// authorisation was passed; with true, the caller must already have obtained one. False leaves the
// sale on the screen.
bool TVendasCaixa::CancelaTudo(bool pedirSenha, const TAuthUser& autorizacao) {
    EstadoVenda& v = Venda();
    TAuthUser quem = autorizacao;
    if (!pedirSenha) quem = {true, dm_.sessao.NomeUsu, dm_.sessao.CodUsu};
    if (!quem.AUTORIZADO) return false;
    const bool livre = ecf_.SemImpressora() || ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estLivre;
    if (!livre) {
        // A pre-sale's coupon is completed (subtotal, the whole paid in cash, closed)
        // before it is cancelled.
        if (v.CodPreVenda > 0) {
            // The total is paid with the register's cash index so that the coupon has nothing
            // outstanding and can be closed. A sale of 29,90 gives the printer a subtotal with
            // 0,00 of adjustment, a payment of 29,90, the closing and the cancellation.
            ecf_.SubtotalizaCupomECF(Currency());
            const int dinheiro = dm_.BuscaFormaPagamento("DN");
            if (ecf_.EfetuaFormaPagamentoECF(v.CooVenda, v.CcfVenda, v.TotalVenda, dm_.BuscaIndiceForma(dinheiro),
                                             dm_.BuscaDescricaoFormaNaECF(dinheiro)) != 0) {
                Erro("Erro ao fazer pagamento da pre venda!");
                return false;
            }
            // The pre-sale's sequence goes into the closing, which prints it in the coupon's
            // footer. A failure returns here, before the cancellation, and leaves the printer and
            // the sale as they are.
            if (fiscal_.FechaCupomNaImpressora(dm_.sessao.ModeloECF, v.DadosConsumidor.Nome,
                                               v.DadosConsumidor.Documento, v.DadosConsumidor.Endereco,
                                               static_cast<int>(v.SequenciaPreVenda),
                                               static_cast<int>(v.SequenciaOrcamento),
                                               static_cast<int>(v.SequenciaOrdemServico), v.CaixaConta, v.CooConta,
                                               v.CerConta, 0) != 0) {
                Erro("Erro fechando cupom da pre venda!");
                return false;
            }
        }
        if (ecf_.CancelaCupomECF() != 0) return false;
    }
    // A coupon with no sale on the screen has been cancelled by now, but the answer is false
    // because there was no sale to cancel.
    if (v.CodVenda <= 0) return false;
    v.SemVendaEmAndamento = true;
    // The pre-sale and the account are told before CancelaVenda, because the reset at its end sets
    // the pre-sale's code to zero.
    if (v.CodPreVenda > 0 && AtualizaPreVenda) AtualizaPreVenda(v.CodPreVenda, 2);
    if (Tag == 1 && AtualizaContaCliente) AtualizaContaCliente(v.CodContaCliente);
    return CancelaVenda(quem);
}

// Cancels the sale in the database only; the callers deal with the coupon beforehand. All the
// changes belong to one transaction, so a refusal at the last check also undoes the stock, the
// flags and the deletes. The screen is reset only after the commit.
bool TVendasCaixa::CancelaVenda(const TAuthUser& a, const std::optional<std::string>& motivo) {
    EstadoVenda& v = Venda();
    try {
        TransactionScope scope(dm_.IBTransaction());
        dm_.GravarDadosTrasacaoUsuario(dm_.IBTransaction(), a.USUARIO, a.COD_USUARIO);
        Query q(dm_.IBDatabaseServer());
        // A number the sale drew but never had authorised would be a gap once cleared:
        // it is recorded for voiding in the same unit of work.
        q.SetSQL("SELECT NFCE_NUM, NFCE_SERIE, NFCE_PROTOCOLO, COD_CAI FROM VENDAS WHERE COD_VEN = :VEN AND COD_EMP = :EMP");
        q.ParamByName("VEN").SetAsInteger(v.CodVenda);
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        // A number with a blank protocol was drawn and never authorised. A number with a protocol
        // is not recorded for voiding, and a sale with no number has nothing to record.
        const bool lacuna = !q.Eof() && !q.Fields(0).IsNull() && util::Trim(q.Fields(2).AsString()).empty();
        const int numero = lacuna ? q.Fields(0).AsInteger() : 0, serie = lacuna ? q.Fields(1).AsInteger() : 0;
        const int caixa = lacuna ? q.Fields(3).AsInteger() : 0;
        q.Close();
        // Must come before the update below, which clears the number and series from the sale. The
        // values were copied out before the query was closed, as the same query object is used
        // again here.
        if (lacuna) InsereVendaInutilizacao(q, dm_.sessao.CodEmp, caixa, serie, numero);
        // Only a sale of the signed-in company; anything else leaves all untouched.
        q.SetSQL(motivo ? "UPDATE VENDAS SET CANCELADA_VEN = 1, TOTAL_VEN = :TOTAL, CHAVE_NFCE = NULL, OFFLINE = NULL, "
                          "NFCE_NUM = NULL, NFCE_SERIE = NULL, NFCE_PROTOCOLO = NULL, OBS = :OBS "
                          "WHERE COD_VEN = :VEN AND COD_EMP = :EMP"
                        : "UPDATE VENDAS SET CANCELADA_VEN = 1, TOTAL_VEN = :TOTAL, CHAVE_NFCE = NULL, OFFLINE = NULL, "
                          "NFCE_NUM = NULL, NFCE_SERIE = NULL, NFCE_PROTOCOLO = NULL "
                          "WHERE COD_VEN = :VEN AND COD_EMP = :EMP");
        // The cancelled sale keeps the value it had on the screen. The flag set beside it is what
        // makes BuscaVendaAberta pass over this sale at the next showing.
        q.ParamByName("TOTAL").SetAsCurrency(v.TotalVenda);
        if (motivo) q.ParamByName("OBS").SetAsString(util::LeftStr(*motivo, 100));
        q.ParamByName("VEN").SetAsInteger(v.CodVenda);
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ExecSQL();
        // Throwing here abandons the whole transaction, the voiding record included, and the
        // cashier sees the general error message.
        if (q.RowsAffected() != 1) throw std::runtime_error("sale of another company");
        // The stock comes back before the items stop counting.
        fiscal_.EstoqueVenda().EstornaItens(v.CodVenda);
        q.SetSQL("UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1 WHERE COD_VEN = :VEN");
        q.ParamByName("VEN").SetAsInteger(v.CodVenda);
        q.ExecSQL();
        // What the closing wrote goes with the sale: its payment rows, its open
        // instalments (and the down payment it took itself: the sale's own
        // cash), cheques still in the drawer and the card instalments not yet
        // credited. Anything received later stays and refuses the whole
        // cancellation.
        for (const char* sql :
             {"DELETE FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :VEN",
              "DELETE FROM CONTAS_RECEBER WHERE COD_VENDA = :VEN AND COD_EMP = :EMP AND ((DTPAGTO_CTR IS NULL AND "
              "COALESCE(VLRPAGO_CTR, 0) = 0) OR (SEQUENCIA_CTR = 1 AND PARCELA_CTR = 1 AND DTPAGTO_CTR = DATA_CTR "
              "AND VENCTO_CTR = DATA_CTR AND VLRPAGO_CTR = VALOR_CTR AND COD_CAI IS NULL AND "
              "CODIGO_FORMA_PAGAMENTO IS NULL))",
              "DELETE FROM CHEQUE WHERE COD_VENDA = :VEN AND COD_EMP = :EMP AND PRIDEP_CHE IS NULL AND SEGDEP_CHE IS "
              "NULL AND PAGTODEV_CHE IS NULL AND COD_REPASSE IS NULL AND DESTINO_CHE IS NULL",
              "DELETE FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = :VEN AND COD_EMP = :EMP AND DATA_PAGAMENTO IS "
              "NULL AND COALESCE(VALOR_PAGO, 0) = 0"}) {
            q.SetSQL(sql);
            q.ParamByName("VEN").SetAsInteger(v.CodVenda);
            // The payment rows are deleted by sale code alone, so that statement has no EMP
            // parameter and setting it without the test would fail.
            if (q.FindParam("EMP")) q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
            q.ExecSQL();
        }
        RecusaSeRecebido(q, v.CodVenda, dm_.sessao.CodEmp);
        scope.Commit();
    } catch (const RecusaCancelamento& e) {
        Mostra(e.what());
        return false;
    } catch (const std::exception&) {
        Mostra("Erro ao Cancelar a Venda");
        return false;
    }
    // The code is turned into text before the reset clears it, and names the trace file of this
    // sale.
    LimpaNovaVenda(std::to_string(v.CodVenda));
    return true;
}

// ---- quick-key groups ----

void TGrupoTeclas::MostraBotoes() {
    // All ten slots are emptied first, so nothing ticked or shown for another group remains when
    // this one has fewer products.
    for (Slot& s : Slots) s = {};
    const auto linhas = db::QueryRows(db::Scoped{dm_.IBTransaction()},
                                      "SELECT T.DESCRICAO, P.DESC_CUPOM, D.* FROM GRUPO_TECLAS_DETALHES D INNER JOIN GRUPO_TECLAS T ON "
                                      "T.TECLA = D.TECLA INNER JOIN PRODUTO P ON P.COD_PRO = D.COD_PRO WHERE D.TECLA = :TECLA",
                                      {{"TECLA", std::string(1, Tecla)}});
    std::string descricao;
    for (const auto& l : linhas) {
        descricao = l["DESCRICAO"].AsString();
        const int n = l["NUMERO"].AsInteger();
        // Slots are addressed by the digit keys, so a number outside 0 to 9 has neither a key nor
        // a place in the array.
        if (n < 0 || n > 9) continue;
        Slot& s = Slots[n];
        s.visivel = true;
        s.marcado = false;
        s.descricao = l["DESC_CUPOM"].AsString();
        s.quantidade = 1;
        s.codPro = l["COD_PRO"].AsInteger();
    }
    Caption = "Grupo ( " + descricao + " )";
    Status = std::string("Pressione ") + Tecla + " Para confirmar";
}

// Works in two modes. While a quantity is being typed, digits, comma, backspace and Enter are the
// keys that act; the group's letter and Esc do nothing until Enter ends the typing. Otherwise a
// digit ticks or unticks its slot, the letter confirms and Esc cancels.
TGrupoTeclas::Resultado TGrupoTeclas::Tecla_(char t) {
    if (Foco) {
        if (t == '\r' || t == '\n') {
            Foco = false;
            Slot& s = Slots[SlotEmEdicao];
            // Text that is empty or cannot be read as a number becomes 0, which falls under the
            // rule below: the slot is unticked and its quantity goes back to 1.
            s.quantidade = sys::StrToFloatDef(QuantidadeDigitada, 0);
            // A slot left at no quantity is unticked where the cashier sees it, not dropped unseen.
            if (s.quantidade <= 0) {
                s.marcado = false;
                s.quantidade = 1;
            }
            SlotEmEdicao = -1;
            QuantidadeSelecionada = false;
        } else if (t == '\b') {
            // With the quantity still selected, backspace wipes it whole, as in an ordinary edit
            // field; after that it takes one character at a time.
            if (QuantidadeSelecionada) QuantidadeDigitada.clear();
            else if (!QuantidadeDigitada.empty()) QuantidadeDigitada.pop_back();
            QuantidadeSelecionada = false;
        } else if (std::isdigit(static_cast<unsigned char>(t)) || t == ',') {
            // The slot's quantity is shown selected: the first key typed replaces it.
            if (QuantidadeSelecionada) QuantidadeDigitada.clear();
            QuantidadeSelecionada = false;
            QuantidadeDigitada += t;
        }
        return Resultado::Nada;
    }
    // The typed letter is raised to upper case but Tecla is not, so Tecla must hold a capital for
    // the group to be confirmed.
    if (std::toupper(static_cast<unsigned char>(t)) == Tecla) {
        Produtos = GeraClasse();
        return Resultado::OK;
    }
    if (t == 27) return Resultado::Cancel;
    if (std::isdigit(static_cast<unsigned char>(t))) {
        Slot& s = Slots[t - '0'];
        if (!s.visivel) return Resultado::Nada;
        s.marcado = !s.marcado;
        if (s.marcado) {
            // In this mode one digit is enough: the slot is ticked with the quantity 1 given by
            // MostraBotoes and the list is returned at once, with no confirmation.
            if (semQuantidade_) {
                Produtos = GeraClasse();
                Foco = false;
                return Resultado::OK;
            }
            EditaQuantidade(t - '0');
        }
    }
    return Resultado::Nada;
}

// A click ticks a slot as its digit would, except that without quantities it only marks the slot
// and the letter still has to confirm. Clicking the slot being edited first accepts its quantity
// and then unticks it.
void TGrupoTeclas::Clique(int slot) {
    if (slot < 0 || slot > 9 || !Slots[slot].visivel) return;
    // The mouse is not held by Foco: a quantity being typed ends as Enter would end it.
    if (Foco) Tecla_('\r');
    Slot& s = Slots[slot];
    s.marcado = !s.marcado;
    if (!s.marcado || semQuantidade_) return;
    EditaQuantidade(slot);
}

void TGrupoTeclas::EditaQuantidade(int slot) {
    Foco = true;
    SlotEmEdicao = slot;
    // Up to three decimals without trailing zeros, so a quantity of 1 is shown as "1". The next
    // digit or comma replaces the whole text because it starts out selected.
    QuantidadeDigitada = sys::FormatFloat("0.###", Slots[slot].quantidade);
    QuantidadeSelecionada = true;
}

// Builds the list in slot order from the ticked slots, reading each product again at the moment of
// confirming. InsereItensGrupo takes the barcode and the quantity from it.
std::vector<TProdutos> TGrupoTeclas::GeraClasse() {
    std::vector<TProdutos> r;
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    for (const Slot& s : Slots) {
        // Skips unticked and hidden slots, so a group confirmed with nothing ticked gives an empty
        // list, and InsereItensGrupo then sells nothing.
        if (!s.visivel || !s.marcado || s.quantidade <= 0) continue;
        TProdutos p;
        p.CodigoProduto = s.codPro;
        p.Quantidade = s.quantidade;
        q.SetSQL("SELECT P.VALOR_PRO, P.ICMS_CF_EST, P.CODIGO_BARRA_PRO, P.DESC_CUPOM, U.DESCRICAO FROM PRODUTO P "
                 "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE P.COD_PRO = :COD");
        q.ParamByName("COD").SetAsInteger(s.codPro);
        q.Open();
        if (!q.Eof()) {
            p.Valor = q.Fields(0).AsCurrency();
            p.CodICMS = q.Fields(1).AsInteger();
            p.codigoBarras = q.Fields(2).AsString();
            p.DescCupom = q.Fields(3).AsString();
            p.Unidade = q.Fields(4).AsString();
        }
        q.Close();
        r.push_back(p);
    }
    scope.Commit();
    return r;
}

}  // namespace pos
