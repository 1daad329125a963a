// Finance, fiscal and manifest windows read again against their running form:
// the rows a second reading found missing, pressed on the back office as a
// clerk meets each window (the receipt screen from its menu row, the card and
// cheque forms from a sale's closing).
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/finance/receber_form.h>
#include <backoffice/mdfe/frm_mdfe.h>

#include <platform/report/preview/previewform.h>
#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/mouse.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
namespace f = backoffice::finance;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraFinanceiroFiscal2 : public EstacaoTeclas {
protected:
    void SetUp() override {
        EstacaoTeclas::SetUp();
        FormaCadastrada("CARTAO", "CARTÃO");
        FormaCadastrada("CHEQUE", "CHEQUE");
    }
    static f::TFrmContasRecRec& Rec(ui::Form& j) { return dynamic_cast<f::TFrmContasRecRec&>(j); }
    static void Cliente53(ui::Form& j) {
        auto& r = Rec(j);
        if (!r.RdgCliente->Checked()) r.RdgCliente->Click();
        Focus(*r.EdtCodCli);
        Type("53");
        PressKey(ui::VK_TAB);
        ProcessEvents();
    }
    // Customer 53's instalments open again, as the demo has them.
    void Reabre53() {
        Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND SEQUENCIA_CTR > 1");
        Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL, ACRESCIMO_RECEBIDO_CTR = NULL, "
            "DESCONTO_CONCEDIDO_CTR = NULL, ACRESCIMO_CTR = NULL, COD_CAI = NULL, CODIGO_FORMA_PAGAMENTO = NULL "
            "WHERE COD_CLI = 53");
    }
    static std::function<std::string(ui::Form&)> FocoEm(std::string campo) {
        return [campo](ui::Form&) { return ui::testing::NomeDoFoco() == campo ? "" : "the focus not on " + campo; };
    }
    // The text pdftotext reads from a PDF written here.
    static std::string PdfTexto(const std::string& pdf) {
        std::string t;
        if (FILE* p = ::popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
            char b[4096];
            for (std::size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) t.append(b, n);
            ::pclose(p);
        }
        return t;
    }
    static std::function<void(ui::Form&)> Clica(std::string botao) {
        return [botao](ui::Form& j) { ui::testing::MouseClick(Controle(j, botao), ui::MouseButton::Left); };
    }
};

// The receipt screen's refusals, each pressed as the clerk meets it.
TEST_F(LeituraFinanceiroFiscal2, ReceiptScreenRefusals) {
    const char* J = "Contas a Receber [Recebimento]";
    RodaTabela(
        {
            // Shown: the buttons that need a customer's list are disabled.
            {J, "", "", Efeito::Foco, "EdtCodCli", {}, 0, {},
             [](ui::Form& j) -> std::string {
                 auto& r = Rec(j);
                 for (auto* b : {r.BtnSel, r.BtnRec, r.BtnExt, r.BtnItens, r.BtnRecibo, r.BtnFicha})
                     if (b->Enabled()) return b->Name() + " enabled before any search";
                 return "";
             }},
            // "&OK" with no code.
            {J, "EdtCodCli", "{Alt+o}", Efeito::Mensagem, "Digite o Código do Cliente", {}, 0, {},
             FocoEm("EdtCodCli")},
            // "&Receber " with nothing selected.
            {J, "DBGridARec", "{Alt+r}", Efeito::Mensagem, "Nenhuma parcela selecionada", {}, 0, Cliente53},
            // "&Devolução" while the company has returns off.
            {J, "DBGridARec", "", Efeito::Mensagem, "Não Habilitado", {}, 0, Cliente53, {}, Clica("BtnDev")},
            // "&Dados Venda" on an instalment no sale made.
            {J, "DBGridARec", "", Efeito::Mensagem, "Parcela sem referência de venda", {}, 0, Cliente53, {},
             Clica("BtnDadosVendas")},
            // The cheque tab with no code.
            {J, "", "", Efeito::Mensagem, "Digite o código do cliente", {}, 0, {}, {}, "Cheque"},
        },
        DoMenu("M009"));
}

