// An NF-e on term issued in the back office, the program killed while its
// DANFE waits on the screen, the note cancelled in the NF-e program: nothing
// of the authorisation lost and nothing left owed. Then an NF-e to a customer
// without a postcode, authorised without one.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNao = {};

// The demo's ADM signed in, up to the company choice.
void AteAEmpresa(Program& p) {
    Espera(p, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
    p.Click("Edtusu");
    p.Keys("{Home}{Shift+End}ADM{Tab}1234{Enter}");
    Espera(p, R"(\| TFrmSelEmp [^\n]*\[active\])", "the company choice");
}

// The authorised documents' folder of the company and year.
std::string PastaAutorizadas(const Station& st, const std::string& cnpj) {
    std::time_t agora = std::time(nullptr) - 3 * 3600;
    std::tm sp{};
    gmtime_r(&agora, &sp);
    return st.Data() + "c/Mirvanel/XML/" + cnpj + "/NFe/Autorizadas/" + std::to_string(sp.tm_year + 1900);
}

// An invoice typed in the back office's issue window and closed: customer,
// sale type, carrier and one item.
void DigitaNota(Program& ret, const std::string& cliente, const std::string& tipoVenda, const std::string& barras) {
    ret.Click("Controle de Estoque > Nota Fiscal > Emissão");
    Espera(ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the NF-e issue");
    Digita(ret, "EdtCliFor", cliente + "{Tab}");
    Espera(ret, R"(EdtNomeCliFor: \S)", "the customer's name");
    Digita(ret, "EdtCodTPV", tipoVenda + "{Tab}");
    Espera(ret, R"(EdtNomeTPV: \S)", "the sale type's name");
    Digita(ret, "cod_tra", "1{Tab}");
    Espera(ret, R"(EdtNomeTra: \S)", "the carrier's name");
    std::string m = Junta(MensagensAgora(ret));
    Expect(m.empty(), "the note's header typed:\n" + m);
    ret.Click("BtnGravar");
    m = Junta(MensagensAgora(ret));
    Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "header saved:\n" + m);
    Digita(ret, "EdtCodPro", barras + "{Tab}");
    Espera(ret, R"(EdtNomePro: \S)", "the product's name in the item");
    Digita(ret, "EdtQuant", "3,00{Tab}");
    ret.Click("BtnGrava");
    m = Junta(MensagensAgora(ret));
    Expect(m.empty(), "item saved:\n" + m);
    ret.Click("BtnFinalizar");
    m = Junta(MensagensAgora(ret));
    Expect(m.find("rro") == std::string::npos, "note closed:\n" + m);
    // The billing of the sale type's plan, from the note's "Fatura" page.
    ret.Click("Fatura");
    ret.Click("BtnGerar");
    m = Junta(MensagensAgora(ret));
    Expect(m.empty(), "the billing made:\n" + m);
}

// "Enviar NF-e" answered "Sim"; the authorised file once it is there, and the
// seconds from the answer to it.
std::string EnviaEEsperaAutorizada(Program& ret, const std::string& pasta, const std::vector<std::string>& antes,
                                   double& segundos) {
    ret.Click("BtnEnviarNFe");
    std::string m = Junta(MensagensCom(ret, "Enviar a nota fiscal n."));
    const auto sim = std::chrono::steady_clock::now();
    Expect(m.find("Enviar a nota fiscal n.") != std::string::npos, "the question before sending:\n" + m);
    const auto fim = sim + std::chrono::milliseconds(kJanela);
    for (;;) {
        for (const std::string& x : FindFiles(pasta, R"(\d{44}-nfe\.xml$)")) {
            bool nova = true;
            for (const std::string& a : antes) nova = nova && a != x;
            if (nova) {
                segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - sim).count();
                return x;
            }
        }
        Expect(std::chrono::steady_clock::now() < fim, "the authorised NF-e in " + pasta);
        // The wait keeps the window alive: it answers while the note goes.
        ret.Text();
    }
}

