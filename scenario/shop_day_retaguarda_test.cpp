// The back office's day on a fresh demo station, through the real program
// started as scripts/demo starts it, driven by keys and clicks through its
// automation agent. Each step fails with its name and the screen it saw.

#include "scenario/harness.h"
#include "scenario/notas_retaguarda.h"
#include "scenario/passos_retaguarda.h"

#include <backoffice/sales/registros.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen (MV_SCENARIO_TODOS=1
// runs them all and says which pass now); none at present.
const std::map<std::string, std::string> kAindaNaoRetaguarda = {};

// One long chain on a single running program: the product registered first is bought, repriced,
// and invoiced, and its purchase is paid; the receivables, the cheque, the card and the cancelled
// payment rest on the demo's own rows. Most results are checked in the database after the program
// is stopped, so a step added between those checks can't use the screen. A change to a value typed
// early has to be followed through to the last steps.
TEST_F(ShopDay, Retaguarda) {
    Station& st = *station_;
    // Steps gets the address of the pointer, not the program, because the program is created
    // inside the first step.
    Steps steps(kAindaNaoRetaguarda, {&ret});
    // The name begins with the text searched for later, "CAFE CENARIO", and the barcode is how the
    // purchase, the invoice and the final query find the product. EAN-13 puts a check digit after
    // twelve: here the weighted sum is 54, so the digit is 6.
    const std::string nome = "CAFE CENARIO TORRADO 500G", barras = Ean13("789000000123");
    // The two sale prices differ so that the last check can tell the price formed on the purchase
    // from the one typed at registration. Quantity times cost, 24 x 9,50, gives the 228,00 used as
    // the invoice total, the payable and the amount paid; change either and all of them follow,
    // except the text "(24 bought)".
    const double preco = 18.90, novoPreco = 21.90, compra = 24, custo = 9.5;
    // A supplier and an entry type of the demo, read before the program holds the database.
    const Rows fornecedores = Sql(st, "SELECT FIRST 1 COD_FOR FROM FORNECEDOR ORDER BY COD_FOR");
    const Rows tipos = Sql(st, "SELECT FIRST 1 COD_ES FROM TIPO_ES WHERE TIPO_ES = 'E' ORDER BY COD_ES");
    // An empty code stands for a row not found, so the test body does not index an empty result
    // here; the purchase step then fails with a message that says what the demo lacks.
    const std::string fornecedor = fornecedores.empty() ? "" : fornecedores[0][0];
    // First column of the first row, or an empty string when the query gives nothing. The ORDER BY
    // in the queries passed to it makes the row chosen the same on each run.
    auto primeiro = [&st](const std::string& sql) {
        const Rows r = Sql(st, sql);
        return r.empty() ? std::string() : r[0][0];
    };
    // Field name beside the code to type in it. A vector of pairs keeps this order when the fields
    // are typed, and a register with no row leaves an empty code that the typing loop skips.
    const std::vector<std::pair<std::string, std::string>> cadastros = {
        {"cod_lab", primeiro("SELECT FIRST 1 COD_LAB FROM LABORATORIO ORDER BY COD_LAB")},
        {"Cod_sec", primeiro("SELECT FIRST 1 COD_SEC FROM SECAO ORDER BY COD_SEC")},
        {"EdtCodSetorEstoque", primeiro("SELECT FIRST 1 CODIGO FROM SETORES_ESTOQUE ORDER BY CODIGO")}};
    const std::string tipoEntrada = tipos.empty() ? "" : tipos[0][0];
    // Set in the invoice step from the authorised file and used in the database step to find the
    // note; it stays empty if the invoice step does not get that far.
    std::string chave;  // the authorised NF-e's access key

    steps.Run("retaguarda: entrar e escolher a empresa", [&] {
        // Most other back-office tests enter through EntraNaRetaguarda; here the program is
        // started and walked to the company choice by hand, so that the choice itself can be
        // examined.
        ret = std::make_unique<Program>(st, "Mirvanel");
        AteAEmpresa(*ret);
        // The screen is read before the Enter keys, because they accept the company and move on
        // from its window.
        const std::string t = ret->Text();
        Expect(t.find("MERCADO DEMONSTRA") != std::string::npos, "the demo company offered");
        ret->Keys("{Enter}{Enter}");
        PrincipalDaRetaguarda(*ret, "ADM", "the main window with the user");
        ret->Shot("ret-01-principal");
    });
    steps.Run("retaguarda: cadastrar um produto e achá-lo pelo nome", [&] {
        ret->Click("Produtos");
        Espera(*ret, R"(\| TFrmCadProduto [^\n]*\[active\])", "the product form");
        Digita(*ret, "EdtNome", nome);
        Digita(*ret, "EdtDescCupom", "CAFE CENARIO 500G");
        Digita(*ret, "EdtCodBarra", barras);
        // The registers the product belongs to, as the demo has them (Tab looks each one up).
        for (const auto& [campo, valor] : cadastros)
            if (!valor.empty()) Digita(*ret, campo, valor + "{Tab}");
        Digita(*ret, "EdtValor", Valor(preco));
        // Its taxes: ICMS group and CFOP inside and outside the state, for companies and consumers.
        ret->Click("Fiscal");
        // The first digit of a CFOP tells the kind of operation: 5 for an exit inside the state, 6
        // for one to another state. That is why the "Est" fields take 5102 and the "Fora" fields
        // 6102. The 5102 typed for a company inside the state is the one the invoice step later
        // expects to see proposed on the item.
        for (const auto& [campo, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"EdtICMSContEst", "1"}, {"EdtCFOPVEstCont", "5102"}, {"EdtICMSCFEst", "1"},
                 {"EdtCFOPVEstCF", "5102"}, {"EdtICMSContFora", "1"}, {"EdtCFOPVForaCont", "6102"},
                 {"EdtICMSCFFora", "1"}, {"EdtCFOPVForaCF", "6102"}, {"EdtNCM", "09012100"}}) {
            Digita(*ret, campo, valor + "{Tab}");
            // Messages are collected after each field, so a refused code is reported with its own
            // field and value instead of surfacing at the save, where nine fields could be to
            // blame.
            const std::string m = Junta(MensagensAgora(*ret));
            Expect(m.empty(), campo + " " + valor + ":\n" + m);
        }
        ret->Click("Produto");
        ret->Shot("ret-02-produto");
        ret->Click("BtnGravar");
        // A new product asks where it is printed before it is saved.
        Espera(*ret, R"(\| TFrmDefProduto[^\n]*\[active\])", "the product's specifications");
        ret->Click("BtnConcluir");
        EsperaSumir(*ret, R"(\| TFrmDefProduto)", "the product's specifications");
        const std::string m = Junta(MensagensAgora(*ret));
        // The fragment "rro" catches both "Erro" and "erro" without a case-insensitive search, and
        // "Preencha" catches a request to fill in a field. Other messages are tolerated here,
        // unlike the steps that demand an empty text.
        Expect(m.find("Preencha") == std::string::npos && m.find("rro") == std::string::npos, "saved:\n" + m);
        ret->Click("BtnConsultar");
        Espera(*ret, R"(\| TFrmConsProd[^\n]*\[active\])", "the product look-up");
        // By name: the field before the text is the kind of look-up.
        ret->Click("EdtCons");
        // Home first puts the list on its top entry, so the single Down lands on the second
        // whatever was selected before. The wait that follows proves it is NOME; an entry added
        // above it would stop the step there.
        ret->Keys("{Shift+Tab}{Home}{Down}");
        Espera(*ret, "ComboCons: NOME", "the look-up by name");
        Digita(*ret, "EdtCons", "CAFE CENARIO");
        ret->Click("BtnOk");
        // The row index and the current-row star are left open, since the look-up may list other
        // products whose name begins the same way.
        Espera(*ret, "\\[\\d+\\*?\\]: [^\\n]*" + Re(nome), "the product found again by name");
        ret->Shot("ret-03-produto-encontrado");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmConsProd[^\n]*\[active\])", "the product look-up");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmCadProduto)", "the product form");
    });
    steps.Run("retaguarda: entrada de compra do produto", [&] {
        Expect(!fornecedor.empty(), "a supplier in the demo");
        Expect(!tipoEntrada.empty(), "an entry type in the demo");
        // The header carries the invoice total, 228,00, ahead of the item; it is worked out from
        // the same quantity and cost typed below, so header and item agree. The number 4521 is the
        // thread to follow afterwards: the payables form proposes it, the payment list shows it
        // and the database query selects by it.
        std::string m = DigitaCabecalhoDaCompra(*ret, tipoEntrada, fornecedor, "4521", Valor(compra * custo));
        Expect(m.empty(), "the entry's header typed:\n" + m);
        // The header saved opens the item panel on the product code.
        GravaCabecalhoDaCompra(*ret);
        Digita(*ret, "EdtCodPro", barras + "{Tab}");
        Espera(*ret, "EdtNomePro: " + Re(nome), "the product's name in the item");
        // The entry type's CFOP for a purchase inside the state.
        Espera(*ret, "EdtCFOP: 1102", "the item's CFOP");
        // The helper hands back whatever messages came up while typing, and none is accepted. The
        // item is saved separately, once this check has passed.
        m = DigitaItemDaCompra(*ret, Valor(compra), Valor(custo));
        Expect(m.empty(), "the item typed:\n" + m);
        GravaItemDaCompra(*ret);
        ret->Click("BtnItens");
        Espera(*ret, "DBGrid1 \\[\\d+\\*?\\]: [^\\n]*" + Re(nome), "the item in the entry's grid");
        ret->Shot("ret-04-entrada");
        // F3 on the item: its price formed on the purchase's cost, a new sale price saved.
        ret->Keys("{F3}");
        Espera(*ret, R"(\| TFrmFormacaoPreco[^\n]*\[active\])", "the price formation");
        // Seeing 9,50 here shows that the form took its cost from the purchase being entered; the
        // product was registered without this test typing a cost.
        Espera(*ret, "EdtCusto: " + Re(Valor(custo)), "the purchase's cost in the price formation");
        Digita(*ret, "EdtPrecoVenda", Valor(novoPreco) + "{Tab}");
        // Read back after Tab, so a price reformatted or recalculated when the field is left is
        // caught before it is saved. This 21,90 is what the final database step compares with the
        // product.
        Espera(*ret, "EdtPrecoVenda: " + Re(Valor(novoPreco)), "the new sale price typed");
        ret->Shot("ret-04-formacao-preco");
        ret->Click("BtnGrava");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "prices saved:\n" + m);
        EsperaSumir(*ret, R"(\| TFrmFormacaoPreco)", "the price formation");
        ret->Click("BtnFinalizar");
        // Finishing leads to the invoice's payables: the whole total proposed, due today here.
        Espera(*ret, R"(\| TFrmLancContasPagar[^\n]*\[active\])", "the purchase's payables", 15000);
        Espera(*ret, "EdtNumDoc: 4521", "the invoice number proposed");
        Espera(*ret, "EdtValor: " + Re(Valor(compra * custo)), "the invoice total proposed");
        // The due date has to be today: the payment step lists payables without typing a period
        // and expects this one first. The date is typed as bare digits, 02/03/2026 as 02032026,
        // and the field puts the separators in.
        Digita(*ret, "EdtVencimento", Digitos(platform::sys::DateToStr(platform::sys::Date())) + "{Tab}");
        Digita(*ret, "EdtCodClassif", "1{Tab}");
        Espera(*ret, "EdtNomeClassif: FORNECEDORES", "the classification's name");
        ret->Click("BtnGravar");
        m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "the payable saved:\n" + m);
        Espera(*ret, "DBGrid1 \\[0\\*?\\]: [^\\n]*4521", "the payable in the entry's list");
        ret->Shot("ret-04-contas-pagar");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmLancContasPagar)", "the purchase's payables");
        m = Junta(MensagensAgora(*ret));
        // Leaving the payables returns to the purchase, and messages from its finishing are read
        // only now, after the payables window is gone.
        Expect(m.find("rro") == std::string::npos && m.find("Preencha") == std::string::npos, "entry closed:\n" + m);
        ret->Shot("ret-04-entrada-finalizada");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmEntradas)", "the purchase entry");
    });
    steps.Run("retaguarda: lançamento na conta, extrato e pagamento da compra", [&] {
        // Issued yesterday, due today: pending until reconciled.
        LancaNaContaCorrente(*ret, "432,10", "DEPOSITO CENARIO",
                             Digitos(platform::sys::DateToStr(platform::sys::IncDay(platform::sys::Date(), -1))));
        ret->Shot("ret-07-lancamento-cc");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmLancCC)", "the bank posting form");
        ret->Click("Consultas > Movimento > Contas Corrente > Extrato");
        Espera(*ret, R"(\| TFrmExtratoCC[^\n]*\[active\])", "the statement");
        Digita(*ret, "EdtCodConta", "1{Tab}");
        Espera(*ret, "EdtNomeConta: BANCO DA PRAÇA - CONTA MOVIMENTO", "the demo account in the statement");
        ret->Click("BtnOk");
        // COD. | CONC. | ... : the new posting pending (1).
        Espera(*ret, R"(DBGrid1 \[\d+\*?\]: \d+ \| 1 \| [^\n]*432,10[^\n]*DEPOSITO CENARIO)", "the posting pending");
        ret->Shot("ret-07-extrato");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmExtratoCC)", "the statement");
        // The payable of 4521 made by the purchase step is paid here, so this step depends on that
        // one having finished.
        ret->Click("Financeiro > Contas a Pagar > Pagamento");
        Espera(*ret, R"(\| TFrmContasPagarPag[^\n]*\[active\])", "the payment of payables");
        ret->Click("BtnOk");
        Espera(*ret, "DBGrid1 \\[0\\*?\\]: [^\\n]*4521", "the purchase's payable due today");
        // The search leaves the focus on the grid: Space selects its current (first) row.
        ret->Keys("{Space}");
        ret->Click("BtnPagar");
        Espera(*ret, R"(\| TFrmPagamento[^\n]*\[active\])", "the payment dialog");
        Espera(*ret, "ComboForma: 01-DINHEIRO", "the demo's cash form offered for payables");
        Espera(*ret, "EdtNomeConta: BANCO DA PRAÇA - CONTA MOVIMENTO", "its account");
        ret->Shot("ret-07-pagamento");
        ret->Click("BtnOk");
        // MensagensCom collects the messages up to the expected question and its aftermath, joined
        // into one text. The check needs both halves: the question was asked, and no error message
        // came with it.
        const std::string m = Junta(MensagensCom(*ret, "Confirma o Pagamento?"));
        Expect(m.find("Confirma o Pagamento?") != std::string::npos && m.find("rro") == std::string::npos,
               "the payment confirmed:\n" + m);
        EsperaSumir(*ret, R"(\| TFrmPagamento)", "the payment dialog");
        // The total falls to zero only if the list was read again after the payment and nothing
        // else is due; another demo payable due today would break this wait.
        Espera(*ret, "LTotal: 0,00", "nothing left to pay today");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmContasPagarPag)", "the payment of payables");
    });
    // The invoice sells the product made in the second step, so its name, price and taxes come
    // from there. Success is judged by the authorised XML on disk, since the send can end either
    // in that file or in a message.
    steps.Run("retaguarda: NF-e de saída ao simulador", [&] {
        // The demo's company customer, cash sale type and carrier.
        CabecalhoDaNota(*ret, "2", "1");
        Digita(*ret, "EdtCodPro", barras + "{Tab}");
        Espera(*ret, "EdtNomePro: " + Re(nome), "the product's name in the item");
        // 5102 comes from the product's own tax page, whereas the purchase of the same product
        // took 1102 from the entry type.
        Espera(*ret, "EdtCFOP: 5102", "the item's CFOP from the product");
        Digita(*ret, "EdtQuant", "2,00{Tab}");
        ret->Click("BtnGrava");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "item saved:\n" + m);
        FinalizaEEnvia(*ret);
        // The answer: the authorised file, or a message saying why not.
        auto autorizadas = [&st] {
            // Looks below both the station's home and its data folder, as the document may be
            // written under either. A name ending in -nfe.xml or -procNFe.xml is not proof of
            // authorisation: the content must also hold a protocol number, and model 55, which
            // leaves out the consumer notes of model 65.
            std::vector<std::string> v;
            for (const auto& pasta : {st.Home(), st.Data()})
                for (const auto& f : FindFiles(pasta, R"(-(nfe|procNFe)\.xml$)")) {
                    const std::string x = ReadFile(f);
                    if (x.find("<mod>55</mod>") != std::string::npos && x.find("<nProt>") != std::string::npos) v.push_back(f);
                }
            return v;
        };
        // A steady clock, so a change of the system time during the wait can neither cut it short
        // nor stretch it.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
        std::vector<std::string> xmls;
        // The search runs before the clock is looked at, so the folders are examined at least once
        // even if the time is already over. Any message met while waiting fails the step at once
        // with its text, which says more than a plain timeout would.
        while ((xmls = autorizadas()).empty() && std::chrono::steady_clock::now() < fim) {
            m = Junta(MensagensAgora(*ret));
            Expect(m.empty(), "the send's answer:\n" + m);
        }
        ret->Shot("ret-05-nfe");
        Expect(!xmls.empty(), "the authorised NF-e file below " + st.Home() + " or " + st.Data());
        const std::string xml = ReadFile(xmls.front());
        // Status 100 is the tax service's code for an authorised use; the presence of a protocol
        // alone does not tell the outcome.
        Expect(xml.find("<cStat>100</cStat>") != std::string::npos, "cStat 100 in " + xmls.front());
        std::smatch k;
        // The match holds iterators into xml, so that string has to stay alive and unchanged until
        // the key is copied out on the next line. An access key has 44 digits, and the pattern
        // takes no shorter or longer one.
        Expect(std::regex_search(xml, k, std::regex("<chNFe>(\\d{44})</chNFe>")), "the key in " + xmls.front());
        chave = k[1].str();
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "after the send:\n" + m);
        ret->Keys("{Esc}");
    });
    steps.Run("retaguarda: forma de pagamento e tipo de venda", [&] {
        ret->Click("Cadastros > Formas de Pagamentos");
        Espera(*ret, R"(\| TFrmCadFormaPagamento[^\n]*\[active\])", "the payment-form register");
        // Tab into the type list (a click would open its drop-down).
        Digita(*ret, "EdtDescricao", "CARTAO CENARIO{Tab}");
        // Tab from the description has left the focus on the type list. Home and three Downs reach
        // its fourth entry, which the wait confirms as CARTÃO; a change in the order of the list
        // shows up there and not as a wrongly typed form in the database.
        ret->Keys("{Home}{Down}{Down}{Down}");
        Espera(*ret, "ComboTipo: CARTÃO", "the card type chosen");
        // This box is what the database step later reads back as 'S' in USAR_PAF_ECF.
        ret->Click("CheckPafEcf");
        ret->Shot("ret-06-forma-pagamento");
        ret->Keys("{F6}");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "the card form saved:\n" + m);
        // A second cash form is refused with the code of the demo's.
        ret->Keys("{F5}");
        Digita(*ret, "EdtDescricao", "DINHEIRO 2{Tab}");
        ret->Keys("{Home}");
        Espera(*ret, "ComboTipo: DINHEIRO", "the cash type chosen");
        ret->Keys("{F6}");
        m = Junta(MensagensCom(*ret, "Forma de pagamento com tipo Dinheiro já cadastrada no código: 1"));
        // The refusal must name code 1, the form that already exists. That nothing was saved is
        // proved separately near the end, by counting the forms of type DN.
        Expect(m.find("Forma de pagamento com tipo Dinheiro já cadastrada no código: 1") != std::string::npos,
               "the second cash form refused:\n" + m);
        ret->Keys("{F7}{Esc}");
        EsperaSumir(*ret, R"(\| TFrmCadFormaPagamento)", "the payment-form register");
        ret->Click("Cadastros > Tipo de Venda");
        Espera(*ret, R"(\| TFrmCadTipoVenda[^\n]*\[active\])", "the sale-type register");
        Digita(*ret, "EdtDescricao", "3 VEZES CENARIO");
        Digita(*ret, "EdtQtdParc", "3{Tab}");
        // Three instalments, the first after 30 days and 30 days between them, fall due 30, 60 and
        // 90 days on. These stored numbers feed the instalment calculation near the end of the
        // test, where the 90 is checked.
        Digita(*ret, "EdtDiasPri", "30{Tab}");
        Digita(*ret, "EdtDiasEntre", "30{Tab}");
        // The Tab after the last number has moved the focus to the entry list, so the keys choose
        // its second item without a click that would drop the list down.
        ret->Keys("{Home}{Down}");
        Espera(*ret, "ComboEntrada: NÃO", "no entry");
        Digita(*ret, "EdtCodClassif", "2{Tab}");
        Espera(*ret, "EdtNomeClassif: VENDAS A PRAZO", "the classification's name");
        ret->Shot("ret-06-tipo-venda");
        ret->Keys("{F6}");
        m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "the sale type saved:\n" + m);
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmCadTipoVenda)", "the sale-type register");
    });
    steps.Run("retaguarda: receber 150,00 de duas parcelas da cliente em atraso", [&] {
        ret->Click("Financeiro > Contas a Receber > Recebimento");
        Espera(*ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
        Digita(*ret, "EdtCodCli", "53{Tab}");
        Espera(*ret, "EdtNomeCli: MARIA DAS GRA", "the demo's overdue customer");
        // This customer's open instalments are also read by the sheet and statement tests, each on
        // its own station; here two of them are settled, so the database check further down counts
        // on this step.
        Espera(*ret, "LblSituacao: NEGATIVADO", "her situation, 45 days late");
        Espera(*ret, "DBGridARec \\[2\\*?\\]: ", "her three open instalments");
        ret->Shot("ret-07-contas-receber");
        // The two oldest, each with its interest (3,75 and 1,25).
        // The search leaves the focus on the list's first row.
        ret->Keys("{Shift+Down}");
        ret->Click("BtnRec");
        Espera(*ret, R"(\| TFrmRecebimento[^\n]*\[active\])", "the settlement");
        // Two instalments of 100,00 with 3,75 and 1,25 of interest make 205,00.
        Espera(*ret, "EdtTotalLiq: 205,00", "the net of the two with their interest");
        // The amount is spent on the oldest first: 103,75 settles it whole, leaving 150,00 -
        // 103,75 = 46,25 for the second. The second owed 101,25, so 55,00 stays open. These three
        // figures are what the grids and the database are checked for.
        Digita(*ret, "EdtValorRec", "150,00{Tab}");
        ret->Shot("ret-07-recebimento");
        ret->Click("BtnOk");
        const std::string m = Junta(MensagensCom(*ret, "Confirma o Recebimento?"));
        Expect(m.find("Confirma o Recebimento?") != std::string::npos && m.find("rro") == std::string::npos,
               "the settlement confirmed:\n" + m);
        EsperaSumir(*ret, R"(\| TFrmRecebimento)", "the settlement");
        Espera(*ret, "DBGridRec \\[1\\*?\\]: [^\\n]*46,25", "the two received, the second in part");
        // After the settlement the form shows the received list; the open ones are on the other
        // page, which must be brought up before its grid is read.
        ret->Click("A Receber");
        // What the amount did not reach stays open under the second's code, next sequence.
        Espera(*ret, "DBGridARec \\[\\d\\*?\\]: [^\\n]*\\| 2 \\| [^\\n]*\\| 55,00 \\|", "the pending 55,00");
        ret->Shot("ret-07-parcela-pendente");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmContasRecRec)", "the receipt screen");
    });
    steps.Run("retaguarda: depósito do cheque do dia", [&] {
        ret->Click("Financeiro > Cheque > Depósito");
        Espera(*ret, R"(\| TFrmDeposito[^\n]*\[active\])", "the cheque deposit");
        ret->Click("BtnOk");
        // The list is asked for without typing dates, so the demo's cheque has to be due on the
        // day the test runs.
        Espera(*ret, "DBGrid \\[0\\*?\\]: [^\\n]*250,00", "the demo's cheque due today");
        Espera(*ret, "LTotalGeral: 250,00", "the listed total");
        // The cheque must be ticked before the deposit is confirmed, and the account is looked up
        // by Tab; its name is awaited so that the confirmation is not clicked ahead of it.
        ret->Click("CheckSel");
        Digita(*ret, "EdtCodConta", "1{Tab}");
        Espera(*ret, "EdtNomeConta: BANCO DA PRAÇA - CONTA MOVIMENTO", "the deposit account");
        ret->Shot("ret-07-deposito");
        ret->Click("BtnConf");
        const std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the deposit made:\n" + m);
        // The total back at zero shows the list was read again without the cheque. That it went to
        // account 1 is checked in the database after the program has stopped.
        Espera(*ret, "LTotalGeral: 0,00", "the deposited cheque left the list");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmDeposito)", "the cheque deposit");
    });
    // ---- card receivables: the demo's open card instalment received (no bank account) ----
    steps.Run("retaguarda: recebimento da parcela do cartão", [&] {
        ret->Click("Financeiro > Contas a Receber Adm.Cartão > Recebimento");
        Espera(*ret, R"(\| TFrmRECADM[^\n]*\[active\])", "the card receipt");
        Digita(*ret, "EdtCodAdm", "61{Tab}");
        Espera(*ret, "EdtNomeAdm: REDE DEMO", "the demo's card administrator");
        ret->Click("BtnOk");
        // The row must hold the gross 200,00 and, after it, the net 194,00; the 6,00 between them
        // is 3 % of the gross. It is the net that the database is later expected to hold as
        // received.
        Espera(*ret, "DBGrid1 \\[0\\*?\\]: [^\\n]*200,00[^\\n]*194,00", "the demo's card instalment and its net value");
        ret->Click("BtnSel");
        ret->Click("BtnRec");
        Espera(*ret, R"(\| TFrmCtrAdmRec[^\n]*\[active\])", "the card receipt dialog");
        ret->Shot("ret-07-recebimento-cartao");
        ret->Click("BtnOK");
        const std::string m = Junta(MensagensCom(*ret, "Confirma o Recebimento?"));
        Expect(m.find("Confirma o Recebimento?") != std::string::npos && m.find("rro") == std::string::npos,
               "the card receipt confirmed:\n" + m);
        EsperaSumir(*ret, R"(\| TFrmCtrAdmRec)", "the card receipt dialog");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmRECADM)", "the card receipt");
    });
    // ---- end of the card receivables ----
    // ---- payables: the payment of the demo's paid payable (code 901) cancelled from the
    // payables lookup in its cancellation mode (Financeiro > Contas a Pagar > Cancelamento).
    steps.Run("retaguarda: cancelamento do pagamento de uma conta paga", [&] {
        ret->Click("Financeiro > Contas a Pagar > Cancelamento");
        Espera(*ret, R"(\| TFrmConsLancPagar[^\n]*\[active\])", "the payables lookup for cancellations");
        // The kind of look-up chosen in the combo's list.
        ret->Click("ComboCons");
        // The click opened the list, so the arrows move inside it and Enter closes it on the third
        // entry. Without the Enter the drop-down could still be open when the code is typed.
        ret->Keys("{Home}{Down}{Down}{Enter}");
        Espera(*ret, "ComboCons: CÓDIGO", "the look-up by code");
        Digita(*ret, "EdtCod", "901");
        ret->Click("BtnOk");
        Espera(*ret, "DBGrid1 \\[0\\*?\\]: [^\\n]*300,00", "the paid payable listed");
        ret->Shot("ret-08-cancelamento-pagamento");
        // In this mode, choosing the listed row leads to the cancellation of its payment, with the
        // amount paid shown before anything is confirmed.
        ret->Click("BtnLocalizar");
        Espera(*ret, R"(\| TFrmCancelaPagto[^\n]*\[active\])", "the payment cancellation");
        Espera(*ret, "EdtValorPago: 300,00", "the amount paid shown");
        ret->Click("BtnOk");
        const std::string m = Junta(MensagensCom(*ret, "Confirma o Cancelamento?"));
        Expect(m.find("Confirma o Cancelamento?") != std::string::npos && m.find("rro") == std::string::npos,
               "the cancellation confirmed:\n" + m);
        // Confirming does not close the dialog here; it has to be left by its own button before
        // the lookup behind it can be used.
        ret->Click("BtnCancela");
        EsperaSumir(*ret, R"(\| TFrmCancelaPagto)", "the payment cancellation");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmConsLancPagar)", "the payables lookup");
    });
    // ---- end of the payment cancellation.
    steps.Run("retaguarda: estoque e preço mudaram", [&] {
        // From here on the test reads only the database. Stopping first also checks that the
        // program ends properly on the signal, and lets it finish with the file before the results
        // are read.
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows r = Sql(st, "SELECT COD_PRO, VALOR_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", barras}});
        Expect(!r.empty(), "the product in the database");
        // Half a cent of tolerance: enough for a binary fraction such as 21.90, too little to let
        // a price one cent off pass.
        Expect(std::fabs(Db(r[0][1]) - novoPreco) < 0.005, "the price " + r[0][1] + " (" + Valor(preco) + " when made)");
        // A new product's stock is what was bought: the invoice typed in "Emissão" books no stock
        // (a sale or an other exit does, and the invoice may be made of them).
        const double e = Estoque(st, r[0][0]);
        // Stock is compared to half a thousandth, finer than the money, because quantities carry
        // three decimals. The two units on the invoice must not have been taken off: 24 is
        // expected, not 22.
        Expect(std::fabs(e - compra) < 0.0005, "the stock " + std::to_string(e) + " (24 bought)");
        const Rows nf = Sql(st, "SELECT TRIM(PROTOCOLO_NFE) FROM NOTA_FISCAL WHERE CHAVE_ACESSO_NFE = :C", {{"C", chave}});
        // Searching by the key read from the XML ties the stored note to the file that was
        // authorised; the trim keeps a protocol of blanks from counting as one.
        Expect(!nf.empty() && !nf[0][0].empty(), "the note's key " + chave + " and protocol stored");
        const Rows pago = Sql(st, "SELECT VALOR_PAGO_CTP, COD_ENTRADA FROM CONTAS_PAGAR WHERE NUM_DOC_CTP = '4521'");
        // The payable must be the sole one with this number, paid at 228,00, and still hold the
        // code of the entry it came from.
        Expect(pago.size() == 1 && std::fabs(Db(pago[0][0]) - compra * custo) < 0.005 && !pago[0][1].empty(),
               "the purchase's payable paid whole");
        const Rows lan = Sql(st, "SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE HISTORICO_LAN = 'DEPOSITO CENARIO'");
        // The value 1 is the same pending mark the statement showed in its second column, so
        // screen and table are checked for the same state.
        Expect(lan.size() == 1 && lan[0][0] == "1", "the posting stored pending");
        const Rows che = Sql(st, "SELECT COD_CONTA FROM CHEQUE WHERE NUMERO_CHE = '000101' AND PRIDEP_CHE = CURRENT_DATE");
        Expect(che.size() == 1 && che[0][0] == "1", "the demo's cheque deposited into account 1");
        const Rows c = Sql(st, "SELECT PRECO_CUSTO FROM PRODUTO WHERE COD_PRO = :P", {{"P", r[0][0]}});
        Expect(!c.empty() && std::fabs(Db(c[0][0]) - custo) < 0.005, "the cost from the purchase: " + (c.empty() ? "" : c[0][0]));
    });
    // ---- payables: the cancelled payment is open again, its six payment columns empty.
    steps.Run("retaguarda: o pagamento cancelado reabre a conta", [&] {
        const Rows r = Sql(st, "SELECT DTPAGTO_CTP, VALOR_PAGO_CTP, CODIGO_FORMA_PAGAMENTO, VALOR_CTP FROM CONTAS_PAGAR"
                               " WHERE COD_CPT = 901");
        // An unset column is expected as empty text. The payment date, the amount paid and the
        // payment form must be cleared, while the payable's own 300,00 must survive the
        // cancellation.
        Expect(r.size() == 1 && r[0][0].empty() && r[0][1].empty() && r[0][2].empty() &&
                   std::fabs(Db(r[0][3]) - 300) < 0.005,
               "the payable 901 open again with its amount");
    });
    // ---- end of the payment cancellation's check.
    steps.Run("retaguarda: a baixa e a parcela pendente gravadas", [&] {
        // The assertions depend on this order: rows 0 and 1 are the two instalments settled, row 2
        // the untouched third, and row 3 the remainder. The remainder comes last only while its
        // due date is not earlier than the third's.
        const Rows r = Sql(st, "SELECT SEQUENCIA_CTR, VALOR_CTR, VLRPAGO_CTR, DTPAGTO_CTR FROM CONTAS_RECEBER "
                               "WHERE COD_CLI = 53 ORDER BY VENCTO_CTR, SEQUENCIA_CTR");
        // The count is checked before row 3 is read by index. Three rows would mean that the rest
        // of the second instalment was not written as a new one.
        Expect(r.size() == 4, std::to_string(r.size()) + " rows of the customer (3 and the pending one)");
        Expect(std::fabs(Db(r[0][2]) - 103.75) < 0.005 && std::fabs(Db(r[1][2]) - 46.25) < 0.005,
               "paid " + r[0][2] + " and " + r[1][2]);
        Expect(r[3][0] == "2" && std::fabs(Db(r[3][1]) - 55) < 0.005 && r[3][3].empty(),
               "the pending 55,00 open with sequence 2: " + r[3][0] + " " + r[3][1]);
    });
    steps.Run("retaguarda: a forma e o parcelamento gravados", [&] {
        const Rows f = Sql(st, "SELECT TIPO, TABELA_PRECO, USAR_PAF_ECF FROM FORMAS_PAGAMENTO WHERE DESCRICAO = 'CARTAO CENARIO'");
        Expect(f.size() == 1 && f[0][0] == "CA" && f[0][1] == "-1" && f[0][2] == "S", "the card form as typed");
        // Still a single cash form, so the one refused earlier left no row behind.
        Expect(Sql(st, "SELECT CODIGO FROM FORMAS_PAGAMENTO WHERE TIPO = 'DN'").size() == 1, "one cash form");
        const Rows t = Sql(st, "SELECT QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, POSSUI_ENTRADA FROM TIPO_VENDA "
                               "WHERE NOME_TPV = '3 VEZES CENARIO'");
        Expect(t.size() == 1 && t[0][3] == "N", "the sale type saved without an entry");
        // The split the sale closing applies: 100,00 in 3 puts the cent left over on the first.
        backoffice::sales::PlanoVenda plano{std::stoi(t[0][0]), std::stoi(t[0][1]), std::stoi(t[0][2]), false, 0};
        // A fixed day instead of today keeps the dates the same on every run; 90 days after 2
        // March 2026 is 31 May.
        const auto dia = platform::sys::EncodeDate(2026, 3, 2);
        // The amount is in cents: 10000 divided by 3 is 3333 with 1 over, and that cent goes to
        // the first instalment. The sum must come back to 10000, which three equal shares of 3333
        // would miss.
        const auto p = backoffice::sales::Parcelamento(10000, plano, dia);
        Expect(p.size() == 3 && p[0].centavos == 3334 && p[1].centavos == 3333 && p[2].centavos == 3333,
               "100,00 in 3 gives 33,34, 33,33, 33,33");
        // Subtracting the two dates gives days: 30 to the first instalment, then twice 30 between
        // them.
        Expect(static_cast<int>(p[2].vencimento - dia) == 90, "the third due 90 days on");
    });
    // ---- card receivables: the instalment received at its net value ----
    steps.Run("retaguarda: a parcela do cartão recebida", [&] {
        const Rows r = Sql(st, "SELECT VALOR_PAGO FROM CONTAS_RECEBER_ADM_CARTAO WHERE DOCUMENTO = 'CF 610' "
                               "AND DATA_PAGAMENTO = CURRENT_DATE");
        // The amount received is the net shown in the list, not the gross of 200,00.
        Expect(r.size() == 1 && std::fabs(Db(r[0][0]) - 194) < 0.005, "the card instalment received at 194,00");
    });
    // ---- end of the card receivables ----
    if (ret) ret->Stop();
}