// The receipt screen pressed whole: the observation panel, "Se&lecionar", the received list's buttons
// and the search mode kept for the next opening.
TEST_F(LeituraFinanceiroFiscal2, ReceiptScreenWhole) {
    const char* J = "Contas a Receber [Recebimento]";
    auto obs = [this] { return Um("SELECT COALESCE(OBS_CTR, '') FROM CONTAS_RECEBER WHERE COD_CLI = 53 ORDER BY VENCTO_CTR, COD_CTR, SEQUENCIA_CTR ROWS 1"); };
    const std::string antes = obs();
    auto painel = Depois(Cliente53, [](ui::Form& j) { Rec(j).BtnObs->Click(); });
    RodaTabela(
        {
            // "O&bservação": the panel with the row's text, the focus on it.
            {J, "DBGridARec", "{Alt+b}", Efeito::Foco, "EdtObs", {}, 0, Cliente53,
             [](ui::Form& j) { return Rec(j).PanelObs->Visible() ? "" : "the panel not shown"; }},
            // "&Cancelar" only hides it.
            {J, "EdtObs", "LIGAR ANTES", Efeito::Confere, "", {}, 0, painel,
             [this, antes, obs](ui::Form& j) -> std::string {
                 if (Rec(j).PanelObs->Visible()) return "the panel still shows";
                 return obs() == antes ? "" : "the observation saved";
             },
             Clica("Button2")},
            // "&Gravar": saved, hidden, the focus on the grid.
            {J, "EdtObs", "ligar antes", Efeito::Foco, "DBGridARec", {}, 0,
             Depois(painel, [](ui::Form& j) { Rec(j).EdtObs->SetText(""); }),
             [this, obs](ui::Form& j) -> std::string {
                 if (Rec(j).PanelObs->Visible()) return "the panel still shows";
                 return obs() == "LIGAR ANTES" ? "" : "saved as \"" + obs() + "\"";
             },
             Clica("Button1")},
            // "Se&lecionar": every open row chosen.
            {J, "DBGridARec", "{Alt+l}", Efeito::Confere, "", {}, 0, Cliente53,
             [](ui::Form& j) {
                 auto& g = *Rec(j).DBGridARec;
                 return static_cast<int>(g.SelectedRows().size()) == g.RowCount() && g.RowCount() > 0
                            ? "" : "not every row chosen";
             }},
            // "Recebidas" searched: the open list's actions off, "Imprimir Boletos" hidden.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Cliente53,
                    [](ui::Form& j) {
                        Rec(j).PageCredito->SetActivePage(Rec(j).TabRecebidas);
                        ProcessEvents();
                    }),
             [](ui::Form& j) -> std::string {
                 auto& r = Rec(j);
                 for (auto* b : {r.BtnSel, r.BtnRec, r.btnBoletos, r.BtnDev, r.BtnExt, r.BtnObs})
                     if (b->Enabled()) return b->Name() + " enabled on \"Recebidas\"";
                 return r.btnImprime->Visible() ? "\"Imprimir Boletos\" shown" : "";
             }},
            // Closed in document mode ...
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0, [](ui::Form& j) { Rec(j).RdgDocumento->Click(); }},
        },
        DoMenu("M009"));
    Sql("UPDATE CONTAS_RECEBER SET OBS_CTR = " + (antes.empty() ? std::string("NULL") : "'" + antes + "'") +
        " WHERE COD_CLI = 53");
    // ... opens in document mode; closed in customer mode, in customer mode again.
    RodaTabela({{J, "", "{Esc}", Efeito::Fecha, "", {}, 0,
                 [](ui::Form& j) {
                     if (!Rec(j).RdgDocumento->Checked()) ADD_FAILURE() << "not opened in document mode";
                     Rec(j).RdgCliente->Click();
                 }},
                {J, "", "", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& j) { return Rec(j).RdgCliente->Checked() ? "" : "not opened in customer mode"; }}},
               DoMenu("M009"));
}

