// Key tables of the windows of the sale's documents (PED, pre-sale, DAV,
// import, sales consult, account items, quick keys), each opened by its
// opener on the started program.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/dav_orcamento.h"
#include "pos/forms/os_ordem_servico.h"
#include "pos/forms/pre_venda.h"
#include "pos/gerenciador/forms/ped_forms.h"

#include <platform/sys/ini.h>
#include <platform/ui/testing/mouse.h>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;
using testing::Efeito;
using testing::LinhaTecla;

// Drives the sale document screens with real keystrokes on a running program and checks where each
// key leaves the focus, a value, a window or the database. Every test runs its body inside
// NoPrograma, because Sql, Um and the window openers go through the program object that exists
// only there. A test first puts its data in place, then describes rows and hands them to
// RodaTabela with the opener of the window under test. The helpers of this class bring the PED
// entry screen to a known stage: header saved, or header saved and one item recorded.
class TeclasDocumentos : public testing::TeclasPDV {
protected:
    // The PED entry screen as its menu row opens it.
    testing::AbreJanela VendasPED() { return PeloMenu("M003"); }
    // The cast is to a reference, so a row run on another window throws std::bad_cast at once
    // instead of going on with a wrong pointer.
    static gerenciador::TFrmVendasPED& Ped(ui::Form& f) { return dynamic_cast<gerenciador::TFrmVendasPED&>(f); }
    // The header typed and saved by the screen's own step.
    static void CabecalhoGravado(ui::Form& f) {
        // The four codes are set as text, without keys, so no field's Enter step runs on the way;
        // only the save itself is exercised. It is static with the signature of a row's `antes`,
        // which lets the item rows assign it directly.
        auto& v = Ped(f);
        v.EdtNumero->SetText("77");
        v.EdtCodcli->SetText("1");
        v.EdtCodVend->SetText("1");
        v.EdtCodTPV->SetText("1");
        // EXPECT does not stop the row: a header that fails to save is reported here, and the
        // row's own check then fails as well.
        EXPECT_TRUE(v.BtnGravarClick());
    }
    // ...and one item typed in and recorded by the keys.
    void ComItem(ui::Form& f) {
        // The header has to come first, since the item's panel is enabled only by its saving. The
        // barcode goes in by keys because Enter is what fetches the product and its price, which
        // the recording then uses.
        CabecalhoGravado(f);
        Focus(*Ped(f).EdtCodPro);
        // ASSERT leaves only this helper, not the row that called it; a failed keystroke therefore
        // skips the recording, and the row goes on without an item.
        ASSERT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
        Ped(f).BtnGravaClick();
    }
    // Call it inside NoPrograma and before a PED window opens: Sql needs the data module and
    // commits, so that the windows' next reads see the rows. Customer 1 becomes the default, which
    // makes 950 "another customer" for the situation window, and the discount limit of 10 is the
    // figure the closing's F3 row expects as 10,00. Payment form 1 is enabled and tied to register
    // 1 of company 1.
    void DadosPED() {
        // The rows that may exist already go through UPDATE OR INSERT with MATCHING, so the
        // statements work whether or not the demo station brought them.
        Sql({"UPDATE PARAMETROS SET CLIENTE_PADRAO_VENDA = 1, DESCONTO_MAXIMO_VENDA = 10, DESCONTO_TOTAL_VENDA = 'S'",
             "UPDATE FORMAS_PAGAMENTO SET USAR_PAF_ECF = 'S', CONCEDER_DESCONTO = 'S' WHERE CODIGO = 1",
             "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 1, "
             "'01') MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)",
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (950, 'ANA PRAZO', "
             "'S', 'N') MATCHING (COD_CLI)"});
    }
};

// The PED entry screen: Enter through the header to the sale type, whose exit
// saves it, and through the item to its button; the screen's F-keys.
TEST_F(TeclasDocumentos, VendasPED) {
    NoPrograma([&](Programa&) {
        DadosPED();
        // Builds a `confere` that compares one edit's text with the expected one. A `confere`
        // answers with an empty string when all is well and otherwise with the words for the
        // failure, so a wrong seller name would give: EdtNomeVend shows "...". The captured
        // pointers are string literals and outlive the rows.
        const auto nome = [](const char* campo, const char* esperado) {
            return [campo, esperado](ui::Form& f) -> std::string {
                const std::string v = dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, campo))->Text();
                return v == esperado ? "" : std::string(campo) + " shows \"" + v + "\"";
            };
        };
        // The row checks two things: the focus moves on to the sale type, and the name looked up
        // for code 1 appears beside it. The customer is filled in beforehand without keys, so that
        // the only Enter pressed is the seller's.
        LinhaTecla vendedor{"PED: Enter in the seller", "EdtCodVend", "1{Enter}", Efeito::Foco, "EdtCodTPV"};
        vendedor.antes = [](ui::Form& f) { Ped(f).EdtCodcli->SetText("1"); };
        vendedor.confere = nome("EdtNomeVend", "CAIXA");
        LinhaTecla tipo{"PED: Enter in the sale type saves the header", "EdtCodTPV", "1{Enter}", Efeito::Foco,
                        "EdtCodPro"};
        // All of the header but the sale type is filled in here, since the row's single Enter in
        // that last field must be what saves it.
        tipo.antes = [](ui::Form& f) {
            Ped(f).EdtNumero->SetText("77");
            Ped(f).EdtCodcli->SetText("1");
            Ped(f).EdtCodVend->SetText("1");
        };
        tipo.confere = [](ui::Form& f) -> std::string {
            auto& v = Ped(f);
            // A saved header shows in three places: a sale code was given, the header's Panel3 is
            // off and the item's Panel4 is on. The `||` binds before the `?`, so either panel in
            // the wrong state gives the failure text.
            if (v.EdtCodigo->Text().empty()) return "no sale code after the header";
            return v.Panel3->Enabled() || !v.Panel4->Enabled() ? "the header still open" : "";
        };
        LinhaTecla cliente{"PED: Enter in the customer", "EdtCodcli", "1{Enter}", Efeito::Foco, "EdtCodVend"};
        cliente.confere = nome("EdtNomecli", "CONSUMIDOR FINAL");
        // Enter takes the focus from the customer to the seller, which already holds 12. If
        // entering selects the text, the typed 3 replaces it and the seller shows 3; without the
        // selection the 3 would join the old digits and leave three of them.
        LinhaTecla selecionado{"PED: entering a code selects it", "EdtCodcli", "1{Enter}3", Efeito::Valor, "3",
                               "EdtCodVend"};
        selecionado.antes = [](ui::Form& f) { Ped(f).EdtCodVend->SetText("12"); };
        // The focus is on the series, not on the sale type, so the code can only come from F6 and
        // not from leaving the last field. The header must be complete before the key.
        LinhaTecla f6{"PED: F6 saves the header", "EdtSerie", "{F6}", Efeito::Confere, ""};
        f6.antes = [](ui::Form& f) {
            Ped(f).EdtNumero->SetText("77");
            Ped(f).EdtCodcli->SetText("1");
            Ped(f).EdtCodVend->SetText("1");
            Ped(f).EdtCodTPV->SetText("1");
        };
        f6.confere = [](ui::Form& f) { return Ped(f).EdtCodigo->Text().empty() ? "no sale code" : ""; };
        // In a Valor row the fifth string is the expected text and the sixth the control that must
        // show it: "a1b" typed in the customer has to leave "1". The row for customer 950 depends
        // on the record DadosPED wrote.
        RodaTabela(
            {
                // The header, in its order.
                {"PED: Enter in the date", "EdtData", "{Enter}", Efeito::Foco, "EdtNumero"},
                {"PED: Enter in the note's number", "EdtNumero", "77{Enter}", Efeito::Foco, "EdtModelo"},
                {"PED: Enter in the model", "EdtModelo", "{Enter}", Efeito::Foco, "EdtSerie"},
                {"PED: Enter in the series", "EdtSerie", "{Enter}", Efeito::Foco, "EdtCodcli"},
                cliente,
                // Another customer than the default one: his situation (Tag 2).
                {"PED: Enter in another customer", "EdtCodcli", "950{Enter}", Efeito::Abre, "FrmSitCli"},
                vendedor,
                tipo,
                selecionado,
                {"PED: code edits take digits only", "EdtCodcli", "a1b", Efeito::Valor, "1", "EdtCodcli"},
                f6,
                // F2 in the three codes: their lookups.
                {"PED: F2 in the customer", "EdtCodcli", "{F2}", Efeito::Abre, "FrmConsCli"},
                {"PED: F2 in the seller", "EdtCodVend", "{F2}", Efeito::Abre, "FrmConsVend"},
                {"PED: F2 in the sale type", "EdtCodTPV", "{F2}", Efeito::Abre, "FrmConsTipoVenda"},
                {"PED: F10 the fiscal menu", "EdtData", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
                // F5 without a sale opens nothing.
                {"PED: F5 before the header", "EdtData", "{F5}", Efeito::Foco, "BtnFechar"},
                {"PED: Esc", "EdtNumero", "{Esc}", Efeito::Fecha, ""},
            },
            VendasPED());

        // The item's fields, the header saved.
        LinhaTecla produto{"PED: Enter in the product", "EdtCodPro", "7896006711117{Enter}", Efeito::Foco, "EdtQuant"};
        // The item's fields can be used only after the header is saved, so every row of this
        // second table begins with it. The barcode must bring the unit price 27,90, on which the
        // total checked further down rests.
        produto.antes = CabecalhoGravado;
        produto.confere = nome("EdtValorUnit", "27,90");
        // Goes one step further than the header: the product is entered by keys, so its price is
        // loaded before the row puts the focus on its own field. The quantity, price and discount
        // rows then press Enter on values they did not type.
        const auto comProduto = [](ui::Form& f) {
            CabecalhoGravado(f);
            Ped(f).EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
        };
        LinhaTecla quant{"PED: Enter in the quantity", "EdtQuant", "{Enter}", Efeito::Foco, "EdtValorUnit"};
        quant.antes = comProduto;
        LinhaTecla valor{"PED: Enter in the unit price", "EdtValorUnit", "{Enter}", Efeito::Foco, "EdtDescVr"};
        valor.antes = comProduto;
        LinhaTecla desconto{"PED: Enter in the item's discount", "EdtDescVr", "{Enter}", Efeito::Foco, "BtnGrava"};
        desconto.antes = comProduto;
        // With nothing else typed, the total of 27,90 equals the unit price: one unit and no
        // discount. The second check wants the focus back on the product, ready for the next item.
        LinhaTecla grava{"PED: Enter on Grava records the item", "BtnGrava", "{Enter}", Efeito::Valor, "27,90",
                         "EdtTotalLiq"};
        grava.antes = comProduto;
        grava.confere = [](ui::Form& f) { return Ped(f).EdtCodPro->Focused() ? "" : "the focus not back on the product"; };
        // Unlike F5 before the header, which opens nothing, this one has a recorded item behind it
        // and must reach the payment window.
        LinhaTecla f5{"PED: F5 with the sale open", "EdtCodPro", "{F5}", Efeito::Abre, "^Formas Pagamento"};
        f5.antes = [this](ui::Form& f) { ComItem(f); };
        RodaTabela({produto, quant, valor, desconto, grava, f5}, VendasPED());
    });
}

