// Key tables of the fiscal documents' windows: the fiscal menu and the forms
// its buttons open, the readings and the printer's programming forms of the
// main window, the NFC-e manager and its windows, the TEF administration.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/ecf_programacao.h"
#include "pos/forms/tef_forms.h"
#include "pos/forms/leituras_mf.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"

#include <platform/sys/paths.h>

#include <filesystem>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasFiscal : public testing::TeclasPDV {
protected:
    // The fiscal menu as the main window's "Menu Fiscal" opens it.
    testing::AbreJanela MenuFiscal() {
        return Modal([this] { P().FrmPadraoPafECf->F000->Click(); });
    }
    // A button of the fiscal menu pressed by Enter opens its window.
    testing::AbreJanela PeloMenuFiscal(const char* botao) { return PelaTecla(MenuFiscal(), botao, "{Enter}"); }
};

// The fiscal menu: Esc, and each of its buttons that opens a window.
TEST_F(TeclasFiscal, MenuFiscal) {
    NoPrograma([&](Programa&) {
        RodaTabela(
            {
                {"fiscal menu: Esc", "BtnLMFC", "{Esc}", Efeito::Fecha, ""},
                {"fiscal menu: LMFC", "BtnLMFC", "{Enter}", Efeito::Abre,
                 "^Leitura de Memória Fiscal Completa \\(LMFC\\)"},
                {"fiscal menu: LMFS", "BtnLMFS", "{Enter}", Efeito::Abre,
                 "^Leitura de Memória Fiscal Simplificaca \\(LMFS\\)"},
                {"fiscal menu: Arq. MFD", "BtnArquivoMFD", "{Enter}", Efeito::Abre, "^Arquivo MFD"},
                {"fiscal menu: Vendas do Período", "BtnVendasPeriodo", "{Enter}", Efeito::Abre, "FrmVendasPeriodo"},
                {"fiscal menu: Registros do PAF-ECF", "btnRegistrosPafEcf", "{Enter}", Efeito::Abre,
                 "frmRegistrosDoPafEcf"},
            },
            MenuFiscal());

        // The readings of the fiscal memory: Esc; the counters take digits.
        LinhaTecla crz{"fiscal memory reading: the counters take digits", "EdtCRZInicial", "a1b", Efeito::Valor, "1",
                       "EdtCRZInicial"};
        crz.antes = [](ui::Form& f) { dynamic_cast<TFrmLMF&>(f).RdgCRZ->SetChecked(true); };
        RodaTabela({{"fiscal memory reading: Esc", "", "{Esc}", Efeito::Fecha, ""}, crz}, PeloMenuFiscal("BtnLMFC"));
        // "Adicionar" of the partial page: the product lookup with Tag 888.
        LinhaTecla adicionar{"registers file: Adicionar opens the product lookup", "Button1", "{Enter}", Efeito::Abre,
                             "FrmConsProd"};
        adicionar.antes = [](ui::Form& f) {
            dynamic_cast<TfrmRegistrosDoPafEcf&>(f).PageControl1->SetActivePageIndex(1);
        };
        RodaTabela({{"MFD file: Esc", "", "{Esc}", Efeito::Fecha, ""}}, PeloMenuFiscal("BtnArquivoMFD"));
        RodaTabela({{"sales of the period: Esc", "", "{Esc}", Efeito::Fecha, ""}}, PeloMenuFiscal("BtnVendasPeriodo"));
        // ...and the product chosen there by Enter joins the partial list; Deletar takes it out again.
        const auto escolhe = [this](ui::Form& f) {
            dynamic_cast<TfrmRegistrosDoPafEcf&>(f).PageControl1->SetActivePageIndex(1);
            OnNextModal([](ui::Form&) { EXPECT_TRUE(ui::automation::SendKeys("REFRIGERANTE{Enter}{Enter}")); });
        };
        const auto linhas = [](ui::Form& f) {
            return dynamic_cast<TfrmRegistrosDoPafEcf&>(f).DBGrid1->RowCount() - 1;  // below the titles
        };
        LinhaTecla junta{"registers file: the product chosen joins the list", "Button1", "{Enter}", Efeito::Confere, ""};
        junta.antes = escolhe;
        junta.confere = [linhas](ui::Form& f) -> std::string {
            auto& r = dynamic_cast<TfrmRegistrosDoPafEcf&>(f);
            if (linhas(f) != 1) return std::to_string(linhas(f)) + " rows in the list";
            return r.DBGrid1->Cells(1, 1).find("REFRIGERANTE") != std::string::npos ? "" : "another product listed";
        };
        LinhaTecla deleta{"registers file: Deletar takes it out", "Button2", "{Enter}", Efeito::Confere, ""};
        deleta.antes = [escolhe](ui::Form& f) {
            escolhe(f);
            auto& r = dynamic_cast<TfrmRegistrosDoPafEcf&>(f);
            r.Button1->Click();
            r.DBGrid1->SetRow(1);
        };
        LinhaTecla vazia = Dialogo("registers file: Gerar Arquivo with no product", "Button3", "{Enter}",
                                   "Você precisa selecionar ao menos um produto!");
        vazia.antes = [proprio = vazia.antes](ui::Form& f) {
            dynamic_cast<TfrmRegistrosDoPafEcf&>(f).PageControl1->SetActivePageIndex(1);
            proprio(f);
        };
        deleta.confere = [linhas](ui::Form& f) {
            return linhas(f) == 0 ? std::string() : std::to_string(linhas(f)) + " rows left";
        };
        RodaTabela(
            {
                {"registers file: Esc", "", "{Esc}", Efeito::Fecha, ""},
                adicionar,
                junta,
                deleta,
                vazia,
            },
            PeloMenuFiscal("btnRegistrosPafEcf"));
    });
}

