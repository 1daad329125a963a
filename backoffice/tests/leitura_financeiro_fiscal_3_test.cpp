// Product, price and fiscal windows read again against their running form: the
// rows a second reading found missing, pressed on the back office as a clerk
// meets each window (from its main menu row or ribbon button).
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/products/cadastro_produto_form.h>
#include <backoffice/products/files/file_forms.h>
#include <backoffice/stock/consultas_forms.h>
#include <backoffice/stock/historico_produto_forms.h>
#include <backoffice/products/labels/label_forms.h>

#include <platform/net/tests/free_port.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/ui/dialogs.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/mouse.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
namespace aut = platform::ui::automation;
namespace lb = backoffice::products::labels;
namespace pr = backoffice::products;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraFinanceiroFiscal3 : public EstacaoTeclas {
protected:
    // A row's check: each control shows its text (or begins with it, `prefixo`).
    static Juizo Mostram(std::vector<std::pair<const char*, std::string>> esperados, bool prefixo = false) {
        return [esperados, prefixo](ui::Form& f) -> std::string {
            for (const auto& [c, v] : esperados) {
                const std::string t = Texto(f, c);
                if (prefixo ? t.rfind(v, 0) != 0 : t != v) return std::string(c) + " shows \"" + t + "\", not \"" + v + "\"";
            }
            return "";
        };
    }
    // The product register on the demo's product 2702, chosen through its lookup (F7, F2), altered
    // (F8) when asked, on the page of that caption.
    Passo NaPagina2702(std::string pagina, bool altera) {
        return [this, pagina, altera](ui::Form& j) {
            Focus(Controle(j, "EdtNome"));
            Teclas("{F7}")(j);
            EscolheNaConsulta("2702", "CÓDIGO")(j);
            Teclas(altera ? "{F2}{F8}" : "{F2}")(j);
            ProcessEvents();
            Clica(pagina);
        };
    }
    // The products' IBPT rates, to see that a failed refresh changed none.
    std::string Aliquotas() {
        return Um("SELECT LIST(COD_PRO || ':' || COALESCE(ALIQ_IBPT_NAC, -1) || '/' || COALESCE(ALIQ_IBPT_IMP, -1), ' ') "
                  "FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)");
    }
    // The station's table address in configlocal.ini ("" removes it).
    static void EnderecoIBPT(const std::string& url) {
        platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "configlocal.ini"));
        if (url.empty()) ini.DeleteKey("IBPT", "URLDownload");
        else ini.WriteString("IBPT", "URLDownload", url);
    }
    // The refresh's first tick, as its timer gives it: until a message shows (3 s at most).
    void PrimeiroPasso() {
        const auto n = Messages().Shown().size();
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (Messages().Shown().size() == n && std::chrono::steady_clock::now() < fim) {
            ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

// "Atualiza Produtos" (the ribbon's "Atualiza Tabela IBPT"): a download that fails, without
// an address or from one that does not answer, is said and leaves the window up with every
// product as it was; Esc closes it.
TEST_F(LeituraFinanceiroFiscal3, IbptRefreshFailedDownloadKeepsTheWindow) {
    const char* J = "Atualiza Produtos";
    const std::string antes = Aliquotas();
    auto ficou = [this, antes](std::string inicio) {
        return [this, antes, inicio](ui::Form& f) -> std::string {
            const std::string m = Messages().Shown().empty() ? "" : Messages().Last().text;
            if (m.rfind(inicio, 0) != 0) return "the message \"" + m + "\"";
            if (!f.Showing() || f.ModalResult() != ui::mrNone) return "the window closed after the failure";
            return Aliquotas() == antes ? "" : "a product's rates changed";
        };
    };
    EnderecoIBPT("");
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, [this](ui::Form&) { PrimeiroPasso(); },
             ficou("URL do arquivo .csv não foi informado em \"URLDownload!\"")},
            // Esc, once the failure was said.
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0, [this](ui::Form&) { PrimeiroPasso(); }},
        },
        DoBotao("btnIBPT"));
    EnderecoIBPT("https://127.0.0.1:" + std::to_string(platform::net::testing::FreeLoopbackPort()) + "/tabela.csv");
    RodaTabela({{J, "", "", Efeito::Confere, "", {}, 0, [this](ui::Form&) { PrimeiroPasso(); }, ficou("Erro ao baixar a tabela IBPT: ")}},
               DoBotao("btnIBPT"));
    EnderecoIBPT("");
}

// Utilitários > Etiquetas, read again: the queue's buttons off while it is empty, Enter through the
// entry, the description from "Desc.Cupom", a short code with letters, "&Sair", and the layout and
// the description source kept for the next opening.
TEST_F(LeituraFinanceiroFiscal3, LabelQueueReadAgain) {
    const char* J = "Relatório de Etiqueta";
    Sql("DELETE FROM ETIQUETA");
    auto desligados = [](ui::Form& f) -> std::string {
        auto& e = dynamic_cast<lb::TFrmRelEtiqueta&>(f);
        for (auto* b : {e.BtnImp, e.BtnExc, e.BtnLimpar})
            if (b->Enabled()) return b->Name() + " enabled on an empty queue";
        return "";
    };
    auto cupom = [](ui::Form& f) { dynamic_cast<lb::TFrmRelEtiqueta&>(f).RdgImp->SetItemIndex(1); };
    const std::string descCupom = Um("SELECT TRIM(DESC_CUPOM) FROM PRODUTO WHERE COD_PRO = 2702");
    RodaTabela(
        {
            // Shown on an empty queue: Imprimir, Excluir and Limpar off, the focus on the code, quantity 1.
            {J, "", "", Efeito::Foco, "EdtCodPro", {}, 0, {}, desligados},
            {J, "", "", Efeito::Valor, "1", "EdtQuant"},
            // Enter moves on from the quantity and the description.
            {J, "EdtQuant", "{Enter}", Efeito::Foco, "EdtDescEtiqueta"},
            // "Desc.Cupom": the product's coupon text in the name and the description.
            {J, "EdtCodPro", "2702{Tab}", Efeito::Valor, descCupom, "EdtDescEtiqueta", 0, cupom,
             [descCupom](ui::Form& f) {
                 const std::string n = dynamic_cast<lb::TFrmRelEtiqueta&>(f).EdtNomePro->Text();
                 return n == descCupom ? "" : "the name shows \"" + n + "\"";
             }},
            // A short code with letters is no product code.
            {J, "EdtCodPro", "12AB{Tab}", Efeito::Mensagem, "Erro ao Buscar o Produto", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtCodPro" ? "" : "the focus not back on the code"; }},
            // "Limpar" answered Yes: the queue empty, its buttons off again.
            {J, "", "", Efeito::Mensagem, "Confirma a Exclusão?", {}, ui::IDYES,
             [](ui::Form&) {
                 aut::SendKeys("2702{Tab}");
                 aut::Click("BtnOK");
             },
             desligados, "BtnLimpar"},
            // "&Imprimir" on the 107 x 37 mm matrix labels: a line of quantity 3 prints three labels on the
            // station's matrix printer (its path in the settings).
            {J, "", "", Efeito::Mensagem, "Confirma a Impressão?", {}, ui::IDYES,
             [](ui::Form& f) {
                 auto& e = dynamic_cast<lb::TFrmRelEtiqueta&>(f);
                 std::remove((Home() + "matricial.prn").c_str());
                 platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"))
                     .WriteString("ConfiguracaoLocal", "CaminhoImpressora", Home() + "matricial.prn");
                 Focus(*e.EdtCodPro);
                 aut::SendKeys("2702{Tab}");
                 e.EdtQuant->SetText("3");
                 e.BtnOK->Click();
                 e.RdgEtq->SetItemIndex(0);
             },
             [this](ui::Form&) -> std::string {
                 std::ifstream in(Home() + "matricial.prn", std::ios::binary);
                 std::stringstream t;
                 t << in.rdbuf();
                 const std::string texto = t.str();
                 std::size_t n = 0;
                 for (std::size_t i = 0; (i = texto.find("R$ 4,50", i)) != std::string::npos; ++i) ++n;
                 Sql("DELETE FROM ETIQUETA");
                 return n == 3 ? "" : std::to_string(n) + " labels printed";
             },
             "BtnImp"},
            // The code's hint names its keys.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 const std::string h = Controle(f, "EdtCodPro").Hint();
                 return h == "Pressione F2 para Consultar ou F3 para Cadastrar Produto" ? "" : "the hint \"" + h + "\"";
             }},
            {J, "", "{Alt+s}", Efeito::Fecha, ""},
            // Closed on the 35 x 60 clothing layout with the coupon text ...
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0,
             [](ui::Form& f) {
                 auto& e = dynamic_cast<lb::TFrmRelEtiqueta&>(f);
                 e.RdgEtq->SetItemIndex(4);
                 e.RdgImp->SetItemIndex(1);
             }},
            // ... opens on them again.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 auto& e = dynamic_cast<lb::TFrmRelEtiqueta&>(f);
                 return e.RdgEtq->ItemIndex() == 4 && e.RdgImp->ItemIndex() == 1 ? "" : "the layout or the source not kept";
             }},
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0,
             [](ui::Form& f) {
                 auto& e = dynamic_cast<lb::TFrmRelEtiqueta&>(f);
                 e.RdgEtq->SetItemIndex(0);
                 e.RdgImp->SetItemIndex(0);
             }},
        },
        DoMenu("R137"));
}

