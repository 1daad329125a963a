// A shop with two banks through the real back office: the demo's Bradesco
// issuer (CNAB 400) and a Banco do Brasil one (CNAB 240) with the same CNPJ,
// both numbering their boletos from 1. Both remittances of the day generated
// in the manager (each in its issuer's folder, neither lost), the banks'
// returns built here from those files with good lines, damaged lines and a
// line two open boletos match, the other bank's file under the wrong issuer,
// and the same file twice.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace scenario {
namespace {

// Drives the back office's remittance manager through two tests on a demo station, and judges the
// result by the screens, the files written and the rows in the database. The first test seeds
// boletos for two issuers, has their remittances written, turns those files into bank returns with
// chosen damage and imports them. The second tries the issuer register's refusals, an old return,
// and a remittance cut short by SIGKILL. Steps share locals, files and the manager's selected
// issuer, so their order matters. The helpers split files into lines, pick a path out of a message
// and kill the program on a file event.
const std::map<std::string, std::string> kAindaNaoDoisBancos = {};

// The lines of a remittance file (CR LF).
std::vector<std::string> LinhasDe(const std::string& caminho) {
    const std::string texto = ReadFile(caminho);
    std::vector<std::string> r;
    // Starts each line two characters after the last cut, past the CR LF. For "AB\r\nC" the cuts
    // fall at 2 and at the end, 5, giving "AB" and "C". A file ending in CR LF gives no empty last
    // line, and an empty file gives no lines.
    for (std::size_t i = 0, fim; i < texto.size(); i = fim + 2) {
        fim = texto.find("\r\n", i);
        if (fim == std::string::npos) fim = texto.size();
        r.push_back(texto.substr(i, fim - i));
    }
    return r;
}

// The file's path a "Gerado com sucesso em :" box names.
std::string CaminhoGerado(const std::string& caixas) {
    const std::string prefixo = "Gerado com sucesso em : \n";
    const auto i = caixas.find(prefixo);
    // Without the success text the result is empty, which the callers' checks on the path or its
    // lines then report.
    if (i == std::string::npos) return {};
    std::string p = caixas.substr(i + prefixo.size());
    // The path ends at the line break; when none follows, find gives npos and the whole rest is
    // kept.
    p = p.substr(0, p.find('\n'));
    p.erase(0, p.find_first_not_of(' '));
    return p;
}

TEST_F(ShopDay, RetaguardaDoisBancos) {
    Station& st = *station_;
    Steps steps(kAindaNaoDoisBancos, {&ret});

    // The shop's second bank, entered before the day: Banco do Brasil, its agreement and variação,
    // CNAB 240, the same CNPJ; four open instalments of the late customer with its boletos 1 to 4.
    // Three more Bradesco boletos (4, 5, 6) for the damaged lines, and one number 3 issued twice
    // before the counter could not be moved back.
    Excecao(st, "dois-bancos", "INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, "
             "CODIGO_CEDENTE, CONVENIO, MODALIDADE, SACADO_NOME, SACADO_CNPJ, SACADO_UF, NOSSO_NUMERO, NUMERO_REMESSA, "
             "TIPO_REMESSA, TIPO_IMPRESSAO, CARTEIRA, ESPECIE_DOC, ACEITE, MULTA_ATRASO) VALUES (2, 1, 1, '3456', '7', "
             "'11223', '0', '1234567', '1234567', '019', 'MERCADO DEMONSTRACAO BB', '11222333000181', 'SP', 0, 0, 0, 0, "
             "'17', 'DM', 'N', 2)");
    // Adds one open instalment of customer 53 and its boleto. An empty nosso is stored as NULL,
    // leaving the number to be given when the remittance is made.
    auto parcela = [&](int cedente, const std::string& nosso) {
        Excecao(st, "dois-bancos", "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                 "NUMDOCUMENTO_CTR, COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES "
                 "(GEN_ID(GNT_COD_CONTAS_RECEBER, 1), 1, 1, CURRENT_DATE, 53, CURRENT_DATE + 30, 27.90, 'BANCOS', 1, 1, 0, 1)");
        // MAX(COD_CTR) finds the instalment inserted just above, so the two inserts must stay
        // together and in this order. Being an aggregate without GROUP BY, the SELECT yields one
        // row and so one boleto.
        Excecao(st, "dois-bancos", "INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC, "
                 "ESPECIE_DOC, ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, PORCENTUAL_MULTA, STATUS, NOSSO_NUMERO) "
                 "SELECT 1, " + std::to_string(cedente) + ", MAX(COD_CTR), 53, CURRENT_DATE, CURRENT_DATE + 30, '', 'DM', "
                 "'N', CURRENT_DATE, '" + (cedente == 1 ? "09" : "17") + "', 27.90, 2, 'RR', " +
                     (nosso.empty() ? "NULL" : "'" + nosso + "'") + " FROM CONTAS_RECEBER");
    };
    // Issuer 2's counter starts at 0, so these four become its numbers 1 to 4.
    for (int i = 0; i < 4; ++i) parcela(2, "");
    for (int i = 0; i < 3; ++i) parcela(1, "");
    // Given its number outright, so that issuer 1 has two open boletos numbered 3 and a return
    // line for 3 cannot tell which is meant.
    parcela(1, "3");

    // Filled by gera through its reference parameter and read again when the returns are built.
    std::string remBradesco, remBrasil;
    steps.Run("dois bancos: entrar", [&] { EntraNaRetaguarda(st, ret); });
    // In the remittance's contents window: every free boleto taken, the window closed.
    auto acrescenta = [&](const std::string& ultima) {
        // ultima is the index of the last row expected, counted from 0: "3" stands for the four
        // boletos of issuer 2. Seeing that row shows the whole list was taken before Esc closes
        // the window.
        Espera(*ret, R"(\| TfrmCadRemessa [^\n]*\[active\])", "the remittance's contents");
        ret->Click("BtnAcrescentar");
        Espera(*ret, R"(DBGrid2 \[0\*?\]: \d+ \| \d+ \| )", "the free boletos");
        ret->Click("BtnAcrescentarPendentes");
        Espera(*ret, "DBGrid1 \\[" + ultima + "\\*?\\]: \\d+ \\| \\d+ \\| 53 \\| MARIA", "every free boleto taken");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmCadRemessa)", "the remittance's contents");
    };
    // linhaAberta has to match a starred row, the star marking the row the cursor is on; without
    // that wait BtnGerar could act on another remittance.
    auto gera = [&](const std::string& cedente, const std::string& linhaAberta, std::string& caminho) {
        Espera(*ret, linhaAberta, "the open remittance chosen");
        ret->Click("BtnGerar");
        caminho = CaminhoGerado(Junta(MensagensCom(*ret, "Gerado com sucesso em :")));
        // An empty path, from a message without the success text, fails here too.
        Expect(caminho.find("/c/MVNFCe/Remessas/" + cedente + "/") != std::string::npos, "in the issuer's folder: " + caminho);
        Expect(std::filesystem::exists(caminho), "the file at " + caminho);
    };
    steps.Run("dois bancos: as remessas do dia de cada banco", [&] {
        AbreGerenciadorDeRemessas(*ret);
        Espera(*ret, "CmbCedente: 001 - 4567.MERCADO DEMONSTRACAO LTDA", "the demo's issuer");
        // The list has the focus once loaded.
        Espera(*ret, R"(DBGrid1 \[1\]: 2 \| 2 \| ABERTA)", "the demo's open remittance");
        // The wait above matched row 1 without the star, so the cursor was still elsewhere, and
        // one Down brings it there.
        ret->Keys("{Down}");
        Espera(*ret, R"(DBGrid1 \[1\*\]: 2 \| 2 \| ABERTA)", "the open remittance chosen");
        ret->Click("BtnEditar");
        acrescenta("5");
        gera("Cedente001", R"(DBGrid1 \[1\*\]: 2 \| 2 \| ABERTA)", remBradesco);
        // Leaves the manager on issuer 2, which the two import steps that follow rely on.
        ret->Click("CmbCedente");
        ret->Keys("{Down}{Enter}");
        Espera(*ret, "CmbCedente: 002 - 1234567.MERCADO DEMONSTRACAO BB", "the Banco do Brasil issuer");
        // A new remittance opens on its contents.
        ret->Click("BtnNova");
        acrescenta("3");
        gera("Cedente002", R"(DBGrid1 \[0\*\]: \d+ \| 1 \| ABERTA)", remBrasil);
        // Looks at the first file again after the second was written, since both issuers number
        // their remittances on their own.
        Expect(remBradesco != remBrasil && std::filesystem::exists(remBradesco), "both files kept");
        ret->Shot("dois-bancos-01-remessas");
    });

