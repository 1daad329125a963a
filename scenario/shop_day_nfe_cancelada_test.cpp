// An NF-e on term issued in the back office, the program killed while its
// DANFE waits on the screen, the note cancelled in the NF-e program: nothing
// of the authorisation lost and nothing left owed. Then an NF-e to a customer
// without a postcode, authorised without one.

#include "scenario/notas_retaguarda.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Runs one station through five dependent steps: a note on term is authorised and its program
// killed, the database is compared with the authorised XML, the note is cancelled in the other
// program, its receivables are counted again, and a second note goes to a customer whose postcode
// was cleared. The key, the XML and the note's code pass from step to step through captured
// locals, so the steps only make sense in this order.
const std::map<std::string, std::string> kAindaNaoNfeCancelada = {};

TEST_F(ShopDay, NFeAPrazoCanceladaNoProgramaNFeESemCep) {
    Station& st = *station_;
    Steps steps(kAindaNaoNfeCancelada, {&nfe, &ret});
    const std::string barras = BarrasDaNota(st);
    const std::string cnpj = CnpjDaDemo(st);
    const Rows plano = Sql(st, "SELECT QTDPARCELAS_TPV FROM TIPO_VENDA WHERE COD_TPV = 3");
    const std::string pasta = PastaAutorizadas(st, cnpj);
    // Declared outside the lambdas because later steps read them: the first step fills chave and
    // xml, the second fills codNf from the row found by that key.
    std::string chave, xml;
    int codNf = 0;

    steps.Run("retaguarda: NF-e a prazo autorizada, programa morto com o DANFE na tela", [&] {
        Expect(!barras.empty() && !cnpj.empty(), "the demo's product 2701 and company");
        Expect(plano.size() == 1 && plano[0][0] == "3", "the demo's plan of three instalments");
        ret = std::make_unique<Program>(st, "Mirvanel");
        AteAEmpresa(*ret);
        ret->Keys("{Enter}{Enter}");
        PrincipalDaRetaguarda(*ret, "ADM", "the main window with the user");
        DigitaNota(*ret, "2", "3", barras);
        double segundos = 0;
        // No earlier files are excluded here; the last step passes a list, as the folder may by
        // then hold this note's XML.
        const std::string arquivo = EnviaEEsperaAutorizada(*ret, pasta, {}, segundos);
        // The receipt is asked once the service's average time (1 s) is past, not after a fixed 15 s.
        std::printf("[ figure ] \"Sim\" to the authorised file: %.2f s\n", segundos);
        RecordProperty("sim_ate_autorizada_ms", static_cast<int>(segundos * 1000));
        Expect(segundos < 10, "the authorised file " + std::to_string(segundos) + " s after \"Sim\"");
        xml = ReadFile(arquivo);
        std::smatch k;
        // The match points into xml, so the key is copied out below while xml is unchanged. Status
        // 100 must also be present: a key alone does not prove authorisation.
        Expect(std::regex_search(xml, k, std::regex("<chNFe>(\\d{44})</chNFe>")) && xml.find("<cStat>100</cStat>") != std::string::npos,
               "the protocol in " + arquivo);
        chave = k[1].str();
        Espera(*ret, R"(\| PreviewForm [^\n]*\[active\])", "the DANFE's preview");
        // Killing only after the preview is active places the cut after the authorisation but
        // before the user closes the DANFE.
        ret->Kill();  // a power cut while the DANFE waits for the user
        ret.reset();
    });
    steps.Run("banco: a autorização gravada e as três duplicatas 001 a 003", [&] {
        // Searching by the key taken from the file means that an authorisation not saved before
        // the kill gives no row.
        const Rows n = Sql(st, "SELECT COD_NF, PROTOCOLO_NFE FROM NOTA_FISCAL WHERE CHAVE_ACESSO_NFE = :K", {{"K", chave}});
        Expect(n.size() == 1, "the note of key " + chave + " in the database");
        codNf = std::stoi(n[0][0]);
        std::smatch p;
        Expect(std::regex_search(xml, p, std::regex("<nProt>(\\d+)</nProt>")) && n[0][1] == p[1].str(),
               "the protocol of the file, " + n[0][1]);
        const Rows c = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = :N", {{"N", n[0][0]}});
        Expect(!c.empty() && c[0][0] == "3", "three receivables of the note, " + (c.empty() ? "none" : c[0][0]));
        const auto a = xml.find("<cobr>"), b = xml.find("</cobr>");
        // Narrows the search to the billing group; if either tag is missing, the whole document is
        // searched and shown in the message.
        const std::string cobr = a == std::string::npos || b == std::string::npos ? xml : xml.substr(a, b - a);
        for (const char* d : {"<nDup>001</nDup>", "<nDup>002</nDup>", "<nDup>003</nDup>"})
            Expect(cobr.find(d) != std::string::npos, std::string("the duplicata ") + d + " in " + cobr);
    });
    steps.Run("mvnfe: a nota cancelada na SEFAZ", [&] { CancelaNoMVNFe(st, nfe, chave); });
    steps.Run("banco: cancelada e nada mais a receber", [&] {
        const Rows n = Sql(st, "SELECT STATUS_CANCELADO, CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = :N",
                           {{"N", std::to_string(codNf)}});
        Expect(!n.empty() && n[0][0] == "S" && n[0][1] == "S", "the note cancelled");
        // Also matches by document number, so code 12 looks for "NF 12" and finds a receivable
        // that lacks the note's code. COUNT gives a row even when nothing matches, hence the
        // comparison with "0".
        const Rows c = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = :N OR NUMDOCUMENTO_CTR = :D",
                           {{"N", std::to_string(codNf)}, {"D", "NF " + std::to_string(codNf)}});
        Expect(!c.empty() && c[0][0] == "0", "no receivable of the note left");
    });
    steps.Run("retaguarda: NF-e a cliente sem CEP autorizada", [&] {
        // The customer's postcode left empty, as the register allows.
        Excecao(st, "cliente-sem-cep", "UPDATE CLIENTE SET CEPRES_CLI = NULL WHERE COD_CLI = 2");
        // Listed before the send, so that the new note's file can be told from those already
        // there.
        const std::vector<std::string> antes = FindFiles(pasta, R"(\d{44}-nfe\.xml$)");
        ret = std::make_unique<Program>(st, "Mirvanel");
        AteAEmpresa(*ret);
        ret->Keys("{Enter}{Enter}");
        PrincipalDaRetaguarda(*ret, "ADM", "the main window with the user");
        DigitaNota(*ret, "2", "1", barras);
        double segundos = 0;
        const std::string arquivo = EnviaEEsperaAutorizada(*ret, pasta, antes, segundos);
        const std::string x = ReadFile(arquivo);
        Expect(x.find("<cStat>100</cStat>") != std::string::npos, "authorised: " + arquivo);
        // Only the recipient's address is examined, because the issuer's address in the same
        // document can carry a CEP of its own.
        const auto a = x.find("<enderDest>"), b = x.find("</enderDest>");
        Expect(a != std::string::npos && b != std::string::npos, "the recipient's address");
        const std::string dest = x.substr(a, b - a);
        Expect(dest.find("<CEP>") == std::string::npos, "no postcode in " + dest);
        // Street and city code must still be there, otherwise an empty address would also pass the
        // check for no postcode.
        Expect(dest.find("<xLgr>") != std::string::npos && dest.find("<cMun>") != std::string::npos,
               "the rest of the address in " + dest);
        ret->Kill();
        ret.reset();
    });
}

}  // namespace
}  // namespace scenario