// "Configuração de etiquetas" as the queue's "&Imprimir" opens it for a clothing layout: its
// defaults, the logo edit hidden for 35 x 60, "Apagar Imagen", a test print that fails said with
// its reason and the print button off as "Erro...", one that passes readying it, the queue printed, and Esc.
TEST_F(LeituraFinanceiroFiscal3, ClothingLabelSetUpReadAgain) {
    const char* J = "Configuração de etiquetas";
    auto pelaFila = [this](int layout) {
        return DeOutra(DoMenu("R137"), [this, layout](ui::Form& f) {
            auto& e = dynamic_cast<lb::TFrmRelEtiqueta&>(f);
            Sql("DELETE FROM ETIQUETA");
            Focus(*e.EdtCodPro);
            aut::SendKeys("2702{Tab}");
            e.BtnOK->Click();
            e.RdgEtq->SetItemIndex(layout);
            Messages().Answer(ui::IDYES);  // "Confirma a Impressão?"
            e.BtnImp->Click();
        });
    };
    auto cfg = [](ui::Form& f) -> lb::TfrmConfigETQ& { return dynamic_cast<lb::TfrmConfigETQ&>(f); };
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [cfg](ui::Form& f) -> std::string {
                 auto& c = cfg(f);
                 if (c.TipoEtiqueta != 3) return "TipoEtiqueta " + std::to_string(c.TipoEtiqueta);
                 if (c.cbModelo->Text() != "etqPpla" || c.cbPorta->Text() != "LPT1") return "not etqPpla on LPT1";
                 if (!c.Logo->Visible()) return "the logo edit hidden for 50 x 70";
                 return c.Imp->Caption() == "Clique Testar" ? "" : "the print button says " + c.Imp->Caption();
             }},
            {J, "", "", Efeito::Valor, "", "Logo", 0, Poe("Logo", "/nada/logo.bmp"), {}, "Button1"},
            {J, "", "", Efeito::Confere, "", {}, 0,
             [cfg](ui::Form& f) { cfg(f).cbPorta->SetText(Home() + "sem-pasta/etiqueta.prn"); },
             [this, cfg](ui::Form& f) -> std::string {
                 const std::string m = Messages().Shown().empty() ? "" : Messages().Last().text;
                 if (m.rfind("Erro ao imprimir teste!\r", 0) != 0 || m.size() <= 24) return "the message \"" + m + "\"";
                 auto& c = cfg(f);
                 return c.Imp->Caption() == "Erro..." && !c.Imp->Enabled() ? "" : "the print button not off as Erro...";
             },
             "Button2"},
            // A port that takes the test: the print button ready; it prints the queue.
            {J, "", "", Efeito::Confere, "", {}, 0,
             [cfg](ui::Form& f) { cfg(f).cbPorta->SetText(Home() + "etiqueta_teste.prn"); },
             [cfg](ui::Form& f) -> std::string {
                 auto& c = cfg(f);
                 return c.Imp->Caption() == "Imprimir Etiq." && c.Imp->Enabled() ? "" : "the print button says " + c.Imp->Caption();
             },
             "Button2"},
            {J, "", "", Efeito::Confere, "", {}, 0,
             [cfg](ui::Form& f) {
                 std::remove((Home() + "etiqueta_fila.prn").c_str());
                 cfg(f).cbPorta->SetText(Home() + "etiqueta_fila.prn");
             },
             [](ui::Form&) -> std::string {
                 std::ifstream in(Home() + "etiqueta_fila.prn", std::ios::binary);
                 std::stringstream t;
                 t << in.rdbuf();
                 return t.str().find("REFRIGERANTE COLA LATA 350ML") != std::string::npos ? "" : "the queue's label not sent";
             },
             "Imp"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
        },
        pelaFila(3));
    RodaTabela({{J, "", "", Efeito::Confere, "", {}, 0, {},
                 [cfg](ui::Form& f) { return cfg(f).Logo->Visible() ? "the logo edit shown for 35 x 60" : ""; }}},
               pelaFila(4));
    Sql("DELETE FROM ETIQUETA");
}