// Leaving the customer code for a search-mode button or "&Sair": no lookup, no search.
TEST_F(LeituraFinanceiroFiscal2, ReceiptScreenCodeLeftForModeOrExit) {
    const char* J = "Contas a Receber [Recebimento]";
    RodaTabela(
        {
            {J, "EdtCodCli", "999{Alt+s}", Efeito::Fecha, ""},
            {J, "EdtCodCli", "999", Efeito::Confere, "", {}, 0, {},
             [this](ui::Form&) {
                 for (const auto& m : Messages().Shown())
                     if (m.text == "Cliente não Cadastrado") return std::string("looked up on leaving for the mode");
                 return std::string();
             },
             Clica("RdgDocumento")},
        },
        DoMenu("M009"));
}

// The pending instalment keeps the dates of the instalment it continues when the company says so.
TEST_F(LeituraFinanceiroFiscal2, PendingInstalmentKeepsTheSlipDates) {
    Configura("CheckPergunta", "S");
    Configura("CheckManterDataNotinha", "S");
    Reabre53();
    const std::string onde = " FROM CONTAS_RECEBER WHERE COD_CLI = 53 ORDER BY VENCTO_CTR, COD_CTR ROWS 1";
    auto data = [this](const std::string& sql) {
        const std::string iso = Um(sql);  // yyyy-mm-dd
        return iso.size() >= 10 ? iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) : iso;
    };
    const std::string emissao = data("SELECT CAST(DATA_CTR AS VARCHAR(10))" + onde);
    const std::string vencto = data("SELECT CAST(VENCTO_CTR AS VARCHAR(10))" + onde);
    auto recebimento = DeOutra(DoMenu("M009"), [](ui::Form& j) {
        Rec(j).chkCalcJuros->SetChecked(true);
        Cliente53(j);
        Rec(j).DBGridARec->ToggleRow(0);
        Rec(j).BtnRec->Click();
    });
    RodaTabela({{"Parcela Pendente", "", "{Esc}", Efeito::Fecha, "", {}, 0, {},
                 [emissao, vencto](ui::Form& d) -> std::string {
                     if (Texto(d, "EdtEmissao") != emissao || Texto(d, "EdtVenc") != vencto)
                         return "dates " + Texto(d, "EdtEmissao") + " " + Texto(d, "EdtVenc") + ", not " + emissao + " " +
                                vencto;
                     return "";
                 }}},
               DeOutra(recebimento, [this](ui::Form& d) {
                   Campo(d, "EdtValorRec").SetText("40,00");
                   Messages().Answer(ui::IDYES);
                   Messages().Answer(ui::IDYES);
                   Controle(d, "BtnOk").Click();
               }));
    Reabre53();
    Configura("CheckManterDataNotinha", "N");
    Configura("CheckPergunta", "N");
}

