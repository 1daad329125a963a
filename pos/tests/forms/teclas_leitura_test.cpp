// Key rows of the sale screen and its checkout read again against the
// running windows: the commands a document open refuses, the cancellation
// answered Sim, the touch row's twins of the keys, and the checkout's keys
// that must do nothing.
#include "pos/tests/forms/teclas.h"

#include "pos/consultas/consultas_dav.h"
#include "pos/forms/fecha_venda.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/mesas.h"
#include "pos/forms/pre_venda.h"
#include "pos/forms/self_service.h"
#include "pos/forms/troco_forms.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"

#include <platform/sys/ini.h>

#include <filesystem>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasLeitura : public testing::TeclasPDV {
protected:
    static TFrmVendasCaixa& Tela(ui::Form& f) { return dynamic_cast<TFrmVendasCaixa&>(f); }
    static fechamento::TFrmFechaVenda& Checkout(ui::Form& f) { return dynamic_cast<fechamento::TFrmFechaVenda&>(f); }
    testing::AbreJanela Vendas() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("M001")(naJanela);
            VoltaAoMenu();
        };
    }
    static void Desfaz(ui::Form& f) {
        if (Venda().CodVenda > 0) Tela(f).Venda_.CancelaTudo(false);
        Tela(f).SetTag(4);
    }
    static void Vende(ui::Form& f) {
        Tela(f).EdtCodBarra->SetFocus();
        EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
    }
    // A row run on the screen with one item sold first.
    static LinhaTecla ComVenda(LinhaTecla l) {
        const auto antes = l.antes;
        l.antes = [antes](ui::Form& f) {
            Vende(f);
            if (antes) antes(f);
        };
        return l;
    }
    // One item sold and the sale closed by the quick sale (Ctrl+F), what it shows answered.
    void FechaUmaVenda() {
        Vendas()([&](ui::Form& f) {
            Vende(f);
            auto vistos = std::make_shared<std::vector<std::string>>();
            Registra(vistos, 6)(f);
            EXPECT_TRUE(ui::automation::SendKeys("{Ctrl+F}"));
            DescartaModaisAlem(0);
            EXPECT_EQ(Venda().CodVenda, 0) << "the quick sale left the sale open";
            Desfaz(f);
            Fecha(f);
        });
    }
    // The programs Alt+P and Alt+N start, as (file name, arguments).
    struct Iniciados {
        std::vector<std::pair<std::string, std::vector<std::string>>> lista;
    };
    static std::function<void(ui::Form&)> GuardaInicios(std::shared_ptr<Iniciados> r) {
        return [r](ui::Form& f) {
            r->lista.clear();
            Tela(f).Venda_.Executar = [r](const std::string& exe, const std::vector<std::string>& args) {
                r->lista.emplace_back(exe, args);
            };
        };
    }
};