// The PED closing: Enter and the arrows between the discounts, F2-F4, Page
// Down's OK, which records the payment and starts a new sale on the screen.
TEST_F(TeclasDocumentos, FechaVendaPED) {
    NoPrograma([&](Programa&) {
        DadosPED();
        // Opens the closing through the entry screen: the PED screen comes up, ComItem saves a
        // header and one item, the focus returns to the product and F5 is sent. Each time this
        // opener is used a new sale is made, so a row that closes its sale does not spoil the next
        // one.
        const auto fechamento =
            PelaTecla(VendasPED(), "EdtCodPro", "{F5}", [this](ui::Form& f) { ComItem(f); });
        LinhaTecla ok{"PED closing: Page Down", "DBGridFormas", "{PgDn}", Efeito::Fecha, ""};
        ok.confere = [this](ui::Form& f) -> std::string {
            // `confere` receives the closing window, while the new sale starts on the screen
            // behind it; that screen is reached as the closing's owner.
            auto& v = Ped(dynamic_cast<ui::Form&>(*f.Owner()));
            // The highest sale code is the one just closed, as the next sale has no code until its
            // header is saved. Um reads in a transaction of its own, so the two rows, payment and
            // change, count only once they are committed. It returns text, hence the comparison
            // with "2".
            if (Um("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = (SELECT MAX(COD_VEN) FROM VENDAS)") !=
                "2")
                return "the payment and change rows not recorded";
            // The entry screen starts the next sale.
            return v.EdtCodigo->Text().empty() && v.Panel3->Enabled() ? "" : "no new sale on the entry screen";
        };
        // The F3 row expects the discount limit set by DadosPED, shown as 10,00 in the percentage.
        // Changing that limit means changing this row too.
        RodaTabela(
            {
                {"PED closing: Enter in the value discount", "EdtValorDesconto", "{Enter}", Efeito::Foco,
                 "EdtPercentualDesconto"},
                {"PED closing: Down in the value discount", "EdtValorDesconto", "{Down}", Efeito::Foco,
                 "EdtPercentualDesconto"},
                {"PED closing: Up in the percentage", "EdtPercentualDesconto", "{Up}", Efeito::Foco,
                 "EdtValorDesconto"},
                {"PED closing: F2", "DBGridFormas", "{F2}", Efeito::Abre, "FrmTotalProdutos"},
                {"PED closing: F3", "DBGridFormas", "{F3}", Efeito::Valor, "10,00", "EdtPercentualDesconto"},
                {"PED closing: F4", "DBGridFormas", "{F4}", Efeito::Abre, "FrmSenhaLiberaVenda"},
                ok,
                {"PED closing: Esc", "DBGridFormas", "{Esc}", Efeito::Fecha, ""},
            },
            fechamento);
    });
}