// The "Boletos" tab: its buttons as the tab shows them, and a print of two issuers' boletos refused.
TEST_F(LeituraFinanceiroFiscal2, BoletosTab) {
    const char* J = "Contas a Receber [Recebimento]";
    auto boletos = [](ui::Form& j) {
        Cliente53(j);
        Rec(j).PageCredito->SetActivePage(Rec(j).TabBoletos);
        ProcessEvents();
    };
    auto disse = std::make_shared<std::string>();
    RodaTabela(
        {
            {J, "", "", Efeito::Foco, "EdtCodCli", {}, 0, boletos,
             [](ui::Form& j) -> std::string {
                 auto& r = Rec(j);
                 if (!r.btnImprime->Visible()) return "\"Imprimir Boletos\" hidden";
                 for (auto* b : {r.BtnRecibo, r.BtnSel, r.BtnRec, r.btnBoletos, r.BtnExt, r.BtnItens, r.BtnDev,
                                 r.BtnObs, r.BtnDadosVendas, r.BtnLancar})
                     if (b->Enabled()) return b->Name() + " enabled on \"Boletos\"";
                 return "";
             }},
            // Back on "A Receber": "Imprimir Boletos" hidden again.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(boletos,
                    [](ui::Form& j) {
                        Rec(j).PageCredito->SetActivePage(Rec(j).TabAReceber);
                        ProcessEvents();
                    }),
             [](ui::Form& j) { return Rec(j).btnImprime->Visible() ? "\"Imprimir Boletos\" still shown" : ""; }},
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(
                 [this](ui::Form&) {
                     // A second issuer, a copy of the shop's.
                     const std::string c =
                         "COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, CODIGO_CEDENTE, MENSAGEM_PAGAMENTO, "
                         "MULTA_ATRASO, VALOR_DIA_ATRASO, ESPECIE_DOC, ESPECIE_MOEDA, ACEITE, CARTEIRA, NOSSO_NUMERO, "
                         "SACADO_NOME, SACADO_CNPJ, SACADO_ENDERECO, SACADO_NUMERO, SACADO_BAIRRO, SACADO_CIDADE, "
                         "SACADO_UF, SACADO_CEP, TIPO_IMPRESSAO, TIPO_REMESSA, DIAS_PROTESTO, NUMERO_REMESSA";
                     Sql("INSERT INTO BOLETOS_SACADO (COD, " + c + ") SELECT 2, " + c + " FROM BOLETOS_SACADO WHERE COD = 1");
                     Sql("UPDATE BOLETOS SET COD_CEDENTE = 2 WHERE COD = (SELECT MAX(COD) FROM BOLETOS WHERE COD_CLI = 53)");
                 },
                 Depois(boletos, Depois(
                                     [](ui::Form& j) {
                                         auto& g = Grade(j, "DBGridBoletos");
                                         g.ToggleRow(0);
                                         g.ToggleRow(g.RowCount() - 1);
                                     },
                                     LeDialogo(disse)))),
             [this, disse](ui::Form&) -> std::string {
                 Sql("UPDATE BOLETOS SET COD_CEDENTE = 1 WHERE COD_CEDENTE = 2");
                 Sql("DELETE FROM BOLETOS_SACADO WHERE COD = 2");
                 return *disse == "Emissão Boletos: Não pode imprimir boletos de cedentes diferentes!"
                            ? ""
                            : "the box said \"" + *disse + "\"";
             },
             Clica("btnImprime")},
        },
        DoMenu("M009"));
}

// The page receipt a partial settlement offers: the amount paid and the instalment's number, as printed
// (the preview written to PDF and read back by pdftotext); with the company's receipt off, nothing asked.
TEST_F(LeituraFinanceiroFiscal2, PageReceiptOfAPartialSettlement) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    const char* J = "Contas a Receber [Recebimento]";
    auto reabre = [this] { Reabre53(); };
    const std::string pdf = Home() + "recibo_parcial.pdf";
    auto texto = std::make_shared<std::string>();
    auto recebe = [this, reabre, pdf, texto](bool recibo) {
        return [this, reabre, pdf, texto, recibo](ui::Form& j) {
            reabre();
            Rec(j).chkCalcJuros->SetChecked(true);
            Cliente53(j);
            Rec(j).DBGridARec->ToggleRow(0);
            OnNextModal([](ui::Form& d) {
                Campo(d, "EdtValorRec").SetText("40,00");
                Controle(d, "BtnOk").Click();
            });
            Messages().Answer(ui::IDYES);  // "Confirma o Recebimento?"
            if (!recibo) return;
            Messages().Answer(ui::IDYES);  // "Confirma a Impressão do Recibo?"
            Messages().Answer(ui::IDNO);   // "Imprimir em 40 colunas?": the page receipt
            OnNextModal([pdf, texto](ui::Form& v) {
                auto& pre = dynamic_cast<platform::report::PreviewForm&>(v);
                pre.Pages().exportToPdf(pdf);
                pre.SetModalResult(ui::mrCancel);
                *texto = PdfTexto(pdf);
            });
        };
    };
    Configura("CheckRecibo", "S");
    const std::string codigo = Um("SELECT MIN(COD_CTR) FROM CONTAS_RECEBER WHERE COD_CLI = 53");
    RodaTabela({{J, "", "{Alt+r}", Efeito::Confere, "", {}, 0, recebe(true),
                 [texto, codigo](ui::Form&) -> std::string {
                     std::string numero = codigo;
                     numero.insert(0, 6 - numero.size(), '0');
                     numero += "/1";
                     if (texto->find("40,00") == std::string::npos || texto->find(numero) == std::string::npos)
                         return "not 40,00 of " + numero + " in:\n" + *texto;
                     return "";
                 }}},
               DoMenu("M009"));
    Configura("CheckRecibo", "N");
    // The company's receipt off: the settlement ends with no question.
    auto vistas = std::make_shared<std::size_t>(0);
    RodaTabela({{J, "", "{Alt+r}", Efeito::Confere, "", {}, 0,
                 Depois([this, vistas](ui::Form&) { *vistas = Messages().Shown().size(); }, recebe(false)),
                 [this, vistas](ui::Form&) {
                     const auto& m = Messages().Shown();
                     for (std::size_t i = *vistas; i < m.size(); ++i)
                         if (m[i].text == "Confirma a Impressão do Recibo?") return std::string("the receipt asked");
                     return std::string();
                 }}},
               DoMenu("M009"));
    reabre();
}

