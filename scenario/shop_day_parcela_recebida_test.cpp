// What the customer already paid survives a cancellation, in each program:
// an invoice on term of the back office with its instalments received at the
// receipt screen, cancelled in Nota Fiscal › Cancelamento; an NF-e on term
// authorised, its instalments received, cancelled at the tax service from the
// NF-e program. Each time the receipts are named before the cancellation and
// stay afterwards, marked as of a cancelled note. Then
// the NF-e program's invoice window: a note deleted there and Gravar pressed
// writes nothing; a summary map deleted with its exits-book record; and the
// return note of an other entry.

#include "scenario/notas_retaguarda.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Drives the back office and the NF-e program through their windows, then reads the database to
// see what those windows wrote. CodigoENumero fetches the keys of the invoice just typed,
// RecebeParcelas pays instalments on screen, and Parcelas sums the receivables up in one sentence
// that the tests compare before and after a cancellation. The steps of a test share locals
// captured by reference, such as cod, chave and mapa, so a later step depends on the earlier ones
// having filled them. The programs live in the fixture's ret and nfe pointers, and a reset pointer
// tells the last lines of a test that nothing is left to stop.
const std::map<std::string, std::string> kAindaNaoParcelaRecebida = {};

// The code and number of the invoice just typed (the newest one).
void CodigoENumero(Station& st, std::string& cod, std::string& numero) {
    // The highest COD_NF counts as the newest, so this must be called right after the invoice is
    // typed and before anything else adds one.
    const Rows n = Sql(st, "SELECT FIRST 1 COD_NF, NUMERO_NOTA_NF FROM NOTA_FISCAL ORDER BY COD_NF DESC");
    Expect(!n.empty(), "the invoice in the database");
    cod = n[0][0];
    numero = n[0][1];
}