TEST_F(ShopDay, NFeAPrazoCanceladaNoProgramaNFeESemCep) {
    Station& st = *station_;
    Steps steps(kAindaNao);
    std::unique_ptr<Program> ret, nfe;
    steps.SetContext([&] {
        Program* p = nfe ? nfe.get() : ret.get();
        return !p ? std::string("(not started)") : p->Running() ? p->Text() : p->Ending();
    });
    const Rows produtos = Sql(st, "SELECT FIRST 1 CODIGO_BARRA_PRO FROM PRODUTO WHERE COD_PRO = 2701");
    const std::string barras = produtos.empty() ? std::string() : produtos[0][0];
    const Rows empresa = Sql(st, "SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = 1");
    const std::string cnpj = empresa.empty() ? std::string() : Digitos(empresa[0][0]);
    const Rows plano = Sql(st, "SELECT QTDPARCELAS_TPV FROM TIPO_VENDA WHERE COD_TPV = 3");
    const std::string pasta = PastaAutorizadas(st, cnpj);
    std::string chave, xml;
    int codNf = 0;

    steps.Run("retaguarda: NF-e a prazo autorizada, programa morto com o DANFE na tela", [&] {
        Expect(!barras.empty() && !cnpj.empty(), "the demo's product 2701 and company");
        Expect(plano.size() == 1 && plano[0][0] == "3", "the demo's plan of three instalments");
        ret = std::make_unique<Program>(st, "Mirvanel");
        AteAEmpresa(*ret);
        ret->Keys("{Enter}");
        Espera(*ret, R"(^window [^\n]*\| TFrmMenu [^\n]*\[active\][\s\S]*: ADM\n)", "the main window with the user");
        DigitaNota(*ret, "2", "3", barras);
        double segundos = 0;
        const std::string arquivo = EnviaEEsperaAutorizada(*ret, pasta, {}, segundos);
        // The receipt is asked once the service's average time (1 s) is past, not after a fixed 15 s.
        std::printf("[ figure ] \"Sim\" to the authorised file: %.2f s\n", segundos);
        RecordProperty("sim_ate_autorizada_ms", static_cast<int>(segundos * 1000));
        Expect(segundos < 10, "the authorised file " + std::to_string(segundos) + " s after \"Sim\"");
        xml = ReadFile(arquivo);
        std::smatch k;
        Expect(std::regex_search(xml, k, std::regex("<chNFe>(\\d{44})</chNFe>")) && xml.find("<cStat>100</cStat>") != std::string::npos,
               "the protocol in " + arquivo);
        chave = k[1].str();
        Espera(*ret, R"(\| PreviewForm [^\n]*\[active\])", "the DANFE's preview");
        ret->Kill();  // a power cut while the DANFE waits for the user
        ret.reset();
    });
    steps.Run("banco: a autorização gravada e as três duplicatas 001 a 003", [&] {
        const Rows n = Sql(st, "SELECT COD_NF, PROTOCOLO_NFE FROM NOTA_FISCAL WHERE CHAVE_ACESSO_NFE = :K", {{"K", chave}});
        Expect(n.size() == 1, "the note of key " + chave + " in the database");
        codNf = std::stoi(n[0][0]);
        std::smatch p;
        Expect(std::regex_search(xml, p, std::regex("<nProt>(\\d+)</nProt>")) && n[0][1] == p[1].str(),
               "the protocol of the file, " + n[0][1]);
        const Rows c = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = :N", {{"N", n[0][0]}});
        Expect(!c.empty() && c[0][0] == "3", "three receivables of the note, " + (c.empty() ? "none" : c[0][0]));
        const auto a = xml.find("<cobr>"), b = xml.find("</cobr>");
        const std::string cobr = a == std::string::npos || b == std::string::npos ? xml : xml.substr(a, b - a);
        for (const char* d : {"<nDup>001</nDup>", "<nDup>002</nDup>", "<nDup>003</nDup>"})
            Expect(cobr.find(d) != std::string::npos, std::string("the duplicata ") + d + " in " + cobr);
    });
    steps.Run("mvnfe: a nota cancelada na SEFAZ", [&] {
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteAEmpresa(*nfe);
        nfe->Click("DBGrid1");
        nfe->Keys("{Enter}");  // Enter on the company list chooses it
        Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
        Espera(*nfe, chave, "the note of the back office in the manager's list");
        nfe->Click("DBGrid1");
        nfe->Click("BtnCancelamento");
        std::string visto;
        Expect(nfe->Wait("Tem certeza que deseja cancelar", kJanela, &visto), "the question to cancel:\n" + visto);
        nfe->Click("Sim");
        Espera(*nfe, R"(InputBoxMascara \[active\])", "the justification");
        nfe->Click("Ok");
        const std::string m = Junta(MensagensCom(*nfe, "NFe cancelada"));
        Expect(m.find("NFe cancelada") != std::string::npos && m.find("135") != std::string::npos,
               "the cancellation said done:\n" + m);
        nfe->Stop();
        nfe.reset();
    });
    steps.Run("banco: cancelada e nada mais a receber", [&] {
        const Rows n = Sql(st, "SELECT STATUS_CANCELADO, CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = :N",
                           {{"N", std::to_string(codNf)}});
        Expect(!n.empty() && n[0][0] == "S" && n[0][1] == "S", "the note cancelled");
        const Rows c = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = :N OR NUMDOCUMENTO_CTR = :D",
                           {{"N", std::to_string(codNf)}, {"D", "NF " + std::to_string(codNf)}});
        Expect(!c.empty() && c[0][0] == "0", "no receivable of the note left");
    });
    steps.Run("retaguarda: NF-e a cliente sem CEP autorizada", [&] {
        // The customer's postcode left empty, as the register allows.
        Excecao(st, "cliente-sem-cep", "UPDATE CLIENTE SET CEPRES_CLI = NULL WHERE COD_CLI = 2");
        const std::vector<std::string> antes = FindFiles(pasta, R"(\d{44}-nfe\.xml$)");
        ret = std::make_unique<Program>(st, "Mirvanel");
        AteAEmpresa(*ret);
        ret->Keys("{Enter}");
        Espera(*ret, R"(^window [^\n]*\| TFrmMenu [^\n]*\[active\][\s\S]*: ADM\n)", "the main window with the user");
        DigitaNota(*ret, "2", "1", barras);
        double segundos = 0;
        const std::string arquivo = EnviaEEsperaAutorizada(*ret, pasta, antes, segundos);
        const std::string x = ReadFile(arquivo);
        Expect(x.find("<cStat>100</cStat>") != std::string::npos, "authorised: " + arquivo);
        const auto a = x.find("<enderDest>"), b = x.find("</enderDest>");
        Expect(a != std::string::npos && b != std::string::npos, "the recipient's address");
        const std::string dest = x.substr(a, b - a);
        Expect(dest.find("<CEP>") == std::string::npos, "no postcode in " + dest);
        Expect(dest.find("<xLgr>") != std::string::npos && dest.find("<cMun>") != std::string::npos,
               "the rest of the address in " + dest);
        ret->Kill();
        ret.reset();
    });
}

}  // namespace
}  // namespace scenario
