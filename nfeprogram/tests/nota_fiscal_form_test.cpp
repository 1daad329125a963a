// TFrmNotaFiscal offscreen on a database made from db/: a new invoice typed
// and saved through the form, then opened for change, its instalments
// generated on the "Fatura" page and deleted with F9.
#include <nfeprogram/nota_fiscal_form.h>

#include <common/dialog.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <deque>
#include <fstream>

namespace {

namespace ui = platform::ui;
namespace pdb = platform::db;
using namespace nfeprogram;

// Fixture behind the tests here. GoogleTest builds a new fixture object for each test, so each one
// starts with its own database, context and list of sent invoices. That is why tests may count
// rows over a whole table and take MAX(COD_NF) as the invoice they have just saved.
class NotaFiscalForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Grants every right. It is installed through a free function and not on the form, so a
        // test that needs a refusal installs its own check after SetUp and before Abre.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        ::db::RunDemoScripts(tdb_.Db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql",
                                         "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql",
                                         "demo/0020_produtos.sql"});
        ctx_.codEmp = 1;
        ctx_.caixa = 1;
        // Stands in for sending the NF-e: it notes the invoice code, fills the key and protocol
        // passed by reference and reports success. A test tells whether an invoice was sent by
        // looking at emitidas_.
        ctx_.emiteNFe = [this](int cod, std::string& chave, std::string& protocolo) {
            emitidas_.push_back(cod);
            chave = "35260312345678000190550010000001231000012345";
            protocolo = "135260000000001";
            return true;
        };
    }
    void TearDown() override {
        // The check is held outside the fixture, so a denying one left by a test would still be in
        // force for the next; it is emptied here.
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    // Opens the form for a new invoice when `altera` is 0, or for changing the stored invoice with
    // that code. The pointer is not the test's to delete: a close that goes through frees the
    // form, so it must not be used afterwards.
    TFrmNotaFiscal* Abre(int altera = 0) {
        auto* f = static_cast<TFrmNotaFiscal*>(CriaFrmNotaFiscal(tdb_.Db(), ctx_));
        f->SetTag(0);
        // Set before Show, because the tests find the stored invoice already loaded as soon as
        // Abre returns.
        f->vAlteraNf = altera;
        f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        f->Show();
        return f;
    }
    // Must be called before the action that opens the dialog, since the handler runs while that
    // action is still going on; `sim` is captured by value for the same reason. It answers
    // TfrmDialog questions only, and the reference cast throws for another kind of form. Message
    // boxes have their own queue, filled with Messages().Answer.
    void Responde(bool sim) {
        OnNextModal([sim](ui::Form& f) {
            auto& d = dynamic_cast<common::TfrmDialog&>(f);
            sim ? d.SimClick() : d.NaoClick();
        });
    }
    // Customer 2 and one item of product 2701, typed as a clerk does.
    void UmItem(TFrmNotaFiscal& f, double quant) {
        // The customer code is taken when focus leaves its box, so the move to the next field is
        // part of the typing and not decoration.
        Focus(*f.EdtCliFor);
        Type("2");
        Focus(*f.EdtCodTPV);
        f.itNovo->Click();
        f.EdtCodPro->SetText("2701");
        // SetText does not leave the field, so the exit handler that looks the product up is
        // called by hand. No price is typed in this helper: the item relies on what the lookup
        // fills in.
        f.EdtCodProExit();
        f.EdtQuant->SetValue(quant);
        // Puts the item in the form's list itens2. Nothing reaches the database until
        // BtnGravarClick.
        f.itGravar->Click();
    }
    // One invoice of one item saved through the form: its code.
    int NotaGravada() {
        auto* f = Abre();
        UmItem(*f, 1);
        // Declines sending the NF-e. The answer is prepared first because the question comes up
        // inside BtnGravarClick.
        Responde(false);
        // EXPECT and not ASSERT, as ASSERT needs a function returning void. A failed save
        // therefore still returns, with MAX over an empty table, so callers that depend on the
        // code check that it is above 0.
        EXPECT_TRUE(f->BtnGravarClick());
        return static_cast<int>(pdb::QueryInt(tdb_.Db(), "SELECT MAX(COD_NF) FROM NOTA_FISCAL"));
    }
    // The engine refuses deleting from `tabela`: an exception raised by a trigger.
    void RecusaExclusao(const std::string& tabela, const std::string& texto) {
        // The exception has to exist before the trigger that names it, so the order matters and
        // each statement is committed in its own transaction. For NOTA_FISCAL the names are
        // E_NOTA_FISCAL_PRESA and NOTA_FISCAL_PRESA. `texto` goes between quotes as it is, so it
        // must not contain an apostrophe. The trigger stays for the rest of the test: call this
        // only after the deletes that should work.
        for (const std::string& ddl :
             {"CREATE EXCEPTION E_" + tabela + "_PRESA '" + texto + "'",
              "CREATE TRIGGER " + tabela + "_PRESA FOR " + tabela + " BEFORE DELETE AS BEGIN EXCEPTION E_" + tabela +
                  "_PRESA; END"}) {
            pdb::Transaction t(tdb_.Db());
            pdb::TransactionScope sc(t);
            pdb::Query q(tdb_.Db(), t);
            q.SetSQL(ddl);
            q.ExecSQL();
            sc.Commit();
        }
    }
    // Declared before the other members, so it is destroyed after them.
    db::testing::TempDatabase tdb_;
    ContextoNotaFiscal ctx_;
    // Codes handed to emiteNFe, in call order; empty means that no invoice was sent.
    std::vector<int> emitidas_;
};