// The customer's open instalments, all selected ("Selecionar"), received in cash at the receipt screen.
void RecebeParcelas(Program& ret, const std::string& cliente) {
    // Needs the back office running with its menu within reach. The receipt screen is closed again
    // at the end, so the caller can open the next menu entry.
    ret.Click("Financeiro > Contas a Receber > Recebimento");
    Espera(ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
    Digita(ret, "EdtCodCli", cliente + "{Tab}");
    // The first row may carry a star after its index, so both "[0]" and "[0*]" are accepted.
    Mensagens(ret, R"(DBGridARec \[0\*?\]: )", "the customer's open instalments");
    // The selection covers all that the customer owes, not one note. The tests can compare exact
    // counts only because the note just typed has the customer's instalments they look at.
    ret.Click("BtnSel");
    ret.Click("BtnRec");
    Espera(ret, R"(\| TFrmRecebimento [^\n]*\[active\])", "the receipt of the instalment");
    ret.Click("BtnOk");
    const std::string msg = Junta(MensagensAteSumir(ret, R"(\| TFrmRecebimento)", "the receipt of the instalment"));
    // "rro" finds both "Erro" and "erro" without a case-insensitive search. The question has to be
    // among the collected boxes as well, so a receipt that closes without asking does not pass.
    Expect(msg.find("Confirma o Recebimento?") != std::string::npos && msg.find("rro") == std::string::npos,
           "the receipt confirmed:\n" + msg);
    ret.Click("BtnSair");
    EsperaSumir(ret, R"(\| TFrmContasRecRec)", "the receipt screen");
}

// The note's receivables: received and marked, received and not marked, open.
std::string Parcelas(Station& st, const std::string& codNf) {
    // Each paid row falls in the first sum when its mark is 1 and in the second when the mark is 0
    // or null; unpaid rows go to the third whatever their mark. A receivable is found by the
    // note's code or by the document text, for example "NF 12" for code 12, and a row that matches
    // both is still counted once.
    const Rows r = Sql(st,
                       "SELECT SUM(CASE WHEN DTPAGTO_CTR IS NOT NULL AND NF_CANCELADA = 1 THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN DTPAGTO_CTR IS NOT NULL AND COALESCE(NF_CANCELADA, 0) = 0 THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN DTPAGTO_CTR IS NULL THEN 1 ELSE 0 END) FROM CONTAS_RECEBER "
                       "WHERE COD_NF = :N OR NUMDOCUMENTO_CTR = :D",
                       {{"N", codNf}, {"D", "NF " + codNf}});
    // SUM over no rows gives null, not zero, so an empty cell is read as "0". A note without
    // receivables then yields three zeros instead of a sentence with gaps.
    const auto v = [&](std::size_t i) { return r.empty() || r[0][i].empty() ? std::string("0") : r[0][i]; };
    return v(0) + " marcadas, " + v(1) + " recebidas sem marca, " + v(2) + " em aberto";
}

// The same three receivables are followed through three states: 0/0/3 after typing, 0/3/0 after
// the receipt, 3/0/0 after the cancellation. A deleted or reopened receipt would change the last
// triple.
TEST_F(ShopDay, NotaComParcelaRecebidaCanceladaNaRetaguardaMantemORecebimento) {
    Station& st = *station_;
    // Steps receives the address of ret, because the program itself is started only inside the
    // first step.
    Steps steps(kAindaNaoParcelaRecebida, {&ret});
    const std::string barras = BarrasDaNota(st);
    std::string cod, numero;

    steps.Run("cancelamento: nota a prazo em três parcelas, não enviada", [&] {
        Expect(!barras.empty(), "the demo's product 2701");
        EntraNaRetaguarda(st, ret);
        // "2" is the customer and "3" the number of instalments. RecebeParcelas must later be
        // given the same customer, or these three stay open.
        DigitaNota(*ret, "2", "3", barras);
        CodigoENumero(st, cod, numero);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmNotaFiscal)", "the invoice");
        // The whole sentence is compared, so a fourth receivable or one already paid fails here,
        // before the cancellation is tried.
        Expect(Parcelas(st, cod) == "0 marcadas, 0 recebidas sem marca, 3 em aberto", "three open: " + Parcelas(st, cod));
    });
    steps.Run("cancelamento: as parcelas recebidas no caixa", [&] {
        RecebeParcelas(*ret, "2");
        Expect(Parcelas(st, cod) == "0 marcadas, 3 recebidas sem marca, 0 em aberto", "all three received: " + Parcelas(st, cod));
    });
    steps.Run("cancelamento: Nota Fiscal > Cancelamento nomeia a parcela recebida", [&] {
        ret->Click("Controle de Estoque > Nota Fiscal > Cancelamento");
        Espera(*ret, R"(\| TFrmCancNotaFiscal[^\n]*\[active\])", "the cancellation window");
        // The window is searched by the note's number, while the result is checked by its internal
        // code; the two come from different columns and need not be equal.
        Digita(*ret, "EdtNum", numero);
        ret->Click("BtnOK");
        // The word boundary keeps code 12 from being taken for 123.
        Espera(*ret, "EdtCod: " + cod + "\\b", "the note found");
        ret->Click("BtnCancela");
        const std::string m = Junta(MensagensCom(*ret, "Nota Fiscal cancelada com sucesso."));
        Expect(m.find("A nota tem parcelas já recebidas:") != std::string::npos && m.find("Parcela ") != std::string::npos,
               "the received instalment named before the cancellation:\n" + m);
        // The 3 must agree with the instalments received in the step before; the full stop after
        // it rules out a longer figure.
        Expect(m.find("Parcelas recebidas mantidas no contas a receber: 3.") != std::string::npos, "said kept:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmCancNotaFiscal)", "the cancellation window");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        // Once reset, ret is null and the Stop at the end of the test is skipped.
        ret.reset();
    });
    steps.Run("banco: a nota cancelada, o recebimento mantido e marcado", [&] {
        const Rows n = Sql(st, "SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}});
        Expect(!n.empty() && n[0][0] == "S", "the note cancelled");
        // All three have moved from "recebidas sem marca" to "marcadas": the payment date is still
        // there and only the mark is new.
        Expect(Parcelas(st, cod) == "3 marcadas, 0 recebidas sem marca, 0 em aberto", "the receipts kept: " + Parcelas(st, cod));
    });
    // Does something only when the run did not get as far as the reset above, and then ends the
    // program that is still open.
    if (ret) ret->Stop();
}

// The two programs take turns: the back office issues the note, is started again to receive the
// instalments, and is ended before the NF-e program opens to cancel.
TEST_F(ShopDay, NFeComParcelaRecebidaCanceladaNoProgramaNFeMantemORecebimento) {
    Station& st = *station_;
    Steps steps(kAindaNaoParcelaRecebida, {&nfe, &ret});
    const std::string barras = BarrasDaNota(st);
    const std::string cnpj = CnpjDaDemo(st);
    // The folder of authorised notes is worked out from the company's CNPJ, so the CNPJ has to be
    // read first.
    const std::string pasta = PastaAutorizadas(st, cnpj);
    std::string cod, numero, chave;

    steps.Run("nfe: a prazo em três parcelas, autorizada", [&] {
        Expect(!barras.empty() && !cnpj.empty(), "the demo's product 2701 and company");
        EntraNaRetaguarda(st, ret);
        DigitaNota(*ret, "2", "3", barras);
        CodigoENumero(st, cod, numero);
        double segundos = 0;
        // The call returns the path of the authorised file, and its content is kept in a named
        // string because the match below points into it.
        const std::string xml = ReadFile(EnviaEEsperaAutorizada(*ret, pasta, {}, segundos));
        std::smatch k;
        // The parentheses capture just the 44 digits, without the tags, as group 1.
        Expect(std::regex_search(xml, k, std::regex("<chNFe>(\\d{44})</chNFe>")), "the authorised key");
        // Copied out as a string of its own: xml and the match end with this step, while the NF-e
        // program's step still needs the key.
        chave = k[1].str();
        // Waiting for the preview before the kill makes sure the back office has got through the
        // sending and on to the printing.
        Espera(*ret, R"(\| PreviewForm [^\n]*\[active\])", "the DANFE's preview");
        ret->Kill();  // the DANFE is not the subject
        ret.reset();
    });
    steps.Run("nfe: as parcelas recebidas no caixa", [&] {
        // A new back office is started here, since the one that sent the note was killed at its
        // preview.
        EntraNaRetaguarda(st, ret);
        RecebeParcelas(*ret, "2");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        ret.reset();
        Expect(Parcelas(st, cod) == "0 marcadas, 3 recebidas sem marca, 0 em aberto", "all three received: " + Parcelas(st, cod));
    });
    steps.Run("mvnfe: o cancelamento na SEFAZ, depois de nomear a parcela recebida", [&] {
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteAEmpresa(*nfe);
        nfe->Click("DBGrid1");
        nfe->Keys("{Enter}{Enter}");
        Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
        // The key read from the authorised XML must be in the list before the cancellation is
        // pressed, which shows that the manager knows this very note.
        Espera(*nfe, chave, "the note in the manager's list");
        nfe->Click("DBGrid1");
        nfe->Click("BtnCancelamento");
        std::string visto;
        Expect(nfe->Wait("Tem certeza que deseja cancelar", kJanela, &visto), "the question to cancel:\n" + visto);
        nfe->Click("Sim");
        // Two questions come in a fixed order: whether to cancel at all, then the receipts. Each
        // gets its own "Sim", and the justification window is expected only after the second, so
        // the user has seen the receipts before any event is sent.
        Expect(nfe->Wait("A nota tem parcelas já recebidas", kJanela, &visto),
               "the received instalment named before the event goes:\n" + visto);
        nfe->Click("Sim");
        Espera(*nfe, R"(InputBoxMascara \[active\])", "the justification");
        // Nothing is typed here; the justification is accepted as the window shows it.
        nfe->Click("Ok");
        const std::string m = Junta(MensagensCom(*nfe, "NFe cancelada"));
        Expect(m.find("NFe cancelada") != std::string::npos && m.find("135") != std::string::npos,
               "the cancellation said done:\n" + m);
        nfe->Stop();
        nfe.reset();
    });
    steps.Run("banco: a NF-e cancelada, o recebimento mantido e marcado", [&] {
        // Two columns are checked here, where the back office test above reads only CANCELADA_NF:
        // the cancellation has to set STATUS_CANCELADO too.
        const Rows n = Sql(st, "SELECT STATUS_CANCELADO, CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}});
        Expect(!n.empty() && n[0][0] == "S" && n[0][1] == "S", "the note cancelled");
        Expect(Parcelas(st, cod) == "3 marcadas, 0 recebidas sem marca, 0 em aberto", "the receipts kept: " + Parcelas(st, cod));
    });
    if (ret) ret->Stop();
    if (nfe) nfe->Stop();
}

TEST_F(ShopDay, ProgramaNFeExcluiANotaEGravarNadaEscreve) {
    Station& st = *station_;
    Steps steps(kAindaNaoParcelaRecebida, {&nfe, &ret});
    const std::string barras = BarrasDaNota(st);
    std::string cod, numero;
    // Adds up the note, its items and its exits-book records. Counts are never negative, so "0"
    // proves that all three are gone. RDB$DATABASE is Firebird's one-row table, which makes the
    // outer SELECT return a single row. The lambda holds cod by reference and so uses the code set
    // later in the first step; "?" stands for no answer and can never equal "0".
    const auto restos = [&] {
        const Rows r = Sql(st,
                           "SELECT (SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = :N) + "
                           "(SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N) + "
                           "(SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N) FROM RDB$DATABASE",
                           {{"N", cod}});
        return r.empty() ? std::string("?") : r[0][0];
    };

    steps.Run("alterar nf-e: uma nota da retaguarda, não enviada", [&] {
        Expect(!barras.empty(), "the demo's product 2701");
        EntraNaRetaguarda(st, ret);
        DigitaNota(*ret, "2", "1", barras, false, false);
        CodigoENumero(st, cod, numero);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmNotaFiscal)", "the invoice");
        // The back office is ended before the NF-e program opens the same note.
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        ret.reset();
    });
    steps.Run("alterar nf-e: aberta no programa de NF-e, F9 e Sim", [&] {
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteAEmpresa(*nfe);
        nfe->Click("DBGrid1");
        nfe->Keys("{Enter}{Enter}");
        Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
        nfe->Click("DBGrid1");
        nfe->Click("AdvGlowButton13");
        Mensagens(*nfe, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice window");
        Espera(*nfe, "EdtCod: " + cod + "\\b", "the back office's note in it");
        // F9 goes to whatever has the focus, so a field of the invoice window is clicked first.
        nfe->Click("EdtCliFor");
        nfe->Keys("{F9}");
        const std::string m = Junta(MensagensCom(*nfe, "Confirma a Exclusão da Nota Fiscal"));
        Expect(m.find("rro") == std::string::npos, "deleted:\n" + m);
        Expect(restos() == "0", "the note and its rows gone: " + restos());
        // The code must be followed by nothing but blanks up to the line's end. The colon straight
        // after the name keeps out longer names such as EdtCodTransp. The next step needs this
        // state: Gravar is pressed on a window that has already let go of the deleted note.
        Espera(*nfe, R"(\bEdtCod:\s*\n)", "the window cleared");
    });
    steps.Run("alterar nf-e: Gravar depois da exclusão nada escreve", [&] {
        nfe->Keys("{F6}");
        const std::string m = Junta(MensagensAgora(*nfe));
        // The messages are not judged, only quoted on failure. What counts is that the sum is
        // still 0, so saving has not brought back the note, an item or a book record under the
        // deleted code.
        Expect(restos() == "0", "nothing written for the deleted note: " + restos() + "\n" + m);
        nfe->Stop();
        nfe.reset();
    });
    if (ret) ret->Stop();
    if (nfe) nfe->Stop();
}

// A summary map of the day typed with a final COO below the initial one
// (refused, naming both), then saved with a totaliser, its exits-book record
// generated, and the map deleted: its book record goes with it.
TEST_F(ShopDay, MapaResumoExcluidoComSeuLivro) {
    Station& st = *station_;
    Steps steps(kAindaNaoParcelaRecebida, {&ret});
    std::string mapa;
    // Counts by the map's code kept in the book record, not through the map's own row, so it still
    // works after the map is deleted. mapa is captured by reference and is filled in by the first
    // step.
    const auto livro = [&] {
        const Rows r = Sql(st, "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_MAPA_RESUMO = :M", {{"M", mapa}});
        return r.empty() ? std::string("?") : r[0][0];
    };

    steps.Run("mapa: o COO final abaixo do inicial recusado, depois gravado com um totalizador", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Contábil > Livros Fiscais > Mapa Resumo");
        Espera(*ret, R"(\| TFrmMapaResumo[^\n]*\[active\])", "the summary map");
        ret->Click("BtnIncluir");
        Digita(*ret, "EdtCheck", "1{Tab}");
        std::string m = Junta(MensagensAgora(*ret));
        // Leaving the field looks the register up, and an unknown one would be reported here,
        // before the counters are typed.
        Expect(m.find("não cadastrado") == std::string::npos, "the demo's register:\n" + m);
        Digita(*ret, "EdtCOOIni", "100");
        // 90 is below the initial 100, so saving must be refused with both figures in the message.
        Digita(*ret, "EdtCOOFin", "90");
        Digita(*ret, "EdtCRZ", "1");
        Digita(*ret, "EdtCRO", "1");
        ret->Click("BtnGravar");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("COO Final (90) menor que o COO Inicial (100)") != std::string::npos, "the counters refused:\n" + m);
        // The whole table is counted, without a filter, so the demo database must start with no
        // summary map at all.
        const Rows nenhum = Sql(st, "SELECT COUNT(*) FROM MAPA_RESUMO");
        Expect(!nenhum.empty() && nenhum[0][0] == "0", "no map written");
        // Only the final COO is typed again: the window stayed open after the refusal and the
        // other fields keep their values. 150 is above 100, so the same button now saves.
        Digita(*ret, "EdtCOOFin", "150");
        ret->Click("BtnGravar");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the map saved:\n" + m);
        const Rows r = Sql(st, "SELECT FIRST 1 CODIGO FROM MAPA_RESUMO ORDER BY CODIGO DESC");
        Expect(!r.empty(), "the map in the database");
        // This code ties the steps together: the book record and the deletion are both looked up
        // by it.
        mapa = r[0][0];
        Digita(*ret, "EdtGrupo", "1{Tab}");
        // The group's name appears once the code is recognised; the value is typed only after
        // that.
        Espera(*ret, R"(EdtNomeGrupo: \S)", "the ICMS group's name");
        Digita(*ret, "EdtValor", "100,00");
        ret->Click("BtnGravaTot");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the totaliser saved:\n" + m);
        ret->Click("BtnSair");
        // The map is closed here, as the next step begins from the main menu again.
        EsperaSumir(*ret, R"(\| TFrmMapaResumo)", "the summary map");
    });
    steps.Run("mapa: o livro de saídas gerado do mapa", [&] {
        ret->Click("Utilitários > Gerar Livro Saidas Mapa Resumo");
        Espera(*ret, R"(\| TFrmGerarRegSaidasMapaResumo[^\n]*\[active\])", "the map's book generation");
        ret->Click("Button1");
        const std::string m = Junta(MensagensCom(*ret, "processo concluído"));
        Expect(m.find("processo concluído") != std::string::npos, "the book generated:\n" + m);
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmGerarRegSaidasMapaResumo)", "the map's book generation");
        // Exactly one record is expected, so a map entered twice in the book would fail as well as
        // a map left out.
        Expect(livro() == "1", "the map's exits-book record: " + livro());
    });
    steps.Run("mapa: excluído, e o seu registro no livro com ele", [&] {
        ret->Click("Contábil > Livros Fiscais > Mapa Resumo");
        Espera(*ret, R"(\| TFrmMapaResumo[^\n]*\[active\])", "the summary map");
        ret->Click("BtnOK");
        // A row whose first cell begins with a digit means that the list has been filled; before
        // that there is nothing to select and delete.
        Espera(*ret, R"(GridMapas \[\d+\*?\]: \d)", "the day's map listed");
        ret->Click("GridMapas");
        ret->Click("BtnExcluir");
        const std::string m = Junta(MensagensCom(*ret, "Confirma a Exclusão?"));
        Expect(m.find("rro") == std::string::npos, "deleted:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmMapaResumo)", "the summary map");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        ret.reset();
        const Rows n = Sql(st, "SELECT COUNT(*) FROM MAPA_RESUMO WHERE CODIGO = :M", {{"M", mapa}});
        Expect(!n.empty() && n[0][0] == "0", "the map gone");
        Expect(livro() == "0", "its exits-book record gone: " + livro());
    });
    if (ret) ret->Stop();
}

