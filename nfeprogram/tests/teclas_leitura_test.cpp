// A second reading of MVNFe's windows: the keys, kinds and flow ends their
// builders' tables left unpressed, on the same start by hand.
#include "teclas_test.h"

#include <nfeprogram/cancela_pagto.h>
#include <nfeprogram/cons_nota_fiscal_form.h>
#include <nfeprogram/cons_vendas_cf_form.h>
#include <nfeprogram/dm.h>

#include <common/send_email_form.h>
#include <platform/net/tests/smtp_sink.h>

#include <platform/sys/datetime.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <QTableView>

#include <filesystem>
#include <fstream>

namespace {

using namespace nfeprogram::testing;
using nfeprogram::TFrmGerenciamentoNFe;
using nfeprogram::TFrmNotaFiscal;
using nfeprogram::TfrmNovoMenu;
namespace sys = platform::sys;

class TeclasNFeLeitura : public TeclasNFe {};

// The sales into an NF-e: the opening's dates, the kinds chosen by keys, each kind's empty box, the
// invoice customer's name.
TEST_F(TeclasNFeLeitura, SalesIntoAnNFe) {
    const std::string nome2 = Um("SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = 2");
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        const auto V = [](ui::Form& f) -> nfeprogram::TFrmConsVendasCF& { return dynamic_cast<nfeprogram::TFrmConsVendasCF&>(f); };
        const auto modo = [V](int i) {
            return [V, i](ui::Form& f) {
                V(f).ComboCons->SetItemIndex(i);
                V(f).ComboConsChange();
            };
        };
        const auto caixa = [V](std::string legenda) {
            return [V, legenda](ui::Form& f) {
                return V(f).GB3->Visible() && V(f).GB3->Caption() == legenda ? "" : "the box says " + V(f).GB3->Caption();
            };
        };
        std::vector<LinhaTecla> linhas = {
            // The opening: both dates today, "Todas as Empresas" unticked.
            {"vendas", "", "", Efeito::Confere, "", {}, 0, {},
             [V](ui::Form& f) -> std::string {
                 if (V(f).EdtDataIni->Date() != sys::Date() || V(f).EdtDataFin->Date() != sys::Date()) return "not today";
                 return V(f).CheckEmp->Checked() ? "all companies ticked" : "";
             }},
            // The kind chosen by keys arranges the boxes: "CÓDIGO" (above "DATA") its number, "CLIENTE" its code.
            {"vendas", "ComboCons", "{Up}", Efeito::Foco, "EdtCodigo", {}, 0, {}, caixa("Código")},
            {"vendas", "ComboCons", "{Down}", Efeito::Foco, "EdtCodCli", {}, 0, {}, caixa("Cliente")},
            // Enter in the number moves on.
            {"vendas", "EdtCodigo", "12{Enter}", Efeito::Confere, "", {}, 0, modo(0),
             [](ui::Form&) { return ui::testing::NomeDoFoco() != "EdtCodigo" ? "" : "Enter stayed on the number"; }},
            // The invoice customer left: its name beside it.
            {"vendas", "EdtCliFor", "2{Tab}", Efeito::Valor, nome2, "EdtNomeCliFor"},
            // The tick is drawn as a check box, ticked by the click on its sale.
            {"vendas", "", "", Efeito::Confere, "", {}, 0,
             [V](ui::Form& f) {
                 V(f).EdtDataIni->SetDate(sys::Date() - 2);
                 V(f).EdtDataFin->SetDate(sys::Date() - 2);
                 V(f).BtnOK->Click();
                 ClickRow(*V(f).DBGrid1, 0);
             },
             [V](ui::Form& f) -> std::string {
                 auto* m = dynamic_cast<QTableView*>(V(f).DBGrid1->Widget())->model();
                 if (!m->data(m->index(0, 0), Qt::DisplayRole).toString().isEmpty()) return "the tick written as text";
                 const auto marca = [m](int r) { return m->data(m->index(r, 0), Qt::CheckStateRole); };
                 if (marca(0) != QVariant::fromValue(Qt::Checked)) return "the ticked sale's box not ticked";
                 return marca(1) == QVariant::fromValue(Qt::Unchecked) ? "" : "the other sale's box not an empty box";
             }},
            // With no sale listed the coupon's second copy and the items do nothing: no question, no window.
            {"vendas", "", "", Efeito::Confere, "", {}, 0, {}, {}, "2ª Via Cupom"},
            {"vendas", "", "", Efeito::Confere, "", {}, 0, {}, {}, "Itens da venda"},
            // Nor for the kind list.
            {"vendas", "EdtCodCli", "99999", Efeito::Confere, "", {}, 0, modo(2), {}, "ComboCons"},
            // The search's customer left for "Cancelar": no word about it, the form closes.
            {"vendas", "EdtCodCli", "99999", Efeito::Fecha, "", {}, 0, modo(2), {}, "Cancelar"},
        };
        // Each kind's box caption and the message of its box left empty.
        const struct {
            int kind;
            const char* legenda;
            const char* mensagem;
        } kinds[] = {
            {2, "Cliente", "Digite o Código do Cliente"},
            {3, "Cupom Fiscal", "Digite o COO do Cupom"},
            {4, "CCF", "Digite o CCF do Cupom"},
            {5, "Nota Fiscal", "Digite o Número da Nota Fiscal"},
            {6, "Número da NFCe", "Digite o Número da NFCe"},
        };
        for (const auto& k : kinds)
            linhas.push_back({"vendas", "", "", Efeito::Mensagem, k.mensagem, {}, 0, modo(k.kind), caixa(k.legenda), "Filtrar"});
        RodaTabela(linhas, DoGerenciador(g, "Copiar NFCe Espelho"));
        // Closing keeps the kind in the station's file.
        RodaTabela({{"vendas", "", "{Esc}", Efeito::Fecha, "", {}, 0, modo(4)}}, DoGerenciador(g, "Copiar NFCe Espelho"));
        EXPECT_EQ(nfeprogram::DM()->LeIni("dovuzazodav.ini", "PosicaoCombobox", "FrmConsVendas.ComboCons"), "4");
    });
}