TEST_F(NotaFiscalForm, DigitaGravaAlteraGeraFaturasEExclui) {
    auto* f = Abre();
    EXPECT_EQ(f->Caption(), "Emissão de Nota Fiscal");
    EXPECT_EQ(f->ComboTipo->Text(), "VENDAS");
    EXPECT_EQ(f->ComboTipoCliente->Text(), "CONSUMIDOR FINAL");
    EXPECT_EQ(f->EdtCodTPV->Text(), "1");
    EXPECT_EQ(f->EdtNomeTPV->Text(), "A VISTA");
    EXPECT_FALSE(f->GrupoReferencias->Visible());
    // Changes the index and then calls the handler itself, as a choice made by the user would.
    auto escolhe = [&](int i) {
        f->ComboTipo->SetItemIndex(i);
        f->ComboTipo->OnSelect(*f->ComboTipo);
    };
    // Index 3 is a type that takes references and index 0 one that does not, so the group has to
    // appear and then go away again.
    escolhe(3);
    EXPECT_TRUE(f->GrupoReferencias->Visible());
    escolhe(0);
    EXPECT_FALSE(f->GrupoReferencias->Visible());
    f->ComboCliFor->SetItemIndex(1);
    f->ComboCliFor->OnSelect(*f->ComboCliFor);
    EXPECT_EQ(f->LblCliFor->Caption(), "Fornecedor(*)");
    // Back to customer before a code is typed: code 2 exists both as a customer and as a supplier,
    // and the name expected below is the customer's.
    f->ComboCliFor->SetItemIndex(0);
    f->ComboCliFor->OnSelect(*f->ComboCliFor);

    Focus(*f->EdtCliFor);
    Type("2");
    Focus(*f->EdtCodTPV);
    EXPECT_EQ(f->EdtNomeCliFor->Text(), "RESTAURANTE BOM SABOR LTDA");

    // Saving with no items.
    Messages().Answer(ui::IDOK);
    // The customer and sale type are already filled in, so the missing items are what stops the
    // save.
    f->BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "A NF-e está com valor ZERADO! por favor informe itens para salvar");

    f->itNovo->Click();
    // While an item is in the editor the two buttons swap: it can be recorded, but another cannot
    // be started.
    EXPECT_TRUE(f->itGravar->Enabled());
    EXPECT_FALSE(f->itNovo->Enabled());
    f->EdtCodPro->SetText("2701");
    f->EdtCodProExit();
    ASSERT_FALSE(f->EdtNomeProduto->Text().empty());
    f->EdtQuant->SetValue(3);
    f->EdtValorUnit->SetValue(10);
    f->PercDesc->SetValue(10);
    // 3 units at 10 make 30; 10% off is 3, leaving 27. The exit handler does the sum, and SetValue
    // alone does not trigger it.
    f->PercDesc->OnExit(*f->PercDesc);
    EXPECT_DOUBLE_EQ(f->edtVTtotal->Value(), 27.0);
    EXPECT_DOUBLE_EQ(f->Desconto->Value(), 3.0);
    f->itGravar->Click();
    ASSERT_EQ(f->itens2.size(), 1u);
    // Cells takes column, then row. Row 0 holds the headings, so the first item is on row 1.
    EXPECT_EQ(f->dbItens->Cells(0, 1), "1");
    EXPECT_DOUBLE_EQ(f->edtvalordesc->Value(), 3.0);

    Responde(false);  // "Enviar a NF-e?"
    EXPECT_TRUE(f->BtnGravarClick());
    const auto cod = pdb::QueryInt(tdb_.Db(), "SELECT MAX(COD_NF) FROM NOTA_FISCAL");
    ASSERT_GT(cod, 0);
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}}), 1);
    // The send question was answered no, so the emission callback must not have run.
    EXPECT_TRUE(emitidas_.empty());

    // Opened for change: the stored invoice, its item and totals.
    {
        // The invoice was saved with sale type 1, "A VISTA". It is moved to a new type with one
        // instalment due in 30 days, so that generating gives exactly one row to check. This is
        // committed before the form opens, so that the form reads the new type.
        pdb::Transaction t(tdb_.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb_.Db(), t);
        q.SetSQL("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
                 "CODIGO_CLASSIFICACAO) VALUES (902, 'A PRAZO 30 DIAS', 1, 30, 30, 1)");
        q.ExecSQL();
        q.SetSQL("UPDATE NOTA_FISCAL SET COD_TPV = 902 WHERE COD_NF = :N");
        q.ParamByName("N").SetAsInteger(static_cast<int>(cod));
        q.ExecSQL();
        s.Commit();
    }
    auto* g = Abre(static_cast<int>(cod));
    EXPECT_EQ(g->EdtCod->Text(), std::to_string(cod));
    EXPECT_EQ(g->EdtNomeCliFor->Text(), "RESTAURANTE BOM SABOR LTDA");
    ASSERT_EQ(g->itens2.size(), 1u);
    EXPECT_DOUBLE_EQ(g->EdtTotalNF->Value(), 27.0);
    g->Paginas->SetActivePage(g->TabFatura);
    g->BtnGerar->Click();
    // One heading row plus one instalment. That single instalment carries the whole 27, shown with
    // a decimal comma.
    EXPECT_EQ(g->GridFatura->RowCount(), 2);
    EXPECT_EQ(g->GridFatura->Cells(2, 1), "27,00");
    // The receivable is tied to the invoice by its document number, "NF " followed by the code:
    // invoice 1 gives "NF 1".
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D",
                            {{"D", "NF " + std::to_string(cod)}}), 1);

    // F9: confirmed, everything of the invoice goes.
    Messages().Answer(ui::IDYES);
    // Returns to the page that holds EdtCliFor before giving it the focus and pressing the key.
    g->Paginas->SetActivePage(g->TabNota);
    Focus(*g->EdtCliFor);
    PressKey(ui::VK_F9);
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão da Nota Fiscal");
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}}), 0);
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D",
                            {{"D", "NF " + std::to_string(cod)}}), 0);
    // After a delete that worked no invoice counts as open, so the Close below goes through. A
    // failed delete leaves this true and holds the form.
    EXPECT_FALSE(TFrmNotaFiscal::NotaAberta());
    g->Close();
}