TEST_F(TeclasLeitura, TelaDeVendas) {
    // The sale files' folder, so that Ctrl+I answers.
    platform::sys::TIniFile(platform::sys::FindFileNoCase(home.Path(), "PafEcf.ini"))
        .WriteString("ConfiguracaoLocal", "PastaArqVendas", home.Path() + "vendas/");
    NoPrograma([&](Programa&) {
        AbreODia();
        auto iniciados = std::make_shared<Iniciados>();
        const auto inicia = [iniciados](const char* tecla, const char* exe, bool comVenda) {
            LinhaTecla l{std::string("sale: ") + tecla + (comVenda ? " with a sale" : " with no document"),
                         "EdtCodBarra", tecla, Efeito::Confere, ""};
            l.antes = GuardaInicios(iniciados);
            l.confere = [iniciados, exe, comVenda](ui::Form&) -> std::string {
                if (comVenda) return iniciados->lista.empty() ? "" : "started " + iniciados->lista[0].first;
                if (iniciados->lista.size() != 1) return "started " + std::to_string(iniciados->lista.size());
                const auto& [arquivo, args] = iniciados->lista[0];
                const std::string nome = arquivo.substr(arquivo.find_last_of("/\\") + 1);
                if (nome != exe) return "started " + arquivo;
                if (args.size() != 3 || args[0] != "ADM" || args[2] != "1") return "the wrong command line";
                return "";
            };
            return comVenda ? ComVenda(l) : l;
        };
        // F10 answered Sim: ADM authorises, the sale row and its items cancelled, the screen free.
        LinhaTecla cancela = Dialogo("sale: F10 answered Sim cancels the sale", "EdtCodBarra", "{F10}",
                                     "Confirma cancelamento da venda?", true);
        const auto texto = cancela.confere;
        cancela.confere = [this, texto](ui::Form& f) -> std::string {
            if (std::string r = texto(f); !r.empty()) return r;
            if (Venda().CodVenda != 0) return "the sale still open";
            return Um("SELECT CANCELADA_VEN || '/' || (SELECT MIN(VENDA_CANCELADA) FROM ITENS_VENDA I WHERE I.COD_VEN "
                      "= V.COD_VEN) FROM VENDAS V WHERE COD_VEN = (SELECT MAX(COD_VEN) FROM VENDAS)") == "1/1"
                       ? ""
                       : "the sale's rows not cancelled";
        };
        // Alt+M with a sale open shows nothing (a window would fail the row).
        LinhaTecla menu{"sale: Alt+M with a sale", "EdtCodBarra", "{Alt+M}", Efeito::Foco, "EdtCodBarra"};
        // The touch row's F1 tries to close; the close check keeps a sale's screen.
        LinhaTecla f1 = Dialogo("sale: F1's button with a sale", "EdtCodBarra", "", "Venda Aberta");
        f1.mouse = [](ui::Form& f) { Tela(f).imgF1->Click(); };
        const auto aviso = f1.confere;
        f1.confere = [aviso](ui::Form& f) -> std::string {
            if (std::string r = aviso(f); !r.empty()) return r;
            return f.Showing() && Venda().CodVenda > 0 ? "" : "the screen closed with the sale";
        };
        // The touch row's F5 opens the checkout as the key does.
        LinhaTecla f5{"sale: F5's button with a sale", "EdtCodBarra", "", Efeito::Confere, ""};
        auto abriu = std::make_shared<std::string>();
        f5.antes = [this, abriu](ui::Form&) {
            abriu->clear();
            OnNextModal([abriu](ui::Form& c) {
                *abriu = c.Caption();
                c.SetModalResult(ui::mrCancel);
            });
        };
        f5.mouse = [](ui::Form& f) { Tela(f).imgF5->Click(); };
        f5.confere = [abriu](ui::Form&) {
            return *abriu == "Fechamento da Venda" ? "" : "opened \"" + *abriu + "\"";
        };
        // The item echoed on the screen coupon under its header.
        LinhaTecla cupom{"sale: Enter in the code echoes the item", "EdtCodBarra", "7896006711117{Enter}",
                         Efeito::Confere, ""};
        cupom.confere = [](ui::Form& f) -> std::string {
            const std::string t = Tela(f).MemoItens->Text();
            for (const char* linha : {"                C U P O M  F I S C A L", "ITEM CÓDIGO            DESCRIÇÃO",
                                      "QTD.  UND.   VL.UNIT(  R$)      ST      VL.ITEM(  R$)",
                                      "------------------------------------------------------", "1   07896006711117 "})
                if (t.find(linha) == std::string::npos) return std::string("no line \"") + linha + "\" in:\n" + t;
            return "";
        };
        // The touch row's DAV button: the menu of the three documents, and its rows by the arrows.
        const auto dav = [](ui::Form& f) { Tela(f).imgF3->Click(); };
        LinhaTecla menuDav{"sale: the DAV button with no document", "EdtCodBarra", "", Efeito::Foco, "StringGrid"};
        menuDav.mouse = dav;
        menuDav.confere = [](ui::Form& f) {
            auto& g = *Tela(f).StringGrid;
            const std::string r = g.Cells(0, 0) + "|" + g.Cells(0, 1) + "|" + g.Cells(0, 2);
            return r == "PRE VENDA  [Ctrl + P]|ORÇAMENTO  [Ctrl + O] |IMPRIMIR DAV  [Ctrl + D]" ? "" : "rows " + r;
        };
        LinhaTecla orcamento{"sale: the DAV menu's second row", "StringGrid", "{Down}{Enter}", Efeito::Foco,
                             "EdtAuxVenda"};
        orcamento.antes = [](ui::Form& f) { Tela(f).MenuDAV(); };
        orcamento.confere = [](ui::Form& f) {
            return Tela(f).LabelAuxVenda->Caption() == "Número do Orçamento" ? "" : Tela(f).LabelAuxVenda->Caption();
        };
        LinhaTecla imprime{"sale: the DAV menu's third row", "StringGrid", "{Down}{Down}{Enter}", Efeito::Abre,
                           "Consulta de Orçamento"};
        imprime.antes = orcamento.antes;
        LinhaTecla davVenda{"sale: the DAV button with a sale", "EdtCodBarra", "", Efeito::Foco, "EdtCodBarra"};
        davVenda.mouse = dav;
        davVenda.confere = [](ui::Form& f) { return Tela(f).StringGrid->Visible() ? "the menu shown" : ""; };
        // Ctrl+F and F5 with no sale: no checkout (a window would fail the row).
        LinhaTecla semVenda{"sale: Ctrl+F and F5 with no sale", "EdtCodBarra", "{Ctrl+F}{F5}", Efeito::Foco,
                            "EdtCodBarra"};
        // Alt+V's window by the keys: an unknown seller refused on leaving the code; OK takes
        // another and the screen names it.
        const std::string outro = Um("SELECT MAX(COD_VEND) FROM VENDEDOR");
        const std::string nome = Um("SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = " + outro);
        LinhaTecla vendedor{"sale: Alt+V's OK names the seller", "EdtCodBarra", "{Alt+V}", Efeito::Confere, ""};
        vendedor.antes = [this, outro](ui::Form&) {
            OnNextModal([outro](ui::Form& s) {
                auto& sel = dynamic_cast<consultas::TfrmSelVend&>(s);
                sel.cod_vend->SetFocus();
                sel.cod_vend->SetText(outro);
                EXPECT_TRUE(ui::automation::SendKeys("{Tab}"));
                sel.Button1->Click();
            });
        };
        vendedor.confere = [nome](ui::Form& f) {
            const std::string a = Tela(f).Atendido->Caption();
            // Two lines, as the seller's text breaks them.
            return a == "Atendido por : \n" + nome ? "" : "the screen shows " + a;
        };
        LinhaTecla desconhecido = Dialogo("seller choice: an unknown seller", "cod_vend", "9999{Tab}",
                                          "Vendedor não cadastrado");
        const auto respondeVend = desconhecido.antes;
        desconhecido.antes = [respondeVend](ui::Form& s) {
            dynamic_cast<consultas::TfrmSelVend&>(s).cod_vend->SetText("");
            respondeVend(s);
        };
        RodaTabela({desconhecido}, PelaTecla(Vendas(), "EdtCodBarra", "{Alt+V}", {}, Desfaz));
        RodaTabela(
            {
                vendedor,
                menuDav,
                orcamento,
                imprime,
                ComVenda(davVenda),
                semVenda,
                cupom,
                ComVenda(cancela),
                ComVenda(menu),
                ComVenda(Dialogo("sale: Ctrl+I with a sale", "EdtCodBarra", "{Ctrl+I}", "Venda Aberta")),
                inicia("{Alt+P}", "MVBalcao.exe", false),
                inicia("{Alt+N}", "MVNFe.exe", false),
                inicia("{Alt+N}", "MVNFe.exe", true),
                ComVenda(f1),
                ComVenda(f5),
                {"sale: Alt+M's button with no document", "EdtCodBarra", "", Efeito::Abre, "FrmMenuFiscal", "", 0, {},
                 {}, [](ui::Form& f) { Tela(f).imgALT_M->Click(); }},
            },
            Vendas(), Desfaz);
    }, {"UPDATE CAIXA SET IMPRIME_FICHA = 'N', TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The checkout's keys that must change nothing, and Page Down in a checkout the
// touch row opened (no F5 pressed: it confirms).
TEST_F(TeclasLeitura, Checkout) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // The checkout opened by `abre` on the screen with one item.
        const auto fechamento = [this](std::function<void(ui::Form&)> abre) {
            return [this, abre](const std::function<void(ui::Form&)>& naJanela) {
                Vendas()([&](ui::Form& f) {
                    Vende(f);
                    OnNextModal([&](ui::Form& c) {
                        // What the checkout's show posted (its editor on its row) comes before the keys.
                        ProcessEvents();
                        naJanela(c);
                    });
                    abre(f);
                    Desfaz(f);
                    Fecha(f);
                });
            };
        };
        const auto pelaTecla = fechamento([](ui::Form&) { EXPECT_TRUE(ui::automation::SendKeys("{F5}")); });
        const auto peloBotao = fechamento([](ui::Form& f) { Tela(f).imgF5->Click(); });

        LinhaTecla f9{"checkout: F9 twice", "EdtValorForma", "{F9}{F9}", Efeito::Confere, ""};
        f9.confere = [](ui::Form& f) { return Checkout(f).Fechamento.opVale ? "the voucher still on" : ""; };
        // A payment typed negative in the grid is refused with "Não é permitido pagamento negativo!" and
        // the row keeps its value: typed by the keys in fecha_venda_test and TeclasLeitura4.
        // F4 with ADM a supervisor: the percentage typed over its 0,00, 10% of 27,90.
        RodaTabela({f9,
                    {"checkout: F4 then a percentage", "EdtValorForma", "{F4}10{Enter}", Efeito::Valor, "2,79",
                     "EdtValorDesconto"},
                    {"checkout: a minus in the percentage", "EdtValorForma", "{F4}-10{Enter}", Efeito::Mensagem,
                     "Valor do Desconto não pode ser negativo"}},
                   pelaTecla);

        // Page Down confirms: the sale closed, the change window (0,00: none) not shown.
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla pgdn{"checkout: Page Down when the button opened it", "EdtValorForma", "{PgDn}", Efeito::Fecha,
                        ""};
        pgdn.antes = Registra(vistos, 2);
        pgdn.confere = [this](ui::Form&) {
            DescartaModaisAlem(0);
            return Venda().CodVenda == 0 ? "" : "the sale still open";
        };
        RodaTabela({pgdn}, peloBotao);

        // Another currency by the keys alone: Enter proposes the amount and moves on, Enter on
        // "Efetua Pagamento" pays it (recorded in reais as cash).
        LinhaTecla moeda{"currency: Enter to the end pays", "cbbMoedas", "{Enter}{Enter}{Enter}", Efeito::Confere, ""};
        moeda.confere = [](ui::Form&) {
            return Venda().TotalPagoVenda > Currency() ? ""
                                                       : "nothing paid (" + Venda().TotalPagoVenda.ToString() + ")";
        };
        RodaTabela({moeda}, PelaTecla(pelaTecla, "EdtValorForma", "{F10}"));

        // Split payment (F8 with the default row emptied) among `pessoas`.
        const auto divide = PelaTecla(pelaTecla, "", "{F8}", [](ui::Form& f) {
            Checkout(f).EntraGrade(0);
            EXPECT_TRUE(ui::automation::SendKeys("0{Enter}"));
        });
        const auto pessoas = [](const char* n) {
            return [n](ui::Form& f) { dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, "edtNumPessoas"))->SetText(n); };
        };
        LinhaTecla segunda{"split: the first of two pays", "edtNumPessoas", "{Enter}13,95{Enter}", Efeito::Confere, ""};
        segunda.antes = pessoas("2");
        segunda.confere = [](ui::Form& f) -> std::string {
            if (!f.Showing()) return "closed after one of two";
            const std::string c = dynamic_cast<fechamento::TfrmDivide&>(f).lblPessoa->Caption();
            return c == "Pessoa 2" ? "" : "the label says " + c;
        };
        LinhaTecla iniciou = Dialogo("split: F3 once someone paid", "edtNumPessoas", "{Enter}13,95{Enter}{F3}",
                                     "Iniciou Pagamentos");
        const auto avisa = iniciou.antes;
        iniciou.antes = [avisa, pessoas](ui::Form& f) {
            pessoas("2")(f);
            avisa(f);
        };
        LinhaTecla reinicia{"split: F3 before any payment", "edtNumPessoas", "{Enter}{F3}", Efeito::Valor, "1",
                            "edtNumPessoas"};
        reinicia.antes = pessoas("3");
        reinicia.confere = [](ui::Form&) {
            return ui::testing::NomeDoFoco() == "edtNumPessoas" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela(
            {
                segunda,
                iniciou,
                reinicia,
                {"split: more than the share shows the change", "edtNumPessoas", "{Enter}30{Enter}", Efeito::Abre,
                 "frmTroco"},
            },
            divide);
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2",
        "UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = 10, DESCONTO_TOTAL_VENDA = 'S'"});
}