// The product register's page "Fiscal" (a new product from Cadastros > Produto, on the demo's
// Simples Nacional company): the new product's tax defaults, "ST" and its MVA, the regime items the company allows and their presets, the in-state ICMS group
// copied to the other three, and F2 in every ICMS group and CFOP edit.
TEST_F(LeituraFinanceiroFiscal3, ProductSaleTaxesReadAgain) {
    const char* J = "Cadastro de Produto";
    auto cad = [](ui::Form& f) -> pr::TFrmCadProduto& { return dynamic_cast<pr::TFrmCadProduto&>(f); };
    auto fiscal = [](ui::Form&) { Clica("Fiscal"); };
    const std::string icmsD = Um("SELECT PADROES_ICMS_D FROM PARAMETROS WHERE COD_EMP = 1");
    const std::string cfopD = Um("SELECT PADROES_CFOP_D FROM PARAMETROS WHERE COD_EMP = 1");
    auto valores = [](std::vector<std::pair<const char*, std::string>> esperados) { return Mostram(esperados, true); };
    RodaTabela(
        {
            // A new product's taxes: the company's defaults, CST IPI 53, national origin, CSOSN 102,
            // PIS/COFINS 07, exempt with its rates off.
            {J, "", "", Efeito::Confere, "", {}, 0, fiscal,
             [cad, valores, icmsD, cfopD](ui::Form& f) -> std::string {
                 const std::string v = valores({{"EdtICMSContEst", icmsD}, {"EdtICMSCFEst", icmsD},
                                                {"EdtCFOPVEstCont", cfopD}, {"EdtCFOPVEstCF", cfopD},
                                                {"edtcst_ipi", "53"}, {"edtOrig", "0 - Nacional"},
                                                {"edtCSOSN", "102 - Tributada pelo Simples Nacional sem permissão de crédito"},
                                                {"CST_PIS", "07"}, {"CST_COFINS", "07"}})(f);
                 if (!v.empty()) return v;
                 auto& c = cad(f);
                 if (!c.CheckPisCofins->Checked() || c.EdtAliqPis->Enabled() || c.EdtAliqCofins->Enabled())
                     return "not exempt with its rates off";
                 return c.EdtVrAgregContEst->Enabled() ? "the MVA on without ST" : "";
             }},
            // Simples Nacional: "2 - Outros" on, "3 - Tributado" off; CST IPI, Lucro Real and PIS COFINS hidden.
            {J, "", "", Efeito::Confere, "", {}, 0, fiscal,
             [cad](ui::Form& f) -> std::string {
                 auto& c = cad(f);
                 if (!c.rgRegimeItens[2]->Enabled() || c.rgRegimeItens[3]->Enabled()) return "the regime items";
                 if (c.edtcst_ipi->Visible() || c.GrupoLucroReal->Visible() || c.GrupoPisCofins->Visible())
                     return "a Lucro Real control shown";
                 return "";
             }},
            // "ST" turns the MVA on; its MVA left at 0 is said; unchecked, the MVA 0 and off.
            {J, "", "", Efeito::Foco, "EdtVrAgregContEst", {}, 0, Depois(fiscal, [](ui::Form&) { Clica("CheckSTContEst"); }),
             {}, "EdtVrAgregContEst"},
            {J, "EdtVrAgregContEst", "{Tab}", Efeito::Mensagem, "Parâmetro ST está marcado, é necessário digitar valor de MVA",
             {}, 0, Depois(fiscal, [](ui::Form&) { Clica("CheckSTContEst"); })},
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(fiscal, Depois([](ui::Form&) { Clica("CheckSTContEst"); }, Poe("EdtVrAgregContEst", "40,00"))),
             [cad](ui::Form& f) -> std::string {
                 auto& c = cad(f);
                 return c.EdtVrAgregContEst->Value() == 0 && !c.EdtVrAgregContEst->Enabled() ? "" : "the MVA kept or on";
             },
             "CheckSTContEst"},
            // The regime presets: "1 - Isento" and "2 - Outros".
            {J, "", "", Efeito::Confere, "", {}, 0, fiscal,
             valores({{"EdtICMSContEst", "2"}, {"EdtICMSCFFora", "2"}, {"EdtCFOPVEstCont", "5102"},
                      {"EdtCFOPVForaCF", "6102"}, {"EdtCSTContEst", "040"}, {"EdtCSTCFFora", "040"},
                      {"edtOrig", "0 - Nacional"}, {"edtCSOSN", "102 - "}}),
             "rgRegime1"},
            {J, "", "", Efeito::Confere, "", {}, 0, fiscal,
             valores({{"EdtICMSCFEst", "8"}, {"EdtCFOPVEstCF", "5102"}, {"EdtCFOPVForaCont", "6102"},
                      {"EdtCSTContFora", "090"}, {"edtOrig", "0 - Nacional"}, {"edtCSOSN", "102 - "}}),
             "rgRegime2"},
            // "0 - Substituição" of an own production: "ST" checked.
            {J, "", "", Efeito::Confere, "", {}, 0,
             [cad, fiscal](ui::Form& f) {
                 auto& t = *cad(f).ComboTipoProducao;
                 for (int i = 0; i < t.Items().Count(); ++i)
                     if (t.Items()[i] == "PRÓPRIA") t.SetItemIndex(i);
                 fiscal(f);
             },
             [cad, valores](ui::Form& f) -> std::string {
                 const std::string v = valores({{"EdtICMSContEst", "1"}, {"EdtCFOPVEstCont", "5405"},
                                                {"EdtCFOPVForaCont", "6403"}, {"EdtCSTCFEst", "060"},
                                                {"edtCSOSN", "500 - "}})(f);
                 if (!v.empty()) return v;
                 return cad(f).CheckSTContEst->Checked() ? "" : "ST not checked for an own production";
             },
             "rgRegime0"},
            // The in-state taxpayer group typed on a new product goes to the other three.
            {J, "EdtICMSContEst", "{Ctrl+A}8{Tab}", Efeito::Confere, "", {}, 0, fiscal,
             valores({{"EdtICMSCFEst", "8"}, {"EdtICMSContFora", "8"}, {"EdtICMSCFFora", "8"}})},
            // F2 in the other ICMS groups and CFOPs.
            {J, "EdtICMSCFEst", "{F2}", Efeito::Abre, "^Consulta de Grupo de ICMS"},
            {J, "EdtICMSContFora", "{F2}", Efeito::Abre, "^Consulta de Grupo de ICMS"},
            {J, "EdtICMSCFFora", "{F2}", Efeito::Abre, "^Consulta de Grupo de ICMS"},
            {J, "EdtCFOPVEstCF", "{F2}", Efeito::Abre, "^Consulta de CFOP"},
            {J, "EdtCFOPVForaCont", "{F2}", Efeito::Abre, "^Consulta de CFOP"},
            {J, "EdtCFOPVForaCF", "{F2}", Efeito::Abre, "^Consulta de CFOP"},
            {J, "EdtICMSCFFora", "{Ctrl+A}999{Tab}", Efeito::Mensagem, "Grupo de ICMS não Cadastrado"},
            {J, "EdtCFOPVForaCF", "{Ctrl+A}9{Tab}", Efeito::Mensagem, "CFOP não Cadastrado"},
        },
        DoMenu("C007"));
    // Leaving the NCM: its national federal rate from the station's table file, "0" for one it lacks.
    const std::string tabela = platform::sys::IncludeTrailingPathDelimiter(platform::sys::ProgramFolder()) + "tabela.csv";
    std::ofstream(tabela, std::ios::binary)
        << "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;"
           "versao;fonte\r\n"
           "22030000;;0;Cervejas de malte;28,50;30,10;25.00;0.00;01/01/2026;31/12/2026;ABC123;26.1.A;IBPT\r\n";
    RodaTabela({{J, "EdtNCM", "22030000{Tab}", Efeito::Valor, "28,5", "edtAliqIBPTNac", 0, fiscal},
                {J, "EdtNCM", "99999999{Tab}", Efeito::Valor, "0", "edtAliqIBPTNac", 0, fiscal}},
               DoMenu("C007"));
    std::remove(tabela.c_str());
}