TEST_F(NotaFiscalForm, ModeloEItemPeloEnter) {
    auto* f = Abre();
    struct Caso {
        const char* digitado;
        const char* mensagem;  // "" accepted
    } casos[] = {{"02", "Modelo 2 tem que ser lançada no PAF-ECF"},
                 {"98", "Modelo de Nota Fiscal não Cadastrado"},
                 {"01", ""}};
    // A case with a message expects that box; the case without one expects the number of boxes
    // shown to stay the same.
    for (const auto& c : casos) {
        const auto antes = Messages().Shown().size();
        f->EdtModelo->SetText(c.digitado);
        // Queued only when a box is expected. An answer left over from the accepted model would be
        // taken by some later box.
        if (*c.mensagem) Messages().Answer(ui::IDOK);
        f->EdtModelo->OnExit(*f->EdtModelo);
        if (*c.mensagem) EXPECT_EQ(Messages().Last().text, c.mensagem);
        else EXPECT_EQ(Messages().Shown().size(), antes);
    }

    Focus(*f->EdtCliFor);
    Type("2");
    Focus(*f->EdtCodTPV);
    f->itNovo->Click();
    Focus(*f->EdtCodPro);
    Type("2701");
    // Enter in the product box looks the product up and moves on to the quantity, with no direct
    // call to the exit handler.
    PressKey(ui::VK_RETURN);
    EXPECT_TRUE(f->EdtQuant->Focused());
    Type("2");
    // Four Enters lead from the quantity to the line total. The count follows the fields in
    // between, so a field added to or removed from the item editor changes it.
    for (int k = 0; k < 4; ++k) PressKey(ui::VK_RETURN);
    EXPECT_TRUE(f->edtVTtotal->Focused());
    PressKey(ui::VK_RETURN);  // records the item and starts the next
    ASSERT_EQ(f->itens2.size(), 1u);
    EXPECT_EQ(f->itens2[0].quant, platform::sys::Currency(2));
    EXPECT_TRUE(f->itGravar->Enabled());
    EXPECT_TRUE(f->EdtCodPro->Focused());
    // The last Enter left a new, empty item in the editor; it is dropped before the form itself is
    // cancelled.
    f->itCancelarClick();
    f->BtnCancelarClick();
}

// "Gerar" on the "Fatura" page of a note not saved yet says why nothing is made.
TEST_F(NotaFiscalForm, GerarBeforeTheFirstSaveSaysWhy) {
    auto* f = Abre();
    // An empty code box is how the form shows an invoice that has not been saved yet.
    ASSERT_EQ(f->EdtCod->Text(), "");
    f->BtnGerarClick();
    EXPECT_EQ(Messages().Last().text, "Grave a nota antes de gerar as parcelas.");
    // The message alone is not enough: no instalment may have been written either.
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS"), 0);
    f->BtnCancelarClick();
}


// missing product and a unit price left empty, each with the focus on its field.
TEST_F(NotaFiscalForm, ItemSemQuantidadeProdutoOuValorUnitarioRecusado) {
    auto* f = Abre();
    Focus(*f->EdtCliFor);
    Type("2");
    Focus(*f->EdtCodTPV);
    f->itNovo->Click();
    f->EdtCodPro->SetText("2701");
    f->EdtCodProExit();
    // Each field emptied as a shortcut leaves it: not left, so not yet formatted.
    struct Caso {
        const char* produto;
        double quant;
        bool valorVazio;
        const char* mensagem;
        ui::Control* foco;
    } casos[] = {{"2701", 0, true, "Informe a quantidade!", f->EdtQuant},
                 {"", 2, false, "Informe o código do produto!", f->EdtCodPro},
                 {"2701", 2, true, "Informe o valor unitário!", f->EdtValorUnit}};
    // The cases also fix the order of the checks. The first lacks both quantity and price, and the
    // quantity is reported. The second does not refill the price emptied by the first, and the
    // product is reported. Only the third, with product and quantity present, gets as far as the
    // price.
    for (const auto& c : casos) {
        f->EdtCodPro->SetText(c.produto);
        f->EdtQuant->SetValue(c.quant);
        // SetText("") and not SetValue(0), so that the box is really empty instead of holding a
        // formatted zero.
        if (c.valorVazio) f->EdtValorUnit->SetText("");
        Messages().Answer(ui::IDOK);
        f->itGravar->Click();
        EXPECT_EQ(Messages().Last().text, c.mensagem);
        EXPECT_TRUE(c.foco->Focused()) << c.mensagem;
        EXPECT_TRUE(f->itens2.empty()) << c.mensagem;
    }
    // A price typed: the item goes to the list.
    f->EdtValorUnit->SetValue(10);
    // The last refused case left product 2701 and quantity 2 in the editor, so the price was the
    // one thing still lacking.
    f->itGravar->Click();
    EXPECT_EQ(f->itens2.size(), 1u);
    f->BtnCancelarClick();
}

// Follows a delete that fails halfway: the data must be whole again, and the form stays locked on
// the invoice until F7 lets it go.
TEST_F(NotaFiscalForm, ExclusaoQueFalhaDeixaTudoEPrendeOFormAteCancelar) {
    const int cod = NotaGravada();
    ASSERT_GT(cod, 0);
    // The engine refuses the header's delete: the items deleted before it come back.
    RecusaExclusao("NOTA_FISCAL", "nota presa");
    auto* g = Abre(cod);
    // Two boxes come in turn, and the answers are taken in the order queued: yes to the
    // confirmation, then OK to the error.
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDOK);
    Focus(*g->EdtCliFor);
    PressKey(ui::VK_F9);
    EXPECT_EQ(Messages().Last().text, "Erro ao Excluir a Nota Fiscal");
    EXPECT_TRUE(TFrmNotaFiscal::NotaAberta());
    // The item line is still stored, so the failed delete was undone as a whole and not only
    // stopped at the header.
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}}), 1);
    Messages().Answer(ui::IDOK);
    PressKey(ui::VK_F5);
    EXPECT_EQ(Messages().Last().text, "Nota Fiscal Aberta! Finalize.");
    Messages().Answer(ui::IDOK);
    // This close is refused, so the Free action set in Abre does not happen and `g` can still be
    // used below.
    g->Close();
    EXPECT_TRUE(g->Visible());
    EXPECT_EQ(Messages().Last().text, "Nota Fiscal Aberta! Finalize.");
    Focus(*g->EdtCliFor);
    // F7 gives up the invoice and clears the open state. NotaAberta is static, so it is not tied
    // to this one form.
    PressKey(ui::VK_F7);
    EXPECT_FALSE(TFrmNotaFiscal::NotaAberta());
}

