// A delivery sale with a fee, through the real programs on a fresh demo station: delivery
// switched on with a fee of 5,00 in the back office's settings, a delivery slot added at the
// point of sale's table screen, its account opened for a customer with one item and found in
// the delivery consult (F7 on the delivery grid, then Esc), received
// and paid in cash at the checkout; the NFC-e authorised with its payments equal to its vNF
// (the fee its vOutro), and the month's EFD ICMS/IPI declaring the fee as the document does.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoEntregaTaxa = {};

// The steps form one chain: the fee set in the first, the slot from the second, the account number
// in conta and the document key in chave are used by later ones, so their order must stay.
TEST_F(ShopDay, EntregaComTaxaPagaEAutorizada) {
    Station& st = *station_;
    std::string conta, chave;
    // The addresses of the two pointers are passed, not the programs, because the steps below fill
    // and reset them while the test runs.
    Steps steps(kAindaNaoEntregaTaxa, {&pdv, &ret});

    steps.Run("entrega: delivery e taxa nas configurações da retaguarda", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Configurações > Gerais");
        // [^\n]* keeps the match on a single line, so the [active] mark must belong to this very
        // form and not to another window listed further down.
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
        ret->Click("Configurações Padrões");
        ret->Click("Restaurante");
        Espera(*ret, R"(RadioGroup rgDelivery/QRadioButton: Sim)", "the delivery choice");
        ret->Click("Sim");
        Espera(*ret, R"(rgDelivery/QRadioButton: Sim \[x\])", "delivery on");
        Digita(*ret, "edtTaxaEntrega", "5,00{Tab}");
        Espera(*ret, R"(edtTaxaEntrega: 5,00)", "the fee typed");
        ret->Click("btnOK");
        MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings");
        // The stored row is read only after the settings window has gone, so the check is on what
        // was saved and not on what the screen shows.
        const Rows p = Sql(st, "SELECT DELIVERY, DELIVERY_TAXA_ENTREGA FROM PARAMETROS WHERE COD_EMP = 1");
        Expect(p.size() == 1 && p[0][0] == "S" && Db(p[0][1]) == 5, "delivery on with a fee of 5,00");
        // The back office is closed here and entered afresh in the last step; the point of sale is
        // opened after this, with the fee already in the database.
        ret->Stop();
        ret.reset();
    });
    steps.Run("entrega: um lugar de delivery na tela de mesas", [&] {
        AbreOCaixa(st, pdv);
        pdv->Keys("{F1}");
        Espera(*pdv, R"(\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window");
        PeloMenuMovimentos(*pdv, "Atendimento Mesas", R"(\| TFrmMesas[^\n]*\[active\])", "the table screen");
        pdv->Keys("{F9}");
        Espera(*pdv, "inicial", "the first number asked");
        // The same number answers both the first and the last prompt, so the range 50 to 50 adds a
        // single slot.
        pdv->Keys("50{Enter}");
        Espera(*pdv, "final", "the last number asked");
        pdv->Keys("50{Enter}");
        Espera(*pdv, "Local ou Delivery", "local or delivery asked");
        // The question offers local or delivery, and "Não" is the answer that gives delivery; the
        // query below proves it by the slot's DELIVERY being S.
        pdv->Click("Não");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen again");
        const Rows m = Sql(st, "SELECT DELIVERY FROM MESAS_ADICIONAIS WHERE COD = 50 AND COD_EMP = 1");
        Expect(m.size() == 1 && m[0][0] == "S", "slot 50 a delivery one");
    });
    steps.Run("entrega: a conta do cliente com um item e a taxa", [&] {
        pdv->Click("EdtMesa");
        pdv->Keys("50{Enter}");
        std::string t;
        // This question may or may not come up: when it does not show within the wait, the step
        // goes straight on to the customer chooser.
        if (pdv->Wait("Iniciar o Atendimento", 5000, &t)) pdv->Click("Sim");
        Espera(*pdv, R"(\| TfrmLimite[^\n]*\[active\])", "the customer chooser");
        // A new customer begun by F2 and left by Esc: Enter moves on through its fields.
        pdv->Keys("{F2}");
        Espera(*pdv, R"(\| TfrmEditaCliente[^\n]*\[active\])", "the quick register");
        pdv->Keys("CLIENTE DE PASSAGEM{Enter}");
        Espera(*pdv, R"(dbedtCNPJ_CLI:[^\n]*\[focus\])", "Enter from the name to the document");
        // The name typed above is abandoned; the account is opened for the customer searched for
        // next, not for this one.
        pdv->Keys("{Esc}");
        EsperaSumir(*pdv, R"(\| TfrmEditaCliente)", "the quick register");
        Espera(*pdv, R"(\| TfrmLimite[^\n]*\[active\])", "the customer chooser again");
        pdv->Click("edtLozaliza");
        pdv->Keys("MARIA APARECIDA{Enter}");
        Espera(*pdv, R"(QClientes \[1\*\]: 3 \| MARIA APARECIDA DOS SANTOS)", "the customer found");
        pdv->Keys("{F5}");
        EsperaSumir(*pdv, R"(\| TfrmLimite)", "the customer chooser");
        Espera(*pdv, R"(\| TfrmEntradaValoresDiversos[^\n]*\[active\])", "the delivery observations");
        pdv->Keys("PORTAO AZUL");
        pdv->Click("btnConfirma");
        EsperaSumir(*pdv, R"(\| TfrmEntradaValoresDiversos)", "the delivery observations");
        Espera(*pdv, R"(TAXA ENTREGA: R\$ 5,00)", "the customer's delivery fee");
        // The account number is taken from the screen because the later steps need it, first to
        // find the order in the consult and then to find the sale by COD_CONTA.
        conta = CampoDaTela(pdv->Text(), "EdtCodigo");
        pdv->Click("EdtCodPro");
        pdv->Keys("2702{Enter}");
        Espera(*pdv, "EdtNomePro: REFRIGERANTE COLA LATA 350ML", "the product");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(EdtTotal: 8,99)", "the account's total with the fee (3,99 + 5,00)");
    });
    steps.Run("entrega: o pedido na consulta de delivery (F7 na grade de delivery)", [&] {
        pdv->Click("MostraDelivery");
        pdv->Keys("{F7}");
        Espera(*pdv, R"(\| TFrmConsDelivery[^\n]*\[active\])", "the delivery consult");
        pdv->Keys("{F3}MARIA{Enter}");
        // The account number is spliced into the pattern, hence the doubled backslashes in place
        // of a raw string. Any row will do, starred or not: account 12 would match "DBGrid1 [1*]:
        // 12 |" followed by the name on the same line.
        Espera(*pdv, "DBGrid1 \\[\\d+\\*?\\]: " + conta + " \\|[^\\n]*MARIA APARECIDA", "the open order of the account");
        // The item's line stays at 3,99, its price alone; the fee is not mixed into it.
        Espera(*pdv, R"(grdItens \[\d+\*?\]: 1 \| 2702 \| [^\n]*\| 1,000 \|[^\n]*\| 3,99)", "the order's item");
        pdv->Shot("entrega-taxa-00-consulta");
        pdv->Keys("{Esc}");
        EsperaSumir(*pdv, R"(\| TFrmConsDelivery)", "the delivery consult");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen again");
        // Clicking the product field leaves the delivery grid, where F7 was pressed, before the
        // next step sends F6.
        pdv->Click("EdtCodPro");
    });
    steps.Run("entrega: recebida e paga em dinheiro, a NFC-e autorizada", [&] {
        pdv->Keys("{F6}");
        Espera(*pdv, R"(\| TFrmVendasCaixa[^\n]*\[active\])", "the sale screen with the account");
        // The item and the fee, sold on the station's printer as the coupon's item "TX".
        Espera(*pdv, R"(EdtTotalVenda: 8,99)", "the account's item and its fee on the coupon");
        pdv->Keys("{F5}");
        Espera(*pdv, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
        Espera(*pdv, R"(CurrencyEdit EdtTotal: 8,99)", "the checkout's total with the fee");
        // With the whole 8,99 already proposed in the cash row, a bare Enter is enough to pay it
        // and no amount is typed.
        Espera(*pdv, R"(DBGridFormas \[0\*\]: DINHEIRO \| 8,99)", "the cash row proposing the whole amount");
        pdv->Shot("entrega-taxa-01-checkout");
        pdv->Keys("{Enter}");
        Espera(*pdv, "edtTotVenda: 0,00", "nothing left to pay");
        pdv->Keys("{F5}");
        const char* vendas = R"(\| TFrmVendasCaixa[^\n]*\[active\])";
        const char* troco = R"(\| TfrmTroco[^\n]*\[active\])";
        // Either screen ends the wait: the sale screen with its total back at 0,00, or the change
        // window. [\s\S]* crosses line breaks, which is needed because the total stands on a later
        // line than the window's title.
        const std::string fechada = std::string("(") + vendas + "[\\s\\S]*EdtTotalVenda: 0,00)|(" + troco + ")";
        // Closing the change window can bring more messages, so the wait is repeated, five rounds
        // at most. When the change window is not up, the match was the emptied sale screen and the
        // loop ends.
        for (int i = 0; i < 5; ++i) {
            Mensagens(*pdv, fechada, "the sale closed", 180000);
            if (!pdv->Wait(troco, 0)) break;
            pdv->Keys("{Enter}");
            EsperaSumir(*pdv, troco, "the change window");
        }
        // COALESCE turns a null protocol into an empty text, so a sale without authorisation fails
        // on the empty() test below.
        const Rows v = Sql(st, "SELECT COD_VEN, TOTAL_VEN, TAXA_ENTREGA, TRIM(CHAVE_NFCE), TRIM(COALESCE(NFCE_PROTOCOLO, '')) "
                               "FROM VENDAS WHERE COD_CONTA = " + conta);
        Expect(v.size() == 1, "one sale of the account " + conta);
        Expect(Db(v[0][1]) == 8.99 && Db(v[0][2]) == 5, "the sale's total 8,99 with its fee 5,00: " + v[0][1] + " " + v[0][2]);
        chave = Digitos(v[0][3]);
        Expect(chave.size() == 44 && !v[0][4].empty(), "the NFC-e authorised, key and protocol: " + v[0][3] + " " + v[0][4]);
        // A SUM without GROUP BY returns one row even when no payment matches, so the amount is
        // the real test here, not the row count. Forms of TIPO TR and TV stay out of the sum.
        const Rows pagos = Sql(st, "SELECT SUM(P.VALOR) FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F ON "
                                   "F.CODIGO = P.COD_FORMA WHERE F.TIPO NOT IN ('TR', 'TV') AND P.COD_VENDA = " + v[0][0]);
        Expect(pagos.size() == 1 && Db(pagos[0][0]) == 8.99, "the payments 8,99");
        // The document as authorised: payments equal to vNF, the fee its other expenses.
        std::string xml;
        for (const std::string& raiz : {st.Home(), st.Data()})
            for (const auto& e : std::filesystem::recursive_directory_iterator(raiz))
                if (e.is_regular_file() && e.path().extension() == ".xml") {
                    const std::string t = ReadFile(e.path().string());
                    // Having the key is not enough: <vNF> must be there too, which passes over
                    // files that only mention the document. The first match is kept until one with
                    // <protNFe> turns up, so the copy carrying the protocol wins whatever order
                    // the folders are read in.
                    if (t.find("NFe" + chave) != std::string::npos && t.find("<vNF>") != std::string::npos &&
                        (xml.empty() || t.find("<protNFe") != std::string::npos))
                        xml = t;
                }
        Expect(!xml.empty(), "the NFC-e's XML under " + st.Home() + " or " + st.Data());
        // Gives the text of the first such element in the document, or an empty string when there
        // is none, which the vTroco line below relies on.
        auto tag = [&](const std::string& nome) {
            std::smatch m;
            return std::regex_search(xml, m, std::regex("<" + nome + ">([^<]*)</" + nome + ">")) ? m.str(1) : std::string();
        };
        Expect(tag("vNF") == "8.99", "vNF 8.99: " + tag("vNF"));
        Expect(tag("vOutro") == "5.00", "vOutro 5.00: " + tag("vOutro"));
        double pagamentos = 0;
        const std::regex vPag("<vPag>([^<]*)</vPag>");
        // There can be several vPag, so all are added up; the default-built iterator f marks the
        // end.
        for (std::sregex_iterator i(xml.begin(), xml.end(), vPag), f; i != f; ++i) pagamentos += std::stod(i->str(1));
        const double trocoXml = tag("vTroco").empty() ? 0 : std::stod(tag("vTroco"));
        // Cash handed over may exceed the total: 10.00 paid with 1.01 of change still gives 8.99.
        // The tolerance, well under a cent, absorbs the rounding of sums in double.
        Expect(std::abs(pagamentos - trocoXml - 8.99) < 0.001, "the payments less the change are vNF");
        pdv->Stop();
        pdv.reset();
    });
    steps.Run("entrega: a taxa no EFD ICMS/IPI do mês", [&] {
        EntraNaRetaguarda(st, ret);
        int a = 0, m = 0, d = 0;
        platform::sys::DecodeDate(platform::sys::Date(), a, m, d);
        // The period runs from the first of the current month to today, so it takes in the sale
        // just made.
        const auto ini = platform::sys::EncodeDate(a, m, 1);
        const auto fim = platform::sys::Date();
        GeraSpedFiscal(*ret, ini, fim);
        MensagensCom(*ret, "Arquivo gerado");
        // The file's name carries the first day of the period, not today's: a period begun on the
        // first of March has 0103 and then the year.
        const std::string arquivo =
            st.Home() + "SPED_Fiscal/1SPEDFiscal_" + platform::sys::FormatDateTime("ddmmyyyy", ini) + ".txt";
        const std::string texto = ReadFile(arquivo);
        Expect(!texto.empty(), "the file " + arquivo);
        // The NFC-e's C100: VL_DOC 8,99, VL_MERC 3,99, VL_OUT_DA 5,00.
        std::smatch c;
        // The fixed part asks for an outgoing document of own issue, with no participant, model 65
        // and regular status. After the key each [^|]* takes exactly one field, even an empty one,
        // so the bars must be counted: two dates are passed over, then VL_DOC is caught, and
        // likewise VL_DESC, VL_MERC and VL_OUT_DA.
        Expect(std::regex_search(texto, c, std::regex(R"(\|C100\|1\|0\|\|65\|00\|[^|]*\|[^|]*\|)" + chave +
                                                      R"(\|[^|]*\|[^|]*\|([^|]*)\|[^|]*\|([^|]*)\|[^|]*\|([^|]*)\|[^|]*\|[^|]*\|[^|]*\|([^|]*)\|)")),
               "the NFC-e's C100 in the file");
        // The values are compared as text, with the file's decimal comma; they agree with each
        // other, as 3,99 - 0,00 + 5,00 = 8,99.
        Expect(c[1] == "8,99" && c[2] == "0,00" && c[3] == "3,99" && c[4] == "5,00",
               "VL_DOC 8,99, VL_DESC 0,00, VL_MERC 3,99, VL_OUT_DA 5,00: " + c.str(0));
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmSpedFiscal)", "the Sped Fiscal window closed by Esc");
    });
    // A step that stops a program also resets its pointer, so each is tested before use; after a
    // full run only the back office is left to stop.
    if (ret) ret->Stop();
    if (pdv) pdv->Stop();
}

}  // namespace
}  // namespace scenario
