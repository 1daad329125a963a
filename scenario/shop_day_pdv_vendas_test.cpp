// The point of sale's own paths on a fresh demo station: a pre-sale with a
// promotional item brought in whole, F11 left without confirming and the
// next item at the cash price, an NFC-e the tax service refuses never
// offered in contingency, and the day's X and Z with an NFC-e cancelled.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Sells at the point of sale through its keys and windows, then compares the screen, the printed
// readings and the database. Most sales are paid by PagaEmDinheiro, which also returns when the
// checkout refuses, so its callers look at the screen or the collected messages afterwards.
// UltimaVendaCom then finds the sale by the product's bar code, and Campo and NoDocumento cut
// single values out of the screen text and the readings. The amounts rest on the demo's prices,
// such as 3,99 for the promotional cola and 2,00 for the water.
const std::map<std::string, std::string> kAindaNaoPdvVendas = {};

const char* kCheckout = R"(^window [^\n]*\| TFrmFechaVenda[^\n]*\[active\])";
const char* kCola = "7894900011517";   // 4,50, on promotion at 3,99

// The value shown by the control of that name in the active window.
std::string Campo(const std::string& text, const std::string& name) {
    // A control is a line indented by two spaces: something without a colon, the name, a colon,
    // the value. "  TEdit EdtTotalVenda: 2,00 [focus]" gives "2,00": the capture is lazy, so the
    // focus mark stays out of it. Re escapes the name for the pattern. A missing control and an
    // empty one both give an empty string.
    std::smatch m;
    return std::regex_search(text, m, std::regex("\\n  [^\\n:]* " + Re(name) + ": ([^\\n]*?)( \\[focus\\])?\\n"))
               ? m[1].str()
               : std::string();
}

// F5, the cash row's proposal taken, F5: the boxes and the change window
// answered until the sale screen is back (or the checkout stays, refused).
std::vector<std::string> PagaEmDinheiro(Program& pdv) {
    pdv.Keys("{F5}");
    Espera(pdv, kCheckout, "the checkout");
    pdv.Keys("{Enter}");
    // The second F5 is pressed only after the remaining amount has become 0,00; sooner, the
    // checkout would still have an amount to pay.
    Espera(pdv, "edtTotVenda: 0,00", "nothing left to pay");
    pdv.Keys("{F5}");
    std::vector<std::string> vistas;
    // Any of the three windows ends a wait. Each pattern is put in parentheses so that its own
    // parts do not mix with the alternation.
    const std::string fim = std::string("(") + kVendas + ")|(" + kTroco + ")|(" + kCheckout + ")";
    for (;;) {
        for (auto& m : Mensagens(pdv, fim, "the sale screen after the checkout", 180000)) vistas.push_back(std::move(m));
        // A timeout of 0 looks at the screen as it is now. Without the change window the payment
        // is over, one way or the other; with it, Enter closes it and the loop waits for the next
        // window. The boxes seen in each round are kept in vistas.
        if (!pdv.Wait(kTroco, 0)) return vistas;
        pdv.Keys("{Enter}");
        // Waits until the change window has gone, or the next round would find the same window
        // again and send it a second Enter.
        EsperaSumir(pdv, kTroco, "the change window");
    }
}

// The last sale of the day holding that product: code, total, NFC-e protocol and offline mark.
Rows UltimaVendaCom(const Station& st, const std::string& barras) {
    // Callers use the columns by position: 0 code, 1 total, 2 protocol, 3 offline mark, 4 reason.
    // COALESCE turns a null protocol into an empty text and a null mark into 0, so they can be
    // compared directly. EXISTS only asks whether the product is among the items. Cancelled sales
    // are left out, so a sale that is found is also one that still stands.
    return Sql(st,
               "SELECT FIRST 1 V.COD_VEN, V.TOTAL_VEN, TRIM(COALESCE(V.NFCE_PROTOCOLO, '')), COALESCE(V.OFFLINE, 0), "
               "COALESCE(V.XMOTIVONFCE, '') FROM VENDAS V WHERE V.DATA_VEN = CURRENT_DATE AND "
               "COALESCE(V.CANCELADA_VEN, 0) = 0 AND EXISTS (SELECT 1 FROM ITENS_VENDA I JOIN PRODUTO P ON "
               "P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = V.COD_VEN AND P.CODIGO_BARRA_PRO = :B) ORDER BY V.COD_VEN DESC",
               {{"B", barras}});
}