// Goods a customer returns, entered as an other entry of the demo's return
// type (CFOP 1202): Finalizar, "Dados Nota Fiscal" asks the key of the note
// returned, and Gerar NF sends the NF-e at once, no question asked, as a return
// (purpose 4) referencing that note, and it is authorised.
TEST_F(ShopDay, NotaDeDevolucaoDeOutrasEntradas) {
    Station& st = *station_;
    Steps steps(kAindaNaoParcelaRecebida, {&ret});
    // The entry type is looked up by its direction and CFOP, so the test does not depend on the
    // code the demo gives it. The first step insists on exactly one match before using the row.
    const Rows tipo = Sql(st, "SELECT COD_ES FROM TIPO_ES WHERE TIPO_ES = 'E' AND CFOP_ESTADO_TRIBUTADO = 1202");
    const std::string cnpj = CnpjDaDemo(st);
    const std::string pasta = PastaAutorizadas(st, cnpj);
    // The same 44 digits are typed on the screen and later searched for in refNFe, so a key that
    // was cut or altered on the way would be noticed.
    const std::string devolvida = "35261211222333000181550010000000011000000011";

    steps.Run("devolução: a entrada do cliente finalizada, a chave pedida, a NF-e enviada", [&] {
        Expect(tipo.size() == 1 && !cnpj.empty(), "the demo's return entry type and company");
        EntraNaRetaguarda(st, ret);
        ret->Click("Controle de Estoque > Outras Entradas");
        Espera(*ret, R"(\| TFrmOutrasEntradas[^\n]*\[active\])", "the other entries");
        Digita(*ret, "EdtCodFor", "1{Tab}");
        Espera(*ret, R"(EdtNomeFor: \S)", "the supplier's name");
        Digita(*ret, "EdtCodTipo", tipo[0][0] + "{Tab}");
        Espera(*ret, R"(EdtNomeTipo: \S)", "the entry type's name");
        // The header is saved first, and the product line is added only once that has gone through
        // without an error.
        ret->Click("BtnGravar");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the header saved:\n" + m);
        Digita(*ret, "EdtCodPro", "2701{Tab}");
        Espera(*ret, R"(EdtNomePro: \S)", "the product's name");
        Digita(*ret, "EdtQuant", "1{Tab}");
        ret->Click("BtnGrava");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the line saved:\n" + m);
        ret->Click("BtnFinaliza");
        m = Junta(Mensagens(*ret, R"(\| TFrmDadosNotaFiscal[^\n]*\[active\])", "the invoice data"));
        Espera(*ret, R"(EdtChaveDevolvida: )", "the key of the note returned asked");
        Digita(*ret, "EdtCodTransp", "1{Tab}");
        Digita(*ret, "EdtChaveDevolvida", devolvida);
        ret->Shot("devolucao-01-dados-nota");
        ret->Click("BtnGeraNF");
        // The note's record on the entries book's register, then the NF-e sent.
        Espera(*ret, R"(\| TFrmRegEntradas[^\n]*\[active\])", "the entries book's register");
        ret->Shot("devolucao-02-livro-entradas");
        FechaJanelas(*ret, {"TFrmRegEntradas"}, 15000);
        // Emptied so that the check for an unwanted question covers just the boxes seen while the
        // authorised file is awaited.
        m.clear();
        // A steady clock is used, so a change of the system time neither shortens nor extends the
        // wait.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
        std::vector<std::string> x;
        // Polls the folder until a file named by 44 digits and "-nfe.xml" appears, reading the
        // boxes on screen at each turn. The only ways out are the file found or the Expect failing
        // at the deadline.
        while ((x = FindFiles(pasta, R"(\d{44}-nfe\.xml$)")).empty()) {
            Expect(std::chrono::steady_clock::now() < fim, "the authorised NF-e in " + pasta);
            m += Junta(MensagensAgora(*ret));
        }
        Expect(m.find("Enviar a NF-e?") == std::string::npos, "sent with no question:\n" + m);
        // The first file found is taken for this note, which requires the folder to hold no
        // authorised NF-e when the test starts.
        const std::string xml = ReadFile(x.front());
        Expect(xml.find("<cStat>100</cStat>") != std::string::npos, "authorised: " + x.front());
        Expect(xml.find("<finNFe>4</finNFe>") != std::string::npos, "the purpose of a return");
        // The key has to stand between the refNFe tags; finding it elsewhere in the XML, in a free
        // text for example, would not count as a reference.
        Expect(xml.find("<refNFe>" + devolvida + "</refNFe>") != std::string::npos, "the note returned referenced");
        Expect(xml.find("<CFOP>1202</CFOP>") != std::string::npos, "the return CFOP");
        ret->Kill();  // the DANFE is not the subject
        ret.reset();
        // The note made by Gerar NF is the newest one, so the highest COD_NF leads to it without
        // its code being read from the screen.
        const Rows n = Sql(st, "SELECT FIRST 1 TIPO_NOTA_FISCAL FROM NOTA_FISCAL ORDER BY COD_NF DESC");
        Expect(!n.empty() && n[0][0] == "7", "a return entry's note (type 7)");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
