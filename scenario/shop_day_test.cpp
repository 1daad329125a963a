// A shop's day on a fresh demo station, through the real programs started as
// scripts/demo starts them, driven by keys and clicks through their
// automation agent. Each step fails with its name and the screen it saw.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

namespace scenario {
namespace {

namespace fs = std::filesystem;

// Steps the tree cannot pass yet, each with what was seen; a line goes once
// the flow it needs has landed (MV_SCENARIO_TODOS=1 runs them all and says
// which pass now).
const std::map<std::string, std::string> kAindaNaoDia = {};

struct Produto {
    std::string codigo, barras, nome, cupom;
    double preco = 0;
};

std::vector<Produto> Produtos(const Station& st, const std::string& pesado, int n) {
    std::vector<Produto> out;
    for (const auto& r : Sql(st,
                             "SELECT FIRST " + std::to_string(n) +
                                 " COD_PRO, TRIM(CODIGO_BARRA_PRO), TRIM(NOME_PRO), TRIM(DESC_CUPOM), VALOR_PRO "
                                 "FROM PRODUTO WHERE ATIVO_PRO = 'S' AND PRODUTO_PESADO_PRO = :P AND "
                                 "CHAR_LENGTH(TRIM(COALESCE(CODIGO_BARRA_PRO, ''))) > 0 AND VALOR_PRO > 0 "
                                 "ORDER BY COD_PRO",
                             {{"P", pesado}}))
        out.push_back({r[0], r[1], r[2], r[3], Db(r[4])});
    return out;
}

// The item's description as the screen coupon shows it (or its name).
std::string NomeNaTela(const Produto& p) {
    return "(" + Re(p.cupom.empty() ? p.nome : p.cupom) + "|" + Re(p.nome) + ")";
}


// Signed in: the main window shows the user (a question or the sale screen
// may already be on top of it).
void Entra(Program& pdv) {
    EntraComoADM(pdv);
    Espera(pdv, R"(\| TFrmPadraoPafECf[^\n]*\n[\s\S]*: ADM\n)", "the main window with the user");
    EsperaSumir(pdv, R"(\| TFrmSenha )", "the sign-in window");
}

// From the main window, the DAV form of the menu item `item` (class `janela`):
// customer, seller and sale type 1 typed (leaving the sale type saves the header,
// numbered as `numero` says), then the product of `codigo` posted at `preco`.
void DavComUmItem(Program& pdv, const std::string& item, const std::string& janela, const std::string& numero,
                  const std::string& codigo, double preco) {
    Espera(pdv, kPrincipal, "the main window");
    PeloMenuMovimentos(pdv, item, "\\| " + janela + "[^\\n]*\\[active\\]", "the form " + janela);
    pdv.Click("EdtCodcli");
    pdv.Keys("1");
    pdv.Click("EdtCodVend");
    pdv.Keys("1");
    pdv.Click("EdtCodTPV");
    pdv.Keys("1{Tab}");
    Espera(pdv, R"(EdtSequencia: \d{10})", numero);
    pdv.Click("EdtCodPro");
    pdv.Keys(codigo);
    pdv.Click("BtnGrava");
    Espera(pdv, "EdtTotalLiq: " + Re(Valor(preco)), "the item's total");
}

// At an open table's account, the product posted twice by its code (Enter on its
// quantity): the account's total after the first (returned), doubled after the second.
std::string DuasVezesNaMesa(Program& pdv, const Produto& p) {
    std::string primeiro;
    for (int i = 1; i <= 2; ++i) {
        pdv.Click("EdtCodPro");
        pdv.Keys(p.codigo + "{Enter}");
        Espera(pdv, "EdtNomePro: " + Re(p.nome), "the product's name");
        pdv.Keys("{Enter}");
        if (i == 1) {
            Espera(pdv, R"(EdtTotal: [1-9][\d.]*,\d\d)", "the account's total");
            primeiro = CampoDaTela(pdv.Text(), "EdtTotal");
        } else {
            Espera(pdv, "EdtTotal: " + Re(Valor(2 * NumeroDaTela(primeiro))), "the total of two items");
        }
    }
    return primeiro;
}

// A supervisor's release, when the sale asks for one (ADM is the demo's
// supervisor): the key's handler opens it before the agent answers the key.
void Supervisor(Program& pdv) {
    std::string t;
    if (!pdv.Wait(R"(\| TfrmAuthUser[^\n]*\[active\])", 0, &t)) return;
    Digita(pdv, "EdtUsuario", "ADM{Enter}");
    pdv.Keys("1234{Enter}");
    EsperaSumir(pdv, R"(\| TfrmAuthUser[^\n]*\[active\])", "the supervisor's release");
}

// The whole sale in cash: the cash row's proposal taken with Enter, then F5.
void PagaEmDinheiro(Program& pdv) {
    pdv.Keys("{F5}");
    Espera(pdv, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
    LinhaDoCheckout(pdv, "DINHEIRO");
    pdv.Keys("{Enter}");
    Espera(pdv, "edtTotVenda: 0,00", "nothing left to pay (Falta Pag.)");
    pdv.Keys("{F5}");
    FechaCheckout(pdv);
}

// The screen coupon's text (the memo's first line and its continuation lines).
std::string Cupom(const std::string& text) {
    const auto at = text.find("MemoItens: ");
    if (at == std::string::npos) return {};
    std::string memo = text.substr(at);
    std::smatch fim;
    if (std::regex_search(memo, fim, std::regex(R"(\n  \S)"))) memo = memo.substr(0, static_cast<std::size_t>(fim.position(0)) + 1);
    return memo;
}

// How many lines of the coupon name the product.
int VezesNoCupom(const std::string& text, const Produto& p) {
    const std::string c = Cupom(text);
    const std::regex re(NomeNaTela(p));
    return static_cast<int>(std::distance(std::sregex_iterator(c.begin(), c.end(), re), std::sregex_iterator()));
}

// Until the coupon names the product once more than before.
void EsperaItem(Program& pdv, const Produto& p, int antes, const std::string& what) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
    while (VezesNoCupom(pdv.Text(), p) <= antes) {
        if (std::chrono::steady_clock::now() > end) throw StepFailure(what + " not on the coupon in 60 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void VendeCodigo(Program& pdv, const Produto& p) {
    const int antes = VezesNoCupom(pdv.Text(), p);
    pdv.Keys(p.barras + "{Enter}");
    EsperaItem(pdv, p, antes, "item " + p.nome);
}

TEST_F(ShopDay, PontoDeVenda) {
    Station& st = *station_;
    Steps steps(kAindaNaoDia, {&pdv});

    const std::vector<Produto> produtos = Produtos(st, "N", 4);
    const std::vector<Produto> pesados = Produtos(st, "P", 1);
    ASSERT_GE(produtos.size(), 3u) << "the demo needs three products with a bar code";
    // The looked-up one: a fourth product when the demo has it.
    const Produto& consultado = produtos.size() > 3 ? produtos[3] : produtos[0];
    // The scale label's code length, read before the program holds the database.
    const Rows balanca = Sql(st, "SELECT FIRST 1 TAMANHO_CODIGO_BALANCA, PRECO_PESO_BALANCA FROM PARAMETROS");
    const int digitos = balanca.empty() || balanca[0][0].empty() ? 6 : std::stoi(balanca[0][0]);
    // 0 (the demo's): the label carries the price; else the weight.
    const bool etiquetaPorPeso = !balanca.empty() && !balanca[0][1].empty() && std::stoi(balanca[0][1]) != 0;
    std::map<std::string, double> antes;
    for (const auto& p : produtos) antes[p.codigo] = Estoque(st, p.codigo);
    for (const auto& p : pesados) antes[p.codigo] = Estoque(st, p.codigo);
    // What each finished sale took out of stock, by product.
    std::map<std::string, double> primeira, vendido;
    std::string autorizada, autorizadaAntes;

    steps.Run("pdv: entrar", [&] {
        pdv = std::make_unique<Program>(st, "MVNFCe");
        Entra(*pdv);
        pdv->Shot("pdv-01-principal");
    });
    // The manager on an empty day; the register's opening, when the start
    // offers it, is left for the next step (a "Não", as a cashier may answer).
    steps.Run("pdv: o gerenciador de NFC-e abre e fecha", [&] {
        RespondeAberturaDoCaixa(*pdv, "Nao", 3000);
        PeloMenuMovimentos(*pdv, "Gerenciamento de NFCe",
                           R"(^window Gerenciador de NFCe \| TfrmGerenciador[^\n]*\[active\])", "the NFC-e manager");
        pdv->Shot("pdv-01-gerenciador");
        pdv->Click("Fechar o Gerenciador");
        Espera(*pdv, kPrincipal, "the main window again");
    });
    steps.Run("pdv: abrir o caixa com 100,00", [&] {
        // A closed register is offered its opening at the start; else the readings menu has it.
        std::string t;
        // The earlier step answered the start's questions: what is on top now is all there is.
        if (pdv->Wait("Caixa ainda não foi aberto, deseja abrir o caixa\\?", 0, &t)) pdv->Click("Sim");
        else if (!pdv->Wait(R"(\| TFrmAberturaCaixa[^\n]*\[active\])", 0, &t)) {
            pdv->Click("Leituras ECF");
            pdv->Click("Abertura do Caixa");
        }
        Espera(*pdv, R"(\| TFrmAberturaCaixa[^\n]*\[active\])", "the cash opening");
        if (pdv->Text().find("EdtSuprimento: 0,00 [focus]") == std::string::npos) pdv->Click("EdtSuprimento");
        pdv->Keys("{Home}{Shift+End}100,00");
        Expect(CampoDaTela(pdv->Text(), "EdtSuprimento").find("100,00") != std::string::npos, "the amount typed");
        pdv->Shot("pdv-02-abertura");
        pdv->Click("BtnOk");
        const std::string m = Junta(MensagensAteSumir(*pdv, R"(\| TFrmAberturaCaixa)", "the cash opening"));
        Expect(m.find("Deseja abrir o Caixa?") != std::string::npos, "the question before opening:\n" + m);
        Expect(m.find("Erro") == std::string::npos, "the opening with no error:\n" + m);
        EsperaSumir(*pdv, R"(\| TFrmAberturaCaixa)", "the cash opening");
    });
    steps.Run("pdv: abrir a tela de vendas", [&] {
        ATelaDeVendas(*pdv);
        Expect(CampoDaTela(pdv->Text(), "EdtCodBarra").empty(), "an empty code field");
    });
    steps.Run("pdv: três produtos pelo código de barras", [&] {
        for (int i = 0; i < 3; ++i) {
            VendeCodigo(*pdv, produtos[static_cast<std::size_t>(i)]);
            primeira[produtos[static_cast<std::size_t>(i)].codigo] += 1;
        }
        pdv->Shot("pdv-03-venda-itens");
    });
    steps.Run("pdv: um produto pela consulta F2", [&] {
        const Produto& p = consultado;
        const int antes = VezesNoCupom(pdv->Text(), p);
        pdv->Keys("{F2}");
        Espera(*pdv, R"(\| TFrmConsProd[^\n]*\[active\])", "the product look-up");
        pdv->Keys(p.nome.substr(0, p.nome.find(' ')) + "{Enter}");
        Espera(*pdv, Re(p.nome), "the product in the look-up");
        pdv->Shot("pdv-04-consulta");
        // Into the grid, to the row of the product, then chosen.
        pdv->Keys("{Tab}");
        for (int i = 0; i < 30 && !std::regex_search(pdv->Text(), std::regex("\\[\\d+\\*\\]: [^\\n]*" + Re(p.nome))); ++i)
            pdv->Keys("{Down}");
        pdv->Keys("{Enter}");
        EsperaSumir(*pdv, R"(\| TFrmConsProd[^\n]*\[active\])", "the product look-up");
        if (!CampoDaTela(pdv->Text(), "EdtCodBarra").empty()) pdv->Keys("{Enter}");
        EsperaItem(*pdv, p, antes, "the looked-up item");
        primeira[p.codigo] += 1;
    });
    steps.Run("pdv: um produto pesado pela etiqueta", [&] {
        Expect(!pesados.empty(), "the demo has a weighed product");
        const Produto& p = pesados[0];
        std::string codigo = p.barras;
        while (static_cast<int>(codigo.size()) < digitos) codigo = "0" + codigo;
        // 0,500 kg: its weight, or its price on a price label.
        std::string etiqueta = "2" + codigo.substr(codigo.size() - static_cast<std::size_t>(digitos));
        while (etiqueta.size() < 7) etiqueta += "0";
        char campo[8];
        std::snprintf(campo, sizeof campo, "%05ld", etiquetaPorPeso ? 500L : std::lround(p.preco * 50));
        etiqueta = Ean13(etiqueta + campo);
        pdv->Keys(etiqueta + "{Enter}");
        Espera(*pdv, "MemoItens: [\\s\\S]*" + NomeNaTela(p) + "[\\s\\S]*0,500 *KG +X", "the weighed item, 0,500 KG");
        primeira[p.codigo] += 0.5;
    });
    steps.Run("pdv: mudar uma quantidade", [&] {
        const Produto& p = produtos[0];
        pdv->Keys("{F6}");
        Supervisor(*pdv);
        pdv->Keys("{Home}{Shift+End}3{Enter}");
        VendeCodigo(*pdv, p);
        Espera(*pdv, "MemoItens: [\\s\\S]*3,000 *\\S* +X +" + Valor(p.preco), "three units at " + Valor(p.preco));
        primeira[p.codigo] += 3;
    });
    steps.Run("pdv: cancelar um item", [&] {
        const Produto& p = produtos[1];
        pdv->Keys("{F9}");
        Espera(*pdv, R"(\| TFrmCancelaItem[^\n]*\[active\])", "the item cancellation");
        pdv->Keys("2{Enter}");
        Supervisor(*pdv);
        MensagensAteSumir(*pdv, R"(\| TFrmCancelaItem)", "the item cancellation");
        Espera(*pdv, "MemoItens: [\\s\\S]*Cancelamento do Item: 2", "the cancelled item on the coupon");
        primeira[p.codigo] -= 1;
    });
    steps.Run("pdv: pagar parte em dinheiro e parte no cartão, sem troco para o consumidor", [&] {
        const double total = NumeroDaTela(CampoDaTela(pdv->Text(), "EdtTotalVenda"));
        Expect(total > 20, "a sale total above 20,00 (" + Valor(total) + ")");
        pdv->Keys("{F5}");
        Espera(*pdv, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
        // The card takes 20,00, cash the rest rounded up to the next 10,00: the
        // cash row, first in the grid, must not cover the sale alone (a card
        // row after a covering one is refused).
        const double cartao = 20.0, dinheiro = std::floor((total - cartao) / 10.0 + 1e-6) * 10.0 + 10.0;
        LinhaDoCheckout(*pdv, "CARTAO TEF");
        pdv->Keys(Valor(cartao) + "{Enter}");
        LinhaDoCheckout(*pdv, "DINHEIRO");
        pdv->Keys(Valor(dinheiro) + "{Enter}");
        // Overpaid: "Falta Pag." is what is owed less what was typed, the change negated.
        Espera(*pdv, "edtTotVenda: " + Re(Valor(total - dinheiro - cartao)) + "\\n", "nothing left to pay (Falta Pag.)");
        Espera(*pdv, "EdtTroco: " + Re(Valor(dinheiro + cartao - total)) + "\\n", "the change");
        pdv->Shot("pdv-05-pagamento-dividido");
        // With a card, the consumer (the default customer) is given no change.
        pdv->Keys("{F5}");
        const std::string recusa = Junta(Mensagens(*pdv, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout again", kJanela,
                                                        "Pagamento com cartão não pode exceder"));
        Expect(recusa.find("Pagamento com cartão não pode exceder valor a ser pago!") != std::string::npos,
               "the card refused with change for the consumer:\n" + recusa);
        LinhaDoCheckout(*pdv, "DINHEIRO");
        pdv->Keys(Valor(total - cartao) + "{Enter}");
        Espera(*pdv, "edtTotVenda: 0,00\\n", "nothing left to pay (Falta Pag.)");
        pdv->Keys("{F5}");
        // The card host's confirmation, the closing's messages.
        const std::string m = Junta(FechaCheckout(*pdv, "pdv-05-troco"));
        Expect(m.find("Confirmado: CRT") != std::string::npos, "the card approved:\n" + m);
        pdv->Shot("pdv-06-apos-venda");
        for (const auto& [k, v] : primeira) vendido[k] += v;
    });
    steps.Run("pdv: NFC-e autorizada e DANFCe gravado", [&] {
        const auto xmls = FindFiles(st.Data(), R"(-(nfe|procNFe)\.xml$)");
        Expect(!xmls.empty(), "an authorised NFC-e file below " + st.Data());
        autorizada = xmls.front();
        for (const auto& x : xmls)
            if (x.find("/Autorizadas/") != std::string::npos) autorizada = x;
        autorizadaAntes = ReadFile(autorizada);
        Expect(autorizadaAntes.find("<cStat>100</cStat>") != std::string::npos, "cStat 100 in " + autorizada);
        Expect(autorizada.find("/Autorizadas/") != std::string::npos, "the file in NFCe/Autorizadas: " + autorizada);
        const auto pdfs = FindFiles(st.Data(), R"(\.pdf$)");
        Expect(!pdfs.empty(), "a DANFCe PDF below " + st.Data());
        // Kept beside the pictures, and as a picture when the tool is here.
        fs::copy_file(pdfs.back(), paths_.output + "pdv-danfce.pdf", fs::copy_options::overwrite_existing);
        PdfToPng(pdfs.back(), paths_.output + "pdv-danfce.png");
    });
    steps.Run("pdv: segunda venda", [&] {
        const Produto& p = produtos[2];
        VendeCodigo(*pdv, p);
        PagaEmDinheiro(*pdv);
        vendido[p.codigo] += 1;
    });
    steps.Run("pdv: cancelar a primeira NFC-e com justificativa", [&] {
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Gerenciamento de NFCe", R"(\| TfrmGerenciador[^\n]*\[active\])", "the NFC-e manager");
        // The row of the first NFC-e, by its number.
        std::smatch n;
        Expect(std::regex_search(autorizadaAntes, n, std::regex("<nNF>(\\d+)</nNF>")), "nNF in the authorised file");
        // Its number is the fifth column (status, date, sale, series, number).
        const std::string numero = "\\]: ([^|\\n]*\\|){4}\\s*0*" + n[1].str() + "\\s*\\|";
        const std::regex linha("DBGrid1 \\[\\d+\\*" + numero);
        // The day's documents, listed by the filter.
        pdv->Click("Filtrar");
        Espera(*pdv, "DBGrid1 \\[\\d+\\*?" + numero, "the row of NFC-e " + n[1].str() + " listed");
        pdv->Click("DBGrid1");
        pdv->Keys("{Home}");
        for (int i = 0; i < 20 && !std::regex_search(pdv->Text(), linha); ++i) pdv->Keys("{Down}");
        Expect(std::regex_search(pdv->Text(), linha), "the row of NFC-e " + n[1].str());
        pdv->Click("AdvGlowButton5");
        const std::string pergunta = Junta(Mensagens(
            *pdv, R"(^window Cancelamento de NFC-e [^\n]*\[active\][\s\S]*Justificativa)", "the justification prompt"));
        Expect(pergunta.find("Tem certeza que deseja cancelar esta nota?") != std::string::npos,
               "the question before cancelling:\n" + pergunta);
        pdv->Keys("{Home}{Shift+End}CANCELAMENTO DE TESTE DO CENARIO{Enter}");
        // The event sent, the authority's answer shown and the event printed, the manager back on top.
        const std::string resposta = Junta(Mensagens(*pdv, "Visualizar ou Imprimir\\?", "the event's print question after the cancellation",
                                                     kJanela, "135|ancelad"));
        pdv->Click("Nao");
        Espera(*pdv, R"(\| TfrmGerenciador[^\n]*\[active\])", "the NFC-e manager after the cancellation");
        Expect(resposta.find("135") != std::string::npos || resposta.find("ancelad") != std::string::npos,
               "the cancellation's answer:\n" + pergunta + resposta);
        pdv->Shot("pdv-07-gerenciador-cancelada");
        Expect(ReadFile(autorizada) == autorizadaAntes, "the authorised file unchanged");
        Expect(!FindFiles(st.Data(), R"(procEventoNFe|110111)").empty(), "the event file written");
        primeira.clear();
        vendido.clear();
        vendido[produtos[2].codigo] += 1;
        pdv->Click("Fechar o Gerenciador");
        Espera(*pdv, kPrincipal, "the main window again");
    });
    steps.Run("pdv: venda interrompida e recuperada", [&] {
        ATelaDeVendas(*pdv);
        VendeCodigo(*pdv, produtos[0]);
        VendeCodigo(*pdv, produtos[1]);
        const std::string total = CampoDaTela(pdv->Text(), "EdtTotalVenda");
        pdv->Kill();
        pdv = std::make_unique<Program>(st, "MVNFCe");
        Entra(*pdv);
        ATelaDeVendas(*pdv);
        Espera(*pdv, "EdtTotalVenda: " + Re(total), "the recovered total " + total);
        const std::string t = pdv->Text();
        const std::string memo = Cupom(t);
        // Each item's second line ends with its total; an adjustment line follows it
        // ("Desconto Item" takes off, "Acréscimo Item" adds): together they make the total.
        double soma = 0;
        const std::regex item(R"(\d+,\d{3} *\S* +X +[\d.]+,\d{2} +([\d.]+,\d{2})\n)");
        const std::regex ajuste(R"((Desconto|Acréscimo) Item +([\d.]+,\d{2})\n)");
        for (auto it = std::sregex_iterator(memo.begin(), memo.end(), item); it != std::sregex_iterator(); ++it)
            soma += NumeroDaTela((*it)[1].str());
        for (auto it = std::sregex_iterator(memo.begin(), memo.end(), ajuste); it != std::sregex_iterator(); ++it)
            soma += ((*it)[1].str() == "Desconto" ? -1 : 1) * NumeroDaTela((*it)[2].str());
        pdv->Shot("pdv-08-venda-recuperada");
        Expect(std::fabs(soma - NumeroDaTela(total)) < 0.005, "the lines add to " + Valor(soma) + " against " + total);
        PagaEmDinheiro(*pdv);
        vendido[produtos[0].codigo] += 1;
        vendido[produtos[1].codigo] += 1;
        pdv->Keys("{F1}");
    });
    // A table of the restaurant: two items of a product printed at two
    // places, F4 closes the order, the conference, and the account paid at
    // the checkout.
    std::string contaMesa;
    steps.Run("pdv: mesa com dois itens, F4, conferência e recebimento", [&] {
        const auto achado = std::find_if(produtos.begin(), produtos.end(), [](const Produto& x) { return x.codigo == "2702"; });
        const Produto& p = achado != produtos.end() ? *achado : produtos[1];
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Atendimento Mesas", R"(\| TFrmMesas[^\n]*\[active\])", "the table screen");
        pdv->Click("EdtMesa");
        pdv->Keys("1{Enter}");
        const std::string m = Junta(Mensagens(*pdv, R"(EdtCodigo: \d+)", "the table's account"));
        Expect(m.find("Iniciar o Atendimento da Mesa?") != std::string::npos, "the question to open table 1:\n" + m);
        contaMesa = CampoDaTela(pdv->Text(), "EdtCodigo");
        DuasVezesNaMesa(*pdv, p);
        pdv->Shot("pdv-11-mesa");
        pdv->Keys("{F4}");
        const std::string erros = Junta(Mensagens(*pdv, R"(EdtCodigo:\s*(\[focus\])?\n)", "the screen cleared by F4"));
        Expect(erros.empty(), "the order closed and its tickets printed without a message:\n" + erros);
        pdv->Click("EdtMesa");
        pdv->Keys("1{Enter}");
        Espera(*pdv, "EdtCodigo: " + Re(contaMesa), "the table's account again");
        pdv->Keys("{F5}");
        Mensagens(*pdv, R"(^window [^\n]*\| TFrmMesas[^\n]*\[active\])", "the table screen after the conference");
        pdv->Keys("{F6}");
        Espera(*pdv, kVendas, "the sale screen with the account");
        for (int i = 0; i < 50 && VezesNoCupom(pdv->Text(), p) < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Expect(VezesNoCupom(pdv->Text(), p) == 2, "the account's two items on the coupon");
        pdv->Shot("pdv-12-mesa-na-venda");
        PagaEmDinheiro(*pdv);
        vendido[p.codigo] += 2;
        pdv->Keys("{F1}");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen after the sale");
        pdv->Keys("{Esc}");
    });
    // ---- the transfer history from the table screen (F8, "Histórico") ----
    steps.Run("pdv: histórico de transferências", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Atendimento Mesas", R"(\| TFrmMesas[^\n]*\[active\])", "the table screen");
        pdv->Keys("{F8}");
        Espera(*pdv, R"(\| TFrmTransfMesa[^\n]*\[active\])", "the transfer window");
        pdv->Click("btnConsultar");
        Espera(*pdv, R"(window Consulta de Transferências \| TFrmConsTransferencia[^\n]*\[active\])", "the transfer history");
        pdv->Click("btnConsultar");
        const std::string m = Junta(Mensagens(*pdv, R"(^window [^\n]*\| TFrmConsTransferencia[^\n]*\[active\])", "the transfer history"));
        Expect(m.empty(), "the day's transfers listed without a message:\n" + m);
        pdv->Shot("pdv-13-historico-transferencias");
        pdv->Keys("{Esc}");
        Espera(*pdv, R"(\| TFrmTransfMesa[^\n]*\[active\])", "the transfer window again");
        pdv->Keys("{Esc}");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen again");
        pdv->Keys("{Esc}");
    });
    // ---- end of the transfer history ----
    // ---- F3: the partial closing of a table (table-screen work) ----
    // Two items on table 2, the first chosen with F3 and paid at the
    // checkout; the second stays on the table.
    steps.Run("pdv: mesa, fechamento parcial com F3", [&] {
        const auto achado = std::find_if(produtos.begin(), produtos.end(), [](const Produto& x) { return x.codigo == "2702"; });
        const Produto& p = achado != produtos.end() ? *achado : produtos[1];
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Atendimento Mesas", R"(\| TFrmMesas[^\n]*\[active\])", "the table screen");
        pdv->Click("EdtMesa");
        pdv->Keys("2{Enter}");
        Mensagens(*pdv, R"(EdtCodigo: \d+)", "table 2's account");
        const std::string um = DuasVezesNaMesa(*pdv, p);
        pdv->Click("EdtMesa");
        pdv->Keys("{F3}");
        Espera(*pdv, R"(\| TfrmSelecionaItens[^\n]*\[active\])", "the item chooser");
        pdv->Shot("pdv-13-selecao-itens");
        pdv->Click("Check0");
        pdv->Keys("{F6}");
        Espera(*pdv, kVendas, "the sale screen with the chosen item");
        for (int i = 0; i < 50 && VezesNoCupom(pdv->Text(), p) < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Expect(VezesNoCupom(pdv->Text(), p) == 1, "only the chosen item on the coupon");
        PagaEmDinheiro(*pdv);
        vendido[p.codigo] += 1;
        pdv->Keys("{F1}");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen after the partial sale");
        Espera(*pdv, "EdtTotal: " + Re(um), "the item left on the table");
        // F7: the open tables, table 2 among them with what is left on it.
        pdv->Click("EdtMesa");
        pdv->Keys("{F7}");
        Espera(*pdv, R"(\| TFrmConsMesasAbertas[^\n]*\[active\])", "the open tables");
        pdv->Click("BtnAbertas");
        Espera(*pdv, R"(DBGrid1 \[\d+\*?\]: 0*2 \|[^\n]*\| )" + Re(um) + R"( \| ABERTA)", "table 2 open with its total");
        Espera(*pdv, R"(DBGridItens \[1\*?\]: [^\n]*)" + Re(p.codigo) + " \\| " + NomeNaTela(p), "the item left, under the table");
        pdv->Shot("pdv-13-mesas-abertas");
        pdv->Keys("{Esc}");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen after the open tables");
        pdv->Keys("{Esc}");
    });
    // ---- end of the partial closing ----
    steps.Run("pdv: leitura X", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        pdv->Click("Leituras ECF");
        pdv->Click("Leitura X");
        Mensagens(*pdv, "LEITURA X", "the X reading's document");
        pdv->Shot("pdv-09-leitura-x");
        pdv->Keys("{Esc}");
    });
    // The fiscal menu with no document open: the day's PAF-ECF registers file, signed.
    steps.Run("pdv: menu fiscal, registros do PAF-ECF", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        pdv->Click("F000");
        Espera(*pdv, R"(\| TFrmMenuFiscal[^\n]*\[active\])", "the fiscal menu");
        pdv->Shot("pdv-09-menu-fiscal");
        pdv->Click("btnRegistrosPafEcf");
        Espera(*pdv, R"(\| TfrmRegistrosDoPafEcf[^\n]*\[active\])", "the registers-file form");
        pdv->Click("BtnGeraArquivo");
        RegistrosPafDoDiaAssinados(st, *pdv, "TfrmRegistrosDoPafEcf", "the registers-file form");
    });
    // A budget DAV of the day, printed on the fiscal printer as it closes.
    steps.Run("pdv: orçamento DAV impresso", [&] {
        DavComUmItem(*pdv, "DAV Orçamento", "TFrmDavOrcamento", "the budget's DAV number", produtos[0].codigo,
                     produtos[0].preco);
        pdv->Shot("pdv-09-orcamento");
        pdv->Keys("{F5}");
        // The virtual printer prints no paper: the budget shows as it printed.
        Espera(*pdv, R"(\| TFrmDocumentoLeitura[^\n]*\[active\])", "the printed budget's window");
        Espera(*pdv, "DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO[\\s\\S]*TOTAL: +" + Re(Valor(produtos[0].preco)),
               "the budget's document with its total");
        pdv->Shot("pdv-09-orcamento-impresso");
        pdv->Click("Fechar");
        EsperaSumir(*pdv, R"(\| TFrmDocumentoLeitura)", "the printed budget's window");
        Espera(*pdv, R"(EdtTotalLiq: 0,00)", "the budget closed");
        pdv->Click("BtnSair");  // Esc only hides its join panel
        EsperaSumir(*pdv, R"(\| TFrmDavOrcamento)", "the budget form");
    });
    // ---- Pre-sale (Movimentos > Pré-Venda): entered and closed with its password; it waits,
    // open, for the sale screen (today's pre-sales are not taken by today's Z).
    steps.Run("pdv: pré-venda lançada e fechada com a sua senha", [&] {
        DavComUmItem(*pdv, "Pré-Venda", "TFrmPreVenda", "the pre-sale's PAF number", produtos[0].barras,
                     produtos[0].preco);
        pdv->Shot("pdv-09-pre-venda");
        pdv->Keys("{F5}");
        Espera(*pdv, R"(\| TFrmFechaPreVenda[^\n]*\[active\])", "the pre-sale's closing");
        pdv->Click("EdtSenha");
        pdv->Keys("4321");
        pdv->Click("BtnOK");
        EsperaSumir(*pdv, R"(\| TFrmFechaPreVenda)", "the pre-sale's closing");
        Espera(*pdv, R"(EdtTotalLiq: 0,00)", "the form ready for the next pre-sale");
        pdv->Click("BtnSair");
        EsperaSumir(*pdv, R"(\| TFrmPreVenda)", "the pre-sale form");
    });
    // ---- end of the pre-sale block.
    steps.Run("pdv: redução Z", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        pdv->Click("Leituras ECF");
        pdv->Click("Fechamento do Caixa (Redução Z)");
        Espera(*pdv, R"(\| TFrmFechamento[^\n]*\[active\])", "the cash closing");
        Espera(*pdv, R"(EdtData: \d\d/\d\d/\d\d)", "the day's date in the cash closing");
        pdv->Click("BtnOk");
        Mensagens(*pdv, "REDU(Ç|C)(Ã|A)O Z", "the Z reading's document");
        pdv->Shot("pdv-10-reducao-z");
    });
    steps.Run("pdv: estoque baixado pelo que foi vendido", [&] {
        if (pdv) Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        for (const auto& [codigo, antesQ] : antes) {
            const double agora = Estoque(st, codigo), esperado = antesQ - vendido[codigo];
            Expect(std::fabs(agora - esperado) < 0.0005,
                   "stock of " + codigo + ": " + std::to_string(agora) + " against " + std::to_string(esperado));
        }
    });
    steps.Run("pdv: o orçamento impresso guarda o seu COO", [&] {
        if (pdv && pdv->Running()) pdv->Stop();
        const Rows dav = Sql(st, "SELECT COUNT(*) FROM ORCAMENTO WHERE COO IS NOT NULL AND TOTAL > 0");
        Expect(!dav.empty() && dav[0][0] != "0", "a budget printed with its COO");
    });
    steps.Run("pdv: a conta da mesa paga e seus pedidos na cozinha", [&] {
        if (pdv) Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        Expect(!contaMesa.empty(), "the table's account of the earlier step");
        const Rows c = Sql(st, "SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", contaMesa}});
        Expect(!c.empty() && c[0][0] == "1", "the account closed by its payment");
        const Rows k = Sql(st, "SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND PEDIDO_FECHADO = 1 AND HORA_ENTREGUE IS NOT NULL",
                           {{"C", contaMesa}});
        Expect(!k.empty() && k[0][0] == "2", "two kitchen lines, closed and delivered");
    });
    if (pdv) pdv->Stop();
}

}  // namespace
}  // namespace scenario