// The product register's page "Fiscal - Entrada" on the demo's product 2702, altered: its row made
// at the first showing (no ST, exempt), "ST" and the added value, "Isento Pis/Cofins" and the
// rates, an entry CFOP chosen asking to take its taxes, the ICMS group's name and consult, and the
// edits dropped when the page is left unsaved.
TEST_F(LeituraFinanceiroFiscal3, ProductEntryTaxesReadAgain) {
    const char* J = "Cadastro de Produto";
    Sql("DELETE FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = 2702");
    auto cad = [](ui::Form& f) -> pr::TFrmCadProduto& { return dynamic_cast<pr::TFrmCadProduto&>(f); };
    auto entrada = NaPagina2702("Fiscal - Entrada", true);
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, entrada,
             [this, cad](ui::Form& f) -> std::string {
                 const std::string r = Um("SELECT TEM_SUBSTITUICAO || ISENTO_PIS_COFINS FROM PRODUTO_TRIBUTACOES_ENT "
                                          "WHERE COD_PROD = 2702 AND COD_EMP = 1");
                 if (r != "NS") return "the entry-tax row: " + r;
                 auto& e = cad(f).Ent;
                 if (e.EntAgregDentro->Enabled()) return "the added value on without ST";
                 return e.EntPainelTaxas->Visible() ? "the rates shown while exempt" : "";
             }},
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(entrada, [](ui::Form&) { Clica("Dentro do Estado"); }),
             [cad](ui::Form& f) { return cad(f).Ent.EntAgregDentro->Enabled() ? "" : "the added value off with ST"; },
             "EntST"},
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(entrada, [](ui::Form&) { Clica("Pis/Cofins"); }),
             [cad](ui::Form& f) { return cad(f).Ent.EntPainelTaxas->Visible() ? "" : "the rates hidden after unchecking"; },
             "EntIsento"},
            {J, "EntCfopDentro", "{Down}", Efeito::Mensagem, "Pegar Tributações do CFOP?", {}, ui::IDNO, entrada},
            {J, "", "", Efeito::Valor, "Grupo não Encontrado", "EntNomeIcmsDentro", 0,
             Depois(entrada, [](ui::Form& f) {
                 Focus(Controle(f, "EntIcmsDentro"));
                 Campo(f, "EntIcmsDentro").SetText("999");
                 Teclas("{Tab}")(f);
             })},
            {J, "", "", Efeito::Abre, "FrmConsGRP", {}, 0, entrada, {}, "BtnConsIcmsDentro"},
            // Left for another page unsaved, the edit goes.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(entrada,
                    [](ui::Form&) {
                        Clica("Dentro do Estado");
                        Clica("EntST");
                        Clica("Produto");
                        Clica("Fiscal - Entrada");
                    }),
             [this](ui::Form&) {
                 const std::string r =
                     Um("SELECT TEM_SUBSTITUICAO FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = 2702 AND COD_EMP = 1");
                 return r == "N" ? "" : "the unsaved ST stored: " + r;
             }},
        },
        DoMenu("C007"));
}

// The product register's page "Ultima Compra/Venda" on product 2702 (the demo's sale of one at
// 50,00): the last sale; without purchases the four buttons off; with two, the latest first, the
// buttons by the position, and the substitution tax worked back to the unit price.
TEST_F(LeituraFinanceiroFiscal3, ProductLastPurchaseAndSaleReadAgain) {
    const char* J = "Cadastro de Produto";
    auto pagina = NaPagina2702("Ultima Compra/Venda", false);
    auto mostra = [](std::vector<std::pair<const char*, std::string>> esperados) { return Mostram(esperados); };
    auto botoes = [](bool primeiro, bool anterior, bool proximo, bool ultimo) {
        return [=](ui::Form& f) -> std::string {
            const std::pair<const char*, bool> b[] = {
                {"BtnPrimeiro", primeiro}, {"BtnAnterior", anterior}, {"BtnProximo", proximo}, {"BtnUltimo", ultimo}};
            for (const auto& [n, on] : b)
                if (Controle(f, n).Enabled() != on) return std::string(n) + (on ? " off" : " on");
            return "";
        };
    };
    Sql("DELETE FROM ITENS_ENTRADA WHERE COD_PRO = 2702");
    const std::string ultima = "FROM ITENS_VENDA WHERE COD_VEN = (SELECT MAX(COD_VEN) FROM ITENS_VENDA WHERE COD_PRO = 2702 "
                               "AND COD_EMP = 1 AND CANCELADO = 0 AND VENDA_CANCELADA = 0) AND COD_PRO = 2702";
    // The rows of the last sale (one or more lines of the product): the group shows one of them.
    const std::string linhas = Um("SELECT LIST(CAST(QUANT AS DOUBLE PRECISION) || '/' || CAST(VALOR AS DOUBLE PRECISION), ';') " + ultima);
    auto venda = [linhas](ui::Form& f) -> std::string {
        const std::string mostrada = Texto(f, "LQuantVenda") + " | " + Texto(f, "LUnitVenda");
        std::size_t i = 0;
        while (i <= linhas.size()) {
            const std::size_t j = std::min(linhas.find(';', i), linhas.size());
            const std::string l = linhas.substr(i, j - i);
            const std::size_t b = l.find('/');
            if (b != std::string::npos &&
                mostrada == platform::sys::FormatFloat("0.###", std::stod(l.substr(0, b))) + " UN | " +
                                platform::sys::FormatFloat("#,##0.00", std::stod(l.substr(b + 1))))
                return "";
            i = j + 1;
        }
        return "the last sale shows \"" + mostrada + "\", none of " + linhas;
    };
    RodaTabela({{J, "", "", Efeito::Confere, "", {}, 0, pagina,
                 [mostra, botoes, venda](ui::Form& f) -> std::string {
                     std::string v = venda(f);
                     if (v.empty()) v = mostra({{"LEmpresa", ""}, {"LUnitCompra", ""}})(f);
                     return v.empty() ? botoes(false, false, false, false)(f) : v;
                 }}},
               DoMenu("C007"));
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, NUMNF_ENT, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, FRETE_ENT, "
        "FRETE_INCLUSO, VALOR_ICMS_SUB, ICMS_SUB_INCLUSO, ACRES_ENT, DESC_ENT) "
        "VALUES (9701, 1, 1, '000771', '2026-11-02', '2026-11-03', 500, 0, 'N', 0, 'N', 0, 0)");
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, NUMNF_ENT, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT, FRETE_ENT, "
        "FRETE_INCLUSO, VALOR_ICMS_SUB, ICMS_SUB_INCLUSO, ACRES_ENT, DESC_ENT) "
        "VALUES (9702, 1, 1, '000772', '2026-12-01', '2026-12-02', 1100, 0, 'N', 100, 'S', 0, 0)");
    Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_PRO, QTD_PRO, VALOR_UNIT_PRO, COD_EMP) VALUES (9701, 1, 2702, 100, 4, 1)");
    Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_PRO, QTD_PRO, VALOR_UNIT_PRO, COD_EMP) VALUES (9702, 1, 2702, 200, 5, 1)");
    RodaTabela(
        {
            // The latest entry first: "Última Compra" and "Próxima Compra" off.
            {J, "", "", Efeito::Confere, "", {}, 0, pagina,
             [mostra, botoes](ui::Form& f) -> std::string {
                 const std::string v = mostra({{"LNF", "000772"}, {"LDataEntrada", "02/12/2026"}, {"LUnitCompra", "5,00"},
                                               {"LVlSubTrib", "0,50"}, {"LFrete", "0,00"}})(f);
                 return v.empty() ? botoes(true, true, false, false)(f) : v;
             }},
            {J, "", "", Efeito::Confere, "", {}, 0, pagina,
             [mostra, botoes](ui::Form& f) -> std::string {
                 const std::string v = mostra({{"LNF", "000771"}, {"LUnitCompra", "4,00"}, {"LVlSubTrib", "0,00"}})(f);
                 return v.empty() ? botoes(false, false, true, true)(f) : v;
             },
             "BtnPrimeiro"},
            {J, "", "", Efeito::Confere, "", {}, 0, pagina, mostra({{"LNF", "000771"}}), "BtnAnterior"},
            // Moved onto the last one (not past it): all four on; past it, the last two off.
            {J, "", "", Efeito::Confere, "", {}, 0, pagina,
             [mostra, botoes](ui::Form& f) -> std::string {
                 const std::string v = mostra({{"LNF", "000772"}})(f);
                 return v.empty() ? botoes(true, true, true, true)(f) : v;
             },
             "BtnPrimeiro ; BtnProximo"},
            {J, "", "", Efeito::Confere, "", {}, 0, pagina,
             [mostra, botoes](ui::Form& f) -> std::string {
                 const std::string v = mostra({{"LNF", "000772"}})(f);
                 return v.empty() ? botoes(true, true, false, false)(f) : v;
             },
             "BtnPrimeiro ; BtnProximo ; BtnProximo"},
        },
        DoMenu("C007"));
    Sql("DELETE FROM ITENS_ENTRADA WHERE COD_ENT IN (9701, 9702)");
    Sql("DELETE FROM ENTRADAS WHERE COD_ENT IN (9701, 9702)");
}