// The PED consult: the kind kept by the station at show, the grid focused
// after "&Ok" so that Enter (or a double click) cancels the note found.
TEST_F(TeclasDocumentos, ConsVendasPED) {
    NoPrograma([&](Programa&) {
        // Two notes that differ where it matters here: 9001 is open and can be cancelled, 9002 is
        // cancelled already and must only bring a message.
        Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_CLI, DATA_VEN, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
             "TOTAL_VEN, CANCELADA_VEN) VALUES (9001, 1, 1, 1, CURRENT_DATE, 501, 'D', 10, 0)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_CLI, DATA_VEN, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
             "TOTAL_VEN, CANCELADA_VEN) VALUES (9002, 1, 1, 1, CURRENT_DATE, 502, 'D', 20, 1)"});
        // Writes the station's ini file as if an earlier closing had kept this kind. It must run
        // before the window opens, because the value is read at show. The file is looked up
        // without regard to case.
        const auto kept = [this](const char* tipo) {
            sys::TIniFile(sys::FindFileNoCase(home.Path(), "dovuzazodav.ini"))
                .WriteString("PosicaoCombobox", "FrmConsVendasPED.ComboCons", tipo);
        };
        kept("2");
        LinhaTecla tipo{"PED consult: the kept kind at show", "", "", Efeito::Confere, ""};
        tipo.confere = [](ui::Form& f) -> std::string {
            auto& c = dynamic_cast<gerenciador::TFrmConsVendasPED&>(f);
            if (c.ComboCons->ItemIndex() != 2) return "the kind " + std::to_string(c.ComboCons->ItemIndex());
            // Kind 2 searches by a typed value, so the text field must be visible and the start
            // date hidden; checking the index alone would miss fields left over from another kind.
            return c.EdtCons->Visible() && !c.EdtDataInicio->Visible() ? "" : "the kind's fields not shown";
        };
        RodaTabela({tipo}, PeloMenu("M004"));
        // The rest searches by sale code, so the kind goes back to 0 after the first table has
        // run. Under another kind 9001 would not be read as a code.
        kept("0");
        const auto busca = [](const char* codigo) {
            return [codigo](ui::Form& f) {
                auto& c = dynamic_cast<gerenciador::TFrmConsVendasPED&>(f);
                c.EdtCons->SetText(codigo);
            };
        };
        LinhaTecla ok{"PED consult: Enter on Ok focuses the grid", "BtnOk", "{Enter}", Efeito::Foco, "DBGrid1"};
        ok.antes = busca("9001");
        // Then Enter needs no click first.
        LinhaTecla enter{"PED consult: Ok then Enter", "BtnOk", "{Enter}{Enter}", Efeito::Mensagem,
                         "Confirma o Cancelamento da Nota Fiscal?", {}, ui::IDNO};
        // The question is answered No, which leaves 9001 open for the double-click row and for the
        // one that really cancels it.
        enter.antes = busca("9001");
        LinhaTecla cancelada{"PED consult: Enter on a cancelled note", "BtnOk", "{Enter}{Enter}", Efeito::Mensagem,
                             "Nota Fiscal cancelada"};
        cancelada.antes = busca("9002");
        LinhaTecla duplo{"PED consult: double click on a note", "BtnOk", "{Enter}", Efeito::Mensagem,
                         "Confirma o Cancelamento da Nota Fiscal?", {}, ui::IDNO};
        duplo.antes = busca("9001");
        // The row's single Enter only fills the grid; the double click then stands in for the
        // second Enter and must raise the same question.
        duplo.mouse = [](ui::Form& f) {
            ui::testing::MouseDoubleClick(*dynamic_cast<gerenciador::TFrmConsVendasPED&>(f).DBGrid1);
        };
        // Yes: the note cancelled and the search run again.
        LinhaTecla sim{"PED consult: Yes cancels and searches again", "BtnOk", "{Enter}{Enter}", Efeito::Confere, ""};
        // This row changes 9001 for good, so it has to stay after the rows that expect to be asked
        // about that note.
        sim.antes = busca("9001");
        sim.resposta = ui::IDYES;
        sim.confere = [this](ui::Form& f) -> std::string {
            auto& c = dynamic_cast<gerenciador::TFrmConsVendasPED&>(f);
            if (Um("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = 9001") != "1") return "the note not cancelled";
            // The database was checked first; the "S" in the grid shows that the search ran again,
            // since the row loaded before the cancelling could not carry it.
            return c.DBGrid1->Cells(5, 1) == "S" ? "" : "the grid not searched again";
        };
        LinhaTecla vazia{"PED consult: Ok with no code", "BtnOk", "{Enter}", Efeito::Mensagem, "Digite o código da venda"};
        RodaTabela({ok, enter, cancelada, duplo, sim, vazia,
                    {"PED consult: Esc", "EdtCons", "{Esc}", Efeito::Fecha, ""}},
                   PeloMenu("M004"));
    });
}