// The invoice consult (Tag 2, from the referenced key): the kinds by keys, the empty number of
// "NUMERO DA NF", the total of the listed invoices, the cancelled ones only; a double click hands over.
TEST_F(TeclasNFeLeitura, InvoiceConsult) {
    Notas();
    Sql("UPDATE NOTA_FISCAL SET CANCELADA_NF = 'S' WHERE COD_NF = 8804");
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        std::string chaveVolta;
        const ui::testing::AbreJanela abre = PelaChaveReferenciada(g, chaveVolta);
        const auto C = [](ui::Form& f) -> nfeprogram::TFrmConsNotaFiscal& { return dynamic_cast<nfeprogram::TFrmConsNotaFiscal&>(f); };
        const auto modo = [C](int i) {
            return [C, i](ui::Form& f) {
                C(f).ComboCons->SetItemIndex(i);
                C(f).ComboConsChange();
            };
        };
        const auto total = [C](std::string esperado, int linhas) {
            return [C, esperado, linhas](ui::Form& f) -> std::string {
                if (C(f).DBGrid1->RowCount() != linhas) return "rows " + std::to_string(C(f).DBGrid1->RowCount());
                return C(f).EdtTotal->Text() == esperado ? "" : "the total says " + C(f).EdtTotal->Text();
            };
        };
        RodaTabela(
            {
                // "DATA EMISSÃO" chosen by keys: the start date focused.
                {"consulta", "ComboCons", "{Down}", Efeito::Foco, "EdtDataIni", {}, 0, modo(0)},
                // "NUMERO DA NF": its caption; empty, it says so.
                {"consulta", "", "", Efeito::Mensagem, "Digite o número da nota fiscal", {}, 0, modo(3),
                 [C](ui::Form& f) -> std::string {
                     if (C(f).GB3->Caption() != "Número da Nota Fiscal") return "the box says " + C(f).GB3->Caption();
                     return C(f).EdtNum->Focused() ? "" : "the focus not on the number";
                 },
                 "OK"},
                // The customer's code takes digits only, as the number does.
                {"consulta", "EdtCodCli", "1a2", Efeito::Valor, "12", "EdtCodCli", 0, modo(2)},
                // The day's invoices: the total leaves the cancelled one out.
                {"consulta", "", "", Efeito::Foco, "DBGrid1", {}, 0, modo(1), total("167,40", 4), "OK"},
                // "CANCELADA": only the cancelled one of the period, a total of 0,00.
                {"consulta", "", "", Efeito::Foco, "DBGrid1", {}, 0, modo(4), total("0,00", 1), "OK"},
            },
            abre);
        // The flow's end by a double click: the invoice's key into the referenced key.
        RodaTabela({{"consulta", "", "", Efeito::Fecha, "", {}, 0,
                     [C, modo](ui::Form& f) {
                         modo(1)(f);
                         C(f).BtnOk->Click();
                         auto& grade = *C(f).DBGrid1;
                         for (int r = 0; r < grade.RowCount(); ++r)
                             if (grade.CellText(0, r) == "8802") return ClickRow(grade, r);
                         ADD_FAILURE() << "invoice 8802 not listed";
                     },
                     {}, "2x DBGrid1"}},
                   abre);
        EXPECT_EQ(chaveVolta, kChaveTeclas);
    });
}