// The fiscal menu from the main window: its buttons in their order, its status
// bar, the production table's file by Enter, and the printer's functions
// doing nothing on a station whose sales print no coupon.
TEST_F(TeclasLeitura, MenuFiscal) {
    NoPrograma([&](Programa& p) {
        const auto menu = Modal([&p] { p.FrmPadraoPafECf->F000->Click(); });
        LinhaTecla botoes{"fiscal menu: its buttons and status bar", "", "", Efeito::Foco, "BtnLX"};
        botoes.confere = [](ui::Form& f) -> std::string {
            auto& m = dynamic_cast<TFrmMenuFiscal&>(f);
            std::string r;
            for (ui::Button* b : {m.BtnLX, m.BtnLMFC, m.BtnLMFS, m.BtnEspelhoMFD, m.BtnArquivoMFD, m.BtnIdentificacao,
                                  m.BtnVendasPeriodo, m.BtnTransfMesa, m.BtnProducao, m.btnParametros,
                                  m.btnRegistrosPafEcf})
                r += b->Caption() + "|";
            if (r != "LX|LMFC|LMFS|Arq. MF|Arq. MFD|Identificação PAF-ECF|Vendas do Período|Transf. Mesas|"
                     "Tab.Índice Técnico Produção|Parametros de Configuração|Registros do PAF-ECF|")
                return "the buttons " + r;
            return m.StatusBar1->SimpleText() == "ESC p/Sair" ? "" : "the status bar " + m.StatusBar1->SimpleText();
        };
        // The station's "C:\\PAF_ECF\\" as the data folder maps it.
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla producao{"fiscal menu: Enter on Tab.Índice Técnico Produção", "BtnProducao", "{Enter}",
                            Efeito::Confere, ""};
        producao.antes = Registra(vistos, 1);
        producao.confere = [this, vistos](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            const std::string fim = "PAF_ECF/TabelaProducao.TXT gerado com sucesso!";
            const std::string t = vistos->empty() ? "" : vistos->front();
            if (t.rfind("Arquivo ", 0) != 0 || t.size() < fim.size() || t.compare(t.size() - fim.size(), fim.size(), fim))
                return "said \"" + t + "\"";
            const std::string arquivo = t.substr(8, t.size() - 8 - std::string(" gerado com sucesso!").size());
            return std::filesystem::exists(arquivo) ? "" : "no file " + arquivo;
        };
        std::vector<LinhaTecla> linhas{botoes, producao};
        // No printer in use: the printer's five functions do nothing (a window would fail the row).
        if (!p.Fiscal || p.Fiscal->SemImpressora())
            for (const char* b : {"BtnLX", "BtnEspelhoMFD", "BtnIdentificacao", "BtnTransfMesa", "btnParametros"})
                linhas.push_back({std::string("fiscal menu: Enter on ") + b + " with no printer", b, "{Enter}",
                                  Efeito::Foco, b});
        RodaTabela(linhas, menu);
    });
}