// The DAV entries (pre-sale, budget, service order) and their consults as
// the main window's rows open them: Enter on, F2 in the codes, Ctrl+P's
// price lookup, F9's join panel, F10 the fiscal menu, Esc.
TEST_F(TeclasDocumentos, EntradasDAV) {
    NoPrograma([&](Programa&) {
        // The register is opened for the day before any entry is tried, through its own window and
        // with its dialog answered.
        AbreODia();
        const auto entrada = [](ui::Form& f) -> TFrmEntradaDAV& { return dynamic_cast<TFrmEntradaDAV&>(f); };
        // The header typed code by code, and saved by leaving its last one.
        // A service order's header is its customer, sale type, brand and model (its seller is the line's).
        const auto codigos = [entrada](ui::Form& f, bool tipo) {
            auto& e = entrada(f);
            // The last code is kept apart from those before it, because leaving it is a step of
            // its own. For a pre-sale or budget the order is customer, seller, sale type; for a
            // service order it is customer, sale type, brand, model.
            std::vector<common::TEdit*> antes{e.EdtCodcli, e.EdtCodVend};
            common::TEdit* ultimo = e.EdtCodTPV;
            if (auto* os = dynamic_cast<TFrmDAVOrdemServico*>(&f)) {
                antes = {e.EdtCodcli, e.EdtCodTPV, os->EdtCodMarca};
                ultimo = os->EdtCodModelo;
            }
            for (common::TEdit* c : antes) {
                c->SetFocus();
                // Typed and left by Tab, not set as text, so that each field's own exit step runs
                // as it would for the cashier.
                EXPECT_TRUE(ui::automation::SendKeys("1{Tab}"));
            }
            ultimo->SetFocus();
            // With `tipo` false the helper stops here, the focus on the last code and that code
            // still empty, so the row itself can type it or press F2 in it.
            if (!tipo) return;
            EXPECT_TRUE(ui::automation::SendKeys("1{Enter}"));
            // The service order's header is saved by its Gravar alone.
            if (auto* b = dynamic_cast<ui::Button*>(ui::testing::ControleDe(f, "BtnGravar")); b && ultimo != e.EdtCodTPV) {
                // Reached only when the last code is not the sale type, that is for a service
                // order; a pre-sale or budget was already saved by the Enter above.
                b->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("{Enter}"));
            }
        };
        const auto cabecalho = [codigos](ui::Form& f) { codigos(f, true); };
        // A budget or order whose header was saved closes only once closed itself (F5):
        // a line and F5, what they ask answered.
        const auto desfaz = [this, entrada](ui::Form& f) {
            auto& e = entrada(f);
            // The product field is enabled only once a header is saved. A row that never got that
            // far has nothing to undo, and its window simply closes.
            if (!e.EdtCodPro->Enabled()) return;
            // The length of the queue is noted before six answers are added, because the number of
            // questions varies. If two windows appear, four answers remain, and DescartaModaisAlem
            // drops them back to this length; left in place, they would answer the windows of
            // later rows.
            const std::size_t fila = ModaisNaFila();
            auto vistos = std::make_shared<std::vector<std::string>>();
            Registra(vistos, 6)(f);
            // A pre-sale without lines: "Sair" deletes its header.
            if (f.Name() == "FrmPreVenda") {
                e.BotaoSair->Click();
                DescartaModaisAlem(fila);
                return;
            }
            e.EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("2701{Tab}"));
            // A service order's line has its seller.
            if (f.Name() == "FrmDAVOrdemServico") {
                e.EdtCodVend->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("1{Tab}"));
            }
            e.BtnGrava->Click();
            e.EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("{F5}"));
            DescartaModaisAlem(fila);
            if (e.EdtCodPro->Enabled()) {
                // Lists the text of each window that was shown, in order, so the failure tells
                // which question or refusal kept the document open.
                std::string r;
                for (const auto& v : *vistos) r += "[" + v + "] ";
                ADD_FAILURE() << f.Name() << " still open after a line and F5: " << r;
                e.SetTag(0);
            }
        };
        struct Dav {
            const char *item, *nome, *juntar, *semCabecalho;
            int tagCli;
        };
        // One pass per kind of document: its menu row, the name used in the row titles, the field
        // F9 must focus and the message F9 gives before the header is saved. That message is null
        // for the budget, which gets no such row.
        for (const Dav& d : {Dav{"M006", "pre-sale", "EdtSenhaPreVenda", "Primeiro gravar o cabeçalho da nova pre-venda", 1},
                             Dav{"M012", "budget", "EdtSeqOrcamento", nullptr, 6},
                             Dav{"M009", "service order", "EdtNumeroOS", "Primeiro gravar o cabeçalho da OS", 8}}) {
            const std::string n = d.nome;
            const bool os = std::string(d.item) == "M009";
            // The saving step differs: a service order needs Enter on its button, the other two
            // save when the sale type is left. Both must end on the product field.
            LinhaTecla salva{os ? n + ": Enter on Gravar saves the header" : n + ": leaving the sale type saves the header",
                             os ? "BtnGravar" : "EdtCodTPV", os ? "{Enter}" : "1{Enter}", Efeito::Foco, "EdtCodPro"};
            salva.antes = [codigos, os](ui::Form& f) {
                codigos(f, false);
                if (os) {
                    // The row only presses the button, so the model that `codigos` left empty is
                    // typed here. For the other two kinds the row's own keys type the last code.
                    EXPECT_TRUE(ui::automation::SendKeys("1{Tab}"));
                }
            };
            LinhaTecla juntar{n + ": F9 with the header saved", "EdtCodPro", "{F9}", Efeito::Foco, d.juntar};
            juntar.antes = cabecalho;
            // Esc must close the join panel alone: the focus returns to the product and the entry
            // window stays open with its header saved.
            LinhaTecla esc{n + ": Esc with the join panel", "EdtCodPro", "{F9}{Esc}", Efeito::Foco, "EdtCodPro"};
            esc.antes = cabecalho;
            LinhaTecla produto{n + ": F2 in the product", "EdtCodPro", "{F2}", Efeito::Abre, "FrmConsProd"};
            produto.antes = cabecalho;
            // A barcode in the product names its product on leaving.
            LinhaTecla barra{n + ": Enter in the product by its barcode", "EdtCodPro", "7896006711117{Enter}",
                             Efeito::Confere, ""};
            barra.antes = cabecalho;
            barra.confere = [entrada](ui::Form& f) {
                return entrada(f).EdtNomePro->Text().empty() ? "no product named" : "";
            };
            // The service order's seller is the line's.
            const bool vendNaLinha = std::string(d.item) == "M009";
            LinhaTecla vend{n + ": F2 in the seller", "EdtCodVend", "{F2}", Efeito::Abre, "FrmConsVend"};
            vend.antes = [entrada, vendNaLinha, cabecalho](ui::Form& f) {
                // On a service order the seller belongs to the line and can be used only with the
                // header saved; on the others it follows the customer, so that code is enough.
                if (vendNaLinha) cabecalho(f);
                else entrada(f).EdtCodcli->SetText("1");
            };
            LinhaTecla tpv{n + ": F2 in the sale type", "EdtCodTPV", "{F2}", Efeito::Abre, "FrmConsTipoVenda"};
            tpv.antes = [entrada, os, codigos](ui::Form& f) {
                // The sale type stands second in a service order's header, so the customer alone
                // comes before it. In the other two it is last, and `codigos` fills what precedes
                // it and stops there.
                if (os) entrada(f).EdtCodcli->SetText("1");
                else codigos(f, false);
            };
            std::vector<LinhaTecla> linhas{
                {n + ": Ctrl+P", "EdtCodcli", "{Ctrl+P}", Efeito::Abre, "FrmConsProd"},
                {n + ": F10", "EdtCodcli", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
                {n + ": F2 in the customer", "EdtCodcli", "{F2}", Efeito::Abre, "FrmConsCli"},
                vend,
                tpv,
                {n + ": the codes take digits", "EdtCodcli", "a1b", Efeito::Valor, "1", "EdtCodcli"},
                salva,
                juntar,
                esc,
                produto,
                barra,
            };
            // The null test comes first because Dialogo takes a std::string, which cannot be built
            // from a null pointer.
            if (d.semCabecalho) linhas.push_back(Dialogo(n + ": F9 before the header", "EdtCodcli", "{F9}", d.semCabecalho));
            if (os) {
                LinhaTecla marca{n + ": F2 in the brand", "EdtCodMarca", "{F2}", Efeito::Abre, "FrmConsMarcas"};
                marca.antes = [entrada](ui::Form& f) {
                    entrada(f).EdtCodcli->SetText("1");
                    entrada(f).EdtCodTPV->SetText("1");
                };
                LinhaTecla modelo{n + ": F2 in the model", "EdtCodModelo", "{F2}", Efeito::Abre, "FrmConsModelos"};
                // The codes are filled in header order up to the field under test: customer and
                // sale type for the brand, and the brand as well for the model.
                modelo.antes = [entrada](ui::Form& f) {
                    auto& o = dynamic_cast<TFrmDAVOrdemServico&>(f);
                    entrada(f).EdtCodcli->SetText("1");
                    entrada(f).EdtCodTPV->SetText("1");
                    o.EdtCodMarca->SetText("1");
                };
                linhas.push_back(marca);
                linhas.push_back(modelo);
            }
            // `desfaz` goes with the whole table, since many rows leave a saved header behind and
            // such a window closes only after its document is closed.
            RodaTabela(linhas, PeloMenu(d.item), desfaz);
        }

        // The consults: Enter on, F10, Esc, and the search kind kept from
        // the last closing.
        const std::string ini = sys::FindFileNoCase(home.Path(), "dovuzazodav.ini");
        for (const auto& [item, form] : {std::pair{"M007", "FrmConsPreVenda"}, std::pair{"M013", "FrmConsOrcamento"},
                                        std::pair{"M010", "FrmConsOrdemServico"}}) {
            const std::string n = form, chave = n + ".ComboCons";
            // Starts from kind 0 whatever the station held, so the number field is the one in use
            // for the rows below.
            sys::TIniFile(ini).WriteString("PosicaoCombobox", chave, "0");
            LinhaTecla vazio{n + ": Enter on Ok with no number", "BtnOk", "{Enter}", Efeito::Foco, "EdtCons"};
            LinhaTecla muda{n + ": the kind at closing kept", "ComboCons", "{Esc}", Efeito::Fecha, ""};
            // Picks kind 1, runs the change step directly and lets Esc close the window. It is
            // last in the table because the closing keeps the kind, and the rows before it need
            // the number field of kind 0.
            muda.antes = [](ui::Form& f) {
                auto& c = dynamic_cast<TFrmConsDAV&>(f);
                c.ComboCons->SetItemIndex(1);
                c.ComboConsChange();
            };
            RodaTabela(
                {
                    {n + ": Enter in the number", "EdtCons", "{Enter}", Efeito::Foco, "BtnOk"},
                    {n + ": Enter in the kind", "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
                    vazio,
                    {n + ": F10", "ComboCons", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
                    {n + ": Esc", "ComboCons", "{Esc}", Efeito::Fecha, ""},
                    muda,
                },
                PeloMenu(item));
            EXPECT_EQ(sys::TIniFile(ini).ReadString("PosicaoCombobox", chave), "1") << n;
            LinhaTecla lido{n + ": the kept kind at show", "", "", Efeito::Confere, ""};
            // Reads back through the window what the previous table left in the ini file. Kind 1
            // searches by date, so the focus must be on the start date and not on the number.
            lido.confere = [](ui::Form& f) -> std::string {
                const int tipo = dynamic_cast<TFrmConsDAV&>(f).ComboCons->ItemIndex();
                if (tipo != 1) return "the kind " + std::to_string(tipo);
                return ui::testing::NomeDoFoco() == "EdtDataIni" ? "" : "the focus on " + ui::testing::NomeDoFoco();
            };
            RodaTabela({lido}, PeloMenu(item));
        }
    });
}