// A delete clears the window, and a save whose header is gone (deleted here or
// from another window) is refused with nothing written: no lines and no book
// record of a note that no longer exists.
TEST_F(NotaFiscalForm, GravarDepoisDaExclusaoNadaEscreve) {
    const int cod = NotaGravada();
    ASSERT_GT(cod, 0);
    const std::string daNota = " WHERE COD_NF = " + std::to_string(cod);
    // Adds up header, item lines and outgoing book records of this invoice. Counts cannot be
    // negative, so a sum of 0 proves that each of the three is empty. The book stores the
    // invoice's code in CODIGO_SAIDA.
    const auto restos = [&] {
        return pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL" + daNota) +
               pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL" + daNota) +
               pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = " +
                                            std::to_string(cod));
    };
    // Opened before the delete, so this window keeps its loaded header and item when the other one
    // removes them from the database.
    auto* outra = Abre(cod);  // the same note open in a second window
    auto* g = Abre(cod);
    ASSERT_EQ(g->itens2.size(), 1u);
    Messages().Answer(ui::IDYES);
    Focus(*g->EdtCliFor);
    PressKey(ui::VK_F9);
    EXPECT_EQ(restos(), 0);
    EXPECT_EQ(g->EdtCod->Text(), "");
    EXPECT_TRUE(g->itens2.empty());
    EXPECT_EQ(g->EdtNomeCliFor->Text(), "");
    EXPECT_FALSE(g->BtnGravar->Enabled());
    Messages().Answer(ui::IDOK);
    // The button is disabled by now, so its handler is called directly: the refusal has to hold
    // even when the save is reached without the button.
    EXPECT_FALSE(g->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, kMsgNotaExcluida);
    EXPECT_EQ(restos(), 0);
    // The other window still shows the note: its Gravar is refused by the service.
    ASSERT_EQ(outra->itens2.size(), 1u);
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(outra->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, kMsgNotaExcluida);
    EXPECT_EQ(restos(), 0);
    // Counts the whole table and not just the old code, so a save that brought the invoice back
    // under a new code would be caught too.
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL"), 0);
    outra->Close();
    g->Close();
}

// What the customer already paid keeps its note: the delete is refused, saying why.
TEST_F(NotaFiscalForm, ExclusaoComParcelaRecebidaRecusada) {
    const int cod = NotaGravada();
    {
        pdb::Transaction t(tdb_.Db());
        pdb::TransactionScope sc(t);
        pdb::Execute(t, "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
                        "DIASENTREPARC_TPV, CODIGO_CLASSIFICACAO) VALUES (902, 'A PRAZO 30 DIAS', 1, 30, 30, 1)");
        // Sale type 902 has one instalment, so generating below creates the single receivable that
        // is then marked as paid.
        pdb::Execute(t, "UPDATE NOTA_FISCAL SET COD_TPV = 902 WHERE COD_NF = :N", {{"N", cod}});
        sc.Commit();
    }
    auto* g = Abre(cod);
    g->Paginas->SetActivePage(g->TabFatura);
    g->BtnGerar->Click();
    {
        pdb::Transaction t(tdb_.Db());
        pdb::TransactionScope sc(t);
        // There is no WHERE, so this pays whatever receivables exist. The count of 1 checked below
        // shows that the invoice's instalment was the only one.
        pdb::Execute(t, "UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = VALOR_CTR");
        sc.Commit();
    }
    ASSERT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), 1);
    g->Paginas->SetActivePage(g->TabNota);
    // Yes to the confirmation, then OK to the refusal. The refusal opens with the same line as any
    // failed delete and adds the reason on a second line.
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDOK);
    Focus(*g->EdtCliFor);
    PressKey(ui::VK_F9);
    EXPECT_EQ(Messages().Last().text, "Erro ao Excluir a Nota Fiscal\nA nota tem parcelas já recebidas.");
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}}), 1);
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), 1);
    // Lets go of the invoice after the refused delete, as in the test of the delete that fails in
    // the database.
    PressKey(ui::VK_F7);
}

// A day that does not exist, in either date: "Data Inválida" and nothing saved.
TEST_F(NotaFiscalForm, DataImpossivelRecusada) {
    auto* f = Abre();
    UmItem(*f, 1);
    for (auto* data : {f->EdtEmissao, f->EdtDataSaida}) {
        // Both dates are reset to today on each pass and only then is one spoiled. On the second
        // pass the issue date is valid again, so the error and the focus can only come from the
        // exit date.
        f->EdtEmissao->SetText(platform::sys::DateToStr(platform::sys::Date()));
        f->EdtDataSaida->SetText(platform::sys::DateToStr(platform::sys::Date()));
        data->SetText("31/02/2027");
        // No answer is prepared for the send question, because the save must stop before getting
        // that far.
        EXPECT_FALSE(f->BtnGravarClick());
        EXPECT_EQ(Messages().Last().text, "Data Inválida");
        EXPECT_TRUE(data->Focused());
        EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL"), 0);
    }
    f->BtnCancelarClick();
}

TEST_F(NotaFiscalForm, SemDireitoDeIncluir) {
    // Replaces the check from SetUp. The form asks for the right while it opens, so both this and
    // the answer to its box must be in place before Abre.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    Messages().Answer(ui::IDOK);
    auto* f = Abre();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Messages().Last().title, "Aviso");
    f->BtnCancelarClick();
}