// The card data of a sale: the rows its first table leaves out.
TEST_F(LeituraFinanceiroFiscal2, CardDataOfTheSale) {
    const char* J = "Cartão";
    auto gravada = [](ui::Form& f) {
        Campo(f, "EdtCodBandeira").SetText("61");
        Controle(f, "BtnOK").Click();
        ProcessEvents();
    };
    RodaTabela(
        {
            // A debit brand shows its kind.
            {J, "EdtCodBandeira", "62{Enter}", Efeito::Valor, "DÉBITO", "EdtTipo"},
            // An inactive brand is refused here.
            {J, "EdtCodBandeira", "62{Enter}", Efeito::Mensagem, "Bandeira não cadastrada", {}, 0,
             [this](ui::Form&) { Sql("UPDATE BANDEIRAS_CARTAO SET ATIVO = 'N' WHERE CODIGO = 62"); },
             [this](ui::Form&) {
                 Sql("UPDATE BANDEIRAS_CARTAO SET ATIVO = 'S' WHERE CODIGO = 62");
                 return ui::testing::NomeDoFoco() == "EdtCodBandeira" ? "" : "the focus left the brand";
             }},
            // A count of none writes nothing.
            {J, "EdtParcelamento", "{Alt+o}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 Campo(f, "EdtCodBandeira").SetText("61");
                 Campo(f, "EdtParcelamento").SetText("0");
             },
             [](ui::Form& f) { return Grade(f, "DBGrid1").RowCount() == 0 ? "" : "an instalment written"; }},
            // An unknown brand left for "&Sair": not looked up, the form closed.
            {J, "EdtCodBandeira", "999{Alt+s}", Efeito::Fecha, ""},
            // "&Exclui" answered Yes: the instalment gone, the list read again.
            {J, "", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão da Parcela?", {}, ui::IDYES, gravada,
             [](ui::Form& f) { return Grade(f, "DBGrid1").RowCount() == 0 ? "" : "the instalment stayed"; }},
        },
        Pago("1", "CARTAO"));
}

// The instalment change: its dates asked for at "&Ok".
TEST_F(LeituraFinanceiroFiscal2, CardInstalmentChangeDates) {
    const char* J = "Alterar Parcelas [Cartão]";
    auto abre = DeOutra(Pago("1", "CARTAO"), [](ui::Form& d) {
        Campo(d, "EdtCodBandeira").SetText("61");
        Controle(d, "BtnOK").Click();
        ProcessEvents();
        Controle(d, "BtnAlterar").Click();
    });
    RodaTabela(
        {
            {J, "EdtValor", "{Alt+o}", Efeito::Mensagem, "Digite a data de emissão", {}, 0, Poe("EdtDataEmi", ""),
             FocoEm("EdtDataEmi")},
            {J, "EdtValor", "{Alt+o}", Efeito::Mensagem, "Digite a data de vencimento", {}, 0, Poe("EdtDataVen", ""),
             FocoEm("EdtDataVen")},
        },
        abre);
}