// The station settings: a new checkout station with its payment-form index,
// the print locations seeded on opening and a quick-key group.
TEST_F(ShopDay, RetaguardaEstacoes) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});

    steps.Run("estações: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("estações: cadastrar um caixa com o índice da forma de pagamento", [&] {
        ret->Click("Cadastros > Caixa");
        Espera(*ret, R"(\| TFrmCadCaixa [^\n]*\[active\])", "the stations register");
        // Station 2 is new; the tests elsewhere use station 1, which the demo brings. Its code
        // reappears in the queries at the end of this test.
        Digita(*ret, "cod_cai", "2");
        Digita(*ret, "EdtDescricao", "CAIXA CENARIO");
        Digita(*ret, "EdtTamDesc", "29");
        ret->Shot("ret-estacoes-01-caixa");
        ret->Click("BtnGravar");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "station saved:\n" + m);
        // The index page belongs to the station on the form, so the station is saved before a
        // payment form is tied to it.
        ret->Click("Índice Formas Pagamentos");
        Digita(*ret, "EdtCodForma", "1{Tab}");
        Espera(*ret, R"(EdtNomeForma: \S)", "the payment form's name");
        Digita(*ret, "EdtIndiceForma", "01");
        Digita(*ret, "EdtDescricaoECF", "DINHEIRO");
        ret->Click("BtnGravaForma");
        m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "index saved:\n" + m);
        ret->Shot("ret-estacoes-02-indices");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmCadCaixa)", "the stations register");
    });
    steps.Run("estações: locais de impressão criados ao abrir", [&] {
        ret->Click("Configurações > Restaurante > Locais de Impressão");
        Espera(*ret, R"(\| TfrmRestLocaisImpressao[^\n]*\[active\])", "the print locations");
        // The test types no location: both names must be there from the mere opening of the
        // window.
        Espera(*ret, "COPA", "the standard location COPA");
        Espera(*ret, "COZINHA", "the standard location COZINHA");
        ret->Shot("ret-estacoes-03-locais");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TfrmRestLocaisImpressao)", "the print locations");
    });
    steps.Run("estações: grupo de teclas", [&] {
        ret->Click("Cadastros > Produto > Grupos de Teclas");
        Espera(*ret, R"(\| TfrmCadTeclasAtalho[^\n]*\[active\])", "the quick-key groups");
        Digita(*ret, "edtTecla", "Q");
        Digita(*ret, "edtDescricao", "BEBIDAS");
        ret->Click("BtnGravar");
        const std::string m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "group saved:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TfrmCadTeclasAtalho)", "the quick-key groups");
    });
    steps.Run("estações: gravado no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows c = Sql(st, "SELECT DESC_CAI, CASAS_DECIMAIS, INDICE_GER_OS FROM CAIXA WHERE COD_CAI = 2 AND COD_EMP = 1");
        // The description was typed, but the two numbers were not: they are the values the
        // register fills in by itself for a new station.
        Expect(!c.empty() && c[0][0] == "CAIXA CENARIO" && c[0][1] == "2" && c[0][2] == "1", "the new station's row");
        const Rows i = Sql(st, "SELECT INDICE, DESCRICAO_ECF FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = 2 AND COD_FORMA = 1");
        Expect(!i.empty() && i[0][1] == "DINHEIRO", "the station's payment-form index");
        // The count would be above 2 if opening the window had written a location twice.
        const Rows l = Sql(st, "SELECT COUNT(*) FROM REST_LOCAIS_IMP WHERE COD_EMP = 1 AND DESCRICAO IN ('COPA', 'COZINHA')");
        Expect(!l.empty() && l[0][0] == "2", "COPA and COZINHA once each");
        const Rows t = Sql(st, "SELECT DESCRICAO FROM GRUPO_TECLAS WHERE TECLA = 'Q'");
        Expect(!t.empty() && t[0][0] == "BEBIDAS", "the quick-key group");
    });
    if (ret) ret->Stop();
}