// Utilitários > Exportar/Importar Produto: its opening, the exchange file written and read back, the
// collector's price file, the counted quantities read in (both questions, a bar code with leading
// zeros, a zero quantity and an unknown code passed over) and their report, "&Sair" and Esc.
TEST_F(LeituraFinanceiroFiscal3, ProductExportImportReadAgain) {
    const char* J = "Exportar/Importar Produto";
    namespace fl = backoffice::products::files;
    auto ler = [](const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        std::stringstream t;
        t << in.rdbuf();
        return t.str();
    };
    const std::string troca = Home() + "produto_troca.txt";
    const std::string contagem = Home() + "contagem.txt";
    std::ofstream(contagem, std::ios::binary) << "07894900011517,2.5\r\n7891000100103,0\r\n123,1\r\n";
    ui::FileDialog::SetHook([contagem](const ui::FileDialog&) { return std::optional<std::string>(contagem); });
    Sql("DELETE FROM PRODUTOS_COLETADOS");
    // The column catalogue is filled outside the program: the product's code, name and price.
    Sql("DELETE FROM TABELAS_CAMPOS");
    Sql("INSERT INTO TABELAS_CAMPOS (CODIGO, NOME_TABELA, NOME_CAMPO, TIPO_CAMPO) VALUES (1, 'PRODUTO', 'COD_PRO', 'I')");
    Sql("INSERT INTO TABELAS_CAMPOS (CODIGO, NOME_TABELA, NOME_CAMPO, TIPO_CAMPO) VALUES (2, 'PRODUTO', 'NOME_PRO', 'S')");
    Sql("INSERT INTO TABELAS_CAMPOS (CODIGO, NOME_TABELA, NOME_CAMPO, TIPO_CAMPO) VALUES (3, 'PRODUTO', 'VALOR_PRO', 'N')");
    // The collector's folder, as its software leaves it.
    std::filesystem::create_directories(std::filesystem::path(fl::ArquivoColetor()).parent_path());
    ComRelatorios();
    auto rdg = [](int i) { return [i](ui::Form& f) { dynamic_cast<ui::RadioGroup&>(Controle(f, "RDG")).SetItemIndex(i); }; };
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 auto& e = dynamic_cast<fl::TFrmExpImpProduto&>(f);
                 if (e.Pages->ActivePageIndex() != 0 || e.RDG->ItemIndex() != 0) return "not on Produto / Exportar";
                 return e.EdtCod->Text().empty() && e.GBTabela->Caption() == "Tabela" ? "" : "the table group not clear";
             }},
            // "&OK" exporting, then importing the same file.
            {J, "", "{Alt+o}", Efeito::Mensagem, "Processo Concluído", {}, 0, Poe("Arquivo", troca),
             [ler, troca](ui::Form&) {
                 const std::string t = ler(troca);
                 return t.find("PRODUTO;2702;REFRIGERANTE COLA LATA 350ML;4,50;\r\n") != std::string::npos
                            ? ""
                            : "no line of product 2702 in the file: " + t.substr(0, 300);
             }},
            {J, "", "{Alt+o}", Efeito::Mensagem, "Processo Concluído", {}, 0,
             Depois(Poe("Arquivo", troca), Depois(rdg(1), [this](ui::Form&) {
                        Sql("UPDATE PRODUTO SET NOME_PRO = 'X' WHERE COD_PRO = 2702");
                    })),
             [this](ui::Form&) {
                 const std::string n = Um("SELECT NOME_PRO FROM PRODUTO WHERE COD_PRO = 2702");
                 return n == "REFRIGERANTE COLA LATA 350ML" ? "" : "the name read back as " + n;
             }},
            // The collector's price file: the 13-digit bar code, 14 characters of the coupon text, the price in 9.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [this, ler](ui::Form&) {
                 const std::string t = ler(fl::ArquivoColetor());
                 return t.find("7894900011517REFRIGERANTE L     4,50") != std::string::npos
                            ? ""
                            : fl::ArquivoColetor() + ": " + t.substr(0, 80) + " / " + (Messages().Shown().empty() ? "" : Messages().Last().text);
             },
             "Coletor ; Button1"},
            // The counts: No to the first question reads nothing.
            {J, "", "", Efeito::Mensagem, "Confirma a Importação?", {}, ui::IDNO, {},
             [this](ui::Form&) { return Um("SELECT COUNT(*) FROM PRODUTOS_COLETADOS") == "0" ? "" : "counts read"; },
             "Coletor ; BtnColetados"},
            {J, "", "", Efeito::Mensagem, "Processo Concluido", {}, 0,
             [this](ui::Form&) {
                 Messages().Answer(ui::IDYES);  // "Confirma a Importação?"
                 Messages().Answer(ui::IDYES);  // "Limpar a tabela de Produtos Coletados?"
             },
             [this](ui::Form&) {
                 const std::string r = Um("SELECT LIST(COD_PRO || ':' || QUANT) FROM PRODUTOS_COLETADOS");
                 return r == "2702:2.500" ? "" : "the counts read: " + r;
             },
             "Coletor ; BtnColetados"},
            {J, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Produtos Coletados"),
             "Coletor ; BtnImprimir"},
            {J, "", "{Alt+s}", Efeito::Fecha, ""},
            {J, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("P004"));
    ui::FileDialog::SetHook({});
    Sql("DELETE FROM PRODUTOS_COLETADOS");
    Sql("DELETE FROM TABELAS_CAMPOS");
}