// The NFC-e manager's menu rows from its menu row: "Configurar NFC-e" asks
// before it restarts (Esc answers Não and nothing runs), "Alterar número de
// sequência" asks the technician's password, "Pesquisa por faixa" the numbers.
TEST_F(TeclasLeitura, GerenciadorNFCe) {
    NoPrograma([&](Programa&) {
        const auto peloMenu = [this](ui::MenuItem* TfrmGerenciador::*item) {
            return [this, item](const std::function<void(ui::Form&)>& naJanela) {
                PeloMenu("G1")([&](ui::Form& g) {
                    OnNextModal([&](ui::Form& q) { naJanela(q); });
                    (dynamic_cast<TfrmGerenciador&>(g).*item)->Click();
                    Fecha(g);
                });
            };
        };
        LinhaTecla pergunta{"manager: Configurar NFC-e asks", "", "", Efeito::Valor,
                            "Para configurar o sistema será necessário reinicilizar, deseja continuar ?", "Label1"};
        pergunta.confere = [](ui::Form& f) -> std::string {
            if (f.Caption() != "Reconfiguração de sistema") return "titled " + f.Caption();
            // A confirmation with its question icon.
            auto* icone = dynamic_cast<ui::Label*>(ui::testing::ControleDe(f, "ICOQ"));
            return icone && icone->Caption() == "?" ? "" : "no question icon";
        };
        LinhaTecla nao{"manager: Esc in its question answers Não", "", "{Esc}", Efeito::Fecha, ""};
        nao.confere = [](ui::Form& f) { return f.ModalResult() == ui::mrNo ? "" : "not answered Não"; };
        RodaTabela({pergunta, nao}, peloMenu(&TfrmGerenciador::C1));
        RodaTabela({{"manager: Alterar número de sequência asks the password", "", "", Efeito::Valor, "Senha", "Label1"},
                    {"manager: Esc in the password", "Edit1", "{Esc}", Efeito::Fecha, ""}},
                   peloMenu(&TfrmGerenciador::A1));
        RodaTabela({{"manager: Pesquisa por faixa asks the numbers", "", "", Efeito::Valor, "Notas", "Label1"}},
                   peloMenu(&TfrmGerenciador::P1));
    });
}