// Without the right to include, the invoice asked for is still shown and its
// save is refused by the service, in its own box.
TEST_F(NotaFiscalForm, SemDireitoDeIncluirMostraANotaENadaGrava) {
    const int cod = NotaGravada();
    ASSERT_GT(cod, 0);
    // Only type "I" is denied, and only after the invoice was saved with full rights. The rest of
    // the form's checks still pass.
    common::DefineVerificaAcesso([](std::string_view, std::string_view tipo) { return tipo != "I"; });
    Messages().Answer(ui::IDOK);
    auto* g = Abre(cod);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(g->EdtCod->Text(), std::to_string(cod));
    EXPECT_EQ(g->EdtNomeCliFor->Text(), "RESTAURANTE BOM SABOR LTDA");
    ASSERT_EQ(g->itens2.size(), 1u);
    Messages().Answer(ui::IDOK);
    Focus(*g->EdtCliFor);
    // F6 saves. The refusal has the same text as the one on opening, so the title tells them
    // apart: "Aviso" from the form as it opens, "Atenção" from the save.
    PressKey(ui::VK_F6);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_TRUE(g->Visible());
    // Still the one invoice saved at the start; the refused save added none.
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL"), 1);
    g->BtnCancelarClick();
}

// The item marked deleted goes red and stays chosen, so Excluir again gives it back.
TEST_F(NotaFiscalForm, ItemExcluidoFicaEscolhidoEVolta) {
    auto* f = Abre();
    UmItem(*f, 1);
    f->itNovo->Click();
    f->EdtCodPro->SetText("2701");
    f->EdtCodProExit();
    f->EdtQuant->SetValue(2);
    f->itGravar->Click();
    ASSERT_EQ(f->itens2.size(), 2u);
    EXPECT_EQ(f->dbItens->Cells(1, 0), "Código ( F2 )");
    EXPECT_LT(f->itGravar->TabOrder(), f->itCancelar->TabOrder());
    EXPECT_LT(f->itCancelar->TabOrder(), f->itExcluir->TabOrder());
    // Grid row 2 is itens2[1], as row 0 holds the headings and the list counts from 0.
    f->dbItens->SetRow(2);
    f->itExcluir->Click();
    // Excluir only sets a flag. The item keeps its place in itens2, which is what allows the
    // second click to bring it back.
    EXPECT_TRUE(f->itens2[1].deletado);
    EXPECT_FALSE(f->itens2[0].deletado);
    EXPECT_EQ(f->dbItens->RowColor(2), std::optional<ui::TColor>(ui::clRed));
    // An empty optional means the row has no colour of its own.
    EXPECT_EQ(f->dbItens->RowColor(1), std::nullopt);
    // The selection has to stay on the row; if it moved, the second click would mark the other
    // item instead of restoring this one.
    EXPECT_EQ(f->dbItens->Row(), 2);
    f->itExcluir->Click();
    EXPECT_FALSE(f->itens2[1].deletado);
    EXPECT_FALSE(f->itens2[0].deletado);
    EXPECT_EQ(f->dbItens->RowColor(2), std::nullopt);
    f->BtnCancelarClick();
}

TEST_F(NotaFiscalForm, GravarEEnviar) {
    auto* f = Abre();
    UmItem(*f, 2);
    Responde(true);
    EXPECT_TRUE(f->BtnGravarClick());
    ASSERT_EQ(emitidas_.size(), 1u);
    // The counterpart of declining: yes calls the emission once, with the code the save has just
    // given the invoice.
    EXPECT_EQ(emitidas_[0], pdb::QueryInt(tdb_.Db(), "SELECT MAX(COD_NF) FROM NOTA_FISCAL"));
}

// References: coupons from an "Importar TXT" file (refusals add nothing,
// duplicates once), a key beside them, the save, and Delete on the
// highlighted one (from the list and, saved, from NOTA_FISCAL_REF).
class ReferenciasForm : public NotaFiscalForm {
protected:
    void SetUp() override {
        NotaFiscalForm::SetUp();
        // Takes the place of the file dialog. Each opening records the filter asked for and takes
        // the next queued path. An empty optional, whether queued or returned because the queue
        // has run out, acts as Cancel.
        ui::FileDialog::SetHook([this](const ui::FileDialog& d) -> std::optional<std::string> {
            filtros_.push_back(d.Filter());
            if (arquivos_.empty()) return std::nullopt;
            auto a = arquivos_.front();
            arquivos_.pop_front();
            return a;
        });
    }
    std::string Arquivo(const char* nome, const char* texto) {
        const std::string p = pasta_.File(nome);
        // Binary mode writes the "\r\n" in the text unchanged on any platform. The temporary
        // stream closes at the end of the statement, so the file is complete before its path is
        // returned.
        std::ofstream(p, std::ios::binary) << texto;
        return p;
    }
    // Queues the file the dialog will give and, by default, an OK for the box that follows. Pass
    // an empty optional with `responde` false for Cancel, which shows no box and would leave the
    // answer unused.
    void Importa(const std::optional<std::string>& arquivo, TFrmNotaFiscal& f, bool responde = true) {
        arquivos_.push_back(arquivo);
        if (responde) Messages().Answer(ui::IDOK);
        f.BtnImportarTxt->Click();
    }
    // Turns the grid into one string per row, "key|ECF|COO", skipping the headings. A coupon of
    // ECF 12 and COO 345 reads "|12|345"; a key leaves the other two parts empty and ends in "||".
    std::vector<std::string> Grade(TFrmNotaFiscal& f) {
        std::vector<std::string> r;
        for (int k = 1; k < f.GridReferencias->RowCount(); ++k)
            r.push_back(f.GridReferencias->Cells(0, k) + "|" + f.GridReferencias->Cells(1, k) + "|" +
                        f.GridReferencias->Cells(2, k));
        return r;
    }
    // Delete on grid row `linha`, the question answered `sim`.
    void Apaga(TFrmNotaFiscal& f, int linha, bool sim) {
        // The checks sit inside the handler because the dialog exists only while PressKey is
        // running.
        OnNextModal([sim](ui::Form& d) {
            auto& dlg = dynamic_cast<common::TfrmDialog&>(d);
            EXPECT_EQ(dlg.Men->Caption(), "Tem certeza que deseja excluir esta nota?");
            EXPECT_EQ(dlg.Caption(), "Emissão de Nota Fiscal");
            EXPECT_EQ(dlg.ICONE, "PERGUNTA");
            sim ? dlg.SimClick() : dlg.NaoClick();
        });
        f.Paginas->SetActivePage(f.TabComplementares);
        // `linha` is a grid row, so 1 is the first reference.
        f.GridReferencias->SetRow(linha);
        Focus(*f.GridReferencias);
        PressKey(ui::VK_DELETE);
    }
    // Counts what is stored, while Grade reads what is shown; the tests compare both to tell a
    // removal from the list from one in the database.
    std::int64_t Refs(int cod) {
        return pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_NF = :N", {{"N", cod}});
    }
    platform::sys::TempFolder pasta_{"nf-refs"};
    std::deque<std::optional<std::string>> arquivos_;
    std::vector<std::string> filtros_;
};