// The cheques of a sale: the rows its first table leaves out.
TEST_F(LeituraFinanceiroFiscal2, ChequesOfTheSale) {
    Configura("CheckCheque", "S");
    Sql("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'PC' WHERE COD_CLI = 3");
    const char* J = "Lançamento dos Cheques";
    auto cheque = Depois(Poe("cod_ban", "77"), Depois(Poe("EdtDataEmi", "02/01/2027"),
                                                      Depois(Poe("EdtDataVenc", "02/02/2027"), Poe("EdtValor", "11,00"))));
    auto gravado = Depois(cheque, [](ui::Form& f) {
        Controle(f, "BtnOK").Click();
        ProcessEvents();
    });
    RodaTabela(
        {
            // Enter moves on through every field.
            {J, "EdtConta", "{Enter}", Efeito::Foco, "EdtNumero"},
            {J, "EdtNumero", "{Enter}", Efeito::Foco, "EdtDataEmi"},
            {J, "EdtDataVenc", "{Enter}", Efeito::Foco, "EdtValor"},
            {J, "EdtEmitente", "{Enter}", Efeito::Foco, "EdtObs"},
            // An unknown bank left for "&Sair" is not looked up.
            {J, "cod_ban", "999{Alt+s}", Efeito::Fecha, ""},
            // No bank: the insert refused, nothing written.
            {J, "EdtObs", "{Alt+o}", Efeito::Mensagem, "Erro ao Gravar o Cheque", {}, 0,
             Depois(cheque, Poe("cod_ban", "")),
             [this](ui::Form& f) -> std::string {
                 if (Grade(f, "DBGrid1").RowCount() != 0) return "a cheque listed";
                 return Um("SELECT COUNT(*) FROM CHEQUE WHERE COD_BANCO IS NULL") == "0" ? "" : "a cheque written";
             }},
            // Another issuer's name typed: the sale's customer is still customer and issuer.
            {J, "EdtObs", "{Alt+o}", Efeito::Confere, "", {}, 0, Depois(cheque, Poe("EdtEmitente", "JOSE DA SILVA")),
             [this](ui::Form&) {
                 const std::string r = Um("SELECT COD_CLI || '/' || COD_EMITENTE || '/' || EMITENTE_CHE FROM CHEQUE "
                                          "WHERE COD_CHE = (SELECT MAX(COD_CHE) FROM CHEQUE)");
                 return r == "3/3/JOSE DA SILVA" ? "" : "saved as " + r;
             }},
            // "&Excluir" answered Yes: the cheque gone, the list read again.
            {J, "", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão do Cheque?", {}, ui::IDYES, gravado,
             [](ui::Form& f) { return Grade(f, "DBGrid1").RowCount() == 0 ? "" : "the cheque stayed"; }},
        },
        Pago("3", "CHEQUE"));
    Configura("CheckCheque", "N");
}