    // The returns, from the remittances: Bradesco's 2 good, 3 matching two open boletos, 4 a
    // record of 390, 5 a letter in the paid amount, 6 a letter in the date; Banco do Brasil's 1
    // and 2 good, 3 a letter in segment U's paid amount, 4 good.
    const std::string hoje6 = platform::sys::FormatDateTime("ddmmyy", platform::sys::Date()),
                      hoje8 = platform::sys::FormatDateTime("ddmmyyyy", platform::sys::Date());
    // The full text of each bank's return, built in the next step and written to disk by the
    // import steps.
    std::string bradesco, brasil;
    steps.Run("dois bancos: os retornos feitos das remessas", [&] {
        // Taking the numbers and amounts from the files just written makes the returns speak of
        // boletos the program really issued.
        const auto r400 = LinhasDe(remBradesco), r240 = LinhasDe(remBrasil);
        Expect(r400.size() >= 7 && r400[0].size() == 400, "the Bradesco remittance's details");
        Expect(r240.size() >= 4 && r240[0].size() == 240, "the Banco do Brasil remittance's segments");
        // Poe counts positions from 1 while substr counts from 0: the date put at 95 here is read
        // back as substr(94, 6).
        std::vector<std::string> l400 = {Poe(std::string(400, ' '), {{1, "02RETORNO01COBRANCA"},
                                                                    {27, "00000000000000004567"}, {77, "237"}, {95, hoje6}})};
        // Leaves out the header and the trailer. Writing i + 1 < size avoids subtracting from an
        // unsigned size.
        for (std::size_t i = 1; i + 1 < r400.size(); ++i) {
            const std::string& p = r400[i];
            if (p[0] != '1') continue;
            // The number is 11 digits and the amount 13, in cents: 27,90 is 0000000002790.
            const std::string nosso = p.substr(70, 11), valor = p.substr(126, 13);
            std::string l = Poe(std::string(400, ' '), {{1, "102"}, {4, "11222333000181"}, {71, nosso},
                                                        {83, p.substr(81, 1)}, {108, "9"}, {109, "06" + hoje6},
                                                        {147, p.substr(120, 6)}, {153, valor}, {254, valor}});
            // The number picks the damage. 2 and both boletos numbered 3 keep a well-formed line;
            // what is wrong with 3 lies in the database, not in the file.
            const int n = std::stoi(nosso);
            // Ten blanks taken from the middle leave 390 characters and move all that follows ten
            // places left, so the paid amount written at 254 now starts at 244.
            if (n == 4) l.erase(200, 10);
            // 0000000002790 becomes 00000000027X0 in the paid amount, while the title's amount at
            // 153 stays good.
            if (n == 5) l = Poe(l, {{254, "00000000027X0"}});
            // The date starts at 111, after the two characters of the occurrence code at 109; its
            // day becomes "3X" while month and year stay today's.
            if (n == 6) l = Poe(l, {{111, "3X" + hoje6.substr(2)}});
            l400.push_back(l);
        }
        l400.push_back(Poe(std::string(400, ' '), {{1, "9"}}));
        for (std::size_t i = 0; i < l400.size(); ++i) {
            const std::string sq = std::to_string(i + 1);
            // The record's number fills the last six places, 000007 for the seventh line. The
            // record of 390 goes without one, as replace throws when its start, 394, lies past the
            // end of the text; it still counts in the numbering.
            if (l400[i].size() >= 400) l400[i].replace(394, 6, std::string(6 - sq.size(), '0') + sq);
            bradesco += l400[i] + "\r\n";
        }
        brasil = Poe(std::string(240, ' '), {{1, "0010000"}, {18, "2"}, {19, "11222333000181"}, {33, "001234567"},
                                             {53, "03456"}, {58, "7"}, {59, "000000011223"}, {71, "0"}, {143, "2"},
                                             {144, hoje8}, {158, "000001"}}) + "\r\n" +
                 Poe(std::string(240, ' '), {{1, "00100011"}}) + "\r\n";
        int registro = 0;
        // Each call moves the counter on and gives it in five digits: 00001, then 00002.
        auto num = [&] {
            const std::string s = std::to_string(++registro);
            return std::string(5 - s.size(), '0') + s;
        };
        for (const auto& p : r240) {
            // Length is tested first because the positions read below reach column 100. Of the
            // remittance's detail records just segment P, which holds number, due date and amount,
            // is turned into a return.
            if (p.size() < 100 || p[7] != '3' || p[13] != 'P') continue;
            // The field is 20 wide; the number that chooses the damage is in the ten digits after
            // its first seven.
            const std::string nosso = p.substr(37, 20), valor = p.substr(85, 15);
            // Numbered in the lot as the bank writes them: the T, then its U.
            const std::string t = Poe(std::string(240, ' '), {{1, "00100013"}, {9, num()}, {14, "T"}, {16, "06"},
                                                              {18, "03456"}, {24, "000000011223"}, {38, nosso}, {58, "1"},
                                                              {74, p.substr(77, 8)}, {82, valor}});
            // A statement of its own, after t, so that num() runs for the T first: 00001 and 00002
            // for the first boleto. Within one expression the order of the calls might not be
            // fixed.
            std::string u = Poe(std::string(240, ' '), {{1, "00100013"}, {9, num()}, {14, "U"}, {16, "06"},
                                                        {18, std::string(60, '0')}, {78, valor}, {93, valor},
                                                        {138, hoje8}, {146, hoje8}});
            if (std::stoi(nosso.substr(7, 10)) == 3) u = Poe(u, {{78, "00000000000027X"}});
            brasil += t + "\r\n" + u + "\r\n";
        }
        brasil += Poe(std::string(240, ' '), {{1, "00100015"}}) + "\r\n" + Poe(std::string(240, ' '), {{1, "00199999"}}) + "\r\n";
    });