// One figure is followed from window to window: 3,99 for the cola and 2,00 for the water make 5,99
// in the pre-sale, on the coupon and in the sale's items.
TEST_F(ShopDay, PdvPreVendaComPromocaoVendidaInteira) {
    Station& st = *station_;
    Steps steps(kAindaNaoPdvVendas, {&pdv});

    steps.Run("pré-venda: o caixa aberto", [&] {
        AbreOCaixa(st, pdv);
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
    });
    steps.Run("pré-venda: a cola em promoção e a água, fechada com a senha", [&] {
        AbrePreVenda(*pdv);
        // The cola as the pre-sale writes a promotion (a discount on 4,50), then the water.
        for (const auto& [barras, liquido] : {std::pair{kCola, "3,99"}, std::pair{kAgua, "5,99"}}) {
            Digita(*pdv, "EdtCodPro", std::string(barras) + "{Tab}");
            Espera(*pdv, "EdtNomePro: \\S+", std::string("the product ") + barras);
            pdv->Click("BtnGrava");
            // The net amount is a running total: 3,99 after the cola, 5,99 after the water.
            // Waiting for it makes sure the line is in before the next code is typed.
            Mensagens(*pdv, std::string("EdtTotalLiq: ") + liquido, std::string("the pre-sale's net ") + liquido);
        }
        pdv->Shot("prevenda-01-itens");
        pdv->Click("BtnFechar");
        Espera(*pdv, R"(\| TFrmFechaPreVenda[^\n]*\[active\])", "the pre-sale's closing");
        // This password is the pre-sale's handle from here on: it brings the items to the sale
        // screen and finds the row in PRE_VENDA at the end.
        Digita(*pdv, "EdtSenha", "PROMO1");
        pdv->Click("BtnOK");
        MensagensAteSumir(*pdv, R"(\| TFrmFechaPreVenda)", "the pre-sale's closing");
        pdv->Click("BtnSair");
        EsperaSumir(*pdv, R"(\| TFrmPreVenda)", "the pre-sale window");
        Espera(*pdv, kPrincipal, "the main window");
    });
    steps.Run("pré-venda: Ctrl+P traz a pré-venda inteira, ao preço da promoção", [&] {
        PeloMenuMovimentos(*pdv, "Vendas ECF", kVendas, "the sale screen");
        pdv->Keys("{Ctrl+P}");
        // The field must be there before the password is typed, or the keys would go to the sale
        // screen.
        Espera(*pdv, "EdtAuxVenda", "the pre-sale's password field");
        pdv->Keys("PROMO1{Enter}");
        // With the cola at its full 4,50 the total would be 6,50, so 5,99 proves that the
        // promotion came along and that both items did.
        const std::string m = Junta(Mensagens(*pdv, "EdtTotalVenda: 5,99", "the whole pre-sale on the coupon"));
        pdv->Shot("prevenda-02-cupom");
        // The promotion takes 0,51 off 4,50, about 11%. It must not be measured against the limit
        // for discounts given at the till.
        Expect(m.find("Desconto Máximo") == std::string::npos, "no discount limit for a promotion: " + m);
        const std::string t = pdv->Text();
        Expect(t.find("REFRIGERANTE") != std::string::npos && t.find("AGUA") != std::string::npos,
               "both items on the coupon:\n" + t);
        const std::string vistas = Junta(PagaEmDinheiro(*pdv));
        // PagaEmDinheiro also returns with the checkout still open, so the sale screen is asked
        // for here and the boxes are quoted if it does not come.
        Espera(*pdv, kVendas, "the sale screen after the sale: " + vistas);
    });
    steps.Run("pré-venda: vendida com os dois itens, marcada vendida", [&] {
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        // COD_VENDA leads from the pre-sale to the sale it became, whose items are read next.
        const Rows p = Sql(st, "SELECT STATUS_PRE, COD_VENDA FROM PRE_VENDA WHERE SENHA_FECHAR_VENDA = 'PROMO1'");
        Expect(p.size() == 1 && p[0][0] == "1", "the pre-sale sold: " + (p.empty() ? "none" : p[0][0]));
        // The discount is subtracted, so the sum is 5,99 whether the cola is stored as 4,50 less
        // 0,51 or as 3,99 outright.
        const Rows i = Sql(st, "SELECT COUNT(*), SUM(QUANT * VALOR - DESCONTO) FROM ITENS_VENDA WHERE COD_VEN = :V AND "
                               "COALESCE(CANCELADO, 0) = 0", {{"V", p[0][1]}});
        // The amounts are compared as doubles, so a difference under half a cent is accepted.
        Expect(i[0][0] == "2" && std::abs(Db(i[0][1]) - 5.99) < 0.005,
               "two items for 5,99 on sale " + p[0][1] + ": " + i[0][0] + " for " + i[0][1]);
    });
}