// EFD Contribuições: the run's window as shown, and its settings from the company register.
TEST_F(LeituraFinanceiroFiscal2, EfdContribuicoesWindows) {
    RodaTabela(
        {
            // Shown: both dates today, the list waiting.
            {"Sped Pis Cofins", "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 const auto hoje = platform::sys::DateOf(platform::sys::Date());
                 for (const char* c : {"Data_INI", "Data_Fim"})
                     if (platform::sys::DateOf(dynamic_cast<ui::DateTimePicker&>(Controle(f, c)).Date()) != hoje)
                         return std::string(c) + " not today";
                 auto& l = dynamic_cast<ui::ListBox&>(Controle(f, "ListaErro"));
                 return l.Items().Count() == 1 && l.Items()[0] == "Aguardando Geração" ? "" : "the list not waiting";
             }},
        },
        DoBotao("AdvGlowButton13"));
    // The company register's "Config. EFD Pis Cofins" on the shop's company, altered.
    auto empresa = [this](ui::Form& j) {
        Focus(Controle(j, "EdtNome"));
        Teclas("{F7}")(j);
        EscolheNaConsulta()(j);
        Teclas("{F2}")(j);
        ProcessEvents();
        Teclas("{F8}")(j);
        ProcessEvents();
    };
    RodaTabela({{"Cadastro de Empresa", "", "", Efeito::Abre, "^Parametros EFD PIS COFINS", {}, 0, empresa, {},
                 Clica("BConfigEFD")}},
               DoMenu("C1"));
    // Its OK: the company's row written with the chosen items, the window closed.
    Sql("DELETE FROM EFD_PISCOFINS WHERE COD_EMP = 1");
    auto fechou = std::make_shared<bool>(false);
    RodaTabela({{"Cadastro de Empresa", "", "", Efeito::Confere, "", {}, 0,
                 Depois(empresa,
                        [this, fechou](ui::Form&) {
                            OnNextModal([fechou](ui::Form& c) {
                                dynamic_cast<ui::RadioGroup&>(Controle(c, "Versao")).SetItemIndex(3);
                                dynamic_cast<ui::RadioGroup&>(Controle(c, "Tipo")).SetItemIndex(1);
                                ui::testing::MouseClick(Controle(c, "BitBtn1"), ui::MouseButton::Left);
                                ProcessEvents();
                                *fechou = !c.Showing() || c.ModalResult() == ui::mrOk;
                            });
                        }),
                 [this, fechou](ui::Form&) -> std::string {
                     if (!*fechou) return "the settings window stayed";
                     const std::string r = Um("SELECT VERSAO || '/' || TIPO_CONT FROM EFD_PISCOFINS WHERE COD_EMP = 1");
                     return r == "3/1" ? "" : "the company's row: " + r;
                 },
                 Clica("BConfigEFD")}},
               DoMenu("C1"));
}

