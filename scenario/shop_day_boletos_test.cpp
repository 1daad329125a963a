// The demo's late customer's boletos through the real back office: chosen on
// the receipt screen's Boletos tab and printed to a PDF (read back with
// zbarimg and pdftotext, the Bradesco check digits recomputed here), then the
// bank's return settling one instalment in full and one in part, and a
// damaged return of the third: a number with a letter, a payment of 2016 and
// the title paid twice, named and imported in part, the file kept.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <boleto/tests/digitos_febraban.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace scenario {
namespace {

using boleto::testing::DigitoBradesco;
using boleto::testing::DigitoGeralConfere;

const std::map<std::string, std::string> kAindaNaoBoletos = {};

// Runs the command in a shell and returns what it printed on standard output. The exit status is
// dropped, so a program that is missing and one that prints nothing both give an empty string,
// which callers can test for.
std::string Comando(const std::string& command) {
    std::array<char, 4096> buf{};
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    ::pclose(p);
    return out;
}

// The steps build on each other: the boletos are printed, then settled by two return files written
// here, and the database is read last. The titles are told apart by their index in parcelas: 0 is
// paid in full, 1 in part, 2 through the damaged file.
TEST_F(ShopDay, RetaguardaBoletos) {
    Station& st = *station_;
    Steps steps(kAindaNaoBoletos, {&ret});
    // The instalments the demo's boletos belong to, by nosso número.
    const Rows parcelas = Sql(st, "SELECT B.NOSSO_NUMERO, B.COD_CTR FROM BOLETOS B WHERE B.COD_CLI = 53 ORDER BY B.COD");

    steps.Run("boletos: entrar", [&] { EntraNaRetaguarda(st, ret); });
    steps.Run("boletos: os três da cliente escolhidos e impressos em PDF", [&] {
        // Later code indexes parcelas from 0 to 2, so three rows are a precondition of the whole
        // test.
        Expect(parcelas.size() == 3, "the demo's three boletos of the late customer");
        ret->Click("Financeiro > Contas a Receber > Recebimento");
        Espera(*ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
        Digita(*ret, "EdtCodCli", "53{Tab}");
        Espera(*ret, "DBGridARec \\[2\\*?\\]: ", "her three open instalments");
        ret->Click("Boletos");
        Espera(*ret, "DBGridBoletos \\[2\\*?\\]: ", "her three boletos");
        ret->Click("btnImprime");
        std::string m = Junta(MensagensCom(*ret, "Nenhum boleto selecionado"));
        Expect(m.find("Nenhum boleto selecionado") != std::string::npos, "nothing chosen is said:\n" + m);
        ret->Click("DBGridBoletos");
        // The grid numbers its rows from zero. Home goes to row 0 and two Shift+Down stretch the
        // choice to row 2, so the next wait requires the star on row 2, where the earlier waits
        // left it optional.
        ret->Keys("{Home}{Shift+Down}{Shift+Down}");
        Espera(*ret, "DBGridBoletos \\[2\\*\\]: ", "the three chosen");
        ret->Shot("ret-boletos-01-escolhidos");
        ret->Click("btnImprime");
        m = Junta(MensagensCom(*ret, "Boletos gravados em:"));
        const std::string prefixo = "Boletos gravados em:\n";
        const auto i = m.find(prefixo);
        Expect(i != std::string::npos, "the PDF written:\n" + m);
        std::string pdf = m.substr(i + prefixo.size());
        pdf = pdf.substr(0, pdf.find('\n'));
        // The screen text indents a label's continuation lines.
        pdf.erase(0, pdf.find_first_not_of(' '));
        Expect(std::filesystem::exists(pdf), "the PDF at " + pdf);
        // Bar codes can be read back only where both tools are installed. Otherwise the return
        // leaves this lambda alone, with the PDF's existence checked, and the later steps still
        // run.
        if (Comando("command -v zbarimg 2>/dev/null").empty() || Comando("command -v pdftoppm 2>/dev/null").empty()) return;
        const std::string pasta = std::filesystem::path(pdf).parent_path().string() + "/paginas/";
        std::filesystem::create_directories(pasta);
        Comando("pdftoppm -r 300 -gray -png '" + pdf + "' '" + pasta + "p'");
        std::set<std::string> lidos;
        for (const auto& e : std::filesystem::directory_iterator(pasta)) {
            std::istringstream saida(Comando("zbarimg --quiet '" + e.path().string() + "' 2>/dev/null"));
            // zbarimg prints each symbol as type, colon, data. Only Interleaved 2 of 5 is kept,
            // and substr(5) drops its prefix: "I2/5:2379..." becomes "2379...". The set counts a
            // code read twice once.
            for (std::string l; std::getline(saida, l);)
                if (l.rfind("I2/5:", 0) == 0) lidos.insert(l.substr(5));
        }
        Expect(lidos.size() == 3, "three bar codes read back, " + std::to_string(lidos.size()) + " read");
        const std::string texto = Comando("pdftotext -layout '" + pdf + "' - 2>/dev/null");
        for (const auto& p : parcelas) {
            // The issuer's carteira 09 and the number in Bradesco's 11 digits, with its digit.
            const std::string n = std::string(11 - p[0].size(), '0') + p[0];
            // With the number 1234, n is 00000001234 and the printed form starts 09/00000001234-,
            // closed by the digit worked out over the thirteen characters 0900000001234.
            const std::string impresso = "09/" + n + "-" + DigitoBradesco("09" + n);
            Expect(texto.find(impresso) != std::string::npos, "the nosso número " + impresso + " printed");
            bool achou = false;
            for (const auto& b : lidos) {
                Expect(b.size() == 44 && b.substr(0, 4) == "2379" && DigitoGeralConfere(b), "a Bradesco bar code: " + b);
                // Offset 23 and length 13 cut out the two digits of the carteira and the eleven of
                // the number. The length is tested again because substr throws when the offset
                // lies past the end of a short reading.
                if (b.size() == 44 && b.substr(23, 13) == "09" + n) achou = true;
            }
            Expect(achou, "the bar code of " + impresso);
        }
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmContasRecRec)", "the receipt screen");
    });
    // The bank's files are of today: a payment cannot precede its title, nor lie years from its file.
    const std::string hoje6 = platform::sys::FormatDateTime("ddmmyy", platform::sys::Date());
    // Zero-fills the number to the eleven characters of the return line's field. A longer number
    // would wrap the unsigned 11 - size to a huge count, and the string constructor would throw.
    auto nosso = [&](std::size_t k) { return std::string(11 - parcelas[k][0].size(), '0') + parcelas[k][0]; };
    const std::string pasta = st.Data() + "c/MVNFCe/Retornos/";
    steps.Run("boletos: o retorno liquida uma parcela inteira e outra em parte", [&] {
        std::filesystem::create_directories(pasta);
        // Each pair is a column counted from 1 and the text that starts there: 71 with eleven
        // digits is the 71-81 that the program names in a message further down. Amounts are
        // thirteen digits, the last two being cents, so 0000000010000 is 100,00 and the second
        // title's 0000000006000 is 60,00, which leaves 40,00 pending. The ofstream is a temporary,
        // so the file is flushed and closed when this statement ends, before the program opens it.
        std::ofstream(pasta + "CB281202.RET", std::ios::binary)
            << Linha400({{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"}, {77, "237"}, {95, hoje6},
                         {395, "000001"}})
            << Linha400({{1, "10211222333000181"}, {71, nosso(0)}, {109, "06" + hoje6}, {153, "0000000010000"},
                         {254, "0000000010000"}, {395, "000002"}})
            << Linha400({{1, "10211222333000181"}, {71, nosso(1)}, {109, "06" + hoje6}, {153, "0000000010000"},
                         {254, "0000000006000"}, {395, "000003"}})
            << Linha400({{1, "9"}, {395, "000004"}});
        AbreGerenciadorDeRemessas(*ret);
        AbreRetorno(*ret, "CB281202.RET");
        Espera(*ret, "DBGrid1 \\[1\\*?\\]:  \\| " + nosso(1) + " \\|[^\\n]*baixada em parte, pendente R\\$ 40,00",
               "the list says what the import settles");
        ret->Shot("ret-boletos-02-retorno");
        ret->Click("BtnImportar");
        const std::string m = Junta(MensagensCom(*ret, "Importado com exito"));
        Expect(m.find("Importado com exito") != std::string::npos && m.find("pendente R$ 40,00") != std::string::npos,
               "the return imported, with what it settled:\n" + m);
        // The remittance manager stays open behind the return: the next step opens its own file
        // without calling AbreGerenciadorDeRemessas again, and leaves the manager with Esc.
        FechaRetorno(*ret);
    });
    // The third boleto in a damaged file: its number with a letter in it, a payment of 2016, the
    // payment itself, and the payer's second payment of it.
    std::string danificado = nosso(2);
    // Index 9 is the tenth of the eleven characters: 00000001234 becomes 000000012A4. The length
    // stays right, so only the content of the field is wrong.
    danificado[9] = 'A';
    steps.Run("boletos: um retorno com o número danificado, um pagamento de 2016 e o mesmo título pago duas vezes", [&] {
        std::ofstream(pasta + "CB281203.RET", std::ios::binary)
            << Linha400({{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"}, {77, "237"}, {95, hoje6},
                         {395, "000001"}})
            << Linha400({{1, "10211222333000181"}, {71, danificado}, {109, "06" + hoje6}, {153, "0000000010000"},
                         {254, "0000000010000"}, {395, "000002"}})
            << Linha400({{1, "10211222333000181"}, {71, nosso(2)}, {109, "06161216"}, {153, "0000000010000"},
                         {254, "0000000010000"}, {296, "171216"}, {395, "000003"}})
            << Linha400({{1, "10211222333000181"}, {71, nosso(2)}, {109, "06" + hoje6}, {153, "0000000010000"},
                         {254, "0000000010000"}, {395, "000004"}})
            << Linha400({{1, "10211222333000181"}, {71, nosso(2)}, {109, "06" + hoje6}, {153, "0000000010000"},
                         {254, "0000000009000"}, {395, "000005"}})
            << Linha400({{1, "9"}, {395, "000006"}});
        AbreRetorno(*ret, "CB281203.RET");
        // What the import will do, before it does it: the good line settles, the others are named.
        Espera(*ret, "DBGrid1 \\[0\\*?\\]:  \\| " + nosso(2) + " \\|[^\\n]*Parcela \\d+/1 baixada", "the good line settles the instalment");
        Espera(*ret, "LstLinhasNaoLidas \\[0\\*?\\]: Linha 2: [^\\n]*nosso número \\(colunas 71-81\\) \"" + danificado +
                         "\" não é numérico", "the number with a letter named");
        Espera(*ret, "LstLinhasNaoLidas \\[1\\*?\\]: Linha 3: [^\\n]*16/12/2016 numa liquidação", "the payment of 2016 named");
        Espera(*ret, "LstLinhasNaoLidas \\[2\\*?\\]: Linha 5: Nosso número " + nosso(2) +
                         ": pago outra vez no mesmo arquivo \\(a linha 4 baixa o título\\)", "the second payment named");
        ret->Shot("ret-boletos-03-retorno-danificado");
        ret->Click("BtnImportar");
        const std::string m = Junta(MensagensCom(*ret, "Importado em parte"));
        Expect(m.find("Importado em parte") != std::string::npos && m.find("Importado com exito") == std::string::npos &&
                   m.find("Linha 2: ") < m.find("Linha 3: ") && m.find("Linha 3: ") < m.find("Linha 5: Nosso número") &&
                   m.find("Linha 5: Nosso número") != std::string::npos,
               "imported in part, naming the three lines:\n" + m);
        FechaRetorno(*ret);
        Expect(std::filesystem::exists(pasta + "CB281203.RET"), "the file kept in the returns folder");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmGerenciaRemessas)", "the remittance manager");
    });
    steps.Run("boletos: as parcelas baixadas no banco", [&] {
        // The tables are read once the program has ended, so they show what it left in the
        // database, not work still in progress.
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows inteira = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = " + parcelas[0][1] +
                                         " AND VLRPAGO_CTR = 100 AND DTPAGTO_CTR = CURRENT_DATE");
        Expect(inteira.size() == 1 && inteira[0][0] == "1", "the first instalment paid 100,00 today");
        const Rows abertas = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = " + parcelas[0][1] +
                                         " AND DTPAGTO_CTR IS NULL");
        Expect(abertas.size() == 1 && abertas[0][0] == "0", "nothing of it left open");
        // The part payment leaves two rows under one COD_CTR: sequence 1 paid 60 today, and
        // sequence 2 worth 40 and unpaid. The OR counts either, so a count of 2 needs both.
        const Rows parte = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = " + parcelas[1][1] +
                                       " AND ((SEQUENCIA_CTR = 1 AND VLRPAGO_CTR = 60 AND DTPAGTO_CTR = CURRENT_DATE)"
                                       " OR (SEQUENCIA_CTR = 2 AND VALOR_CTR = 40 AND DTPAGTO_CTR IS NULL))");
        Expect(parte.size() == 1 && parte[0][0] == "2", "the second paid 60,00 with its rest of 40,00 open");
        const Rows boletos = Sql(st, "SELECT COUNT(*) FROM BOLETOS WHERE COD_CLI = 53 AND DATA_PAGAMENTO IS NOT NULL");
        Expect(boletos.size() == 1 && boletos[0][0] == "3", "the three boletos paid");
        // The third once, by its good line: 100,00 today, never in 2016, never the 90,00 again.
        const Rows terceira = Sql(st, "SELECT COUNT(*), SUM(VLRPAGO_CTR), MIN(DTPAGTO_CTR) - CURRENT_DATE FROM CONTAS_RECEBER"
                                      " WHERE COD_CTR = " + parcelas[2][1]);
        // The date difference is in days: 0 is today, a negative number an earlier payment. Had
        // the second payment been added as well, the sum would be 190 instead of 100.
        Expect(terceira.size() == 1 && terceira[0][0] == "1" && terceira[0][1] == "100" && terceira[0][2] == "0",
               "the third instalment paid 100,00 once, today: " +
                   (terceira.empty() ? std::string("?") : terceira[0][0] + " " + terceira[0][1] + " " + terceira[0][2]));
        const Rows antigos = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR < '2020-01-01'");
        Expect(antigos.size() == 1 && antigos[0][0] == "0", "nothing paid in 2016");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
