// A month of a shop on a fresh demo station, through the real programs: two NFC-e sold
// in cash at the point of sale and the second cancelled in its NFC-e manager; in the back
// office a purchase, an NF-e on term (cancelled in the NF-e program, its receivables gone)
// and an NF-e to a customer without a postcode, typed with a discount and other expenses; then the back office's EFD Contribuições,
// EFD ICMS/IPI and Sintegra of the month. The Contribuições revenue is the month's sales
// (each NFC-e once), the ICMS/IPI file has the layout in force for the month and its
// E100/E110, each document gives the same figures in both files, the cancelled ones are
// "02" in both and "S" in Sintegra, whose records 50 hold the notes and the purchase;
// every file passes the published-layout checkers when present.

#include "scenario/notas_retaguarda.h"
#include "scenario/passos_retaguarda.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoMesFiscal = {};

// The [^\n]* parts keep the window's name and its [active] mark on one line of the screen text, so
// an active window listed elsewhere cannot satisfy the pattern.
const char* kVendas = R"(\| TFrmVendasCaixa[^\n]*\[active\])";
const char* kPrincipal = R"(\| TFrmPadraoPafECf[^\n]*\[active\])";

// The fields of a register line ("|C100|0|...|", without its CR).
std::vector<std::string> Campos(const std::string& l) {
    std::vector<std::string> c;
    // Starting at 1 skips the leading bar, and each field ends at the next one. "|C100|0||" gives
    // "C100", "0" and "": empty fields are kept, so positions hold. Index 0 is the register's
    // name, which puts field n of the layout at index n - 1. Text after the last bar is dropped.
    for (std::size_t i = 1; i < l.size();) {
        const std::size_t f = l.find('|', i);
        if (f == std::string::npos) break;
        c.push_back(l.substr(i, f - i));
        i = f + 1;
    }
    return c;
}

// The lines of a register file (ISO-8859-1, CR LF), split into fields.
std::vector<std::vector<std::string>> Registros(const std::string& arquivo, const std::string& reg) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(ReadFile(arquivo));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // The bars on both sides make this a match on the whole register name at the start of the
        // line. A name that merely begins with the same letters is passed over.
        if (l.rfind("|" + reg + "|", 0) != 0) continue;
        out.push_back(Campos(l));
    }
    return out;
}

// The published checker over a file, when the tables are here: its output when it refuses.
void ConfereLeiaute(const std::string& arquivo, const char* tipo) {
    // Without the variable, or without the script below it, the check returns silently and the
    // test goes on. A passing run therefore proves the layout only where the shared data is
    // present.
    const char* dados = std::getenv("MV_SHARED_DATA");
    const std::string checker = dados ? std::string(dados) + "/sped/check_fields.py" : std::string();
    if (checker.empty() || !std::filesystem::exists(checker)) return;
    const std::string saida = arquivo + ".checker";
    // Standard error joins standard output in a file beside the one checked, so that a refusal can
    // show the checker's whole answer. The single quotes keep paths with spaces in one argument.
    const int rc = std::system(("python3 '" + checker + "' " + tipo + " '" + arquivo + "' > '" + saida + "' 2>&1").c_str());
    Expect(rc == 0, "check_fields.py " + std::string(tipo) + " refused " + arquivo + ":\n" + ReadFile(saida));
}

// The layout of a file ("EFD-ICMS-IPI", "EFD-Contribuicoes") for the month starting on
// `ini` by the published table (the shared one when the tests have it, else the project's copy).
std::string CodVerDaTabela(platform::sys::TDateTime ini, const std::string& arquivo = "EFD-ICMS-IPI") {
    const char* dados = std::getenv("MV_SHARED_DATA");
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    std::string tabela = dados ? std::string(dados) + "/sped/efd-versions.tsv" : std::string();
    if (tabela.empty() || !std::filesystem::exists(tabela))
        tabela = std::string(fonte ? fonte : ".") + "/dados/sped/efd-versions.tsv";
    // The year-month-day form makes plain string comparison follow the calendar, which the range
    // test below relies on: "2023-12-01" sorts before "2024-01-01".
    const std::string dia = platform::sys::FormatDateTime("yyyy-mm-dd", ini);
    std::istringstream in(ReadFile(tabela));
    for (std::string l; std::getline(in, l);) {
        std::vector<std::string> c;
        std::istringstream ss(l);
        for (std::string x; std::getline(ss, x, '\t');) c.push_back(x);
        // Column 0 names the file, 1 holds the layout code, 3 the first day in force and 4 the
        // last. With a start of "2024-01-01" and no end, "2024-05-01" is covered and "2023-05-01"
        // is not. The size test is needed because getline yields no last field after a trailing
        // tab, so a row with an open end may have four columns. The first matching row wins.
        if (c.size() >= 4 && c[0] == arquivo && c[3] <= dia && (c.size() < 5 || c[4].empty() || dia <= c[4]))
            return c[1];
    }
    // No row covers the day. The empty result must not count as a layout, so callers check for it
    // or compare it with the code in the file.
    return {};
}

// A Sintegra file as written, passing the published checker when the tools are here.
void ConfereSintegra(const std::string& arquivo) {
    // This test of the first record runs even where the checker is absent, so a file that is empty
    // or starts otherwise still fails.
    Expect(ReadFile(arquivo).rfind("10", 0) == 0, "the Sintegra file " + arquivo);
    const char* dados = std::getenv("MV_SHARED_DATA");
    const std::string checker = dados ? std::string(dados) + "/../tools/check_sintegra.py" : std::string();
    if (checker.empty() || !std::filesystem::exists(checker)) return;
    const std::string saida = arquivo + ".checker";
    const int rc = std::system(("python3 '" + checker + "' '" + arquivo + "' > '" + saida + "' 2>&1").c_str());
    Expect(rc == 0, "check_sintegra.py refused " + arquivo + ":\n" + ReadFile(saida));
}

