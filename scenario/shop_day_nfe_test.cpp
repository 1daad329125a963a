// An NF-e issued in the back office and followed up in the NF-e program on a
// fresh demo station, both programs started as scripts/demo starts them: the
// document is where the NF-e program looks for it, so its consult, correction
// letter (its print then e-mailed with the note) and cancellation run.

#include "scenario/notas_retaguarda.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen.
const std::map<std::string, std::string> kAindaNaoNfe = {};

TEST_F(ShopDay, NFeDaRetaguardaNoProgramaNFe) {
    Station& st = *station_;
    Steps steps(kAindaNaoNfe, {&nfe, &ret});
    // A product of the demo with its bar code, and the company's CNPJ, read before a program holds the database.
    const std::string barras = BarrasDaNota(st);
    const std::string cnpj = CnpjDaDemo(st);
    std::string chave;

    steps.Run("retaguarda: NF-e de saída autorizada", [&] {
        Expect(!barras.empty() && !cnpj.empty(), "the demo's product 2701 and company");
        EntraNaRetaguarda(st, ret);
        CabecalhoDaNota(*ret, "2", "1");
        ItemDaNota(*ret, barras, "2,00");
        FinalizaEEnvia(*ret);
        std::string m;
        // The authorised document in the NF-e program's folder of the company and year.
        const std::string pasta = PastaAutorizadas(st, cnpj);
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
        std::vector<std::string> xmls;
        while ((xmls = FindFiles(pasta, R"(\d{44}-nfe\.xml$)")).empty() && std::chrono::steady_clock::now() < fim) {
            m = Junta(MensagensAgora(*ret));
            Expect(m.find("rro") == std::string::npos, "the send's answer:\n" + m);
        }
        Expect(!xmls.empty(), "the authorised NF-e in " + pasta);
        const std::string xml = ReadFile(xmls.front());
        std::smatch k;
        Expect(std::regex_search(xml, k, std::regex("<chNFe>(\\d{44})</chNFe>")) && xml.find("<cStat>100</cStat>") != std::string::npos,
               "the protocol in " + xmls.front());
        chave = k[1].str();
        // The DANFE's preview closed, its PDF in the company's PDF folder.
        const auto ate = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
        while (FindFiles(st.Data() + "c/Mirvanel/PDF", chave + R"(.*\.pdf$)").empty() && std::chrono::steady_clock::now() < ate) {
            if (std::regex_search(ret->Text(), std::regex(R"(\| PreviewForm [^\n]*\[active\])"))) ret->Click("Fechar");
            MensagensAgora(*ret);
        }
        Expect(!FindFiles(st.Data() + "c/Mirvanel/PDF", chave + R"(.*\.pdf$)").empty(), "the DANFE in the PDF folder");
        MensagensAgora(*ret);
        ret->Stop();
        ret.reset();
    });
    steps.Run("mvnfe: a nota da retaguarda consultada", [&] {
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteAEmpresa(*nfe);
        nfe->Click("BtnOk");
        Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
        Espera(*nfe, chave, "the note of the back office in the manager's list");
        nfe->Click("DBGrid1");
        nfe->Click("BtnConsultaNFe");
        const std::string m = Junta(MensagensCom(*nfe, "100: Autorizado o uso da NF-e"));
        Expect(m.find("100: Autorizado o uso da NF-e") != std::string::npos, "the consult's answer:\n" + m);
    });
    steps.Run("mvnfe: carta de correção enviada", [&] {
        nfe->Click("DBGrid1");
        nfe->Click("AdvGlowButton11");
        Espera(*nfe, R"(LblNumeroNFe: \d)", "the letters of the note");
        nfe->Click("NovaCarta");
        Espera(*nfe, R"(\| TfrmCadCartaCorrecao[^\n]*\[active\])", "the letter form");
        Digita(*nfe, "Correcao", "Correcao do endereco de entrega do destinatario");
        const std::string digitado = nfe->Text();
        nfe->Click("BitBtn1");
        const std::string avisos = Junta(Mensagens(*nfe, R"(DBGrid2 \[0\*?\]: 1 \| [^\n]*Correcao do endereco)", "the new letter in the list"));
        std::string visto;
        Expect(nfe->Wait(R"(DBGrid2 \[0\*?\]: 1 \| [^\n]*Correcao do endereco de entrega do destinatario)", kJanela, &visto),
               "the new letter in the list:\n" + avisos + "\n" + digitado);
        nfe->Click("DBGrid2");
        nfe->Click("EnviaCarta");
        const std::string m = Junta(MensagensCom(*nfe, "Carta enviada"));
        Expect(m.find("Carta enviada") != std::string::npos && m.find("135") != std::string::npos, "the letter's answer:\n" + m);
        Expect(m.find("Arquivo XML NFe não encontrado") == std::string::npos, "the letter found the note's XML:\n" + m);
        // The letter's print preview, when it shows, is closed.
        if (nfe->Wait(R"(\| PreviewForm FrmPreview [^\n]*\[active\])", 5000)) {
            nfe->Shot("mvnfe-carta-previa");
            nfe->Keys("{Esc}");
            EsperaSumir(*nfe, R"(\| PreviewForm FrmPreview)", "the letter's print preview");
        }
        nfe->Click("AdvGlowButton8");
        // Its protocol in the database is read once the program has ended (the last step).
    });
    steps.Run("mvnfe: nota e carta por e-mail", [&] {
        // The letter printed a moment ago goes with the note: no notice that its PDF is missing.
        nfe->Click("DBGrid1");
        nfe->Click("BtnEnviarEmail");
        const std::string avisos = Junta(Mensagens(*nfe, R"(\| TFrmSendEmail[^\n]*\[active\])", "the e-mail form"));
        Expect(avisos.find("PDF CC-e não encontrado") == std::string::npos, "the letter's PDF found:\n" + avisos);
        Espera(*nfe, Re("EdtAssunto: Envio de XML + CC-e"), "the subject naming the letter");
        Espera(*nfe, R"(LbAnexos \[\d\]: [^\n]*110110\d{44}01-procEventoNFe\.pdf)", "the letter's PDF attached");
        nfe->Click("BtnCancelar");
        EsperaSumir(*nfe, R"(\| TFrmSendEmail)", "the e-mail form");
    });
    steps.Run("mvnfe: nota cancelada", [&] {
        PedeCancelamentoNoMVNFe(*nfe);
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
        std::string m;
        while (std::chrono::steady_clock::now() < fim) {
            m += Junta(MensagensAgora(*nfe));
            if (!FindFiles(st.Data() + "c/Mirvanel/XML/" + cnpj + "/NFe/Eventos", "110111" + chave + R"(.*\.xml$)").empty()) break;
        }
        Expect(m.find("rro") == std::string::npos && m.find("não encontrada") == std::string::npos, "the cancellation:\n" + m);
        Expect(!FindFiles(st.Data() + "c/Mirvanel/XML/" + cnpj + "/NFe/Eventos", "110111" + chave + R"(.*\.xml$)").empty(),
               "the cancellation's event file");
        MensagensAgora(*nfe);
        nfe->Stop();
        nfe.reset();
    });
    steps.Run("banco: a nota cancelada", [&] {
        const Rows n = Sql(st, "SELECT STATUS_CANCELADO FROM NOTA_FISCAL WHERE CHAVE_ACESSO_NFE = :K", {{"K", chave}});
        Expect(!n.empty() && n[0][0] == "S", "the note marked cancelled");
        const Rows c = Sql(st, "SELECT COUNT(*) FROM NOTA_FISCAL_CCE WHERE CHAVE = :K AND PROTOCOLO <> ''", {{"K", chave}});
        Expect(!c.empty() && c[0][0] != "0", "the correction letter with its protocol");
    });
}

}  // namespace
}  // namespace scenario