// The customer register: a CPF of ten digits refused with its message, a good
// one saved under the next code, and the customer found again in the lookup
// with its credit situation.
TEST_F(ShopDay, RetaguardaClientes) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    // The look-up searches by the first words of this name, and the final query asks for the whole
    // of it.
    const std::string nome = "CLIENTE CENARIO DA SILVA";

    steps.Run("clientes: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("clientes: CPF inválido recusado, válido gravado e achado na consulta com a situação", [&] {
        ret->Click("Cadastros > Cliente > Cliente");
        Espera(*ret, R"(\| TFrmCadCli [^\n]*\[active\])", "the customer register");
        Digita(*ret, "EdtNome", nome);
        Digita(*ret, "EdtFant", "CENARIO");
        Digita(*ret, "cod_cla", "1{Tab}");
        Espera(*ret, R"(EdtNomeCla: \S)", "the class's name");
        Digita(*ret, "EdtCodConvenio", "1{Tab}");
        Espera(*ret, R"(EdtNomeConvenio: \S)", "the agreement's name");
        Digita(*ret, "EdtCNPJ", "1234567890");
        ret->Click("BtnGravar");
        std::string m = Junta(MensagensCom(*ret, "CPF Inválido! Deve possuir 11 dígitos."));
        // The save must stop at the length, with the form still open, because the number is
        // corrected in place and saved from the same screen.
        Expect(m.find("CPF Inválido! Deve possuir 11 dígitos.") != std::string::npos, "ten digits refused:\n" + m);
        ret->Shot("ret-clientes-01-cpf-recusado");
        // Besides having eleven digits, this number satisfies the CPF check digits. The first nine
        // give a weighted sum of 162, remainder 8 by 11, so 11 - 8 = 3; with the 3 added the sum
        // is 204, remainder 6, so 5. Changing any digit means working out the last two again.
        Digita(*ret, "EdtCNPJ", "11144477735");
        ret->Click("BtnGravar");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("Inválido") == std::string::npos && m.find("rro") == std::string::npos, "saved:\n" + m);
        // The code was not typed by the test, so its appearance shows that the customer was
        // written and numbered.
        Espera(*ret, R"(cod_cli: \d+)", "the new customer's code");
        ret->Shot("ret-clientes-02-gravado");
        ret->Click("BtnConsultar");
        Espera(*ret, R"(\| TFrmConsCli[^\n]*\[active\])", "the customer look-up");
        Espera(*ret, "ComboCons: NOME", "the look-up by name");
        Digita(*ret, "EdtCons", "CLIENTE CENARIO");
        ret->Click("BtnOk");
        // The situation has to stand before the name on the same row, so an OK elsewhere on the
        // screen does not satisfy the pattern.
        Espera(*ret, "\\[\\d+\\*?\\]: [^\\n]*OK[^\\n]*" + Re(nome), "the customer found with its situation");
        ret->Shot("ret-clientes-03-consulta");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmConsCli)", "the customer look-up");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmCadCli)", "the customer register");
    });
    steps.Run("clientes: gravado no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows c = Sql(st, "SELECT CNPJ_CLI, FJ_CLI, COD_CLA, COD_CON FROM CLIENTE WHERE NOME_CLI = :N", {{"N", nome}});
        // A single row shows that the refused attempt saved nothing. The number was typed as bare
        // digits and is stored with its punctuation, and a CPF makes the customer an F.
        Expect(c.size() == 1 && c[0][0] == "111.444.777-35" && c[0][1] == "F" && c[0][2] == "1" && c[0][3] == "1",
               "the customer's row, once");
    });
    if (ret) ret->Stop();
}