// The fiscal menu's other buttons: the production table's file ends with its
// notice, the payment means and the movement per printer open their forms;
// the payment means' keys (shown on the first date, Esc, "&Sair"); the sales of
// the period's (shown on the first date, OK's refusal, "&Sair").
TEST_F(TeclasFiscal, MenuFiscalArquivosEMeios) {
    NoPrograma([&](Programa& p) {
        p.DM->config.PastaPAF = dados.Path() + "paf/";
        const std::string arquivo = platform::sys::IncludeTrailingPathDelimiter(dados.Path() + "paf") + "TabelaProducao.TXT";
        RodaTabela(
            {
                Dialogo("fiscal menu: Tab.Índice Técnico Produção", "BtnProducao", "{Enter}",
                        "Arquivo " + arquivo + " gerado com sucesso!"),
                {"fiscal menu: Meios de Pagamento", "btnMeiosPagamento", "{Enter}", Efeito::Abre, "FrmMeiosPagamento"},
                {"fiscal menu: Movimento por ECF", "btnMovimentoPorECF", "{Enter}", Efeito::Abre, "FrmMovimentoPorECF"},
            },
            MenuFiscal());
        EXPECT_TRUE(platform::sys::FileExists(arquivo)) << arquivo;
        RodaTabela(
            {
                {"payment means: shown on the first date", "", "", Efeito::Foco, "EdtInicio"},
                {"payment means: Esc", "EdtInicio", "{Esc}", Efeito::Fecha, ""},
                {"payment means: Enter on Sair", "BtnSair", "{Enter}", Efeito::Fecha, ""},
            },
            PeloMenuFiscal("btnMeiosPagamento"));
        // The sales of the period: shown on the first date; OK refuses a last date before it, the focus on the last.
        LinhaTecla datas = Dialogo("sales of the period: the last date before the first", "BtnOK", "{Enter}",
                                   "A data final não pode ser menor que a data inicial");
        datas.antes = [proprio = datas.antes](ui::Form& f) {
            auto* ini = dynamic_cast<ui::DateTimePicker*>(ui::testing::ControleDe(f, "EdtDataIni"));
            dynamic_cast<ui::DateTimePicker*>(ui::testing::ControleDe(f, "EdtDataFin"))->SetDate(ini->Date() - 1);
            proprio(f);
        };
        datas.confere = [proprio = datas.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return ui::testing::NomeDoFoco() == "EdtDataFin" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela(
            {
                {"sales of the period: shown on the first date", "", "", Efeito::Foco, "EdtDataIni"},
                datas,
                {"sales of the period: Enter on Sair", "BtnSair", "{Enter}", Efeito::Fecha, ""},
            },
            PeloMenuFiscal("BtnVendasPeriodo"));
    });
}

// The readings' forms to the end of their checks: by reduction and by date
// (shown on the first field, OK's refusals, "&Sair"), the MFD file (shown on
// the first date, the COO range takes digits, "&Sair").
TEST_F(TeclasFiscal, LeiturasAteOFim) {
    NoPrograma([&](Programa&) {
        LinhaTecla menor = Dialogo("readings by reduction: a final below the initial", "BtnOk", "{Enter}",
                                   "A redução final não pode ser menor que a inicial");
        menor.antes = [proprio = menor.antes](ui::Form& f) {
            auto& r = dynamic_cast<TFrmLMFRed&>(f);
            r.EdtRedIni->SetText("5");
            r.EdtRedFin->SetText("3");
            proprio(f);
        };
        RodaTabela(
            {
                {"readings by reduction: shown on the initial", "", "", Efeito::Foco, "EdtRedIni"},
                Dialogo("readings by reduction: OK with none", "BtnOk", "{Enter}", "Digite a Redução Inicial e a Final"),
                menor,
                {"readings by reduction: Enter on Sair", "BtnCancelar", "{Enter}", Efeito::Fecha, ""},
            },
            PeloMenu("L003"));
        LinhaTecla datas = Dialogo("readings by date: the last date before the first", "BtnOk", "{Enter}",
                                   "A data final não pode ser menor que a data inicial");
        datas.antes = [proprio = datas.antes](ui::Form& f) {
            auto& d = dynamic_cast<TFrmLMFData&>(f);
            d.EdtDataFin->SetDate(d.EdtDataIni->Date() - 1);
            proprio(f);
        };
        RodaTabela(
            {
                {"readings by date: shown on the first date", "", "", Efeito::Foco, "EdtDataIni"},
                datas,
                {"readings by date: Enter on Sair", "BtnCancelar", "{Enter}", Efeito::Fecha, ""},
            },
            PeloMenu("L004"));
        LinhaTecla coo{"MFD file: the COO range takes digits", "EdtCOOInicial", "a1b", Efeito::Valor, "1", "EdtCOOInicial"};
        coo.antes = [](ui::Form& f) { dynamic_cast<TFrmEspelhoMFD&>(f).RdgCRZ->SetChecked(true); };
        RodaTabela(
            {
                {"MFD file: shown on the first date", "", "", Efeito::Foco, "EdtDataIni"},
                coo,
                {"MFD file: Enter on Sair", "BtnSair", "{Enter}", Efeito::Fecha, ""},
            },
            PeloMenuFiscal("BtnArquivoMFD"));
    });
}

// The main window's readings and the printer's programming forms: Esc
// closes all but the daylight-saving form, "&Menu Fiscal" or F10 the menu.
TEST_F(TeclasFiscal, LeiturasEProgramacao) {
    NoPrograma([&](Programa&) {
        for (const auto& [item, nome] : {std::pair{"L003", "readings by reduction"}, std::pair{"L004", "readings by date"},
                                        std::pair{"L011", "tax rates"},
                                        std::pair{"ProgramarRelatriogerencial1", "management report"}}) {
            const std::string n = nome;
            RodaTabela(
                {
                    {n + ": Esc", "", "{Esc}", Efeito::Fecha, ""},
                    {n + ": Enter on Menu Fiscal", "BtnMenuFiscal", "{Enter}", Efeito::Abre, "FrmMenuFiscal"},
                },
                PeloMenu(item));
        }
        RodaTabela(
            {
                {"daylight saving: Esc does not close", "", "{Esc}", Efeito::Confere, ""},
                {"daylight saving: Enter on Menu Fiscal", "BtnMenuFiscal", "{Enter}", Efeito::Abre, "FrmMenuFiscal"},
            },
            PeloMenu("L009"));
        RodaTabela(
            {
                {"management report: the index takes digits", "EdtIndice", "a1b", Efeito::Valor, "1", "EdtIndice"},
            },
            PeloMenu("ProgramarRelatriogerencial1"));
        RodaTabela(
            {
                {"coupon cancellation: Esc", "", "{Esc}", Efeito::Fecha, ""},
                {"coupon cancellation: F10", "", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
            },
            PeloMenu("L006"));
    });
}

// The NFC-e manager from its menu row: the number takes digits, "Filtrar"
// lists, "Fechar o Gerenciador" closes; the accounting console and the XML
// synchronisation it opens; the pending sends' "Fechar".
TEST_F(TeclasFiscal, GerenciadorNFCe) {
    NoPrograma([&](Programa&) {
        const auto gerenciador = [](ui::Form& f) -> TfrmGerenciador& { return dynamic_cast<TfrmGerenciador&>(f); };
        LinhaTecla sincroniza{"manager: its menu's XML synchronisation", "", "", Efeito::Abre, "^Sincronização de XMLs emitidos"};
        sincroniza.mouse = [gerenciador](ui::Form& f) { gerenciador(f).E1->Click(); };
        LinhaTecla filtra{"manager: Enter on Filtrar", "BtnOk", "{Enter}", Efeito::Valor, "0", "edtNota"};
        RodaTabela(
            {
                {"manager: the number takes digits", "edtNota", "a1b", Efeito::Valor, "1", "edtNota"},
                filtra,
                {"manager: Enter on Gereciador Contábil", "BtnGerOnvio", "{Enter}", Efeito::Abre, "FrmGerOnvio"},
                sincroniza,
                {"manager: Enter on Fechar o Gerenciador", "AdvGlowButton9", "{Enter}", Efeito::Fecha, ""},
            },
            PeloMenu("G1"));

        // The synchronisation's folder list: Space ticks the current folder, the arrows leave the boxes alone.
        const auto copia = [this, gerenciador](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("G1")([&](ui::Form& g) {
                OnNextModal([&](ui::Form& c) { naJanela(c); });
                gerenciador(g).E1->Click();
                Fecha(g);
            });
        };
        LinhaTecla espaco{"XML synchronisation: Space ticks the folder", "CheckListBox1", " ", Efeito::Confere, ""};
        auto marcado = std::make_shared<std::string>();
        // A folder added by "Adicionar Caminho" (the folder dialog answered) to have a box.
        espaco.antes = [this, marcado](ui::Form& f) {
            auto& c = dynamic_cast<gerenciador::TfCopiaXML&>(f);
            std::filesystem::create_directories(home.Path() + "xmls/NFCe");
            OnNextFileDialog(home.Path() + "xmls");
            c.Button2->Click();
            c.CheckListBox1->SetRow(1);
            *marcado = c.CheckListBox1->Cells(0, 1);
        };
        espaco.confere = [marcado](ui::Form& f) {
            const std::string agora = dynamic_cast<gerenciador::TfCopiaXML&>(f).CheckListBox1->Cells(0, 1);
            return agora != *marcado ? "" : "the box did not change";
        };
        RodaTabela({espaco}, copia);

        // The pending sends, shown by the data module's check when a sale is pending.
        Sql({"UPDATE CAIXA SET NFCE_SERIE = 1",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
             "INUTILIZADA, CANCELADA_VEN, OFFLINE) VALUES (9101, 1, 1, CURRENT_DATE, 1, 1, '', 'N', 0, 0, 1)"});
        // As the check opens it once the station is online (the guard is the system's connection state).
        const auto pendentes = Modal([] {
            gerenciador::TfEnvioPendentes f;
            f.VerificaPendentes(platform::sys::Date());
        });
        RodaTabela(
            {
                {"pending sends: Esc does nothing", "AdvGlowButton9", "{Esc}", Efeito::Confere, ""},
                {"pending sends: Enter on Fechar", "AdvGlowButton9", "{Enter}", Efeito::Fecha, ""},
            },
            pendentes);
    });
}

// The card-payment client's dialogs as the host's handlers show them: the
// menu (Enter chooses, Esc cancels), the field (Enter confirms the visible
// edit, Esc cancels, a month/year refused), the message window (Esc asks to
// interrupt the wait).
TEST_F(TeclasFiscal, DialogosTEF) {
    NoPrograma([&](Programa& p) {
        auto item = std::make_shared<int>(-1);
        const auto menu = Modal([&p, item] {
            fechamento::TFrmMenuTEF::Mostra(nullptr, *p.DM, "Escolha uma opção", {"CREDITO", "DEBITO"}, {}, *item);
        });
        LinhaTecla escolhe{"TEF menu: Enter chooses", "ListBox1", "{Down}{Enter}", Efeito::Fecha, ""};
        escolhe.confere = [](ui::Form& f) { return f.ModalResult() == ui::mrOk ? "" : "not chosen"; };
        RodaTabela(
            {
                {"TEF menu: shown on the list", "", "", Efeito::Foco, "ListBox1"},
                escolhe,
                {"TEF menu: Esc", "ListBox1", "{Esc}", Efeito::Fecha, ""},
            },
            menu);
        EXPECT_EQ(*item, 1) << "the second option chosen by the keys";

        const auto campo = [&p, this](checkout::TCampoTEF tipo) {
            return Modal([&p, tipo] {
                std::string resposta;
                fechamento::TFrmCampoTEF::Mostra(nullptr, *p.DM, "Informe", tipo, resposta);
            });
        };
        LinhaTecla texto{"TEF field: Enter confirms the text", "Edit2", "ABC{Enter}", Efeito::Fecha, ""};
        texto.confere = [](ui::Form& f) { return f.ModalResult() == ui::mrOk ? "" : "not confirmed"; };
        RodaTabela(
            {
                {"TEF field: shown on the text", "", "", Efeito::Foco, "Edit2"},
                texto,
                {"TEF field: Esc", "Edit2", "{Esc}", Efeito::Fecha, ""},
            },
            campo(checkout::TCampoTEF::Texto));
        RodaTabela(
            {
                {"TEF field: shown on the month/year", "", "", Efeito::Foco, "EdtData"},
                Dialogo("TEF field: a month past 12", "EdtData", "1325{Enter}", "Data Inválida! "),
            },
            campo(checkout::TCampoTEF::MesAno));
    });
}

}  // namespace
}  // namespace pos