// The pre-sale's closing (F5 of a pre-sale with a line): its fields by the
// keys, F10, Esc back to the entry, Ok by the password.
TEST_F(TeclasDocumentos, FechaPreVenda) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto linha = [](ui::Form& f) {
            auto& e = dynamic_cast<TFrmEntradaDAV&>(f);
            // The order is part of the work: the Enter in the sale type saves the header, and only
            // then can the product take its code. Grava then records the line, without which there
            // is nothing to close.
            for (auto [c, t] : {std::pair{e.EdtCodcli, "1{Tab}"}, std::pair{e.EdtCodVend, "1{Tab}"},
                                std::pair{e.EdtCodTPV, "1{Enter}"}, std::pair{e.EdtCodPro, "2701{Tab}"}}) {
                c->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys(t));
            }
            e.BtnGrava->Click();
        };
        // An entry left with its pre-sale open is closed through its closing.
        auto senhas = std::make_shared<int>(900);
        const auto desfaz = [this, senhas](ui::Form& f) {
            auto& p = dynamic_cast<TFrmPreVenda&>(f);
            // The row that confirms the closing leaves no open pre-sale, and nothing remains to be
            // done; rows that end with Esc or a dialog still have theirs.
            if (!p.bPreVendaAberta()) return;
            // The counter is raised before use, so the first leftover pre-sale gets 901, the next
            // 902. It is shared by pointer because the lambda is copied into the opener, and all
            // copies must go on from the same number.
            const std::string senha = std::to_string(++*senhas);
            // The answer is queued before the button's step, as the closing is modal and the call
            // returns only after it has been answered.
            OnNextModal([senha](ui::Form& c) {
                auto& fc = dynamic_cast<TFrmFechaPreVenda&>(c);
                fc.EdtSenha->SetText(senha);
                fc.BtnOKClick();
            });
            p.BtnFecharClick();
        };
        // `desfaz` runs on the entry screen after the closing has ended and before the screen
        // itself is closed, and only if it is still showing.
        const auto fechamento = PelaTecla(PeloMenu("M006"), "EdtCodPro", "{F5}", linha, desfaz);
        LinhaTecla foco{"pre-sale closing: opens on the discount", "", "", Efeito::Foco, "EdtDescPerc"};
        LinhaTecla perc{"pre-sale closing: the percent gives the discount", "EdtDescPerc", "10{Tab}", Efeito::Confere,
                        ""};
        // Checks the computed discount and the display separately: the amount must be above zero,
        // and the net total must differ from the subtotal.
        perc.confere = [](ui::Form& f) -> std::string {
            auto& c = dynamic_cast<TFrmFechaPreVenda&>(f);
            if (c.cDescontoFechamento <= Currency()) return "no discount from 10%";
            return c.EdtTotalLiquido->Text() != c.EdtSubTotal->Text() ? "" : "the net total not changed";
        };
        LinhaTecla ok{"pre-sale closing: Enter on Ok with the password", "BtnOK", "{Enter}", Efeito::Fecha, ""};
        ok.antes = [](ui::Form& f) { dynamic_cast<TFrmFechaPreVenda&>(f).EdtSenha->SetText("4321"); };
        RodaTabela(
            {
                foco,
                perc,
                Dialogo("pre-sale closing: a negative discount", "EdtDescValor", "-1{Tab}",
                        "Valor do Desconto não pode ser negativo"),
                Dialogo("pre-sale closing: Ok with no password", "BtnOK", "{Enter}", "Digite a Senha"),
                ok,
                {"pre-sale closing: F10", "EdtDescPerc", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
                {"pre-sale closing: Esc", "EdtDescPerc", "{Esc}", Efeito::Fecha, ""},
            },
            fechamento);
        // Only the `ok` row closes with this password; the leftovers closed by `desfaz` carry
        // numbers counted from 901. Exactly one record therefore shows that the row was saved, and
        // that no other row was taken for it.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM PRE_VENDA WHERE SENHA_FECHAR_VENDA = '4321' AND STATUS_PRE = 0"), "1");
    });
}