// ---- Customer statement ----
// "&Extrato" on the demo's overdue customer: the 40-column statement from the
// station's Report folder opens in the preview.
TEST_F(ShopDay, RetaguardaExtrato) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("extrato: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("extrato: 40 colunas da cliente em atraso na visualização", [&] {
        ret->Click("Financeiro > Contas a Receber > Recebimento");
        Espera(*ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
        Digita(*ret, "EdtCodCli", "53{Tab}");
        // Row 2 is the third, so waiting for it makes sure the whole list is loaded before the
        // statement is asked for.
        Espera(*ret, "DBGridARec \\[2\\*?\\]: ", "her three open instalments");
        ret->Click("BtnExt");
        const std::string m = Junta(MensagensCom(*ret, "Imprimir em 40 colunas?"));
        // A missing template would also raise a message, so the collected text must hold the
        // question and must not hold "não encontrado".
        Expect(m.find("Imprimir em 40 colunas?") != std::string::npos && m.find("não encontrado") == std::string::npos,
               "the kind asked, the template found:\n" + m);
        // The class is matched by a part of its name anywhere on the window's line, which leaves
        // room for a longer class name around it.
        Espera(*ret, R"(\| [^\n]*PreviewForm[^\n]*\[active\])", "the statement's preview");
        ret->Shot("ret-extrato-01-visualizacao");
    });
    if (ret) ret->Stop();
}
// ---- end of customer statement ----

