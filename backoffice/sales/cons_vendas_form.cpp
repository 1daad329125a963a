/*
 * Runs the sales consult window: the search kind decides which boxes are shown, the search fills
 * one shared query, and the buttons act on the row where that query stands. What happens to a
 * chosen sale depends on the form's Tag, which the opener must set beforehand: it is loaded into
 * an existing or a new sale entry, or only its code and coupon number go back through a callback.
 * The query lives in one read transaction, which each search ends and starts again. Searching,
 * choosing and printing the second copy ask for permission first, and errors from the search and
 * the copy are shown as messages.
 */
#include "backoffice/sales/cons_vendas_form.h"

#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/itens_venda_form.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/venda.h"
#include "backoffice/sales/venda_form.h"

#include <backoffice/finance/receber_form.h>

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

// The layout is described in one list, which also fills the control pointers, so nothing may touch
// a control before MontaLayout has run. The search and choice actions are given to it as pesquisa
// and escolha, while the other buttons carry their own handlers. A null destino is allowed, and a
// choice with Tag 0 then does nothing.
TFrmConsVendas::TFrmConsVendas(ui::Component* owner, db::Database& db, ContextoConsVendas ctx, TFrmVenda* destino)
    : TFrmConsNovo(owner, LayoutDescrito{}), ListaPropria(db, db::Isolation::ReadOnlyCommitted), ctx_(std::move(ctx)),
      destino_(destino) {
    ui::Label *legenda = nullptr, *consignada = nullptr, *forca = nullptr;
    MontaLayout(
        {.nome = "FrmConsVendas", .titulo = "Consulta de Vendas", .largura = 940, .altura = 520,
         .posicao = ui::Position::ScreenCenter,
         .pecas = {PecaRotulo("Consultar por", 8, 4, 120),
                   PecaLista(ComboCons, "ComboCons", {8, 22, 140},
                             {"CÓDIGO", "DATA", "CLIENTE", "COO", "CCF", "NOTA FISCAL"}),
                   Peca(GrpBusca, "GrpBusca", {156, 4, 340, 52})
                       .Com({Peca(EdtCodigo, "EdtCodigo", {8, 20, 120}, {},
                                  [](common::TEdit& e) { common::SoDigitos(e); }),
                             Peca(EdtCodCli, "EdtCodCli", {8, 20, 70}),
                             Peca(BtnConsCli, "BtnConsCli", {80, 20, 26, 22}, "..."),
                             Peca(EdtNomeCli, "EdtNomeCli", {110, 20, 222}, {},
                                  [](common::TEdit& e) { e.SetReadOnly(true); })}),
                   Peca(GrpPeriodo, "GrpPeriodo", {504, 4, 280, 52}, "Período")
                       .Com({Peca(EdtDataIni, "EdtDataIni", {8, 20, 120}), PecaRotulo("A", 134, 24),
                             Peca(EdtDataFin, "EdtDataFin", {152, 20, 120})}),
                   Peca(CheckEmp, "CheckEmp", {792, 24, 144}, "Todas as Empresas"),
                   PecaGrade(DBGrid, "DBGrid1", {8, 64, 924, 380}, q_,
                             {{"COD_VEN", "CÓD.", 60}, {"DATA_VEN", "DATA", 80, "dd/mm/yyyy"},
                              {"NOME_CLI", "CLIENTE", 180}, {"TOTAL_VEN", "TOTAL", 80, ",0.00"},
                              {"CUPOM_FISCAL_VEN", "COO", 60}, {"R04_CCF", "CCF", 60}, {"NOME_TPV", "TIPO VENDA", 100},
                              {"NUMERO_NOTA_FISCAL", "NOTA FISCAL", 80}, {"COD_CAI", "CAIXA", 50},
                              {"HORA", "HORA", 70, "hh:nn:ss"}, {"COD_EMP", "EMP", 40}, {"NOME_VEND", "VENDEDOR", 100},
                              {"NOME_USU", "USUÁRIO", 100}},
                             &ds_),
                   PecaRotulo(legenda, "Vendas Canceladas", 8, 450, 140),
                   PecaRotulo(consignada, "Consignadas", 156, 450, 100),
                   PecaRotulo(forca, "Força de Vendas", 264, 450, 110),
                   PecaBotao(BtnOK, "BtnOK", "&Ok", {420, 476, 80, 32}),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {506, 476, 90, 32}),
                   PecaBotao(BtnItens, "BtnItens", "&Itens", {602, 476, 80, 32}, [this] { BtnItensClick(); }),
                   PecaBotao(BtnSegundaVia, "BtnSegundaVia", "2ª &Via Cupom", {688, 476, 120, 32},
                             [this] { BtnSegundaViaClick(); }),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {814, 476, 80, 32})},
         .pesquisa = [this] { BtnOKClick(); }, .escolha = [this] { BtnLocalizarClick(); }, .enterComoTab = true,
         .escFecha = true, .formShow = true});
    DBGrid1 = DBGrid;
    // Cancelled sales in red; consigned ones on their red, sales force on lime, both in white.
    DBGrid1->OnRowColor = [](db::DataSet& q) -> std::optional<ui::TColor> {
        const std::string k = Trim(q.FieldByName("CONSIGNADA").AsString());
        // Consignment is tested before cancellation, so a cancelled sale that is also consigned
        // keeps white text on its coloured background. Only a cancelled sale with neither "S" nor
        // "F" gets red text.
        if (k == "S" || k == "F") return ui::clWhite;
        if (q.FieldByName("CANCELADA_VEN").AsInteger() == 1) return ui::clRed;
        return std::nullopt;
    };
    DBGrid1->OnRowBackground = [](db::DataSet& q) -> std::optional<ui::TColor> {
        const std::string k = Trim(q.FieldByName("CONSIGNADA").AsString());
        if (k == "F") return ui::RGB(0, 255, 0);
        if (k == "S") return ui::RGB(255, 94, 94);
        return std::nullopt;
    };
    // The three captions under the grid serve as its legend. Their colours repeat the ones
    // returned by the two row handlers above, so a change in one place has to be made in the
    // other.
    legenda->SetName("LblCanceladas");
    ui::Font f = legenda->Font();
    f.color = ui::clRed;
    legenda->SetFont(f);
    consignada->SetName("LblConsignadas");
    consignada->SetColor(ui::RGB(255, 94, 94));
    forca->SetName("LblForcaVendas");
    forca->SetColor(ui::RGB(0, 255, 0));

    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db_, "CLIENTE", "COD_CLI", "NOME_CLI");
    d.mensagem = "Cliente não Cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = 11;
    d.criaConsulta = [this] { return CriaTFrmConsCli(this, db_, 11, ctx_.codEmp); };
    // True while the focus is on the search kind, the exit button or the customer lookup button,
    // the three places a user may go to with a half-typed or wrong customer code.
    d.semVerificar = [this] { return ComboCons->Focused() || BtnSair->Focused() || BtnConsCli->Focused(); };
    d.focoAposConsulta = EdtDataIni;
    cliente_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    EdtCodCli->OnEnter = [this](ui::Component&) { EdtCodCli->SelectAll(); };

    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    FechaAoSair(*this, tr_, {&q_}, [this] { GravaTipoDaConsulta("FrmConsVendas", ComboCons->ItemIndex()); });
}