// The till's windows the PED screens open: the customer's situation (another
// customer than the default one), the products' totals (F2 of the closing),
// the supervisor's release (F4 of the closing).
TEST_F(TeclasDocumentos, JanelasDoCaixaNoPED) {
    NoPrograma([&](Programa&) {
        DadosPED();
        // Code 950 is not the default customer, so leaving the field opens his situation. With
        // customer 1 the entry would just move on to the seller.
        const auto situacao = PelaTecla(VendasPED(), "EdtCodcli", "950{Enter}");
        // No control is named, so the keys go to whatever the window itself focused when it was
        // shown.
        RodaTabela(
            {
                {"customer situation: Esc", "", "{Esc}", Efeito::Fecha, ""},
                {"customer situation: Enter", "", "{Enter}", Efeito::Fecha, ""},
                {"customer situation: Alt+M", "", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
            },
            situacao);
        // Used below as the opener of a further window: the entry opens the closing by F5, and the
        // closing opens the totals by F2 or the release by F4. The rows thus act on the third
        // window, and the two behind it are closed afterwards, innermost first.
        const auto fechamento = PelaTecla(VendasPED(), "EdtCodPro", "{F5}", [this](ui::Form& f) { ComItem(f); });
        RodaTabela(
            {
                {"products' totals: Esc", "", "{Esc}", Efeito::Fecha, ""},
                {"products' totals: Alt+M", "", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
            },
            PelaTecla(fechamento, "DBGridFormas", "{F2}"));
        LinhaTecla libera{"release: Enter in the password", "EdtSenha", "1234{Enter}", Efeito::Fecha, ""};
        // The user is filled in beforehand, so the row tests only that Enter in the password
        // accepts the release and closes the window.
        libera.antes = [](ui::Form& f) { dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, "EdtUsuario"))->SetText("ADM"); };
        RodaTabela(
            {
                {"release: Enter in the user", "EdtUsuario", "ADM{Enter}", Efeito::Foco, "EdtSenha"},
                libera,
                {"release: Alt+M", "EdtUsuario", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                {"release: Esc", "EdtUsuario", "{Esc}", Efeito::Fecha, ""},
            },
            PelaTecla(fechamento, "DBGridFormas", "{F4}"));
    });
}

}  // namespace
}  // namespace pos