TEST_F(ShopDay, PdvF11SemConfirmarVendeAVista) {
    Station& st = *station_;
    Steps steps(kAindaNaoPdvVendas, {&pdv});
    const Rows precos = Sql(st, "SELECT VALOR_PRO, PRECO_PRAZO_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", kAgua}});

    steps.Run("F11: o caixa aberto", [&] {
        // If the two prices were equal, a sale at the term price could not be told from one at the
        // cash price and the test would prove nothing.
        Expect(precos.size() == 1 && Db(precos[0][0]) != Db(precos[0][1]), "the demo's water with a term price of its own");
        AbreOCaixa(st, pdv);
    });
    steps.Run("F11: a janela do cliente, com o nome, deixada com sair", [&] {
        pdv->Keys("{F11}");
        const char* janela = R"(\| TFrmDadosCliente[^\n]*\[active\])";
        Espera(*pdv, janela, "the customer window");
        // The name is awaited so that the window is left with a customer loaded, the case in which
        // the term price could slip into the sale.
        Espera(*pdv, "EdtNomeCli: \\S", "the customer's name beside its code");
        pdv->Shot("f11-01-cliente");
        pdv->Click("BtnSair");
        MensagensAteSumir(*pdv, janela, "the customer window");
        Espera(*pdv, kVendas, "the sale screen");
    });
    steps.Run("F11: o item seguinte ao preço à vista que a tela mostra", [&] {
        pdv->Keys(std::string(kAgua) + "{Enter}");
        // A total beginning with 1 to 9 means the item has been priced: 2,00 matches, the empty
        // 0,00 does not.
        Espera(*pdv, "EdtTotalVenda: [1-9]", "the water on the coupon");
        const std::string t = pdv->Text();
        pdv->Shot("f11-02-venda");
        // Both sides are text: the price is formatted by Valor the way the screen writes it.
        Expect(Campo(t, "EdtTotalVenda") == Valor(Db(precos[0][0])),
               "the water at the cash price " + Valor(Db(precos[0][0])) + ", not " + Campo(t, "EdtTotalVenda") + ":\n" + t);
        Expect(t.find("Tipo venda : A VISTA") != std::string::npos, "the screen names the cash sale:\n" + t);
        const std::string vistas = Junta(PagaEmDinheiro(*pdv));
        Espera(*pdv, kVendas, "the sale screen after the sale: " + vistas);
    });
    steps.Run("F11: a NFC-e no preço à vista", [&] {
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        const Rows v = UltimaVendaCom(st, kAgua);
        Expect(v.size() == 1 && std::abs(Db(v[0][1]) - Db(precos[0][0])) < 0.005,
               "the sale's total " + (v.empty() ? std::string("(none)") : v[0][1]));
        // A protocol is there only if the note was authorised; otherwise the stored reason goes
        // into the message.
        Expect(!v[0][2].empty(), "its NFC-e authorised: " + v[0][4]);
    });
}

