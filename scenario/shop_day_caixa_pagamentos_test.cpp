// The till's payments on a fresh demo station: a named customer's sale paid in
// full in cash plus a card, closed with its change and its NFC-e; and, on the
// receipt printer the station's configurator offers ("NAO FISCAL", the card
// client kept), a water paid on the card client's card, its voucher on the
// receipt printer's paper and its NFC-e authorised.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoCaixaPagamentos = {};

// The sale is 25 waters at 2,00, 50,00 in all, paid with 50,00 in cash and 10,00 by card, so the
// change is 10,00. The screens are checked first, then the rows the sale left in the database,
// then its XML.
TEST_F(ShopDay, ClienteEmDinheiroComCartaoAMaisFechaComTroco) {
    Station& st = *station_;
    Steps steps(kAindaNaoCaixaPagamentos, {&pdv});
    // The highest sale code before the test sells anything. The later query looks only above it,
    // so a sale already in the demo's database cannot be taken for this one; COALESCE gives 0 on
    // an empty table.
    const std::string antes = Sql(st, "SELECT COALESCE(MAX(COD_VEN), 0) FROM VENDAS").at(0).at(0);
    steps.Run("mistura: o caixa aberto e a cliente 3 pelo F11", [&] {
        AbreOCaixa(st, pdv);
        pdv->Keys("{F11}");
        const char* janela = R"(\| TFrmDadosCliente[^\n]*\[active\])";
        Espera(*pdv, janela, "the customer window");
        Digita(*pdv, "EdtCodCli", "3{Tab}");
        Espera(*pdv, "EdtNomeCli: MARIA APARECIDA", "the customer's name beside its code");
        // OK takes the customer and closes the window.
        pdv->Click("BtnOk");
        MensagensAteSumir(*pdv, janela, "the customer window");
        Espera(*pdv, "Cliente : MARIA APARECIDA", "the sale screen naming the customer");
    });
    steps.Run("mistura: 25 águas", [&] {
        pdv->Keys("{F6}");
        std::string t;
        // The authorisation window may or may not come up after F6. Wait reports that in its
        // result, so after two seconds without the window the step simply goes on.
        if (pdv->Wait(R"(\| TfrmAuthUser[^\n]*\[active\])", 2000, &t)) {
            Digita(*pdv, "EdtUsuario", "ADM{Enter}");
            pdv->Keys("1234{Enter}");
        }
        // Home and Shift+End select what the field holds, so 25 replaces it; typed behind a 1 it
        // would make 125.
        pdv->Keys("{Home}{Shift+End}25{Enter}");
        pdv->Keys(std::string(kAgua) + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: 50,00", "25 waters, 50,00");
    });
    steps.Run("mistura: DINHEIRO 50,00 e CARTAO CREDITO 10,00, troco 10,00", [&] {
        pdv->Keys("{F5}");
        Espera(*pdv, kCheckout, "the checkout");
        LinhaDoCheckout(*pdv, "DINHEIRO");
        pdv->Keys("50,00{Enter}");
        LinhaDoCheckout(*pdv, "CARTAO CREDITO");
        pdv->Keys("10,00{Enter}");
        Espera(*pdv, "edtPago: 60,00\\n", "Pago, the rows' sum");
        Espera(*pdv, "EdtTroco: 10,00\\n", "the change");
        pdv->Shot("mistura-01-checkout");
        pdv->Keys("{F5}");
        const std::string m = Junta(FechaCheckout(*pdv, "mistura-02-troco"));
        Expect(m.find("recusou") == std::string::npos, "no payment refused by the printer:\n" + m);
    });
    steps.Run("mistura: a NFC-e autorizada com a cliente, os pagamentos e o troco", [&] {
        const Rows v = Sql(st,
                           "SELECT FIRST 1 COD_VEN, COALESCE(TRIM(NFCE_PROTOCOLO), ''), TOTAL_VEN FROM VENDAS WHERE "
                           "COD_CLI = 3 AND COD_VEN > " + antes + " ORDER BY COD_VEN");
        Expect(!v.empty(), "the customer's sale recorded");
        Expect(!v[0][1].empty(), "the NFC-e of sale " + v[0][0] + " authorised");
        // The total is the goods alone, 50 and not the 60 handed over. The tolerance of half a
        // cent avoids comparing doubles for equality.
        Expect(std::abs(Db(v[0][2]) - 50) < 0.005, "the sale's total 50,00: " + v[0][2]);
        const Rows p = Sql(st,
                           "SELECT LIST(F.DESCRICAO || '=' || CAST(P.VALOR AS NUMERIC(18,2)), ';') FROM "
                           "VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE "
                           "P.VALOR > 0 AND P.COD_VENDA = " + v[0][0]);
        const std::string formas = p.at(0).at(0);
        // LIST joins the payments as name=value in no promised order, so each is searched for. The
        // change is a row of its own, also of 10.00: with the card alone, find and rfind would
        // stop at the same place, so their difference proves a second =10.00.
        Expect(formas.find("DINHEIRO=50.00") != std::string::npos && formas.find("CARTAO CREDITO=10.00") != std::string::npos &&
                   formas.find("=10.00") != formas.rfind("=10.00"),
               "cash 50,00, the card 10,00 and the change 10,00: " + formas);
        bool achou = false;
        // Files without the customer's CPF are passed over, and achou keeps the step from passing
        // when none of hers was met. The XML writes the amount with a point, where the screens use
        // a comma.
        for (const auto& x : FindFiles(st.Data(), R"(-(nfe|procNFe)\.xml$)")) {
            const std::string xml = ReadFile(x);
            if (xml.find("<CPF>52998224725</CPF>") == std::string::npos) continue;
            achou = true;
            Expect(xml.find("<vTroco>10.00</vTroco>") != std::string::npos, "the NFC-e's change 10,00 in " + x);
        }
        Expect(achou, "the customer's authorised NFC-e below " + st.Data());
    });
    steps.Run("mistura: o programa termina", [&] { Expect(pdv->Stop(), "the point of sale ends"); });
}

TEST_F(ShopDay, CartaoTEFNaImpressoraDeRecibos) {
    Station& st = *station_;
    // Steps gets the address of pdv, not the program itself, because the second step puts a new
    // Program into it after the first has ended the old one.
    Steps steps(kAindaNaoCaixaPagamentos, {&pdv});
    const std::string antes = Sql(st, "SELECT COALESCE(MAX(COD_VEN), 0) FROM VENDAS").at(0).at(0);

    steps.Run("recibos: o configurador da estação escolhe a impressora de recibos", [&] {
        NaJanelaPrincipal(st, pdv);
        pdv->Click("Opções");
        pdv->Click("Configurador da Estação");
        Espera(*pdv, R"(\| TfrmPrincipal[^\n]*\[active\])", "the station configurator");
        ConfiguradorConectado(*pdv);
        pdv->Shot("recibos-01-conectado");
        ConfiguradorCaixa(*pdv, "1");
        // The receipt printer on its file comes right after the register (its emulator's warning accepted).
        std::string m = Junta(Mensagens(*pdv, R"(TfrmConfigNFCe[^\n]*\[active\])", "the register's NFC-e settings"));
        pdv->Click("Confirmar");
        // The warning may come before Confirmar or after it, so the messages of both waits are
        // joined before the search.
        m += Junta(Mensagens(*pdv, "Button sSpeedButton4: Concluir", "the page of the options"));
        Expect(m.find("Emulador") != std::string::npos, "the receipt printer's warning:\n" + m);
        Espera(*pdv, R"(RadioGroup rgtef/QRadioButton: VeS Pague \[x\])", "the register's card client kept");
        pdv->Shot("recibos-02-opcoes");
        pdv->Click("sSpeedButton4");
        const std::string fim = Junta(Mensagens(*pdv, kPrincipal, "the main window again"));
        Expect(fim.find("Reinicie o programa") != std::string::npos, "the restart asked:\n" + fim);
        // The program asks to be restarted after the change, so it is ended here and the next step
        // starts a new one.
        Expect(pdv->Stop(), "the point of sale ends");
        Expect(LeIniDaEstacao(st, "PafEcf.ini", "ECF", "MODELO") == "1", "the receipt printer's model in PafEcf.ini");
    });
    steps.Run("recibos: uma água paga no CARTAO TEF", [&] {
        pdv = std::make_unique<Program>(st, "MVNFCe");
        EntraComoADM(*pdv);
        // The emulator's warning at the printer's activation, accepted; then the register opened.
        const std::string aviso = Junta(MensagensCom(*pdv, "Continua com o uso do Emulador"));
        // The question to open the register may already be among the messages gathered with the
        // warning; only when it is not there is it awaited and answered with Sim.
        if (aviso.find("Caixa ainda não foi aberto") == std::string::npos) {
            Espera(*pdv, "Caixa ainda não foi aberto, deseja abrir o caixa\\?", "the question to open the register");
            pdv->Click("Sim");
        }
        ConfirmaAberturaDoCaixa(*pdv);
        ATelaDeVendas(*pdv);
        pdv->Keys(std::string(kAgua) + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: 2,00", "the water on the coupon");
        pdv->Keys("{F5}");
        Espera(*pdv, kCheckout, "the checkout");
        LinhaDoCheckout(*pdv, "CARTAO TEF");
        pdv->Keys("2,00{Enter}");
        Espera(*pdv, "edtTotVenda: 0,00", "nothing left to pay (Falta Pag.)");
        pdv->Shot("recibos-03-checkout");
        pdv->Keys("{F5}");
        // The card's confirmation is told while the checkout is still on the screen, never over the free one.
        std::string t;
        Expect(pdv->Wait("Confirmado: CRT", 120000, &t), "the card's confirmation:\n" + t);
        // Both tests read t, the text filled in by the wait, rather than a new reading of the
        // screen, which could already have moved on to the free one.
        Expect(t.find("TFrmFechaVenda") != std::string::npos && t.find("QLabel: CAIXA LIVRE") == std::string::npos,
               "the confirmation over the checkout, not over the free screen:\n" + t);
        const std::string m = Junta(FechaCheckout(*pdv));
        Expect(m.find("Confirmado: CRT") != std::string::npos, "the card approved:\n" + m);
        Expect(m.find("Erro na impress") == std::string::npos, "the voucher printed at once:\n" + m);
        pdv->Shot("recibos-04-apos-venda");
    });
    steps.Run("recibos: o código de barras digitado logo depois vende o item", [&] {
        // The pattern between the two parts matches newlines as well, so the window and the label
        // must both stand in the same screen text.
        Espera(*pdv, std::string(kVendas) + "[\\s\\S]*QLabel: CAIXA LIVRE", "the free sale screen");
        pdv->Keys(std::string(kAgua) + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: 2,00", "the next sale's water, typed at once");
        FechaEmDinheiro(*pdv);
    });
    steps.Run("recibos: a NFC-e autorizada e o comprovante no papel da impressora de recibos", [&] {
        // The cash sale of the step before is also of 2,00 and also above antes. ORDER BY with
        // FIRST 1 takes the lower code, which is the card sale, made first.
        const Rows v = Sql(st,
                           "SELECT FIRST 1 COD_VEN, COALESCE(TRIM(NFCE_PROTOCOLO), ''), COALESCE(CANCELADA_VEN, 0) FROM "
                           "VENDAS WHERE TOTAL_VEN = 2 AND COD_VEN > " + antes + " ORDER BY COD_VEN");
        Expect(!v.empty(), "the card sale recorded");
        Expect(!v[0][1].empty(), "the NFC-e of sale " + v[0][0] + " authorised (its protocol)");
        Expect(v[0][2] == "0", "sale " + v[0][0] + " not cancelled");
        const Rows p = Sql(st,
                           "SELECT LIST(F.DESCRICAO || '=' || CAST(P.VALOR AS NUMERIC(18,2)), ';') FROM "
                           "VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE "
                           "P.VALOR > 0 AND P.COD_VENDA = " + v[0][0]);
        // The whole list is compared: a second payment above zero would add another entry after a
        // semicolon and fail it.
        Expect(p.at(0).at(0) == "CARTAO TEF=2.00", "the sale paid on the card client's card: " + p.at(0).at(0));
        const std::string papel = ReadFile(st.Home() + "ArquivoECF.txt");
        const auto vinculado = papel.find("COMPROVANTE NAO FISCAL VINCULADO");
        Expect(vinculado != std::string::npos, "the card's linked receipt on the receipt printer's paper");
        // The search starts at the linked receipt's heading, so an approval printed before it does
        // not count.
        Expect(papel.find("TRANSACAO APROVADA", vinculado) != std::string::npos, "the voucher's text under it");
        const Rows c = Sql(st, "SELECT R01_CNPJ_USUARIO, R01_IE_USUARIO FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1");
        // The register's row is read after sales on the emulated printer. Both values must differ
        // from the emulator's, so one of them replaced is enough to fail.
        Expect(c.at(0).at(0) != "01234567000122" && c.at(0).at(1) != "01234567890",
               "the register keeps the company's identity, not the emulator's: " + c.at(0).at(0) + " " + c.at(0).at(1));
    });
    steps.Run("recibos: o programa termina", [&] { Expect(pdv->Stop(), "the point of sale ends"); });
}

}  // namespace
}  // namespace scenario