// The point of sale signed in as ADM, on its sale screen or main window.
void EntraAteOPdv(Station& st, std::unique_ptr<Program>& pdv) {
    scenario::EntraNoPdv(st, pdv);
    // Three screens are accepted because the register's state differs between the two calls: the
    // first step goes on to answer the cash-opening question, while the second signs in again
    // after that step has opened the register.
    Espera(*pdv, std::string("(") + kVendas + ")|(" + kPrincipal + ")|(Caixa ainda não foi aberto)",
           "the sale screen, the main window or the cash-opening question");
}

// The purchase's number in the entry and in the files.
const char* kCompra = "4522";
// The discount and other expenses typed on the NF-e to the company customer.
const char* kDesconto = "5,00";
const char* kOutras = "4,00";

// The DANFE's preview after an authorisation closed, then the invoice window.
void FechaNota(Program& ret) {
    // Called right after an authorisation, when the preview lies over the invoice. The preview has
    // to go first, and the invoice must be active again before its BtnSair is clicked. Waiting for
    // the invoice to vanish leaves the program ready for the next step.
    Espera(ret, R"(\| PreviewForm [^\n]*\[active\])", "the DANFE's preview");
    ret.Keys("{Esc}");
    Mensagens(ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice after the DANFE");
    ret.Click("BtnSair");
    MensagensAteSumir(ret, R"(\| TFrmNotaFiscal)", "the invoice");
}

// The NFC-e manager's row of a number made current (its number is the fifth column:
// status, date, sale, series, number).
void SelecionaNFCe(Program& pdv, const std::string& nfce) {
    // Four cells, each ended by a bar, are skipped so that the number is compared in the fifth
    // column alone. Optional zeros and the closing bar make it exact: for "12" the cell "000012"
    // matches, while "112" and "120" do not.
    const std::string numero = "\\]: ([^|\\n]*\\|){4}\\s*0*" + nfce + "\\s*\\|";
    // The asterisk after the row index marks the current row. It is required here but optional in
    // the wait below, which asks just that the row be listed.
    const std::regex linha("DBGrid1 \\[\\d+\\*" + numero);
    Espera(pdv, "DBGrid1 \\[\\d+\\*?" + numero, "the row of NFC-e " + nfce + " listed");
    pdv.Click("DBGrid1");
    pdv.Keys("{Home}");
    // The screen is read before each key, so the walk stops as soon as the wanted row is current,
    // and no key is sent if it already is. Up to twenty steps up are followed by up to twenty
    // down. A row beyond that reach ends in the failure below.
    for (const char* tecla : {"{Up}", "{Down}"})
        for (int i = 0; i < 20 && !std::regex_search(pdv.Text(), linha); ++i) pdv.Keys(tecla);
    Expect(std::regex_search(pdv.Text(), linha), "the row of NFC-e " + nfce);
}

// The index counts from the register's name at 0, as Campos builds it. A line too short for it
// throws through at() instead of being left out of the total.
double Soma(const std::vector<std::vector<std::string>>& linhas, std::size_t campo) {
    double s = 0;
    for (const auto& l : linhas) s += NumeroDaTela(l.at(campo));
    return s;
}

// The steps form one chain and hand results on through the strings declared before them. The sales
// fill mantida and cancelada, the NF-e steps fill chavePrazo, codPrazo, numPrazo and numSemCep,
// and the export steps fill contrib and icms. The last two steps read the files and the database
// by these values, so a step cannot be moved or dropped without its successors.
TEST_F(ShopDay, MesFiscalNosArquivosDoMes) {
    // The month's EFD may not end after today: the flow runs on the month's last
    // day (ctest runs it there through scripts/relogio-fixo fim-do-mes).
    if (platform::sys::DayOf(platform::sys::Date() + 1) != 1)
        GTEST_SKIP() << "the month's files are of a closed month; run on its last day "
                        "(scenario_shop_day_fimdomes.MesFiscalNosArquivosDoMes)";
    Station& st = *station_;
    Steps steps(kAindaNaoMesFiscal, {&nfe, &ret, &pdv});
    const Rows produtos = Sql(st,
                              "SELECT FIRST 2 TRIM(CODIGO_BARRA_PRO) FROM PRODUTO WHERE ATIVO_PRO = 'S' AND "
                              "PRODUTO_PESADO_PRO = 'N' AND CHAR_LENGTH(TRIM(COALESCE(CODIGO_BARRA_PRO, ''))) > 0 "
                              "AND VALOR_PRO > 0 ORDER BY COD_PRO");
    ASSERT_EQ(produtos.size(), 2u) << "the demo needs two products with a bar code";
    int a = 0, m = 0, d = 0;
    platform::sys::DecodeDate(platform::sys::Date(), a, m, d);
    const auto ini = platform::sys::EncodeDate(a, m, 1);
    // The first day of the next month less one day, which gets the month's length right without a
    // table: from 1 February it goes to 1 March and back to the 28th or 29th.
    const auto fim = platform::sys::IncMonth(ini, 1) - 1;
    const std::string iniDb = platform::sys::DateToStr(ini);
    const std::string fimDb = platform::sys::DateToStr(fim);
    std::string cancelada, mantida, contrib, icms;
    const std::string barras = BarrasDaNota(st);
    const std::string cnpj = CnpjDaDemo(st);
    const std::string pasta = PastaAutorizadas(st, cnpj);
    std::string chavePrazo, codPrazo, numPrazo, numSemCep;

    steps.Run("mês fiscal: duas NFC-e em dinheiro no pdv", [&] {
        EntraAteOPdv(st, pdv);
        RespondeAberturaDoCaixa(*pdv, "Sim", 0);
        ConfirmaAberturaDoCaixa(*pdv);
        ATelaDeVendas(*pdv, 500);
        VendeEmDinheiro(*pdv, produtos[0][0]);
        VendeEmDinheiro(*pdv, produtos[1][0]);
        Expect(pdv->Stop(), "the point of sale ended");
        // Exactly two rows are expected, so no other NFC-e may have been authorised today.
        // Ordering by number makes row 0 the first sale, which is kept, and row 1 the second,
        // which the next step cancels.
        const Rows r = Sql(st, "SELECT NFCE_NUM FROM VENDAS WHERE DATA_VEN = CURRENT_DATE AND NFCE_PROTOCOLO IS NOT "
                               "NULL ORDER BY NFCE_NUM");
        Expect(r.size() == 2, "two NFC-e authorised today, " + std::to_string(r.size()) + " found");
        mantida = r[0][0];
        cancelada = r[1][0];
    });
    steps.Run("mês fiscal: a segunda NFC-e cancelada no gerenciador do pdv", [&] {
        EntraAteOPdv(st, pdv);
        // The program may open on the sale screen, from which F1 leads to the main window with the
        // menu. The wait is short because not finding that screen is a normal outcome here.
        if (pdv->Wait(kVendas, 500)) pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Gerenciamento de NFCe", R"(\| TfrmGerenciador[^\n]*\[active\])", "the NFC-e manager");
        pdv->Click("Filtrar");
        SelecionaNFCe(*pdv, cancelada);
        pdv->Click("AdvGlowButton5");
        // Here [\s\S]* may cross line ends, unlike [^\n]*, because the word "Justificativa" can
        // stand on a later line than the window's title.
        Mensagens(*pdv, R"(^window Cancelamento de NFC-e [^\n]*\[active\][\s\S]*Justificativa)", "the justification prompt");
        pdv->Keys("{Home}{Shift+End}CANCELAMENTO DO MES FISCAL{Enter}");
        const std::string resposta = Junta(Mensagens(*pdv, "Visualizar ou Imprimir\\?",
                                                     "the event's print question", kJanela, "135|ancelad"));
        pdv->Click("Nao");
        Espera(*pdv, R"(\| TfrmGerenciador[^\n]*\[active\])", "the NFC-e manager after the cancellation");
        // "ancelad" lacks its first letter so that "Cancelado" and "cancelada" both match. Either
        // this or the code is enough.
        Expect(resposta.find("135") != std::string::npos || resposta.find("ancelad") != std::string::npos,
               "the cancellation's answer:\n" + resposta);
    });
    steps.Run("mês fiscal: o DANFCe da NFC-e mantida visualizado e salvo em HTML", [&] {
        // Goes on in the manager that the previous step left open and filtered. Only the current
        // row has to change, from the cancelled number to the kept one.
        SelecionaNFCe(*pdv, mantida);
        pdv->Click("btnImprimir");
        std::string visto;
        Expect(pdv->Wait("Visualizar ou Imprimir\\?", kJanela, &visto), "the question of the print:\n" + visto);
        pdv->Click("Visualizar");
        Espera(*pdv, R"(\| PreviewForm [^\n]*\[active\])", "the DANFCe's preview");
        pdv->Click("Salvar");
        Espera(*pdv, R"(\[active\] \[modal\])", "the save dialog");
        const std::string html = st.Home() + "danfce-" + mantida + ".html";
        pdv->Keys("{Home}{Shift+End}" + html + "{Enter}");
        // The file can exist before it is fully written, so the loop below waits for the closing
        // tag, reading the program's screen between tries. The steady clock keeps the deadline
        // independent of the system date. Within this step fim is that deadline and hides the
        // month's last day.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
        while (ReadFile(html).find("</html>") == std::string::npos && std::chrono::steady_clock::now() < fim) pdv->Text();
        const std::string pagina = ReadFile(html);
        Expect(pagina.rfind("<?xml", 0) == 0 && pagina.find("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR") !=
                                                    std::string::npos,
               "the DANFCe as HTML in " + html + ":\n" + pagina.substr(0, 400));
        std::ostringstream num;
        // The page is searched for the number in nine digits. Going through stoll first drops any
        // zeros already there, so "12" and "0012" both become "000000012".
        num << std::setw(9) << std::setfill('0') << std::stoll(mantida);
        Expect(pagina.find(num.str()) != std::string::npos, "NFC-e " + num.str() + " on the page");
        Espera(*pdv, R"(\| PreviewForm [^\n]*\[active\])", "the DANFCe's preview after the save");
        pdv->Keys("{Esc}");
        EsperaSumir(*pdv, R"(\| PreviewForm)", "the DANFCe's preview");
        pdv->Click("Fechar o Gerenciador");
        Espera(*pdv, kPrincipal, "the main window again");
        Expect(pdv->Stop(), "the point of sale ended");
        pdv.reset();
    });
    steps.Run("mês fiscal: gerar sintegra ligado e uma compra finalizada na retaguarda", [&] {
        EntraNaRetaguarda(st, ret);
        LigaGerarSintegra(*ret);
        LancaCompra(*ret, kCompra);
    });
    steps.Run("mês fiscal: NF-e a prazo autorizada na retaguarda", [&] {
        Expect(!barras.empty() && !cnpj.empty(), "the demo's product 2701 and company");
        DigitaNota(*ret, "2", "3", barras, true);
        double segundos = 0;
        const std::string x = ReadFile(EnviaEEsperaAutorizada(*ret, pasta, {}, segundos));
        std::smatch k;
        // The key is taken from the authorised XML rather than from the screen. It then finds the
        // note's row in the database and tells the NF-e program which note to cancel.
        Expect(std::regex_search(x, k, std::regex("<chNFe>(\\d{44})</chNFe>")) &&
                   x.find("<cStat>100</cStat>") != std::string::npos,
               "the protocol of the NF-e on term");
        chavePrazo = k[1].str();
        FechaNota(*ret);
        const Rows n = Sql(st, "SELECT COD_NF, NUMERO_NOTA_NF FROM NOTA_FISCAL WHERE CHAVE_ACESSO_NFE = :K",
                           {{"K", chavePrazo}});
        Expect(n.size() == 1, "the note of key " + chavePrazo);
        // Two identifiers are kept because they serve different places: COD_NF links the note to
        // its receivables, while the printed number is what the fiscal files carry.
        codPrazo = n[0][0];
        numPrazo = n[0][1];
        const Rows c = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = :N", {{"N", codPrazo}});
        // Seeing three receivables here is what gives the later count of zero its meaning: they
        // existed and the cancellation removed them, rather than never having been posted.
        Expect(!c.empty() && c[0][0] == "3", "three receivables of the note on term");
        Expect(ret->Stop(), "the back office ended");
        ret.reset();
    });
    steps.Run("mês fiscal: a NF-e a prazo cancelada no MVNFe, nada mais a receber", [&] {
        CancelaNoMVNFe(st, nfe, chavePrazo);
        const Rows n = Sql(st, "SELECT STATUS_CANCELADO, CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = :N",
                           {{"N", codPrazo}});
        Expect(!n.empty() && n[0][0] == "S" && n[0][1] == "S", "the note on term cancelled");
        // The second condition looks for the document text "NF " plus the note's code. A
        // receivable that had merely lost its COD_NF link would still be counted and fail the
        // step.
        const Rows c = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = :N OR NUMDOCUMENTO_CTR = :D",
                           {{"N", codPrazo}, {"D", "NF " + codPrazo}});
        Expect(!c.empty() && c[0][0] == "0", "no receivable of the cancelled note left");
    });
    steps.Run("mês fiscal: NF-e a cliente sem CEP autorizada na retaguarda", [&] {
        // The postcode is cleared before the back office is started again and before the note is
        // typed. Customer 2 is also the one whose registration the last step compares with the
        // exits book and Sintegra.
        Excecao(st, "cliente-sem-cep", "UPDATE CLIENTE SET CEPRES_CLI = NULL WHERE COD_CLI = 2");
        // The XML files already in the folder, among them that of the note on term. The list goes
        // to the send below, so that an earlier authorisation can be told from the new one.
        const std::vector<std::string> antes = FindFiles(pasta, R"(\d{44}-nfe\.xml$)");
        EntraNaRetaguarda(st, ret);
        DigitaNota(*ret, "2", "1", barras, true, true, kDesconto, kOutras);
        // The highest COD_NF is the note just typed, as nothing else posts notes meanwhile.
        // Reading it before the send separates a value lost while typing from one lost when the
        // XML is built.
        const Rows guardada = Sql(st, "SELECT FIRST 1 CAST(DESCONTO_NF AS NUMERIC(18,2)), CAST(OUTRAS_DESPESAS_NF AS "
                                      "NUMERIC(18,2)) FROM NOTA_FISCAL ORDER BY COD_NF DESC");
        Expect(!guardada.empty() && Db(guardada[0][0]) == 5 && Db(guardada[0][1]) == 4,
               "the note finished with the discount and other expenses typed: " +
                   (guardada.empty() ? std::string() : guardada[0][0] + " / " + guardada[0][1]));
        double segundos = 0;
        const std::string x = ReadFile(EnviaEEsperaAutorizada(*ret, pasta, antes, segundos));
        // The search is confined to the totals block because the items of an NF-e can carry vDesc
        // and vOutro as well, and an item's amount must not pass for the total.
        const auto t = x.find("<ICMSTot>");
        const std::string totais = t == std::string::npos ? std::string() : x.substr(t, x.find("</ICMSTot>") - t);
        Expect(totais.find("<vDesc>5.00</vDesc>") != std::string::npos && totais.find("<vOutro>4.00</vOutro>") != std::string::npos,
               "the typed discount and other expenses in the NF-e's totals: " + totais);
        // The slice covers the recipient's address alone, since the issuer's address has a <CEP>
        // of its own. Both positions are checked before substr uses them. In this step a is a text
        // position and hides the year of the same name.
        const auto a = x.find("<enderDest>"), b = x.find("</enderDest>");
        Expect(x.find("<cStat>100</cStat>") != std::string::npos && a != std::string::npos && b != std::string::npos,
               "the NF-e without postcode authorised");
        Expect(x.substr(a, b - a).find("<CEP>") == std::string::npos, "no postcode in " + x.substr(a, b - a));
        std::smatch k;
        Expect(std::regex_search(x, k, std::regex("<chNFe>(\\d{44})</chNFe>")), "the key of the NF-e without postcode");
        FechaNota(*ret);
        const Rows n = Sql(st, "SELECT NUMERO_NOTA_NF FROM NOTA_FISCAL WHERE CHAVE_ACESSO_NFE = :K", {{"K", k[1].str()}});
        Expect(n.size() == 1, "the note without postcode in the database");
        numSemCep = n[0][0];
    });
    steps.Run("mês fiscal: EFD Contribuições do mês", [&] {
        if (!ret) EntraNaRetaguarda(st, ret);
        ret->Click("Arquivos Digitais");
        ret->Click("AdvGlowButton13");
        Espera(*ret, R"(\| TfrmSpedPis [^\n]*\[active\])", "the Sped Pis Cofins window");
        GeraNoPeriodo(*ret, ini, fim);
        // The save dialog proposes the month's file in the folder of the setting: Enter takes it.
        Espera(*ret, R"(\[active\] \[modal\])", "the save dialog");
        ret->Keys("{Enter}");
        const std::string msg = Junta(MensagensCom(*ret, "Arquivo gerado em"));
        std::smatch mm;
        // The path is read from the closing message, so this step needs no knowledge of the naming
        // scheme. \S+ requires a path without spaces.
        Expect(std::regex_search(msg, mm, std::regex("Arquivo gerado em :\\s*(\\S+\\.txt)")), "the file named:\n" + msg);
        contrib = mm[1].str();
        Espera(*ret, "Sped gerado com sucesso!", "the success line");
        ret->Shot("mes-fiscal-01-contribuicoes");
    });
    steps.Run("mês fiscal: EFD Contribuições de um mês de cada ano anterior, leiaute da tabela", [&] {
        // Runs through the four years before the current one, always with the same month: in 2025
        // it covers 2021 to 2024. Each start date picks its own row of the layout table.
        for (int ano = a - 4; ano < a; ++ano) {
            const auto iniAno = platform::sys::EncodeDate(ano, m, 1);
            GeraNoPeriodo(*ret, iniAno, platform::sys::IncMonth(iniAno, 1) - 1);
            Espera(*ret, R"(\[active\] \[modal\])", "the save dialog of " + std::to_string(ano));
            ret->Keys("{Enter}");
            const std::string msg = Junta(MensagensCom(*ret, "Arquivo gerado em"));
            std::smatch mm;
            Expect(std::regex_search(msg, mm, std::regex("Arquivo gerado em :\\s*(\\S+\\.txt)")),
                   "the closing box of " + std::to_string(ano) + ":\n" + msg);
            const std::string arquivo = mm[1].str();
            // Were the name the same, the older period would overwrite the current month's file,
            // and the last steps would read the wrong month through contrib.
            Expect(arquivo != contrib, "a file of its own for " + std::to_string(ano) + ": " + arquivo);
            const std::string codVer = CodVerDaTabela(iniAno, "EFD-Contribuicoes");
            const auto h = Registros(arquivo, "0000");
            Expect(!codVer.empty() && !h.empty() && h[0].at(1) == codVer,
                   "the layout of " + std::to_string(ano) + " (" + codVer + ") in " + arquivo);
            ConfereLeiaute(arquivo, "--contribuicoes");
        }
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmSpedPis)", "the Sped Pis Cofins window closed by Esc");
    });
    steps.Run("mês fiscal: EFD ICMS/IPI do mês", [&] {
        GeraSpedFiscal(*ret, ini, fim);
        // The purchase typed at the entry screen has no access key (the screen asks for none), which
        // the file requires of an NF-e: the run says so, and plainly that the file is not fit to send.
        const std::string msg = Junta(MensagensCom(*ret, "Arquivo gerado"));
        Espera(*ret, "Sped Gerado com erros!", "the line of a run with errors");
        Espera(*ret, "\\(C-C100\\) Nota: 0*" + std::string(kCompra), "the purchase without its key named");
        // The wait above uses the shorter "Arquivo gerado", which the success wording also
        // contains. A run that wrongly reports success is thus caught here, with its message
        // shown, instead of ending as a missing message.
        Expect(msg.find("NÃO serve para envio") != std::string::npos && msg.find("Arquivo gerado em") == std::string::npos,
               "the closing box says the file is not fit to send:\n" + msg);
        Espera(*ret, "E110: saldo credor do período anterior", "block E's note on the previous balance");
        ret->Shot("mes-fiscal-02-icms-ipi");
        // The path is built, not read from a message: the prefix is followed by the month's first
        // day, so March 2024 gives "1SPEDFiscal_01032024.txt". Home() has to end in a slash, as
        // nothing is put between the parts.
        icms = st.Home() + "SPED_Fiscal/1SPEDFiscal_" + platform::sys::FormatDateTime("ddmmyyyy", ini) + ".txt";
    });
    steps.Run("mês fiscal: EFD ICMS/IPI de um mês de cada ano anterior, leiaute da tabela", [&] {
        for (int ano = a - 4; ano < a; ++ano) {
            const auto iniAno = platform::sys::EncodeDate(ano, m, 1);
            const auto fimAno = platform::sys::IncMonth(iniAno, 1) - 1;
            GeraNoPeriodo(*ret, iniAno, fimAno);
            // The success wording is required here, unlike for the current month, where the
            // purchase without a key makes the program refuse it.
            const std::string msg = Junta(MensagensCom(*ret, "Arquivo gerado em"));
            Expect(msg.find("Arquivo gerado em") != std::string::npos, "the closing box of " + std::to_string(ano) + ":\n" + msg);
            const std::string arquivo =
                st.Home() + "SPED_Fiscal/1SPEDFiscal_" + platform::sys::FormatDateTime("ddmmyyyy", iniAno) + ".txt";
            const auto h = Registros(arquivo, "0000");
            Expect(!h.empty() && h[0].at(1) == CodVerDaTabela(iniAno),
                   "the layout of " + std::to_string(ano) + " (" + CodVerDaTabela(iniAno) + ") in " + arquivo);
            ConfereLeiaute(arquivo, "--icms");
        }
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmSpedFiscal)", "the Sped Fiscal window closed by Esc");
    });
    steps.Run("mês fiscal: Sintegra do mês", [&] {
        AbreSintegraComOsRegistros(*ret);
        ret->Click("BtnOK2");
        Espera(*ret, R"(\[active\] \[modal\])", "the save dialog");
        ret->Keys("{Enter}");
        const std::string msg = Junta(MensagensCom(*ret, "Arquivo Criado com Êxito"));
        Expect(msg.find("Arquivo Criado com Êxito") != std::string::npos, "the file written:\n" + msg);
        ConfereSintegra(st.Data() + "Sintegra/sintegra.txt");
    });
    steps.Run("mês fiscal: Sintegra de um mês de cada ano anterior", [&] {
        for (int ano = a - 4; ano < a; ++ano) {
            const auto iniAno = platform::sys::EncodeDate(ano, m, 1);
            Digita(*ret, "Edtdataini", Digitos(platform::sys::DateToStr(iniAno)));
            Digita(*ret, "Edtdatafin", Digitos(platform::sys::DateToStr(platform::sys::IncMonth(iniAno, 1) - 1)));
            ret->Click("BtnOK2");
            Espera(*ret, R"(\[active\] \[modal\])", "the save dialog of " + std::to_string(ano));
            // Each year gets a name of its own, typed over the proposed one. The month's
            // sintegra.txt stays untouched, which matters because the last two steps read it
            // again.
            const std::string arquivo = st.Data() + "Sintegra/sintegra-" + std::to_string(ano) + ".txt";
            ret->Keys("{Home}{Shift+End}" + arquivo + "{Enter}");
            const std::string msg = Junta(MensagensCom(*ret, "Arquivo Criado com Êxito"));
            Expect(msg.find("Arquivo Criado com Êxito") != std::string::npos,
                   "the file of " + std::to_string(ano) + " written:\n" + msg);
            ConfereSintegra(arquivo);
            // Record 10 holds the period asked.
            const std::string r10 = ReadFile(arquivo).substr(0, 126);
            Expect(r10.find(platform::sys::FormatDateTime("yyyymmdd", iniAno)) != std::string::npos,
                   "the period of " + std::to_string(ano) + " in record 10: " + r10);
        }
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmSintegra)", "the Sintegra form");
        Expect(ret->Stop(), "the back office ended");
        ret.reset();
    });
    steps.Run("mês fiscal: a receita do mês uma vez, o mesmo documento nos dois arquivos", [&] {
        // The month's NFC-e and coupons sold and not cancelled, as the database holds them.
        const Rows vendas = Sql(st,
                                "SELECT CAST(COALESCE(SUM(TOTAL_VEN), 0) AS NUMERIC(18,2)) FROM VENDAS WHERE COD_EMP = 1 "
                                "AND DATA_VEN BETWEEN :INI AND :FIM AND TOTAL_VEN > 0 AND "
                                "COALESCE(CANCELADA_VEN, 0) = 0 AND COALESCE(OFFLINE, 0) <> 1 AND (NFCE_NUM IS NOT NULL "
                                "OR CODIFICACAO_FISCAL = '2D')",
                                {{"INI", iniDb}, {"FIM", fimDb}});
        // The back office's NF-e issued and not cancelled at SEFAZ.
        const Rows notas = Sql(st,
                               "SELECT CAST(COALESCE(SUM(VALOR_TOTAL_NF), 0) AS NUMERIC(18,2)) FROM NOTA_FISCAL WHERE "
                               "COD_EMP = 1 AND DATA_EMISSAO_NF BETWEEN :INI AND :FIM AND CODIFICACAO_FISCAL = '55' AND "
                               "TIPO_NOTA_FISCAL < 5 AND CANCELADA_NF = 'N' AND STATUS_CANCELADO IS NULL",
                               {{"INI", iniDb}, {"FIM", fimDb}});
        // Both sums leave out cancelled documents. If the file still counted the cancelled NFC-e
        // or the cancelled NF-e as revenue, the comparison below would be off by exactly that
        // amount.
        const double vendido = Db(vendas.at(0).at(0)) + Db(notas.at(0).at(0));
        // Guards the comparison: with no NF-e found, a file that also lacked it would agree with
        // the database and prove nothing.
        Expect(Db(notas.at(0).at(0)) > 0, "the NF-e without postcode among the month's sales");
        // A document of a file by operation, model and number.
        const auto doc = [](const std::string& arquivo, const char* oper, const char* modelo, const std::string& numero) {
            // Index 1 is the operation, 4 the model and 7 the number. Numbers are compared as
            // integers, so "000004522" equals "4522". The conversion comes last in the condition,
            // so it is tried just on lines of the right operation and model. No match gives an
            // empty vector, which the caller must test before using at().
            for (const auto& c : Registros(arquivo, "C100"))
                if (c.at(1) == oper && c.at(4) == modelo && std::stoll(c.at(7)) == std::stoll(numero)) return c;
            return std::vector<std::string>{};
        };
        double notasNoArquivo = 0;
        for (const auto& c : Registros(contrib, "C100"))
            if (c.at(1) == "1" && c.at(4) == "55" && c.at(5) == "00") notasNoArquivo += NumeroDaTela(c.at(11));
        // NFC-e and coupon revenue comes from the summaries C175 and C481, and the C100 lines add
        // model 55 alone. Adding the model 65 lines too would count each NFC-e twice.
        const double receita = Soma(Registros(contrib, "C175"), 2) + Soma(Registros(contrib, "C481"), 2) + notasNoArquivo;
        Expect(std::fabs(receita - vendido) < 0.005,
               "the Contribuições revenue " + Valor(receita) + " against the month's sales " + Valor(vendido));
        const std::string codVer = CodVerDaTabela(ini);
        Expect(!codVer.empty(), "the month in the layout table efd-versions.tsv");
        Expect(Registros(icms, "0000").at(0).at(1) == codVer,
               "the layout in force for the month (" + codVer + ") in " + icms);
        // Exactly one of each is required, so a repeated assessment period fails just as a missing
        // one does.
        Expect(Registros(icms, "E100").size() == 1 && Registros(icms, "E110").size() == 1, "E100 and E110 in " + icms);
        // Each document in both files: the same situation and amounts (VL_DOC, VL_DESC, VL_MERC).
        struct Documento {
            // One expectation for each document: the first three members find its C100, situacao
            // is the code wanted there, and nome serves the failure messages.
            const char* oper;
            const char* modelo;
            std::string numero, situacao, nome;
        };
        for (const Documento& d : {Documento{"1", "65", mantida, "00", "the NFC-e kept"},
                                   Documento{"1", "65", cancelada, "02", "the cancelled NFC-e"},
                                   Documento{"1", "55", numPrazo, "02", "the NF-e cancelled in MVNFe"},
                                   Documento{"1", "55", numSemCep, "00", "the NF-e without postcode"},
                                   Documento{"0", "55", kCompra, "00", "the purchase"}}) {
            // Presence is tested first because the at() calls that follow would throw on an empty
            // vector. The situation is checked in the ICMS/IPI file, and the loop below carries it
            // over to the other file, as index 5 is among the fields compared. Fields are compared
            // as text, so two blanks agree, whereas "5" and "5,00" would not.
            const auto e = doc(icms, d.oper, d.modelo, d.numero), c = doc(contrib, d.oper, d.modelo, d.numero);
            Expect(!e.empty() && !c.empty(), d.nome + " (" + d.numero + ") in both files");
            Expect(e.at(5) == d.situacao, d.nome + " with situation " + d.situacao + ", not " + e.at(5));
            for (std::size_t i : {5u, 11u, 13u, 15u})
                Expect(e.at(i) == c.at(i), d.nome + " field " + std::to_string(i) + ": " + e.at(i) + " / " + c.at(i));
        }
        // Sintegra's records 50: the notes as issued (P) and the purchase (T), the cancelled one "S".
        struct Nota50 {
            std::string numero;
            char emitente, situacao;
            std::string nome;
        };
        std::istringstream sintegra(ReadFile(st.Data() + "Sintegra/sintegra.txt"));
        // Keyed by the six-digit number at offset 45 and the issuer letter at offset 55, so note
        // 12 issued by the shop is "000012P". The letter keeps a supplier's note apart from an own
        // note of the same number. Where several lines share a key, the last one stays.
        std::map<std::string, std::string> r50;
        for (std::string l; std::getline(sintegra, l);)
            if (l.rfind("50", 0) == 0 && l.size() >= 126) r50[l.substr(45, 6) + l[55]] = l;
        for (const Nota50& n : {Nota50{numPrazo, 'P', 'S', "the NF-e cancelled in MVNFe"},
                                Nota50{numSemCep, 'P', 'N', "the NF-e without postcode"},
                                Nota50{kCompra, 'T', 'N', "the purchase"}}) {
            std::ostringstream chave;
            // The width applies just to the next value written, so the number is padded to six
            // places and the issuer letter follows unpadded, matching the keys of r50.
            chave << std::setw(6) << std::setfill('0') << std::stoll(n.numero) << n.emitente;
            const auto it = r50.find(chave.str());
            Expect(it != r50.end(), n.nome + " in a record 50 of the Sintegra file");
            // Offset 125 is the last character of a 126-character record, which is why shorter
            // lines were kept out of the map.
            Expect(it->second[125] == n.situacao, n.nome + " with situation " + std::string(1, n.situacao) + ":\n" + it->second);
        }
        ConfereLeiaute(contrib, "--contribuicoes");
        ConfereLeiaute(icms, "--icms");
    });
    steps.Run("mês fiscal: C190 soma o documento, compra em unidades, situação de entrada, inscrição", [&] {
        // Each regular document's C190 VL_OPR sum is its VL_DOC.
        std::istringstream in(ReadFile(icms));
        std::string docAtual, valorDoc;
        double somaOpr = 0;
        bool notaComDesconto = false;
        // Settles the document being summed and clears it. It has to run before the next C100
        // replaces the total, at the end of the block, and once after the loop for a file that
        // stops early. With no document open it does nothing, so the extra calls are harmless.
        const auto fecha = [&] {
            if (!docAtual.empty())
                Expect(std::fabs(somaOpr - NumeroDaTela(valorDoc)) < 0.005,
                       "C190 VL_OPR " + Valor(somaOpr) + " of " + docAtual + " against VL_DOC " + valorDoc);
            docAtual.clear();
        };
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (l.rfind("|C100|", 0) == 0 || l.rfind("|C990|", 0) == 0) {
                fecha();
                const std::vector<std::string> c = Campos(l);
                // Only regular documents with a total are opened. For any other, docAtual stays
                // empty after fecha(), and the C190 lines that follow are ignored instead of being
                // added to the document before.
                if (c.at(0) == "C100" && c.at(5) == "00" && !c.at(11).empty()) {
                    docAtual = "C100 " + c.at(4) + " " + c.at(7);
                    // The NF-e with the typed discount and other expenses: VL_DOC = VL_MERC - VL_DESC + VL_OUT_DA.
                    if (c.at(1) == "1" && c.at(4) == "55" && std::stoll(c.at(7)) == std::stoll(numSemCep)) {
                        notaComDesconto = true;
                        // The two typed amounts must appear in the line exactly as typed, while
                        // the total is checked as arithmetic with a tolerance below one cent,
                        // because the amounts are added as doubles.
                        Expect(c.at(13) == kDesconto && c.at(19) == kOutras &&
                                   std::fabs(NumeroDaTela(c.at(15)) - NumeroDaTela(kDesconto) + NumeroDaTela(kOutras) -
                                             NumeroDaTela(c.at(11))) < 0.005,
                               "the NF-e's discount, other expenses and total in its C100:\n" + l);
                    }
                    valorDoc = c.at(11);
                    somaOpr = 0;
                }
            } else if (l.rfind("|C190|", 0) == 0 && !docAtual.empty()) {
                // Index 4 is the operation value. A document may have several C190 lines: with
                // 60,00 and 40,00 the sum is 100,00, which fecha() compares with the document's
                // total.
                somaOpr += NumeroDaTela(Campos(l).at(4));
            }
        }
        fecha();
        // The check on the typed discount sits inside the loop and runs just when that note turns
        // up. Without this flag, a file lacking the note would pass unnoticed.
        Expect(notaComDesconto, "the NF-e with a discount and other expenses among the regular documents of " + icms);
        // The purchase typed in packages: its items in units in both files, as stock has them.
        const Rows qtd = Sql(st, "SELECT CAST(SUM(I.QTD_PRO) AS NUMERIC(18,3)) FROM ITENS_ENTRADA I JOIN ENTRADAS E ON "
                                 "E.COD_ENT = I.COD_ENT WHERE TRIM(E.NUMNF_ENT) = :N", {{"N", std::string(kCompra)}});
        const double unidades = Db(qtd.at(0).at(0));
        // The purchase was typed in packages, so a total below two would not show that the
        // packages had been turned into units.
        Expect(unidades >= 2, "the purchase's units in stock: " + qtd.at(0).at(0));
        // The loop goes over addresses, not copies, so that the test inside can tell which file is
        // being read and apply the PIS rule to the Contribuições alone.
        for (const std::string* arquivo : {&icms, &contrib}) {
            bool naCompra = false;
            double declarado = 0;
            std::istringstream f(ReadFile(*arquivo));
            for (std::string l; std::getline(f, l);) {
                if (!l.empty() && l.back() == '\r') l.pop_back();
                if (l.rfind("|C100|", 0) == 0) {
                    std::smatch mm;
                    // Set anew at each C100, so the C170 lines count only while they follow the
                    // purchase. The pattern wants an entry issued by a third party, model 55,
                    // regular, with any participant and series, and the number with or without
                    // leading zeros.
                    naCompra = std::regex_search(l, mm, std::regex("^\\|C100\\|0\\|1\\|[^|]*\\|55\\|00\\|[^|]*\\|0*" +
                                                                   std::string(kCompra) + "\\|"));
                } else if (naCompra && l.rfind("|C170|", 0) == 0) {
                    const std::vector<std::string> c = Campos(l);
                    declarado += NumeroDaTela(c.at(4));
                    // No exit situation on an entry (EFD Contribuições' CST_PIS, field 25).
                    if (arquivo == &contrib)
                        Expect(std::stoi(c.at(24)) >= 50, "an entry's PIS situation, not " + c.at(24));
                }
            }
            Expect(std::fabs(declarado - unidades) < 0.0005,
                   "the purchase's C170 quantity " + std::to_string(declarado) + " in " + *arquivo + ", stock " +
                       std::to_string(unidades));
        }
        // The company customer's registration, as its NF-e carries it, in the book and in Sintegra.
        const Rows cli = Sql(st, "SELECT INSC_ESTADUAL FROM CLIENTE WHERE COD_CLI = 2");
        // Reduced to digits here, while the book and the Sintegra record are compared as they
        // stand. Both therefore have to hold the registration without punctuation.
        const std::string ie = Digitos(cli.at(0).at(0));
        Expect(!ie.empty(), "the demo's company customer has a registration");
        // The book is reached through the note's COD_NF, but the note is chosen by the number kept
        // from the authorisation step.
        const Rows livro = Sql(st, "SELECT TRIM(R.INSCRICAO) FROM REGISTRO_LIVRO_SAIDAS R JOIN NOTA_FISCAL N ON "
                                   "N.COD_NF = R.CODIGO_SAIDA WHERE N.NUMERO_NOTA_NF = :N", {{"N", numSemCep}});
        Expect(!livro.empty() && livro[0][0] == ie, "the exits book's registration " + (livro.empty() ? "" : livro[0][0]) +
                                                        ", the customer's " + ie);
        std::istringstream sintegra(ReadFile(st.Data() + "Sintegra/sintegra.txt"));
        bool visto = false;
        std::ostringstream num;
        num << std::setw(6) << std::setfill('0') << std::stoll(numSemCep);
        for (std::string l; std::getline(sintegra, l);)
            if (l.rfind("50", 0) == 0 && l.size() >= 126 && l.substr(45, 6) == num.str() && l[55] == 'P') {
                visto = true;
                // The registration takes 14 characters from offset 16 and is filled up with
                // blanks, so the trailing ones are removed before the comparison.
                std::string insc = l.substr(16, 14);
                while (!insc.empty() && insc.back() == ' ') insc.pop_back();
                // The loop does not stop at the first hit, so if the note is spread over several
                // records 50, each of them must carry the registration.
                Expect(insc == ie, "record 50's registration " + insc + ", the customer's " + ie + ":\n" + l);
            }
        // Needed because the comparison above runs inside the loop: with no matching record it
        // would never be made.
        Expect(visto, "the NF-e to the company customer in a record 50");
    });
}

}  // namespace
}  // namespace scenario