// ---- Customer sheet ----
// "Ficha do Cliente" on the demo's overdue customer: her open instalments 45
// and 15 days late and one not due, with 2,5 % a month past 5 grace days,
// give 305,00 pending, an average delay of 20 days and "NEGATIVADO".
TEST_F(ShopDay, RetaguardaFichaCliente) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("ficha: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("ficha: pendências com juros, atraso médio e situação da cliente em atraso", [&] {
        ret->Click("Consultas > Movimento > Ficha do Cliente");
        Espera(*ret, R"(\| TFrmFichaCliente[^\n]*\[active\])", "the customer sheet");
        Digita(*ret, "EdtCodCli", "53{Tab}");
        Espera(*ret, "EdtNomeCli: MARIA DAS GRA", "her name");
        ret->Click("BtnOK");
        // Three instalments of 100,00 with interest on the two late ones: 2,5 % a month is 2,50
        // per 30 days, so 45 days cost 3,75 and 15 days 1,25. The grace days decide whether
        // interest is due but are not taken off the count, or the total would be less than 305,00.
        Espera(*ret, "LblPendencias: 305,00", "the pending total with the late interest");
        // The instalment not yet due counts as zero days and still enters the division: (45 + 15 +
        // 0) / 3 = 20. Over the late ones alone it would be 30.
        Espera(*ret, "LblAtrasoMedio: 20", "the average delay");
        Espera(*ret, "LblSituacao: NEGATIVADO", "her situation");
        ret->Shot("ret-ficha-01-cliente");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmFichaCliente)", "the customer sheet");
    });
    if (ret) ret->Stop();
}
// ---- end of customer sheet ----

// ---- Seller commissions ----
// The demo seller's sale of yesterday commissioned from the menu's generation:
// 2 x 25,00 without discount at her base 4 % and 50,00 less 7,00 (14 %, above
// every band) at the highest band's 2 %; a second run writes nothing new.
TEST_F(ShopDay, RetaguardaComissoes) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("comissões: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("comissões: gerar as de ontem duas vezes", [&] {
        ret->Click("Utilitários > Gerar Comissão de Vendedores");
        Espera(*ret, R"(\| TfrmComissoesVendedores [^\n]*\[active\])", "the commission generation");
        // The sale to be commissioned is from the day before, so the first date is moved back; the
        // formatted date is then read from the field before generating.
        Digita(*ret, "EdtDataIni", Digitos(platform::sys::DateToStr(platform::sys::IncDay(platform::sys::Date(), -1))));
        Espera(*ret, "EdtDataIni: " + Re(platform::sys::DateToStr(platform::sys::IncDay(platform::sys::Date(), -1))),
               "yesterday as the first date");
        ret->Click("BtnGerar");
        ret->Shot("ret-comissoes-01-geradas");
        // The same period again, with nothing changed in between: the database step relies on this
        // second run to show that items already commissioned are not taken twice.
        ret->Click("BtnGerar");
        ret->Shot("ret-comissoes-02-segunda");
    });
    steps.Run("comissões: gravadas uma vez no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows c = Sql(st, "SELECT VENDEDOR, TOTAL_VENDAS, TOTAL_COMISSOES, PAGO FROM COMISSOES");
        // The first 50,00 at 4 % gives 2,00; the second, 50,00 less 7,00, gives 43,00 at 2 %, or
        // 0,86. Together 2,86, while the sales total stays at the gross 100. A repeated generation
        // would show as a second row or a doubled figure.
        Expect(c.size() == 1 && c[0][0] == "2" && c[0][1] == "100" && c[0][2] == "2,86" && c[0][3] == "N",
               "one generation of the demo seller: " + std::to_string(c.size()) + " rows" +
                   (c.empty() ? "" : ", " + c[0][0] + " " + c[0][1] + " " + c[0][2] + " " + c[0][3]));
        const Rows i = Sql(st, "SELECT COUNT(*) FROM COMISSOES_VENDAS_ITENS");
        Expect(i.size() == 1 && i[0][0] == "2", "her two items");
    });
    if (ret) ret->Stop();
}
// ---- end of seller commissions ----

// ---- Boleto remittances: the manager lists the demo's generated and open
// remittances of its issuer, and the open one takes the customer's free boleto.
TEST_F(ShopDay, RetaguardaRemessas) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});

    // Made in the generation step and used again at the end to open the file, so it lives outside
    // the steps.
    std::string nomeRemessa;
    steps.Run("remessas: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("remessas: a aberta recebe o boleto livre da cliente", [&] {
        AbreGerenciadorDeRemessas(*ret);
        Espera(*ret, "CmbCedente: 001 - 4567.MERCADO DEMONSTRACAO LTDA", "the demo's issuer");
        Espera(*ret, R"(DBGrid1 \[0\*?\]: 1 \| 1 \| GERADA)", "the generated remittance");
        Espera(*ret, R"(DBGrid1 \[1\*?\]: 2 \| 2 \| ABERTA)", "the open remittance");
        ret->Shot("ret-remessas-01-gerenciador");
        // The list has the focus once loaded.
        ret->Keys("{Down}");
        // Here the star is required, not optional: it marks the current row, and the edit button
        // works on that row. Waiting for it keeps the click from opening the first remittance.
        Espera(*ret, R"(DBGrid1 \[1\*\]: 2 \| 2 \| ABERTA)", "the open remittance chosen");
        ret->Click("BtnEditar");
        Espera(*ret, R"(\| TfrmCadRemessa [^\n]*\[active\])", "the remittance's contents");
        Espera(*ret, R"(DBGrid1 \[0\*?\]: \d+ \| \d+ \| 53 \| MARIA)", "its one boleto");
        ret->Click("BtnAcrescentar");
        // The candidates are shown in a second grid, so the wait on DBGrid2 tells that they have
        // been loaded before all the pending ones are added.
        Espera(*ret, R"(DBGrid2 \[0\*?\]: \d+ \| \d+ \| )", "the free boleto among the candidates");
        ret->Click("BtnAcrescentarPendentes");
        Espera(*ret, R"(DBGrid1 \[1\*?\]: \d+ \| \d+ \| 53 \| MARIA)", "its two boletos");
        ret->Shot("ret-remessas-02-boletos");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmCadRemessa)", "the remittance's contents");
    });
    steps.Run("remessas: gerar o arquivo CNAB 400 da aberta", [&] {
        // Back from the contents window, the current row is checked again, since generating
        // applies to it and the first remittance is already generated.
        Espera(*ret, R"(DBGrid1 \[1\*\]: 2 \| 2 \| ABERTA)", "the open remittance still chosen");
        ret->Click("BtnGerar");
        const std::string m = Junta(MensagensCom(*ret, "Gerado com sucesso em :"));
        // The date in the name is today's in six digits: on 2 March 2026 the file is 2A020326.rem.
        nomeRemessa = "2A" + platform::sys::FormatDateTime("ddmmyy", platform::sys::Date()) + ".rem";
        Expect(m.find("Gerado com sucesso em :") != std::string::npos && m.find(nomeRemessa) != std::string::npos,
               "the file generated:\n" + m);
        // The message names the folder the file is in, not the setting's Windows path.
        Expect(m.find(st.Data() + "c/MVNFCe/Remessas/Cedente001/" + nomeRemessa) != std::string::npos &&
                   m.find("c:\\") == std::string::npos && m.find("C:\\") == std::string::npos,
               "the real folder named:\n" + m);
        // The same row changes from ABERTA to GERADA, which shows that the state was saved and the
        // list refreshed.
        Espera(*ret, R"(DBGrid1 \[1\*?\]: 2 \| 2 \| GERADA)", "the remittance generated");
        ret->Shot("ret-remessas-03-gerada");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmGerenciaRemessas)", "the remittance manager");
    });
    steps.Run("remessas: importar o retorno do banco com a primeira parcela paga", [&] {
        // The bank's CNAB 400 return: the issuer's payee, boleto 1 settled (occurrence 06) for 100,00.
        const std::string pasta = st.Data() + "c/MVNFCe/Retornos/";
        // An output stream does not create folders; without this the file would silently fail to
        // open and the import would find nothing.
        std::filesystem::create_directories(pasta);
        // Of today: a payment cannot precede its title, nor lie years from its file.
        const std::string hoje6 = platform::sys::FormatDateTime("ddmmyy", platform::sys::Date());
        // Each pair is a column, counted from 1, and the text to put there, so a record is
        // described by its filled positions. The three records are header, one title and trailer,
        // numbered from column 395. The amount is in cents: 0000000010000 is 100,00. The unnamed
        // stream is destroyed at the end of the statement, so the file is flushed and closed
        // before the program opens it.
        std::ofstream(pasta + "CB281201.RET", std::ios::binary)
            << Linha400({{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"}, {77, "237"}, {95, hoje6},
                         {395, "000001"}})
            << Linha400({{1, "10211222333000181"}, {71, "00000000001"}, {109, "06" + hoje6}, {153, "0000000010000"},
                         {254, "0000000010000"}, {395, "000002"}})
            << Linha400({{1, "9"}, {395, "000003"}});
        AbreGerenciadorDeRemessas(*ret);
        AbreRetorno(*ret, "CB281201.RET");
        // Before importing, the line must already say that the title was recognised as the demo's
        // boleto and would be settled.
        Espera(*ret, R"(DBGrid1 \[0\*?\]:  \| 00000000001 \| [^\n]*baixada)", "the settled title, its boleto found");
        ret->Shot("ret-remessas-04-retorno");
        ret->Click("BtnImportar");
        const std::string m = Junta(MensagensCom(*ret, "Importado com exito"));
        Expect(m.find("Importado com exito") != std::string::npos, "the return imported:\n" + m);
        FechaRetorno(*ret);
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmGerenciaRemessas)", "the remittance manager");
        // The import has to move the file, not copy it: one renamed file in backups and none left
        // under the old name, so the same return is not waiting to be imported again.
        Expect(FindFiles(pasta + "backups", R"(^Importado\d{12}\.ret$)").size() == 1 &&
                   !std::filesystem::exists(pasta + "CB281201.RET"),
               "the file moved to backups");
    });
    steps.Run("remessas: gravado no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows r = Sql(st, "SELECT COUNT(*) FROM REMESSAS_BOLETOS WHERE COD_REMESSA = 2");
        Expect(r.size() == 1 && r[0][0] == "2", "two boletos in the open remittance");
        const Rows livres = Sql(st, "SELECT COUNT(*) FROM BOLETOS WHERE REMESSA IS NULL");
        Expect(livres.size() == 1 && livres[0][0] == "0", "no boleto left out of a remittance");
        const Rows br = Sql(st, "SELECT COUNT(*) FROM BOLETOS WHERE REMESSA = 2 AND STATUS = 'BR'");
        // Both the boleto that was already there and the one added must carry the new mark.
        Expect(br.size() == 1 && br[0][0] == "2", "the remittance's boletos marked BR");
        const std::string arquivo = ReadFile(st.Data() + "c/MVNFCe/Remessas/Cedente001/" + nomeRemessa);
        // The position of the first line break measures the record: found at 400, the first line
        // has exactly 400 characters. The first nine show that it is a remittance header.
        Expect(!arquivo.empty() && arquivo.substr(0, 9) == "01REMESSA" && arquivo.find("\r\n") == 400,
               "a CNAB 400 file in the company's remittance folder");
        // The payment is checked on the boleto itself, with the amount and date the return file
        // carried.
        const Rows pago = Sql(st, "SELECT COUNT(*) FROM BOLETOS WHERE NOSSO_NUMERO = '1' AND VALOR_RECEBIDO = 100"
                                  " AND DATA_PAGAMENTO = CURRENT_DATE");
        Expect(pago.size() == 1 && pago[0][0] == "1", "the settled boleto's payment recorded");
    });
    if (ret) ret->Stop();
}
// ---- end of the boleto remittances ----

