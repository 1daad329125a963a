// Key rows read again to their ends: the NFC-e manager's own cancellation and
// voiding at the tax-service simulator; the modes of the fiscal-memory reading
// and of the MFD file.
#include "pos/tests/forms/teclas.h"

#include "pos/core/nfce.h"
#include "pos/forms/leituras_mf.h"

#include <devices/ecf/component/ecf.h>
#include "pos/forms/main_form.h"
#include "pos/forms/modulos.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/gerenciador/gerenciador.h"

#include <fiscal/paf/aac.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <platform/lib/library.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

// Drives the NFC-e manager, the fiscal-memory reading and the MFD file form through tables of key
// rows, then compares what appeared on screen with the database, the files written or the printer
// library's log. In each row `antes` sets the state up, the key or click follows, and `confere`
// returns an empty text on success or the reason for failure. Rows of one table lean on what
// earlier rows left behind, so their order is part of the test. Lambdas share their findings
// through shared pointers, since the rows are copied into the tables.
class TeclasLeitura7 : public testing::TeclasPDV {
protected:
    // A row's `antes`: the manager's list of today ("Filtrar") on the sale
    // `cod`, chosen in its grid.
    static std::function<void(ui::Form&)> NaVenda(int cod) {
        // The sale code is captured by value because the returned function runs later, when the
        // row is played. The list is looked at after the click on BtnOk, which applies the filter.
        // A form of another type makes the cast throw.
        return [cod](ui::Form& f) {
            auto& g = dynamic_cast<TfrmGerenciador&>(f);
            g.BtnOk->Click();
            const auto& lista = g.Logica().Lista;
            for (std::size_t i = 0; i < lista.size(); ++i)
                if (lista[i].COD_VEN == cod) {
                    // The grid counts its rows from 1 and Lista from 0, so the sale at index 0 is
                    // on row 1. Moving the row must also move Atual, which the manager's state
                    // keeps from 0; the next line checks that the two agree.
                    g.DBGrid1->SetRow(static_cast<int>(i) + 1);
                    if (g.Logica().Atual != static_cast<int>(i)) ADD_FAILURE() << "the grid's row did not choose the sale";
                    return;
                }
            // ADD_FAILURE records the failure without stopping, so the row still presses its key,
            // on whatever sale the grid has selected.
            ADD_FAILURE() << "sale " << cod << " not in the manager's list";
        };
    }
    // What the keys showed, in order: the suite's boxes and windows (TextoDe),
    // the plain messages in brackets.
    std::string Vistos(const std::vector<std::string>& vistos) {
        // Boxes and windows come first and plain messages after them, so the text does not tell
        // how the two kinds interleaved. It serves the failure reports.
        std::string t;
        for (const auto& v : vistos) t += "\"" + v + "\" ";
        for (const auto& m : Messages().Shown()) t += "[" + m.text + "] ";
        return t;
    }
};