TFrmConsVendas::~TFrmConsVendas() {
    // The customer field was built on this form's edits and its lambdas hold this form, so it is
    // dropped first, while both still exist. The grid then lets go of the data source before the
    // query behind it is closed.
    cliente_.reset();
    Solta(DBGrid1, ds_);
    q_.Close();
}

// Shows the refusal itself, so callers just return when it answers false and must not add a
// message of their own.
bool TFrmConsVendas::Pode() {
    if (common::Acesso(kAcessoConsVendas, "C")) return true;
    common::MostraSemPermissao();
    return false;
}

// Each showing starts again with today's date at both ends, one company and the search by date.
// ComboConsChange is called by hand so that the boxes, the caption and the focus fit the kind just
// set.
void TFrmConsVendas::FormShow() {
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    CheckEmp->SetChecked(false);
    ComboCons->SetItemIndex(static_cast<int>(ModoConsVendas::Data));
    ComboConsChange();
}

void TFrmConsVendas::ComboConsChange() {
    // With nothing selected ItemIndex is -1, which the max turns into 0, the search by code.
    // BtnOKClick does the same, so the boxes shown and the search run agree. The cast relies on
    // the combo's items being in the order of the enum.
    const auto modo = static_cast<ModoConsVendas>(std::max(0, ComboCons->ItemIndex()));
    const bool cliente = modo == ModoConsVendas::Cliente;
    // Code, COO, CCF and invoice number share the one box EdtCodigo; only the group's caption
    // tells them apart.
    const bool numero = modo != ModoConsVendas::Data && !cliente;
    EdtCodigo->SetVisible(numero);
    for (ui::Control* c : {static_cast<ui::Control*>(EdtCodCli), static_cast<ui::Control*>(BtnConsCli),
                           static_cast<ui::Control*>(EdtNomeCli)})
        c->SetVisible(cliente);
    GrpBusca->SetEnabled(modo != ModoConsVendas::Data);
    GrpPeriodo->SetEnabled(modo == ModoConsVendas::Data || cliente);
    switch (modo) {
        case ModoConsVendas::Codigo: GrpBusca->SetCaption("Código"); break;
        case ModoConsVendas::Cliente: GrpBusca->SetCaption("Cliente"); break;
        case ModoConsVendas::Coo: GrpBusca->SetCaption("Cupom Fiscal"); break;
        case ModoConsVendas::Ccf: GrpBusca->SetCaption("CCF"); break;
        case ModoConsVendas::NotaFiscal: GrpBusca->SetCaption("Nota Fiscal"); break;
        case ModoConsVendas::Data: break;
    }
    // The shared box is emptied on each change of kind, so that a coupon number typed for one
    // search is not taken as an invoice number by the next.
    if (numero) {
        EdtCodigo->SetText("");
        Foca(EdtCodigo);
    } else if (cliente) {
        EdtCodCli->SetText("");
        EdtNomeCli->SetText("");
        Foca(EdtCodCli);
    } else {
        Foca(EdtDataIni);
    }
}

