// The invoice of a sale of the shop's first day: a sale typed into the
// menu's sale entry on the demo's registers and closed in cash, "Gerar NF" of
// its closing opens the invoice data form over the sale (customer, items,
// totals), which generates the note; the invoice form then issues its NF-e
// and the tax-service simulator authorises it.
#include "backoffice/tests/dia_loja.h"

#include <backoffice/purchases/nota_forms.h>
#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/venda_form.h>
#include <common/send_email_form.h>

namespace {

using namespace backoffice::testing;
namespace ui = platform::ui;
namespace bp = backoffice::purchases;
namespace v = backoffice::sales;

// Drives the forms as a user would, with most of the work inside nested modal handlers: finalising
// the sale opens the closing window, whose handler opens the invoice data form, whose handler in
// turn meets the book record. Each handler is registered before the click that opens its window.
// The first half needs no simulator; sending the note and attaching its files do.
TEST_F(DiaDaLoja, UmaVendaFechadaGeraANotaEAutorizaANFe) {
    const bool comSimulador = IniciaSimulador();
    ASSERT_NO_FATAL_FAILURE(Entra());
    std::vector<ui::Form*> abertos;
    backoffice::DefineAoAbrirForm([&](ui::Form& f, const backoffice::AberturaForm&) { abertos.push_back(&f); });
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("M002")));
    ASSERT_FALSE(abertos.empty());
    auto* venda = dynamic_cast<v::TFrmVenda*>(abertos.back());
    ASSERT_NE(venda, nullptr) << "step: the sale entry from the menu";
    venda->EdtCodcli->SetText("2");
    // Must be registered before EdtCodcliExit, which opens this window while it looks up the
    // customer.
    OnNextModal([](ui::Form& situacao) { situacao.Close(); });  // the customer's situation
    venda->EdtCodcliExit();
    venda->EdtCodTPV->SetText("1");
    venda->EdtCodTPVExit();
    venda->EdtCodVend->SetText("1");
    venda->EdtCodVendExit();
    EXPECT_EQ(venda->EdtNomecli->Text(), "RESTAURANTE BOM SABOR LTDA");
    ASSERT_TRUE(venda->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    // Kept as text now, because the database checks still need the sale's code after the form is
    // closed.
    const std::string codVen = venda->EdtCod->Text();
    venda->EdtCodPro->SetText("2702");
    venda->EdtCodProExit();
    venda->EdtQuant->SetValue(12);
    venda->EdtQuantExit();
    venda->BtnGrava->Click();
    ASSERT_DOUBLE_EQ(venda->EdtTotalLiquido->Value(), 57.6) << "step: 12 cans at 4,80";

    // These carry results out of the handlers. An ASSERT inside a lambda ends only that lambda, so
    // the test body checks them again once BtnFinalizaClick returns; dados still false means the
    // invoice data form was never reached.
    bool dados = false;
    std::string aviso;
    int codNf = 0;
    OnNextModal([&](ui::Form& m) {
        auto& fecha = dynamic_cast<v::TFrmFechaVenda&>(m);
        EXPECT_FALSE(fecha.BtnGeraNF->Enabled()) << "no invoice before the payment is recorded";
        // Answers are given in the order of the questions: OK to the first, No to the second.
        Messages().Answer(ui::IDOK);
        Messages().Answer(ui::IDNO);  // no non-fiscal receipt
        fecha.BtnOkClick();
        ASSERT_TRUE(fecha.BtnGeraNF->Enabled()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
        // Registered from inside the closing window's handler, because the invoice data form opens
        // only when that window's BtnGeraNF is clicked further down.
        OnNextModal([&](ui::Form& n) {
            auto* nf = dynamic_cast<bp::TFrmDadosNotaFiscal*>(&n);
            dados = nf != nullptr;
            // An unexpected window is closed so that the click which opened it can return; dados
            // stays false and fails the test afterwards.
            if (!nf) return n.Close();
            const auto& mov = nf->Movimento();
            EXPECT_EQ(nf->Tag(), 0);
            EXPECT_EQ(mov.origem, bp::OrigemNota::Venda);
            EXPECT_EQ(mov.codParte, 2) << "the sale's customer";
            EXPECT_EQ(mov.codTpv, 1);
            EXPECT_EQ(std::to_string(mov.codMovimento), codVen);
            EXPECT_EQ(mov.totalMovimento, C("57,6"));
            EXPECT_EQ(nf->EdtDataEmissao->Text(), platform::sys::DateToStr(platform::sys::Date()));
            // The size is tested before indexing, so a wrong number of items is reported without
            // reading past the list.
            if (mov.itens.size() == 1) {
                EXPECT_EQ(mov.itens[0].codPro, 2702);
                EXPECT_EQ(mov.itens[0].quant, C("12"));
                // The note keeps the price of the sale, 57,6 / 12 = 4,8, and not the 4,50 that the
                // invoice form gives the same product when it is typed there directly.
                EXPECT_EQ(mov.itens[0].unit, C("4,8"));
                EXPECT_EQ(mov.itens[0].codCfo, 5102);
            } else {
                ADD_FAILURE() << "items: " << mov.itens.size();
            }
            // Type writes to the field that has the focus. Moving on to EdtEspecie then leaves the
            // carrier field, and by that time the carrier's name must be filled in.
            Focus(*nf->EdtCodTransp);
            Type("1");
            Focus(*nf->EdtEspecie);
            EXPECT_EQ(nf->EdtNomeTransp->Text(), "TRANSPORTES PAULISTA LTDA");
            std::string livro;
            OnNextModal([&](ui::Form& r) {  // the note's exits-book record, shown on its register
                livro = r.Name();
                r.Close();
            });
            nf->BtnGeraNF->Click();
            EXPECT_EQ(livro, "FrmRegSaidas");
            // The code and the last message are copied while the form is still open, for the
            // checks made after both windows have closed.
            codNf = nf->Gerada().codNf;
            aviso = Messages().Shown().empty() ? "" : Messages().Last().text;
            EXPECT_FALSE(nf->BtnGeraNF->Enabled()) << "one note per sale";
            n.Close();
        });
        fecha.BtnGeraNF->Click();
        // The closing window must block a second note too, not just the invoice data form.
        EXPECT_FALSE(fecha.BtnGeraNF->Enabled());
        m.Close();
    });
    venda->BtnFinalizaClick();
    ASSERT_TRUE(dados) << "step: Gerar NF opens the invoice data form";
    ASSERT_GT(codNf, 0) << "step: the note generated; last message: " << aviso;
    EXPECT_EQ(aviso, "Enviar nota pelo gerenciador de NF-e!");
    const std::string cod = std::to_string(codNf);
    EXPECT_EQ(Um("SELECT COD_CLI FROM NOTA_FISCAL WHERE COD_NF = " + cod), "2");
    EXPECT_EQ(Um("SELECT COD_VENDA FROM NOTA_FISCAL WHERE COD_NF = " + cod), codVen);
    EXPECT_EQ(Um("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + cod), "57,6");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + cod), "1");
    // The link is kept on both sides: the note's COD_VENDA holds the sale, and the sale's COD_NF
    // holds the note.
    EXPECT_EQ(Um("SELECT COD_NF FROM VENDAS WHERE COD_VEN = " + codVen), cod);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = " + cod), "1")
        << "the exits book holds the note";
    venda->Close();
    ProcessEvents();
    if (!comSimulador) {
        // The hook refers to the local list abertos, so it is removed before the skip returns from
        // the test.
        backoffice::DefineAoAbrirForm({});
        GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    }

    // The invoice form sends it, as the reminder says.
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("M019")));
    auto* nota = dynamic_cast<bp::TFrmNotaFiscal*>(abertos.back());
    ASSERT_NE(nota, nullptr) << "step: the invoice from the menu";
    // Brings up the generated note by its code, so nothing has to be typed before sending.
    nota->Mostra(codNf);
    std::string previa;
    OnNextModal([&](ui::Form& f) {
        previa = f.Caption();
        f.Close();
    });
    // The count before sending is the baseline for the check below: with 5 messages shown so far,
    // exactly 6 are expected, and an extra error message would make 7.
    const auto antes = Messages().Shown().size();
    Messages().Answer(ui::IDYES);
    nota->BtnEnviarNFeClick();
    EXPECT_EQ(previa, "DANFE") << "step: the DANFE of the authorised NF-e";
    EXPECT_EQ(Um("SELECT CHAR_LENGTH(TRIM(CHAVE_ACESSO_NFE)) FROM NOTA_FISCAL WHERE COD_NF = " + cod), "44")
        << "step: NF-e authorised; last message: " << (Messages().Shown().empty() ? "" : Messages().Last().text);
    EXPECT_NE(Um("SELECT PROTOCOLO_NFE FROM NOTA_FISCAL WHERE COD_NF = " + cod), "<null>");
    EXPECT_EQ(Messages().Shown().size(), antes + 1) << "only the send question: " << Messages().Last().text;

    // Found again through its consult, "Enviar Email" attaches the XML from where the back
    // office's component filed it.
    OnNextModal([&](ui::Form& m) {
        // The cast is to a reference, so any other window here throws std::bad_cast instead of
        // going on with the wrong form.
        auto& c = dynamic_cast<bp::TFrmConsNotaFiscal&>(m);
        c.EdtCod->SetText(cod);
        c.BtnOk->Click();
        ASSERT_EQ(c.Linhas(), 1) << "step: the note in its consult";
        c.Grid->SetRow(1);
        c.BtnLocalizar->Click();
    });
    // Cancelling comes first because the consult button has to be enabled for the search, which
    // the next line confirms.
    nota->BtnCancelar->Click();
    ASSERT_TRUE(nota->BtnConsultar->Enabled()) << "step: the form left without a note being typed";
    nota->BtnConsultar->Click();
    ASSERT_TRUE(nota->BtnEnviarEmail->Enabled()) << "step: the note shown with its buttons";
    std::vector<std::string> anexos;
    OnNextModal([&](ui::Form& f) {
        // Any other window is just closed and leaves anexos empty, so the size check below fails
        // and shows the last message.
        if (auto* email = dynamic_cast<common::TFrmSendEmail*>(&f))
            for (int i = 0; i < email->LbAnexos->Items().Count(); ++i) anexos.push_back(email->LbAnexos->Items()[i]);
        f.Close();
    });
    nota->BtnEnviarEmail->Click();
    // The stored key is read back because both attachments are named after it.
    const std::string chave = Um("SELECT TRIM(CHAVE_ACESSO_NFE) FROM NOTA_FISCAL WHERE COD_NF = " + cod);
    // Fatal, because the next lines index both entries: the XML is expected first and the PDF
    // second, and each must also exist on disk.
    ASSERT_EQ(anexos.size(), 2u) << "step: the e-mail form with the note's files; last message: "
                                 << (Messages().Shown().empty() ? "" : Messages().Last().text);
    EXPECT_TRUE(anexos[0].ends_with("/" + chave + "-nfe.xml") && fs::exists(anexos[0])) << anexos[0];
    EXPECT_TRUE(anexos[1].ends_with("/" + chave + "-nfe.pdf") && fs::exists(anexos[1])) << anexos[1];
    nota->Close();
    ProcessEvents();
    backoffice::DefineAoAbrirForm({});
}

}  // namespace