TEST_F(ShopDay, PdvNFCeRecusadaNaoVaiParaContingencia) {
    Station& st = *station_;
    Steps steps(kAindaNaoPdvVendas, {&pdv});
    std::string vistas;

    steps.Run("recusa: a IE da empresa com o dígito errado", [&] {
        // The company's register is the back office's; the fault the tax service
        // refuses is put in by a query, as no screen of the point of sale reaches it.
        const Rows ie = Sql(st, "SELECT TRIM(INSC_EMP) FROM EMPRESA WHERE COD_EMP = 1");
        Expect(ie.size() == 1 && ie[0][0].size() == 12, "the demo company's IE");
        // The last digit goes up by one and 9 turns into 0, so 3 becomes 4. The result is always
        // another digit, and only the check digit is wrong while the length remains 12.
        const char ultimo = ie[0][0].back() == '9' ? '0' : static_cast<char>(ie[0][0].back() + 1);
        // Changed before the till is opened, so that the sale is issued with the altered number.
        // Exactly one company row must be affected.
        Expect(Excecao(st, "ie-invalida", "UPDATE EMPRESA SET INSC_EMP = :IE WHERE COD_EMP = 1",
                    {{"IE", ie[0][0].substr(0, 11) + ultimo}}) == 1,
               "the IE changed");
        AbreOCaixa(st, pdv);
    });
    steps.Run("recusa: a venda recusada mostra o motivo e não oferece contingência", [&] {
        pdv->Keys(std::string(kAgua) + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: [1-9]", "the water on the coupon");
        // Kept outside the step because the last one quotes these boxes too. A checkout left open
        // is a normal outcome here, so the sale screen is not demanded.
        vistas = Junta(PagaEmDinheiro(*pdv));
        pdv->Shot("recusa-01");
        Expect(vistas.find("IE do emitente inválida") != std::string::npos, "the refusal's reason shown:\n" + vistas);
        Expect(vistas.find("Deseja Imprimir em modo Offline?") == std::string::npos,
               "no contingency offered for a refusal:\n" + vistas);
    });
    steps.Run("recusa: a venda fica por corrigir, nada em contingência", [&] {
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        const Rows v = UltimaVendaCom(st, kAgua);
        // Since UltimaVendaCom skips cancelled sales, one row means that the refusal neither
        // removed nor cancelled the sale.
        Expect(v.size() == 1, "the sale kept; messages:\n" + vistas);
        Expect(v[0][3] != "1" && v[0][2].empty(),
               "not offline and not authorised: offline " + v[0][3] + ", protocol " + v[0][2] + ", reason " + v[0][4]);
    });
}

// The station's server: the day's rows are read while the point of sale runs.
class ShopDayPdvServidor : public ShopDay {};

// The amount at the right of the reading's line that begins so.
std::string NoDocumento(const std::string& text, const std::string& inicio) {
    // Spaces between the label and the amount are skipped: "Venda Líquida:    4,00" gives "4,00".
    // Dots for thousands are allowed, and two decimals are required. With no match the result is
    // empty, which equals no formatted amount, so a missing line fails the comparison.
    std::smatch m;
    return std::regex_search(text, m, std::regex(Re(inicio) + " *([\\d.]+,\\d\\d)")) ? m[1].str() : std::string();
}

// The day's sales not cancelled, as the sales summary adds them.
double VendidoNoDia(const Station& st) {
    // COALESCE makes a day without sales 0 instead of null, and the aggregate always returns one
    // row, so [0][0] exists.
    return Db(Sql(st, "SELECT COALESCE(SUM(TOTAL_VEN), 0) FROM VENDAS WHERE DATA_VEN = CURRENT_DATE AND "
                      "COALESCE(CANCELADA_VEN, 0) = 0")[0][0]);
}

// A reading's net sale and cancellations against the day's sales and the cancelled NFC-e.
void ConfereLeitura(const std::string& t, const std::string& qual, double vendido, double cancelado) {
    Expect(NoDocumento(t, "Venda Líquida:") == Valor(vendido),
           qual + "'s net sale " + NoDocumento(t, "Venda Líquida:") + " against the day's " + Valor(vendido) + ":\n" + t);
    Expect(NoDocumento(t, "Cancelamentos:") == Valor(cancelado),
           qual + "'s cancellations " + NoDocumento(t, "Cancelamentos:") + " against " + Valor(cancelado));
    // The cash line must equal the whole net sale, which holds only while every sale of the day is
    // paid in cash.
    Expect(NoDocumento(t, "01  DINHEIRO") == Valor(vendido), qual + "'s cash " + NoDocumento(t, "01  DINHEIRO"));
    // The company's CNPJ in the header, not the virtual printer's sample one.
    Expect(t.find("11.222.333/0001-81") != std::string::npos && t.find("01.234.567/0001-22") == std::string::npos,
           qual + "'s header with the company's CNPJ:\n" + t);
}

// Water, rice and water are sold and the rice is cancelled. The readings must show the two waters,
// 2,00 + 2,00 = 4,00, as net sale and the rice's total as cancellations.
TEST_F(ShopDayPdvServidor, PdvLeiturasComNFCeCanceladaNoDia) {
    Station& st = *station_;
    Steps steps(kAindaNaoPdvVendas, {&pdv});
    const char* kArroz = "7896006711117";
    const char* kGerenciador = R"(^window [^\n]*\| TfrmGerenciador[^\n]*\[active\])";
    double cancelado = 0;

    steps.Run("leituras: três vendas em dinheiro", [&] {
        AbreOCaixa(st, pdv);
        for (const char* barras : {kAgua, kArroz, kAgua}) {
            pdv->Keys(std::string(barras) + "{Enter}");
            Espera(*pdv, "EdtTotalVenda: [1-9]", std::string("the item ") + barras + " on the coupon");
            PagaEmDinheiro(*pdv);
            // The pattern spans several lines, which a plain dot would not do. The total of 0,00
            // is part of it because the window alone could still be showing the sale before, and
            // the next code must open a new one.
            Espera(*pdv, std::string(kVendas) + "[\\s\\S]*EdtTotalVenda: 0,00", "the sale screen, empty");
        }
    });
    steps.Run("leituras: a NFC-e do arroz cancelada no gerenciador", [&] {
        const Rows v = UltimaVendaCom(st, kArroz);
        Expect(v.size() == 1 && !v[0][2].empty(), "the rice's sale authorised");
        // Read before the cancellation, while UltimaVendaCom can still find the sale.
        cancelado = Db(v[0][1]);
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Gerenciamento de NFCe", kGerenciador, "the NFC-e manager");
        pdv->Click("Filtrar");
        // The star marks the current row and is required here, while the wait below accepts a row
        // without it. Two columns are skipped and the third must hold the sale's code, closed by
        // the bar, so that 12 does not match 123.
        const std::regex linha("DBGrid1 \\[\\d+\\*\\]: ([^|\\n]*\\|){2}\\s*" + v[0][0] + "\\s*\\|");
        Espera(*pdv, "DBGrid1 \\[\\d+\\*?\\]: ([^|\\n]*\\|){2}\\s*" + v[0][0] + "\\s*\\|", "the rice's sale listed");
        pdv->Click("DBGrid1");
        pdv->Keys("{Home}");
        // Starts from the top and moves down until the rice's row is the current one, at most 20
        // times. The count can also end the loop, so the row is checked once more before the
        // cancel button is pressed.
        for (int i = 0; i < 20 && !std::regex_search(pdv->Text(), linha); ++i) pdv->Keys("{Down}");
        Expect(std::regex_search(pdv->Text(), linha), "the rice's row chosen");
        pdv->Click("AdvGlowButton5");
        Mensagens(*pdv, "Label Label1: Justificativa", "the cancellation's justification");
        pdv->Click("BtnOk");
        const std::string m = Junta(Mensagens(*pdv, "Visualizar ou Imprimir\\?", "the event's print question"));
        pdv->Click("Nao");
        Espera(*pdv, kGerenciador, "the manager after the cancellation");
        pdv->Shot("leituras-01-cancelada");
        const Rows c = Sql(st, "SELECT COALESCE(NFCE_CANCELADA, 'N') FROM VENDAS WHERE COD_VEN = :V", {{"V", v[0][0]}});
        Expect(c.size() == 1 && c[0][0] == "S", "the rice's NFC-e cancelled:\n" + m);
        pdv->Click("Fechar o Gerenciador");
        Espera(*pdv, kPrincipal, "the main window");
    });
    steps.Run("leituras: a leitura X sem a NFC-e cancelada", [&] {
        // No sale is made between the reading and the query, so it does not matter which of the
        // two arguments is evaluated first.
        ConfereLeitura(LeituraX(*pdv, "leituras-02-x"), "the X", VendidoNoDia(st), cancelado);
    });
    steps.Run("leituras: a redução Z sem a NFC-e cancelada", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        // The Z closes the day, so it comes after the X. It must show the same figures, as nothing
        // was sold in between.
        ConfereLeitura(ReducaoZ(*pdv, "leituras-03-z"), "the Z", VendidoNoDia(st), cancelado);
    });
    // None of the steps ends the point of sale in this test, so it is stopped here.
    if (pdv) pdv->Stop();
}

}  // namespace
}  // namespace scenario