// Consultas > Estoque: the search kinds (the caption, the edit emptied and focused), digits only for
// "CÓDIGO", each kind's search through "&OK", the company's stock against every company's, a product
// without stock rows never listed, and the kind kept for the next opening.
TEST_F(LeituraFinanceiroFiscal3, StockConsultReadAgain) {
    const char* J = "Consulta de Estoque";
    auto cons = [](ui::Form& f) -> backoffice::stock::TFrmConsEstoque& {
        return dynamic_cast<backoffice::stock::TFrmConsEstoque&>(f);
    };
    auto tipo = [](const char* t) { return [t](ui::Form& f) { EscolheTipo(f, t); }; };
    auto lista = [cons](std::string esperado) {
        return [cons, esperado](ui::Form& f) -> std::string {
            auto& q = cons(f).Resultado();
            std::string v;
            if (q.Active())
                for (q.First(); !q.Eof(); q.Next()) v += (v.empty() ? "" : " ") + q.FieldByName("COD_PRO").AsString();
            return v == esperado ? "" : "listed " + v;
        };
    };
    const std::string comEstoque = Um("SELECT LIST(COD_PRO, ' ') FROM (SELECT DISTINCT COD_PRO FROM ESTOQUE WHERE COD_EMP = 1 "
                                      "ORDER BY COD_PRO)");
    const std::string estoque2702 = Um("SELECT CAST(SUM(ESTOQUE) AS NUMERIC(15,3)) FROM ESTOQUE WHERE COD_PRO = 2702 AND COD_EMP = 1");
    Sql("INSERT INTO ESTOQUE (COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2, 2702, 1, 7)");
    RodaTabela(
        {
            {J, "", "", Efeito::Foco, "EdtCod", {}, 0, {},
             [cons](ui::Form& f) -> std::string {
                 auto& c = cons(f);
                 return c.ComboCons->Text() == "CÓDIGO" && c.GB3->Caption() == "Código" ? "" : "not on CÓDIGO";
             }},
            // Digits only for "CÓDIGO".
            {J, "EdtCod", "A2B7C0D2", Efeito::Valor, "2702", "EdtCod"},
            {J, "EdtCod", "2702{Alt+o}", Efeito::Confere, "", {}, 0, {},
             [cons, lista, estoque2702](ui::Form& f) -> std::string {
                 const std::string l = lista("2702")(f);
                 if (!l.empty()) return l;
                 const std::string e = cons(f).Resultado().FieldByName("ESTOQUE").AsString();
                 return std::stod(e) == std::stod(estoque2702) ? "" : "stock " + e + ", not " + estoque2702;
             }},
            // "Todas as Empresas" adds the user's companies only: company 2's 7 are not ADM's.
            {J, "EdtCod", "2702{Alt+o}", Efeito::Confere, "", {}, 0, [](ui::Form&) { Clica("CheckEmp"); },
             [cons, estoque2702](ui::Form& f) -> std::string {
                 const std::string e = cons(f).Resultado().FieldByName("ESTOQUE").AsString();
                 return std::stod(e) == std::stod(estoque2702) ? "" : "all companies' stock " + e;
             }},
            // "CÓDIGO" with nothing typed: every product with stock rows, by code.
            {J, "EdtCod", "{Alt+o}", Efeito::Confere, "", {}, 0, {}, lista(comEstoque)},
            // "NOME": the caption, the edit emptied and focused; names beginning with the text.
            {J, "", "", Efeito::Foco, "EdtCod", {}, 0, Depois(Poe("EdtCod", "27"), tipo("NOME")),
             [cons](ui::Form& f) -> std::string {
                 auto& c = cons(f);
                 return c.GB3->Caption() == "Nome" && c.EdtCod->Text().empty() ? "" : "the caption or the edit";
             }},
            {J, "EdtCod", "REFRIGERANTE COLA{Alt+o}", Efeito::Confere, "", {}, 0, tipo("NOME"), lista("2702")},
            {J, "EdtCod", "COLA LATA{Alt+o}", Efeito::Confere, "", {}, 0, tipo("NOME"), lista("")},
            {J, "EdtCod", "COLA LATA{Alt+o}", Efeito::Confere, "", {}, 0, tipo("PALAVRA CHAVE"), lista("2702")},
            {J, "", "", Efeito::Valor, "Referência", "GB3", 0, tipo("REFERÊNCIA")},
            // Closed on "NOME" ...
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0, tipo("NOME")},
            // ... opens on it.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [cons](ui::Form& f) { return cons(f).ComboCons->Text() == "NOME" ? "" : "opened on " + cons(f).ComboCons->Text(); }},
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0, tipo("CÓDIGO")},
        },
        DoMenu("C210"));
    Sql("DELETE FROM ESTOQUE WHERE COD_EMP = 2 AND COD_PRO = 2702");
}

// Relatórios > Entradas: the options as shown, each shape's title by the date kind (the ICMS
// groups' always by entry date), and "Todos os Fornecedores" ticked again clearing and shutting
// the supplier.
TEST_F(LeituraFinanceiroFiscal3, EntriesReportReadAgain) {
    const char* J = "Relatório de Entradas";
    ComRelatorios();
    const std::string hoje = platform::sys::DateToStr(platform::sys::Date());
    const std::string periodo = hoje + " a " + hoje;
    auto forma = [](int rdg, int data) {
        return [rdg, data](ui::Form& f) {
            dynamic_cast<ui::RadioGroup&>(Controle(f, "RDG")).SetItemIndex(rdg);
            dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons")).SetItemIndex(data);
        };
    };
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (dynamic_cast<ui::RadioGroup&>(Controle(f, "RDG")).ItemIndex() != 0) return "not per invoice";
                 if (dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgTipo")).ItemIndex() != 2) return "not Todas";
                 if (Texto(f, "ComboCons") != "DATA EMISSÃO") return "not by issue date";
                 auto& c = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckFor"));
                 if (!c.Checked() || Controle(f, "EdtCodFor").Enabled()) return "the supplier not all and shut";
                 return dynamic_cast<ui::CheckBox&>(Controle(f, "CheckEmp")).Checked() ? "all companies ticked" : "";
             }},
            {J, "", "", Efeito::Confere, "", {}, 0, forma(0, 0),
             RelatorioCom("", "Relatório de Entradas por Data de Emissão no período: " + periodo), "BtnVis"},
            {J, "", "", Efeito::Confere, "", {}, 0, forma(0, 1),
             RelatorioCom("", "Relatório de Entradas por Data de Entrada no período: " + periodo), "BtnVis"},
            {J, "", "", Efeito::Confere, "", {}, 0, forma(1, 1),
             RelatorioCom("", "Relatório dos Itens das Entradas por Data de Entrada no período: " + periodo), "BtnVis"},
            {J, "", "", Efeito::Confere, "", {}, 0, forma(2, 0),
             RelatorioCom("", "Relatório do Resumo das Entradas por Grupo de ICMS no Período: " + periodo), "BtnVis"},
            {J, "", "", Efeito::Confere, "", {}, 0, forma(3, 0),
             RelatorioCom("", "Relatório de Entradas por Data de Emissão no período: " + periodo), "BtnVis"},
            {J, "", "", Efeito::Confere, "", {}, 0, Poe("EdtCodFor", "1"),
             [](ui::Form& f) -> std::string {
                 if (!Texto(f, "EdtCodFor").empty() || !Texto(f, "EdtNomeFor").empty()) return "the supplier kept";
                 return Controle(f, "EdtCodFor").Enabled() ? "the supplier open" : "";
             },
             "CheckFor ; CheckFor"},
        },
        DoMenu("R101"));
}

