// The NFC-e manager opened by Ctrl+G of the tables screen, on a number kept
// for voiding: "Validar e Enviar" and "Imprimir DANFE" say why they refuse,
// before and after the number is voided, with no print question and no
// status panel.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Presses the manager's send and print buttons on one sale, first while its number is pending and
// then once it is voided. Recusa does the pressing and checking, and hands the manager back
// active. The steps share the running program and the row chosen in the grid, so their order
// matters; the last reads the database after the program has ended.
const std::map<std::string, std::string> kAindaNaoGerenciadorRecusas = {};

const char* kGerenciador = R"(^window [^\n]*\| TfrmGerenciador[^\n]*\[active\])";

// A button of the manager, then the boxes it shows until the manager is back: their texts.
std::string Recusa(Program& p, const std::string& botao, const std::string& texto) {
    p.Click(botao);
    const std::string m = Junta(Mensagens(p, kGerenciador, "the manager after " + botao, kJanela, Re(texto)));
    // Other boxes may come with the expected text, but a print question would mean the refusal did
    // not stop the printing.
    Expect(m.find(texto) != std::string::npos && m.find("Visualizar ou Imprimir") == std::string::npos,
           botao + " says only \"" + texto + "\":\n" + m);
    Expect(p.Text().find("btnFecharStatus") == std::string::npos, botao + " leaves the status panel hidden:\n" + p.Text());
    return m;
}

TEST_F(ShopDay, GerenciadorRecusaEnvioEImpressaoDoNumeroInutilizado) {
    Station& st = *station_;
    Steps steps(kAindaNaoGerenciadorRecusas, {&pdv});
    const std::string serie = "1", numero = "91";
    Expect(Sql(st, "SELECT COUNT(*) FROM VENDAS WHERE NFCE_NUM = 91 AND NFCE_SERIE = 1")[0][0] == "0", "number 91 free");
    // Matches the grid's chosen row, marked by an asterisk: three columns are skipped, then come
    // the series and the number, leading zeros allowed. "DBGrid1 [2*]: a|b|c|001|000091|" fits,
    // while 910 or 191 in the last field does not.
    const std::regex linha("DBGrid1 \\[\\d+\\*\\]: ([^|\\n]*\\|){3}\\s*0*" + serie + "\\s*\\|\\s*0*" + numero + "\\s*\\|");

    steps.Run("recusas: o gerenciador de NFC-e pelo Ctrl+G das mesas", [&] {
        AbreAtendimento(st, pdv, "Atendimento Mesas");
        pdv->Keys("{Ctrl+G}");
        Espera(*pdv, kGerenciador, "the NFC-e manager");
    });
    steps.Run("recusas: a venda para inutilização não é enviada nem impressa", [&] {
        GeraVendaParaInutilizacao(*pdv, serie, numero);
        Recusa(*pdv, "btnValidar", "NFCe Inutilizada");
        Recusa(*pdv, "btnImprimir", "Arquivo XML não encontrado");
        pdv->Shot("gerenciador-recusas-01-pendente");
    });
    steps.Run("recusas: inutilizada, também não", [&] {
        Expect(std::regex_search(pdv->Text(), linha), "the placeholder's row still chosen");
        pdv->Click("btnInutilizar");
        const std::string m =
            Junta(Mensagens(*pdv, kGerenciador, "the manager after the voiding", kJanela, "Numeração Iutilizada"));
        Expect(m.find("Erro") == std::string::npos, "the voiding accepted:\n" + m);
        // The refusals that follow act on the chosen row, so the voiding must not have moved the
        // choice.
        Expect(std::regex_search(pdv->Text(), linha), "the voided row chosen");
        Recusa(*pdv, "btnImprimir", "NFCe Inutilizada não gera Danfe!");
        Recusa(*pdv, "btnValidar", "NFCe Inutilizada");
        pdv->Shot("gerenciador-recusas-02-inutilizada");
        pdv->Click("Fechar o Gerenciador");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen again");
        Expect(pdv->Stop(), "the point of sale ends on SIGTERM");
    });
    steps.Run("recusas: a venda só inutilizada, sem chave nem envio", [&] {
        if (pdv && pdv->Running()) pdv->Stop();
        // A voided number holds 41 characters here, not the 44 of an NFC-e access key. COALESCE
        // lets a null protocol or reason compare as empty.
        const Rows v = Sql(st, "SELECT INUTILIZADA, CHAR_LENGTH(TRIM(CHAVE_NFCE)), COALESCE(NFCE_PROTOCOLO, ''), "
                               "COALESCE(XMOTIVONFCE, '') FROM VENDAS WHERE NFCE_NUM = 91 AND NFCE_SERIE = 1");
        Expect(v.size() == 1, "one sale for number 91");
        Expect(v[0][0] == "1" && v[0][1] == "41" && v[0][2].empty() && v[0][3].empty(),
               "voided with its identifier, nothing sent: " + v[0][0] + "|" + v[0][1] + "|" + v[0][2] + "|" + v[0][3]);
    });
    if (pdv) pdv->Stop();
}

}  // namespace
}  // namespace scenario