const char* const kChave = "35260312345678000190550010000001231000012345";

TEST_F(ReferenciasForm, ImportaTxtIncluiChaveGravaEExcluiPeloDelete) {
    auto* f = Abre();
    f->ComboTipo->SetItemIndex(kTipoVendasCupom);
    f->ComboTipo->OnSelect(*f->ComboTipo);
    ASSERT_TRUE(f->GrupoReferencias->Visible());
    EXPECT_EQ(f->BtnImportarTxt->Caption(), "Importar TXT");
    const std::string bom = Arquivo("cupons.txt", "2D;01/03/2026;12;345\r\n2D;01/03/2026;3;7\r\n");
    // In each line the third field becomes the ECF and the fourth the COO: "2D;01/03/2026;12;345"
    // is listed as "|12|345".
    Importa(bom, *f);
    EXPECT_EQ(filtros_, std::vector<std::string>{"Arquivos TXT|*.txt"});
    EXPECT_EQ(Messages().Last().text, "Importação Concluida");
    EXPECT_EQ(Grade(*f), (std::vector<std::string>{"|12|345", "|3|7"}));
    Importa(bom, *f);  // again: nothing twice
    EXPECT_EQ(Grade(*f), (std::vector<std::string>{"|12|345", "|3|7"}));

    // A bad line refuses the file; Cancel reads nothing.
    Importa(Arquivo("ruim.txt", "x;y;5;6\r\nx;y;9\r\n"), *f);
    EXPECT_EQ(Messages().Last().text,
              "Arquivo não importado: a linha 2 tem menos de 4 campos separados por \";\".");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(Messages().Last().Icon(), ui::MsgIcon::Warning);
    const auto vistas = Messages().Shown().size();
    Importa(std::nullopt, *f, false);
    EXPECT_EQ(Messages().Shown().size(), vistas);
    EXPECT_EQ(f->nfceCupons.size(), 2u);

    f->edtRefChave->SetText(kChave);
    f->BtnIncluirRef->Click();
    // The key was added last but is listed ahead of the coupons, which shifts their grid rows by
    // one in the steps that follow.
    EXPECT_EQ(Grade(*f), (std::vector<std::string>{std::string(kChave) + "||", "|12|345", "|3|7"}));
    // Not saved yet: Delete takes it from the list only.
    Apaga(*f, 3, true);
    EXPECT_EQ(Grade(*f), (std::vector<std::string>{std::string(kChave) + "||", "|12|345"}));
    Importa(bom, *f);

    f->Paginas->SetActivePage(f->TabNota);
    UmItem(*f, 1);
    Responde(false);
    ASSERT_TRUE(f->BtnGravarClick());
    const auto cod = static_cast<int>(pdb::QueryInt(tdb_.Db(), "SELECT MAX(COD_NF) FROM NOTA_FISCAL"));
    EXPECT_EQ(Refs(cod), 3);
    // A coupon is stored with its ECF and COO and with a null key, not an empty one.
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_NF = :N AND ECF = '12' "
                                       "AND COO = 345 AND CHAVE IS NULL", {{"N", cod}}), 1);

    // Opened again: Delete removes the highlighted row, not the first stored one.
    auto* g = Abre(cod);
    EXPECT_TRUE(g->GrupoReferencias->Visible());
    EXPECT_EQ(Grade(*g), (std::vector<std::string>{std::string(kChave) + "||", "|12|345", "|3|7"}));
    g->Paginas->SetActivePage(g->TabComplementares);
    // Folder for the screenshot, or the current one when the variable is not set. The null test is
    // needed because a std::string cannot be built from a null pointer.
    const char* png = std::getenv("MV_UI_PNG_DIR");
    SavePng(*g, std::string(png ? png : ".") + "/nfeprogram_nota_referencias.png");
    // Row 2 is the coupon "|12|345". Answering no first shows that the question itself deletes
    // nothing.
    Apaga(*g, 2, false);
    EXPECT_EQ(Refs(cod), 3);
    Apaga(*g, 2, true);
    EXPECT_EQ(Grade(*g), (std::vector<std::string>{std::string(kChave) + "||", "|3|7"}));
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_NF = :N AND COO = 345",
                            {{"N", cod}}), 0);
    EXPECT_EQ(Refs(cod), 2);

    // A refused delete keeps the reference in the list and stored.
    RecusaExclusao("NOTA_FISCAL_REF", "referencia presa");
    Messages().Answer(ui::IDOK);
    Apaga(*g, 1, true);
    // rfind from position 0 tests the start of the text. The rest comes from the database engine,
    // so the test only looks for the exception's words somewhere in it.
    EXPECT_EQ(Messages().Last().text.rfind("Erro ao excluir referencia\r\n", 0), 0u) << Messages().Last().text;
    EXPECT_NE(Messages().Last().text.find("referencia presa"), std::string::npos);
    EXPECT_EQ(Grade(*g), (std::vector<std::string>{std::string(kChave) + "||", "|3|7"}));
    EXPECT_EQ(Refs(cod), 2);
    g->BtnCancelarClick();
}