// The tables screen's blocking and deleting keys: Ctrl+F blocks the shown
// table (and a blocked table takes no item), Ctrl+D in the grid asks first.
TEST_F(TeclasLeitura, TelaDeMesas) {
    platform::sys::TIniFile(platform::sys::FindFileNoCase(home.Path(), "dovuzazodav.ini"))
        .WriteString("ConfiguracaoLocal", "SINCRONIZA_XML", "S");
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto mesas = [](ui::Form& f) -> TFrmMesas& { return dynamic_cast<TFrmMesas&>(f); };
        const auto mesa5 = [this, mesas](ui::Form& f) {
            mesas(f).EdtMesa->SetFocus();
            Messages().Answer(ui::IDYES);
            EXPECT_TRUE(ui::automation::SendKeys("5{Enter}"));
            Messages().ClearAnswers();
        };
        // The block read and lifted again, so the next rows find table 5 free.
        const auto bloqueio = [this] {
            const std::string b = Um("SELECT COALESCE(BLOQUEADO, 'N') FROM MESAS_ADICIONAIS WHERE DESCRICAO = '000005' "
                                     "AND COD_EMP = 1");
            Sql({"UPDATE MESAS_ADICIONAIS SET BLOQUEADO = 'N' WHERE DESCRICAO = '000005'"});
            return b;
        };
        LinhaTecla bloqueia{"tables: Ctrl+F blocks the shown table", "EdtCodPro", "{Ctrl+F}", Efeito::Confere, ""};
        bloqueia.antes = mesa5;
        bloqueia.confere = [bloqueio](ui::Form&) { return bloqueio() == "S" ? "" : "the table not blocked"; };
        LinhaTecla libera{"tables: Ctrl+F twice frees it", "EdtCodPro", "{Ctrl+F}{Ctrl+F}", Efeito::Confere, ""};
        libera.antes = mesa5;
        libera.confere = [bloqueio](ui::Form&) { return bloqueio() == "N" ? "" : "the table still blocked"; };
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla recusa{"tables: a blocked table takes no item", "EdtCodPro", "{Ctrl+F}2702{Enter}{Enter}",
                          Efeito::Confere, ""};
        const auto registra = Registra(vistos, 1);
        recusa.antes = [mesa5, registra](ui::Form& f) {
            mesa5(f);
            registra(f);
        };
        recusa.confere = [this, vistos, bloqueio, mesas](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            bloqueio();
            if (vistos->empty() || vistos->front() != "Mesa bloqueada!")
                return "said \"" + (vistos->empty() ? std::string() : vistos->front()) + "\"";
            return mesas(f).DBGrid1->RowCount() > 1 ? "an item posted" : "";
        };
        LinhaTecla exclui{"tables: Ctrl+D in the grid asks", "MostraMesas", "{Ctrl+D}", Efeito::Mensagem,
                          "Deseja Excluir as Mesa Selecionadas?"};
        exclui.resposta = ui::IDNO;
        // F10: ADM authorises, Sim cancels the open account; with no table it names the fault.
        auto avisos = std::make_shared<std::vector<std::string>>();
        LinhaTecla cancela{"tables: F10 answered Sim cancels the account", "EdtCodPro", "{F10}", Efeito::Confere, ""};
        const auto registraAviso = Registra(avisos, 1);
        cancela.antes = [this, mesa5, registraAviso](ui::Form& f) {
            mesa5(f);
            Messages().Answer(ui::IDYES);
            registraAviso(f);
        };
        cancela.confere = [this, avisos](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            Messages().ClearAnswers();
            if (avisos->empty() || avisos->front() != "O lançamento da mesa selecionada foi cancelado! ")
                return "said \"" + (avisos->empty() ? std::string() : avisos->front()) + "\"";
            return Um("SELECT COUNT(*) FROM CONTA_CLIENTE WHERE CONTA = 5 AND STATUS = 0") == "0" ? ""
                                                                                                : "the account still open";
        };
        LinhaTecla item{"tables: Delete in the items asks", "", "{Delete}", Efeito::Mensagem,
                        "Confirma o Cancelamento do Item?"};
        item.resposta = ui::IDNO;
        item.antes = [mesa5, mesas](ui::Form& f) {
            mesa5(f);
            mesas(f).EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}{Enter}"));
            mesas(f).DBGrid1->SetFocus();
            mesas(f).DBGrid1->SetRow(1);
        };
        RodaTabela({bloqueia, libera, recusa, exclui, item,
                    Dialogo("tables: F10 with no table", "EdtMesa", "{F10}",
                            "Nenhuma mesa válida está selecionada, por favor selecione a mesa!"),
                    cancela},
                   PeloMenu("A1"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The ticket reprint (Ctrl+R on a register that prints tickets): Enter in the
// last sales asks before it prints, Esc closes.
TEST_F(TeclasLeitura, ReimpressaoDeFicha) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // One sale closed, so the list has a row.
        FechaUmaVenda();
        LinhaTecla ultima{"ticket reprint: shown on the last sale and its items", "", "", Efeito::Confere, ""};
        ultima.confere = [this](ui::Form& f) -> std::string {
            auto& r = dynamic_cast<gerenciador::TfrmConsVendaFicha&>(f);
            const std::string venda = Um("SELECT MAX(COD_VEN) FROM VENDAS WHERE CANCELADA_VEN = 0");
            if (r.QVendas->Row() != 1 || r.QVendas->Cells(0, 1) != venda)
                return "on row " + std::to_string(r.QVendas->Row()) + ", the last sale " + venda;
            return r.QItens->Cells(0, 1).empty() ? "no items shown" : "";
        };
        RodaTabela(
            {
                ultima,
                Dialogo("ticket reprint: Enter in the sales", "DBGrid1", "{Enter}", "Deseja imprimir a ficha?", false),
                {"ticket reprint: Esc", "DBGrid1", "{Esc}", Efeito::Fecha, ""},
            },
            PelaTecla(Vendas(), "EdtCodBarra", "{Ctrl+R}", {}, Desfaz));
    }, {"UPDATE CAIXA SET IMPRIME_FICHA = 'S', TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The sales consult of the main window: shown on the period, the search kinds'
// empty keys, the unknown customer, Enter between the controls, the
// cancellation's question.
TEST_F(TeclasLeitura, ConsultaDeVendas) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto tipo = [](const char* item) {
            return [item](ui::Form& f) {
                auto& c = dynamic_cast<gerenciador::TFrmConsVendas&>(f);
                c.ComboCons->SetItemIndex(c.ComboCons->Items().IndexOf(item));
                c.ComboCons->OnChange(*c.ComboCons);
            };
        };
        const auto com = [](LinhaTecla l, std::function<void(ui::Form&)> antes) {
            l.antes = [antes, proprio = l.antes](ui::Form& f) {
                antes(f);
                if (proprio) proprio(f);
            };
            return l;
        };
        LinhaTecla inicio{"sales consult: shown on the period", "", "", Efeito::Foco, "EdtDataIni"};
        inicio.confere = [](ui::Form& f) {
            const auto& c = dynamic_cast<gerenciador::TFrmConsVendas&>(f);
            return c.ComboCons->Text() == "DATA" ? "" : "the kind " + c.ComboCons->Text();
        };
        // A sale of the day to cancel.
        FechaUmaVenda();
        // Leaving an unknown customer's code by the keys: the box, and the focus back on the code.
        const auto desconhecido = [](const char* tecla) {
            LinhaTecla l{std::string("sales consult: an unknown customer left by ") + tecla, "EdtCodCli",
                         std::string("99999") + tecla, Efeito::Mensagem, "Cliente não Cadastrado"};
            l.confere = [](ui::Form&) {
                return ui::testing::NomeDoFoco() == "EdtCodCli" ? "" : "the focus on " + ui::testing::NomeDoFoco();
            };
            return l;
        };
        LinhaTecla cancela = Dialogo("sales consult: Cancelar Venda asks", "BtnOK", "{Enter}",
                                     "Tem certeza que deseja cancelar essa venda?", false);
        cancela.mouse = [](ui::Form& f) { dynamic_cast<gerenciador::TFrmConsVendas&>(f).btnCancelar->Click(); };
        RodaTabela(
            {
                inicio,
                {"sales consult: Enter in the start date", "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
                com({"sales consult: Ok with no sale code", "BtnOK", "{Enter}", Efeito::Mensagem, "Digite o código da Venda"},
                    tipo("CÓDIGO")),
                com({"sales consult: the code takes digits", "EdtCodigo", "a1b", Efeito::Valor, "1", "EdtCodigo"},
                    tipo("CÓDIGO")),
                com({"sales consult: Ok with no COO", "BtnOK", "{Enter}", Efeito::Mensagem, "Digite o COO do Cupom"}, tipo("COO")),
                com({"sales consult: Ok with no CCF", "BtnOK", "{Enter}", Efeito::Mensagem, "Digite o CCF do Cupom"}, tipo("CCF")),
                com({"sales consult: Ok with no invoice number", "BtnOK", "{Enter}", Efeito::Mensagem,
                     "Digite o Número da Nota Fiscal"},
                    tipo("NOTA FISCAL")),
                com(desconhecido("{Tab}"), tipo("CLIENTE")),
                com(desconhecido("{Enter}"), tipo("CLIENTE")),
                cancela,
            },
            PeloMenu("C1"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The pre-sale consult's "&Cancelar" on the pre-sale found by its PAF
// sequence: a closed one and a cancelled one refused with their texts, an
// open one asked first.
TEST_F(TeclasLeitura, ConsultaDePreVenda) {
    NoPrograma([&](Programa&) {
        AbreODia();
        std::vector<std::string> sql;
        for (const auto& [cod, status] : {std::pair{911, 1}, std::pair{912, 2}, std::pair{913, 0}}) {
            const std::string c = std::to_string(cod);
            sql.push_back("INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, DATA_PRE, COD_CLI, COD_VEND, COD_TPV, STATUS_PRE, "
                          "SENHA_FECHAR_VENDA, SEQUENCIA_PAF, TOTAL_PRE) VALUES (" + c + ", 1, CURRENT_DATE, 1, 1, 1, " +
                          std::to_string(status) + ", '" + c + "', " + c + ", 27.90)");
        }
        Sql(sql);
        const auto cancela = [this](const char* seq, std::string texto, bool pergunta) {
            LinhaTecla l{std::string("pre-sale consult: Cancelar on pre-sale ") + seq, "", "", Efeito::Confere, ""};
            auto vistos = std::make_shared<std::vector<std::string>>();
            const auto registra = Registra(vistos, 1, [](ui::Form& d) {
                if (auto* dd = dynamic_cast<common::TfrmDialog*>(&d)) dd->NaoClick();
                else d.SetModalResult(ui::mrCancel);
            });
            l.antes = [seq, registra](ui::Form& f) {
                auto& c = dynamic_cast<TFrmConsPreVenda&>(f);
                c.ComboCons->SetItemIndex(0);
                c.ComboConsChange();
                c.EdtCons->SetText(seq);
                c.BtnOk->Click();
                registra(f);
            };
            l.mouse = [](ui::Form& f) { dynamic_cast<TFrmConsPreVenda&>(f).BotaoCancelar->Click(); };
            l.confere = [this, vistos, texto, pergunta](ui::Form&) -> std::string {
                DescartaModaisAlem(0);
                const std::string visto = vistos->empty() ? "" : vistos->front();
                if (visto != texto) return "said \"" + visto + "\"";
                // Answered Não: the open pre-sale stays open.
                if (pergunta && Um("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = 913") != "0")
                    return "the pre-sale changed";
                return "";
            };
            return l;
        };
        RodaTabela(
            {
                cancela("911", "Pre-Venda Fechada,   não pode ser Cancelada", false),
                cancela("912", "Pre-Venda cancelada", false),
                cancela("913", "Confirma o Cancelamento da Pre_Venda 913 ?", true),
            },
            PeloMenu("M007"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The self-service tab by the keys to its end: an unknown product refused,
// an item saved, F4 closing the tab back to the tab field.
TEST_F(TeclasLeitura, SelfService) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto tela = [](ui::Form& f) -> TFrmSelfService& { return dynamic_cast<TFrmSelfService&>(f); };
        const auto comanda = [tela](ui::Form& f) {
            tela(f).EdtConta->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("{Enter}"));
        };
        LinhaTecla desconhecido = Dialogo("self-service: an unknown product", "EdtCodPro", "99999{Tab}",
                                          "Produto não Cadastrado");
        desconhecido.antes = [comanda, proprio = desconhecido.antes](ui::Form& f) {
            comanda(f);
            proprio(f);
        };
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla novo{"self-service: F4 with an item closes the tab", "EdtCodPro", "{F4}", Efeito::Foco, "EdtConta"};
        const auto registra = Registra(vistos, 2);
        novo.antes = [this, comanda, tela, registra](ui::Form& f) {
            comanda(f);
            tela(f).EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("2702{Tab}"));
            tela(f).BtnGravar->Click();
            EXPECT_GT(tela(f).DBGrid1->RowCount(), 1) << "no item saved";
            registra(f);
        };
        novo.confere = [this, vistos, tela](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            std::string r;
            for (const auto& v : *vistos) r += "[" + v + "] ";
            // No tab: nothing is saved nor listed until the next one opens.
            return tela(f).BtnGravar->Enabled() || tela(f).DBGrid1->Enabled() ? "the tab still open " + r : "";
        };
        // No tab open: the whole item line and the grid take nothing, the tab field has the focus.
        LinhaTecla semComanda{"self-service: no tab, the item line disabled", "EdtConta", "", Efeito::Confere, ""};
        semComanda.confere = [tela](ui::Form& f) -> std::string {
            TFrmSelfService& t = tela(f);
            std::string r;
            for (ui::Control* c : std::initializer_list<ui::Control*>{t.EdtCodPro, t.EdtQuant, t.BtnConsPro, t.BtnGravar,
                                                                      t.BtnCancelar, t.DBGrid1})
                if (c->Enabled()) r += c->Name() + " enabled ";
            return r;
        };
        RodaTabela({semComanda, desconhecido, novo}, PeloMenu("SelfService1"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

}  // namespace
}  // namespace pos
