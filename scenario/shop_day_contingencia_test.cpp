// A sale while the tax service is down: its NFC-e keeps its key and waits,
// and once the service is back the pending send authorises it with that key.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Rings up one sale with the tax service's simulator stopped, then starts it again and sends the
// pending document from the manager window. The steps depend on their order: the second fills
// venda and chave, and the third uses them to find the same sale in the grid, the database and the
// XML files. PagaEmDinheiro drives the checkout and hands back the messages it met, so the test
// can look for the offline question among them. TextoDoPdf makes the printed document searchable.
const std::map<std::string, std::string> kAindaNaoContingencia = {};


// The station's server: the sale's row is read while the point of sale runs.
class ShopDayContingencia : public ShopDay {};

// The sale paid in cash: its messages and the change window answered until the sale screen is back.
std::vector<std::string> PagaEmDinheiro(Program& p) {
    p.Keys("{F5}");
    Espera(p, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
    p.Keys("{Enter}");
    Espera(p, "edtTotVenda: 0,00", "nothing left to pay");
    p.Keys("{F5}");
    // One pass ends at the sale screen or at the change window, and messages can come on either
    // side of the latter, so the passes repeat and gather all of them.
    std::vector<std::string> vistas;
    for (;;) {
        for (auto& m : Mensagens(p, std::string("(") + kVendas + ")|(" + kTroco + ")", "the sale screen after the checkout", 180000))
            vistas.push_back(std::move(m));
        // The zero wait is a look at the present screen: no change window means the sale screen
        // ended the pass.
        if (!p.Wait(kTroco, 0)) return vistas;
        p.Keys("{Enter}");
        // Without this wait the next pass could match the change window just answered and press
        // Enter once more.
        EsperaSumir(p, kTroco, "the change window");
    }
}

// A PDF's text with its runs of blanks as one space (pdftotext, when installed); "" otherwise.
std::string TextoDoPdf(const std::string& pdf) {
    std::string texto;
    if (FILE* f = ::popen(("pdftotext -q '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char b[4096];
        // The count goes to append because fread leaves no terminating zero in the buffer.
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) texto.append(b, n);
        ::pclose(f);
    }
    // A phrase the PDF breaks over two lines is then found as one with single spaces.
    return std::regex_replace(texto, std::regex("\\s+"), " ");
}

TEST_F(ShopDayContingencia, VendaComSefazForaDoAr) {
    Station& st = *station_;
    Steps steps(kAindaNaoContingencia, {&pdv});
    const Rows produto = Sql(st, "SELECT TRIM(CODIGO_BARRA_PRO), TRIM(NOME_PRO) FROM PRODUTO WHERE COD_PRO = 2701");
    std::string venda, chave;

    steps.Run("contingência: o caixa aberto e a tela de vendas", [&] {
        Expect(produto.size() == 1, "the demo's product 2701");
        AbreOCaixa(st, pdv);
    });
    steps.Run("contingência: venda com o serviço fora do ar", [&] {
        // Stopped after the till was opened, so the outage begins with the sale itself.
        st.ParaSimuladorSefaz();
        pdv->Keys(produto[0][0] + "{Enter}");
        Espera(*pdv, "MemoItens: [\\s\\S]*ARROZ", "the item on the coupon");
        const std::string m = Junta(PagaEmDinheiro(*pdv));
        pdv->Shot("contingencia-01-venda");
        // The newest of today's sales holding the product is the one just paid; COALESCE turns a
        // missing protocol into an empty text.
        const Rows v = Sql(st, "SELECT FIRST 1 COD_VEN, TRIM(CHAVE_NFCE), TRIM(COALESCE(NFCE_PROTOCOLO, '')), OFFLINE, "
                               "XMOTIVONFCE FROM VENDAS V WHERE EXISTS (SELECT 1 FROM ITENS_VENDA I WHERE I.COD_VEN = "
                               "V.COD_VEN AND I.COD_PRO = 2701) AND DATA_VEN = CURRENT_DATE ORDER BY COD_VEN DESC");
        Expect(v.size() == 1, "the sale's row; messages:\n" + m);
        venda = v[0][0];
        chave = v[0][1];
        const std::string visto = "key " + chave + ", protocol " + v[0][2] + ", offline " + v[0][3] + ", reason " + v[0][4] +
                                  "; messages:\n" + m;
        // The 44 digits are proved here, before chave[34] and chave.substr(0, 30) count on that
        // length.
        Expect(std::regex_match(chave, std::regex("\\d{44}")) && v[0][2].empty(),
               "the sale's NFC-e with its key and no protocol: " + visto);
        // The failed send offers the offline issue; "Sim" issues it in contingency (emission kind 9).
        Expect(m.find("Deseja Imprimir em modo Offline?") != std::string::npos, "the offline issue offered: " + visto);
        Expect(v[0][3] == "1", "the sale marked offline: " + visto);
        Expect(chave[34] == '9', "the key's emission kind (35th digit) 9: " + visto);
        const auto pdfs = FindFiles(st.Data(), chave + R"(-nfe\.pdf$)");
        Expect(!pdfs.empty(), "the DANFCe of key " + chave + " below " + st.Data());
        std::filesystem::copy_file(pdfs.back(), paths_.output + "contingencia-danfce.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        PdfToPng(pdfs.back(), paths_.output + "contingencia-danfce.png");
        const std::string danfce = TextoDoPdf(pdfs.back());
        // No text means the PDF could not be read as text here, and the wording is then left
        // unchecked instead of failing the step.
        if (!danfce.empty())
            Expect(danfce.find("EMITIDA EM CONTINGÊNCIA") != std::string::npos, "the DANFCe issued in contingency:\n" + danfce);
    });
    steps.Run("contingência: de volta, o envio pendente autoriza a mesma chave", [&] {
        st.IniciaSimuladorSefaz();
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Gerenciamento de NFCe", R"(\| TfrmGerenciador[^\n]*\[active\])", "the NFC-e manager");
        pdv->Click("Filtrar");
        // The key's first 30 digits are enough to find the row, even if the cell cuts off the
        // rest.
        Espera(*pdv, "DBGrid1 \\[\\d+\\*?\\]: [^\\n]*" + chave.substr(0, 30), "the pending sale listed");
        pdv->Shot("contingencia-02-pendente");
        pdv->Click("AdvGlowButton2");
        const std::string m = Junta(Mensagens(*pdv, "btnFecharStatus[^\\n]*Fechar", "the sends' status"));
        pdv->Shot("contingencia-03-enviada");
        const Rows v = Sql(st, "SELECT TRIM(CHAVE_NFCE), TRIM(COALESCE(NFCE_PROTOCOLO, '')), XMOTIVONFCE FROM VENDAS "
                               "WHERE COD_VEN = :V", {{"V", venda}});
        // The message is put together before Expect is entered, even when the check holds, hence
        // its own look at v.empty().
        Expect(v.size() == 1 && !v[0][1].empty(), "the sale authorised: protocol " + (v.empty() ? "" : v[0][1] + ", " + v[0][2]) +
                                                     "; messages:\n" + m);
        Expect(v[0][0] == chave, "the key kept: " + v[0][0] + " against " + chave);
        const auto xmls = FindFiles(st.Data(), chave + R"(-(nfe|procNFe)\.xml$)");
        bool autorizada = false;
        for (const auto& x : xmls) {
            const std::string xml = ReadFile(x);
            // Authorised as issued: in contingency, under the same key.
            autorizada = autorizada || (xml.find("<cStat>100</cStat>") != std::string::npos &&
                                        xml.find("<tpEmis>9</tpEmis>") != std::string::npos &&
                                        xml.find("<chNFe>" + chave + "</chNFe>") != std::string::npos);
        }
        // One file has to carry all three marks; a status in one and the key in another do not add
        // up.
        Expect(autorizada, "the authorised document of key " + chave + " (emission kind 9) below " + st.Data());
    });
    // pdv is still null when the first step failed before starting the program.
    if (pdv) pdv->Stop();
}

}  // namespace
}  // namespace scenario