// The consult over this form: Enter in the key box picks a key (tag 2), the
// search button loads an invoice (tag 0); the print of a non-NF-e model.
TEST_F(ReferenciasForm, ConsultaPelaChaveEPeloBotaoEImpressaoDoModeloNaoEletronico) {
    std::vector<int> tags;
    // Plays the consult window: it records the tag and, for tag 2, hands a key back through
    // DefineChaveReferencia as a picked invoice would. Set before Abre, like the other callbacks
    // in ctx_.
    ctx_.abreConsultaNota = [&](TFrmNotaFiscal& n, int tag) {
        tags.push_back(tag);
        if (tag == 2) n.DefineChaveReferencia(kChave);
    };
    std::vector<int> impressas;
    ctx_.imprimeNotaMatricial = [&](int cod) { impressas.push_back(cod); };
    auto* f = Abre();
    f->ComboTipo->SetItemIndex(3);
    f->ComboTipo->OnSelect(*f->ComboTipo);
    f->Paginas->SetActivePage(f->TabComplementares);
    Focus(*f->edtRefChave);
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(tags, std::vector<int>{2});
    EXPECT_EQ(f->edtRefChave->Text(), kChave);
    EXPECT_TRUE(f->edtRefChave->Focused());
    f->BtnConsultarClick();
    EXPECT_EQ(tags, (std::vector<int>{2, 0}));
    f->BtnCancelarClick();

    struct Caso {
        const char* modelo;
        int resposta;  // to the print question; 0: none asked
        bool imprime;
    } casos[] = {{"55", 0, false}, {"01", ui::IDNO, false}, {"01", ui::IDYES, true}};
    // Model 55 asks nothing about printing. Model 01 asks once, and the printer callback gets the
    // invoice code only after a yes.
    for (const auto& c : casos) {
        impressas.clear();
        auto* n = Abre();
        n->EdtModelo->SetText(c.modelo);
        UmItem(*n, 1);
        const auto antes = Messages().Shown().size();
        // The print question is a message box and the send question a TfrmDialog, so each is
        // answered through its own channel.
        if (c.resposta) Messages().Answer(c.resposta);
        Responde(false);
        ASSERT_TRUE(n->BtnGravarClick()) << c.modelo;
        const auto cod = static_cast<int>(pdb::QueryInt(tdb_.Db(), "SELECT MAX(COD_NF) FROM NOTA_FISCAL"));
        // The print question quotes the invoice number, which is read separately because the
        // printer callback receives the code instead.
        const auto numero = pdb::QueryInt(tdb_.Db(), "SELECT NUMERO_NOTA_NF FROM NOTA_FISCAL WHERE COD_NF = :N",
                                          {{"N", cod}});
        if (c.resposta) {
            ASSERT_EQ(Messages().Shown().size(), antes + 1) << c.modelo;
            EXPECT_EQ(Messages().Last().text, "Confirma a Impressão da Nota Fiscal n. " + std::to_string(numero));
            EXPECT_EQ(Messages().Last().title, "Atenção");
            EXPECT_EQ(Messages().Last().Icon(), ui::MsgIcon::Question);
            EXPECT_EQ(Messages().Last().Buttons(), (std::vector<int>{ui::IDYES, ui::IDNO}));
        } else {
            EXPECT_EQ(Messages().Shown().size(), antes) << c.modelo;
        }
        EXPECT_EQ(impressas, c.imprime ? std::vector<int>{cod} : std::vector<int>{}) << c.modelo;
    }
}

// The header's consults by F2 and by the small buttons beside the codes; Enter
// in the carrier, with no item in the editor, starts the next item.
TEST_F(NotaFiscalForm, ConsultasDoCabecalhoEEnterNaTransportadora) {
    std::vector<std::string> abertas;
    // Writes each consult opened as "class:tag", so one list checks the window, its tag and the
    // order.
    ctx_.abreForm = [&](const std::string& classe, int tag) { abertas.push_back(classe + ":" + std::to_string(tag)); };
    auto* f = Abre();
    f->EdtModelo->SetText("01");
    Focus(*f->EdtModelo);
    PressKey(ui::VK_F2);
    f->BtnConsModelo->Click();
    f->BtnConsCliFor->Click();
    f->BtnConsTPV->Click();
    f->BtnConsTra->Click();
    // The same button follows the combo: with customer chosen it opened TFrmConsCli with tag 18,
    // and with supplier it opens TFrmConsFor with tag 17.
    f->ComboCliFor->SetItemIndex(1);
    f->ComboCliFor->OnSelect(*f->ComboCliFor);
    f->BtnConsCliFor->Click();
    // Back to customer, so that the code 2 typed further down is looked up among the customers.
    f->ComboCliFor->SetItemIndex(0);
    f->ComboCliFor->OnSelect(*f->ComboCliFor);
    EXPECT_EQ(abertas, (std::vector<std::string>{"TFrmConsModelo:5", "TFrmConsModelo:5", "TFrmConsCli:18",
                                                 "TFrmConsTipoVenda:9", "TFrmConsTransp:2", "TFrmConsFor:17"}));
    // The small button is left out of the Tab path, so typing goes from field to field.
    EXPECT_FALSE(f->BtnConsTra->TabStop());
    const char* png = std::getenv("MV_UI_PNG_DIR");
    SavePng(*f, std::string(png ? png : ".") + "/nfeprogram_nota_cabecalho.png");

    Focus(*f->EdtCliFor);
    Type("2");
    Focus(*f->cod_tra);
    f->cod_tra->SetText("1");
    Focus(*f->EdtCodTPV);
    EXPECT_EQ(f->vCodTra, "1");  // remembered on leaving
    Focus(*f->cod_tra);
    // With the item editor empty, Enter here does the work of itNovo: the item can be recorded and
    // the focus is on the product.
    PressKey(ui::VK_RETURN);
    EXPECT_TRUE(f->itGravar->Enabled());
    EXPECT_TRUE(f->EdtCodPro->Focused());
    EXPECT_EQ(f->EdtNomeTra->Text(), "TRANSPORTES PAULISTA LTDA");
    f->itCancelarClick();
    f->BtnCancelarClick();
}