// ---- the agreement receipt ----
// The demo agreement's member bought on account today: the receipt lists her
// open total, the settlement commits before the receipt is offered, and her
// instalments are paid in the database.
TEST_F(ShopDay, RetaguardaConvenio) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});

    steps.Run("convênio: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("convênio: listar o associado e receber antes do recibo", [&] {
        ret->Click("Financeiro > Contas a Receber > Convênio");
        Espera(*ret, R"(\| TFrmRecConvenio [^\n]*\[active\])", "the agreement receipt");
        Digita(*ret, "EdtCodCon", "63{Tab}");
        Espera(*ret, "EdtNomeCon: METALURGICA UNI", "the agreement's name");
        ret->Click("BtnOk");
        // The total is the sum of her open instalments; the final query expects two of them behind
        // it.
        Espera(*ret, "DBGrid1 \\[0\\*?\\]: [^\\n]*ANA PAULA FERREIRA[^\\n]*127,50", "the member's open total");
        ret->Shot("ret-convenio-01-lista");
        ret->Click("BtnReceber");
        // The two questions are awaited and answered one at a time because they need different
        // answers: yes to the receipt, no to the printing.
        Espera(*ret, "Confirma o Recebimento\\?", "the receipt question");
        ret->Click("Sim");
        // Offered only once the settlement committed; no receipt printed here.
        Espera(*ret, "Confirma a Impressão do Recibo\\?", "the printing question");
        ret->Click("Não");
        Espera(*ret, "EdtTotal: 0,00", "nothing left open, listed again");
        ret->Shot("ret-convenio-02-recebido");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmRecConvenio)", "the agreement receipt");
    });
    steps.Run("convênio: parcelas pagas no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        // Each instalment must be paid at exactly its own value, today, and marked D; a total
        // split wrongly between the two would leave fewer than two rows.
        const Rows r = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 63 AND DTPAGTO_CTR = CURRENT_DATE"
                               " AND VLRPAGO_CTR = VALOR_CTR AND TIPOREC_CONVENIO_CTR = 'D'");
        Expect(!r.empty() && r[0][0] == "2", "both instalments of the member paid in cash");
    });
    if (ret) ret->Stop();
}
// ---- end of the agreement receipt ----


// ---- Entries and exits register ----
// The month's register from the menu with every kind ticked: the boxes are
// cleared (every kind is listed) and the installation's template previews.
TEST_F(ShopDay, RetaguardaEntradaSaida) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("registro de entradas e saídas: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("registro de entradas e saídas: todas as espécies na visualização", [&] {
        ret->Click("Relatórios > Contabil > Livros Fiscais > Registro de Entradas e Saídas");
        Espera(*ret, R"(\| TFrmRelEntradaSaida [^\n]*\[active\])", "the register's window");
        ret->Click("chkEspelhoNFCE");
        ret->Click("BtnVis");
        // Mensagens waits for the preview and returns the messages met on the way, so a complaint
        // about a missing template is seen even if a window opens after it.
        const std::string m = Junta(Mensagens(*ret, R"(\| [^\n]*PreviewForm[^\n]*\[active\])", "the register's preview"));
        Expect(m.find("não encontrado") == std::string::npos, "the template found:\n" + m);
        ret->Shot("ret-entrada-saida-01-visualizacao");
    });
    if (ret) ret->Stop();
}
// ---- end of entries and exits register ----

// ---- The back-office sale entry (TFrmVenda) ----------------------------------
// A sale opened through SP_INICIA_VENDA for the default customer, an item of
// two waters at the term price and the sale's totals; F12 closes it in cash.
TEST_F(ShopDay, RetaguardaVenda) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});

    steps.Run("venda: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("venda: cabeçalho gravado, item lançado e os totais", [&] {
        AbreVendaDaRetaguarda(*ret);
        Digita(*ret, "EdtCodcli", "1{Tab}");
        Espera(*ret, R"(EdtNomecli: CONSUMIDOR FINAL)", "the customer's name");
        // Two units make 4,40, so 2,20 each. That differs from the 2,00 sale price the promotion
        // test finds for the same water, so the total also shows which price was used.
        ItemDaVendaDaRetaguarda(*ret, "1", "A VISTA", "2", "4,40");
        ret->Shot("ret-venda-01-itens");
        // The same 4,40 is given to the closing, and the messages it returns are checked for the
        // recorded payment before the form is left.
        const std::string m = FechaVendaDaRetaguarda(*ret, "4,40");
        Expect(m.find("Venda atualizada com sucesso.") != std::string::npos, "the payment recorded:\n" + m);
        ret->Shot("ret-venda-02-fechamento");
        SaiDaVendaDaRetaguarda(*ret);
    });
    // ---- The sales consult (TFrmConsVendas) and the items of a sale (TFrmItensVenda): the day's
    // sale found by date, its items shown; the budget consult (TFrmConsOrcamento) with the demo's open budget.
    steps.Run("venda: consulta de vendas e os itens da venda", [&] {
        ret->Click("Consultas > Movimento > Vendas > Vendas");
        Espera(*ret, R"(\| TFrmConsVendas [^\n]*\[active\])", "the sales consult");
        Espera(*ret, "ComboCons: DATA", "the search by date");
        // No date is typed: the consult must propose a period that takes in today's sale.
        ret->Click("BtnOK");
        Espera(*ret, R"(DBGrid1 \[\d+\*?\]: [^\n]*CONSUMIDOR FINAL[^\n]*4,40)", "the day's sale listed");
        ret->Shot("ret-venda-03-consulta");
        ret->Click("BtnItens");
        Espera(*ret, R"(\| TFrmItensVenda [^\n]*\[active\])", "the items of the sale");
        // The item's row carries its total, not the unit price, so it matches the sale's total
        // seen in the list.
        Espera(*ret, R"(DBGrid1 \[0\*?\]: [^\n]*AGUA MINERAL[^\n]*4,40)", "its item with its total");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmItensVenda)", "the items of the sale");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmConsVendas)", "the sales consult");
        ret->Click("Consultas > Movimento > Orcamentos Emitidos");
        Espera(*ret, R"(\| TFrmConsOrcamento [^\n]*\[active\])", "the budget consult");
        ret->Click("ComboCons");
        // Click, Home, two Downs and Enter choose the third kind of search, confirmed by its text
        // before the list is asked for.
        ret->Keys("{Home}{Down}{Down}{Enter}");
        Espera(*ret, "ComboCons: ORÇAMENTO EM ABERTO", "the open budgets");
        ret->Click("BtnOK");
        Espera(*ret, R"(DBGrid1 \[0\*?\]: [^\n]*ABERTO[^\n]*CONSUMIDOR FINAL)", "the demo's open budget of the day");
        ret->Shot("ret-venda-04-orcamentos");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmConsOrcamento)", "the budget consult");
    });
    // ---- end of the sales consult ----
    steps.Run("venda: gravada no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        // COUNT counts item lines, not units, so two waters on one line give 1. Grouping by the
        // header columns returns a single row only if the sales that match share the same
        // customer, type, seller and consignment mark.
        const Rows v = Sql(st, "SELECT V.COD_CLI, V.COD_TPV, V.COD_VEND, V.CONSIGNADA, COUNT(I.ORDEM) FROM VENDAS V "
                               "JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN WHERE I.COD_PRO = 2704 AND V.CUPOM_FISCAL_VEN = 0 "
                               "GROUP BY 1, 2, 3, 4", {});
        Expect(v.size() == 1 && v[0][0] == "1" && v[0][1] == "1" && v[0][2] == "1" && v[0][3] == "N" && v[0][4] == "1",
               "the sale's row with its one item");
        // The sale is found by its total among those without a fiscal coupon. Sorting by type
        // fixes the places: DN first, then TR, the change row written beside the cash.
        const Rows p = Sql(st, "SELECT F.TIPO, P.VALOR FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F ON F.CODIGO = "
                               "P.COD_FORMA JOIN VENDAS V ON V.COD_VEN = P.COD_VENDA WHERE V.CUPOM_FISCAL_VEN = 0 "
                               "AND V.TOTAL_VEN = 4.4 ORDER BY F.TIPO", {});
        Expect(p.size() == 2 && p[0][0] == "DN" && p[1][0] == "TR", "the cash row and the change row");
    });
    if (ret) ret->Stop();
}

// ---- end of the back-office sale entry ----

// ---- Sales report ----
// The demo seller's sale of yesterday exported from the sales report's "Gerar
// TXT" into the station's export folder: its line starts with its code twice
// and holds the 25 values.
TEST_F(ShopDay, RetaguardaRelatorioVendas) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    // Taken from the program's message, because the export folder is chosen by the station's
    // settings.
    std::string arquivo;
    steps.Run("relatório de vendas: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("relatório de vendas: gerar o texto de ontem", [&] {
        ret->Click("Relatórios > Movimento > Vendas > Vendas");
        Espera(*ret, R"(\| TFrmRelVendas [^\n]*\[active\])", "the sales report");
        const std::string ontem = platform::sys::DateToStr(platform::sys::IncDay(platform::sys::Date(), -1));
        Digita(*ret, "EdtDataIni", Digitos(ontem));
        Espera(*ret, "EdtDataIni: " + Re(ontem), "yesterday as the first date");
        ret->Shot("ret-relvendas-01-filtros");
        ret->Click("Button1");
        const std::string m = Junta(MensagensCom(*ret, "Arquivos gerados :"));
        Expect(m.find("Arquivos gerados :") != std::string::npos, "the files written:\n" + m);
        std::smatch achado;
        // The path may not contain spaces and must end in the dated name. If the message has no
        // such path the variable stays empty, the file does not open, and the last check fails
        // with an empty line in its text.
        if (std::regex_search(m, achado, std::regex(R"((/\S*?Vendas_\d{2}_\d{2}_\d{4}\.txt))"))) arquivo = achado[1];
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmRelVendas)", "the sales report");
    });
    steps.Run("relatório de vendas: a venda no arquivo", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows v = Sql(st, "SELECT COD_VEN FROM VENDAS WHERE COD_VEND = 2");
        std::ifstream in(arquivo, std::ios::binary);
        std::string linha;
        std::getline(in, linha);
        // rfind with position 0 is a starts-with test. Twenty-four bars separate twenty-five
        // values, so the line must not end with a bar; an empty last value would still be counted.
        Expect(!v.empty() && linha.rfind(v[0][0] + "|" + v[0][0] + "|", 0) == 0 &&
                   std::count(linha.begin(), linha.end(), '|') == 24,
               "the sale's line in " + arquivo + ": " + linha);
    });
    if (ret) ret->Stop();
}
// ---- end of sales report ----