// The manager's cancellation and voiding, each to its end at the simulator: a
// sale sent from the manager is cancelled once the operator says yes and keeps
// the fixed justification offered (the sale and its items marked, the event
// kept, the print asked); a second press says it is cancelled; a row without
// protocol sends nothing; the voiding of another number stores its identifier
// and the list stays on the row.
TEST_F(TeclasLeitura7, GerenciadorCancelaEInutiliza) {
    IniciaSefaz();
    // A skip or fatal failure inside a helper returns from that helper alone, so the test has to
    // look for it and leave by itself.
    if (IsSkipped() || HasFatalFailure()) return;
    NoPrograma([&](Programa& p) {
        const auto gerenciador = PeloMenu("G1");
        // Shared by the rows that follow: a row's `antes` hands it to Registra and its `confere`
        // reads it. A plain local captured by value would give each lambda a list of its own.
        auto vistos = std::make_shared<std::vector<std::string>>();
        auto justificativa = std::make_shared<std::string>();
        // The boxes answered Sim, the justification confirmed as offered, the
        // print asked answered "Imprimir".
        const auto responde = [justificativa](ui::Form& f) {
            // The dialog's type is tried first, the other windows are told apart by caption. A
            // window that is none of those expected is cancelled, so it does not hold the run and
            // still shows in the count.
            if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) return d->SimClick();
            if (f.Caption() == "Cancelamento de NFC-e") {
                // The proposed text is copied before the window is confirmed; `confere` compares
                // it with the fixed justification once everything is closed.
                if (auto* e = dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, "Edit1"))) *justificativa = e->Text();
                return f.SetModalResult(ui::mrOk);
            }
            f.SetModalResult(f.Caption() == "Impressão NFCe" ? ui::mrNo : ui::mrCancel);
        };
        // Both flags come back as one text, so a single comparison covers them: "0 N" for the sale
        // as inserted, "1 S" once cancelled.
        const std::string venda1 = "SELECT CANCELADA_VEN || ' ' || TRIM(NFCE_CANCELADA) FROM VENDAS WHERE COD_VEN = 9401";

        // This row comes first because the later cancellation needs the protocol it obtains;
        // without one the manager answers "NFCe sem protocolo", as the row on sale 9402 shows.
        LinhaTecla envia{"manager: Enter on Validar e Enviar NFC-e, a sale never sent", "btnValidar", "{Enter}",
                         Efeito::Confere, ""};
        // The sale is chosen before the recording starts and the messages are cleared last, so
        // nothing shown while filtering the list counts as an answer to the key.
        envia.antes = [this, vistos](ui::Form& f) {
            NaVenda(9401)(f);
            Registra(vistos, 3)(f);
            Messages().Clear();
        };
        envia.confere = [this, vistos](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            // COALESCE turns a NULL protocol into an empty text, so a column never filled and a
            // blank one both read as not authorised.
            return Um("SELECT TRIM(COALESCE(NFCE_PROTOCOLO, '')) FROM VENDAS WHERE COD_VEN = 9401").empty()
                       ? "not authorised; shown: " + Vistos(*vistos)
                       : "";
        };

        LinhaTecla nao = Dialogo("manager: Enter on Cancelar NFC-e answered Não", "AdvGlowButton5", "{Enter}",
                                 "Tem certeza que deseja cancelar esta nota?", false);
        // Dialogo has already filled `antes`, so the old function is copied into `proprio` before
        // being replaced, and called after the sale is chosen. Capturing the row by reference
        // instead would make the function call itself.
        nao.antes = [proprio = nao.antes](ui::Form& f) {
            NaVenda(9401)(f);
            proprio(f);
        };
        // The helper's own check of the question goes first. Answering Não must then leave the row
        // at "0 N", which also keeps the sale ready for the next row to cancel.
        nao.confere = [this, venda1, proprio = nao.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return Um(venda1) == "0 N" ? "" : "the sale stored as " + Um(venda1);
        };

        LinhaTecla cancela{"manager: Enter on Cancelar NFC-e answered Sim, the justification as offered",
                           "AdvGlowButton5", "{Enter}", Efeito::Confere, ""};
        // Four windows are expected and five recorded: with a limit of four, a fifth window would
        // go unnoticed.
        cancela.antes = [this, vistos, responde](ui::Form& f) {
            NaVenda(9401)(f);
            Registra(vistos, 5, responde)(f);  // one more, to catch a window too many
            Messages().Clear();
        };
        // The windows must come in this order: question, justification, an answer starting with
        // "135: ", print. The size is tested first, so indexes 0 to 3 exist when read.
        // `rfind(text, 0)` looks at position 0 alone, which makes it a prefix test.
        cancela.confere = [this, &p, vistos, justificativa, venda1](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            const std::string t = Vistos(*vistos);
            if (vistos->size() != 4 || (*vistos)[0] != "Tem certeza que deseja cancelar esta nota?" ||
                (*vistos)[1].rfind("(Cancelamento de NFC-e |", 0) != 0 || (*vistos)[2].rfind("135: ", 0) != 0 ||
                (*vistos)[3].rfind("(Impressão NFCe |", 0) != 0)
                return "shown: " + t;
            if (*justificativa != gerenciador::kJustificativaCancelamento)
                return "the justification offered: \"" + *justificativa + "\"";
            if (Um(venda1) != "1 S") return "the sale stored as " + Um(venda1) + "; shown: " + t;
            // The set-up inserts one item for this sale with VENDA_CANCELADA at 0, so a count of 1
            // means that the cancellation reached it.
            if (Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = 9401 AND VENDA_CANCELADA = 1") != "1")
                return "its item not marked cancelled";
            // The sale was inserted with an empty key, so the key has to be read from the database
            // now. The event's file name is then "110111", the key and "01-procEventoNFe.xml", in
            // the company's own events folder.
            const std::string chave = Um("SELECT TRIM(CHAVE_NFCE) FROM VENDAS WHERE COD_VEN = 9401");
            const std::string evento = platform::sys::IncludeTrailingPathDelimiter(
                                           PastasDaEmpresa(p.DM->sessao.CnpjEmpNum).Eventos) +
                                       "110111" + chave + "01-procEventoNFe.xml";
            if (!std::filesystem::exists(evento)) return "no event file " + evento;
            // The list refreshed, on the sale.
            auto& g = dynamic_cast<TfrmGerenciador&>(f);
            const auto& l = g.Logica().Lista;
            // Atual may be negative when nothing is selected. It is tested for that before the
            // conversion to an unsigned index, where -1 would become a huge number, and against
            // the list's size before the element is read.
            if (g.Logica().Atual < 0 || static_cast<std::size_t>(g.Logica().Atual) >= l.size() ||
                l[static_cast<std::size_t>(g.Logica().Atual)].COD_VEN != 9401 ||
                platform::util::Trim(l[static_cast<std::size_t>(g.Logica().Atual)].NFCE_CANCELADA) != "S")
                return "the list not refreshed on the sale";
            // Still showing with a modal result of 0 means that no button or key ended the
            // manager's modal run.
            return f.Showing() && f.ModalResult() == 0 ? "" : "the manager closed";
        };

        // Needs the row before it: sale 9401 must already be stored as cancelled for this refusal
        // to appear.
        LinhaTecla outraVez = Dialogo("manager: Enter on Cancelar NFC-e on a cancelled note", "AdvGlowButton5",
                                      "{Enter}", "NFCe já Cancelada");
        outraVez.antes = [proprio = outraVez.antes](ui::Form& f) {
            NaVenda(9401)(f);
            proprio(f);
        };
        // Uses sale 9402, which no row sends, and has to run before its number is voided by the
        // next row.
        LinhaTecla semProtocolo = Dialogo("manager: Enter on Cancelar NFC-e on a note without protocol",
                                          "AdvGlowButton5", "{Enter}", "NFCe sem protocolo");
        semProtocolo.antes = [proprio = semProtocolo.antes](ui::Form& f) {
            NaVenda(9402)(f);
            proprio(f);
        };

        LinhaTecla inutiliza{"manager: Enter on Inutilizar Numeração", "btnInutilizar", "{Enter}", Efeito::Confere, ""};
        auto linha = std::make_shared<int>();
        // The selected index is noted before the press, so `confere` can tell whether the refresh
        // moved the selection. Two windows are recorded although one is expected, so a second one
        // fails the row.
        inutiliza.antes = [this, vistos, linha](ui::Form& f) {
            NaVenda(9402)(f);
            *linha = dynamic_cast<TfrmGerenciador&>(f).Logica().Atual;
            Registra(vistos, 2)(f);
            Messages().Clear();
        };
        inutiliza.confere = [this, vistos, linha](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            // The whole list is compared, so a missing box, an extra one or another wording fails.
            // The text is matched letter by letter, as the program shows it.
            if (*vistos != std::vector<std::string>{"Numeração Iutilizada"}) return "shown: " + Vistos(*vistos);
            // Flag and identifier length are read together. The row inserted with 0 and an empty
            // key would give "0 0"; after the voiding it must give "1 41", the 41-character
            // identifier now standing in CHAVE_NFCE.
            const std::string v = Um("SELECT INUTILIZADA || ' ' || CHAR_LENGTH(TRIM(CHAVE_NFCE)) FROM VENDAS "
                                     "WHERE COD_VEN = 9402");
            if (v != "1 41") return "the sale stored as " + v;
            auto& g = dynamic_cast<TfrmGerenciador&>(f);
            if (g.Logica().Atual != *linha) return "the list not kept on its row";
            // The database was checked above; this looks at the copy in memory, which would still
            // hold INUTILIZADA at 0 if the manager had not reloaded its list.
            const auto& l = g.Logica().Lista;
            if (static_cast<std::size_t>(*linha) >= l.size() || l[static_cast<std::size_t>(*linha)].INUTILIZADA != 1)
                return "the list not refreshed";
            return f.Showing() && f.ModalResult() == 0 ? "" : "the manager closed";
        };
        // The same number again: the authority's refusal told, the row as it was.
        LinhaTecla deNovo{"manager: Enter on Inutilizar Numeração of a voided number", "btnInutilizar", "{Enter}",
                          Efeito::Confere, ""};
        // Holds flag and identifier as they stood before the second attempt, for comparison
        // afterwards.
        auto chave = std::make_shared<std::string>();
        const std::string guardada = "SELECT INUTILIZADA || ' ' || TRIM(CHAVE_NFCE) FROM VENDAS WHERE COD_VEN = 9402";
        deNovo.antes = [this, vistos, chave, guardada](ui::Form& f) {
            NaVenda(9402)(f);
            *chave = Um(guardada);
            Registra(vistos, 1)(f);
            Messages().Clear();
        };
        // The refusal arrives as a plain message and not as a box, so the recorded list must stay
        // empty. The message count is tested before `front()`, which is undefined on an empty
        // list.
        deNovo.confere = [this, vistos, chave, guardada](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            const std::string esperado = "Erro ao inutilizar, motivo: Rejeição: Uma NF-e da faixa já está inutilizada "
                                         "na Base de dados da SEFAZ";
            if (!vistos->empty() || Messages().Shown().size() != 1 || Messages().Shown().front().text != esperado)
                return "shown: " + Vistos(*vistos);
            // The refused attempt must not clear the flag nor replace the identifier stored by the
            // first voiding.
            return Um(guardada) == *chave ? "" : "the sale changed to " + Um(guardada);
        };
        // A list that finds nothing.
        LinhaTecla nenhuma = Dialogo("manager: Enter on Inutilizar Numeração, the list empty", "btnInutilizar",
                                     "{Enter}", "Nenhuma NFCe foi selecionada!");
        // The sales inserted have note numbers 301 and 302, so filtering on 999 leaves the list
        // empty. NaVenda is not used here, since it would report the missing sale as a failure.
        nenhuma.antes = [proprio = nenhuma.antes](ui::Form& f) {
            auto& g = dynamic_cast<TfrmGerenciador&>(f);
            g.edtNota->SetText("999");
            g.BtnOk->Click();
            proprio(f);
        };
        // The order carries the state. Sale 9401 is sent, kept after Não, cancelled, then refused
        // as cancelled; sale 9402 is refused for lack of protocol, voided, then refused by the
        // authority. Moving a row changes what the next ones find.
        RodaTabela({envia, nao, cancela, outraVez, semProtocolo, inutiliza, deNovo, nenhuma}, gerenciador);
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', NFCE_SERIE = 1",
        // Two sales of today whose NFC-e were numbered and never sent.
        "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, COD_CLI, COD_VEND, COD_TPV, "
        "TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, CHAVE_NFCE, NFCE_SERIE, NFCE_NUM, NFCE_CANCELADA, INUTILIZADA, OFFLINE) "
        "VALUES (9401, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1, 1, 1, 27.90, 0, 0, '', 1, 301, 'N', 0, 1)",
        "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO, "
        "VENDA_CANCELADA) VALUES (9401, 1, 1, 2701, 1, 1, 27.90, 0, 0, 0)",
        "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (9401, 1, 27.90)",
        "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, COD_CLI, COD_VEND, COD_TPV, "
        "TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, CHAVE_NFCE, NFCE_SERIE, NFCE_NUM, NFCE_CANCELADA, INUTILIZADA, OFFLINE) "
        "VALUES (9402, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1, 1, 1, 5, 0, 0, '', 1, 302, 'N', 0, 1)"});
}