// The per-product history: the entries and sales lookups' counts after "&OK", the period refused
// backwards, the two reports' titles (a backward period prints, unrefused), and the stock
// statement's previous balance and its first day.
TEST_F(LeituraFinanceiroFiscal3, ProductHistoryReadAgain) {
    ComRelatorios();
    const std::string hoje = platform::sys::DateToStr(platform::sys::Date());
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, NUMNF_ENT, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT) "
        "VALUES (9711, 1, 1, '000781', CURRENT_DATE, CURRENT_DATE, 400)");
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, NUMNF_ENT, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT) "
        "VALUES (9712, 1, 1, '000782', CURRENT_DATE, CURRENT_DATE, 800)");
    Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_PRO, QTD_PRO, VALOR_UNIT_PRO, CUSTO, COD_EMP) VALUES (9711, 1, 2702, 100, 4, 4, 1)");
    Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_PRO, QTD_PRO, VALOR_UNIT_PRO, CUSTO, COD_EMP) VALUES (9712, 1, 2702, 200, 4, 4, 1)");
    const std::string entradas = Um("SELECT COUNT(*) FROM ITENS_ENTRADA I JOIN ENTRADAS E ON E.COD_ENT = I.COD_ENT "
                                    "WHERE I.COD_PRO = 2702 AND I.COD_EMP = 1 AND E.DATAENT_ENT BETWEEN CURRENT_DATE - 30 AND CURRENT_DATE");
    auto atras = [](ui::Form& f) {
        dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataIni")).SetDate(platform::sys::Date() + 1);
    };
    RodaTabela(
        {
            {"Consulta de Produtos por Entrada", "EdtCodPro", "2702{Tab}{Alt+o}", Efeito::Confere, "", {}, 0, {},
             [entradas](ui::Form& f) -> std::string {
                 const std::string c = Texto(f, "LQtdEntradas");
                 return c == entradas + " Entrada(s)" ? "" : "the count says \"" + c + "\"";
             }},
            {"Consulta de Produtos por Entrada", "EdtCodPro", "2702{Tab}{Alt+o}", Efeito::Mensagem,
             "A data final não pode ser menor que a data inicial", {}, 0, atras,
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtDataIni" ? "" : "the focus not on the start date"; }},
        },
        DoMenu("C202"));
    RodaTabela(
        {
            {"Consulta de Produtos por Venda", "", "", Efeito::Valor, "TODOS", "ComboCaixa"},
            {"Consulta de Produtos por Venda", "EdtCodPro", "2702{Tab}{Alt+o}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 const std::string c = Texto(f, "LQtdVendas");
                 return c.size() > 9 && c.substr(c.size() - 9) == " Venda(s)" ? "" : "the count says \"" + c + "\"";
             }},
        },
        DoMenu("C205"));
    RodaTabela({{"Relatório de Entradas por Produto", "EdtCod", "2702{Tab}", Efeito::Confere, "", {}, 0, {},
                 RelatorioCom("", "Relatório de Entradas por Produto no Período: " + hoje + " à " + hoje), "BtnVis"},
                {"Relatório de Entradas por Produto", "EdtCod", "2702{Tab}", Efeito::Confere, "", {}, 0, atras,
                 RelatorioCom("", "Relatório de Entradas por Produto no Período: "), "BtnVis"}},
               DoMenu("R102"));
    RodaTabela({{"Relatório de Vendas por Produto", "EdtCod", "2702{Tab}", Efeito::Confere, "", {}, 0, {},
                 RelatorioCom("", "Relatório de Vendas por Produto no Período: " + hoje + " à " + hoje), "BtnVis"}},
               DoMenu("R104"));
    const std::string inicio = Um("SELECT CAST(DATA_INICIO_ESTOQUE AS VARCHAR(10)) FROM PARAMETROS WHERE COD_EMP = 1");
    auto antesDoInicio = [inicio](ui::Form& f) {
        platform::sys::TDateTime d = 0;
        const std::string br = inicio.size() >= 10 ? inicio.substr(8, 2) + "/" + inicio.substr(5, 2) + "/" + inicio.substr(0, 4) : "";
        if (platform::sys::TryStrToDate(br, d)) Campo(f, "EdtData").SetText(platform::sys::DateToStr(d - 1));
    };
    RodaTabela(
        {
            {"Extrato de Estoque", "", "", Efeito::Valor, hoje, "EdtData"},
            {"Extrato de Estoque", "EdtCodPro", "2702{Tab}{Alt+o}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 auto& g = dynamic_cast<backoffice::stock::TFrmExtratoEstoque&>(f).SG;
                 const std::string h = g->Cells(4, 1);
                 return h == "Saldo Anterior" ? "" : "line 1 says \"" + h + "\"";
             }},
            {"Extrato de Estoque", "EdtCodPro", "2702{Tab}{Alt+o}", Efeito::Mensagem,
             inicio == "<null>" ? "" : "A data não pode ser menor que a data inicial do estoque", {}, 0, antesDoInicio},
            {"Extrato de Estoque", "EdtData", "{Home}99999999{Tab}", Efeito::Mensagem, "Data Inválida", {}, 0,
             Poe("EdtCodPro", "2702")},
        },
        DoMenu("C232"));
    Sql("DELETE FROM ITENS_ENTRADA WHERE COD_ENT IN (9711, 9712)");
    Sql("DELETE FROM ENTRADAS WHERE COD_ENT IN (9711, 9712)");
}