// ---- Hotel minibar models ----
// A minibar model registered from "Cadastros > Frigobar" on the grid register
// base, then a product of its standard contents typed in its items panel.
TEST_F(ShopDay, RetaguardaFrigobar) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("frigobar: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("frigobar: modelo e item gravados", [&] {
        ret->Click("Cadastros > Frigobar");
        Espera(*ret, R"(\| TfrmCadFrigobar [^\n]*\[active\])", "the minibar register");
        Espera(*ret, R"(FRIGOBAR PADRAO)", "the demo's model in the list");
        ret->Click("BtnNovo");
        // Typed in lower case on purpose of the next wait: the field reading SUITE MASTER shows
        // the change of case made on saving, and the final query looks for that form.
        Digita(*ret, "DBEdtDescricao", "suite master");
        ret->Click("BtnSalvar");
        Espera(*ret, R"(DBEdtDescricao: SUITE MASTER)", "the model saved in upper case");
        // Items belong to a saved model, so they are typed after the model's save has been seen on
        // the form.
        Digita(*ret, "EdtCodPro", "2704{Tab}");
        Espera(*ret, R"(EdtNomePro: AGUA MINERAL)", "the product's name");
        Digita(*ret, "EdtQuantidade", "3");
        ret->Click("BtnSalvarItem");
        Espera(*ret, R"(AGUA MINERAL 500ML)", "the item in the model's grid");
        ret->Shot("ret-frigobar-01-itens");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TfrmCadFrigobar)", "the minibar register");
    });
    steps.Run("frigobar: gravado no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows m = Sql(st, "SELECT F.IDFRIGOBAR, I.COD_PRO, I.QUANTIDADE, I.ORDEM FROM FRIGOBAR F JOIN ITENS_FRIGOBAR I"
                               " ON I.IDFRIGOBAR = F.IDFRIGOBAR AND I.COD_EMP = F.COD_EMP WHERE F.COD_EMP = 1 AND"
                               " F.DESCRICAO = 'SUITE MASTER'");
        // Code 2 follows the demo's single model, and order 1 makes this the first item of the new
        // one. The join uses company as well as model, as both tables carry the two.
        Expect(m.size() == 1 && m[0][0] == "2" && m[0][1] == "2704" && m[0][2] == "3" && m[0][3] == "1",
               "the model after the demo's with its one item: " + std::to_string(m.size()) + " rows");
    });
    if (ret) ret->Stop();
}
// ---- end of hotel minibar models ----

// ---- Customer lists ----
// The demo's customer whose birthday is the day the demo was made, found by
// "Consultas > Diversas > Aniversariantes" on its first period (today).
TEST_F(ShopDay, RetaguardaAniversariantes) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("aniversariantes: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("aniversariantes: os de hoje", [&] {
        ret->Click("Consultas > Diversas > Aniversariantes");
        Espera(*ret, R"(\| TFrmConsAniversario [^\n]*\[active\])", "the birthday consult");
        // The period is left as the window proposes it. The demo gives the birthday on the day it
        // is made, so the station has to be as fresh as the fixture leaves it.
        ret->Click("BtnOK");
        Espera(*ret, "DBGridCli \\[\\d+\\*?\\]: [^\\n]*JOÃO BATISTA PEREIRA", "the demo customer born on this day");
        ret->Shot("ret-aniversariantes-01");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmConsAniversario)", "the birthday consult");
    });
    if (ret) ret->Stop();
}
// ---- end of customer lists ----

// ---- Workshop service orders (TFrmMMA_OS) ----
// The ribbon's "Ordem de Serviço": the first number asked once (100), an
// order opened for the default customer and seller and saved.
TEST_F(ShopDay, RetaguardaOrdemServico) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});

    steps.Run("ordem de serviço: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("ordem de serviço: aberta e gravada", [&] {
        ret->Click("AdvGlowButton4");
        Espera(*ret, R"(\| TFrmMMA_OS [^\n]*\[active\])", "the service orders");
        ret->Click("BtnNovo");
        // The question comes up because no order exists yet; the number is typed straight into it
        // and must come back as the code of the order.
        Espera(*ret, R"(Sua primeira O\.S come)", "the first number's question");
        ret->Keys("100{Enter}");
        Digita(*ret, "EdtAbCodCli", "1{Tab}");
        Espera(*ret, R"(EdtAbNomeCli: CONSUMIDOR FINAL)", "the customer's name");
        Digita(*ret, "EdtAbCodVend", "1{Tab}");
        Espera(*ret, R"(EdtAbNomeVend: CAIXA)", "the seller's name");
        // Customer and seller have been looked up by now; confirming creates the order, and its
        // number is awaited before the save.
        ret->Click("BtnAbConfirmar");
        Espera(*ret, R"(EdtCodigo: 100)", "the new order's number");
        ret->Shot("ret-os-01-aberta");
        ret->Click("BtnSalvar");
        Espera(*ret, R"(BtnNovo)", "the toolbar browsing again");
    });
    steps.Run("ordem de serviço: no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows o = Sql(st, "SELECT STATUS, COD_CAI, CLIENTE, VENDEDOR FROM MMA_ORDEM_SERVICO WHERE COD = 100", {});
        // The order keeps the names of customer and seller as text, not their codes, so these are
        // compared with what the look-ups displayed.
        Expect(o.size() == 1 && o[0][0] == "ABERTA" && o[0][1] == "1" && o[0][2] == "CONSUMIDOR FINAL" && o[0][3] == "CAIXA",
               "the order 100 of the default customer and seller");
    });
    if (ret) ret->Stop();
}
// ---- end of workshop service orders ----