// The two forms' modes: the MFD file's click on "Intervalo COO" clears and
// focuses the COO range under a title of its own, and the form opens again on
// the dates; the fiscal-memory reading opens again in the mode last chosen;
// Alt+P brings either back to today's dates.
TEST_F(TeclasLeitura7, ModosDaLeituraEDoArquivoMFD) {
    NoPrograma([&](Programa&) {
        // The current date is asked for at each check and both pickers must match it, so a form
        // that resets just one end of the period fails.
        const auto hoje = [](platform::ui::DateTimePicker* a, platform::ui::DateTimePicker* b) {
            return a->Date() == platform::sys::Date() && b->Date() == platform::sys::Date();
        };
        LinhaTecla coo{"MFD file: a click on Intervalo COO", "", "", Efeito::Foco, "EdtCOOInicial"};
        // The range is filled beforehand so that the clearing can be seen; fields already empty
        // would pass even if the click cleared nothing.
        coo.antes = [](ui::Form& f) {
            auto& m = dynamic_cast<TFrmEspelhoMFD&>(f);
            m.EdtCOOInicial->SetText("7");
            m.EdtCOOFinal->SetText("9");
        };
        // On this form the control named RdgCRZ is the choice of the COO interval; on the
        // fiscal-memory reading the same name belongs to the CRZ interval.
        coo.mouse = "RdgCRZ";
        coo.confere = [](ui::Form& f) -> std::string {
            const auto& m = dynamic_cast<TFrmEspelhoMFD&>(f);
            if (!m.EdtCOOInicial->Text().empty() || !m.EdtCOOFinal->Text().empty()) return "the COO range not cleared";
            const std::string t = m.LabelTitulo->Caption();
            // The exact title is left open: it must be non-empty and differ from the one used for
            // dates.
            return !t.empty() && t != "Período de Data" ? "" : "titled \"" + t + "\"";
        };
        // No key is pressed, so the row tests the form as it opens. It has to follow the COO row,
        // otherwise opening on the dates would prove nothing.
        LinhaTecla denovo{"MFD file: opened again after the COO range, on the dates", "", "", Efeito::Foco,
                          "EdtDataIni"};
        denovo.confere = [hoje](ui::Form& f) -> std::string {
            const auto& m = dynamic_cast<TFrmEspelhoMFD&>(f);
            if (!m.RdgPeriodo->Checked()) return "not on the dates";
            if (m.LabelTitulo->Caption() != "Período de Data") return "titled " + m.LabelTitulo->Caption();
            return hoje(m.EdtDataIni, m.EdtDataFin) ? "" : "the dates not today";
        };
        LinhaTecla altP{"MFD file: Alt+P from the COO range", "EdtCOOInicial", "{Alt+P}", Efeito::Foco, "EdtDataIni"};
        altP.antes = [](ui::Form& f) { dynamic_cast<TFrmEspelhoMFD&>(f).RdgCRZ->SetChecked(true); };
        // The function is copied here, so `denovo.confere` must already be set. Alt+P has to give
        // the same state as a fresh opening: option, title and both dates.
        altP.confere = denovo.confere;
        RodaTabela({coo, denovo, altP}, PeloMenuFiscal("BtnArquivoMFD"));

        LinhaTecla crz{"fiscal memory reading: a click on Intervalo CRZ", "", "", Efeito::Foco, "EdtCRZInicial"};
        crz.mouse = "RdgCRZ";
        // Checks the mode remembered from the click in the row before, unlike the MFD file, which
        // goes back to the dates.
        LinhaTecla mantem{"fiscal memory reading: opened again, in the counters' mode", "", "", Efeito::Confere, ""};
        mantem.confere = [](ui::Form& f) -> std::string {
            const auto& l = dynamic_cast<TFrmLMF&>(f);
            if (!l.RdgCRZ->Checked()) return "not on the counters";
            return l.LabelTitulo->Caption() == "Intervalo de CRZ" ? "" : "titled " + l.LabelTitulo->Caption();
        };
        // There is no `antes`: the starting field belongs to the counters, the mode in which the
        // earlier rows leave the form.
        LinhaTecla datas{"fiscal memory reading: Alt+P", "EdtCRZInicial", "{Alt+P}", Efeito::Foco, "EdtDataIni"};
        datas.confere = [hoje](ui::Form& f) -> std::string {
            const auto& l = dynamic_cast<TFrmLMF&>(f);
            if (l.LabelTitulo->Caption() != "Período de Data") return "titled " + l.LabelTitulo->Caption();
            return hoje(l.EdtDataIni, l.EdtDataFin) ? "" : "the dates not today";
        };
        // Shows that Alt+P also replaces the remembered mode, and not just the one on screen.
        LinhaTecla voltou{"fiscal memory reading: opened again, on the dates", "", "", Efeito::Confere, ""};
        voltou.confere = [](ui::Form& f) -> std::string {
            return dynamic_cast<TFrmLMF&>(f).RdgPeriodo->Checked() ? "" : "not on the dates";
        };
        RodaTabela({crz, mantem, datas, voltou}, PeloMenuFiscal("BtnLMFS"));
    });
}