// The e-mail form's opening: the message, the priority, the status bar, the wait panel hidden.
TEST_F(TeclasNFeLeitura, EmailForm) {
    Notas();
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        ArquivosDaNotaEnviada();
        RodaTabela({{"email", "", "", Efeito::Valor, "Segue XML em anexo.", "MemoMensagem", 0, {},
                     [](ui::Form& f) -> std::string {
                         auto& e = dynamic_cast<common::TFrmSendEmail&>(f);
                         if (e.ComboPrioridade->Text() != "Normal") return "priority " + e.ComboPrioridade->Text();
                         if (e.pnStatus->Visible()) return "the wait panel shown";
                         return e.StatusBar1->SimpleText() == "Aguardando envio de e-mail" ? "" : "the status bar not waiting";
                     }}},
                   DoGerenciador(g, "Enviar por e-mail", 8802));
    });
}

// The e-mail's flow end: "Enviar" with the user's mail account on a loopback
// server sends, says so, closes and marks the note as e-mailed.
TEST_F(TeclasNFeLeitura, EmailSent) {
    Notas();
    platform::net::testing::SmtpSink sink({});
    Sql("UPDATE USUARIO SET SMTP = '127.0.0.1', PORTA = '" + std::to_string(sink.port()) +
        "', REMETENTE = 'Loja Demo', EMAIL = 'nfe@loja.example', SENHA = '', CONEXAOSEGURA = 1, PROTOCOLOSSL = 3, "
        "AUTENTICACAO = 1");
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        ArquivosDaNotaEnviada();
        RodaTabela({{"email", "EdtPara", "{Ctrl+A}cliente@compra.example", Efeito::Mensagem, "Email enviado com sucesso!",
                     {}, 0, {}, {}, "Enviar"}},
                   DoGerenciador(g, "Enviar por e-mail", 8802));
        EXPECT_EQ(Titulo(), "Envio de NFe");
        EXPECT_EQ(Janela("FrmSendEmail"), nullptr) << "the form stayed open";
    });
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_EQ(sink.mails()[0].rcptTo, std::vector<std::string>{"cliente@compra.example"});
    EXPECT_EQ(Um("SELECT STATUS_EMAIL FROM NOTA_FISCAL WHERE COD_NF = 8802"), "S");
}

// The payment cancellation: the code's text selected when it is entered again; a cancel
// with no code typed fails in its own words and changes nothing.
TEST_F(TeclasNFeLeitura, PaymentCancellation) {
    ContaPaga();
    NoPrograma([](TFrmGerenciamentoNFe&) {}, [&](TfrmNovoMenu&) {
        const ui::testing::AbreJanela abre = AbreCancelaPagto;
        RodaTabela(
            {
                {"cancela pagto", "EdtCod", "7010{Enter}1{Shift+Tab}9", Efeito::Valor, "9", "EdtCod"},
                {"cancela pagto", "EdtCod", "7010{Enter}1{Shift+Tab}{Tab}2", Efeito::Valor, "2", "EdtSeq"},
                // The look-up does nothing while "&Sair" holds the focus.
                {"cancela pagto", "BtnCancela", "{Alt+O}", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) { return f.Showing() ? "" : "the form closed"; }},
                {"cancela pagto", "EdtSeq", "1", Efeito::Mensagem, "Erro ao Cancelar o Pagamento", {}, ui::IDYES, {},
                 [this](ui::Form&) {
                     return Um("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_CPT = 7010 AND DTPAGTO_CTP IS NOT NULL") == "1"
                                ? ""
                                : "the payment cancelled";
                 },
                 "Cancela Pagto."},
            },
            abre);
    });
}

}  // namespace