// ---- Exits book from the summary maps and the exits-book report ----
// The generation run twice from the menu, each run asked and reported as
// done; the exits book of the day then previews.
TEST_F(ShopDay, RetaguardaLivroSaidas) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("livro de saídas: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("livro de saídas: gerar duas vezes pelos mapas resumo", [&] {
        ret->Click("Utilitários > Gerar Livro Saidas Mapa Resumo");
        Espera(*ret, R"(\| TFrmGerarRegSaidasMapaResumo[^\n]*\[active\])", "the exits-book generator");
        // Two runs in the same window, each with its own question and closing message. The second
        // is the one that matters for the database step: it must replace or skip what the first
        // wrote.
        for (int vez = 1; vez <= 2; ++vez) {
            ret->Click("Button1");
            const std::string m = Junta(MensagensCom(*ret, "processo concluído"));
            // Both texts come out of one collection, so the check covers the run from the question
            // to its end.
            Expect(m.find("Confirma a geração do Livro de Saída?") != std::string::npos &&
                       m.find("processo concluído") != std::string::npos,
                   "run " + std::to_string(vez) + " asked and done:\n" + m);
        }
        ret->Shot("ret-livro-saidas-01-gerado");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmGerarRegSaidasMapaResumo)", "the exits-book generator");
    });
    steps.Run("livro de saídas: o relatório do livro na visualização", [&] {
        ret->Click("Relatórios > Contabil > Livros Fiscais > Registro de Saídas");
        Espera(*ret, R"(\| TFrmRelRegSaidas[^\n]*\[active\])", "the exits-book report");
        ret->Click("BtnVis");
        Espera(*ret, R"(\| [^\n]*PreviewForm[^\n]*\[active\])", "the exits book's preview");
        ret->Shot("ret-livro-saidas-02-visualizacao");
    });
    steps.Run("livro de saídas: um conjunto no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        // Grouped by map and filtered to counts above one, the query returns a row just for a map
        // registered twice, so an empty result is the success.
        const Rows r = Sql(st, "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS R JOIN MAPA_RESUMO M ON"
                               " (M.CODIGO = R.CODIGO_MAPA_RESUMO) WHERE R.CODIFICACAO_FISCAL = '18'"
                               " GROUP BY R.CODIGO_MAPA_RESUMO HAVING COUNT(*) > 1");
        Expect(r.empty(), "no map with two registers after two runs");
    });
    if (ret) ret->Stop();
}
// ---- end of the exits book ----
// ---- EFD ICMS/IPI file (TfrmSpedFiscal) ----
// The ribbon's "Sped Fiscal" on the demo company's last closed month: the file
// named by the company and the first day, in SPED_Fiscal under the station; the
// month not closed yet gives a file the box says is not fit to send.
TEST_F(ShopDay, RetaguardaSpedFiscal) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    int a = 0, m = 0, d = 0;
    platform::sys::DecodeDate(platform::sys::Date(), a, m, d);
    // First day of the previous month. On 15 March 2026 this is 1 February 2026, and the line
    // below steps a month on and a day back to reach 28 February; month lengths and the turn of
    // the year are left to the date functions.
    const auto ini = platform::sys::IncMonth(platform::sys::EncodeDate(a, m, 1), -1);
    const auto fim = platform::sys::IncMonth(ini, 1) - 1;
    // The name carries the first day of the period: for February 2026 it is
    // 1SPEDFiscal_01022026.txt. The closing box and the file check both use it.
    const std::string nome = "1SPEDFiscal_" + platform::sys::FormatDateTime("ddmmyyyy", ini) + ".txt";
    steps.Run("sped fiscal: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("sped fiscal: o mês da empresa", [&] {
        GeraSpedFiscal(*ret, ini, fim);
        const std::string msg = Junta(MensagensCom(*ret, "Arquivo gerado em"));
        Expect(msg.find("Arquivo gerado em") != std::string::npos && msg.find(nome) != std::string::npos,
               "the closing box names the file:\n" + msg);
        Espera(*ret, "Sped gerado com sucesso!", "the success line");
        ret->Shot("ret-sped-fiscal-01-gerado");
    });
    steps.Run("sped fiscal: o mês ainda aberto não serve para envio", [&] {
        const auto iniAberto = platform::sys::EncodeDate(a, m, 1);
        const auto fimAberto = platform::sys::IncMonth(iniAberto, 1) - 1;
        // On the last day of the month the period no longer ends in the future, so the warning is
        // not expected and the rest of the step, with the closing of the window, is left out.
        if (platform::sys::DateOf(fimAberto) <= platform::sys::Date()) return;  // the month's last day
        // The window is still open from the step before, so just the period is changed and the
        // file generated again.
        GeraNoPeriodo(*ret, iniAberto, fimAberto);
        const std::string msg = Junta(MensagensCom(*ret, "Arquivo gerado"));
        Expect(msg.find("NÃO serve para envio") != std::string::npos, "the closing box of an open month:\n" + msg);
        Espera(*ret, "o arquivo não serve para envio", "the open month's line");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmSpedFiscal)", "the Sped Fiscal window closed by Esc");
    });
    steps.Run("sped fiscal: o arquivo", [&] {
        // This is the closed month's file, which the run for the open month does not replace
        // because its name carries another first day.
        const std::string arquivo = st.Home() + "SPED_Fiscal/" + nome;
        Expect(std::filesystem::exists(arquivo), arquivo + " written");
        std::ifstream in(arquivo);
        std::string primeira;
        std::getline(in, primeira);
        // Record 0000 opens an EFD file; finding it at the very start also rules out blank lines
        // or stray bytes ahead of it.
        Expect(primeira.rfind("|0000|", 0) == 0, "the file opens with 0000: " + primeira);
    });
    if (ret) ret->Stop();
}
// ---- end of EFD ICMS/IPI file ----
// ---- Sintegra (TFrmSintegra) ----
// "Utilitários > Gera Sintegra": the form of the period, record 74 ticked and
// no inventory today, so OK stops before any file with its message.
TEST_F(ShopDay, RetaguardaSintegra) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&ret});
    steps.Run("sintegra: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("sintegra: sem inventário no dia", [&] {
        ret->Click("Utilitários > Gera Sintegra");
        Espera(*ret, R"(\| TFrmSintegra [^\n]*\[active\])", "the Sintegra form");
        ret->Shot("ret-sintegra-01");
        ret->Click("BtnOK2");
        const std::string m = Junta(MensagensCom(*ret, "Não existe Inventário Gerando no dia"));
        const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
        // The date is added to the text looked for, so the message must speak of today and not of
        // some other day.
        Expect(m.find("Não existe Inventário Gerando no dia " + hoje) != std::string::npos, "the inventory message:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmSintegra)", "the Sintegra form");
    });
    if (ret) ret->Stop();
}
// ---- end of Sintegra ----
// ---- The NF-e program (MVNFe) ----
// Started by hand on the station as scripts/demo starts it: the sign-in, the
// company choice, the main window with its three buttons, and the NF-e
// manager that its timer opens in front of it (a stand-in until it is built),
// and the invoice form from "Emissão de Nota Fiscal".
TEST_F(ShopDay, ProgramaNFe) {
    Station& st = *station_;
    Steps steps(kAindaNaoRetaguarda, {&nfe});
    // Used three times: after each stop for a database check, the program is started anew, so what
    // the later steps see comes from the database and not from the memory of the earlier run.
    const auto entra = [&] {
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteAEmpresa(*nfe);
        nfe->Click("BtnOk");
    };
    steps.Run("mvnfe: entrar", entra);
    steps.Run("mvnfe: menu e gerenciador", [&] {
        // The first gaps stay on one line, but [^\0]* also crosses line breaks, so the company's
        // name may stand anywhere below the active window's line.
        Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\][^\0]*EMPRESA: 1 - MERCADO DEMONSTRAÇÃO LTDA)",
               "the NF-e manager in front of the main window");
        Espera(*nfe, R"(window Menu MVNFe - Gerenciamento de NF-e \| TfrmNovoMenu )", "the main window");
        nfe->Shot("nfe-01-gerenciador");
        // The manager lies in front of the menu; it is closed first, because the invoice button
        // pressed in the next step belongs to the menu.
        nfe->Keys("{Esc}");
        Espera(*nfe, R"(\| TfrmNovoMenu [^\n]*\[active\])", "the main window after the manager");
        nfe->Shot("nfe-02-menu");
    });
    steps.Run("mvnfe: emissão de nota fiscal", [&] {
        nfe->Click("AdvGlowButton8");
        Espera(*nfe, R"(\| TFrmNotaFiscal [^\n]*\[active\])", "the invoice form");
        nfe->Shot("nfe-03-nota-fiscal");
        // A customer and one item typed as a clerk types them, then saved and sent.
        nfe->Keys("2{Tab}");
        Espera(*nfe, "EdtNomeCliFor: RESTAURANTE BOM SABOR LTDA", "the customer's name");
        nfe->Click("itNovo");
        nfe->Click("EdtCodPro");
        nfe->Keys("2701{Tab}");
        Espera(*nfe, "EdtNomeProduto: ARROZ BRANCO TIPO 1 5KG", "the product's name");
        nfe->Keys("2{Enter}");
        nfe->Click("itGravar");
        // Two units at 27,90 make 55,80, the total by which the manager's list and the queries
        // find this invoice later. The row also shows CFOP 5102 proposed without being typed.
        Espera(*nfe, R"(dbItens \[1\]: 1 \| 2701 \| ARROZ BRANCO TIPO 1 5KG \| UN \| 5102 \| 2,000 \| 27,900)", "the item in the grid");
        nfe->Click("BtnGravar");
        Espera(*nfe, R"(Label Men: Enviar a NF-e\?)", "the question to send");
        nfe->Click("Sim");
        // Given a longer wait than the other windows, since the document is sent and answered
        // before its print appears.
        Espera(*nfe, R"(\| PreviewForm [^\n]*\[active\])", "the DANFE of the authorised NF-e", 60000);
        nfe->Shot("nfe-04-danfe");
        nfe->Click("Fechar");
        Espera(*nfe, R"(\| TfrmNovoMenu [^\n]*\[active\])", "the main window after the invoice");
    });
    steps.Run("mvnfe: nota autorizada gravada", [&] {
        Expect(nfe->Stop(), "the NF-e program ended on SIGTERM");
        const Rows r = Sql(st, "SELECT CHAVE_ACESSO_NFE, PROTOCOLO_NFE, DATAVALIDACAO FROM NOTA_FISCAL "
                               "WHERE COD_EMP = 1 AND COD_CLI = 2 AND VALOR_TOTAL_NF = 55.8");
        Expect(r.size() == 1 && r[0][0].size() == 44 && !r[0][1].empty() && !r[0][2].empty(),
               "one invoice with key, protocol and validation time");
        // The placeholder keeps an empty result from being indexed; otherwise the file name is the
        // 44-digit key followed by -nfe.xml, looked for in both folders.
        const std::string nome = r.empty() ? "x" : r[0][0] + "-nfe\\.xml";
        Expect(!FindFiles(st.Data(), nome).empty() || !FindFiles(st.Home(), nome).empty(),
               "the authorised document saved under the company's folder");
    });
    // ---- the NF-e manager: the authorised note and a correction letter ----
    steps.Run("mvnfe: gerenciador com a nota autorizada", [&] {
        // A new run of the program: the invoice must now be read back from the database into the
        // manager's list.
        entra();
        Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
        // Sent: the key in the list (the sent icon is drawn from the same columns).
        Espera(*nfe, R"(DBGrid1 \[0\*?\]: [^\n]*\| 55,80 \| RESTAURANTE BOM SABOR LTDA \|[^\n]*\d{44})",
               "the authorised note in the list with its key");
        nfe->Shot("nfe-05-gerenciador-nota");
    });
    steps.Run("mvnfe: carta de correção enviada", [&] {
        nfe->Click("AdvGlowButton11");
        Espera(*nfe, R"(Button NovaCarta: Nova Carta)", "the letters page");
        nfe->Click("NovaCarta");
        Espera(*nfe, R"(\| TfrmCadCartaCorrecao [^\n]*\[active\])", "the correction text");
        nfe->Click("Data");  // the date of today stays; the text box is next
        nfe->Keys("{Tab}ONDE SE LE 2 UNIDADES LEIA-SE 2 PACOTES");
        nfe->Click("BitBtn1");
        Espera(*nfe, R"(DBGrid2 \[0\*?\]: 1 \| [^\n]*ONDE SE LE 2 UNIDADES LEIA-SE 2 PACOTES)", "the new letter, sequence 1");
        nfe->Shot("nfe-06-carta-nova");
        nfe->Click("EnviaCarta");
        // 135 is the tax service's code for an event registered and linked to the note, so this
        // wait covers the answer and not just the sending.
        Espera(*nfe, R"(Label Men: Carta enviada\s+135:)", "the letter accepted", 60000);
        nfe->Click("Sim");
        Espera(*nfe, R"(\| PreviewForm [^\n]*\[active\])", "the printed letter");
        nfe->Shot("nfe-07-carta-impressa");
        nfe->Click("Fechar");
        // The protocol column was still to be filled when the letter was created; fifteen digits
        // there show that the answer was saved and the grid refreshed.
        Espera(*nfe, R"(DBGrid2 \[0\*?\]: 1 \| [^\n]*PACOTES \|  \| \d{15})", "the letter with its protocol");
        nfe->Shot("nfe-08-carta-enviada");
    });
    steps.Run("mvnfe: carta aceita gravada", [&] {
        Expect(nfe->Stop(), "the NF-e program ended on SIGTERM");
        const Rows r = Sql(st, "SELECT STATUS_TRANSMITIDA, PROTOCOLO FROM NOTA_FISCAL_CCE WHERE SEQ = 1 AND CORRECAO = "
                               "'ONDE SE LE 2 UNIDADES LEIA-SE 2 PACOTES'");
        Expect(r.size() == 1 && r[0][0] == "A" && !r[0][1].empty(), "the letter accepted with its protocol");
    });
    // ---- the NF-e manager's tax-service actions: consult, then cancellation ----
    steps.Run("mvnfe: consulta da nota no gerenciador", [&] {
        entra();
        Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
        Espera(*nfe, R"(DBGrid1 \[0\*?\]: [^\n]*\| 55,80 \| RESTAURANTE BOM SABOR LTDA \|[^\n]*\d{44})",
               "the authorised note in the list");
        nfe->Click("BtnConsultaNFe");
        // 100 is the same authorised status as in the file; the consult asks the service again and
        // must not find the note changed.
        Espera(*nfe, R"(Label Men: 100: Autorizado o uso da NF-e)", "the consult's answer", 60000);
        nfe->Shot("nfe-09-consulta");
        nfe->Click("Sim");
        Espera(*nfe, R"(\| TFrmGerenciamentoNFe [^\n]*\[active\])", "the manager after the consult");
    });
    steps.Run("mvnfe: cancelamento da nota", [&] {
        nfe->Click("BtnCancelamento");
        Espera(*nfe, R"(Label Men: Tem certeza que deseja cancelar esta nota\?)", "the question to cancel");
        nfe->Click("Sim");
        // The proposed justification is accepted as it stands, and the last query expects this
        // exact text in the note.
        Espera(*nfe, R"(Edit: NOTA FISCAL COM ERRO)", "the justification, prefilled");
        nfe->Shot("nfe-10-justificativa");
        nfe->Click("Ok");
        // The cancellation is said done ("NFe cancelada") before the manager is back.
        Mensagens(*nfe, R"(\| TFrmGerenciamentoNFe [^\n]*\[active\])", "the manager after the cancellation", 60000,
                  "NFe cancelada");
        nfe->Shot("nfe-11-cancelada");
    });
    steps.Run("mvnfe: cancelamento gravado", [&] {
        Expect(nfe->Stop(), "the NF-e program ended on SIGTERM");
        const Rows r = Sql(st, "SELECT STATUS_CANCELADO, JUSTIFICATIVA_CANCEL_INUTIL, DATACANCELAMENTO FROM NOTA_FISCAL "
                               "WHERE COD_EMP = 1 AND COD_CLI = 2 AND VALOR_TOTAL_NF = 55.8");
        // The same row found after the authorisation, now marked S, with its reason and time;
        // still one row, so cancelling altered the note and did not add another.
        Expect(r.size() == 1 && r[0][0] == "S" && r[0][1] == "NOTA FISCAL COM ERRO" && !r[0][2].empty(),
               "the note cancelled with its justification and time");
        // The name is built from 110111, the event type for a cancellation, then the 44-digit key
        // and the sequence 01.
        Expect(!FindFiles(st.Data(), "110111\\d{44}01-procEventoNFe\\.xml").empty() ||
                   !FindFiles(st.Home(), "110111\\d{44}01-procEventoNFe\\.xml").empty(),
               "the cancellation's event saved");
    });
    // ---- end of the NF-e manager ----
    if (nfe) nfe->Stop();
}
// ---- end of the NF-e program ----
}  // namespace
}  // namespace scenario