// The MFD file and the fiscal-memory reading to their ends on a printer that
// keeps a fiscal memory: the station on the maker's library simulator (an
// Epson on the library port), its serial authorised in the auxiliary file as
// the station's set-up authorises its printer. "Gravar Arquivo" by dates
// writes the signed file, announces it and ends with "Processo Concluído";
// "Imprimir" sends the reading over the dates or the counters (one reduction
// of the simplified one) and shows nothing.
TEST_F(TeclasLeitura7, LeituraEArquivoMFDNaImpressoraFiscal) {
    // The trailing delimiter matters because file names are appended to this text directly.
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(home.Path());
    {
        platform::sys::TIniFile paf(platform::sys::FindFileNoCase(pasta, "PafEcf.ini"));
        paf.WriteString("ECF", "MODELO", std::to_string(static_cast<int>(devices::ecf::TOrviECFModelo::ecfEpson)));
        paf.WriteString("ECF", "PORTA", "DLL");
        fiscal::paf::TOrviAAC aac;
        fiscal::paf::TOrviEAD ead;
        // The keys are applied to both objects before the auxiliary file is opened and saved
        // below.
        fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(platform::sys::FindFileNoCase(pasta, "paf_chaves.ini")),
                                      aac, ead);
        aac.SetNomeArquivoAux(platform::sys::FindFileNoCase(pasta, kArquivoAuxiliar));
        aac.AbrirArquivo();
        // The new entry is filled in through this pointer and reaches the file with SalvarArquivo.
        // All this is done before NoPrograma, so the station finds its printer authorised when it
        // starts.
        fiscal::paf::TOrviAACECF* a = aac.IdentPAF().ECFsAutorizados.New();
        a->NumeroSerie = "EP0123456789";  // the simulator's serial
        a->CRO = 1;
        a->SetValorGT(0);
        a->DtHrAtualizado = platform::sys::Now();
        aac.SalvarArquivo();
    }
    // Maps the maker's library name to the simulator. Like the log variable below, it must be set
    // before the program runs and starts its printer.
    platform::lib::LibraryNames().Set("InterfaceEpson.dll", std::string(MVSIM_DIR) + "/libmvsim.so");
    const std::string log = pasta + "mvsim.log";
    ::setenv("MVSIM_LOG", log.c_str(), 1);
    // The library's calls so far.
    const auto chamadas = [log] {
        // The whole log is read again at each call, so its length can serve as a mark. A log that
        // does not exist yet gives an empty text and a mark of 0.
        std::ifstream f(log, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    NoPrograma([&](Programa& p) {
        // ASSERT leaves this lambda and not the test, so the environment variable is still removed
        // at the end.
        ASSERT_FALSE(p.DM->sessao.SemECF) << "the printer not started";
        // The folder ends in a slash because the file name is joined to it as plain text; it is
        // created here, inside the test's own data folder.
        p.DM->config.PastaPAF = dados.Path() + "paf7/";
        std::filesystem::create_directories(p.DM->config.PastaPAF);
        const std::string arquivo = p.DM->config.PastaPAF + "MFD_DATA.txt";
        auto vistos = std::make_shared<std::vector<std::string>>();
        auto antes = std::make_shared<std::size_t>();
        // Builds an `antes` for n expected windows: it marks the log's length, clears the messages
        // and starts recording. Rows with a set-up of their own call it last, so the mark falls
        // just before the key.
        const auto registra = [this, vistos, antes, chamadas](int n) {
            return [this, vistos, antes, chamadas, n](ui::Form& f) {
                *antes = chamadas().size();
                Messages().Clear();
                Registra(vistos, n + 1)(f);  // one more, to catch a message too many
            };
        };
        const auto mostrou = [this, vistos](const std::vector<std::string>& esperadas) -> std::string {
            DescartaModaisAlem(0);
            // Plain messages fail the row too, since the windows expected by these rows all arrive
            // through the recorder. An empty `esperadas` therefore means that nothing at all may
            // be shown.
            if (*vistos == esperadas && Messages().Shown().empty()) return "";
            return "shown: " + Vistos(*vistos);
        };
        const auto gravou = [this, arquivo, mostrou](ui::Form&) -> std::string {
            const std::string r = mostrou({"Arquivo gravado em : \r" + arquivo, "Processo Concluído"});
            if (!r.empty()) return r;
            // The last non-empty line has to start with "EAD", so blank lines at the end do not
            // matter. If the file is missing, no line is read, `ultima` stays empty and the row
            // fails as not signed.
            std::ifstream f(arquivo, std::ios::binary);
            std::string linha, ultima;
            while (std::getline(f, linha))
                if (!linha.empty()) ultima = linha;
            if (ultima.rfind("EAD", 0) != 0) return "the file not signed: " + ultima;
            // Removed so that the COO row, which checks that no file exists, does not find the one
            // written by dates.
            std::filesystem::remove(arquivo);
            return "";
        };
        LinhaTecla datas{"MFD file: Enter on Gravar Arquivo by dates", "BtnGravarEspelho", "{Enter}", Efeito::Confere, ""};
        datas.antes = registra(2);
        datas.confere = gravou;
        // This maker's driver writes no MFD file by COO: its refusal reaches the user once, nothing is written.
        LinhaTecla coo{"MFD file: Enter on Gravar Arquivo by the COO range", "BtnGravarEspelho", "{Enter}",
                       Efeito::Confere, ""};
        // The option is chosen before the numbers are typed, because choosing the COO interval
        // clears both fields, as the test of the modes shows for the click.
        coo.antes = [registra](ui::Form& f) {
            auto& m = dynamic_cast<TFrmEspelhoMFD&>(f);
            m.RdgCRZ->SetChecked(true);
            m.EdtCOOInicial->SetText("1");
            m.EdtCOOFinal->SetText("5");
            registra(1)(f);
        };
        coo.confere = [arquivo, mostrou](ui::Form&) -> std::string {
            const std::string r = mostrou({"Função não suportada pelo modelo de ECF utilizado"});
            if (!r.empty()) return r;
            return std::filesystem::exists(arquivo) ? "a file written" : "";
        };
        RodaTabela({datas, coo}, PeloMenuFiscal("BtnArquivoMFD"));

        // The reading sent to the printer: the library's call that follows the press.
        const auto leu = [chamadas, antes, mostrou](std::string comando) {
            return [chamadas, antes, mostrou, comando](ui::Form&) -> std::string {
                const std::string r = mostrou({});
                if (!r.empty()) return r;
                // Takes what the log gained since the mark, so a reading sent by an earlier row
                // cannot satisfy this one. The command is searched for within that text, as other
                // calls may surround it.
                const std::string novas = chamadas().substr(*antes);
                return novas.find(comando) != std::string::npos ? "" : "the printer got: " + novas;
            };
        };
        // Day, month and four-digit year without separators, as the command carries them: 5 March
        // 2024 becomes 05032024.
        const std::string hoje = platform::sys::FormatDateTime("ddmmyyyy", platform::sys::Date());
        LinhaTecla lmfc{"fiscal memory reading: Enter on Imprimir by dates", "BtnImprimir", "{Enter}", Efeito::Confere,
                        ""};
        // The option is set explicitly because this form opens in the mode last chosen.
        lmfc.antes = [registra](ui::Form& f) {
            dynamic_cast<TFrmLMF&>(f).RdgPeriodo->SetChecked(true);
            registra(0)(f);
        };
        // Both ends are today, and the two fields that hold the counters in the other reading stay
        // empty: on 5 March 2024 the text is "|0910|0001|||05032024|05032024".
        lmfc.confere = leu("|0910|0001|||" + hoje + "|" + hoje);
        RodaTabela({lmfc}, PeloMenuFiscal("BtnLMFC"));
        LinhaTecla lmfs{"fiscal memory reading: Enter on Imprimir LMFS by one counter", "BtnImprimir", "{Enter}",
                        Efeito::Confere, ""};
        // The same counter at both ends asks for a single reduction. The option comes first, then
        // the numbers, and the log is marked last.
        lmfs.antes = [registra](ui::Form& f) {
            auto& l = dynamic_cast<TFrmLMF&>(f);
            l.RdgCRZ->SetChecked(true);
            l.EdtCRZInicial->SetText("1");
            l.EdtCRZFinal->SetText("1");
            registra(0)(f);
        };
        // The closing bar belongs to the match: without it an interval from 1 to 10 would be
        // accepted as well.
        lmfs.confere = leu("|0910|0002|1|1|");
        RodaTabela({lmfs}, PeloMenuFiscal("BtnLMFS"));
    }, {"UPDATE CAIXA SET ECF_MFD = 'S'"});
    ::unsetenv("MVSIM_LOG");
}

}  // namespace
}  // namespace pos