// A supplier's invoice opened for change shows what was stored (the
// supplier, volumes, weights, notes, charges, a base reduction of 10) and is
// saved again as it was; once sent, F9 deletes nothing; the notes warn from
// their 9th line.
TEST_F(NotaFiscalForm, NotaDeFornecedorAbertaParaAlteracaoEDepoisDeEnviada) {
    // Stores the invoice through the service and not the form, so what the form shows can be
    // compared with known values that it did not write itself.
    NotaFiscalService svc(tdb_.Db(), 1);
    NotaFiscalDigitada n;
    auto& c = n.cabecalho;
    c.fornecedor = true;
    c.codCliFor = 2;
    c.codTpv = 1;
    c.codTra = 1;
    c.modelo = "55";
    c.serie = "1";
    c.emissao = c.saida = platform::sys::Date();
    c.hora = "  :  ";
    c.quantidade = "3";
    c.especie = "CAIXA";
    c.marca = "MV";
    c.numeroVolumes = "7";
    c.pesoBruto = platform::sys::Currency::FromString("12.5");
    c.pesoLiquido = platform::sys::Currency(12);
    c.informacoes = "MERCADORIA CONFERIDA";
    c.frete = platform::sys::Currency(5);
    c.seguro = platform::sys::Currency(2);
    c.outras = platform::sys::Currency(1);
    ItemNotaFiscal i;
    i.codPro = 2701;
    i.quant = platform::sys::Currency(1);
    i.unit = platform::sys::Currency(10);
    i.aliqIcms = platform::sys::Currency(18);
    i.reducao = platform::sys::Currency(10);
    i.cfop = "5102";
    i.codGrp = 1;
    i.cst = "020";
    i.unidade = "UN";
    // Works out the line's amounts from its quantity and unit price, here 1 at 10, and so comes
    // after the fields of the item are filled.
    RecalculaLinha(i, ModoLinha::Quantidade);
    n.itens = {i};
    const int cod = svc.Grava(n).codNf;

    auto* f = Abre(cod);
    EXPECT_EQ(f->ComboCliFor->Text(), "FORNECEDOR");
    // Code 2 is shown under the supplier label and with the supplier's name, so the form looked it
    // up in the right table.
    EXPECT_EQ(f->LblCliFor->Caption(), "Fornecedor(*)");
    EXPECT_EQ(f->EdtCliFor->Text(), "2");
    EXPECT_EQ(f->EdtNomeCliFor->Text(), "BEBIDAS DO VALE DISTRIBUIDORA LTDA");
    EXPECT_EQ(f->EdtQuantidade->Text(), "3");
    EXPECT_EQ(f->EdtEspecie->Text(), "CAIXA");
    EXPECT_EQ(f->EdtMarca->Text(), "MV");
    EXPECT_EQ(f->EdtNum->Text(), "7");
    EXPECT_DOUBLE_EQ(f->EdtPesoBruto->Value(), 12.5);
    EXPECT_DOUBLE_EQ(f->EdtPesoLiquido->Value(), 12.0);
    EXPECT_EQ(f->MemoObs->Text(), "MERCADORIA CONFERIDA");
    EXPECT_DOUBLE_EQ(f->EdtFrete->Value(), 5.0);
    EXPECT_DOUBLE_EQ(f->EdtSeguro->Value(), 2.0);
    EXPECT_DOUBLE_EQ(f->EdtDesp->Value(), 1.0);
    ASSERT_EQ(f->itens2.size(), 1u);
    EXPECT_EQ(f->itens2[0].reducao, platform::sys::Currency(10));

    // The check runs on the text change itself. Eight lines add no box, which is why the OK is
    // queued only before the text with nine.
    const auto avisos = Messages().Shown().size();
    f->MemoObs->SetText("1\n2\n3\n4\n5\n6\n7\n8");
    EXPECT_EQ(Messages().Shown().size(), avisos);
    Messages().Answer(ui::IDOK);
    f->MemoObs->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9");
    ASSERT_EQ(Messages().Shown().size(), avisos + 1);
    EXPECT_EQ(Messages().Last().text, "não ultrapasse 7 linhas");
    // Puts the stored text back, so that the save below writes the invoice as it was opened.
    f->MemoObs->SetText("MERCADORIA CONFERIDA");

    Responde(false);
    ASSERT_TRUE(f->BtnGravarClick());
    // The invoice has one item, so the join gives one row. A supplier's invoice keeps COD_CLI
    // null, and the base reduction must survive the trip through the form.
    auto linha = pdb::QueryRow(tdb_.Db(), "SELECT N.COD_FOR, N.COD_CLI, I.REDUCAO_ICMS FROM NOTA_FISCAL N "
                                          "JOIN ITENS_NOTA_FISCAL I ON I.COD_NF = N.COD_NF WHERE N.COD_NF = :N",
                               {{"N", cod}});
    ASSERT_TRUE(linha);
    EXPECT_EQ((*linha)["COD_FOR"].AsInteger(), 2);
    EXPECT_TRUE((*linha)["COD_CLI"].IsNull());
    EXPECT_EQ((*linha)["REDUCAO_ICMS"].AsCurrency(), platform::sys::Currency(10));

    {
        // An access key on the header is what marks the invoice as sent. It is written directly
        // and committed before the form opens, with no emission involved.
        pdb::Transaction t(tdb_.Db());
        pdb::TransactionScope sc(t);
        pdb::Query q(tdb_.Db(), t);
        q.SetSQL("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = '35260312345678000190550010000001231000012345' "
                 "WHERE COD_NF = :N");
        q.ParamByName("N").SetAsInteger(cod);
        q.ExecSQL();
        sc.Commit();
    }
    auto* g = Abre(cod);
    // A single OK is enough: for a sent invoice the refusal comes in place of the delete
    // confirmation.
    Messages().Answer(ui::IDOK);
    Focus(*g->EdtCliFor);
    PressKey(ui::VK_F9);
    EXPECT_EQ(Messages().Last().text, "NF-e ja foi enviada não pode ser excluida!");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", cod}}), 1);
    g->BtnCancelarClick();
}

}  // namespace