// The MDF-e manifest form: a new row's defaults and buttons, deletion asked, and the
// list's "Validar/Enviar" and "Imprimir" on rows a send already answered.
TEST_F(LeituraFinanceiroFiscal2, ManifestFormAndItsList) {
    const char* J = "Manifesto de Transporte";
    auto mdfe = [](ui::Form& j) -> backoffice::mdfe::TfrmMDFe& { return dynamic_cast<backoffice::mdfe::TfrmMDFe&>(j); };
    auto digitado = [mdfe](ui::Form& j) {
        auto& f = mdfe(j);
        f.btnIncluir->Click();
        f.cbUfFim->SetItemIndex(16);
        f.edDescargaCMun->SetText("4106902");
        f.edDescargaXMun->SetText("CURITIBA");
        f.edChave->SetText("35240511222333000181550010000010011123456787");
        f.edPlaca->SetText("abc-1d23");
        f.edCondCpf->SetText("123.456.789-09");
        f.edCondNome->SetText("JOAO DA SILVA");
        f.edValor->SetText("1.235,30");
        f.bgravar->Click();
        ProcessEvents();
    };
    RodaTabela(
        {
            // Browsing: include, alter and delete offered; save and cancel not.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [mdfe](ui::Form& j) -> std::string {
                 auto& f = mdfe(j);
                 if (!f.btnIncluir->Enabled() || !f.bexcluir->Enabled() || !f.balterar->Enabled())
                     return "include, alter or delete off while browsing";
                 return f.bgravar->Enabled() || f.btncancelar->Enabled() ? "save or cancel on while browsing" : "";
             }},
            // "F2 | Incluir": a new row on "Manutenção", its defaults; only save and cancel offered.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [mdfe](ui::Form& j) -> std::string {
                 auto& f = mdfe(j);
                 if (f.Paginas->ActivePage() != f.PagManutencao) return "not on \"Manutenção\"";
                 if (f.btnIncluir->Enabled() || f.bexcluir->Enabled() || f.balterar->Enabled())
                     return "include, alter or delete on while inserting";
                 if (!f.bgravar->Enabled() || !f.btncancelar->Enabled()) return "save or cancel off while inserting";
                 return "";
             },
             Clica("btnIncluir")},
            // "ESC | Cancelar" closes the form.
            {J, "", "", Efeito::Fecha, "", {}, 0, [mdfe](ui::Form& j) { mdfe(j).btnIncluir->Click(); }, {},
             Clica("btncancelar")},
            // "Del | Excluir" asks; No keeps the row.
            {J, "", "", Efeito::Mensagem, "Tem certeza que deseja excluir este MDFe?", {}, ui::IDNO, digitado,
             [this, mdfe](ui::Form& j) {
                 return Um("SELECT COUNT(*) FROM MDFE_NEW WHERE CODIGO = " + std::to_string(mdfe(j).CodigoAtual())) == "1"
                            ? "" : "the row went";
             },
             Clica("bexcluir")},
        },
        DoBotao("btnMDFe"));
    // "Consulta Serviço": the status service asked, its answer said (on the demo station, without the
    // MDF-e schema package, why it could not ask).
    {
        const std::size_t vistas = Messages().Shown().size();
        RodaTabela({{J, "", "", Efeito::Confere, "", {}, 0, {},
                     [this, vistas](ui::Form&) {
                         return Messages().Shown().size() > vistas ? "" : "nothing said";
                     },
                     Clica("AdvGlowButton1")}},
                   DoBotao("btnMDFe"));
    }
    // Rows a send answered: authorised (status 100, protocol and key, no file here), and one with a protocol only.
    const std::string codigo = Um("SELECT MAX(CODIGO) FROM MDFE_NEW");
    auto naLinha = [mdfe](std::string cod) {
        return [mdfe, cod](ui::Form& j) {
            mdfe(j).QMDFe.Locate("CODIGO", platform::db::Value(std::stoi(cod)));
            ProcessEvents();
        };
    };
    Sql("UPDATE MDFE_NEW SET RET_STATUS = 100, RET_PROTOCOLO = '941240000012345', "
        "RET_CHAVE = '41240511222333000181580010000000011000000010' WHERE CODIGO = " + codigo);
    RodaTabela(
        {
            {J, "", "", Efeito::Mensagem, "Já Enviado", {}, 0, naLinha(codigo), {}, Clica("bt_nfe_validar")},
            {J, "", "", Efeito::Mensagem, "XML Não Encontrado!", {}, 0, naLinha(codigo), {}, Clica("btnImprimir")},
        },
        DoBotao("btnMDFe"));
    Sql("UPDATE MDFE_NEW SET RET_CHAVE = NULL WHERE CODIGO = " + codigo);
    RodaTabela({{J, "", "", Efeito::Mensagem, "MDFe Sem Chave", {}, 0, naLinha(codigo), {}, Clica("btnImprimir")}},
               DoBotao("btnMDFe"));
    // An authorised manifest is SEFAZ's record: its deletion refused.
    Sql("UPDATE MDFE_NEW SET RET_CHAVE = '41240511222333000181580010000000011000000010' WHERE CODIGO = " + codigo);
    RodaTabela({{J, "", "", Efeito::Mensagem, "MDFe já enviado não pode ser excluído", {}, 0, naLinha(codigo),
                 [this, codigo](ui::Form&) {
                     return Um("SELECT COUNT(*) FROM MDFE_NEW WHERE CODIGO = " + codigo) == "1" ? "" : "the row went";
                 },
                 Clica("bexcluir")}},
               DoBotao("btnMDFe"));
    // "Del | Excluir" answered Yes on a row still being edited: gone.
    const std::string antes = Um("SELECT COUNT(*) FROM MDFE_NEW");
    RodaTabela({{J, "", "", Efeito::Mensagem, "Tem certeza que deseja excluir este MDFe?", {}, ui::IDYES, digitado,
                 [this, antes](ui::Form&) {
                     return Um("SELECT COUNT(*) FROM MDFE_NEW") == antes ? "" : "the row stayed";
                 },
                 Clica("bexcluir")}},
               DoBotao("btnMDFe"));
}

}  // namespace
}  // namespace backoffice::testing