// The product list, the profit margin and the below-minimum reports: their options as shown, the
// product list's kinds opening their groups (sections with "0 - TODOS" first), the margin's grouping
// forced by a section range, and each report's title.
TEST_F(LeituraFinanceiroFiscal3, ProductListsReadAgain) {
    ComRelatorios();
    auto radio = [](const char* nome, int i) {
        return [nome, i](ui::Form& f) {
            auto& r = dynamic_cast<ui::RadioGroup&>(Controle(f, nome));
            r.SetItemIndex(i);
            if (r.OnClick) r.OnClick(r);
        };
    };
    auto indice = [](const char* nome) {
        return [nome](ui::Form& f) { return dynamic_cast<ui::RadioGroup&>(Controle(f, nome)).ItemIndex(); };
    };
    auto marcada = [](ui::Form& f, const char* nome) { return dynamic_cast<ui::CheckBox&>(Controle(f, nome)).Checked(); };
    const char* L = "Relatório de Produtos";
    RodaTabela(
        {
            {L, "", "", Efeito::Confere, "", {}, 0, {},
             [indice](ui::Form& f) -> std::string {
                 if (indice("RdgTipo")(f) != 2 || indice("RdgEstoque")(f) != 2 || indice("RdgOrdem")(f) != 0)
                     return "not Todos / Todos / Código";
                 for (const char* g : {"GB", "GBGrupo", "gbTipo"})
                     if (Controle(f, g).Enabled()) return std::string(g) + " open for Todos";
                 return "";
             }},
            // "Secção/Grupo/Subgrupo": its group open, the sections listed after "0 - TODOS".
            {L, "", "", Efeito::Confere, "", {}, 0, radio("RdgTipo", 4),
             [](ui::Form& f) -> std::string {
                 if (!Controle(f, "GBGrupo").Enabled() || Controle(f, "gbTipo").Enabled()) return "the groups";
                 auto& sec = dynamic_cast<ui::ComboBox&>(Controle(f, "Sec"));
                 auto& gr = dynamic_cast<ui::ComboBox&>(Controle(f, "Grupo"));
                 if (sec.Items().Count() < 2 || sec.Items()[0] != "0 - TODOS" || sec.Text() != "0 - TODOS")
                     return "the sections";
                 return gr.Items().Count() == 1 && gr.Text() == "0 - TODOS" ? "" : "the groups list";
             }},
            {L, "", "", Efeito::Confere, "", {}, 0, radio("RdgTipo", 5),
             [](ui::Form& f) {
                 return Controle(f, "gbTipo").Enabled() && !Controle(f, "GBGrupo").Enabled() ? "" : "the type group shut";
             }},
            {L, "", "", Efeito::Confere, "", {}, 0, radio("RdgTipo", 0), RelatorioCom("Relatório de Produto", "Tipo: Pesados"),
             "BtnVis"},
        },
        DoMenu("R019"));
    const char* M = "Relatório de Margem de Lucro";
    RodaTabela(
        {
            {M, "", "", Efeito::Confere, "", {}, 0, {},
             [indice, marcada](ui::Form& f) -> std::string {
                 if (indice("RdgOrdem")(f) != 1) return "not by name";
                 if (!marcada(f, "Check")) return "not every section";
                 return !marcada(f, "CheckAgrupar") && Controle(f, "CheckAgrupar").Enabled() ? "" : "the grouping";
             }},
            // A section range: grouped, the box shut.
            {M, "", "", Efeito::Confere, "", {}, 0, {},
             [marcada](ui::Form& f) {
                 return marcada(f, "CheckAgrupar") && !Controle(f, "CheckAgrupar").Enabled() ? "" : "the grouping not forced";
             },
             "Check"},
            {M, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Produto [Margem de Lucro]"), "BtnVis"},
        },
        DoMenu("R022"));
    const char* A = "Rel. de Prod. Abaixo do Mínimo";
    RodaTabela(
        {
            {A, "", "", Efeito::Confere, "", {}, 0, {},
             [indice, marcada](ui::Form& f) -> std::string {
                 if (indice("RDG")(f) != 0 || !marcada(f, "CheckSecao")) return "not Código / every section";
                 return Texto(f, "ComboClassif") == "[00] TODOS" ? "" : "the classification " + Texto(f, "ComboClassif");
             }},
            {A, "", "", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Estoque Mínimo"), "BtnVis"},
        },
        DoMenu("R113"));
}

// The manual invoice's tab "Totais" (Movimentos > Nota Fiscal): the products total of the items
// typed, and the note total made again on leaving the freight, insurance, other expenses and
// discount.
TEST_F(LeituraFinanceiroFiscal3, InvoiceTotalsReadAgain) {
    const char* J = "Emissão de Nota Fiscal";
    // Two waters (2,00) on a header of customer 2, sale type 1, model 01, saved with F6.
    auto item = [](ui::Form& f) {
        Focus(Controle(f, "EdtModelo"));
        aut::SendKeys("{Ctrl+A}01");
        Digita({{"EdtCliFor", "2"}, {"EdtCodTPV", "1"}, {"cod_tra", "1"}}, Tecla(ui::VK_TAB))(f);
        PressKey(ui::VK_F6);
        Digita({{"EdtCodPro", "2704"}, {"EdtQuant", "2"}, {"EdtCFOP", "5102"}}, [](ui::Form&) { Clica("BtnGrava"); })(f);
        Clica("Totais");
    };
    auto valores = [](std::vector<std::pair<const char*, std::string>> esperados) { return Mostram(esperados); };
    RodaTabela(
        {
            // Every field of "Totais" by its own name (the item's IPI rate is another field), and the next
            // item's order.
            {J, "", "", Efeito::Confere, "", {}, 0, item,
             valores({{"EdtBaseICMS", "0,00"}, {"EdtValorICMS", "0,00"}, {"EdtBaseSub", "0,00"}, {"EdtValorSub", "0,00"},
                      {"EdtTotalProd", "4,00"}, {"EdtFrete", "0,00"}, {"EdtSeguro", "0,00"}, {"EdtDesp", "0,00"},
                      {"EdtIPI", "0,00"}, {"EdtDesconto", "0,00"}, {"EdtTotalNF", "4,00"}, {"edtTotalPIS", "0,07"},
                      {"edtTotalCofins", "0,30"}, {"EdtAliqIPI", "0,00"}, {"EdtItens", "2"}})},
            {J, "EdtFrete", "10,00{Tab}", Efeito::Confere, "", {}, 0, item, valores({{"EdtTotalNF", "14,00"}})},
            {J, "EdtFrete", "10,00{Tab}5,00{Tab}2,00{Tab}", Efeito::Confere, "", {}, 0, item,
             [valores](ui::Form& f) -> std::string {
                 // Freight, insurance and other expenses typed in their tab order.
                 const std::string seguro = Texto(f, "EdtSeguro"), outras = Texto(f, "EdtDesp");
                 if (seguro != "5,00" || outras != "2,00") return "typed into " + seguro + " / " + outras;
                 return valores({{"EdtTotalNF", "21,00"}})(f);
             }},
            {J, "EdtDesconto", "1,00{Tab}", Efeito::Confere, "", {}, 0, item, valores({{"EdtTotalNF", "3,00"}})},
            // "Finalizar ": the freight's share and the item's value stored, the note's totals summed from them
            // (the demo's Simples Nacional CSOSN 102 item carries no ICMS of its own, as its NF-e).
            {J, "EdtFrete", "10,00{Tab}", Efeito::Confere, "", {}, ui::IDNO, item,
             [this](ui::Form&) -> std::string {
                 const std::string nota = Um("SELECT MAX(COD_NF) FROM NOTA_FISCAL");
                 const std::string i = Um("SELECT CAST(BASE_CALCULO AS NUMERIC(15,2)) || '/' || CAST(VALOR_ICMS AS NUMERIC(15,2)) "
                                          "|| '/' || CAST(FRETE AS NUMERIC(15,2)) || '/' || CAST(VALOR_TOTAL AS NUMERIC(15,2)) "
                                          "FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + nota);
                 const std::string n = Um("SELECT BASE_CALCULO_ICMS_NF || '/' || VALOR_ICMS_NF || '/' || VALOR_TOTAL_PROD_NF || '/' || "
                                          "VALOR_FRETE_NF || '/' || VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + nota);
                 if (i != "0.00/0.00/10.00/4.00") return "the item stored " + i;
                 return n == "0.00/0.00/4.00/10.00/14.00" ? "" : "the note stored " + n;
             },
             "BtnFinalizar"},
        },
        DoMenu("M019"));
}

}  // namespace
}  // namespace backoffice::testing