void TFrmConsVendas::BtnOKClick() {
    if (!Pode()) return;
    FiltroConsVendas f;
    f.modo = static_cast<ModoConsVendas>(std::max(0, ComboCons->ItemIndex()));
    f.numero = EdtCodigo->Text();
    f.codCli = EdtCodCli->Text();
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    f.codEmp = ctx_.codEmp;
    f.codUsu = ctx_.codUsu;
    // The empty key is caught before the running query is touched, so the list already on the
    // screen stays as it was.
    if (const auto m = ConsVendasSemChave(f); !m.empty()) {
        ui::ShowMessage(m);
        return;
    }
    try {
        // The query is closed before its transaction ends, and each search then reads in a new
        // one. AbreConsVendas does not start a transaction, so it has to be running before the
        // call.
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        AbreConsVendas(q_, f);
    } catch (const std::exception& e) {
        // Reached, for example, when a typed number does not convert. The list is left closed, and
        // the transaction is tested before the rollback because StartTransaction itself may be
        // what failed. The next search then starts with no transaction open.
        q_.Close();
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

// Copies the current row into a sale entry, so the caller must have checked that the query is open
// and not empty. BuscaItens comes last, once the sale's code is in EdtCod.
void TFrmConsVendas::CarregaNaVenda(TFrmVenda& v) {
    auto texto = [this](const char* campo) { return Trim(q_.FieldByName(campo).AsString()); };
    v.SetTag(1);
    v.edtobs->SetText(texto("OBS"));
    v.EdtCod->SetText(texto("COD_VEN"));
    v.EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", q_.FieldByName("DATA_VEN").AsDateTime()));
    v.EdtCodcli->SetText(texto("COD_CLI"));
    v.EdtNomecli->SetText(texto("NOME_CLI"));
    v.LConv->SetCaption(texto("NOME_CON"));
    v.EdtCodTPV->SetText(texto("COD_TPV"));
    v.EdtNomeTPV->SetText(texto("NOME_TPV"));
    v.EdtCodVend->SetText(texto("COD_VEND"));
    v.EdtNomeVend->SetText(texto("NOME_VEND"));
    v.EdtTotalLiquido->SetValue(q_.FieldByName("TOTAL_VEN").AsCurrency().ToDouble());
    v.OPConsignada->SetItemIndex(IndiceConsignada(texto("CONSIGNADA")));
    v.BuscaItens();
}

void TFrmConsVendas::BtnLocalizarClick() {
    // The empty list is tested before the permission, so a double click on an empty grid stays
    // silent instead of showing a refusal.
    if (!q_.Active() || q_.IsEmpty() || !Pode()) return;
    if (const auto m = VendaDeOutraEmpresa(ctx_.codEmp, q_.FieldByName("COD_EMP").AsInteger()); !m.empty()) {
        ui::ShowMessage(m);
        return;
    }
    const int codVen = q_.FieldByName("COD_VEN").AsInteger();
    const int coo = q_.FieldByName("CUPOM_FISCAL_VEN").AsInteger();
    const int tag = Tag();
    // These callers only receive the code and the COO and do not reopen the sale, so the coupon
    // and invoice refusal below is not applied to them. The company check above still is.
    if (tag >= 3 && tag <= 6) {
        if (ctx_.aoEscolher) ctx_.aoEscolher(codVen, coo);
        // Tag 6 ends with a modal result of mrOk, by which its opener can tell a choice from a
        // plain close; tags 3 to 5 are just closed after the callback.
        if (tag == 6) SetModalResult(ui::mrOk);
        else Close();
        return;
    }
    if (tag != 0 && tag != 1) return;
    // From here on the sale would be opened for change. A sale with COO 50 stops here on a normal
    // station, but goes on when excluirVendas is set and it has no invoice.
    const auto recusa = RecusaAlterarVenda(coo, q_.FieldByName("COD_NF").AsInteger(),
                                           q_.FieldByName("NUMERO_NOTA_FISCAL").AsInteger(), ctx_.excluirVendas);
    if (!recusa.empty()) {
        ui::ShowMessage(recusa);
        return;
    }
    if (tag == 0) {
        if (!destino_) return;
        CarregaNaVenda(*destino_);
        destino_->FormShow();
    } else if (ctx_.abreVenda) {
        ctx_.abreVenda([this](TFrmVenda& v) { CarregaNaVenda(v); });
    }
    // Closing comes after the load on purpose: CarregaNaVenda reads the fields from q_, and the
    // closing set up in the constructor is given that query and its transaction.
    Close();
}

void TFrmConsVendas::BtnItensClick() {
    if (!q_.Active() || q_.IsEmpty()) return;
    TFrmItensVenda f(this, db_);
    f.SetTag(0);
    f.DefineVenda(q_.FieldByName("COD_VEN").AsInteger());
    f.ShowModal();
}

void TFrmConsVendas::BtnSegundaViaClick() {
    if (!q_.Active() || q_.IsEmpty() || !Pode()) return;
    if (ui::MessageBox("Confirma a Impressão da Segunda Via?", "Impressão de Comprovante de Venda",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        // Reading the sale and printing it share one try, so a failure in either ends as a message
        // and the window stays open.
        const auto copia = LeSegundaVia(db_, ctx_.codEmp, q_.FieldByName("COD_VEN").AsInteger());
        finance::SaidaMatriz(this, "Comprovante", MatrizSegundaVia(copia));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