    const std::string pasta = st.Data() + "c/MVNFCe/Retornos/";
    // Works because the manager still stands on issuer 2 from the remittance step, while the
    // file's header names bank 237.
    steps.Run("dois bancos: o arquivo do Bradesco com o cedente do Banco do Brasil é recusado inteiro", [&] {
        std::filesystem::create_directories(pasta);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the window opens it; binary mode keeps the CR LF as built.
        std::ofstream(pasta + "CB010101.RET", std::ios::binary) << bradesco;
        AbreRetorno(*ret, "CB010101.RET");
        const std::string m = Junta(MensagensCom(*ret, "não é do cedente selecionado"));
        Expect(m.find("Banco do arquivo: 237 - Banco do cedente: 001") != std::string::npos, "the banks named:\n" + m);
        FechaRetorno(*ret);
        // A refused file stays in the returns folder; the next ones are chosen by their names.
        Expect(std::filesystem::exists(pasta + "CB010101.RET"), "the refused file left in the returns folder");
    });
    // Imports a file; `nomeadas` are texts of which one at least must name each damaged line
    // (the component's unread lines, or the back office's refusals).
    auto importa = [&](const std::string& arquivo, const std::string& conteudo, const std::string& espera,
                       const std::vector<std::vector<std::string>>& nomeadas) {
        std::ofstream(pasta + arquivo, std::ios::binary) << conteudo;
        AbreRetorno(*ret, arquivo);
        // The screen is read after this wait, as an earlier reading could miss the titles or the
        // lines named as damaged.
        Espera(*ret, espera, "the titles listed");
        // Read before BtnImportar: both the damaged lines and the choice of the expected message
        // are judged by the screen as it was then.
        const std::string tela = ret->Text();
        // Each inner list is one damaged line, and one of its texts is enough; with an empty outer
        // list nothing is asked for.
        for (const auto& alternativas : nomeadas) {
            bool achou = false;
            for (const auto& a : alternativas) achou = achou || tela.find(a) != std::string::npos;
            Expect(achou, "the damaged line named (" + alternativas.front() + "):\n" + tela);
        }
        ret->Shot("dois-bancos-" + arquivo);
        ret->Click("BtnImportar");
        // A file with lines the component could not read is imported in part, never "com exito",
        // and stays in the returns folder beside the next ones.
        const bool parte = std::regex_search(tela, std::regex(R"(LstLinhasNaoLidas \[\d+\*?\]: Linha )"));
        // A single entry in the list of unread lines decides which of the two messages must come.
        const std::string esperada = parte ? "Importado em parte" : "Importado com exito";
        const std::string m = Junta(MensagensCom(*ret, esperada));
        // When every line could be read, the partial message must also be absent, not merely
        // joined by the other one.
        Expect(m.find(esperada) != std::string::npos && (parte || m.find("Importado em parte") == std::string::npos),
               "imported:\n" + m);
        FechaRetorno(*ret);
        if (parte)
            Expect(std::filesystem::exists(pasta + arquivo), "the file not wholly read left in the returns folder");
    };
    steps.Run("dois bancos: o retorno do Banco do Brasil", [&] {
        // One damaged line with three accepted texts: the refusal of the amount, or the unread
        // line given as the U (8) or as its T (7).
        importa("IEDBB01.RET", brasil, R"(DBGrid1 \[0\*?\]:  \| )",
                {{"valor pago inválido", "Linha 8:", "Linha 7:"}});
    });
    steps.Run("dois bancos: o retorno do Bradesco", [&] {
        ret->Click("CmbCedente");
        // Undoes the choice made in the remittance step, going from issuer 2 back to issuer 1.
        ret->Keys("{Up}{Enter}");
        Espera(*ret, "CmbCedente: 001 - 4567.MERCADO DEMONSTRACAO LTDA", "the demo's issuer again");
        importa("CB010102.RET", bradesco, R"(DBGrid1 \[0\*?\]:  \| )",
                {{"corresponde a 2 boletos em aberto"},
                 {"valor pago inválido", "Linha 5:"},
                 {"data da ocorrência inválida", "Linha 6:"}});
    });
    steps.Run("dois bancos: o mesmo arquivo outra vez", [&] {
        // The same bytes under a new name, so it is the boleto already settled that must be
        // recognised, not the file's name. No damaged lines are asked for this time.
        importa("CB010103.RET", bradesco, R"(Boleto já baixado)", {});
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmGerenciaRemessas)", "the remittance manager");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });

    // Gives the query's single value as text. With no row or several it gives "?", which equals
    // none of the expected numbers, so the check fails instead of reading a row that is not there.
    auto conta = [&](const std::string& sql) {
        const Rows r = Sql(st, sql);
        return r.size() == 1 ? r[0][0] : std::string("?");
    };
    // Counts a boleto when it and its instalment both have a payment date. "1" means settled and
    // no second boleto of that number with it; "0" means no such pair.
    auto pago = [&](int cedente, const std::string& nosso) {
        return conta("SELECT COUNT(*) FROM BOLETOS B JOIN CONTAS_RECEBER R ON R.COD_CTR = B.COD_CTR WHERE B.COD_CEDENTE = " +
                     std::to_string(cedente) + " AND B.NOSSO_NUMERO = '" + nosso +
                     "' AND B.DATA_PAGAMENTO IS NOT NULL AND R.DTPAGTO_CTR IS NOT NULL");
    };
    // Runs after issuer 1's file was imported twice, so a repeated payment would show as an amount
    // other than 27.90 or a further sequence on the instalment.
    steps.Run("dois bancos: cada linha boa baixada uma vez", [&] {
        Expect(pago(1, "2") == "1", "Bradesco's 2");
        for (const char* n : {"1", "2", "4"}) Expect(pago(2, n) == "1", std::string("Banco do Brasil's ") + n);
        // Bradesco's record of 390 has its own step below.
        Expect(conta("SELECT COUNT(*) FROM CONTAS_RECEBER R JOIN BOLETOS B ON B.COD_CTR = R.COD_CTR WHERE R.COD_CLI = 53"
                     " AND R.NUMDOCUMENTO_CTR = 'BANCOS' AND R.DTPAGTO_CTR IS NOT NULL AND (R.VLRPAGO_CTR <> 27.90 OR"
                     " R.SEQUENCIA_CTR > 1) AND NOT (B.COD_CEDENTE = 1 AND B.NOSSO_NUMERO = '4')") == "0",
               "each in full, once");
    });
    steps.Run("dois bancos: nenhuma linha danificada ou ambígua baixa nada", [&] {
        // Both boletos numbered 3 are covered by the one count; "1" would mean that one of them
        // had been picked.
        Expect(pago(1, "3") == "0", "the number two open boletos carry settles neither");
        for (const char* n : {"5", "6"}) Expect(pago(1, n) == "0", std::string("Bradesco's damaged ") + n);
        Expect(pago(2, "3") == "0", "Banco do Brasil's damaged 3");
        // A date that failed to parse and was stored as day zero, 30/12/1899 in Delphi's counting,
        // would fall below this limit.
        Expect(conta("SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO < '1900-01-01'") == "0" &&
                   conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR < '1900-01-01'") == "0",
               "nothing dated 1899");
        // Issuer 1's number 3 is left out because the setup itself stored it twice.
        Expect(conta("SELECT COUNT(*) FROM (SELECT COD_CEDENTE, NOSSO_NUMERO FROM BOLETOS WHERE NOT (COD_CEDENTE = 1 AND "
                     "NOSSO_NUMERO = '3') GROUP BY 1, 2 HAVING COUNT(*) > 1)") == "0",
               "no number issued twice by the counters");
    });
    // The count of full payments above leaves number 4 out, so this is where the short record is
    // judged.
    steps.Run("dois bancos: a linha de 390 posições não baixa nada", [&] {
        Expect(pago(1, "4") == "0", "Bradesco's record of 390");
    });
    // For a run in which a step failed before the program was stopped.
    if (ret) ret->Stop();
}

// Kills the program (SIGKILL, as a power cut) the moment the file `nome` is put in place in
// `pasta`: after the file, before or just after its commit. Returns at once; `feito` tells.
std::thread MataAoPorOArquivo(int pid, const std::string& pasta, const std::string& nome, bool& feito) {
    // The watch is set up here, in the caller's thread, so it is in force when the function
    // returns and a file written straight afterwards is not missed. If it cannot be created, fd is
    // negative, the loop does not run and feito stays false.
    const int fd = ::inotify_init1(IN_NONBLOCK);
    // The folder must already exist, since a watch cannot be put on a missing one; the remittance
    // written in the step before sees to that.
    if (fd >= 0) ::inotify_add_watch(fd, pasta.c_str(), IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE);
    // pid and nome are copied because the thread outlives the call. feito is a reference to a
    // plain bool, so the caller's variable must live until the join and be read after it.
    return std::thread([fd, pid, nome, &feito] {
        // Ends the thread after a minute even if the file does not come, so the caller's join
        // returns.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The bytes are read as inotify_event structures, which need that type's alignment.
        alignas(inotify_event) char buf[4096];
        while (fd >= 0 && !feito && std::chrono::steady_clock::now() < fim) {
            pollfd p{fd, POLLIN, 0};
            // Wakes at least every 100 ms, so that the deadline is looked at even when nothing
            // happens in the folder.
            if (::poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // One read can bring several events; a failed read gives a negative n and the loop is
            // skipped.
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
                // Creations and closings are watched too but do not count: the kill waits for a
                // file moved into place under its final name. len is tested because an event
                // without a name has none to compare.
                if ((e->mask & IN_MOVED_TO) && e->len && nome == e->name) {
                    ::kill(pid, SIGKILL);
                    feito = true;
                }
                // Events vary in length: the fixed part plus len bytes of padded name.
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        if (fd >= 0) ::close(fd);
    });
}

// The numbers of the shop's one account through the back office's screens: a second issuer on the
// demo's Bradesco account refused in the issuer register, the remittance counter not moved back;
// then a Bradesco return of three days ago (of a number the old second issuer shares, and of an
// absurd amount) opened and imported settling nothing, the day's remittance written after it with
// today's date, and a remittance whose generation the back office was killed in (the moment its
// file was in place) generated again after the restart. Nothing settled wrong, no number issued
// twice, no remittance left stuck.
TEST_F(ShopDay, RetaguardaDoisBancosNumerosERemessas) {
    Station& st = *station_;
    Steps steps(kAindaNaoDoisBancos, {&ret});
    auto conta = [&](const std::string& sql) {
        const Rows r = Sql(st, sql);
        return r.size() == 1 ? r[0][0] : std::string("?");
    };

    // The second issuer a shop saved on the demo's account before the register refused it, with the
    // number of the demo's first boleto issued again.
    Excecao(st, "dois-bancos",
            "INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, CODIGO_CEDENTE, "
            "CARTEIRA, SACADO_NOME, SACADO_CNPJ, SACADO_UF, NOSSO_NUMERO, NUMERO_REMESSA, TIPO_REMESSA, TIPO_IMPRESSAO, "
            "ESPECIE_DOC, ACEITE, MULTA_ATRASO) SELECT 3, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, "
            "CODIGO_CEDENTE, CARTEIRA, 'MERCADO DEMONSTRACAO FILIAL', SACADO_CNPJ, SACADO_UF, 0, 0, TIPO_REMESSA, "
            "TIPO_IMPRESSAO, ESPECIE_DOC, ACEITE, MULTA_ATRASO FROM BOLETOS_SACADO WHERE COD = 1");
    // Copies issuer 1's first boleto, number and instalment included, so the same number on the
    // same account now belongs to issuers 1 and 3.
    Excecao(st, "dois-bancos",
            "INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC, ESPECIE_DOC, "
            "ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, PORCENTUAL_MULTA, STATUS, NOSSO_NUMERO) SELECT FIRST 1 "
            "1, 3, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC, 'DM', 'N', CURRENT_DATE, '09', "
            "VALOR_DOCUMENTO, 2, 'BR', NOSSO_NUMERO FROM BOLETOS WHERE COD_CEDENTE = 1 ORDER BY COD");
    // Amounts come in whole cents, 27.90 as 2790, without a decimal point, ready for padding with
    // zeros. By COD, row 0 is the boleto copied above.
    const Rows boletos = Sql(st, "SELECT NOSSO_NUMERO, CAST(VALOR_DOCUMENTO * 100 AS BIGINT), VENCIMENTO FROM BOLETOS "
                                 "WHERE COD_CEDENTE = 1 ORDER BY COD");
    // What the customer had paid before the program starts; the import must leave this sum
    // unchanged.
    const std::string recebido = conta("SELECT COALESCE(SUM(VLRPAGO_CTR), 0) FROM CONTAS_RECEBER WHERE COD_CLI = 53");

    steps.Run("numeros: entrar", [&] { EntraNaRetaguarda(st, ret); });
    // Bank, agency, account, issuer code and carteira repeat those of issuer 1, and the name alone
    // differs, so the refusal has to rest on the account's data.
    steps.Run("numeros: um segundo cedente na conta do cedente 1 é recusado", [&] {
        ret->Click("Cadastros > Cadastro de Cedente");
        Espera(*ret, R"(\| TfrmCadSacadoBoleto [^\n]*\[active\])", "the issuer register");
        Digita(*ret, "EdtNome", "MERCADO DEMONSTRACAO SEGUNDO");
        Digita(*ret, "EdtBanco", "237");
        Digita(*ret, "EdtAgencia", "1234");
        Digita(*ret, "EdtConta", "0098765");
        Digita(*ret, "EdtCodigoCedente", "4567");
        Digita(*ret, "EdtCarteira", "09");
        ret->Keys("{F6}");
        const std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("O cedente 001 - MERCADO DEMONSTRACAO LTDA já usa este banco, agência, conta, código do cedente e "
                      "carteira") != std::string::npos,
               "the refusal naming issuer 1:\n" + m);
        ret->Keys("{F7}");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmCadSacadoBoleto)", "the issuer register");
        // The two are issuer 1 and the one inserted as 3 before the program started.
        Expect(conta("SELECT COUNT(*) FROM BOLETOS_SACADO") == "2", "no issuer saved");
    });
    steps.Run("numeros: o contador de remessas não volta", [&] {
        ret->Click("Cadastros > Cadastro de Cedente");
        Espera(*ret, R"(\| TfrmCadSacadoBoleto [^\n]*\[active\])", "the issuer register");
        ret->Keys("{F7}");
        ret->Keys("{F2}");
        Espera(*ret, R"(\| TFrmConsTabela frmConsSacado [^\n]*\[active\])", "the issuer lookup");
        ret->Click("BtnOK");
        // By name: the old second issuer, then the demo's.
        Espera(*ret, R"(DBGrid \[1\]: 1 \| 237 \| 4567 \| MERCADO DEMONSTRACAO LTDA)", "the issuers listed");
        // "FILIAL" comes before "LTDA", which puts issuer 1 in the second row, one Down away.
        ret->Keys("{Down}");
        Espera(*ret, R"(DBGrid \[1\*\]: 1 \| 237 )", "the demo's issuer chosen");
        ret->Click("BtnLocalizar");
        EsperaSumir(*ret, R"(\| TFrmConsTabela frmConsSacado)", "the issuer lookup");
        Espera(*ret, R"(\| TfrmCadSacadoBoleto [^\n]*\[active\])", "the issuer register on issuer 1");
        // Shows that the field holds 2 before 1 is typed, so the refusal is for lowering the
        // counter.
        Espera(*ret, "EdtNumeroRemessa: 2", "its remittance counter");
        ret->Keys("{F8}");
        Digita(*ret, "EdtNumeroRemessa", "1");
        ret->Keys("{F6}");
        const std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("O Numero Remessa não pode ser menor que o maior já emitido para este cedente: 2") != std::string::npos,
               "the refusal naming remittance 2:\n" + m);
        ret->Keys("{F7}");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmCadSacadoBoleto)", "the issuer register");
        // The message alone would not show that the row was left as it was.
        Expect(conta("SELECT NUMERO_REMESSA FROM BOLETOS_SACADO WHERE COD = 1") == "2", "the counter kept");
    });

    const std::string pasta = st.Data() + "c/MVNFCe/Retornos/";
    const std::string remessas = st.Data() + "c/MVNFCe/Remessas/Cedente001/";
    const std::string hoje6 = platform::sys::FormatDateTime("ddmmyy", platform::sys::Date()),
                      antes6 = platform::sys::FormatDateTime("ddmmyy", platform::sys::IncDay(platform::sys::Date(), -3));
    steps.Run("numeros: um retorno de três dias atrás não baixa nada errado", [&] {
        // Rows 0 and 1 are read below without a further look at the size.
        Expect(boletos.size() >= 2, "the demo's boletos");
        // Pads an amount in cents to 13 digits, 2790 to 0000000002790. A text of more than 13
        // characters would make the unsigned subtraction wrap and the string's constructor throw.
        auto treze = [](const std::string& v) { return std::string(13 - v.size(), '0') + v; };
        auto nosso = [](const std::string& v) { return std::string(11 - v.size(), '0') + v; };
        std::vector<std::string> l = {Poe(std::string(400, ' '), {{1, "02RETORNO01COBRANCA"},
                                                                   {27, "00000000000000004567"}, {77, "237"}, {95, antes6}})};
        // The first boleto's number, which the old second issuer issued too, paid in full; the
        // second paid R$ 35.000.000.000,00.
        for (std::size_t i = 0; i < 2; ++i)
            l.push_back(Poe(std::string(400, ' '),
                            {{1, "102"}, {4, "11222333000181"}, {71, nosso(boletos[i][0])}, {108, "9"}, {109, "06" + antes6},
                             {147, antes6}, {153, treze(boletos[i][1])},
                             {254, i == 0 ? treze(boletos[i][1]) : std::string("3500000000000")}}));
        l.push_back(Poe(std::string(400, ' '), {{1, "9"}}));
        std::string arquivo;
        for (std::size_t i = 0; i < l.size(); ++i) {
            const std::string sq = std::to_string(i + 1);
            // All the records here are 400 long, so none needs the length test of the other test's
            // file.
            l[i].replace(394, 6, std::string(6 - sq.size(), '0') + sq);
            arquivo += l[i] + "\r\n";
        }
        std::filesystem::create_directories(pasta);
        std::ofstream(pasta + "CB290101.RET", std::ios::binary) << arquivo;
        AbreGerenciadorDeRemessas(*ret);
        Espera(*ret, "CmbCedente: 001 - 4567.MERCADO DEMONSTRACAO LTDA", "the demo's issuer");
        Espera(*ret, R"(DBGrid1 \[1\]: 2 \| 2 \| ABERTA)", "the demo's open remittance");
        AbreRetorno(*ret, "CB290101.RET");
        Espera(*ret, R"(DBGrid1 \[0\*?\]:  \| )", "the titles listed");
        const std::string tela = ret->Text();
        Expect(tela.find("corresponde a boletos de 2 cedentes da mesma conta (001, 003), nenhum foi baixado") !=
                   std::string::npos,
               "the number of two issuers named:\n" + tela);
        Expect(tela.find("valor pago R$ 35.000.000.000,00 acima do devido") != std::string::npos ||
                   tela.find("Linha 3:") != std::string::npos,
               "the absurd amount named:\n" + tela);
        ret->Shot("numeros-retorno");
        ret->Click("BtnImportar");
        // "Importado" fits both the full and the partial message, as either may follow from how
        // the amount was refused.
        const std::string m = Junta(MensagensCom(*ret, "Importado"));
        Expect(m.find("baixada") == std::string::npos, "nothing settled:\n" + m);
        FechaRetorno(*ret);
        Expect(conta("SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL") == "0", "no boleto paid");
        // Both texts come from the same SUM over the same customer, so they can be compared as
        // they are.
        Expect(conta("SELECT COALESCE(SUM(VLRPAGO_CTR), 0) FROM CONTAS_RECEBER WHERE COD_CLI = 53") == recebido,
               "the customer's \"Total Recebido\" unchanged");
    });
    steps.Run("numeros: a remessa escrita depois tem a data de hoje", [&] {
        // Home first, so that the count of Downs starts from a known row whatever the import left
        // selected.
        ret->Click("DBGrid1");
        ret->Keys("{Home}{Down}");
        Espera(*ret, R"(DBGrid1 \[1\*\]: 2 \| 2 \| ABERTA)", "the open remittance chosen");
        ret->Click("BtnGerar");
        const std::string caminho = CaminhoGerado(Junta(MensagensCom(*ret, "Gerado com sucesso em :")));
        const auto linhas = LinhasDe(caminho);
        Expect(!linhas.empty() && linhas[0].size() == 400, "the file at " + caminho);
        // Has to follow the import in the same session: had the return's date, three days back,
        // been carried over into the program, it would show in the header here.
        Expect(linhas[0].substr(94, 6) == hoje6, "written today, not on the return's day: " + linhas[0].substr(94, 6));
    });
    std::string numero;
    steps.Run("numeros: morta ao pôr o arquivo, gerada outra vez depois", [&] {
        ret->Click("BtnNova");
        Espera(*ret, R"(\| TfrmCadRemessa [^\n]*\[active\])", "the remittance's contents");
        ret->Click("BtnAcrescentar");
        Espera(*ret, R"(DBGrid2 \[0\*?\]: \d+ \| \d+ \| )", "the free boletos");
        ret->Click("BtnAcrescentarPendentes");
        Espera(*ret, R"(DBGrid1 \[0\*?\]: \d+ \| \d+ \| 53 \| )", "the free boletos taken");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmCadRemessa)", "the remittance's contents");
        Espera(*ret, R"(DBGrid1 \[2\*?\]: \d+ \| 3 \| ABERTA)", "the new remittance 3");
        ret->Click("DBGrid1");
        ret->Keys("{Home}{Down}{Down}");
        Espera(*ret, R"(DBGrid1 \[2\*\]: \d+ \| 3 \| ABERTA)", "the new remittance chosen");
        // The remittance's number, an A and the day: on 5 March 2024 it would be 3A050324.rem.
        numero = "3A" + hoje6 + ".rem";
        bool morto = false;
        // Started before the click, so the file cannot be put in place unseen. morto is declared
        // outside the try and outlives the thread.
        std::thread vigia = MataAoPorOArquivo(ret->Pid(), remessas, numero, morto);
        // Once the program is killed the wait for its message can throw. The exception is
        // swallowed so that the join is reached, as destroying a thread not yet joined ends the
        // whole test process.
        try {
            ret->Click("BtnGerar");
            MensagensCom(*ret, "Gerado com sucesso em :", 10000);
        } catch (const std::exception&) {
        }
        // After the join nothing writes to morto any more, so it can be read.
        vigia.join();
        Expect(morto, "killed as its file was put in place");
        // Gives the killed process up to ten seconds, 100 looks 100 ms apart, to be gone before
        // the back office is started again.
        for (int i = 0; i < 100 && ret->Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Printed, not checked: the kill can fall before or after the commit, and both states are
        // allowed.
        const std::string estado = conta("SELECT STATUS FROM REMESSAS WHERE NUMER_REMESSA = 3 AND COD_CEDENTE = 1");
        std::cout << "remittance 3 after the kill: " << estado << std::endl;

        EntraNaRetaguarda(st, ret);
        AbreGerenciadorDeRemessas(*ret);
        // The status is left out of the pattern because the kill may have left the remittance open
        // or generated.
        Espera(*ret, R"(DBGrid1 \[2\*?\]: \d+ \| 3 \| )", "remittance 3");
        ret->Click("DBGrid1");
        ret->Keys("{Home}{Down}{Down}");
        Espera(*ret, R"(DBGrid1 \[2\*\]: \d+ \| 3 \| )", "remittance 3 chosen");
        ret->Click("BtnGerar");
        const std::string m = Junta(MensagensCom(*ret, "Gerado com sucesso em :"));
        // The file left by the killed run must be taken as this remittance's own, not as belonging
        // to another one.
        Expect(m.find("de outra remessa") == std::string::npos, "generated again:\n" + m);
        const std::string caminho = CaminhoGerado(m);
        Expect(caminho == remessas + numero, "its own file: " + caminho);
        const auto linhas = LinhasDe(caminho);
        // Header, at least one detail and a last record starting with 9: a file cut off in the
        // middle would lack that end.
        Expect(linhas.size() >= 3 && linhas[0].size() == 400 && linhas.back().substr(0, 1) == "9", "whole");
        // A working file left by the killed run would show up here by its other extension.
        for (const auto& e : std::filesystem::directory_iterator(remessas))
            Expect(e.path().extension() == ".rem", "nothing half-written beside: " + e.path().filename().string());
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmGerenciaRemessas)", "the remittance manager");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });
    steps.Run("numeros: nenhum número emitido duas vezes, nenhuma remessa presa", [&] {
        const std::string duas =
            conta("SELECT COUNT(*) FROM (SELECT COD_CEDENTE, NUMER_REMESSA FROM REMESSAS GROUP BY 1, 2 HAVING COUNT(*) > 1)");
        // Grouped by issuer and number, so the number that issuers 1 and 3 share from the setup
        // does not count as issued twice.
        const std::string nossos = conta(
            "SELECT COUNT(*) FROM (SELECT COD_CEDENTE, NOSSO_NUMERO FROM BOLETOS GROUP BY 1, 2 HAVING COUNT(*) > 1)");
        // Stuck means holding boletos without being marked GERADA; a remittance with no boletos is
        // not counted.
        const std::string presas = conta("SELECT COUNT(*) FROM REMESSAS R WHERE R.STATUS <> 'GERADA' AND EXISTS "
                                         "(SELECT 1 FROM REMESSAS_BOLETOS L WHERE L.COD_REMESSA = R.COD)");
        std::cout << "numbers issued twice: remittances " << duas << ", nosso numeros " << nossos
                  << "; remittances left stuck: " << presas << std::endl;
        Expect(duas == "0" && nossos == "0", "no number issued twice");
        Expect(presas == "0", "no remittance stuck");
        // Asked again at the end to cover the two generations, the kill and the restart as well as
        // the import.
        Expect(conta("SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL") == "0", "nothing settled");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
